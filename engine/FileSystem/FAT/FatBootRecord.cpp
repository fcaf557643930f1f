// The boot record and the geometry of a FAT16/FAT32 volume, and the first FAT.
#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileSystem/FAT/CFatFileSystem.h"
#include "Logger.h"

// Finds a usable boot sector, turns its fields into byte offsets and cluster counts, and loads the
// FAT they point to. InitBootSector settles the volume type and keeps the sector;
// InitFileSystemData works from both, so it has to run second. Scan ignores both results and goes
// by the type alone: with no type it skips the folder walk, yet a full scan still runs. For that
// case the geometry falls back to 4,096-byte clusters counted from the start of the partition.
static const char* const kUnit = "CFatFileSystem.cpp";

namespace {

const size_t kBootSize = 512;
// The largest cluster any FAT volume has (64 sectors of 4,096 bytes would be 256 KiB;
// nothing real goes past that). Larger values are damage.
const uint64_t kMaxClusterSize = 256 * 1024;
// FAT copies tried where the first cannot be read (volumes keep two).
const uint64_t kMaxFatCopies = 4;

}  // namespace

// Returns 0 also when a sector was read but bore no known mark; the type then stays at none, so
// the type and not the result tells whether a volume was recognised.
int CFatFileSystem::InitBootSector()
{
    m_nFatType = FAT_TYPE_NONE;
    m_bootSector.clear();
    unsigned char sector[kBootSize];
    const uint64_t places[2] = {0, kBackupBootOffset};
    if (m_pDiskIO == nullptr) return -1;
    bool read = false;
    // The backup is tried both when the primary cannot be read and when it reads well but carries
    // no mark.
    for (int i = 0; i < 2; ++i) {
        // An unreadable primary boot sector leaves the backup to answer.
        if (m_pDiskIO->ReadEx(static_cast<long long>(places[i]), sector, kBootSize, 512) <= 0) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Boot sector at %llu unreadable\n",
                   static_cast<unsigned long long>(places[i]));
            continue;
        }
        read = true;
        // A FAT12 mark ends the search at once, with the type still at none.
        if (memcmp(sector + 0x36, "FAT12", 5) == 0) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "FAT12 not supported\n");
            return -1;
        }
        if (memcmp(sector + 0x36, "FAT16", 5) == 0) {
            m_nFatType = FAT_TYPE_16;
        } else if (memcmp(sector + 0x52, "FAT32", 5) == 0) {
            m_nFatType = FAT_TYPE_32;
        }
        if (m_nFatType != FAT_TYPE_NONE) {
            m_bootSector.assign(sector, sector + kBootSize);
            if (i == 1) TW_LOG(LOG_LEVEL_NOTICE, kUnit, "The primary boot sector is damaged; using the backup\n");
            return 0;
        }
    }
    return read ? 0 : -1;
}

