// The controller against the stand-in engine: loading, the disk lists, the answers of
// the three worker threads to pause, stop and hold, the result trees' pages and
// categories, the path tree with its "Lost Location" branch, and the faults of filing
// under concurrency, odd names and damaged records.
#include "ControllerSupport.h"
#include "ExecutablePath.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace controllertest;

namespace {

// Gives each test a controller that has loaded the fake engine, with the engine reset and the
// waiting times cut down. Tests script the engine's notifications as steps, run a scan to its end
// and compare the engine's recorded answers with what the controller passed on and filed.
class FakeEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
        // The fake engine is looked up after Init has succeeded, and every test then scripts it
        // through this pointer, so a failure of either ends the setup here.
        ASSERT_TRUE(controller.Init());
        engine = FakeEngine();
        ASSERT_NE(engine, nullptr);
        engine->Reset();
        // Both settings are static and outlive the controller, so TearDown puts the usual 1000
        // back for whatever test runs next.
        CController::SetRefileSecondForTests(0);
        CScanDataThread::SetHoldStepForTests(5);
        // A direct connection runs the lambda on the thread that emits, inside the emit itself.
        // The list is therefore complete once the scan thread has ended, and the mutex is needed
        // because that thread is not the test's.
        QObject::connect(&controller, &CController::SignalScanDataCallBack, &controller,
                         [this](int type, qlonglong a, qlonglong, void* object) {
                             std::lock_guard<std::mutex> guard(lock);
                             passed.push_back(type);
                             if (type == NOTIFY_SCAN_BEGIN)
                                 beginObject = object;
                             if (type == NOTIFY_SCAN_END)
                                 endResult = a;
                         },
                         Qt::DirectConnection);
        QObject::connect(&controller, &CController::SignalOrganizeCatalogPromptDialog, &controller,
                         [this]() { ++organizeSignals; }, Qt::DirectConnection);
    }
    void TearDown() override
    {
        // Threads are waited for first, so that nothing is still filing when the trees are
        // emptied. A test may have started none of them, so Finish gets null pointers here. The
        // element type is spelled out because the three pointers are of different classes.
        for (QThread* thread : std::initializer_list<QThread*>{controller.m_pScanDataThread,
                                                               controller.m_pScanLostPartitionThread,
                                                               controller.m_pScanVirDiskThread})
            Finish(thread);
        // The tree nodes point at the engine's file records, so the trees are emptied before the
        // engine is reset.
        controller.CleanDeepScanData();
        controller.CleanScanData();
        CController::SetRefileSecondForTests(1000);
        CScanDataThread::SetHoldStepForTests(1000);
        engine->Reset();
    }

    // A partition of a disk of the fake engine with the label given.
    fake::Partition* Volume(const char* label)
    {
        // Each call adds another disk, so two volumes made in one test lie on two disks of the
        // same name.
        fake::Disk* disk = engine->AddDisk("disk9");
        return disk->AddPartition(label);
    }
    // Starts a scan and returns once its thread has ended, so the caller can compare trees and
    // answers without locking. With a null partition the controller's current disk is scanned.
    void Scan(IPartition* partition, int mode = SCAN_MODE_NORMAL)
    {
        ASSERT_TRUE(controller.ScanDataThread(0, partition, false, false, false, mode));
        Finish(controller.m_pScanDataThread);
    }
    fake::Step File(const std::string& path, const std::string& name, long long size = 1, bool dir = false)
    {
        // The file record travels as the step's object pointer, and a true dir makes it a folder
        // record instead of a file.
        return {NOTIFY_FILE_FOUND, 0, 0, engine->MakeFile(path, name, size, dir)};
    }
    // Returns a copy made under the lock, since a scan thread may append while the caller
    // compares.
    std::vector<int> Passed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return passed;
    }

    CController controller;
    fake::Manager* engine = nullptr;
    std::mutex lock;
    std::vector<int> passed;
    void* beginObject = nullptr;
    qlonglong endResult = -1;
    std::atomic<int> organizeSignals{0};
};

// The object is a made-up address that must not be dereferenced. It lets a test see that the
// controller replaces it with the scanned partition, or with null, before passing the notification
// on.
const fake::Step kBegin{NOTIFY_SCAN_BEGIN, 0, 0, reinterpret_cast<void*>(0x10)};
fake::Step End(int result) { return {NOTIFY_SCAN_END, static_cast<unsigned long long>(result), 0, nullptr}; }

// --- Loading and the disk lists -----------------------------------------------------

TEST(ControllerLoading, MissingEngineLeavesInitFalseWithNoDisks)
{
    // An empty folder stands for an installation without the engine library. Init then leaves the
    // disk manager null, and each call below has to cope with that.
    testsupport::TempDir empty;
    CController controller;
    controller.SetEngineFolder(QString::fromStdString(empty.path()));
    EXPECT_FALSE(controller.Init());
    EXPECT_EQ(controller.m_pDiskManager, nullptr);
    EXPECT_FALSE(controller.LoadDisk());
    EXPECT_FALSE(controller.LoadExternalDevice());
    EXPECT_FALSE(controller.LoadLostPartitionDisk(false));
    EXPECT_EQ(controller.m_pScanLostPartitionThread, nullptr);
    EXPECT_TRUE(controller.m_mapDiskPartitions.isEmpty());
    EXPECT_TRUE(controller.GetVolumeDevIDByPath(QStringLiteral("/")).isEmpty());
    controller.ReleaseScanData();
    // Opening an image makes no engine call and still ends, with no disk.
    bool finished = false;
    QObject::connect(&controller, &CController::SignalScanLostPartitionFinish, [&]() { finished = true; });
    ASSERT_TRUE(controller.ScanVirDiskThread(QStringLiteral("/nowhere.img")));
    Finish(controller.m_pScanVirDiskThread);
    // Polled instead of read once, because the finish signal may be noticed after the thread has
    // ended.
    EXPECT_TRUE(WaitFor([&]() { return finished; }));
    EXPECT_EQ(controller.GetDisk(), nullptr);
    // The trash scan makes no engine call either.
    ASSERT_TRUE(controller.ScanTrashDataThread(RECOVERY_SCENE_TRASH, false, false, false, false, SCAN_MODE_NORMAL));
    Finish(controller.m_pScanDataThread);
    // Pause, stop and hold of threads never made do nothing.
    controller.ScanDataPause(SCAN_DATA_LOST_PARTITION, true);
    controller.ScanDataStop(SCAN_DATA_LOST_PARTITION);
}

TEST(ControllerLoading, DefaultFolderIsFrameworksBesideTheExecutable)
{
    // The library is sought from the executable's folder: the last folder, MacOS, is replaced by
    // its neighbour Frameworks.
    platform::app::SetExecutablePathForTests("/opt/Fennick.app/Contents/MacOS/Fennick");
    CController controller;
    EXPECT_EQ(controller.EngineLibraryPath(), QStringLiteral("/opt/Fennick.app/Contents/Frameworks/Tarnwell.dylib"));
    // The path override is shared by the whole process, so it is cleared for the tests that
    // follow.
    platform::app::SetExecutablePathForTests("");
}

