/*
 * Checks the static helpers of CPublicFunction: first the pure ones on suffixes, versions and
 * paths, then the ones that test a folder for writing or hand it to another owner. The folder
 * tests work on real files in a temporary folder and compare contents, owners and modes before and
 * after a call. Whose rights count is set by a process-wide override of the login user, which a
 * test sets just before the calls it concerns and clears afterwards, so that later checks run
 * without it. Tests that change owners or mounts are skipped unless run as root.
 */
#include "CPublicFunction.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The names in a folder without the two dot entries, as a set because readdir gives no fixed
// order. A folder that cannot be opened also gives an empty set, so an empty result alone does not
// prove that the folder exists.
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        }
        closedir(d);
    }
    return names;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TEST(PublicFunction, SuffixListsAndVersionsAndPaths)
{
    EXPECT_TRUE(CPublicFunction::IsPhotoType("jpg"));
    EXPECT_TRUE(CPublicFunction::IsPhotoType("Jpg"));
    // Case is not simply ignored: Jpg passes above while JPEG does not. A leading dot also makes a
    // suffix fail.
    EXPECT_FALSE(CPublicFunction::IsPhotoType("JPEG"));
    EXPECT_FALSE(CPublicFunction::IsPhotoType(".jpg"));
    EXPECT_TRUE(CPublicFunction::IsArchiveType("7Z"));
    EXPECT_TRUE(CPublicFunction::IsArchiveType("bz2"));
    EXPECT_TRUE(CPublicFunction::IsDocumentType("numbers"));
    EXPECT_TRUE(CPublicFunction::IsAudioType("mid"));
    EXPECT_TRUE(CPublicFunction::IsVideoType("RMVB"));
    // The five answers are joined by "or", so a suffix accepted by a single list fails the row and
    // is printed.
    for (const char* none : {"", "TAR", "GZ", "exe"}) {
        EXPECT_FALSE(CPublicFunction::IsPhotoType(none) || CPublicFunction::IsVideoType(none) ||
                     CPublicFunction::IsAudioType(none) || CPublicFunction::IsDocumentType(none) ||
                     CPublicFunction::IsArchiveType(none))
            << none;
    }

    // Parts compare as numbers, so 1.10 is above 1.9 and 01 equals 1. Only the parts both versions
    // have count: 1.2 against 1.2.5 gives 0. The result -2 is kept apart from -1 and marks a part
    // that is no number or is empty, as in 1..2, though two empty versions are equal.
    const struct {
        const char *a, *b;
        int result;
    } versions[] = {{"1.2", "1.2.5", 0}, {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"01.2", "1.2", 0},
                    {"1.a", "1.b", -2},  {"", "1", -2},      {"", "", 0},         {"1..2", "1.0.2", -2},
                    {"4.0.0", "4.0.1", -1}};
    for (const auto& v : versions)
        EXPECT_EQ(CPublicFunction::VersionCompare(v.a, v.b), v.result) << v.a << " vs " << v.b;

    // The join puts one slash between the parts and drops at most one surplus: "/a/" and "/b" give
    // "/a/b", but "/a//" and "/b" keep a double slash. An empty side still gets the slash, so "/a"
    // and "" give "/a/".
    const struct {
        const char *a, *b, *joined;
    } paths[] = {{"/a/", "/b", "/a/b"}, {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a", "/b", "/a/b"},
                 {"", "b", "/b"},       {"/a//", "/b", "/a//b"}, {"/a", "", "/a/"}};
    for (const auto& p : paths)
        EXPECT_EQ(CPublicFunction::PathCombine(p.a, p.b), QString(p.joined)) << p.a << " + " << p.b;
    // The order is the reverse of PathCombine: the name comes first, the folder second.
    EXPECT_EQ(CPublicFunction::GetFileTreeDir("Photo", "/Lost"), QStringLiteral("/Lost/Photo"));

    EXPECT_GT(CPublicFunction::GetPartitionFreeSpace("/tmp"), 0u);
    // Zero is also the answer for a path that does not exist, so a caller cannot tell it from a
    // full disk.
    EXPECT_EQ(CPublicFunction::GetPartitionFreeSpace("/no/such/folder/here"), 0u);
}

// The probe creates only a file of its own: a user's "testa" (a file, or a link to a
// file elsewhere) keeps its bytes and its target, and nothing new is left behind.
TEST(PublicFunction, WriteProbeLeavesTheFolderAsItWas)
{
    TempDir dir;
    const std::string folder = dir.file("save");
    const std::string outside = dir.file("outside.txt");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteFile(outside, "the user's other file");

    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(folder)));
    EXPECT_TRUE(Entries(folder).empty());

    WriteFile(folder + "/testa", "user data");
    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(folder)));
    EXPECT_EQ(ReadFile(folder + "/testa"), "user data");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"testa"});

    ASSERT_EQ(unlink((folder + "/testa").c_str()), 0);
    // The link takes the name the plain file had. A probe that opened this name for writing and
    // emptied it would destroy the file outside the folder.
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/testa").c_str()), 0);
    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(folder)));
    // readlink adds no terminating zero; the zeroed array and the byte held back supply it.
    char target[512] = {0};
    ASSERT_GT(readlink((folder + "/testa").c_str(), target, sizeof(target) - 1), 0);
    EXPECT_EQ(std::string(target), outside);
    EXPECT_EQ(ReadFile(outside), "the user's other file");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"testa"});

    EXPECT_FALSE(CPublicFunction::CheckFilePathHasPermition(Q(dir.file("missing"))));
}

