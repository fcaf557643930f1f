// The thumbnail decoding program. The main program, which runs as root, starts it
// without privileges (as "nobody", with no groups) and hands it found files'
// bytes one at a time on its standard input; it greets when it is ready and answers
// each request with the scaled picture on its standard output (ThumbnailFrames.h). It takes no argument and no path, writes no
// file, and ends at the end of its input or at the first request it cannot take.
//
// Before it reads a found file's first byte it is not dumpable, has loaded every picture
// reader it uses, and has confined itself for good (ThumbnailerConfinement.h): from then
// on it opens no file and starts no process.
#include "ThumbnailDecode.h"
#include "ThumbnailFrames.h"
#include "ThumbnailerConfinement.h"

#ifdef THUMBNAILER_TEST_FAULTS
#include "ThumbnailerTestFaults.h"
#endif

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <csignal>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A decoding that runs this long ends the program, also when nobody waits for it any
// more; the main program gives up on a tile much sooner.
constexpr unsigned kSelfBoundSeconds = 60;
// The address space a decoding may use: declared sizes are bounded before decoding, and
// whatever a reader allocates on top of that ends here instead of on the machine.
constexpr rlim_t kAddressSpaceBytes = rlim_t(3) << 30;
// Free memory the program keeps between requests rather than giving it back.
constexpr int kKeptHeapBytes = 32 << 20;
// Descriptors: its socket, /dev/null, one event descriptor per thread and the odd file a
// library opens while it loads. Nothing a picture does needs more.
constexpr rlim_t kOpenFiles = 32;
// Threads Qt's pool may run for conversions and scaling; each has an event descriptor,
// so the pool must stay well inside kOpenFiles on a machine of any size.
constexpr int kPoolThreads = 4;
// Processes and threads. The kernel counts every task of the user ("nobody" is shared
// with other programs of the machine), not only this program's: the decoder itself needs
// its main thread, kPoolThreads and the threads of a codec (AVIF and HEIF readers start
// some), and the rest leaves room for other programs of that user, while a decoder gone
// wrong cannot fill the machine with processes. A thread it cannot start costs the tile.
constexpr rlim_t kProcesses = 64;
// Processor time. The limit is over the program's life, not per request: before each
// decoding the soft limit is set to what has been used plus kTileCpuSeconds (a picture
// that spins past it ends the program by SIGXCPU), and the hard limit, which the program
// can never raise, caps its whole life. A program that has used so much that the next
// request might not get its share answers the current one and ends; the main program
// starts a new one for the next tile.
constexpr rlim_t kTileCpuSeconds = 5;
constexpr rlim_t kLifeCpuSeconds = 60;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define THUMBNAILER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define THUMBNAILER_SANITIZED 1
#endif
#endif

// An ending in a signal the program may be sent by the kernel (its processor time, its
// own alarm) that the default action would not end: see EndOnLimitSignals.
[[noreturn]] void EndOnSignal(int signal) { ::_exit(128 + signal); }

// The main program may start the decoder as the first process of a process namespace
// of its own, so that whatever the decoder starts ends with it. The kernel does not
// deliver a signal whose action is the default to such a process; the limits' signals
// get a handler that ends the program as the default action would have.
void EndOnLimitSignals()
{
    if (::getpid() != 1)
        return;
    struct sigaction action = {};
    action.sa_handler = EndOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGXCPU, SIGALRM})
        ::sigaction(signal, &action, nullptr);
}

