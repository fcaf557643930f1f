#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ComFun.h"
#include "SystemFacts.h"
#include "TestSupport.h"

namespace {

using testsupport::ScopedEnv;

using testsupport::TempDir;
using testsupport::WriteFile;


void MakeDirs(const std::string& path)
{
    testsupport::Run({"mkdir", "-p", path});
}

// ---- Scan control

class PauseAndStop : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalVars(); }
    void TearDown() override { ResetGlobalVars(); }

    // Runs CheckPauseAndStop while another thread changes a flag after `delayMs`.
    bool RunWithChange(int delayMs, void (*change)(), double* seconds)
    {
        std::thread other([=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            change();
        });
        auto start = std::chrono::steady_clock::now();
        bool result = CheckPauseAndStop();
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        other.join();
        return result;
    }
};

TEST_F(PauseAndStop, EitherStopFlagEndsTheScan)
{
    EXPECT_FALSE(CheckPauseAndStop());
    gbIsNeedStop = true;
    EXPECT_TRUE(CheckPauseAndStop());
    ResetGlobalVars();
    gbIsNeedStopEx = true;
    gbIsNeedPause = true;   // a stop wins over a pause without waiting
    EXPECT_TRUE(CheckPauseAndStop());
    ResetGlobalVars();
    EXPECT_FALSE(gbIsNeedStop || gbIsNeedStopEx || gbIsNeedPause);
}

TEST_F(PauseAndStop, StopDuringPauseIsSeen)
{
    gbIsNeedPause = true;
    double seconds = 0;
    EXPECT_TRUE(RunWithChange(1500, [] { gbIsNeedStopEx = true; }, &seconds));
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 10.0);
}

TEST_F(PauseAndStop, ContinueAfterPauseResumes)
{
    gbIsNeedPause = true;
    double seconds = 0;
    EXPECT_FALSE(RunWithChange(1200, [] { gbIsNeedPause = false; }, &seconds));
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 10.0);
}

// ---- System version

class SystemVersion : public ::testing::Test {
protected:
    void SetUp() override { platform::SetSystemRoot(m_root.path()); }
    void TearDown() override { platform::SetSystemRoot(""); }

    void SetVersion(const std::string& version)
    {
        std::string folder = m_root.path() + "/System/Library/CoreServices";
        MakeDirs(folder);
        WriteFile(folder + "/SystemVersion.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                  "\t<key>ProductName</key>\n\t<string>macOS</string>\n"
                  "\t<key>ProductVersion</key>\n\t<string>" + version + "</string>\n</dict>\n</plist>\n");
    }

    TempDir m_root;
};

TEST_F(SystemVersion, BeyondOSXVersionTable)
{
    struct Case {
        const char* version;
        bool beyond12;
        bool beyond13;
    } cases[] = {
        {"10.12.6", false, false}, {"10.13", true, false}, {"10.13.6", true, false},
        {"10.14.6", true, true},   {"10.15.7", true, true}, {"11.7.1", false, false},
        {"12.0", false, false},    {"13.4", true, false},   {"14", true, true},
        {"13.10", true, false},    // a minor number 10 is not the old "10." prefix
        {"", false, false},
    };
    for (const Case& c : cases) {
        SetVersion(c.version);
        EXPECT_EQ(GetOSXVersion(), c.version);
        EXPECT_EQ(BeyondOSXVersion(12), c.beyond12) << c.version;
        EXPECT_EQ(BeyondSierra(), c.beyond12) << c.version;
        EXPECT_EQ(BeyondOSXVersion(13), c.beyond13) << c.version;
    }
}

TEST_F(SystemVersion, VersionIsCutAndMissingFileGivesFalse)
{
    SetVersion(std::string(300, '9'));
    EXPECT_EQ(GetOSXVersion().size(), 127u);
    platform::SetSystemRoot(m_root.path() + "/none");
    EXPECT_EQ(GetOSXVersion(), "");
    EXPECT_FALSE(BeyondOSXVersion(0));
}

// ---- Partition types and disk names

TEST(ComFunTables, PartitionLabels)
{
    struct Case {
        int type;
        const char* label;
    } cases[] = {
        {6, "FAT16"}, {14, "FAT16"}, {11, "FAT32"}, {12, "FAT32"}, {7, "NTFS"}, {175, "HFS+"},
        {176, "ExFAT"}, {191, "HFSX"}, {241, "APFS"}, {1, "Unformatted"}, {0, "Unformatted"},
        {242, "Unformatted"}, {-5, "Unformatted"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemPartitionLabel(static_cast<ETPartitionType>(c.type)), c.label) << c.type;
}

TEST(ComFunTables, PartitionTypesByName)
{
    struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"HFS", 175}, {"hfsp", 175}, {"hfsx", 191}, {"NTFS", 7}, {"ExFAT", 176}, {"fat32", 11},
        {"FAT16", 6}, {"msdos", 0}, {"fat", 1}, {"apfs", 241}, {"", 0}, {"ntfs ", 0}, {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemPartitionType(c.name), c.type) << (c.name ? c.name : "(null)");
}

