// Found-file records of exFAT, HFS+ and APFS volumes read back against The Sleuth Kit.
// exFAT volumes are made on loop devices with 512- and 4096-byte logical sectors and
// filled through a FUSE mount (a contiguous file, one split around another file, a tiny
// one, an empty one and a deleted one); HFS+ and APFS come from the small sample volumes
// made on a Mac. istat -r tells where each file lies, icat what it holds; every record
// shape a scanner makes is built from those runs and read back through ReadFile in
// odd-sized chunks and through SaveFile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileInfo.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadAll;

using testsupport::HaveTool;

// A byte range on the device, in file order.
struct VolumeRange {
    long long offset;
    long long length;
};

// Runs a Sleuth Kit tool; a failing run is a test failure.
std::string Tsk(const std::vector<std::string>& argv) {
    int status = -1;
    std::string out = testsupport::Run(argv, &status);
    EXPECT_EQ(status, 0) << argv[0] << " " << argv.back();
    return out;
}

// The runs `istat -r` lists after the first line holding `marker` ("Starting address:
// N, length: M" in units of `unit` bytes).
std::vector<VolumeRange> IstatRuns(const std::string& out, const std::string& marker, long long unit) {
    std::vector<VolumeRange> runs;
    size_t at = out.find(marker);
    if (at == std::string::npos) return runs;
    std::istringstream in(out.substr(out.find('\n', at) + 1));
    std::string line;
    const std::string key = "Starting address:";
    while (std::getline(in, line)) {
        size_t k = line.find(key);
        size_t comma = line.find(", length:");
        if (k == std::string::npos || comma == std::string::npos) break;
        long long start = std::stoll(line.substr(k + key.size()));
        long long count = std::stoll(line.substr(comma + 9));
        runs.push_back({start * unit, count * unit});
    }
    return runs;
}

struct VolumeFlsEntry {
    std::string inode;
    bool deleted = false;
};

// Names (without folders) to inode numbers, as `fls` lists them ("+ r/r * 19:\tname").
std::map<std::string, VolumeFlsEntry> FlsEntries(const std::vector<std::string>& argv) {
    std::map<std::string, VolumeFlsEntry> entries;
    std::istringstream in(Tsk(argv));
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string head = line.substr(0, tab);
        size_t colon = head.rfind(':');
        size_t space = head.rfind(' ', colon);
        if (colon == std::string::npos || space == std::string::npos) continue;
        entries[line.substr(tab + 1)] = {head.substr(space + 1, colon - space - 1),
                                         head.find('*') != std::string::npos};
    }
    return entries;
}


// What SaveFile writes into a temporary stream; the result goes to *ok.
std::string SaveVolumeFile(IFileInfo* f, bool* ok) {
    FILE* fp = tmpfile();
    if (!fp) {
        ADD_FAILURE() << "no tmpfile";
        return std::string();
    }
    *ok = f->SaveFile(fp) != 0;
    std::string out;
    rewind(fp);
    char buf[65536];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) out.append(buf, n);
    fclose(fp);
    return out;
}

// A record and the chain links it was given (records do not free their chains).
struct BuiltVolume {
    std::unique_ptr<CFileInfo> record;
    std::vector<std::unique_ptr<_File_Content_Extent>> links;

    _File_Content_Extent* AddLink() {
        links.emplace_back(new _File_Content_Extent);
        return links.back().get();
    }
    _File_Content_Extent* Chain() {
        for (size_t i = 0; i < links.size(); ++i) {
            const bool more = i + 1 < links.size();
            links[i]->nMoreFollows = more ? 1 : 0;
            links[i]->pNext = more ? links[i + 1].get() : nullptr;
        }
        return links.empty() ? nullptr : links[0].get();
    }
};

// Equal contents; otherwise the sizes and the first byte that differs (not megabytes of
// both).
::testing::AssertionResult SameBytes(const std::string& got, const std::string& expect) {
    if (got == expect) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < got.size() && at < expect.size() && got[at] == expect[at]) ++at;
    return ::testing::AssertionFailure() << "got " << got.size() << " bytes, expected " << expect.size()
                                         << ", first difference at byte " << at;
}

