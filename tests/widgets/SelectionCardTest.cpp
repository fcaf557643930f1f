// The selection cards over records built here: names, fallbacks, sizes and bars from
// edge records, clicks, check states, and which lines a language switch rebuilds.
#include "StubDisks.h"
#include "WidgetTestSupport.h"

#include "CCommonLocationCheckBox.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "KpStyleSkin.h"

#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace {

// Records of the engine's shape, made here.
class FakeDisk : public testsupport::StubDisk {
public:
    FakeDisk()
    {
        info.name = "disk3";
        info.media = "  Virtual Disk  ";
        info.size = 0;
    }
};

using FakeManager = testsupport::StubDiskManager;

class FakePartition : public testsupport::StubPartition {
public:
    FakePartition() { unlocked = false; }
    FakePartition& Label(const char* text)
    {
        std::strncpy(info.szVolumeLabel, text, sizeof(info.szVolumeLabel) - 1);
        return *this;
    }
    FakePartition& Device(const char* text)
    {
        std::strncpy(info.szDeviceName, text, sizeof(info.szDeviceName) - 1);
        return *this;
    }
};

// The disk manager and namer the cards consult, for one test.
class Engine {
public:
    Engine()
    {
        manager.disks[2] = &usb;
        manager.disks[3] = &sata;
        usb.info.type = DISK_TYPE_USB_REMOVABLE;
        cardengine::SetDiskManager(&manager);
        cardengine::SetDiskNamer([](IDisk* disk) {
            return disk != nullptr ? QString::fromUtf8(disk->GetDiskInfo()->GetDiskMediaName()) : QString();
        });
        cardengine::SetDiskNodeFinder([this](IDisk* disk) { return nodes.value(disk); });
    }
    ~Engine()
    {
        cardengine::SetDiskManager(nullptr);
        cardengine::SetDiskNamer(nullptr);
        cardengine::SetDiskNodeFinder(nullptr);
    }
    FakeManager manager;
    FakeDisk usb, sata;
    QMap<IDisk*, QString> nodes;   // the device node of a disk, where one is known
};

using widgettest::Catalogue;

QString Text(QWidget& card, const char* name)
{
    return card.findChild<QLabel*>(name)->text();
}

TEST(SelectionCards, SizesOfEdgeRecordsAndTheUsedSpaceBar)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t size, sectors;
        int32_t sectorSize;
        int64_t freeBytes;
        int64_t shownBytes;
        int bar;
    } cases[] = {
        {1000, 0, 512, 0, 1000, 99},
        {0, 0, 512, 0, 0, 0},
        {200LL << 30, 0, 512, 50LL << 30, 200LL << 30, 74},
        {0, 2048, 512, 0, 1 << 20, 99},           // size from sectors times sector size
        {-5, 2048, 4096, 0, 8LL << 20, 99},
        {0, 2048, 0, 0, 1 << 20, 99},             // no sector size given: 512
        {0, -7, 512, 0, 0, 0},
        {0, max, 512, 0, max, 99},                // sectors times sector size overflows
        {max, 0, 512, 0, max, 99},                // size - free and size + 1 overflow
        {max, 0, 512, -max, max, 100},
        {1000, 0, 512, 5000, 1000, 0},            // more free than size
    };
    for (const Case& c : cases) {
        FakePartition partition;
        partition.Label("Data").Device("disk9s1");
        partition.info.nSize = c.size;
        partition.info.nSectorCount = c.sectors;
        partition.info.nBytesPerSector = c.sectorSize;
        partition.info.nFreeBytes = c.freeBytes;
        EXPECT_EQ(cardengine::RecordSize(partition.info), c.shownBytes) << c.size << " " << c.sectors;
        CExternalDeviceInfo external;
        external.LoadData(&partition);
        EXPECT_EQ(external.findChild<QProgressBar*>("progressBar")->value(), c.bar) << c.size << " " << c.freeBytes;
        CPartitionDetailedInfo detailed;
        detailed.LoadData(&partition);
        EXPECT_EQ(Text(detailed, "label_size"), KpStyleSkin::FormatFileSize(c.shownBytes));
    }
    FakePartition empty;
    CExternalDeviceInfo external;
    external.LoadData(&empty);
    EXPECT_EQ(Text(external, "label_size"), "0 KB free of 0 KB");
}

