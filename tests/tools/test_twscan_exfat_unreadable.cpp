// twscan over an exFAT volume served with unreadable stretches (a folder's cluster, file
// data, free space, the tail of the FAT): every scan ends with result 0, lists what the
// intact volume lists less the files whose entries were unreadable, and gives back
// exactly the bytes of every file whose data is readable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"
#include "UnreadableSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::TempDir;
using unreadable::Placed;
using unreadable::Stretch;

constexpr char kSickExfatLabel[] = "SICKEX";

uint64_t Le64(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Where things lie on the intact volume (512-byte sectors), read from its bytes.
struct ExfatVolume {
    std::string bytes;
    uint64_t FatStart() const { return Le64(bytes, 0x50, 4); }
    uint64_t FatSectors() const { return Le64(bytes, 0x54, 4); }
    uint64_t Heap() const { return Le64(bytes, 0x58, 4); }
    uint64_t Spc() const { return uint64_t(1) << static_cast<unsigned char>(bytes[0x6D]); }
    uint64_t ClusterSector(uint64_t c) const { return Heap() + (c - 2) * Spc(); }
    // The file entry of the set named `name` (names of up to 15 characters).
    size_t SetOf(const std::string& name) const {
        std::string utf16;
        for (char c : name) utf16 += std::string{c, '\0'};
        for (size_t at = bytes.find(utf16); at != std::string::npos; at = bytes.find(utf16, at + 1)) {
            const unsigned char type = static_cast<unsigned char>(bytes[at - 2]);
            // A name entry (live or deleted) that holds just this name.
            if (at >= 66 && (type == 0xC1 || type == 0x41) && bytes[at - 1] == 0 && Le64(bytes, at + utf16.size(), 2) == 0)
                return at - 2 - 64;
        }
        return std::string::npos;
    }
    Placed Place(const std::string& file) const {
        Placed p;
        const std::vector<std::string> parts = unreadable::PathParts(file);
        size_t set = std::string::npos;
        for (size_t i = 1; i < parts.size(); ++i) {
            set = SetOf(parts[i]);
            if (set == std::string::npos) return p;
            const uint64_t sector = set / 512;
            p.entries.push_back({Heap() + (sector - Heap()) / Spc() * Spc(), Spc()});
        }
        p.found = true;
        const size_t stream = set + 32;
        const bool contiguous = (Le64(bytes, stream + 1, 1) & 2) != 0;
        uint64_t c = Le64(bytes, stream + 20, 4);
        for (uint64_t left = Le64(bytes, stream + 24, 8); left > 0 && c >= 2;
             c = contiguous ? c + 1 : Le64(bytes, FatStart() * 512 + 4 * c, 4)) {
            p.data.push_back({ClusterSector(c), Spc()});
            left -= std::min<uint64_t>(left, Spc() * 512);
        }
        return p;
    }
};

struct Damage {
    const char* name;
    std::vector<Stretch> (*where)(const ExfatVolume& v);
};

const Damage kDamages[] = {
    {"FolderCluster", [](const ExfatVolume& v) { return std::vector<Stretch>{{v.SetOf("f120.bin") / 512, 1}}; }},
    {"FileData", [](const ExfatVolume& v) { return std::vector<Stretch>{{v.Place("x/f160.bin").data[1].first, 2}}; }},
    {"FreeSpace", [](const ExfatVolume& v) { return std::vector<Stretch>{{v.bytes.size() / 512 - 4096, 64}}; }},
    // The FAT's last 4 KiB: entries of clusters nothing uses yet.
    {"FatTail", [](const ExfatVolume& v) {
         return std::vector<Stretch>{{(v.FatStart() + v.FatSectors()) / 8 * 8 - 8, 8}};
     }},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class TwscanExfatUnreadable : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite() {
        if (geteuid() != 0 || !HaveTool("mkfs.exfat") || !HaveTool("mount.exfat-fuse") ||
            !testsupport::LoopDevicesUnusableReason().empty() || !testsupport::FuseUnusableReason().empty())
            return;
        s_tmp = new TempDir;
        s_image = MakeVolume(*s_tmp);
    }
    static void TearDownTestSuite() {
        delete s_tmp;
        s_tmp = nullptr;
        s_image.clear();
    }
    // A volume with a few hundred files in the root and in folders (one two deep), and
    // one deleted file; empty when it could not be made.
    static std::string MakeVolume(TempDir& tmp) {
        const std::string image = tmp.file("exfat.img");
        if (testsupport::RunQuiet({"truncate", "-s", "48M", image}) != 0) return std::string();
        testsupport::LoopDevice loop(image);
        if (!loop.ok() || testsupport::RunQuiet({"mkfs.exfat", "-L", kSickExfatLabel, loop.node()}) != 0)
            return std::string();
        const std::string mnt = tmp.file("mnt");
        testsupport::ScopedMount mount({"mount.exfat-fuse", loop.node(), mnt}, mnt);
        if (!mount.ok()) return std::string();
        struct Folder {
            const char* path;
            int first, last;
        };
        const Folder folders[] = {{"", 1, 60}, {"/Alpha", 61, 140}, {"/Bravo", 141, 240}, {"/Alpha/Deeper", 241, 300}};
        for (const Folder& f : folders) {
            if (f.path[0] != '\0' && mkdir((mnt + f.path).c_str(), 0755) != 0) return std::string();
            for (int i = f.first; i <= f.last; ++i)
                testsupport::WriteFile(mnt + f.path + "/f" + std::to_string(i) + ".bin",
                                       testsupport::RandomBytes(1000 + 97 * i, i));
        }
        if (unlink((mnt + "/Bravo/f150.bin").c_str()) != 0) return std::string();
        mount.Unmount();
        loop.Detach();
        return image;
    }
    static TempDir* s_tmp;
    static std::string s_image;
};

TempDir* TwscanExfatUnreadable::s_tmp = nullptr;
std::string TwscanExfatUnreadable::s_image;

TEST_P(TwscanExfatUnreadable, ScansGoOnAndReadableFilesComeBackWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and FUSE";
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string why = testsupport::LoopDevicesUnusableReason();
    if (why.empty()) why = testsupport::FuseUnusableReason();
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_FALSE(s_image.empty()) << "the volume could not be made";
    ExfatVolume v;
    v.bytes = testsupport::ReadFile(s_image);
    const std::vector<Stretch> bad = GetParam().where(v);
    auto served = testsupport::EioImage::Serve(s_image, bad, false, &why);
    if (!served) GTEST_SKIP() << why;
    const auto place = [&v](const std::string& file) { return v.Place(file); };
    const int checked = unreadable::ExpectScansLikeIntact(s_image, served->path(), bad, place);
    EXPECT_GT(checked, 200) << "too few files away from the unreadable stretch";
    EXPECT_GT(served->Reads().failed, 0u) << "no read met the unreadable stretch";
}

INSTANTIATE_TEST_SUITE_P(Damages, TwscanExfatUnreadable, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
