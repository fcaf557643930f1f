// twscan over FAT32 volumes damaged on purpose: loops in folder trees, cluster chains
// and parent chains, geometry values of zero or beyond the volume, and names that try
// to add or climb path levels. Every scan ends with a result line, without a crash or
// a hang, and reports what is still readable once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LittleEndian.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using fattest::Le;
using testsupport::HaveTool;
using testsupport::TempDir;
using twscantest::Twscan;

// A whole file in one read.
std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    std::string data(static_cast<size_t>(std::max<std::streamoff>(f.tellg(), 0)), '\0');
    f.seekg(0);
    f.read(&data[0], static_cast<std::streamsize>(data.size()));
    return data;
}

void SetLe(std::string& b, size_t at, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// The image of a FAT32 volume (512-byte sectors and clusters) and where its parts lie.
struct Fat32Image {
    std::string bytes;
    size_t Fat(int copy) const {
        return (Le(bytes, 0x0E, 2) + static_cast<size_t>(copy) * Le(bytes, 0x24, 4)) * 512;
    }
    size_t Cluster(uint32_t c) const {
        return (Le(bytes, 0x0E, 2) + 2 * static_cast<size_t>(Le(bytes, 0x24, 4)) + (c - 2)) * 512;
    }
    // The short entry named so (11 characters, padded), found anywhere.
    size_t Entry(const std::string& shortName) const {
        const size_t at = bytes.find(shortName);
        EXPECT_NE(at, std::string::npos) << shortName;
        return at;
    }
    uint32_t StartOf(size_t entry) const { return (Le(bytes, entry + 0x14, 2) << 16) | Le(bytes, entry + 0x1A, 2); }
    void SetStart(size_t entry, uint32_t c) {
        SetLe(bytes, entry + 0x14, 2, c >> 16);
        SetLe(bytes, entry + 0x1A, 2, c & 0xffff);
    }
    void SetNext(uint32_t c, uint32_t next) {
        SetLe(bytes, Fat(0) + 4 * c, 4, next);
        SetLe(bytes, Fat(1) + 4 * c, 4, next);
    }
    uint32_t Next(uint32_t c) const { return Le(bytes, Fat(0) + 4 * c, 4); }
    // A boot-record field in the primary copy and in the backup at sector 6.
    void SetBoot(size_t field, int width, uint32_t v) {
        SetLe(bytes, field, width, v);
        SetLe(bytes, 3072 + field, width, v);
    }
};

// Lines of twscan's answer: "path<TAB>name" of each file, and the result line.
struct Answer {
    std::vector<std::string> files;
    std::string result;
    int Count(const std::string& pathAndName) const {
        int n = 0;
        for (const std::string& f : files) n += f == pathAndName;
        return n;
    }
};

Answer ScanImage(const std::string& image, int type) {
    int status = -1;
    std::string errors;
    std::istringstream in(Twscan({"scan", "--image", image, "--partition", "0", "--type", std::to_string(type)},
                                 &status, &errors));
    Answer a;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) {
            a.result = line;
        } else {
            std::stringstream fields(line);
            std::string path, name;
            std::getline(fields, path, '\t');
            std::getline(fields, name, '\t');
            a.files.push_back(path + "\t" + name);
        }
    }
    EXPECT_FALSE(a.result.empty()) << errors;
    return a;
}

// The first MiB of a disk image whose one partition (FAT32, type 0x0C) starts there and
// holds a volume of the given size.
std::string DiskHead(TempDir& tmp, size_t volumeSize) {
    const std::string disk = tmp.file("head.img");
    if (!testsupport::MustRun({"truncate", "-s", std::to_string((1u << 20) + volumeSize), disk})) return std::string();
    int status = -1;
    testsupport::Run({"sfdisk", "-q", disk}, &status, "label: dos\nstart=2048, type=c\n");
    if (status != 0) return std::string();
    return Slurp(disk).substr(0, 1u << 20);
}

// The byte ranges (start, length) where two images of one size differ.
std::vector<std::pair<size_t, size_t>> Differences(const std::string& a, const std::string& b) {
    std::vector<std::pair<size_t, size_t>> out;
    const size_t block = 4096;
    for (size_t at = 0; at < a.size(); at += block) {
        const size_t n = std::min(block, a.size() - at);
        if (memcmp(a.data() + at, b.data() + at, n) == 0) continue;
        for (size_t i = at; i < at + n; ++i) {
            if (a[i] == b[i]) continue;
            if (!out.empty() && out.back().first + out.back().second == i)
                ++out.back().second;
            else
                out.push_back({i, 1});
        }
    }
    return out;
}