TEST_F(FakeEngineTest, DiskListsKeepUsablePartitionsOfTheRightDisks)
{
    // No disks at all: the loader's answer, and no search is started.
    EXPECT_TRUE(controller.LoadLostPartitionDisk(false));
    EXPECT_EQ(controller.m_pScanLostPartitionThread, nullptr);
    // The load above may have refreshed the engine, so the counter is zeroed to count the
    // refreshes of LoadExternalDevice alone.
    engine->refreshCalls = 0;

    fake::Disk* none = engine->AddDisk("disk1");   // no partitions: never listed
    // Both partitions of this disk are filtered out, yet the disk itself must stay listed with an
    // empty list. That sets it apart from disk1, which has no partitions at all and is left out.
    fake::Disk* efiOnly = engine->AddDisk("disk2", DISK_TYPE_USB_REMOVABLE);
    efiOnly->AddPartition("EFI", PARTITION_FAT32, true);
    efiOnly->AddPartition("hidden", static_cast<ETPartitionType>(219));
    fake::Disk* internal = engine->AddDisk("disk3", DISK_TYPE_SATA);
    fake::Partition* data = internal->AddPartition("DATA");
    internal->AddPartition("EFI", PARTITION_FAT32, true);
    fake::Partition* more = internal->AddPartition("MORE", PARTITION_APFS);
    fake::Disk* usb = engine->AddDisk("disk4", DISK_TYPE_USB_FIXED);
    fake::Partition* stick = usb->AddPartition("STICK");

    // A found partition is planted to see which calls clear the list: loading the external devices
    // keeps it, loading all disks empties it.
    controller.m_vecFoundPartitions = {stick};
    // The two disks of a USB type pass, removable or fixed, and the SATA disk does not, which
    // leaves disk2 and disk4.
    ASSERT_TRUE(controller.LoadExternalDevice());
    EXPECT_EQ(engine->refreshCalls, 1);
    EXPECT_TRUE(controller.m_mapDiskPartitions.contains(efiOnly));
    EXPECT_TRUE(controller.m_mapDiskPartitions.contains(usb));
    EXPECT_EQ(controller.m_mapDiskPartitions.size(), 2);
    EXPECT_TRUE(controller.m_mapDiskPartitions.value(efiOnly).isEmpty());
    EXPECT_EQ(controller.m_vecFoundPartitions.size(), 1);   // kept

    ASSERT_TRUE(controller.LoadDisk());
    EXPECT_EQ(engine->loadCalls, 1);
    EXPECT_FALSE(controller.m_mapDiskPartitions.contains(none));
    // The EFI partition lay between the two kept ones, so this also checks that filtering
    // preserves the engine's order.
    EXPECT_EQ(controller.m_mapDiskPartitions.value(internal), (QList<IPartition*>{data, more}));
    EXPECT_EQ(controller.m_mapDiskPartitions.size(), 3);
    EXPECT_TRUE(controller.m_vecFoundPartitions.isEmpty());   // emptied

    // A failing engine call changes nothing.
    engine->refreshResult = 5;
    // The list is filled again because LoadDisk emptied it; otherwise an unwanted clearing could
    // not be noticed.
    controller.m_vecFoundPartitions = {stick};
    EXPECT_FALSE(controller.RefreshExternalDevice());
    EXPECT_EQ(controller.m_vecFoundPartitions.size(), 1);
    EXPECT_EQ(controller.m_mapDiskPartitions.size(), 3);
}

TEST_F(FakeEngineTest, DiskNamesAndDeviceIdsAreBoundedAndDecoded)
{
    // The steps below show the order of choice: an APFS container is named after its device, any
    // other disk after its media name if it has one, and otherwise after its model. Disk6 changes
    // from "Model X" to its media name as soon as that is set.
    fake::Disk* container = engine->AddDisk("disk5");
    container->info.scheme = DISK_SCHEME_APFS;
    EXPECT_EQ(controller.GetDiskNameForDisk(container), QStringLiteral("Container(disk5)"));
    fake::Disk* plain = engine->AddDisk("disk6");
    plain->info.model = "Model X";
    EXPECT_EQ(controller.GetDiskNameForDisk(plain), QStringLiteral("Model X"));
    plain->info.media = "Caf\xc3\xa9 media";
    EXPECT_EQ(controller.GetDiskNameForDisk(plain), QString::fromUtf8("Caf\xc3\xa9 media"));

    // The engine's and the system's own words for a disk are shown in the user's language.
    fake::Disk* unnamed = engine->AddDisk("disk7");
    unnamed->info.model = "UnKnown Disk";
    fake::Disk* image = engine->AddDisk("disk8");
    image->info.media = "Disk Image";
    EXPECT_EQ(controller.GetDiskNameForDisk(unnamed), QStringLiteral("UnKnown Disk"));
    EXPECT_EQ(controller.GetDiskNameForDisk(image), QStringLiteral("Disk Image"));
    {
        // The inner scope keeps the translator alive until it has been removed again. The same
        // disks are asked for a second time, so a name kept from the first call would fail; the
        // media name with an accent has no translation and comes back unchanged.
        QTranslator german;
        ASSERT_TRUE(german.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/German.qm")));
        QCoreApplication::installTranslator(&german);
        EXPECT_EQ(controller.GetDiskNameForDisk(unnamed), QStringLiteral("Unbekanntes Laufwerk"));
        EXPECT_EQ(controller.GetDiskNameForDisk(image), QStringLiteral("Festplattenimage"));
        EXPECT_EQ(controller.GetDiskNameForDisk(plain), QString::fromUtf8("Caf\xc3\xa9 media"));
        QCoreApplication::removeTranslator(&german);
    }

    // The engine may fill the whole 16-byte buffer: the id ends there.
    engine->volumeDevId = std::string(40, 'd');
    EXPECT_EQ(controller.GetVolumeDevIDByPath(QStringLiteral("/x")), QString(16, QLatin1Char('d')));
    // The length 12 is given because a plain literal would be cut at the inner zero. It keeps the
    // four characters after the zero in the buffer, and the id must end before them, at "disk2s1".
    engine->volumeDevId = std::string("disk2s1\0zzzz", 12);
    EXPECT_EQ(controller.GetVolumeDevIDByPath(QStringLiteral("/x")), QStringLiteral("disk2s1"));
    engine->volumeDevId.clear();
    EXPECT_TRUE(controller.GetVolumeDevIDByPath(QStringLiteral("/unknown")).isEmpty());

    // Label and mount path fill their whole 1,024-byte fields, without a zero.
    STPartitionInfo info{};
    // The label is used when there is one, and the mount path steps in once the label is empty.
    // Both have to be read with the field's length as a limit, as no zero ends them.
    memset(info.szVolumeLabel, 'L', sizeof info.szVolumeLabel);
    memset(info.szMountPath, 'M', sizeof info.szMountPath);
    EXPECT_EQ(controller.GetDirName(&info), QString(1024, QLatin1Char('L')));
    memset(info.szVolumeLabel, 0, sizeof info.szVolumeLabel);
    EXPECT_EQ(controller.GetDirName(&info), QString(1024, QLatin1Char('M')));
    // GetDirName also stores its result in the controller, so the last name asked for stays
    // readable there.
    EXPECT_EQ(controller.m_strDirName, QString(1024, QLatin1Char('M')));
}

// --- Answers to the engine ------------------------------------------------------------

struct AnswerCase {
    // Printed by SCOPED_TRACE to tell which row failed.
    const char* name;
    // Done before the step of that index is sent, on the engine's thread.
    size_t at;
    // Runs inside the engine's callback, so a pause set here already applies to the notification
    // that is about to be sent.
    std::function<void(CController&)> action;
    std::function<void(CController&)> later;   // 30 ms after the action, from another thread
    // What the engine recorded, as pairs of notification type and the controller's return value. 0
    // lets the engine go on and -1 makes it end.
    std::vector<std::pair<int, int>> answers;
    // The notification types that left the controller as signals, which may outnumber the answers
    // by the closing one.
    std::vector<int> passed;
    // Files counted by the scan once it has ended.
    int64_t filed;
};

TEST_F(FakeEngineTest, FileScanAnswersPauseAndStopAsTabled)
{
    auto stop = [](CController& c) { c.ScanDataStop(SCAN_DATA_FILE); };
    auto pause = [](CController& c) { c.ScanDataPause(SCAN_DATA_FILE, true); };
    auto resume = [](CController& c) { c.ScanDataPause(SCAN_DATA_FILE, false); };
    // Step 0 is the begin (type 1), steps 1 to 3 are files (6) and step 4 is the end (3). In the
    // "stop" row a.txt is answered 0, then b.txt is filed but answered -1, so c.txt is not sent:
    // two files are filed, and the closing 3 is passed on without a recorded answer. A stop at
    // step 0 leaves just the begin.
    const std::vector<AnswerCase> cases = {
        {"nothing", 0, nullptr, nullptr, {{1, 0}, {6, 0}, {6, 0}, {6, 0}, {3, 0}}, {1, 6, 6, 6, 3}, 3},
        // A stopped notification is still passed on (and filed), then the engine ends.
        {"stop", 2, stop, nullptr, {{1, 0}, {6, 0}, {6, -1}}, {1, 6, 6, 3}, 2},
        {"stop at the start", 0, stop, nullptr, {{1, -1}}, {1}, 0},
        {"pause then resume", 2, pause, resume, {{1, 0}, {6, 0}, {6, 0}, {6, 0}, {3, 0}}, {1, 6, 6, 6, 3}, 3},
        // A stop during a pause lets the waiting notification through; the next stops.
        {"stop while paused", 2, pause, stop, {{1, 0}, {6, 0}, {6, 0}, {6, -1}}, {1, 6, 6, 6, 3}, 3},
        {"resume cancels a stop", 1, [&](CController& c) { stop(c); resume(c); }, nullptr,
         {{1, 0}, {6, 0}, {6, 0}, {6, 0}, {3, 0}}, {1, 6, 6, 6, 3}, 3},
    };
    for (const AnswerCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Answers and runs of the row before must not leak into this one, so both the engine and
        // the recorded signals start empty.
        engine->Reset();
        {
            std::lock_guard<std::mutex> guard(lock);
            passed.clear();
        }
        fake::Partition* volume = Volume("VOL");
        volume->scan.steps = {kBegin, File("VOL", "a.txt"), File("VOL", "b.txt"), File("VOL", "c.txt"), End(0)};
        std::thread helper;
        // The action is applied on the engine's thread, at a known point between two
        // notifications. The resume or stop must come from a helper thread, because a paused
        // controller holds the engine's thread inside the notification and nothing on that thread
        // could release it.
        volume->scan.beforeStep = [&](size_t i) {
            if (i != test.at || !test.action)
                return;
            test.action(controller);
            if (test.later)
                helper = std::thread([&]() {
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    test.later(controller);
                });
        };
        Scan(volume);
        // Scan has waited for the thread that assigns helper, so reading it here is not a race. A
        // thread object still joinable at the end of the round would end the process.
        if (helper.joinable())
            helper.join();
        EXPECT_EQ(volume->scan.answers, test.answers);
        EXPECT_EQ(Passed(), test.passed);
        EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_SCAN), test.filed);
    }
}

