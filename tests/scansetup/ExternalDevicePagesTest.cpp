// The two external-device pages over records made here: the kind page's names, its one
// signal and its re-translation; the partition page's list of USB volumes only, in
// device-name order, with one choice, its refresh controls, feedback link and title.
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CExternalDeviceTypeView.h"
#include "CSelectExternalDeviceDisk.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "MainWindowGlobals.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

using fakes::Disk;
using fakes::Partition;

// ---------------------------------------------------------------- kind page

const struct {
    // Object name of the label that holds the kind's picture.
    const char* picture;
    // Object name of the caption label beside it, which the tests use both to read the text and to
    // click.
    const char* name;
    // English caption, which is also the source key under which the language test registers a
    // translation.
    const char* text;
} kKinds[] = {
    {"label_USBImage", "label_USB", "USB Flash Drive"},
    {"label_CameraImage", "label_Camera", "Digital Camera"},
    {"label_CamcorderImage", "label_Camcorder", "Camcorder"},
    {"label_MemoryCardImage", "label_MemoryCard", "Memory Card"},
    {"label_PlayerImage", "label_Player", "MP3/MP4 Player"},
    {"label_SDImage", "label_SDCard", "SD Card"},
    {"label_OtherCardImage", "label_OtherCard", "CF/XD/MMC Card"},
    {"label_MoreDevicesImage", "label_MoreDevices", "More Devices"},
};

// Looks the label up by object name anywhere below the page. The result is used unchecked, so the
// name must belong to an existing QLabel.
QString Text(QWidget& page, const char* name)
{
    return page.findChild<QLabel*>(name)->text();
}

// Walks the kinds table twice, first for captions and pictures, then clicking both labels of every
// row, to show that the kinds are plain illustrations and only the button emits SignalNext.
TEST(ExternalDeviceKindPage, ShowsEightKindsAndOnlyNextAnswers)
{
    CExternalDeviceTypeView page;
    EXPECT_EQ(Text(page, "label_title"), "Please connect an external device to the computer");
    for (const auto& kind : kKinds) {
        EXPECT_EQ(Text(page, kind.name), kind.text);
        // Asking for the pixmap by value gives a null pixmap when the label has none, so this
        // catches a picture that did not load.
        EXPECT_FALSE(page.findChild<QLabel*>(kind.picture)->pixmap(Qt::ReturnByValue).isNull()) << kind.picture;
    }
    auto* next = page.findChild<QPushButton*>("pushButton_next");
    EXPECT_EQ(next->text(), "Next");

    // The spy has to be connected before the label clicks, as it records only what is emitted
    // after its creation.
    QSignalSpy nexts(&page, &CExternalDeviceTypeView::SignalNext);
    for (const auto& kind : kKinds) {
        QTest::mouseClick(page.findChild<QLabel*>(kind.picture), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QLabel*>(kind.name), Qt::LeftButton);
    }
    EXPECT_EQ(nexts.count(), 0);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(nexts.count(), 1);
    // A second click must count again, so the page neither disables the button nor drops its
    // connection after the first answer.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(nexts.count(), 2);
}

// The page is built in English first and the catalogue installed afterwards, so the German texts
// can only come from the page's handling of the language change.
TEST(ExternalDeviceKindPage, LanguageChangeReappliesEveryTextAndKeepsPictures)
{
    CExternalDeviceTypeView page;
    std::vector<qint64> pictures;
    // A pixmap's cache key changes when its contents are replaced, so equal keys before and after
    // show that the re-translation left the pictures alone.
    for (const auto& kind : kKinds)
        pictures.push_back(page.findChild<QLabel*>(kind.picture)->pixmap(Qt::ReturnByValue).cacheKey());
    QList<QPair<QString, QString>> texts = {
        {"Please connect an external device to the computer", "Bitte ein externes Gerät anschließen"},
        {"Next", "Weiter"}};
    // Each caption gets an artificial translation made of a prefix and its source, for example "DE
    // Camcorder", so a caption that was not re-applied stands out.
    for (const auto& kind : kKinds)
        texts.append({kind.text, QString("DE ") + kind.text});
    // Must stay in scope until the last check, as the expected German texts depend on it.
    ScopedCatalogue german(texts);
    ASSERT_TRUE(german.ok());
    EXPECT_EQ(Text(page, "label_title"), "Bitte ein externes Gerät anschließen");
    EXPECT_EQ(page.findChild<QPushButton*>("pushButton_next")->text(), "Weiter");
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        EXPECT_EQ(Text(page, kKinds[i].name), QString("DE ") + kKinds[i].text);
        EXPECT_EQ(page.findChild<QLabel*>(kKinds[i].picture)->pixmap(Qt::ReturnByValue).cacheKey(), pictures[i]);
    }
}

