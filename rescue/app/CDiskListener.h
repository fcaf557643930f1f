// Disks and volumes coming and going, for the rescue copier's window: one callback on the
// thread that started the listener (the GUI thread). USB disks arriving and leaving,
// any disk disappearing, and every volume mounted or unmounted, from the system's
// hot-plug monitor (platform/HotPlug.h).
#ifndef WICKMERE_CDISKLISTENER_H
#define WICKMERE_CDISKLISTENER_H

#include <QString>

enum ENDiskEventType {
    DiskEvent_Arrived = 0,
    DiskEvent_Removed = 1,
};

struct STDiskNotication {
    // A mount path, a USB disk's device path, or "USB" for a removal without one.
    QString devicePath;
    ENDiskEventType event = DiskEvent_Arrived;
};

using DiskChangeCallback = void (*)(STDiskNotication*, void*);

class CDiskListener {
public:
    static CDiskListener* GetInstance();

    // Registers the callback and starts listening. The sources are registered once; a
    // later call only takes its callback when none is held.
    bool StartListener(DiskChangeCallback callback, void* user);
    // Forgets the callback registered with `user` (a window that goes away).
    void StopCallback(void* user);
    // Every source ends here: builds the record and calls the callback.
    void OnDiskChanged(ENDiskEventType event, const char* path);

private:
    CDiskListener() = default;

    DiskChangeCallback m_callback = nullptr;
    bool m_started = false;
    void* m_user = nullptr;
};

#endif
