// Included by exactly one file of each Qt program (its main), in sanitizer builds only:
// the offscreen platform plugin never frees the screen it adds at start-up, and on a
// real X display the platform plugin's session-bus connection keeps a buffer of libdbus
// to the end; sound played through Qt's multimedia backend leaves a buffer of its glib
// (allocated by glib itself, whose frames carry no further stack). The leak checker is
// told about those, and only those.
//
// Qt also ends threads of its own only at exit, from the destructors of its global
// objects: its D-Bus connection thread and the threads of its global pool (which
// QtConcurrent uses). Their wait returns before such a thread has run its thread-exit
// cleanup, which drops Qt's per-thread data; QtCore deletes the key of that cleanup a
// moment later, at the end of the exit, and a thread that has not got that far by then
// never frees its data: a block of 120 bytes "allocated in QThread::QThread(QObject*)",
// which the leak checker reports whenever no stale copy of its address is left to
// find. Nothing is suppressed for it, since the program's own threads leave the same
// record: the exit waits instead, after those destructors and before QtCore's own,
// until Qt's threads are gone (2 seconds at most).
#ifndef FENNICK_QTLEAKSUPPRESSIONS_H
#define FENNICK_QTLEAKSUPPRESSIONS_H

#if defined(__SANITIZE_ADDRESS__)
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QOffscreenIntegration\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}

namespace fennick_leak_check {

// Whether a thread that Qt ends at exit is still there: named after its object by Qt.
// A thread that ends while it is looked at simply is not there.
inline bool QtExitThreadsRun()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return false;
    bool found = false;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        char path[sizeof "/proc/self/task//comm" + sizeof task->d_name];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", task->d_name);
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char name[32] = {};
        const ssize_t got = read(fd, name, sizeof name - 1);
        close(fd);
        if (got <= 0)
            continue;
        name[std::strcspn(name, "\n")] = '\0';
        found = found || std::strcmp(name, "QDBusConnection") == 0 || std::strcmp(name, "Thread (pooled)") == 0;
    }
    closedir(tasks);
    return found;
}

inline void AwaitQtExitThreads()
{
    const timespec millisecond = {0, 1000 * 1000};
    for (int waited = 0; waited < 2000 && QtExitThreadsRun(); ++waited)
        nanosleep(&millisecond, nullptr);
}

// Registered before main, once QtCore has made its own exit steps: run at exit after
// the destructors of the global objects made while the program ran (Qt's D-Bus manager,
// the global pool) and before QtCore's.
const int g_awaitQtExitThreads = std::atexit(&AwaitQtExitThreads);

}  // namespace fennick_leak_check
#endif

#endif
