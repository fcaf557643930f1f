// The lost-partition search: a real disk whose MBR was wiped gives back its FAT32 and
// NTFS volumes where sfdisk had put them; crafted disks (extended chains, sector sizes,
// a described machine) check the edges of the table readers and the whole-computer
// search.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DiskInfo.h"
#include "DiskManager.h"
#include "Disks.h"
#include "Partition.h"
#include "TestSupport.h"
#include "WinDisk.h"

using namespace testsupport;

namespace {

const long long kMiB = 1024 * 1024;

// The double of the main program's lost-partition callback: it keeps every partition
// of notification 5 and reads them after the call.
class SearchRecorder : public ICallBack {
public:
    struct Note {
        ENNotifyType type;
        unsigned long long a, b;
        void* object;
    };
    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) override
    {
        notes.push_back({type, a, b, object});
        if (type == NOTIFY_PARTITION_FOUND)
            found.push_back(static_cast<IPartition*>(object));
        return type == NOTIFY_PROGRESS ? progressAnswer : 0;
    }
    int Count(ENNotifyType type) const
    {
        int n = 0;
        for (const Note& note : notes)
            if (note.type == type)
                ++n;
        return n;
    }
    std::vector<Note> notes;
    std::vector<IPartition*> found;
    int progressAnswer = 0;
};

struct PartExtent {
    long long start;   // bytes
    long long size;    // bytes
};

std::string MustRun(const std::vector<std::string>& argv, const std::string& input = std::string())
{
    int status = -1;
    std::string out = testsupport::Run(argv, &status, input);
    EXPECT_EQ(status, 0) << argv[0] << " failed";
    return out;
}