// ---------------------------------------------------------------- partition page

// A controller of the test's own in place of the program's, with the disk map the test
// fills; the previous one comes back at the end.
class PartitionPage : public ::testing::Test {
protected:
    // Points the global controller, the controller's own manager pointer and the card engine at
    // this fixture's objects, so that the page and its cards resolve the same fake disks. The
    // previous global is saved first, as it could not be restored otherwise.
    void SetUp() override
    {
        m_saved = gController;
        gController = &controller;
        controller.m_pDiskManager = &manager;
        cardengine::SetDiskManager(&manager);
        // The manager is keyed by the number after the four letters of "disk", so "disk10" lands
        // under 10. A disk added to the fixture needs a name of that form, or std::stoi throws.
        for (Disk* disk : {&usbRemovable, &usbFixed, &sata, &optical, &virtualDisk, &image, &ssd, &emptyUsb})
            manager.disks[std::stoi(disk->info.name.substr(4))] = disk;
    }
    void TearDown() override
    {
        // The card engine must let go of the manager here, because the manager is a member and
        // dies with the fixture.
        cardengine::SetDiskManager(nullptr);
        gController = m_saved;
    }

    // The map the controller's external-device load would give on this machine.
    void MapAll()
    {
        // Starting from an empty map lets a test call this again in mid-run and get the same three
        // USB volumes, whatever it added or removed before.
        controller.m_mapDiskPartitions.clear();
        // The two volumes go in reverse order, so a page that merely kept the map's order would
        // show disk3s2 before disk3s1 and fail.
        controller.m_mapDiskPartitions.insert(&usbRemovable, {&s3p2, &s3p1});
        controller.m_mapDiskPartitions.insert(&usbFixed, {&s10p1});
        // A USB disk with an empty list must add neither a card nor a count.
        controller.m_mapDiskPartitions.insert(&emptyUsb, {});
        MapOthers();
    }
    // Volumes of every other kind of disk.
    void MapOthers()
    {
        // None of these five volumes may show up on the page, since the disk type decides and not
        // the presence of volumes.
        controller.m_mapDiskPartitions.insert(&sata, {&s1p1});
        controller.m_mapDiskPartitions.insert(&optical, {&s5p1});
        controller.m_mapDiskPartitions.insert(&virtualDisk, {&s7p1});
        controller.m_mapDiskPartitions.insert(&image, {&s8p1});
        controller.m_mapDiskPartitions.insert(&ssd, {&s4p1});
    }

    // Reads the cards from the layout rather than with findChildren, because the layout's order is
    // the order on screen. Items without a widget, such as spacers, and widgets of other classes
    // fail the cast and are skipped.
    std::vector<CExternalDeviceInfo*> Cards(CSelectExternalDeviceDisk& page)
    {
        std::vector<CExternalDeviceInfo*> cards;
        QLayout* layout = page.findChild<QVBoxLayout*>("verticalLayout");
        for (int i = 0; i < layout->count(); ++i)
            if (auto* card = qobject_cast<CExternalDeviceInfo*>(layout->itemAt(i)->widget()))
                cards.push_back(card);
        return cards;
    }
    // Condenses the list to one string per card, with a star on a checked one: "disk10s1*" is
    // checked, "disk3s1" is not. One comparison then covers order, membership and the single
    // choice.
    QStringList Shown(CSelectExternalDeviceDisk& page)
    {
        QStringList names;
        for (CExternalDeviceInfo* card : Cards(page))
            names << card->GetDriveLetter() + (card->GetChecked() ? "*" : "");
        return names;
    }
    // The stacked widget's index tells the two states apart: 0 is the no-device page, 1 the list
    // of volumes.
    int Index(CSelectExternalDeviceDisk& page) { return page.findChild<QStackedWidget*>("stackedWidget")->currentIndex(); }
    QString ListTitle(CSelectExternalDeviceDisk& page) { return Text(page, "label_External"); }

    CController controller;
    fakes::Manager manager;
    // The numbers are chosen so that text order and numeric order differ: as text "disk10" comes
    // before "disk3".
    Disk usbRemovable{"disk3", DISK_TYPE_USB_REMOVABLE};
    Disk usbFixed{"disk10", DISK_TYPE_USB_FIXED};
    Disk emptyUsb{"disk12", DISK_TYPE_USB_REMOVABLE};
    Disk sata{"disk1", DISK_TYPE_SATA};
    Disk ssd{"disk4", DISK_TYPE_SSD};
    Disk optical{"disk5", DISK_TYPE_OPTICAL};
    Disk virtualDisk{"disk7", DISK_TYPE_VIRTUAL};
    Disk image{"disk8", DISK_TYPE_IMAGE};
    // The first argument repeats the number of the owning disk, which has to match the disk it is
    // mapped under. The tagged volume name is there to check that markup is not rendered.
    Partition s3p1{3, "disk3s1", ""}, s3p2{3, "disk3s2", "<b>CAM</b>"}, s10p1{10, "disk10s1", "BIG"};
    Partition s1p1{1, "disk1s1"}, s4p1{4, "disk4s1"}, s5p1{5, "disk5s1"}, s7p1{7, "disk7s1"}, s8p1{8, "disk8s1"};

private:
    // Holds the global controller that was set before the test, which may be null.
    CController* m_saved = nullptr;
};

