// Started as root, the main program runs only from a bundle nobody else could change: a
// copy of the staged bundle with a folder others may write to (its plugin folder among
// them), with an engine, preview, thumbnail decoder or plugin of another user's, or
// without a folder it loads code from, ends at once with one line saying why; an
// untouched copy starts.
#include "PrivateRuntimeFolder.h"
#include "StagedBundle.h"
#include "StartedProgram.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QLocalSocket>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr uid_t kRootOwnedStartOther = 65534;

// A copy of the staged bundle in a root-only temporary folder.
struct BundleCopy {
    testsupport::TempDir dir;
    std::string bundle = dir.file("Fennick.app");
    BundleCopy()
    {
        EXPECT_TRUE(testsupport::CopyStagedBundle(bundle));
    }
    std::string At(const std::string& relative) const { return bundle + "/" + relative; }
};

// Starts the copy's program as root: it must refuse with one line on standard error that
// holds each of `said`, and print nothing else.
void ExpectRefusedWith(const BundleCopy& copy, const std::vector<std::string>& said)
{
    int status = -1;
    std::string errors;
    // (timeout only keeps a broken check from holding the test run.)
    const std::string out =
        testsupport::Run({"timeout", "120", copy.At("Contents/MacOS/Fennick")}, &status, std::string(), &errors);
    EXPECT_EQ(status, 1) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    for (const std::string& part : said)
        EXPECT_NE(errors.find(part), std::string::npos) << errors;
    EXPECT_EQ(out, "");
}

}  // namespace

TEST(RootOwnedStart, ABundleOthersCouldChangeIsRefusedWithOneLine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the check applies to a start as root";
    struct Case {
        const char* name;
        const char* changed;   // relative to the bundle
        bool chownIt;          // else made group-writable
        const char* said;
    };
    const Case cases[] = {
        {"group-writable folder", "Contents", false, "Fennick.app/Contents is writable by users other than root"},
        {"engine of another user", "Contents/Frameworks/Tarnwell.dylib", true, "Tarnwell.dylib is not owned by root"},
        {"preview of another user", "Contents/MacOS/Glimmet.app/Contents/MacOS/Glimmet", true,
         "Glimmet is not owned by root"},
        {"program folder of another user", "Contents/MacOS", true, "Contents/MacOS is not owned by root"},
        {"thumbnail decoder of another user", "Contents/MacOS/Thumbnailer", true, "Thumbnailer is not owned by root"},
        {"group-writable plugin folder", "Contents/PlugIns", false, "PlugIns is writable by users other than root"},
    };
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy copy;
        const std::string changed = copy.At(c.changed);
        if (c.chownIt) {
            ASSERT_EQ(chown(changed.c_str(), kRootOwnedStartOther, kRootOwnedStartOther), 0);
        } else {
            struct stat st;
            ASSERT_EQ(stat(changed.c_str(), &st), 0);
            ASSERT_EQ(chmod(changed.c_str(), (st.st_mode & 07777) | S_IWGRP), 0);
        }
        ExpectRefusedWith(copy, {c.said, changed.substr(0, changed.find(c.changed) - 1)});
    }
}

// Every plugin, program and helper in the copy counts, not only the folders that hold
// them; and a folder the program loads code from must be there (else Qt would look for
// its plugins elsewhere).
TEST(RootOwnedStart, AnyFileOthersCouldChangeOrAMissingCodeFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the check applies to a start as root";
    struct Case {
        const char* name;
        // Staged as links to the system's: made a file of the copy's own (cp -L) first.
        const char* ownCopy;
        // Then: made writable by others, given to another user, or removed.
        const char* changed;
        enum { kWritable, kForeign, kRemoved } how;
        const char* said;   // after the copy's Contents folder
    };
    const Case cases[] = {
        {"picture reader writable by others", "PlugIns/imageformats/libqgif.so", "PlugIns/imageformats/libqgif.so",
         Case::kWritable, "/PlugIns/imageformats/libqgif.so is writable by users other than root"},
        {"platform plugin of another user", "PlugIns/platforms", "PlugIns/platforms/libqoffscreen.so",
         Case::kForeign, "/PlugIns/platforms/libqoffscreen.so is not owned by root"},
        {"rescue copier of another user", "", "MacOS/MacPE/Wickmere.app/Contents/MacOS/Wickmere", Case::kForeign,
         "/MacOS/MacPE/Wickmere.app/Contents/MacOS/Wickmere is not owned by root"},
        {"no plugin folder", "", "PlugIns", Case::kRemoved, "/PlugIns is missing"},
        {"no platform plugins", "", "PlugIns/platforms", Case::kRemoved, "/PlugIns/platforms is missing"},
        {"no engine folder", "", "Frameworks", Case::kRemoved, "/Frameworks is missing"},
    };
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy copy;
        const std::string contents = copy.At("Contents");
        if (*c.ownCopy != '\0') {
            const std::string staged = contents + "/" + c.ownCopy;
            ASSERT_TRUE(testsupport::MustRun({"cp", "-RL", staged, staged + ".own"}));
            ASSERT_EQ(unlink(staged.c_str()), 0);
            ASSERT_EQ(rename((staged + ".own").c_str(), staged.c_str()), 0);
        }
        const std::string changed = contents + "/" + c.changed;
        if (c.how == Case::kWritable)
            ASSERT_EQ(chmod(changed.c_str(), 0757), 0);
        else if (c.how == Case::kForeign)
            ASSERT_EQ(chown(changed.c_str(), kRootOwnedStartOther, kRootOwnedStartOther), 0);
        else
            ASSERT_TRUE(testsupport::MustRun({"rm", "-rf", changed}));
        ExpectRefusedWith(copy, {contents + c.said});
    }
}

TEST(RootOwnedStart, AnUntouchedCopyStarts)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the check applies to a start as root";
    BundleCopy copy;
    // Under a name of its own, so that its single-instance guard meets no other test's copy.
    const std::string program = copy.At("Contents/MacOS/" + testsupport::CopyName("Copy"));
    ASSERT_EQ(rename(copy.At("Contents/MacOS/Fennick").c_str(), program.c_str()), 0);
    const testsupport::RuntimeLogsRemoved logs(copy.At("Contents/MacOS"));
    // Ended when the test ends, passed or not, and what it made goes with it.
    testsupport::StartedProgram started;
    ASSERT_TRUE(started.Start(program, {"QT_QPA_PLATFORM=offscreen"}));

    const QString socket = QString::fromStdString(started.SocketPath());
    bool listening = false;
    int status = -1;
    for (int i = 0; i < 1200 && !listening && status == -1; ++i) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        listening = probe.waitForConnected(100);
        status = started.WaitEnded(0);
        if (!listening && status == -1)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(listening) << "exit status " << (status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
