// twscan over FAT16 and FAT32 volumes written with mtools: deleted files (in live and in
// deleted folders, short, long and non-ASCII names) under their folders with the bytes
// they had, live files with the bytes The Sleuth Kit's icat gives, the backup boot
// sector standing in for a damaged one, a volume formatted again with a smaller cluster
// whose old files are still found, and a FAT32 start cluster that lost its high word.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::TempDir;
using testsupport::WriteFile;
using twscantest::Twscan;

struct FatLine {
    std::string path, name;
    long long size = 0;
    int attribute = 0;
    std::string md5;
};

struct Output {
    std::vector<FatLine> files;
    std::string result;
};

Output Parse(const std::string& out) {
    Output o;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) {
            o.result = line;
            continue;
        }
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        o.files.push_back({f[0], f[1], std::stoll(f[2]), std::stoi(f[3]), f[4]});
    }
    return o;
}

Output Scan(const std::string& image, int type) {
    int status = -1;
    std::string errors;
    Output o = Parse(Twscan({"scan", "--image", image, "--partition", "0", "--type", std::to_string(type), "--md5"},
                            &status, &errors));
    EXPECT_FALSE(o.result.empty()) << errors;
    return o;
}

std::string DataMd5(const std::string& data) {
    TempDir tmp;
    WriteFile(tmp.file("x"), data);
    std::string out = testsupport::Run({"md5sum", tmp.file("x")});
    return out.substr(0, out.find(' '));
}

bool Must(const std::vector<std::string>& argv) {
    int status = -1;
    std::string errors;
    testsupport::Run(argv, &status, std::string(), &errors);
    EXPECT_EQ(status, 0) << argv[0] << " " << (argv.size() > 1 ? argv[1] : "") << ": " << errors;
    return status == 0;
}

// "folder/name" as fls -p prints it, from a twscan line (the volume label dropped).
std::string Relative(const FatLine& l, const std::string& label) {
    std::string folder = l.path == label ? "" : l.path.substr(label.size() + 1);
    std::string name = l.name;
    // A deleted short name lost its first letter; twscan shows "#", fls "_".
    if (!name.empty() && name[0] == '#') name[0] = '_';
    return folder.empty() ? name : folder + "/" + name;
}

// fls -r -p: regular files, "folder/name" -> inode; deleted ones only or live ones only.
std::map<std::string, std::string> Fls(const std::string& image, bool deleted) {
    std::map<std::string, std::string> files;
    std::istringstream in(testsupport::Run({"fls", "-r", "-p", deleted ? "-d" : "-u", "-f", "fat", image}));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("r/r ", 0) != 0 || line.find("(Volume Label Entry)") != std::string::npos) continue;
        const size_t tab = line.find('\t');
        std::string inode = line.substr(4, line.find(':') - 4);
        if (inode.rfind("* ", 0) == 0) inode = inode.substr(2);
        files[line.substr(tab + 1)] = inode;
    }
    return files;
}

// Writes a local file into the volume.
bool Put(const std::string& image, TempDir& tmp, const std::string& target, const std::string& data) {
    WriteFile(tmp.file("put"), data);
    return Must({"mcopy", "-o", "-i", image, tmp.file("put"), "::/" + target});
}

struct FatVolumeSpec {
    const char* fatBits;
    const char* sectors;       // size in KiB for mkfs.fat -C
    const char* clusterSectors;
    const char* label;
};

// Test output names a volume by its FAT width, not by its bytes.
void PrintTo(const FatVolumeSpec& v, std::ostream* out) { *out << "FAT" << v.fatBits; }

class TwscanFat : public ::testing::TestWithParam<FatVolumeSpec> {};