TEST_F(FakeEngineTest, BeginIsPassedOnWithTheScannedPartition)
{
    fake::Partition* volume = Volume("VOL");
    volume->scan.steps = {kBegin, End(0)};
    Scan(volume);
    // The step carried the made-up address 0x10, so the partition seen here was put in by the
    // controller.
    EXPECT_EQ(beginObject, static_cast<void*>(volume));
    // Trash scans pass no partition, whatever the engine sent.
    engine->pcTrash.steps = {kBegin, End(0)};
    ASSERT_TRUE(controller.ScanTrashDataThread(RECOVERY_SCENE_TRASH, false, false, false, false, SCAN_MODE_NORMAL));
    Finish(controller.m_pScanDataThread);
    EXPECT_EQ(beginObject, nullptr);
}

// The engine is stopped just before b.txt, the hold is set from outside, and only then is the
// engine let go. This fixes which file is filed before the hold and which one has to wait.
TEST_F(FakeEngineTest, HoldKeepsFilingOffTheTreesUntilCleared)
{
    fake::Partition* volume = Volume("VOL");
    volume->scan.steps = {kBegin, File("VOL", "a.txt"), File("VOL", "b.txt"), End(0)};
    std::atomic<bool> held{false}, holdSet{false};
    volume->scan.beforeStep = [&](size_t i) {
        if (i != 2)
            return;
        // Tells the test that a.txt has been dealt with. The loop after it keeps b.txt back until
        // the hold is in place; without this handshake b.txt could slip in first.
        held = true;
        while (!holdSet)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // The hold needs the thread: a first scan makes it.
    Scan(Volume("OTHER"));
    ASSERT_TRUE(controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    ASSERT_TRUE(WaitFor([&]() { return held.load(); }));
    controller.SetStopUploadDataStatus(true);   // returns once the filing under way is done
    holdSet = true;
    // Reading after the engine was released is sound, because the hold is already set and b.txt
    // cannot reach the tree.
    const int filedAtHold = controller.m_stPathRoot.nFileCount;
    EXPECT_EQ(filedAtHold, 1);
    // The fixture set the hold step to 5, so 100 ms leaves time for many rounds of waiting. A hold
    // that lapsed by itself would show as a second filed file.
    QThread::msleep(100);
    EXPECT_EQ(controller.m_stPathRoot.nFileCount, filedAtHold);
    EXPECT_TRUE(controller.m_pScanDataThread->isRunning());
    controller.SetStopUploadDataStatus(false);
    Finish(controller.m_pScanDataThread);
    EXPECT_EQ(controller.m_stPathRoot.nFileCount, 2);
    // Begin, two files and end were all answered: the hold delays a notification but neither drops
    // it nor stops the scan.
    EXPECT_EQ(volume->scan.answers.size(), 4u);
}

TEST_F(FakeEngineTest, SecondStartOfARunningScanIsRefused)
{
    fake::Partition* first = Volume("FIRST");
    fake::Partition* second = Volume("SECOND");
    std::atomic<bool> inside{false}, release{false};
    first->scan.steps = {kBegin, File("FIRST/a", "x.txt"), End(0)};
    // Keeps the first scan inside its file step, so that both further starts meet a thread that is
    // certainly running.
    first->scan.beforeStep = [&](size_t i) {
        if (i == 1) {
            inside = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    second->scan.steps = {kBegin, End(0)};
    ASSERT_TRUE(controller.ScanDataThread(0, first, false, false, false, SCAN_MODE_NORMAL));
    ASSERT_TRUE(WaitFor([&]() { return inside.load(); }));
    // Another partition and another mode are asked for, so that anything taken over from the
    // refused call would show in the mode, the run counts or the tree checked below.
    EXPECT_FALSE(controller.ScanDataThread(0, second, false, false, false, SCAN_MODE_DEEP));
    EXPECT_FALSE(controller.ScanTrashDataThread(RECOVERY_SCENE_TRASH, false, false, false, false, SCAN_MODE_NORMAL));
    EXPECT_EQ(controller.m_pScanDataThread->GetScanMode(), SCAN_MODE_NORMAL);
    // The engine's thread spins on this flag, so it must be set before waiting for the thread, or
    // the wait would not return.
    release = true;
    Finish(controller.m_pScanDataThread);
    EXPECT_EQ(second->scan.runs, 0);
    EXPECT_EQ(engine->pcTrash.runs, 0);
    EXPECT_EQ(controller.m_stPathRoot.strName, QStringLiteral("FIRST"));
    EXPECT_EQ(controller.m_stPathRoot.nFileCount, 1);
}

// The clearing is called in the middle of a scan. It has to wait until the scan has filed its last
// file, since a file filed afterwards would leave the trees partly filled.
TEST_F(FakeEngineTest, ClearingTheTreesWaitsForTheFilingScanToEnd)
{
    fake::Partition* volume = Volume("VOL");
    volume->scan.steps = {kBegin};
    for (int i = 0; i < 200; ++i)
        volume->scan.steps.push_back(File("VOL/d" + std::to_string(i % 7), "f" + std::to_string(i) + ".jpg"));
    volume->scan.steps.push_back(End(0));
    std::atomic<bool> started{false};
    volume->scan.beforeStep = [&](size_t i) {
        started = true;
        // Slows the scan a little so that it is still filing when the clearing starts: steps 0, 20
        // and so on up to 200 each sleep 2 ms, about 22 ms in all.
        if (i % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    ASSERT_TRUE(controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    ASSERT_TRUE(WaitFor([&]() { return started.load(); }));
    controller.CleanScanData();
    EXPECT_TRUE(controller.m_pScanDataThread->isFinished());
    // Begin, 200 files and end make 202 answers. The scan ran to its own end and was not cut short
    // by the clearing.
    EXPECT_EQ(volume->scan.answers.size(), 202u);
    EXPECT_TRUE(controller.m_stPathRoot.listChild.isEmpty());
    EXPECT_TRUE(controller.m_stFileTypeRoot.listChild.isEmpty());
    EXPECT_EQ(controller.m_stPathRoot.nFileCount, 0);
}

// The disks' release frees their found-file records: a pane that reads one under the
// tree lock finishes its read before any disk is released.
TEST_F(FakeEngineTest, ReleasingTheDisksWaitsForAReaderOfTheTrees)
{
    fake::Disk* disk = engine->AddDisk("disk3");
    std::atomic<bool> holding{false};
    std::atomic<int> releasesSeenByReader{-1};
    std::thread reader([&] {
        TreeReadWriteLock::ReadLocker lock(controller.TreeLock());
        // Set once the lock is held. The reader then keeps it for 200 ms and takes the release
        // count while still holding it, so the count shows whether a disk was released during the
        // read.
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        releasesSeenByReader = disk->releases.load();
    });
    // Without this wait the release could get in before the reader has the lock, and the test
    // would prove nothing.
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    controller.ReleaseScanData();
    EXPECT_EQ(disk->releases.load(), 1);
    reader.join();
    EXPECT_EQ(releasesSeenByReader.load(), 0) << "a disk was released while the trees were being read";
}

// A quick search announces its end through the finish signal and does not pass on the end
// notification. An overall search does the reverse: type 3 is passed on and the finish signal
// stays silent.
TEST_F(FakeEngineTest, LostPartitionSearchEndsAsQuickOrOverall)
{
    fake::Disk* disk = engine->AddDisk("disk7");
    disk->AddPartition("P");
    fake::Partition found;
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "overall" : "quick");
        disk->lostSearch.steps = {kBegin, {NOTIFY_PARTITION_FOUND, 0, 0, &found}, {NOTIFY_PROGRESS, 1, 2, nullptr},
                                  End(0)};
        std::vector<int> seen;
        int finished = 0;
        // The context object of both connections. It dies with the round and takes them along, so
        // the second round cannot write into the first round's seen and finished, which no longer
        // exist.
        QObject conduit;
        QObject::connect(&controller, &CController::SiganlScanLostDataCallBack, &conduit,
                         [&](int type, qlonglong, qlonglong, void*) { seen.push_back(type); });
        QObject::connect(&controller, &CController::SignalScanLostPartitionFinish, &conduit, [&]() { ++finished; });
        controller.SetDisk(disk);
        ASSERT_TRUE(controller.LoadLostPartitionDisk(all));
        Finish(controller.m_pScanLostPartitionThread);
        EXPECT_EQ(disk->lastBlockSize, all ? SCAN_BLOCK_THOROUGH : SCAN_BLOCK_QUICK);
        EXPECT_EQ(seen, all ? (std::vector<int>{1, 5, 4, 3}) : (std::vector<int>{1, 5, 4}));
        EXPECT_EQ(finished, all ? 0 : 1);
        EXPECT_EQ(controller.m_vecFoundPartitions, QVector<IPartition*>{&found});
    }
    // A stop is passed on and answered -1; the engine then ends with result 2.
    disk->lostSearch.beforeStep = [&](size_t i) {
        // The steps are still those of the last round. The stop comes before the partition step,
        // which is therefore answered -1, and the progress step after it is not sent.
        if (i == 1)
            controller.ScanDataStop(SCAN_DATA_LOST_PARTITION);
    };
    ASSERT_TRUE(controller.LoadLostPartitionDisk(true));
    Finish(controller.m_pScanLostPartitionThread);
    EXPECT_EQ(disk->lostSearch.answers, (std::vector<std::pair<int, int>>{{1, 0}, {5, -1}}));
    // Without a current disk the search covers the whole computer.
    controller.SetDisk(nullptr);
    engine->pcLost.steps = {kBegin, End(0)};
    ASSERT_TRUE(controller.LoadLostPartitionDisk(false));
    Finish(controller.m_pScanLostPartitionThread);
    EXPECT_EQ(engine->pcLost.runs, 1);
}

TEST_F(FakeEngineTest, DiskImageOpeningAnswersAndHandsTheDiskOver)
{
    fake::Partition first, second;
    // The engine owns the disk image through this map entry; the raw pointer taken from it is kept
    // for comparing with what the controller hands over.
    auto& image = engine->images["/images/a.vhd"];
    image = std::make_unique<fake::Disk>();
    fake::Disk* disk = image.get();
    engine->imageOpening.steps = {{NOTIFY_PARTITION_FOUND, 0, 0, &first}, {NOTIFY_PARTITION_FOUND, 0, 0, &second},
                                  {NOTIFY_PROGRESS, 1, 1, nullptr}};
    std::thread helper;
    // Paused at the second partition, then stopped: answered -1 and not passed on.
    engine->imageOpening.beforeStep = [&](size_t i) {
        if (i == 1) {
            // The pause holds the engine's thread in the second notification, so the stop has to
            // come from another thread. The 30 ms give the notification time to reach the waiting
            // state.
            controller.ScanDataPause(SCAN_DATA_VIR_DISK, true);
            helper = std::thread([&]() {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                controller.ScanDataStop(SCAN_DATA_VIR_DISK);
            });
        }
    };
    int finished = 0;
    QObject::connect(&controller, &CController::SignalScanLostPartitionFinish, &controller, [&]() { ++finished; });
    ASSERT_TRUE(controller.ScanVirDiskThread(QStringLiteral("/images/a.vhd")));
    Finish(controller.m_pScanVirDiskThread);
    helper.join();
    EXPECT_TRUE(WaitFor([&]() { return finished == 1; }));
    EXPECT_EQ(engine->imageOpening.answers, (std::vector<std::pair<int, int>>{{5, 0}, {5, -1}}));
    EXPECT_EQ(controller.m_vecFoundPartitions, QVector<IPartition*>{&first});
    // The disk is handed over although the opening was stopped, together with the one partition
    // found until then.
    EXPECT_EQ(controller.GetDisk(), disk);

    // A file that does not exist: no disk, and the end is still told.
    ASSERT_TRUE(controller.ScanVirDiskThread(QStringLiteral("/images/missing.vhd")));
    Finish(controller.m_pScanVirDiskThread);
    EXPECT_TRUE(WaitFor([&]() { return finished == 2; }));
    // The disk of the first image must not stay current after a failed opening.
    EXPECT_EQ(controller.GetDisk(), nullptr);
}

// --- Category trees -------------------------------------------------------------------

TEST_F(FakeEngineTest, SuffixFoldersPageAtOneThousandFiles)
{
    struct Page {
        QString name;
        int count;
    };
    const QString jpg = QStringLiteral("All Files/Photo/JPG");
    // An empty page list means that the files lie directly in the type folder. The thousandth file
    // moves them all into a page; the next one opens a second page, named after its full range,
    // "1001 - 2000", although it holds a single file.
    const std::vector<std::pair<int, std::vector<Page>>> cases = {
        {999, {}},
        {1000, {{jpg + "/1 - 1000", 1000}}},
        {1001, {{jpg + "/1 - 1000", 1000}, {jpg + "/1001 - 2000", 1}}},
        {2000, {{jpg + "/1 - 1000", 1000}, {jpg + "/1001 - 2000", 1000}}},
        {2001, {{jpg + "/1 - 1000", 1000}, {jpg + "/1001 - 2000", 1000}, {jpg + "/2001 - 3000", 1}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.first);
        TREEVIEWTYPE& root = controller.m_stFileTypeRoot;
        // Setting up the categories again also empties the tree, so each row starts counting from
        // zero with six categories.
        controller.InitFileViewFileInfo(root, 6);
        std::vector<IFileInfo*> files;
        for (int i = 0; i < test.first; ++i) {
            // Suffixes alternate between upper and lower case, so a lookup that respects case
            // would make two folders.
            files.push_back(engine->MakeFile("VOL", "p" + std::to_string(i) + (i % 2 ? ".jpg" : ".JPG")));
            controller.AddNodeByFileSuffixName(root, files.back(), false);
        }
        ASSERT_EQ(root.listChild.size(), 6);
        const TREEVIEWTYPE& photo = root.listChild[0];
        ASSERT_EQ(photo.listChild.size(), 1);   // jpg and JPG share a folder
        const TREEVIEWTYPE& folder = photo.listChild[0];
        EXPECT_EQ(folder.strName, jpg);
        EXPECT_EQ(folder.nFileCount, test.first);
        EXPECT_EQ(photo.nFileCount, test.first);
        EXPECT_EQ(root.nFileCount, test.first);
        if (test.second.empty()) {
            ASSERT_EQ(folder.listChild.size(), test.first);
            // Index 998 is the last of the 999 files, so the order of arrival is checked for the
            // unpaged folder too.
            EXPECT_EQ(folder.listChild.at(998).pFileInfo, files[998]);
            continue;
        }
        ASSERT_EQ(folder.listChild.size(), static_cast<int>(test.second.size()));
        int number = 0;
        for (int p = 0; p < folder.listChild.size(); ++p) {
            const TREEVIEWTYPE& page = folder.listChild[p];
            EXPECT_EQ(page.strName, test.second[static_cast<size_t>(p)].name);
            EXPECT_EQ(page.nFileCount, test.second[static_cast<size_t>(p)].count);
            ASSERT_EQ(page.listChild.size(), page.nFileCount);
            // Files that were moved into a page need their parent pointer set to that page, since
            // check states travel up along it. The running number goes on across pages, which
            // shows that paging neither reorders nor loses files.
            for (const TREEVIEWTYPE& file : page.listChild) {
                EXPECT_EQ(file.pParent, &page);
                EXPECT_EQ(file.pFileInfo, files[static_cast<size_t>(number++)]);   // arrival order
            }
        }
    }
}

TEST_F(FakeEngineTest, OtherFilesSitUnderOtherInNormalScansAndAreDroppedInDeepScans)
{
    TREEVIEWTYPE& root = controller.m_stFileTypeRoot;
    controller.InitFileViewFileInfo(root, 6);
    // Neither an unknown suffix nor a missing one gets a type folder: both files lie directly in
    // the last of the six categories.
    IFileInfo* odd = engine->MakeFile("VOL", "notes.xyz", 10);
    IFileInfo* bare = engine->MakeFile("VOL", "README", 20);
    controller.AddNodeByFileSuffixName(root, odd, false);
    controller.AddNodeByFileSuffixName(root, bare, false);
    const TREEVIEWTYPE& other = root.listChild[5];
    EXPECT_EQ(other.strName, QStringLiteral("All Files/Other"));
    ASSERT_EQ(other.listChild.size(), 2);
    EXPECT_EQ(other.listChild[0].pFileInfo, odd);
    EXPECT_EQ(other.listChild[0].pParent, &other);

    fake::Partition* volume = Volume("VOL");
    volume->scan.steps = {kBegin,
                          File("VOL", "a.jpg", 100),
                          File("VOL", "b.mp3", 200),
                          File("VOL", "c.xyz", 400),
                          File("VOL/.Spotlight-V100", "d.pdf", 800),
                          End(0)};
    Scan(volume, SCAN_MODE_DEEP);
    // Categories left without files are gone at the end of the scan. The file in the
    // .Spotlight-V100 folder is kept here, because the deep scan files by type and not by path.
    EXPECT_EQ(Dump(controller.m_stDeepScanRoot),
              "All Files (3)\n"
              "  All Files/Photo (1)\n"
              "    All Files/Photo/JPG (1)\n"
              "      - a.jpg\n"
              "  All Files/Audio (1)\n"
              "    All Files/Audio/MP3 (1)\n"
              "      - b.mp3\n"
              "  All Files/Document (1)\n"
              "    All Files/Document/PDF (1)\n"
              "      - d.pdf\n");
    EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_DEEP_SCAN), 3);
    // 100 + 200 + 800 bytes: the 400 bytes of c.xyz are not counted, just as the file is not
    // filed.
    EXPECT_EQ(controller.GetScanFileSize(FILE_COUNT_DEEP_SCAN), 1100);
    // A deep scan leaves the path tree alone.
    EXPECT_TRUE(controller.m_stPathRoot.listChild.isEmpty());
}

TEST_F(FakeEngineTest, TwoCarvingThreadsFileADeepScanSafely)
{
    fake::Partition* volume = Volume("VOL");
    // Seven suffixes over 7,000 files give 1,000 each, enough for exactly one full page. The .xyz
    // files are dropped by the deep scan, which leaves 6,000 files of 2 bytes, 12,000 in all.
    const char* suffixes[] = {".jpg", ".png", ".mp3", ".pdf", ".zip", ".xyz", ".mov"};
    volume->scan.steps = {kBegin};
    for (int i = 0; i < 7000; ++i)
        volume->scan.steps.push_back(File("", "f" + std::to_string(i) + suffixes[i % 7], 2));
    volume->scan.steps.push_back(End(0));
    // Steps 1 to 7000 are the files, sent by two threads at once. The begin at step 0 and the end
    // at step 7001 stay outside this range and keep their places.
    volume->scan.parallelFrom = 1;
    volume->scan.parallelTo = 7001;
    Scan(volume, SCAN_MODE_DEEP);
    const TREEVIEWTYPE& root = controller.m_stDeepScanRoot;
    EXPECT_EQ(root.nFileCount, 6000);
    EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_DEEP_SCAN), 6000);
    EXPECT_EQ(controller.GetScanFileSize(FILE_COUNT_DEEP_SCAN), 12000);
    // The jpg and png files share a category, so six filed suffixes make five categories.
    ASSERT_EQ(root.listChild.size(), 5);
    int sum = 0;
    for (const TREEVIEWTYPE& category : root.listChild) {
        // Counts are compared at every level, because an update lost between the two threads could
        // leave one total right and another wrong.
        int inFolders = 0;
        for (const TREEVIEWTYPE& folder : category.listChild) {
            EXPECT_EQ(folder.nFileCount, 1000) << folder.strName.toStdString();
            ASSERT_EQ(folder.listChild.size(), 1);   // one full page each
            EXPECT_EQ(folder.listChild[0].listChild.size(), 1000);
            inFolders += folder.nFileCount;
        }
        EXPECT_EQ(category.nFileCount, inFolders);
        sum += inFolders;
    }
    EXPECT_EQ(sum, 6000);
}

TEST_F(FakeEngineTest, CheckStatesTravelUpToTheRoot)
{
    TREEVIEWTYPE& root = controller.m_stFileTypeRoot;
    controller.InitFileViewFileInfo(root, 1);
    for (int i = 0; i < 3; ++i)
        controller.AddNodeByFileSuffixName(root, engine->MakeFile("V", "p" + std::to_string(i) + ".jpg"), false);
    TREEVIEWTYPE& folder = root.listChild[0].listChild[0];
    // Checking the root reaches down to the single files. States are 0 for unchecked, 1 for partly
    // and 2 for checked.
    controller.FindFileInfoNode(&root, Qt::Checked);
    EXPECT_EQ(folder.listChild[1].nCheckState, 2);
    // Unchecking one of three files leaves its folder, and every node above it, partly checked.
    controller.FindFileInfoNode(&folder.listChild[1], Qt::Unchecked);
    EXPECT_EQ(folder.nCheckState, 1);
    EXPECT_EQ(root.nCheckState, 1);
    // With the other two unchecked as well, the parents must fall back to 0 and not stay at partly
    // checked.
    controller.FindFileInfoNode(&folder.listChild[0], Qt::Unchecked);
    controller.FindFileInfoNode(&folder.listChild[2], Qt::Unchecked);
    EXPECT_EQ(folder.nCheckState, 0);
    EXPECT_EQ(root.listChild[0].nCheckState, 0);
    EXPECT_EQ(root.nCheckState, 0);
}

TEST(TreeNode, ChildrenKeepTheirAddressesAndFreeTheirSubtrees)
{
    TREEVIEWTYPE root;
    EXPECT_EQ(root.nCheckState, 0);
    EXPECT_EQ(root.nFileCount, 0);
    EXPECT_EQ(root.pParent, nullptr);
    EXPECT_TRUE(root.strName.isEmpty() && root.listChild.isEmpty());
    TREEVIEWTYPE folder;
    folder.bIsDir = true;
    folder.strName = QStringLiteral("a");
    // append stores a copy and returns the address of the stored node. Parent pointers and the
    // trees' users hold such addresses, so later appends must not move it.
    TREEVIEWTYPE* first = root.listChild.append(folder);
    for (int i = 0; i < 1000; ++i)
        root.listChild.append(folder);
    EXPECT_EQ(&root.listChild[0], first);
    // A chain far deeper than any stack would take in recursion goes with its root.
    TREEVIEWTYPE* node = first;
    // Each node gets one child, copied from the empty folder, which makes a chain of 200,000
    // levels below the first child.
    for (int i = 0; i < 200000; ++i)
        node = node->listChild.append(folder);
    // Removes the child that carries the whole chain. Of the 1,001 children, 1,000 are left.
    root.listChild.removeAt(0);
    EXPECT_EQ(root.listChild.size(), 1000);
    root.listChild.clear();
    EXPECT_TRUE(root.listChild.isEmpty());
}

// --- The path tree --------------------------------------------------------------------

TEST_F(FakeEngineTest, PathTreeFilesFoldersAndRefilesLostFilesAtTheEnd)
{
    // The same scan ends once with success and once with an error code, to show which part of the
    // closing work depends on the result.
    for (int result : {0, 1002}) {
        SCOPED_TRACE(result);
        engine->Reset();
        organizeSignals = 0;
        fake::Partition* volume = Volume("VOL");
        // Made ahead of the steps and kept by pointer, because its path is changed while the scan
        // runs.
        fake::File* lostFolderFile = engine->MakeFile("Lost Location/Dir1", "e.jpg", 32);
        // The kept files have sizes that are powers of two, so a byte total tells exactly which
        // files are in it: 127 is all seven and 96 is e.jpg with f.txt. The files in the two
        // system folders have 1,000 bytes each and would stand out at once.
        volume->scan.steps = {kBegin,
                              File("VOL", "a.txt", 1),
                              File("VOL/Docs", "b.pdf", 2),
                              File("VOL/docs", "c.pdf", 4),
                              File("VOL/Empty", "Deeper", 0, true),   // a folder record
                              File("VOL/Docs/Sub", "d.jpg", 8),
                              File("VOL/.Spotlight-V100/Store-V2", "x.db", 1000),
                              File("VOL/.fseventsd", "0001", 1000),
                              File("/", "rootfile.jpg", 16),
                              {NOTIFY_FILE_FOUND, 0, 0, lostFolderFile},
                              File("Lost Location", "f.txt", 64),
                              File("Lost Location", "Found", 0, true),
                              End(result)};
        std::string beforeEnd;
        int64_t lostBytesBeforeEnd = -1;
        volume->scan.beforeStep = [&](size_t i) {
            // Acts before the last step alone, when every file is filed but the closing work has
            // not begun.
            if (i + 1 != volume->scan.steps.size())
                return;
            beforeEnd = Dump(controller.m_stPathRoot);
            lostBytesBeforeEnd = controller.GetScanFileSize(FILE_COUNT_LOST);
            lostFolderFile->SetPath("VOL/Found");   // the engine found the folder meanwhile
        };
        Scan(volume);
        // "VOL/docs" has joined "VOL/Docs" under the spelling that came first, and the file with
        // path "/" lies directly under the root. The folder record VOL/Empty has made a folder,
        // while the one inside Lost Location shows no folder of its own.
        EXPECT_EQ(beforeEnd,
                  "VOL (7)\n"
                  "  Lost Location (2)\n"
                  "    Lost Location/Dir1 (1)\n"
                  "      - e.jpg\n"
                  "    - f.txt\n"
                  "  VOL/Docs (3)\n"
                  "    VOL/Docs/Sub (1)\n"
                  "      - d.jpg\n"
                  "    - b.pdf\n"
                  "    - c.pdf\n"
                  "  VOL/Empty (0)\n"
                  "  - a.txt\n"
                  "  - rootfile.jpg\n");
        EXPECT_EQ(lostBytesBeforeEnd, 96);
        EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_LOST), 3);   // folder records included
        // Seven files: folder records are left out of this count, unlike the lost count above, and
        // so are the files in the system folders.
        EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_SCAN), 7);
        EXPECT_EQ(controller.GetScanFileSize(FILE_COUNT_SCAN), 127);
        // After success e.jpg is filed again by its new path and leaves Lost Location, so the lost
        // bytes fall from 96 to 64. The lost count, checked above for both results, stays at 3.
        // The emptied Dir1 and the folder VOL/Empty are pruned.
        if (result == 0) {
            EXPECT_EQ(organizeSignals, 1);
            EXPECT_EQ(Dump(controller.m_stPathRoot),
                      "VOL (7)\n"
                      "  Lost Location (1)\n"
                      "    - f.txt\n"
                      "  VOL/Docs (3)\n"
                      "    VOL/Docs/Sub (1)\n"
                      "      - d.jpg\n"
                      "    - b.pdf\n"
                      "    - c.pdf\n"
                      "  VOL/Found (1)\n"
                      "    - e.jpg\n"
                      "  - a.txt\n"
                      "  - rootfile.jpg\n");
            EXPECT_EQ(controller.GetScanFileSize(FILE_COUNT_LOST), 64);
        } else {
            // A scan ending in error re-files nothing but still prunes.
            EXPECT_EQ(organizeSignals, 0);
            EXPECT_EQ(Dump(controller.m_stPathRoot),
                      "VOL (7)\n"
                      "  Lost Location (2)\n"
                      "    Lost Location/Dir1 (1)\n"
                      "      - e.jpg\n"
                      "    - f.txt\n"
                      "  VOL/Docs (3)\n"
                      "    VOL/Docs/Sub (1)\n"
                      "      - d.jpg\n"
                      "    - b.pdf\n"
                      "    - c.pdf\n"
                      "  - a.txt\n"
                      "  - rootfile.jpg\n");
            EXPECT_EQ(controller.GetScanFileSize(FILE_COUNT_LOST), 96);
        }
        // Nine entries against seven in the path tree: the two folder records are filed by type as
        // well, under Other. The order is that of arrival, and filing e.jpg again does not touch
        // this tree.
        EXPECT_EQ(Dump(controller.m_stFileTypeRoot),
                  "All Files (9)\n"
                  "  All Files/Photo (3)\n"
                  "    All Files/Photo/JPG (3)\n"
                  "      - d.jpg\n"
                  "      - rootfile.jpg\n"
                  "      - e.jpg\n"
                  "  All Files/Document (4)\n"
                  "    All Files/Document/TXT (2)\n"
                  "      - a.txt\n"
                  "      - f.txt\n"
                  "    All Files/Document/PDF (2)\n"
                  "      - b.pdf\n"
                  "      - c.pdf\n"
                  "  All Files/Other (2)\n"
                  "    - Deeper\n"
                  "    - Found\n");
        EXPECT_EQ(Passed().back(), NOTIFY_SCAN_END);
        // Cleared for the next round, whose check of the last notification would otherwise be met
        // by this round's end.
        std::lock_guard<std::mutex> guard(lock);
        passed.clear();
    }
}

