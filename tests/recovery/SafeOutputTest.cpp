// The output rules of saving: names from a disk as single safe components, numbered
// clash names, the dot rule, staying inside the chosen folder, exclusive creation that
// never follows a link or replaces a file, and the hand-over to the login user.
#include "SafeOutput.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SafeOutput;
using testsupport::TempDir;

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

TEST(SafeOutputNames, DiskNamesBecomeOneSafeComponent)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("photo.jpg"), QStringLiteral("photo.jpg")},
        {QStringLiteral("../x"), QStringLiteral(".._x")},
        {QStringLiteral("a/b"), QStringLiteral("a_b")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("."), QStringLiteral("_.")},
        {QStringLiteral(".."), QStringLiteral("_..")},
        {QStringLiteral("...."), QStringLiteral("_....")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a_b")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("<b>x<_b>")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeName(c.in), c.out) << S(c.in);
        EXPECT_TRUE(IsSafeName(SafeName(c.in))) << S(c.in);
    }
    for (const QString& unsafe : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                                  QString(300, QLatin1Char('a'))})
        EXPECT_FALSE(IsSafeName(unsafe)) << S(unsafe);
}

TEST(SafeOutputNames, LengthIsCappedInUtf8BytesWithoutCuttingACharacter)
{
    struct Case {
        QString in;
        int max;
        int bytes;   // length of the result in UTF-8
    };
    const QString eAcute(150, QChar(0x00e9));                                   // 2 bytes each
    const QString euro(120, QChar(0x20ac));                                     // 3 bytes each
    QString faces;
    for (int i = 0; i < 80; ++i)
        faces += QString::fromUcs4(U"\U0001F600");                              // 4 bytes, a pair
    const Case cases[] = {
        {QString(300, QLatin1Char('a')), 255, 255},
        {eAcute, 255, 254},
        {euro, 255, 255},
        {faces, 255, 252},
        {faces, 6, 4},
        {QStringLiteral("..x"), 2, 2},
    };
    for (const Case& c : cases) {
        const QString out = SafeName(c.in, c.max);
        EXPECT_EQ(out.toUtf8().size(), c.bytes) << S(c.in.left(10)) << " max " << c.max;
        EXPECT_TRUE(IsSafeName(out, c.max));
        EXPECT_EQ(QString::fromUtf8(out.toUtf8()), out) << "a character was cut";
        EXPECT_TRUE(c.in.startsWith(out) || out.startsWith(QLatin1Char('_')));
    }
    EXPECT_EQ(SafeName(QStringLiteral("..x"), 2), QStringLiteral("_."));
}

TEST(SafeOutputNames, NumberedClashNamesAreSafeAndKeepTheirNumber)
{
    struct Case {
        QString in;
        int n;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("photo.jpg"), 1, QStringLiteral("photo_1.jpg")},
        {QStringLiteral("photo.jpg"), 2, QStringLiteral("photo_2.jpg")},
        {QStringLiteral("a.tar.gz"), 1, QStringLiteral("a.tar_1.gz")},
        {QStringLiteral("README"), 1, QStringLiteral("README_1")},
        {QStringLiteral(".hidden"), 1, QStringLiteral("_1.hidden")},
        {QStringLiteral("x/../../etc/passwd.txt"), 3, QStringLiteral("x_.._.._etc_passwd_3.txt")},
        {QStringLiteral(".."), 1, QStringLiteral("_._1.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedName(c.in, c.n), c.out) << S(c.in);

    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".jpg");
    const QString numbered = NumberedName(longName, 12);
    EXPECT_EQ(numbered.toUtf8().size(), 255);
    EXPECT_TRUE(numbered.endsWith(QStringLiteral("_12.jpg")));
    const QString longSuffix = QStringLiteral("a.") + QString(300, QLatin1Char('s'));
    const QString cut = NumberedName(longSuffix, 7);
    EXPECT_LE(cut.toUtf8().size(), 255);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("a_7."))) << S(cut);
    EXPECT_NE(NumberedName(longSuffix, 7), NumberedName(longSuffix, 8));
}