TEST_P(TwscanFat, DeletedAndLiveFilesAgreeWithTheSleuthKit) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "mdel", "mdeltree", "fls", "icat", "md5sum", "dd"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const FatVolumeSpec v = GetParam();
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string img = tmp.file("vol.img");
    ASSERT_TRUE(Must({"mkfs.fat", "-F", v.fatBits, "-s", v.clusterSectors, "-n", v.label, "-C", img, v.sectors}));
    const size_t cluster = 512 * std::stoul(v.clusterSectors);

    // A fragmented file first: two gaps of two clusters each, then the end of the area.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Put(img, tmp, "FRAG" + std::to_string(i) + ".BIN", testsupport::RandomBytes(2 * cluster, 10 + i)));
    ASSERT_TRUE(Must({"mdel", "-i", img, "::/FRAG1.BIN", "::/FRAG3.BIN"}));
    const std::string big = testsupport::RandomBytes(6 * cluster, 20);
    ASSERT_TRUE(Put(img, tmp, "fragmented_live_file.bin", big));

    ASSERT_TRUE(Must({"mmd", "-i", img, "::/Dir1", "::/Dir1/Sub", "::/Gone", "::/Gone/Inner", "::/$RECYCLE.BIN"}));
    const std::string a = testsupport::RandomBytes(5000, 1);
    ASSERT_TRUE(Put(img, tmp, "A.BIN", a));
    ASSERT_TRUE(Put(img, tmp, "Dir1/long_named_file_here.dat", testsupport::RandomBytes(70000, 2)));
    ASSERT_TRUE(Put(img, tmp, "Dir1/Sub/ÄÖüé名前.txt", "keep me\n"));
    ASSERT_TRUE(Put(img, tmp, "$RECYCLE.BIN/$RAB12.txt", "in the bin\n"));
    ASSERT_TRUE(Put(img, tmp, "$RECYCLE.BIN/$RCD34.txt", "deleted in the bin\n"));
    const std::pair<std::string, std::string> doomed[] = {
        {"Dir1/del.bin", testsupport::RandomBytes(3 * cluster + 17, 3)},
        {"Dir1/another_long_name.dat", testsupport::RandomBytes(40000, 4)},
        {"Dir1/Sub/zwei_ÄÖ.txt", "gone but not forgotten\n"},
        {"Gone/inside.bin", testsupport::RandomBytes(5000, 5)},
        {"Gone/Inner/nested_long_name.bin", testsupport::RandomBytes(9000, 6)},
    };
    for (const auto& d : doomed) ASSERT_TRUE(Put(img, tmp, d.first, d.second));
    ASSERT_TRUE(Must({"mdel", "-i", img, "::/Dir1/del.bin", "::/Dir1/another_long_name.dat",
                      "::/Dir1/Sub/zwei_ÄÖ.txt", "::/$RECYCLE.BIN/$RCD34.txt"}));
    ASSERT_TRUE(Must({"mdeltree", "-i", img, "::/Gone"}));

    // Deleted files: exactly those fls lists (outside the recycle bin), each deleted,
    // and with its original bytes where nothing was written over it.
    std::map<std::string, std::string> flsDeleted = Fls(img, true);
    for (auto it = flsDeleted.begin(); it != flsDeleted.end();)
        it = it->first.rfind("$RECYCLE.BIN/", 0) == 0 ? flsDeleted.erase(it) : std::next(it);
    Output deleted = Scan(img, 4);
    EXPECT_EQ(deleted.result.rfind("result 0 ", 0), 0u) << deleted.result;
    std::set<std::string> ours, theirs;
    for (const auto& kv : flsDeleted) theirs.insert(kv.first);
    std::map<std::string, FatLine> byName;
    for (const FatLine& l : deleted.files) {
        EXPECT_EQ(l.attribute, 0x40) << l.path << "/" << l.name;
        ours.insert(Relative(l, v.label));
        byName[Relative(l, v.label)] = l;
    }
    EXPECT_EQ(ours, theirs);
    for (const auto& d : doomed) {
        std::string key = d.first;
        if (byName.count(key) == 0) {
            // A short name: its first letter is gone.
            const size_t slash = key.rfind('/');
            key[slash == std::string::npos ? 0 : slash + 1] = '_';
        }
        ASSERT_EQ(byName.count(key), 1u) << d.first;
        EXPECT_EQ(byName[key].size, static_cast<long long>(d.second.size())) << d.first;
        EXPECT_EQ(byName[key].md5, DataMd5(d.second)) << d.first;
    }

    // The all-round scan adds the live files, with the bytes icat reads.
    Output all = Scan(img, 8);
    EXPECT_EQ(all.result.rfind("result 0 ", 0), 0u) << all.result;
    std::map<std::string, std::string> live = Fls(img, false);
    for (auto it = live.begin(); it != live.end();)
        it = it->first.rfind("$RECYCLE.BIN/", 0) == 0 ? live.erase(it) : std::next(it);
    ASSERT_TRUE(live.count("fragmented_live_file.bin"));
    std::set<std::string> allOurs, allTheirs = theirs;
    for (const auto& kv : live) allTheirs.insert(kv.first);
    for (const FatLine& l : all.files) {
        const std::string key = Relative(l, v.label);
        allOurs.insert(key);
        if (live.count(key)) {
            EXPECT_EQ(l.attribute, 0) << key;
            EXPECT_EQ(l.md5, DataMd5(testsupport::Run({"icat", "-f", "fat", img, live[key]}))) << key;
        } else if (byName.count(key)) {
            EXPECT_EQ(l.md5, byName[key].md5) << key;
        }
        EXPECT_EQ(l.path.find("$RECYCLE.BIN"), std::string::npos) << key;
    }
    EXPECT_EQ(allOurs, allTheirs);

    // The volume in a partition whose primary boot sector is damaged: the backup copy
    // (FAT32 only) gives the same answer. (The label, read from the damaged sector, is gone.)
    if (std::string(v.fatBits) != "32" || !HaveTool("sfdisk")) return;
    const std::string disk = tmp.file("disk.img");
    ASSERT_TRUE(Must({"truncate", "-s", "80M", disk}));
    ASSERT_EQ(testsupport::Run({"sfdisk", "-q", disk}, nullptr, "label: dos\nstart=2048, type=c\n"), "");
    ASSERT_TRUE(Must({"dd", "if=" + img, "of=" + disk, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));
    ASSERT_TRUE(Must({"dd", "if=/dev/zero", "of=" + disk, "bs=512", "seek=2048", "count=1", "conv=notrunc",
                      "status=none"}));
    Output backup = Scan(disk, 4);
    std::set<std::string> fromBackup, fromPrimary;
    for (const FatLine& l : backup.files)
        fromBackup.insert(Relative(l, l.path.substr(0, l.path.find('/'))) + " " + l.md5);
    for (const FatLine& l : deleted.files) fromPrimary.insert(Relative(l, v.label) + " " + l.md5);
    EXPECT_EQ(fromBackup, fromPrimary);
}

