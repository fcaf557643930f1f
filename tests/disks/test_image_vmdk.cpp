// VMDK and VDI images made by qemu-img from a raw disk with a FAT32 partition: every
// sector read through the readers equals qemu-img's own raw conversion, and the
// partitions equal mmls's. Patched copies (versions, geometry, tables and compressed
// grains pointing outside the file, parent images) give their result codes and log
// lines without reading outside any buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Logger.h"
#include "TestSupport.h"
#include "VdiDisk.h"
#include "VirtualDisk.h"
#include "VmdkDisk.h"

namespace {

using testsupport::HaveTool;
using testsupport::Mmls;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::TempDir;
using testsupport::WriteFile;

// 64 MiB, or 131,072 sectors. The tests use that sector count as the first sector past the end.
constexpr long long kImageBytes = 64LL << 20;

using testsupport::RunOk;

// Builds the value from the highest byte down. at() throws when a field lies outside the string,
// so a patch computed from a wrong offset fails the test instead of touching other memory.
uint32_t Get32(const std::string& d, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d.at(at + static_cast<size_t>(i)));
    return v;
}
uint64_t Get64(const std::string& d, size_t at) {
    return Get32(d, at) | (static_cast<uint64_t>(Get32(d, at + 4)) << 32);
}
// Writes the low byte first, and throws through at() like the getters. The VDI cases use it too,
// since both formats are little-endian.
void VmdkPut32(std::string& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.at(at + static_cast<size_t>(i)) = static_cast<char>(v >> (8 * i));
}
void VmdkPut64(std::string& d, size_t at, uint64_t v) {
    VmdkPut32(d, at, static_cast<uint32_t>(v));
    VmdkPut32(d, at + 4, static_cast<uint32_t>(v >> 32));
}


class QuietCallBack : public ICallBack {
public:
    int notify(ENNotifyType, unsigned long long, unsigned long long, void*) override { return 0; }
};

// The engine log of one case, written to a file of its own.
class VmdkLogCapture {
public:
    // The folder belongs to the caller and has to outlive the capture, because just the path is
    // kept here.
    explicit VmdkLogCapture(const TempDir& dir) : m_path(dir.file("engine.log")) {
        // Creating the file first means Text() has something to read even when the log could not
        // be opened.
        WriteFile(m_path, "");
        WARN_W.LogClose();   // whatever an earlier test left open
        m_ok = WARN_W.LogInit(LOG_LEVEL_DEBUG, m_path.c_str(), false, true);
    }
    ~VmdkLogCapture() {
        // Closes the log if this object opened it, so a failed capture leaves somebody else's log
        // alone.
        if (m_ok) WARN_W.LogClose();
    }
    bool ok() const { return m_ok; }
    std::string Text() const { return ReadFile(m_path); }

private:
    std::string m_path;
    bool m_ok = false;
};

