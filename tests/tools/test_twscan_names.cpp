// Hostile names through twscan: what it prints and where it writes the copies. Names
// from a disk may hold newlines, TABs and terminal escapes, be longer than this
// machine allows, or clash with each other; the output must stay one line per record
// and the copies must all arrive below the chosen folder, or be counted as failed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Console.h"
#include "SafePath.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
using twscantest::Twscan;

TEST(TwscanEscape, EveryControlByteAndMalformedUtf8IsWrittenAsText) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain name.jpg", "plain name.jpg"},
        {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb7", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb7"},
        {"csi\xc2\x9b" "31m", "csi\\xc2\\x9b31m"},               // C1 control as UTF-8
        {"raw\x9b" "31m", "raw\\x9b31m"},                         // C1 control as a lone byte
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"cut\xe2\x82", "cut\\xe2\\x82"},                         // truncated character
        {"long\xc0\xaf", "long\\xc0\\xaf"},                       // overlong "/"
        {"sur\xed\xa0\x80", "sur\\xed\\xa0\\x80"},                // UTF-16 surrogate
        {"big\xf4\x90\x80\x80", "big\\xf4\\x90\\x80\\x80"},       // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(twscan::Escape(c.in), c.out) << c.out;
}

TEST(TwscanNames, LongNamesAreShortenedKeepingTheExtension) {
    const std::string l300(300, 'L');
    std::string e200;
    for (int i = 0; i < 200; ++i) e200 += "\xc3\xa9";   // 400 bytes of two-byte characters
    struct Case {
        std::string name;
        int n;
        std::string expected;
    } cases[] = {
        {"photo.jpg", 0, "photo.jpg"},
        {"photo.jpg", 2, "photo (2).jpg"},
        {"README", 1, "README (1)"},
        {".profile", 1, ".profile (1)"},
        {l300 + ".jpg", 0, std::string(251, 'L') + ".jpg"},
        {l300 + ".jpg", 12, std::string(246, 'L') + " (12).jpg"},
        {l300, 3, std::string(251, 'L') + " (3)"},
        // A "extension" too long to be one is cut like the rest of the name.
        {"a." + l300, 0, "a." + std::string(253, 'L')},
        // Never half a character: 125 two-byte characters, then the extension.
        {e200 + ".txt", 0, e200.substr(0, 250) + ".txt"},
    };
    for (const Case& c : cases) {
        const std::string got = twscan::NumberedName(c.name, c.n);
        EXPECT_EQ(got, c.expected) << c.name.substr(0, 20) << " " << c.n;
        EXPECT_LE(got.size(), twscan::kNameMax);
    }
}

// A $I file, version 2: version, size, deletion time, the former path's length in UTF-16
// units, then the path (here ASCII and control bytes only).
std::string InfoFile(const std::string& formerPath) {
    std::string data(24, '\0');
    data[0] = 2;
    const uint32_t length = static_cast<uint32_t>(formerPath.size() + 1);
    for (int i = 0; i < 4; ++i) data += static_cast<char>((length >> (8 * i)) & 0xff);
    for (char c : formerPath) {
        data += c;
        data += '\0';
    }
    return data + std::string(2, '\0');
}

// Whether out holds a line starting with start.
bool HasLine(const std::string& out, const std::string& start) {
    return ("\n" + out).find("\n" + start) != std::string::npos;
}

// Every line is a result line or has the five fields; exactly one result line, the
// last; no control byte but the TABs and newlines of the format itself.
void ExpectWellFormedListing(const std::string& out) {
    for (unsigned char c : out) EXPECT_FALSE((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) << int(c);
    std::istringstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("result ", 0), 0u) << lines.back();
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NE(lines[i].rfind("result ", 0), 0u) << "forged result line: " << lines[i];
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 4) << lines[i];
    }
}