// The partitions of `sfdisk -J` output, in bytes.
std::vector<PartExtent> SfdiskExtents(const std::string& json)
{
    long long sectorSize = 512;
    std::smatch m;
    if (std::regex_search(json, m, std::regex("\"sectorsize\":\\s*(\\d+)")))
        sectorSize = std::stoll(m[1]);
    std::vector<PartExtent> extents;
    const std::regex part("\"start\":\\s*(\\d+),\\s*\"size\":\\s*(\\d+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), part); it != std::sregex_iterator(); ++it)
        extents.push_back({std::stoll((*it)[1]) * sectorSize, std::stoll((*it)[2]) * sectorSize});
    return extents;
}

// Writes a file into the image at a byte offset.
void PutAt(const std::string& image, const std::string& file, long long offset)
{
    MustRun({"dd", "if=" + file, "of=" + image, "bs=512", "seek=" + std::to_string(offset / 512),
             "conv=notrunc", "status=none"});
}

// Bytes of an MBR partition entry.
void PutEntry(std::string& sector, int slot, int type, unsigned lba, unsigned count)
{
    char* e = &sector[446 + 16 * slot];
    e[4] = static_cast<char>(type);
    for (int i = 0; i < 4; ++i) {
        e[8 + i] = static_cast<char>((lba >> (8 * i)) & 0xFF);
        e[12 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    }
    sector[510] = '\x55';
    sector[511] = '\xAA';
}

void PutSector(const std::string& image, long long offset, const std::string& sector)
{
    const std::string path = image + ".sector";
    WriteFile(path, sector);
    MustRun({"dd", "if=" + path, "of=" + image, "bs=" + std::to_string(sector.size()),
             "seek=" + std::to_string(offset / static_cast<long long>(sector.size())), "conv=notrunc",
             "status=none"});
}

// A GPT at the given sector size with one basic-data partition [first, last] (LBAs).
// Only what the range reader looks at is filled; no checksums.
void PutGpt(const std::string& image, int sectorSize, unsigned long long first, unsigned long long last,
            unsigned long long diskSectors)
{
    auto put64 = [](std::string& b, size_t at, unsigned long long v) {
        for (int i = 0; i < 8; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const size_t ss = static_cast<size_t>(sectorSize);
    std::string table(4 * ss, '\0');
    PutEntry(table, 0, 0xEE, 1, 0xFFFFFFFFu);          // protective MBR
    std::string header = "EFI PART";
    header.resize(ss, '\0');
    header[10] = 1;                                     // revision 1.0
    header[12] = 92;                                    // header size
    put64(header, 24, 1);                               // this LBA
    put64(header, 32, diskSectors - 1);                 // backup LBA
    put64(header, 40, 34);                              // first usable
    put64(header, 48, diskSectors - 34);                // last usable
    put64(header, 72, 2);                               // entries LBA
    header[80] = static_cast<char>(128);                // entry count
    header[84] = static_cast<char>(128);                // entry size
    table.replace(ss, ss, header);
    std::string entry(128, '\0');
    const unsigned char basicData[16] = {0xA2, 0xA0, 0xD0, 0xEB, 0xE5, 0xB9, 0x33, 0x44,
                                         0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7};
    memcpy(&entry[0], basicData, 16);
    entry[16] = 1;                                      // partition GUID, any non-zero
    put64(entry, 32, first);
    put64(entry, 40, last);
    table.replace(2 * ss, 128, entry);
    PutSector(image, 0, table);
}

// A FAT32 volume of the given size in a file of its own.
std::string MakeFat32File(const TempDir& dir, const std::string& name, long long bytes, int sectorSize = 512)
{
    const std::string path = dir.file(name);
    MustRun({"mkfs.fat", "-C", "-F", "32", "-S", std::to_string(sectorSize), "-n", "CRAFTED", path,
             std::to_string(bytes / 1024)});
    return path;
}

// The engine's disk whose device is the given Linux node.
IDisk* FindLoopDisk(IDiskManager* manager, const std::string& node)
{
    for (int i = 0; i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        if (platform::Disks().DeviceNode(disk->GetDiskInfo()->GetDiskName()) == node)
            return disk;
    }
    return nullptr;
}

// A 256 MiB disk with a FAT32 volume at 1 MiB and an NTFS volume of the same size after
// it, whose MBR is then wiped; attached again as a loop device.
class WipedMbrDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = LoopDevicesUnusableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        for (const char* tool : {"sfdisk", "mkfs.fat", "mkntfs", "dd", "partx"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_image = m_dir.file("wiped.img");
        MustRun({"truncate", "-s", "256M", m_image});
        MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", m_image},
                "label: dos\nstart=2048, size=204800, type=c\nstart=206848, size=204800, type=7\n");
        {
            LoopDevice loop(m_image);
            ASSERT_TRUE(loop.ok());
            MustRun({"mkfs.fat", "-F", "32", "-n", "LOSTFAT", loop.partition(1)});
            MustRun({"mkntfs", "-f", "-Q", "-L", "LOSTNTFS", loop.partition(2)});
        }
        m_expected = SfdiskExtents(MustRun({"sfdisk", "-J", m_image}));
        ASSERT_EQ(m_expected.size(), 2u);
        MustRun({"dd", "if=/dev/zero", "of=" + m_image, "bs=512", "count=1", "conv=notrunc", "status=none"});

        m_loop.reset(new LoopDevice(m_image));
        ASSERT_TRUE(m_loop->ok());
        IDiskManager* manager = CDiskManager::GetInstance();
        ASSERT_EQ(manager->LoadDisk(), 0);
        m_disk = FindLoopDisk(manager, m_loop->node());
        ASSERT_NE(m_disk, nullptr) << "the loop device is not among the engine's disks";
        ASSERT_EQ(m_disk->GetPartitionCount(), 0) << "a wiped disk lists no partitions";
    }

    void TearDown() override { m_loop.reset(); }

    void ExpectBothVolumes(const SearchRecorder& cb)
    {
        ASSERT_EQ(cb.found.size(), 2u);
        EXPECT_EQ(cb.Count(NOTIFY_PARTITION_FOUND), 2);
        const ETPartitionType types[] = {PARTITION_FAT32, PARTITION_NTFS};
        const char* const labels[] = {"LOSTFAT", "LOSTNTFS"};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const STPartitionInfo* r = cb.found[i]->GetPartitionInfo();
            EXPECT_EQ(r->nStartOffset, m_expected[i].start);
            EXPECT_EQ(r->nSize, m_expected[i].size);
            EXPECT_EQ(std::string(r->szDeviceName), "Partition" + std::to_string(i));
            EXPECT_EQ(r->nIndex, i);
            EXPECT_EQ(r->eType, types[i]);
            EXPECT_EQ(r->bFoundBySearch, 1);
            EXPECT_EQ(std::string(r->szVolumeLabel).rfind(labels[i], 0), 0u) << r->szVolumeLabel;
            EXPECT_GE(r->nIntegrity, 60);
        }
    }

    TempDir m_dir;
    std::string m_image;
    std::vector<PartExtent> m_expected;
    std::unique_ptr<LoopDevice> m_loop;
    IDisk* m_disk = nullptr;
};

TEST_F(WipedMbrDisk, BothVolumesComeBackWhereTheTableHadThem)
{
    // The thorough search, then the quick one; the partitions of the first search stay
    // valid for the caller after the second.
    SearchRecorder thorough;
    EXPECT_EQ(m_disk->GetLostPartition(SCAN_BLOCK_THOROUGH, &thorough), TW_OK);
    ExpectBothVolumes(thorough);
    ASSERT_FALSE(thorough.notes.empty());
    EXPECT_EQ(thorough.notes.front().type, NOTIFY_SCAN_BEGIN);
    EXPECT_EQ(thorough.notes.back().type, NOTIFY_SCAN_END);
    EXPECT_EQ(thorough.notes.back().a, 0u);
    for (const SearchRecorder::Note& note : thorough.notes) {
        if (note.type == NOTIFY_PROGRESS) {
            EXPECT_LE(note.a, note.b);
        }
    }

    SearchRecorder quick;
    EXPECT_EQ(m_disk->GetLostPartition(SCAN_BLOCK_QUICK, &quick), TW_OK);
    ExpectBothVolumes(quick);
    ExpectBothVolumes(thorough);
}

TEST_F(WipedMbrDisk, AnAnswerToProgressStopsTheSearch)
{
    for (ENScanBlockSize unit : {SCAN_BLOCK_THOROUGH, SCAN_BLOCK_QUICK}) {
        SCOPED_TRACE(unit);
        SearchRecorder cb;
        cb.progressAnswer = -1;
        EXPECT_EQ(m_disk->GetLostPartition(unit, &cb), TW_ERR_STOPPED);
        ASSERT_FALSE(cb.notes.empty());
        EXPECT_EQ(cb.notes.back().type, NOTIFY_SCAN_END);
        EXPECT_EQ(cb.notes.back().a, static_cast<unsigned long long>(TW_ERR_STOPPED));
        EXPECT_GE(cb.Count(NOTIFY_PROGRESS), 1);
    }
    // The stop of the last search does not carry over into the next one.
    SearchRecorder again;
    EXPECT_EQ(m_disk->GetLostPartition(SCAN_BLOCK_QUICK, &again), TW_OK);
    EXPECT_EQ(again.found.size(), 2u);
}

// Crafted disks: image files searched through a disk object of their own.
class CraftedDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"mkfs.fat", "dd", "truncate"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
    }

    std::unique_ptr<CWinDisk> Open(const std::string& image, int scheme, int sectorSize, long long size)
    {
        std::unique_ptr<CWinDisk> disk(new CWinDisk(image));
        CDiskInfo* info = disk->GetDiskInfoObject();
        STDiskGeometry geometry = *info->GetDriveGeometry();
        geometry.nBytesPerSector = sectorSize;
        geometry.nDiskSize = size;
        info->SetGeometry(geometry);
        info->SetDiskScheme(scheme);
        return disk;
    }

    std::string Image(const std::string& name, long long size)
    {
        const std::string path = m_dir.file(name);
        MustRun({"truncate", "-s", std::to_string(size), path});
        return path;
    }

    TempDir m_dir;
};