// Goes through the ways to end up without a USB volume: no load yet, an empty map, a map with only
// unsuitable entries, and no controller. Each must leave index 0.
TEST_F(PartitionPage, WithoutUsbVolumesShowsTheNoDevicePage)
{
    CSelectExternalDeviceDisk page;
    EXPECT_EQ(Index(page), 0);   // before any load
    EXPECT_EQ(Text(page, "label_Title"), "No external storage device detected, please reconnect and refresh.");
    EXPECT_EQ(page.findChild<QPushButton*>("pushButton_Refresh")->text(), "Refresh");
    page.LoadData();   // an empty map
    EXPECT_EQ(Index(page), 0);
    controller.m_mapDiskPartitions.insert(&emptyUsb, {});
    MapOthers();
    page.LoadData();   // volumes of every other kind, a USB disk without volumes
    EXPECT_EQ(Index(page), 0);
    // With nothing listed there is no choice either, so callers must expect a null partition.
    EXPECT_EQ(page.GetPartition(), nullptr);
    EXPECT_TRUE(Cards(page).empty());

    // The page has to check the global itself before reading the map. TearDown puts the saved
    // pointer back, so clearing it here does not leak into other tests.
    gController = nullptr;   // no controller at all
    page.LoadData();
    EXPECT_EQ(Index(page), 0);
}

TEST_F(PartitionPage, ListsUsbVolumesByDeviceNameWithTheFirstChosen)
{
    MapAll();
    CSelectExternalDeviceDisk page;
    page.LoadData();
    EXPECT_EQ(Index(page), 1);
    // Names are compared as text, character by character: '1' sorts before '3', so disk10s1 leads.
    // The first card is checked without any click.
    EXPECT_EQ(Shown(page), QStringList({"disk10s1*", "disk3s1", "disk3s2"}));
    EXPECT_EQ(page.GetPartition(), &s10p1);
    EXPECT_EQ(ListTitle(page), "External Removable Devices (3)");
    EXPECT_EQ(Text(page, "label_Showtitle"), "Please select a disk ");
    // The volume names are the disk's: shown as they are.
    const auto cards = Cards(page);
    EXPECT_EQ(cards[2]->findChild<QLabel*>("label_partitionName")->text(), "<b>CAM</b>(disk3s2)");
    // Plain text format is what keeps the tags in the volume name visible instead of turning it
    // bold.
    EXPECT_EQ(cards[2]->findChild<QLabel*>("label_partitionName")->textFormat(), Qt::PlainText);

    // A click on the second card's radio, then on the third card's name.
    QTest::mouseClick(cards[1]->findChild<QRadioButton*>("radioButton"), Qt::LeftButton);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1", "disk3s1*", "disk3s2"}));
    EXPECT_EQ(page.GetPartition(), &s3p1);
    // The name label selects its card just as the radio button does, and the earlier choice is
    // cleared with it.
    QTest::mouseClick(cards[2]->findChild<QLabel*>("label_partitionName"), Qt::LeftButton);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1", "disk3s1", "disk3s2*"}));
    EXPECT_EQ(page.GetPartition(), &s3p2);

    // A name that matches no card (here: the right device of the wrong disk) unchecks
    // every card and leaves the choice.
    page.SlotRadioButtonChange("disk3s2", 10);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1", "disk3s1", "disk3s2"}));
    EXPECT_EQ(page.GetPartition(), &s3p2);
}

