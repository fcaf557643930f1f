// Found-file records and their content readers. A FAT32 and an NTFS image are made with
// mkfs.fat + mtools and mkntfs; The Sleuth Kit tells where each file lies (istat) and
// what it holds (icat). Every record kind is built from those addresses and read back
// through ReadFile in odd-sized chunks and through SaveFile.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "DiskIO.h"
#include "FileInfo.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadAll;

using testsupport::HaveTool;


// Byte ranges on the image, in file order.
struct ByteRange {
    long long offset;
    long long length;
};

// Folds istat's list of unit numbers (after the line holding `marker`) into ranges.
std::vector<ByteRange> IstatRanges(const std::string& image, int inode, const std::string& marker,
                                   long long unit) {
    // The image holds a bare volume without a partition table, hence offset 0.
    std::string out = testsupport::Run({"istat", "-o", "0", image, std::to_string(inode)});
    std::vector<ByteRange> ranges;
    size_t at = out.find(marker);
    if (at == std::string::npos) return ranges;
    std::istringstream in(out.substr(out.find('\n', at) + 1));
    std::string line;
    // The list ends at the first line that is empty or does not start with a digit, so attributes
    // printed further down are not mixed in.
    while (std::getline(in, line) && !line.empty() && isdigit(static_cast<unsigned char>(line[0]))) {
        std::istringstream nums(line);
        long long n;
        while (nums >> n) {
            // A unit that starts where the last range ends extends it, otherwise a new range
            // begins. With 512-byte units, 100 101 102 200 becomes {51200, 1536} and {102400,
            // 512}. Lengths are whole units, so the last range may run beyond the end of the file,
            // and the record's size has to cut it.
            if (!ranges.empty() && ranges.back().offset + ranges.back().length == n * unit)
                ranges.back().length += unit;
            else
                ranges.push_back({n * unit, unit});
        }
    }
    return ranges;
}

// Returns the inode of a file that is not deleted, or -1 if the name is not listed. A root entry
// of fls looks like "r/r 4:", a tab and the name: the number starts at offset 4 and stoi stops at
// the colon. Deleted entries carry a '*' and are passed over.
int InodeOf(const std::string& image, const std::string& name) {
    std::istringstream in(testsupport::Run({"fls", "-r", image}));
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos && line.substr(tab + 1) == name && line.find('*') == std::string::npos)
            return std::stoi(line.substr(4));
    }
    return -1;
}


// Every call reuses the same path, and "wb" empties it first. The file is closed before it is read
// back so that buffered bytes are on disk.
std::string SaveAll(IFileInfo* f, const testsupport::TempDir& dir) {
    std::string path = dir.file("saved");
    FILE* fp = fopen(path.c_str(), "wb");
    int ok = f->SaveFile(fp);
    fclose(fp);
    EXPECT_TRUE(ok);
    return testsupport::ReadFile(path);
}

// Owns a record and the chain links it was given.
struct Built {
    std::unique_ptr<CFileInfo> record;
    // The record gets a raw pointer to the first link, so the links must live as long as it is
    // read. Each link is allocated on its own, which keeps its address valid when a Built is
    // moved.
    std::vector<std::unique_ptr<_File_Content_Extent>> links;
};

// Every record kind built over the same byte ranges (all multiples of `unit` bytes).
using Builder = std::function<Built(const std::vector<ByteRange>&, long long unit, long long size)>;

// Call this once all links are in place. It sets nMoreFollows and pNext together, ends the last
// link with 0 and nullptr, and returns the head, or nullptr when there are no links.
_File_Content_Extent* Chain(Built& b) {
    for (size_t i = 0; i < b.links.size(); ++i) {
        b.links[i]->nMoreFollows = i + 1 < b.links.size() ? 1 : 0;
        b.links[i]->pNext = i + 1 < b.links.size() ? b.links[i + 1].get() : nullptr;
    }
    return b.links.empty() ? nullptr : b.links[0].get();
}

Built MakeNtfs(const std::vector<ByteRange>& r, long long unit, long long) {
    Built b;
    auto* f = new CNtfsFileInfo(nullptr);
    f->SetClusterSize(static_cast<uint32_t>(unit));
    // Runs are stored in clusters, not bytes: with a 512-byte unit the range {51200, 1536} becomes
    // start 100, count 3. The cluster size set above turns them back into bytes.
    for (const ByteRange& x : r) f->GetDataRun().push_back({x.offset / unit, x.length / unit});
    b.record.reset(f);
    return b;
}