// Reads `record` in several chunk sizes and saves it; all must give `expect`.
void ExpectContent(CFileInfo* record, const std::string& expect, bool saves) {
    for (int chunk : {4093, 65537, 1 << 20})
        EXPECT_TRUE(SameBytes(ReadAll(record, chunk), expect)) << "chunk " << chunk;
    if (!saves) return;
    bool ok = false;
    EXPECT_TRUE(SameBytes(SaveVolumeFile(record, &ok), expect));
    EXPECT_TRUE(ok);
}

// ---------------------------------------------------------------------------------
// exFAT
// ---------------------------------------------------------------------------------

struct ExfatGeometry {
    unsigned sector;    // logical sector of the loop device, and so of the volume
    unsigned cluster;
};

void PrintTo(const ExfatGeometry& g, std::ostream* os) {
    *os << g.sector << "-byte sectors, " << g.cluster << "-byte clusters";
}

// The chain shapes the exFAT scanners make: one link for a contiguous or deleted file,
// one link per cluster for a file on a FAT chain, and runs counted in 512-byte sectors
// (whatever the volume's sector size) for lost files and runs of a FAT chain. The last
// shape leaves the sector size out of the links, so the reader's (for ReadFile) and the
// record's (for SaveFile) are used.
enum class ExfatLinks { One, PerCluster, PerRun };

struct ExfatShape {
    const char* name;
    ExfatLinks links;
    bool sectorFromDevice;
};

const ExfatShape kExfatShapes[] = {
    {"one link", ExfatLinks::One, false},
    {"link per cluster", ExfatLinks::PerCluster, false},
    {"run per link, in sectors", ExfatLinks::PerRun, false},
    {"sector size from the device", ExfatLinks::PerCluster, true},
};

BuiltVolume MakeExfatVolume(const ExfatShape& shape, const std::vector<VolumeRange>& runs, const ExfatGeometry& g) {
    BuiltVolume b;
    const uint64_t linkSector = shape.sectorFromDevice ? 0 : g.sector;
    for (const VolumeRange& r : runs) {
        if (shape.links == ExfatLinks::PerCluster) {
            for (long long o = 0; o < r.length; o += g.cluster) {
                _File_Content_Extent* l = b.AddLink();
                l->ullStartSector = static_cast<uint64_t>((r.offset + o) / g.sector);
                l->nUnitLength = static_cast<int>(g.cluster);
                l->ullSectorInfo = linkSector;
            }
        } else {
            _File_Content_Extent* l = b.AddLink();
            l->ullStartSector = static_cast<uint64_t>(r.offset / g.sector);
            // Unit counts are 512-byte sectors on every volume.
            l->ullUnitCount = shape.links == ExfatLinks::PerRun ? static_cast<uint64_t>(r.length / 512) : 0;
            l->nUnitLength = static_cast<int>(g.cluster);
            l->ullSectorInfo = linkSector;
            if (shape.links == ExfatLinks::One) break;
        }
    }
    auto* f = new CFatFileInfo;
    f->SetFileExtent(b.Chain());
    b.record.reset(f);
    return b;
}

