/*
 * Makes nodes of several kinds and tells afterwards whether one was opened. A FIFO is witnessed by
 * a thread blocked in opening it for writing, a character device by an inotify watch; regular
 * files and block devices have no witness. SourceNode builds the node with its witness, then the
 * optional link, and passes the question on to whichever witness it holds. The FIFO's answer
 * crosses threads under a mutex, while the watch's answer comes from a queue that asking empties.
 */
#include "OpenWitness.h"

#include "TestSupport.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Whether thread `tid` of this process is inside an openat call right now.
bool InOpenat(pid_t tid)
{
    // The file starts with the number of the system call the thread is blocked in. For a running
    // thread it holds a word instead, so the extraction fails and the answer is false.
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    return in >> number && number == SYS_openat;
}

}  // namespace

BlockedFifoWriter::BlockedFifoWriter(const std::string& path) : m_path(path)
{
    // Without a FIFO no thread is started and ok() stays false; the destructor sees that from the
    // thread not being joinable.
    if (mkfifo(path.c_str(), 0600) != 0)
        return;
    m_writer = std::thread([this] {
        // Published for the constructor, which needs the kernel's thread id to look the writer up
        // under /proc; 0 means not known yet.
        m_tid = static_cast<pid_t>(syscall(SYS_gettid));
        const int fd = open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
        // Set under the mutex, so that a waiter in Released cannot miss the change between its
        // check and its sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    });
    // The writer has to be waiting inside its open before anything is tried: an open of
    // the FIFO before then would let nobody go and so go unseen.
    for (int i = 0; i < 2000 && !m_ok; ++i) {
        // Looks up to 2000 times, 5 ms apart, so a writer that never blocks costs about ten
        // seconds and leaves ok() false.
        const pid_t tid = m_tid;
        m_ok = tid != 0 && InOpenat(tid);
        if (!m_ok)
            usleep(5000);
    }
}

BlockedFifoWriter::~BlockedFifoWriter()
{
    if (!m_writer.joinable())
        return;
    // An open for reading (without waiting for a writer) lets the writer go; tried again
    // for a writer that had not reached its open yet.
    for (int i = 0; i < 600 && !Released(std::chrono::milliseconds(0)); ++i) {
        const int reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // The reading end stays open during this wait, so a writer arriving in its open meanwhile
        // finds a reader.
        Released(std::chrono::milliseconds(100));
        if (reader >= 0)
            close(reader);
    }
    m_writer.join();
}

bool BlockedFifoWriter::Released(std::chrono::milliseconds grace)
{
    // The flag is checked before any sleep, so a grace of 0 is a plain look. It is never reset:
    // once released, later calls answer true at once.
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, grace, [this] { return m_released; });
}

OpenWatch::OpenWatch(const std::string& path)
{
    // Non-blocking, because Opened reads until the queue is empty and would otherwise hang there.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, path.c_str(), IN_OPEN);
}

OpenWatch::~OpenWatch()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool OpenWatch::Opened()
{
    bool opened = false;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN)
                opened = true;
            // Events vary in length: a header plus `len` bytes of name. With `len` 0 the step is
            // the bare header of 16 bytes, so 48 bytes read hold three events.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        }
    }
    return opened;
}

std::string OpenWatchUnusableReason(const std::string& node)
{
    OpenWatch watch(node);
    if (!watch.ok())
        return "no inotify watch on " + node;
    const int looked = open(node.c_str(), O_PATH | O_CLOEXEC);
    if (looked < 0)
        return node + " cannot be looked at";
    close(looked);
    // This also empties the queue, so the second question below can only be answered by the real
    // open.
    if (watch.Opened())
        return "this kernel reports O_PATH opens to inotify, so a look cannot be told from an open";
    const int opened = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (opened < 0)
        return node + " cannot be opened here (a file system mounted nodev?)";
    close(opened);
    if (!watch.Opened())
        return "inotify does not report the open of " + node;
    return std::string();
}

SourceNode::SourceNode(const std::string& folder, Kind kind, bool linked) : m_kind(kind)
{
    if (mkdir(folder.c_str(), 0700) != 0) {
        m_error = "cannot make " + folder + ": " + strerror(errno);
        return;
    }
    std::string node = folder + "/node";
    switch (kind) {
    case kFifo:
        m_writer = std::make_unique<BlockedFifoWriter>(node);
        if (!m_writer->ok())
            m_error = "the FIFO's writer is not waiting in its open";
        break;
    case kCharDevice:
        if (geteuid() != 0) {
            m_skipped = "making a device node needs root";
            return;
        }
        // /dev/null's numbers: opening it does nothing, but a node of our own is watched
        // without the opens of everyone else.
        if (mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            m_error = std::string("mknod: ") + strerror(errno);
            return;
        }
        // The probe opens the node itself, so it has to come before the lasting watch, which would
        // otherwise report the probe's open as the caller's.
        m_skipped = OpenWatchUnusableReason(node);
        if (!m_skipped.empty())
            return;
        m_watch = std::make_unique<OpenWatch>(node);
        if (!m_watch->ok())
            m_error = "no inotify watch on " + node;
        break;
    case kFile:
        WriteFile(node, std::string(1 << 20, '\0'));
        break;
    case kBlockDevice:
        m_skipped = LoopDevicesUnusableReason();
        if (!m_skipped.empty())
            return;
        WriteFile(folder + "/device.raw", std::string(1 << 20, '\0'));
        m_loop = std::make_unique<LoopDevice>(folder + "/device.raw", 0, true);
        if (!m_loop->ok()) {
            m_error = "no loop device for " + folder + "/device.raw";
            return;
        }
        // The node to open is the loop device, not the "node" name in the folder, which is not
        // made for this kind.
        node = m_loop->node();
        break;
    }
    m_path = node;
    if (linked) {
        m_path = folder + "/disk.img";
        if (symlink(node.c_str(), m_path.c_str()) != 0)
            m_error = std::string("symlink: ") + strerror(errno);
    }
}

// Defined here because the header only declares LoopDevice, and unique_ptr needs the complete type
// to delete it.
SourceNode::~SourceNode() = default;

bool SourceNode::Opened(std::chrono::steady_clock::time_point until)
{
    // Asking empties the watch's queue: a second call is false unless the device was opened again,
    // whereas a FIFO stays true.
    if (m_watch)
        return m_watch->Opened();
    // For a regular file or block device false means only that there is no witness.
    if (!m_writer)
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // A moment already past gives a negative rest, raised to 0 so the flag is still looked at.
    // With 200 ms left, one FIFO that stays closed uses them up and the next is only looked at.
    return m_writer->Released(std::max(left, std::chrono::milliseconds(0)));
}

const std::vector<SourceCase>& SourceCases()
{
    static const std::vector<SourceCase> cases = {
        {"fifo", SourceNode::kFifo, false},
        {"link disk.img to a fifo", SourceNode::kFifo, true},
        {"character device", SourceNode::kCharDevice, false},
        {"link disk.img to a character device", SourceNode::kCharDevice, true},
        {"regular file", SourceNode::kFile, false},
        {"link disk.img to a regular file", SourceNode::kFile, true},
        {"block device", SourceNode::kBlockDevice, false},
    };
    return cases;
}

}  // namespace testsupport
