/*
 * Lends tests pieces of the system and takes them back: scratch folders, environment changes, loop
 * devices, mounts, and child programs whose output is collected. Much of it rests on Run, which
 * starts a program through Spawn, gathers its output and reaps it with WaitFor; the command
 * wrappers and LoopDevice turn its status or text into their own answers. The scoped types acquire
 * in the constructor and undo it in the destructor, and a further Detach or Unmount finds nothing
 * left to do. Environment and working folder belong to the whole process, so nested changes have
 * to end in reverse order.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {

// No shell is involved, so spaces in the path need no quoting, and "--" keeps a leading dash from
// being read as an option.
static void RemoveTree(const std::string& path) {
    std::vector<std::string> argv = {"rm", "-rf", "--", path};
    Run(argv);
}

std::string TempRoot() {
    const char* folder = getenv("TMPDIR");
    struct stat st;
    // A relative TMPDIR is refused, since its meaning would change with the working folder, for
    // example under a ScopedChdir.
    if (folder != nullptr && folder[0] == '/' && stat(folder, &st) == 0 && S_ISDIR(st.st_mode)) {
        // Trailing slashes go because RunTag takes what follows the last one: "/scratch/fr01ab9c/"
        // would otherwise give an empty name. A lone "/" is kept.
        std::string root = folder;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    return "/tmp";
}

std::string RunTag() {
    const std::string root = TempRoot();
    const std::string name = root.substr(root.rfind('/') + 1);
    if (name.size() != 8 || name.compare(0, 2, "fr") != 0) return std::string();
    // "fr01ab9c" passes, "fr01ab9x" does not. The cast matters because isxdigit is undefined for
    // negative char values.
    for (size_t i = 2; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return std::string();
    return name;
}

TempDir::TempDir() {
    // In a run's scratch folder the path is no longer than one in /tmp was: paths that
    // tests show on screen are shortened no sooner than they were.
    std::string tmpl = TempRoot() + (RunTag().empty() ? "/fennick-test-XXXXXX" : "/t-XXXXXX");
    // mkdtemp replaces the X's in place, hence the writable buffer; afterwards tmpl holds the real
    // path.
    if (!mkdtemp(&tmpl[0])) throw std::runtime_error("mkdtemp failed in " + TempRoot());
    m_path = tmpl;
}

TempDir::~TempDir() { RemoveTree(m_path); }

ScopedChdir::ScopedChdir(const std::string& dir) {
    char buf[4096];
    // When the old folder cannot be read, m_old stays empty and the destructor leaves the working
    // folder as it is.
    if (getcwd(buf, sizeof buf)) m_old = buf;
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir failed: " + dir);
}

ScopedChdir::~ScopedChdir() {
    if (!m_old.empty() && chdir(m_old.c_str()) != 0) {
        // nothing sensible to do in a destructor
    }
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = getenv(name);
    // Kept apart from the value, so that a variable set to nothing is restored as such and not
    // removed.
    m_had = old != nullptr;
    if (m_had) m_old = old;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

SelfRun RunSelf(const char* mark, const std::string& filter) {
    SelfRun run;
    char self[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        run.output = "cannot find this test program";
        return run;
    }
    // The child inherits the mark through environ, which sends its RUN_IN_OWN_PROCESS on into the
    // test body instead of starting another child. The old value returns when this function ends.
    ScopedEnv set(mark, "1");
    run.output = Run({self, "--gtest_filter=" + filter}, &run.status);
    // One skipped test in the filter is enough to set this, as long as nothing failed.
    run.skipped = run.status == 0 && run.output.find("[  SKIPPED ]") != std::string::npos;
    return run;
}

ScopedEnv::~ScopedEnv() {
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

// Starts argv with the file actions given; -1 when it cannot be started.
static pid_t Spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t* fa) {
    // The pointers borrow from argv, which outlives the call. argv needs at least the program's
    // name, as args[0] is what is looked up on PATH.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, args[0], fa, nullptr, args.data(), environ) == 0 ? pid : -1;
}

static int WaitFor(pid_t pid) {
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is mapped as shells do it: signal 9 gives 137.
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

std::string Run(const std::vector<std::string>& argv, int* status, const std::string& input,
                std::string* errors) {
    int out[2], in[2];
    // Close-on-exec keeps these ends out of programs that other threads start meanwhile; a stray
    // copy of a write end would hold back end of file. The dup2 copies made for the child do not
    // carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Standard error goes to an unlinked file, read back once the program ended (a second
    // pipe could fill up while the first is being read).
    int err = -1;
    if (errors) {
        char name[] = "/tmp/fennick-stderr-XXXXXX";
        err = mkostemp(name, O_CLOEXEC);
        if (err < 0) throw std::runtime_error("mkostemp failed");
        unlink(name);
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    if (err >= 0) posix_spawn_file_actions_adddup2(&fa, err, 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    pid_t pid = Spawn(argv, &fa);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end has to go before the read loop, which would otherwise
    // never see end of file.
    close(out[1]);
    close(in[0]);
    if (pid < 0) {
        close(out[0]);
        close(in[1]);
        if (err >= 0) close(err);
        // The shell's status for a command not found; RunQuiet answers the same. `errors` is left
        // untouched on this path.
        if (status) *status = 127;
        return std::string();
    }
    if (!input.empty()) {
        size_t off = 0;
        while (off < input.size()) {
            ssize_t n = write(in[1], input.data() + off, input.size() - off);
            if (n <= 0) break;
            off += size_t(n);
        }
    }
    // Closed even when there was no input, so that a program reading standard input to its end can
    // finish.
    close(in[1]);
    std::string result;
    char buf[65536];
    // Output is drained before the wait: a program that fills the pipe blocks until someone reads,
    // and so would never exit.
    for (;;) {
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.append(buf, size_t(n));
    }
    close(out[0]);
    int st = WaitFor(pid);
    if (status) *status = st;
    if (err >= 0) {
        errors->clear();
        // The child wrote through a duplicate of this descriptor, which shares its file offset, so
        // reading starts at the end unless it is rewound.
        lseek(err, 0, SEEK_SET);
        for (;;) {
            ssize_t n = read(err, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            errors->append(buf, size_t(n));
        }
        close(err);
    }
    return result;
}

bool RunOk(const std::vector<std::string>& argv, const std::string& input) {
    int status = -1;
    Run(argv, &status, input);
    return status == 0;
}

bool MustRun(const std::vector<std::string>& argv, const std::string& input) {
    int status = -1;
    std::string errors;
    Run(argv, &status, input, &errors);
    EXPECT_EQ(status, 0) << argv[0] << ": " << errors;
    return status == 0;
}

void Tool(const std::vector<std::string>& argv) {
    int status = -1;
    std::string errors;
    Run(argv, &status, std::string(), &errors);
    // ASSERT_EQ returns from the enclosing function, which therefore has to be void; MustRun uses
    // EXPECT_EQ so that it can return its result.
    ASSERT_EQ(status, 0) << argv[0] << ": " << errors;
}

int RunQuiet(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = Spawn(argv, &fa);
    posix_spawn_file_actions_destroy(&fa);
    // Only the process started here is waited for, not a daemon it leaves running.
    return pid < 0 ? 127 : WaitFor(pid);
}

bool HaveTool(const std::string& name) {
    int st = 0;
    // The name is passed as $0 and not pasted into the script, so the shell does not interpret
    // characters in it.
    Run({"sh", "-c", "command -v \"$0\" >/dev/null 2>&1", name}, &st);
    return st == 0;
}

static std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

LoopDevice::LoopDevice(const std::string& image, unsigned sectorSize, bool readOnly) {
    std::vector<std::string> argv = {"losetup", "-f", "--show"};
    if (sectorSize) {
        argv.push_back("--sector-size");
        argv.push_back(std::to_string(sectorSize));
    }
    if (readOnly) argv.push_back("-r");
    argv.push_back(image);
    int st = 0;
    std::string node = Trimmed(Run(argv, &st));
    // m_node stays empty, which makes ok() false and Detach a no-op.
    if (st != 0 || node.empty()) return;
    m_node = node;
    // The outcome is not looked at: ok() speaks for the attached device, not for partitions having
    // been found.
    Run({"partx", "-u", m_node}, &st);
}

LoopDevice::~LoopDevice() { Detach(); }

// Whether the kernel still lists a partition of the loop device `node` ("/dev/loop3").
static bool HasPartitions(const std::string& node) {
    const std::string name = node.substr(node.rfind('/') + 1);
    DIR* dir = opendir(("/sys/block/" + name).c_str());
    if (!dir) return false;
    bool found = false;
    // For "loop3" the first six characters are compared with "loop3p", so "loop3p1" counts while
    // other entries of the folder, such as "queue", do not.
    while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name).compare(0, name.size() + 1, name + "p") == 0) found = true;
    closedir(dir);
    return found;
}

// A partition that another program (udev's probe, another test's engine listing every
// disk) holds open for a moment cannot be deleted yet, so the deletion is tried again for a
// while; left behind, a partition would show up on the next device given this node.
bool LoopDevice::RemovePartitions() {
    if (m_node.empty()) return false;
    int st = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        Run({"partx", "-d", m_node}, &st);
        // The kernel's list decides and not the status of partx, so a device without partitions
        // succeeds on the first attempt. A hundred attempts with 0.1 s between them make about ten
        // seconds.
        if (!HasPartitions(m_node)) return true;
        usleep(100000);
    }
    return false;
}

void LoopDevice::Detach() {
    if (m_node.empty()) return;
    // Partitions go first, while the node still belongs to this object; once detached, it can be
    // given to another image.
    RemovePartitions();
    int st = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Run({"losetup", "-d", m_node}, &st);
        if (st == 0) break;
        usleep(100000);
    }
    m_node.clear();
}

std::string LoopDevice::partition(int n) const { return m_node + "p" + std::to_string(n); }

std::string LoopDevicesUnusableReason() {
    if (geteuid() != 0) return "needs root to attach loop devices";
    if (!HaveTool("losetup") || !HaveTool("partx")) return "losetup/partx not installed";
    if (access("/dev/loop-control", R_OK | W_OK) != 0) return "no /dev/loop-control";
    int st = 0;
    // This only names a free device without reserving it, so attaching can still fail and ok() has
    // to be checked as well.
    std::string free = Trimmed(Run({"losetup", "-f"}, &st));
    if (st != 0 || free.empty()) return "no free loop device";
    return std::string();
}

std::string FuseUnusableReason() {
    if (geteuid() != 0) return "needs root to mount";
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
    return std::string();
}

ScopedMount::ScopedMount(const std::vector<std::string>& argv, const std::string& mountPoint)
    : m_point(mountPoint) {
    // The result is ignored because the folder may exist already; if it could not be made, the
    // mount itself fails.
    mkdir(mountPoint.c_str(), 0755);
    m_mounted = RunQuiet(argv) == 0;
}

ScopedMount::~ScopedMount() { Unmount(); }

std::string InOwnMounts(const std::function<std::string()>& setUp, const std::function<void()>& body) {
    if (geteuid() != 0) return "a mount name space of its own needs root";
    std::string why;
    // A thread's own mount name space (and working folder) is its alone; the processes it
    // starts take it with them.
    std::thread runner([&] {
        // `setUp` and `body` run on this thread and must not let an exception out, since that
        // would end the whole program.
        if (unshare(CLONE_NEWNS) != 0) {
            why = std::string("no mount name space of its own: ") + std::strerror(errno);
            return;
        }
        // A new name space can start with shared mounts, whose changes spread back to the
        // machine's own. This has to come before `setUp` mounts anything.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why = std::string("mounts cannot be made private: ") + std::strerror(errno);
            return;
        }
        why = setUp();
        if (why.empty()) body();
    });
    // The join also makes it sound for the thread to use `why` and the two callables by reference.
    runner.join();
    return why;
}

std::string MountTmpfs(const std::string& point, const char* mode) {
    const std::string options = std::string("size=16m,mode=") + mode;
    if (mount("fennick-test", point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return "a tmpfs on " + point + ": " + std::strerror(errno);
    return std::string();
}

std::string BindOver(const std::string& from, const std::string& onto) {
    if (mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return from + " bound over " + onto + ": " + std::strerror(errno);
    return std::string();
}

std::string RunOnADisk(const std::string& run) {
    const std::string why = BindOver(run, "/run");
    // The tmpfs is tried only once /run is bound, so the reason returned is that of the first step
    // that failed.
    return why.empty() ? MountTmpfs("/dev/shm", "1777") : why;
}

bool UnmountNow(const std::string& point) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (umount2(point.c_str(), 0) == 0) return true;
        // Waiting helps only against a busy mount; another error, such as nothing being mounted
        // there, is final. Fifty attempts take about five seconds.
        if (errno != EBUSY) return false;
        usleep(100000);
    }
    // Still busy: detached lazily.
    return umount2(point.c_str(), MNT_DETACH) == 0;
}

void ScopedMount::Unmount() {
    if (!m_mounted) return;
    UnmountNow(m_point);
    m_mounted = false;
}

std::vector<Extent> Mmls(const std::string& image) {
    std::vector<Extent> out;
    std::istringstream lines(Run({"mmls", image}));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string idx, slot;
        long long start = 0, end = 0, length = 0;
        // Heading lines drop out here because their third word is no number. A row "002: 000:000
        // 0000002048 0000206847 0000204800 Linux" passes and gives {2048, 204800}; the leading
        // zeros do not make it octal.
        if (!(f >> idx >> slot >> start >> end >> length)) continue;
        if (idx.empty() || idx.back() != ':' || slot == "Meta" || slot == "-------") continue;
        out.push_back({start, length});
    }
    return out;
}

// A file that cannot be opened gives the same empty string as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), std::streamsize(data.size()));
}

std::vector<std::string> GlDriversIn(const std::string& mapped) {
    std::vector<std::string> drivers;
    std::istringstream lines(mapped);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        // In a line of /proc/PID/maps the address, flags and inode columns hold no slash, so the
        // first one begins the path.
        const std::string path = line.substr(slash);
        const std::string name = path.substr(path.rfind('/') + 1);
        // rfind with position 0 tests for a prefix. The underscore separates "libGLX_mesa.so.0", a
        // driver, from the dispatcher "libGLX.so.0".
        const bool driver = name.rfind("libGLX_", 0) == 0 || name.rfind("libEGL_", 0) == 0 ||
                            name.find("_dri.so") != std::string::npos || name.rfind("libgallium", 0) == 0 ||
                            path.find("/dri/") != std::string::npos;
        // A library is mapped in several segments with a line for each, so its path is kept only
        // the first time.
        if (driver && std::find(drivers.begin(), drivers.end(), path) == drivers.end())
            drivers.push_back(path);
    }
    return drivers;
}

std::string RandomBytes(size_t length, unsigned seed) {
    // The standard fixes the sequence of mt19937, so a seed gives the same bytes with any library;
    // a distribution class would not promise that.
    std::mt19937 gen(seed);
    std::string s(length, '\0');
    for (auto& c : s) c = char(gen() & 0xFF);
    return s;
}

}  // namespace testsupport
