// The single-instance guard across real processes, its private socket folder, and the
// screen width read from an X server.
#include "CSingleApplication.h"
#include "ExecutablePath.h"
#include "PrivateRuntimeFolder.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::TempDir;

// Starts the guarded probe and reads its first line (it stays up when it listens).
struct Guarded {
    QProcess process;
    // Stays empty when the probe does not start or prints nothing in time, so the checks on it
    // fail instead of hanging.
    QString first;
    explicit Guarded(const std::string& base) {
        process.start(APP_PROBE_PATH, {"guard", QString::fromStdString(base)});
        if (process.waitForStarted(10000) && process.waitForReadyRead(10000))
            first = QString::fromUtf8(process.readLine()).trimmed();
    }
    // A listening probe does not end by itself. Waiting after the kill makes sure it is gone
    // before the test's TempDir, declared earlier and so destroyed later, goes away.
    ~Guarded() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

}  // namespace

TEST(SingleInstance, SecondStartEndsAtOnceAndAStaleSocketIsTakenOver) {
    TempDir base;
    // Held by pointer so that this probe can be destroyed in the middle of the test, before the
    // third one starts.
    auto first = std::make_unique<Guarded>(base.path());
    ASSERT_TRUE(first->first.startsWith("listening ")) << first->first.toStdString();
    // "listening " is 10 characters long; the rest of the line is the socket path.
    const QString socket = first->first.mid(10);
    // The folder name carries the effective user id, so user 1000 gets fennick-1000 and different
    // users do not share a folder.
    EXPECT_EQ(socket, QString::fromStdString(base.path() + "/fennick-" + std::to_string(geteuid()) + "/app_probe"));

    {
        Guarded second(base.path());
        ASSERT_TRUE(second.process.waitForFinished(10000));
        EXPECT_EQ(second.first, "running");
        // Finding another instance is a normal end with code 0, not an error or a crash.
        EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process.exitCode(), 0);
    }
    // Being contacted by the second start must not end the first.
    EXPECT_EQ(first->process.state(), QProcess::Running);

    // kill -9 leaves the socket file behind; the next start must listen again.
    first->process.kill();
    // The kill signal cannot be caught, so no cleanup code runs; waiting ensures that the process
    // no longer listens when the next one starts.
    ASSERT_TRUE(first->process.waitForFinished(10000));
    first.reset();
    struct stat st;
    // Proves that the stale file really is there. Without it the third start would find a free
    // path and the takeover would go untested.
    ASSERT_EQ(lstat(socket.toUtf8().constData(), &st), 0);
    ASSERT_TRUE(S_ISSOCK(st.st_mode));
    Guarded third(base.path());
    EXPECT_TRUE(third.first.startsWith("listening ")) << third.first.toStdString();
    // The third probe's own word is not enough: a fourth that finds it running shows that the
    // socket taken over accepts connections.
    Guarded fourth(base.path());
    ASSERT_TRUE(fourth.process.waitForFinished(10000));
    EXPECT_EQ(fourth.first, "running");
}

TEST(SingleInstance, InProcessGuardsAndDifferentNames) {
    TempDir base;
    platform::app::SetRuntimeBaseForTests(base.path());
    platform::app::SetExecutablePathForTests(base.file("bin/Fennick"));
    {
        // The inner scope destroys all guards before the path overrides are changed back below.
        CSingleApplication listener;
        EXPECT_FALSE(listener.IsRunning());
        EXPECT_TRUE(listener.IsListening());
        CSingleApplication again;
        EXPECT_TRUE(again.IsRunning());
        EXPECT_FALSE(again.IsListening());

        // The listener closes a probe's connection at once, without waiting for data.
        QLocalSocket probe;
        probe.connectToServer(listener.SocketPath());
        ASSERT_TRUE(probe.waitForConnected(5000));
        // Both ends live in this thread, so the listener can act only while events are processed.
        // Each round lets it run, then gives the probe up to 10 ms to notice the close; 500 rounds
        // bound the wait at about ten seconds.
        for (int i = 0; i < 500 && probe.state() != QLocalSocket::UnconnectedState; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (probe.state() != QLocalSocket::UnconnectedState) probe.waitForDisconnected(10);
        }
        EXPECT_EQ(probe.state(), QLocalSocket::UnconnectedState);

        // The first listener is still alive here, so only the changed name can explain that the
        // next guard listens too.
        platform::app::SetExecutablePathForTests(base.file("bin/Other"));
        CSingleApplication other;  // another executable name does not see the first
        EXPECT_FALSE(other.IsRunning());
        EXPECT_TRUE(other.IsListening());
    }
    platform::app::SetExecutablePathForTests("");
    platform::app::SetRuntimeBaseForTests("");
}

// A socket folder that another user made, opened up or pointed elsewhere is refused: the
// program then runs unguarded rather than trust a socket someone else can plant or take.
TEST(SingleInstance, RefusesASocketFolderOthersControl) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    // Must match the folder name the guard builds, or the planted folder would be ignored and the
    // guard would simply listen.
    const std::string own = "fennick-" + std::to_string(geteuid());
    struct Case {
        const char* what;
        void (*plant)(const std::string& folder, const std::string& elsewhere);
    };
    // Each case spoils one property only. The first uses chmod because the umask would trim the
    // mode given to mkdir; the second keeps mode 0700 under a foreign owner; the third links to a
    // folder that would pass by itself.
    const Case cases[] = {
        {"open to everyone", [](const std::string& f, const std::string&) { mkdir(f.c_str(), 0700); chmod(f.c_str(), 0777); }},
        {"owned by another user", [](const std::string& f, const std::string&) { mkdir(f.c_str(), 0700); (void)chown(f.c_str(), 65534, 65534); }},
        {"a link to another folder", [](const std::string& f, const std::string& e) { mkdir(e.c_str(), 0700); (void)symlink(e.c_str(), f.c_str()); }},
    };
    for (const Case& c : cases) {
        // A fresh base for each case, since every plant uses the same folder name.
        TempDir base;
        c.plant(base.file(own), base.file("elsewhere"));
        platform::app::SetRuntimeBaseForTests(base.path());
        platform::app::SetExecutablePathForTests(base.file("Fennick"));
        {
            CSingleApplication guard;
            // Neither running nor listening is the unguarded state: the program may start, but
            // later starts will not find it.
            EXPECT_FALSE(guard.IsRunning()) << c.what;
            EXPECT_FALSE(guard.IsListening()) << c.what;
            EXPECT_TRUE(guard.SocketPath().isEmpty()) << c.what;
        }
        platform::app::SetExecutablePathForTests("");
        platform::app::SetRuntimeBaseForTests("");
    }
}

TEST(ScreenWidth, ReadsTheVirtualDisplayAndZeroWithoutOne) {
    {
        // The block ends this override before xvfb-run starts the probe with a display of its own.
        testsupport::ScopedEnv noDisplay("DISPLAY", nullptr);
        EXPECT_EQ(testsupport::Run({APP_PROBE_PATH, "screen"}), "0\n");
    }
    if (!testsupport::HaveTool("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    int status = -1;
    // The option -a picks a free server number, so a display already in use does not get in the
    // way. Of 2560x1440x24 the probe must print the width alone.
    const std::string out = testsupport::Run({"xvfb-run", "-a", "-s", "-screen 0 2560x1440x24", APP_PROBE_PATH, "screen"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "2560\n");
}
