/*
 * Checks command-line splitting, child processes, property list lookup, the system root setting
 * and the account and folder lookups by calling them and comparing results. The splitting cases
 * are a plain table, while the process tests start real programs and compare exit codes with the
 * lines they print. The property list tests write one shared XML text into a temporary folder and
 * then ask for keys by name. The system root and the environment belong to the whole process, so a
 * test that changes them has to put them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Process.h"
#include "SystemFacts.h"
#include "TestSupport.h"

namespace {

using testsupport::ScopedEnv;

using Args = std::vector<std::string>;


// ---- SplitCommandLine

struct SplitCase {
    const char* line;
    Args expected;
};

TEST(SplitCommandLine, Table)
{
    // Pieces that touch form one word, so ab"cd ef"gh gives a single entry, and empty quotes still
    // make an empty word where blanks make none. A backslash escapes outside quotes and before a
    // double quote inside double quotes, but stays literal inside single quotes. Shell characters
    // such as $, ; and * pass through untouched. An open quote runs to the end of the text, and a
    // lone final backslash is dropped.
    const SplitCase cases[] = {
        {"diskutil apfs list", {"diskutil", "apfs", "list"}},
        {"  a \t b  ", {"a", "b"}},
        {"", {}},
        {"   ", {}},
        {"\"a b\" c", {"a b", "c"}},
        {"'a \"b' c", {"a \"b", "c"}},
        {"a\\ b", {"a b"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"'a\\b'", {"a\\b"}},
        {"ab\"cd ef\"gh", {"abcd efgh"}},
        {"\"\" x ''", {"", "x", ""}},
        {"echo $HOME; rm -rf * `id` |x", {"echo", "$HOME;", "rm", "-rf", "*", "`id`", "|x"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"trailing\\", {"trailing"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.expected) << "line: " << c.line;
}

// ---- ChildProcess and RunProgram

TEST(ChildProcess, ReturnsOutputAndExitStatus)
{
    std::vector<std::string> lines;
    // The doubled backslashes leave the expansion of \n to the child's printf. Its output has a
    // blank line in the middle and no newline at the end, and both the empty entry and the
    // unfinished last line must be kept.
    int status = platform::RunProgram({"sh", "-c", "printf 'one\\n\\ntwo'; exit 3"}, &lines);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(lines, (Args{"one", "", "two"}));
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchanged)
{
    std::vector<std::string> lines;
    // No shell is involved here. printf repeats its format for each remaining argument, so an
    // argument that had been split or expanded on the way would show up as a different list of
    // lines.
    EXPECT_EQ(platform::RunProgram({"printf", "%s\\n", "a b", "$HOME", "x;y"}, &lines), 0);
    EXPECT_EQ(lines, (Args{"a b", "$HOME", "x;y"}));
}

TEST(ChildProcess, StatusOfKilledAndMissingPrograms)
{
    // $$ is the shell's own process id, so the shell itself dies of signal 9 and the status is 128
    // + 9 = 137, the shell convention.
    EXPECT_EQ(platform::RunProgram({"sh", "-c", "kill -9 $$"}, nullptr), 128 + 9);
    // A program that cannot be started and an empty argument list both give -1, which no normal
    // exit status (0 to 255) can equal.
    EXPECT_EQ(platform::RunProgram({"no-such-program-fennick"}, nullptr), -1);
    EXPECT_EQ(platform::RunProgram({}, nullptr), -1);

    platform::ChildProcess never;
    EXPECT_FALSE(never.Start({"/nonexistent/program"}));
    // Waiting after a failed start is a permitted call and reports -1.
    EXPECT_EQ(never.Wait(), -1);
}

TEST(ChildProcess, InputIsEmptyAndOurDescriptorsStayHome)
{
    // A descriptor without close-on-exec must not reach the child.
    int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    // dup2 leaves close-on-exec off on the copy, so 57 would survive into the child unless the
    // launching code closes it.
    int high = dup2(fd, 57);
    ASSERT_EQ(high, 57);
    close(fd);

    std::vector<std::string> lines;
    // cat runs first to prove that standard input is empty: it ends at once and prints nothing.
    // Had the child inherited the test's own input, cat could wait for it or add lines before the
    // verdict.
    int status = platform::RunProgram(
        {"sh", "-c", "cat; if [ -e /proc/self/fd/57 ]; then echo leaked; else echo clean; fi"}, &lines);
    close(high);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (Args{"clean"}));
}

TEST(ChildProcess, ReadLineSplitsLongLinesAtTheBuffer)
{
    platform::ChildProcess child;
    // The format pads to 600 digits, so the child writes 601 bytes with the newline. A 512-byte
    // buffer holds 511 of them and the terminator; the second read gets the other 90, which are 89
    // zeros and the newline that ReadLine keeps.
    ASSERT_TRUE(child.Start({"sh", "-c", "printf '%0600d\\n' 0"}));
    char buffer[512];
    std::vector<std::string> parts;
    while (child.ReadLine(buffer, sizeof(buffer)))
        parts.push_back(buffer);
    EXPECT_EQ(child.Wait(), 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].size(), 511u);
    EXPECT_EQ(parts[1], std::string(89, '0') + "\n");
}

TEST(ChildProcess, RunProgramKeepsLongLinesWhole)
{
    std::vector<std::string> lines;
    EXPECT_EQ(platform::RunProgram({"sh", "-c", "printf '%010000d\\nend\\n' 0"}, &lines), 0);
    ASSERT_EQ(lines.size(), 2u);
    // Here the newline is gone and the 10000 digits are one entry, unlike the pieces ReadLine
    // hands out.
    EXPECT_EQ(lines[0], std::string(10000, '0'));
    EXPECT_EQ(lines[1], "end");
}

// ---- Property lists and the system root

const char kSystemVersion[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- <dict><key>ProductVersion</key><string>commented</string></dict> -->
<dict>
	<key>Nested</key>
	<dict>
		<key>ProductName</key>
		<string>inner</string>
	</dict>
	<key>List</key>
	<array><string>ProductVersion</string><dict><key>BuildID</key><string>x</string></dict></array>
	<key>ProductBuildVersion</key>
	<string>22F66</string>
	<key>ProductCopyright</key>
	<string>1983-2023 A &amp; B &lt;c&gt; &quot;d&quot;</string>
	<key>ProductName</key>
	<string>macOS</string>
	<key>Count</key>
	<integer>4</integer>
	<key>Empty</key>
	<string/>
	<key>ProductVersion</key>
	<string>13.4</string>
</dict>
</plist>
)";

TEST(SystemFacts, ReadPlistStringFindsTopLevelKeys)
{
    testsupport::TempDir dir;
    std::string plist = dir.file("v.plist");
    testsupport::WriteFile(plist, kSystemVersion);

    // The nested ProductName comes before the outer one, so taking the first match would give
    // "inner". A missing key, a value of another type and an empty string all read as "", so a
    // caller cannot tell them apart.
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"ProductVersion", "13.4"},
        {"ProductBuildVersion", "22F66"},
        {"ProductName", "macOS"},        // not the nested dictionary's value
        {"ProductCopyright", "1983-2023 A & B <c> \"d\""},
        {"BuildID", ""},                 // only in a nested dictionary
        {"Count", ""},                   // not a string
        {"Empty", ""},
        {"Missing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ReadPlistString(plist, c.key), c.value) << c.key;

    EXPECT_EQ(platform::ReadPlistString(dir.file("none.plist"), "ProductVersion"), "");
    testsupport::WriteFile(dir.file("cut.plist"), "<plist><dict><key>ProductVersion</key><string>13");
    EXPECT_EQ(platform::ReadPlistString(dir.file("cut.plist"), "ProductVersion"), "");
    // The explicit length keeps the bytes after the embedded NUL: 8 for bplist00, 1 for the NUL, 1
    // for \x01 and 5 for <key> make 15.
    testsupport::WriteFile(dir.file("bin.plist"), std::string("bplist00\0\x01<key>", 15));
    EXPECT_EQ(platform::ReadPlistString(dir.file("bin.plist"), "ProductVersion"), "");
}

TEST(SystemFacts, ProductVersionIsReadBelowTheSystemRoot)
{
    testsupport::TempDir dir;
    std::string folder = dir.path() + "/System/Library/CoreServices";
    testsupport::Run({"mkdir", "-p", folder});
    testsupport::WriteFile(folder + "/SystemVersion.plist", kSystemVersion);

    platform::SetSystemRoot(dir.path());
    EXPECT_EQ(platform::SystemRoot(), dir.path());
    EXPECT_EQ(platform::SystemProductVersion(), "13.4");
    platform::SetSystemRoot(dir.path() + "/elsewhere");
    EXPECT_EQ(platform::SystemProductVersion(), "");
    // The version seam names the tree of the version list alone; the system root stays.
    setenv("FENNICK_SYSTEM_VERSION_ROOT", dir.path().c_str(), 1);
    EXPECT_EQ(platform::SystemProductVersion(), "13.4");
    EXPECT_EQ(platform::SystemRoot(), dir.path() + "/elsewhere");
    setenv("FENNICK_SYSTEM_VERSION_ROOT", "", 1);
    EXPECT_EQ(platform::SystemProductVersion(), "");
    unsetenv("FENNICK_SYSTEM_VERSION_ROOT");
    // Later tests must not inherit a root that points into this test's temporary folder.
    platform::SetSystemRoot("");
}

// ---- Users and folders

TEST(SystemFacts, LoginUserPrefersTheInvokingUser)
{
    {
        ScopedEnv sudo("SUDO_USER", "alice");
        EXPECT_EQ(platform::LoginUserName(), "alice");
    }
    {
        // Root as the sudo user is not a login user; the next sources decide.
        ScopedEnv sudo("SUDO_USER", "root");
        ScopedEnv pkexec("PKEXEC_UID", "0");
        EXPECT_EQ(platform::LoginUserName(), "root");   // uid 0 from PKEXEC_UID
    }
}

TEST(SystemFacts, HomeFoldersFromTheAccountDatabase)
{
    EXPECT_EQ(platform::UserHomeDir("root"), "/root");
    EXPECT_EQ(platform::UserHomeDir("no-such-user-fennick"), "");
    EXPECT_EQ(platform::UserHomeDir(""), "");
}

TEST(SystemFacts, ExecutableDirIsTheTestBinarysFolder)
{
    std::string dir = platform::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // Comparing just the last six characters lets the build tree lie anywhere, but the binary must
    // stay in a folder named tests and be called platform_tests.
    EXPECT_EQ(dir.substr(dir.size() - 6), "/tests");
    struct stat st;
    EXPECT_EQ(stat((dir + "/platform_tests").c_str(), &st), 0);
}

TEST(SystemFacts, FixedValues)
{
    EXPECT_EQ(platform::MinAllocBlock(), 65536u);
    EXPECT_TRUE(platform::PreventDisplaySleep());
}

}  // namespace