// One raw disk (MBR, FAT32 with files) and its conversions, made once for all tests.
class VmdkVdiImages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"qemu-img", "sfdisk", "mkfs.fat", "mcopy", "mmls"})
            if (!HaveTool(tool)) {
                // Returning here leaves s_dir null. That is harmless because SetUp skips every
                // test while s_missing is set.
                s_missing = tool;
                return;
            }
        s_dir = new TempDir();
        const std::string raw = s_dir->file("disk.raw");
        // The partition has no size given, so it takes the rest of the disk; mkfs.fat gets the
        // matching 63 MiB as 64,512 blocks of 1 KiB. One sector per cluster gives a volume this
        // small enough clusters to be a regular FAT32.
        bool ok = RunOk({"truncate", "-s", std::to_string(kImageBytes), raw}) &&
                  RunOk({"sfdisk", "-q", raw}, "label: dos\nstart=2048, type=c\n") &&
                  RunOk({"mkfs.fat", "-F", "32", "-s", "1", "-n", "IMAGES", "--offset=2048", raw,
                         std::to_string((kImageBytes - (1 << 20)) / 1024)});
        // Random contents deflate to more than a grain; text deflates well; a gap of
        // unwritten clusters stays unallocated in the sparse formats.
        const std::string random = s_dir->file("random.bin"), text = s_dir->file("text.txt");
        WriteFile(random, testsupport::RandomBytes(700000, 7));
        std::string words;
        for (int i = 0; i < 40000; ++i) words += "line " + std::to_string(i) + " of the text file\n";
        WriteFile(text, words);
        // mcopy is tried only if the disk and its file system were made, and any failure turns
        // into a skip with one message.
        ok = ok && RunOk({"mcopy", "-i", raw + "@@1M", random, text, "::"});
        if (!ok) s_missing = "a working raw image";
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override {
        if (!s_missing.empty()) GTEST_SKIP() << "needs " << s_missing;
    }

    // qemu-img convert of the raw disk with the given output options.
    static std::string Convert(const std::string& name, const std::vector<std::string>& options) {
        // Conversions are cached by name: when the output file exists, qemu-img is not run again.
        // Tests can therefore ask for the same image in any order, but a name must go with the
        // same options everywhere, or the later caller gets the earlier image.
        const std::string out = s_dir->file(name);
        std::vector<std::string> argv = {"qemu-img", "convert", "-f", "raw"};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(s_dir->file("disk.raw"));
        argv.push_back(out);
        struct stat st;
        if (stat(out.c_str(), &st) != 0) {
            EXPECT_TRUE(RunOk(argv)) << name;
        }
        return out;
    }
    // What qemu-img reads from an image.
    static std::string QemuRaw(const std::string& image) {
        // No input format is given, so qemu-img recognises it by itself. The whole raw disk is
        // returned in memory, and the conversion is repeated on every call.
        const std::string out = image + ".back.raw";
        EXPECT_TRUE(RunOk({"qemu-img", "convert", "-O", "raw", image, out}));
        return ReadFile(out);
    }
    static std::string PatchedCopy(const std::string& image, const std::string& name,
                                   const std::function<void(std::string&)>& patch) {
        // The patch works on the bytes in memory and may lengthen them, as the footer test does.
        // The source file is not written, but a copy made earlier under the same name is replaced.
        std::string data = ReadFile(image);
        patch(data);
        const std::string out = s_dir->file(name);
        WriteFile(out, data);
        return out;
    }

    static TempDir* s_dir;
    static std::string s_missing;
};

TempDir* VmdkVdiImages::s_dir = nullptr;
std::string VmdkVdiImages::s_missing;

// Reads the whole virtual disk in 1 MiB requests.
std::string ReadVmdk(CVirtualDisk& disk) {
    // Serves VMDK and VDI readers alike. The length comes from the reader, so a wrong disk size
    // shows up as a mismatch in the caller's comparison.
    const unsigned chunk = 1 << 20;
    std::string out(static_cast<size_t>(disk.GetSectorCount() * 512), '\0');
    for (size_t at = 0; at < out.size(); at += chunk) {
        const unsigned want = static_cast<unsigned>(std::min<size_t>(chunk, out.size() - at));
        const int got = disk.ReadDataEx(static_cast<long long>(at), &out[at], want, 512);
        EXPECT_EQ(got, static_cast<int>(want)) << "at byte " << at;
        // A short read ends the loop, so one bad table does not produce a failure for every
        // remaining MiB. The unread part stays zero.
        if (got != static_cast<int>(want)) break;
    }
    return out;
}

struct FormatCase {
    const char* name;
    std::vector<std::string> options;
    int kind;
};

