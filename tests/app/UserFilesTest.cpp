// Per-user files written as the login user would: the walk from the home folder refuses
// links and folders that are not the user's, so a home whose folders were turned into
// links to the system's never leads the superuser to write (or hand over) a file there.
#include "CLanguageSetting.h"
#include "LanguageFixture.h"
#include "UserFiles.h"
#include "UserFolders.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The second user the tests hand files to.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

// Collects the warnings logged while it lives.
struct WarningLog {
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            Lines() << text;
    }
    QtMessageHandler previous;
    WarningLog() : previous(qInstallMessageHandler(&Handler)) { Lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous); }
    bool Has(const QString& part) const { return !Lines().filter(part).isEmpty(); }
};

// A language fixture whose home belongs to the second user, who is the login user.
struct UserHome : LanguageFixture {
    UserHome()
    {
        platform::SetConsoleUserForTests(kUser, kGroup);
        EXPECT_EQ(chown(home().toUtf8().constData(), kUser, kGroup), 0);
        // The user walks to their home themselves, as through /home.
        EXPECT_EQ(chmod(QFileInfo(home()).path().toUtf8().constData(), 0711), 0);
        WriteLanguageIni({"English", "German"}, {});
    }
    ~UserHome() { platform::ClearConsoleUserForTests(); }
    std::string At(const QString& relative) const { return (home() + "/" + relative).toStdString(); }
    void MakeUserFolder(const QString& relative) const
    {
        ASSERT_EQ(mkdir(At(relative).c_str(), 0755), 0);
        ASSERT_EQ(chown(At(relative).c_str(), kUser, kGroup), 0);
    }
};

struct stat Stat(const std::string& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

bool IsRoot() { return geteuid() == 0; }

}  // namespace

TEST(UserFiles, LanguagePreferenceIsWrittenAsTheUsersOwnFile)
{
    if (!IsRoot())
        GTEST_SKIP() << "handing files to a second user needs root";
    UserHome home;
    ASSERT_TRUE(platform::WriteUserSetting(CLanguageSetting::LanguagePreferenceName(), "CurrentLanguage", "English"));

    const std::string file = home.At(CLanguageSetting::LanguagePreferenceName());
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
    EXPECT_EQ(home.SavedLanguage(), QStringLiteral("English"));
    for (const std::string& path : {home.At(".config"), home.At(".config/Ostrel"), file}) {
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_uid, kUser) << path;
        EXPECT_EQ(st.st_gid, kGroup) << path;
        EXPECT_EQ(st.st_mode & 077, 0u) << path;
    }
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(home.home() + "/.config/Ostrel").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"com.Ostrel.Fennick.language.plist"});
}

// The home usually lies on the disk about to be scanned: the start writes nothing there,
// a value already saved is not written again, and what the login user could not write
// themselves is not written for them.
TEST(UserFiles, PreferencesAreWrittenWithTheUsersRightsOnlyWhenAValueChanges)
{
    if (!IsRoot())
        GTEST_SKIP() << "a second login user needs root";
    const QString name = CLanguageSetting::LanguagePreferenceName();
    {
        SCOPED_TRACE("first start");
        UserHome home;
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("English"));
        EXPECT_FALSE(QFileInfo::exists(home.home() + "/.config")) << "the start wrote into the home";
    }
    {
        SCOPED_TRACE("the same value again, then another");
        UserHome home;
        ASSERT_TRUE(platform::WriteUserSetting(name, "CurrentLanguage", "German"));
        const ino_t first = Stat(home.At(name)).st_ino;
        ASSERT_NE(first, 0u);
        EXPECT_TRUE(platform::WriteUserSetting(name, "CurrentLanguage", "German"));
        EXPECT_EQ(Stat(home.At(name)).st_ino, first) << "an unchanged value was written again";
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(Stat(home.At(name)).st_ino, first) << "the start wrote the saved choice again";
        EXPECT_TRUE(platform::WriteUserSetting(name, "CurrentLanguage", "French"));
        EXPECT_NE(Stat(home.At(name)).st_ino, first);
        EXPECT_EQ(home.SavedLanguage(), QStringLiteral("French"));
    }
    struct Case {
        const char* name;
        const char* readOnly;   // a folder of the user's they cannot write
    };
    for (const Case& c : {Case{"a home folder the user cannot write", ""},
                          Case{".config/Ostrel the user cannot write", ".config/Ostrel"}}) {
        SCOPED_TRACE(c.name);
        UserHome home;
        std::string closed = home.home().toStdString();
        if (*c.readOnly != '\0') {
            home.MakeUserFolder(".config");
            home.MakeUserFolder(".config/Ostrel");
            closed = home.At(c.readOnly);
        }
        ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
        WarningLog log;
        EXPECT_FALSE(platform::WriteUserSetting(name, "CurrentLanguage", "German"));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home.At(name))));
        EXPECT_TRUE(log.Has("Permission denied")) << log.Lines().join("\n").toStdString();
        ASSERT_EQ(chmod(closed.c_str(), 0755), 0);
    }
}

