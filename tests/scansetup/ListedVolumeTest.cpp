// When a find of the lost-partition search counts as a volume the disk's table lists: on
// the evidence of a shared serial or UUID only, never on a look-alike.
#include "ListedVolume.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

STPartitionInfo Record(int disk, ETPartitionType type, uint32_t serial, std::initializer_list<uint8_t> uuid)
{
    STPartitionInfo record;
    std::memset(&record, 0, sizeof record);
    record.nDiskNumber = disk;
    record.eType = type;
    record.nVolumeSerial = serial;
    size_t i = 0;
    for (uint8_t byte : uuid)
        record.volumeUUID[i++] = byte;
    return record;
}

TEST(ListedVolume, SameOnlyOnASharedSerialOrUuid)
{
    // The table's record of a FAT volume with serial 9495-2DA7, as the disk description
    // gives it; an NTFS one with serial 0123456789ABCDEF; an APFS one with its UUID.
    const STPartitionInfo fat = Record(2, PARTITION_FAT32, 0, {0x94, 0x95, 0x2d, 0xa7});
    const STPartitionInfo ntfs = Record(2, PARTITION_NTFS, 0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef});
    const STPartitionInfo apfs = Record(2, PARTITION_APFS, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const STPartitionInfo hfs = Record(2, PARTITION_HFSP, 0, {0x48, 0x2b, 0x00, 0x04});
    const STPartitionInfo unknownUuid = Record(2, PARTITION_FAT32, 0, {});
    struct Case {
        const char* what;
        STPartitionInfo found;
        const STPartitionInfo& listed;
        bool same;
    };
    const Case cases[] = {
        {"FAT serial", Record(2, PARTITION_FAT32, 0x94952da7, {}), fat, true},
        {"FAT16 volume in a FAT32 slot", Record(2, PARTITION_FAT16, 0x94952da7, {}), fat, true},
        {"another FAT serial", Record(2, PARTITION_FAT32, 0x9496cde6, {}), fat, false},
        {"the serial on another disk", Record(3, PARTITION_FAT32, 0x94952da7, {}), fat, false},
        {"the serial in another file system", Record(2, PARTITION_EXFAT, 0x94952da7, {}), fat, false},
        {"no serial against no UUID", Record(2, PARTITION_FAT32, 0, {}), unknownUuid, false},
        {"a serial against no UUID", Record(2, PARTITION_FAT32, 0x94952da7, {}), unknownUuid, false},
        {"unknown kind", Record(2, PARTITION_UNKNOWN, 0, {}), unknownUuid, false},
        {"NTFS low half", Record(2, PARTITION_NTFS, 0x89abcdef, {}), ntfs, true},
        {"NTFS high half", Record(2, PARTITION_NTFS, 0x01234567, {}), ntfs, false},
        {"APFS UUID", Record(2, PARTITION_APFS, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), apfs, true},
        {"another APFS UUID", Record(2, PARTITION_APFS, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}),
         apfs, false},
        // An HFS+ header's "serial" is the same on every volume of a kind.
        {"HFS+ constant", Record(2, PARTITION_HFSP, 0x482b0004, {}), hfs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedvolume::IsSameVolume(c.found, c.listed), c.same) << c.what;
}

}  // namespace
