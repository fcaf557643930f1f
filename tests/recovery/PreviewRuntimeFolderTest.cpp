// The preview, started for the login user as the main program starts it, makes no
// runtime folder of Qt's in the temporary folder (on a disk): the user's session folder
// is handed on only when it lies in memory, and without one the preview makes a folder of
// its own in the shared memory folder and removes it at its end; with no memory folder at
// all it goes without. A mount name space of the test's own stands in for a machine whose
// /run (and so /run/user) lies on a disk, with a tmpfs of its own over /dev/shm or a
// folder on a disk there too.
#include "LoginUserProcess.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

QStringList List(const std::string& folder)
{
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The names in `folder`, one a line.
std::string Names(const std::string& folder) { return List(folder).join('\n').toStdString(); }

struct ConsoleUserReset {
    ~ConsoleUserReset() { platform::ClearConsoleUserForTests(); }
};

}  // namespace

TEST(PreviewRuntimeFolder, APreviewForTheLoginUserLeavesNoRuntimeFolderBehind)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for a mount name space and to start the preview as another user";
    const ConsoleUserReset reset;
    const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    struct Case {
        const char* name;
        uid_t user;
        bool sharedOnDisk;   // /dev/shm a folder on a disk too: no memory folder at all
    };
    for (const Case& c : {Case{"another login user", 65534, false}, Case{"root as the login user", 0, false},
                          Case{"another login user, no memory folder at all", 65534, true}}) {
        SCOPED_TRACE(c.name);
        platform::SetConsoleUserForTests(c.user, c.user);
        testsupport::TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        // The temporary folder Qt would make the runtime folder in: the preview is handed
        // none of the program's, so its own default would be /tmp; one of the test's
        // stands in for it.
        const std::string temp = dir.file("tmp"), run = dir.file("run"), shm = dir.file("shm");
        ASSERT_EQ(mkdir(temp.c_str(), 01777), 0);
        ASSERT_EQ(chmod(temp.c_str(), 01777), 0);
        ASSERT_EQ(mkdir(run.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((run + "/user").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(shm.c_str(), 01777), 0);
        ASSERT_EQ(chmod(shm.c_str(), 01777), 0);
        // The user's session folder, but on a disk.
        const std::string session = run + "/user/" + std::to_string(c.user);
        ASSERT_EQ(mkdir(session.c_str(), 0700), 0);
        ASSERT_EQ(chown(session.c_str(), c.user, c.user), 0);

        QString output;
        QStringList shared;
        const std::string skipped = testsupport::InOwnMounts(
            [&] {
                const std::string why = testsupport::RunOnADisk(run);
                return why.empty() && c.sharedOnDisk ? testsupport::BindOver(shm, "/dev/shm") : why;
            },
            [&] {
                QProcess preview;
                platform::app::LaunchOptions options;
                options.extra.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temp));
                options.extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                QString error;
                ASSERT_TRUE(platform::app::PrepareAsLoginUser(
                    preview, QStringLiteral(FENNICK_MACOS_DIR "/Glimmet.app/Contents/MacOS/Glimmet"), {}, options,
                    &error))
                    << error.toStdString();
                EXPECT_FALSE(preview.processEnvironment().contains(QStringLiteral("XDG_RUNTIME_DIR")))
                    << "a session folder on a disk was handed on";
                preview.setProcessChannelMode(QProcess::MergedChannels);
                preview.start();
                ASSERT_TRUE(preview.waitForFinished(120000));
                output = QString::fromLocal8Bit(preview.readAll());
                shared = List("/dev/shm");
            });
        if (!skipped.empty())
            GTEST_SKIP() << skipped;
        EXPECT_EQ(Names(temp), "") << output.toStdString();
        EXPECT_EQ(Names(session), "") << output.toStdString();
        EXPECT_EQ(Names(shm), "") << output.toStdString();
        // Root's own folders stay in memory for root's next program; nothing of the
        // preview's own is left.
        for (const QString& name : shared)
            EXPECT_TRUE(c.user == 0 && name.startsWith("fennick-0")) << name.toStdString();
    }
}