INSTANTIATE_TEST_SUITE_P(Volumes, TwscanFat,
                         ::testing::Values(FatVolumeSpec{"32", "65536", "1", "FATTHIRTY"},
                                           FatVolumeSpec{"16", "32768", "4", "FATSIXTEEN"}),
                         [](const ::testing::TestParamInfo<FatVolumeSpec>& info) {
                             return std::string("Fat") + info.param.fatBits;
                         });

TEST(TwscanFatFormatted, OldFilesOfAVolumeFormattedAgainAreFoundUnderLostLocation) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string img = tmp.file("vol.img");
    // 4 KiB clusters first; a filler puts the old folders past the FATs of the new
    // volume, whose clusters are 512 bytes.
    ASSERT_TRUE(Must({"mkfs.fat", "-s", "8", "-n", "OLDVOL", "-C", img, "65536"}));
    ASSERT_TRUE(Put(img, tmp, "FILLER", testsupport::RandomBytes(3000000, 30)));
    const std::string one = testsupport::RandomBytes(20000, 31), two = testsupport::RandomBytes(9000, 32),
                      three = testsupport::RandomBytes(40000, 33);
    ASSERT_TRUE(Must({"mmd", "-i", img, "::/OLD1"}));
    ASSERT_TRUE(Put(img, tmp, "OLD1/first_old.bin", one));
    ASSERT_TRUE(Put(img, tmp, "OLD1/O2.BIN", two));
    ASSERT_TRUE(Must({"mmd", "-i", img, "::/OLD1/SUB"}));
    ASSERT_TRUE(Put(img, tmp, "OLD1/SUB/third.dat", three));
    ASSERT_TRUE(Must({"mmd", "-i", img, "::/OLD2"}));
    ASSERT_TRUE(Put(img, tmp, "OLD2/again.bin", one));
    ASSERT_TRUE(Must({"mkfs.fat", "-F", "32", "-s", "1", "-n", "NEWVOL", img}));

    // Only the all-round scan reads outside the (empty) new tree.
    EXPECT_TRUE(Scan(img, 4).files.empty());
    Output all = Scan(img, 8);
    EXPECT_EQ(all.result.rfind("result 0 ", 0), 0u) << all.result;
    std::map<std::string, FatLine> found;
    for (const FatLine& l : all.files) found[l.name] = l;
    const std::pair<const char*, const std::string*> expected[] = {
        {"first_old.bin", &one}, {"O2.BIN", &two}, {"third.dat", &three}, {"again.bin", &one}};
    for (const auto& e : expected) {
        ASSERT_EQ(found.count(e.first), 1u) << e.first;
        const FatLine& l = found[e.first];
        EXPECT_EQ(l.path.rfind("Lost Location/", 0), 0u) << l.path;
        EXPECT_EQ(l.attribute, 0x40) << e.first;
        EXPECT_EQ(l.md5, DataMd5(*e.second)) << e.first;
    }
    // The sub-folder's entry was found too: its file sits below its name.
    EXPECT_EQ(found["third.dat"].path, found["first_old.bin"].path + "/SUB");
}

