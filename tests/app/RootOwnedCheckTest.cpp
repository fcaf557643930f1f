// The check that the superuser runs only what nobody else could have changed: the file,
// every folder above it, and every link on the way.
#include "RootOwnedCheck.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each case prepares a fresh tree of files, folders and links, then asks for a complaint about one
// path or about a whole folder. An empty answer means accepted; otherwise the expected text need
// only occur in the answer, since the temporary folder's name in front of it varies. The tests
// skip unless run as root, because they give entries away with chown and need root-owned folders
// above them.
constexpr uid_t kRootOwnedCheckOther = 65534;

// Paths are relative to the temporary folder, and parents must be made before their children,
// since mkdir creates one level. A failed ASSERT in a helper leaves only that helper, not the test
// that called it.
struct Tree {
    testsupport::TempDir dir;   // mode 0700, root's, below root's sticky /tmp
    std::string At(const std::string& relative) const { return dir.file(relative); }
    void Folder(const std::string& relative, mode_t mode = 0755) const
    {
        ASSERT_EQ(mkdir(At(relative).c_str(), 0700), 0);
        // The umask would strip bits such as the group write of 0775, so the exact mode, sticky
        // bit included, is set afterwards.
        ASSERT_EQ(chmod(At(relative).c_str(), mode), 0);
    }
    void File(const std::string& relative, mode_t mode = 0755) const
    {
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // written before the mode changes.
        std::ofstream(At(relative)) << "code";
        ASSERT_EQ(chmod(At(relative).c_str(), mode), 0);
    }
};

}  // namespace

