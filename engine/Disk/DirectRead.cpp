#include "DirectRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tw {

namespace {

// Memory alignment that every device's direct I/O accepts.
constexpr size_t kBufferAlign = 4096;

long long PreadOnce(int fd, unsigned char* out, size_t n, long long pos) {
    ssize_t got = -1;
    do {
        got = pread(fd, out, n, static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

DirectReader::DirectReader(int fd, bool direct) : m_fd(fd) {
    if (!direct || fd < 0) return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    m_direct = open(self.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
}

DirectReader::~DirectReader() {
    if (m_direct >= 0) close(m_direct);
    free(m_buffer);
}

long long DirectReader::Plain(long long pos, unsigned char* out, size_t n) {
    return PreadOnce(m_fd, out, n, pos);
}

long long DirectReader::Read(long long pos, unsigned char* out, size_t n) {
    if (pos < 0) return -1;
    const bool whole = pos % kSector == 0 && n % kSector == 0 && n <= kLargest;
    if (m_direct < 0 || !whole) return Plain(pos, out, n);
    if (!m_buffer) {
        void* buffer = nullptr;
        if (posix_memalign(&buffer, kBufferAlign, kLargest) != 0) return Plain(pos, out, n);
        m_buffer = static_cast<unsigned char*>(buffer);
    }
    const long long got = PreadOnce(m_direct, m_buffer, n, pos);
    if (got >= 0) {
        memcpy(out, m_buffer, static_cast<size_t>(got));
        return got;
    }
    if (errno != EINVAL) return -1;
    // Direct I/O refused after all (block size, the file system): plain reads from now on.
    close(m_direct);
    m_direct = -1;
    return Plain(pos, out, n);
}

}  // namespace tw
