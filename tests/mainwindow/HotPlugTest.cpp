// Disks arriving and leaving while the main window runs. Scripted reports carry plain
// disk and partition objects and reach the window through its hot-plug function, as the
// engine calls it; the last test attaches and detaches loop devices with the real
// engine's listener.
#include "CFennick.h"
#include "CSearchWaitView.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <unistd.h>

using flowtest::BoxAnswerer;

namespace {

const QString kBackHome = QStringLiteral(
    "Error! | The disk is unconnected, please make sure it's connected!Note:The program will be back to the Home "
    "interface.");
const QString kNotSaved =
    QStringLiteral("The scan result will not be saved if you exit now. Are you sure you want to exit?");
const QString kSaveDestination = QStringLiteral(
    "Error! | The disk is unconnected, please make sure the device is connected! Or select another external device.");

void Report(void* object, ENDiskEventType event, ENDiskObjectType kind, void* context)
{
    STDiskNotication record{object, event, kind};
    CFennick::DiskChanged(&record, context);
}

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
    }
    void TearDown() override
    {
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

void Tool(const std::vector<std::string>& argv)
{
    int status = 0;
    const std::string out = testsupport::Run(argv, &status);
    ASSERT_EQ(status, 0) << argv[0] << ": " << out;
}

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

}  // namespace