class ExfatVolume : public ::testing::TestWithParam<ExfatGeometry> {
protected:
    void SetUp() override {
        for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "umount", "fls", "istat", "icat"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string why = testsupport::LoopDevicesUnusableReason();
        if (why.empty()) why = testsupport::FuseUnusableReason();
        if (!why.empty()) GTEST_SKIP() << why;

        const ExfatGeometry& g = GetParam();
        const std::string img = dir.file("exfat.img");
        testsupport::WriteFile(img, "");
        ASSERT_EQ(truncate(img.c_str(), 64 << 20), 0);
        loop.reset(new testsupport::LoopDevice(img, g.sector));
        ASSERT_TRUE(loop->ok()) << "losetup failed";
        node = loop->node();
        ASSERT_EQ(testsupport::RunQuiet({"mkfs.exfat", "-c", std::to_string(g.cluster), node}), 0);

        // contig.bin lies in one run; a.bin is written before b.bin and deleted, so
        // frag.bin fills a.bin's clusters and goes on after b.bin. gone.bin is deleted
        // last, so its clusters stay as they were.
        written = {{"contig.bin", testsupport::RandomBytes(300000, 1)},
                   {"b.bin", testsupport::RandomBytes(50000, 3)},
                   {"frag.bin", testsupport::RandomBytes(400001, 4)},
                   {"tiny.txt", "hi!"},
                   {"empty", ""},
                   {"gone.bin", testsupport::RandomBytes(30000, 5)}};
        const std::string mnt = dir.file("mnt");
        {
            testsupport::ScopedMount mount({"mount.exfat-fuse", node, mnt}, mnt);
            ASSERT_TRUE(mount.ok()) << "mount.exfat-fuse failed";
            const std::vector<std::pair<std::string, std::string>> steps = {
                {"write", "contig.bin"}, {"write", "a.bin"}, {"write", "b.bin"},   {"delete", "a.bin"},
                {"write", "frag.bin"},   {"write", "tiny.txt"}, {"write", "empty"}, {"write", "gone.bin"},
                {"delete", "gone.bin"}};
            for (const auto& step : steps) {
                const std::string path = mnt + "/" + step.second;
                if (step.first == "delete") {
                    ASSERT_EQ(unlink(path.c_str()), 0) << path;
                } else {
                    const std::string content = step.second == "a.bin" ? testsupport::RandomBytes(100000, 2)
                                                                       : written[step.second];
                    testsupport::WriteFile(path, content);
                    ASSERT_TRUE(SameBytes(testsupport::ReadFile(path), content)) << path;
                }
            }
            mount.Unmount();
        }
        sync();
        // The Sleuth Kit reads the loop device too, so both see the same cache.
        entries = FlsEntries({"fls", "-f", "exfat", node});
        ASSERT_EQ(io.Open(node.c_str(), 0), 0) << node;
    }

