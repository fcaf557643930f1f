// Tells the main program when a disk or a volume arrives or goes away. Started once
// through IDiskManager::ListeningDisk; the platform's hot-plug monitor then calls back
// on the thread that started it, each event is looked up in the disk manager (which
// opens newly arrived disks), and the main program's function is called with the disk
// or partition found, on the thread that started the listener.
//
// Looking an event up opens and reads the disk (its description, partition table and
// file systems), which must not hold that thread, usually the program's GUI thread: the
// platform's events are queued to a look-up thread of the listener's own, and each
// finished look-up is handed back to the starting thread's GLib main context, where the
// function is called. The look-up thread waits until that call has returned before it
// looks at the next event, so the disk manager's lists do not change under the function;
// a disk freed by a reload of the list meanwhile is not reported.
#ifndef TARNWELL_DISKLISTENER_H
#define TARNWELL_DISKLISTENER_H

#include <glib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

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

    // The same, asynchronously: the event is looked up on the listener's thread and the
    // function called on the starting thread's context. The platform's events take this
    // way.
    void QueueDiskChange(int event, const char* path);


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

    struct Found {
        void* object;
        ENDiskEventType event;
        ENDiskObjectType kind;
    };
    // What an event names now, in the order the function is to be told.
    std::vector<Found> LookUp(int event, const char* path);
    void Deliver(const std::vector<Found>& found);
    void LookUpLoop();

    PFN_DiskNotify m_pfnListen = nullptr;
    GMainContext* m_context = nullptr;   // the starting thread's
    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::deque<std::pair<int, std::string>> m_queue;   // under m_queueLock
    bool m_lookUpStarted = false;                        // under m_queueLock

    bool m_bStarted = false;
    void* m_pUser = nullptr;
    std::mutex m_startLock;   // makes the first StartListener the only one that counts
};

#endif