// With a login user the answer is theirs: root's own folder is refused, a folder of
// theirs passes, and nothing is made in either.
TEST(PublicFunction, WriteCheckIsTheLoginUsersAndMakesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    TempDir dir;
    // Others may pass through the parent but not list it. Were it closed to them, the folder of
    // theirs would be refused because of its parent.
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string rootOnly = dir.file("root-only"), theirs = dir.file("theirs"), shut = dir.file("shut");
    ASSERT_EQ(mkdir(rootOnly.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
    // chown takes bare numbers, so no account with these ids has to exist.
    ASSERT_EQ(chown(theirs.c_str(), 4242, 4343), 0);
    // Their folder behind one they cannot enter.
    ASSERT_EQ(mkdir(shut.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((shut + "/inner").c_str(), 0700), 0);
    // Judged by its own owner and mode this folder would pass. Only a check that walks the whole
    // path as that user meets the closed parent and refuses.
    ASSERT_EQ(chown((shut + "/inner").c_str(), 4242, 4343), 0);

    platform::SetConsoleUserForTests(4242, 4343);
    EXPECT_FALSE(CPublicFunction::CheckFilePathHasPermition(Q(rootOnly)));
    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(theirs)));
    EXPECT_FALSE(CPublicFunction::CheckFilePathHasPermition(Q(shut + "/inner")));
    platform::ClearConsoleUserForTests();
    // The same folder was refused a moment ago, so the answer follows the current login user and
    // is not remembered per folder.
    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(rootOnly))) << "root without a login user";
    for (const std::string& folder : {rootOnly, theirs, shut + "/inner"})
        EXPECT_TRUE(Entries(folder).empty()) << folder;
}

// Root gets past permission bits but not past a read-only mount, so looking at owner and mode
// alone would give the wrong answer here.
TEST(PublicFunction, WriteProbeIsFalseOnReadOnlyMount)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a read-only bind mount needs root";
    TempDir dir;
    const std::string source = dir.file("src");
    const std::string point = dir.file("ro");
    ASSERT_EQ(mkdir(source.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(point.c_str(), 0755), 0);
    // Declared after the temporary folder, so its destructor runs before the folder's.
    testsupport::ScopedMount bind({"mount", "--bind", source, point}, point);
    if (!bind.ok())
        GTEST_SKIP() << "bind mounts are not allowed here";
    // Starts as a failure, so a command that sets no status leads to the skip.
    int status = -1;
    testsupport::Run({"mount", "-o", "remount,ro,bind", point}, &status);
    if (status != 0)
        GTEST_SKIP() << "a bind mount cannot be made read-only here";

    EXPECT_FALSE(CPublicFunction::CheckFilePathHasPermition(Q(point)));
    // Both paths lead to the same directory, but the remount made only the second mount point
    // read-only. The answer therefore depends on the path asked about.
    EXPECT_TRUE(CPublicFunction::CheckFilePathHasPermition(Q(source)));
    EXPECT_TRUE(Entries(source).empty());
}