// Each hostile home: the preference is not written, nothing appears outside the home,
// and the refusal is logged.
TEST(UserFiles, HostileFoldersOnTheWayAreRefused)
{
    if (!IsRoot())
        GTEST_SKIP() << "handing files to a second user needs root";
    struct Case {
        const char* name;
        void (*prepare)(UserHome& home, const std::string& rootOnly);
        const char* logged;
    };
    const Case cases[] = {
        {"Ostrel is a link to a root-only folder",
         [](UserHome& home, const std::string& rootOnly) {
             home.MakeUserFolder(".config");
             ASSERT_EQ(symlink(rootOnly.c_str(), home.At(".config/Ostrel").c_str()), 0);
         },
         "is a link or not a folder"},
        {".config is a link to a root-only folder",
         [](UserHome& home, const std::string& rootOnly) {
             ASSERT_EQ(mkdir((rootOnly + "/Ostrel").c_str(), 0700), 0);
             ASSERT_EQ(symlink(rootOnly.c_str(), home.At(".config").c_str()), 0);
         },
         "is a link or not a folder"},
        {".config belongs to root",
         [](UserHome& home, const std::string&) { ASSERT_EQ(mkdir(home.At(".config").c_str(), 0755), 0); },
         "does not belong to the user"},
        {"Ostrel belongs to another user",
         [](UserHome& home, const std::string&) {
             home.MakeUserFolder(".config");
             ASSERT_EQ(mkdir(home.At(".config/Ostrel").c_str(), 0777), 0);
             ASSERT_EQ(chown(home.At(".config/Ostrel").c_str(), kUser - 1, kGroup - 1), 0);
         },
         "does not belong to the user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserHome home;
        testsupport::TempDir rootOnly;   // mode 0700, root's
        c.prepare(home, rootOnly.path());
        WarningLog log;
        EXPECT_FALSE(platform::WriteUserSetting(CLanguageSetting::LanguagePreferenceName(), "CurrentLanguage", "German"));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rootOnly.file("com.Ostrel.Fennick.language.plist"))));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rootOnly.file("Ostrel/com.Ostrel.Fennick.language.plist"))));
        const QStringList below = QDir(QString::fromStdString(rootOnly.path()))
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_TRUE(below.isEmpty() || below == QStringList{"Ostrel"}) << below.join(",").toStdString();
        EXPECT_TRUE(QDir(QString::fromStdString(rootOnly.file("Ostrel"))).isEmpty());
        EXPECT_TRUE(log.Has(c.logged)) << log.Lines().join("\n").toStdString();
        // The folder the user does not own is not theirs now either.
        EXPECT_NE(Stat(rootOnly.path()).st_uid, kUser);
    }
}

TEST(UserFiles, AFileOrLinkUnderTheNameIsReplacedNotFollowed)
{
    if (!IsRoot())
        GTEST_SKIP() << "handing files to a second user needs root";
    UserHome home;
    testsupport::TempDir rootOnly;
    const std::string target = rootOnly.file("system.conf");
    {
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("root's own\n");
    }
    home.MakeUserFolder(".config");
    home.MakeUserFolder(".config/Ostrel");
    ASSERT_EQ(symlink(target.c_str(), home.At(".config/Ostrel/a.plist").c_str()), 0);

    ASSERT_TRUE(platform::WriteUserFile(".config/Ostrel/a.plist", "new"));
    QFile target2(QString::fromStdString(target));
    ASSERT_TRUE(target2.open(QIODevice::ReadOnly));
    EXPECT_EQ(target2.readAll(), QByteArray("root's own\n"));
    EXPECT_EQ(Stat(target).st_uid, 0u);
    const struct stat st = Stat(home.At(".config/Ostrel/a.plist"));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, kUser);

    // Reads take neither a link nor a file of somebody else's.
    QByteArray bytes;
    EXPECT_TRUE(platform::ReadUserFile(".config/Ostrel/a.plist", &bytes));
    EXPECT_EQ(bytes, QByteArray("new"));
    ASSERT_EQ(symlink(target.c_str(), home.At(".config/Ostrel/b.plist").c_str()), 0);
    EXPECT_FALSE(platform::ReadUserFile(".config/Ostrel/b.plist", &bytes));
    ASSERT_EQ(chown(home.At(".config/Ostrel/a.plist").c_str(), 0, 0), 0);
    EXPECT_FALSE(platform::ReadUserFile(".config/Ostrel/a.plist", &bytes));

    // Paths that would leave the home are not paths below it.
    for (const char* bad : {"", "/etc/x", "../x", ".config/../../x", ".config//x", "./x"})
        EXPECT_FALSE(platform::WriteUserFile(bad, "x")) << bad;
}

TEST(UserFiles, ProcessOwnUserWritesWithoutHandingOver)
{
    // The login user is the process's own: the same walk, nothing changes hands.
    LanguageFixture fixture;
    platform::SetConsoleUserForTests(geteuid(), getegid());
    ASSERT_TRUE(platform::WriteUserFile(".config/Ostrel/own.plist", "x"));
    EXPECT_EQ(Stat(fixture.home().toStdString() + "/.config/Ostrel/own.plist").st_uid, geteuid());
    // Another login user than the process's own, and the process not root: refused.
    if (!IsRoot()) {
        platform::SetConsoleUserForTests(geteuid() + 1, getegid());
        EXPECT_FALSE(platform::WriteUserFile(".config/Ostrel/other.plist", "x"));
    }
    platform::ClearConsoleUserForTests();
}