// Reads exactly `size` bytes; false at the end of the input or on an error.
bool ReadFull(char* data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteFull(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Sets the limits of `resource` to `soft` and `hard` (both no higher than the hard limit
// it has now); false when it cannot.
bool Limit(int resource, rlim_t soft, rlim_t hard)
{
    struct rlimit now;
    if (::getrlimit(resource, &now) != 0)
        return false;
    if (now.rlim_max != RLIM_INFINITY && now.rlim_max < hard)
        hard = now.rlim_max;
    const struct rlimit wanted = {std::min(soft, hard), hard};
    return ::setrlimit(resource, &wanted) == 0;
}

// Whole seconds of processor time used so far, rounded up.
rlim_t CpuSecondsUsed()
{
    struct rusage usage;
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return kLifeCpuSeconds;
    const long long micros = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
                             usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return static_cast<rlim_t>((micros + 999999) / 1000000);
}

// The processor time the program may use over its life: kLifeCpuSeconds, or less when it
// was started with less.
rlim_t CpuSecondsOfLife()
{
    struct rlimit now;
    if (::getrlimit(RLIMIT_CPU, &now) != 0)
        return 0;
    return now.rlim_max == RLIM_INFINITY ? kLifeCpuSeconds : std::min(now.rlim_max, kLifeCpuSeconds);
}

// True when the program's life has room for one more decoding.
bool RoomForOneDecoding() { return CpuSecondsUsed() + kTileCpuSeconds <= CpuSecondsOfLife(); }

// Gives the next decoding its share of processor time; false when the program's life
// has not that much left.
bool AllowOneDecoding()
{
    return RoomForOneDecoding() &&
           Limit(RLIMIT_CPU, CpuSecondsUsed() + kTileCpuSeconds, kLifeCpuSeconds);
}

// False when a limit could not be set: the program does not run without them.
bool LimitThisProcess()
{
    bool limited = Limit(RLIMIT_CORE, 0, 0) && Limit(RLIMIT_NOFILE, kOpenFiles, kOpenFiles) &&
                   Limit(RLIMIT_NPROC, kProcesses, kProcesses) &&
                   Limit(RLIMIT_CPU, kTileCpuSeconds, kLifeCpuSeconds);
#ifndef THUMBNAILER_SANITIZED
    limited = limited && Limit(RLIMIT_AS, kAddressSpaceBytes, kAddressSpaceBytes);
#endif
    // A main program that went away ends the next write with an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
    // Every request allocates and frees the same few hundred kilobytes; the C library
    // would hand them back to the system each time and fault them in again, which costs
    // more than the decoding. The memory stays with the program instead.
    mallopt(M_MMAP_THRESHOLD, kKeptHeapBytes / 2);
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
#endif
    return limited;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak check at the end of a sanitized run stops the program's threads from a
// process of its own and reads /proc: a confined decoder can do neither. Only this
// program, and only in a sanitized build, goes without it; everything else is checked.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv)
{
    // First thing: nothing of this process is open to another process of its user.
    if (!thumbnailconfinement::MakeNotDumpable())
        return 2;
    if (!LimitThisProcess())
        return 2;
    EndOnLimitSignals();
    QCoreApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(kPoolThreads);
    PrepareThumbnailReaders();
#ifdef THUMBNAILER_TEST_FAULTS
    PrepareTestFaults(argc, argv);
#endif
    const unsigned char confined = thumbnailconfinement::ConfineForGood();
    const QByteArray greeting = thumbnailframes::Greeting(confined);
    if (!WriteFull(greeting.constData(), static_cast<size_t>(greeting.size())))
        return 2;
    for (;;) {
        char header[thumbnailframes::kRequestHeaderBytes];
        if (!ReadFull(header, sizeof header))
            return 0;
        uint32_t length = 0;
        if (!thumbnailframes::ParseRequestHeader(header, &length))
            return 2;
        QByteArray bytes(static_cast<int>(length), Qt::Uninitialized);
        if (!ReadFull(bytes.data(), length))
            return 0;
        if (!AllowOneDecoding())
            return 2;
#ifdef THUMBNAILER_TEST_FAULTS
        if (ActOnTestFault(bytes))
            continue;
#endif
        ::alarm(kSelfBoundSeconds);
        const QImage picture = DecodeThumbnail(bytes);
        ::alarm(0);
        const QByteArray reply = thumbnailframes::Reply(picture);
        if (reply.isEmpty() || !WriteFull(reply.constData(), static_cast<size_t>(reply.size())))
            return 2;
        // Answered; one whose life would not cover another decoding ends now.
        if (!RoomForOneDecoding())
            return 0;
    }
}
