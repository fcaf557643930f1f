// A loop device with no partition table over the real engine: an ext4 volume on it is one
// volume, listed with its label and "Deep Scan only" on the location page and on the
// partition page of its disk, and so is the same file opened as a disk image; a loop
// device that holds nothing at all leaves the partition page saying so.
#include "QtWait.h"
#include "ScanSetupTestSupport.h"
#include "StagedEngineTestSupport.h"

#include "CController.h"
#include "CDiskView.h"
#include "CSelectLocationView.h"
#include "CSelectLostPartitionView.h"
#include "CSelectionCards.h"
#include "MainWindowGlobals.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::LoopDevice;
using testsupport::MustRun;

// Odd sizes that name the test's disks while other devices come and go.
const long long kExt4Bytes = 40LL * 1024 * 1024 + 5 * 512 * 1024;
const long long kBlankBytes = 40LL * 1024 * 1024 + 9 * 512 * 1024;

class UnreadLoopVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = testsupport::LoopDevicesUnusableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        for (const char* tool : {"mkfs.ext4", "truncate"})
            if (!testsupport::HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_cwd = std::make_unique<testsupport::ScopedChdir>(m_dir.path());   // the engine's log goes here
        ext4Image = m_dir.file("linux.img");
        ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kExt4Bytes), ext4Image}));
        ASSERT_TRUE(MustRun({"mkfs.ext4", "-q", "-F", "-L", "LINUXVOL", ext4Image}));
        const std::string blank = m_dir.file("blank.img");
        ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kBlankBytes), blank}));
        m_ext4 = std::make_unique<LoopDevice>(ext4Image);
        m_blank = std::make_unique<LoopDevice>(blank);
        ASSERT_TRUE(m_ext4->ok() && m_blank->ok());

        ASSERT_TRUE(m_engine.Start());
        controller = m_engine.controller;
    }
    void TearDown() override
    {
        m_engine.Stop();
        m_ext4.reset();
        m_blank.reset();
    }

    // The partition page of a disk as the "I can't find my partitions" card leads to it:
    // the quick search of the disk, then the page.
    void OpenDiskPage(IDisk* disk, CSelectLostPartitionView& page)
    {
        controller->SetDisk(disk);
        controller->LoadLostPartitionDisk(false);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !controller->IsLostPartitionWorkPending(); }, 120000));
        page.show();
        page.InitData();
        page.LoadData();
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::ScopedChdir> m_cwd;
    std::unique_ptr<LoopDevice> m_ext4;
    std::unique_ptr<LoopDevice> m_blank;
    std::string ext4Image;
    StagedEngine m_engine;
    CController* controller = nullptr;
};

// The file-system column of each card of the page, and whether the card is marked.
QStringList FileSystems(CSelectLostPartitionView& page)
{
    QStringList shown;
    for (CPartitionDetailedInfo* card : page.findChildren<CPartitionDetailedInfo*>())
        shown << card->findChild<QLabel*>("label_fileSystem")->text() +
                     (card->findChild<QLabel*>("label_recommend")->isVisibleTo(card) ? " Recommend" : "");
    return shown;
}

TEST_F(UnreadLoopVolume, AnExt4VolumeWithoutATableIsOneVolumeForDeepScanWhereverItIsListed)
{
    IDisk* disk = DiskOfSize(controller->m_pDiskManager, kExt4Bytes);
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    ASSERT_EQ(disk->GetPartitionCount(), 1);
    IPartition* volume = disk->GetPartition(0);
    const STPartitionInfo* info = volume->GetPartitionInfo();
    EXPECT_STREQ(info->szVolumeLabel, "LINUXVOL");
    EXPECT_STREQ(info->szFileSystem, "ext4");
    EXPECT_EQ(info->nSize, kExt4Bytes);
    const QString device = QString::fromLatin1(info->szDeviceName);

    // The location page: a card with its label, its file system and the note; choosing it
    // makes it the page's partition.
    {
        CSelectLocationView page;
        page.resize(1093, 700);
        page.show();
        page.LoadData(RECOVERY_SCENE_DELETED_FILES);
        CDiskInfoWidget* card = nullptr;
        for (CDiskInfoWidget* candidate : page.findChildren<CDiskInfoWidget*>())
            if (candidate->GetDriveLetter() == device && candidate->GetPartition() == volume)
                card = candidate;
        ASSERT_NE(card, nullptr) << "no card for " << device.toStdString();
        EXPECT_TRUE(card->findChild<QLabel*>("label_partitionName")->text().startsWith("LINUXVOL("));
        EXPECT_EQ(card->findChild<QLabel*>("label_fileSystem")->text(), "ext4");
        auto* note = card->findChild<QLabel*>("label_note");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisibleTo(card));
        EXPECT_EQ(note->text(), "Deep Scan only");
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(page.GetPartition(), volume);
        EXPECT_TRUE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());
    }

    // The partition page of its disk: the volume, chosen, with the note after its file system.
    {
        CSelectLostPartitionView page;
        ASSERT_NO_FATAL_FAILURE(OpenDiskPage(disk, page));
        EXPECT_EQ(FileSystems(page), QStringList{"ext4 – Deep Scan only"});
        EXPECT_EQ(page.GetPartition(), volume);
        EXPECT_TRUE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());
        EXPECT_FALSE(page.findChild<QLabel*>("label_nothingQuick")->isVisibleTo(&page));
    }

    // The same file opened as a disk image: its one volume is marked as every image's
    // volume is, and carries the note as well.
    {
        QSignalSpy opened(controller, &CController::SignalScanLostPartitionFinish);
        ASSERT_TRUE(controller->ScanVirDiskThread(QString::fromStdString(ext4Image)));
        ASSERT_TRUE(opened.wait(120000));
        CSelectLostPartitionView page;
        page.show();
        page.InitData();
        page.LoadImgPartition();
        EXPECT_EQ(FileSystems(page), QStringList{"ext4 – Deep Scan only Recommend"});
        ASSERT_NE(page.GetPartition(), nullptr);
        EXPECT_STREQ(page.GetPartition()->GetPartitionInfo()->szFileSystem, "ext4");
    }
}

TEST_F(UnreadLoopVolume, ADiskThatHoldsNothingToChooseIsSaidToHoldNothing)
{
    IDisk* disk = DiskOfSize(controller->m_pDiskManager, kBlankBytes);
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    EXPECT_EQ(disk->GetPartitionCount(), 0);
    CSelectLostPartitionView page;
    ASSERT_NO_FATAL_FAILURE(OpenDiskPage(disk, page));
    EXPECT_TRUE(FileSystems(page).isEmpty());
    auto* nothing = page.findChild<QLabel*>("label_nothingQuick");
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->isVisibleTo(&page));
    EXPECT_EQ(nothing->text(), "No partition was found on this disk.");
    EXPECT_FALSE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());

    // The overall search finds nothing either, and says so in its own list once it ends.
    page.SlotOverall(QStringLiteral("Overall"));
    auto* nothingFound = page.findChild<QLabel*>("label_nothingSlow");
    ASSERT_NE(nothingFound, nullptr);
    EXPECT_FALSE(nothingFound->isVisibleTo(&page)) << "said while the search still runs";
    ASSERT_TRUE(testsupport::WaitFor([&] { return !page.GetScanStatus(); }, 180000));
    EXPECT_TRUE(FileSystems(page).isEmpty());
    EXPECT_TRUE(nothingFound->isVisibleTo(&page));
    EXPECT_FALSE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());
}

}  // namespace
