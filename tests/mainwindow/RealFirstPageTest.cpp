// The first page with the real engine and a FAT stick on a loop device: the stick
// arriving while a folder is chosen keeps that choice and the scroll position, and a
// lost-partition search of the stick when its device cannot be opened is reported and
// the flow goes home.
#include "CFennick.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using flowtest::Tool;

namespace {

// For the life of the object the device node refuses this thread, and the threads it
// starts, as the system refuses a protected disk: the node loses every permission bit
// and the thread gives up the capabilities that let root pass over them (threads
// already running keep theirs). Both come back, also on failure.
class RefusedNode {
public:
    explicit RefusedNode(const std::string& node) : m_node(node)
    {
        struct stat st;
        if (stat(node.c_str(), &st) != 0 || syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        m_mode = st.st_mode & 07777;
        if (chmod(node.c_str(), 0) != 0)
            return;
        m_chmodded = true;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~RefusedNode()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
        if (m_chmodded)
            chmod(m_node.c_str(), m_mode);
    }
    RefusedNode(const RefusedNode&) = delete;
    RefusedNode& operator=(const RefusedNode&) = delete;
    bool ok() const { return m_chmodded && m_lowered; }

private:
    std::string m_node;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    mode_t m_mode = 0;
    bool m_chmodded = false;
    bool m_lowered = false;
};

IDisk* EngineDiskSized(long long bytes)
{
    IDiskManager* manager = gController->m_pDiskManager;
    for (int i = 0; manager && i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        if (disk && disk->GetDiskInfo() && disk->GetDiskInfo()->GetDiskSize() == bytes)
            return disk;
    }
    return nullptr;
}

TEST(RealFirstPage, StickArrivingKeepsTheChoiceAndAnUnopenableDiskIsReported)
{
    // The engine and its listener stay for the life of the process: a process of its own.
    RUN_IN_OWN_PROCESS("FENNICK_REAL_FIRSTPAGE_RUN", "RealFirstPage.*");
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat", "truncate", "dd"}) {
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    // A size of its own, so that other loop devices of the machine are not taken for it.
    const long long megabytes = 60 + getpid() % 50;
    const std::string image = dir.file("stick.img"), scratch = dir.file("fat.part");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(megabytes) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", scratch}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "STICK", scratch}));
    ASSERT_NO_FATAL_FAILURE(
        Tool({"dd", "if=" + scratch, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop") && QDir(home.path()).mkpath("Photos"));
    platform::SetConsoleHomeForTests(home.path());
    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    LocationPage* page = window->LocationView();
    const QString folder = home.path() + "/Photos";
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 0, nullptr, nullptr, folder));
    QScrollBar* bar = page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
    const int scrolled = bar->maximum() / 2;
    bar->setValue(scrolled);

    // The stick arrives: it is listed, and the page stays as the user left it.
    auto stick = std::make_unique<testsupport::LoopDevice>(image);
    ASSERT_TRUE(stick->ok());
    IDisk* disk = nullptr;
    const bool listed = flowtest::WaitFor(
        [&] {
            disk = EngineDiskSized(megabytes << 20);
            if (!disk)
                return false;
            const QString name = QString::fromLatin1(disk->GetDiskInfo()->GetDiskName());
            for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>())
                if (card->GetDisk() == disk && card->GetDriveLetter() == name)
                    return true;
            return false;
        },
        20000);
    ASSERT_TRUE(listed) << stick->node();
    flowtest::Settle(300);
    EXPECT_EQ(page->GetSelectItem(), 0);
    EXPECT_EQ(page->GetSelectFolder(), folder);
    EXPECT_TRUE(page->findChild<QRadioButton*>(QStringLiteral("radioButton_Dir"))->isChecked());
    EXPECT_EQ(bar->value(), scrolled);

    // The system refuses its device: the search says so and the flow goes home.
    {
        RefusedNode refused(stick->node());
        ASSERT_TRUE(refused.ok()) << stick->node();
        const int probe = open(stick->node().c_str(), O_RDONLY | O_CLOEXEC);
        if (probe >= 0)
            close(probe);
        ASSERT_LT(probe, 0) << "the node still opens";
        boxes.Answer("ok");
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 1, nullptr, disk));
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }, 20000));
        EXPECT_EQ(boxes.seen, QStringList{"Failed to read the disk, the program will go back to Home."});
        EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == page; }));
        EXPECT_EQ(window->SelectedDisk(), nullptr);
        EXPECT_FALSE(gController->IsLostPartitionWorkPending());
        QThread* search = gController->m_pScanLostPartitionThread;
        if (search != nullptr)
            search->wait();
    }
    window.reset();
    stick.reset();
    platform::SetConsoleHomeForTests(QString());
}