TEST_F(FakeEngineTest, TrashScanFilesEachVolumeAndLostFilesUnderTheFirst)
{
    fake::Disk* disk = engine->AddDisk("disk3");
    fake::Partition* t1 = disk->AddPartition("T1");
    fake::Partition* t2 = disk->AddPartition("T2");
    // Set on the first volume alone, to see the flag reach its node and the Lost Location branch
    // below it without reaching the second volume.
    t1->info.bSystemVolume = 1;
    engine->pcTrash.steps = {kBegin,
                             File("Lost Location", "early.jpg"),   // before any volume: nowhere to go
                             {NOTIFY_PARTITION_SCAN_BEGIN, 0, 0, t1},
                             File("T1/.Trash", "x.jpg"),
                             File("Lost Location", "y.jpg"),
                             {NOTIFY_PARTITION_SCAN_END, 0, 0, t1},
                             {NOTIFY_PARTITION_SCAN_BEGIN, 0, 0, t2},
                             File("T2/.Trash", "z.jpg"),
                             File("Lost Location", "w.jpg"),
                             File("T2/Empty", "dir", 0, true),
                             {NOTIFY_PARTITION_SCAN_END, 0, 0, t2},
                             End(0)};
    ASSERT_TRUE(controller.ScanTrashDataThread(RECOVERY_SCENE_TRASH, false, false, false, false, SCAN_MODE_NORMAL));
    Finish(controller.m_pScanDataThread);
    // Both y.jpg and w.jpg lie under T1, although w.jpg came while T2 was being scanned. early.jpg
    // came before there was a volume to hold it, so it appears neither here nor in the counts of 4
    // files and 2 lost files.
    EXPECT_EQ(Dump(controller.m_stPathRoot),
              "Root (4)\n"
              "  T1 (3)\n"
              "    Lost Location (2)\n"
              "      - y.jpg\n"
              "      - w.jpg\n"
              "    T1/.Trash (1)\n"
              "      - x.jpg\n"
              "  T2 (1)\n"
              "    T2/.Trash (1)\n"
              "      - z.jpg\n"
              "    T2/Empty (0)\n");   // only the first volume is pruned
    EXPECT_TRUE(controller.m_stPathRoot.listChild[0].bSystemVolume);
    EXPECT_TRUE(controller.m_stPathRoot.listChild[0].listChild[0].bSystemVolume);
    EXPECT_FALSE(controller.m_stPathRoot.listChild[1].bSystemVolume);
    EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_SCAN), 4);
    EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_LOST), 2);
    EXPECT_EQ(organizeSignals, 1);
}