TEST(TwscanFatHighWord, DeletedFileRegainsTheHighWordOfItsStartCluster) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mdel", "convert", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    TempDir tmp;
    const std::string img = tmp.file("vol.img");
    ASSERT_TRUE(Must({"mkfs.fat", "-F", "32", "-s", "1", "-n", "HIGHWORD", "-C", img, "65536"}));
    // The picture starts beyond cluster 65,536; its entry then loses the high word of its
    // start cluster, as some systems clear it on deletion.
    ASSERT_TRUE(Put(img, tmp, "FILLER", testsupport::RandomBytes(34u << 20, 40)));
    ASSERT_TRUE(Must({"convert", "-size", "200x150", "plasma:", tmp.file("photo.jpg")}));
    const std::string photo = testsupport::ReadFile(tmp.file("photo.jpg"));
    ASSERT_GT(photo.size(), 1000u);
    ASSERT_TRUE(Put(img, tmp, "PHOTO.JPG", photo));
    ASSERT_TRUE(Must({"mdel", "-i", img, "::/PHOTO.JPG"}));
    std::string bytes = testsupport::ReadFile(img);
    const size_t entry = bytes.find("\xE5HOTO   JPG");
    ASSERT_NE(entry, std::string::npos);
    ASSERT_NE(bytes.substr(entry + 0x14, 2), std::string(2, '\0')) << "the picture lies below cluster 65,536";
    bytes[entry + 0x14] = bytes[entry + 0x15] = '\0';
    WriteFile(img, bytes);

    Output deleted = Scan(img, 4);
    ASSERT_EQ(deleted.files.size(), 1u) << deleted.result;
    EXPECT_EQ(deleted.files[0].name, "#HOTO.JPG");
    EXPECT_EQ(deleted.files[0].md5, DataMd5(photo));
}

}  // namespace

// An image that ends before the end its boot sector gives (images are often cut by a
// sector or more): the all-round scan reads up to the end of the image and still lists
// every live file of the whole volume.
TEST(TwscanFatShortImage, AllRoundScanReadsUpToTheEndOfTheImage) {
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "md5sum"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    struct Case {
        const char* fatBits;
        const char* clusterSectors;
        size_t cut;   // bytes taken off the end
    };
    const Case cases[] = {{"32", "1", 512}, {"16", "4", 512}, {"32", "1", (1u << 20) + 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("FAT") + c.fatBits + " cut by " + std::to_string(c.cut));
        TempDir tmp;
        const std::string img = tmp.file("vol.img");
        ASSERT_TRUE(Must({"mkfs.fat", "-F", c.fatBits, "-s", c.clusterSectors, "-n", "SHORT", "-C", img, "40000"}));
        ASSERT_TRUE(Must({"mmd", "-i", img, "::/Dir"}));
        ASSERT_TRUE(Put(img, tmp, "ONE.BIN", testsupport::RandomBytes(5000, 50)));
        ASSERT_TRUE(Put(img, tmp, "Dir/second_file.dat", testsupport::RandomBytes(20000, 51)));
        auto live = [](const Output& o) {
            std::set<std::string> out;
            for (const FatLine& l : o.files)
                if (l.attribute == 0) out.insert(l.path + "/" + l.name + " " + l.md5);
            return out;
        };
        const Output whole = Scan(img, 8);
        ASSERT_EQ(whole.result.rfind("result 0 ", 0), 0u) << whole.result;
        ASSERT_EQ(live(whole).size(), 2u);
        const std::string bytes = testsupport::ReadFile(img);
        WriteFile(img, bytes.substr(0, bytes.size() - c.cut));
        const Output cut = Scan(img, 8);
        EXPECT_EQ(cut.result.rfind("result 0 ", 0), 0u) << cut.result;
        EXPECT_EQ(live(cut), live(whole));
    }
}
