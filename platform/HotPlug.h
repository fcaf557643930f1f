// Disks and volumes arriving and leaving. Kernel uevents (a NETLINK_KOBJECT_UEVENT
// socket; no udev daemon needed) tell of block devices appearing and leaving, and a
// poll on /proc/self/mountinfo of mounts and unmounts. Each event is checked against
// the disk list and mount table before it is reported, so only real changes arrive.
// The handlers run on the thread that started the monitor, through that thread's GLib
// main context (the thread-default context, or the global default one when the
// thread has none), so a Qt GUI thread receives them in its own event loop. The
// watching and the looks at the disks (which probe every device) run on a thread of the
// monitor's own and never hold that thread.
#ifndef FENNICK_PLATFORM_HOTPLUG_H
#define FENNICK_PLATFORM_HOTPLUG_H

#include <functional>
#include <string>

namespace platform {

struct HotPlugHandlers {
    // A whole disk appeared: its BSD name (diskN, from the unit table) and the
    // interconnect its description names ("USB", "Virtual" for an attached image,
    // "SATA", ...). A disk is reported again when partitions turn up on it later (a
    // loop device gets its partitions from partx after it is attached).
    std::function<void(const std::string& bsdName, const std::string& interconnect)> deviceAttached;
    // A whole disk went away, with the interconnect it had. diskDisappeared follows.
    std::function<void(const std::string& interconnect)> deviceDetached;
    // Any disk or partition went away (once per look that found one or more gone).
    std::function<void()> diskDisappeared;
    // A volume of a device node (/dev/...) was mounted or unmounted at a path.
    std::function<void(const std::string& mountPath)> volumeMounted;
    std::function<void(const std::string& mountPath)> volumeUnmounted;
};

// Starts watching. Only the first call takes effect: it keeps the handlers, takes the
// calling thread's context and notes the disks and mounts present now, which are not
// reported. Later calls answer true and change nothing. Where the uevent socket cannot
// be opened the disks are looked at every second instead. False when no event source
// could be set up.
bool StartHotPlugMonitor(const HotPlugHandlers& handlers);

}  // namespace platform

#endif
