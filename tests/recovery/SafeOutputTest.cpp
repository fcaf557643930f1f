// The output rules of saving: names from a disk as single safe components, numbered
// clash names, the dot rule, staying inside the chosen folder, exclusive creation that
// never follows a link or replaces a file, and making everything with the login user's
// rights.
#include "SafeOutput.h"
#include "TestSupport.h"
#include "LoginUserRights.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SafeOutput;
using testsupport::TempDir;

namespace {

// Converts as UTF-8, so a path from TempDir reaches the QString interface with its bytes meaning
// the same characters.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The way back, also in UTF-8: it feeds failure messages and turns a path the code returned into
// the bytes that lstat and chmod take.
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
    // A slash and a NUL each become one underscore, so the name cannot split into parts or end
    // early in a C call. Dots stay when something else is in the name: "../x" gives ".._x", which
    // is an ordinary name. A name of dots alone gets an underscore in front, and an empty one
    // becomes "_", so there is always something to create.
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
        // The two functions have to agree: whatever SafeName returns must pass the check that
        // IsSafeName makes.
        EXPECT_TRUE(IsSafeName(SafeName(c.in))) << S(c.in);
    }
    // The last name is 300 bytes long, so the check without an explicit limit covers length as
    // well as dots and slashes.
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
    // The cut falls on the last whole character that fits. 150 two-byte characters are 300 bytes,
    // and the odd limit 255 leaves 127 of them, 254 bytes. 85 three-byte characters fill 255
    // exactly. 63 four-byte ones make 252, and a limit of 6 leaves room for one.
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
        // Half a UTF-8 sequence or half a surrogate pair would not survive the trip to bytes and
        // back, so equality shows that the cut fell between characters.
        EXPECT_EQ(QString::fromUtf8(out.toUtf8()), out) << "a character was cut";
        // A result is either an unchanged beginning of the input or has had an underscore put in
        // front, as with "..x" below.
        EXPECT_TRUE(c.in.startsWith(out) || out.startsWith(QLatin1Char('_')));
    }
    // Cutting "..x" to two bytes leaves "..", which is unsafe again. The underscore then needs
    // room of its own, so the result is "_." and still two bytes: the dot rule has to hold after
    // the cut, not just before it.
    EXPECT_EQ(SafeName(QStringLiteral("..x"), 2), QStringLiteral("_."));
}

TEST(SafeOutputNames, NumberedClashNamesAreSafeAndKeepTheirNumber)
{
    struct Case {
        QString in;
        int n;
        QString out;
    };
    // The number goes in front of the last dot, so the file type survives: "a.tar.gz" gives
    // "a.tar_1.gz". Without a dot it goes at the end. In ".hidden" the only dot comes first, so
    // nothing stands before the number. ".." is made safe as "_.." first, and its last dot then
    // splits it into "_." and ".", giving "_._1.".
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

    // 304 bytes before numbering. "_12.jpg" takes 7 of the 255, so the stem is cut to 248 and
    // neither number nor suffix is lost.
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".jpg");
    const QString numbered = NumberedName(longName, 12);
    EXPECT_EQ(numbered.toUtf8().size(), 255);
    EXPECT_TRUE(numbered.endsWith(QStringLiteral("_12.jpg")));
    // Here the part after the dot is too long, so cutting the stem alone could not help. The
    // suffix has to give way and the number stays.
    const QString longSuffix = QStringLiteral("a.") + QString(300, QLatin1Char('s'));
    const QString cut = NumberedName(longSuffix, 7);
    EXPECT_LE(cut.toUtf8().size(), 255);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("a_7."))) << S(cut);
    // If the cut swallowed the number, every further try would give the same taken name and
    // numbering could not get past a clash.
    EXPECT_NE(NumberedName(longSuffix, 7), NumberedName(longSuffix, 8));
}