TEST(ComFunTables, DiskNumberFromBsdName)
{
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"disk10s3", 10}, {"disk3s2", 3}, {"/dev/rdisk4", 4}, {"disk0", 0}, {"/dev/disk12s1", 12},
        {"sda1", -1}, {"disk", -1}, {"/dev/disk/by-id/usb-x", -1}, {"disks1", -1}, {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDiskNumberFromBsdName(c.name), c.number) << (c.name ? c.name : "(null)");
}

TEST(ComFunTables, CompressedImages)
{
    EXPECT_TRUE(isCompressedDmg("/Volumes/x/a (compressed).dmg"));
    EXPECT_TRUE(isCompressedDmg("UDIF read-only compressed (bzip2)"));
    EXPECT_TRUE(isCompressedDmg("zlib"));
    EXPECT_TRUE(isCompressedDmg("read-only"));
    EXPECT_FALSE(isCompressedDmg("/Users/anna/disk.dmg"));
    EXPECT_FALSE(isCompressedDmg(""));
}

// ---- Conversions

TEST(ComFunConvert, FormatSize)
{
    struct Case {
        long long bytes;
        const char* text;
    } cases[] = {
        {0, "0B"}, {1023, "1023B"}, {1024, "2 KB"}, {1536, "2 KB"}, {2048, "3 KB"},
        {1048575, "1024 KB"}, {1048576, "1 MB"}, {1073741823, "1023 MB"},
        {1073741824, "1.00 GB"}, {1610612736, "1.50 GB"}, {5497558138880LL, "5120.00 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

TEST(ComFunConvert, FileTimeToTimeT)
{
    struct Case {
        long long ft;
        long long t;
    } cases[] = {
        {116444736000000000LL, 0},
        {116444736010000000LL, 1},
        {116444735999999999LL, 0},    // truncated toward zero
        {116444735990000000LL, -1},
        {0, -11644473600LL},
        {LLONG_MAX, 910692730085LL},  // no overflow at the limits
        {LLONG_MIN, -933981677285LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTimeToTimeT(c.ft), c.t) << c.ft;
}

TEST(ComFunConvert, FormatTimeTInLocalTime)
{
    ScopedEnv tz("TZ", "UTC");
    tzset();
    EXPECT_EQ(FormatTimeT(0), "1970-1-1  00:00:00");
    EXPECT_EQ(FormatTimeT(1700000000L), "2023-11-14  22:13:20");
    EXPECT_EQ(FormatTimeT(LONG_MAX), "");
}

TEST(ComFunConvert, BytesAlign)
{
    struct Case {
        unsigned long long v;
        unsigned unit;
        bool up;
        unsigned long long result;
    } cases[] = {
        {4097, 4096, true, 8192}, {4097, 4096, false, 4096}, {8192, 4096, true, 8192},
        {8192, 4096, false, 8192}, {0, 512, true, 0}, {1, 512, true, 512}, {511, 512, false, 0},
        {1000, 3, true, 1002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesAlign(c.v, c.unit, c.up), c.result) << c.v << " " << c.unit << " " << c.up;
}

TEST(ComFunConvert, ByteSwaps)
{
    EXPECT_EQ(SwapShortData(0x1234), 0x3412);
    EXPECT_EQ(SwapInt32Data(0x12345678u), 0x78563412u);
    EXPECT_EQ(SwapInt64Data(0x0102030405060708ull), 0x0807060504030201ull);
}

TEST(ComFunConvert, Crc32c)
{
    const unsigned char* check = reinterpret_cast<const unsigned char*>("123456789");
    // Start from 0xFFFFFFFF for the standard CRC-32C.
    EXPECT_EQ(crc32c(0xFFFFFFFFu, check, 9), 0xE3069283u);
    // A running CRC continues from the complement of the previous result.
    unsigned head = crc32c(0xFFFFFFFFu, check, 4);
    EXPECT_EQ(crc32c(~head, check + 4, 5), 0xE3069283u);
    EXPECT_EQ(crc32c(0xFFFFFFFFu, nullptr, 0), 0u);
}

TEST(ComFunConvert, UnicodeNames)
{
    // Odd address: the units are read byte by byte, not through an aligned cast.
    const unsigned char bytes[] = {0xFF, 'A', 0x00, 0xE9, 0x00, 0x2F, 0x00};
    EXPECT_EQ(get_unicode_name(bytes + 1, 3), "A\xC3\xA9/");
    EXPECT_EQ(get_unicode_name(bytes + 1, 0), "");
    EXPECT_EQ(get_unicode_name(bytes + 1, -4), "");
    EXPECT_EQ(get_unicode_name(nullptr, 3), "");
}

// ---- Text

TEST(ComFunText, CropStr)
{
    struct Case {
        const char* s;
        const char* begin;
        const char* endChars;
        const char* result;
    } cases[] = {
        {"10.13.6", "10.", ".", "13"}, {"11.6.1", "10.", ".", "11.6"}, {"13.0", "10.", ".", "13"},
        {"14", "10.", ".", "14"},      {"10.13", "10.", ".", "13"},     {"a=b;c", "=", ";", "b"},
        {"abc", "", "", "abc"},        {"k=v", "=", "", "v"},           {"", "x", "y", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.s;
        EXPECT_EQ(CropStr(s, c.begin, c.endChars), c.result) << c.s;
    }
}

TEST(ComFunText, SplitAndTrim)
{
    EXPECT_EQ(Split("a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Split("::a::b", "::"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Split("", ",").empty());

    std::string s = "  \t a b \r\n";
    EXPECT_EQ(Trim(s), "a b");
    s = " \n\r\t ";
    EXPECT_EQ(TrimMac(s), "");
}

TEST(ComFunText, FindMemoryStrStaysWithinLength)
{
    char buf[] = "abcdefabc";
    EXPECT_EQ(FindMemoryStr(buf, 9, "def"), buf + 3);
    EXPECT_EQ(FindMemoryStr(buf, 9, "abc"), buf);
    EXPECT_EQ(FindMemoryStr(buf, 5, "def"), nullptr);   // would end past len
    EXPECT_EQ(FindMemoryStr(buf, 2, "abc"), nullptr);
    EXPECT_EQ(FindMemoryStr(buf, 0, "a"), nullptr);
    EXPECT_EQ(FindMemoryStr(buf, 9, ""), nullptr);
    EXPECT_EQ(FindMemoryStr(nullptr, 9, "a"), nullptr);
    EXPECT_EQ(FindMemoryStr(buf, 9, nullptr), nullptr);
}

TEST(ComFunText, FileNameAndExtension)
{
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/Users/anna/disk.dmg", "disk", "dmg"}, {"C:\\img\\x.vhd", "x", "vhd"},
        {"/a/b.tar.gz", "b.tar", "gz"},          {"/a.b/c", "c", ""},
        {"/a/noext", "noext", ""},               {"/a/.hidden", "", "hidden"},
        {"disk.dmg", "", "dmg"},                 {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(GetFileName(path), c.name) << c.path;
        EXPECT_EQ(GetFileExtension(path), c.ext) << c.path;
    }
}

TEST(ComFunText, BuildPath)
{
    char* joined = build_path("/Volumes", "Data", "a b", nullptr);
    ASSERT_NE(joined, nullptr);
    EXPECT_STREQ(joined, "/Volumes/Data/a b");
    free(joined);
    joined = build_path("only", nullptr);
    EXPECT_STREQ(joined, "only");
    free(joined);
    EXPECT_EQ(build_path(nullptr, "x", nullptr), nullptr);
}

TEST(ComFunText, Stubs)
{
    EXPECT_EQ(ExeCmd("ls"), "");
    EXPECT_EQ(ExeCmdW(L"ls"), L"");
    EXPECT_EQ(GetSystemVersion(), 5);
    EXPECT_EQ(GetSystemMinAllocBlock(), 65536u);
    EXPECT_EQ(GetSystemDriveLetter(), 0);
}

// ---- Commands

TEST(ComFunCommand, LongLinesArriveInPieces)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(ExecCommand("printf '%0600d\\n\\nlast\\n' 0", "r", &lines));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(511, '0'));
    EXPECT_EQ(lines[1], std::string(89, '0'));   // the rest, without its line feed
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "last");
}

TEST(ComFunCommand, NoShellAndStartFailures)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(ExecCommand("echo $HOME;id 'a  b'", "r", &lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"$HOME;id a  b"}));
    EXPECT_TRUE(ExecCommand("false", "r", nullptr));   // ran; the status is only logged
    EXPECT_FALSE(ExecCommand(nullptr, "r", &lines));
    EXPECT_FALSE(ExecCommand("", "r", &lines));
    EXPECT_FALSE(ExecCommand("no-such-program-fennick -x", "r", &lines));
}

// ---- Files, folders and users

TEST(ComFunFiles, TrashPath)
{
    TempDir dir;
    std::string home = dir.path() + "/home/anna";
    std::string vol = dir.path() + "/vol";
    MakeDirs(home);
    MakeDirs(vol);
    ScopedEnv env("HOME", home.c_str());

    EXPECT_EQ(GetTrashPath(nullptr), "");
    // No user trash anywhere: the volume's trashes folder, whether it exists or not.
    EXPECT_EQ(GetTrashPath(vol.c_str()), vol + "/.Trashes");
    MakeDirs(vol + "/.Trashes");
    EXPECT_EQ(GetTrashPath(vol.c_str()), vol + "/.Trashes");
    EXPECT_EQ(GetTrashPath((vol + "/").c_str()), vol + "/.Trashes");
    // The user's trash below the volume root wins.
    MakeDirs(vol + home + "/.Trash");
    EXPECT_EQ(GetTrashPath(vol.c_str()), vol + home + "/.Trash");
    // An empty root is the running user's own trash, when it exists.
    EXPECT_EQ(GetTrashPath(""), ".Trashes");
    MakeDirs(home + "/.Trash");
    EXPECT_EQ(GetTrashPath(""), home + "/.Trash");
}

// A link anywhere on the way to the user's trash below a volume root (a link planted on
// the volume) must not make a folder of this machine the volume's trash.
TEST(ComFunFiles, TrashPathFollowsNoLinkBelowTheRoot)
{
    ScopedEnv env("HOME", "/fhome/anna");
    // Where a link stands on the volume, relative to the root, and the folder it names.
    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"fhome", "host"},                      // first component of the home path
        {"fhome/anna", "host/anna"},            // a later component
        {"fhome/anna/.Trash", "host/anna/.Trash"},
        {nullptr, nullptr},                     // real folders: the user's trash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link ? c.link : "no link");
        TempDir dir;
        const std::string vol = dir.path() + "/vol";
        MakeDirs(dir.path() + "/host/anna/.Trash");
        MakeDirs(vol + "/.Trashes");
        if (c.link != nullptr) {
            std::string link = vol + "/" + c.link;
            MakeDirs(link.substr(0, link.rfind('/')));
            ASSERT_EQ(0, symlink((dir.path() + "/" + c.target).c_str(), link.c_str()));
            EXPECT_EQ(GetTrashPath(vol.c_str()), vol + "/.Trashes");
        } else {
            MakeDirs(vol + "/fhome/anna/.Trash");
            EXPECT_EQ(GetTrashPath(vol.c_str()), vol + "/fhome/anna/.Trash");
        }
    }
    // The root itself is this machine's own path and may be a link.
    TempDir dir;
    MakeDirs(dir.path() + "/vol/fhome/anna/.Trash");
    ASSERT_EQ(0, symlink((dir.path() + "/vol").c_str(), (dir.path() + "/mnt").c_str()));
    EXPECT_EQ(GetTrashPath((dir.path() + "/mnt").c_str()), dir.path() + "/mnt/fhome/anna/.Trash");
}

TEST(ComFunFiles, InodeSizeAndExistence)
{
    TempDir dir;
    struct stat st;
    ASSERT_EQ(stat(dir.path().c_str(), &st), 0);
    EXPECT_EQ(GetSystemFileInodeID(dir.path().c_str()), static_cast<unsigned long long>(st.st_ino));
    EXPECT_EQ(GetSystemFileInodeID(dir.file("missing").c_str()), 0u);
    EXPECT_EQ(GetSystemFileInodeID(""), 0u);
    EXPECT_EQ(GetSystemFileInodeID(nullptr), 0u);

    std::string big = dir.file("sparse.img");
    WriteFile(big, "");
    ASSERT_EQ(truncate(big.c_str(), 5LL << 30), 0);
    EXPECT_EQ(GetFileSize(big), 5LL << 30);     // past 32 bits
    std::string missing = dir.file("missing");
    EXPECT_EQ(GetFileSize(missing), -1);

    EXPECT_TRUE(FileExsit(big.c_str()));
    EXPECT_FALSE(FileExsit(missing.c_str()));
    EXPECT_FALSE(FileExsit(nullptr));
    EXPECT_EQ(__mkdir(dir.file("made").c_str(), 0755), 0);
    EXPECT_NE(__mkdir(dir.file("made").c_str(), 0755), 0);
}

TEST(ComFunFiles, TouchFileCreatesButNeverFollowsLinks)
{
    TempDir dir;
    std::string file = dir.file("new");
    touchFile(file.c_str());
    EXPECT_TRUE(FileExsit(file.c_str()));

    WriteFile(file, "keep");
    touchFile(file.c_str());
    EXPECT_EQ(testsupport::ReadFile(file), "keep");

    std::string target = dir.file("target");
    std::string link = dir.file("link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    touchFile(link.c_str());
    EXPECT_FALSE(FileExsit(target.c_str()));
    touchFile(nullptr);
}

TEST(ComFunFiles, ChownFileHandsOverWithoutFollowingLinks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing an owner needs root";
    ScopedEnv envUser("USER", "root");   // the fallback when there is no login user
    std::string user = GetCurrentUser();
    struct passwd* pw = getpwnam(user.c_str());
    if (pw == nullptr)
        GTEST_SKIP() << "the current user " << user << " is not in the account database";
    gid_t group = pw->pw_gid;
    if (struct group* staff = getgrnam("staff"))
        group = staff->gr_gid;
    uid_t uid = pw->pw_uid;
    const uid_t other = 65534;

    TempDir dir;
    std::string file = dir.file("f");
    std::string target = dir.file("target");
    std::string link = dir.file("link");
    WriteFile(file, "x");
    WriteFile(target, "x");
    ASSERT_EQ(chown(file.c_str(), other, other), 0);
    ASSERT_EQ(chown(target.c_str(), other, other), 0);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), other, other), 0);

    chownFile(file.c_str());
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, group);

    chownFile(link.c_str());
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other);   // the link's target is untouched
    chownFile(nullptr);
}

