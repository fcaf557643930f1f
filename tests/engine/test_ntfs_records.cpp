// NTFS structures decoded from hand-made buffers: update sequences, run lists, the boot
// sector's geometry bounds, MFT records and their attributes, index entries, and the
// two journals. The cases are the damaged and edge forms a real volume rarely shows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileSystem/NTFS/DirParse.h"
#include "FileSystem/NTFS/LogParseEx.h"
#include "FileSystem/NTFS/MFTItem.h"
#include "FileSystem/NTFS/NtfsBoot.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "FileSystem/NTFS/UsnJrnlParse.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Writes the low byte first, so the result is little-endian on any host and needs no alignment.
// There is no bounds check here or in the wider versions: the buffer must already reach past the
// last byte written.
void NtfsPut16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void NtfsPut32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void NtfsPut64(Bytes& b, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
// Widens each byte to one UTF-16 unit. The cast to unsigned char keeps bytes of 0x80 and above
// from sign-extending into the high half. No terminator and no length are written; whoever calls
// it stores the length in the field its structure uses.
void PutName(Bytes& b, size_t at, const std::string& ascii) {
    for (size_t i = 0; i < ascii.size(); ++i) NtfsPut16(b, at + 2 * i, static_cast<unsigned char>(ascii[i]));
}

// Protects a multi-sector structure the way NTFS writes it: the real sector ends go into
// the update sequence array (at usaOffset, count entries) and every sector end gets the
// sequence number.
void Protect(Bytes& b, size_t usaOffset, unsigned count, uint16_t sequence) {
    // The count includes the sequence number itself, so 3 entries cover two sectors (1 KiB) and 9
    // entries cover eight (4 KiB). The array must lie clear of the sector ends and of the data
    // that follows it.
    NtfsPut16(b, 4, static_cast<uint16_t>(usaOffset));
    NtfsPut16(b, 6, static_cast<uint16_t>(count));
    NtfsPut16(b, usaOffset, sequence);
    for (unsigned i = 1; i < count; ++i) {
        // The last two bytes of sector i: 510 for the first, 1022 for the second. They have to be
        // saved into the array before the stamp goes over them, or the real bytes are lost.
        const size_t end = i * 512 - 2;
        b[usaOffset + 2 * i] = b[end];
        b[usaOffset + 2 * i + 1] = b[end + 1];
        NtfsPut16(b, end, sequence);
    }
}

// A 1 KiB MFT record built attribute by attribute.
class RecordBuilder {
public:
    // Offset 0x30 is kept for the update sequence array. Its three entries take 6 bytes and end at
    // 0x36, which rounds up to 0x38, where the first attribute starts. In the flags, bit 0 means
    // in use and bit 1 means folder.
    explicit RecordBuilder(uint32_t number, uint16_t flags, uint16_t sequence = 1) : m_b(1024, 0) {
        memcpy(m_b.data(), "FILE", 4);
        NtfsPut16(m_b, 0x10, sequence);
        NtfsPut16(m_b, 0x14, 0x38);
        NtfsPut16(m_b, 0x16, flags);
        NtfsPut32(m_b, 0x2C, number);
        m_at = 0x38;
    }
    // A resident attribute with the value (and an optional UTF-16 name).
    RecordBuilder& Resident(uint32_t type, const Bytes& value, const std::string& name = "") {
        // The name follows the 0x18-byte resident header and the value starts at the next multiple
        // of 8. With the name "alt" and a value of 2 bytes, the name ends at 0x1E, the value sits
        // at 0x20 and the attribute is 0x28 long.
        const size_t nameAt = 0x18, valueAt = (nameAt + 2 * name.size() + 7) & ~size_t(7);
        const size_t length = (valueAt + value.size() + 7) & ~size_t(7);
        Header(type, length, false, name, nameAt);
        NtfsPut32(m_b, m_at + 0x10, static_cast<uint32_t>(value.size()));
        NtfsPut16(m_b, m_at + 0x14, static_cast<uint16_t>(valueAt));
        // An empty vector may have a null data pointer, which memcpy must not be given even for 0
        // bytes.
        if (!value.empty()) memcpy(&m_b[m_at + valueAt], value.data(), value.size());
        // Moves to where the next attribute goes. Nothing checks the total, so the attributes of
        // one record have to leave room for the 4-byte end mark within 1024 bytes.
        m_at += length;
        return *this;
    }
    RecordBuilder& NonResident(uint32_t type, const Bytes& runs, uint64_t allocated, uint64_t real,
                               const std::string& name = "", uint64_t lowestVcn = 0) {
        // The non-resident header takes 0x40 bytes, then come the name and the run list. The extra
        // 1 in the length reserves a zero byte that ends the list, so callers may leave the
        // terminator out. Three run bytes named "big" start at 0x48 and give a length of 0x50.
        const size_t nameAt = 0x40, runsAt = (nameAt + 2 * name.size() + 7) & ~size_t(7);
        const size_t length = (runsAt + runs.size() + 1 + 7) & ~size_t(7);
        Header(type, length, true, name, nameAt);
        // The cluster of the stream at which this piece begins: 0 for a whole stream, and the
        // number of clusters already covered for a later piece.
        NtfsPut64(m_b, m_at + 0x10, lowestVcn);
        NtfsPut16(m_b, m_at + 0x20, static_cast<uint16_t>(runsAt));
        NtfsPut64(m_b, m_at + 0x28, allocated);
        // The real size and the initialized size are written alike, so these streams have no
        // uninitialized tail.
        NtfsPut64(m_b, m_at + 0x30, real);
        NtfsPut64(m_b, m_at + 0x38, real);
        memcpy(&m_b[m_at + runsAt], runs.data(), runs.size());
        m_at += length;
        return *this;
    }
    RecordBuilder& StandardInfo(uint32_t attributes) {
        Bytes v(0x48, 0);
        // The file attribute bits sit at 0x20 of the value. The times before them stay 0. The
        // sparse bit, 0x200, is what the hole test passes here.
        NtfsPut32(v, 0x20, attributes);
        return Resident(0x10, v);
    }
    // Name space 1 is the long Win32 name and 2 the short DOS name. The default parent is record
    // 5, the root folder, with sequence 1 in the top 16 bits.
    RecordBuilder& FileName(const std::string& name, uint8_t space = 1, uint64_t parent = 5 | (1ull << 48)) {
        Bytes v(0x42 + 2 * name.size(), 0);
        NtfsPut64(v, 0, parent);
        // Creation time, then at 0x10 the modification time, both in units of 100 ns. The two
        // differ by 100000000 units, which is 10 seconds, so a mix-up of the fields would show.
        NtfsPut64(v, 0x08, 132000000000000000ull);
        NtfsPut64(v, 0x10, 132000000100000000ull);
        // The length is in characters, not bytes, and has one byte to itself, so a name can have
        // at most 255 of them.
        v[0x40] = static_cast<unsigned char>(name.size());
        v[0x41] = space;
        PutName(v, 0x42, name);
        return Resident(0x30, v);
    }
    // Ends the attributes and protects the record; the bytes.
    Bytes Done() {
        // The end mark has to be in place before the protection, because attribute bytes may lie
        // on a sector end. Protection goes onto a copy, so the builder's own bytes keep their real
        // sector ends.
        NtfsPut32(m_b, m_at, 0xFFFFFFFF);
        Bytes out = m_b;
        Protect(out, 0x30, 3, 0x0707);
        return out;
    }
    // Lets a test damage a field before Done. The damage is then covered by a valid update
    // sequence, so the record passes that check and the parser really reaches the bad field.
    Bytes& Raw() { return m_b; }
    // Where the next attribute will start. Taken before an attribute is added, it is the offset of
    // that attribute's header.
    size_t At() const { return m_at; }

private:
    // Fills the part that resident and non-resident attributes share, at the current position,
    // without moving on. The caller advances after writing its own fields. The name offset is
    // stored even for an empty name.
    void Header(uint32_t type, size_t length, bool nonResident, const std::string& name, size_t nameAt) {
        NtfsPut32(m_b, m_at, type);
        NtfsPut32(m_b, m_at + 4, static_cast<uint32_t>(length));
        m_b[m_at + 8] = nonResident ? 1 : 0;
        m_b[m_at + 9] = static_cast<unsigned char>(name.size());
        NtfsPut16(m_b, m_at + 0x0A, static_cast<uint16_t>(nameAt));
        PutName(m_b, m_at + nameAt, name);
    }
    Bytes m_b;
    size_t m_at;
};

// The record comes by value, so the parser works on a buffer of its own. Both the parser and that
// buffer are gone when this returns, yet the tests go on to read names, runs and contents from the
// result. A null result means the record was refused.
std::unique_ptr<CNtfsFileInfo> Parse(Bytes record) {
    CMFTItem parser(nullptr);
    parser.SetGeometry(4096, 1ull << 30);
    return std::unique_ptr<CNtfsFileInfo>(parser.Parse(record.data()));
}

TEST(NtfsUpdateSequence, CountAndSectorEndsAreChecked) {
    // The cases close in on the accepted counts. 2 is too few and 17 too many, though the 16
    // sectors of 17 entries would fit in 9000 bytes; 3 and 16 pass. With 1000 bytes available the
    // second sector end, at 1022, is out of reach.
    struct Case {
        unsigned count;
        size_t available;
        bool stampAll;
        bool ok;
    } cases[] = {
        {3, 1024, true, true},  {2, 1024, true, false},  {17, 9000, true, false}, {16, 8192, true, true},
        {3, 1000, true, false}, {3, 1024, false, false},
    };
    for (const Case& c : cases) {
        // The filler differs from the sequence number, so a sector end that was not stamped is
        // sure to mismatch. With stampAll false that is the case for the second sector.
        Bytes b(9000, 0xAB);
        memcpy(b.data(), "FILE", 4);
        NtfsPut16(b, 4, 0x30);
        NtfsPut16(b, 6, static_cast<uint16_t>(c.count));
        NtfsPut16(b, 0x30, 0x0102);
        for (unsigned i = 1; i < c.count && i * 512 <= b.size(); ++i)
            if (c.stampAll || i == 1) NtfsPut16(b, i * 512 - 2, 0x0102);
        EXPECT_EQ(NtfsCheckMftRecordSerial(b.data(), c.available), c.ok) << c.count << " " << c.available;
    }
    // The repair puts the saved sector ends back; a second check then fails.
    Bytes r(1024, 0);
    NtfsPut16(r, 510, 0x1111);
    NtfsPut16(r, 1022, 0x2222);
    Protect(r, 0x30, 3, 0x0909);
    ASSERT_TRUE(NtfsCheckMftRecordSerial(r.data(), r.size()));
    ASSERT_EQ(NtfsFixupMftRecord(r.data(), r.size(), true), 0);
    EXPECT_EQ(r[510] | (r[511] << 8), 0x1111);
    EXPECT_EQ(r[1022] | (r[1023] << 8), 0x2222);
    // After the repair the sector ends hold 0x1111 and 0x2222 instead of 0x0909. The check
    // therefore has to run before the repair, and a repaired record must not be sent through the
    // check again.
    EXPECT_FALSE(NtfsCheckMftRecordSerial(r.data(), r.size()));
    // An array whose end passes the bytes is refused without a write.
    Bytes shortOne(600, 0);
    NtfsPut16(shortOne, 4, 590);
    NtfsPut16(shortOne, 6, 3);
    EXPECT_EQ(NtfsFixupMftRecord(shortOne.data(), shortOne.size(), false), -1);
}

TEST(NtfsRuns, DecodingBoundsAndHoles) {
    // In a run's header byte the low half is the size of the length field and the high half the
    // size of the offset field. The offset is a signed step from the previous start. 0x21 0x10
    // 0x00 0x01 is 16 clusters at 256; then 0x11 0x05 0xF0 is 5 clusters at 256 - 16 = 240.
    struct Case {
        const char* what;
        Bytes runs;
        // Decides what a run without an offset field means. In a sparse file it is a hole and
        // leaves the base alone: after 4 clusters at 32 and a hole of 8, a step of 16 leads to 48.
        // Otherwise it is a step of 0.
        bool sparse;
        // 0 sets no limit. With 70, the run of 2 at cluster 5 fits, while the next starts at 5 +
        // 64 = 69 and its 16 clusters would end at 85, so it is refused.
        uint64_t volumeClusters;
        // When a bad run ends the list, the good ones before it stay. In the case that goes
        // negative, 5 clusters on and 16 back would be -11, and the run at 5 is still returned.
        std::vector<std::pair<int64_t, int64_t>> expected;   // start, count
    } cases[] = {
        {"two runs, negative delta", {0x21, 0x10, 0x00, 0x01, 0x11, 0x05, 0xF0, 0x00}, false, 0,
         {{256, 16}, {240, 5}}},
        {"sparse file: a run without offset is a hole", {0x21, 0x04, 0x20, 0x00, 0x01, 0x08, 0x11, 0x02, 0x10, 0x00},
         true, 0, {{32, 4}, {kNtfsHoleRun, 8}, {48, 2}}},
        {"non-sparse file: a zero delta stays at the current cluster", {0x11, 0x04, 0x20, 0x01, 0x03, 0x00}, false, 0,
         {{32, 4}, {32, 3}}},
        {"length field's top bit does not make an empty offset negative", {0x01, 0x80, 0x00}, false, 0, {{0, 128}}},
        {"header 0x90 or more ends the list", {0x11, 0x01, 0x05, 0x91, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00},
         false, 0, {{5, 1}}},
        {"length field over 8 bytes ends the list", {0x19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0x00}, false, 0, {}},
        {"start going negative ends the list", {0x11, 0x01, 0x05, 0x11, 0x01, 0xF0, 0x00}, false, 0, {{5, 1}}},
        {"a field past the bytes ends the list", {0x11, 0x01, 0x05, 0x22, 0x01}, false, 0, {{5, 1}}},
        {"a run past the volume ends the list", {0x11, 0x02, 0x05, 0x11, 0x10, 0x40, 0x00}, false, 70, {{5, 2}}},
        {"a count of 0 ends the list", {0x11, 0x00, 0x05, 0x00}, false, 0, {}},
    };
    for (const Case& c : cases) {
        STNtfsRunLimits limits;
        limits.clusterSize = 4096;
        limits.volumeClusters = c.volumeClusters;
        limits.sparse = c.sparse;
        std::vector<STNtfsDataRun_> runs;
        uint64_t total = 0;
        NtfsDecodeRuns(c.runs.data(), c.runs.size(), limits, runs, total);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.what;
        uint64_t clusters = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].llStartCluster, c.expected[i].first) << c.what << " run " << i;
            EXPECT_EQ(runs[i].llClusterCount, c.expected[i].second) << c.what << " run " << i;
            clusters += static_cast<uint64_t>(runs[i].llClusterCount);
        }
        // The total is in bytes and counts holes too. The sparse case has 4 + 8 + 2 = 14 clusters,
        // which is 57344 bytes.
        EXPECT_EQ(total, clusters * 4096) << c.what;
    }
}