TEST(SafeOutputNames, DotRuleAndComponentsNeverClimbOut)
{
    // Dots go only where they directly follow a slash, so "a.b/c.d" is untouched. A ".." part
    // loses both dots and leaves an empty part behind: "/a/../b" becomes "/a//b", not "/b".
    const std::pair<QString, QString> trims[] = {
        {QStringLiteral("/.Trashes"), QStringLiteral("/Trashes")},
        {QStringLiteral("/..x"), QStringLiteral("/x")},
        {QStringLiteral("/a/../b"), QStringLiteral("/a//b")},
        {QStringLiteral("/..."), QStringLiteral("/")},
        {QStringLiteral("a.b/c.d"), QStringLiteral("a.b/c.d")},
    };
    for (const auto& t : trims) {
        // TrimPoint changes its argument in place, so it works on a copy of the table's entry.
        QString path = t.first;
        TrimPoint(path);
        EXPECT_EQ(path, t.second) << S(t.first);
    }
    EXPECT_EQ(TrimLeadingDots(QStringLiteral("..hidden")), QStringLiteral("hidden"));

    // Parts are cleaned one by one and empty ones dropped; ".." is never resolved against the part
    // before it. "/Volumes/../../etc" therefore gives Volumes and etc, a path that can only lead
    // downwards. "../.." leaves no parts at all, and a 300-byte part is cut to 255.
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
    // Single-digit month, day, minute and second show that each is padded to two digits, which
    // keeps the names sorting by time.
    const QDateTime when(QDate(2024, 5, 6), QTime(14, 3, 9));
    EXPECT_EQ(DatedFolderName(when), QStringLiteral("Fennick 2024-05-06 at 14.03.09"));
    // A trailing slash on the parent must not turn into a double one. For the root folder the
    // slash is the whole path and has to stay, or the result would be relative.
    EXPECT_EQ(DatedOutputFolder(QStringLiteral("/home/u/Desktop/"), when),
              QStringLiteral("/home/u/Desktop/Fennick 2024-05-06 at 14.03.09"));
    EXPECT_EQ(DatedOutputFolder(QStringLiteral("/"), when), QStringLiteral("/Fennick 2024-05-06 at 14.03.09"));
}

TEST(SafeOutputFiles, InsideCheckSeesThroughDotsAndLinks)
{
    TempDir tmp;
    const QString root = Q(tmp.file("chosen"));
    ASSERT_TRUE(QDir().mkpath(root + "/sub"));
    // The link lies inside the chosen folder but leads to /etc, so only a check that resolves
    // links can tell that paths through it are outside.
    ASSERT_EQ(symlink("/etc", tmp.file("chosen/link").c_str()), 0);
    // "chosen2" begins with the same letters as "chosen": comparing the paths as plain text,
    // without a slash at the end, would take it for inside.
    ASSERT_TRUE(QDir().mkpath(Q(tmp.file("chosen2"))));
    struct Case {
        QString path;
        bool inside;
    };
    // The folder itself counts as inside, and so does a path whose last parts do not exist yet,
    // because a save asks before it makes them. The link itself is outside, since it is judged by
    // where it leads.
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
    // With no folder chosen nothing is inside, so an empty setting cannot let every path through.
    EXPECT_FALSE(IsInside(QString(), root));
}

TEST(SafeOutputFiles, ExclusiveCreationNumbersClashesAndNeverFollowsOrReplaces)
{
    TempDir tmp;
    UniqueFd dir = OpenOutputFolder(Q(tmp.file("out/Fennick 2024-05-06 at 14.03.09")));
    ASSERT_TRUE(dir.Valid());
    QStringList used;
    // The descriptor closes at the end of each round but the file stays, so the second and third
    // rounds meet real clashes.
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
    // The link stands under the very name that is tried next. Opening it for writing without
    // exclusive creation would write into victim.txt; with O_CREAT and O_EXCL a link counts as an
    // existing name, even when its target is missing.
    ASSERT_EQ(symlink(victim.c_str(), (out + "notes.txt").c_str()), 0);
    testsupport::WriteFile(out + "README", "already here");
    QString name;
    UniqueFd a = CreateUniqueFile(dir.Get(), QStringLiteral("notes.txt"), QStringLiteral("notes.txt"), &name);
    ASSERT_TRUE(a.Valid());
    EXPECT_EQ(name, QStringLiteral("notes_1.txt"));
    // Something is really written, so that the check of victim.txt below would show if the
    // descriptor led there.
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
    // "../escape" taken literally from the dated folder would land here, one level up.
    EXPECT_FALSE(QFile::exists(Q(tmp.file("out/escape"))));

    // The output folder itself is never reached through a link.
    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("out/linked").c_str()), 0);
    // The link leads to a real folder that could be opened, so the refusal can come only from its
    // being a link.
    EXPECT_FALSE(OpenOutputFolder(Q(tmp.file("out/linked"))).Valid());
}

