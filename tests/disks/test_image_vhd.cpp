// The VHD and VHDX readers against qemu-img: a raw image holding an MBR and a FAT32
// volume with files is converted to a dynamic VHD, a fixed VHD and a VHDX; every sector
// read through the reader must equal qemu-img's own raw conversion of the same file, and
// the partitions listed must be those mmls lists. Patched copies give the readers' error
// codes and log lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "ComFun.h"
#include "Logger.h"
#include "TestSupport.h"
#include "VhdDisk.h"
#include "VhdxDisk.h"

namespace {

using testsupport::Extent;
using testsupport::HaveTool;
using testsupport::Mmls;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::TempDir;
using testsupport::WriteFile;

// The type is long long so that products such as 4095 * kVhdMiB, 4,293,918,720, are computed in 64
// bits; as an int the multiplication would overflow.
constexpr long long kVhdMiB = 1024 * 1024;

using testsupport::RunOk;

// LoadPartition is handed one of these wherever partitions are listed. Its answer is 0 to every
// notification, so progress reports have no effect on a test.
class VhdNullCallBack : public ICallBack {
public:
    int notify(ENNotifyType, unsigned long long, unsigned long long, void*) override { return 0; }
};

// Engine log lines written while the object lives.
class VhdLogCapture {
public:
    // m_dir is declared before m_path, so the folder exists when the initializer asks it for a
    // file name. Swapping the two members would use m_dir before it is constructed. A failed
    // LogInit is kept in m_ok, and the tests assert ok() before they rely on the text.
    VhdLogCapture() : m_path(m_dir.file("engine.log")) {
        m_ok = WARN_W.LogInit(LOG_LEVEL_DEBUG, m_path.c_str(), false, true);
    }
    // The body runs before the members are destroyed, so the log is closed while its folder object
    // still exists.
    ~VhdLogCapture() { WARN_W.LogClose(); }
    bool ok() const { return m_ok; }
    // Reads the file as it stands now, with the log still open. A caller that needs the text after
    // the capture ends must copy it first, as the patched-copy test does.
    std::string Text() const { return ReadFile(m_path); }

private:
    TempDir m_dir;
    std::string m_path;
    bool m_ok = false;
};

// ---------------------------------------------------------------------------------
// Byte patches of a copy of an image.

std::string ReadAt(const std::string& path, long long offset, size_t length) {
    // The result may be shorter than asked: a file that cannot be opened gives an empty string,
    // and a read that crosses the end gives just the bytes found. Where the length matters the
    // caller compares size() before indexing.
    std::string out(length, '\0');
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return std::string();
    size_t got = fseeko(f, offset, SEEK_SET) == 0 ? fread(&out[0], 1, length, f) : 0;
    fclose(f);
    out.resize(got);
    return out;
}

// Mode "r+b" overwrites bytes in place and keeps the rest of the file, where "wb" would truncate
// it. Writing past the end makes the file longer. A failed ASSERT returns from this function
// alone, so callers carry on unless they test HasFatalFailure.
void WriteAt(const std::string& path, long long offset, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(fseeko(f, offset, SEEK_SET), 0);
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    // Closing flushes the buffered bytes, so the next ReadAt or a reader opening the same path
    // sees the patch.
    fclose(f);
}

// VHD structures store integers with the high byte first: 0x00300000, the 3 MiB block size of one
// case, becomes 00 30 00 00.
std::string BE32Bytes(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    return s;
}

// VHDX fields are little-endian and of several sizes, so the width is a parameter: LEBytes(2, 4)
// gives 02 00 00 00. Bytes of v above the width are dropped. The width must not exceed 8, since a
// shift by 64 bits is undefined.
std::string LEBytes(uint64_t v, int width) {
    std::string s(static_cast<size_t>(width), '\0');
    for (int i = 0; i < width; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

// The pointer refers to the string's own buffer. Passing a temporary, as in LE64(U(ReadAt(...))),
// works because the temporary lives until the whole expression ends; storing the pointer would
// leave it dangling.
const unsigned char* U(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// The on-disk bytes of a GUID ("XXXXXXXX-XXXX-..."): first three fields little-endian.
std::string GuidBytes(const char* text) {
    // The dashes are dropped and the remaining 32 digits are parsed in pairs. A text with fewer
    // digits makes substr or stoul throw, so a mistyped constant fails loudly.
    std::string hex;
    for (const char* p = text; *p; ++p)
        if (*p != '-') hex += *p;
    unsigned char v[16];
    for (int i = 0; i < 16; ++i) v[i] = static_cast<unsigned char>(std::stoul(hex.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16));
    // Reverses the first field of four bytes and the next two of two bytes; the last eight stay in
    // order. 2DC27766-F623-4200-9D64-... therefore becomes 66 77 C2 2D, 23 F6, 00 42, 9D 64 and so
    // on.
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string out(16, '\0');
    for (int i = 0; i < 16; ++i) out[static_cast<size_t>(i)] = static_cast<char>(v[order[i]]);
    return out;
}

// The first two GUIDs are looked up in the region table, the other three in the metadata table.
// They are kept as text and go through GuidBytes whenever a table is searched or an entry is
// written.
const char kBatGuid[] = "2DC27766-F623-4200-9D64-115E9BFD4A08";
const char kMetadataGuid[] = "8B7CA206-4790-4B9A-B8FE-575F050F886E";
const char kFileParametersGuid[] = "CAA16737-FA36-4D43-B3B6-33F0AA44E76B";
const char kVirtualSizeGuid[] = "2FA54224-CD1B-4876-B211-5DBED83BF4B8";
const char kParentLocatorGuid[] = "A8D35F2D-B30B-454D-ABF7-D3D84834AB0C";
// Location of the first region table. VHDX keeps a second copy at 256 KiB, which no patch here
// changes.
constexpr long long kRegionTableAt = 192 * 1024;

// Recomputes the CRC-32C of a VHDX header (4 KiB) or region table (64 KiB) at offset.
void FixVhdxChecksum(const std::string& path, long long offset, size_t size) {
    // Call this after the patch, with the exact size the checksum covers. The CRC is defined over
    // the block with its own field, bytes 4 to 7, set to zero; that is done in the local copy, and
    // the four result bytes are then written back to the file.
    std::string block = ReadAt(path, offset, size);
    // Stops on a file too short for the block, before block[4] is touched.
    ASSERT_EQ(block.size(), size);
    memset(&block[4], 0, 4);
    WriteAt(path, offset + 4, LEBytes(crc32c(0xFFFFFFFFu, U(block), block.size()), 4));
}

// Byte offset in the file of the region table entry for guid; -1 when absent.
long long VhdxRegionEntry(const std::string& path, const char* guid) {
    // The table has a 16-byte head with the entry count at byte 8, then 32-byte entries that begin
    // with the GUID. The returned position lets callers reach the region's file offset at +16 and
    // its length at +24.
    std::string table = ReadAt(path, kRegionTableAt, 64 * 1024);
    if (table.size() < 64 * 1024) return -1;
    const std::string g = GuidBytes(guid);
    // The second bound keeps the search inside the 64 KiB read even when the stored count is
    // nonsense: 16 + 2047 * 32 = 65,520 bytes.
    for (uint32_t i = 0; i < LE32(U(table, 8)) && i < 2047; ++i)
        if (table.compare(16 + i * 32, 16, g) == 0) return kRegionTableAt + 16 + i * 32;
    return -1;
}

// Follows the entry to the 64-bit file offset stored 16 bytes into it, and passes on -1 when the
// region is not listed.
long long VhdxRegionOffset(const std::string& path, const char* guid) {
    long long entry = VhdxRegionEntry(path, guid);
    return entry < 0 ? -1 : static_cast<long long>(LE64(U(ReadAt(path, entry + 16, 8))));
}

// Byte offset in the file of the metadata table entry for guid; -1 when absent.
long long VhdxItemEntry(const std::string& path, const char* guid) {
    // Takes two hops, from the region table to the metadata region and then through the table at
    // that region's start. Here the head is 32 bytes and the count is a 16-bit value at byte 10,
    // so 2047 entries end exactly at 64 KiB.
    long long region = VhdxRegionOffset(path, kMetadataGuid);
    if (region < 0) return -1;
    std::string table = ReadAt(path, region, 64 * 1024);
    const std::string g = GuidBytes(guid);
    for (unsigned i = 0; i < LE16(U(table, 10)) && i < 2047; ++i)
        if (table.compare(32 + i * 32, 16, g) == 0) return region + 32 + i * 32;
    return -1;
}

// Byte offset in the file of an item's value.
long long VhdxItemValue(const std::string& path, const char* guid) {
    // The offset stored in an item's entry counts from the start of the metadata region, not of
    // the file, so the region's offset is added. With a region at 3 MiB, an item offset of 65,536
    // gives 3,211,264.
    long long entry = VhdxItemEntry(path, guid);
    if (entry < 0) return -1;
    return VhdxRegionOffset(path, kMetadataGuid) + LE32(U(ReadAt(path, entry + 16, 4)));
}

// ---------------------------------------------------------------------------------
// The images, made once for the whole suite.

enum ImageKind { VHD_DYNAMIC, VHD_FIXED, VHDX };

// Every file named here lies in dir. A non-empty skip is the sign that some paths may be missing,
// and SetUp checks it before a test body can use them.
struct Images {
    TempDir dir;
    std::string raw;                 // the source raw image
    std::string image[3];            // indexed by ImageKind
    std::string reference[3];        // qemu-img's raw conversion of each
    std::string skip;                // why the suite cannot run
};

// The two parameterized fixtures inherit the set-up and tear-down of VhdImages, so this pointer is
// filled and cleared once for each of the three suites. It is null between them.
Images* g_images = nullptr;

// Indexed by ImageKind. qemu-img calls VHD "vpc" for both layouts; the subformat option tells
// dynamic from fixed.
const char* kQemuFormat[3] = {"vpc", "vpc", "vhdx"};

std::unique_ptr<CVirtualDisk> MakeReader(ImageKind kind, const std::string& path) {
    if (kind == VHDX) return std::unique_ptr<CVirtualDisk>(new CVhdxDisk(path));
    return std::unique_ptr<CVirtualDisk>(new CVhdDisk(path));
}


class VhdImages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Allocated before the tools are looked for, so that the reason for skipping has a place
        // to be stored.
        g_images = new Images;
        for (const char* tool : {"qemu-img", "sfdisk", "mkfs.fat", "mcopy", "mmls"})
            if (!HaveTool(tool)) {
                g_images->skip = std::string(tool) + " is not installed";
                return;
            }
        Images& im = *g_images;
        im.raw = im.dir.file("disk.raw");
        const std::string a = im.dir.file("a.bin"), b = im.dir.file("b.txt");
        // Random bytes force blocks to be allocated in the sparse formats, while the rest of the
        // disk is left mostly empty. Both kinds of block are needed by the block-map tests.
        WriteFile(a, testsupport::RandomBytes(700 * 1024, 7));
        WriteFile(b, std::string(5000, 'x') + "end\n");
        // The sizes must agree. The partition starts at sector 2048, which is the 1 MiB given to
        // mcopy, and its 110,592 sectors are 54 MiB, the 55,296 KiB given to mkfs.fat. It ends at
        // 55 MiB, so the last 9 MiB of the raw disk belong to no partition.
        bool ok = RunOk({"truncate", "-s", "64M", im.raw}) &&
                  RunOk({"sfdisk", "-q", im.raw}, "label: dos\nstart=2048, size=110592, type=c\n") &&
                  RunOk({"mkfs.fat", "-F", "32", "-n", "VHDVOL", "--offset=2048", im.raw, "55296"}) &&
                  RunOk({"mcopy", "-i", im.raw + "@@1M", a, b, "::"});
        const std::vector<std::string> options[3] = {
            {"-o", "subformat=dynamic"}, {"-o", "subformat=fixed"}, {}};
        const char* names[3] = {"dynamic.vhd", "fixed.vhd", "disk.vhdx"};
        // The loop ends at the first failed command, and the remaining paths may stay empty; skip
        // is then set below.
        for (int k = 0; ok && k < 3; ++k) {
            im.image[k] = im.dir.file(names[k]);
            im.reference[k] = im.image[k] + ".raw";
            std::vector<std::string> argv = {"qemu-img", "convert", "-f", "raw", "-O", kQemuFormat[k]};
            argv.insert(argv.end(), options[k].begin(), options[k].end());
            argv.insert(argv.end(), {im.raw, im.image[k]});
            // The reference comes from converting the image back, not from the raw source. A VHD's
            // size follows its cylinder, head and sector geometry, so it can be larger than the 64
            // MiB that went in.
            ok = RunOk(argv) &&
                 RunOk({"qemu-img", "convert", "-f", kQemuFormat[k], "-O", "raw", im.image[k], im.reference[k]});
        }
        if (!ok) im.skip = "the images could not be made";
    }
    static void TearDownTestSuite() {
        delete g_images;
        g_images = nullptr;
    }
    // Skipping in SetUp keeps gtest from running the test body, so no test has to check for the
    // tools itself.
    void SetUp() override {
        if (!g_images->skip.empty()) GTEST_SKIP() << g_images->skip;
    }

    // A copy of an image of the suite in the test's own folder.
    std::string Copy(ImageKind kind, const std::string& name) {
        // The copy goes to the test's own m_dir, so a patch cannot reach the shared image.
        // EXPECT_TRUE is used because the function returns a value, which the ASSERT macros do not
        // allow.
        std::string path = m_dir.file(name);
        EXPECT_TRUE(RunOk({"cp", "--sparse=always", g_images->image[kind], path}));
        return path;
    }

    TempDir m_dir;
};

// ---------------------------------------------------------------------------------

class VhdFormats : public VhdImages, public ::testing::WithParamInterface<ImageKind> {};

TEST_P(VhdFormats, EverySectorEqualsQemuAndPartitionsEqualMmls) {
    const ImageKind kind = GetParam();
    const std::string& reference = g_images->reference[kind];
    // The reader is held through its base class, so one body covers the three formats. The derived
    // type is needed only for the block size further down.
    std::unique_ptr<CVirtualDisk> disk = MakeReader(kind, g_images->image[kind]);
    VhdNullCallBack cb;
    ASSERT_EQ(disk->LoadPartition(&cb), 0);
    ASSERT_TRUE(disk->IsOpen());

    // Size and every sector, in 1 MiB reads through the engine's byte reader.
    const std::string expected = ReadFile(reference);
    ASSERT_EQ(disk->GetSectorCount() * 512, expected.size());
    std::vector<unsigned char> got(kVhdMiB);
    for (size_t at = 0; at < expected.size(); at += got.size()) {
        // The last request is shortened when the disk size is not a whole number of MiB, which VHD
        // geometry allows.
        const unsigned length = static_cast<unsigned>(std::min<size_t>(got.size(), expected.size() - at));
        ASSERT_EQ(disk->ReadDataEx(static_cast<long long>(at), got.data(), length, 512), static_cast<int>(length))
            << "at " << at;
        // Asserts instead of expecting, so a wrong block map reports its first bad MiB and not one
        // failure for each that follows.
        ASSERT_EQ(memcmp(got.data(), expected.data() + at, length), 0) << "differs in the MiB at " << at;
    }

    // Unaligned spans across block boundaries and 4 KiB sector units.
    unsigned blockSize = kind == VHDX ? static_cast<CVhdxDisk*>(disk.get())->GetContext().nBlockSize
                                      : static_cast<CVhdDisk*>(disk.get())->GetContext().nBlockSize;
    // A fixed VHD stores its data as one run without a block table, so 2 MiB is taken to place the
    // same kind of offsets.
    if (kind == VHD_FIXED) blockSize = 2 * kVhdMiB;
    // The first span takes 700 bytes from block 0 and 4,300 from block 1; the second takes a
    // single byte from block 2 and the rest from block 3. The third starts 57 bytes into sector
    // 24, with no block border near.
    for (long long at : {static_cast<long long>(blockSize) - 700, 3LL * blockSize - 1, 12345LL}) {
        std::vector<unsigned char> span(5000);
        ASSERT_EQ(disk->ReadDataEx(at, span.data(), 5000, 512), 5000) << at;
        EXPECT_EQ(memcmp(span.data(), expected.data() + at, 5000), 0) << at;
    }
    std::vector<unsigned char> units(3 * 4096);
    // The sector number counts in units of the last argument: 257 * 4096 is byte 1,052,672, which
    // is 4 KiB past the start of the partition.
    ASSERT_EQ(disk->ReadSector(257, units.data(), 3, 4096), 3 * 4096);
    EXPECT_EQ(memcmp(units.data(), expected.data() + 257 * 4096, units.size()), 0);

    // The partitions mmls finds on the raw image.
    const std::vector<Extent> mmls = Mmls(g_images->raw);
    // Checked with ASSERT because the loop indexes the mmls list by the reader's partition number.
    ASSERT_EQ(disk->GetPartitionCount(), static_cast<int>(mmls.size()));
    for (int i = 0; i < disk->GetPartitionCount(); ++i) {
        STPartitionInfo* info = disk->GetPartition(i)->GetPartitionInfo();
        // The reader gives the start in bytes and the length in sectors, while mmls gives both in
        // sectors, so just the start is divided.
        EXPECT_EQ((Extent{info->nStartOffset / 512, info->nSectorCount}), mmls[static_cast<size_t>(i)]);
        EXPECT_EQ(info->eType, PARTITION_FAT32);
        EXPECT_STREQ(info->szVolumeLabel, "VHDVOL");
    }

    // Released: the tables are gone and reads answer "not open".
    disk->Release();
    EXPECT_FALSE(disk->IsOpen());
    EXPECT_EQ(disk->ReadSector(0, got.data(), 1, 512), TW_ERR_IMAGE_NOT_OPEN);
}

// gtest builds test names from this text, so it holds letters only and differs for each kind. The
// array follows the order of ImageKind.
std::string FormatName(const ::testing::TestParamInfo<ImageKind>& info) {
    static const char* const names[] = {"DynamicVhd", "FixedVhd", "Vhdx"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Qemu, VhdFormats, ::testing::Values(VHD_DYNAMIC, VHD_FIXED, VHDX), FormatName);

// ---------------------------------------------------------------------------------
// Patched copies: each opens with its code and says why in the log.

struct VhdPatchCase {
    const char* name;
    ImageKind kind;
    // Receives the path of a private copy and edits the file in place. It may raise a fatal
    // failure, which the test checks right after the call.
    std::function<void(const std::string&)> patch;
    int open;            // LoadPartition's result
    // Searched for as a substring of the log. An empty string is found in any text, so a case with
    // "" makes no claim about what was logged.
    const char* log;     // text of the line logged
};

// Test output names a case by its name, not by its bytes.
void PrintTo(const VhdPatchCase& c, std::ostream* out) { *out << c.name; }

// The footer's offset in the file and the dynamic header's offset of a VHD.
long long VhdFooterAt(ImageKind kind, const std::string& path) {
    // A dynamic VHD starts with a copy of its footer, and that copy is the one patched. A fixed
    // VHD has the footer just in its last 512 bytes. When stat fails the answer is -1.
    if (kind == VHD_DYNAMIC) return 0;
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) - 512 : -1;
}
// The footer's data offset, a big-endian 64-bit value at byte 16, locates the dynamic header.
// Reading it from byte 16 of the file works for a dynamic image alone, because there the footer
// copy comes first.
long long VhdDynamicHeaderAt(const std::string& path) { return static_cast<long long>(BE64(U(ReadAt(path, 16, 8)))); }

// Sets a footer field and keeps the checksum right, so that only the field matters.
void SetFooterField(ImageKind kind, const std::string& path, size_t at, const std::string& bytes) {
    const long long footerAt = VhdFooterAt(kind, path);
    WriteAt(path, footerAt + static_cast<long long>(at), bytes);
    std::string footer = ReadAt(path, footerAt, 512);
    uint32_t sum = 0;
    // The VHD checksum is the one's complement of the sum of all footer bytes except its own four
    // at 64 to 67. The cast to unsigned char matters where char is signed: a byte such as 0xFF
    // would otherwise be added as -1.
    for (size_t i = 0; i < 512; ++i)
        if (i < 64 || i >= 68) sum += static_cast<unsigned char>(footer[i]);
    WriteAt(path, footerAt + 64, BE32Bytes(~sum));
}

// Writes a log GUID into the current (or the older) header of the VHDX at path.
void SetVhdxLogGuid(const std::string& path, bool current) {
    const uint64_t first = LE64(U(ReadAt(path, 64 * 1024 + 8, 8)));
    const uint64_t second = LE64(U(ReadAt(path, 128 * 1024 + 8, 8)));
    // Each header holds a sequence number at byte 8, and the higher one marks the current header.
    const bool secondIsCurrent = second > first;
    // The comparison picks the second header when it has the wanted role. If it is the newer one,
    // current = true gives 128 KiB and false gives 64 KiB; if the first is newer, the answers
    // swap.
    const long long at = (secondIsCurrent == current ? 128 : 64) * 1024;
    WriteAt(path, at + 48, GuidBytes("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"));
    // Without a matching checksum the header would count as damaged, and the reader would never
    // look at its log GUID.
    FixVhdxChecksum(path, at, 4096);
}

// The file offset of BAT entry index of the VHDX at path.
long long VhdxBatEntryAt(const std::string& path, unsigned index) {
    // The index is the position in the table, with sector-bitmap entries counted. Below the first
    // chunk's end it equals the block number.
    return VhdxRegionOffset(path, kBatGuid) + 8LL * index;
}

// The entry is replaced whole, state bits and offset together. The block table carries no
// checksum, so nothing else needs updating.
void SetVhdxBlockEntry(const std::string& path, unsigned index, uint64_t entry) {
    WriteAt(path, VhdxBatEntryAt(path, index), LEBytes(entry, 8));
}

std::vector<VhdPatchCase> PatchCases() {
    // Builds a patch that writes one big-endian field of the dynamic header and leaves that
    // header's own checksum stale; the cases expect the message about the field all the same.
    // Values are captured by copy because the patch runs long after this function has returned.
    auto vhdHeaderField = [](size_t at, uint32_t v) {
        return [at, v](const std::string& p) { WriteAt(p, VhdDynamicHeaderAt(p) + static_cast<long long>(at), BE32Bytes(v)); };
    };
    // Builds a patch for the value of a metadata item. The GUID pointer is captured as it is,
    // which holds because the GUID arrays exist for the whole run.
    auto vhdxItem = [](const char* guid, uint64_t v, int width) {
        return [guid, v, width](const std::string& p) { WriteAt(p, VhdxItemValue(p, guid), LEBytes(v, width)); };
    };
    // Byte strings with embedded zeros are built with an explicit length, since otherwise they
    // would end at the first zero. The 3 MiB block sizes probe values that are not zero but not a
    // power of two either. The virtual size of 1 << 50 keeps the existing block table and asks for
    // far more blocks than it holds.
    return {
        {"VhdFooterChecksum", VHD_DYNAMIC,
         [](const std::string& p) {
             // Byte 67 is the last of the four checksum bytes. XOR with a non-zero value is sure
             // to change it, whatever it was. Open still succeeds, so a wrong footer checksum is
             // reported and tolerated.
             std::string b = ReadAt(p, 67, 1);
             WriteAt(p, 67, std::string(1, static_cast<char>(b[0] ^ 0x5A)));
         },
         0, "The header checksum of '"},
        {"FixedVhdFooterChecksum", VHD_FIXED,
         [](const std::string& p) {
             long long at = VhdFooterAt(VHD_FIXED, p) + 67;
             std::string b = ReadAt(p, at, 1);
             WriteAt(p, at, std::string(1, static_cast<char>(b[0] ^ 0x5A)));
         },
         0, "The header checksum of '"},
        {"VhdDifferencing", VHD_DYNAMIC, [](const std::string& p) { SetFooterField(VHD_DYNAMIC, p, 60, BE32Bytes(4)); },
         TW_ERR_UNSUPPORTED, "is a differencing image"},
        {"FixedVhdDifferencing", VHD_FIXED, [](const std::string& p) { SetFooterField(VHD_FIXED, p, 60, BE32Bytes(4)); },
         TW_ERR_UNSUPPORTED, "is a differencing image"},
        {"VhdNoFooter", VHD_FIXED, [](const std::string& p) { WriteAt(p, VhdFooterAt(VHD_FIXED, p), "nothere!"); },
         TW_ERR_BAD_MAGIC, "has no footer"},
        {"VhdShorterThanFooter", VHD_FIXED, [](const std::string& p) { ASSERT_EQ(truncate(p.c_str(), 300), 0); },
         TW_ERR_MALFORMED, "is too short for a footer"},
        {"VhdGeometryTooLarge", VHD_FIXED,
         [](const std::string& p) { SetFooterField(VHD_FIXED, p, 56, std::string("\xFF\xFF\xFF\xFF", 4)); },
         TW_ERR_TOO_LARGE, "is too large"},
        {"VhdNoDynamicHeader", VHD_DYNAMIC, [](const std::string& p) { WriteAt(p, VhdDynamicHeaderAt(p), "cxdense!"); },
         TW_ERR_MALFORMED, "has no dynamic header"},
        {"VhdDataOffsetPastEnd", VHD_DYNAMIC,
         [](const std::string& p) { SetFooterField(VHD_DYNAMIC, p, 16, std::string("\x7F\0\0\0\0\0\0\0", 8)); },
         TW_ERR_MALFORMED, "has no dynamic header"},
        {"VhdZeroBlockSize", VHD_DYNAMIC, vhdHeaderField(32, 0), TW_ERR_MALFORMED, "invalid block size 0"},
        {"VhdOddBlockSize", VHD_DYNAMIC, vhdHeaderField(32, 3 * kVhdMiB), TW_ERR_MALFORMED, "invalid block size"},
        {"VhdBatLargerThanFile", VHD_DYNAMIC, vhdHeaderField(28, 0x7FFFFFFF), TW_ERR_MALFORMED,
         "runs past the end of the file"},
        {"VhdBatEntriesOverflowInt", VHD_DYNAMIC, vhdHeaderField(28, 0xFFFFFFFF), TW_ERR_MALFORMED,
         "runs past the end of the file"},

        {"VhdxEqualSequenceNumbers", VHDX,
         [](const std::string& p) {
             // Copying the first header's sequence number into the second makes a tie. Both
             // checksums are then made right, so the tie is the one thing left to refuse.
             WriteAt(p, 128 * 1024 + 8, ReadAt(p, 64 * 1024 + 8, 8));
             FixVhdxChecksum(p, 64 * 1024, 4096);
             FixVhdxChecksum(p, 128 * 1024, 4096);
         },
         TW_ERR_MALFORMED, "both headers of '"},
        // A log GUID in the current header: writes may be waiting in the log.
        {"VhdxLogNotEmpty", VHDX,
         [](const std::string& p) { SetVhdxLogGuid(p, true); },
         TW_ERR_UNSUPPORTED, "has a log that is not empty"},
        // Only the older header has one: the current header's log is empty.
        {"VhdxLogInOlderHeader", VHDX, [](const std::string& p) { SetVhdxLogGuid(p, false); }, 0, ""},
        {"VhdxOneHeaderDamaged", VHDX, [](const std::string& p) { WriteAt(p, 64 * 1024 + 100, "damage"); }, 0, ""},
        {"VhdxNoValidHeader", VHDX,
         [](const std::string& p) {
             // The bytes are changed without redoing the checksums, so both headers fail their
             // CRC. The case above shows that losing one is tolerated.
             WriteAt(p, 64 * 1024 + 100, "damage");
             WriteAt(p, 128 * 1024 + 100, "damage");
         },
         TW_ERR_MALFORMED, "no valid header"},
        {"VhdxNotIdentified", VHDX, [](const std::string& p) { WriteAt(p, 0, "vhdyfile"); }, TW_ERR_MALFORMED,
         "has no file identifier"},
        {"VhdxParentWithLocator", VHDX,
         [](const std::string& p) {
             // A parent-locator entry after the last one, and the has-parent flag.
             long long region = VhdxRegionOffset(p, kMetadataGuid);
             // The count is read first because it gives the free slot: entry number count starts
             // at 32 + 32 * count. The new entry is a 16-byte GUID plus 16 zero bytes, and the
             // count is raised so that a reader will reach it.
             unsigned count = LE16(U(ReadAt(p, region + 10, 2)));
             WriteAt(p, region + 32 + 32LL * count, GuidBytes(kParentLocatorGuid) + std::string(16, '\0'));
             WriteAt(p, region + 10, LEBytes(count + 1, 2));
             // The file-parameters value is a 4-byte block size followed by 4 bytes of flags, in
             // which 2 is the has-parent flag.
             WriteAt(p, VhdxItemValue(p, kFileParametersGuid) + 4, LEBytes(2, 4));
         },
         TW_ERR_UNSUPPORTED, "has a parent;"},
        {"VhdxParentWithoutLocator", VHDX,
         [](const std::string& p) { WriteAt(p, VhdxItemValue(p, kFileParametersGuid) + 4, LEBytes(2, 4)); },
         TW_ERR_MALFORMED, "has a parent but no parent locator"},
        {"VhdxZeroBlockSize", VHDX, vhdxItem(kFileParametersGuid, 0, 4), TW_ERR_MALFORMED, "invalid block size 0"},
        {"VhdxOddBlockSize", VHDX, vhdxItem(kFileParametersGuid, 3 * kVhdMiB, 4), TW_ERR_MALFORMED, "invalid block size"},
        {"VhdxBatLargerThanFile", VHDX, vhdxItem(kVirtualSizeGuid, 1ULL << 50, 8), TW_ERR_MALFORMED,
         "holds fewer than"},
        {"VhdxBatRegionPastEnd", VHDX,
         [](const std::string& p) {
             // Byte 24 of a region entry is its length; nearly 4 GiB cannot fit in this file. The
             // table is under a CRC, so it has to be recomputed or the damage itself would be the
             // error.
             WriteAt(p, VhdxRegionEntry(p, kBatGuid) + 24, LEBytes(0xFFFFF000u, 4));
             FixVhdxChecksum(p, kRegionTableAt, 64 * 1024);
         },
         TW_ERR_MALFORMED, "runs past the end of the file"},
        {"VhdxItemOutsideRegion", VHDX,
         [](const std::string& p) {
             // Byte 16 of the item's entry is its offset within the metadata region, and
             // 0xFFFFFFF0 lies far beyond it. The metadata table has no checksum to repair.
             WriteAt(p, VhdxItemEntry(p, kVirtualSizeGuid) + 16, LEBytes(0xFFFFFFF0u, 4));
         },
         TW_ERR_MALFORMED, "lies outside its region"},
        {"VhdxUnknownRequiredRegion", VHDX,
         [](const std::string& p) {
             std::string table = ReadAt(p, kRegionTableAt, 64 * 1024);
             uint32_t count = LE32(U(table, 8));
             // The appended entry is GUID, offset, length and a last field of 1, the required
             // flag. A reader that does not know a required region may not ignore it.
             WriteAt(p, kRegionTableAt + 16 + 32LL * count,
                     GuidBytes("01234567-89AB-CDEF-0123-456789ABCDEF") + LEBytes(0, 8) + LEBytes(0, 4) + LEBytes(1, 4));
             WriteAt(p, kRegionTableAt + 8, LEBytes(count + 1, 4));
             FixVhdxChecksum(p, kRegionTableAt, 64 * 1024);
         },
         TW_ERR_UNSUPPORTED, "requires an unknown region"},
        {"VhdxUnknownRequiredItem", VHDX,
         [](const std::string& p) {
             long long region = VhdxRegionOffset(p, kMetadataGuid);
             unsigned count = LE16(U(ReadAt(p, region + 10, 2)));
             // A metadata entry has 4-byte offset and length fields, then flags, where 4 is the
             // required bit, then four reserved bytes. The first LEBytes(0, 8) fills offset and
             // length together.
             WriteAt(p, region + 32 + 32LL * count,
                     GuidBytes("01234567-89AB-CDEF-0123-456789ABCDEF") + LEBytes(0, 8) + LEBytes(4, 4) + LEBytes(0, 4));
             WriteAt(p, region + 10, LEBytes(count + 1, 2));
         },
         TW_ERR_UNSUPPORTED, "requires an unknown metadata item"},
    };
}

class VhdPatched : public VhdImages, public ::testing::WithParamInterface<VhdPatchCase> {};

TEST_P(VhdPatched, OpensWithItsCodeAndLogLine) {
    const VhdPatchCase& c = GetParam();
    const std::string path = Copy(c.kind, std::string(c.name) + (c.kind == VHDX ? ".vhdx" : ".vhd"));
    c.patch(path);
    // A failed ASSERT inside the patch or WriteAt leaves just that function. Without this check
    // the reader would be tested on an unpatched or half-patched image.
    if (HasFatalFailure()) return;
    std::unique_ptr<CVirtualDisk> disk = MakeReader(c.kind, path);
    VhdNullCallBack cb;
    // Declared outside the block so that the text outlives the capture and its folder.
    std::string log;
    {
        VhdLogCapture capture;
        ASSERT_TRUE(capture.ok()) << "the engine log is already open";
        // EXPECT lets the test go on to read the log, so a wrong code is shown together with the
        // lines that explain it.
        EXPECT_EQ(disk->LoadPartition(&cb), c.open);
        log = capture.Text();
    }
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    if (c.open != 0) {
        // Refused images must be named by full path in the log, and the reader must be left
        // closed, answering reads with "not open".
        EXPECT_NE(log.find(path), std::string::npos) << "the line names the image: " << log;
        EXPECT_FALSE(disk->IsOpen());
        unsigned char sector[512];
        EXPECT_EQ(disk->ReadSector(0, sector, 1, 512), TW_ERR_IMAGE_NOT_OPEN);
        return;
    }
    // Still read right: the first 4 MiB equal qemu's view of the unpatched image.
    const std::string expected = ReadAt(g_images->reference[c.kind], 0, 4 * kVhdMiB);
    // The buffer takes the size actually read from the reference. The 4 MiB cover the partition
    // table and the start of the volume at 1 MiB.
    std::vector<unsigned char> got(expected.size());
    ASSERT_EQ(disk->ReadDataEx(0, got.data(), static_cast<unsigned>(got.size()), 512), static_cast<int>(got.size()));
    EXPECT_EQ(memcmp(got.data(), expected.data(), got.size()), 0);
    EXPECT_EQ(disk->GetPartitionCount(), 1);
}

// The case names double as test names, so they must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VhdPatched, ::testing::ValuesIn(PatchCases()),
                         [](const ::testing::TestParamInfo<VhdPatchCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Block maps: states, unallocated blocks, entries that point past the file.

TEST_F(VhdImages, DynamicVhdUnallocatedBlocksAndBadEntries) {
    const std::string path = Copy(VHD_DYNAMIC, "blocks.vhd");
    CVhdDisk disk(path);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    // A reference into the reader, not a copy. What is needed after CloseIO is saved in batAt
    // beforehand.
    const VHDContext& ctx = disk.GetContext();
    // A block's bitmap has one bit per 512-byte sector, so block size / 4096 bytes, rounded up to
    // whole sectors. A 2 MiB block needs exactly 512 bytes.
    ASSERT_EQ(ctx.nBitmapSize, (ctx.nBlockSize / 4096 + 511) & ~511u);
    // The converted image leaves empty blocks unallocated; they read as zeros.
    unsigned unallocated = 0, allocated = 0;
    // Both counts must be above zero, or the checks on empty blocks would have nothing to look at.
    for (uint32_t e : ctx.bat) (e == CVhdDisk::kUnallocated ? unallocated : allocated)++;
    ASSERT_GT(unallocated, 0u);
    ASSERT_GT(allocated, 0u);
    uint32_t lastBlock = 0;
    for (uint32_t i = 0; i < ctx.bat.size(); ++i)
        if (ctx.bat[i] == CVhdDisk::kUnallocated) lastBlock = i;
    // Filled with 0xCC so that zeros found later must have been written by the read.
    std::vector<unsigned char> buf(ctx.nBlockSize, 0xCC);
    ASSERT_EQ(disk.ReadDataEx(static_cast<long long>(lastBlock) * ctx.nBlockSize, buf.data(), ctx.nBlockSize, 512),
              static_cast<int>(ctx.nBlockSize));
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 0), static_cast<long>(buf.size()));
    // Past the BAT the disk reads as zeros too.
    std::fill(buf.begin(), buf.end(), 0xCC);
    // Block count times block size, divided by 512, is the first sector after the last block the
    // table describes.
    ASSERT_EQ(disk.ReadSector(static_cast<unsigned long long>(ctx.bat.size()) * ctx.nBlockSize / 512, buf.data(), 2, 512),
              1024);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1023], 0);
    // Copied out before the reader closes, because the patch below needs the table's position.
    const long long batAt = ctx.llBatOffset;
    disk.CloseIO();

    // Block 0's entry pointing past the end of the file: the read fails, nothing counts.
    WriteAt(path, batAt, BE32Bytes(0x7FFFFFF0));
    // The patched entry counts in sectors and points near 1 TiB. Open succeeds regardless, so the
    // bad entry shows up at read time. A new reader is needed because the first one holds the
    // table as it was before the patch.
    CVhdDisk bad(path);
    ASSERT_EQ(bad.Open(nullptr, 0), 0);
    VhdLogCapture capture;
    ASSERT_TRUE(capture.ok());
    EXPECT_EQ(bad.ReadSector(0, buf.data(), 1, 512), -1);
    // The unaligned path must report the same failure as the sector path, not a partial count.
    EXPECT_EQ(bad.ReadDataEx(100, buf.data(), 50, 512), -1);
    EXPECT_NE(capture.Text().find("block-vpc: block 0 of '" + path + "'"), std::string::npos) << capture.Text();
}