// The save folder goes to the login user with owner permissions; nothing becomes
// world-writable, and a link inside the tree is changed itself, never what it points to.
TEST(PublicFunction, FolderIsHandedToTheLoginUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing owners needs root";
    TempDir dir;
    const std::string top = dir.file("saved");
    const std::string outside = dir.file("elsewhere");
    // The owner has no write bit here, nor on a.jpg below, so the call has to add permissions as
    // well as take them away.
    ASSERT_EQ(mkdir(top.c_str(), 0500), 0);
    ASSERT_EQ(mkdir((top + "/sub").c_str(), 0700), 0);
    WriteFile(top + "/sub/a.jpg", "x");
    ASSERT_EQ(chmod((top + "/sub/a.jpg").c_str(), 0444), 0);
    WriteFile(outside, "not the user's");
    ASSERT_EQ(symlink(outside.c_str(), (top + "/sub/link").c_str()), 0);
    // Quotes and a dollar in a name are plain data here.
    WriteFile(top + "/odd \"$(touch pwned)\" name", "y");
    // What was open to everyone is closed: group and others keep no bits.
    ASSERT_EQ(mkdir((top + "/open").c_str(), 0700), 0);
    // A separate chmod is needed because the umask trims the mode given to mkdir.
    ASSERT_EQ(chmod((top + "/open").c_str(), 0777), 0);
    WriteFile(top + "/open/b.txt", "z");
    // Besides access for everyone this sets the set-user and set-group bits, which must be gone
    // afterwards too.
    ASSERT_EQ(chmod((top + "/open/b.txt").c_str(), 06777), 0);

    platform::SetConsoleUserForTests(54321, 54322);
    EXPECT_EQ(CPublicFunction::ModifyFilePathPermition(Q(top), true), 0);
    platform::ClearConsoleUserForTests();

    for (const std::string& path : {top, top + "/sub", top + "/sub/a.jpg", top + "/sub/link",
                                    top + "/odd \"$(touch pwned)\" name", top + "/open", top + "/open/b.txt"}) {
        struct stat st;
        // lstat looks at the link itself; stat would report the owner of the file it points to.
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_uid, 54321u) << path;
        EXPECT_EQ(st.st_gid, 54322u) << path;
        // Linux shows a symbolic link with mode 0777 whatever is done to it, so the mode checks
        // would fail on it.
        if (!S_ISLNK(st.st_mode)) {
            EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << path;
            EXPECT_EQ(st.st_mode & (S_IRWXG | S_IRWXO | S_ISUID | S_ISGID | S_ISVTX), 0u) << path;
            EXPECT_EQ(st.st_mode & (S_IRUSR | S_IWUSR), unsigned(S_IRUSR | S_IWUSR)) << path;
            if (S_ISDIR(st.st_mode)) {
                // Without the execute bit the new owner could not enter the folder, even with read
                // and write.
                EXPECT_TRUE(st.st_mode & S_IXUSR) << path;
            }
        }
    }
    struct stat target;
    ASSERT_EQ(stat(outside.c_str(), &target), 0);
    // Had the change of owner followed the link, this would be 54321.
    EXPECT_EQ(target.st_uid, 0u);

    // Without recursion only the folder itself changes hands.
    const std::string single = dir.file("single");
    ASSERT_EQ(mkdir(single.c_str(), 0700), 0);
    WriteFile(single + "/f", "z");
    platform::SetConsoleUserForTests(54321, 54322);
    EXPECT_EQ(CPublicFunction::ModifyFilePathPermition(Q(single), false), 0);
    platform::ClearConsoleUserForTests();
    struct stat st;
    ASSERT_EQ(stat((single + "/f").c_str(), &st), 0);
    // The file inside stays root's while its folder, checked next, has the new owner.
    EXPECT_EQ(st.st_uid, 0u);
    ASSERT_EQ(stat(single.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 54321u);
    // Zero means success, so a folder that is not there must give another value.
    EXPECT_NE(CPublicFunction::ModifyFilePathPermition(Q(dir.file("missing")), true), 0);
}
