// The work of the exFAT scanner: opening the volume (boot sector and FAT), the directory
// walk from the root (ExFatFunction.cpp) and the full scan of every sector
// (ExFatFullScan.cpp). Every record made here lives in the record list until Release.
#ifndef TARNWELL_EXFATFUNCTION_H
#define TARNWELL_EXFATFUNCTION_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FileSystem/FAT/exfat/ExFatFileInfo.h"
#include "FileSystem/FAT/exfat/ExFatFormat.h"
#include "FileSystem/FAT/exfat/ExFatParseSector.h"
#include "TarnwellInterface.h"

class CDiskIO;
class CExFatFileSystem;
class CFatFileInfo;
class CFileInfoList;
class CFileMethod;
class CScanParam;

// One entry set met by the full scan, and what the scan works out for it.
struct ExFatFoundSet {
    unsigned long long sector = 0;   // 512-byte sector of its file entry
    exfat::EntrySet set;
    int geometry = -1;               // index into the scan's geometries
    long long parent = -1;           // the folder set whose clusters hold it; -2 a root
    CFatFileInfo* record = nullptr;
};

// A geometry of the full scan, in 512-byte sectors of the partition.
struct ExFatFullGeometry {
    ExFatGeometry g;
    unsigned long long byteOffset = 0;   // where its boot sector lies; 0 for the others
    unsigned bootSectorSize = 0;         // 0 unless it came from a boot sector
    bool guessed = false;
    std::vector<uint32_t> fat;
    std::vector<unsigned char> bitmap;
    uint64_t HeapEnd() const { return g.heap + static_cast<uint64_t>(g.spc) * g.clusterCount; }
};

class CExFatFunction {
public:
    static constexpr int kOpened = 4007;
    // At most this many geometries are guessed for entry sets outside every known one.
    static constexpr size_t kMaxGuessedGeometries = 256;

    CExFatFunction(CExFatFileSystem* owner, CScanParam* param, ICallBack* cb, const STPartitionInfo* info);
    virtual ~CExFatFunction();
    CExFatFunction(const CExFatFunction&) = delete;
    CExFatFunction& operator=(const CExFatFunction&) = delete;

    // 4007 when the volume can be read (with or without a usable boot sector), 4001
    // without a reader, 4004 for an empty boot-sector read, 5 for a failed one or when no
    // copy of any part of the FAT can be read.
    int OpenDisk();
    // The walk from the root: 0 done, 2 stopped, 4004 without a usable boot sector (only
    // the full scan reads such a volume). A folder cluster that cannot be
    // read loses only its own entries.
    int GetDiskFiles(int mode);
    // Every sector of the volume: 0 done, 2 stopped, 5 when nothing of the start can be
    // read, 4005 an empty read, -1 for a volume of size 0. Unreadable stretches further
    // on are passed over.
    int FullScan();

    void SetScanParam(CScanParam* param) { m_pScanParam = param; }
    void SetCallback(ICallBack* cb) { m_pCallBack = cb; }
    bool GetDataIsEmpty() const;
    bool HasBoot() const { return m_bBoot; }
    const exfat::Boot& GetBoot() const { return m_boot; }
    int FreeObject();
    void Release();

private:
    // A new record for an entry set, filled but not yet listed.
    CFatFileInfo* MakeRecord(const exfat::EntrySet& set, const ExFatGeometry& g, const std::string& path,
                             const std::string& parentKind, IFileInfo* parent);
    // Lists the record and reports it (notification 6) when the filter takes it and it
    // is not a folder; true when the caller must stop. With `quiet`, answers are ignored.
    bool AddAndReport(CFatFileInfo* record, bool quiet);
    // Whether the record's data run from its first extent stays inside the partition.
    bool FitsPartition(const exfat::EntrySet& set, const ExFatGeometry& g) const;
    bool Progress(unsigned long long done, unsigned long long total);
    ExFatGeometry WalkGeometry() const;
    // The allocation bitmap named by the root directory, for the walk's deleted files.
    void LoadWalkBitmap();

    // Full scan pieces (ExFatFullScan.cpp).
    void ScanSector(const unsigned char* chunk, size_t chunkBytes, size_t at, unsigned long long sector,
                    unsigned long long& skipUntil);
    void LoadBootGeometry(unsigned long long byteOffset, const exfat::Boot& boot, const unsigned char* bootSector);
    void GeometryFromRoot();
    int ResolveAndReport(bool quiet);
    // The geometry of an entry set's folder: a known one whose heap holds the sector, else
    // one guessed from the set; -1 when the guesses are used up.
    int GeometryFor(const ExFatFoundSet& found);
    void LoadBitmap(ExFatFullGeometry& fg, const unsigned char* root);
    // Reads again, across clusters by the FAT, the sets that did not read whole from
    // consecutive sectors, and adds those that now parse.
    void JoinSplitSets();
    // Whether the set is in use and the bitmap marks the cluster that holds it in use.
    bool InUseDirectoryCluster(const ExFatFoundSet& found) const;

    CExFatFileSystem* m_pOwner;
    CScanParam* m_pScanParam;
    ICallBack* m_pCallBack;
    STPartitionInfo m_info;
    CDiskIO* m_pDiskIO = nullptr;
    CFileMethod* m_pFileMethod;
    std::string m_strVolumeName;
    std::string m_strLostName;

    unsigned char m_bootSector[512] = {};
    exfat::Boot m_boot;
    bool m_bBoot = false;
    std::vector<uint32_t> m_fat;      // empty when not read
    std::vector<unsigned char> m_bitmap;   // the walk's allocation bitmap; empty when not read
    int m_nFatPresent = 0;
    unsigned long long m_ullPartitionBytes = 0;

    std::unique_ptr<CFileInfoList> m_pList;
    long long m_llCounter = 0;

    // Full-scan state.
    std::vector<ExFatFoundSet> m_sets;
    std::vector<std::unique_ptr<ExFatFullGeometry>> m_geometries;
    std::vector<unsigned long long> m_upcases;
    std::vector<unsigned long long> m_roots;
    std::vector<unsigned long long> m_bootOffsets;
    std::vector<unsigned long long> m_splitHeads;   // bytes where a set may go on in another cluster
    size_t m_nGuessed = 0;
};

#endif
