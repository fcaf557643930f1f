// Disks arriving and leaving while the main window runs. Scripted reports carry plain
// disk and partition objects and reach the window through its hot-plug function, as the
// engine calls it; the last test attaches and detaches loop devices with the real
// engine's listener.
#include "CDirTreeView.h"
#include "CFennick.h"
#include "CScanResultView.h"
#include "CSearchWaitView.h"
#include "CTreeModel.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"
#include "SaveFolderCheck.h"
#include "EioImage.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include "../recovery/RecoverSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <signal.h>
#include <unistd.h>

using flowtest::BoxAnswerer;
using flowtest::Report;
using flowtest::Tool;
using flowtest::kNotSaved;

namespace {

const QString kBackHome = QStringLiteral(
    "Error! | The disk is unconnected, please make sure it's connected!Note:The program will be back to the Home "
    "interface.");
const QString kSaveDestination = QStringLiteral(
    "Error! | The disk is unconnected, please make sure the device is connected! Or select another external device.");

class ScriptedHotPlug : public ::testing::Test {
protected:
    void SetUp() override
    {
        FennickImages::init();
        window = std::make_unique<CFennick>();
        window->show();
        home = window->findChild<QPushButton*>(QStringLiteral("btnHome"));
        searched.info.name = "disk8";
        other.info.name = "disk9";
        scanned = searched.AddPartition("Photos", PARTITION_EXFAT);
        strcpy(scanned->info.szDeviceName, "disk8s1");
        elsewhere = other.AddPartition("Backup", PARTITION_EXFAT);
        strcpy(elsewhere->info.szDeviceName, "disk9s1");
        other.AddPartition("EFI", PARTITION_FAT32, true);
        // Every scripted partition that is reported gone has lost its device, unless a
        // test says otherwise; the machine's own disks are never asked.
        CFennick::SetDeviceStaysCheckForTests([this](const STPartitionInfo*) { return deviceStays; });
    }
    void TearDown() override
    {
        CFennick::SetDeviceStaysCheckForTests(nullptr);
        window.reset();
        gController->SetDisk(nullptr);
    }
    void Remove(void* object, ENDiskObjectType kind) { Report(object, DISK_EVENT_REMOVED, kind, window.get()); }
    void Arrive(void* object, ENDiskObjectType kind) { Report(object, DISK_EVENT_ARRIVED, kind, window.get()); }
    void Scan(IPartition* partition, int kind = 0)
    {
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), kind, partition));
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        ASSERT_EQ(window->GetCurrentView(), window->ResultView());
    }
    int ScanThreadStatus() const
    {
        return gController->m_pScanDataThread ? gController->m_pScanDataThread->GetScanStatus() : -1;
    }

    std::unique_ptr<CFennick> window;
    QPushButton* home = nullptr;
    fake::Disk searched, other;
    fake::Partition* scanned = nullptr;
    fake::Partition* elsewhere = nullptr;
    bool deviceStays = false;
    BoxAnswerer boxes;
};

TEST_F(ScriptedHotPlug, EveryQueuedReportIsHandledOnItsOwnTurn)
{
    // A removal of the searched disk followed at once by another disk's arrival: the
    // removal is still handled, with its message, once.
    auto search = std::make_unique<flowtest::HeldSearch>(&searched);
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 1, nullptr, &searched));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    ASSERT_EQ(window->GetCurrentView(), window->ProgressView());
    boxes.Answer("ok");
    Remove(&searched, DISK_OBJECT_DISK);
    Arrive(&other, DISK_OBJECT_DISK);
    EXPECT_EQ(window->PendingDiskReports(), 2);
    flowtest::Settle(200);
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_EQ(window->PendingDiskReports(), 0);
    EXPECT_TRUE(window->LostSearchStopped());
    EXPECT_TRUE(search->End());
    EXPECT_EQ(window->GetCurrentView(), window->LocationView());
    search.reset();

    // On the location page every report, also a disk without partitions, refreshes the
    // lists in place (their cards are made anew) and the trash chosen before stays
    // chosen; an empty report does nothing.
    const auto savedMap = gController->m_mapDiskPartitions;
    gController->m_mapDiskPartitions.clear();
    gController->m_mapDiskPartitions[&other] = {elsewhere};
    fake::Disk empty;
    struct Case {
        const char* what;
        std::function<void()> report;
        bool refreshes;
    };
    const Case cases[] = {
        {"empty report", [&] { Report(nullptr, DISK_EVENT_ARRIVED, DISK_OBJECT_DISK, window.get()); }, false},
        {"disk without partitions", [&] { Arrive(&empty, DISK_OBJECT_DISK); }, true},
        {"partition removed", [&] { Remove(elsewhere, DISK_OBJECT_PARTITION); }, true},
    };
    for (const Case& c : cases) {
        window->LocationView()->LoadData(static_cast<ENRecoverySences>(5));
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 4, nullptr));
        const QList<CDiskInfoWidget*> cards = window->LocationView()->findChildren<CDiskInfoWidget*>();
        ASSERT_FALSE(cards.isEmpty());
        QPointer<CDiskInfoWidget> card = cards.first();
        c.report();
        flowtest::Settle();
        // The page reads the disks on a worker: its look must have come back.
        EXPECT_TRUE(flowtest::WaitFor([&] { return !window->LocationView()->DiskLookPending(); })) << c.what;
        flowtest::Settle();
        EXPECT_EQ(card.isNull(), c.refreshes) << c.what;
        EXPECT_EQ(window->LocationView()->GetSelectItem(), 4) << c.what;
    }
    gController->m_mapDiskPartitions = savedMap;
}

