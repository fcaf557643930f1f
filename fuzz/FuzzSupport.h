// Shared pieces of the fuzz targets: the input as an in-memory file that the engine opens
// by path like any image, and a callback that takes every notification and asks for no
// stop. Each target keeps one memory file for its whole run and rewrites it per input.
#ifndef FENNICK_FUZZSUPPORT_H
#define FENNICK_FUZZSUPPORT_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TarnwellInterface.h"

namespace fuzz {

// An anonymous in-memory file. Its /proc/self/fd path is a regular file to whoever opens
// it, so the engine's own open, length and read paths run unchanged (read-only).
class MemFile {
public:
    MemFile() {
        m_fd = memfd_create("fennick-fuzz", MFD_CLOEXEC);
        if (m_fd < 0) {
            perror("memfd_create");
            abort();
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemFile() { close(m_fd); }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    // Replaces the content with the bytes given.
    void Set(const uint8_t* data, size_t size) {
        if (ftruncate(m_fd, 0) != 0) abort();
        size_t done = 0;
        while (done < size) {
            ssize_t got = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (got <= 0) abort();
            done += static_cast<size_t>(got);
        }
    }
    // Lengthens the file with zeros (no memory is taken for them).
    void Extend(size_t size) {
        if (ftruncate(m_fd, static_cast<off_t>(size)) != 0) abort();
    }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// One per process: every target reuses it.
inline MemFile& Input() {
    static MemFile* file = new MemFile();
    return *file;
}

// Takes every notification; found-file records stay with the scanner that made them.
class QuietCallback : public ICallBack {
public:
    int notify(ENNotifyType, unsigned long long, unsigned long long, void*) override {
        ++count;
        return 0;
    }
    unsigned long long count = 0;
};

}  // namespace fuzz

#endif
