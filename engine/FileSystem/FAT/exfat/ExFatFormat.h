// Decoding of exFAT's on-disk structures from byte spans: the boot sector, with the
// bounds that make its geometry safe to compute with, and directory entry sets (a file
// entry, its stream extension and its name entries), live or deleted.
#ifndef TARNWELL_EXFATFORMAT_H
#define TARNWELL_EXFATFORMAT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace exfat {

constexpr uint32_t kMaxClusterBytes = 32u << 20;
constexpr uint32_t kEndOfChain = 0xFFFFFFFFu;
constexpr uint32_t kBadCluster = 0xFFFFFFF7u;

// The geometry a boot sector gives. Sector numbers are in volume sectors from the start
// of the volume.
struct Boot {
    uint64_t partitionOffset = 0;
    uint64_t volumeLength = 0;       // sectors
    uint32_t fatOffset = 0;          // sectors
    uint32_t fatLength = 0;          // sectors
    uint32_t heapOffset = 0;         // sectors
    uint32_t clusterCount = 0;
    uint32_t rootCluster = 0;
    uint8_t bytesPerSectorShift = 0;
    uint8_t sectorsPerClusterShift = 0;

    uint32_t SectorSize() const { return 1u << bytesPerSectorShift; }
    uint32_t SectorsPerCluster() const { return 1u << sectorsPerClusterShift; }
    uint32_t ClusterBytes() const { return SectorSize() * SectorsPerCluster(); }
};

// Byte 0 0xEB, byte 2 0x90, "EXFAT   " and a zero byte, 0xAA55 at 510.
bool LooksLikeBootSector(const unsigned char* sector);
// Decodes a boot sector whose geometry is usable: the name "EXFAT   ", a bytes-per-sector
// shift of 9 to 12, a cluster of at most 32 MiB, a FAT and a heap inside the volume and
// a root cluster inside the heap. false otherwise.
bool DecodeBoot(const unsigned char* sector, Boot& out);

// One directory entry set.
struct EntrySet {
    bool deleted = false;           // the file entry is 0x05 (every entry's in-use bit clear)
    uint16_t attributes = 0;
    uint32_t created = 0;           // DOS-layout stamp: time in the low half, date in the high
    uint32_t modified = 0;
    uint8_t streamFlags = 0;        // bit 0 allocation possible, bit 1 no FAT chain
    uint32_t firstCluster = 0;
    uint64_t validLength = 0;
    uint64_t dataLength = 0;
    unsigned entries = 0;           // 32-byte entries of the whole set
    std::string name;               // UTF-8

    bool IsFolder() const { return (attributes & 0x10) != 0; }
    bool NoFatChain() const { return (streamFlags & 0x02) != 0; }
};

enum SetResult { SET_OK = 0, SET_BAD = 1, SET_SHORT = 2 };

bool IsFileEntry(unsigned char type);
// Parses the set whose file entry starts at data; avail bytes may be read. SET_SHORT when
// the set runs past avail. A set is accepted only when its entries agree with each other
// (a stream extension after the file entry, as many name entries as the name needs, all
// in use or all deleted) and its checksum matches; a deleted set is checked with its
// in-use bits restored.
SetResult ParseSet(const unsigned char* data, size_t avail, EntrySet& out);

// A label, an allocation bitmap and an up-case entry: the start of a root directory.
bool LooksLikeRootStart(const unsigned char* sector);
// The first bytes of an up-case table (code points 0 to 7 mapping to themselves).
bool LooksLikeUpCase(const unsigned char* sector);

}  // namespace exfat

#endif
