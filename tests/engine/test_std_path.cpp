// Path and file helpers: the path-text rules, and the file operations in a temporary
// folder (copy failures that must not touch the target, a tree deletion that must not
// follow links out of the tree, folder listing, 64-bit sizes).
#include "std_path.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineTestTools.h"
#include "TestSupport.h"

using enginetests::MakeDir;
using enginetests::MakeLink;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Uses lstat, so a link counts as existing even when its target is gone, and a removed link counts
// as gone even when its target stays. The deletion tests depend on both.
bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Size of the link itself, which is the length of the target path stored in it, not the size of
// the target. It is -1 when the entry can't be read.
long long LinkSize(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Folder entries come back in no fixed order, so lists are compared as sorted copies. Taking the
// argument by value leaves the caller's list as it was.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ---------------------------------------------------------------------------------
// Path text

TEST(StdPath, FormatAndSlashes) {
    const struct {
        const char* in;
        const char* formatted;
        const char* removed;
        const char* added;
    } kCases[] = {
        {"/a/b", "/a/b", "/a/b", "/a/b/"},
        {"\\dir\\file.txt", "/dir/file.txt", "/dir/file.txt", "/dir/file.txt/"},
        {"a\\\\b", "a/b", "a/b", "a/b/"},
        {"/a///b", "/a//b", "/a//b", "/a//b/"},   // one pass: three slashes leave two
        {"/a//", "/a/", "/a", "/a/"},
        {"/", "/", "/", "/"},
        {"a", "a", "a", "a"},                     // a one-character path gets no slash
        {"", "", "", ""},
    };
    // The helpers edit their argument in place, so each one starts again from the input. Adding
    // and removing slashes also turn backslashes round. Removal takes all the slashes at the end,
    // so "/a//" becomes "/a", but it leaves a lone "/" alone.
    for (const auto& c : kCases) {
        std::string s = c.in;
        STD_PATH_FormatA(s);
        EXPECT_EQ(c.formatted, s) << "format " << c.in;
        s = c.in;
        STD_PATH_RemoveSlashA(s);
        EXPECT_EQ(c.removed, s) << "remove " << c.in;
        s = c.in;
        STD_PATH_AddSlashA(s);
        EXPECT_EQ(c.added, s) << "add " << c.in;
    }
    std::wstring w = L"\\x\\y//";
    STD_PATH_RemoveSlashW(w);
    EXPECT_EQ(L"/x/y", w);
    STD_PATH_AddSlashW(w);
    EXPECT_EQ(L"/x/y/", w);
    EXPECT_STREQ("/", STD_PATH_GetDefaultSeparatorA());
    EXPECT_STREQ(L"/", STD_PATH_GetDefaultSeparatorW());
}

TEST(StdPath, NameParentAndCombine) {
    const struct {
        const char* path;
        const char* name;
        bool hasParent;
        const char* parent;
    } kNames[] = {
        {"/a/b/c.txt", "c.txt", true, "/a/b"},
        {"/a/b/", "", true, "/a/b"},
        {"bare", "", false, "(untouched)"},
        {"\\dir\\file.txt", "file.txt", true, "/dir"},
        {"/x", "x", true, ""},
    };
    // The marker text shows whether the parent was written. "bare" has no separator, so it gives
    // an empty name, returns false and leaves the marker. "/x" does have a parent, but the text
    // before its only slash is empty.
    for (const auto& c : kNames) {
        EXPECT_EQ(c.name, STD_PATH_GetNameA(c.path)) << c.path;
        std::string parent = "(untouched)";
        EXPECT_EQ(c.hasParent, STD_PATH_GetUpFolderA(c.path, parent)) << c.path;
        EXPECT_EQ(c.parent, parent) << c.path;
    }
    EXPECT_EQ(L"n", STD_PATH_GetNameW(L"/m/n"));

    const struct {
        const char* a;
        const char* b;
        const char* joined;
    } kJoins[] = {
        {"/Volumes/X/", "/a", "/Volumes/X/a"},
        {"/Volumes/X", "a", "/Volumes/X/a"},
        {"/Volumes/X/", "a", "/Volumes/X/a"},
        {"/Volumes/X", "/a", "/Volumes/X/a"},
        {"", "a", "a"},
        {"/v", "", "/v"},
    };
    // Exactly one separator ends up between the parts, whichever side brought one. An empty part
    // adds no separator.
    for (const auto& c : kJoins) {
        EXPECT_EQ(c.joined, STD_PATH_CombinA(c.a, c.b)) << c.a << " + " << c.b;
    }
    EXPECT_EQ(L"/v/a", STD_PATH_CombinW(L"/v/", L"/a"));
}

TEST(StdPath, ExeDirIsTheExecutablesFolder) {
    char buf[PATH_MAX] = {0};
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    ASSERT_GT(n, 0);
    std::string exe(buf, static_cast<size_t>(n));
    EXPECT_EQ(exe.substr(0, exe.rfind('/')), STD_PATH_GetExeDirA());
}

// ---------------------------------------------------------------------------------
// Files

class StdFile : public ::testing::Test {
protected:
    // The framework builds a new fixture object for each test, so the tests share no files and can
    // run in any order.
    TempDir tmp;
    std::string P(const std::string& name) const { return tmp.file(name); }
};

TEST_F(StdFile, CopyFile) {
    // The zero byte and the line-end characters would expose a copy that stops at a terminator or
    // translates text. The explicit length 3 is needed because the literal would otherwise end at
    // its first character.
    const std::string data = testsupport::RandomBytes(10000, 7) + std::string("\0\r\n", 3);
    WriteFile(P("src"), data);
    EXPECT_TRUE(STD_FILE_CopyFileA(P("src"), P("dst"), true));
    EXPECT_EQ(data, ReadFile(P("dst")));

    // A missing source neither creates nor empties the target.
    WriteFile(P("keep"), "precious");
    EXPECT_FALSE(STD_FILE_CopyFileA(P("missing"), P("keep"), true));
    EXPECT_EQ("precious", ReadFile(P("keep")));
    EXPECT_FALSE(STD_FILE_CopyFileA(P("missing"), P("new"), true));
    EXPECT_FALSE(Exists(P("new")));

    // Copying a file onto itself must not empty it.
    EXPECT_FALSE(STD_FILE_CopyFileA(P("src"), tmp.path() + "//src", true));
    EXPECT_EQ(data, ReadFile(P("src")));

    // A target that cannot be opened, and a folder as the source.
    EXPECT_FALSE(STD_FILE_CopyFileA(P("src"), P("no/such/dir/x"), true));
    MakeDir(P("folder"));
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open doesn't prove that there is anything to copy. No target may be left behind.
    EXPECT_FALSE(STD_FILE_CopyFileA(P("folder"), P("fromfolder"), true));
    EXPECT_FALSE(Exists(P("fromfolder")));
}

TEST_F(StdFile, CopyFileReportsShortWrite) {
    if (!Exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    WriteFile(P("src"), testsupport::RandomBytes(9000, 3));
    // Writes to this device fail as if the disk were full. With buffered output the error may
    // appear only when the data is flushed at closing, so that result counts too.
    EXPECT_FALSE(STD_FILE_CopyFileA(P("src"), "/dev/full", true));
}

// The tree holds links to a folder and a file outside it; deleting the tree removes
// the links, never what they point at.
TEST_F(StdFile, DeleteDirDoesNotFollowLinks) {
    MakeDir(P("outside"));
    WriteFile(P("outside/keep.txt"), "outside data");
    MakeDir(P("outside/sub"));
    WriteFile(P("outside/sub/deep.txt"), "deep");

    MakeDir(P("tree"));
    MakeDir(P("tree/a"));
    MakeDir(P("tree/a/b"));
    WriteFile(P("tree/top.txt"), "1");
    WriteFile(P("tree/a/b/leaf.txt"), "2");
    MakeDir(P("tree/a/empty"));
    // To stat this link looks like a folder. A deletion that went down into it would remove
    // outside/keep.txt and outside/sub.
    MakeLink(P("outside"), P("tree/a/to_outside"));
    MakeLink(P("outside/keep.txt"), P("tree/a/b/file_link"));
    // Nothing exists at the target, so stat fails on this link. It must still be unlinked, or its
    // parent folder would not be empty and could not be removed.
    MakeLink(P("nowhere"), P("tree/dangling"));

    EXPECT_TRUE(STD_FILE_DeleteDirA(P("tree") + "/"));
    EXPECT_FALSE(Exists(P("tree")));
    EXPECT_EQ("outside data", ReadFile(P("outside/keep.txt")));
    EXPECT_EQ("deep", ReadFile(P("outside/sub/deep.txt")));

    // A link given as the folder itself goes, its target stays.
    MakeLink(P("outside"), P("link_to_outside"));
    EXPECT_TRUE(STD_FILE_DeleteDirA(P("link_to_outside")));
    EXPECT_FALSE(Exists(P("link_to_outside")));
    EXPECT_EQ("deep", ReadFile(P("outside/sub/deep.txt")));

    // A folder that isn't there counts as deleted, while an empty path is refused.
    EXPECT_TRUE(STD_FILE_DeleteDirA(P("never_there")));
    EXPECT_FALSE(STD_FILE_DeleteDirA(""));
}

TEST_F(StdFile, RenameAndEmptyFolders) {
    MakeDir(P("from"));
    WriteFile(P("from/f"), "x");
    EXPECT_TRUE(STD_FILE_RenameDirA(P("from/"), P("to/")));
    EXPECT_EQ("x", ReadFile(P("to/f")));
    EXPECT_FALSE(Exists(P("from")));
    EXPECT_FALSE(STD_FILE_RenameDirA(P("from"), P("to2")));   // source gone

    // Renaming onto a folder that has content fails and moves nothing.
    MakeDir(P("other"));
    WriteFile(P("other/o"), "o");
    EXPECT_FALSE(STD_FILE_RenameDirA(P("other"), P("to")));
    EXPECT_EQ("o", ReadFile(P("other/o")));

    // The folder "to" still holds f from the first rename. DeleteEmptyDir must refuse it rather
    // than clear it out.
    EXPECT_FALSE(STD_FILE_IsDirEmptyA(P("to")));
    EXPECT_FALSE(STD_FILE_DeleteEmptyDirA(P("to")));
    EXPECT_TRUE(Exists(P("to/f")));
    MakeDir(P("empty"));
    EXPECT_TRUE(STD_FILE_IsDirEmptyA(P("empty")));
    EXPECT_TRUE(STD_FILE_DeleteEmptyDirA(P("empty")));
    EXPECT_FALSE(Exists(P("empty")));
    // The folder went away one step earlier, so a repeated call succeeds. A missing folder
    // likewise counts as empty in the next check, so that answer doesn't prove that the folder
    // exists.
    EXPECT_TRUE(STD_FILE_DeleteEmptyDirA(P("empty")));
    EXPECT_TRUE(STD_FILE_IsDirEmptyA(P("missing")));
}

TEST_F(StdFile, EnsureDirExist) {
    // Creates the missing parents as well and accepts the slash at the end.
    EXPECT_TRUE(STD_FILE_EnsureDirExistA(P("x/y/z/")));
    struct stat st;
    ASSERT_EQ(0, stat(P("x/y/z").c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(STD_FILE_EnsureDirExistA(P("x/y")));
    EXPECT_FALSE(STD_FILE_EnsureDirExistA(""));
    WriteFile(P("plain"), "file");
    // A plain file in the way is a failure, both as the last part of the path and in the middle of
    // it. Only an existing folder counts as success.
    EXPECT_FALSE(STD_FILE_EnsureDirExistA(P("plain")));
    EXPECT_FALSE(STD_FILE_EnsureDirExistA(P("plain/sub")));
}

TEST_F(StdFile, DirInfoListsLinksAndSpecialFilesAsFiles) {
    MakeDir(P("d"));
    MakeDir(P("d/sub"));
    MakeDir(P("d/sub/inner"));
    MakeDir(P("elsewhere"));
    WriteFile(P("elsewhere/big"), std::string(5000, 'e'));
    WriteFile(P("d/f1"), std::string(100, 'a'));
    WriteFile(P("d/sub/f2"), std::string(30, 'b'));
    WriteFile(P("d/sub/inner/f3"), std::string(7, 'c'));
    MakeLink(P("elsewhere"), P("d/dirlink"));
    MakeLink(P("elsewhere/big"), P("d/sub/filelink"));
    // Opening a pipe for reading blocks until a writer comes, so the listing must learn its type
    // and size without opening it.
    ASSERT_EQ(0, mkfifo(P("d/fifo").c_str(), 0644));

    // A socket's entry type shares a bit with folders; it is still a file.
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sockPath = P("d/sock");
    // The address holds the path in a small fixed array. The strict comparison leaves room for the
    // terminating zero that strcpy adds.
    ASSERT_LT(sockPath.size(), sizeof(addr.sun_path));
    std::strcpy(addr.sun_path, sockPath.c_str());
    // Binding creates the entry in the folder, and it stays there after the close. On Linux the
    // entry types are 12 for a socket and 4 for a folder, and 12 & 4 is 4, so they must be
    // compared for equality and not as bits.
    ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    close(sock);

    // Link sizes depend on how long the temporary folder's path is, so they are measured here and
    // not written as numbers.
    const long long linkSizes = LinkSize(P("d/dirlink")) + LinkSize(P("d/sub/filelink"));

    std::vector<std::string> files{"pre"};
    std::vector<std::string> dirs;
    long long total = 1000;   // only added to
    // Without recursion sub is listed but its contents are not counted. The pipe and the socket
    // add 0 bytes, which leaves 100 for f1 plus the link. "pre" survives because the lists are
    // appended to.
    ASSERT_TRUE(STD_FILE_GetDirInfoA(P("d/"), files, dirs, total, false));
    EXPECT_EQ(Sorted({"pre", P("d/f1"), P("d/dirlink"), P("d/fifo"), P("d/sock")}), Sorted(files));
    EXPECT_EQ(std::vector<std::string>{P("d/sub")}, dirs);
    EXPECT_EQ(1000 + 100 + LinkSize(P("d/dirlink")), total);

    files.clear();
    dirs.clear();
    total = 0;
    // The recursive total is 100 + 30 + 7 plus the two links. The 5000 bytes of elsewhere/big stay
    // out because links are not followed.
    ASSERT_TRUE(STD_FILE_GetDirInfoA(P("d"), files, dirs, total, true));
    EXPECT_EQ(Sorted({P("d/f1"), P("d/dirlink"), P("d/fifo"), P("d/sock"), P("d/sub/f2"),
                      P("d/sub/filelink"), P("d/sub/inner/f3")}),
              Sorted(files));
    EXPECT_EQ(Sorted({P("d/sub"), P("d/sub/inner")}), Sorted(dirs));
    EXPECT_EQ(100 + 30 + 7 + linkSizes, total);

    EXPECT_EQ(total, STD_FILE_GetDirSizeA(P("d")));
    std::vector<std::string> list;
    EXPECT_TRUE(STD_FILE_GetDirFileListA(P("d"), list));
    EXPECT_EQ(7u, list.size());

    total = 55;
    files.clear();
    // On failure the total and the file list keep what they held, so a caller who is summing
    // several folders loses nothing.
    EXPECT_FALSE(STD_FILE_GetDirInfoA(P("missing"), files, dirs, total, true));
    EXPECT_EQ(55, total);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(0, STD_FILE_GetDirSizeA(P("missing")));
}

TEST_F(StdFile, ReadWriteAndSizes) {
    const std::string data = testsupport::RandomBytes(5000, 11);
    ASSERT_TRUE(STD_FILE_WriteBufA(P("w.bin"), data.data(), static_cast<int>(data.size())));
    long long length = -5;
    // The caller owns the buffer and releases it with free. One zero byte follows the data and is
    // not counted in the length: here it sits at index 5000.
    char* buf = STD_FILE_ReadBufA(P("w.bin"), &length);
    ASSERT_NE(nullptr, buf);
    EXPECT_EQ(static_cast<long long>(data.size()), length);
    EXPECT_EQ(data, std::string(buf, static_cast<size_t>(length)));
    EXPECT_EQ('\0', buf[length]);
    free(buf);
    buf = STD_FILE_ReadBufA(P("w.bin"), nullptr);
    EXPECT_NE(nullptr, buf);
    free(buf);

    // Empty, missing and folder: null, length untouched.
    WriteFile(P("empty"), "");
    // The marker -5 must survive all three failed reads. An empty file gives null just like a
    // missing one, so null alone doesn't mean an error.
    length = -5;
    EXPECT_EQ(nullptr, STD_FILE_ReadBufA(P("empty"), &length));
    EXPECT_EQ(nullptr, STD_FILE_ReadBufA(P("missing"), &length));
    EXPECT_EQ(nullptr, STD_FILE_ReadBufA(tmp.path(), &length));
    EXPECT_EQ(-5, length);

    EXPECT_FALSE(STD_FILE_WriteBufA(tmp.path(), "x", 1));
    // A negative length is refused. Zero is valid even with a null buffer and produces an empty
    // file.
    EXPECT_FALSE(STD_FILE_WriteBufA(P("neg"), "x", -1));
    EXPECT_TRUE(STD_FILE_WriteBufA(P("zero"), nullptr, 0));
    EXPECT_EQ("", ReadFile(P("zero")));

    // Sizes beyond 32 bits (a sparse file costs nothing).
    const long long big = 5LL << 30;
    WriteFile(P("sparse"), "");
    ASSERT_EQ(0, truncate(P("sparse").c_str(), big));
    EXPECT_EQ(big, STD_FILE_GetFileSizeA(P("sparse")));
    EXPECT_EQ(big, STD_FILE_CalcSizeA(P("sparse")));
    EXPECT_EQ(5000, STD_FILE_GetFileSizeA(P("w.bin")));
    // A missing file and an empty one both report 0, so existence has to be asked separately.
    EXPECT_EQ(0, STD_FILE_GetFileSizeA(P("missing")));
    EXPECT_EQ(0, STD_FILE_CalcSizeA(P("missing")));

    EXPECT_TRUE(STD_PATH_ExistA(P("w.bin")));
    EXPECT_TRUE(STD_FILE_DeleteFileA(P("w.bin")));
    EXPECT_FALSE(STD_PATH_ExistA(P("w.bin")));
    // Deleting a missing file fails, unlike deleting a missing folder.
    EXPECT_FALSE(STD_FILE_DeleteFileA(P("w.bin")));
}

}  // namespace