TEST_F(VmdkVdiImages, EveryFormatReadsAsQemuAndListsThePartitionsOfMmls) {
    // Between them the cases cover plain, compressed and zeroed grains, and VDI files with blocks
    // allocated on demand or in advance.
    const FormatCase cases[] = {
        {"sparse.vmdk", {"-O", "vmdk", "-o", "subformat=monolithicSparse"}, DISK_IMAGE_VMDK},
        {"stream.vmdk", {"-O", "vmdk", "-o", "subformat=streamOptimized"}, DISK_IMAGE_VMDK},
        {"zeroed.vmdk", {"-O", "vmdk", "-o", "subformat=monolithicSparse,zeroed_grain=on"}, DISK_IMAGE_VMDK},
        {"dynamic.vdi", {"-O", "vdi"}, DISK_IMAGE_VDI},
        {"static.vdi", {"-O", "vdi", "-o", "static=on"}, DISK_IMAGE_VDI},
    };
    const auto mmls = Mmls(s_dir->file("disk.raw"));
    ASSERT_EQ(mmls.size(), 1u);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Convert(c.name, c.options);
        const std::string expected = QemuRaw(image);
        // Checked before the comparisons below, which index into expected at fixed offsets.
        ASSERT_EQ(expected.size(), static_cast<size_t>(kImageBytes));
        {
            // Detection of the format is tested on an object of its own, which is gone before the
            // real reader is made.
            CVirtualDisk probe(image);
            EXPECT_EQ(probe.GetDiskImageHeader(), c.kind);
        }
        std::unique_ptr<CVirtualDisk> disk;
        if (c.kind == DISK_IMAGE_VMDK)
            disk.reset(new CVmdkDisk(image));
        else
            disk.reset(new CVdiDisk(image));
        QuietCallBack cb;
        ASSERT_EQ(disk->LoadPartition(&cb), 0);
        ASSERT_EQ(disk->GetSectorCount(), static_cast<unsigned long long>(kImageBytes / 512));
        const std::string got = ReadVmdk(*disk);
        // EXPECT_TRUE on the comparison, because EXPECT_EQ would print two 64 MiB strings when
        // they differ.
        EXPECT_TRUE(got == expected) << "the image reads differently from qemu-img";

        // Unaligned reads across grain and block borders.
        for (long long at : {100LL, 65536LL - 50, (1LL << 20) - 300, (2LL << 20) + 65536 * 3 - 7}) {
            // Each read is longer than its distance to the next border: 50 bytes before a 64 KiB
            // grain ends, 300 before a 1 MiB block ends, and 7 before a grain border inside the
            // third MiB. The read at 100 stays in one grain but starts and ends inside a sector.
            char buf[1000];
            ASSERT_EQ(disk->ReadDataEx(at, buf, sizeof(buf), 512), 1000) << at;
            EXPECT_EQ(memcmp(buf, expected.data() + at, sizeof(buf)), 0) << at;
        }

        ASSERT_EQ(static_cast<size_t>(disk->GetPartitionCount()), mmls.size());
        for (int i = 0; i < disk->GetPartitionCount(); ++i) {
            const STPartitionInfo* info = disk->GetPartition(i)->GetPartitionInfo();
            // The start is in bytes and is divided to match the sector numbers of mmls; the length
            // is in sectors already.
            EXPECT_EQ(info->nStartOffset / 512, mmls[static_cast<size_t>(i)].start);
            EXPECT_EQ(info->nSectorCount, mmls[static_cast<size_t>(i)].length);
            EXPECT_EQ(info->eType, PARTITION_FAT32);
        }

        // A released reader answers "not open" rather than reading freed tables.
        disk->Release();
        char sector[512];
        EXPECT_EQ(disk->ReadSector(2048, sector, 1, 512), TW_ERR_IMAGE_NOT_OPEN);
        // The two calls answer differently on a closed reader: ReadSector gives an error code,
        // ReadData gives 0 bytes.
        EXPECT_EQ(disk->ReadData(0, sector, 512, 512), 0);
    }
}

