// Hot-plug end to end: a disk image attached as a loop device, a volume on it mounted
// and unmounted, the device detached. Checked at both levels in one run, since the
// platform monitor is started only once per process: the platform's events (recorded
// on their way to the engine's listener) and the engine's calls of the main program's
// hot-plug function (a test double that reads the objects as the main window does).
#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DiskListener.h"
#include "DiskManager.h"
#include "Disks.h"
#include "HotPlug.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

constexpr std::chrono::seconds kEventWait(10);   // generous bound for each awaited event

// A GMainLoop on a thread of its own, with its own thread-default context.
class LoopThread {
public:
    LoopThread() {
        std::promise<void> ready;
        m_thread = std::thread([this, &ready] {
            m_context = g_main_context_new();
            g_main_context_push_thread_default(m_context);
            m_loop = g_main_loop_new(m_context, FALSE);
            m_id = std::this_thread::get_id();
            ready.set_value();
            g_main_loop_run(m_loop);
            g_main_context_pop_thread_default(m_context);
        });
        ready.get_future().wait();
    }
    ~LoopThread() {
        g_main_loop_quit(m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);   // the monitor keeps its own reference
    }
    std::thread::id id() const { return m_id; }

    // Runs fn on the loop thread and waits for it.
    void Invoke(std::function<void()> fn) {
        struct Job {
            std::function<void()> fn;
            std::promise<void> done;
        } job{std::move(fn), {}};
        std::future<void> done = job.done.get_future();
        g_main_context_invoke(
            m_context,
            [](gpointer data) -> gboolean {
                Job* j = static_cast<Job*>(data);
                j->fn();
                j->done.set_value();
                return G_SOURCE_REMOVE;
            },
            &job);
        done.wait();
    }

private:
    std::thread m_thread;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread::id m_id;
};

// What one call reported, copied during the call.
struct PlatformEvent {
    std::string what;   // attached, detached, disappeared, mounted, unmounted
    std::string name;   // BSD name or mount path
    std::string interconnect;
    std::string node;   // Linux node of an attached disk
    std::thread::id thread;
};

struct PartitionSeen {
    std::string deviceName, mountPath;
    int type = 0;
    int efi = 0;
};

struct EngineEvent {
    void* object = nullptr;
    int event = 0;
    int kind = 0;
    std::string diskName;   // for a disk
    std::vector<PartitionSeen> partitions;
    std::thread::id thread;
};

// Other tests mount and unmount volumes meanwhile: a partition report counts only when it
// names the test's own partition.
bool OnlyPartition(const EngineEvent& e, const std::string& device)
{
    return e.partitions.size() == 1 && e.partitions[0].deviceName == device;
}

// Everything both levels reported, in order, for the test thread to wait on.
class Journal {
public:
    void Add(const PlatformEvent& e) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_platform.push_back(e);
        m_changed.notify_all();
    }
    void Add(const EngineEvent& e) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_engine.push_back(e);
        m_changed.notify_all();
    }
    // Waits (bounded) for a platform event that matches; returns a copy of it.
    bool WaitPlatform(const std::function<bool(const PlatformEvent&)>& match, PlatformEvent* out = nullptr) {
        return Wait([&] {
            for (const PlatformEvent& e : m_platform)
                if (match(e)) {
                    if (out) *out = e;
                    return true;
                }
            return false;
        });
    }
    bool WaitEngine(const std::function<bool(const EngineEvent&)>& match, EngineEvent* out = nullptr) {
        return Wait([&] {
            for (const EngineEvent& e : m_engine)
                if (match(e)) {
                    if (out) *out = e;
                    return true;
                }
            return false;
        });
    }
    void CheckThreads(std::thread::id loop) {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const PlatformEvent& e : m_platform) EXPECT_EQ(e.thread, loop) << "platform " << e.what;
        for (const EngineEvent& e : m_engine) EXPECT_EQ(e.thread, loop) << "engine event " << e.event;
    }
    std::string Dump() {
        std::lock_guard<std::mutex> guard(m_lock);
        std::string text = "platform:";
        for (const PlatformEvent& e : m_platform) text += " " + e.what + "(" + e.name + "," + e.interconnect + ")";
        text += "\nengine:";
        for (const EngineEvent& e : m_engine)
            text += " " + std::to_string(e.event) + "/" + std::to_string(e.kind) + "(" + e.diskName + ")";
        return text;
    }

private:
    bool Wait(const std::function<bool()>& found) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, kEventWait, found);
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<PlatformEvent> m_platform;
    std::vector<EngineEvent> m_engine;
};

