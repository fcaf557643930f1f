// The thumbnail decoding program. The main program, which runs as root, starts it
// without privileges (as the login user, or as "nobody") and hands it found files'
// bytes one at a time on its standard input; it greets when it is ready and answers
// each request with the scaled picture on its standard output (ThumbnailFrames.h). It takes no argument and no path, writes no
// file, and ends at the end of its input or at the first request it cannot take.
#include "ThumbnailDecode.h"
#include "ThumbnailFrames.h"

#ifdef THUMBNAILER_TEST_FAULTS
#include "ThumbnailerTestFaults.h"
#endif

#include <QCoreApplication>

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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define THUMBNAILER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define THUMBNAILER_SANITIZED 1
#endif
#endif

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

void LimitThisProcess()
{
    const struct rlimit none = {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
#ifndef THUMBNAILER_SANITIZED
    const struct rlimit space = {kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &space);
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
}

}  // namespace

int main(int argc, char** argv)
{
    LimitThisProcess();
    QCoreApplication app(argc, argv);
    if (!WriteFull(thumbnailframes::kGreeting, sizeof thumbnailframes::kGreeting))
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
    }
}
