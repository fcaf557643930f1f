#include "DiskListener.h"

#include <strings.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "DiskManager.h"
#include "HotPlug.h"
#include "Logger.h"

static const char* const kUnit = "CDiskListener";

// Whole disks on these interconnects are reported when they arrive or leave: USB
// sticks and drives, and attached disk images (loop devices), which stand in for
// them on this system.
static bool IsReportedInterconnect(const std::string& interconnect) {
    return strcasecmp(interconnect.c_str(), "USB") == 0 ||
           strcasecmp(interconnect.c_str(), "Virtual") == 0;
}

CDiskListener* CDiskListener::GetInstance() {
    static CDiskListener* instance = new CDiskListener();
    return instance;
}

platform::HotPlugHandlers CDiskListener::MakeHotPlugHandlers() {
    platform::HotPlugHandlers handlers;
    handlers.deviceAttached = [](const std::string& bsdName, const std::string& interconnect) {
        if (IsReportedInterconnect(interconnect))
            CDiskListener::GetInstance()->QueueDiskChange(DISK_EVENT_ARRIVED, bsdName.c_str());
    };
    handlers.deviceDetached = [](const std::string& interconnect) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Device detached:%s\n", interconnect.c_str());
        if (IsReportedInterconnect(interconnect))
            CDiskListener::GetInstance()->QueueDiskChange(DISK_EVENT_REMOVED, "USB");
    };
    handlers.diskDisappeared = []() {
        CDiskListener::GetInstance()->QueueDiskChange(DISK_EVENT_REMOVED, "USB");
    };
    handlers.volumeMounted = [](const std::string& mountPath) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "volumeDidMount:%s\n", mountPath.c_str());
        CDiskListener::GetInstance()->QueueDiskChange(DISK_EVENT_ARRIVED, mountPath.c_str());
    };
    handlers.volumeUnmounted = [](const std::string& mountPath) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "volumeDidUnmount:%s\n", mountPath.c_str());
        CDiskListener::GetInstance()->QueueDiskChange(DISK_EVENT_REMOVED, mountPath.c_str());
    };
    return handlers;
}

bool CDiskListener::StartListener(PFN_DiskNotify fn, void* user) {
    std::lock_guard<std::mutex> guard(m_startLock);
    if (m_bStarted) return true;
    m_pfnListen = fn;
    m_pUser = user;
    m_context = g_main_context_ref_thread_default();

    // A monitor that cannot be set up leaves the listener started but silent.
    if (!platform::StartHotPlugMonitor(MakeHotPlugHandlers()))
        TW_LOG(LOG_LEVEL_WARN, kUnit, "hot-plug monitor not started\n");
    m_bStarted = true;
    return true;
}

void CDiskListener::OnDiskChanged(int event, const char* path) {
    Deliver(LookUp(event, path));
}

void CDiskListener::QueueDiskChange(int event, const char* path) {
    if (!path) return;
    std::lock_guard<std::mutex> guard(m_queueLock);
    // The same event still waiting answers this one too: its look-up sees the disks as
    // they are when it runs. Bursts of device events cost one look-up each kind.
    for (const auto& waiting : m_queue)
        if (waiting.first == event && waiting.second == path) return;
    m_queue.emplace_back(event, path);
    if (!m_lookUpStarted) {
        m_lookUpStarted = true;
        std::thread([this]() { LookUpLoop(); }).detach();   // lives as long as the process
    }
    m_queueChanged.notify_one();
}

namespace {
// One finished look-up on its way to the starting thread, and its return.
struct Handover {
    std::function<void()> call;
    std::mutex lock;
    std::condition_variable done;
    bool returned = false;
};

gboolean RunHandover(gpointer data) {
    Handover* handover = static_cast<Handover*>(data);
    handover->call();
    std::lock_guard<std::mutex> guard(handover->lock);
    handover->returned = true;
    handover->done.notify_all();
    return G_SOURCE_REMOVE;
}
}  // namespace

void CDiskListener::LookUpLoop() {
    for (;;) {
        std::pair<int, std::string> next;
        {
            std::unique_lock<std::mutex> guard(m_queueLock);
            m_queueChanged.wait(guard, [this]() { return !m_queue.empty(); });
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const std::vector<Found> found = LookUp(next.first, next.second.c_str());
        if (!found.empty()) {
            Handover handover;
            handover.call = [this, &found]() { Deliver(found); };
            // A source of its own, never g_main_context_invoke: that may run the call
            // here when it finds the context free for a moment.
            GSource* source = g_idle_source_new();
            g_source_set_priority(source, G_PRIORITY_DEFAULT);
            g_source_set_callback(source, RunHandover, &handover, nullptr);
            g_source_attach(source, m_context);
            g_source_unref(source);
            std::unique_lock<std::mutex> guard(handover.lock);
            handover.done.wait(guard, [&handover]() { return handover.returned; });
        }
    }
}

void CDiskListener::Deliver(const std::vector<Found>& found) {
    PFN_DiskNotify fn;
    void* user;
    {
        std::lock_guard<std::mutex> guard(m_startLock);
        fn = m_pfnListen;
        user = m_pUser;
    }
    if (!fn) return;
    CDiskManager* manager = CDiskManager::GetInstance();
    for (const Found& one : found) {
        // The disk list may have been reloaded since the look-up, freeing the disks it
        // replaced (a partition object outlives its disk).
        if (one.kind == DISK_OBJECT_DISK && !manager->HoldsDisk(one.object)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk gone with a reload:%p\n", one.object);
            continue;
        }
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk Notify CallBack:%p\n", one.object);
        STDiskNotication message{one.object, one.event, one.kind};
        fn(&message, user);
    }
}

std::vector<CDiskListener::Found> CDiskListener::LookUp(int event, const char* path) {
    std::vector<Found> found;
    {
        std::lock_guard<std::mutex> guard(m_startLock);
        if (!m_pfnListen) return found;
    }
    if (!path) return found;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "OnDiskChanged:%d devicePath:%s!\n", event, path);

    CDiskManager* manager = CDiskManager::GetInstance();
    ENDiskObjectType kind = DISK_OBJECT_PARTITION;
    if (event == DISK_EVENT_REMOVED && std::string(path) == "USB") {
        // "USB" names no volume: every disk that has gone since the last look is reported,
        // each once, since several may leave before the system says so.
        for (IDisk* disk : manager->GetRemovedDisks())
            found.push_back({disk, DISK_EVENT_REMOVED, DISK_OBJECT_DISK});
        return found;
    }
    if (event == DISK_EVENT_REMOVED) {
        if (void* object = manager->GetRemovedDevice(path, kind))
            found.push_back({object, DISK_EVENT_REMOVED, kind});
    } else if (event == DISK_EVENT_ARRIVED) {
        void* object = manager->GetArrivedDevice(false, path, kind);
        if (object)
            found.push_back({object, DISK_EVENT_ARRIVED, kind});
        else
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "OpenDisk failed:%s!\n", path);
    }
    return found;
}