TEST(SelectionCards, VolumeCardNamesFallBackByDiskTypeAndFollowTheLanguage)
{
    Engine engine;
    FakePartition data, usbVolume, local, orphan;
    data.Label("Data").Device("disk2s2");
    data.info.nDiskNumber = 2;
    std::strcpy(data.info.szFileSystem, "FAT32");
    usbVolume.Device("disk2s1").info.nDiskNumber = 2;
    local.Device("disk3s1").info.nDiskNumber = 3;
    orphan.Label("Gone").Device("disk7s1").info.nDiskNumber = 7;

    CDiskInfoWidget dataCard, usbCard, localCard, orphanCard;
    dataCard.LoadData(&data);
    usbCard.LoadData(&usbVolume);
    localCard.LoadData(&local);
    orphanCard.LoadData(&orphan);
    EXPECT_EQ(Text(dataCard, "label_partitionName"), "Data(disk2s2)");
    EXPECT_EQ(Text(dataCard, "label_fileSystem"), "FAT32");
    EXPECT_EQ(Text(usbCard, "label_partitionName"), "USB Drive(disk2s1)");
    EXPECT_EQ(Text(localCard, "label_partitionName"), "Local Disk(disk3s1)");
    EXPECT_EQ(Text(orphanCard, "label_partitionName"), "C:Windows") << "no disk: the lines stay";
    EXPECT_EQ(orphanCard.GetPartition(), &orphan);

    CDiskInfoWidget diskCard;
    engine.sata.info.size = 1 << 20;
    diskCard.LoadDisk(&engine.sata);
    EXPECT_EQ(Text(diskCard, "label_partitionName"), "Virtual Disk");
    EXPECT_EQ(diskCard.findChild<QLabel*>("label_partitionName")->toolTip(), "Virtual Disk");
    // A disk whose device is known names it in the tip, below its name.
    engine.nodes[&engine.usb] = "/dev/loop7";
    engine.usb.info.media = "stick.img";
    CDiskInfoWidget nodeCard;
    nodeCard.LoadDisk(&engine.usb);
    EXPECT_EQ(Text(nodeCard, "label_partitionName"), "stick.img");
    EXPECT_EQ(nodeCard.findChild<QLabel*>("label_partitionName")->toolTip(), "stick.img\n/dev/loop7");
    EXPECT_EQ(diskCard.GetDriveLetter(), "disk3");
    EXPECT_TRUE(diskCard.findChild<QLabel*>("label_fileSystem")->isHidden());
    EXPECT_EQ(Text(diskCard, "label_size"), KpStyleSkin::FormatFileSize(1 << 20));

    {
        Catalogue german("CDiskInfoWidget", {{"USB Drive", "USB-Laufwerk"}, {"Local Disk", "Lokaler Datenträger"}});
        ASSERT_TRUE(german.ok());
        EXPECT_EQ(Text(dataCard, "label_partitionName"), "Data(disk2s2)");
        EXPECT_EQ(Text(usbCard, "label_partitionName"), "USB-Laufwerk(disk2s1)");
        EXPECT_EQ(Text(localCard, "label_partitionName").left(9), QString("Lokaler D"));
        EXPECT_EQ(localCard.findChild<QLabel*>("label_partitionName")->toolTip(),
                  QString("Lokaler Datenträger(disk3s1)"));
        EXPECT_EQ(Text(dataCard, "label_size"), KpStyleSkin::FormatFileSize(0));
    }
    EXPECT_EQ(Text(usbCard, "label_partitionName"), "USB Drive(disk2s1)");
}