Built MakeHfs(const std::vector<ByteRange>& r, long long unit, long long) {
    Built b;
    for (const ByteRange& x : r) {
        b.links.emplace_back(new _File_Content_Extent);
        // The start is counted in 512-byte sectors whatever the unit is, while the count is in
        // units. A range at byte 8192 of 8192 bytes with 4096-byte units gives sector 16 and count
        // 2.
        b.links.back()->ullStartSector = x.offset / 512;
        b.links.back()->ullUnitCount = x.length / unit;
        b.links.back()->nUnitLength = static_cast<int>(unit);
    }
    auto* f = new CHFSFileInfo;
    f->SetFileExtent(Chain(b));
    b.record.reset(f);
    return b;
}

// exFAT chain: one link per cluster.
Built MakeExfat(const std::vector<ByteRange>& r, long long unit, long long) {
    Built b;
    for (const ByteRange& x : r)
        for (long long o = 0; o < x.length; o += unit) {
            // A link here has no unit count, so a range of 1536 bytes with 512-byte clusters needs
            // three links, at sectors s, s + 1 and s + 2.
            b.links.emplace_back(new _File_Content_Extent);
            b.links.back()->ullStartSector = (x.offset + o) / 512;
            b.links.back()->nUnitLength = static_cast<int>(unit);
            b.links.back()->ullSectorInfo = 512;
        }
    auto* f = new CFatFileInfo;
    f->SetFileExtent(Chain(b));
    b.record.reset(f);
    return b;
}

Built MakeFat(const std::vector<ByteRange>& r, long long, long long) {
    Built b;
    auto* f = new CFatFileInfoEx();
    // These extents are in bytes on the image, so the unit is not needed.
    for (const ByteRange& x : r) f->AddExtent({x.offset, x.length});
    b.record.reset(f);
    return b;
}

Built MakeApfs(const std::vector<ByteRange>& r, long long unit, long long) {
    Built b;
    auto* f = new CAPFSFileInfo(nullptr);
    f->SetBlockSize(static_cast<uint32_t>(unit));
    f->SetFileExtID(99);
    // The ranges carry no logical position, so it is summed up from the lengths before. The object
    // id in each extent is the one given to SetFileExtID.
    unsigned long long logical = 0;
    for (const ByteRange& x : r) {
        APFSFile::FileExtent e;
        e.objectId = 99;
        e.logicalOffset = logical;
        e.lenAndFlags = static_cast<uint64_t>(x.length) | (0x5ull << 56);   // flags are not length
        e.physicalBlock = static_cast<uint64_t>(x.offset / unit);
        f->AddDataStream(&e);
        logical += static_cast<unsigned long long>(x.length);
    }
    b.record.reset(f);
    return b;
}

// A carved record: only the first range.
Built MakeRaw(const std::vector<ByteRange>& r, long long, long long) {
    Built b;
    auto* f = new CRawFileInfo;
    // There is no chain here: the content is taken as one contiguous stretch from this byte, and
    // its length comes from SetSize in BuildOn.
    f->SetFileStartPos(r.empty() ? 0 : r[0].offset);
    b.record.reset(f);
    return b;
}

struct Kind {
    const char* name;
    Builder make;
    bool saves;   // SaveFile writes the content
};

// The order matters: tests below pick entries by index, 0 for ntfs, 1 for hfs, 2 for exfat and 3
// for fat, and cast or edit the links accordingly.
const Kind kKinds[] = {
    {"ntfs", MakeNtfs, true}, {"hfs", MakeHfs, true}, {"exfat", MakeExfat, true},
    {"fat", MakeFat, true},   {"apfs", MakeApfs, false}, {"raw", MakeRaw, true},
};

// The size is passed apart from the ranges so that a test can claim more bytes than the addressing
// covers. The record keeps using io, which has to outlive it.
Built BuildOn(const Kind& k, CDiskIO& io, const std::vector<ByteRange>& r, long long unit, long long size) {
    Built b = k.make(r, unit, size);
    b.record->SetDiskIO(&io);
    b.record->SetSize(size);
    return b;
}