TEST_F(FakeEngineTest, NonAsciiLabelBuildsTheTreeUnderItsRoot)
{
    // The letter e is written as \x65 because a hexadecimal escape takes in every hex digit that
    // follows, and "\xa9e" would be read as one number.
    fake::Partition* volume = Volume("Donn\xc3\xa9\x65s \xe5\x86\x99\xe7\x9c\x9f");
    volume->scan.steps = {kBegin, File("Donn\xc3\xa9\x65s \xe5\x86\x99\xe7\x9c\x9f/Photos", "a.jpg"),
                          File("Donn\xc3\xa9\x65s \xe5\x86\x99\xe7\x9c\x9f/.fseventsd", "b.jpg"), End(0)};
    Scan(volume);
    // Photos lies under the root instead of under a second node with the volume's label, and the
    // file in .fseventsd is left out even though the label is not ASCII.
    EXPECT_EQ(Dump(controller.m_stPathRoot),
              "Donn\xc3\xa9\x65s \xe5\x86\x99\xe7\x9c\x9f (1)\n"
              "  Donn\xc3\xa9\x65s \xe5\x86\x99\xe7\x9c\x9f/Photos (1)\n"
              "    - a.jpg\n");
}

TEST_F(FakeEngineTest, EmptyOrPrunedTreesTakeFilesWithoutHarm)
{
    // A whole-disk scan leaves an empty path root as it is: lost files have nowhere to go.
    fake::Disk* disk = engine->AddDisk("disk2");
    disk->scan.steps = {kBegin, File("Lost Location", "a.pdf"), File("X", "b.pdf"), End(0)};
    controller.SetDisk(disk);
    Scan(nullptr);
    EXPECT_EQ(controller.GetScanFileCount(FILE_COUNT_LOST), 0);
    EXPECT_EQ(organizeSignals, 0);
    // The root has no name, so its line starts with the blank before the count. The folder X is
    // made under it from the path of b.pdf.
    EXPECT_EQ(Dump(controller.m_stPathRoot), " (1)\n  X (1)\n    - b.pdf\n");
    // Categories pruned at the end of a scan: a late file is not filed by type, and
    // not into whichever category now sits at its index either.
    TREEVIEWTYPE& types = controller.m_stFileTypeRoot;
    ASSERT_EQ(types.listChild.size(), 1);   // only Document had files
    // Photo was the first category and has been pruned, so Document now sits at index 0. A lookup
    // by the original index would put this picture among the documents.
    controller.AddNodeByFileSuffixName(types, engine->MakeFile("X", "late.jpg"), false);
    controller.AddNodeByFileSuffixName(types, engine->MakeFile("X", "late.xyz"), false);
    // The two PDF files of the scan. The lost one is counted here, since filing by type needs no
    // place in the path tree.
    EXPECT_EQ(types.nFileCount, 2);
    controller.AddNodeByFileSuffixName(types, engine->MakeFile("X", "late.pdf"), false);
    // A late file whose category survived the pruning is still filed.
    EXPECT_EQ(types.nFileCount, 3);
}