// Writes those ranges of data into the file at base + start.
void Patch(const std::string& file, size_t base, const std::string& data,
           const std::vector<std::pair<size_t, size_t>>& ranges) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& r : ranges) {
        f.seekp(static_cast<std::streamoff>(base + r.first));
        f.write(data.data() + r.first, static_cast<std::streamsize>(r.second));
    }
    ASSERT_TRUE(f.good()) << file;
}

struct Case {
    const char* what;
    std::function<void(Fat32Image&)> damage;
    int scanType;
    const char* result;          // how the result line starts
    std::vector<std::string> once;   // "path<TAB>name" reported exactly once
};

TEST(TwscanFatDamaged, DamageEndsTheScanCleanly) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "mdel", "sfdisk"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string base = tmp.file("base.img");
    ASSERT_TRUE(testsupport::MustRun({"mkfs.fat", "-F", "32", "-s", "1", "-n", "DAMAGE", "-C", base, "34000"}));
    ASSERT_TRUE(
        testsupport::MustRun({"mmd", "-i", base, "::/DIR1", "::/DIR1/LOOP", "::/DIR1/abXcd_folder",
                              "::/zzlong_folder"}));
    testsupport::WriteFile(tmp.file("f"), testsupport::RandomBytes(3000, 1));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", base, tmp.file("f"), "::/DIR1/KEEP.BIN"}));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", base, tmp.file("f"), "::/DIR1/GONE.BIN"}));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", base, tmp.file("f"), "::/DIR1/abXcd_folder/INNER.BIN"}));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", base, tmp.file("f"), "::/zzlong_folder/X.BIN"}));
    // Enough entries for DIR1 to take several clusters.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(
            testsupport::MustRun({"mcopy", "-i", base, tmp.file("f"), "::/DIR1/F" + std::to_string(i) + ".BIN"}));
    ASSERT_TRUE(testsupport::MustRun({"mdel", "-i", base, "::/DIR1/GONE.BIN"}));
    const std::string original = Slurp(base);
    // The volume goes into a partition of a disk image, so that it is scanned as a FAT32
    // partition whatever its boot sector says.
    const std::string head = DiskHead(tmp, original.size());
    ASSERT_FALSE(head.empty());

    const std::string keep = "DAMAGE/DIR1\tKEEP.BIN", gone = "DAMAGE/DIR1\t#ONE.BIN";
    const Case cases[] = {
        {"a folder entry names the root", [](Fat32Image& im) { im.SetStart(im.Entry("LOOP       "), 2); }, 8,
         "result 0 ", {keep, gone}},
        {"a folder entry names its own folder",
         [](Fat32Image& im) { im.SetStart(im.Entry("LOOP       "), im.StartOf(im.Entry("DIR1       "))); }, 4,
         "result 0 ", {gone}},
        {"the root's chain returns to itself", [](Fat32Image& im) { im.SetNext(2, 2); }, 4, "result 0 ", {gone}},
        {"a folder's chain returns to its first cluster",
         [](Fat32Image& im) {
             const uint32_t first = im.StartOf(im.Entry("DIR1       "));
             uint32_t last = first;
             while (im.Next(last) >= 2 && im.Next(last) < 0x0FFFFFF8) last = im.Next(last);
             ASSERT_NE(last, first) << "DIR1 takes one cluster only";
             im.SetNext(last, first);
         },
         4, "result 0 ", {gone}},
        {"a folder entry beyond the volume",
         [](Fat32Image& im) { im.SetStart(im.Entry("LOOP       "), 0x0FFFFF00); }, 4, "result 0 ", {gone}},
        {"zero bytes per sector", [](Fat32Image& im) { im.SetBoot(0x0B, 2, 0); }, 4, "result -1 ", {}},
        {"zero sectors per cluster", [](Fat32Image& im) { im.SetBoot(0x0D, 1, 0); }, 4, "result -1 ", {}},
        {"zero sectors per cluster, all-round scan", [](Fat32Image& im) { im.SetBoot(0x0D, 1, 0); }, 8, "result 0 ",
         {}},
        {"a FAT larger than the volume", [](Fat32Image& im) { im.SetBoot(0x24, 4, 0xFFFFFFF0u); }, 4, "result -1 ", {}},
        {"a root cluster beyond the volume", [](Fat32Image& im) { im.SetBoot(0x2C, 4, 0x0FFFFFF0u); }, 4, "result -1 ",
         {}},
        // Long names are data: "/" stays inside the one name, ".." does not climb.
        {"names holding / and ..",
         [](Fat32Image& im) {
             const size_t slash = im.bytes.find(std::string("a\0b\0X\0c\0d\0", 10));
             ASSERT_NE(slash, std::string::npos);
             im.bytes[slash + 4] = '/';
             const size_t dots = im.bytes.find(std::string("z\0z\0l\0o\0n\0", 10));
             ASSERT_NE(dots, std::string::npos);
             im.bytes.replace(dots, 6, std::string(".\0.\0\0\0", 6));
         },
         8, "result 0 ", {"DAMAGE/DIR1/ab_cd_folder\tINNER.BIN", "DAMAGE/_..\tX.BIN"}},
    };
    const std::string img = tmp.file("damaged.img");
    testsupport::WriteFile(img, head + original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fat32Image im{original};
        c.damage(im);
        if (::testing::Test::HasFatalFailure()) return;
        // Only the damaged bytes are written, and put back after the scan.
        const std::vector<std::pair<size_t, size_t>> changed = Differences(original, im.bytes);
        Patch(img, head.size(), im.bytes, changed);
        const Answer a = ScanImage(img, c.scanType);
        Patch(img, head.size(), original, changed);
        EXPECT_EQ(a.result.rfind(c.result, 0), 0u) << a.result;
        for (const std::string& f : c.once) EXPECT_EQ(a.Count(f), 1) << f;
        if (c.once.empty() && c.scanType == 4) {
            EXPECT_TRUE(a.files.empty());
        }
    }
}

