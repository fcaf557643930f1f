// The location page filled by the real engine: the partitions of a loop disk land in the
// virtual-disk section in device-name order, three to a row; the whole disk is listed
// for the lost-partition search; every kind of choice gives its selection kind,
// including disk images of each format qemu-img writes.
#include "LocationTestSupport.h"
#include "ScanSetupTestSupport.h"
#include "WidgetTestSupport.h"

#include "CCommonLocationCheckBox.h"
#include "CController.h"
#include "CSelectLocationView.h"
#include "CSelectionCards.h"
#include "Disks.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using locationtest::AnswerFileDialog;
using testsupport::LoopDevice;

const long long kLocationDiskBytes = 41LL * 1024 * 1024 + 512 * 1024;   // an odd size that names our disk
const int kPartitions = 11;                                       // s10 and s11 sort before s2
const ENRecoverySences kAllRoundScan = static_cast<ENRecoverySences>(5);

using testsupport::MustRun;

IDisk* LocationDisk(IDiskManager* manager)
{
    return DiskOfSize(manager, kLocationDiskBytes);
}

QStringList Names(const QList<locationtest::Cell>& cells)
{
    QStringList names;
    for (const auto& cell : cells)
        if (auto* card = qobject_cast<CDiskInfoWidget*>(cell.widget))
            names << card->GetDriveLetter();
    return names;
}

// What `LC_ALL=C sort` makes of the names.
QStringList CSorted(const QStringList& names)
{
    int status = -1;
    const std::string out = testsupport::Run({"env", "LC_ALL=C", "sort"}, &status,
                                             (names.join('\n') + '\n').toStdString());
    EXPECT_EQ(status, 0);
    return QString::fromStdString(out).split('\n', Qt::SkipEmptyParts);
}

CDiskInfoWidget* CardNamed(const QList<locationtest::Cell>& cells, const QString& name)
{
    for (const auto& cell : cells)
        if (auto* card = qobject_cast<CDiskInfoWidget*>(cell.widget); card && card->GetDriveLetter() == name)
            return card;
    return nullptr;
}