TEST_F(VmdkVdiImages, VmdkFooterDescriptorAndSplitExtent) {
    const std::string stream = Convert("stream.vmdk", {"-O", "vmdk", "-o", "subformat=streamOptimized"});
    const std::string expected = QemuRaw(stream);
    // The grain directory given only by the footer, as stream writers that cannot seek
    // back leave it: the header says "at the end"; a footer marker, a copy of the header
    // and an end-of-stream marker close the file.
    auto withFooter = [](std::string& d, uint32_t markerType) {
        // The header is saved before its directory offset is overwritten. The copy appended at the
        // end therefore still has the true offset, and the header at the start does not.
        std::string header = d.substr(0, 512);
        VmdkPut64(d, 56, ~0ULL);
        // The marker is one sector: a 64-bit count of the sectors that follow, here 1, and the
        // type at byte 12. Type 3 announces a footer; the second case writes 2 to have it refused.
        std::string marker(512, '\0');
        VmdkPut64(marker, 0, 1);
        VmdkPut32(marker, 12, markerType);
        // The order matters: marker, header copy, then a zero sector as the end-of-stream marker.
        // The footer is therefore the last sector but one.
        d += marker + header + std::string(512, '\0');
    };
    {
        CVmdkDisk disk(PatchedCopy(stream, "footer.vmdk", [&](std::string& d) { withFooter(d, 3); }));
        ASSERT_EQ(disk.Open(nullptr, 0), 0);
        EXPECT_TRUE(ReadVmdk(disk) == expected);
    }
    {
        TempDir logDir;
        VmdkLogCapture log(logDir);
        CVmdkDisk disk(PatchedCopy(stream, "badfooter.vmdk", [&](std::string& d) { withFooter(d, 2); }));
        // Open answers 12 for the refused extents in these tests, and GetLastOpenError tells the
        // reason apart.
        EXPECT_EQ(disk.Open(nullptr, 0), 12);
        EXPECT_EQ(disk.GetLastOpenError(), TW_ERR_MALFORMED);
        EXPECT_FALSE(disk.IsOpen());
        if (log.ok()) {
            EXPECT_NE(log.Text().find("] bad footer\n"), std::string::npos) << log.Text();
        }
    }

    // A split image: its descriptor is refused with 12; its first extent, as a
    // ".vmwarevm" bundle holds it, reads the disk.
    const std::string descriptor = Convert("split.vmdk", {"-O", "vmdk", "-o", "subformat=twoGbMaxExtentSparse"});
    {
        CVmdkDisk disk(descriptor);
        // A descriptor is text and does not begin with an extent's magic, hence the bad-magic
        // reason.
        EXPECT_EQ(disk.Open(nullptr, 0), 12);
        EXPECT_EQ(disk.GetLastOpenError(), TW_ERR_BAD_MAGIC);
        // With a null buffer and a count of zero, the closed state still has to be the answer.
        EXPECT_EQ(disk.ReadSector(0, nullptr, 0, 512), TW_ERR_IMAGE_NOT_OPEN);
    }
    const std::string bundle = s_dir->file("Machine.vmwarevm");
    ASSERT_TRUE(RunOk({"mkdir", "-p", bundle}));
    // The 64 MiB disk fits in one extent of at most 2 GB, so this single file holds all of it. The
    // reader gets the directory's path and must find the extent inside.
    ASSERT_TRUE(RunOk({"cp", s_dir->file("split-s001.vmdk"), bundle + "/Virtual Disk-s001.vmdk"}));
    {
        CVmdkDisk disk(bundle);
        QuietCallBack cb;
        ASSERT_EQ(disk.LoadPartition(&cb), 0);
        EXPECT_EQ(disk.GetPartitionCount(), 1);
        EXPECT_TRUE(ReadVmdk(disk) == expected);
    }
    // The extent file gone, the descriptor still gives 12; a missing file gives 6.
    ASSERT_TRUE(RunOk({"rm", s_dir->file("split-s001.vmdk")}));
    CVmdkDisk again(descriptor);
    EXPECT_EQ(again.Open(nullptr, 0), 12);
    CVmdkDisk missing(s_dir->file("none.vmdk"));
    // A file that does not exist is reported by Open directly, not through the 12 used for refused
    // extents.
    EXPECT_EQ(missing.Open(nullptr, 0), TW_ERR_RAW_IMAGE_OPEN);
}

// Where the grain of virtual sector lies: the grain-table entry's file offset.
size_t GrainEntryOffset(const std::string& d, unsigned long long sector) {
    // The fields are the grain size at byte 20, the entries per table at 44 and the directory's
    // sector at 56. With 128 and 512, one table covers 65,536 sectors, so sector 2048 uses
    // directory entry 0 and table entry 16. A patch that zeroes one of these fields must not call
    // this afterwards, because they are divisors.
    const uint64_t grain = Get64(d, 20), perTable = Get32(d, 44), directory = Get64(d, 56);
    const uint32_t table = Get32(d, directory * 512 + 4 * (sector / (grain * perTable)));
    return static_cast<size_t>(table) * 512 + 4 * ((sector / grain) % perTable);
}

