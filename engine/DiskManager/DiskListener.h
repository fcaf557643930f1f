// Tells the main program when a disk or a volume arrives or goes away. Started once
// through IDiskManager::ListeningDisk; the platform's hot-plug monitor then calls back
// on the thread that started it, each event is looked up in the disk manager (which
// opens newly arrived disks), and the main program's function is called with the disk
// or partition found.
#ifndef TARNWELL_DISKLISTENER_H
#define TARNWELL_DISKLISTENER_H

#include <mutex>

#include "HotPlug.h"
#include "TarnwellInterface.h"

class CDiskListener {
public:
    // The process-wide listener; created on first use and never destroyed.
    static CDiskListener* GetInstance();

    // The first call keeps fn and user and starts watching on the calling thread;
    // every later call answers true and changes nothing.
    bool StartListener(PFN_DiskNotify fn, void* user);

    // The common handler: event 1 (arrived) with a mount path or a BSD name, event 2
    // (removed) with a mount path or "USB" for a whole disk. Calls the listening
    // function with the disk or partition found, synchronously; nothing when none is.
    void OnDiskChanged(int event, const char* path);

    // The platform events StartListener subscribes to, each turned into OnDiskChanged:
    // whole USB disks and attached images (interconnect "USB" or "Virtual") arriving by
    // BSD name and leaving as "USB", any disk or partition gone as "USB", volumes
    // mounted and unmounted by mount path. Tests wrap them to watch both levels.
    static platform::HotPlugHandlers MakeHotPlugHandlers();

private:
    CDiskListener() = default;
    ~CDiskListener() = default;
    CDiskListener(const CDiskListener&) = delete;
    CDiskListener& operator=(const CDiskListener&) = delete;

    PFN_DiskNotify m_pfnListen = nullptr;
    bool m_bStarted = false;
    void* m_pUser = nullptr;
    std::mutex m_startLock;   // makes the first StartListener the only one that counts
};

#endif
