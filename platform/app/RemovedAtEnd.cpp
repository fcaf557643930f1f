#include "RemovedAtEnd.h"

#include "TemporaryFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace app {
namespace {

const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A folder made, kept where a signal handler reaches it without allocating: the folder
// it lies in and its name, and the process that made it.
struct Made {
    char parent[PATH_MAX];
    char name[NAME_MAX + 1];
    pid_t owner;
    std::atomic<bool> held;
};
constexpr int kMost = 4;
Made g_made[kMost];
std::mutex g_lock;   // for making, never taken by the removal

// Removes `name` in the folder `parent` with everything below it, never following a link
// (a link is removed, not what it names). Only system calls that may be made in a signal
// handler.
void RemoveTreeAt(int parent, const char* name, int depth)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    // Entries removed while the folder is read may make the reading skip others: read it
    // again from the start until a pass removes nothing.
    for (int pass = 0, removed = 1; removed != 0 && pass < 8 && depth < 32; ++pass) {
        removed = 0;
        ::lseek(fd, 0, SEEK_SET);
        alignas(struct dirent64) char buffer[4096];
        for (;;) {
            const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const struct dirent64* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* entryName = entry->d_name;
                if (std::strcmp(entryName, ".") == 0 || std::strcmp(entryName, "..") == 0)
                    continue;
                if (entry->d_type == DT_DIR || (::unlinkat(fd, entryName, 0) != 0 && errno == EISDIR))
                    RemoveTreeAt(fd, entryName, depth + 1);
                removed = 1;
            }
        }
    }
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void RemoveAll()
{
    const pid_t self = ::getpid();
    for (Made& made : g_made) {
        // Not in a child that was forked and not yet replaced by another program.
        if (made.owner != self || !made.held.exchange(false))
            continue;
        const int parent = ::open(made.parent, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0)
            continue;
        RemoveTreeAt(parent, made.name, 0);
        ::close(parent);
    }
}

void OnEndSignal(int signal)
{
    const int saved = errno;
    RemoveAll();
    // The handler was reset on entry: the signal, raised again, ends the process as it
    // would have without us once the handler returns.
    ::raise(signal);
    errno = saved;
}

void RemoveAtEnd()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit(&RemoveAll);
        for (const int signal : kEndSignals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = &OnEndSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

}  // namespace

std::string MakeFolderRemovedAtEnd(const std::string& base, const std::string& prefix, std::string* why)
{
    std::lock_guard<std::mutex> guard(g_lock);
    Made* slot = nullptr;
    for (Made& made : g_made) {
        if (!made.held && slot == nullptr)
            slot = &made;
    }
    std::string pattern = base + "/" + prefix + "XXXXXX";
    const size_t cut = pattern.rfind('/');
    if (slot == nullptr || prefix.find('/') != std::string::npos || pattern.size() >= sizeof slot->parent ||
        pattern.size() - cut > sizeof slot->name) {
        *why = base + "/" + prefix + ": no folder of the process's own to be made there";
        return std::string();
    }
    if (::mkdtemp(&pattern[0]) == nullptr) {
        *why = base + ": " + std::strerror(errno);
        return std::string();
    }
    if (!IsPrivateMemoryFolder(pattern, ::geteuid())) {
        ::rmdir(pattern.c_str());
        *why = pattern + ": not a private folder in memory";
        return std::string();
    }
    std::memcpy(slot->parent, pattern.data(), cut);
    slot->parent[cut] = '\0';
    std::strcpy(slot->name, pattern.c_str() + cut + 1);
    slot->owner = ::getpid();
    slot->held = true;
    RemoveAtEnd();
    return pattern;
}

}  // namespace app
}  // namespace platform