    std::vector<VolumeRange> Runs(const std::string& inode) {
        return IstatRuns(Tsk({"istat", "-r", "-f", "exfat", node, inode}), "Sectors:", GetParam().sector);
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::LoopDevice> loop;
    std::string node;
    std::map<std::string, std::string> written;
    std::map<std::string, VolumeFlsEntry> entries;
    CDiskIO io;
};

TEST_P(ExfatVolume, EveryChainShapeReadsWhatIcatReads) {
    const ExfatGeometry& g = GetParam();
    const int deviceSector = io.GetDiskIOBufSize();
    const struct {
        const char* name;
        size_t runs;   // how many runs istat must show: 1 contiguous, 2 split
        bool deleted;
    } files[] = {
        {"contig.bin", 1, false}, {"frag.bin", 2, false}, {"tiny.txt", 1, false}, {"gone.bin", 1, true}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_EQ(entries.count(file.name), 1u);
        const VolumeFlsEntry& e = entries[file.name];
        EXPECT_EQ(e.deleted, file.deleted);
        const std::string expect = Tsk({"icat", "-f", "exfat", node, e.inode});
        ASSERT_TRUE(SameBytes(expect, written[file.name])) << "icat disagrees with what was written";
        const auto runs = Runs(e.inode);
        ASSERT_EQ(runs.size(), file.runs);
        for (const ExfatShape& shape : kExfatShapes) {
            if (shape.links == ExfatLinks::One && runs.size() > 1) continue;   // one link is one run
            SCOPED_TRACE(shape.name);
            BuiltVolume b = MakeExfatVolume(shape, runs, g);
            b.record->SetDiskIO(&io);
            b.record->SetSize(static_cast<long long>(expect.size()));
            if (shape.sectorFromDevice) {
                io.SetDiskIOBufSize(static_cast<int>(g.sector));
                for (int chunk : {4093, 1 << 20}) EXPECT_TRUE(SameBytes(ReadAll(b.record.get(), chunk), expect));
                // SaveFile uses the record's sector size and leaves the reader's alone.
                io.SetDiskIOBufSize(deviceSector);
                static_cast<CFatFileInfo*>(b.record.get())->SetDiskFilebufSize(static_cast<int>(g.sector));
                bool ok = false;
                EXPECT_TRUE(SameBytes(SaveVolumeFile(b.record.get(), &ok), expect));
                EXPECT_TRUE(ok);
            } else {
                ExpectContent(b.record.get(), expect, true);
            }
            EXPECT_EQ(io.GetDiskIOBufSize(), deviceSector);
        }
    }
}

// An empty file has no clusters: nothing to read, and saving it writes nothing.
TEST_P(ExfatVolume, EmptyFileSavesNothing) {
    ASSERT_EQ(entries.count("empty"), 1u);
    EXPECT_TRUE(Runs(entries["empty"].inode).empty());
    CFatFileInfo f;
    f.SetDiskIO(&io);
    f.SetSize(0);
    char buf[16];
    int count = -7;
    EXPECT_LT(f.ReadFile(buf, sizeof buf, 0, &count), 0);
    EXPECT_EQ(count, -7);
    bool ok = false;
    EXPECT_EQ(SaveVolumeFile(&f, &ok), "");
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(Sectors, ExfatVolume,
                         ::testing::Values(ExfatGeometry{512, 4096}, ExfatGeometry{4096, 8192}),
                         [](const ::testing::TestParamInfo<ExfatGeometry>& info) {
                             return "Sector" + std::to_string(info.param.sector);
                         });

// ---------------------------------------------------------------------------------
// HFS+ and APFS sample volumes
// ---------------------------------------------------------------------------------

// HFS+ links: 512-byte start sectors, allocation blocks of `unit` bytes.
BuiltVolume MakeHfsPerRun(const std::vector<VolumeRange>& runs, long long unit) {
    BuiltVolume b;
    for (const VolumeRange& r : runs) {
        _File_Content_Extent* l = b.AddLink();
        l->ullStartSector = static_cast<uint64_t>(r.offset / 512);
        l->ullUnitCount = static_cast<uint64_t>(r.length / unit);
        l->nUnitLength = static_cast<int>(unit);
    }
    auto* f = new CHFSFileInfo;
    f->SetFileExtent(b.Chain());
    b.record.reset(f);
    return b;
}

// The same blocks, one link each, so the reader walks a chain.
BuiltVolume MakeHfsPerBlock(const std::vector<VolumeRange>& runs, long long unit) {
    std::vector<VolumeRange> blocks;
    for (const VolumeRange& r : runs)
        for (long long o = 0; o < r.length; o += unit) blocks.push_back({r.offset + o, unit});
    return MakeHfsPerRun(blocks, unit);
}

// One link without a block count: the whole file from its start.
BuiltVolume MakeHfsContiguous(const std::vector<VolumeRange>& runs, long long unit) {
    BuiltVolume b = MakeHfsPerRun({runs.front()}, unit);
    b.links.front()->ullUnitCount = 0;
    return b;
}

BuiltVolume MakeApfsExtents(const std::vector<VolumeRange>& runs, long long unit) {
    BuiltVolume b;
    auto* f = new CAPFSFileInfo(nullptr);
    f->SetBlockSize(static_cast<uint32_t>(unit));
    f->SetFileExtID(16);
    uint64_t logical = 0;
    for (const VolumeRange& r : runs) {
        APFSFile::FileExtent e;
        e.objectId = 16;
        e.logicalOffset = logical;
        e.lenAndFlags = static_cast<uint64_t>(r.length);
        e.physicalBlock = static_cast<uint64_t>(r.offset / unit);
        f->AddDataStream(&e);
        logical += static_cast<uint64_t>(r.length);
    }
    b.record.reset(f);
    return b;
}

struct RecordShape {
    const char* name;
    BuiltVolume (*make)(const std::vector<VolumeRange>&, long long unit);
    bool oneRunOnly;
};

struct SampleFile {
    const char* name;
    const char* fork;     // appended to the inode for icat ("" for the default data)
    const char* marker;   // istat's line above the runs of that fork
};

struct SampleVolume {
    const char* fixture;
    std::vector<std::string> tskArgs;   // what makes The Sleuth Kit find the file system
    std::vector<SampleFile> files;
    std::vector<RecordShape> shapes;
    bool saves;   // APFS records have no SaveFile of their own
};

TEST(SampleVolumes, ExtentRecordsReadWhatIcatReads) {
    for (const char* tool : {"fls", "istat", "icat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const long long block = 4096;   // both samples use 4 KiB allocation blocks
    const SampleVolume volumes[] = {
        {"hfsplus.raw",
         {"-f", "hfs"},
         {{"passwords.txt", "", "Type: DATA"},
          {"a_file", "", "Type: DATA"},
          {"another_file", "", "Type: DATA"},
          {"a_resourcefork", "-4353-1", "Type: RSRC"},
          {"$CatalogFile", "", "Type: DFLT"},      // 8 blocks
          {"$AttributesFile", "", "Type: DFLT"}},  // 16 blocks
         {{"extent per run", MakeHfsPerRun, false},
          {"link per block", MakeHfsPerBlock, false},
          {"one link without a block count", MakeHfsContiguous, true}},
         true},
        {"apfs.raw",
         {"-B", "107"},   // the volume superblock's block in the container
         {{"passwords.txt", "", "Type: DATA"},
          {"a_file", "", "Type: DATA"},
          {"another_file", "", "Type: DATA"},
          {"a_resourcefork", "-4353-1", "Type: RSRC"},
          {"fseventsd-uuid", "", "Type: DATA"}},
         {{"extent per run", MakeApfsExtents, false}},
         false},
    };
    for (const SampleVolume& v : volumes) {
        SCOPED_TRACE(v.fixture);
        const std::string fixture = std::string(FENNICK_SHARED_DIR) + "/fixtures/" + v.fixture;
        const std::string content = testsupport::ReadFile(fixture);
        if (content.empty()) GTEST_SKIP() << "no sample volume at " << fixture;
        testsupport::TempDir dir;
        const std::string img = dir.file(v.fixture);   // the shared copy is read-only
        testsupport::WriteFile(img, content);
        auto tsk = [&](const char* tool, std::vector<std::string> tail) {
            std::vector<std::string> argv{tool};
            argv.insert(argv.end(), v.tskArgs.begin(), v.tskArgs.end());
            argv.push_back(img);
            argv.insert(argv.end(), tail.begin(), tail.end());
            return argv;
        };
        auto entries = FlsEntries(tsk("fls", {"-r"}));
        CDiskIO io;
        ASSERT_EQ(io.Open(img.c_str(), 0), 0);
        for (const SampleFile& file : v.files) {
            SCOPED_TRACE(file.name);
            ASSERT_EQ(entries.count(file.name), 1u);
            const std::string inode = entries[file.name].inode;
            const std::string expect = Tsk(tsk("icat", {inode + file.fork}));
            ASSERT_FALSE(expect.empty());
            const auto runs = IstatRuns(Tsk(tsk("istat", {"-r", inode})), file.marker, block);
            ASSERT_FALSE(runs.empty());
            long long covered = 0;
            for (const VolumeRange& r : runs) covered += r.length;
            ASSERT_GE(covered, static_cast<long long>(expect.size()));
            for (const RecordShape& shape : v.shapes) {
                if (shape.oneRunOnly && runs.size() > 1) continue;
                SCOPED_TRACE(shape.name);
                BuiltVolume b = shape.make(runs, block);
                b.record->SetDiskIO(&io);
                b.record->SetSize(static_cast<long long>(expect.size()));
                ExpectContent(b.record.get(), expect, v.saves);
                // A read that starts inside a block and ends short of its end.
                if (expect.size() > 20) {
                    char buf[7];
                    int count = -7;
                    ASSERT_EQ(b.record->ReadFile(buf, sizeof buf, 13, &count), 0);
                    EXPECT_EQ(std::string(buf, count), expect.substr(13, sizeof buf));
                }
            }
        }
    }
}

}  // namespace