TEST(SafeOutputFiles, FolderChainRefusesLinksAndUnsafeParts)
{
    TempDir tmp;
    UniqueFd root = OpenOutputFolder(Q(tmp.file("out")));
    ASSERT_TRUE(root.Valid());
    // The last argument asks for missing folders to be made; with false, as near the end of this
    // test, a missing one is a failure.
    UniqueFd made = OpenFolderBelow(root.Get(), {QStringLiteral("Stick"), QStringLiteral("Photos")}, true);
    ASSERT_TRUE(made.Valid());
    EXPECT_TRUE(QFileInfo(Q(tmp.file("out/Stick/Photos"))).isDir());

    // The link points back to the top of the temporary folder. The first part, "Stick", is a real
    // folder, so this shows that parts further down the chain are checked too.
    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("out/Stick/up").c_str()), 0);
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("Stick"), QStringLiteral("up")}, true).Valid());
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("..")}, true).Valid());
    // EINVAL marks a bad name, which a caller can tell from a folder that exists but may not be
    // entered.
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("a/b")}, true).Valid());
    testsupport::WriteFile(tmp.file("out/plain"), "x");
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("plain")}, true).Valid());
    EXPECT_FALSE(OpenFolderBelow(root.Get(), {QStringLiteral("missing")}, false).Valid());
    // True where the temporary folder's file system has the usual limit of 255 bytes; on one with
    // a smaller limit this line would fail.
    EXPECT_EQ(NameMaxBytes(root.Get()), 255);
}