// An old-style (COWD) extent of 32,768 sectors with 8-sector grains: directory at sector
// 4, one grain table of 4,096 entries at sector 5, grain 1 and grain 4,095 allocated.
TEST_F(VmdkVdiImages, CowdExtentReadsThroughItsFixedGrainTables) {
    // 37 sectors hold everything before the data: the header area and directory in sectors 0 to 4,
    // and the table in sectors 5 to 36, since 4,096 entries of 4 bytes fill 32 sectors.
    std::string d(37 * 512, '\0');
    d.replace(0, 4, "COWD");
    VmdkPut32(d, 4, 1);
    VmdkPut32(d, 12, 32768);
    VmdkPut32(d, 16, 8);
    VmdkPut32(d, 20, 4);
    VmdkPut32(d, 24, 1);
    VmdkPut32(d, 4 * 512, 5);
    // The two grains sit back to back at sectors 37 and 45, though they are the second and the
    // last of the disk. A reader that ignored the table would mix them up.
    VmdkPut32(d, 5 * 512 + 4 * 1, 37);
    VmdkPut32(d, 5 * 512 + 4 * 4095, 45);
    const std::string first = testsupport::RandomBytes(4096, 1), last = testsupport::RandomBytes(4096, 2);
    d += first + last;
    const std::string path = s_dir->file("old.vmdk");
    WriteFile(path, d);
    CVmdkDisk disk(path);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    ASSERT_EQ(disk.GetSectorCount(), 32768u);
    const std::string all = ReadVmdk(disk);
    // Grains without an entry must read as zeros. Grain 1 starts at sector 8 and grain 4,095 at
    // sector 32,760, so the data ends exactly at the end of the disk.
    std::string expected(32768 * 512, '\0');
    expected.replace(8 * 512, 4096, first);
    expected.replace(4095 * 8 * 512, 4096, last);
    EXPECT_TRUE(all == expected);
}

struct VmdkPatchCase {
    const char* name;
    const char* base;                                  // "sparse.vmdk" or "stream.vmdk"
    std::function<void(std::string&)> patch;
    int openResult;                                    // 0, or 12
    int openError;                                     // GetLastOpenError when refused
    int readResult;                                    // ReadSector(2048, 1) when opened
    const char* log;
};

