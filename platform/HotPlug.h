// Disks and volumes arriving and leaving. Kernel uevents (a NETLINK_KOBJECT_UEVENT
// socket; no udev daemon needed) tell of block devices appearing and leaving, and a
// poll on /proc/self/mountinfo of mounts and unmounts. Each event is checked against
// the disk list and mount table before it is reported, so only real changes arrive.
// The handlers run on the thread that started the monitor, through that thread's GLib
// main context (the thread-default context, or the global default one when the
// thread has none), so a Qt GUI thread receives them in its own event loop.
#ifndef FENNICK_PLATFORM_HOTPLUG_H
#define FENNICK_PLATFORM_HOTPLUG_H

#include <functional>
#include <string>

namespace platform {

struct HotPlugHandlers {
    // A whole disk appeared: its BSD name (diskN, from the unit table) and the
    // interconnect its description names ("USB", "Virtual" for an attached image,
    // "SATA", ...).
    std::function<void(const std::string& bsdName, const std::string& interconnect)> deviceAttached;
    // A whole disk went away, with the interconnect it had.
    std::function<void(const std::string& interconnect)> deviceDetached;
    // Any disk or partition went away.
    std::function<void()> diskDisappeared;
    // A volume was mounted or unmounted at a path.
    std::function<void(const std::string& mountPath)> volumeMounted;
    std::function<void(const std::string& mountPath)> volumeUnmounted;
};

// Starts watching. Only the first call takes effect; later calls answer true and
// change nothing. False when no event source could be set up.
bool StartHotPlugMonitor(const HotPlugHandlers& handlers);

}  // namespace platform

#endif
