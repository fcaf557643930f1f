// Opening a page, a folder or the settings for the person at the machine: the opener runs as the login
// user (root only when root is the login user), in that user's clean environment, with
// the URL as one argument of its argument vector; with no login user nothing runs.
#include "OpenForLoginUser.h"
#include "SystemFacts.h"
#include "TestSupport.h"
#include "TestUser.h"
#include "UserFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A script in place of xdg-open: it writes its ids, its arguments and its environment to
// <dir>/out/open.<pid>.
class RecordingOpener {
public:
    RecordingOpener()
    {
        ::chmod(dir.path().c_str(), 0755);
        out = QString::fromStdString(dir.file("out"));
        QDir().mkpath(out);
        ::chmod(out.toLocal8Bit().constData(), 0777);
        script = QString::fromStdString(dir.file("opener"));
        testsupport::WriteFile(script.toStdString(),
                               "#!/bin/sh\no=\"" + out.toStdString() + "/.part.$$\"\n"
                               "{ echo \"uid=$(id -u)\"; echo \"gid=$(id -g)\"; echo \"argc=$#\";\n"
                               "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; env | sed 's/^/env:/'; } > \"$o\"\n"
                               "mv \"$o\" \"" + out.toStdString() + "/open.$$\"\n");
        ::chmod(script.toLocal8Bit().constData(), 0755);
        platform::app::SetOpenerProgramForTests(script);
    }
    ~RecordingOpener() { platform::app::SetOpenerProgramForTests(QString()); }

    // The one record, once the detached opener has written it.
    QStringList Record()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            const QStringList files = QDir(out).entryList({"open.*"}, QDir::Files);
            if (!files.isEmpty()) {
                QFile file(out + "/" + files.first());
                file.open(QIODevice::ReadOnly);
                return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            }
            QThread::msleep(20);
        }
        return {};
    }
    int Count() const { return QDir(out).entryList({"open.*"}, QDir::Files).size(); }

    testsupport::TempDir dir;
    QString out, script;
};

class OpenForLoginUser : public ::testing::Test {
protected:
    void TearDown() override { platform::ClearConsoleUserForTests(); }
};

TEST_F(OpenForLoginUser, RunsTheOpenerAsTheLoginUserWithTheUrlAsOneArgument)
{
    testsupport::TestUser user;
    if (!user.Made())
        GTEST_SKIP() << user.Reason();
    testsupport::ScopedEnv marker("FENNICK_ROOT_ONLY_MARKER", "secret");
    const struct {
        const char* what;
        bool asUser;
        QUrl url;
        QString argument;
    } cases[] = {
        {"a web page for a user", true, QUrl("https://example.com/a b;$(touch x)'\"?q=1&r=2"),
         "https://example.com/a%20b;$(touch%20x)'%22?q=1&r=2"},
        {"a folder for a user", true, QUrl::fromLocalFile("/tmp/saved files/-x"), "file:///tmp/saved%20files/-x"},
        {"root as the login user", false, QUrl("https://example.com/"), "https://example.com/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingOpener opener;
        const uid_t uid = c.asUser ? user.Uid() : 0;
        const gid_t gid = c.asUser ? user.Gid() : 0;
        platform::SetConsoleUserForTests(uid, gid);
        ASSERT_TRUE(platform::app::OpenForLoginUser(c.url));
        const QStringList record = opener.Record();
        ASSERT_FALSE(record.isEmpty()) << "the opener did not run";
        EXPECT_TRUE(record.contains(QString("uid=%1").arg(uid))) << record.join('\n').toStdString();
        EXPECT_TRUE(record.contains(QString("gid=%1").arg(gid)));
        EXPECT_TRUE(record.contains("argc=1"));
        EXPECT_TRUE(record.contains("arg=" + c.argument)) << record.join('\n').toStdString();
        // The user's own clean environment: nothing of root's comes along.
        EXPECT_FALSE(record.join('\n').contains("FENNICK_ROOT_ONLY_MARKER"));
        if (c.asUser) {
            EXPECT_TRUE(record.contains("env:HOME=/nonexistent"));
            EXPECT_TRUE(record.contains(QString::fromStdString("env:USER=" + user.Name())));
        }
    }
}

TEST_F(OpenForLoginUser, NothingRunsWithoutALoginUserOrAWholeUrl)
{
    RecordingOpener opener;
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    EXPECT_FALSE(platform::app::OpenForLoginUser(QUrl("relative/path")));
    EXPECT_FALSE(platform::app::OpenForLoginUser(QUrl("--help")));

    platform::app::SetOpenerProgramForTests(QString::fromStdString(opener.dir.file("missing")));
    EXPECT_FALSE(platform::app::OpenForLoginUser(QUrl("https://example.com/"))) << "an opener that is not there";
    platform::app::SetOpenerProgramForTests(opener.script);

    if (::geteuid() == 0) {
        platform::ClearConsoleUserForTests();
        testsupport::ScopedEnv sudo("SUDO_USER", nullptr);
        testsupport::ScopedEnv pkexec("PKEXEC_UID", nullptr);
        if (platform::LoginUserName().empty()) {
            EXPECT_FALSE(platform::app::OpenForLoginUser(QUrl("https://example.com/"))) << "root for nobody known";
        }
    }
    EXPECT_EQ(opener.Count(), 0) << "every refusal comes before anything is started";
}

// The settings program: the first of the candidates found runs, as the login user and
// without arguments; with none installed nothing runs and the caller is told.
TEST_F(OpenForLoginUser, SettingsRunTheFirstInstalledProgramOrReportNone)
{
    RecordingOpener opener;
    struct Reset {
        ~Reset() { platform::app::SetSettingsProgramsForTests({}); }
    } reset;
    platform::SetConsoleUserForTests(0, 0);
    const QString missing = QString::fromStdString(opener.dir.file("no-settings"));
    platform::app::SetSettingsProgramsForTests({missing, QStringLiteral("fennick-no-such-settings-program")});
    EXPECT_FALSE(platform::app::OpenSettingsForLoginUser());
    EXPECT_EQ(opener.Count(), 0);

    platform::app::SetSettingsProgramsForTests({missing, opener.script, QStringLiteral("/bin/false")});
    ASSERT_TRUE(platform::app::OpenSettingsForLoginUser());
    const QStringList record = opener.Record();
    ASSERT_FALSE(record.isEmpty()) << "the settings program did not run";
    EXPECT_TRUE(record.contains("uid=0"));
    EXPECT_TRUE(record.contains("argc=0")) << record.join('\n').toStdString();
}

}  // namespace