TEST(SafeOutputNames, DotRuleAndComponentsNeverClimbOut)
{
    const std::pair<QString, QString> trims[] = {
        {QStringLiteral("/.Trashes"), QStringLiteral("/Trashes")},
        {QStringLiteral("/..x"), QStringLiteral("/x")},
        {QStringLiteral("/a/../b"), QStringLiteral("/a//b")},
        {QStringLiteral("/..."), QStringLiteral("/")},
        {QStringLiteral("a.b/c.d"), QStringLiteral("a.b/c.d")},
    };
    for (const auto& t : trims) {
        QString path = t.first;
        TrimPoint(path);
        EXPECT_EQ(path, t.second) << S(t.first);
    }
    EXPECT_EQ(TrimLeadingDots(QStringLiteral("..hidden")), QStringLiteral("hidden"));

    const std::pair<QString, QStringList> splits[] = {
        {QStringLiteral("../x"), {QStringLiteral("x")}},
        {QStringLiteral("a/.b/../c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("/Volumes/../../etc"), {QStringLiteral("Volumes"), QStringLiteral("etc")}},
        {QStringLiteral("../.."), {}},
        {QString(300, QLatin1Char('d')), {QString(255, QLatin1Char('d'))}},
    };
    for (const auto& s : splits)
        EXPECT_EQ(SafeComponents(s.first), s.second) << S(s.first);
}

TEST(SafeOutputNames, DatedFolderOfOneSave)
{
    const QDateTime when(QDate(2024, 5, 6), QTime(14, 3, 9));
    EXPECT_EQ(DatedFolderName(when), QStringLiteral("Fennick 2024-05-06 at 14.03.09"));
    EXPECT_EQ(DatedOutputFolder(QStringLiteral("/home/u/Desktop/"), when),
              QStringLiteral("/home/u/Desktop/Fennick 2024-05-06 at 14.03.09"));
    EXPECT_EQ(DatedOutputFolder(QStringLiteral("/"), when), QStringLiteral("/Fennick 2024-05-06 at 14.03.09"));
}

TEST(SafeOutputFiles, InsideCheckSeesThroughDotsAndLinks)
{
    TempDir tmp;
    const QString root = Q(tmp.file("chosen"));
    ASSERT_TRUE(QDir().mkpath(root + "/sub"));
    ASSERT_EQ(symlink("/etc", tmp.file("chosen/link").c_str()), 0);
    ASSERT_TRUE(QDir().mkpath(Q(tmp.file("chosen2"))));
    struct Case {
        QString path;
        bool inside;
    };
    const Case cases[] = {
        {root, true},
        {root + "/sub/new/file", true},
        {root + "/sub/../sub/x", true},
        {root + "/../x", false},
        {root + "/sub/../../chosen2/x", false},
        {Q(tmp.file("chosen2/x")), false},
        {root + "/link/passwd", false},
        {root + "/link", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInside(root, c.path), c.inside) << S(c.path);
    EXPECT_FALSE(IsInside(QString(), root));
}

TEST(SafeOutputFiles, ExclusiveCreationNumbersClashesAndNeverFollowsOrReplaces)
{
    TempDir tmp;
    UniqueFd dir = OpenOutputFolder(Q(tmp.file("out/Fennick 2024-05-06 at 14.03.09")));
    ASSERT_TRUE(dir.Valid());
    QStringList used;
    for (int i = 0; i < 3; ++i) {
        QString name;
        UniqueFd fd = CreateUniqueFile(dir.Get(), QStringLiteral("photo.jpg"), QStringLiteral("photo.jpg"), &name);
        ASSERT_TRUE(fd.Valid());
        used << name;
    }
    EXPECT_EQ(used, (QStringList{"photo.jpg", "photo_1.jpg", "photo_2.jpg"}));

    // An existing file and a link out of the folder are both taken names.
    const std::string victim = tmp.file("victim.txt");
    testsupport::WriteFile(victim, "keep me");
    const std::string out = tmp.file("out/Fennick 2024-05-06 at 14.03.09/");
    ASSERT_EQ(symlink(victim.c_str(), (out + "notes.txt").c_str()), 0);
    testsupport::WriteFile(out + "README", "already here");
    QString name;
    UniqueFd a = CreateUniqueFile(dir.Get(), QStringLiteral("notes.txt"), QStringLiteral("notes.txt"), &name);
    ASSERT_TRUE(a.Valid());
    EXPECT_EQ(name, QStringLiteral("notes_1.txt"));
    ASSERT_TRUE(WriteAll(a.Get(), "new", 3));
    UniqueFd b = CreateUniqueFile(dir.Get(), QStringLiteral("README"), QStringLiteral("README"), &name);
    ASSERT_TRUE(b.Valid());
    EXPECT_EQ(name, QStringLiteral("README_1"));
    EXPECT_EQ(testsupport::ReadFile(victim), "keep me");
    EXPECT_EQ(testsupport::ReadFile(out + "README"), "already here");

    // Names from the disk are made safe before they are tried.
    UniqueFd c = CreateUniqueFile(dir.Get(), QStringLiteral("../escape"), QStringLiteral("../escape"), &name);
    ASSERT_TRUE(c.Valid());
    EXPECT_EQ(name, QStringLiteral(".._escape"));
    EXPECT_FALSE(QFile::exists(Q(tmp.file("out/escape"))));

    // The output folder itself is never reached through a link.
    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("out/linked").c_str()), 0);
    EXPECT_FALSE(OpenOutputFolder(Q(tmp.file("out/linked"))).Valid());
}

TEST(SafeOutputFiles, FolderChainRefusesLinksAndUnsafeParts)
{
    TempDir tmp;
    UniqueFd root = OpenOutputFolder(Q(tmp.file("out")));
    ASSERT_TRUE(root.Valid());
    UniqueFd made = OpenFolderBelow(root.Get(), {QStringLiteral("Stick"), QStringLiteral("Photos")}, true);
    ASSERT_TRUE(made.Valid());
    EXPECT_TRUE(QFileInfo(Q(tmp.file("out/Stick/Photos"))).isDir());

    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("out/Stick/up").c_str()), 0);
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("Stick"), QStringLiteral("up")}, true).Valid());
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("..")}, true).Valid());
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("a/b")}, true).Valid());
    testsupport::WriteFile(tmp.file("out/plain"), "x");
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("plain")}, true).Valid());
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("missing")}, false).Valid());
    EXPECT_EQ(NameMaxBytes(root.Get()), 255);
}

