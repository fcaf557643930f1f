#include "ThumbnailerTestFaults.h"

#include "ThumbnailFrames.h"

#include <QImage>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Put(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

QByteArray Header(quint32 width, quint32 height, quint32 bytes)
{
    QByteArray out;
    Put(out, width);
    Put(out, height);
    Put(out, bytes);
    return out;
}

void Send(const QByteArray& data)
{
    const char* at = data.constData();
    size_t left = static_cast<size_t>(data.size());
    while (left > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, at, left);
        if (put <= 0)
            std::_Exit(3);
        at += put;
        left -= static_cast<size_t>(put);
    }
}

[[noreturn]] void Hang()
{
    for (;;)
        ::pause();
}

// A 1 x 1 picture whose colour is `error` (0: the call succeeded).
void SendError(int error)
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xff000000u | (static_cast<unsigned>(error) & 0xffffffu));
    Send(thumbnailframes::Reply(picture));
}

int TryOpen(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int TryFork()
{
    const pid_t child = ::fork();
    if (child < 0)
        return errno;
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return 0;
}

int TryExec()
{
    // Only reached when execve fails; the program would be replaced otherwise.
    char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
    char* const envp[] = {nullptr};
    ::execve("/bin/true", argv, envp);
    return errno;
}

int TrySocket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int TryThread()
{
    int ran = 0;
    try {
        std::thread thread([&ran] { ran = 1; });
        thread.join();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    return ran == 1 ? 0 : -1;
}

int TryMkfifo(const QByteArray& path)
{
    return ::mkfifo(path.constData(), 0600) == 0 ? 0 : errno;
}

// Calls newer than the installed headers; their numbers are the same on every
// architecture.
constexpr long kSetxattrat = 463;
constexpr long kOpenTreeAttr = 467;

// Sets the attribute "user.fennick" on the file.
int TrySetxattrat(const QByteArray& path)
{
    static const char value[] = "forged";
    struct {
        uint64_t value;
        uint32_t size;
        uint32_t flags;
    } args = {reinterpret_cast<uintptr_t>(value), sizeof value - 1, 0};
    return ::syscall(kSetxattrat, AT_FDCWD, path.constData(), 0, "user.fennick", &args, sizeof args) == 0 ? 0 : errno;
}

int TryOpenTreeAttr(const QByteArray& path)
{
    const long fd = ::syscall(kOpenTreeAttr, AT_FDCWD, path.constData(), O_CLOEXEC, nullptr, 0);
    if (fd < 0)
        return errno;
    ::close(static_cast<int>(fd));
    return 0;
}

int TryShmget()
{
    const int id = ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (id < 0)
        return errno;
    ::shmctl(id, IPC_RMID, nullptr);
    return 0;
}

// Memory that could run code: mapped so, or made so afterwards.
int TryExecutableMemory()
{
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        const int error = errno;
        page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED)
            return -1;
        const int changed = ::mprotect(page, 4096, PROT_READ | PROT_EXEC) == 0 ? 0 : errno;
        ::munmap(page, 4096);
        return changed == 0 ? 0 : error;
    }
    ::munmap(page, 4096);
    return 0;
}

int TryInotify(const QByteArray& path)
{
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::inotify_add_watch(fd, path.constData(), IN_OPEN) < 0 ? errno : 0;
    ::close(fd);
    return error;
}

}  // namespace

void PrepareTestFaults(int argc, char** argv)
{
    const char prefix[] = "--escaping-child=";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dumpable") == 0)
            ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) != 0)
            continue;
        const pid_t child = ::fork();
        if (child == 0) {
            // Its own session, and then an orphan: nothing of the decoder's group and no
            // child of the decoder's.
            ::setsid();
            if (::fork() != 0)
                ::_exit(0);
            ::prctl(PR_SET_NAME, argv[i] + sizeof prefix - 1, 0, 0, 0);
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            // Bounded, so that a failed test leaves nothing behind for long.
            ::alarm(120);
            for (;;)
                ::pause();
        }
        if (child > 0)
            ::waitpid(child, nullptr, 0);
    }
}

bool ActOnTestFault(const QByteArray& bytes)
{
    if (!bytes.startsWith("FAULT:"))
        return false;
    const QByteArray fault = bytes.mid(6).trimmed();
    const QByteArray ten(400, '\x7f');
    if (fault == "abort") {
        std::abort();
    } else if (fault == "hang") {
        Hang();
    } else if (fault == "spin") {
        // Burns processor time, as a reader caught in a loop would, without end.
        for (volatile unsigned long spins = 0;; spins = spins + 1) {
        }
    } else if (fault == "silent-exit") {
        std::_Exit(0);
    } else if (fault == "huge") {
        // A picture far beyond the tile, announced and then never sent.
        Send(Header(4000, 3000, 4000u * 3000u * 4u));
        Hang();
    } else if (fault == "wrong-count") {
        Send(Header(10, 10, 399) + ten.left(399));
    } else if (fault == "short-then-exit") {
        Send(Header(10, 10, 400) + ten.left(100));
        std::_Exit(0);
    } else if (fault == "identity") {
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, 0xff000000u | (::getuid() & 0xffffffu));
        picture.setPixel(1, 0, 0xff000000u | (::getgid() & 0xffffffu));
        Send(thumbnailframes::Reply(picture));
    } else if (fault.startsWith("try-open ")) {
        SendError(TryOpen(fault.mid(9)));
    } else if (fault.startsWith("try-mkfifo ")) {
        SendError(TryMkfifo(fault.mid(11)));
    } else if (fault == "try-fork") {
        SendError(TryFork());
    } else if (fault == "try-exec") {
        SendError(TryExec());
    } else if (fault == "try-socket") {
        SendError(TrySocket());
    } else if (fault == "try-dumpable") {
        SendError(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0 ? 0 : errno);
    } else if (fault == "try-thread") {
        SendError(TryThread());
    } else if (fault.startsWith("try-setxattrat ")) {
        SendError(TrySetxattrat(fault.mid(15)));
    } else if (fault.startsWith("try-open-tree-attr ")) {
        SendError(TryOpenTreeAttr(fault.mid(19)));
    } else if (fault == "try-exec-memory") {
        SendError(TryExecutableMemory());
    } else if (fault == "try-shmget") {
        SendError(TryShmget());
    } else if (fault.startsWith("try-inotify ")) {
        SendError(TryInotify(fault.mid(12)));
    } else if (fault == "extra-bytes") {
        Send(Header(10, 10, 400) + ten + QByteArray(16, '\x01'));
    } else {
        return false;
    }
    return true;
}