int CFatFileSystem::InitFileSystemData()
{
    m_fat.Clear();
    m_guessed.clear();
    // Zero means the partition's size is not known; the volume size is then not clipped below.
    const uint64_t partitionSize =
        (m_pPartitionInfo != nullptr && m_pPartitionInfo->nSize > 0) ? static_cast<uint64_t>(m_pPartitionInfo->nSize) : 0;
    // Example: a partition of 1 GiB gets 262,144 clusters, an end of 262,146 and a high part of 4.
    auto unknown = [&]() {
        m_nFatType = FAT_TYPE_NONE;
        m_nSectorSize = 512;
        m_nClusterSize = 4096;
        m_ullDataStart = 0;
        m_ullVolumeSize = partitionSize;
        m_ullDataSize = m_ullVolumeSize;
        m_nClusterCount = static_cast<uint32_t>(std::min<uint64_t>(m_ullDataSize / 4096, 0x0FFFFFF0u));
        m_nClusterEnd = m_nClusterCount + 2;
        m_nClusterEndHigh = m_nClusterEnd >> 16;
        return -1;
    };
    if (m_nFatType == FAT_TYPE_NONE || m_bootSector.size() < kBootSize) return unknown();

    const unsigned char* b = m_bootSector.data();
    const uint64_t bytesPerSector = LE16(b + 0x0B);
    const uint64_t sectorsPerCluster = b[0x0D];
    const uint64_t reserved = LE16(b + 0x0E);
    const uint64_t fats = b[0x10];
    const uint64_t rootEntries = LE16(b + 0x11);
    // The cluster size divides later on, so a zero must not get through. 512 x 128 (64 KiB)
    // passes; 4,096 x 128 (512 KiB) is refused.
    if (bytesPerSector == 0 || sectorsPerCluster == 0 || fats == 0 ||
        bytesPerSector * sectorsPerCluster > kMaxClusterSize) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Bad geometry: %llu bytes per sector, %llu sectors per cluster, %llu FATs\n",
               static_cast<unsigned long long>(bytesPerSector), static_cast<unsigned long long>(sectorsPerCluster),
               static_cast<unsigned long long>(fats));
        return unknown();
    }
    m_nSectorSize = static_cast<uint32_t>(bytesPerSector);
    m_nClusterSize = static_cast<uint32_t>(bytesPerSector * sectorsPerCluster);
    // Example for FAT32: 512-byte sectors, 32 reserved and 2 FATs of 1,000 sectors put the FAT at
    // 16,384 and the data at 1,040,384.
    m_ullFatStart = bytesPerSector * reserved;
    uint64_t totalSectors = 0;
    if (m_nFatType == FAT_TYPE_32) {
        totalSectors = LE32(b + 0x20);
        m_ullFatSize = bytesPerSector * LE32(b + 0x24);
        m_ullDataStart = m_ullFatStart + m_ullFatSize * fats;
        m_nRootCluster = LE32(b + 0x2C);
        m_nFat16RootOffset = 0;
        m_nFat16RootSize = 0;
    } else {
        totalSectors = LE16(b + 0x13);
        // The 16-bit count cannot hold 65,536 sectors or more, so a 32-bit count that is set wins.
        if (LE32(b + 0x20) != 0) totalSectors = LE32(b + 0x20);
        m_ullFatSize = bytesPerSector * LE16(b + 0x16);
        m_nFat16RootOffset = bytesPerSector * (reserved + static_cast<uint64_t>(LE16(b + 0x16)) * fats);
        // The FAT16 root is a fixed area between the FATs and the data, outside the clusters: 512
        // entries take 16,384 bytes.
        m_nFat16RootSize = static_cast<uint32_t>(rootEntries * 32);
        m_ullDataStart = m_nFat16RootOffset + m_nFat16RootSize;
        m_nRootCluster = 0;
    }
    m_ullVolumeSize = bytesPerSector * totalSectors;
    // The volume never reaches past its partition.
    if (partitionSize != 0 && m_ullVolumeSize > partitionSize) m_ullVolumeSize = partitionSize;
    // Must come before the subtraction below, which would wrap round if the data started past the
    // volume's end.
    if (m_ullFatSize == 0 || m_ullDataStart >= m_ullVolumeSize || m_ullFatStart + m_ullFatSize > m_ullVolumeSize) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Bad geometry: data start %llu, FAT %llu+%llu, volume %llu\n",
               static_cast<unsigned long long>(m_ullDataStart), static_cast<unsigned long long>(m_ullFatStart),
               static_cast<unsigned long long>(m_ullFatSize), static_cast<unsigned long long>(m_ullVolumeSize));
        return unknown();
    }
    m_ullDataSize = m_ullVolumeSize - m_ullDataStart;
    // Rounds up, so a cut-off last cluster counts: 10,000 bytes in 4,096-byte clusters make 3.
    const uint64_t clusters = (m_ullDataSize + m_nClusterSize - 1) / m_nClusterSize;
    m_nClusterCount = static_cast<uint32_t>(std::min<uint64_t>(clusters, 0x0FFFFFF0u));
    // Data clusters are numbered from 2, so the last valid number is this end less one.
    m_nClusterEnd = m_nClusterCount + 2;
    m_nClusterEndHigh = m_nClusterEnd >> 16;
    // Paths end at the folder whose parent id equals this offset.
    m_nRootDirOffset = m_nFatType == FAT_TYPE_32 ? OffetFromClusterNum(m_nRootCluster) : m_nFat16RootOffset;

    // Only the part of the FAT that names clusters of this volume is read.
    const uint64_t entrySize = m_nFatType == FAT_TYPE_32 ? 4 : 2;
    // Example: 1,000 clusters on FAT16 need 1,002 entries or 2,004 bytes, rounded up to 2,048 for
    // whole sectors, but never past the FAT's own size.
    uint64_t fatBytes = std::min<uint64_t>(m_ullFatSize, uint64_t(m_nClusterEnd) * entrySize);
    fatBytes = (fatBytes + 511) / 512 * 512;
    fatBytes = std::min(fatBytes, m_ullFatSize);
    // Every copy of the FAT inside the volume; the first is preferred, the others serve
    // where it cannot be read.
    std::vector<uint64_t> copies;
    for (uint64_t i = 0; i < std::min<uint64_t>(fats, kMaxFatCopies); ++i) {
        const uint64_t at = m_ullFatStart + i * m_ullFatSize;
        // The first copy always fits, as the geometry test above has shown; later ones may be cut
        // off by the volume's end.
        if (at + fatBytes <= m_ullVolumeSize) copies.push_back(at);
    }
    if (!m_fat.Load(m_pDiskIO, copies, fatBytes, static_cast<unsigned>(entrySize))) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "ReadData failed\n");
        return -1;
    }
    // Indexed by cluster number directly, so slots 0 and 1 exist but name no data.
    m_guessed.assign(m_nClusterEnd, false);
    m_ullUsedSize = GetUsedSize();
    return 0;
}
