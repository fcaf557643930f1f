#include "FileSystem/NTFS/NtfsBoot.h"

#include <cstring>

#include "ByteOrder.h"

namespace {

bool IsPowerOfTwo(uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

ENNtfsBootResult NtfsParseBootSector(const unsigned char* sector, size_t length, STNtfsGeometry& out) {
    out = STNtfsGeometry();
    if (sector == nullptr || length < 512 || memcmp(sector + 3, "NTFS", 4) != 0) return NTFS_BOOT_NOT_NTFS;
    out.bytesPerSector = LE16(sector + 0x0B);
    out.sectorsPerCluster = sector[0x0D];
    out.totalSectors = LE64(sector + 0x28);
    out.mftCluster = LE64(sector + 0x30);
    out.mftMirrCluster = LE64(sector + 0x38);
    out.sectorSizeIs512 = out.bytesPerSector == 512;
    const int8_t perRecord = static_cast<int8_t>(sector[0x40]);

    if (!IsPowerOfTwo(out.bytesPerSector) || out.bytesPerSector < 256 || out.bytesPerSector > 4096)
        return NTFS_BOOT_BAD_GEOMETRY;
    // Sectors per cluster above 128 is stored as a negative power of two.
    uint64_t perCluster = out.sectorsPerCluster;
    if (perCluster > 0x80) {
        const unsigned shift = 256 - perCluster;
        if (shift > 31) return NTFS_BOOT_BAD_GEOMETRY;
        perCluster = 1ull << shift;
    }
    const uint64_t cluster = out.bytesPerSector * perCluster;
    if (!IsPowerOfTwo(cluster) || cluster < kNtfsMinClusterSize || cluster > kNtfsMaxClusterSize)
        return NTFS_BOOT_BAD_GEOMETRY;
    out.sectorsPerCluster = static_cast<uint32_t>(perCluster);
    out.clusterSize = static_cast<uint32_t>(cluster);

    uint64_t record = 0;
    if (perRecord > 0) {
        record = cluster * static_cast<uint64_t>(perRecord);
    } else {
        const int shift = -static_cast<int>(perRecord);
        if (shift >= 32) return NTFS_BOOT_BAD_GEOMETRY;
        record = 1ull << shift;
    }
    if (record < kNtfsMinRecordSize || record > kNtfsMaxRecordSize) return NTFS_BOOT_BAD_GEOMETRY;
    out.recordSize = static_cast<uint32_t>(record);

    if (out.totalSectors > (UINT64_MAX / out.bytesPerSector)) return NTFS_BOOT_BAD_GEOMETRY;
    out.volumeSize = out.totalSectors * out.bytesPerSector;
    const uint64_t clusters = out.volumeSize / cluster;
    if (out.mftCluster == 0 || out.mftCluster >= clusters) return NTFS_BOOT_BAD_GEOMETRY;
    // The MFT start counts 512-byte sectors whatever the volume's own sector size.
    out.mftStartSector = out.mftCluster * (cluster / 512);
    return NTFS_BOOT_OK;
}

bool NtfsBoundVolume(STNtfsGeometry& geometry, uint64_t available) {
    if (available == 0 || geometry.bytesPerSector == 0 || geometry.volumeSize <= available) return false;
    geometry.totalSectors = available / geometry.bytesPerSector;
    geometry.volumeSize = geometry.totalSectors * geometry.bytesPerSector;
    return true;
}
