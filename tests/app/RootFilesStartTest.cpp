// Started as root (as sudo starts it: no XDG_RUNTIME_DIR), the main program keeps its own
// files off the disks: its logs lie in a root-only folder below /run while it runs,
// nothing goes into its TMPDIR or HOME, and a Log folder in the bundle that an earlier
// version handed to the login user is root's again. Qt's file dialog, after the same
// start-up, keeps its remembered folders out of HOME.
#include "StagedBundle.h"
#include "StartedProgram.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr uid_t kRootFilesStartOther = 65534;

// Every path below `folder` (recursively), relative to it.
void ListInto(const std::string& folder, const std::string& prefix, std::vector<std::string>* out)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        out->push_back(prefix + name);
        struct stat st;
        if (lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            ListInto(folder + "/" + name, prefix + name + "/", out);
    }
    closedir(dir);
}

std::string Listing(const std::string& folder)
{
    std::vector<std::string> entries;
    ListInto(folder, "", &entries);
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return text;
}

// What is in a home folder other than the program's preferences for the login user (a
// start as root with no login user known takes root's HOME for those).
std::string ListingBesidesPreferences(const std::string& home)
{
    std::string rest;
    const std::string all = Listing(home);
    for (size_t at = 0, end; at < all.size(); at = end + 1) {
        end = all.find('\n', at);
        const std::string entry = all.substr(at, end - at);
        if (entry != ".config" && entry.rfind(".config/Ostrel", 0) != 0)
            rest += entry + "\n";
    }
    return rest;
}

// The line of `text` that ends with `tail`.
std::string LineEndingWith(const std::string& text, const std::string& tail)
{
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return line;
    }
    return std::string();
}

// A fresh home and temporary folder, and a staged bundle copy under a name of its own.
struct Setting {
    testsupport::TempDir dir;
    std::string home = dir.file("home");
    std::string temp = dir.file("tmp");
    Setting()
    {
        EXPECT_EQ(mkdir(home.c_str(), 0700), 0);
        EXPECT_EQ(mkdir(temp.c_str(), 01777), 0);
        EXPECT_EQ(chmod(temp.c_str(), 01777), 0);
    }
    // `program` with HOME and TMPDIR of its own, without XDG_RUNTIME_DIR.
    pid_t Start(const std::vector<std::string>& program, const std::string& console) const
    {
        std::vector<std::string> args = {"/usr/bin/env", "-u", "XDG_RUNTIME_DIR", "HOME=" + home, "TMPDIR=" + temp,
                                         "QT_QPA_PLATFORM=offscreen"};
        args.insert(args.end(), program.begin(), program.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        return spawned == 0 ? pid : -1;
    }
};

}  // namespace