Bytes BootSector(uint16_t bytesPerSector, uint8_t sectorsPerCluster, int8_t perRecord, uint64_t totalSectors,
                 uint64_t mftCluster) {
    Bytes b(512, 0);
    memcpy(&b[3], "NTFS    ", 8);
    // Fills just the fields the geometry comes from. The 0x55 0xAA mark at the end of the sector
    // is left out, and the good cases show that the parser does not ask for it.
    NtfsPut16(b, 0x0B, bytesPerSector);
    b[0x0D] = sectorsPerCluster;
    NtfsPut64(b, 0x28, totalSectors);
    NtfsPut64(b, 0x30, mftCluster);
    // A positive value counts clusters per record. A negative one is an exponent: -10 means 2 to
    // the 10th, 1024 bytes, whatever the cluster size.
    b[0x40] = static_cast<unsigned char>(perRecord);
    return b;
}

TEST(NtfsBoot, GeometryIsBounded) {
    struct Case {
        const char* what;
        Bytes sector;
        // Record sizes are tried on both sides of the accepted range: -7 gives 128 bytes, -17
        // gives 128 KiB, and 127 clusters of 4096 give 520192 bytes. An MFT at cluster 16384 with
        // 8 sectors each starts at sector 131072, exactly the first one past the volume.
        ENNtfsBootResult result;
        uint32_t cluster, record;
        // Counted in units of 512 bytes whatever the volume's sector size. Cluster 4 of 4096 bytes
        // is byte 16384, so 32, even where a sector is 4096 bytes; cluster 4 of 1024 bytes gives
        // 8.
        uint64_t mftSector;
    } cases[] = {
        {"usual", BootSector(512, 8, -10, 131072, 4), NTFS_BOOT_OK, 4096, 1024, 32},
        {"4 KiB sectors: MFT start still in 512-byte sectors", BootSector(4096, 1, -12, 16384, 4), NTFS_BOOT_OK,
         4096, 4096, 32},
        {"record size in clusters", BootSector(512, 2, 1, 131072, 4), NTFS_BOOT_OK, 1024, 1024, 8},
        {"sectors per cluster 0", BootSector(512, 0, -10, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"record of 128 bytes", BootSector(512, 8, -7, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"record of 128 KiB", BootSector(512, 8, -17, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"record of 0 clusters", BootSector(512, 8, 0, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"record of 127 clusters", BootSector(512, 8, 127, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"cluster of 4 MiB", BootSector(4096, 0xF5, -10, 1u << 20, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"bytes per sector 0", BootSector(0, 8, -10, 131072, 4), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
        {"MFT past the volume", BootSector(512, 8, -10, 131072, 16384), NTFS_BOOT_BAD_GEOMETRY, 0, 0, 0},
    };
    for (const Case& c : cases) {
        STNtfsGeometry g;
        EXPECT_EQ(NtfsParseBootSector(c.sector.data(), c.sector.size(), g), c.result) << c.what;
        // The sizes are compared just for accepted sectors. The zeros in the other rows are
        // fillers, not a promise about what the geometry holds after a refusal.
        if (c.result != NTFS_BOOT_OK) continue;
        EXPECT_EQ(g.clusterSize, c.cluster) << c.what;
        EXPECT_EQ(g.recordSize, c.record) << c.what;
        EXPECT_EQ(g.mftStartSector, c.mftSector) << c.what;
    }
    Bytes other = BootSector(512, 8, -10, 131072, 4);
    // The geometry stays valid and just the name at offset 3 changes, so this result comes from
    // the name alone and is told apart from bad geometry.
    memcpy(&other[3], "EXFAT   ", 8);
    STNtfsGeometry g;
    EXPECT_EQ(NtfsParseBootSector(other.data(), other.size(), g), NTFS_BOOT_NOT_NTFS);
}

TEST(NtfsRecord, FlagsNamesAndStreams) {
    // Not in use with a name: deleted; a folder not in use: deleted folder.
    struct FlagCase {
        // Bit 0 clear makes the entry deleted and bit 1 makes it a folder, independently of each
        // other: 2 is a folder no longer in use.
        uint16_t flags;
        int attributes;
    } flags[] = {{1, 0}, {0, FILE_ATTR_DELETED}, {3, FILE_ATTR_DIR}, {2, FILE_ATTR_DIR | FILE_ATTR_DELETED}};
    for (const FlagCase& c : flags) {
        auto f = Parse(RecordBuilder(40, c.flags, 3).StandardInfo(0).FileName("a.txt").Done());
        ASSERT_TRUE(f) << c.flags;
        EXPECT_EQ(f->GetAttribute(), c.attributes) << c.flags;
        // A file id is the whole reference: the sequence in the top 16 bits and the record number
        // in the lower 48. The parent number checked next is without its sequence, so the default
        // parent comes out as plain 5.
        EXPECT_EQ(static_cast<uint64_t>(f->GetFileID()), (3ull << 48) | 40);
        EXPECT_EQ(f->GetParentMftNum(), 5u);
    }
    // Only a DOS name: refused. A DOS name beside a long one: the long one.
    EXPECT_FALSE(Parse(RecordBuilder(41, 0).FileName("A~1.TXT", 2).Done()));
    // The short name comes first in the record, so keeping whichever name is met first would fail
    // here.
    auto both = Parse(RecordBuilder(41, 0).FileName("LONGNA~1.TXT", 2).FileName("long name.txt", 1).Done());
    ASSERT_TRUE(both);
    EXPECT_STREQ(both->GetFileNameA(), "long name.txt");

    // A named stream after the unnamed one never replaces it, nor one before it.
    Bytes content = {'h', 'e', 'l', 'l', 'o'};
    // Shorter than the main content, so the size alone already tells which stream was taken.
    Bytes other = {'x', 'x'};
    // Both orders are needed: one catches a later named stream overwriting the content, the other
    // an earlier one being kept as the content.
    for (bool namedFirst : {false, true}) {
        RecordBuilder r(42, 1);
        r.StandardInfo(0).FileName("s.txt");
        if (namedFirst) r.Resident(0x80, other, "alt");
        r.Resident(0x80, content);
        if (!namedFirst) r.Resident(0x80, other, "alt");
        auto f = Parse(r.Done());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetSize(), 5);
        char got[8] = {};
        int count = 0;
        ASSERT_EQ(f->ReadFile(got, 5, 0, &count), 0);
        EXPECT_EQ(std::string(got, 5), "hello");
        EXPECT_EQ(f->GetValidityLevel(), 0);
    }

    // A sparse file's hole is kept as a hole: the size stays the file's own.
    auto sparse = Parse(RecordBuilder(43, 0)
                            .StandardInfo(0x200)
                            .FileName("holes.bin")
                            .NonResident(0x80, {0x11, 0x02, 0x10, 0x01, 0x06, 0x11, 0x02, 0x08, 0x00}, 10 * 4096,
                                         10 * 4096)
                            .Done());
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->GetSize(), 10 * 4096);
    // The list decodes to 2 clusters at 16, a hole of 6, then 2 clusters at 24, ten clusters in
    // all. Dropping the hole would shift the last two clusters to the wrong place in the file.
    ASSERT_EQ(sparse->GetDataRun().size(), 3u);
    EXPECT_EQ(sparse->GetDataRun()[1].llStartCluster, kNtfsHoleRun);
    EXPECT_EQ(sparse->GetValidityLevel(), 1);
}

TEST(NtfsRecord, NamedStreamsBecomeFilesOfTheirOwn) {
    const Bytes zone = {'Z', 'o', 'n', 'e', '=', '3'};
    // Two pieces of one non-resident stream (as an attribute list spreads them): 2 + 3
    // clusters at 16 and at 32 (each piece counts its clusters from 0).
    const Bytes runsA = {0x11, 0x02, 0x10}, runsB = {0x11, 0x03, 0x20};
    struct Case {
        const char* what;
        uint16_t flags;
        bool unnamed;
        // One text for each listed stream, in the order the streams stand in the record. The
        // comparison at the end checks the order and the count as well as the contents.
        std::vector<std::string> expect;   // "name size attributes"
    } cases[] = {
        {"live file", 1, true, {"s.txt:Zone.Identifier 6 0", "s.txt:big 20000 0"}},
        {"deleted file", 0, true,
         {"s.txt:Zone.Identifier 6 " + std::to_string(FILE_ATTR_DELETED),
          "s.txt:big 20000 " + std::to_string(FILE_ATTR_DELETED)}},
        // Without an unnamed stream the first named one is the content, listed once.
        {"file without unnamed stream", 1, false, {"s.txt:big 20000 0"}},
        {"folder", 3, false, {"s.txt:Zone.Identifier 6 0", "s.txt:big 20000 0"}},
    };
    for (const Case& c : cases) {
        RecordBuilder r(44, c.flags, 5);
        r.StandardInfo(0).FileName("s.txt");
        if (c.unnamed) r.Resident(0x80, {'m', 'a', 'i', 'n'});
        r.Resident(0x80, zone, "Zone.Identifier");
        r.Resident(0x80, {'s', 'y', 's'}, "$Sys");   // the system's own: left out
        r.NonResident(0x80, runsA, 5 * 4096, 20000, "big");
        // Starts at cluster 2 of the stream, right after the two clusters of the first piece.
        // Together the pieces have 5 clusters, 20480 bytes, enough for the real size of 20000.
        r.NonResident(0x80, runsB, 5 * 4096, 20000, "big", 2);
        Bytes record = r.Done();
        // The parser is kept here instead of using the Parse helper, because the named streams are
        // asked of the parser itself after it has parsed the record.
        CMFTItem parser(nullptr);
        parser.SetGeometry(4096, 1ull << 30);
        std::unique_ptr<CNtfsFileInfo> f(parser.Parse(record.data()));
        ASSERT_TRUE(f) << c.what;
        std::vector<CMFTItem::STNamedStream_> streams;
        parser.GetNamedStreams(streams);
        std::vector<std::string> got;
        for (const CMFTItem::STNamedStream_& st : streams) {
            // The caller owns each stream's file object, so it is taken into a smart pointer at
            // once and freed even when an assertion leaves the test early.
            std::unique_ptr<CNtfsFileInfo> sf(st.file);
            got.push_back(std::string(sf->GetFileNameA()) + " " + std::to_string(sf->GetSize()) + " " +
                          std::to_string(sf->GetAttribute()));
            // A stream carries the id and parent of the file it belongs to; just its name, with
            // the colon, sets it apart.
            EXPECT_EQ(sf->GetFileID(), f->GetFileID()) << c.what;
            EXPECT_EQ(sf->GetParentId(), f->GetParentId()) << c.what;
            // The size tells the two kinds apart: 6 is the resident stream, whose bytes are read
            // back, and 20000 the one in clusters, whose pieces must have been joined into one run
            // list.
            if (sf->GetSize() == 6) {
                EXPECT_NE(st.residentValueOffset, 0u) << c.what;
                char bytes[6] = {};
                int count = 0;
                ASSERT_EQ(sf->ReadFile(bytes, 6, 0, &count), 0) << c.what;
                EXPECT_EQ(Bytes(bytes, bytes + 6), zone) << c.what;
            } else {
                ASSERT_EQ(sf->GetDataRun().size(), 2u) << c.what;
                EXPECT_EQ(sf->GetDataRun()[0].llStartCluster, 16) << c.what;
                EXPECT_EQ(sf->GetDataRun()[1].llStartCluster, 32) << c.what;
                EXPECT_EQ(sf->GetDataRun()[1].llClusterCount, 3) << c.what;
            }
        }
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

TEST(NtfsRecord, DamagedAttributesEndTheWalk) {
    // A resident value running past its attribute: size 0, validity 3.
    {
        RecordBuilder r(50, 0);
        r.StandardInfo(0).FileName("v.bin");
        const size_t data = r.At();
        r.Resident(0x80, Bytes(16, 'd'));
        // Changes the value length at 0x10 and leaves the attribute's own length right. The walk
        // can therefore step over the attribute, and it is the value that is refused.
        NtfsPut32(r.Raw(), data + 0x10, 5000);
        auto f = Parse(r.Done());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetSize(), 0);
        EXPECT_EQ(f->GetValidityLevel(), 3);
    }
    // An attribute whose length runs past the record, or is not a multiple of 8, or 0:
    // the walk stops there and keeps the name met before.
    for (uint32_t badLength : {4000u, 0x21u, 0u}) {
        RecordBuilder r(51, 0);
        r.StandardInfo(0).FileName("kept.txt");
        const size_t at = r.At();
        r.Resident(0x80, Bytes(8, 'z'));
        // The field at 4 is the attribute's length. 4000 passes the 1024-byte record, 0x21 is not
        // a multiple of 8, and 0 would keep the walk on the same attribute for ever. The data
        // attribute is not taken in any of these cases, hence the size of 0.
        NtfsPut32(r.Raw(), at + 4, badLength);
        auto f = Parse(r.Done());
        ASSERT_TRUE(f) << badLength;
        EXPECT_STREQ(f->GetFileNameA(), "kept.txt");
        EXPECT_EQ(f->GetSize(), 0) << badLength;
    }
    // A name whose length points past the attribute is not read; without another name
    // the record is refused.
    {
        RecordBuilder r(52, 0);
        const size_t at = r.At();
        r.FileName("ab");
        // One byte is enough: an unnamed resident attribute has its value at 0x18, so the high
        // byte of the offset is 0.
        const size_t valueAt = r.Raw()[at + 0x14];
        // The name length within the value. 200 characters need 400 bytes, while the value holds 4
        // bytes of name.
        r.Raw()[at + valueAt + 0x40] = 200;
        EXPECT_FALSE(Parse(r.Done()));
    }
    // A first-attribute offset near the end of the record reads nothing.
    {
        RecordBuilder r(53, 0);
        r.FileName("x");
        Bytes b = r.Done();
        // Written after Done, which is fine because 0x14 is neither a sector end nor part of the
        // update sequence array. From 1020 just 4 bytes are left, too few for an attribute header.
        NtfsPut16(b, 0x14, 1020);
        EXPECT_FALSE(Parse(b));
    }
    // Not a record.
    Bytes junk(1024, 0x5A);
    EXPECT_FALSE(Parse(junk));
}

// Index entries: reference, length, flags, then the file-name value.
Bytes IndexEntry(uint64_t reference, const std::string& name, uint16_t flags = 0, uint8_t space = 1,
                 uint32_t fileFlags = 0) {
    // 0x10 bytes of entry header and 0x42 of file-name value come before the name, rounded up to
    // 8. "first.txt" gives 82 + 18 = 100, so 104. Offsets within the value are shifted by 0x10:
    // its flags at 0x38 land on 0x48.
    const size_t length = (0x52 + 2 * name.size() + 7) & ~size_t(7);
    Bytes e(length, 0);
    NtfsPut64(e, 0, reference);
    NtfsPut16(e, 0x08, static_cast<uint16_t>(length));
    NtfsPut16(e, 0x0A, static_cast<uint16_t>(0x42 + 2 * name.size()));
    // Flag 2 marks the last entry of a node; the walk ends after it.
    NtfsPut16(e, 0x0C, flags);
    NtfsPut64(e, 0x10, 5 | (1ull << 48));
    NtfsPut32(e, 0x48, fileFlags);
    e[0x50] = static_cast<unsigned char>(name.size());
    e[0x51] = space;
    PutName(e, 0x52, name);
    return e;
}

TEST(NtfsIndex, EntriesAreWalkedWithinBounds) {
    Bytes area;
    auto add = [&](const Bytes& e) { area.insert(area.end(), e.begin(), e.end()); };
    add(IndexEntry(100, "first.txt"));
    // Has a reference of its own, so it is the DOS name space that keeps it out of the list, not
    // the check for repeated references.
    add(IndexEntry(101, "FIRST~1.TXT", 0, 2));
    add(IndexEntry(100, "first.txt"));                 // the same reference again
    add(IndexEntry(102, "sub", 0, 1, kNtfsDirFlag));
    add(IndexEntry(0, "zero-ref"));
    add(IndexEntry(103, "z", 2));                      // last entry, one-character name
    add(IndexEntry(104, "after-last"));
    // The references already listed. The walk takes the set from outside, so one listing can span
    // several areas without repeats. It has to be cleared before an unrelated walk, or the same
    // entries would be passed over.
    std::set<uint64_t> taken;
    NtfsIndexList out;
    // An empty filter lets every name through.
    NtfsWalkIndexEntries(area.data(), 0, area.size(), "VOL/dir", {}, taken, out);
    std::vector<std::string> names;
    for (const auto& e : out) names.push_back(e.strName);
    // The last entry is itself listed when it carries a name, and nothing after it is. The entry
    // with reference 0 is dropped without ending the walk.
    EXPECT_EQ(names, (std::vector<std::string>{"first.txt", "sub", "z"}));
    EXPECT_TRUE(out.begin()->strPath == "VOL/dir");
    EXPECT_TRUE(std::next(out.begin())->bDir);

    // A filter keeps exact, case-sensitive matches only.
    taken.clear();
    out.clear();
    NtfsWalkIndexEntries(area.data(), 0, area.size(), "", {"First.txt", "sub"}, taken, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().strName, "sub");

    // Lengths of 0, past the area, or a name longer than its entry end the walk.
    for (int damage = 0; damage < 3; ++damage) {
        Bytes a = IndexEntry(200, "ok.txt");
        Bytes bad = IndexEntry(201, "bad.txt");
        if (damage == 0) NtfsPut16(bad, 0x08, 0);
        // Still a multiple of 8, so it is the size alone that makes this length bad.
        if (damage == 1) NtfsPut16(bad, 0x08, 0x7FF8);
        // The entry is 96 bytes long and its name starts at 82, so 120 characters, 240 bytes, run
        // far past its end.
        if (damage == 2) bad[0x50] = 120;
        a.insert(a.end(), bad.begin(), bad.end());
        Bytes c = IndexEntry(202, "never.txt");
        a.insert(a.end(), c.begin(), c.end());
        taken.clear();
        out.clear();
        NtfsWalkIndexEntries(a.data(), 0, a.size(), "", {}, taken, out);
        ASSERT_GE(out.size(), 1u) << damage;
        EXPECT_EQ(out.front().strName, "ok.txt");
        for (const auto& e : out) EXPECT_NE(e.strName, "bad.txt") << damage;
    }

    // An INDX block is repaired before its entries are read; a block of another kind is
    // passed over.
    Bytes block(4096, 0);
    memcpy(block.data(), "INDX", 4);
    // Offsets in the index header count from the header itself at 0x18, so 0x28 puts the first
    // entry at 0x40. The used and allocated sizes below count from the same place.
    NtfsPut32(block, 0x18, 0x28);
    // The entry takes 488 bytes and ends at 552, with its name across bytes 510 and 511. Without
    // the repair one character of the name would be the sequence number.
    Bytes e = IndexEntry(300, std::string(200, 'n'));   // crosses the first sector end
    Bytes last = IndexEntry(301, "end", 2);
    memcpy(&block[0x40], e.data(), e.size());
    memcpy(&block[0x40 + e.size()], last.data(), last.size());
    NtfsPut32(block, 0x1C, static_cast<uint32_t>(0x28 + e.size() + last.size()));
    NtfsPut32(block, 0x20, 4096 - 0x18);
    // Nine entries take 18 bytes from 0x28 to 0x3A and so stay below the first index entry at
    // 0x40. This comes last, once all the bytes of the block are in place.
    Protect(block, 0x28, 9, 0x0303);
    taken.clear();
    out.clear();
    ASSERT_TRUE(NtfsWalkIndexBlock(block.data(), block.size(), "", {}, taken, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.front().strName, std::string(200, 'n'));
    memcpy(block.data(), "RCRD", 4);
    EXPECT_FALSE(NtfsWalkIndexBlock(block.data(), block.size(), "", {}, taken, out));
}

// The index listing of a folder record whose index-block size is 0 lists the root's
// entries and ends (the block walk would otherwise never advance).
TEST(NtfsIndex, BlockSizeZeroEndsTheListing) {
    // 0x10 bytes of index root and 0x10 of index header. The entries are appended behind them, and
    // their offset of 0x10 counts from the index header, which again gives 0x20.
    Bytes root(0x20, 0);
    NtfsPut32(root, 0, 0x30);
    NtfsPut32(root, 0x08, 0);   // index block size
    NtfsPut32(root, 0x10, 0x10);
    Bytes entries = IndexEntry(100, "in-root.txt");
    // Ends the node. Its reference of 0 keeps it out of the list although it has a name, so one
    // file is expected.
    Bytes last = IndexEntry(0, "x", 2);
    root.insert(root.end(), entries.begin(), entries.end());
    root.insert(root.end(), last.begin(), last.end());
    NtfsPut32(root, 0x14, static_cast<uint32_t>(root.size() - 0x10));
    NtfsPut32(root, 0x18, static_cast<uint32_t>(root.size() - 0x10));
    CNtfsFileSystem owner(nullptr);
    CMFTItem parser(&owner);
    parser.SetGeometry(4096, 1ull << 30);
    Bytes rec = RecordBuilder(60, 3)
                    .FileName("dir")
                    .Resident(0x90, root, "$I30")
                    .NonResident(0xA0, {0x11, 0x01, 0x20, 0x00}, 4096, 4096, "$I30")
                    .Done();
    std::unique_ptr<CNtfsFileInfo> dir(parser.Parse(rec.data()));
    ASSERT_TRUE(dir);
    NtfsIndexList out;
    // The record also has an index allocation of one cluster, so there is a block area to walk.
    // With a step of 0 the listing has to give up on it and still report success with what the
    // root held.
    ASSERT_TRUE(parser.GetIndexFileList(out, {}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().strName, "in-root.txt");
}

// A change-journal record of the version-2 layout.
Bytes UsnRecord(uint64_t reference, uint64_t time, uint32_t reason, const std::string& name) {
    // The name starts after 0x3C bytes of fixed fields, and records are padded to 8.
    // "second-old.txt" gives 60 + 28 = 88 bytes.
    const size_t length = (0x3C + 2 * name.size() + 7) & ~size_t(7);
    Bytes r(length, 0);
    NtfsPut32(r, 0, static_cast<uint32_t>(length));
    NtfsPut16(r, 4, 2);
    NtfsPut64(r, 0x08, reference);
    NtfsPut64(r, 0x10, 5 | (5ull << 48));
    NtfsPut64(r, 0x20, time);
    // 0x1000 marks the old name of a rename and 0x2000 the new one.
    NtfsPut32(r, 0x28, reason);
    // Here the name length is in bytes, unlike the character counts in file-name values and index
    // entries.
    NtfsPut16(r, 0x38, static_cast<uint16_t>(2 * name.size()));
    NtfsPut16(r, 0x3A, 0x3C);
    PutName(r, 0x3C, name);
    return r;
}

TEST(NtfsChangeJournal, NewestOldNameWinsAcrossPieces) {
    Bytes j(4096, 0);   // the leading zeros a journal starts with
    auto add = [&](const Bytes& r) { j.insert(j.end(), r.begin(), r.end()); };
    // The newer record is fed before the older one, so it is the time that decides and not the
    // order in the journal.
    add(UsnRecord((7ull << 48) | 77, 2000, 0x1000, "second-old.txt"));
    add(UsnRecord((7ull << 48) | 77, 1000, 0x1000, "first-old.txt"));
    add(UsnRecord(78, 3000, 0x2000, "new-name-only.txt"));    // not an old name
    add(UsnRecord(79, 0, 0x1000, "no-time.txt"));              // refused: time 0
    add(UsnRecord((2ull << 48) | 80, 500, 0x1000, "report.docx"));
    Bytes damaged = UsnRecord(81, 600, 0x1000, "huge.txt");
    // The damaged record stands last, so nothing that the test expects depends on how the parser
    // goes on after it.
    NtfsPut32(damaged, 0, 0x7FFFFFF8);   // a length far past the data
    add(damaged);

    // Whole, and fed in pieces of every small size that cut records apart.
    for (size_t piece : {j.size(), size_t(61), size_t(100), size_t(1000)}) {
        CUsnJrnlParse parser;
        Bytes carry;
        for (size_t at = 0; at < j.size(); at += piece) {
            const size_t n = std::min(piece, j.size() - at);
            carry.insert(carry.end(), j.begin() + at, j.begin() + at + n);
            // Feed returns how many bytes it has finished with. The rest, usually a record cut
            // short, stays in carry and gets the next piece appended. The last argument says that
            // no more data follows.
            const size_t used = parser.Feed(carry.data(), carry.size(), at + n >= j.size());
            carry.erase(carry.begin(), carry.begin() + used);
        }
        std::string name;
        STNtfsMftReference_ ref;
        ref.ullRecordNumber = 77;
        ref.nSequence = 9;   // looked up by record number alone
        ASSERT_TRUE(parser.QueryName(ref, name)) << piece;
        EXPECT_EQ(name, "second-old.txt") << piece;
        ref.ullRecordNumber = 80;
        ASSERT_TRUE(parser.QueryName(ref, name)) << piece;
        EXPECT_EQ(name, "report.docx");
        // 78 was seen with a new name alone and 79 with a time of 0, so neither has an old name to
        // give.
        for (uint64_t none : {78ull, 79ull}) {
            ref.ullRecordNumber = none;
            EXPECT_FALSE(parser.QueryName(ref, name)) << none;
        }
    }
    CUsnJrnlParse empty;
    EXPECT_EQ(empty.Parse(), 1);
}

// A transaction log of 4 KiB pages, with the LSN of a record = its offset / 8.
class LogBuilder {
public:
    static constexpr size_t kPage = 4096;
    explicit LogBuilder(size_t pages) : m_log(pages * kPage, 0) {
        // Pages 0 and 1 are two equal restart pages, pages 2 and 3 stay zero, and records start on
        // page 4. The restart pages get no update sequence, and the parser takes them that way.
        for (size_t p : {size_t(0), size_t(1)}) {
            unsigned char* r = &m_log[p * kPage];
            memcpy(r, "RSTR", 4);
            Bytes page(r, r + kPage);
            // The system page size, then the log page size, then the offset of the restart area.
            // The fields after that are placed relative to that area at 0x30.
            NtfsPut32(page, 0x10, kPage);
            NtfsPut32(page, 0x14, kPage);
            NtfsPut16(page, 0x18, 0x30);
            NtfsPut32(page, 0x30 + 0x10, 32);   // sequence number bits
            NtfsPut64(page, 0x30 + 0x18, m_log.size());
            // The length of a log record's header, which matches the 0x30 bytes that Add writes
            // before the client data.
            NtfsPut16(page, 0x30 + 0x24, 0x30);
            NtfsPut16(page, 0x30 + 0x26, 0x40);   // log page data offset
            memcpy(r, page.data(), kPage);
        }
        // The first record begins behind the header of page 4: offset 16448, so its LSN is 2056.
        m_at = 4 * kPage + 0x40;
    }
    // Appends a record with the redo operation and its data; continues on the next
    // page (after its header) when the page ends.
    void Add(uint16_t redo, const Bytes& redoData, const Bytes& undoData, uint64_t targetVcn = 0,
             uint16_t clusterBlock = 0) {
        // 0x30 bytes of record header and 0x20 of operation header. The redo and undo offsets
        // count from the operation header at 0x30, so redo data always starts at 0x20 and the undo
        // data right behind it.
        Bytes rec(0x50, 0);
        NtfsPut64(rec, 0, m_at / 8);
        NtfsPut32(rec, 0x18, static_cast<uint32_t>(0x20 + redoData.size() + undoData.size()));
        NtfsPut16(rec, 0x30, redo);
        NtfsPut16(rec, 0x34, 0x20);
        NtfsPut16(rec, 0x36, static_cast<uint16_t>(redoData.size()));
        NtfsPut16(rec, 0x38, static_cast<uint16_t>(0x20 + redoData.size()));
        NtfsPut16(rec, 0x3A, static_cast<uint16_t>(undoData.size()));
        NtfsPut16(rec, 0x44, clusterBlock);
        NtfsPut64(rec, 0x48, targetVcn);
        rec.insert(rec.end(), redoData.begin(), redoData.end());
        rec.insert(rec.end(), undoData.begin(), undoData.end());
        // Copied byte by byte, because a record may end on a later page than it began. Each time a
        // page boundary is reached, the 0x40 bytes of that page's header are skipped.
        for (unsigned char c : rec) {
            if (m_at % kPage == 0) m_at += 0x40;
            m_log[m_at++] = c;
        }
        // An LSN counts units of 8 bytes, so a record has to begin on a multiple of 8 to have one.
        m_at = (m_at + 7) & ~size_t(7);
    }
    // Signs and protects every page that holds records.
    Bytes Done() {
        for (size_t p = 4; p * kPage < m_log.size(); ++p) {
            Bytes page(m_log.begin() + p * kPage, m_log.begin() + (p + 1) * kPage);
            memcpy(page.data(), "RCRD", 4);
            NtfsPut64(page, 0x08, (p * kPage + 0x40) / 8);   // names the page itself
            // The protection goes into the log itself, unlike in RecordBuilder. Done is to be
            // called once, after the last Add: a second call would save the stamps as if they were
            // the real sector ends.
            Protect(page, 0x28, 9, 0x0505);
            memcpy(&m_log[p * kPage], page.data(), kPage);
        }
        return m_log;
    }

private:
    Bytes m_log;
    size_t m_at;
};

// Exposes what the scanner took.
class ScannerProbe : public CNtfsFileSystem {
public:
    // The two names are the roots of the paths the scanner builds: the volume for entries whose
    // folders are known, the lost name for the others.
    ScannerProbe() : CNtfsFileSystem(nullptr) {
        m_strVolumeName = "VOL";
        m_strLostName = "Lost Location";
    }
    // The tests just read through these pointers and do not delete them.
    std::vector<CFileInfo*> Sent() { return GetStoredFiles(); }
};

TEST(NtfsTransactionLog, DeletedFileFromItsIndexEntryAndFreedClusters) {
    LogBuilder log(8);
    // The data of a bitmap operation: the first bit and the number of bits, 32 bits each. Every
    // bit stands for one cluster.
    Bytes bits(8, 0);
    NtfsPut32(bits, 0, 100);   // first bit
    NtfsPut32(bits, 4, 7);     // bits cleared
    // The target cluster within the bitmap is part of the address. One bitmap cluster of 4096
    // bytes describes 32768 clusters, so bit 100 in cluster 1 is cluster 32868 of the volume.
    log.Add(CLogParseEx::kClearBitsInNonresidentBitMap, bits, {}, 1);
    Bytes dosEntry = IndexEntry((3ull << 48) | 90, "GONE~1.TXT", 0, 2);
    NtfsPut64(dosEntry, 0x18, 132000000000000000ull);
    NtfsPut64(dosEntry, 0x20, 132000000000000000ull);
    Bytes entry = IndexEntry((3ull << 48) | 90, "gone report.txt");
    NtfsPut64(entry, 0x18, 132000000000000000ull);
    NtfsPut64(entry, 0x20, 132000000500000000ull);
    // The file's size. 25000 bytes need 7 clusters of 4096, the very number of bits cleared above.
    NtfsPut64(entry, 0x40, 25000);
    // A deletion carries the removed entry as undo data, since that is what would bring it back.
    // The redo data is empty.
    log.Add(CLogParseEx::kDeleteIndexEntryAllocation, {}, entry);
    log.Add(CLogParseEx::kDeleteIndexEntryAllocation, {}, dosEntry);   // does not replace it
    // Long padding records carry the next ones across a page end.
    for (int i = 0; i < 6; ++i) log.Add(0x02, Bytes(900, 0x11), {});
    // Ends the transaction. The freed clusters and the deleted entry gathered up to here become
    // one file.
    log.Add(CLogParseEx::kForgetTransaction, {}, {});
    // Freed clusters without a deleted entry are dropped at the next transaction's end.
    log.Add(CLogParseEx::kClearBitsInNonresidentBitMap, bits, {}, 2);
    log.Add(CLogParseEx::kForgetTransaction, {}, {});
    Bytes data = log.Done();

    ScannerProbe scanner;
    CLogParseEx parser(&scanner);
    parser.SetData(&data);
    ASSERT_EQ(parser.Parse(), 0);
    std::vector<CFileInfo*> sent = scanner.Sent();
    // Two index entries and two transactions still give one file, since both entries have the same
    // reference.
    ASSERT_EQ(sent.size(), 1u);
    CNtfsFileInfo* f = static_cast<CNtfsFileInfo*>(sent[0]);
    EXPECT_STREQ(f->GetFileNameA(), "gone report.txt");
    EXPECT_EQ(f->GetSize(), 25000);
    EXPECT_TRUE(f->IsDelete());
    EXPECT_EQ(static_cast<uint64_t>(f->GetFileID()), (3ull << 48) | 90);
    ASSERT_EQ(f->GetDataRun().size(), 1u);
    // Cluster 100 of the second bitmap cluster (4096 x 8 clusters each).
    EXPECT_EQ(f->GetDataRun()[0].llStartCluster, 100 + 4096 * 8);
    EXPECT_EQ(f->GetDataRun()[0].llClusterCount, 7);

    // The same log read through a record, page by page, gives the same file.
    ScannerProbe again;
    CNtfsFileInfo logRecord;
    Bytes copy = data;
    logRecord.SetSize(static_cast<long long>(copy.size()));
    logRecord.SetResidentData(copy);
    CLogParseEx piecewise(&again);
    piecewise.SetLogFile(&logRecord);
    ASSERT_EQ(piecewise.Parse(), 0);
    std::vector<CFileInfo*> found = again.Sent();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_STREQ(found[0]->GetFileNameA(), "gone report.txt");
    EXPECT_EQ(static_cast<CNtfsFileInfo*>(found[0])->GetDataRun()[0].llStartCluster, 100 + 4096 * 8);
}

TEST(NtfsTransactionLog, MalformedLogsGiveTheirCodes) {
    ScannerProbe scanner;
    // One byte below 2 KiB, too short to be a log at all.
    Bytes small(2047, 0);
    CLogParseEx a(&scanner);
    a.SetData(&small);
    EXPECT_EQ(a.Parse(), 2);

    Bytes good = LogBuilder(8).Done();
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int width;
        // Code 1 stands for a restart page that cannot be used, and 2 for a restart area whose
        // values do not fit the log. The damage is done to the first restart page alone; the
        // intact second one does not save the parse.
        int result;
    } cases[] = {
        {"not RSTR", 0, 0x41414141, 4, 1},
        {"log page size 0", 0x14, 0, 4, 1},
        {"log page size not a multiple of 1024", 0x14, 1000, 4, 1},
        {"restart area past the page", 0x18, 5000, 2, 1},
        {"sequence bits 2", 0x30 + 0x10, 2, 4, 2},
        {"sequence bits 64", 0x30 + 0x10, 64, 4, 2},
        {"file size not the data size", 0x30 + 0x18, 12345, 4, 2},
        {"page data offset past the page", 0x30 + 0x26, 9000, 2, 2},
    };
    for (const Case& c : cases) {
        Bytes d = good;
        if (c.width == 4)
            NtfsPut32(d, c.at, c.value);
        else
            NtfsPut16(d, c.at, static_cast<uint16_t>(c.value));
        CLogParseEx p(&scanner);
        p.SetData(&d);
        EXPECT_EQ(p.Parse(), c.result) << c.what;
    }
    // An empty log as mkntfs leaves it: parsed, nothing found.
    CLogParseEx p(&scanner);
    p.SetData(&good);
    EXPECT_EQ(p.Parse(), 0);
    // The scanner was shared by all the cases above, so this also shows that none of the refused
    // logs sent a file.
    EXPECT_TRUE(scanner.Sent().empty());
    CLogParseEx none(nullptr);
    none.SetData(&good);
    // Without a scanner to send files to, even a good log is refused.
    EXPECT_EQ(none.Parse(), 1);
}

}  // namespace

namespace {

// The id and the parent keep their sequence numbers, while the two record numbers are stored
// without them. The object is handed straight to the scanner, and the tests do not delete it.
CNtfsFileInfo* Made(uint64_t id, uint64_t parent, const char* name, bool folder) {
    CNtfsFileInfo* f = new CNtfsFileInfo(nullptr);
    f->SetFileID(static_cast<long long>(id));
    f->SetMftNum(NtfsRecordNumber(id));
    f->SetParentId(parent);
    f->SeParentMftNum(NtfsRecordNumber(parent));
    f->SetFileNameA(name);
    f->SetSize(10);
    f->SetAttribute(FILE_ATTR_DELETED | (folder ? FILE_ATTR_DIR : 0));
    return f;
}

TEST(NtfsPaths, DeletedFoldersLoopsAndMissingParents) {
    ScannerProbe scanner;
    const uint64_t s1 = 1ull << 48;
    // A deleted folder carries a sequence one higher than its children's parent reference.
    scanner.ProcessFileInfo(Made((4ull << 48) | 70, s1 | 5, "old", true));
    // Refers to record 70 with sequence 3 while the folder now has 4, because freeing a record
    // raises its sequence. deep.txt below refers to this folder in the same way, with 1 against 2.
    scanner.ProcessFileInfo(Made((2ull << 48) | 71, (3ull << 48) | 70, "inner", true));
    // Two folders that name each other as parent.
    scanner.ProcessFileInfo(Made(s1 | 80, s1 | 81, "A", true));
    // Following parents from either one comes back to the start, so the path walk has to notice a
    // folder it has already passed.
    scanner.ProcessFileInfo(Made(s1 | 81, s1 | 80, "B", true));
    // A folder stored twice under one id: the later one serves.
    scanner.ProcessFileInfo(Made(s1 | 90, s1 | 5, "first", true));
    scanner.ProcessFileInfo(Made(s1 | 90, s1 | 5, "second", true));

    scanner.ProcessFileInfo(Made(s1 | 100, s1 | 71, "deep.txt", false));
    scanner.ProcessFileInfo(Made(s1 | 101, s1 | 80, "looped.txt", false));
    scanner.ProcessFileInfo(Made(s1 | 102, s1 | 999, "orphan.txt", false));
    scanner.ProcessFileInfo(Made(s1 | 103, s1 | 90, "renamed.txt", false));
    std::map<std::string, std::pair<std::string, bool>> got;
    // Keyed by name, so the order in which the scanner returns the files does not matter.
    for (CFileInfo* f : scanner.Sent()) got[f->GetFileNameA()] = {f->GetPathA(), f->IsPathOk()};
    // The six folders fed above are not among the results; they serve the paths alone.
    ASSERT_EQ(got.size(), 4u);
    // Record 5 was not fed as a folder, yet reaching it ends the walk with the volume's name and
    // marks the path as good.
    EXPECT_EQ(got["deep.txt"], std::make_pair(std::string("VOL/old/inner"), true));
    // The walk goes from A to its parent B and stops when A comes up again. What was gathered is
    // kept, outermost folder first, under the lost name and marked as not good.
    EXPECT_EQ(got["looped.txt"], std::make_pair(std::string("Lost Location/B/A"), false));
    EXPECT_EQ(got["orphan.txt"], std::make_pair(std::string("Lost Location"), false));
    EXPECT_EQ(got["renamed.txt"], std::make_pair(std::string("VOL/second"), true));
}

}  // namespace
