// APFS containers on the machine's partitions, as far as the disk listing and the
// "diskutil apfs list" stand-in need them: which partitions are physical stores, how the
// two stores of a Fusion pair belong together, and the volumes a container holds.
//
// Everything here is read from untrusted partitions: block sizes, counts and node
// offsets are bounded before use, and the object-map walk has a depth limit.
#ifndef FENNICK_PLATFORM_APFSSTORES_H
#define FENNICK_PLATFORM_APFSSTORES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// GPT type of an APFS container partition, and the content the system reports for a
// synthesized container disk and for its volumes.
extern const char kApfsContainerGuid[];        // 7C3457EF-0000-11AA-AA11-00306543ECAC
extern const char kApfsContainerDiskContent[];  // EF57347C-0000-11AA-AA11-00306543ECAC
extern const char kApfsVolumeGuid[];            // 41504653-0000-11AA-AA11-00306543ECAC

// The first block of a physical store.
struct ApfsStoreHeader {
    uint32_t blockSize = 0;
    uint64_t blockCount = 0;
    uint8_t containerUuid[16] = {};
    bool fusion = false;              // the Fusion incompatible-feature bit
    uint8_t fusionUuid[16] = {};      // the Fusion set's UUID as stored
};

// False unless the block carries "NXSB" and a sane geometry. The checksum is not asked
// for: a store whose first block is damaged is still a store, to be listed and scanned
// (the scanner reports the damage).
bool ParseApfsStoreHeader(const uint8_t* block, size_t size, ApfsStoreHeader* out);

// One partition that holds a container superblock.
struct ApfsStore {
    std::string name;     // kernel name of the partition (loop0p2)
    std::string node;     // its device node
    ApfsStoreHeader header;
};

// A container: its main store and, for a Fusion pair, the second (tier-2) store.
struct ApfsStorePair {
    ApfsStore main;
    bool hasSecond = false;
    ApfsStore second;
};

// Whether two Fusion stores form one pair, and which is the second tier: both carry the
// Fusion bit and the same container UUID, and their Fusion UUIDs differ only in the
// tier-2 marker (the most significant bit, set on the second tier). Returns 0 when they
// are no pair, 1 when a is the main store, 2 when b is.
int ApfsFusionPairing(const ApfsStoreHeader& a, const ApfsStoreHeader& b);

// Groups stores into containers, in the order of their main stores: a plain store is a
// container of its own; Fusion stores pair as above. A Fusion main store without its
// second tier is still listed (its main-tier blocks read); a lone second tier is not a
// container and is left out.
std::vector<ApfsStorePair> PairApfsStores(const std::vector<ApfsStore>& stores);

// A volume of a container, as its superblock names it.
struct ApfsVolumeEntry {
    int slot = 0;                // position in the container's volume list
    std::string name;
    uint8_t uuid[16] = {};
    bool encrypted = false;
    uint16_t role = 0;
    uint64_t allocatedBlocks = 0;
};

// Reads the current container superblock of the pair (the newest valid one of its
// checkpoint area), resolves its volume ids through the container object map and
// reads each volume superblock. Unreadable or damaged parts are skipped.
std::vector<ApfsVolumeEntry> ListApfsVolumes(const ApfsStorePair& pair);

// Reads the first block of a device node; false when it is no physical store.
bool ReadApfsStoreHeader(const std::string& node, ApfsStoreHeader* out);

}  // namespace platform

#endif