TEST(LocationEngine, LoopVolumesFillTheSectionsAndEveryChoiceGivesItsKind)
{
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat", "partx", "qemu-img"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder

    const std::string image = dir.file("location.img");
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kLocationDiskBytes), image}));
    std::vector<std::string> sgdisk = {"sgdisk", "-o"};
    for (int i = 1; i <= kPartitions; ++i)
        sgdisk.insert(sgdisk.end(), {"-n" + std::to_string(i) + ":0:+3M", "-t" + std::to_string(i) + ":0700"});
    sgdisk.push_back(image);
    ASSERT_TRUE(MustRun(sgdisk));
    auto loop = std::make_unique<LoopDevice>(image);
    ASSERT_TRUE(loop->ok());
    for (int i = 1; i <= kPartitions; ++i)
        ASSERT_TRUE(MustRun({"mkfs.fat", "-n", "LOC" + std::to_string(i), loop->partition(i)}));

    CController* controller = CController::GetInitance();
    controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller->m_pDiskManager != nullptr || controller->Init());
    ASSERT_TRUE(controller->LoadDisk());
    IDisk* disk = LocationDisk(controller->m_pDiskManager);
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    ASSERT_EQ(disk->GetDiskInfo()->GetDiskType(), 7) << "a loop device is a virtual disk";
    const QString diskName = QString::fromLatin1(disk->GetDiskInfo()->GetDiskName());
    QStringList ours;
    for (int i = 0; i < disk->GetPartitionCount(); ++i)
        ours << QString::fromLatin1(disk->GetPartition(i)->GetPartitionInfo()->szDeviceName);
    ASSERT_EQ(ours.size(), kPartitions);

    CSelectLocationView page;
    page.SetDiskWidgetShow(kAllRoundScan);
    page.LoadData(kAllRoundScan);

    // The virtual section: device-name order as text, three to a row.
    auto* virtualGrid = page.findChild<QGridLayout*>("gridLayout_VirtualDisk");
    ASSERT_NE(virtualGrid, nullptr);
    const QList<locationtest::Cell> virtualCells = locationtest::CellsOf(virtualGrid);
    const QStringList shown = Names(virtualCells);
    for (const QString& name : ours)
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    EXPECT_EQ(shown, CSorted(shown));
    for (int i = 0; i < virtualCells.size(); ++i) {
        EXPECT_EQ(virtualCells.at(i).row, i / 3);
        EXPECT_EQ(virtualCells.at(i).column, i % 3);
    }
    EXPECT_EQ(page.findChild<QLabel*>("label_VirtualDiskTitle")->text(),
              QString("Virtual Disk Drives (%1)").arg(shown.size()));
    // None of ours among the hard or external cards.
    for (const char* grid : {"gridLayout_HardDisk", "gridLayout_ExternalDevice"})
        for (const QString& name : Names(locationtest::CellsOf(page.findChild<QGridLayout*>(grid))))
            EXPECT_FALSE(ours.contains(name)) << grid << " " << name.toStdString();

    // The whole-disk section keeps the disk manager's order.
    const QList<locationtest::Cell> diskCells =
        locationtest::CellsOf(page.findChild<QGridLayout*>("gridLayout_FixedDisk"));
    ASSERT_EQ(diskCells.size(), controller->m_pDiskManager->GetDiskCount());
    for (int i = 0; i < diskCells.size(); ++i)
        EXPECT_EQ(qobject_cast<CDiskInfoWidget*>(diskCells.at(i).widget)->GetDisk(),
                  controller->m_pDiskManager->GetDisk(i));

    // A whole disk, then a partition: kind 1 with the disk, then kind 0 with the partition
    // and no folder, the disk still remembered.
    CDiskInfoWidget* wholeCard = CardNamed(diskCells, diskName);
    ASSERT_NE(wholeCard, nullptr);
    QTest::mouseClick(wholeCard->findChild<QLabel*>("label_size"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 1);
    EXPECT_EQ(page.GetDisk(), disk);
    EXPECT_EQ(page.GetSelectFolder(), "");
    EXPECT_TRUE(wholeCard->GetChecked());
    CDiskInfoWidget* partitionCard = CardNamed(virtualCells, ours.at(1));
    ASSERT_NE(partitionCard, nullptr);
    QTest::mouseClick(partitionCard->findChild<QLabel*>("label_size"), Qt::LeftButton);
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetPartition(), disk->GetPartition(1));
    EXPECT_EQ(page.GetDisk(), disk);
    EXPECT_EQ(page.GetSelectFolder(), "");
    EXPECT_TRUE(partitionCard->GetChecked());
    EXPECT_FALSE(wholeCard->GetChecked());

    // The refresh button rebuilds every section and keeps the chosen partition, still
    // listed; the desktop then gives kind 0 with the desktop folder, and the trash kind 4
    // without a partition.
    QTest::mouseClick(page.findChild<QPushButton*>("pushButton_refresh"), Qt::LeftButton);
    const QStringList refreshed = Names(locationtest::CellsOf(virtualGrid));
    for (const QString& name : ours)
        EXPECT_TRUE(refreshed.contains(name)) << name.toStdString();
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetPartition(), disk->GetPartition(1));
    EXPECT_EQ(page.GetSelectFolder(), "");
    CDiskInfoWidget* refreshedCard = CardNamed(locationtest::CellsOf(virtualGrid), ours.at(1));
    ASSERT_NE(refreshedCard, nullptr);
    EXPECT_TRUE(refreshedCard->GetChecked());
    EXPECT_FALSE(page.findChild<CCommonLocationCheckBox*>("commonLocation_Desktop")->GetChecked());
    page.SlotRadioButtonChange("Desktop", 0);
    EXPECT_TRUE(page.findChild<CCommonLocationCheckBox*>("commonLocation_Desktop")->GetChecked());
    EXPECT_EQ(page.GetSelectItem(), 0);
    EXPECT_EQ(page.GetSelectFolder(), QDir::homePath() + "/Desktop");
    const QString desktopDevice = controller->GetVolumeDevIDByPath(QDir::homePath() + "/Desktop");
    if (page.GetPartition() != nullptr) {
        EXPECT_EQ(QString::fromLatin1(page.GetPartition()->GetPartitionInfo()->szDeviceName)
                      .compare(desktopDevice, Qt::CaseInsensitive),
                  0);
    }
    page.SlotRadioButtonChange("Bin", 0);
    EXPECT_EQ(page.GetSelectItem(), 4);
    EXPECT_EQ(page.GetPartition(), nullptr);

    // Disk images of every format qemu-img writes that the chooser offers.
    struct Format {
        const char* format;
        const char* suffix;
    };
    for (const Format& f : {Format{"raw", "img"}, Format{"raw", "dd"}, Format{"vhdx", "vhdx"}, Format{"vpc", "vhd"},
                            Format{"vmdk", "vmdk"}, Format{"vdi", "vdi"}, Format{"parallels", "hdd"}}) {
        const std::string file = dir.file(std::string("image.") + f.suffix);
        ASSERT_TRUE(MustRun({"qemu-img", "create", "-q", "-f", f.format, file, "8M"}));
        const QString path = QString::fromStdString(file);
        AnswerFileDialog(path);
        QTest::mouseClick(page.findChild<QPushButton*>("VirtualDisk_Browse"), Qt::LeftButton);
        EXPECT_EQ(page.GetSelectItem(), 2) << f.suffix;
        EXPECT_EQ(page.GetSelectImgPath(), path) << f.suffix;
        // The chooser's filter offers the file.
        const QString filter = locationtest::LastChooserCall().filter;
        const QString patterns = filter.mid(filter.indexOf('(') + 1).chopped(1);
        EXPECT_TRUE(QDir::match(patterns.split(' '), QFileInfo(path).fileName())) << f.suffix;
    }

    page.ClearList();
    loop.reset();
    controller->LoadDisk();   // the machine's own disks again; the loop's records go
}


