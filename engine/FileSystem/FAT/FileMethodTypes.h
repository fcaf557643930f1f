// Records shared by the volume reader's geometry searches and the exFAT scanner: the
// geometry found or guessed for a folder, an exFAT geometry recovered from the disk, a
// piece of disk kept during a search, and the description of one file or folder whose
// place on the volume is being worked out.
#ifndef TARNWELL_FILEMETHODTYPES_H
#define TARNWELL_FILEMETHODTYPES_H

#include <cstdint>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

// The geometry that places a folder's clusters: cluster n of it starts at sector
// volume offset / sector size + heap + sectors per cluster x (n - 2).
struct _tFolderInfo {
    uint64_t ullVolumeOffset = 0;      // bytes
    uint32_t nSectorsPerCluster = 0;
    uint64_t ullHeapStart = 0;         // sectors
    uint32_t nSpare = 0;
    int32_t nFound = 0;                // 1 once a geometry was found
    uint64_t ullProgressPos = 0;       // bytes
    uint64_t ullProgressTotal = 0;     // bytes
    uint16_t nSectorSize = 512;
    uint32_t nDirCluster = 2;
    ICallBack* pCallBack = nullptr;
    uint64_t ullFoundSector = 0;       // the sector the search checked last with success
    uint32_t nShift = 0;               // log2 of the sectors per cluster, where a search gives it
};

// An exFAT geometry recovered from a boot sector or from the volume's metadata.
struct _Exfat_RootDirInfo {
    uint64_t ullHeapStart = 0;         // sectors
    uint32_t nRootCluster = 0;
    uint32_t nSectorsPerCluster = 0;
    uint32_t nSectorSize = 512;
    uint64_t ullFatOffset = 0;         // sectors
    uint64_t ullPartitionOffset = 0;   // the boot sector's own field
    uint64_t ullVolumeOffset = 0;      // bytes: where the boot sector was found
    std::vector<uint32_t> vecDirClusters;   // known directory clusters, the root's first
};

// One piece of disk kept by the FAT-table search.
struct _tFatFileSystemMemory {
    uint64_t ullSize = 0;              // bytes
    uint64_t ullFirstSector = 0;       // 512-byte sectors
    unsigned char* pBuffer = nullptr;  // owned (array)
};

// One file or folder whose place on the volume is being worked out.
struct STParam {
    unsigned char entry[32] = {};      // FAT short entry, or exFAT file entry
    unsigned char stream[32] = {};     // exFAT stream extension
    uint32_t nFirstCluster = 0;
    uint64_t ullEntrySector = 0;       // 512-byte sector that holds the directory entry
    std::string strName;
    uint64_t ullSize = 0;              // bytes
    uint64_t ullFirstSector = 0;       // 512-byte sector of the first cluster, where known
    uint32_t nSectorSize = 512;
    uint64_t ullPartitionSize = 0;     // bytes
    std::vector<_tFolderInfo> vecFolders;
};

#endif
