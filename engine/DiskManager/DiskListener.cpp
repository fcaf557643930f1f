#include "DiskListener.h"

#include <strings.h>

#include <memory>
#include <string>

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
            CDiskListener::GetInstance()->OnDiskChanged(DISK_EVENT_ARRIVED, bsdName.c_str());
    };
    handlers.deviceDetached = [](const std::string& interconnect) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Device detached:%s\n", interconnect.c_str());
        if (IsReportedInterconnect(interconnect))
            CDiskListener::GetInstance()->OnDiskChanged(DISK_EVENT_REMOVED, "USB");
    };
    handlers.diskDisappeared = []() {
        CDiskListener::GetInstance()->OnDiskChanged(DISK_EVENT_REMOVED, "USB");
    };
    handlers.volumeMounted = [](const std::string& mountPath) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "volumeDidMount:%s\n", mountPath.c_str());
        CDiskListener::GetInstance()->OnDiskChanged(DISK_EVENT_ARRIVED, mountPath.c_str());
    };
    handlers.volumeUnmounted = [](const std::string& mountPath) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "volumeDidUnmount:%s\n", mountPath.c_str());
        CDiskListener::GetInstance()->OnDiskChanged(DISK_EVENT_REMOVED, mountPath.c_str());
    };
    return handlers;
}

bool CDiskListener::StartListener(PFN_DiskNotify fn, void* user) {
    std::lock_guard<std::mutex> guard(m_startLock);
    if (m_bStarted) return true;
    m_pfnListen = fn;
    m_pUser = user;

    // A monitor that cannot be set up leaves the listener started but silent.
    if (!platform::StartHotPlugMonitor(MakeHotPlugHandlers()))
        TW_LOG(LOG_LEVEL_WARN, kUnit, "hot-plug monitor not started\n");
    m_bStarted = true;
    return true;
}

void CDiskListener::OnDiskChanged(int event, const char* path) {
    PFN_DiskNotify fn;
    void* user;
    {
        std::lock_guard<std::mutex> guard(m_startLock);
        fn = m_pfnListen;
        user = m_pUser;
    }
    if (!path || !fn) return;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "OnDiskChanged:%d devicePath:%s!\n", event, path);

    std::unique_ptr<STDiskNotication> message(
        new STDiskNotication{nullptr, static_cast<ENDiskEventType>(event), DISK_OBJECT_PARTITION});
    CDiskManager* manager = CDiskManager::GetInstance();
    if (event == DISK_EVENT_REMOVED && std::string(path) == "USB") {
        // "USB" names no volume: every disk that has gone since the last look is reported,
        // each once, since several may leave before the system says so.
        while ((message->pObject = manager->GetRemovedDevice(nullptr, message->eKind)) != nullptr) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk Notify CallBack:%p\n", message->pObject);
            fn(message.get(), user);
            message->eKind = DISK_OBJECT_PARTITION;
        }
        return;
    }
    if (event == DISK_EVENT_REMOVED) {
        message->pObject = manager->GetRemovedDevice(path, message->eKind);
        if (!message->pObject) return;
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk Notify CallBack:%p\n", message->pObject);
    } else if (event == DISK_EVENT_ARRIVED) {
        message->pObject = manager->GetArrivedDevice(false, path, message->eKind);
        if (!message->pObject) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "OpenDisk failed:%s!\n", path);
            return;
        }
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Disk Notify CallBack:%p\n", message->pObject);
    } else {
        return;
    }
    fn(message.get(), user);
}