// The main window's hot-plug function, as the engine relies on it: nothing for a null
// record or object; otherwise copy the record, list the partitions of a disk (or take
// the partition itself) and read each one's record.
void DiskChanged(STDiskNotication* notification, void* user) {
    if (!notification || !notification->pObject) return;
    EngineEvent seen;
    seen.object = notification->pObject;
    seen.event = notification->eEvent;
    seen.kind = notification->eKind;
    seen.thread = std::this_thread::get_id();
    std::vector<IPartition*> partitions;
    if (seen.kind == DISK_OBJECT_DISK) {
        IDisk* disk = static_cast<IDisk*>(seen.object);
        seen.diskName = disk->GetDiskInfo()->GetDiskName();
        int count = disk->GetPartitionCount();
        for (int i = 0; i < count; ++i) partitions.push_back(disk->GetPartition(i));
    } else {
        partitions.push_back(static_cast<IPartition*>(seen.object));
    }
    for (IPartition* partition : partitions) {
        ASSERT_NE(partition, nullptr);
        STPartitionInfo* record = partition->GetPartitionInfo();
        ASSERT_NE(record, nullptr);
        seen.partitions.push_back({record->szDeviceName, record->szMountPath, record->eType, record->bEFI});
    }
    static_cast<Journal*>(user)->Add(seen);
}

std::atomic<int> g_otherCalls{0};
void OtherDiskChanged(STDiskNotication*, void*) { ++g_otherCalls; }

// The engine's own handlers, with each event recorded on its way through.
platform::HotPlugHandlers RecordingHandlers(Journal* journal) {
    platform::HotPlugHandlers engine = CDiskListener::MakeHotPlugHandlers();
    platform::HotPlugHandlers h;
    auto note = [journal](const char* what, const std::string& name, const std::string& interconnect) {
        PlatformEvent e{what, name, interconnect, {}, std::this_thread::get_id()};
        if (e.what == "attached") e.node = platform::Disks().DeviceNode(name);
        journal->Add(e);
    };
    h.deviceAttached = [=](const std::string& bsd, const std::string& interconnect) {
        note("attached", bsd, interconnect);
        engine.deviceAttached(bsd, interconnect);
    };
    h.deviceDetached = [=](const std::string& interconnect) {
        note("detached", "", interconnect);
        engine.deviceDetached(interconnect);
    };
    h.diskDisappeared = [=]() {
        note("disappeared", "", "");
        engine.diskDisappeared();
    };
    h.volumeMounted = [=](const std::string& path) {
        note("mounted", path, "");
        engine.volumeMounted(path);
    };
    h.volumeUnmounted = [=](const std::string& path) {
        note("unmounted", path, "");
        engine.volumeUnmounted(path);
    };
    return h;
}

// The machine's disks, noting which threads look at them once `watching` is set.
class ThreadNotingDisks final : public platform::DiskProvider {
public:
    ThreadNotingDisks() : m_machine(platform::MakeSystemDiskProvider()) {}
    std::vector<int> WholeDiskUnits() override {
        Note();
        return m_machine->WholeDiskUnits();
    }
    bool Describe(const std::string& bsdName, platform::DiskDescription* out) override {
        Note();
        return m_machine->Describe(bsdName, out);
    }
    std::vector<platform::DiskDescription> Children(int unit) override {
        Note();
        return m_machine->Children(unit);
    }
    std::string BsdNameForMountPoint(const std::string& path) override { return m_machine->BsdNameForMountPoint(path); }
    std::string BsdNameForPath(const std::string& path) override { return m_machine->BsdNameForPath(path); }
    std::string DeviceNode(const std::string& bsdName) override { return m_machine->DeviceNode(bsdName); }

    std::atomic<bool> watching{false};
    std::atomic<bool> lookedOn{false};   // a look ran on `watched` while watching
    std::thread::id watched;

private:
    void Note() {
        if (watching && std::this_thread::get_id() == watched) lookedOn = true;
    }
    std::unique_ptr<platform::DiskProvider> m_machine;
};

// Puts the machine's own provider back, also when the test fails.
struct ProviderRestorer {
    ~ProviderRestorer() { platform::SetDiskProvider(nullptr); }
};

void RunTool(const std::vector<std::string>& argv) {
    int st = 0;
    std::string out = Run(argv, &st);
    ASSERT_EQ(st, 0) << argv[0] << ": " << out;
}

