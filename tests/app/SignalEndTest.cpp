// A request to end from outside (SIGTERM at logout or shutdown, SIGINT from a terminal,
// SIGHUP when the terminal goes) ends the main program as Exit does: its private bus is
// stopped and the bus folder and its configuration are removed, the single-instance
// socket goes, no process it started outlives it, the run's logs are copied into the
// bundle, and the status tells which signal ended it. A signal ignored by whoever
// started the program stays ignored; one sent again while the first is being handled
// changes nothing; one that is there before the program has its way out (held back by
// whoever started it, or come in the first moments of main) ends it all the same.
#include "StagedBundle.h"
#include "StartedProgram.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <set>

#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace signalend {
namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Whether a process the program started ends within a while after it.
bool HelperEnds(pid_t helper)
{
    for (int i = 0; i < 200; ++i) {
        if (testsupport::StartedProgram::Ended(helper))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

// The processes a started program has are read while they may end at any moment: a file
// of one opened under /proc just before it ends reads as an empty text, not as an error
// that ends the test.
TEST(SignalEnd, AProcessEndingWhileItIsLookedAtIsSimplyGone)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        pause();
        _exit(0);
    }
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat", std::ios::binary);
    std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline", std::ios::binary);
    ASSERT_TRUE(stat.is_open() && cmdline.is_open());
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    std::string text = "x";
    EXPECT_NO_THROW(text = testsupport::StartedProgram::ReadRest(stat));
    EXPECT_EQ(text, "");
    EXPECT_NO_THROW(text = testsupport::StartedProgram::ReadRest(cmdline));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(testsupport::StartedProgram::Ended(child));
}

TEST(SignalEnd, TheProgramEndsAsExitDoesAndLeavesNothingBehind)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the program starts itself only as root (else it asks for a re-launch)";
    if (!testsupport::HaveTool("dbus-daemon"))
        GTEST_SKIP() << "no dbus-daemon (Debian package dbus): the program starts no bus";
    testsupport::TempDir dir;
    // A signal that whoever started the program ignores (nohup) stays ignored: the
    // program then ends by the one sent after it.
    // `then`: a second signal right after the first. `atStart`: the signal is sent as
    // soon as the program is spawned, held back by the start's mask, so that it is
    // there from the first line of main on, before any handler is.
    const struct {
        const char* name;
        int ignoredAtStart;
        int signal;
        int then;
        bool atStart;
    } cases[] = {{"TERM", 0, SIGTERM, 0, false},
                 {"INT", 0, SIGINT, 0, false},
                 {"HUP", 0, SIGHUP, 0, false},
                 {"HUPIgnored", SIGHUP, SIGHUP, SIGTERM, false},
                 {"INTTwice", 0, SIGINT, SIGINT, false},
                 {"TERMAtStart", 0, SIGTERM, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy under a name of its own: its single-instance guard meets no other start.
        const std::string name = testsupport::CopyName(std::string("Signal") + c.name);
        const std::string bundle = dir.file(name + ".app");
        const std::string program = testsupport::CopyStagedProgram(bundle, name);
        ASSERT_FALSE(program.empty());
        const std::string programFolder = bundle + "/Contents/MacOS";
        const testsupport::RuntimeLogsRemoved logsRemoved(programFolder);

        testsupport::StartedProgram started;
        const std::string console = dir.file(name + ".console");
        // Root as the login user, as a root session's start gives: the bus is started.
        {
            // Ignored here for the start only: the program inherits it.
            struct sigaction ignore, before;
            std::memset(&ignore, 0, sizeof ignore);
            ignore.sa_handler = SIG_IGN;
            if (c.ignoredAtStart != 0) {
                ASSERT_EQ(sigaction(c.ignoredAtStart, &ignore, &before), 0);
            }
            // Held here around the start only: the program inherits the mask.
            sigset_t held, mask;
            sigemptyset(&held);
            sigaddset(&held, c.signal);
            if (c.atStart) {
                ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &held, &mask), 0);
            }
            const bool spawned = started.Start(program, {"QT_QPA_PLATFORM=offscreen", "PKEXEC_UID=0"}, console);
            const bool sent = !c.atStart || !spawned || kill(started.pid(), c.signal) == 0;
            if (c.atStart)
                pthread_sigmask(SIG_SETMASK, &mask, nullptr);
            if (c.ignoredAtStart != 0)
                sigaction(c.ignoredAtStart, &before, nullptr);
            ASSERT_TRUE(spawned);
            ASSERT_TRUE(sent);
        }
        if (c.atStart) {
            // It ends without a window; whatever it made on its way is looked for while
            // it runs and must be gone once it has ended.
            std::string busFolder;
            std::set<pid_t> helpers;
            int status = -1;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (status == -1 && std::chrono::steady_clock::now() < deadline) {
                if (busFolder.empty())
                    busFolder = started.BusFolder();
                for (const pid_t helper : started.Descendants())
                    helpers.insert(helper);
                status = started.WaitEnded(0);
                if (status == -1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_NE(status, -1) << "the program did not end\n" << testsupport::ReadFile(console);
            ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << testsupport::ReadFile(console);
            if (!busFolder.empty()) {
                EXPECT_FALSE(Exists(busFolder)) << busFolder;
                EXPECT_FALSE(Exists(busFolder + ".conf")) << busFolder;
            }
            EXPECT_FALSE(Exists(started.SocketPath())) << started.SocketPath();
            for (const pid_t helper : helpers)
                EXPECT_TRUE(HelperEnds(helper)) << "process " << helper << " outlived the program";
            continue;
        }
        std::string busFolder;
        bool up = false;
        for (int i = 0; i < 2400 && !up && started.WaitEnded(0) == -1; ++i) {
            if (busFolder.empty())
                busFolder = started.BusFolder();
            up = !busFolder.empty() && Exists(busFolder + "/bus") &&
                 testsupport::FolderHolds(logsRemoved.folder, "Fennick", "start Fennick");
            if (!up)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(up) << testsupport::ReadFile(console);
        ASSERT_TRUE(Exists(busFolder + ".conf"));
        ASSERT_TRUE(Exists(started.SocketPath()));
        const std::vector<pid_t> helpers = started.Descendants();
        ASSERT_FALSE(helpers.empty()) << "no bus daemon runs";

        ASSERT_EQ(kill(started.pid(), c.signal), 0);
        if (c.then != 0) {
            ASSERT_EQ(kill(started.pid(), c.then), 0);
        }
        // The first signal ends it, unless it is ignored.
        const int ending = c.ignoredAtStart == c.signal ? c.then : c.signal;
        const int status = started.WaitEnded(120);
        ASSERT_NE(status, -1) << "the program did not end";
        EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                       << "\n"
                                       << testsupport::ReadFile(console);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 128 + ending) << testsupport::ReadFile(console);
        }
        EXPECT_FALSE(Exists(busFolder)) << busFolder;
        EXPECT_FALSE(Exists(busFolder + ".conf")) << busFolder;
        EXPECT_FALSE(Exists(started.SocketPath())) << started.SocketPath();
        // The bus daemon (and a preview or decoder, had one been started) ends with it.
        for (const pid_t helper : helpers)
            EXPECT_TRUE(HelperEnds(helper)) << "process " << helper << " outlived the program";
        // The run's logs are copied into the bundle, as at Exit (no scan read the disk
        // that holds it).
        EXPECT_TRUE(testsupport::FolderHolds(programFolder + "/Log", "Fennick", "start Fennick"));
    }
}

}  // namespace signalend