// A small FAT32 volume with 512-byte clusters, so every kind can address its files:
// A.BIN and C.BIN whole, D.BIN written after B.BIN's deletion, so it is in chunks.
class FatImage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"mkfs.fat", "mcopy", "mdel", "mdir", "fls", "istat", "icat"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        // This covers the mtools calls made during SetUp, including mdir in FreeBytes. The tests
        // themselves run only Sleuth Kit tools.
        testsupport::ScopedEnv skip("MTOOLS_SKIP_CHECK", "1");
        img = dir.file("fat.img");
        int status = -1;
        // One 512-byte sector per cluster makes istat's sector numbers usable as cluster numbers
        // too. The size is 40960 KiB, which the test for addresses past the image repeats as its
        // end.
        testsupport::Run({"mkfs.fat", "-F", "32", "-S", "512", "-s", "1", "-C", img, "40960"}, &status);
        ASSERT_EQ(status, 0);
        // A, B and C, a filler that leaves 59 clusters free at the end, then B goes and
        // D (88 clusters) takes B's 40 clusters and part of the tail.
        const struct { const char* name; size_t size; unsigned seed; } files[] = {
            {"A.BIN", 5000, 1}, {"B.BIN", 20000, 2}, {"C.BIN", 3001, 3}, {"FILL.BIN", 0, 0}, {"D.BIN", 45007, 4}};
        for (auto& f : files) {
            std::string content;
            // Seed 0 marks the filler, whose size can't be fixed in the table because it depends
            // on the space left once A, B and C are written.
            if (f.seed) {
                content = testsupport::RandomBytes(f.size, f.seed);
            } else {
                long long freeBytes = FreeBytes();
                ASSERT_GT(freeBytes, 59 * 512);
                content.assign(static_cast<size_t>(freeBytes - 59 * 512), '\x5a');
            }
            testsupport::WriteFile(dir.file(f.name), content);
            testsupport::Run({"mcopy", "-i", img, dir.file(f.name), std::string("::") + f.name}, &status);
            ASSERT_EQ(status, 0) << f.name;
            // B must go after the filler is in place and before D is written. That leaves two
            // gaps, of 40 and 59 clusters: D's 88 clusters fit in their sum of 99 but in neither
            // alone, so D has to be split.
            if (std::string(f.name) == "FILL.BIN") {
                testsupport::Run({"mdel", "-i", img, "::B.BIN"}, &status);
                ASSERT_EQ(status, 0);
            }
        }
        // Opened last, when no tool will write to the image any more.
        ASSERT_EQ(io.Open(img.c_str(), 0), 0);
    }

    // What mdir reports free, e.g. "41 212 416 bytes free".
    long long FreeBytes() {
        std::istringstream in(testsupport::Run({"mdir", "-i", img, "::"}));
        std::string line, last;
        while (std::getline(in, line))
            if (line.find("bytes free") != std::string::npos) last = line;
        std::string digits;
        // mdir groups the digits with spaces, so they are collected one by one up to the word
        // "bytes". Without a matching line the result is 0, and the check in SetUp stops the test.
        for (char c : last.substr(0, last.find("bytes")))
            if (isdigit(static_cast<unsigned char>(c))) digits += c;
        return digits.empty() ? 0 : std::stoll(digits);
    }

    std::vector<ByteRange> Ranges(int inode) { return IstatRanges(img, inode, "Sectors:", 512); }

    testsupport::TempDir dir;
    std::string img;
    CDiskIO io;
};

TEST_F(FatImage, EveryKindReadsWhatIcatReads) {
    for (const char* name : {"A.BIN", "C.BIN", "D.BIN"}) {
        int inode = InodeOf(img, name);
        ASSERT_GT(inode, 0) << name;
        const std::string expect = testsupport::Run({"icat", img, std::to_string(inode)});
        const auto ranges = Ranges(inode);
        ASSERT_FALSE(ranges.empty()) << name;
        if (std::string(name) == "D.BIN") {
            ASSERT_GT(ranges.size(), 1u) << "D.BIN is not in chunks";
        }
        for (const Kind& k : kKinds) {
            if (std::string(k.name) == "raw" && ranges.size() > 1) continue;   // carved files are whole
            SCOPED_TRACE(std::string(k.name) + " " + name);
            // The size is what icat delivered, not the sum of the ranges. A.BIN has 5000 bytes in
            // ten sectors, 5120 bytes, and the 120 bytes of slack must not show up in the result.
            Built b = BuildOn(k, io, ranges, 512, static_cast<long long>(expect.size()));
            // The sizes put chunk borders in different places: single bytes, one less than a
            // sector, odd lengths that cross sectors and extents, and a chunk larger than the
            // whole file.
            for (int chunk : {1, 511, 777, 4093, 1 << 20}) EXPECT_EQ(ReadAll(b.record.get(), chunk), expect);
            if (k.saves)
                EXPECT_EQ(SaveAll(b.record.get(), dir), expect);
            else
                EXPECT_FALSE(b.record->SaveFile(stdout));
        }
    }
}

