// Positioned reads of an open source that pass by the system's cache, for the careful
// way of reading (CarefulRead.h). Through the cache a device is read in whole pages, so
// one unreadable sector fails the good sectors that share its page; read directly, each
// sector answers for itself. A second descriptor of the same file is opened for direct
// I/O and read through an aligned buffer. Where direct I/O is refused (a file system
// without it, a device whose blocks are larger than a sector) or a request is not whole
// sectors, plain positioned reads of the source's own descriptor stand in.
#ifndef TARNWELL_DIRECTREAD_H
#define TARNWELL_DIRECTREAD_H

#include <cstddef>

namespace tw {

class DirectReader {
public:
    static constexpr unsigned kSector = 512;
    static constexpr size_t kLargest = 1u << 20;   // larger requests are read plainly

    // fd is the source's descriptor (not owned); direct false reads it plainly only.
    explicit DirectReader(int fd, bool direct = true);
    ~DirectReader();
    DirectReader(const DirectReader&) = delete;
    DirectReader& operator=(const DirectReader&) = delete;

    // n bytes at pos: the bytes delivered (fewer where the source ends), -1 when the
    // source refused them. Not thread-safe: one user at a time.
    long long Read(long long pos, unsigned char* out, size_t n);

private:
    long long Plain(long long pos, unsigned char* out, size_t n);

    int m_fd;
    int m_direct = -1;   // -1 when direct I/O is refused
    unsigned char* m_buffer = nullptr;
};

}  // namespace tw

#endif