// An NTFS volume labelled HOSTILE, mounted, whose trash (.Trashes/501) holds recycle-bin
// pairs with hostile former names: newline, TAB and escapes, names and folder names over
// 255 bytes, a file and a folder both called "Photos", and a 200,000-byte file.
class HostileTrash : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and mounts";
        for (const char* tool : {"mkntfs", "ntfs-3g", "sh", "prlimit"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string reason = testsupport::LoopDevicesUnusableReason();
        if (reason.empty()) reason = testsupport::FuseUnusableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;

        const std::string image = m_tmp.file("hostile.img");
        ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "16M", image}), 0);
        m_loop.reset(new testsupport::LoopDevice(image));
        ASSERT_TRUE(m_loop->ok());
        ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "HOSTILE", m_loop->node()}), 0);
        const std::string point = m_tmp.file("mnt");
        m_mount.reset(new testsupport::ScopedMount({"ntfs-3g", m_loop->node(), point}, point));
        ASSERT_TRUE(m_mount->ok());

        const std::string user = point + "/.Trashes/501";
        ASSERT_EQ(mkdir((point + "/.Trashes").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
        auto pair = [&](const std::string& id, const std::string& former, const std::string& content) {
            WriteFile(user + "/$I" + id, InfoFile(former));
            WriteFile(user + "/$R" + id, content);
        };
        auto folder = [&](const std::string& id, const std::string& former, const std::string& file) {
            WriteFile(user + "/$I" + id, InfoFile(former));
            ASSERT_EQ(mkdir((user + "/$R" + id).c_str(), 0755), 0);
            WriteFile(user + "/$R" + id + "/" + file, file + "\n");
        };
        pair("FAKE01.txt", "C:\\x\\fake\nresult 0 files 99 bytes 0 failed 0 seconds 0.000", "one\n");
        pair("TABESC.txt", "C:\\x\\tab\there\x1b[2J.txt", "two\n");
        pair("LONG01.jpg", "C:\\x\\" + std::string(300, 'L') + ".jpg", "long\n");
        pair("PHOTOS", "C:\\Photos", "a file named Photos\n");
        pair("BIG001.bin", "C:\\big\nfile.bin", std::string(200000, 'b'));
        folder("PHDIR1", "D:\\Photos", "a.jpg");
        folder("ESCDIR", "D:\\esc\x1b]0;pwned\x07" "dir", "b.txt");
        folder("FLONG1", "D:\\" + std::string(300, 'F'), "inner.txt");

        m_disk = twscantest::FindDisk([&](const std::string&, const std::vector<std::string>& partitions) {
            for (const std::string& p : partitions)
                if (p.size() > point.size() && p.compare(p.size() - point.size(), std::string::npos, point) == 0)
                    return true;
            return false;
        });
        ASSERT_FALSE(m_disk.empty()) << "twscan disks does not list the volume mounted at " << point;
    }

    std::vector<std::string> ScanArgs(const std::string& into) const {
        return {"scan", "--disk", m_disk, "--partition", "0", "--type", "32", "--md5", "--extract", into};
    }

    // Names of the files below dir, relative to it, sorted.
    static std::vector<std::string> FilesBelow(const std::string& dir) {
        std::istringstream in(testsupport::Run({"find", dir, "-type", "f", "-printf", "%P\\n"}));
        std::vector<std::string> files;
        for (std::string line; std::getline(in, line);) files.push_back(line);
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir m_tmp;
    std::unique_ptr<testsupport::LoopDevice> m_loop;
    std::unique_ptr<testsupport::ScopedMount> m_mount;   // unmounted before the loop goes
    std::string m_disk;
};

TEST_F(HostileTrash, NamesArePrintedEscapedAndEveryCopyArrivesInsideTheFolder) {
    const std::string into = m_tmp.file("out");
    const std::string elsewhere = m_tmp.file("elsewhere");
    ASSERT_EQ(mkdir(into.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    // A link planted where the volume's folder goes is never followed.
    ASSERT_EQ(symlink(elsewhere.c_str(), (into + "/HOSTILE").c_str()), 0);

    int status = -1;
    std::string errors;
    const std::string out = Twscan(ScanArgs(into), &status, &errors);
    EXPECT_EQ(status, 0) << out << errors;
    ExpectWellFormedListing(out);
    for (unsigned char c : errors) EXPECT_FALSE(c < 0x20 && c != '\n') << int(c);
    for (const char* line : {
             "HOSTILE/.Trash/501\tfake\\nresult 0 files 99 bytes 0 failed 0 seconds 0.000\t4\t96\t",
             "HOSTILE/.Trash/501\ttab\\there\\x1b[2J.txt\t4\t96\t",
             "HOSTILE/.Trash/501/esc\\x1b]0;pwned\\x07dir\tb.txt\t6\t96\t",
         })
        EXPECT_TRUE(HasLine(out, line)) << line << "\n" << out;
    EXPECT_TRUE(HasLine(out, "result 0 files 8 bytes 200055 failed 0 ")) << out;
    EXPECT_EQ(out.find("\terror\n"), std::string::npos) << out;

    EXPECT_TRUE(FilesBelow(elsewhere).empty());
    const std::string base = "HOSTILE (1)/.Trash/501/";
    const std::vector<std::string> expected = {
        base + "Photos",
        base + "Photos (1)/a.jpg",
        base + std::string(251, 'L') + ".jpg",
        base + std::string(255, 'F') + "/inner.txt",
        base + "big_file.bin",
        base + "esc_]0;pwned_dir/b.txt",
        base + "fake_result 0 files 99 bytes 0 failed 0 seconds 0.000",
        base + "tab_here_[2J.txt",
    };
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(FilesBelow(into), sorted);
    EXPECT_EQ(ReadFile(into + "/" + base + "Photos"), "a file named Photos\n");
    EXPECT_EQ(ReadFile(into + "/" + base + "Photos (1)/a.jpg"), "a.jpg\n");
    EXPECT_EQ(ReadFile(into + "/" + base + std::string(251, 'L') + ".jpg"), "long\n");
    EXPECT_EQ(ReadFile(into + "/" + base + "big_file.bin").size(), 200000u);
}

TEST_F(HostileTrash, AFailedCopyIsCountedRemovedAndReportedOnOneLine) {
    const std::string into = m_tmp.file("out");
    ASSERT_EQ(mkdir(into.c_str(), 0755), 0);
    // Files may grow to 64 KiB only: writing the 200,000-byte copy fails half-way.
    std::vector<std::string> argv{"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=65536 \"$@\"", "sh",
                                  TWSCAN_PATH};
    for (const std::string& a : ScanArgs(into)) argv.push_back(a);
    int status = -1;
    std::string errors;
    const std::string out = testsupport::Run(argv, &status, std::string(), &errors);
    EXPECT_EQ(status, 3) << out << errors;
    ExpectWellFormedListing(out);
    EXPECT_TRUE(HasLine(out, "HOSTILE/.Trash/501\tbig\\nfile.bin\t200000\t96\terror\n")) << out;
    EXPECT_TRUE(HasLine(out, "result 0 files 8 bytes 200055 failed 1 ")) << out;
    EXPECT_NE(errors.find("twscan: HOSTILE/.Trash/501/big\\nfile.bin: write failed: File too large\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("1 file was not copied"), std::string::npos) << errors;
    // Neither the incomplete copy nor its temporary file is left; the others are there.
    const std::vector<std::string> files = FilesBelow(into);
    EXPECT_EQ(files.size(), 7u);
    for (const std::string& f : files) {
        EXPECT_EQ(f.find("big"), std::string::npos) << f;
        EXPECT_EQ(f.find(".part"), std::string::npos) << f;
    }
}

}  // namespace