TEST_F(FakeEngineTest, WideFoldersAndDeepPathsFileWithoutRecursionOrRescans)
{
    fake::Partition* volume = Volume("VOL");
    volume->scan.steps = {kBegin};
    // Makes 100,000 folders beside each other with one file each. Searching the siblings one by
    // one for every file would take billions of comparisons.
    for (int i = 0; i < 100000; ++i)
        volume->scan.steps.push_back(File("VOL/Wide/d" + std::to_string(i), "f.bin"));
    // The same folders again, in other letter case: the index folds case.
    for (int i = 0; i < 100000; i += 1000)
        volume->scan.steps.push_back(File("VOL/WIDE/D" + std::to_string(i), "g.bin"));
    // A path of 10,000 nested folders, to show that neither filing nor checking depends on the
    // depth of the call stack.
    std::string deep = "VOL";
    for (int i = 0; i < 10000; ++i)
        deep += "/a";
    volume->scan.steps.push_back(File(deep, "bottom.txt"));
    volume->scan.steps.push_back(End(0));
    Scan(volume);
    const TREEVIEWTYPE* wide = Child(controller.m_stPathRoot, QStringLiteral("VOL/Wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->listChild.size(), 100000);
    // 100,000 files, and 100 more from the second pass, which takes every thousandth folder in
    // upper case. Since no new folder was made, folder 1000 now holds two files.
    EXPECT_EQ(wide->nFileCount, 100100);
    EXPECT_EQ(wide->listChild[1000].nFileCount, 2);
    const TREEVIEWTYPE* node = Child(controller.m_stPathRoot, QStringLiteral("VOL/a"));
    int depth = 0;
    // The walk starts at the first "a" and goes down as long as there is exactly one subfolder. It
    // takes 9,999 steps to the ten-thousandth, which holds just the file.
    while (node && node->listChild.folderCount() == 1) {
        node = &node->listChild[0];
        ++depth;
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(depth, 9999);
    ASSERT_EQ(node->listChild.size(), 1);
    EXPECT_STREQ(node->listChild[0].pFileInfo->GetFileNameA(), "bottom.txt");
    // 100,100 files under Wide and the one at the bottom of the deep path.
    EXPECT_EQ(controller.m_stPathRoot.nFileCount, 100101);
    controller.FindFileInfoNode(&controller.m_stPathRoot, Qt::Checked);
    // The check set at the root must arrive at the bottom of the chain, 10,000 folders down.
    EXPECT_EQ(node->listChild[0].nCheckState, 2);
}

// --- Unreadable sectors -------------------------------------------------------------

TEST_F(FakeEngineTest, UnreadableSectorsToldBeforeTheEndReachTheScansFinalText)
{
    // The first number, 37, is the count that the final text quotes; the second does not appear in
    // it.
    const fake::Step unreadable{NOTIFY_UNREADABLE, 37, 2, nullptr};
    struct Case {
        const char* what;
        int mode;
        bool damaged;
    };
    // The undamaged scan comes last on purpose of the check: it runs on the same controller after
    // two damaged ones, so a count that was not reset would still say 37.
    const Case cases[] = {
        {"normal scan with unreadable sectors", SCAN_MODE_NORMAL, true},
        {"deep scan with unreadable sectors", SCAN_MODE_DEEP, true},
        // The count is the last scan's: one that read everything says nothing.
        {"normal scan that read everything", SCAN_MODE_NORMAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::Partition* volume = Volume("VOL");
        volume->scan.steps = {kBegin, File("VOL", "a.txt")};
        if (c.damaged)
            volume->scan.steps.push_back(unreadable);
        volume->scan.steps.push_back(End(0));
        Scan(volume, c.mode);
        EXPECT_EQ(controller.GetScanUnreadableSectors(), c.damaged ? 37u : 0u);
        EXPECT_EQ(controller.GetScanEndNote(),
                  c.damaged ? QStringLiteral("Sectors that could not be read: 37. Files stored on them may be incomplete.")
                            : QString());
        // A deep scan fills a tree of its own, which CleanScanData is not relied on to empty.
        if (c.mode == SCAN_MODE_DEEP)
            controller.CleanDeepScanData();
        controller.CleanScanData();
    }
    // The lost-partition search keeps its own count.
    fake::Disk* disk = engine->AddDisk("disk7");
    disk->lostSearch.steps = {kBegin, {NOTIFY_UNREADABLE, 8, 1, nullptr}, End(0)};
    controller.SetDisk(disk);
    ASSERT_TRUE(controller.LoadLostPartitionDisk(true));
    Finish(controller.m_pScanLostPartitionThread);
    EXPECT_EQ(controller.GetLostSearchUnreadableSectors(), 8u);
    // The last file scan read everything, so its count is 0 and must stay so after the search has
    // reported 8.
    EXPECT_EQ(controller.GetScanUnreadableSectors(), 0u);
}

}  // namespace