TEST_F(VmdkVdiImages, PatchedVmdkGivesItsCodeAndLogLine) {
    // Both base images are requested here because this test may run first or alone; the results
    // are otherwise unused.
    Convert("sparse.vmdk", {"-O", "vmdk", "-o", "subformat=monolithicSparse"});
    Convert("stream.vmdk", {"-O", "vmdk", "-o", "subformat=streamOptimized"});
    const size_t grainBytes = 128 * 512;
    // A compressed grain begins with a 12-byte marker: 8 bytes of sector number, then the data
    // size at byte 8. The grain is found through the table entry for sector 2048, the partition's
    // first sector, which certainly holds data.
    auto markerSize = [](uint32_t size) {
        return [size](std::string& d) { VmdkPut32(d, static_cast<size_t>(Get32(d, GrainEntryOffset(d, 2048))) * 512 + 8, size); };
    };
    // The numbers in the log texts follow from the patches. An entry of 0x7FFFFF00 sectors is byte
    // 1,099,511,496,704. A capacity of 2^63 - 1 sectors at 65,536 per table needs 2^47 directory
    // entries. A size of 131,061 plus the 12-byte marker is 131,073, one byte more than two
    // grains.
    const VmdkPatchCase cases[] = {
        {"version 3 without compressed grains", "sparse.vmdk", [](std::string& d) { VmdkPut32(d, 4, 3); }, 12,
         TW_ERR_UNSUPPORTED, 0, "] unsupported version 3\n"},
        {"version 4", "stream.vmdk", [](std::string& d) { VmdkPut32(d, 4, 4); }, 12, TW_ERR_UNSUPPORTED, 0,
         "] unsupported version 4\n"},
        {"bad magic", "sparse.vmdk", [](std::string& d) { d.replace(0, 4, "XDMV"); }, 12, TW_ERR_BAD_MAGIC,
         0, "] not a sparse extent"},
        {"zero grain size", "sparse.vmdk", [](std::string& d) { VmdkPut64(d, 20, 0); }, 12, TW_ERR_MALFORMED, 0,
         "] zero grain geometry: grain 0, table 512\n"},
        {"zero grain table", "stream.vmdk", [](std::string& d) { VmdkPut32(d, 44, 0); }, 12, TW_ERR_MALFORMED, 0,
         "] zero grain geometry: grain 128, table 0\n"},
        {"grain size not a power of two", "sparse.vmdk", [](std::string& d) { VmdkPut64(d, 20, 96); }, 12,
         TW_ERR_MALFORMED, 0, "] bad grain geometry: grain 96"},
        {"descriptor only", "sparse.vmdk", [](std::string& d) { VmdkPut64(d, 12, 0); }, 12, 12, 0,
         "] descriptor file without data"},
        {"directory beyond the file", "sparse.vmdk", [](std::string& d) { VmdkPut64(d, 56, 0x7FFFFFF0); }, 12,
         TW_ERR_TOO_LARGE, 0, "beyond the file\n"},
        {"capacity beyond any directory", "sparse.vmdk", [](std::string& d) { VmdkPut64(d, 12, ~0ULL >> 1); },
         12, TW_ERR_TOO_LARGE, 0, "] grain directory too large: 140737488355328 entries"},
        {"grain beyond the file", "sparse.vmdk",
         [](std::string& d) { VmdkPut32(d, GrainEntryOffset(d, 2048), 0x7FFFFF00); }, 0, 0, TW_ERR_IO,
         "] grain at 1099511496704 unreadable (sector 2048)\n"},
        {"compressed grain beyond the file", "stream.vmdk",
         [](std::string& d) { VmdkPut32(d, GrainEntryOffset(d, 2048), 0x7FFFFF00); }, 0, 0, TW_ERR_IO,
         "] compressed grain at 1099511496704 unreadable\n"},
        {"compressed size 0", "stream.vmdk", markerSize(0), 0, 0, TW_ERR_MALFORMED, ": bad size 0 ("},
        {"compressed size past the file", "stream.vmdk", markerSize(0xFFFFFFF0u), 0, 0, TW_ERR_MALFORMED,
         ": bad size 4294967280 ("},
        {"compressed size past two grains", "stream.vmdk", markerSize(2 * grainBytes - 11), 0, 0,
         TW_ERR_MALFORMED, ": bad size 131061 ("},
        {"compressed data damaged", "stream.vmdk",
         [](std::string& d) {
             const size_t at = static_cast<size_t>(Get32(d, GrainEntryOffset(d, 2048))) * 512;
             // The overwrite starts at byte 12, behind the marker, so the size stays believable
             // and the failure has to come from inflating the data.
             for (size_t i = 12; i < 40; ++i) d.at(at + i) = static_cast<char>(0xA5);
         },
         0, 0, TW_ERR_MALFORMED, "] compressed grain at "},
    };
    for (const VmdkPatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir logDir;
        const std::string image = PatchedCopy(s_dir->file(c.base), std::string("patched-") + c.base, c.patch);
        VmdkLogCapture log(logDir);
        ASSERT_TRUE(log.ok()) << "the engine log is held elsewhere";
        CVmdkDisk disk(image);
        // An ASSERT, because the branch below depends on it. A refused image must look empty and
        // closed, while an opened one must fail just in the patched grain.
        ASSERT_EQ(disk.Open(nullptr, 0), c.openResult);
        if (c.openResult != 0) {
            EXPECT_EQ(disk.GetLastOpenError(), c.openError);
            EXPECT_FALSE(disk.IsOpen());
            EXPECT_EQ(disk.GetSectorCount(), 0u);
        } else {
            std::vector<char> sector(512);
            EXPECT_EQ(disk.ReadSector(2048, sector.data(), 1, 512), c.readResult);
            // The sector before lies in another grain and still reads.
            EXPECT_EQ(disk.ReadSector(0, sector.data(), 1, 512), 512);
        }
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
    }

    // With zeroed-grain entries allowed, an entry of 1 is a grain of zeros.
    {
        CVmdkDisk zeroed(PatchedCopy(s_dir->file("sparse.vmdk"), "zero-grain.vmdk", [](std::string& d) {
            // The flag is needed for the meaning of the value: with bit 4 set an entry of 1 stands
            // for a grain of zeros, without it the entry would be read as sector 1.
            VmdkPut32(d, 8, Get32(d, 8) | 4);
            VmdkPut32(d, GrainEntryOffset(d, 2048), 1);
        }));
        ASSERT_EQ(zeroed.Open(nullptr, 0), 0);
        // Sector 2048 is the start of grain 16, so 128 sectors are exactly that grain. The 'x'
        // fill proves that the zeros were written by the read.
        std::vector<char> grain(128 * 512, 'x');
        EXPECT_EQ(zeroed.ReadSector(2048, grain.data(), 128, 512), 128 * 512);
        EXPECT_EQ(grain, std::vector<char>(128 * 512, '\0'));
    }

    // A sector past the extent, and a directory entry pointing past the file (its
    // grains read as zeros, with a log line).
    TempDir logDir;
    VmdkLogCapture log(logDir);
    CVmdkDisk disk(PatchedCopy(s_dir->file("sparse.vmdk"), "gd.vmdk", [](std::string& d) {
        // Replaces the first directory entry, whose table covers sectors 0 to 65,535 and so
        // includes sector 2048.
        VmdkPut32(d, Get64(d, 56) * 512, 0x7FFFFF00);
    }));
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    std::vector<char> sector(512, 'x');
    EXPECT_EQ(disk.ReadSector(kImageBytes / 512, sector.data(), 1, 512), TW_ERR_IO);
    // An unreadable table is handled differently from an unreadable grain: the read succeeds with
    // zeros, and the log line is the one sign of the damage.
    EXPECT_EQ(disk.ReadSector(2048, sector.data(), 1, 512), 512);
    EXPECT_EQ(sector, std::vector<char>(512, '\0'));
    if (log.ok()) {
        EXPECT_NE(log.Text().find("] sector 131072 beyond the extents (131072 sectors)\n"), std::string::npos);
        EXPECT_NE(log.Text().find("] grain table at 1099511496704 unreadable\n"), std::string::npos);
    }
}