// A save's folder in a place kept open: the folders named below it are made on the way,
// each entered without following a link, and the save's folder is made only there.
TEST(SafeOutputFiles, FreshFolderInAPlaceIsMadeBelowTheKeptFolderOnly)
{
    TempDir tmp;
    const std::string kept = tmp.file("kept"), outside = tmp.file("outside");
    ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
    ASSERT_EQ(symlink(outside.c_str(), (kept + "/link").c_str()), 0);
    testsupport::WriteFile(kept + "/plain", "x");
    struct Case {
        const char* what;
        QStringList below;
        std::string made;   // empty: refused with `error`
        int error;
    };
    // The cases share one kept folder and depend on their order: the third gets "Fennick_1"
    // because the first has already made "Fennick".
    const Case cases[] = {
        {"in the kept folder", {}, "Fennick", 0},
        {"in a new folder named in the dialog", {QStringLiteral("New")}, "New/Fennick", 0},
        {"a second time: the next free name", {}, "Fennick_1", 0},
        {"through a link", {QStringLiteral("link")}, "", ENOTDIR},
        {"through a file", {QStringLiteral("plain")}, "", ENOTDIR},
        {"above the kept folder", {QStringLiteral("..")}, "", EINVAL},
        {"a path for a name", {QStringLiteral("New/..")}, "", EINVAL},
    };
    for (const Case& c : cases) {
        OutputPlace place;
        // O_PATH gives a handle that can only serve as a starting point for other calls. It stays
        // on this folder even if the path is later renamed or replaced. Each round opens its own,
        // because the place owns it.
        place.folder.Reset(open(kept.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(place.folder.Valid());
        place.below = c.below;
        QString name;
        errno = 0;
        UniqueFd folder = CreateFreshFolderIn(place, QStringLiteral("Fennick"), &name);
        // Saved at once, since the checks and the message text that follow may change errno.
        const int error = errno;
        if (c.made.empty()) {
            EXPECT_FALSE(folder.Valid()) << c.what;
            // Opening a link without following it can fail with ENOTDIR or ELOOP, depending on the
            // flags used, so either is accepted where ENOTDIR is expected.
            EXPECT_TRUE(error == c.error || (c.error == ENOTDIR && error == ELOOP)) << c.what << ": " << strerror(error);
            continue;
        }
        ASSERT_TRUE(folder.Valid()) << c.what << ": " << strerror(error);
        // Only the last part is reported: "New/Fennick" gives "Fennick". Without a slash rfind
        // returns npos, and adding 1 wraps to 0, so the whole text is compared.
        EXPECT_EQ(name, Q(c.made.substr(c.made.rfind('/') + 1))) << c.what;
        struct stat opened, there;
        ASSERT_EQ(fstat(folder.Get(), &opened), 0);
        ASSERT_EQ(lstat((kept + "/" + c.made).c_str(), &there), 0) << c.what;
        // The same inode shows that the open descriptor and the path name the same folder, not
        // merely two folders of the right name.
        EXPECT_EQ(opened.st_ino, there.st_ino) << c.what;
        EXPECT_EQ(there.st_mode & 07777, 0700u) << c.what;
    }
    // Hidden entries are listed too, so nothing made through the link could go unnoticed.
    EXPECT_TRUE(QDir(Q(outside)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QString name;
    // A default place holds no open folder. It has to fail with EBADF and must not fall back to
    // the current directory.
    EXPECT_FALSE(CreateFreshFolderIn(OutputPlace(), QStringLiteral("Fennick"), &name).Valid()) << "no kept folder";
    EXPECT_EQ(errno, EBADF);
}

TEST(SafeOutputFiles, RemoveOnlyTheFileThatWasMade)
{
    TempDir tmp;
    UniqueFd root = OpenOutputFolder(Q(tmp.path()));
    ASSERT_TRUE(root.Valid());
    // Filled in when the file is created; it is the identity that RemoveIfSame later compares with
    // what stands under the name.
    struct stat made;
    QString name;
    UniqueFd fd = CreateUniqueFile(root.Get(), QStringLiteral("part.bin"), QStringLiteral("part.bin"), &name, &made);
    ASSERT_TRUE(fd.Valid());
    // Replaced by another file under the same name: left alone.
    ASSERT_EQ(unlink(tmp.file("part.bin").c_str()), 0);
    // The first file is still held open by fd, so its inode number stays in use and the
    // replacement cannot get the same one by chance.
    testsupport::WriteFile(tmp.file("part.bin"), "someone else's");
    EXPECT_FALSE(RemoveIfSame(root.Get(), name, made));
    EXPECT_EQ(testsupport::ReadFile(tmp.file("part.bin")), "someone else's");

    UniqueFd again = CreateUniqueFile(root.Get(), QStringLiteral("mine.bin"), QStringLiteral("mine.bin"), &name, &made);
    ASSERT_TRUE(again.Valid());
    EXPECT_TRUE(RemoveIfSame(root.Get(), name, made));
    EXPECT_FALSE(QFile::exists(Q(tmp.file("mine.bin"))));
}

// A folder the user names in the save dialog is only looked up: a name that is no single
// folder name, too long, or taken (a dangling link too) is refused with its reason, and
// nothing is ever made.
TEST(SafeOutputFiles, NamingANewFolderChecksTheNameAndMakesNothing)
{
    TempDir tmp;
    const std::string parent = tmp.file("parent");
    ASSERT_EQ(mkdir(parent.c_str(), 0755), 0);
    testsupport::WriteFile(parent + "/taken", "x");
    // The target does not exist, so a test that follows links would call this name free, though
    // making a folder there would fail.
    ASSERT_EQ(symlink((parent + "/nowhere").c_str(), (parent + "/dangling").c_str()), 0);
    struct Case {
        QString name;
        int error;   // 0: the name stands
    };
    // 255 bytes is the longest name that stands, and one more gives ENAMETOOLONG. "..." is refused
    // along with "." and "..", although a file system would accept it, while ".hidden" is fine.
    // Here a bad name is refused, not repaired as SafeName would do, because the user typed it and
    // should get what they typed.
    const Case cases[] = {
        {QStringLiteral("Recovered photos"), 0},
        {QStringLiteral(".hidden"), 0},
        {QString::fromUtf8("Fotos \xc3\xbc"), 0},
        {QString(255, QLatin1Char('n')), 0},
        {QString(), EINVAL},
        {QStringLiteral("."), EINVAL},
        {QStringLiteral(".."), EINVAL},
        {QStringLiteral("..."), EINVAL},
        {QStringLiteral("/"), EINVAL},
        {QStringLiteral("a/b"), EINVAL},
        {QStringLiteral("../up"), EINVAL},
        {QString(256, QLatin1Char('n')), ENAMETOOLONG},
        {QStringLiteral("taken"), EEXIST},
        {QStringLiteral("dangling"), EEXIST},
    };
    for (const Case& c : cases) {
        errno = 0;
        // The parent is given with a trailing slash, and the expected path below has just one
        // slash between the parts.
        const QString path = NewFolderPathIn(Q(parent) + QStringLiteral("/"), c.name);
        const int error = errno;
        if (c.error == 0) {
            EXPECT_EQ(path, Q(parent) + QLatin1Char('/') + c.name) << S(c.name);
        } else {
            EXPECT_TRUE(path.isEmpty()) << S(c.name);
            EXPECT_EQ(error, c.error) << S(c.name);
        }
    }
    // QDir counts a dangling link as a system entry and leaves it out unless QDir::System is asked
    // for. The list comes sorted by name.
    EXPECT_EQ(QDir(Q(parent)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("dangling"), QStringLiteral("taken")}));
    // A missing parent has its own reason, ENOENT, so it is not mistaken for a fault in the name.
    errno = 0;
    const QString inMissing = NewFolderPathIn(Q(parent + "/missing"), QStringLiteral("new"));
    const int error = errno;
    EXPECT_TRUE(inMissing.isEmpty());
    EXPECT_EQ(error, ENOENT);
}

// Everything a save makes is made with the login user's rights: it is theirs from the
// start, a folder they cannot write stays closed, a link planted on the way leads nowhere
// they could not go themselves, and the hand-over changes nothing of anybody else's.
TEST(SafeOutputFiles, WhetherTheLoginUserCanOpenEverythingIsAskedWithTheirRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    TempDir tmp;
    // Lets other users pass through the temporary folder without listing it; otherwise the login
    // user would be stopped here and not at the folders under test.
    ASSERT_EQ(chmod(tmp.path().c_str(), 0711), 0);
    // The kernel checks bare numbers, so neither id needs an account on the machine.
    platform::SetConsoleUserForTests(4242, 4343);
    // A failed ASSERT returns from the test early; the destructor still clears the user, so later
    // tests do not inherit it.
    struct Reset {
        ~Reset() { platform::ClearConsoleUserForTests(); }
    } reset;
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> spoil;   // run as root on the saved tree
        bool opens;
    };
    // Reading needs more than the right owner. Mode 0600 on a folder lets its owner list the
    // names, but without the execute bit nothing inside can be opened. A link is passed over and
    // not followed, so root's file behind it does not change the answer.
    const Case cases[] = {
        {"everything the user's", [](const std::string&) {}, true},
        {"a file root's only",
         [](const std::string& f) {
             EXPECT_EQ(chown((f + "/sub/b.txt").c_str(), 0, 0), 0);
             EXPECT_EQ(chmod((f + "/sub/b.txt").c_str(), 0600), 0);
         },
         false},
        {"a folder the user may list but not enter", [](const std::string& f) { EXPECT_EQ(chmod((f + "/sub").c_str(), 0600), 0); },
         false},
        {"a link to root's file is no saved file",
         [&](const std::string& f) {
             testsupport::WriteFile(tmp.file("secret"), "s");
             EXPECT_EQ(chmod(tmp.file("secret").c_str(), 0600), 0);
             EXPECT_EQ(symlink(tmp.file("secret").c_str(), (f + "/link").c_str()), 0);
         },
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets a tree of its own, so what one case spoils cannot affect the next.
        const std::string folder = tmp.file("saved" + std::to_string(n++));
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
        testsupport::WriteFile(folder + "/a.txt", "a");
        testsupport::WriteFile(folder + "/sub/b.txt", "b");
        // The empty entry is the saved folder itself. All four are handed over first, so that only
        // the case's own change can make the answer false.
        for (const char* path : {"", "/sub", "/a.txt", "/sub/b.txt"})
            ASSERT_EQ(chown((folder + path).c_str(), 4242, 4343), 0);
        c.spoil(folder);
        EXPECT_EQ(SafeOutput::LoginUserCanOpenAll(QString::fromStdString(folder)), c.opens) << c.what;
    }
}

TEST(SafeOutputFiles, SaveIsMadeWithTheLoginUsersRights)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    TempDir tmp;
    ASSERT_EQ(chmod(tmp.path().c_str(), 0711), 0);
    const std::string mine = tmp.file("mine"), rootOnly = tmp.file("root-only");
    ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
    ASSERT_EQ(chown(mine.c_str(), 4242, 4343), 0);
    ASSERT_EQ(mkdir(rootOnly.c_str(), 0700), 0);
    // The user's own folder holds a link into the folder only root may write.
    ASSERT_EQ(symlink(rootOnly.c_str(), (mine + "/escape").c_str()), 0);

    platform::SetConsoleUserForTests(4242, 4343);
    struct Reset {
        ~Reset() { platform::ClearConsoleUserForTests(); }
    } reset;

    struct Refused {
        const char* what;
        std::string path;
    };
    // Root could write in all three places, so a success would show that root's rights were used.
    // The third would also have to make the folder "new" behind the link on the way.
    for (const Refused& r : {Refused{"root's own folder", rootOnly + "/Fennick"},
                             Refused{"through the planted link", mine + "/escape/Fennick"},
                             Refused{"a parent made through the link", mine + "/escape/new/Fennick"}}) {
        QString made;
        EXPECT_FALSE(CreateFreshFolder(Q(r.path), &made).Valid()) << r.what;
        EXPECT_FALSE(OpenOutputFolder(Q(r.path)).Valid()) << r.what;
        EXPECT_TRUE(NewFolderPathIn(Q(rootOnly), QStringLiteral("new")).isEmpty()) << r.what;
    }
    EXPECT_TRUE(QDir(Q(rootOnly)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // Made in the user's folder: the user's, owner-only, with the found file's date.
    QString made;
    UniqueFd top = CreateFreshFolder(Q(mine + "/Fennick"), &made);
    ASSERT_TRUE(top.Valid());
    UniqueFd below = OpenFolderBelow(top.Get(), {QStringLiteral("Stick"), QStringLiteral("Photos")}, true);
    ASSERT_TRUE(below.Valid());
    QString name;
    UniqueFd file = CreateUniqueFile(below.Get(), QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), &name);
    ASSERT_TRUE(file.Valid());
    ASSERT_TRUE(WriteAll(file.Get(), "jpeg", 4));
    // Set after the data is written, because a later write would move the date to the present.
    EXPECT_TRUE(SetModifiedTime(file.Get(), 1262304000));   // 2010-01-01
    // The date check below proves that this call did not overwrite the one set just before.
    EXPECT_FALSE(SetModifiedTime(file.Get(), 0)) << "an unknown date is left alone";
    file.Reset();
    // A folder named in the save dialog is made by the save, on the way to its own folder.
    const QString named = NewFolderPathIn(Q(mine), QStringLiteral("Named in the dialog"));
    EXPECT_EQ(named, Q(mine + "/Named in the dialog"));
    QString inNamed;
    EXPECT_TRUE(CreateFreshFolder(named + QStringLiteral("/Fennick"), &inNamed).Valid());
    // Checked before HandToLoginUser runs, so the owner can come only from how the files were
    // made, not from a change afterwards.
    for (const std::string& path : {S(made), S(made) + "/Stick", S(made) + "/Stick/Photos",
                                    S(made) + "/Stick/Photos/a.jpg", S(named), S(inNamed)}) {
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_uid, 4242u) << path;
        EXPECT_EQ(st.st_gid, 4343u) << path;
        // The folder named in the dialog has to belong to the user, but its mode is left open;
        // owner-only is required of the save's own folders and file.
        if (path != S(named)) {
            EXPECT_EQ(st.st_mode & 077, 0u) << path << " is owner-only";
        }
        if (S_ISREG(st.st_mode)) {
            EXPECT_EQ(st.st_mtime, 1262304000) << path;
        }
    }
    EXPECT_EQ(HandToLoginUser(made), HandedOver);

    // A file that is not the user's, put into the saved folder, is never changed.
    const std::string planted = S(made) + "/Stick/shadow";
    {
        // This thread has root's rights again here, so the file belongs to root although its
        // folder is the user's.
        testsupport::WriteFile(planted, "root's");
        ASSERT_EQ(chmod(planted.c_str(), 0600), 0);
    }
    EXPECT_EQ(HandToLoginUser(made), HandOverFailed);
    struct stat st;
    ASSERT_EQ(lstat(planted.c_str(), &st), 0);
    // The hand-over reports failure and leaves both owner and mode alone; giving the file away
    // would open root's content to the user.
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Only a folder made by this very call is a save's fresh folder. A name taken already (by
// the parent's owner, by the login user, or by somebody just before the folder is made)
// moves on to the next name; a folder renamed over the new one between making and opening
// it is refused, whoever owns it. The parent belongs to another user and is writable by
// the login user's group, as a shared folder is.
TEST(SafeOutputFiles, OnlyAFolderJustMadeCountsAsFresh)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "folders of other users need root";
    TempDir tmp;
    ASSERT_EQ(chmod(tmp.path().c_str(), 0711), 0);
    // The login user and the parent's owner differ, so a folder's owner shows who made it. They
    // share only the group, through which the login user may write in the parent.
    const uid_t login = 4242, owner = 5151;
    const gid_t group = 4343;
    platform::SetConsoleUserForTests(login, group);
    // The step function refers to locals of the loop below, so it must not outlive the test, even
    // when an ASSERT ends it early.
    struct Reset {
        ~Reset()
        {
            platform::ClearConsoleUserForTests();
            SetFreshFolderStepForTests(nullptr);
        }
    } reset;
    // Made with root's rights for a moment, also on the thread that holds the login user's
    // (a thread started from there would inherit them).
    const auto plant = [](const std::string& path, uid_t uid, bool holdsFile) {
        // setfsuid returns the previous id, which is what gets put back at the end. With the file
        // system uid at 0 the thread regains root's file capabilities, and chown to another user
        // needs them.
        const uid_t wasUid = static_cast<uid_t>(setfsuid(0));
        const gid_t wasGid = static_cast<gid_t>(setfsgid(0));
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
        if (holdsFile)
            testsupport::WriteFile(path + "/planted.txt", "x");
        EXPECT_EQ(chown(path.c_str(), uid, group), 0) << path;
        // Open to the login user's group: only the checks after opening can refuse it.
        EXPECT_EQ(chmod(path.c_str(), 0770), 0) << path;
        setfsgid(wasGid);
        setfsuid(wasUid);
    };
    enum When { Before, JustBeforeMaking, SwappedAfterMaking };
    struct Case {
        const char* what;
        When when;
        uid_t plantedOwner;
        bool holdsFile;
        bool made;   // false: refused
    };
    // In the first three cases the name is already taken when the folder is made, so numbering
    // moves on to "Fennick_1". In the last two the making succeeded and another folder stands
    // there on opening, so the whole call is refused. The last one belongs to the login user, so
    // comparing owners alone would not catch it.
    const Case cases[] = {
        {"there before, the parent owner's", Before, owner, false, true},
        {"there before, the login user's own", Before, login, false, true},
        {"made just before the name is made", JustBeforeMaking, owner, false, true},
        {"swapped in after making, the parent owner's", SwappedAfterMaking, owner, false, false},
        {"swapped in after making, the login user's holding a file", SwappedAfterMaking, login, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string parent = tmp.file("shared" + std::to_string(n++));
        ASSERT_EQ(mkdir(parent.c_str(), 0770), 0);
        ASSERT_EQ(chown(parent.c_str(), owner, group), 0);
        // mkdir's mode is reduced by the umask, which often takes away the group's write right;
        // chmod sets it exactly.
        ASSERT_EQ(chmod(parent.c_str(), 0770), 0);
        const std::string wanted = parent + "/Fennick";
        if (c.when == Before)
            plant(wanted, c.plantedOwner, c.holdsFile);
        SetFreshFolderStepForTests([&](FreshFolderStep step, int parentFd, const QString& name) {
            // The step function also runs for "Fennick_1". Without this return, a second plant
            // would try to make "Fennick" again and fail.
            if (name != QStringLiteral("Fennick"))
                return;
            if (step == FreshFolderStep::BeforeMaking && c.when == JustBeforeMaking)
                plant(wanted, c.plantedOwner, c.holdsFile);
            if (step == FreshFolderStep::AfterMaking && c.when == SwappedAfterMaking) {
                // Moves the folder just made aside and puts another under its name, the gap
                // between making and opening that this test is about.
                ASSERT_EQ(renameat(parentFd, "Fennick", parentFd, "moved away"), 0);
                plant(wanted, c.plantedOwner, c.holdsFile);
            }
        });
        QString made;
        errno = 0;
        UniqueFd folder = CreateFreshFolder(Q(wanted), &made);
        const int error = errno;
        SetFreshFolderStepForTests(nullptr);
        struct stat planted;
        ASSERT_EQ(lstat(wanted.c_str(), &planted), 0) << c.what;
        // Holds for every case, made or refused: the planted folder is neither removed nor given a
        // new owner.
        EXPECT_EQ(planted.st_uid, c.plantedOwner) << c.what << ": the planted folder is left as it was";
        if (!c.made) {
            EXPECT_FALSE(folder.Valid()) << c.what;
            EXPECT_EQ(error, EEXIST) << c.what;
            continue;
        }
        ASSERT_TRUE(folder.Valid()) << c.what << ": " << strerror(error);
        EXPECT_EQ(made, Q(wanted + "_1")) << c.what;
        struct stat opened, there;
        ASSERT_EQ(fstat(folder.Get(), &opened), 0);
        ASSERT_EQ(lstat((wanted + "_1").c_str(), &there), 0);
        EXPECT_EQ(opened.st_ino, there.st_ino) << c.what;
        // The parent belongs to another user, yet the new folder is the login user's own.
        EXPECT_EQ(opened.st_uid, login) << c.what;
    }
}

// The rights are the calling thread's alone and end with the guard: the engine's threads
// keep reading as root meanwhile.
TEST(SafeOutputFiles, LoginUserRightsAreTheCallingThreadsAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    TempDir tmp;
    const std::string rootOnly = tmp.file("root-only");
    ASSERT_EQ(mkdir(rootOnly.c_str(), 0700), 0);
    platform::SetConsoleUserForTests(4242, 4343);
    // The two promises make the threads overlap: the checks on this thread run after the other has
    // taken the rights and before it gives them up.
    std::promise<void> taken, done;
    std::thread user([&] {
        platform::LoginUserRights rights;
        EXPECT_TRUE(rights.Ok());
        EXPECT_EQ(platform::CurrentFileSystemUid(), 4242u);
        EXPECT_FALSE(platform::LoginUserCanAccess(Q(rootOnly), W_OK));
        taken.set_value();
        done.get_future().wait();
    });
    taken.get_future().wait();
    // Rights taken for the whole process would show 4242 here, since the other thread still holds
    // them.
    EXPECT_EQ(platform::CurrentFileSystemUid(), 0u);
    // The id alone could mislead, so a file is really created in a folder that only root can
    // write.
    const int fd = open((rootOnly + "/root.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << "this thread is still root";
    if (fd >= 0)
        close(fd);
    // Has to come before join: the other thread waits for it, and joining first would block
    // forever.
    done.set_value();
    user.join();
    {
        platform::LoginUserRights rights;
        EXPECT_EQ(platform::CurrentFileSystemUid(), 4242u);
    }
    EXPECT_EQ(platform::CurrentFileSystemUid(), 0u) << "given back when the guard goes";
    // User 0 is a known login user who happens to be root, unlike having no login user, which is
    // tested next.
    platform::SetConsoleUserForTests(0, 0);
    EXPECT_TRUE(platform::LoginUserCanAccess(Q(rootOnly), W_OK)) << "root as the login user: root's own rights";
    // Root with no login user known takes nobody's rights and makes nothing.
    platform::SetNoConsoleUserForTests();
    {
        platform::LoginUserRights rights;
        EXPECT_FALSE(rights.Ok());
        EXPECT_FALSE(platform::LoginUserKnown());
    }
    EXPECT_FALSE(platform::LoginUserCanAccess(Q(rootOnly), W_OK));
    QString made;
    errno = 0;
    EXPECT_FALSE(CreateFreshFolder(Q(rootOnly + "/Fennick"), &made).Valid());
    // The refusal comes although the thread is root and could have made the folder: without a
    // known user it must not fall back to root's rights.
    EXPECT_EQ(errno, EPERM);
    EXPECT_FALSE(QFileInfo::exists(Q(rootOnly + "/Fennick")));
    // No ASSERT stands between setting the user and this line, so the test reaches it even when a
    // check fails.
    platform::ClearConsoleUserForTests();
}

}  // namespace