// The engine's own words for a nameless volume and an unformatted one reach the cards in
// the interface language and follow a switch; real names and file systems stay as they are.
TEST(SelectionCards, EngineWordsAreShownTranslatedAndFollowTheLanguage)
{
    Engine engine;
    FakePartition unnamed, named, found;
    unnamed.Label("Unknown").Device("disk2s1").info.nDiskNumber = 2;
    std::strcpy(unnamed.info.szFileSystem, "Unformatted");
    named.Label("Data").Device("disk2s2").info.nDiskNumber = 2;
    std::strcpy(named.info.szFileSystem, "NTFS");
    found.Device("Partition12").info.bFoundBySearch = 1;
    std::strcpy(found.info.szFileSystem, "Unknown");
    CDiskInfoWidget volume, volumeNamed;
    CPartitionDetailedInfo lost, lostNamed, lostFound;
    CExternalDeviceInfo external, externalNamed;
    volume.LoadData(&unnamed);
    volumeNamed.LoadData(&named);
    lost.LoadData(&unnamed);
    lostNamed.LoadData(&named);
    lostFound.LoadData(&found);
    external.LoadData(&unnamed);
    externalNamed.LoadData(&named);
    const struct {
        QWidget* card;
        const char *name, *fileSystem, *germanName, *germanFileSystem;
    } cards[] = {
        {&volume, "Unknown(disk2s1)", "Unformatted", "Unbekannt(disk2s1)", "Nicht formatiert"},
        {&lost, "Unknown(disk2s1)", "Unformatted", "Unbekannt(disk2s1)", "Nicht formatiert"},
        {&external, "Unknown(disk2s1)", "Unformatted", "Unbekannt(disk2s1)", "Nicht formatiert"},
        {&lostFound, "(Partition12)", "Unknown", "(Teil12)", "Unbekannt"},
        {&volumeNamed, "Data(disk2s2)", "NTFS", "Data(disk2s2)", "NTFS"},
        {&lostNamed, "Data(disk2s2)", "NTFS", "Data(disk2s2)", "NTFS"},
        {&externalNamed, "Data(disk2s2)", "NTFS", "Data(disk2s2)", "NTFS"},
    };
    auto expect = [&cards](bool german) {
        for (const auto& c : cards) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Text(*c.card, "label_partitionName"), german ? c.germanName : c.name);
            EXPECT_EQ(Text(*c.card, "label_fileSystem"), german ? c.germanFileSystem : c.fileSystem);
        }
    };
    expect(false);
    {
        Catalogue german("EngineWords", {{"Unknown", "Unbekannt"}, {"Unformatted", "Nicht formatiert"},
                                         {"Partition%1", "Teil%1"}, {"NTFS", "falsch"}, {"Data", "falsch"}});
        ASSERT_TRUE(german.ok());
        expect(true);
        CDiskInfoWidget loadedLater;
        loadedLater.LoadData(&unnamed);
        EXPECT_EQ(Text(loadedLater, "label_fileSystem"), "Nicht formatiert");
    }
    expect(false);
}

TEST(SelectionCards, LongNamesAreElidedAndLabelsAreNeverMarkup)
{
    Engine engine;
    FakePartition markup, longName;
    markup.Label("<b>x</b><img src=/etc/passwd>").Device("disk3s2").info.nDiskNumber = 3;
    // A label that fills its field with no NUL: reading stops at the field's end.
    std::memset(longName.info.szVolumeLabel, 'A', sizeof(longName.info.szVolumeLabel));
    std::memset(longName.info.szDeviceName, 'd', sizeof(longName.info.szDeviceName));
    longName.info.nDiskNumber = 3;

    CDiskInfoWidget markupCard, longCard;
    markupCard.LoadData(&markup);
    longCard.LoadData(&longName);
    auto* name = markupCard.findChild<QLabel*>("label_partitionName");
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(widgettest::ShownText(name->toolTip()), "<b>x</b><img src=/etc/passwd>(disk3s2)");
    const QString whole = QString(1024, 'A') + "(" + QString(16, 'd') + ")";
    auto* longLabel = longCard.findChild<QLabel*>("label_partitionName");
    EXPECT_EQ(longLabel->toolTip(), whole) << "a plain text stays as it is";
    EXPECT_TRUE(longLabel->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(longLabel->font()).horizontalAdvance(longLabel->text()), 160);
    const QString exact = widgettest::TextOfWidth(longLabel->font(), 160);
    if (!exact.isEmpty()) {
        EXPECT_EQ(longCard.GetPartitionName(exact), exact);
    }

    // A disk model that looks like markup, on a whole-disk card.
    engine.sata.info.media = "<i>Model</i><img src=x>";
    CDiskInfoWidget diskCard;
    diskCard.LoadDisk(&engine.sata);
    auto* diskName = diskCard.findChild<QLabel*>("label_partitionName");
    EXPECT_EQ(widgettest::ShownText(diskName->text(), diskName->textFormat()), "<i>Model</i><img src=x>");
    EXPECT_EQ(widgettest::ShownText(diskName->toolTip()), "<i>Model</i><img src=x>");

    CPartitionDetailedInfo detailed;
    CExternalDeviceInfo external;
    detailed.LoadData(&markup);
    external.LoadData(&markup);
    for (QWidget* card : {static_cast<QWidget*>(&detailed), static_cast<QWidget*>(&external)}) {
        for (const char* line : {"label_partitionName", "label_fileSystem", "label_size"}) {
            EXPECT_EQ(card->findChild<QLabel*>(line)->textFormat(), Qt::PlainText) << line;
        }
    }
}

