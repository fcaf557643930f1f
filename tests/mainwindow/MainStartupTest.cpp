// The main program's start-up: scale factors by screen width, the superuser hand-off
// through the privilege seam, the window's fixed size, and the single running copy.
#include "AdminExecute.h"
#include "CFennick.h"
#include "DetachedLauncher.h"
#include "ExecutablePath.h"
#include "FennickImages.h"
#include "PrivateRuntimeFolder.h"
#include "ProgramStart.h"
#include "StagedBundle.h"
#include "StartedProgram.h"
#include "StartupSteps.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Recorder : platform::app::DetachedLauncher {
    std::vector<std::pair<std::string, std::vector<std::string>>> starts;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        starts.emplace_back(program, arguments);
        return true;
    }
};

}  // namespace

TEST(MainStartup, ScreenWidthChoosesTheScaleFactor)
{
    struct Case {
        int width;
        bool highDpi;
        const char* factor;
    };
    const Case cases[] = {{0, false, ""},      {2500, false, ""}, {2501, true, "1.5"},
                          {3499, true, "1.5"}, {3500, false, ""}, {3501, false, "2"}};
    for (const Case& c : cases) {
        const FennickStartup::ScaleChoice choice = FennickStartup::ChooseScale(c.width);
        EXPECT_EQ(choice.highDpiScaling, c.highDpi) << c.width;
        EXPECT_EQ(choice.factor, QString::fromLatin1(c.factor)) << c.width;
    }
}

// Started as root, no folder named in the environment or on the command line may add
// code; the loader's own variables ask for a start anew, Qt's do not.
TEST(MainStartup, LoadPathsAreDroppedForRoot)
{
    struct Case {
        const char* name;
        const char* loaderPath;   // LD_LIBRARY_PATH, or null
        bool startAnew;
    };
    const Case cases[] = {{"Qt's alone", nullptr, false}, {"the loader's too", "/tmp/libs", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedEnv loader("LD_LIBRARY_PATH", c.loaderPath);
        testsupport::ScopedEnv plugins("QT_PLUGIN_PATH", "/tmp/plugins");
        testsupport::ScopedEnv platforms("QT_QPA_PLATFORM_PLUGIN_PATH", "/tmp/platforms");
        char program[] = "Fennick", option[] = "-platformpluginpath", folder[] = "/tmp/p", other[] = "-x";
        char* argv[] = {program, option, folder, other, nullptr};
        int argc = 4;
        EXPECT_EQ(FennickStartup::DropLoadPaths(&argc, argv), c.startAnew);
        EXPECT_EQ(getenv("LD_LIBRARY_PATH"), nullptr);
        EXPECT_EQ(getenv("QT_PLUGIN_PATH"), nullptr);
        EXPECT_EQ(getenv("QT_QPA_PLATFORM_PLUGIN_PATH"), nullptr);
        ASSERT_EQ(argc, 2);
        EXPECT_STREQ(argv[0], "Fennick");
        EXPECT_STREQ(argv[1], "-x");
        EXPECT_EQ(argv[2], nullptr);
    }
}

// The program and the screen tools find the same bundle: the one around an executable
// in a bundle's Contents/MacOS, else the build tree's staged one, else none.
TEST(MainStartup, TheBundleIsFoundAroundTheProgramOrStagedBesideATool)
{
    testsupport::TempDir dir;
    const std::string staged = dir.file("build/stage/Fennick.app/Contents");
    const std::string installed = dir.file("opt/Fennick.app/Contents");
    for (const std::string& folder : {staged + "/MacOS", installed + "/MacOS", dir.file("lone/MacOS")})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const struct {
        std::string executable, contents;
    } cases[] = {
        {installed + "/MacOS/Fennick", installed},
        {staged + "/MacOS/Fennick", staged},                 // not the stage of some tree above it
        {dir.file("build/tools/result_shot"), staged},
        {dir.file("build/bench/thumbnail_grid"), staged},
        {dir.file("lone/MacOS/Fennick"), ""},                // a MacOS folder outside a bundle
        {dir.file("elsewhere/tools/result_shot"), ""},
        {"result_shot", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramStart::FindBundle(c.executable).contents.toStdString(), c.contents) << c.executable;
}

#ifdef FENNICK_PREVIEW_SHOT
// A screen tool run as root keeps its own files where the program keeps them: with
// TMPDIR naming a folder (which may lie on the disk being scanned) and no
// XDG_RUNTIME_DIR, nothing of Qt's or of the preview's lands in that folder.
TEST(MainStartup, AScreenToolAsRootLeavesTmpdirUntouched)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a tool moves its own files to memory only when it runs as root";
    if (!testsupport::HaveTool("xvfb-run") || !testsupport::HaveTool("dbus-daemon"))
        GTEST_SKIP() << "needs xvfb-run and dbus-daemon (Debian's xvfb and dbus)";
    testsupport::TempDir dir;
    const std::string tmp = dir.file("tmp");
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    const std::string file = dir.file("note.txt");
    testsupport::WriteFile(file, "a note\n");
    int status = -1;
    std::string errors;
    const std::vector<std::string> command = {"env", "-u", "XDG_RUNTIME_DIR", "-u", "QT_QPA_PLATFORM",
                                              "TMPDIR=" + tmp, "xvfb-run", "-a", FENNICK_PREVIEW_SHOT,
                                              file, "--copy", "--out", dir.file("shot.png")};
    const std::string copy = testsupport::Run(command, &status, std::string(), &errors);
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(copy.find(tmp), std::string::npos) << copy;
    EXPECT_TRUE(QDir(QString::fromStdString(tmp)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                            QDir::System)
                    .isEmpty())
        << errors;
}

// Run as root, a screen tool refuses to go on, as the program does, when the code it
// would run is not root's alone: here its own folder may be written by anyone.
TEST(MainStartup, AScreenToolAsRootRefusesCodeOthersMayChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the check is made only for a start as root";
    testsupport::TempDir dir;
    const std::string tools = dir.file("tree/tools");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tools)));
    ASSERT_EQ(chmod(tools.c_str(), 0777), 0);
    const std::string stage =
        QFileInfo(QStringLiteral(FENNICK_MACOS_DIR "/../../..")).canonicalFilePath().toStdString();
    ASSERT_EQ(symlink(stage.c_str(), dir.file("tree/stage").c_str()), 0);
    const std::string tool = tools + "/preview_shot";
    ASSERT_TRUE(QFile::copy(QStringLiteral(FENNICK_PREVIEW_SHOT), QString::fromStdString(tool)));
    int status = -1;
    std::string errors;
    testsupport::Run({"env", "-u", "DISPLAY", tool, dir.file("note.txt"), "--out", dir.file("shot.png")}, &status,
                     std::string(), &errors);
    EXPECT_EQ(status, 1) << errors;
    EXPECT_NE(errors.find("preview_shot: not started as root"), std::string::npos) << errors;
}
#endif

