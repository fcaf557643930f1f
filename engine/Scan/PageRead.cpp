#include "PageRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ReadDamage.h"

namespace tw {

namespace {

int PreadAll(int fd, unsigned char* out, size_t n, long long pos) {
    ssize_t got = -1;
    do {
        got = pread(fd, out, n, static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<int>(got);
}

// Refused pages in a row after which the rest of a request goes to the tolerant reader
// at once: a long dead stretch is its to pass over quickly.
constexpr int kDeadRun = 16;

// The state of one request read again.
struct Reread {
    const PlainRead& plain;
    const TolerantRead& tolerant;
    bool anyGood = false;
    bool anyBad = false;
    bool ended = false;   // the source ended inside the request
    bool failed = false;  // a read failed for another reason than unreadable sectors
    int refusedRun = 0;   // pages refused in a row
};

// Reads [pos, pos + n) into out: whole when the source delivers it, else halved at a page
// boundary down to single pages, a refused page through the tolerant reader. The bytes
// placed (zeros where nothing could be read); fewer when the source ends.
unsigned ReadSpan(Reread& r, long long pos, unsigned char* out, unsigned n) {
    if (r.ended || r.failed || n == 0) return 0;
    const long long pageEnd = pos - pos % kRereadPage + kRereadPage;
    const bool onePage = pos + static_cast<long long>(n) <= pageEnd;
    if (r.refusedRun < kDeadRun) {
        const int got = r.plain(pos, out, n);
        if (got == 0) {
            r.ended = true;
            return 0;
        }
        if (got > 0) {
            r.anyGood = true;
            r.refusedRun = 0;
            const unsigned have = static_cast<unsigned>(got);
            // A short read stops where the source ends or where a later part failed:
            // the rest is read on its own.
            if (have >= n) return n;
            return have + ReadSpan(r, pos + have, out + have, n - have);
        }
        if (!onePage) {
            // Halves on a page boundary; the left one first, so pages come in order.
            long long mid = pos + n / 2;
            mid -= mid % kRereadPage;
            if (mid <= pos) mid = pageEnd;
            const unsigned left = static_cast<unsigned>(mid - pos);
            const unsigned a = ReadSpan(r, pos, out, left);
            if (a < left) return a;
            return a + ReadSpan(r, mid, out + left, n - left);
        }
    }
    const unsigned long long before = ThreadUnreadableBytes();
    const int got = r.tolerant(pos, out, n);
    if (got < 0 && ThreadUnreadableBytes() == before) {
        // Not unreadable sectors: the read fails as a whole.
        r.failed = true;
        return 0;
    }
    if (got < 0) {
        // Not one sector of it: zeros, counted by the tolerant reader.
        memset(out, 0, n);
        r.anyBad = true;
        r.refusedRun += static_cast<int>((n + kRereadPage - 1) / kRereadPage);
        return n;
    }
    if (got > 0) {
        r.anyGood = true;
        r.refusedRun = 0;
    }
    if (static_cast<unsigned>(got) < n) r.ended = true;
    return static_cast<unsigned>(got);
}

}  // namespace

DirectPages::DirectPages(int fd) : m_fd(fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    m_direct = open(self.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
}

DirectPages::~DirectPages() {
    if (m_direct >= 0) close(m_direct);
    free(m_buffer);
}

int DirectPages::Read(long long pos, unsigned char* out, unsigned n) {
    if (pos < 0) return -1;
    const long long base = pos - pos % kRereadPage;
    const unsigned skip = static_cast<unsigned>(pos - base);
    const unsigned long long span = (skip + static_cast<unsigned long long>(n) + kRereadPage - 1) / kRereadPage * kRereadPage;
    if (m_direct >= 0 && span <= kLargestDirect && span > m_capacity) {
        void* grown = nullptr;
        if (posix_memalign(&grown, kRereadPage, static_cast<size_t>(span)) == 0) {
            free(m_buffer);
            m_buffer = static_cast<unsigned char*>(grown);
            m_capacity = static_cast<unsigned>(span);
        }
    }
    if (m_direct >= 0 && span <= m_capacity) {
        const int got = PreadAll(m_direct, m_buffer, static_cast<size_t>(span), base);
        if (got >= 0) {
            const unsigned have = static_cast<unsigned>(got) > skip ? static_cast<unsigned>(got) - skip : 0;
            const unsigned take = have < n ? have : n;
            memcpy(out, m_buffer + skip, take);
            return static_cast<int>(take);
        }
        if (errno != EINVAL) return -1;
        // Direct I/O refused after all (alignment, the file system): plain reads.
        close(m_direct);
        m_direct = -1;
    }
    return PreadAll(m_fd, out, n, pos);
}

int ReadInPages(long long pos, unsigned char* out, unsigned size, const PlainRead& plain,
                const TolerantRead& tolerant) {
    if (!out || pos < 0) return -1;
    Reread r{plain, tolerant};
    const unsigned done = ReadSpan(r, pos, out, size);
    if (r.failed) return -1;
    return r.anyGood || !r.anyBad ? static_cast<int>(done) : -1;
}

}  // namespace tw