TEST_F(CraftedDisk, ExtendedChainsEndAndPlaceLogicalPartitionsRightly)
{
    // An extended partition from 1 MiB with three boot records. Each holds a logical
    // partition 1 MiB behind itself (relative to the record) and links to the next
    // record relative to the extended partition's start: the first (empty logical
    // partition) to the second at 101 MiB (FAT32 at 102 MiB), the second to the third
    // at 171 MiB (FAT32 at 172 MiB), the third back to the first: a cycle.
    const long long size = 240 * kMiB;
    const std::string image = Image("chain.img", size);
    const unsigned ext = 2048, second = 100 * 2048, third = 170 * 2048;
    std::string mbr(512, '\0');
    PutEntry(mbr, 0, 0x0F, ext, 230 * 2048);
    PutSector(image, 0, mbr);
    std::string ebr1(512, '\0');
    PutEntry(ebr1, 0, 0x0C, 2048, 2048);
    PutEntry(ebr1, 1, 0x05, second, 2048 + 64 * 2048);
    PutSector(image, ext * 512LL, ebr1);
    std::string ebr2(512, '\0');
    PutEntry(ebr2, 0, 0x0C, 2048, 64 * 2048);
    PutEntry(ebr2, 1, 0x05, third, 2048 + 34 * 2048);
    PutSector(image, (ext + second) * 512LL, ebr2);
    std::string ebr3(512, '\0');
    PutEntry(ebr3, 0, 0x0C, 2048, 34 * 2048);
    PutEntry(ebr3, 1, 0x05, 0, 2048);
    PutSector(image, (ext + third) * 512LL, ebr3);
    PutAt(image, MakeFat32File(m_dir, "fat64.img", 64 * kMiB), (ext + second + 2048) * 512LL);
    PutAt(image, MakeFat32File(m_dir, "fat34.img", 34 * kMiB), (ext + third + 2048) * 512LL);

    for (int sectorSize : {512, 0}) {
        SCOPED_TRACE(sectorSize);
        auto disk = Open(image, DISK_SCHEME_MBR, sectorSize, size);
        SearchRecorder cb;
        EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_OK);
        ASSERT_EQ(cb.found.size(), 2u);
        EXPECT_EQ(cb.found[0]->GetPartitionInfo()->nStartOffset, 102 * kMiB);
        EXPECT_EQ(cb.found[0]->GetPartitionInfo()->nSize, 64 * kMiB);
        EXPECT_EQ(cb.found[1]->GetPartitionInfo()->nStartOffset, 172 * kMiB);
        EXPECT_EQ(cb.found[1]->GetPartitionInfo()->nSize, 34 * kMiB);
    }

    // A record that links to itself, and a primary table whose extended entry points
    // past the disk: both end.
    PutEntry(ebr1, 1, 0x0F, 0, 2048);
    PutSector(image, ext * 512LL, ebr1);
    PutEntry(mbr, 1, 0x05, 0xFFFFFF00u, 0xFFFFFFF0u);
    PutSector(image, 0, mbr);
    auto disk = Open(image, DISK_SCHEME_MBR, 512, size);
    SearchRecorder cb;
    EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_OK);
    ASSERT_FALSE(cb.notes.empty());
    EXPECT_EQ(cb.notes.back().type, NOTIFY_SCAN_END);
}

