// twscan over FAT32 and FAT16 volumes served with unreadable stretches (a folder's
// cluster, root entries, file data, free space, the whole first FAT): every scan ends
// with result 0, lists what the intact volume lists less the files whose entries were
// unreadable, and gives back exactly the bytes of every file whose data is readable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>

#include <string>
#include <vector>

#include "EioImage.h"
#include "LittleEndian.h"
#include "TestSupport.h"
#include "TwscanSupport.h"
#include "UnreadableSupport.h"

namespace {

using fattest::Le;
using testsupport::HaveTool;
using testsupport::TempDir;
using unreadable::Placed;
using unreadable::Stretch;

// Where things lie on the intact volume, read from its bytes.
struct FatVolume {
    std::string bytes;
    bool fat32 = false;
    uint64_t Spc() const { return static_cast<unsigned char>(bytes[0x0D]); }
    uint64_t FatStart() const { return Le(bytes, 0x0E, 2); }
    uint64_t FatSectors() const { return fat32 ? Le(bytes, 0x24, 4) : Le(bytes, 0x16, 2); }
    uint64_t RootStart() const { return FatStart() + 2 * FatSectors(); }   // FAT16's root area
    uint64_t DataStart() const { return RootStart() + (fat32 ? 0 : Le(bytes, 0x11, 2) * 32 / 512); }
    uint64_t ClusterSector(uint32_t c) const { return DataStart() + (c - 2) * Spc(); }
    uint32_t Next(uint32_t c) const {
        return fat32 ? Le(bytes, FatStart() * 512 + 4 * c, 4) & 0x0FFFFFFF : Le(bytes, FatStart() * 512 + 2 * c, 2);
    }
    // The short entry of a file listed as `name` ("#" stands for a deleted entry's mark),
    // or of a folder.
    size_t Entry(const std::string& name, bool folder = false) const {
        const size_t dot = name.find('.');
        std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        for (char& c : base) c = static_cast<char>(toupper(c));
        for (char& c : ext) c = static_cast<char>(toupper(c));
        if (!base.empty() && base[0] == '#') base[0] = static_cast<char>(0xE5);
        std::string shortName = base + std::string(8 - base.size(), ' ') + ext + std::string(3 - ext.size(), ' ');
        if (folder) shortName.push_back('\x10');
        return bytes.find(shortName);
    }
    // The unit the scanner reads a folder in, around an entry: its cluster, or a
    // cluster's worth of FAT16's root area.
    Stretch EntryUnit(size_t entry) const {
        const uint64_t sector = entry / 512;
        const uint64_t base = sector < DataStart() ? RootStart() : DataStart();
        return {base + (sector - base) / Spc() * Spc(), Spc()};
    }
    Placed Place(const std::string& file) const {
        Placed p;
        // The folders' entries and the file's own.
        const std::vector<std::string> parts = unreadable::PathParts(file);
        for (size_t i = 1; i < parts.size(); ++i) {
            const size_t entry = Entry(parts[i], i + 1 < parts.size());
            if (entry == std::string::npos) return p;
            p.entries.push_back(EntryUnit(entry));
        }
        p.found = true;
        const size_t entry = Entry(parts.back());
        uint32_t c = Le(bytes, entry + 0x1A, 2) | (fat32 ? Le(bytes, entry + 0x14, 2) << 16 : 0);
        const bool deleted = static_cast<unsigned char>(bytes[entry]) == 0xE5;
        for (uint64_t left = Le(bytes, entry + 0x1C, 4); left > 0 && c >= 2; c = deleted ? c + 1 : Next(c)) {
            p.data.push_back({ClusterSector(c), Spc()});
            left -= std::min<uint64_t>(left, Spc() * 512);
        }
        return p;
    }
};

struct FatDamage {
    const char* name;
    // The stretches, worked out on the intact volume.
    std::vector<Stretch> (*where)(const FatVolume& v);
};

const FatDamage kFatDamages[] = {
    {"FolderCluster", [](const FatVolume& v) { return std::vector<Stretch>{{v.Entry("f120.bin") / 512, 1}}; }},
    {"RootEntries", [](const FatVolume& v) { return std::vector<Stretch>{{v.Entry("r80.bin") / 512, 1}}; }},
    {"FileData", [](const FatVolume& v) { return std::vector<Stretch>{{v.Place("B/f160.bin").data[1].first, 2}}; }},
    {"FreeSpace",
     [](const FatVolume& v) { return std::vector<Stretch>{{v.bytes.size() / 512 - 4096, 64}}; }},
    // From the first 4 KiB boundary on: the partition reader needs the first 4 KiB of
    // the image whole.
    {"FirstFat",
     [](const FatVolume& v) {
         const uint64_t from = (v.FatStart() + 7) / 8 * 8;
         return std::vector<Stretch>{{from, v.FatStart() + v.FatSectors() - from}};
     }},
};

struct Param {
    bool fat32;
    FatDamage damage;
};

void PrintTo(const Param& p, std::ostream* os) { *os << (p.fat32 ? "FAT32 " : "FAT16 ") << p.damage.name; }

class TwscanFatUnreadable : public ::testing::TestWithParam<Param> {};

// A volume with a few hundred files in the root (more than one cluster of entries) and
// in folders (one of them two deep), and one deleted file.
std::string MakeVolume(TempDir& tmp, bool fat32) {
    const std::string image = tmp.file("volume.img");
    EXPECT_EQ(testsupport::RunQuiet({"truncate", "-s", fat32 ? "64M" : "32M", image}), 0);
    EXPECT_EQ(testsupport::RunQuiet({"mkfs.vfat", "-F", fat32 ? "32" : "16", "-n", "SICKVOL", image}), 0);
    const std::string src = tmp.file("src");
    EXPECT_EQ(testsupport::RunQuiet({"mkdir", "-p", src}), 0);
    struct Folder {
        const char* path;
        const char* prefix;
        int first, last;
    };
    const Folder folders[] = {{"", "r", 1, 80},       {"A", "f", 1, 100},   {"B", "f", 101, 200},
                              {"C", "f", 201, 260}, {"A/deep", "f", 261, 300}};
    // A first file puts the folders' clusters well away from the root's.
    testsupport::WriteFile(src + "/filler.bin", testsupport::RandomBytes(256 * 1024, 999));
    EXPECT_EQ(testsupport::RunQuiet({"mcopy", "-i", image, src + "/filler.bin", "::/"}), 0);
    for (const char* dir : {"::/A", "::/B", "::/C", "::/A/deep"})
        EXPECT_EQ(testsupport::RunQuiet({"mmd", "-i", image, dir}), 0) << dir;
    for (const Folder& f : folders) {
        std::vector<std::string> argv{"mcopy", "-i", image};
        for (int i = f.first; i <= f.last; ++i) {
            const std::string name = src + "/" + f.prefix + std::to_string(i) + ".bin";
            testsupport::WriteFile(name, testsupport::RandomBytes(1000 + 37 * i, i));
            argv.push_back(name);
        }
        argv.push_back(std::string("::/") + f.path);
        EXPECT_EQ(testsupport::RunQuiet(argv), 0) << f.path;
    }
    EXPECT_EQ(testsupport::RunQuiet({"mdel", "-i", image, "::/B/f150.bin"}), 0);
    return image;
}

TEST_P(TwscanFatUnreadable, ScansGoOnAndReadableFilesComeBackWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for FUSE";
    for (const char* tool : {"mkfs.vfat", "mcopy", "mmd", "mdel"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv skipCheck("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string image = MakeVolume(tmp, GetParam().fat32);
    ASSERT_FALSE(HasFailure());
    FatVolume v;
    v.bytes = testsupport::ReadFile(image);
    v.fat32 = GetParam().fat32;
    const std::vector<Stretch> bad = GetParam().damage.where(v);
    std::string whyNot;
    auto served = testsupport::EioImage::Serve(image, bad, false, &whyNot);
    if (!served) GTEST_SKIP() << whyNot;
    const auto place = [&v](const std::string& file) { return v.Place(file); };
    const int checked = unreadable::ExpectScansLikeIntact(image, served->path(), bad, place);
    // FAT16's root area is small and near the start: readers that read more than asked
    // may lose it whole, and every folder with it.
    if (GetParam().fat32 || std::string(GetParam().damage.name) != "RootEntries") {
        EXPECT_GT(checked, 200) << "too few files away from the unreadable stretch";
    }
    EXPECT_GT(served->Reads().failed, 0u) << "no read met the unreadable stretch";
}

// A dead tail longer than the full scans' chunks: the scans pass over it on the reader's
// skip ahead, asking only a few of its sectors.
TEST(TwscanFatDeadTail, ScansPassOverItWithoutAskingEachSector) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for FUSE";
    for (const char* tool : {"mkfs.vfat", "mcopy", "mmd", "mdel"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv skipCheck("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string image = MakeVolume(tmp, true);
    ASSERT_FALSE(HasFailure());
    const Stretch tail{(64ull << 20) / 512 - (24ull << 20) / 512, (24ull << 20) / 512};
    std::string whyNot;
    auto served = testsupport::EioImage::Serve(image, {tail}, false, &whyNot);
    if (!served) GTEST_SKIP() << whyNot;
    for (int type : {8, 16}) {
        SCOPED_TRACE("scan type " + std::to_string(type));
        const size_t before = served->Requests().size();
        const unreadable::Scan damaged = unreadable::ScanWithMd5(served->path(), type);
        EXPECT_EQ(damaged.result.rfind("result 0 ", 0), 0u) << damaged.result << "\n" << damaged.errors;
        unsigned long long alone = 0;
        bool again = false;
        unreadable::Asked(served->Requests(), before, tail, &alone, &again);
        EXPECT_GT(alone, 0u);
        EXPECT_LT(alone, tail.second / 16);
        EXPECT_FALSE(again) << "a refused sector asked for again";
    }
}

std::vector<Param> Params() {
    std::vector<Param> out;
    for (bool fat32 : {true, false})
        for (const FatDamage& d : kFatDamages) out.push_back({fat32, d});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Volumes, TwscanFatUnreadable, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.fat32 ? "Fat32" : "Fat16") + info.param.damage.name;
                         });

}  // namespace
