// The FAT16/FAT32 scanner. One GetData walks the live folder tree from the root (the
// fast scan), reporting live files and the deleted entries still present in folders,
// then walks the deleted folders whose clusters still hold their entries. An all-round
// scan then reads the data area outside the folders already walked for stray directory
// entries (the full scan), also those of an earlier volume with another cluster size,
// and places them with the geometries it finds there. FAT12 volumes are recognised but
// not walked.
//
// Everything read from the volume is untrusted: geometry values of zero are refused,
// the FAT and every folder are read only inside the volume, chains and folder walks
// keep visited sets, and the parent walk of a path ends at any cycle.
//
// The code is split by concern: FatBootRecord.cpp (boot record, geometry, FAT),
// FatChains.cpp (FAT entries, chains, guesses for deleted files, content tests),
// CFatFileSystem.cpp (scan driver, fast scan, paths, fast-scan analysis) and
// FatFullScan.cpp (full scan and its analysis).
#ifndef TARNWELL_CFATFILESYSTEM_H
#define TARNWELL_CFATFILESYSTEM_H

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileSystem/BaseFileSystem.h"
#include "FileSystem/FAT/FatComFun.h"
#include "FileSystem/FAT/FatOffsetSet.h"
#include "FileSystem/FAT/FatTable.h"
#include "FileInfo/FileInfo.h"

struct STFatFolderWalk_;

class CFatFileSystem : public CBaseFileSystem {
public:
    enum { FAT_TYPE_NONE = 0, FAT_TYPE_16 = 2, FAT_TYPE_32 = 3 };
    static constexpr uint64_t kFullScanChunk = 25165824;   // bytes read at once by the full scan
    static constexpr uint64_t kBackupBootOffset = 3072;

    explicit CFatFileSystem(IPartition* partition);
    ~CFatFileSystem() override;

    // -1 without parameters or callback; 2 when stopped (notification 2 sent); else the
    // result of the scan: 0 done, -1 when no walk was possible.
    int GetData(IScanParam* param, ICallBack* cb) override;
    void Release() override;
    // Empties the scan's own lists before the base class frees the records.
    void Dispose() override;
    using CBaseFileSystem::GetFilePath;
    // Builds the record's folder path from the folder map; unresolved paths end under
    // "Lost Location".
    void GetFilePath(CFatFileInfoEx* file);

    int GetFatType() const { return m_nFatType; }
    uint64_t GetFirstDirOffsetAfter(uint64_t offset) const;
    bool IsOffsetClusterHeader(uint64_t offset) const;
    bool IsOffsetFastScanned(uint64_t offset) const;
    uint64_t NextClusterOffset(uint64_t offset) const;

    // --- boot record and geometry (FatBootRecord.cpp)
    int InitBootSector();
    int InitFileSystemData();

    // --- FAT entries and chains (FatChains.cpp)
    bool IsClusertNumUsed(uint32_t cluster, const CFatTable& fat) const;
    // Use in the working FAT: in use in the FAT, or taken by the guess for a deleted file.
    bool IsUsedOrGuessed(uint32_t cluster) const;
    void MarkGuessed(uint32_t cluster);
    uint32_t GetNextUnusedClusterNum(uint32_t first, const CFatTable& fat) const;
    bool GetExtentsFromClusterNum(uint32_t start, std::vector<STFatExtent_>& extents, uint64_t size,
                                  bool followChain);
    uint32_t ClusterFromOffset(uint64_t offset) const;
    uint64_t OffetFromClusterNum(uint32_t cluster) const;
    bool IsOffsetUsed(uint64_t offset, const CFatTable& fat) const;
    uint32_t GetNextClusterNum(uint32_t cluster, const CFatTable& fat) const;
    void FillToFat(uint32_t cluster, uint32_t value, std::vector<unsigned char>& fat) const;
    bool CheckEntry(const unsigned char* entry) const;
    uint64_t GetUsedSize() const;
    // Reads the extents one after another into buffer: 0 when all of it was read, 1 when
    // parts could not be read (they are zeros), -1 for an extent outside the volume.
    int ReadData(unsigned char* buffer, const std::vector<STFatExtent_>& extents);
    static std::string GetNameExtension(const std::string& name);
    static bool CheckFileType(const std::string& name, ENFileType type);
    bool CheckFileHeader(uint64_t offset, const std::string& name, bool isDir);
    // The format whose signature starts a sector (an empty sector is none).
    static ENFileType SectorType(const unsigned char* sector, size_t length);
    bool GetFat32StartCluster(const std::string& name, CFatFileInfoEx* file);
    uint32_t EndOfChain() const { return m_nFatType == FAT_TYPE_32 ? 0x0FFFFFFFu : 0xFFFFu; }
    // Whether a cluster number names a cluster of the data area.
    bool IsDataCluster(uint32_t cluster) const;