TEST_F(CraftedDisk, GptIsReadAtTheDisksOwnSectorSize)
{
    const long long size = 96 * kMiB;
    for (int sectorSize : {512, 4096}) {
        SCOPED_TRACE(sectorSize);
        const std::string image = Image("gpt" + std::to_string(sectorSize) + ".img", size);
        const long long firstLba = 1 * kMiB / sectorSize, sectors = 48 * kMiB / sectorSize;
        PutGpt(image, sectorSize, firstLba, firstLba + sectors - 1, size / sectorSize);
        const std::string fat = MakeFat32File(m_dir, "gptfat" + std::to_string(sectorSize) + ".img", 48 * kMiB,
                                              sectorSize);
        PutAt(image, fat, 1 * kMiB);

        auto disk = Open(image, DISK_SCHEME_GPT, sectorSize, size);
        SearchRecorder cb;
        EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_OK);
        ASSERT_FALSE(cb.found.empty());
        const STPartitionInfo* r = cb.found[0]->GetPartitionInfo();
        EXPECT_EQ(r->eType, PARTITION_FAT32);
        EXPECT_EQ(r->nStartOffset, 1 * kMiB);
        EXPECT_EQ(r->nSize, 48 * kMiB);
        // The free space behind it is an unformatted range.
        ASSERT_EQ(cb.found.size(), 2u);
        EXPECT_EQ(cb.found[1]->GetPartitionInfo()->eType, PARTITION_UNKNOWN);
        EXPECT_EQ(std::string(cb.found[1]->GetPartitionInfo()->szFileSystem), "Unknown");
    }
}

