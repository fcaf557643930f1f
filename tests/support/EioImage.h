// An image file served through FUSE with stretches that answer EIO, the way a disk with
// unreadable sectors answers: usable as an image path or behind a loop device.
#ifndef FENNICK_EIO_IMAGE_H
#define FENNICK_EIO_IMAGE_H

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace testsupport {

class EioImage {
public:
    struct Counts {
        unsigned long long reads = 0;   // read requests served
        unsigned long long failed = 0;  // of them answered with EIO
    };
    struct Request {
        long long offset = 0, size = 0;   // bytes
        bool failed = false;              // answered with EIO
    };
    // Serves image (512-byte sectors: {first, count} per bad stretch; allBad fails every
    // read). Null with *whyNot set when FUSE or the server is not available here or the
    // mount did not come up.
    static std::unique_ptr<EioImage> Serve(const std::string& image,
                                           const std::vector<std::pair<unsigned long long, unsigned long long>>& bad,
                                           bool allBad, std::string* whyNot);
    ~EioImage();
    EioImage(const EioImage&) = delete;
    EioImage& operator=(const EioImage&) = delete;

    // The served file (read-only).
    const std::string& path() const { return m_path; }
    // The process that serves it (as the server wrote it), to be signalled as a pulled
    // disk's reader would die; 0 when unknown.
    pid_t ServerPid() const;
    Counts Reads() const;
    // Every read request of the image served so far, in order.
    std::vector<Request> Requests() const;

private:
    EioImage() = default;
    TempDir m_dir;
    std::unique_ptr<ScopedMount> m_mount;
    std::string m_path;
};

}  // namespace testsupport

#endif
