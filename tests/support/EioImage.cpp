/*
 * Puts an image behind a FUSE server process that fails chosen reads, and reports what was asked
 * of it. Serve checks its preconditions, builds the server's command line and hands back an object
 * only once the mounted disk.img can be seen. The server's log and pid file sit beside the mount
 * point in the object's own folder, and the query methods parse them afresh on each call.
 */
#include "EioImage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace testsupport {

std::unique_ptr<EioImage> EioImage::Serve(
    const std::string& image, const std::vector<std::pair<unsigned long long, unsigned long long>>& bad,
    bool allBad, std::string* whyNot) {
    std::string reason = FuseUnusableReason();
    if (reason.empty() && access(EIO_FUSE_PATH, X_OK) != 0) reason = "the EIO file server was not built";
    char resolved[PATH_MAX];
    if (reason.empty() && !realpath(image.c_str(), resolved)) reason = "no image at " + image;
    if (!reason.empty()) {
        if (whyNot) *whyNot = reason;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<EioImage> served(new EioImage());
    const std::string point = served->m_dir.file("mnt");
    std::vector<std::string> argv = {EIO_FUSE_PATH, resolved, point};
    // A stretch {8, 2} becomes "--bad 8:2": with 512-byte sectors, bytes 4096 to 5119.
    for (const auto& stretch : bad) {
        argv.push_back("--bad");
        argv.push_back(std::to_string(stretch.first) + ":" + std::to_string(stretch.second));
    }
    if (allBad) argv.push_back("--all-bad");
    argv.push_back("--log");
    argv.push_back(served->m_dir.file("requests"));
    argv.push_back("--pid");
    argv.push_back(served->m_dir.file("server.pid"));
    served->m_mount.reset(new ScopedMount(argv, point));
    served->m_path = point + "/disk.img";
    struct stat st;
    if (!served->m_mount->ok() || stat(served->m_path.c_str(), &st) != 0) {
        if (whyNot) *whyNot = "the EIO file server did not mount at " + point;
        return nullptr;
    }
    return served;
}

EioImage::~EioImage() {
    if (m_mount) m_mount->Unmount();
}

pid_t EioImage::ServerPid() const {
    std::ifstream in(m_dir.file("server.pid"));
    long pid = 0;
    in >> pid;
    // A missing pid file leaves 0; a negative number must not get out, as kill() would take it for
    // a process group.
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

EioImage::Counts EioImage::Reads() const {
    Counts counts;
    std::ifstream in(m_dir.file("mnt/reads"));
    in >> counts.reads >> counts.failed;
    return counts;
}

std::vector<EioImage::Request> EioImage::Requests() const {
    std::vector<Request> requests;
    std::ifstream in(m_dir.file("requests"));
    Request r;
    int failed = 0;
    // A request counts only when its three numbers were all read, so an absent log gives an empty
    // list.
    while (in >> r.offset >> r.size >> failed) {
        r.failed = failed != 0;
        requests.push_back(r);
    }
    return requests;
}

}  // namespace testsupport