TEST_F(ScriptedHotPlug, OnlyTheSearchedDiskEndsALostPartitionSearch)
{
    flowtest::HeldSearch search(&searched);
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 1, nullptr, &searched));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    Remove(&other, DISK_OBJECT_DISK);
    Remove(elsewhere, DISK_OBJECT_PARTITION);
    flowtest::Settle();
    EXPECT_TRUE(boxes.seen.isEmpty());
    EXPECT_FALSE(window->LostSearchStopped());
    EXPECT_EQ(window->GetCurrentView(), window->ProgressView());

    boxes.Answer("ok");
    Remove(scanned, DISK_OBJECT_PARTITION);
    flowtest::Settle();
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_TRUE(window->LostSearchStopped());
}

TEST_F(ScriptedHotPlug, TheSearchedDiskLeavingDuringTheOverallSearchStopsItForGood)
{
    auto search = std::make_unique<flowtest::HeldSearch>(&searched);
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 1, nullptr, &searched));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    EXPECT_TRUE(search->End());
    search.reset();
    LostPartitionListPage* list = window->LostPartitionView();
    ASSERT_EQ(window->GetCurrentView(), list);
    search = std::make_unique<flowtest::HeldSearch>(&searched);
    list->SlotOverall(QStringLiteral("Overall"));
    ASSERT_TRUE(list->GetScanStatus());

    boxes.Answer("ok");
    Remove(scanned, DISK_OBJECT_PARTITION);
    flowtest::Settle();
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_EQ(gController->m_pScanLostPartitionThread->GetScanStatus(), 2);
    // A Stop pressed now asks nothing and does not turn the stop into a pause.
    list->findChild<QPushButton*>(QStringLiteral("pushButton_Stop"))->click();
    flowtest::Settle();
    EXPECT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(gController->m_pScanLostPartitionThread->GetScanStatus(), 2);
    // The stopped search's end takes the window home.
    EXPECT_TRUE(search->End());
    EXPECT_EQ(window->GetCurrentView(), window->LocationView());
}

TEST_F(ScriptedHotPlug, TheScannedDeviceLeavingStopsTheScanWithOneMessage)
{
    flowtest::HeldScan held(scanned);
    Scan(scanned);
    ResultPage* result = window->ResultView();
    ASSERT_TRUE(flowtest::HeldScan::Begun(result));
    // Another device: nothing visible happens, and later removals count again.
    Remove(&other, DISK_OBJECT_DISK);
    flowtest::Settle();
    EXPECT_TRUE(boxes.seen.isEmpty());
    EXPECT_FALSE(window->RemovalFlag());
    EXPECT_EQ(ScanThreadStatus(), 0) << "the scan goes on";

    boxes.Answer("ok");
    Remove(scanned, DISK_OBJECT_PARTITION);
    Remove(&searched, DISK_OBJECT_DISK);   // the same device again, while the first is handled
    flowtest::Settle(200);
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_EQ(ScanThreadStatus(), 2) << "the scan is stopped";
    EXPECT_TRUE(result->GetHomeClickedStatus());
    EXPECT_EQ(window->GetCurrentView(), result) << "home only after the stopped scan has ended";
    ASSERT_NE(window->WaitView(), nullptr);
    EXPECT_TRUE(window->WaitView()->isVisible());
    ASSERT_TRUE(held.End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }));
    EXPECT_EQ(boxes.seen, QStringList{kBackHome}) << "no end-of-scan message after the disk left";
    EXPECT_FALSE(window->RemovalFlag());
}

