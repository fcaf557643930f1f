// Whether files that the superuser is about to run or load could be changed by anybody
// else: the file itself and every folder on the way to it, links followed as the kernel
// follows them. Nothing but the standard library is used, so the check can run before
// anything else is loaded.
#ifndef FENNICK_PLATFORM_APP_ROOTOWNEDCHECK_H
#define FENNICK_PLATFORM_APP_ROOTOWNEDCHECK_H

#include <string>
#include <vector>

namespace platform {
namespace app {

// "" when `path` (absolute) is safe to run as root: every folder from "/" down, every link
// on the way and the file itself are owned by root and writable by nobody else (a folder
// with the sticky bit, such as /tmp, may be writable by all: its entries can be renamed
// or removed only by their owners, so root's stay root's). A path that does not exist is
// safe when nobody but root could create it. Otherwise one line saying what is wrong.
std::string RootOwnedComplaint(const std::string& path);

// The first complaint of the paths, or "".
std::string RootOwnedComplaint(const std::vector<std::string>& paths);

// "" when the folder `folder` (absolute) and everything below it is safe to run as root:
// the folder as above, then every entry below it, links followed to what they name (the
// link, what it names and every folder on the way checked as above; a folder reached
// through a link is walked in turn). A missing `folder` is a complaint; a link below it
// naming nothing is not (nothing can be loaded through it). `skipped` names entries,
// relative to `folder` ("MacOS/Log"), left out with all below them. The walk ends with a
// complaint past 64 levels of folders or 20000 entries; a folder reached twice (a link
// back up) is walked once.
std::string RootOwnedTreeComplaint(const std::string& folder, const std::vector<std::string>& skipped = {});

}  // namespace app
}  // namespace platform

#endif