TEST_F(CraftedDisk, ZeroSectorSizeAndTablelessDisksEnd)
{
    // A disk without any table: the quick GPT search makes one whole-disk partition and
    // answers 2004; every search ends with a zero sector size, also on an empty file.
    const long long size = 8 * kMiB;
    const std::string image = Image("blank.img", size);
    auto gpt = Open(image, DISK_SCHEME_GPT, 0, size);
    SearchRecorder cb;
    EXPECT_EQ(gpt->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_ERR_NO_GPT_HEADER);
    ASSERT_EQ(cb.found.size(), 1u);
    EXPECT_EQ(cb.found[0]->GetPartitionInfo()->nSize, size);
    EXPECT_EQ(std::string(cb.found[0]->GetPartitionInfo()->szDeviceName), "Partition0");

    const std::string empty = Image("empty.img", 0);
    for (const std::string& path : {image, empty}) {
        for (int scheme : {DISK_SCHEME_MBR, DISK_SCHEME_GPT}) {
            for (ENScanBlockSize unit : {SCAN_BLOCK_THOROUGH, SCAN_BLOCK_QUICK, SCAN_BLOCK_2}) {
                SCOPED_TRACE(path + " " + std::to_string(scheme) + " " + std::to_string(unit));
                auto disk = Open(path, scheme, 0, path == empty ? 0 : size);
                SearchRecorder any;
                const int result = disk->GetLostPartition(unit, &any);
                EXPECT_NE(result, TW_ERR_STOPPED);
                ASSERT_FALSE(any.notes.empty());
                EXPECT_EQ(any.notes.back().type, NOTIFY_SCAN_END);
            }
        }
    }
}

TEST_F(CraftedDisk, MissingDeviceAndCallbackAreRefused)
{
    CWinDisk missing(m_dir.file("no-such.img"));
    SearchRecorder cb;
    EXPECT_EQ(missing.GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_ERR_DEVICE_NOT_OPEN);
    EXPECT_TRUE(cb.notes.empty());
    auto disk = Open(Image("small.img", kMiB), DISK_SCHEME_MBR, 512, kMiB);
    EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, nullptr), TW_ERR_NO_CALLBACK);

    // A device that opens but cannot be read (here a folder): 1002, for every search.
    for (int scheme : {DISK_SCHEME_MBR, DISK_SCHEME_GPT}) {
        for (ENScanBlockSize unit : {SCAN_BLOCK_THOROUGH, SCAN_BLOCK_QUICK}) {
            SCOPED_TRACE(std::to_string(scheme) + " " + std::to_string(unit));
            auto unreadable = Open(m_dir.path(), scheme, 512, 8 * kMiB);
            SearchRecorder failed;
            EXPECT_EQ(unreadable->GetLostPartition(unit, &failed), TW_ERR_DISK_READ);
        }
    }
}