TEST_F(ScriptedHotPlug, TheScannedDeviceLeavingJustAfterAnotherDiskIsStillHandled)
{
    // Two sticks pulled together reach the window in one turn: the other one first.
    flowtest::HeldScan held(scanned);
    Scan(scanned);
    ASSERT_TRUE(flowtest::HeldScan::Begun(window->ResultView()));
    boxes.Answer("ok");
    Remove(&other, DISK_OBJECT_DISK);
    Remove(scanned, DISK_OBJECT_PARTITION);
    EXPECT_EQ(window->PendingDiskReports(), 2);
    flowtest::Settle(200);
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_EQ(ScanThreadStatus(), 2);
    ASSERT_TRUE(held.End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }));
}

TEST_F(ScriptedHotPlug, AnUnmountedVolumeIsNoDeviceLeavingForTheScanNorForTheSave)
{
    flowtest::HeldScan held(scanned);
    Scan(scanned);
    ResultPage* result = window->ResultView();
    ASSERT_TRUE(flowtest::HeldScan::Begun(result));
    // The scanned volume and the save destination unmounted, their devices still there:
    // the scan and the save go on, nothing is said.
    result->SetRecoveringForTests(true, QStringLiteral("disk9s1"));
    deviceStays = true;
    Remove(scanned, DISK_OBJECT_PARTITION);
    Remove(elsewhere, DISK_OBJECT_PARTITION);
    flowtest::Settle(200);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join('|').toStdString();
    EXPECT_FALSE(window->RemovalFlag());
    EXPECT_EQ(ScanThreadStatus(), 0) << "the scan goes on";
    EXPECT_TRUE(result->GetRecoverStatus()) << "the save goes on";
    EXPECT_EQ(window->GetCurrentView(), result);

    // The destination's device pulled: the save's message; then the scanned one's.
    deviceStays = false;
    boxes.Answer("ok");
    Remove(elsewhere, DISK_OBJECT_PARTITION);
    flowtest::Settle();
    EXPECT_EQ(boxes.seen, QStringList{kSaveDestination});
    EXPECT_FALSE(result->GetRecoverStatus());
    boxes.Answer("ok");
    Remove(scanned, DISK_OBJECT_PARTITION);
    flowtest::Settle(200);
    EXPECT_EQ(boxes.seen, (QStringList{kSaveDestination, kBackHome}));
    EXPECT_EQ(ScanThreadStatus(), 2) << "the scan is stopped";
    ASSERT_TRUE(held.End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }));
}

TEST_F(ScriptedHotPlug, TrashScanWarnsWhenTheSaveDestinationLeavesEveryTime)
{
    gController->m_mapDiskPartitions.clear();
    Scan(nullptr, 4);
    ResultPage* result = window->ResultView();
    for (int round = 0; round < 2; ++round) {
        result->SetRecoveringForTests(true, QStringLiteral("disk9s1"));
        boxes.Answer("ok");
        Remove(&other, DISK_OBJECT_DISK);
        flowtest::Settle();
        EXPECT_FALSE(window->RemovalFlag()) << round;
        EXPECT_EQ(boxes.seen.size(), round + 1);
        EXPECT_EQ(boxes.seen.value(round), kSaveDestination);
        EXPECT_FALSE(result->GetRecoverStatus()) << "the save is stopped";
        EXPECT_TRUE(home->isEnabled());
    }
    EXPECT_NE(ScanThreadStatus(), 2) << "the trash has no single scanned device";
    EXPECT_FALSE(result->GetStopScanStatus());
}

// A report's debug line reaches the message handler only where the logging rules ask
// for the program's debug category.
QStringList g_messages;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; }