TEST_F(FatImage, BadRequestsAreRefusedByEveryKind) {
    int inode = InodeOf(img, "A.BIN");
    const auto ranges = Ranges(inode);
    char buf[64];
    // Position 5000 equals the size and is the first one that must be refused. The huge position
    // checks that adding a length or a start address to it does not bring it back into range.
    const struct { int length; long long position; bool nullBuffer; } cases[] = {
        {0, 0, false}, {-1, 0, false}, {16, -1, false}, {16, 5000, false},
        {16, 1LL << 62, false}, {16, 0, true},
    };
    for (const Kind& k : kKinds) {
        Built b = BuildOn(k, io, ranges, 512, 5000);
        for (const auto& c : cases) {
            // -7 is a value no read delivers. Finding it unchanged afterwards shows that a refused
            // call leaves the caller's count alone.
            int count = -7;
            EXPECT_LT(b.record->ReadFile(c.nullBuffer ? nullptr : buf, c.length, c.position, &count), 0)
                << k.name << " length " << c.length << " at " << c.position;
            EXPECT_EQ(count, -7) << k.name;
        }
        // The last byte is fine, and nothing past the size arrives.
        int count = -7;
        // 64 bytes are asked for at 4999 of 5000, so the request is cut to the one byte left
        // instead of being refused.
        EXPECT_EQ(b.record->ReadFile(buf, 64, 4999, &count), 0) << k.name;
        EXPECT_EQ(count, 1) << k.name;
    }
}

TEST_F(FatImage, AddressPastTheImageIsAReadFailure) {
    const long long end = 40960LL * 1024;
    // In the second case 1024 of the 4096 bytes are still on the image, in the third the first 512
    // are. The third read starts at position 512, so it meets the missing chunk straight away.
    const struct { std::vector<ByteRange> ranges; long long position; } cases[] = {
        {{{end, 4096}}, 0},                     // wholly past the end
        {{{end - 1024, 4096}}, 0},              // running off the end
        {{{0, 512}, {end + 512, 3584}}, 512},   // a later chunk past the end
    };
    std::vector<char> buf(4096);
    for (const auto& c : cases)
        for (const Kind& k : kKinds) {
            if (std::string(k.name) == "raw" && c.ranges.size() > 1) continue;
            Built b = BuildOn(k, io, c.ranges, 512, 4096);
            int count = -7;
            // Only the range that starts 1024 bytes before the end comes here: the first read
            // gives those 1024 bytes and the next one, from position 1024, fails. A carved record
            // starting at the end itself is refused like the other kinds.
            if (std::string(k.name) == "raw" && c.ranges[0].offset < end) {
                // A carved read delivers what the device still has; the next read fails.
                ASSERT_EQ(b.record->ReadFile(buf.data(), 4096, 0, &count), 0);
                EXPECT_EQ(count, end - c.ranges[0].offset);
                EXPECT_LT(b.record->ReadFile(buf.data(), 4096, count, &count), 0);
                continue;
            }
            // The length is reduced by the position so that the request ends exactly at the
            // record's size of 4096. A failure is then due to the address and not to the range
            // asked for.
            EXPECT_LT(b.record->ReadFile(buf.data(), 4096 - static_cast<int>(c.position), c.position, &count), 0)
                << k.name << " at " << c.ranges.back().offset;
            EXPECT_EQ(count, -7) << k.name;
            if (k.saves) {
                FILE* fp = tmpfile();
                EXPECT_FALSE(b.record->SaveFile(fp)) << k.name;
                fclose(fp);
            }
        }
}