TEST(ComFunFiles, UserLogPath)
{
    std::string rootHome = platform::UserHomeDir("root");
    {
        ScopedEnv user("USER", "root");
        EXPECT_EQ(GetUserLogPath(), rootHome + "/Logs/Fennick");
    }
    {
        ScopedEnv user("USER", "_atsserver");
        EXPECT_EQ(GetUserLogPath(), rootHome + "/Logs/Fennick");
    }
    {
        ScopedEnv user("USER", "no-such-user-fennick");
        EXPECT_EQ(GetUserLogPath(), "");
    }
}

TEST(ComFunFiles, CurrentUserFallsBackToEnvironment)
{
    // A login name whose home folder is missing does not count.
    ScopedEnv sudo("SUDO_USER", "no-such-user-fennick");
    ScopedEnv pkexec("PKEXEC_UID", nullptr);
    std::string login = platform::LoginUserName();
    if (login != "no-such-user-fennick")
        GTEST_SKIP() << "login name comes from elsewhere";
    {
        ScopedEnv user("USER", "envuser");
        EXPECT_EQ(GetCurrentUser(), "envuser");
    }
    {
        ScopedEnv user("USER", nullptr);
        EXPECT_EQ(GetCurrentUser(), "Guest");
    }
}

TEST(ComFunFiles, TraverseDir)
{
    TempDir dir;
    MakeDirs(dir.path() + "/sub/deeper");
    WriteFile(dir.file("top.txt"), "1");
    WriteFile(dir.file("sub/deeper/f.bin"), "2");
    ASSERT_EQ(symlink(dir.path().c_str(), dir.file("sub/loop").c_str()), 0);   // never followed

    testing::internal::CaptureStdout();
    int result = TraverseDir(dir.path().c_str());
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("file:" + dir.file("top.txt") + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("dir:" + dir.file("sub/deeper") + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("file:" + dir.file("sub/deeper/f.bin") + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(dir.file("sub/loop/")), std::string::npos) << out;

    EXPECT_EQ(TraverseDir(nullptr), 4);
    EXPECT_EQ(TraverseDir(dir.file("missing").c_str()), 7015);
}

TEST(ComFunFiles, InstallDiskMarks)
{
    TempDir dir;
    EXPECT_FALSE(isOSXInstallDisk(dir.path().c_str()));
    WriteFile(dir.file("readme.txt"), "");
    EXPECT_FALSE(isOSXInstallDisk(dir.path().c_str()));
    MakeDirs(dir.path() + "/Install macOS.app");
    EXPECT_TRUE(isOSXInstallDisk(dir.path().c_str()));
    EXPECT_FALSE(isOSXInstallDisk(dir.file("missing").c_str()));
    EXPECT_FALSE(isOSXInstallDisk(""));
    EXPECT_FALSE(isOSXInstallDisk(nullptr));
}

TEST(ComFunFiles, ExecutePathIsTheProgramsFolder)
{
    std::string dir = GetExecutePath();
    struct stat st;
    EXPECT_EQ(stat((dir + "/engine_common_tests").c_str(), &st), 0) << dir;
}

}  // namespace