TEST(MainStartup, NormalUserIsHandedToPkexecAndSuperuserStays)
{
    Recorder recorder;
    platform::app::SetDetachedLauncherForTests(&recorder);
    platform::app::SetExecutablePathForTests("/opt/Fennick.app/Contents/MacOS/Fennick");

    EXPECT_FALSE(FennickStartup::HandOffUnlessSuperuser(0));
    EXPECT_TRUE(recorder.starts.empty());

    EXPECT_TRUE(FennickStartup::HandOffUnlessSuperuser(1000));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].first, "/usr/bin/pkexec");
    ASSERT_FALSE(recorder.starts[0].second.empty());
    EXPECT_EQ(recorder.starts[0].second.back(), "/opt/Fennick.app/Contents/MacOS/Fennick");

    platform::app::SetExecutablePathForTests("");
    platform::app::SetDetachedLauncherForTests(nullptr);
}

TEST(MainWindow, HasTheFixedSizeAndStartsOnTheLocationPage)
{
    FennickImages::init();
    CFennick window;
    EXPECT_EQ(window.size(), QSize(1110, 690));
    EXPECT_EQ(window.minimumSize(), QSize(1110, 690));
    EXPECT_EQ(window.maximumSize(), QSize(1110, 690));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ostrel Fennick"));
    ASSERT_NE(window.GetCurrentView(), nullptr);
    EXPECT_NE(qobject_cast<CSelectLocationView*>(window.GetCurrentView()), nullptr);
    EXPECT_EQ(window.GetCurrentView(), window.LocationView());
    EXPECT_EQ(window.GetRecoverySences(), 5);
    auto* title = window.findChild<QWidget*>(QStringLiteral("widgetTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->height(), 40);
}

TEST(MainStartup, SecondStartEndsAtOnceWhileTheFirstRuns)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the program hands over to pkexec unless it runs as root";
    // A copy under a name of its own: no other start of the staged program on the machine
    // answers in its place.
    testsupport::TempDir dir;
    const std::string name = testsupport::CopyName("Second");
    const std::string bundle = dir.file(name + ".app");
    const std::string program = testsupport::CopyStagedProgram(bundle, name);
    ASSERT_FALSE(program.empty());
    const std::string programFolder = bundle + "/Contents/MacOS";
    const testsupport::RuntimeLogsRemoved logsRemoved(programFolder);

    // Both are ended when the test ends, passed or not, and what they made goes with them.
    testsupport::StartedProgram first;
    ASSERT_TRUE(first.Start(program, {"QT_QPA_PLATFORM=offscreen"}));
    const std::string socket = first.SocketPath();
    bool listening = false;
    for (int i = 0; i < 400 && !listening; ++i) {
        // A socket file alone may be left by a crashed copy: wait for an answer.
        QLocalSocket probe;
        probe.connectToServer(QString::fromStdString(socket));
        listening = probe.waitForConnected(100);
        if (!listening)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(listening) << socket;
    EXPECT_EQ(first.WaitEnded(0), -1) << "the first copy ended on its own";

    testsupport::StartedProgram second;
    ASSERT_TRUE(second.Start(program, {"QT_QPA_PLATFORM=offscreen"}));
    const int secondStatus = second.WaitEnded(30);
    EXPECT_TRUE(secondStatus != -1 && WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
    EXPECT_EQ(first.WaitEnded(0), -1) << "the first copy did not keep running";
}