// Addressing that covers less than the size, loops, or has a zero unit ends the read.
TEST_F(FatImage, BrokenAddressingEndsTheRead) {
    int inode = InodeOf(img, "D.BIN");
    const std::string expect = testsupport::Run({"icat", img, std::to_string(inode)});
    const auto ranges = Ranges(inode);
    const std::vector<ByteRange> first{ranges[0]};
    const long long covered = ranges[0].length;
    std::vector<char> buf(expect.size());
    for (const Kind& k : kKinds) {
        // The first chunk only, for the whole size: its bytes come, then the read ends.
        Built b = BuildOn(k, io, first, 512, static_cast<long long>(expect.size()));
        int count = -7;
        ASSERT_EQ(b.record->ReadFile(buf.data(), static_cast<int>(buf.size()), 0, &count), 0) << k.name;
        // A carved record knows no chunks and reads on past the first one into whatever follows on
        // the image. Its count therefore differs, and the comparison below is limited to the first
        // 512 bytes, which hold for every kind.
        if (std::string(k.name) != "raw") {
            ASSERT_EQ(count, covered) << k.name;
            count = -7;
            // The short read above was a success. It takes a second call, starting where the
            // addressing ends, to get the error, so callers have to go on until they have the full
            // size.
            EXPECT_LT(b.record->ReadFile(buf.data(), 512, covered, &count), 0) << k.name;
            EXPECT_EQ(count, -7);
            FILE* fp = tmpfile();
            EXPECT_FALSE(b.record->SaveFile(fp)) << k.name;
            fclose(fp);
        }
        EXPECT_EQ(std::string(buf.data(), 512), expect.substr(0, 512)) << k.name;
    }

    // Chains that loop back: two links pointing at each other.
    for (const Kind& k : {kKinds[1], kKinds[2]}) {
        const long long both = ranges[0].length + ranges[1].length;
        // The size is 4096 more than the two ranges hold. A reader that followed the loop would
        // fill the rest with bytes from the first link again, while the expected count is just the
        // two ranges.
        Built b = BuildOn(k, io, {ranges[0], ranges[1]}, 512, both + 4096);
        // The exFAT chain has one link per cluster, so the ring is closed from its last link to
        // its first. The HFS+ chain has one link per range, two in all.
        if (std::string(k.name) == "exfat") {
            b.links.back()->nMoreFollows = 1;
            b.links.back()->pNext = b.links.front().get();
        } else {
            b.links[1]->nMoreFollows = 1;
            b.links[1]->pNext = b.links[0].get();
        }
        int count = -7;
        std::vector<char> all(both + 4096);
        ASSERT_EQ(b.record->ReadFile(all.data(), static_cast<int>(all.size()), 0, &count), 0) << k.name;
        EXPECT_EQ(count, both) << k.name;
        EXPECT_EQ(std::string(all.data(), expect.size()), expect) << k.name;
        // A read from the end of the real chain must fail too, not wrap round to its start.
        EXPECT_LT(b.record->ReadFile(buf.data(), 512, both, &count), 0) << k.name;
    }

    // Zero units: NTFS without a cluster size, a run of 0 clusters, an HFS+ link of
    // block length 0, a FAT extent of length 0.
    {
        Built b = BuildOn(kKinds[0], io, ranges, 512, 1024);
        static_cast<CNtfsFileInfo*>(b.record.get())->SetClusterSize(0);
        EXPECT_LT(b.record->ReadFile(buf.data(), 512, 0, nullptr), 0);
        static_cast<CNtfsFileInfo*>(b.record.get())->SetClusterSize(512);
        // The cluster size is valid again here, so the empty first run alone has to make the read
        // fail, although good runs follow it.
        static_cast<CNtfsFileInfo*>(b.record.get())->GetDataRun()[0].llClusterCount = 0;
        EXPECT_LT(b.record->ReadFile(buf.data(), 512, 0, nullptr), 0);
    }
    {
        Built b = BuildOn(kKinds[1], io, ranges, 512, static_cast<long long>(expect.size()));
        // The first link stays intact, so its bytes are still delivered and the read ends at the
        // broken second one.
        b.links[1]->nUnitLength = 0;
        int count = -7;
        ASSERT_EQ(b.record->ReadFile(buf.data(), static_cast<int>(buf.size()), 0, &count), 0);
        EXPECT_EQ(count, covered);
    }
    {
        // The empty extent comes first and a good one follows. The read has to fail instead of
        // skipping to the good extent.
        Built b = BuildOn(kKinds[3], io, {{ranges[0].offset, 0}, ranges[0]}, 512, 1024);
        EXPECT_LT(b.record->ReadFile(buf.data(), 512, 0, nullptr), 0);
    }
}

