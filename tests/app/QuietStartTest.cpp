// A start of the main program says nothing on the console unless asked: its debug lines
// (folders, engine binding) show only when the logging rules switch "fennick.debug" on,
// and the engine's own start-up lines go to the engine's log (started as root, both logs
// lie in the program's runtime folder).
#include "StagedBundle.h"
#include "StartedProgram.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const kProgramLines[] = {"strCurrentPath====", "getcwd pwd is====", "CFennick::InitData()====initDll"};
const char* const kEngineLines[] = {"stopSleep succ"};

struct StartOutput {
    std::string console;   // standard output and standard error together
    std::string programFolder;
    std::string logFolder;
    bool started = false;
};

// Starts a copy of the staged bundle under a name of its own (its single-instance guard
// meets no other start), waits until its window is up (its log says so) and ends it as a
// logout would. The copy holds no log of an earlier run of the staged program, so the
// line waited for is this start's.
StartOutput StartOnce(const testsupport::TempDir& dir, const std::string& name, const char* loggingRules)
{
    StartOutput result;
    const std::string bundle = dir.file(name + ".app");
    EXPECT_TRUE(testsupport::CopyStagedBundle(bundle));
    result.programFolder = bundle + "/Contents/MacOS";
    result.logFolder = testsupport::RuntimeLogFolder(result.programFolder);
    const std::string copy = result.programFolder + "/" + name;
    EXPECT_EQ(rename((result.programFolder + "/Fennick").c_str(), copy.c_str()), 0);

    const std::string console = dir.file(name + ".console");
    // Ended (as a logout ends it) once the start is seen, and killed when the test
    // fails before: what it made in the memory folders goes with it.
    testsupport::StartedProgram program;
    EXPECT_TRUE(program.Start(copy, {"QT_QPA_PLATFORM=offscreen", std::string("QT_LOGGING_RULES=") + loggingRules},
                              console));
    for (int i = 0; i < 2400 && !result.started && program.WaitEnded(0) == -1; ++i) {
        result.started = testsupport::FolderHolds(result.logFolder, "Fennick", "start Fennick");
        if (!result.started)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // What the start said, before the program is asked to end.
    result.console = testsupport::ReadFile(console);
    return result;
}

}  // namespace

TEST(QuietStart, DebugLinesOnlyWhenAskedForAndEngineLinesInItsLog)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the program starts itself only as root (else it asks for a re-launch)";
    testsupport::TempDir dir;
    struct Case {
        const char* rules;
        bool programLinesShown;
    };
    const Case cases[] = {{"", false}, {"fennick.debug.debug=true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        const StartOutput out = StartOnce(dir, testsupport::CopyName(std::string("Quiet") + (c.programLinesShown ? "v" : "q")), c.rules);
        const testsupport::RuntimeLogsRemoved removed(out.programFolder);
        ASSERT_TRUE(out.started) << out.console;
        for (const char* line : kProgramLines)
            EXPECT_EQ(out.console.find(line) != std::string::npos, c.programLinesShown) << line << "\n" << out.console;
        for (const char* line : kEngineLines) {
            EXPECT_EQ(out.console.find(line), std::string::npos) << out.console;
            EXPECT_TRUE(testsupport::FolderHolds(out.logFolder, "Tarnwell", line)) << line;
        }
        EXPECT_EQ(out.console.find("user:"), std::string::npos) << out.console;
    }
}
