#include "ThumbnailDecoderProcess.h"

#include "LoginUserProcess.h"
#include "ThumbnailFrames.h"
#include "UserFolders.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::mutex g_programMutex;
QString g_program;
std::atomic<int> g_tileBoundMs{0};
QStringList g_testArguments;   // under g_programMutex

QString Program()
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    return g_program.isEmpty() ? platform::ApplicationDir() + QStringLiteral("/Thumbnailer") : g_program;
}

QStringList TestArguments()
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    return g_testArguments;
}

// A null-terminated array of C strings that stays valid as long as this object.
class CStrings {
public:
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            m_bytes.push_back(text.toLocal8Bit());
        for (QByteArray& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    char* const* data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char*> m_pointers;
};

static_assert(ThumbnailDecoderProcess::kConfinedByLandlock == thumbnailframes::kConfinedByLandlock &&
                  ThumbnailDecoderProcess::kConfinedBySeccomp == thumbnailframes::kConfinedBySeccomp,
              "the greeting's confinement bits");

std::atomic<bool> g_confinementNoted{false};
std::atomic<bool> g_namespaceRefusalNoted{false};

// The child's side of StartInPidNamespace, in a copy of this process made by a raw
// clone: the C library does not know it exists, so only raw system calls are made, and
// nothing returns. It leads a session of its own with default signals, has the socket
// as its standard input and output and /dev/null for its errors, closes everything
// else and executes the program.
[[noreturn]] void BecomeDecoder(int socket, const char* path, char* const* argv, char* const* envp)
{
    // The kernel's struct sigaction: handler, flags, restorer, mask.
    struct KernelSigaction {
        unsigned long handler, flags, restorer, mask;
    } defaults = {0, 0, 0, 0};
    for (int signal = 1; signal < 65; ++signal)
        if (signal != SIGKILL && signal != SIGSTOP)
            ::syscall(SYS_rt_sigaction, signal, &defaults, nullptr, sizeof defaults.mask);
    const unsigned long none = 0;
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, sizeof none);
    if (::syscall(SYS_setsid) < 0)
        ::syscall(SYS_exit_group, 127);
    // Above the standard descriptors first, in case the socket is one of them.
    const long high = ::syscall(SYS_fcntl, socket, F_DUPFD, 3);
    const long null = ::syscall(SYS_openat, AT_FDCWD, "/dev/null", O_WRONLY, 0);
    if (high < 0 || null < 0 || ::syscall(SYS_dup3, high, STDIN_FILENO, 0) < 0 ||
        ::syscall(SYS_dup3, high, STDOUT_FILENO, 0) < 0 ||
        (null != STDERR_FILENO && ::syscall(SYS_dup3, null, STDERR_FILENO, 0) < 0))
        ::syscall(SYS_exit_group, 127);
    if (::syscall(SYS_close_range, STDERR_FILENO + 1, ~0u, 0) < 0)
        for (int fd = STDERR_FILENO + 1; fd < 65536; ++fd)
            ::syscall(SYS_close, fd);
    ::syscall(SYS_chdir, "/");
    ::syscall(SYS_execve, path, argv, envp);
    ::syscall(SYS_exit_group, 127);
    __builtin_unreachable();
}

// Starts the decoder as the first process of a new process namespace, so that the
// kernel ends every process in it, also one that left the decoder's session, when the
// decoder ends; and in an IPC namespace of its own, so that it shares no System V
// shared memory, semaphores or message queues with the machine, nor leaves any behind.
// Needs root; the process id, or -1 (errno set) when it could not.
pid_t StartInPidNamespace(int socket, const char* path, char* const* argv, char* const* envp)
{
    // No signal handler of ours may run in the copy.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const long pid = ::syscall(SYS_clone, CLONE_NEWPID | CLONE_NEWIPC | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (pid == 0)
        BecomeDecoder(socket, path, argv, envp);
    const int error = errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return static_cast<pid_t>(pid);
}

pid_t Spawn(int socket, const char* path, char* const* argv, char* const* envp, int* error)
{
    // The decoder gets the socket as its standard input and output, nothing for its
    // errors and no other descriptor of this process (raw disks among them); it runs in
    // a session of its own, away from any terminal of ours, with default signals.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    ::posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    *error = ::posix_spawn(&pid, path, &actions, &attributes, argv, envp);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    return *error == 0 ? pid : -1;
}

// The value of one "Name:" line of a /proc/PID/status text; empty when it has none.
QByteArray StatusField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name) && line.size() > name.size() && line.at(name.size()) == ':')
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

}  // namespace

QString ThumbnailDecoderProcess::WhyNotTrusted(pid_t pid, int confinement)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/status";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("its state cannot be read");
    struct stat owner;
    const bool known = ::fstat(fd, &owner) == 0;
    QByteArray status;
    char buffer[4096];
    for (ssize_t got; status.size() < 65536 && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        status.append(buffer, static_cast<int>(got));
    }
    ::close(fd);
    // A process that attached before the decoder made itself not dumpable stays attached
    // and can steer it; one that made it stay dumpable can attach at any time.
    if (StatusField(status, "TracerPid") != "0")
        return QStringLiteral("another process traces it");
    // A process that is not dumpable has its /proc entries owned by root.
    if (!known || owner.st_uid != 0)
        return QStringLiteral("it is dumpable");
    if ((confinement & kConfinedBySeccomp) != 0 && StatusField(status, "Seccomp") != "2")
        return QStringLiteral("its seccomp filter is not in force");
    return QString();
}

