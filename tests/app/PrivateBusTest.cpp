// The program's own message bus: its daemon runs as the login user, its socket lies in a
// folder of that user's alone, root and that user may connect and a third user may not;
// ending it removes the folder. Without dbus-daemon it is refused with a reason.
#include "PrivateBus.h"
#include "TestSupport.h"
#include "TestUser.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// Asks the bus for its id, as the given user; the exit status of dbus-send.
int AskAs(uid_t uid, gid_t gid, const QString& address)
{
    return testsupport::RunQuiet({"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                                  "--clear-groups", "dbus-send", "--bus=" + address.toStdString(), "--print-reply",
                                  "--dest=org.freedesktop.DBus", "/", "org.freedesktop.DBus.GetId"});
}

uid_t ProcessUid(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Uid:", 0) == 0)
            return static_cast<uid_t>(std::stoul(line.substr(4)));
    }
    return static_cast<uid_t>(-1);
}

TEST(PrivateBus, OnlyRootAndTheLoginUserReachIt)
{
    if (!testsupport::HaveTool("dbus-daemon") || !testsupport::HaveTool("dbus-send") || !testsupport::HaveTool("setpriv"))
        GTEST_SKIP() << "dbus-daemon, dbus-send or setpriv is missing (Debian packages dbus, util-linux)";
    testsupport::TestUser login;
    testsupport::TestUser stranger;
    if (!login.Made() || !stranger.Made())
        GTEST_SKIP() << login.Reason() << stranger.Reason();
    platform::SetConsoleUserForTests(login.Uid(), login.Gid());

    QString folder;
    {
        platform::app::PrivateBus bus;
        QString error;
        ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
        folder = bus.Folder();
        struct stat st {};
        ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, login.Uid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(ProcessUid(bus.DaemonPid()), login.Uid()) << "the daemon runs as the login user";

        EXPECT_EQ(AskAs(0, 0, bus.Address()), 0) << "root";
        EXPECT_EQ(AskAs(login.Uid(), login.Gid(), bus.Address()), 0) << "the login user";
        EXPECT_NE(AskAs(stranger.Uid(), stranger.Gid(), bus.Address()), 0) << "a third user";
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder goes with the bus";
    EXPECT_FALSE(QFileInfo::exists(folder + ".conf"));
    platform::ClearConsoleUserForTests();
}

TEST(PrivateBus, WithoutTheDaemonThereIsNoBusAndNothingLeft)
{
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    testsupport::TempDir dir;
    platform::app::PrivateBus::SetDaemonProgramForTests(QString::fromStdString(dir.file("dbus-daemon")));
    platform::app::PrivateBus bus;
    QString error;
    EXPECT_FALSE(bus.Start(&error));
    EXPECT_TRUE(error.contains("dbus-daemon")) << error.toStdString();
    EXPECT_FALSE(bus.IsRunning());
    EXPECT_TRUE(bus.Folder().isEmpty());
    platform::app::PrivateBus::SetDaemonProgramForTests(QString());
    platform::ClearConsoleUserForTests();
}

}  // namespace
