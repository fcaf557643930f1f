// Nodes whose opening a test can tell afterwards: for checks that a path named as a
// disk image is refused without being opened (a FIFO releases its writer, a device's
// driver sees the open).
#ifndef FENNICK_TEST_OPENWITNESS_H
#define FENNICK_TEST_OPENWITNESS_H

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A FIFO made at `path` with a writer blocked in a blocking open(O_WRONLY): only an open
// of the FIFO for reading lets it go, so while it waits nothing has opened the FIFO.
// The object lets the writer go itself (and joins it) when it goes, also when the test
// fails.
class BlockedFifoWriter {
public:
    explicit BlockedFifoWriter(const std::string& path);
    ~BlockedFifoWriter();
    BlockedFifoWriter(const BlockedFifoWriter&) = delete;
    BlockedFifoWriter& operator=(const BlockedFifoWriter&) = delete;
    // The FIFO was made and the writer is seen waiting inside its open.
    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }
    // Whether the writer's open has returned. An open that let it go a moment ago wakes it
    // at once but not within the caller's call, so a release under way is waited for up
    // to `grace`; a writer that still waits costs the whole grace.
    bool Released(std::chrono::milliseconds grace);

private:
    std::string m_path;
    bool m_ok = false;
    std::atomic<pid_t> m_tid{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    std::thread m_writer;
};

// An inotify watch of one node: whether it has been opened (IN_OPEN) since the watch
// began or since the last question. Events are queued by the open itself, so the answer
// needs no waiting.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }
    bool Opened();

private:
    int m_fd = -1;
    int m_watch = -1;
};

// Empty when an OpenWatch on `node` tells a real open from a mere look at the node: an
// open for reading is reported and an O_PATH open (which reaches no driver) is not, as
// on kernels that keep O_PATH descriptors out of inotify. Otherwise why not, for a skip.
std::string OpenWatchUnusableReason(const std::string& node);

class LoopDevice;

// One case of a table of sources named as disk images: a node of one kind made in a
// folder of its own (made here), named directly or through a link "disk.img" to it,
// with a witness of its opening where the kind has one. Loop devices and device nodes
// need root: without them skipped() says why and nothing is made.
class SourceNode {
public:
    enum Kind { kFifo, kCharDevice, kFile, kBlockDevice };
    SourceNode(const std::string& folder, Kind kind, bool linked);
    ~SourceNode();
    SourceNode(const SourceNode&) = delete;
    SourceNode& operator=(const SourceNode&) = delete;
    const std::string& error() const { return m_error; }       // why it could not be made
    const std::string& skipped() const { return m_skipped; }   // why this machine cannot make it
    const std::string& path() const { return m_path; }         // the name to open
    // Whether opening it for reading is right: a regular file or a block device.
    bool opens() const { return m_kind == kFile || m_kind == kBlockDevice; }
    // Whether the node has been opened since it was made. A FIFO's writer let go wakes at
    // once, though not within the opener's call: a release under way is waited for until
    // `until` (one moment for a whole table).
    bool Opened(std::chrono::steady_clock::time_point until);

private:
    Kind m_kind;
    std::string m_path, m_error, m_skipped;
    std::unique_ptr<BlockedFifoWriter> m_writer;
    std::unique_ptr<OpenWatch> m_watch;
    std::unique_ptr<LoopDevice> m_loop;
};

// The sources every opener of disk images is tried on: a FIFO and a character device,
// each also behind a link "disk.img", which are refused unopened; a regular file (also
// behind a link) and a block device, which open.
struct SourceCase {
    const char* what;
    SourceNode::Kind kind;
    bool linked;
};
const std::vector<SourceCase>& SourceCases();

}  // namespace testsupport

#endif
