#include "RootOwnedCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

namespace platform {
namespace app {

namespace {

// Links followed on one path before giving up, as the kernel's own limit.
constexpr int kMaxLinks = 40;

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
            if (++links > kMaxLinks)
                return next + ": too many links";
            std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
            const ssize_t length = readlink(next.c_str(), &target[0], target.size());
            if (length <= 0 || static_cast<size_t>(length) >= target.size())
                return next + ": unreadable link";
            target.resize(static_cast<size_t>(length));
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

}  // namespace app
}  // namespace platform