    // Geometry, for the tests.
    uint64_t GetDataStart() const { return m_ullDataStart; }
    uint32_t GetClusterSize() const { return m_nClusterSize; }
    uint32_t GetClusterCount() const { return m_nClusterCount; }
    uint64_t GetRootDirOffset() const { return m_nRootDirOffset; }

private:
    int Scan();
    void ReleaseData();

    // --- fast scan (CFatFileSystem.cpp)
    int FastScan();
    int WalkFolders(std::list<STFatFolderWalk_>& queue);
    int ParseDirData(const unsigned char* data, size_t length, std::list<STFatFolderWalk_>* queue);
    CFatFileInfoEx* ParseFileData(const unsigned char* set, size_t length);
    void ProcessFileInfo(CFatFileInfoEx* file);
    bool IsRecycleBinDir(CFatFileInfoEx* file) const;
    // Gives a deleted record from the fast scan its start cluster and guessed extents.
    void GuessDeletedExtents(CFatFileInfoEx* file);
    // Places a folder in the folder map under its first extent (the only one it keeps),
    // replacing any other unless the folder lies below the one it would replace (then
    // it is freed).
    void StoreFolder(CFatFileInfoEx* folder);
    // Whether the folder stored under key is reached going up from parent.
    bool IsOwnAncestor(uint64_t key, uint64_t parent) const;
    int WalkDeletedFolders();
    void AnalyzeFastScanFiles();
    // Adds the clusters of a folder to the fast-scanned set; false when one was already there.
    bool MarkFastScanned(const std::vector<STFatExtent_>& extents);

    // --- full scan (FatFullScan.cpp)
    int FullScan();
    int FullScanParse(uint64_t offset, uint64_t length);
    // Reads a chunk into the full-scan buffer: its readable length, less than asked only
    // where the source ends (then the source-ended flag is set); unreadable pieces before
    // that are zeros.
    uint64_t ReadFullChunk(uint64_t offset, uint64_t length);
    void AnalyzeFullScanFiles();
    uint64_t GetNextUnmatchDirOffset(uint64_t after, const STFatOffsetInfo_& info) const;
    bool GetOffsetInfo(uint64_t offset, STFatOffsetInfo_& info) const;
    void MinOffsetInfo(STFatOffsetInfo_& info) const;
    bool PlaceCluster(uint32_t cluster, const STFatOffsetInfo_& info, uint64_t& offset) const;

    std::vector<unsigned char> m_bootSector;
    int m_nFatType = FAT_TYPE_NONE;
    uint64_t m_ullFatStart = 0;
    uint64_t m_ullFatSize = 0;
    uint64_t m_ullDataStart = 0;
    uint64_t m_ullDataSize = 0;
    uint32_t m_nClusterSize = 0;
    uint32_t m_nSectorSize = 0;
    uint32_t m_nClusterCount = 0;
    uint64_t m_nFat16RootOffset = 0;
    uint64_t m_nRootDirOffset = 0;
    uint32_t m_nFat16RootSize = 0;
    uint32_t m_nClusterEnd = 0;      // cluster count + 2
    uint32_t m_nClusterEndHigh = 0;  // (cluster count + 2) >> 16
    uint32_t m_nRootCluster = 0;

    uint64_t m_ullCurParentId = 0;
    bool m_bCurLive = true;

    // The first FAT: bits of use in memory, entries through a small page cache.
    CFatTable m_fat;
    // The clusters given to deleted files by their guesses. (They count as used in the
    // working FAT, which is the FAT with these clusters taken; every chain a guess writes
    // ends in them, so one bit per cluster is all it needs.)
    std::vector<bool> m_guessed;
    std::vector<unsigned char> m_fullBuffer;
    bool m_bSourceEnded = false;   // the full scan met the end of the source
    // Entry stamps to seconds, one time-zone reading per day met.
    CFatDateCache m_dates;
    // Where a record's extents are worked out before the record keeps them.
    std::vector<STFatExtent_> m_scratchExtents;

    std::map<uint64_t, CFatFileInfoEx*> m_mapFolders;
    uint64_t m_ullProgressTotal = 0;
    uint64_t m_ullUsedSize = 0;
    uint64_t m_ullEntryOffset = 0;
    bool m_bFullScan = false;
    uint64_t m_ullEntrySetOffset = 0;

    // Deleted files and folders of the fast scan, analysed at its end (gaps are null). A
    // deque grows in small blocks, without the copies and the spare half of a vector.
    std::deque<CFatFileInfoEx*> m_pending;
    std::map<uint64_t, std::vector<CFatFileInfoEx*>> m_mapFullFiles;
    std::map<uint64_t, std::vector<CFatFileInfoEx*>> m_mapFullFolders;
    std::map<uint64_t, uint32_t> m_mapFolderClusters;
    std::map<uint64_t, uint32_t> m_mapLostDirNames;
    std::map<uint64_t, ENFileType> m_mapSignatures;
    uint32_t m_nLostDirCount = 0;
    CFatOffsetSet m_setFastScanned;
    uint64_t m_ullFullScanPos = 0;
};

#endif