// Whole disks of one size are told apart on their cards: a disk image by its file's name,
// with the device it is read from in the tool tip. A disk attached read-only is listed
// as any other.
TEST(LocationEngine, WholeDiskCardsNameTheirDevice)
{
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    if (!testsupport::HaveTool("mkfs.fat"))
        GTEST_SKIP() << "mkfs.fat is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());

    const long long bytes = 19LL * 1024 * 1024 + 3 * 512;
    const char* const files[] = {"alpha.img", "beta.img", "gamma.img"};
    std::vector<std::unique_ptr<LoopDevice>> loops;
    for (const char* file : files) {
        const std::string image = dir.file(file);
        ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(bytes), image}));
        ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "16", "--offset=2048", image}));
        const bool readOnly = loops.size() == 2;
        loops.push_back(std::make_unique<LoopDevice>(image, 0, readOnly));
        ASSERT_TRUE(loops.back()->ok());
    }

    CController* controller = CController::GetInitance();
    controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller->m_pDiskManager != nullptr || controller->Init());
    ASSERT_TRUE(controller->LoadDisk());
    CSelectLocationView page;
    page.SetDiskWidgetShow(kAllRoundScan);
    page.LoadData(kAllRoundScan);
    const QList<locationtest::Cell> diskCells =
        locationtest::CellsOf(page.findChild<QGridLayout*>("gridLayout_FixedDisk"));

    QStringList names, tips;
    for (size_t i = 0; i < loops.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const QString node = QString::fromStdString(loops[i]->node());
        QString bsd;
        IDiskManager* manager = controller->m_pDiskManager;
        for (int d = 0; d < manager->GetDiskCount(); ++d) {
            const char* name = manager->GetDisk(d)->GetDiskInfo()->GetDiskName();
            if (platform::Disks().DeviceNode(name) == node.toStdString())
                bsd = QString::fromLatin1(name);
        }
        ASSERT_FALSE(bsd.isEmpty()) << "the disk is not among the engine's disks";
        CDiskInfoWidget* card = CardNamed(diskCells, bsd);
        ASSERT_NE(card, nullptr);
        auto* label = card->findChild<QLabel*>("label_partitionName");
        EXPECT_EQ(label->text(), QString::fromLatin1(files[i]));
        EXPECT_TRUE(label->toolTip().contains(node)) << label->toolTip().toStdString();
        names << label->text();
        tips << label->toolTip();
    }
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(tips.removeDuplicates(), 0);

    page.ClearList();
    loops.clear();
    controller->LoadDisk();
}

}
