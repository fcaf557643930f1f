/*
 * Walks a path from "/" one component at a time with lstat, giving each folder, link and final
 * entry the same owner and permission test. Link targets are spliced into the queue of components
 * still to come, so the folders they name are tested too. An empty string means no complaint, and
 * the first complaint found ends the work. The tree check keeps a stack of folders, runs the whole
 * path check again from "/" for each entry, and then uses stat to decide whether to descend.
 */
#include "RootOwnedCheck.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

namespace platform {
namespace app {

namespace {

// Links followed on one path before giving up, as the kernel's own limit.
constexpr int kMaxLinks = 40;
// Bounds of a folder's walk: far beyond any bundle, short of a hang.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxEntries = 20000;

// Empty parts vanish, so "/usr//lib/" gives usr, lib. "." and ".." are kept for the caller, since
// ".." can only be resolved once the links before it are.
std::deque<std::string> Split(const std::string& path)
{
    std::deque<std::string> parts;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        if (end > begin)
            parts.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// "/usr/lib" gives "/usr"; "/usr" has its only slash at 0 and gives "/", as does "/" itself, so
// ".." stays at the root.
std::string Parent(const std::string& path)
{
    const size_t cut = path.rfind('/');
    return cut == 0 || cut == std::string::npos ? "/" : path.substr(0, cut);
}

std::string Describe(const std::string& path, const struct stat& st, const std::string& what)
{
    char mode[16];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return path + " " + what + " (owner uid " + std::to_string(st.st_uid) + ", mode " + mode + ")";
}

// Someone other than root may change the entry (or, for a folder, its entries).
const char* Weakness(const struct stat& st)
{
    // Ownership is tested before the exemptions below: an owner can change the permission bits at
    // will, so another user's link or sticky folder is refused too.
    if (st.st_uid != 0)
        return "is not owned by root";
    if (S_ISLNK(st.st_mode))
        return nullptr;   // a link's own permission bits mean nothing
    // A sticky folder owned by root (/tmp): others may add entries but cannot rename or
    // remove the ones that are root's, and every entry passed below is checked itself.
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        return nullptr;
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return "is writable by users other than root";
    return nullptr;
}

}  // namespace

std::string RootOwnedComplaint(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return "cannot tell where " + (path.empty() ? std::string("the program") : path) + " lies";
    std::deque<std::string> pending = Split(path);
    // `current` is the checked, link-free folder reached so far and `folder` its stat; the two
    // must change together, because the missing-name case below judges `folder`.
    std::string current = "/";
    struct stat folder;
    if (lstat("/", &folder) != 0)
        return std::string("/: ") + std::strerror(errno);
    if (const char* weak = Weakness(folder))
        return Describe("/", folder, weak);

    int links = 0;
    while (!pending.empty()) {
        const std::string part = pending.front();
        pending.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            // `current` holds no link, so its parent is the one already checked.
            current = Parent(current);
            lstat(current.c_str(), &folder);
            continue;
        }
        const std::string next = Join(current, part);
        struct stat st;
        if (lstat(next.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return next + ": " + std::strerror(errno);
            // Missing: safe while nobody else may create it (a sticky folder does not
            // stop anybody from making a new name).
            if (folder.st_mode & (S_IWGRP | S_IWOTH))
                return Describe(current, folder, "lets users other than root create " + part);
            return std::string();
        }
        if (const char* weak = Weakness(st))
            return Describe(next, st, weak);
        if (S_ISLNK(st.st_mode)) {
            // Counted over the whole path, so two links naming each other end here at the 41st.
            if (++links > kMaxLinks)
                return next + ": too many links";
            // The extra byte reveals a target longer than lstat said: readlink then fills the
            // buffer, and the link is refused instead of being used cut short. A link that reports
            // size 0 gets room for 4096 bytes.
            std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
            const ssize_t length = readlink(next.c_str(), &target[0], target.size());
            if (length <= 0 || static_cast<size_t>(length) >= target.size())
                return next + ": unreadable link";
            target.resize(static_cast<size_t>(length));
            // The target goes in front of what is left: with /opt/app -> /srv/v2 and bin pending,
            // the queue becomes srv, v2, bin and the walk restarts at "/". A relative target goes
            // on from `current`, the folder holding the link.
            std::deque<std::string> spliced = Split(target);
            spliced.insert(spliced.end(), pending.begin(), pending.end());
            pending.swap(spliced);
            if (target[0] == '/') {
                current = "/";
                lstat("/", &folder);
            }
            continue;
        }
        if (!pending.empty() && !S_ISDIR(st.st_mode))
            return next + " is not a folder";
        current = next;
        folder = st;
    }
    return std::string();
}

std::string RootOwnedComplaint(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::string complaint = RootOwnedComplaint(path);
        if (!complaint.empty())
            return complaint;
    }
    return std::string();
}

std::string RootOwnedTreeComplaint(const std::string& folder, const std::vector<std::string>& skipped)
{
    std::string complaint = RootOwnedComplaint(folder);
    if (!complaint.empty())
        return complaint;
    struct stat st;
    // The path check accepts a missing folder that only root could create, so absence has to be
    // caught here.
    if (stat(folder.c_str(), &st) != 0)
        return folder + (errno == ENOENT ? std::string(" is missing") : ": " + std::string(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return folder + " is not a folder";

    // Device and inode identify a folder whatever path led to it; the start goes in first so that
    // a link back to it is not walked again.
    std::set<std::pair<dev_t, ino_t>> walked{{st.st_dev, st.st_ino}};
    struct Pending {
        std::string path;
        std::string relative;
        int depth;
    };
    std::vector<Pending> pending{{folder, std::string(), 0}};
    size_t entries = 0;
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        DIR* dir = opendir(current.path.c_str());
        if (dir == nullptr)
            return current.path + ": " + std::strerror(errno);
        std::vector<std::string> names;
        while (const struct dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string relative = current.relative.empty() ? name : current.relative + "/" + name;
            // An exact match on the path below `folder`. A skipped folder never reaches the stack,
            // so nothing below it is seen through this name.
            if (std::find(skipped.begin(), skipped.end(), relative) != skipped.end())
                continue;
            if (++entries > kMaxEntries)
                return folder + " holds too many entries to check";
            const std::string path = Join(current.path, name);
            complaint = RootOwnedComplaint(path);
            if (!complaint.empty())
                return complaint;
            if (stat(path.c_str(), &st) != 0) {
                if (errno == ENOENT)
                    continue;   // a link naming nothing, where only root could put something
                return path + ": " + std::strerror(errno);
            }
            if (!S_ISDIR(st.st_mode) || !walked.insert({st.st_dev, st.st_ino}).second)
                continue;
            // The start has depth 0, so a folder at depth 64 is still walked and one at 65 is a
            // complaint.
            if (current.depth + 1 > kMaxDepth)
                return path + " lies too deep to check";
            pending.push_back({path, relative, current.depth + 1});
        }
    }
    return std::string();
}

}  // namespace app
}  // namespace platform