TEST_F(ScriptedHotPlug, ReportsAreLoggedOnlyWhenDebugLinesAreAskedFor)
{
    const QtMessageHandler previous = qInstallMessageHandler(&KeepMessage);
    for (bool asked : {false, true}) {
        QLoggingCategory::setFilterRules(asked ? QStringLiteral("fennick.debug.debug=true") : QString());
        g_messages.clear();
        Arrive(&other, DISK_OBJECT_DISK);
        flowtest::Settle();
        EXPECT_EQ(!g_messages.filter(QStringLiteral("OnDiskChange====")).isEmpty(), asked)
            << g_messages.join('\n').toStdString();
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

TEST_F(ScriptedHotPlug, OnTheBootMediaPageOnlyTheStickListRefreshes)
{
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 3, nullptr));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    const int before = BurnManager::GetInstence()->RefreshCount();
    Remove(&other, DISK_OBJECT_DISK);
    flowtest::Settle();
    EXPECT_EQ(BurnManager::GetInstence()->RefreshCount(), before + 1);
    EXPECT_EQ(window->GetCurrentView(), window->BootMediaView());
    EXPECT_TRUE(boxes.seen.isEmpty());
}

// --- With the real engine and loop devices ---

// A stick image: GPT with one exFAT partition; the size tells it apart from the other
// disks of the machine.
void MakeStick(const std::string& image, const std::string& scratch, long long megabytes)
{
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(megabytes) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+32M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "32M", scratch}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "FLOW", scratch}));
    ASSERT_NO_FATAL_FAILURE(
        Tool({"dd", "if=" + scratch, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));
}

// The listed partition of the engine disk of that size, or null.
IPartition* ListedPartitionOfDiskSized(long long bytes)
{
    for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it) {
        if (it.key()->GetDiskInfo()->GetDiskSize() == bytes && !it.value().isEmpty())
            return it.value().first();
    }
    return nullptr;
}

QString Device(IPartition* partition) { return QString::fromUtf8(partition->GetPartitionInfo()->szDeviceName); }

// The engine's disks and the listed ones, for a failure message.
std::string Disks()
{
    std::string text = "engine:";
    IDiskManager* manager = gController->m_pDiskManager;
    for (int i = 0; manager && i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        text += std::string(" ") + disk->GetDiskInfo()->GetDiskName() + "/" +
                std::to_string(disk->GetDiskInfo()->GetDiskSize() >> 20) + "M/" + std::to_string(disk->GetPartitionCount());
    }
    text += " listed:";
    for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it)
        text += std::string(" ") + it.key()->GetDiskInfo()->GetDiskName() + "/" +
                std::to_string(it.key()->GetDiskInfo()->GetDiskSize() >> 20) + "M/" + std::to_string(it.value().size());
    return text;
}

