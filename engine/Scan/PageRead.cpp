#include "PageRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tw {

namespace {

int PreadAll(int fd, unsigned char* out, size_t n, long long pos) {
    ssize_t got = -1;
    do {
        got = pread(fd, out, n, static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<int>(got);
}

}  // namespace

DirectPages::DirectPages(int fd) : m_fd(fd) {
    void* page = nullptr;
    if (posix_memalign(&page, kRereadPage, kRereadPage) != 0) return;
    m_page = static_cast<unsigned char*>(page);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    m_direct = open(self.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
}

DirectPages::~DirectPages() {
    if (m_direct >= 0) close(m_direct);
    free(m_page);
}

int DirectPages::Read(long long pos, unsigned char* out, unsigned n) {
    const long long base = pos - pos % kRereadPage;
    const unsigned skip = static_cast<unsigned>(pos - base);
    if (m_direct >= 0 && m_page && pos >= 0 && skip + n <= kRereadPage) {
        const int got = PreadAll(m_direct, m_page, kRereadPage, base);
        if (got >= 0) {
            const unsigned have = static_cast<unsigned>(got) > skip ? static_cast<unsigned>(got) - skip : 0;
            const unsigned take = have < n ? have : n;
            memcpy(out, m_page + skip, take);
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
    unsigned done = 0;
    bool anyGood = false, anyBad = false;
    while (done < size) {
        const long long at = pos + done;
        // To the next page boundary of the source, so that the pages are the device's.
        unsigned n = kRereadPage - static_cast<unsigned>(at % kRereadPage);
        if (n > size - done) n = size - done;
        int got = plain(at, out + done, n);
        if (got < 0) {
            got = tolerant(at, out + done, n);
            if (got < 0) {
                // Not one sector of the page: zeros, counted by the tolerant reader.
                memset(out + done, 0, n);
                anyBad = true;
                done += n;
                continue;
            }
        }
        anyGood = anyGood || got > 0;
        done += static_cast<unsigned>(got);
        if (static_cast<unsigned>(got) < n) break;   // the source ends here
    }
    return anyGood || !anyBad ? static_cast<int>(done) : -1;
}

}  // namespace tw
