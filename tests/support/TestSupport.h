// Helpers shared by the test binaries: temporary folders, running tools, reading files.
#ifndef FENNICK_TEST_SUPPORT_H
#define FENNICK_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under /tmp, removed with everything in it when the object goes.
// The folder temporary files go to: TMPDIR when it names a folder, else /tmp. A test run
// through CTest has a scratch folder of its own there, checked after the last test.
std::string TempRoot();

// The tag of this build's test run ("" outside one): the scratch folder's own name, "fr"
// and six hex digits. What a test makes outside the scratch folder carries it in its
// name (a copy of the program, and so its single-instance socket), so that the run's
// check finds it.
std::string RunTag();

// A fresh folder below TempRoot(), removed with what it holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Changes the working directory for the life of the object.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir);
    ~ScopedChdir();

private:
    std::string m_old;
};

// Sets (or, with null, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// The outcome of this test program run again, as a child, for one filter.
struct SelfRun {
    int status = -1;
    std::string output;
    bool skipped = false;   // exited 0 having skipped
};
// Runs this test program again with the gtest filter, the variable `mark` set to "1".
SelfRun RunSelf(const char* mark, const std::string& filter);

// Puts the rest of the calling test body into a process of its own (the engine, once
// loaded, and its disk listener stay for the life of a process): without `mark` set the
// suite's tests run in a child, whose outcome is this test's, and the body is left; in
// the child the body goes on.
#define RUN_IN_OWN_PROCESS(mark, filter)                                        \
    if (!getenv(mark)) {                                                        \
        const testsupport::SelfRun selfRun = testsupport::RunSelf(mark, filter); \
        if (selfRun.skipped)                                                    \
            GTEST_SKIP() << selfRun.output;                                     \
        EXPECT_EQ(selfRun.status, 0) << selfRun.output;                         \
        return;                                                                 \
    }

// Runs a program with arguments (no shell) and returns what it wrote to standard
// output; the exit status goes to *status when given. Standard input is fed from
// `input`. With `errors`, standard error is captured there too.
std::string Run(const std::vector<std::string>& argv, int* status = nullptr,
                const std::string& input = std::string(), std::string* errors = nullptr);

// Whether the program ran and exited 0.
bool RunOk(const std::vector<std::string>& argv, const std::string& input = std::string());

// The same, adding a test failure with the program's standard error when it did not.
bool MustRun(const std::vector<std::string>& argv, const std::string& input = std::string());

// Runs a program a fixture cannot do without: when it fails, the test stops, naming the
// program and giving its standard error.
void Tool(const std::vector<std::string>& argv);

// Runs a program with its output thrown away and returns its exit status. For programs
// that leave a daemon behind (FUSE mounts), which would hold an output pipe open.
int RunQuiet(const std::vector<std::string>& argv);

// Whether a program is found on PATH.
bool HaveTool(const std::string& name);

// A loop device attached to an image file for the life of the object, with its
// partitions added (partx -u) and removed again (partx -d, losetup -d) afterwards, also
// when the test fails. Check LoopDevicesUsable() first and skip when it says why not.
class LoopDevice {
public:
    // sectorSize 0 leaves the kernel's default (512).
    explicit LoopDevice(const std::string& image, unsigned sectorSize = 0, bool readOnly = false);
    ~LoopDevice();
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;
    bool ok() const { return !m_node.empty(); }
    const std::string& node() const { return m_node; }          // e.g. /dev/loop3
    std::string partition(int n) const;                          // e.g. /dev/loop3p2
    // Takes the partitions' nodes away, waiting out a program that holds one open for a
    // moment; false when one is still there after that.
    bool RemovePartitions();
    void Detach();

private:
    std::string m_node;
};

// Empty when this process can attach loop devices (root, losetup, a free device);
// otherwise the reason, for GTEST_SKIP.
std::string LoopDevicesUnusableReason();

// Empty when FUSE mounts can be made here (root, /dev/fuse); otherwise the reason.
std::string FuseUnusableReason();

// Unmounts the file system at `point`, trying again for a while when it is busy (another
// program may look into it for a moment) and then detaching it lazily, so that nothing
// stays mounted in a test's folder. False when nothing was mounted there.
bool UnmountNow(const std::string& point);

// Unmounts a FUSE or kernel mount for the life of the object (lazily when it stays busy).
class ScopedMount {
public:
    // Mounts with the given program and arguments (the mount point is made if missing).
    ScopedMount(const std::vector<std::string>& argv, const std::string& mountPoint);
    ~ScopedMount();
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    bool ok() const { return m_mounted; }
    void Unmount();

private:
    std::string m_point;
    bool m_mounted = false;
};

// Runs `body` on a thread of its own in a mount name space of its own, made private:
// what `setUp` mounts there first (a tmpfs over /dev/shm, a folder on a disk bound over
// /run) is seen by that thread and by the programs it starts, by nothing else on the
// machine, and it all goes with the thread. `setUp` returns "" or why it could not mount.
// Returns "" when the body ran, else why not (for GTEST_SKIP). Needs root.
std::string InOwnMounts(const std::function<std::string()>& setUp, const std::function<void()>& body);
// For `setUp`: a fresh tmpfs on `point` with the mode given ("1777"), or `from` bound over
// `onto`. "" when done, else why not.
std::string MountTmpfs(const std::string& point, const char* mode);
std::string BindOver(const std::string& from, const std::string& onto);
// For `setUp`: a machine whose /run lies on a disk: `run` (an empty folder on a disk)
// bound over /run, and a fresh tmpfs over /dev/shm (open to all, as it is).
std::string RunOnADisk(const std::string& run);

// A partition as The Sleuth Kit's mmls lists it (not its meta and unallocated rows):
// start and length in sectors.
struct Extent {
    long long start = 0;
    long long length = 0;
    bool operator<(const Extent& o) const { return start < o.start || (start == o.start && length < o.length); }
    bool operator==(const Extent& o) const { return start == o.start && length == o.length; }
};
std::vector<Extent> Mmls(const std::string& image);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

// Deterministic pseudo-random bytes.
std::string RandomBytes(size_t length, unsigned seed);

// The GL driver files named in `mapped` (the text of /proc/PID/maps, or a list of mapped
// files): a vendor's GLX or EGL library or a DRI driver, each once. The dispatch
// libraries that Qt links (libGL, libGLX, libEGL) bring no driver in by themselves.
std::vector<std::string> GlDriversIn(const std::string& mapped);

}  // namespace testsupport

namespace testsupport {

// Reads a found-file record whole through its ReadFile in pieces of `chunk` bytes; a
// refused or short-counted read is a test failure and ends the reading.
template <class Record>
std::string ReadAll(Record* f, int chunk) {
    std::string out;
    std::vector<char> buf(static_cast<size_t>(chunk));
    long long pos = 0;
    while (pos < f->GetSize()) {
        int got = -7;
        const int want = static_cast<int>(std::min<long long>(chunk, f->GetSize() - pos));
        const int rc = f->ReadFile(buf.data(), want, pos, &got);
        if (rc != 0 || got <= 0 || got > want) {
            ADD_FAILURE() << "read at " << pos << " gave " << rc << " count " << got;
            break;
        }
        out.append(buf.data(), static_cast<size_t>(got));
        pos += got;
    }
    return out;
}

}  // namespace testsupport

#endif