TEST(SafeOutputFiles, RemoveOnlyTheFileThatWasMade)
{
    TempDir tmp;
    UniqueFd root = OpenOutputFolder(Q(tmp.path()));
    ASSERT_TRUE(root.Valid());
    struct stat made;
    QString name;
    UniqueFd fd = CreateUniqueFile(root.Get(), QStringLiteral("part.bin"), QStringLiteral("part.bin"), &name, &made);
    ASSERT_TRUE(fd.Valid());
    // Replaced by another file under the same name: left alone.
    ASSERT_EQ(unlink(tmp.file("part.bin").c_str()), 0);
    testsupport::WriteFile(tmp.file("part.bin"), "someone else's");
    EXPECT_FALSE(RemoveIfSame(root.Get(), name, made));
    EXPECT_EQ(testsupport::ReadFile(tmp.file("part.bin")), "someone else's");

    UniqueFd again = CreateUniqueFile(root.Get(), QStringLiteral("mine.bin"), QStringLiteral("mine.bin"), &name, &made);
    ASSERT_TRUE(again.Valid());
    EXPECT_TRUE(RemoveIfSame(root.Get(), name, made));
    EXPECT_FALSE(QFile::exists(Q(tmp.file("mine.bin"))));
}

TEST(SafeOutputFiles, SavedFolderGoesToTheLoginUserWithOwnerPermissions)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing owners needs root";
    TempDir tmp;
    const std::string top = tmp.file("Fennick 2024-05-06 at 14.03.09");
    ASSERT_TRUE(QDir().mkpath(Q(top + "/Stick/Photos")));
    testsupport::WriteFile(top + "/Stick/Photos/a.jpg", "jpeg");
    ASSERT_EQ(chmod((top + "/Stick/Photos/a.jpg").c_str(), 0), 0);
    ASSERT_EQ(symlink("/etc/hostname", (top + "/Stick/link").c_str()), 0);
    struct stat target;
    ASSERT_EQ(stat("/etc/hostname", &target), 0);

    platform::SetConsoleUserForTests(4242, 4343);
    EXPECT_EQ(HandToLoginUser(Q(top)), 0);
    platform::ClearConsoleUserForTests();

    for (const std::string& path : {top, top + "/Stick", top + "/Stick/Photos", top + "/Stick/Photos/a.jpg"}) {
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4242u) << path;
        EXPECT_EQ(st.st_gid, 4343u) << path;
        EXPECT_EQ(st.st_mode & S_IRUSR, S_IRUSR) << path;
        EXPECT_EQ(st.st_mode & S_IWUSR, S_IWUSR) << path;
        EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << path << " is not world-writable";
    }
    struct stat after;
    ASSERT_EQ(stat("/etc/hostname", &after), 0);
    EXPECT_EQ(after.st_uid, target.st_uid) << "the link was followed";
}

}  // namespace