// Folders found only by the full scan whose entries name each other: D3, inside D2,
// names D1's cluster, so D1's files have D3, D2, D3 ... above them.
TEST(TwscanFatDamaged, ParentLoopEndsTheirPathUnderLostLocation) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string img = tmp.file("loop.img");
    ASSERT_TRUE(testsupport::MustRun({"mkfs.fat", "-F", "32", "-s", "1", "-n", "LOOPS", "-C", img, "34000"}));
    ASSERT_TRUE(testsupport::MustRun({"mmd", "-i", img, "::/D1", "::/D1/D2", "::/D1/D2/D3"}));
    testsupport::WriteFile(tmp.file("f"), testsupport::RandomBytes(3000, 2));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", img, tmp.file("f"), "::/D1/F.BIN"}));
    Fat32Image im{Slurp(img)};
    im.SetStart(im.Entry("D3         "), im.StartOf(im.Entry("D1         ")));
    // The root folder is wiped, so that only the full scan meets the folders.
    im.bytes.replace(im.Cluster(2), 512, std::string(512, '\0'));
    testsupport::WriteFile(img, im.bytes);

    const Answer a = ScanImage(img, 8);
    EXPECT_EQ(a.result.rfind("result 0 ", 0), 0u) << a.result;
    EXPECT_EQ(a.Count("Lost Location/D2/D3\tF.BIN"), 1) << ::testing::PrintToString(a.files);
}

}  // namespace

// An image one sector short whose last folder lies in the last, cut read unit: the part
// of the area after the folder starts inside that unit, which cannot be read on its own.
// The all-round scan still ends with 0 and lists the folder's file.
TEST(TwscanFatDamaged, ShortImageWithAFolderInItsLastReadUnit) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string img = tmp.file("end.img");
    ASSERT_TRUE(testsupport::MustRun({"mkfs.fat", "-F", "32", "-s", "1", "-n", "ENDFOLDER", "-C", img, "34000"}));
    ASSERT_TRUE(testsupport::MustRun({"mmd", "-i", img, "::/DIR1"}));
    testsupport::WriteFile(tmp.file("f"), testsupport::RandomBytes(3000, 3));
    ASSERT_TRUE(testsupport::MustRun({"mcopy", "-i", img, tmp.file("f"), "::/DIR1/KEEP.BIN"}));
    Fat32Image im{Slurp(img)};
    ASSERT_EQ(im.bytes.size() % 4096, 0u);
    // DIR1 (one cluster) moves to the fourth cluster from the end.
    const size_t entry = im.Entry("DIR1       ");
    const uint32_t from = im.StartOf(entry);
    const uint32_t to = static_cast<uint32_t>((im.bytes.size() - im.Cluster(2)) / 512 + 2 - 4);
    ASSERT_EQ(im.Next(from), 0x0FFFFFFFu);
    im.bytes.replace(im.Cluster(to), 512, im.bytes.substr(im.Cluster(from), 512));
    im.bytes.replace(im.Cluster(from), 512, std::string(512, '\0'));
    im.SetNext(to, 0x0FFFFFFF);
    im.SetNext(from, 0);
    im.SetStart(entry, to);
    testsupport::WriteFile(img, im.bytes.substr(0, im.bytes.size() - 512));

    const Answer a = ScanImage(img, 8);
    EXPECT_EQ(a.result.rfind("result 0 ", 0), 0u) << a.result;
    EXPECT_EQ(a.Count("ENDFOLDER/DIR1\tKEEP.BIN"), 1) << ::testing::PrintToString(a.files);
}
