// Opening a source the user named (a disk-image file, or a disk's node) for reading,
// only once it is known to be a regular file or a block device.
//
// Opening some nodes has effects of its own: a FIFO releases a waiting writer, a
// watchdog device arms, a tape rewinds. So the path (links followed) is first taken
// with O_PATH, which opens nothing, its type is checked on that descriptor, and only
// then is the very same inode opened for reading through /proc/self/fd. What is read is
// what was checked, and nothing else is ever opened on the way.
#ifndef FENNICK_PLATFORM_CHECKEDSOURCE_H
#define FENNICK_PLATFORM_CHECKEDSOURCE_H

#include <string>

namespace platform {

// A read-only (O_CLOEXEC, blocking) descriptor of `path`, or -1 with errno set: the
// path's own error, EISDIR for a folder, EINVAL for anything but a regular file or a
// block device, ENOSYS when /proc is not mounted (no way to reopen what was checked:
// the path is not opened by name instead). `why`, when given, gets a sentence for the
// log on failure.
int OpenCheckedSource(const std::string& path, std::string* why = nullptr);

}  // namespace platform

#endif
