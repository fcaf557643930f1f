// Disk-image files opened through the disk manager: MBR with an extended chain, GPT,
// Apple Partition Map and bare volumes made with the system's tools, compared with
// mmls (starts and lengths) and blkid (labels and serials); crafted tables that must
// neither hang nor read past their buffers; the image-format recognition and the raw
// reader's bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DiskManager.h"
#include "FixedDisk.h"
#include "PartitionTable.h"
#include "TestSupport.h"
#include "VirtualDisk.h"

namespace {

using testsupport::Extent;
using testsupport::HaveTool;
using testsupport::Mmls;
using testsupport::ReadFile;
using testsupport::Run;
using testsupport::TempDir;
using testsupport::WriteFile;

// Collects what the engine reports while a table loads or a scan runs. The tests declare it before
// their ImageHolder; locals die in reverse order, so the disk is released and deleted while the
// callback still exists. Keep that order.
class TableCallBack : public ICallBack {
public:
    // The meaning of the arguments depends on type: object is taken as an IPartition only for
    // NOTIFY_PARTITION_FOUND, and a is a result code only for NOTIFY_SCAN_END. The cast from void*
    // does no check, so it must stay behind the type test. Every type is counted, including those
    // not handled here.
    int notify(ENNotifyType type, unsigned long long a, unsigned long long, void* object) override {
        if (type == NOTIFY_PARTITION_FOUND) found.push_back(static_cast<IPartition*>(object));
        if (type == NOTIFY_SCAN_END) endResult = static_cast<long long>(a);
        ++counts[type];
        return 0;
    }
    // Pointers in the order they were reported. ExpectMatchesTools compares them by address with
    // GetPartition(i), so both the objects and their order must agree with the disk's own list.
    std::vector<IPartition*> found;
    // Notifications per type. Reading an absent type through [] gives 0, and an empty map means
    // nothing was notified at all, which ImageDiskOperations checks after a refused scan.
    std::map<int, int> counts;
    // The start value is not a result the tests expect, so a missing end notification cannot pass
    // for success, which is 0.
    long long endResult = -12345;
};

// An image disk that is destroyed with the test.
struct ImageHolder {
    // Stays null until an open succeeds. The holder owns the disk from the moment the pointer is
    // stored.
    IDisk* disk = nullptr;
    // Cleanup sits in the destructor because a failing ASSERT returns from the test at once and
    // would skip a release written at its end. The null test covers an image that did not open.
    ~ImageHolder() {
        if (disk) {
            disk->Release();
            delete disk;
        }
    }
};

using testsupport::RunOk;


// blkid's view of the volume at byte offset: LABEL and UUID.
std::map<std::string, std::string> Blkid(const std::string& image, long long offset) {
    // blkid probes the device directly with -p, starting at the byte offset given by -O, and the
    // export format prints one KEY=value per line. Callers read the map with [], so a volume
    // without a label compares as an empty string.
    std::map<std::string, std::string> out;
    std::istringstream lines(Run({"blkid", "-p", "-O", std::to_string(offset), "-o", "export", image}));
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first '=' only, so a value that itself holds '=' stays whole.
        size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// The serial as blkid writes it: FAT and exFAT "XXXX-XXXX", NTFS the low half of its
// 64-bit number is ours.
std::string SerialText(const STPartitionInfo& info) {
    // Nine characters and the terminator fit in 16 bytes. A serial of 0x1234ABCD becomes
    // "1234-ABCD"; the zero padding matters for one such as 0x0000EEEE, which must read
    // "0000-EEEE".
    char text[16];
    snprintf(text, sizeof(text), "%04X-%04X", info.nVolumeSerial >> 16, info.nVolumeSerial & 0xFFFF);
    return text;
}

// Compares a loaded disk with mmls and blkid. The check runs one way: each partition the disk
// lists must be among the mmls extents, while mmls may list more, such as an EFI partition the
// engine leaves out. The expected count therefore has to come from the caller. A failed ASSERT
// ends this helper, not the calling test.
void ExpectMatchesTools(const std::string& image, IDisk* disk, const TableCallBack& cb,
                        size_t expected) {
    ASSERT_NE(disk, nullptr);
    // Checked as fatal because the loop below uses the same index for the disk's list and for the
    // notified one.
    ASSERT_EQ(static_cast<size_t>(disk->GetPartitionCount()), expected);
    EXPECT_EQ(cb.found.size(), expected) << "notification 5 once per partition";
    std::vector<Extent> mmls = Mmls(image);
    for (int i = 0; i < disk->GetPartitionCount(); ++i) {
        STPartitionInfo* info = disk->GetPartition(i)->GetPartitionInfo();
        SCOPED_TRACE(std::string("partition at ") + std::to_string(info->nStartOffset));
        EXPECT_EQ(cb.found[static_cast<size_t>(i)], disk->GetPartition(i));
        // The division by 512 further down would hide a start that is not on a sector border, so
        // the remainder is checked first.
        ASSERT_EQ(info->nStartOffset % 512, 0);
        Extent e{info->nStartOffset / 512, info->nSectorCount};
        EXPECT_NE(std::find(mmls.begin(), mmls.end(), e), mmls.end())
            << "start " << e.start << " length " << e.length << " not listed by mmls";
        auto blk = Blkid(image, info->nStartOffset);
        EXPECT_EQ(info->szVolumeLabel, blk["LABEL"]);
        if (blk["TYPE"] == "ntfs") {
            // blkid prints an NTFS serial as 16 hex digits. The last eight are the low 32 bits,
            // which is the part kept in nVolumeSerial, so the size is checked before the text is
            // cut at 8.
            std::string uuid = blk["UUID"];
            ASSERT_EQ(uuid.size(), 16u);
            EXPECT_EQ(info->nVolumeSerial, std::stoul(uuid.substr(8), nullptr, 16));
        } else {
            EXPECT_EQ(SerialText(*info), blk["UUID"]);
        }
        EXPECT_EQ(info->bImageBacked, 1);
        EXPECT_EQ(info->nIndex, i);
        EXPECT_STREQ(info->szMountPath, image.c_str());
    }
}

// Stops at the first tool that is absent and names it in missing for the skip message; missing is
// left alone when all are present.
bool HaveTools(const std::vector<std::string>& tools, std::string* missing) {
    for (const auto& t : tools)
        if (!HaveTool(t)) {
            *missing = t;
            return false;
        }
    return true;
}

// Formats volumes made in separate files (NTFS, exFAT) into place.
bool PutVolume(const std::string& image, long long sector, const std::string& volume) {
    // seek counts in units of bs, so it is the start sector. Without conv=notrunc dd would cut the
    // image off behind the volume and lose the partitions that follow.
    return RunOk({"dd", "if=" + volume, "of=" + image, "bs=512", "seek=" + std::to_string(sector),
                  "conv=notrunc", "status=none"});
}

// Formats in place: --offset is in sectors, but the size argument is in 1024-byte blocks, hence
// sectors / 2 (16384 sectors are 8192 blocks). With four sectors per cluster an 8192-sector volume
// would have about 2,000 clusters, below the 4,085 a FAT16 needs.
bool MakeTableFat(const std::string& image, long long sector, long long sectors, const char* fat,
             const char* label, const char* id) {
    // One sector per cluster, so that a small FAT16 has enough clusters.
    return RunOk({"mkfs.fat", "-F", fat, "-s", "1", "-n", label, "-i", id,
                  "--offset=" + std::to_string(sector), image, std::to_string(sectors / 2)});
}

// mkntfs has no option to format at an offset inside a file, so the volume is built in a file of
// its own and copied in. -p tells it the start sector the volume will have, and -H and -S give the
// geometry, since a plain file supplies none of them.
bool MakeTableNtfs(TempDir& dir, const std::string& image, long long sector, long long sectors, const char* label) {
    std::string vol = dir.file("ntfs.vol");
    return RunOk({"truncate", "-s", std::to_string(sectors * 512), vol}) &&
           RunOk({"mkntfs", "-q", "-F", "-Q", "-s", "512", "-L", label, "-p", std::to_string(sector), "-H",
                  "255", "-S", "63", vol}) &&
           PutVolume(image, sector, vol);
}

// Same route as for NTFS: a file of exactly the partition's size is formatted and then copied to
// its start sector.
bool MakeTableExfat(TempDir& dir, const std::string& image, long long sector, long long sectors, const char* label) {
    std::string vol = dir.file("exfat.vol");
    return RunOk({"truncate", "-s", std::to_string(sectors * 512), vol}) &&
           RunOk({"mkfs.exfat", "-L", label, vol}) && PutVolume(image, sector, vol);
}

// ---------------------------------------------------------------------------------

TEST(ImageTable, MbrWithExtendedChainMatchesMmlsAndBlkid) {
    std::string missing;
    if (!HaveTools({"sfdisk", "mkfs.fat", "mkntfs", "mkfs.exfat", "mmls", "blkid"}, &missing))
        GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    std::string img = dir.file("mbr.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "120M", img}));
    // The sizes leave no gap: 2048 + 16384 = 18432 and 18432 + 81920 = 100352, where the extended
    // partition begins. It has no size and so takes the rest of the disk.
    ASSERT_TRUE(RunOk({"sfdisk", "-q", img},
                      "label: dos\nstart=2048, size=16384, type=6\nstart=18432, size=81920, type=c\n"
                      "start=100352, type=5\n"));
    // Appends four logical partitions. sfdisk leaves 2048 sectors before each for its record,
    // which gives the starts used below: 100352 + 2048 = 102400, then 102400 + 16384 + 2048 =
    // 120832, then 139264, and 157696 for the Linux one.
    ASSERT_TRUE(RunOk({"sfdisk", "-q", "-a", img}, ",16384,c\n,16384,7\n,16384,7\n,16384,83\n"));
    ASSERT_TRUE(MakeTableFat(img, 2048, 16384, "16", "FATSIXTEEN", "1234ABCD"));
    ASSERT_TRUE(MakeTableFat(img, 18432, 81920, "32", "FATTHIRTY", "2222BBBB"));
    ASSERT_TRUE(MakeTableFat(img, 102400, 16384, "32", "LOGICALONE", "3333CCCC"));
    ASSERT_TRUE(MakeTableNtfs(dir, img, 120832, 16384, "NTFSVOL"));
    ASSERT_TRUE(MakeTableExfat(dir, img, 139264, 16384, "EXVOL"));

    TableCallBack cb;
    ImageHolder holder;
    holder.disk = CDiskManager::GetInstance()->GetDiskImage(img.c_str(), &cb);
    // Five volumes and one unformatted Linux partition (a plain record: no label, no
    // serial, not compared with blkid).
    ASSERT_NE(holder.disk, nullptr);
    ASSERT_EQ(holder.disk->GetPartitionCount(), 6);
    // The logical partition of type 83 was never formatted. It is still listed, with the type byte
    // of its table entry as eType and its place and size taken from the table.
    IPartition* plain = holder.disk->GetPartition(5);
    EXPECT_EQ(plain->GetPartitionInfo()->eType, 0x83);
    EXPECT_EQ(plain->GetPartitionInfo()->nSectorCount, 16384);
    EXPECT_EQ(plain->GetPartitionInfo()->nStartOffset, 157696LL * 512);
    // The NTFS and the exFAT partition both have type 7 in the table, so the two kinds can only be
    // told apart by reading the volumes themselves.
    const int kinds[] = {PARTITION_FAT16, PARTITION_FAT32, PARTITION_FAT32, PARTITION_NTFS, PARTITION_EXFAT};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(holder.disk->GetPartition(i)->GetPartitionInfo()->eType, kinds[i]);

    // Compare the five volumes with the tools (the plain one carries "NEW VOLUME").
    std::vector<Extent> mmls = Mmls(img);
    // Four logical and two primary partitions; the extended partition that holds the logical ones
    // is not among the extents.
    EXPECT_EQ(mmls.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        STPartitionInfo* info = holder.disk->GetPartition(i)->GetPartitionInfo();
        Extent e{info->nStartOffset / 512, info->nSectorCount};
        EXPECT_NE(std::find(mmls.begin(), mmls.end(), e), mmls.end()) << e.start;
        auto blk = Blkid(img, info->nStartOffset);
        EXPECT_EQ(info->szVolumeLabel, blk["LABEL"]);
        if (blk["TYPE"] == "ntfs") {
            EXPECT_EQ(info->nVolumeSerial, std::stoul(blk["UUID"].substr(8), nullptr, 16));
        } else {
            EXPECT_EQ(SerialText(*info), blk["UUID"]);
        }
    }
    EXPECT_EQ(cb.found.size(), 6u);
    EXPECT_EQ(cb.counts[NOTIFY_PARTITION_FOUND], 6);
    // Shows both that the end was notified and that it carried success; without the notification
    // the value would still be -12345.
    EXPECT_EQ(cb.endResult, 0);
    EXPECT_EQ(holder.disk->GetDiskInfo()->GetDiskType(), DISK_TYPE_IMAGE);
}

TEST(ImageTable, GptSkipsEfiAndMatchesTools) {
    std::string missing;
    if (!HaveTools({"sgdisk", "mkfs.fat", "mkntfs", "mmls", "blkid"}, &missing))
        GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    std::string img = dir.file("gpt.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "80M", img}));
    // A start of 0 lets sgdisk take the next free aligned sector. The partitions follow each
    // other: 2048 + 32768 = 34816, and 34816 + 81920 = 116736, the starts the volumes are
    // formatted at below.
    ASSERT_TRUE(RunOk({"sgdisk", "-n", "1:2048:+16M", "-t", "1:ef00", "-n", "2:0:+40M", "-t", "2:0700",
                       "-c", "2:DATAPART", "-n", "3:0:+8M", "-t", "3:0700", img}));
    // The EFI partition gets a good FAT32 too, so its absence from the list cannot be put down to
    // an unreadable volume.
    ASSERT_TRUE(MakeTableFat(img, 2048, 32768, "32", "EFISYS", "0000EEEE"));
    ASSERT_TRUE(MakeTableFat(img, 34816, 81920, "32", "GPTFAT", "4444DDDD"));
    ASSERT_TRUE(MakeTableNtfs(dir, img, 116736, 16384, "GPTNTFS"));

    TableCallBack cb;
    ImageHolder holder;
    holder.disk = CDiskManager::GetInstance()->GetDiskImage(img.c_str(), &cb);
    // Two of the three entries are expected. The second one is named DATAPART in the table but its
    // volume is labelled GPTFAT; the comparison with blkid's LABEL demands the volume's own label.
    ExpectMatchesTools(img, holder.disk, cb, 2);
}

TEST(ImageTable, ApmMatchesTools) {
    std::string missing;
    if (!HaveTools({"parted", "mkfs.fat", "mmls", "blkid"}, &missing)) GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    std::string img = dir.file("apm.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "64M", img}));
    // "hfs+" gives the entry the type Apple_HFS; ext2 gives Apple_UNIX_SVR2, never parsed.
    ASSERT_TRUE(RunOk({"parted", "-s", img, "mklabel", "mac", "mkpart", "one", "hfs+", "1MiB", "41MiB",
                       "mkpart", "two", "ext2", "41MiB", "49MiB"}));
    // 1 MiB is sector 2048 and 41 MiB is sector 83968, so these volumes fill the two map entries
    // exactly: 40 MiB are 81920 sectors and 8 MiB are 16384.
    ASSERT_TRUE(MakeTableFat(img, 2048, 81920, "32", "APMFAT", "5555EEEE"));
    // A valid volume in the entry that is to be skipped: if the engine judged by content instead
    // of by the entry's type, the count below would be 2.
    ASSERT_TRUE(MakeTableFat(img, 83968, 16384, "16", "SKIPPED", "6666FFFF"));

    TableCallBack cb;
    ImageHolder holder;
    holder.disk = CDiskManager::GetInstance()->GetDiskImage(img.c_str(), &cb);
    ExpectMatchesTools(img, holder.disk, cb, 1);
}

TEST(ImageTable, BareFatVolumeIsOnePartition) {
    if (!HaveTool("mkfs.fat") || !HaveTool("blkid")) GTEST_SKIP() << "mkfs.fat or blkid is not installed";
    TempDir dir;
    // The empty label covers a volume formatted without -n, for which mkfs.fat stores the text "NO
    // NAME" padded with spaces; the engine has to give it without the padding.
    for (const char* label : {"BAREVOL", ""}) {
        SCOPED_TRACE(label);
        std::string img = dir.file(std::string("bare") + label + ".img");
        std::vector<std::string> argv = {"mkfs.fat", "-F", "32", "-i", "7777AAAA", "-C", img, "40960"};
        // Index 3 lies right after "-F 32", so the pair goes in before "-i". The name of the tool
        // must stay first and the block count last.
        if (*label) argv.insert(argv.begin() + 3, {"-n", label});
        ASSERT_TRUE(RunOk(argv));
        TableCallBack cb;
        ImageHolder holder;
        holder.disk = CDiskManager::GetInstance()->GetDiskImage(img.c_str(), &cb);
        ASSERT_NE(holder.disk, nullptr);
        ASSERT_EQ(holder.disk->GetPartitionCount(), 1);
        STPartitionInfo* info = holder.disk->GetPartition(0)->GetPartitionInfo();
        // A bare volume has no table, so it starts at byte 0 and its length comes from the volume:
        // 40960 blocks of 1024 bytes are 81920 sectors.
        EXPECT_EQ(info->nStartOffset, 0);
        EXPECT_EQ(info->nSectorCount, 81920);
        EXPECT_EQ(info->eType, PARTITION_FAT32);
        EXPECT_STREQ(info->szVolumeLabel, *label ? label : "NO NAME");
        EXPECT_EQ(SerialText(*info), "7777-AAAA");
        EXPECT_EQ(cb.counts[NOTIFY_PARTITION_FOUND], 1);
    }
}

// A sector search over an image whose header is not a table: the volume is found at its
// offset, and the last window, shorter than a whole one, holds only the file's bytes.
TEST(ImageTable, SectorSearchFindsVolumeInUnknownContainer) {
    if (!HaveTool("mkfs.fat")) GTEST_SKIP() << "mkfs.fat is not installed";
    TempDir dir;
    std::string img = dir.file("search.img");
    // The extra 1234 bytes make the file end inside a sector, so the search also has to cope with
    // a final piece that is not a whole number of sectors.
    ASSERT_TRUE(RunOk({"truncate", "-s", std::to_string(70 * 1024 * 1024 + 1234), img}));
    ASSERT_TRUE(MakeTableFat(img, 2048, 81920, "32", "FOUNDME", "ABCD0123"));
    FILE* f = fopen(img.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    // Puts a container's signature over the first 39 bytes of the empty sector 0. The header then
    // names a kind that has no partition table, while the volume at sector 2048 is untouched.
    fwrite("<<< Oracle VM VirtualBox Disk Image >>>", 1, 39, f);
    fclose(f);
    // Uses CFixedDisk directly, so the image is read as raw sectors whatever its header says.
    CFixedDisk disk(img);
    TableCallBack cb;
    EXPECT_EQ(disk.LoadPartition(&cb), 0);
    // Fatal, because GetPartition(0) is used next; the exact count is checked after the details so
    // that a wrong extra entry still leaves the first one examined.
    ASSERT_GE(disk.GetPartitionCount(), 1);
    STPartitionInfo* info = disk.GetPartition(0)->GetPartitionInfo();
    EXPECT_EQ(info->nStartOffset, 2048LL * 512);
    EXPECT_EQ(info->eType, PARTITION_FAT32);
    // The FAT32 backup boot record six sectors in is the same volume.
    EXPECT_EQ(disk.GetPartitionCount(), 1);
    EXPECT_GT(cb.counts[NOTIFY_PROGRESS], 0);
}

// ---------------------------------------------------------------------------------
// Crafted tables.

void TablePutLE32(std::string& s, size_t at, uint32_t v) {
    // Writes the lowest byte first; the cast keeps the low eight bits of each shifted value. The
    // four bytes must already lie inside s, as nothing here makes it longer.
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Writes one 16-byte entry and the record's signature. sectorAt is the byte offset of the record,
// not a sector number, and slot runs from 0 to 3. The meaning of lba depends on where it is used:
// absolute in the MBR, relative to the record for a logical partition, and relative to the start
// of the extended partition for a link to the next record.
void PutMbrEntry(std::string& s, size_t sectorAt, int slot, uint8_t type, uint32_t lba, uint32_t count) {
    // Slot 1 of the first sector starts at 446 + 16 = 462, so its start sector is at byte 470 and
    // its count at 474.
    size_t e = sectorAt + 446 + static_cast<size_t>(slot) * 16;
    s[e] = 0;
    s[e + 1] = 1;
    s[e + 2] = 1;   // start sector bits non-zero: the entry is used
    s[e + 4] = static_cast<char>(type);
    s[e + 6] = 1;
    TablePutLE32(s, e + 8, lba);
    TablePutLE32(s, e + 12, count);
    s[sectorAt + 510] = '\x55';
    s[sectorAt + 511] = '\xAA';
}

// A minimal FAT16 boot record with the given bytes per sector (0 allowed).
void PutFat16Boot(std::string& s, size_t at, uint16_t bytesPerSector) {
    // Only the fields set here differ from zero, provided s was zero-filled; it must reach at
    // least 512 bytes past at.
    s[at] = '\xEB';
    s[at + 1] = 0x3C;
    s[at + 2] = '\x90';
    memcpy(&s[at + 3], "MSDOS5.0", 8);
    // Stored low byte first: 512 becomes 0x00, 0x02. A caller passing 0 gets a record that is
    // valid in its jump and signature but cannot be used for dividing or multiplying by the sector
    // size.
    s[at + 11] = static_cast<char>(bytesPerSector & 0xFF);
    s[at + 12] = static_cast<char>(bytesPerSector >> 8);
    s[at + 13] = 4;
    s[at + 14] = 1;    // reserved
    s[at + 16] = 2;    // FATs
    s[at + 19] = 0x00; // total sectors (u16) 4096
    s[at + 20] = 0x10;
    s[at + 22] = 8;    // sectors per FAT
    // Fills two adjacent fields at once: 11 bytes of label from byte 43 and 8 bytes of file system
    // name from byte 54.
    memcpy(&s[at + 43], "CRAFTED    FAT16   ", 19);
    s[at + 510] = '\x55';
    s[at + 511] = '\xAA';
}

// The caller owns the disk that comes back and hands it to an ImageHolder. The result is null when
// the file does not exist.
IDisk* OpenImage(const std::string& path, TableCallBack* cb) {
    return CDiskManager::GetInstance()->GetDiskImage(path.c_str(), cb);
}

TEST(ImageTable, CyclicExtendedChainEnds) {
    TempDir dir;
    std::string img = dir.file("cycle.img");
    // 4 MiB are 8192 sectors, so the extended partition from sector 4096 reaches exactly to the
    // end.
    std::string s(4 * 1024 * 1024, '\0');
    PutMbrEntry(s, 0, 0, 0x06, 2048, 2048);
    PutMbrEntry(s, 0, 1, 0x05, 4096, 4096);
    // EBR 1 at 4096: a logical at +64, next EBR at extended + 100.
    PutMbrEntry(s, 4096 * 512, 0, 0x06, 64, 512);
    // A link counts from the start of the extended partition, so 100 leads to sector 4096 + 100 =
    // 4196. The logical partition's 64 counts from its own record instead.
    PutMbrEntry(s, 4096 * 512, 1, 0x05, 100, 1000);
    // EBR 2 at 4196: a logical at +64, next EBR back at extended + 0 (EBR 1): a cycle.
    PutMbrEntry(s, 4196 * 512, 0, 0x06, 64, 512);
    // 4096 + 0 is the first record again. Walking the links without noticing a repeat would go on
    // for ever or list the same partitions over and over.
    PutMbrEntry(s, 4196 * 512, 1, 0x05, 0, 1000);
    PutFat16Boot(s, 2048 * 512, 512);
    PutFat16Boot(s, (4096 + 64) * 512, 512);
    PutFat16Boot(s, (4196 + 64) * 512, 512);
    WriteFile(img, s);
    TableCallBack cb;
    ImageHolder holder;
    holder.disk = OpenImage(img, &cb);
    ASSERT_NE(holder.disk, nullptr);
    // One primary and two logical partitions, each once although the chain comes back to the first
    // record.
    ASSERT_EQ(holder.disk->GetPartitionCount(), 3);
    // Logical partitions lie at their record's sector + their start.
    EXPECT_EQ(holder.disk->GetPartition(1)->GetPartitionInfo()->nStartOffset, (4096LL + 64) * 512);
    EXPECT_EQ(holder.disk->GetPartition(2)->GetPartitionInfo()->nStartOffset, (4196LL + 64) * 512);
    EXPECT_EQ(cb.counts[NOTIFY_PARTITION_FOUND], 3);
}

TEST(ImageTable, CraftedTablesStayInsideTheirBuffers) {
    TempDir dir;
    struct Case {
        // Also names the image file, so it has to be unique and usable as a file name.
        const char* name;
        std::string data;
        int partitions;   // -1: any number
    };
    std::vector<Case> cases;
    {
        // GPT claiming 100,000 entries of 128 bytes; the buffer holds a few hundred.
        std::string s(2 * 1024 * 1024, '\0');
        // One protective entry of type 0xEE covers sectors 1 to 4095 of the 4096 in the image,
        // which is how a GPT disk marks itself in its MBR.
        PutMbrEntry(s, 0, 0, 0xEE, 1, 4095);
        memcpy(&s[512], "EFI PART", 8);
        // Offsets follow the GPT header: first usable sector at 40, last usable at 48, number of
        // entries at 80, size of an entry at 84. The remaining fields, checksums included, stay
        // zero.
        TablePutLE32(s, 512 + 40, 34);
        TablePutLE32(s, 512 + 48, 4000);
        // 100,000 entries of 128 bytes would take 12,800,000 bytes, more than the whole 2 MiB
        // image, so a loop trusting the count would leave its buffer.
        TablePutLE32(s, 512 + 80, 100000);
        TablePutLE32(s, 512 + 84, 128);
        cases.push_back({"gpt-entry-count", s, -1});
    }
    {
        // A volume whose boot record says 0 bytes per sector, as MBR entry and bare.
        std::string s(2 * 1024 * 1024, '\0');
        PutMbrEntry(s, 0, 0, 0x06, 2048, 2048);
        // The partition is still expected in the list, and the loop at the end wants a sector size
        // above 0, so the zero must not be handed on as it was read.
        PutFat16Boot(s, 2048 * 512, 0);
        cases.push_back({"zero-sector-size-mbr", s, 1});
        std::string bare(1024 * 1024, '\0');
        PutFat16Boot(bare, 0, 0);
        cases.push_back({"zero-sector-size-bare", bare, 1});
    }
    {
        // MBR entries pointing far beyond the image and an extended start past its end.
        std::string s(1024 * 1024, '\0');
        // The image has 2048 sectors. The starts are chosen so that a byte offset computed in 32
        // bits turns negative: 0x7FFFFFFF x 512 leaves -512. The check that nStartOffset is not
        // below 0 catches that.
        PutMbrEntry(s, 0, 0, 0x07, 0xFFFFFF00u, 0xFFFFFFFFu);
        PutMbrEntry(s, 0, 1, 0x0B, 0x7FFFFFFFu, 100);
        cases.push_back({"entries-beyond-end", s, 2});
        // The chain cannot be read: it ends, and the primaries stay listed.
        std::string e = s;
        PutMbrEntry(e, 0, 2, 0x0F, 0xFFFFFFF0u, 100);
        cases.push_back({"extended-beyond-end", e, 2});
    }
    {
        // Two equal copies of one volume (same size, same serial) at different starts
        // are two partitions.
        std::string s(4 * 1024 * 1024, '\0');
        // The two copies differ in nothing but their start, so a test for duplicates that compares
        // size and serial alone would drop the second.
        PutMbrEntry(s, 0, 0, 0x06, 2048, 2048);
        PutMbrEntry(s, 0, 1, 0x06, 4096, 2048);
        PutFat16Boot(s, 2048 * 512, 512);
        PutFat16Boot(s, 4096 * 512, 512);
        cases.push_back({"equal-copies", s, 2});
    }
    {
        // APM whose map claims 0xFFFFFFFF entries.
        std::string s(1024 * 1024, '\0');
        s[0] = 'E';
        s[1] = 'R';
        s[512] = 'P';
        s[513] = 'M';
        // The map's count is big-endian, but four bytes of 0xFF read the same in either order, so
        // the little-endian helper will do. The single entry in sector 1 is followed by zeros,
        // which carry no "PM" signature.
        TablePutLE32(s, 516, 0xFFFFFFFFu);
        memcpy(&s[512 + 48], "Apple_HFS", 9);
        cases.push_back({"apm-entry-count", s, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string img = dir.file(std::string(c.name) + ".img");
        WriteFile(img, c.data);
        TableCallBack cb;
        ImageHolder holder;
        holder.disk = OpenImage(img, &cb);
        ASSERT_NE(holder.disk, nullptr);
        // The count is left open for the GPT case; what matters there is that the load returns and
        // that the general checks below hold.
        if (c.partitions >= 0) {
            EXPECT_EQ(holder.disk->GetPartitionCount(), c.partitions);
        }
        // A load that fails part-way lists nothing, though it has reported what it found.
        EXPECT_LE(static_cast<size_t>(holder.disk->GetPartitionCount()), cb.found.size());
        // These checks apply to every case: whatever a damaged table claims, a listed partition
        // must have a usable start and sector size, because later reads compute with both.
        for (int i = 0; i < holder.disk->GetPartitionCount(); ++i) {
            STPartitionInfo* info = holder.disk->GetPartition(i)->GetPartitionInfo();
            EXPECT_GE(info->nStartOffset, 0);
            EXPECT_GT(info->nBytesPerSector, 0);
        }
    }
}

// ---------------------------------------------------------------------------------
// Format recognition and the raw reader.

TEST(ImageTable, HeaderKinds) {
    TempDir dir;
    // Puts a signature at the start of an otherwise empty 16-sector file, so the recognition has
    // nothing else to go by.
    auto withHead = [](const std::string& head) {
        std::string s(8192, '\0');
        memcpy(&s[0], head.data(), head.size());
        return s;
    };
    std::string mbr(8192, '\0');
    PutMbrEntry(mbr, 0, 0, 0x83, 2048, 100);
    // The MBR under it has an ordinary entry of type 0x83 and none of type 0xEE, so the "EFI PART"
    // text in sector 1 has to decide over the valid MBR.
    std::string gpt = mbr;
    memcpy(&gpt[512], "EFI PART", 8);
    // A boot record ends in the same 55 AA signature as an MBR. The kind expected is unknown, not
    // MBR, and yet the image must open.
    std::string fat(8192, '\0');
    PutFat16Boot(fat, 0, 512);
    struct Case {
        const char* name;
        std::string data;
        int kind;
        bool opens;   // GetDiskImage gives a disk (with no partitions when its header is broken)
    } cases[] = {
        {"mbr", mbr, DISK_IMAGE_MBR, true},
        {"gpt", gpt, DISK_IMAGE_GPT, true},
        {"apm", withHead("ER"), DISK_IMAGE_APM, true},
        {"fat", fat, DISK_IMAGE_UNKNOWN, true},
        {"encrypted", withHead("encrcdsa"), DISK_IMAGE_ENCRYPTED, true},
        {"vhd", withHead("conectix"), DISK_IMAGE_VHD, true},
        {"vhdx", withHead("vhdxfile"), DISK_IMAGE_VHDX, true},
        {"vmdk", withHead("KDMV"), DISK_IMAGE_VMDK, true},
        {"vdi", withHead("<<< Oracle VM VirtualBox Disk Image >>>\n"), DISK_IMAGE_VDI, true},
        {"parallels", withHead("WithoutFreeSpace"), DISK_IMAGE_PARALLELS, true},
        {"zeros", std::string(8192, '\0'), DISK_IMAGE_UNKNOWN, true},
        {"short", std::string("encrcdsa"), DISK_IMAGE_UNKNOWN, true},
    };
    // The "short" case holds the complete signature of an encrypted image but is just 8 bytes
    // long, and is expected to be unknown: a matching start does not count when the file is too
    // small for a header.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string img = dir.file(std::string(c.name) + ".img");
        WriteFile(img, c.data);
        CVirtualDisk probe(img);
        EXPECT_EQ(probe.GetDiskImageHeader(), c.kind);
        TableCallBack cb;
        ImageHolder holder;
        holder.disk = OpenImage(img, &cb);
        EXPECT_EQ(holder.disk != nullptr, c.opens);
        // A range test that relies on the container kinds lying between DISK_IMAGE_VHD and
        // DISK_IMAGE_PARALLELS in the enumeration; a kind added among them falls under it too.
        // These files hold a signature and zeros, so opening them gives a disk that lists nothing.
        if (holder.disk && c.kind >= DISK_IMAGE_VHD && c.kind <= DISK_IMAGE_PARALLELS) {
            EXPECT_EQ(holder.disk->GetPartitionCount(), 0);
        }
        // An encrypted image is not refused with a null pointer. The caller gets a disk with the
        // encrypted flag set, and the reason arrives as the result of the end notification.
        if (c.kind == DISK_IMAGE_ENCRYPTED) {
            ASSERT_NE(holder.disk, nullptr);
            EXPECT_EQ(holder.disk->GetPartitionCount(), 0);
            EXPECT_TRUE(holder.disk->GetDiskInfo()->IsEncryptedDisk());
            EXPECT_EQ(cb.endResult, TW_ERR_IMAGE_ENCRYPTED);
        }
    }
    // A missing file gives no disk, even when there is no callback to tell.
    EXPECT_EQ(OpenImage(dir.file("missing.img"), nullptr), nullptr);
}

TEST(ImageTable, BundleFoldersResolveToTheirImage) {
    TempDir dir;
    // The extension is in capitals here and in small letters for the plain file below, so the
    // folder is recognised whatever the case.
    std::string hdd = dir.file("Machine.HDD");
    std::string vmware = dir.file("Machine.vmwarevm");
    ASSERT_TRUE(RunOk({"mkdir", hdd, vmware}));
    WriteFile(hdd + "/disk.hds", std::string(4096, '\0'));
    EXPECT_EQ(CVirtualDisk(hdd).GetStrDiskPath(), hdd + "/disk.hds");
    // This file is never created, so the path is put together from the folder's name without
    // looking for the image. The trailing slash must not lead to a doubled one.
    EXPECT_EQ(CVirtualDisk(vmware + "/").GetStrDiskPath(), vmware + "/Virtual Disk-s001.vmdk");
    // A plain file with a bundle's extension is the image itself.
    std::string file = dir.file("plain.hdd");
    WriteFile(file, std::string(4096, '\0'));
    EXPECT_EQ(CVirtualDisk(file).GetStrDiskPath(), file);
}

TEST(ImageTable, RawReaderBoundsAndRelease) {
    TempDir dir;
    std::string img = dir.file("raw.img");
    // 10,000 bytes are 19 whole sectors (9,728 bytes) and 272 more, so the last sector is a
    // partial one. The figures below rest on this.
    const std::string data = testsupport::RandomBytes(10000, 7);
    WriteFile(img, data);
    CFixedDisk disk(img);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    EXPECT_EQ(disk.GetLength(), 10000);

    std::vector<char> buf(20000, 'x');
    // 1,000 bytes at byte 100, through the covering sectors.
    EXPECT_EQ(disk.Read(100, buf.data(), 1000, 512), 1000);
    EXPECT_EQ(std::string(buf.data(), 1000), data.substr(100, 1000));
    EXPECT_EQ(disk.ReadEx(100, buf.data(), 1000, 512), 1000);
    EXPECT_EQ(std::string(buf.data(), 1000), data.substr(100, 1000));
    // The qualified name picks the base class's version, which returns a byte count. CFixedDisk's
    // own ReadData returns 1 or 0, so the two must not be confused.
    EXPECT_EQ(disk.CVirtualDisk::ReadData(0, buf.data(), 1000, 0), 1000);   // sector size 0 is 512
    // Past the end: only what the file holds counts.
    EXPECT_EQ(disk.Read(9900, buf.data(), 1000, 512), 100);
    EXPECT_EQ(std::string(buf.data(), 100), data.substr(9900));
    EXPECT_EQ(disk.ReadEx(9000, buf.data(), 2048, 512), 1000);
    // Starting behind the end gives 0, whereas a negative offset is an error with its own code.
    EXPECT_EQ(disk.ReadEx(10240, buf.data(), 512, 512), 0);
    EXPECT_EQ(disk.Read(20000, buf.data(), 512, 512), 0);
    EXPECT_EQ(disk.Read(-512, buf.data(), 512, 512), TW_ERR_IMAGE_SEEK);
    // The fast path answers whether the whole span arrived.
    EXPECT_EQ(disk.ReadData(1, buf.data(), 1000, 512), 1);
    EXPECT_EQ(std::string(buf.data(), 1000), data.substr(512, 1000));
    // Sector 19 starts at 9,728 with 272 bytes left, and sector 18 at 9,216 with 784 left, so
    // neither request for 512 and 1,000 bytes can be met in full. A partial read counts as failure
    // here.
    EXPECT_EQ(disk.ReadData(19, buf.data(), 512, 512), 0);
    EXPECT_EQ(disk.ReadData(18, buf.data(), 1000, 512), 0);
    // The base offset is in bytes and need not be a multiple of the sector size; sector 0 now
    // begins at byte 1000. It stays in force until it is set back.
    disk.SetDiskBaseOffset(1000);
    EXPECT_EQ(disk.ReadData(0, buf.data(), 100, 512), 1);
    EXPECT_EQ(std::string(buf.data(), 100), data.substr(1000, 100));
    disk.SetDiskBaseOffset(0);

    // A released reader answers "not open".
    disk.Release();
    EXPECT_FALSE(disk.IsOpen());
    // Read and ReadSector return a code that tells a closed reader from the end of the file. Both
    // versions of ReadData give a plain 0, so a caller of those has to ask IsOpen.
    EXPECT_EQ(disk.Read(0, buf.data(), 512, 512), TW_ERR_IMAGE_NOT_OPEN);
    EXPECT_EQ(disk.ReadData(0, buf.data(), 512, 512), 0);
    EXPECT_EQ(disk.CVirtualDisk::ReadData(0, buf.data(), 512, 512), 0);
    EXPECT_EQ(disk.ReadSector(0, buf.data(), 1, 512), TW_ERR_IMAGE_NOT_OPEN);
}

// Reads of a raw image at every kind of edge: inside a sector, across sector and unit
// borders, whole sectors with a partial one at either end, up to, across and past the
// end of the file, with and without a base offset. Each gives exactly the file's bytes
// and counts only what the file holds.
TEST(ImageTable, RawReaderEdgesGiveTheFilesBytes) {
    TempDir dir;
    std::string img = dir.file("edges.img");
    // 66,536 bytes: 16 units of 4,096 and a tail of 1,000, which ends inside a sector as well as
    // inside a unit.
    const long long size = 16 * 4096 + 1000;
    const std::string data = testsupport::RandomBytes(size, 21);
    WriteFile(img, data);
    CFixedDisk disk(img);
    ASSERT_EQ(disk.Open(nullptr, 0), 0);
    struct Span {
        long long offset;
        unsigned length;
    } spans[] = {{0, 1},        {1, 511},        {511, 2},         {4095, 2},       {100, 8192},
                 {512, 3587},   {4096, 4096},    {1024, 20000},    {size - 1, 1},   {size - 700, 1400},
                 {size - 4096, 4096}, {size, 10}, {size + 5000, 10}};
    // With a base of 1000 the spans near the end change their nature: the one at size - 700 then
    // starts 300 bytes past the end and must give 0, and the one at size - 4096 finds only 3,096
    // bytes.
    for (long long base : {0ll, 1000ll}) {
        disk.SetDiskBaseOffset(base);
        for (const Span& s : spans) {
            SCOPED_TRACE("base " + std::to_string(base) + " offset " + std::to_string(s.offset) + " length " +
                         std::to_string(s.length));
            const long long at = base + s.offset;
            const long long left = size - at;
            // Works out the count independently of the reader: nothing at or past the end,
            // otherwise the smaller of what is left and what was asked. For offset size - 700,
            // length 1400 and base 0 that is 700.
            const int expect = left <= 0 ? 0 : static_cast<int>(left < s.length ? left : s.length);
            // substr throws when the start lies behind the end of the string, so the empty case is
            // handled without calling it.
            const std::string want = expect > 0 ? data.substr(static_cast<size_t>(at), static_cast<size_t>(expect)) : "";
            std::vector<char> buf(s.length, 'x');
            // Read takes file offsets; the base offset is ReadEx's.
            if (base == 0) {
                ASSERT_EQ(disk.Read(s.offset, buf.data(), s.length, 512), expect);
                EXPECT_TRUE(std::string(buf.data(), static_cast<size_t>(expect)) == want);
            }
            // Filled afresh so that bytes left by Read cannot make a ReadEx that copied nothing
            // look right.
            buf.assign(s.length, 'x');
            ASSERT_EQ(disk.ReadEx(s.offset, buf.data(), s.length, 512), expect);
            EXPECT_TRUE(std::string(buf.data(), static_cast<size_t>(expect)) == want);
        }
    }
}

TEST(ImageTable, ImageDiskOperations) {
    TempDir dir;
    std::string img = dir.file("ops.img");
    WriteFile(img, std::string(65536, '\0'));
    TableCallBack cb;
    ImageHolder holder;
    holder.disk = OpenImage(img, &cb);
    ASSERT_NE(holder.disk, nullptr);
    EXPECT_EQ(holder.disk->GetPartitionCount(), 0);
    // An index past the last partition gives null, so callers can ask without checking the count
    // first.
    EXPECT_EQ(holder.disk->GetPartition(0), nullptr);
    EXPECT_EQ(holder.disk->GetLostPartition(SCAN_BLOCK_QUICK, &cb), TW_ERR_IMAGE_NO_LOST_SEARCH);
    EXPECT_STREQ(holder.disk->GetDiskInfo()->GetDiskModel(), "Virtual Disk Drives");
    // A scan needs its parameters first: GetScanParam must have been called before GetScanData.
    // The callback is valid here, so the missing parameter is the sole reason for the refusal.
    EXPECT_EQ(holder.disk->GetScanData(&cb), TW_ERR_NO_SCAN_PARAM);
    IScanParam* param = nullptr;
    // Success is reported by a code of its own; the pointer is checked separately before it is
    // used.
    EXPECT_EQ(holder.disk->GetScanParam(&param), TW_SCAN_PARAM_HANDED_OUT);
    ASSERT_NE(param, nullptr);
    // The parameter exists now, so what is refused is the missing callback.
    EXPECT_EQ(holder.disk->GetScanData(nullptr), TW_ERR_NO_CALLBACK);
    param->SetScanType(SCAN_TYPE_FULL);
    // A new callback, because cb already holds what was notified while the image was opened. The
    // refusal must come before any notification, so its map has to stay empty.
    TableCallBack scan;
    EXPECT_EQ(holder.disk->GetScanData(&scan), TW_ERR_IMAGE_SCAN_TYPE);
    EXPECT_TRUE(scan.counts.empty());
}

TEST(ImageTable, ApfsContainerListsItsVolumes) {
    // The directory comes from the build as a macro. An absent or empty fixture skips the test
    // instead of failing it.
    std::string fixture = std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw";
    std::string content = ReadFile(fixture);
    if (content.empty()) GTEST_SKIP() << "no APFS fixture at " << fixture;
    TempDir dir;
    std::string img = dir.file("apfs.raw");
    // Works on a copy, so the shared fixture is never the file that is opened.
    WriteFile(img, content);
    TableCallBack cb;
    ImageHolder holder;
    holder.disk = OpenImage(img, &cb);
    ASSERT_NE(holder.disk, nullptr);
    ASSERT_EQ(holder.disk->GetPartitionCount(), 1);   // one volume, no record for the container
    STPartitionInfo* info = holder.disk->GetPartition(0)->GetPartitionInfo();
    EXPECT_EQ(info->eType, PARTITION_APFS);
    EXPECT_STREQ(info->szFileSystem, "APFS");
    EXPECT_EQ(info->nStartOffset, 0);
    EXPECT_EQ(info->nSize, 4153344);
    // As pstat (The Sleuth Kit) shows the fixture: volume "apfs_test", UUID
    // 458ed10d-8ac3-4af1-8dfd-3954d151a3f3, 49,152 bytes consumed, container xid 4.
    EXPECT_STREQ(info->szVolumeLabel, "apfs_test");
    // The bytes stand in the order of the printed text; a reader that swapped the first three
    // groups, as is done for GPT identifiers, would fail here.
    const uint8_t uuid[16] = {0x45, 0x8e, 0xd1, 0x0d, 0x8a, 0xc3, 0x4a, 0xf1,
                              0x8d, 0xfd, 0x39, 0x54, 0xd1, 0x51, 0xa3, 0xf3};
    EXPECT_EQ(memcmp(info->volumeUUID, uuid, 16), 0);
    // 4,153,344 - 49,152 = 4,104,192: what the volume consumes is taken from the size of the whole
    // container.
    EXPECT_EQ(info->nFreeBytes, 4153344 - 49152);
    EXPECT_EQ(info->nVolumeSerial, 4u);
    // The block size takes the place of the sector size; the container is 1,014 such blocks.
    EXPECT_EQ(info->nBytesPerSector, 4096);
    EXPECT_EQ(cb.counts[NOTIFY_PARTITION_FOUND], 1);
}

}  // namespace

namespace {

TEST(ImageTable, BareHfsPlusVolumeIsOnePartition) {
    std::string fixture = std::string(FENNICK_SHARED_DIR) + "/fixtures/hfsplus.raw";
    std::string content = ReadFile(fixture);
    if (content.empty()) GTEST_SKIP() << "no HFS+ fixture at " << fixture;
    TempDir dir;
    std::string img = dir.file("hfsplus.raw");
    WriteFile(img, content);
    TableCallBack cb;
    ImageHolder holder;
    holder.disk = OpenImage(img, &cb);
    ASSERT_NE(holder.disk, nullptr);
    ASSERT_EQ(holder.disk->GetPartitionCount(), 1);
    STPartitionInfo* info = holder.disk->GetPartition(0)->GetPartitionInfo();
    EXPECT_EQ(info->eType, PARTITION_HFSP);
    EXPECT_EQ(info->nStartOffset, 0);
    // The volume fills the fixture, so its size must come out as the length of the file.
    EXPECT_EQ(info->nSize, static_cast<long long>(content.size()));
    EXPECT_STREQ(info->szVolumeLabel, "NEW VOLUME");   // the name lives in the catalog
    // Just a bound: free space read with the wrong byte order or block size would most likely
    // exceed the volume.
    EXPECT_LE(info->nFreeBytes, info->nSize);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Tables as the system's tools leave them, then damaged or touched by boot loaders.

namespace {

// Overwrites bytes in place. The mode "r+b" neither creates the file nor empties it, which "wb"
// would do. The offset is in bytes, and the length of the text is the number of bytes written,
// zeros included.
void PatchAt(const std::string& path, long long offset, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(fseeko(f, offset, SEEK_SET), 0);
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    fclose(f);
}

// The four bytes as they stand on disk, ready for PatchAt: 0x7FFFFF00 gives 00 FF FF 7F.
std::string LE32Text(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

// A copy of image for one case, patched.
std::string PatchedCopy(TempDir& dir, const std::string& image, const std::string& name,
                        const std::function<void(const std::string&)>& patch) {
    // Each case patches its own copy, so no damage carries over to the next. The copy keeps the
    // long runs of zeros as holes, which saves space and time.
    const std::string copy = dir.file(name + ".img");
    EXPECT_TRUE(RunOk({"cp", "--sparse=always", image, copy}));
    // An empty function means the image is used as the tools left it; calling one would throw.
    if (patch) patch(copy);
    return copy;
}

// (start sector, sector count) of every partition a loaded image lists.
std::vector<Extent> Listed(CVirtualDisk& disk) {
    // Keeps the disk's own order, so comparing the result with a list checks the order as well as
    // the extents. Starts are cut down to whole sectors.
    std::vector<Extent> out;
    for (int i = 0; i < disk.GetPartitionCount(); ++i) {
        const STPartitionInfo* info = disk.GetPartition(i)->GetPartitionInfo();
        out.push_back({info->nStartOffset / 512, info->nSectorCount});
    }
    return out;
}

}  // namespace

TEST(ImageTable, BrokenExtendedChainKeepsWhatWasRead) {
    std::string missing;
    if (!HaveTools({"sfdisk", "mkfs.fat", "mmls"}, &missing)) GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    const std::string img = dir.file("chain.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "48M", img}));
    // Two primary partitions end at 2048 + 8192 + 8192 = 18432, where the extended partition
    // begins; the two logical ones are appended to it next.
    ASSERT_TRUE(RunOk({"sfdisk", "-q", img},
                      "label: dos\nstart=2048, size=8192, type=6\nstart=10240, size=8192, type=6\n"
                      "start=18432, type=5\n"));
    ASSERT_TRUE(RunOk({"sfdisk", "-q", "-a", img}, ",8192,6\n,8192,6\n"));
    // Taken from mmls before any damage is done. The order, primaries first and then the chain, is
    // what labels and the listed counts below refer to.
    const std::vector<Extent> volumes = Mmls(img);
    ASSERT_EQ(volumes.size(), 4u);
    const char* const labels[] = {"PRIMONE", "PRIMTWO", "LOGONE", "LOGTWO"};
    for (size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(MakeTableFat(img, volumes[i].start, volumes[i].length, "16", labels[i], "1111AAAA"));
    // The extended entry is the third of the MBR; its first record's link is the second
    // entry of that record.
    const long long extendedEntry = 446 + 2 * 16;
    const long long firstRecord = 18432LL * 512;
    // Slot 1 of the first record. Slot 0 describes that record's own logical partition and is left
    // intact, so breaking the link costs just the volume behind it.
    const long long firstLink = firstRecord + 446 + 16;

    const struct {
        const char* name;
        std::function<void(const std::string&)> patch;
        size_t listed;   // how many of the four volumes stay, in order
    } cases[] = {
        {"intact", nullptr, 4},
        {"extended entry past the end", [&](const std::string& p) { PatchAt(p, extendedEntry + 8, LE32Text(0x7FFFFF00u)); }, 2},
        {"second record past the end", [&](const std::string& p) { PatchAt(p, firstLink + 8, LE32Text(0x7FFFFF00u)); }, 3},
        {"first record without its signature", [&](const std::string& p) { PatchAt(p, firstRecord + 510, std::string(2, '\0')); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFixedDisk disk(PatchedCopy(dir, img, c.name, c.patch));
        TableCallBack cb;
        // A broken chain is not a failed load: the result stays 0 and the volumes read before the
        // break are kept. A record without its signature gives nothing, not even its own
        // partition, so that case keeps only the two primaries.
        EXPECT_EQ(disk.LoadPartition(&cb), 0);
        EXPECT_EQ(Listed(disk), std::vector<Extent>(volumes.begin(), volumes.begin() + static_cast<long>(c.listed)));
        for (int i = 0; i < disk.GetPartitionCount(); ++i)
            EXPECT_STREQ(disk.GetPartition(i)->GetPartitionInfo()->szVolumeLabel, labels[i]);
    }
}

TEST(ImageTable, TableOrVolumeIsToldByEntriesNotBootCodeOrChs) {
    std::string missing;
    if (!HaveTools({"sfdisk", "sgdisk", "mkfs.fat", "mkntfs", "mkfs.exfat", "mmls"}, &missing))
        GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    // Two FAT16 volumes in an MBR, as sfdisk writes it (CHS filled in, boot code zero).
    const std::string mbr = dir.file("mbr.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "20M", mbr}));
    ASSERT_TRUE(RunOk({"sfdisk", "-q", mbr}, "label: dos\nstart=2048, size=16384, type=6\nstart=18432, size=16384, type=6\n"));
    ASSERT_TRUE(MakeTableFat(mbr, 2048, 16384, "16", "FIRST", "1234ABCD"));
    ASSERT_TRUE(MakeTableFat(mbr, 18432, 16384, "16", "SECOND", "2345BCDE"));
    const std::vector<Extent> mbrVolumes = {{2048, 16384}, {18432, 16384}};
    // One FAT16 volume in a GPT.
    const std::string gpt = dir.file("gpt.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "12M", gpt}));
    ASSERT_TRUE(RunOk({"sgdisk", "-n", "1:2048:+8M", "-t", "1:0700", gpt}));
    ASSERT_TRUE(MakeTableFat(gpt, 2048, 16384, "16", "GPTVOL", "3456CDEF"));
    // Bare volumes of each tool.
    const std::string fat32 = dir.file("bare32.img"), fat16 = dir.file("bare16.img");
    const std::string ntfs = dir.file("bare.ntfs"), exfat = dir.file("bare.exfat");
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "32", "-C", fat32, "40960"}));
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "16", "-C", fat16, "16384"}));
    ASSERT_TRUE(RunOk({"truncate", "-s", "16M", ntfs}) && RunOk({"mkntfs", "-q", "-F", "-Q", ntfs}));
    ASSERT_TRUE(RunOk({"truncate", "-s", "16M", exfat}) && RunOk({"mkfs.exfat", exfat}));

    // Boot code of boot loaders starts with a short jump, as a volume's does.
    const std::string grub2("\xEB\x63\x90", 3), grubLegacy("\xEB\x48\x90", 3);
    // Makes a patch that writes bytes over the start of the image. The inner function holds its
    // own copy, because an argument such as grub2 + "NTFS    " is a temporary that is gone before
    // the patch runs.
    auto code = [](const std::string& bytes) { return [bytes](const std::string& p) { PatchAt(p, 0, bytes); }; };
    // Tools that write only LBA values leave the CHS bytes of the entries zero.
    auto zeroChs = [](const std::string& p) {
        // Covers the first two entries, the ones in use. Bytes 1 to 3 are the start and 5 to 7 the
        // end in CHS; byte 4 between them is the type and must survive, hence two writes instead
        // of one.
        for (long long e = 446; e < 446 + 32; e += 16) {
            PatchAt(p, e + 1, std::string(3, '\0'));
            PatchAt(p, e + 5, std::string(3, '\0'));
        }
    };
    // Both sides of the question: tables that begin like a volume, and volumes whose last two
    // bytes look like a table's. In the old NTFS case the name even lands at byte 3, exactly where
    // a real NTFS boot record has it.
    const struct {
        const char* name;
        const std::string* image;
        std::function<void(const std::string&)> patch;
        int kind;
        std::vector<Extent> listed;
    } cases[] = {
        {"mbr as written", &mbr, nullptr, DISK_IMAGE_MBR, mbrVolumes},
        {"mbr with GRUB 2 code", &mbr, code(grub2), DISK_IMAGE_MBR, mbrVolumes},
        {"mbr with legacy GRUB code", &mbr, code(grubLegacy), DISK_IMAGE_MBR, mbrVolumes},
        {"mbr with GRUB code and an old NTFS boot block", &mbr, code(grub2 + "NTFS    "), DISK_IMAGE_MBR, mbrVolumes},
        {"mbr with zero CHS", &mbr, zeroChs, DISK_IMAGE_MBR, mbrVolumes},
        {"mbr with GRUB code and zero CHS",
         &mbr, [&](const std::string& p) { code(grub2)(p); zeroChs(p); }, DISK_IMAGE_MBR, mbrVolumes},
        {"gpt with GRUB code", &gpt, code(grub2), DISK_IMAGE_GPT, {{2048, 16384}}},
        {"bare FAT32", &fat32, nullptr, DISK_IMAGE_UNKNOWN, {{0, 81920}}},
        {"bare FAT16", &fat16, nullptr, DISK_IMAGE_UNKNOWN, {{0, 32768}}},
        {"bare NTFS", &ntfs, nullptr, DISK_IMAGE_UNKNOWN, {{0, 32768}}},
        {"bare exFAT", &exfat, nullptr, DISK_IMAGE_UNKNOWN, {{0, 32768}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = PatchedCopy(dir, *c.image, c.name, c.patch);
        // The kind and the list are checked separately, because a bare volume is expected to be of
        // unknown kind and still to be listed as one partition from sector 0.
        EXPECT_EQ(CVirtualDisk(copy).GetDiskImageHeader(), c.kind);
        CFixedDisk disk(copy);
        TableCallBack cb;
        EXPECT_EQ(disk.LoadPartition(&cb), 0);
        EXPECT_EQ(Listed(disk), c.listed);
    }
}

TEST(ImageTable, GptEntryWithUnrecognisedVolumeIsListed) {
    std::string missing;
    if (!HaveTools({"sgdisk", "mkfs.fat", "mmls"}, &missing)) GTEST_SKIP() << missing << " is not installed";
    TempDir dir;
    const std::string img = dir.file("gpt.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "64M", img}));
    // A good FAT16, a basic-data volume whose boot sector was zeroed, a FAT12 (not a
    // volume the table recognises), an HFS+ entry without its volume header; free
    // space behind them.
    ASSERT_TRUE(RunOk({"sgdisk", "-n", "1:2048:+16M", "-t", "1:0700", "-n", "2:0:+8M", "-t", "2:0700", "-c",
                       "2:DAMAGED", "-n", "3:0:+8M", "-t", "3:0700", "-n", "4:0:+8M", "-t", "4:af00", img}));
    const std::vector<Extent> entries = Mmls(img);
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_TRUE(MakeTableFat(img, entries[0].start, entries[0].length, "16", "GOODVOL", "4567DEF0"));
    ASSERT_TRUE(MakeTableFat(img, entries[1].start, entries[1].length, "16", "ZEROED", "5678EF01"));
    // A FAT16 keeps no backup of its boot sector, so after this nothing in the partition describes
    // the volume and the table entry is all that is left.
    PatchAt(img, entries[1].start * 512, std::string(512, '\0'));
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "12", "--offset=" + std::to_string(entries[2].start), img,
                       std::to_string(entries[2].length / 2)}));

    CFixedDisk disk(img);
    TableCallBack cb;
    ASSERT_EQ(disk.LoadPartition(&cb), 0);
    EXPECT_EQ(Listed(disk), entries);   // not the free space behind them
    ASSERT_EQ(disk.GetPartitionCount(), 4);
    // Without a readable volume the details come from the entry. The second one's name, set with
    // -c, serves as its label, while the third and fourth end up with the default. The type af00
    // is enough to make the fourth HFS+, but a basic-data entry does not tell which file system it
    // holds and stays unknown.
    const struct {
        int type;
        const char* label;
    } expected[] = {{PARTITION_FAT16, "GOODVOL"}, {PARTITION_UNKNOWN, "DAMAGED"}, {PARTITION_UNKNOWN, "NEW VOLUME"},
                    {PARTITION_HFSP, "NEW VOLUME"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const STPartitionInfo* info = disk.GetPartition(i)->GetPartitionInfo();
        EXPECT_EQ(info->eType, expected[i].type);
        EXPECT_STREQ(info->szVolumeLabel, expected[i].label);
        // The size has to come from the table for the entries whose volume cannot be read, and the
        // sector size then falls back to 512.
        EXPECT_EQ(info->nSize, entries[static_cast<size_t>(i)].length * 512);
        EXPECT_EQ(info->nBytesPerSector, 512);
    }
    EXPECT_EQ(cb.counts[NOTIFY_PARTITION_FOUND], 4);
}