// Every reload rebuilds the cards and returns the choice to the first one. The steps build on each
// other: unchanged map, one volume more, one disk less, nothing, and the full map again.
TEST_F(PartitionPage, BothRefreshControlsRebuildFromTheCurrentMap)
{
    MapAll();
    CSelectExternalDeviceDisk page;
    page.LoadData();
    // Choosing the last card first makes the later fall back to the first card visible.
    QTest::mouseClick(Cards(page)[2]->findChild<QRadioButton*>("radioButton"), Qt::LeftButton);
    ASSERT_EQ(page.GetPartition(), &s3p2);

    // A volume the controller has not picked up yet does not appear.
    Partition late(3, "disk3s3");
    auto* refresh = page.findChild<QPushButton*>("pushButton_Refresh");
    auto* icon = page.findChild<QPushButton*>("pushButton_Refresh20");
    // The map is unchanged here, so the only effect is that the choice moves from disk3s2 back to
    // disk10s1.
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1*", "disk3s1", "disk3s2"}));
    EXPECT_EQ(page.GetPartition(), &s10p1);

    // The map holds bare pointers, so this local volume has to stay alive as long as it is mapped.
    // The later clear of the map drops it again.
    controller.m_mapDiskPartitions[&usbRemovable].append(&late);
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1*", "disk3s1", "disk3s2", "disk3s3"}));
    EXPECT_EQ(ListTitle(page), "External Removable Devices (4)");
    // Without removal of the old cards the layout would hold seven, the three earlier ones and the
    // four new.
    EXPECT_EQ(Cards(page).size(), 4u) << "old cards are gone";

    // Taking away the disk that held the first card makes disk3s1 the first, and so the chosen
    // one.
    controller.m_mapDiskPartitions.remove(&usbFixed);
    page.LoadData();   // what the text button runs
    EXPECT_EQ(Shown(page), QStringList({"disk3s1*", "disk3s2", "disk3s3"}));

    controller.m_mapDiskPartitions.clear();
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(Index(page), 0);
    // The earlier choice must not survive the emptied list, as its volume is no longer offered.
    EXPECT_EQ(page.GetPartition(), nullptr);

    // The no-device page's button loads again.
    MapAll();
    page.show();
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(Index(page), 1);
    EXPECT_EQ(Shown(page), QStringList({"disk10s1*", "disk3s1", "disk3s2"}));
}

TEST_F(PartitionPage, OnlyTheFeedbackLinkAndNextAnswer)
{
    MapAll();
    CSelectExternalDeviceDisk page;
    page.LoadData();
    // Both signals are watched together, so that each control is also shown not to trigger the
    // other's signal.
    QSignalSpy feedback(&page, &CSelectExternalDeviceDisk::SignalFeedback);
    QSignalSpy next(&page, &CSelectExternalDeviceDisk::SignalNext);
    auto* label = page.findChild<QLabel*>("label_Feedback");
    // The link target must match what the handler compares with, letter for letter, including its
    // capitals.
    EXPECT_TRUE(label->text().contains("<a href = \"FeedBack\">"));
    EXPECT_TRUE(label->text().contains("Cannot detect your drive or device?"));
    EXPECT_TRUE(label->text().contains("Feed back to us"));
    // Near misses: another case, a trailing blank and a foreign target must all be ignored, so the
    // comparison is exact.
    for (const char* link : {"feedback", "FeedBack ", "https://example.com", ""})
        emit label->linkActivated(link);
    EXPECT_EQ(feedback.count(), 0);
    emit label->linkActivated("FeedBack");
    EXPECT_EQ(feedback.count(), 1);
    EXPECT_EQ(next.count(), 0);
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_Next"), Qt::LeftButton);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(feedback.count(), 1);
}

TEST_F(PartitionPage, LanguageChangeKeepsTheLastCountShown)
{
    MapAll();
    CSelectExternalDeviceDisk page;
    page.LoadData();
    controller.m_mapDiskPartitions.clear();   // changed since, but not loaded
    // The title's key carries the %1 placeholder, so the page has to translate first and fill in
    // the number afterwards.
    ScopedCatalogue german({{"External Removable Devices (%1)", "Externe Wechselmedien (%1)"},
                            {"Please select a disk ", "Bitte ein Laufwerk wählen "},
                            {"Refresh", "Aktualisieren"},
                            {"Next", "Weiter"}});
    ASSERT_TRUE(german.ok());
    // The map is empty by now, so the 3 can only be the count remembered from the last load.
    // Counting anew would give 0.
    EXPECT_EQ(ListTitle(page), "Externe Wechselmedien (3)");
    EXPECT_EQ(Text(page, "label_Showtitle"), "Bitte ein Laufwerk wählen ");
    EXPECT_EQ(page.findChild<QPushButton*>("pushButton_Refresh")->text(), "Aktualisieren");
    EXPECT_EQ(page.findChild<QPushButton*>("pushButton_Next")->text(), "Weiter");
    // A language change touches texts only and must not rebuild the list, or the emptied map would
    // remove the cards.
    EXPECT_EQ(Cards(page).size(), 3u);

    // Before any list was shown the title keeps the form's text.
    CSelectExternalDeviceDisk fresh;
    // Sent by hand because the catalogue was installed before this page existed. The "(x)" text
    // has no entry in the catalogue, so it stays English, and no count has been stored that could
    // replace it.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&fresh, &change);
    EXPECT_EQ(ListTitle(fresh), "External Removable Devices (x)");
}

}