TEST(RealHotPlug, AttachedStickIsListedScannedAndAnotherLeavingChangesNothing)
{
    // The engine, once loaded, and its listener stay for the life of the process, and
    // the scripted tests want neither: this test runs in a process of its own.
    RUN_IN_OWN_PROCESS("FENNICK_REAL_HOTPLUG_RUN", "RealHotPlug.*");
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.exfat", "truncate", "dd"}) {
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    // Sizes of their own, so that other loop devices of the machine are not taken for them.
    const long long scannedMb = 40 + getpid() % 50, otherMb = scannedMb + 1;
    ASSERT_NO_FATAL_FAILURE(MakeStick(dir.file("scanned.img"), dir.file("a.part"), scannedMb));
    ASSERT_NO_FATAL_FAILURE(MakeStick(dir.file("other.img"), dir.file("b.part"), otherMb));

    BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    LocationPage* location = window->LocationView();

    auto scannedStick = std::make_unique<testsupport::LoopDevice>(dir.file("scanned.img"));
    auto otherStick = std::make_unique<testsupport::LoopDevice>(dir.file("other.img"));
    ASSERT_TRUE(scannedStick->ok() && otherStick->ok());
    IPartition* scanned = nullptr;
    IPartition* other = nullptr;
    const bool listed = flowtest::WaitFor(
        [&] {
            scanned = ListedPartitionOfDiskSized(scannedMb << 20);
            other = ListedPartitionOfDiskSized(otherMb << 20);
            const QStringList devices = flowtest::ListedDevices(location);
            return scanned && other && devices.contains(Device(scanned)) && devices.contains(Device(other));
        },
        20000);
    ASSERT_TRUE(listed) << flowtest::ListedDevices(location).join(' ').toStdString() << "\n"
                        << scannedStick->node() << " " << otherStick->node() << " " << scannedMb << "M\n" << Disks();

    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 0, scanned));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    ResultPage* result = window->ResultView();
    ASSERT_EQ(window->GetCurrentView(), result);
    EXPECT_EQ(result->ScannedPartition(), scanned);
    // The small stick is scanned to its end with the real engine; its end message is
    // closed as it comes up.
    boxes.Answer("close");
    ASSERT_TRUE(flowtest::WaitFor([&] { return result->ScanFinished(); }, 60000));
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }));
    boxes.seen.clear();

    // The other stick leaves: the report is handled and nothing changes on the screen.
    const int refreshes = BurnManager::GetInstence()->RefreshCount();
    otherStick->Detach();
    EXPECT_TRUE(flowtest::WaitFor([&] { return BurnManager::GetInstence()->RefreshCount() > refreshes; }, 20000));
    flowtest::Settle(500);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join('|').toStdString();
    EXPECT_EQ(window->GetCurrentView(), result);
    EXPECT_FALSE(window->RemovalFlag());

    // Home gives the scanned stick back to the system; when it leaves then, the location
    // page drops it. (A loop device that the engine still reads is detached only once it
    // is closed, so its leaving during a scan is covered by the scripted tests.)
    const QString scannedDevice = Device(scanned);
    boxes.Answer("yes");
    window->findChild<QPushButton*>(QStringLiteral("btnHome"))->click();
    ASSERT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == location; }, 20000));
    scannedStick->Detach();
    EXPECT_TRUE(flowtest::WaitFor([&] { return !flowtest::ListedDevices(location).contains(scannedDevice); }, 20000))
        << flowtest::ListedDevices(location).join(' ').toStdString();
    EXPECT_EQ(boxes.seen, QStringList{kNotSaved});
    window.reset();
}