TEST_F(CraftedDisk, DuplicatesAndBackupsAreTellingApart)
{
    auto record = [](long long start, uint32_t serial, long long size) {
        STPartitionInfo r;
        memset(&r, 0, sizeof(r));
        r.nStartOffset = start;
        r.nVolumeSerial = serial;
        r.nSize = size;
        return r;
    };
    std::vector<CWinDisk::STSeenPartition> seen;
    const STPartitionInfo first = record(kMiB, 0x1234, 100 * kMiB);
    EXPECT_FALSE(CWinDisk::IsBakPartition(seen, &first));
    const struct {
        STPartitionInfo r;
        bool backup;
        const char* what;
    } cases[] = {
        {record(kMiB + 512, 0x9999, 5), true, "the same start found again"},
        {record(kMiB + 3072, 0x1234, 100 * kMiB), true, "a FAT32 backup boot sector"},
        {record(101 * kMiB, 0x5678, 100 * kMiB), false, "another volume of the same size"},
        {record(300 * kMiB, 0x1234, 100 * kMiB), false, "the same serial far away (HFS+)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CWinDisk::IsBakPartition(seen, &c.r), c.backup);
    }
}

TEST_F(CraftedDisk, QuickSearchDescendsEveryExtendedType)
{
    // The primary table's only entry covers 1 MiB to 121 MiB; its first sector is an
    // extended boot record whose logical FAT32 volume lies 40 MiB behind it, beyond
    // what the search reads of a plain range. Only an extended type makes the search
    // follow the record to it: CHS (0x05), LBA (0x0F) and Linux (0x85) alike.
    const long long size = 128 * kMiB;
    const std::string fat = MakeFat32File(m_dir, "logical.img", 40 * kMiB);
    const struct {
        int type;
        bool found;
    } cases[] = {{0x05, true}, {0x0F, true}, {0x85, true}, {0x83, false}, {0x07, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string image = Image("ext" + std::to_string(c.type) + ".img", size);
        std::string mbr(512, '\0');
        PutEntry(mbr, 0, c.type, 2048, 120 * 2048);
        PutSector(image, 0, mbr);
        std::string ebr(512, '\0');
        PutEntry(ebr, 0, 0x0C, 40 * 2048, 40 * 2048);
        PutSector(image, kMiB, ebr);
        PutAt(image, fat, 41 * kMiB);
        auto disk = Open(image, DISK_SCHEME_MBR, 512, size);
        SearchRecorder cb;
        EXPECT_EQ(disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_OK);
        ASSERT_EQ(cb.found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(cb.found[0]->GetPartitionInfo()->nStartOffset, 41 * kMiB);
            EXPECT_EQ(cb.found[0]->GetPartitionInfo()->eType, PARTITION_FAT32);
        }
    }
}

TEST_F(CraftedDisk, AListedPartitionHidesOnlyFindsOfItsOwnFileSystem)
{
    // Listed: a FAT32 volume of 100 MiB, an NTFS volume of 200 MiB and a partition of
    // 300 MiB whose file system the system did not recognise.
    auto disk = Open(Image("listed.img", kMiB), DISK_SCHEME_MBR, 512, kMiB);
    auto record = [](ETPartitionType type, long long size) {
        STPartitionInfo r;
        memset(&r, 0, sizeof(r));
        r.eType = type;
        r.nSize = size;
        r.nStartOffset = kMiB;
        return r;
    };
    std::vector<IPartition*> listed;
    for (const STPartitionInfo& r : {record(PARTITION_FAT32, 100 * kMiB), record(PARTITION_NTFS, 200 * kMiB),
                                     record(PARTITION_UNKNOWN, 300 * kMiB)}) {
        listed.push_back(new CPartition(r));
        disk->AddCoreStoragePartition(listed.back());
    }
    ASSERT_EQ(disk->GetPartitionCount(), 3);
    const struct {
        const char* what;
        STPartitionInfo find;
        int listedIndex;   // -1: reported as lost
    } cases[] = {
        {"the listed FAT32 volume itself", record(PARTITION_FAT32, 100 * kMiB), 0},
        {"FAT16 of the FAT volume's size: the same family", record(PARTITION_FAT16, 100 * kMiB), 0},
        {"NTFS of the FAT volume's size: another volume", record(PARTITION_NTFS, 100 * kMiB), -1},
        {"exFAT of the NTFS volume's size", record(PARTITION_EXFAT, 200 * kMiB), -1},
        {"the listed NTFS volume itself", record(PARTITION_NTFS, 200 * kMiB), 1},
        {"any file system of the unrecognised partition's size", record(PARTITION_HFSP, 300 * kMiB), 2},
        {"a size nothing listed has", record(PARTITION_FAT32, 150 * kMiB), -1},
        {"a range without a file system", record(PARTITION_UNKNOWN, 100 * kMiB), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(disk->CheckExistPartition(&c.find), c.listedIndex < 0 ? nullptr : listed[c.listedIndex]);
    }
}

}  // namespace

namespace {

// The whole-computer search over a described machine whose disks are image files.
class DescribedComputer : public CraftedDisk {
protected:
    void TearDown() override
    {
        platform::SetDiskProvider(nullptr);
        CDiskManager::GetInstance()->LoadDisk();   // the machine's own disks again
    }
};

TEST_F(DescribedComputer, EachDiskIsSearchedWithinItsOwnSize)
{
    // disk5: a FAT32 volume at 1 MiB without a table; disk6: blank; disk7: a removable
    // USB stick, skipped (and not even there).
    const long long sizeA = 64 * kMiB, sizeB = 16 * kMiB, sizeC = 8 * kMiB;
    const std::string a = Image("a.img", sizeA);
    Image("b.img", sizeB);
    PutAt(a, MakeFat32File(m_dir, "pcfat.img", 40 * kMiB), kMiB);
    const std::string json = m_dir.file("machine.json");
    WriteFile(json, R"({"disks": [
        {"unit": 5, "node": "a.img", "deviceModel": "Test Disk", "deviceProtocol": "Virtual",
         "mediaContent": "FDisk_partition_scheme", "mediaSize": )" + std::to_string(sizeA) + R"(, "mediaBlockSize": 512},
        {"unit": 6, "node": "b.img", "deviceModel": "Test Disk", "deviceProtocol": "Virtual",
         "mediaContent": "FDisk_partition_scheme", "mediaSize": )" + std::to_string(sizeB) + R"(, "mediaBlockSize": 512},
        {"unit": 7, "node": "c.img", "deviceModel": "Stick", "deviceProtocol": "USB", "mediaRemovable": true,
         "mediaContent": "FDisk_partition_scheme", "mediaSize": )" + std::to_string(sizeC) + R"(, "mediaBlockSize": 512}
    ]})");
    auto provider = platform::MakeJsonDiskProvider(json);
    ASSERT_TRUE(provider != nullptr);
    platform::SetDiskProvider(std::move(provider));
    IDiskManager* manager = CDiskManager::GetInstance();
    ASSERT_EQ(manager->LoadDisk(), 0);
    ASSERT_EQ(manager->GetDiskCount(), 3);

    SearchRecorder cb;
    EXPECT_EQ(manager->GetPCLostPartition(SCAN_BLOCK_THOROUGH, &cb), TW_OK);
    ASSERT_FALSE(cb.notes.empty());
    EXPECT_EQ(cb.notes.front().type, NOTIFY_SCAN_BEGIN);
    EXPECT_EQ(cb.notes.back().type, NOTIFY_SCAN_END);
    EXPECT_EQ(cb.notes.back().a, 0u);
    EXPECT_EQ(cb.Count(NOTIFY_SCAN_BEGIN), 1);
    EXPECT_EQ(cb.Count(NOTIFY_SCAN_END), 1);
    ASSERT_EQ(cb.found.size(), 1u);
    const STPartitionInfo* r = cb.found[0]->GetPartitionInfo();
    EXPECT_EQ(r->nDiskNumber, 5);
    EXPECT_EQ(r->nStartOffset, kMiB);
    EXPECT_EQ(r->nSize, 40 * kMiB);

    // Progress runs over the sum of all sizes; the second disk's continues after the
    // first's.
    const unsigned long long total = static_cast<unsigned long long>(sizeA + sizeB + sizeC);
    unsigned long long last = 0;
    bool secondDisk = false;
    for (const SearchRecorder::Note& note : cb.notes) {
        if (note.type != NOTIFY_PROGRESS)
            continue;
        EXPECT_EQ(note.b, total);
        EXPECT_GE(note.a, last);
        last = note.a;
        secondDisk = secondDisk || note.a >= static_cast<unsigned long long>(sizeA);
    }
    EXPECT_TRUE(secondDisk);
    EXPECT_LT(last, static_cast<unsigned long long>(sizeA + sizeB));
}

}  // namespace