TEST(SelectionCards, LostPartitionCardNamesAndTheRecommendMark)
{
    FakePartition found, listed, bare;
    found.Device("Partition2").info.bFoundBySearch = 1;
    found.info.nDiskNumber = 4;
    found.info.nIndex = 6;
    listed.Device("disk0s3");
    bare.Label("  Backup  ");
    CPartitionDetailedInfo foundCard, listedCard, bareCard, markedLater;
    foundCard.LoadData(&found);
    listedCard.LoadData(&listed);
    bareCard.LoadData(&bare);
    markedLater.LoadData(&listed);
    foundCard.RecommendShow();
    EXPECT_EQ(Text(foundCard, "label_partitionName"), "(Partition2)");
    EXPECT_EQ(Text(listedCard, "label_partitionName"), "Local Disk(disk0s3)");
    EXPECT_EQ(Text(bareCard, "label_partitionName"), "Backup");

    QSignalSpy clicks(&foundCard, &CPartitionDetailedInfo::SignalCheckedChange);
    QTest::mouseClick(foundCard.findChild<QLabel*>("label_size"), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0), QList<QVariant>({"Partition2", 4, 6}));
    {
        Catalogue german("CPartitionDetailedInfo", {{"Local Disk", "Lokal"}});
        Catalogue mark("QObject", {{"Recommend", "Empfohlen"}});
        ASSERT_TRUE(german.ok() && mark.ok());
        EXPECT_EQ(Text(listedCard, "label_partitionName"), "Lokal(disk0s3)");
        EXPECT_EQ(Text(foundCard, "label_recommend"), "Empfohlen");
        markedLater.RecommendShow();
        EXPECT_EQ(Text(markedLater, "label_recommend"), "Recommend");
    }
}

TEST(SelectionCards, OnlyAClickInPlaceEmitsAndCheckingEmitsNothing)
{
    Engine engine;
    FakePartition volume;
    volume.Label("Data").Device("disk3s2").info.nDiskNumber = 3;
    CDiskInfoWidget card;
    card.LoadData(&volume);
    CDiskInfoWidget diskCard;
    diskCard.LoadDisk(&engine.sata);
    CCommonLocationCheckBox location;
    location.SetStringLiteral("Bin");
    location.SetTitle(TitleTrash);

    QSignalSpy cardClicks(&card, &CDiskInfoWidget::SignalCheckedChange);
    QSignalSpy diskClicks(&diskCard, &CDiskInfoWidget::SignalCheckedChange);
    QSignalSpy locationClicks(&location, &CCommonLocationCheckBox::SignalCheckedChange);
    const QPoint free(card.width() - 5, card.height() - 3);
    QTest::mousePress(&card, Qt::LeftButton, Qt::NoModifier, free);
    QTest::mouseRelease(&card, Qt::LeftButton, Qt::NoModifier, free + QPoint(1, 0));
    EXPECT_EQ(cardClicks.count(), 0);
    QTest::mousePress(&card, Qt::RightButton, Qt::NoModifier, free);
    QTest::mouseRelease(&card, Qt::RightButton, Qt::NoModifier, free);
    ASSERT_EQ(cardClicks.count(), 1);
    EXPECT_EQ(cardClicks.at(0), QList<QVariant>({"disk3s2", 1}));
    QTest::mouseClick(&diskCard, Qt::LeftButton, Qt::NoModifier, free);
    ASSERT_EQ(diskClicks.count(), 1);
    EXPECT_EQ(diskClicks.at(0), QList<QVariant>({"disk3", 2}));
    QTest::mouseClick(location.findChild<QLabel*>("label_title"), Qt::LeftButton);
    ASSERT_EQ(locationClicks.count(), 1);
    EXPECT_EQ(locationClicks.at(0), QList<QVariant>({"Bin", 0}));

    card.SetChecked(true);
    location.SetChecked(true);
    EXPECT_TRUE(card.GetChecked());
    EXPECT_TRUE(location.GetChecked());
    EXPECT_EQ(cardClicks.count(), 1);
    EXPECT_EQ(locationClicks.count(), 1);
}

TEST(SelectionCards, LocationCardTitles)
{
    struct Case {
        int title;
        const char* text;
    } cases[] = {{1, "Desktop"}, {2, "My Document"}, {3, "Trash"}, {0, ""}, {7, ""}};
    for (const Case& c : cases) {
        CCommonLocationCheckBox card;
        card.SetTitle(static_cast<emTitle>(c.title));
        EXPECT_EQ(Text(card, "label_title"), c.text) << c.title;
    }
    CCommonLocationCheckBox untitled;
    EXPECT_EQ(untitled.GetFolderName(), "");
    EXPECT_EQ(Text(untitled, "label_title"), "TextLabelDocument1111");
    CCommonLocationCheckBox trash;
    trash.SetTitle(TitleTrash);
    {
        Catalogue german("QObject", {{"Trash", "Papierkorb"}});
        ASSERT_TRUE(german.ok());
        EXPECT_EQ(Text(trash, "label_title"), "Papierkorb");
        EXPECT_EQ(Text(untitled, "label_title"), "");
    }
}

}

