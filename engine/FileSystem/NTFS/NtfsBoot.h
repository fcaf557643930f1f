// The NTFS boot sector and the volume geometry drawn from it. Every size is bounded
// here, once, so that nothing later divides by zero or sizes a buffer from an
// unchecked byte: MFT records of 256 bytes to 64 KiB, clusters of 512 bytes to 2 MiB.
#ifndef TARNWELL_NTFSBOOT_H
#define TARNWELL_NTFSBOOT_H

#include <cstddef>
#include <cstdint>

constexpr uint32_t kNtfsMinRecordSize = 256;
constexpr uint32_t kNtfsMaxRecordSize = 65536;
constexpr uint32_t kNtfsMinClusterSize = 512;
constexpr uint32_t kNtfsMaxClusterSize = 2u * 1024 * 1024;

struct STNtfsGeometry {
    uint32_t bytesPerSector = 0;
    uint32_t sectorsPerCluster = 0;
    uint32_t clusterSize = 0;
    uint32_t recordSize = 0;
    uint64_t totalSectors = 0;
    uint64_t volumeSize = 0;       // bytes per sector x total sectors
    uint64_t mftCluster = 0;
    uint64_t mftMirrCluster = 0;
    uint64_t mftStartSector = 0;   // in 512-byte sectors
    bool sectorSizeIs512 = true;
};

enum ENNtfsBootResult {
    NTFS_BOOT_OK = 0,
    NTFS_BOOT_NOT_NTFS = 1,    // the OEM identifier is not "NTFS"
    NTFS_BOOT_BAD_GEOMETRY = 2 // a size outside its bounds, or the MFT outside the volume
};

// Decodes the first 512 bytes of the volume.
ENNtfsBootResult NtfsParseBootSector(const unsigned char* sector, size_t length, STNtfsGeometry& out);

// Bounds a decoded volume by the bytes its partition holds (0: not known). A boot
// sector claiming more (a damaged size field) gives a volume that ends, on a whole
// sector, where the partition ends. true when the volume was cut.
bool NtfsBoundVolume(STNtfsGeometry& geometry, uint64_t available);

#endif