// FAT records deliver one extent per call; the caller goes on from position + count.
TEST_F(FatImage, FatReadStopsAtTheExtentBoundary) {
    int inode = InodeOf(img, "D.BIN");
    const std::string expect = testsupport::Run({"icat", img, std::to_string(inode)});
    const auto ranges = Ranges(inode);
    Built b = BuildOn(kKinds[3], io, ranges, 512, static_cast<long long>(expect.size()));
    std::vector<char> buf(1024);
    // 100 bytes before the end of the first extent: 1024 are asked for, 100 come.
    const long long pos = ranges[0].length - 100;
    int count = -7;
    ASSERT_EQ(b.record->ReadFile(buf.data(), 1024, pos, &count), 0);
    EXPECT_EQ(count, 100);
    // The position is worked out before the call overwrites count. Afterwards count belongs to the
    // second read, which is why the next line writes pos + 100 and not pos + count.
    ASSERT_EQ(b.record->ReadFile(buf.data(), 1024, pos + count, &count), 0);
    EXPECT_EQ(std::string(buf.data(), count), expect.substr(pos + 100, count));
}

TEST(NtfsImage, RunsReadWhatIcatReads) {
    for (const char* tool : {"mkntfs", "istat", "icat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string img = dir.file("ntfs.img");
    testsupport::WriteFile(img, "");
    // mkntfs formats an existing file, so an empty one is stretched to 16 MiB first. -F makes it
    // accept a regular file in place of a block device.
    ASSERT_EQ(truncate(img.c_str(), 16 << 20), 0);
    int status = -1;
    testsupport::Run({"mkntfs", "-F", "-f", "-q", "-c", "4096", img}, &status);
    ASSERT_EQ(status, 0);
    CDiskIO io;
    ASSERT_EQ(io.Open(img.c_str(), 0), 0);
    // $MFT, $LogFile and $UpCase: the volume's own non-resident files.
    for (int inode : {0, 2, 10}) {
        const std::string expect = testsupport::Run({"icat", img, std::to_string(inode)});
        // istat describes several attributes for each inode. The marker picks the cluster list of
        // the first $DATA, and the unit is the 4096-byte cluster size given to mkntfs.
        auto ranges = IstatRanges(img, inode, "Type: $DATA", 4096);
        ASSERT_FALSE(ranges.empty()) << inode;
        Built b = BuildOn(kKinds[0], io, ranges, 4096, static_cast<long long>(expect.size()));
        // 999 never matches the cluster size, and 65537 is 16 clusters plus one byte, so each
        // chunk starts one byte further into a cluster than the one before.
        for (int chunk : {999, 65537}) EXPECT_EQ(ReadAll(b.record.get(), chunk), expect) << inode;
        EXPECT_EQ(SaveAll(b.record.get(), dir), expect) << inode;
    }
}

TEST(FileRecords, ResidentAndInlineData) {
    std::vector<unsigned char> bytes(100);
    // Each byte holds its own index, so a value read back tells the position it came from: reading
    // at 10 must give 10 first and 99 last.
    for (int i = 0; i < 100; ++i) bytes[i] = static_cast<unsigned char>(i);
    CNtfsFileInfo ntfs(nullptr);
    // SetResidentData gets a copy, since the same bytes are needed again for the APFS record.
    std::vector<unsigned char> copy = bytes;
    ntfs.SetResidentData(copy);
    ntfs.SetSize(100);
    CAPFSFileInfo apfs(nullptr);
    apfs.GetFileData() = bytes;
    apfs.SetSize(100);
    for (IFileInfo* f : {static_cast<IFileInfo*>(&ntfs), static_cast<IFileInfo*>(&apfs)}) {
        unsigned char buf[200];
        int count = -7;
        // 200 bytes are asked for at 10 of 100, which leaves 90. Position 100 is the end and must
        // be refused, as with content on disk.
        ASSERT_EQ(f->ReadFile(buf, 200, 10, &count), 0);
        ASSERT_EQ(count, 90);
        EXPECT_EQ(buf[0], 10);
        EXPECT_EQ(buf[89], 99);
        EXPECT_LT(f->ReadFile(buf, 10, 100, &count), 0);
    }
    CNtfsFileInfo empty(nullptr);
    empty.SetSize(10);
    unsigned char buf[10];
    // With neither resident data nor runs there is nothing to read from, although the size says
    // 10. The result is -2, and the count pointer may be null.
    EXPECT_EQ(empty.ReadFile(buf, 10, 0, nullptr), -2);
}

// An APFS hole, and the blocks of an encrypted volume handed to the decryptor with
// their tweaks.
TEST(FileRecords, ApfsHolesAndDecryption) {
    testsupport::TempDir dir;
    const std::string img = dir.file("apfs.img");
    const std::string data = testsupport::RandomBytes(16 * 4096, 7);
    testsupport::WriteFile(img, data);
    CDiskIO io;
    ASSERT_EQ(io.Open(img.c_str(), 0), 0);
    // Stands in for a real cipher: each block is XORed with the low byte of its own tweak, the
    // first block's tweak plus its index. Wrong tweaks give wrong bytes, and the list records
    // which blocks were handed over and in what order.
    struct Xor : IApfsBlockDecryptor {
        std::vector<uint64_t> tweaks;
        bool DecryptBlocks(void* buffer, uint64_t n, uint32_t size, uint64_t crypto) override {
            auto* p = static_cast<unsigned char*>(buffer);
            for (uint64_t b = 0; b < n; ++b) {
                tweaks.push_back(crypto + b);
                for (uint32_t i = 0; i < size; ++i) p[b * size + i] ^= static_cast<unsigned char>(crypto + b);
            }
            return true;
        }
    } xorer;
    CAPFSFileInfo f(nullptr);
    f.SetDiskIO(&io);
    f.SetBlockSize(4096);
    f.SetFileExtID(5);
    f.SetSize(4 * 4096);
    // Physical block 0 marks the hole, so these 4096 bytes must read as zeros and not as the first
    // block of the image.
    APFSFile::FileExtent hole{5, 0, 4096, 0, 0};
    APFSFile::FileExtent data1{5, 4096, 8192, 3, 40};   // blocks 3-4, logical 4096..12287
    APFSFile::FileExtent data2{5, 3 * 4096, 4096, 9, 0};
    f.AddDataStream(&hole);
    f.AddDataStream(&data1);
    f.AddDataStream(&data2);
    f.SetDecryptor(&xorer);
    std::vector<unsigned char> buf(4 * 4096);
    int count = -7;
    // The read covers logical bytes 4000 to 13999 and crosses all three extents: 96 bytes of hole,
    // 8192 of data1 and 1712 of data2.
    ASSERT_EQ(f.ReadFile(buf.data(), 10000, 4000, &count), 0);
    ASSERT_EQ(count, 10000);
    for (int i = 0; i < 96; ++i) EXPECT_EQ(buf[i], 0) << i;
    for (int i = 96; i < 10000; ++i) {
        long long logical = 4000 + i;
        bool first = logical < 3 * 4096;   // data2 has crypto id 0: not encrypted
        // Logical 4096 lies at device byte 12288 with tweak 40, logical 8192 at 16384 with tweak
        // 41, and logical 12288 at 36864 without a tweak.
        long long dev = first ? 3 * 4096 + (logical - 4096) : 9 * 4096 + (logical - 3 * 4096);
        unsigned char tweak = first ? static_cast<unsigned char>(40 + (logical - 4096) / 4096) : 0;
        ASSERT_EQ(buf[i], static_cast<unsigned char>(data[dev]) ^ tweak) << i;
    }
    // The two encrypted blocks went through the decryptor once each and in order. Neither the hole
    // nor data2 did.
    EXPECT_EQ(xorer.tweaks, (std::vector<uint64_t>{40, 41}));
}

TEST(FileRecords, CarvedSaveEndsWhenTheDeviceRunsDry) {
    testsupport::TempDir dir;
    const std::string img = dir.file("raw.img");
    testsupport::WriteFile(img, testsupport::RandomBytes(8 * 4096, 3));
    CDiskIO io;
    ASSERT_EQ(io.Open(img.c_str(), 0), 0);
    CRawFileInfo f;
    f.SetDiskIO(&io);
    f.SetFileStartPos(4096);
    // From byte 4096 the image has 28672 bytes left. The save must stop there and report failure,
    // not go on towards the full size.
    f.SetSize(1LL << 40);   // far more than the image holds
    FILE* fp = tmpfile();
    EXPECT_FALSE(f.SaveFile(fp));
    fclose(fp);
}

TEST(FileRecords, DefaultsAndAttributes) {
    CFileInfo f;
    EXPECT_EQ(f.GetValidityLevel(), 2);
    EXPECT_TRUE(f.IsFastScannedFile());
    EXPECT_FALSE(f.IsPathOk());
    EXPECT_STREQ(f.GetFileNameA(), "");
    EXPECT_STREQ(f.GetPathA(), "");
    EXPECT_STREQ(f.GetPathW(), L"");
    f.SetFileNameA(nullptr);
    EXPECT_STREQ(f.GetFileNameA(), "");
    f.SetAttribute(FILE_ATTR_DIR);
    // Appending keeps the attribute set before, so the record is both a directory and deleted.
    f.AppendAttribute(FILE_ATTR_DELETED);
    EXPECT_TRUE(f.IsDir());
    EXPECT_TRUE(f.IsDelete());
    EXPECT_FALSE(f.IsTrash());
    int count = -7;
    char b[4];
    // The base record has no content source: it returns 0 but leaves count alone. A caller that
    // trusts the 0 has to set count beforehand.
    EXPECT_EQ(f.ReadFile(b, 4, 0, &count), 0);
    EXPECT_EQ(count, -7);
    EXPECT_FALSE(f.SaveFile(stdout));
}

TEST(FileRecords, ListKeepsTheFirstRecordAndFreesChains) {
    CFileInfoList list(false);
    EXPECT_EQ(list.GetFile(1), nullptr);
    auto* a = new CHFSFileInfo;
    auto* link = new _File_Content_Extent;
    link->nMoreFollows = 1;
    link->pNext = new _File_Content_Extent;
    link->pNext->nMoreFollows = 1;
    // Freeing by simply following pNext would never end here and would delete the first link
    // twice.
    link->pNext->pNext = link;   // a loop is freed once per link
    a->SetFileExtent(link);
    auto* b = new CFatFileInfo;
    EXPECT_FALSE(list.AddFile(a, 10));
    // True means the key was taken. The list then keeps a and does not take b, which the test
    // still has to place under another key.
    EXPECT_TRUE(list.AddFile(b, 10));
    EXPECT_EQ(list.GetFile(10), a);
    EXPECT_EQ(list.GetFile(-5), nullptr);
    EXPECT_FALSE(list.AddFile(b, 20));
    EXPECT_FALSE(list.AddFileImp(a, nullptr));
    // This second table has its own count. Adding a again reports true and leaves that count at 1,
    // while the keyed list holds two records.
    EXPECT_TRUE(list.AddFileImp(a, a));
    EXPECT_EQ(list.GetSize(), 2u);
    EXPECT_EQ(list.GetSizeImp(), 1u);
    // The list frees a, b and the chain, so the test deletes nothing. a sits in both tables and
    // must still be freed once.
    list.FreeObject();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetSizeImp(), 0u);
}

}  // namespace