namespace {

// Labels of one line whose text is wider or taller than the room the layout gave them.
QStringList ClippedLabels(QWidget& card)
{
    QStringList clipped;
    for (QLabel* label : card.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&card) || label->text().isEmpty() || label->wordWrap())
            continue;
        // The ink may reach past the advance (a glyph's overhang at the end).
        const QFontMetrics metrics = label->fontMetrics();
        const QRect ink = metrics.tightBoundingRect(label->text());
        const QSize needed(std::max(metrics.horizontalAdvance(label->text()), ink.right() + 1), metrics.height());
        const QSize has = label->contentsRect().size();
        if (needed.width() > has.width() || needed.height() > has.height())
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                           .arg(label->objectName(), label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(has.width())
                           .arg(has.height());
    }
    return clipped;
}

TEST(SelectionCards, FileSystemAndSizeAreNeverClipped)
{
    Engine engine;
    for (const char* fileSystem : {"Unformatted", "NTFS", "FAT32", "ExFAT", "HFS+"}) {
        FakePartition partition;
        partition.Label("Data").Device("disk3s1");
        partition.info.nDiskNumber = 3;
        std::strncpy(partition.info.szFileSystem, fileSystem, sizeof(partition.info.szFileSystem) - 1);
        partition.info.nSize = 999LL * 1000 * 1000 * 1000;
        partition.info.nFreeBytes = 1;
        CDiskInfoWidget volume;
        volume.LoadData(&partition);
        CExternalDeviceInfo external;
        external.LoadData(&partition);
        CPartitionDetailedInfo detailed;
        detailed.LoadData(&partition);
        for (QWidget* card : {static_cast<QWidget*>(&volume), static_cast<QWidget*>(&external),
                              static_cast<QWidget*>(&detailed)}) {
            card->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(ClippedLabels(*card).join(QStringLiteral("; ")).toStdString(), "")
                << card->metaObject()->className() << " " << fileSystem;
        }
    }
}

// The file system and the size of a volume card stand apart on a card of the location
// page's size, in any language: the size whole, the file system's name whole or cut
// short with its full text in the tip, as loaded and after a switch to a longer word.
TEST(SelectionCards, FileSystemAndSizeStandApartInEveryLanguage)
{
    Engine engine;
    FakePartition volume;
    volume.Label("/").Device("disk0").info.nDiskNumber = 3;
    std::strcpy(volume.info.szFileSystem, "Unformatted");
    volume.info.nSize = 256LL * 1000 * 1000 * 1000;
    auto check = [](CDiskInfoWidget& card, const QString& fileSystem) {
        SCOPED_TRACE(fileSystem.toStdString());
        card.setMinimumSize(250, 60);
        card.setMaximumSize(250, 60);
        card.show();
        QCoreApplication::processEvents();
        auto* system = card.findChild<QLabel*>("label_fileSystem");
        auto* size = card.findChild<QLabel*>("label_size");
        const QString shown = system->text();
        if (shown != fileSystem) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(fileSystem.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(system->toolTip(), fileSystem);
        } else {
            EXPECT_EQ(system->toolTip(), "");
        }
        EXPECT_GE(system->contentsRect().width(), QFontMetrics(system->font()).horizontalAdvance(shown));
        EXPECT_GE(size->x() - (system->x() + system->width()), 6);
        EXPECT_EQ(size->text(), KpStyleSkin::FormatFileSize(256LL * 1000 * 1000 * 1000));
        EXPECT_GE(size->contentsRect().width(), QFontMetrics(size->font()).horizontalAdvance(size->text()));
        EXPECT_LE(size->x() + size->width(), card.width());
    };
    CDiskInfoWidget switched;
    switched.LoadData(&volume);
    check(switched, "Unformatted");
    for (const QString& word : {QStringLiteral("Nicht formatiert"), QString::fromUtf8("未フォーマット"),
                                QStringLiteral("A file system name far too long for any card")}) {
        Catalogue catalogue("EngineWords", {{"Unformatted", word}});
        ASSERT_TRUE(catalogue.ok());
        check(switched, word);
        CDiskInfoWidget loaded;
        loaded.LoadData(&volume);
        check(loaded, word);
    }
    check(switched, "Unformatted");
}

}  // namespace
