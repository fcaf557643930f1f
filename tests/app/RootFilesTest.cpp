// The root program's own folders below its runtime folder are its alone, whoever got
// there first. The root program's logs reach the bundle's Log folder only at exit and only when the
// registered answer allows that folder; a Log folder handed to another user is taken
// back without following a link put in its place.
#include "PrivateRuntimeFolder.h"
#include "RootFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test builds real folders below a temporary directory, runs the log copy, the take-back or
// the private folder calls on them, and then looks at the disk as well as at the returned value.
// The copy permission and the runtime base outlive a single test, so a test that sets one holds a
// guard whose destructor resets it, even when an assertion ends the test early. Modes that matter
// are set with chmod, because mkdir lets the umask remove bits.
constexpr uid_t kRootFilesOther = 65534;

// The folder members are built from dir, so dir must stay declared before them. Two regular logs
// and one link go into run, which is why a full copy counts 2.
struct Folders {
    testsupport::TempDir dir;
    std::string run = dir.file("run");
    std::string app = dir.file("app");
    Folders()
    {
        // A constructor cannot use ASSERT_EQ, which returns from the enclosing function with a
        // value, so a failed setup step is reported and the test goes on.
        EXPECT_EQ(mkdir(run.c_str(), 0700), 0);
        EXPECT_EQ(mkdir(app.c_str(), 0755), 0);
        testsupport::WriteFile(run + "/Fennick_20260101.log", "today\n");
        testsupport::WriteFile(run + "/Tarnwell.log", "engine\n");
        // The link names a file that exists, so a copy that followed links would succeed and show
        // up as a third file.
        EXPECT_EQ(symlink("/etc/passwd", (run + "/planted.log").c_str()), 0);
    }
    QString Run() const { return QString::fromStdString(run); }
    QString App() const { return QString::fromStdString(app); }
};

// Declared first in a test, it is destroyed last, after the folders. Without it a later test would
// inherit this test's answer.
struct PermissionReset {
    ~PermissionReset() { RootFiles::SetLogCopyPermission(nullptr); }
};

}  // namespace