ThumbnailDecoderProcess::ThumbnailDecoderProcess() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ThumbnailDecoderProcess::~ThumbnailDecoderProcess()
{
    End();
    if (m_wake >= 0)
        ::close(m_wake);
}

void ThumbnailDecoderProcess::SetProgram(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    g_program = path;
}

void ThumbnailDecoderProcess::SetArgumentsForTests(const QStringList& arguments)
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    g_testArguments = arguments;
}

void ThumbnailDecoderProcess::SetTileBoundForTests(int milliseconds) { g_tileBoundMs = std::max(0, milliseconds); }

void ThumbnailDecoderProcess::Cancel()
{
    m_cancelled = true;
    const uint64_t one = 1;
    if (m_wake >= 0 && ::write(m_wake, &one, sizeof one) < 0 && errno != EAGAIN)
        qWarning() << "Thumbnails: the decoder could not be woken:" << errno;
}

void ThumbnailDecoderProcess::Reset()
{
    m_cancelled = false;
    uint64_t count = 0;
    while (m_wake >= 0 && ::read(m_wake, &count, sizeof count) > 0) {
    }
}

void ThumbnailDecoderProcess::Prepare()
{
    if (m_socket < 0 && !m_cancelled)
        Start();
}

bool ThumbnailDecoderProcess::Start()
{
    const QString program = Program();
    platform::app::UnprivilegedCommand command;
    QString error;
    if (m_failedStarts >= kFailedStartsAllowed)
        error = QStringLiteral("%1 ended %2 times before it was ready").arg(program).arg(m_failedStarts);
    else if (!QFileInfo(program).isExecutable())
        error = QStringLiteral("%1 is missing").arg(program);
    else
        platform::app::PrepareUnprivileged(program, {}, &command, &error);
    if (!error.isEmpty()) {
        if (!m_startRefusedNoted)
            qWarning().noquote() << "Thumbnails: no decoder, found pictures keep their icons:" << error;
        m_startRefusedNoted = true;
        return false;
    }

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    CStrings argv(QStringList{command.program} + command.arguments + TestArguments());
    CStrings envp(command.environment.toStringList());
    const QByteArray path = command.program.toLocal8Bit();
    // As root, in a process namespace of its own: whatever it starts ends with it. A
    // process that is not root, or a kernel that refuses, starts it plainly; there the
    // decoder's own filter keeps it from starting processes once it runs, and End kills
    // its process group.
    pid_t pid = -1;
    int spawned = 0;
    if (::geteuid() == 0) {
        pid = StartInPidNamespace(pair[1], path.constData(), argv.data(), envp.data());
        const int error = errno;
        if (pid < 0 && !g_namespaceRefusalNoted.exchange(true))
            qWarning().noquote() << QStringLiteral("Thumbnails: no process namespace for the decoder (%1); what it "
                                                   "starts before it is confined may outlive it")
                                        .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    if (pid < 0)
        pid = Spawn(pair[1], path.constData(), argv.data(), envp.data(), &spawned);
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        qWarning() << "Thumbnails: the decoder could not be started:" << spawned;
        return false;
    }
    ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);
    m_socket = pair[0];
    m_pid = pid;
    m_fresh = true;
    return true;
}

void ThumbnailDecoderProcess::End()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    const pid_t pid = m_pid.exchange(0);
    if (pid <= 0)
        return;
    // The decoder leads a process group of its own, and as root a process namespace of
    // its own: whatever it may have started ends with it, also a process that left its
    // group (the kernel ends every process of a namespace whose first process ends).
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void ThumbnailDecoderProcess::NoteConfinement(int confinement)
{
    const bool landlock = (confinement & kConfinedByLandlock) != 0;
    const bool seccomp = (confinement & kConfinedBySeccomp) != 0;
    if ((landlock && seccomp) || g_confinementNoted.exchange(true))
        return;
    // Once in the program's life: every decoder runs on the same kernel.
    if (!landlock && !seccomp)
        qWarning() << "Thumbnails: the kernel has neither Landlock nor seccomp; the decoder runs unconfined, "
                      "only without privileges and within its limits";
    else
        qWarning().noquote() << QStringLiteral("Thumbnails: the kernel has no %1; the decoder is confined by %2 alone")
                                    .arg(landlock ? QStringLiteral("seccomp") : QStringLiteral("Landlock"),
                                         landlock ? QStringLiteral("Landlock") : QStringLiteral("seccomp"));
}

ThumbnailDecoderProcess::Io ThumbnailDecoderProcess::Wait(short events, Clock::time_point deadline)
{
    for (;;) {
        if (m_cancelled)
            return Io::Cancelled;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Io::Failed;
        struct pollfd fds[2] = {{m_socket, events, 0}, {m_wake, POLLIN, 0}};
        const int ready = ::poll(fds, m_wake >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR)
            return Io::Failed;
        if (m_cancelled)
            return Io::Cancelled;
        // Ready, closed or broken: the next call tells which.
        if (ready > 0 && fds[0].revents != 0)
            return Io::Done;
    }
}