TEST_F(VhdImages, VhdxBlockStates) {
    const std::string& expected = g_images->reference[VHDX];
    const std::string block0 = ReadAt(expected, 0, 4096);
    // If the first 4 KiB were zeros already, the cases that expect zeros would pass without
    // proving anything.
    ASSERT_NE(block0.find_first_not_of('\0'), std::string::npos);
    struct Case {
        const char* name;
        unsigned state;
        int result;        // of a 4 KiB read at 0
        bool zeros;
    };
    // State 6, fully present, is left out because it is what the image starts with. States 4 and 7
    // must fail; the others must read as zeros.
    const Case cases[] = {
        {"not present", 0, 4096, true}, {"undefined", 1, 4096, true}, {"zero", 2, 4096, true},
        {"unmapped", 3, 4096, true},    {"reserved", 4, TW_ERR_IO, false}, {"unmapped v0.95", 5, 4096, true},
        {"partially present", 7, TW_ERR_IO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Copy(VHDX, std::string("state") + std::to_string(c.state) + ".vhdx");
        const uint64_t entry = LE64(U(ReadAt(path, VhdxBatEntryAt(path, 0), 8)));
        ASSERT_EQ(entry & 7, CVhdxDisk::kBlockFullyPresent);
        // The low three bits hold the state and the upper bits the block's offset. Keeping the
        // offset means the real data is still within reach, so zeros can come just from the reader
        // honouring the state.
        SetVhdxBlockEntry(path, 0, (entry & ~7ULL) | c.state);
        CVhdxDisk disk(path);
        ASSERT_EQ(disk.Open(nullptr, 0), 0);
        std::vector<unsigned char> buf(4096, 0xCC);
        VhdLogCapture capture;
        ASSERT_TRUE(capture.ok());
        // Eight sectors of 512 bytes make the 4,096 bytes that the result column expects.
        EXPECT_EQ(disk.ReadSector(0, buf.data(), 8, 512), c.result);
        if (c.zeros) {
            EXPECT_EQ(std::count(buf.begin(), buf.end(), 0), 4096);
        }
        if (c.result < 0) {
            EXPECT_NE(capture.Text().find("which is not read"), std::string::npos) << capture.Text();
        }
    }
    // A present block whose offset lies past the end of the file.
    const std::string path = Copy(VHDX, "pastend.vhdx");
    // Bits 20 and up give the offset in MiB, so 0xFFFFF places the block just under 1 TiB. Unlike
    // a refused state, which gives TW_ERR_IO, a present block that cannot be read gives -1.
    SetVhdxBlockEntry(path, 0, (0xFFFFFULL << 20) | CVhdxDisk::kBlockFullyPresent);
    CVhdxDisk disk(path);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    std::vector<unsigned char> buf(4096);
    VhdLogCapture capture;
    ASSERT_TRUE(capture.ok());
    EXPECT_EQ(disk.ReadSector(0, buf.data(), 8, 512), -1);
    EXPECT_EQ(disk.ReadDataEx(10, buf.data(), 100, 512), -1);
    EXPECT_NE(capture.Text().find("could not be read"), std::string::npos) << capture.Text();
}

// Past the first chunk the BAT interleaves a sector-bitmap entry after every
// chunk-ratio payload entries (4,096 with 1 MiB blocks): data at 4,097 MiB is found only
// when they are skipped.
TEST_F(VhdImages, VhdxPastTheFirstChunk) {
    const std::string raw = m_dir.file("big.raw"), vhdx = m_dir.file("big.vhdx");
    const std::string data = testsupport::RandomBytes(2 * kVhdMiB, 11);
    ASSERT_TRUE(RunOk({"truncate", "-s", "4100M", raw}));
    // The 2 MiB fill blocks 4095 and 4096. Block 4095 is entry 4095 of the table, entry 4096 is
    // the first bitmap entry, and block 4096 is entry 4097.
    WriteAt(raw, 4095 * kVhdMiB, data);
    ASSERT_TRUE(RunOk({"qemu-img", "convert", "-f", "raw", "-O", "vhdx", "-o", "block_size=1M", raw, vhdx}));
    CVhdxDisk disk(vhdx);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    // The ratio is 2^23 sectors of 512 bytes, or 4 GiB, divided by the 1 MiB block size.
    EXPECT_EQ(disk.GetContext().llChunkRatio, 4096u);
    // 4,100 blocks need one interleaved bitmap entry: (4100 - 1) / 4096 = 1.
    EXPECT_EQ(disk.GetContext().llBatEntries, 4100u + 1);
    EXPECT_EQ(disk.GetSectorCount(), 4100ULL * 2048);
    // Two blocks either side of the first bitmap entry, read across their boundary.
    std::vector<unsigned char> got(data.size() + 8192, 0xCC);
    ASSERT_EQ(disk.ReadDataEx(4095 * kVhdMiB - 4096, got.data(), static_cast<unsigned>(got.size()), 512),
              static_cast<int>(got.size()));
    // The read starts 4 KiB before the data and ends 4 KiB after it, so an error of one block in
    // either direction would break the zeros at the edges as well as the data.
    EXPECT_EQ(std::count(got.begin(), got.begin() + 4096, 0), 4096);
    EXPECT_EQ(memcmp(got.data() + 4096, data.data(), data.size()), 0);
    EXPECT_EQ(std::count(got.end() - 4096, got.end(), 0), 4096);
}

}  // namespace
