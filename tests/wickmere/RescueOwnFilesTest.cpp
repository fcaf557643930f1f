// The rescue copier, run as root (as the recovery system starts it) or by another user,
// makes no runtime folder of Qt's in the temporary folder, which lies on a disk: root's
// lies in root's memory folder, another user's in a folder of the process's own in the
// shared memory folder, removed again when a signal ends the copier. A mount name space of
// the test's own stands in for a machine whose /run lies on a disk, with a tmpfs of its
// own over /dev/shm, so that what the copier leaves there is the test's to see.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr uid_t kNobody = 65534;

QStringList List(const std::string& folder)
{
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The names in `folder`, one a line.
std::string Names(const std::string& folder) { return List(folder).join('\n').toStdString(); }

// A process started for the test, killed and reaped when the object goes if it still runs.
class Started {
public:
    explicit Started(std::vector<std::string> argv, const std::string& console)
    {
        std::vector<char*> args;
        for (std::string& arg : argv)
            args.push_back(&arg[0]);
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Started()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    pid_t pid() const { return m_pid; }
    int Wait()
    {
        int status = -1;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid)
            m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
};

}  // namespace

TEST(RescueOwnFiles, NoRuntimeFolderOnADiskAndNoneLeftWhenASignalEndsTheCopier)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for a mount name space and to run the copier as another user";
    if (!testsupport::HaveTool("setpriv"))
        GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
    struct Case {
        const char* name;
        uid_t user;
    };
    for (const Case& c : {Case{"run as root", 0}, Case{"run by another user", kNobody}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // The copier's own copy, whose Log folder beside it tells when it is up.
        const std::string app = dir.file("MacOS"), temp = dir.file("tmp"), home = dir.file("home");
        const std::string run = dir.file("run"), console = dir.file("console");
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);   // the other user reaches the copy
        for (const std::string& folder : {app, temp, home, run})
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chmod(temp.c_str(), 01777), 0);
        ASSERT_TRUE(QFile::copy(QStringLiteral(WICKMERE_MACOS_DIR "/Wickmere"), QString::fromStdString(app + "/Wickmere")));
        ASSERT_EQ(chmod((app + "/Wickmere").c_str(), 0755), 0);
        ASSERT_EQ(chown(app.c_str(), c.user, c.user), 0);
        ASSERT_EQ(chown(home.c_str(), c.user, c.user), 0);

        std::vector<std::string> argv = {"/usr/bin/env", "-u", "XDG_RUNTIME_DIR", "TMPDIR=" + temp, "HOME=" + home,
                                         "QT_QPA_PLATFORM=offscreen", app + "/Wickmere"};
        if (c.user != 0) {
            const std::string id = std::to_string(c.user);
            argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
        }
        int status = -1;
        QStringList shared;
        const std::string skipped = testsupport::InOwnMounts(
            [&] { return testsupport::RunOnADisk(run); },
            [&] {
                Started copier(argv, console);
                ASSERT_GT(copier.pid(), 0);
                // Up once its window is made (the application object, Qt's platform, long before).
                bool up = false;
                for (int i = 0; i < 1200 && !up && waitpid(copier.pid(), nullptr, WNOHANG) == 0; ++i) {
                    for (const QString& log : List(app + "/Log"))
                        up = up || testsupport::ReadFile(app + "/Log/" + log.toStdString()).find("start Wickmere") !=
                                       std::string::npos;
                    if (!up)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                ASSERT_TRUE(up) << testsupport::ReadFile(console);
                // What the process's own folder holds by then goes with it.
                for (const QString& name : List("/dev/shm")) {
                    if (!name.contains("-run-"))
                        continue;
                    const std::string made = "/dev/shm/" + name.toStdString();
                    testsupport::WriteFile(made + "/socket-stand-in", "x");
                    ASSERT_EQ(mkdir((made + "/pulse").c_str(), 0700), 0);
                    testsupport::WriteFile(made + "/pulse/pid", "1");
                    for (const std::string& entry : {made + "/socket-stand-in", made + "/pulse", made + "/pulse/pid"})
                        ASSERT_EQ(lchown(entry.c_str(), c.user, c.user), 0);
                }
                ASSERT_EQ(kill(copier.pid(), SIGTERM), 0);
                status = copier.Wait();
                shared = List("/dev/shm");
            });
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        const std::string output = testsupport::ReadFile(console);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << output;
        EXPECT_EQ(Names(temp), "") << output;
        EXPECT_EQ(Names(run), "") << output;
        // Root's own folders stay in memory for the next of root's programs; nothing of
        // another user's is left.
        for (const QString& name : shared)
            EXPECT_TRUE(c.user == 0 && name.startsWith("fennick-0")) << name.toStdString();
        EXPECT_EQ(List(home).filter(QStringLiteral("runtime")).join(' ').toStdString(), "");
    }
}