struct VdiCase {
    const char* name;
    std::function<void(std::string&)> patch;
    // For VDI the reason is the return value of Open itself, so there is no separate error column
    // as for VMDK.
    int openResult;
    int readResult;          // ReadSector(2048, 1) when opened
    const char* log;
};

TEST_F(VmdkVdiImages, PatchedVdiGivesItsCodeAndLogLine) {
    const std::string dynamic = Convert("dynamic.vdi", {"-O", "vdi"});
    const std::string expected = QemuRaw(dynamic);
    // Block 1 holds the FAT32 boot sector (sector 2048).
    auto blockEntry = [](std::string& d, uint32_t value) { VmdkPut32(d, Get32(d, 340) + 4, value); };
    // Several texts can be checked by hand: 65 MiB needs more than the 64 blocks of 1 MiB, and
    // block 524,287 times 1 MiB plus the data offset of 1,024 is byte 549,754,766,336. An entry of
    // 0xFFFFFFFE marks a block of zeros that takes no room in the file. In the last case an empty
    // log text matches anything.
    const VdiCase cases[] = {
        {"parent uuid", [](std::string& d) { d.at(440 + 5) = 1; }, TW_ERR_UNSUPPORTED, 0,
         "] parent uuid != 0, unsupported\n\n"},
        {"link uuid", [](std::string& d) { d.at(424) = 1; }, TW_ERR_UNSUPPORTED, 0,
         "] link uuid != 0, unsupported\n\n"},
        {"signature", [](std::string& d) { VmdkPut32(d, 64, 0xBEDA1070); }, TW_ERR_BAD_MAGIC, 0,
         "] bad vdi signature beda1070\n\n"},
        {"version", [](std::string& d) { VmdkPut32(d, 68, 0x00010002); }, TW_ERR_UNSUPPORTED, 0,
         "] unsupported version 1.2\n\n"},
        {"block size 0", [](std::string& d) { VmdkPut32(d, 376, 0); }, TW_ERR_UNSUPPORTED, 0,
         "] unsupported block size 0 B\n\n"},
        {"sector size", [](std::string& d) { VmdkPut32(d, 360, 4096); }, TW_ERR_UNSUPPORTED, 0,
         "] unsupported sector size 4096 B\n\n"},
        {"data offset", [](std::string& d) { VmdkPut32(d, 344, 0x201); }, TW_ERR_UNSUPPORTED, 0,
         "] unsupported data offset 0x201 B\n\n"},
        {"disk larger than its blocks", [](std::string& d) { VmdkPut64(d, 368, 65LL << 20); },
         TW_ERR_UNSUPPORTED, 0, "] 64 blocks hold less than the disk size"},
        {"block map larger than the file", [](std::string& d) { VmdkPut32(d, 384, 0xFFFFFFFF); },
         TW_ERR_TOO_LARGE, 0, "] block map of 4294967295 entries at 0x200 beyond the file\n"},
        {"block beyond the file", [&](std::string& d) { blockEntry(d, 0x7FFFF); }, 0, TW_ERR_IO,
         "] block 524287 at 549754766336 unreadable (sector 2048)\n"},
        {"zero block", [&](std::string& d) { blockEntry(d, 0xFFFFFFFE); }, 0, 512, ""},
    };
    for (const VdiCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir logDir;
        // The same file name serves all cases, so each round replaces the image of the one before.
        const std::string image = PatchedCopy(dynamic, "patched.vdi", c.patch);
        VmdkLogCapture log(logDir);
        ASSERT_TRUE(log.ok()) << "the engine log is held elsewhere";
        CVdiDisk disk(image);
        ASSERT_EQ(disk.Open(nullptr, 0), c.openResult);
        if (c.openResult != 0) {
            EXPECT_FALSE(disk.IsOpen());
            EXPECT_EQ(disk.GetSectorCount(), 0u);
        } else {
            std::vector<char> sector(512, 'x');
            EXPECT_EQ(disk.ReadSector(2048, sector.data(), 1, 512), c.readResult);
            // Sector 2047 is the last one of block 0, next to the patched block. It must still
            // read, which shows that the damage stays within one block.
            EXPECT_EQ(disk.ReadSector(2047, sector.data(), 1, 512), 512);
        }
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
    }

    // A zero block reads as 2,048 zero sectors, its neighbours unchanged; a sector past
    // the block map fails.
    CVdiDisk disk(PatchedCopy(dynamic, "zero.vdi", [&](std::string& d) { blockEntry(d, 0xFFFFFFFE); }));
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    // Reading the whole disk catches an effect on distant blocks, which the single-sector reads
    // above would miss.
    std::string got = ReadVmdk(disk);
    ASSERT_EQ(got.size(), expected.size());
    // Block 1 covers the second MiB, so zeros are expected there and qemu-img's bytes before and
    // after it. The original block holds the FAT32 boot sector, so the zeros cannot come from the
    // source data.
    EXPECT_EQ(got.substr(1 << 20, 1 << 20), std::string(1 << 20, '\0'));
    EXPECT_TRUE(got.substr(0, 1 << 20) == expected.substr(0, 1 << 20));
    EXPECT_TRUE(got.substr(2 << 20) == expected.substr(2 << 20));
    char sector[512];
    // Sector 131,072 would belong to block 64, one past the last entry of the 64-block map.
    EXPECT_EQ(disk.ReadSector(kImageBytes / 512, sector, 1, 512), TW_ERR_IO);
}

}  // namespace