namespace {

// An HFS+ record of an existing file reads through its system path, reopening it for
// every read, and counts only the bytes that arrived.
TEST(FileRecords, HfsLiveFile) {
    testsupport::TempDir dir;
    std::string path = dir.file("live");
    const std::string data = testsupport::RandomBytes(3000, 9);
    testsupport::WriteFile(path, data);
    CHFSFileInfo f;
    // No disk object is set: with the live flag on, the system path is the source of the bytes.
    f.SetLiveFile(1);
    f.SetSystemPath(path);
    f.SetSize(4000);   // the record says more than the file holds
    char buf[4000];
    int count = -7;
    ASSERT_EQ(f.ReadFile(buf, 1000, 0, &count), 0);
    EXPECT_EQ(std::string(buf, count), data.substr(0, 1000));
    // The request fits the record's size of 4000, but the file ends at 3000. Only 2000 bytes
    // arrive, and count has to say so.
    ASSERT_EQ(f.ReadFile(buf, 3000, 1000, &count), 0);
    EXPECT_EQ(count, 2000);
    EXPECT_EQ(std::string(buf, count), data.substr(1000));
    count = -7;
    // Position 3500 is inside the record's size yet past the end of the file. With no byte to
    // deliver the read fails and count keeps its value.
    EXPECT_LT(f.ReadFile(buf, 100, 3500, &count), 0);
    EXPECT_EQ(count, -7);
    FILE* fp = tmpfile();
    EXPECT_FALSE(f.SaveFile(fp));   // the content ends before the size
    fclose(fp);
}

}  // namespace