ThumbnailDecoderProcess::Io ThumbnailDecoderProcess::Send(const char* data, size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        const ssize_t put = ::send(m_socket, data, size, MSG_NOSIGNAL);
        if (put > 0) {
            data += put;
            size -= static_cast<size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Io io = Wait(POLLOUT, deadline);
            if (io != Io::Done)
                return io;
        } else {
            return Io::Failed;
        }
    }
    return Io::Done;
}

ThumbnailDecoderProcess::Io ThumbnailDecoderProcess::Receive(char* data, size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        const ssize_t got = ::recv(m_socket, data, size, 0);
        if (got > 0) {
            data += got;
            size -= static_cast<size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Io io = Wait(POLLIN, deadline);
            if (io != Io::Done)
                return io;
        } else {
            return Io::Failed;   // the decoder ended before it had said everything
        }
    }
    return Io::Done;
}

ThumbnailDecoderProcess::Pending ThumbnailDecoderProcess::Peek() const
{
    char byte = 0;
    const ssize_t got = ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0)
        return Pending::Bytes;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Pending::Nothing;
    return Pending::Closed;
}

QImage ThumbnailDecoderProcess::Decode(const QByteArray& bytes, bool* cancelled)
{
    *cancelled = false;
    if (bytes.isEmpty() || bytes.size() > kThumbnailMaxFileBytes)
        return QImage();
    if (m_cancelled) {
        *cancelled = true;
        return QImage();
    }
    // A decoder that spoke out of turn, or went away, since the last tile is not asked
    // again. (One that has not greeted yet has its greeting waiting.)
    if (m_socket >= 0 && !m_fresh && Peek() != Pending::Nothing)
        End();
    if (m_socket < 0 && !Start())
        return QImage();
    if (m_fresh) {
        // A decoder that does not come up is no picture's doing: it is not counted
        // against this tile's bound, and after a few in a row none is started again.
        char greeting[thumbnailframes::kGreetingBytes];
        const Io io = Receive(greeting, sizeof greeting, Clock::now() + std::chrono::milliseconds(kStartBoundMs));
        if (io == Io::Cancelled) {
            End();
            *cancelled = true;
            return QImage();
        }
        unsigned char confinement = 0;
        if (io != Io::Done || !thumbnailframes::ParseGreeting(greeting, &confinement)) {
            ++m_failedStarts;
            qWarning() << "Thumbnails: the decoder ended before it was ready";
            End();
            return QImage();
        }
        // Nobody steers it: it gets no picture before that is seen from outside it.
        const QString untrusted = WhyNotTrusted(m_pid.load(), confinement);
        if (!untrusted.isEmpty()) {
            ++m_failedStarts;
            qWarning().noquote() << QStringLiteral("Thumbnails: the decoder is ended before its first picture: %1")
                                        .arg(untrusted);
            End();
            return QImage();
        }
        m_fresh = false;
        m_failedStarts = 0;
        m_confinement = confinement;
        NoteConfinement(confinement);
    }
    const int bound = g_tileBoundMs.load() > 0 ? g_tileBoundMs.load() : kTileBoundMs;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(bound);

    const char* fault = "it ended, or took too long";
    thumbnailframes::ReplyHeader reply;
    QByteArray pixels;
    const QByteArray header = thumbnailframes::RequestHeader(static_cast<uint32_t>(bytes.size()));
    Io io = Send(header.constData(), static_cast<size_t>(header.size()), deadline);
    if (io == Io::Done)
        io = Send(bytes.constData(), static_cast<size_t>(bytes.size()), deadline);
    char answer[thumbnailframes::kReplyHeaderBytes];
    if (io == Io::Done)
        io = Receive(answer, sizeof answer, deadline);
    if (io == Io::Done && !thumbnailframes::ParseReplyHeader(answer, &reply)) {
        io = Io::Failed;
        fault = "its answer does not fit a tile";
    }
    if (io == Io::Done) {
        pixels.resize(static_cast<int>(reply.bytes));
        io = Receive(pixels.data(), reply.bytes, deadline);
    }
    bool ended = false;
    if (io == Io::Done) {
        const Pending after = Peek();
        if (after == Pending::Bytes) {
            io = Io::Failed;
            fault = "it said more than it was asked for";
        }
        ended = after == Pending::Closed;
    }
    if (io == Io::Cancelled) {
        End();
        *cancelled = true;
        return QImage();
    }
    if (io == Io::Failed) {
        qWarning().noquote() << QStringLiteral("Thumbnails: the decoder failed on a picture (%1); the tile keeps "
                                               "its icon and the next one starts a new decoder")
                                    .arg(QLatin1String(fault));
        End();
        return QImage();
    }
    // One that answered and then ended keeps its answer; the next tile starts another.
    if (ended)
        End();
    return thumbnailframes::ReplyPicture(reply, pixels.constData());
}