TEST(RootFilesLogCopy, CopiedOnlyWhenTheAnswerAllowsTheBundlesLogFolder)
{
    const PermissionReset reset;
    struct Case {
        const char* name;
        bool registered;
        bool answer;
        int copied;
    };
    const Case cases[] = {
        {"no answer registered", false, false, 0},
        {"the folder lies on a scanned disk", true, false, 0},
        {"the folder may be written", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        QString asked;
        if (c.registered) {
            // The callback holds references to this iteration's locals. It must not be called
            // after the iteration ends; the next iteration replaces it before copying, and the
            // guard clears the last one.
            RootFiles::SetLogCopyPermission([&asked, &c](const QString& folder) {
                asked = folder;
                return c.answer;
            });
        } else {
            RootFiles::SetLogCopyPermission(nullptr);
        }
        QString error;
        EXPECT_EQ(RootFiles::CopyLogsToBundle(folders.Run(), folders.App(), &error), c.copied) << error.toStdString();
        if (c.registered) {
            // The question is about the Log folder itself, and it is put before that folder
            // exists.
            EXPECT_EQ(asked.toStdString(), folders.app + "/Log");
        }
        struct stat st;
        // A refused copy must not leave an empty Log folder behind, so the folder's presence has
        // to match the count.
        EXPECT_EQ(lstat((folders.app + "/Log").c_str(), &st) == 0, c.copied > 0) << "made only to copy into";
        if (c.copied > 0) {
            EXPECT_EQ(testsupport::ReadFile(folders.app + "/Log/Fennick_20260101.log"), "today\n");
            EXPECT_EQ(testsupport::ReadFile(folders.app + "/Log/Tarnwell.log"), "engine\n");
            // lstat finds the name whether it was copied as a link or as the file it points to.
            EXPECT_NE(lstat((folders.app + "/Log/planted.log").c_str(), &st), 0) << "a link is no log file";
        }
    }
}

TEST(RootFilesLogCopy, ReplacesEarlierCopiesAndRefusesAFolderOthersMayWrite)
{
    const PermissionReset reset;
    RootFiles::SetLogCopyPermission([](const QString&) { return true; });
    Folders folders;
    const std::string log = folders.app + "/Log";
    ASSERT_EQ(mkdir(log.c_str(), 0755), 0);
    // The old text is longer than the 7 bytes of "engine\n", so a copy that overwrote without
    // truncating would leave a tail and fail the comparison.
    testsupport::WriteFile(log + "/Tarnwell.log", "an earlier run, longer than this one\n");
    // This name has no counterpart in run: the copy replaces files of the same name and leaves
    // others alone.
    testsupport::WriteFile(log + "/Fennick_20251231.log", "kept\n");
    EXPECT_EQ(RootFiles::CopyLogsToBundle(folders.Run(), folders.App()), 2);
    EXPECT_EQ(testsupport::ReadFile(log + "/Tarnwell.log"), "engine\n");
    EXPECT_EQ(testsupport::ReadFile(log + "/Fennick_20251231.log"), "kept\n");

    ASSERT_EQ(chmod(log.c_str(), 0777), 0);
    // New text in the source makes a copy visible: after the refusal the bundle must still hold
    // "engine\n", not "newer\n".
    testsupport::WriteFile(folders.run + "/Tarnwell.log", "newer\n");
    QString error;
    // -1 reports a refusal with a reason, distinct from the 0 for nothing copied.
    EXPECT_EQ(RootFiles::CopyLogsToBundle(folders.Run(), folders.App(), &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::ReadFile(log + "/Tarnwell.log"), "engine\n");
}

TEST(RootFilesLogCopy, NothingWhenTheLogsAreAlreadyThere)
{
    const PermissionReset reset;
    RootFiles::SetLogCopyPermission([](const QString&) { return true; });
    Folders folders;
    // Source and destination are the same folder here. Neither this nor the empty source below
    // counts as an error, although the permission is granted.
    EXPECT_EQ(RootFiles::CopyLogsToBundle(folders.App() + "/Log", folders.App()), 0);
    EXPECT_EQ(RootFiles::CopyLogsToBundle(QString(), folders.App()), 0);
}

TEST(RootFilesTakeBack, TheRealFolderOnlyNeverThroughALink)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to root needs root";
    struct Case {
        const char* name;
        bool link;   // Log is a link to a folder of another user's
    };
    for (const Case& c : {Case{"a folder handed over", false}, Case{"a link in its place", true}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string app = dir.file("app");
        // theirs is the folder whose owner and mode are checked afterwards: Log itself in the
        // first case, the link's target outside the bundle in the second.
        const std::string theirs = c.link ? dir.file("theirs") : app + "/Log";
        ASSERT_EQ(mkdir(app.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(theirs.c_str(), 0775), 0);
        ASSERT_EQ(chown(theirs.c_str(), kRootFilesOther, kRootFilesOther), 0);
        // With a umask of 022, mkdir would have made 0755, and the later check for the removed
        // group write bit would prove nothing.
        ASSERT_EQ(chmod(theirs.c_str(), 0775), 0);
        if (c.link) {
            ASSERT_EQ(symlink(theirs.c_str(), (app + "/Log").c_str()), 0);
        }
        QString error;
        // A link in place of Log is still a success: there is no real folder to take back.
        EXPECT_TRUE(RootFiles::TakeBackLogFolder(QString::fromStdString(app), &error)) << error.toStdString();
        struct stat st;
        ASSERT_EQ(lstat(theirs.c_str(), &st), 0);
        // The real folder goes from 65534 and 0775 to root and 0755; the link's target keeps both
        // its owner and its mode.
        EXPECT_EQ(st.st_uid, c.link ? kRootFilesOther : 0u);
        EXPECT_EQ(st.st_mode & 07777, c.link ? 0775u : 0755u);
    }
}

TEST(RootFilesFolders, OwnFoldersOnlyWhateverWasThereFirst)
{
    struct BaseReset {
        ~BaseReset() { platform::app::SetRuntimeBaseForTests(""); }
    } reset;
    testsupport::TempDir base;
    platform::app::SetRuntimeBaseForTests(base.path());
    // The names carry the effective user id: for id 1000 they are fennick-1000 and, beside it
    // rather than inside it, fennick-1000-tmp.
    const std::string mine = base.file("fennick-" + std::to_string(geteuid()));
    const std::string temp = mine + "-tmp";

    // Made fresh: 0700 below the private folder and for the temporary files.
    struct stat st;
    // This call also makes the parent folder, which the entries planted further down need.
    const std::string logs = platform::app::PrivateRuntimeSubfolder("Log-0123");
    EXPECT_EQ(logs, mine + "/Log-0123");
    ASSERT_EQ(lstat(logs.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(platform::app::PrivateTempFolder(), temp);
    ASSERT_EQ(lstat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // What someone else could have put in their place is refused.
    for (const char* bad : {"", ".", "..", "a/b"})
        EXPECT_EQ(platform::app::PrivateRuntimeSubfolder(bad), "") << bad;
    // The link leads to a folder of this same user, so being a link is what gets it refused.
    ASSERT_EQ(symlink(base.path().c_str(), (mine + "/linked").c_str()), 0);
    EXPECT_EQ(platform::app::PrivateRuntimeSubfolder("linked"), "");
    ASSERT_EQ(mkdir((mine + "/open").c_str(), 0700), 0);
    // Group read and search are enough for a refusal, even without write access.
    ASSERT_EQ(chmod((mine + "/open").c_str(), 0750), 0);
    EXPECT_EQ(platform::app::PrivateRuntimeSubfolder("open"), "");
    // The temporary folder was accepted above; loosening its mode now shows that an existing
    // folder is checked again on a later call.
    ASSERT_EQ(chmod(temp.c_str(), 0731), 0);
    std::string error;
    EXPECT_EQ(platform::app::PrivateTempFolder(&error), "");
    EXPECT_FALSE(error.empty());

    // One log folder per bundle.
    EXPECT_EQ(platform::app::RuntimeLogFolderName("/opt/a/Contents/MacOS"),
              platform::app::RuntimeLogFolderName("/opt/a/Contents/MacOS"));
    EXPECT_NE(platform::app::RuntimeLogFolderName("/opt/a/Contents/MacOS"),
              platform::app::RuntimeLogFolderName("/opt/b/Contents/MacOS"));
}