TEST(RealUnmount, AnUnmountedVolumeKeepsItsResultsAndSavesAndOnlyPullingItsDeviceIsUnconnected)
{
    RUN_IN_OWN_PROCESS("FENNICK_REAL_UNMOUNT_RUN", "RealUnmount.*");
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.exfat", "mount.exfat-fuse", "truncate", "dd", "blockdev"}) {
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const long long megabytes = 40 + getpid() % 50;
    const std::string image = dir.file("stick.img");
    ASSERT_NO_FATAL_FAILURE(MakeStick(image, dir.file("a.part"), megabytes));
    const std::map<std::string, std::string> planted = {
        {"DCIM/IMG_0001.JPG", testsupport::RandomBytes(70000, 1)},
        {"notes.txt", "kept after the unmount\n"},
    };
    const std::string point = dir.file("mounted");
    {
        testsupport::LoopDevice writer(image);
        ASSERT_TRUE(writer.ok());
        testsupport::ScopedMount mount({"mount.exfat-fuse", writer.partition(1), point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_EQ(mkdir((point + "/DCIM").c_str(), 0755), 0);
        for (const auto& [path, data] : planted)
            testsupport::WriteFile(point + "/" + path, data);
    }
    // The stick's device is the image served by a file server of this test, so that it
    // can die as a pulled stick does: the engine holds its partition open, and a loop
    // device that is open cannot leave.
    std::string whyNot;
    std::unique_ptr<testsupport::EioImage> served = testsupport::EioImage::Serve(image, {}, false, &whyNot);
    if (!served)
        GTEST_SKIP() << whyNot;

    // The saves go into a folder of their own; the folder dialog is the only stand-in.
    const std::string target = dir.file("target");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    QTemporaryDir home;
    platform::SetConsoleHomeForTests(home.path());
    platform::app::SetUrlHandlerForTests([](const QUrl&) { return true; });
    SaveFolderCheck::Seams seams;
    seams.chooser = [&] { return QString::fromStdString(target); };
    SaveFolderCheck::SetSeamsForTests(seams);
    struct Restore {
        ~Restore()
        {
            SaveFolderCheck::SetSeamsForTests({});
            platform::app::SetUrlHandlerForTests(nullptr);
            platform::SetConsoleHomeForTests(QString());
        }
    } restore;

    BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    auto stick = std::make_unique<testsupport::LoopDevice>(served->path(), 0, true);
    ASSERT_TRUE(stick->ok());
    // The volume is mounted, as a user's stick is.
    auto mount = std::make_unique<testsupport::ScopedMount>(
        std::vector<std::string>{"mount.exfat-fuse", stick->partition(1), point, "-o", "ro"}, point);
    ASSERT_TRUE(mount->ok());

    IPartition* scanned = nullptr;
    ASSERT_TRUE(flowtest::WaitFor([&] { return (scanned = ListedPartitionOfDiskSized(megabytes << 20)) != nullptr; },
                                  20000))
        << Disks();
    ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 0, scanned));
    ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    ResultPage* result = window->ResultView();
    ASSERT_EQ(window->GetCurrentView(), result);
    boxes.Answer("close");
    ASSERT_TRUE(flowtest::WaitFor([&] { return result->ScanFinished(); }, 60000));
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }));
    boxes.seen.clear();

    // Unmounted while the results are shown: the report comes and goes, the results stay.
    QSignalSpy reports(window.get(), SIGNAL(SignalDiskChanged()));
    mount->Unmount();
    EXPECT_TRUE(flowtest::WaitFor([&] { return reports.count() > 0 && window->PendingDiskReports() == 0; }, 20000));
    flowtest::Settle(500);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join('|').toStdString();
    EXPECT_EQ(window->GetCurrentView(), result);
    EXPECT_FALSE(window->RemovalFlag());
    EXPECT_EQ(result->ScannedPartition(), scanned);

    // A save of everything found still works, byte for byte, from the device itself.
    CDirTreeView* pane = result->DirTreeView();
    QTest::mouseClick(pane->TreeViewButton(), Qt::LeftButton);
    ASSERT_EQ(pane->GetCurrentViewType(), VIEW_PATH);
    QTreeView* view = pane->TreeView(VIEW_PATH);
    CTreeModel* model = pane->Model(VIEW_PATH);
    ASSERT_GT(model->rowCount(), 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = view->visualRect(model->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
    }
    auto* recover = result->findChild<QPushButton*>(QStringLiteral("pushButton_recover"));
    ASSERT_TRUE(flowtest::WaitFor([&] { return recover->isEnabled(); }));
    QSignalSpy ended(result, &CScanResultView::SignalRecoverEnded);
    boxes.Answer("ok");
    recover->click();
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 60000)) << boxes.seen.join('|').toStdString();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith(QStringLiteral("Congratulations! Files recovery completed!")))
        << boxes.seen[0].toStdString();
    const QString made = result->LastRecoverFolder();
    ASSERT_FALSE(made.isEmpty());
    std::map<std::string, std::string> saved;
    for (const auto& [path, data] : recovertest::ListTree(made.toStdString())) {
        const size_t slash = path.find('/');
        if (path.back() != '/' && slash != std::string::npos)
            saved[path.substr(slash + 1)] = data;   // below the volume's own folder
    }
    for (const auto& [path, data] : planted) {
        ASSERT_TRUE(saved.count(path)) << path;
        EXPECT_TRUE(saved.at(path) == data) << path << " differs";
    }
    boxes.seen.clear();

    // The device pulled: its server dies (every read fails from now on, nothing of it is
    // kept in the cache), and its partitions and the loop device are taken away as far as
    // the kernel lets an open device go. Now the disk is unconnected, and the program
    // goes home.
    const pid_t server = served->ServerPid();
    ASSERT_GT(server, 0);
    ASSERT_EQ(kill(server, SIGKILL), 0);
    testsupport::RunQuiet({"blockdev", "--flushbufs", stick->node()});
    testsupport::RunQuiet({"blockdev", "--flushbufs", stick->partition(1)});
    boxes.Answer("ok");
    stick->Detach();
    // The kernel tells of an open loop device's leaving only once it is closed; a device
    // coming and going makes the machine's disks be looked at again, as a pulled stick's
    // own events do.
    testsupport::WriteFile(dir.file("tickle.img"), std::string(1 << 20, '\0'));
    const int before = reports.count();
    auto tickle = std::make_unique<testsupport::LoopDevice>(dir.file("tickle.img"));
    ASSERT_TRUE(tickle->ok());
    flowtest::WaitFor([&] { return reports.count() > before; }, 5000);
    tickle->Detach();
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }, 20000));
    EXPECT_EQ(boxes.seen, QStringList{kBackHome});
    EXPECT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->LocationView(); }, 20000));
    window.reset();
}

}  // namespace