TEST(RootOwnedCheck, RefusesWhatAnotherUserCouldChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making root-owned and foreign-owned files needs root";
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a case can reach its
        // tree through the parameter alone.
        void (*prepare)(const Tree& tree);
        const char* path;
        const char* complaint;   // "" for safe
    };
    // Fragments such as "/a is writable" end at the folder's own name, so they show which level
    // was blamed: for a/b/prog with a at 0775, it is a and not the file below it.
    const Case cases[] = {
        {"root's file in root's folders", [](const Tree& t) { t.Folder("a"); t.File("a/prog"); }, "a/prog", ""},
        {"missing file in a root-only folder", [](const Tree& t) { t.Folder("a"); }, "a/none/prog", ""},
        {"through .. back into a safe folder", [](const Tree& t) { t.Folder("a"); t.Folder("b"); t.File("b/prog"); },
         "a/../b/prog", ""},
        {"file of another user",
         [](const Tree& t) { t.Folder("a"); t.File("a/prog"); ASSERT_EQ(chown(t.At("a/prog").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0); },
         "a/prog", "a/prog is not owned by root"},
        {"group-writable file", [](const Tree& t) { t.Folder("a"); t.File("a/prog", 0775); }, "a/prog",
         "a/prog is writable by users other than root"},
        {"group-writable folder above", [](const Tree& t) { t.Folder("a", 0775); t.Folder("a/b"); t.File("a/b/prog"); },
         "a/b/prog", "/a is writable by users other than root"},
        {"folder of another user above",
         [](const Tree& t) { t.Folder("a"); t.File("a/prog"); ASSERT_EQ(chown(t.At("a").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0); },
         "a/prog", "/a is not owned by root"},
        {"root's sticky folder holding root's file", [](const Tree& t) { t.Folder("s", 01777); t.File("s/prog"); },
         "s/prog", ""},
        {"missing file in a sticky folder anybody may add to", [](const Tree& t) { t.Folder("s", 01777); },
         "s/prog", "lets users other than root create prog"},
        {"root's link to a foreign file",
         [](const Tree& t) {
             t.Folder("a");
             t.Folder("u");
             t.File("u/prog");
             ASSERT_EQ(chown(t.At("u").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0);
             // The target is resolved from the folder holding the link, so a/prog leads to u/prog.
             // Link and folder a are root's; the complaint about u shows that the folders above
             // the target are checked as well.
             ASSERT_EQ(symlink("../u/prog", t.At("a/prog").c_str()), 0);
         },
         "a/prog", "/u is not owned by root"},
        {"link of another user's to root's file",
         [](const Tree& t) {
             t.Folder("s", 01777);
             t.File("prog");
             // The target is root's own file with mode 0755, so the link's owner is the one thing
             // left to complain about.
             ASSERT_EQ(symlink(t.At("prog").c_str(), t.At("s/prog").c_str()), 0);
             // lchown changes the link itself; chown would follow it and give away the target
             // instead.
             ASSERT_EQ(lchown(t.At("s/prog").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0);
         },
         "s/prog", "s/prog is not owned by root"},
        {"root's links to root's file", [](const Tree& t) {
             t.Folder("a");
             t.File("a/prog");
             // Two links are followed in turn: l/p2 becomes a/p2, which becomes a/prog. A chain is
             // accepted when each link, folder and file on it is root's.
             ASSERT_EQ(symlink("a", t.At("l").c_str()), 0);
             ASSERT_EQ(symlink("prog", t.At("a/p2").c_str()), 0);
         },
         "l/p2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        c.prepare(tree);
        const std::string complaint = platform::app::RootOwnedComplaint(tree.At(c.path));
        if (*c.complaint == '\0')
            EXPECT_EQ(complaint, "");
        else
            EXPECT_NE(complaint.find(c.complaint), std::string::npos) << complaint;
    }
    // A path that does not start at the root, or is empty, gets a complaint rather than the empty
    // string that would mean accepted.
    EXPECT_NE(platform::app::RootOwnedComplaint("relative/prog"), "");
    EXPECT_NE(platform::app::RootOwnedComplaint(""), "");
}

// A folder of code is checked through and through: every entry, what its links name, and
// the folders above that; the walk ends on a link back up.
TEST(RootOwnedCheck, WalksEveryEntryOfAFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making root-owned and foreign-owned files needs root";
    struct Case {
        const char* name;
        void (*prepare)(const Tree& tree);
        const char* complaint;   // "" for safe
    };
    const Case cases[] = {
        {"root's files and folders, a link naming nothing",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("c/p");
             t.File("c/p/lib.so");
             // The name resolves to c/p/gone.so, which does not exist, in a folder where only root
             // can create it. That is accepted, unlike a missing top folder.
             ASSERT_EQ(symlink("gone.so", t.At("c/p/dangling.so").c_str()), 0);
         },
         ""},
        {"writable file deep inside",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("c/p");
             t.Folder("c/p/q");
             t.Folder("c/p/q/r");
             // 0757 gives write access to others but not to the group, and the file lies three
             // folders down, so both the bit and the depth are tested.
             t.File("c/p/q/r/lib.so", 0757);
         },
         "c/p/q/r/lib.so is writable by users other than root"},
        {"file of another user",
         [](const Tree& t) {
             t.Folder("c");
             t.File("c/lib.so");
             ASSERT_EQ(chown(t.At("c/lib.so").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0);
         },
         "c/lib.so is not owned by root"},
        {"root's link to a writable file outside",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("sys");
             t.File("sys/lib.so", 0666);
             // Seen from c this is sys/lib.so, outside the folder walked. The complaint names the
             // target, so the walk judges what a link leads to and not just the link.
             ASSERT_EQ(symlink("../sys/lib.so", t.At("c/lib.so").c_str()), 0);
         },
         "sys/lib.so is writable by users other than root"},
        {"root's link to a folder outside holding another user's file",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("sys");
             t.File("sys/lib.so");
             ASSERT_EQ(chown(t.At("sys/lib.so").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0);
             // The folder sys is itself in order, so the complaint can come only from going
             // through the link and looking at the entries inside.
             ASSERT_EQ(symlink(t.At("sys").c_str(), t.At("c/kind").c_str()), 0);
         },
         "sys/lib.so is not owned by root"},
        {"Log left out, whoever may write to it",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("c/MacOS");
             // The folder's mode, its owner and the file's mode would each draw a complaint, so an
             // empty answer proves that neither the folder nor its contents were looked at.
             t.Folder("c/MacOS/Log", 0777);
             t.File("c/MacOS/Log/x.log", 0666);
             ASSERT_EQ(chown(t.At("c/MacOS/Log").c_str(), kRootOwnedCheckOther, kRootOwnedCheckOther), 0);
         },
         ""},
        {"link back up to the folder walked",
         [](const Tree& t) {
             t.Folder("c");
             t.Folder("c/p");
             // Both links lead back to c, one by a relative and one by an absolute target. The
             // walk must end there and accept the tree, not run on into its depth limit.
             ASSERT_EQ(symlink("..", t.At("c/p/up").c_str()), 0);
             ASSERT_EQ(symlink(t.At("c").c_str(), t.At("c/p/top").c_str()), 0);
         },
         ""},
        {"links naming each other",
         [](const Tree& t) {
             t.Folder("c");
             // a leads to b and b back to a, so the name never resolves. This ends in a complaint,
             // whereas a link to a missing file is accepted.
             ASSERT_EQ(symlink("b", t.At("c/a").c_str()), 0);
             ASSERT_EQ(symlink("a", t.At("c/b").c_str()), 0);
         },
         "too many links"},
        {"missing folder", [](const Tree&) {}, "/c is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        c.prepare(tree);
        // The exception is given relative to the walked folder, so it matches c/MacOS/Log. It is
        // passed in each case, and those without such a folder are unaffected.
        const std::string complaint = platform::app::RootOwnedTreeComplaint(tree.At("c"), {"MacOS/Log"});
        if (*c.complaint == '\0')
            EXPECT_EQ(complaint, "");
        else
            EXPECT_NE(complaint.find(c.complaint), std::string::npos) << complaint;
    }
}

// However deep the folders go, the walk ends, with a complaint.
TEST(RootOwnedCheck, BoundsTheWalk)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the check needs root-owned folders";
    Tree tree;
    std::string relative = "c";
    tree.Folder(relative);
    // This puts 70 folders below c, each root's with mode 0755, so depth is the only possible
    // complaint. Each level adds two characters, so the path stays far below the system's length
    // limit and mkdir still succeeds.
    for (int i = 0; i < 70; ++i) {
        relative += "/d";
        tree.Folder(relative);
    }
    EXPECT_NE(platform::app::RootOwnedTreeComplaint(tree.At("c")).find("too deep"), std::string::npos);
}
