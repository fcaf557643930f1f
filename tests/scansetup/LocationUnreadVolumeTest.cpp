// The location page over the real engine when the desktop's volume holds a file system
// the engine does not read: the volume's card says that only Deep Scan finds its files,
// and the desktop is marked and not chosen for the user, while a choice the user makes
// of it stands.
#include "ScanSetupTestSupport.h"
#include "WidgetTestSupport.h"

#include "CCommonLocationCheckBox.h"
#include "CController.h"
#include "CSelectLocationView.h"
#include "CSelectionCards.h"
#include "UserFolders.h"
#include "UserPlaces.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const ENRecoverySences kUnreadAllRound = static_cast<ENRecoverySences>(5);

// The file-system type the kernel gives the mount that holds `path` ("ext4"), found by
// findmnt independently of the engine; empty when unknown.
std::string MountType(const std::string& path)
{
    int status = -1;
    std::string out = testsupport::Run({"findmnt", "-n", "-o", "FSTYPE", "--target", path}, &status);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return status == 0 ? out : std::string();
}

TEST(LocationUnreadVolume, ADesktopOnAnExt4VolumeIsMarkedAndNotChosenByDefault)
{
    // The machine's own desktop: the kernel cannot mount ext4 for a test here, so the
    // case is met where the login user's home lies on a listed ext4 volume (the system
    // disk of a Linux machine), and skipped elsewhere.
    if (!testsupport::HaveTool("findmnt"))
        GTEST_SKIP() << "findmnt is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const QString home = platform::ConsoleHome();
    const std::string type = MountType(home.toStdString());
    if (type != "ext4" && type != "ext3" && type != "ext2" && type != "btrfs" && type != "xfs")
        GTEST_SKIP() << "the login user's home lies on " << (type.empty() ? "an unknown file system" : type);

    CController* controller = CController::GetInitance();
    controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller->m_pDiskManager != nullptr || controller->Init());
    ASSERT_TRUE(controller->LoadDisk());
    const QString desktopPath = platform::UserDesktopDir();
    const QString volume = controller->GetVolumeDevIDByPath(desktopPath);
    bool listed = false;
    for (auto it = controller->m_mapDiskPartitions.constBegin(); it != controller->m_mapDiskPartitions.constEnd(); ++it)
        for (IPartition* partition : it.value())
            listed = listed || (partition != nullptr && volume == partition->GetPartitionInfo()->szDeviceName &&
                                it.key()->GetDiskInfo()->GetDiskType() != DISK_TYPE_USB_FIXED);
    if (!listed)
        GTEST_SKIP() << "the engine does not list the desktop's volume " << volume.toStdString();

    CSelectLocationView page;
    page.resize(1093, 700);
    page.show();
    page.LoadData(kUnreadAllRound);

    // The volume's card: its file system, and that only Deep Scan reads it.
    CDiskInfoWidget* card = nullptr;
    for (CDiskInfoWidget* candidate : page.findChildren<CDiskInfoWidget*>())
        if (candidate->GetDriveLetter() == volume)
            card = candidate;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel*>("label_fileSystem")->text().toStdString(), type);
    auto* cardNote = card->findChild<QLabel*>("label_note");
    ASSERT_NE(cardNote, nullptr);
    EXPECT_TRUE(cardNote->isVisibleTo(card));
    EXPECT_EQ(cardNote->text(), "Deep Scan only");
    EXPECT_FALSE(card->GetChecked());
    for (CDiskInfoWidget* other : page.findChildren<CDiskInfoWidget*>()) {
        auto* note = other->findChild<QLabel*>("label_note");
        const QString fileSystem = other->findChild<QLabel*>("label_fileSystem")->text();
        if (fileSystem == "NTFS" || fileSystem == "FAT32" || fileSystem == "ExFAT" || fileSystem == "APFS") {
            EXPECT_TRUE(note == nullptr || !note->isVisibleTo(other)) << other->GetDriveLetter().toStdString();
        }
    }

    // The desktop: on the page, marked, and not chosen; nothing is, so Start waits.
    auto* desktop = page.findChild<CCommonLocationCheckBox*>("commonLocation_Desktop");
    ASSERT_NE(desktop, nullptr);
    auto* desktopNote = desktop->findChild<QLabel*>("label_note");
    ASSERT_NE(desktopNote, nullptr);
    EXPECT_TRUE(desktopNote->isVisibleTo(desktop));
    EXPECT_EQ(desktopNote->text().toStdString(), type + " – Deep Scan only");
    EXPECT_FALSE(desktop->GetChecked());
    EXPECT_EQ(page.GetPartition(), nullptr);
    EXPECT_FALSE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());

    // The user may still choose it; a refresh of the lists keeps that choice.
    QTest::mouseClick(desktop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(desktop->GetChecked());
    EXPECT_TRUE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());
    page.RefreshDiskLists();
    EXPECT_TRUE(desktop->GetChecked());
    EXPECT_EQ(page.GetSelectFolder(), desktopPath);
    EXPECT_TRUE(page.findChild<QPushButton*>("pushButton_next")->isEnabled());
}

}  // namespace