TEST(HotPlug, AttachMountUnmountDetachReachBothLevelsOnTheLoopThread) {
    std::string reason = LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.exfat", "truncate", "dd"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const bool canMount = FuseUnusableReason().empty() && HaveTool("mount.exfat-fuse");

    // A formatted stick: GPT with one exFAT partition, written before it is attached.
    TempDir dir;
    const std::string image = dir.file("stick.img"), volume = dir.file("part.img");
    ASSERT_NO_FATAL_FAILURE(RunTool({"truncate", "-s", "64M", image}));
    ASSERT_NO_FATAL_FAILURE(RunTool({"sgdisk", "-n1:2048:+48M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(RunTool({"truncate", "-s", "48M", volume}));
    ASSERT_NO_FATAL_FAILURE(RunTool({"mkfs.exfat", "-L", "HOTPLUG", volume}));
    ASSERT_NO_FATAL_FAILURE(
        RunTool({"dd", "if=" + volume, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    Journal journal;
    CDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    LoopThread loop;
    // The loop thread stands for the program's GUI thread: after the start it only
    // receives the reports; the disks are looked at and opened elsewhere.
    ProviderRestorer restorer;
    auto noting = std::make_unique<ThreadNotingDisks>();
    ThreadNotingDisks* disks = noting.get();
    disks->watched = loop.id();
    platform::SetDiskProvider(std::move(noting));
    loop.Invoke([&] {
        EXPECT_TRUE(platform::StartHotPlugMonitor(RecordingHandlers(&journal)));
        EXPECT_EQ(manager->ListeningDisk(DiskChanged, &journal), 0);
    });
    disks->watching = true;
    // Later registrations change nothing, from any thread.
    EXPECT_EQ(manager->ListeningDisk(OtherDiskChanged, nullptr), 0);
    EXPECT_TRUE(platform::StartHotPlugMonitor(platform::HotPlugHandlers()));

    // Plugged in.
    std::unique_ptr<LoopDevice> stick(new LoopDevice(image));
    ASSERT_TRUE(stick->ok());
    const std::string node = stick->node();
    PlatformEvent attached;
    ASSERT_TRUE(journal.WaitPlatform([&](const PlatformEvent& e) { return e.what == "attached" && e.node == node; },
                                     &attached))
        << journal.Dump();
    EXPECT_EQ(attached.interconnect, "Virtual");
    const std::string bsd = attached.name;
    EngineEvent arrival;
    ASSERT_TRUE(journal.WaitEngine(
        [&](const EngineEvent& e) {
            return e.event == DISK_EVENT_ARRIVED && e.kind == DISK_OBJECT_DISK && e.diskName == bsd &&
                   !e.partitions.empty();
        },
        &arrival))
        << journal.Dump();
    ASSERT_EQ(arrival.partitions.size(), 1u);
    EXPECT_EQ(arrival.partitions[0].deviceName, bsd + "s1");
    EXPECT_EQ(arrival.partitions[0].type, PARTITION_EXFAT);
    EXPECT_EQ(arrival.partitions[0].efi, 0);
    IDisk* disk = static_cast<IDisk*>(arrival.object);

    if (canMount) {
        // A mount point with a space: mountinfo escapes it as \040.
        const std::string point = dir.file("HOT PLUG");
        std::unique_ptr<ScopedMount> mount(new ScopedMount({"mount.exfat-fuse", stick->partition(1), point}, point));
        ASSERT_TRUE(mount->ok());
        EXPECT_TRUE(journal.WaitPlatform([&](const PlatformEvent& e) { return e.what == "mounted" && e.name == point; }))
            << journal.Dump();
        EngineEvent mounted;
        EXPECT_TRUE(journal.WaitEngine(
            [&](const EngineEvent& e) {
                return e.event == DISK_EVENT_ARRIVED && e.kind == DISK_OBJECT_PARTITION && OnlyPartition(e, bsd + "s1");
            },
            &mounted))
            << journal.Dump();
        ASSERT_EQ(mounted.partitions.size(), 1u);
        EXPECT_EQ(mounted.partitions[0].deviceName, bsd + "s1");
        EXPECT_EQ(mounted.partitions[0].mountPath, point);

        mount->Unmount();
        EXPECT_TRUE(
            journal.WaitPlatform([&](const PlatformEvent& e) { return e.what == "unmounted" && e.name == point; }))
            << journal.Dump();
        EngineEvent unmounted;
        EXPECT_TRUE(journal.WaitEngine(
            [&](const EngineEvent& e) {
                return e.event == DISK_EVENT_REMOVED && e.kind == DISK_OBJECT_PARTITION && OnlyPartition(e, bsd + "s1");
            },
            &unmounted))
            << journal.Dump();
        ASSERT_EQ(unmounted.partitions.size(), 1u);
        EXPECT_EQ(unmounted.partitions[0].deviceName, bsd + "s1");
        EXPECT_EQ(unmounted.partitions[0].mountPath, point);
    }

    // Unplugged.
    stick->Detach();
    EXPECT_TRUE(journal.WaitPlatform([](const PlatformEvent& e) { return e.what == "detached"; })) << journal.Dump();
    EXPECT_TRUE(journal.WaitPlatform([](const PlatformEvent& e) { return e.what == "disappeared"; }))
        << journal.Dump();
    // The removal names the disk that left (not some other disk of the machine).
    EngineEvent removal;
    if (journal.WaitEngine(
            [&](const EngineEvent& e) {
                return e.event == DISK_EVENT_REMOVED && e.kind == DISK_OBJECT_DISK && e.object == disk;
            },
            &removal)) {
        EXPECT_EQ(removal.diskName, bsd);
        EXPECT_EQ(removal.partitions.size(), 1u);
    } else {
        ADD_FAILURE() << "the removal of " << bsd << " was not reported\n" << journal.Dump();
    }
    // The engine keeps a removed disk alive: its pointer still answers.
    EXPECT_EQ(std::string(disk->GetDiskInfo()->GetDiskName()), bsd);

    journal.CheckThreads(loop.id());
    EXPECT_FALSE(disks->lookedOn) << "the disks were looked at on the thread that receives the reports";
    EXPECT_EQ(g_otherCalls, 0);
}

}  // namespace