// A disk image of `megabytes` with one FAT volume labelled `label` in a GPT partition.
void MakeFatStick(const std::string& image, const std::string& scratch, long long megabytes, const char* label)
{
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(megabytes) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", scratch}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", label, scratch}));
    ASSERT_NO_FATAL_FAILURE(
        Tool({"dd", "if=" + scratch, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));
}

// The card of the listed volume labelled `label` on the engine disk of `bytes`, or null.
CDiskInfoWidget* VolumeCard(LocationPage* page, const char* label, long long bytes)
{
    IDiskManager* manager = gController->m_pDiskManager;
    for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>()) {
        IPartition* partition = card->GetPartition();
        if (card->GetDisk() != nullptr || partition == nullptr || manager == nullptr ||
            qstrcmp(partition->GetPartitionInfo()->szVolumeLabel, label) != 0)
            continue;
        IDisk* disk = manager->GetDiskFromDiskNumber(partition->GetPartitionInfo()->nDiskNumber);
        if (disk != nullptr && disk->GetDiskInfo()->GetDiskSize() == bytes)
            return card;
    }
    return nullptr;
}

// The user clicks the stick's volume; another loop device is attached and detached
// before Start. Start scans the stick's volume.
TEST(RealChosenStick, ClickedVolumeIsScannedAfterAnotherLoopDeviceComesAndGoes)
{
    RUN_IN_OWN_PROCESS("FENNICK_REAL_CHOSENSTICK_RUN", "RealChosenStick.*");
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat", "truncate", "dd"}) {
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());
    // Sizes of their own, so that other loop devices of the machine are not taken for them.
    const long long stickMb = 120 + getpid() % 50, otherMb = stickMb + 1;
    ASSERT_NO_FATAL_FAILURE(MakeFatStick(dir.file("stick.img"), dir.file("a.part"), stickMb, "MYSTICK"));
    ASSERT_NO_FATAL_FAILURE(MakeFatStick(dir.file("other.img"), dir.file("b.part"), otherMb, "OTHER"));

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    platform::SetConsoleHomeForTests(home.path());
    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    LocationPage* page = window->LocationView();

    auto stick = std::make_unique<testsupport::LoopDevice>(dir.file("stick.img"));
    ASSERT_TRUE(stick->ok());
    CDiskInfoWidget* card = nullptr;
    ASSERT_TRUE(flowtest::WaitFor([&] { return (card = VolumeCard(page, "MYSTICK", stickMb << 20)) != nullptr; },
                                  20000))
        << stick->node();
    flowtest::Settle(300);
    card = VolumeCard(page, "MYSTICK", stickMb << 20);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->findChild<QLabel*>(QStringLiteral("label_size")), Qt::LeftButton);
    IPartition* chosen = page->GetPartition();
    ASSERT_NE(chosen, nullptr);

    {
        testsupport::LoopDevice other(dir.file("other.img"));
        ASSERT_TRUE(other.ok());
        EXPECT_TRUE(flowtest::WaitFor([&] { return VolumeCard(page, "OTHER", otherMb << 20) != nullptr; }, 20000))
            << other.node();
        other.Detach();
        EXPECT_TRUE(flowtest::WaitFor([&] { return VolumeCard(page, "OTHER", otherMb << 20) == nullptr; }, 20000));
    }
    flowtest::Settle(300);

    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join('|').toStdString();
    ResultPage* result = window->ResultView();
    ASSERT_EQ(window->GetCurrentView(), result);
    IPartition* scanned = result->ScannedPartition();
    ASSERT_NE(scanned, nullptr);
    EXPECT_STREQ(scanned->GetPartitionInfo()->szVolumeLabel, "MYSTICK");
    EXPECT_EQ(scanned->GetPartitionInfo()->nStartOffset, chosen->GetPartitionInfo()->nStartOffset);
    EXPECT_TRUE(page->GetSelectFolder().isEmpty());

    boxes.Answer("close");
    ASSERT_TRUE(flowtest::WaitFor([&] { return result->ScanFinished(); }, 60000));
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }));
    boxes.Answer("yes");
    window->findChild<QPushButton*>(QStringLiteral("btnHome"))->click();
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == page; }, 20000));
    window.reset();
    stick.reset();
    platform::SetConsoleHomeForTests(QString());
}

}  // namespace