TEST(RootFilesStart, LogsInARootOnlyMemoryFolderNothingInTmpdirOrHomeAndTheLogFolderTakenBack)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the program starts itself only as root (else it asks for a re-launch)";
    Setting setting;
    const std::string bundle = setting.dir.file("Fennick.app");
    ASSERT_TRUE(testsupport::CopyStagedBundle(bundle));
    const std::string programFolder = bundle + "/Contents/MacOS";
    const std::string name = testsupport::CopyName("RootFiles");
    ASSERT_EQ(rename((programFolder + "/Fennick").c_str(), (programFolder + "/" + name).c_str()), 0);
    const testsupport::RuntimeLogsRemoved removed(programFolder);

    // What an earlier version left: a Log folder handed to the login user, which that
    // user could fill with links.
    const std::string bundleLog = programFolder + "/Log";
    ASSERT_EQ(mkdir(bundleLog.c_str(), 0775), 0);
    ASSERT_EQ(chown(bundleLog.c_str(), kRootFilesStartOther, kRootFilesStartOther), 0);
    ASSERT_EQ(chmod(bundleLog.c_str(), 0775), 0);

    const std::string console = setting.dir.file("console");
    // Ended when the test ends, passed or not, and what it made in the memory folders
    // goes with it.
    testsupport::StartedProgram program;
    ASSERT_TRUE(program.Start(programFolder + "/" + name,
                              {"XDG_RUNTIME_DIR", "HOME=" + setting.home, "TMPDIR=" + setting.temp,
                               "QT_QPA_PLATFORM=offscreen"},
                              console));
    const std::string logFolder = removed.folder;
    bool started = false;
    for (int i = 0; i < 2400 && !started && program.WaitEnded(0) == -1; ++i) {
        const std::string listing = Listing(logFolder);
        started = listing.find("Fennick_") != std::string::npos &&
                   listing.find("Tarnwell.log") != std::string::npos;
        if (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(started) << testsupport::ReadFile(console);

    struct stat st {};
    // /run when it is a tmpfs, else /dev/shm: in memory either way.
    struct statfs fs {};
    ASSERT_EQ(statfs(logFolder.c_str(), &fs), 0) << logFolder;
    EXPECT_TRUE(static_cast<unsigned long>(fs.f_type) == TMPFS_MAGIC ||
                static_cast<unsigned long>(fs.f_type) == RAMFS_MAGIC)
        << logFolder;
    ASSERT_EQ(lstat(logFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(Listing(setting.temp), "");
    EXPECT_EQ(ListingBesidesPreferences(setting.home), "");

    ASSERT_EQ(lstat(bundleLog.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 022, 0u);
    EXPECT_EQ(Listing(bundleLog), "") << "nothing is written into the bundle while the program runs";
}

TEST(RootFilesStart, TheFileDialogKeepsNoHistoryInHome)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the start-up keeps the dialog's state off the disks for root";
    Setting setting;
    const std::string visited = setting.dir.file("visited folder");
    ASSERT_EQ(mkdir(visited.c_str(), 0755), 0);
    const std::string console = setting.dir.file("console");
    const pid_t pid = setting.Start({APP_PROBE_PATH, "dialog", visited}, console);
    ASSERT_GT(pid, 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string output = testsupport::ReadFile(console);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    EXPECT_EQ(Listing(setting.home), "") << output;
    EXPECT_EQ(Listing(setting.temp), "") << output;
    // The dialog did keep its state, where it does no harm; the process's temporary
    // files and Qt's runtime folder lie in memory too (/run when it is a tmpfs, else
    // /dev/shm).
    const std::string base = platform::app::PrivateRuntimeBase();
    ASSERT_FALSE(base.empty()) << "this machine has no memory folder for root";
    const std::string settings = LineEndingWith(output, "/QtProject.conf");
    EXPECT_EQ(settings.rfind(base + "/fennick-0/", 0), 0u) << output;
    EXPECT_NE(testsupport::ReadFile(settings).find("visited folder"), std::string::npos) << output;
    EXPECT_NE(output.find("\ntemporary: " + base + "/fennick-0"), std::string::npos) << output;
    EXPECT_NE(output.find("\nruntime: " + base + "/fennick-0/"), std::string::npos) << output;
}

// Anyone may make root's names in the shared memory folder first. Where /run is no memory
// folder, the start-up then keeps the files the name would have held in a memory file
// system of the process's own (reached through its descriptor, /proc/self/fd/N), and its
// temporary files in a folder under a fresh name beside the taken one, removed at exit;
// never in HOME, TMPDIR or Qt's runtime folder in TMPDIR. The folders planted get
// nothing. A mount name space of the test's own stands in for such a machine.
TEST(RootFilesStart, ATakenNameInTheSharedMemoryFolderLeadsToTheProcesssOwnMemory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the start-up keeps the files off the disks for root";
    struct Case {
        const char* name;
        std::vector<std::string> taken;   // below /dev/shm, made by another user first
        const char* settings;             // where each lies: its start
        const char* temporary;
        const char* runtime;
    };
    const Case cases[] = {
        {"the private folder's name", {"fennick-0"}, "/proc/self/fd/", "/dev/shm/fennick-0-tmp/",
         "/proc/self/fd/"},
        {"the temporary folder's name", {"fennick-0-tmp"}, "/dev/shm/fennick-0/settings/",
         "/dev/shm/fennick-0-tmp-", "/dev/shm/fennick-0/runtime"},
        {"both names", {"fennick-0", "fennick-0-tmp"}, "/proc/self/fd/", "/dev/shm/fennick-0-tmp-", "/proc/self/fd/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setting setting;
        const std::string run = setting.dir.file("run");
        const std::string visited = setting.dir.file("visited folder");
        const std::string console = setting.dir.file("console");
        ASSERT_EQ(mkdir(run.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(visited.c_str(), 0755), 0);
        std::string output;
        std::vector<std::string> plantedLeft;
        const std::string skipped = testsupport::InOwnMounts(
            [&] {
                std::string why = testsupport::RunOnADisk(run);
                for (const std::string& name : c.taken) {
                    const std::string planted = "/dev/shm/" + name;
                    if (why.empty() && (mkdir(planted.c_str(), 0700) != 0 || chown(planted.c_str(), 65534, 65534) != 0))
                        why = planted + ": " + std::strerror(errno);
                }
                return why;
            },
            [&] {
                const pid_t pid = setting.Start({APP_PROBE_PATH, "dialog", visited}, console);
                ASSERT_GT(pid, 0);
                int status = -1;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                output = testsupport::ReadFile(console);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
                for (const std::string& name : c.taken)
                    plantedLeft.push_back(Listing("/dev/shm/" + name));
                const std::string shared = Listing("/dev/shm");
                EXPECT_EQ(shared.find("fennick-0-tmp-"), std::string::npos) << shared;
            });
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        EXPECT_EQ(LineEndingWith(output, "/QtProject.conf").rfind(c.settings, 0), 0u) << output;
        EXPECT_NE(output.find(std::string("\ntemporary: ") + c.temporary), std::string::npos) << output;
        EXPECT_NE(output.find(std::string("\nruntime: ") + c.runtime), std::string::npos) << output;
        for (const std::string& left : plantedLeft)
            EXPECT_EQ(left, "");
        EXPECT_EQ(Listing(setting.home), "") << output;
        EXPECT_EQ(Listing(setting.temp), "") << output;
        EXPECT_EQ(Listing(run), "") << output;
    }
}
