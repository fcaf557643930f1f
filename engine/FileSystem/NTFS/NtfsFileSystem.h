// The NTFS scanner. One GetData finds the volume's live, deleted and orphaned files:
// the fast scan walks the volume's own MFT (and reads its two journals), the full scan
// of an all-round scan reads the whole volume outside the live MFT for stray MFT
// records. Folders are kept only to rebuild paths; files go to the base's SendFile.
#ifndef TARNWELL_NTFSFILESYSTEM_H
#define TARNWELL_NTFSFILESYSTEM_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BaseFileSystem.h"
#include "FileInfo.h"
#include "FileSystem/NTFS/NtfsBoot.h"
#include "FileSystem/NTFS/UsnJrnlParse.h"

class CMFTItem;

// What the scanner keeps of a folder: enough to rebuild the paths of the files below it.
struct STNtfsFolder_ {
    uint64_t ullParentId = 0;     // the parent's file reference
    uint64_t ullFileId = 0;       // the folder's own file reference
    uint64_t ullBaseOffset = 0;   // the volume the full scan found it on
    bool bFastScanned = true;
    bool bDeleted = false;        // the record was free when read
    CCompactText name;
};

class CNtfsFileSystem : public CBaseFileSystem {
public:
    explicit CNtfsFileSystem(IPartition* partition);
    ~CNtfsFileSystem() override;

    // -1 without parameters or callback; else 0 done, 2 stopped, 3001 boot sector
    // unreadable, 3002 not NTFS, 3003 the volume's own $MFT record unusable (only the
    // full scan ran).
    int GetData(IScanParam* param, ICallBack* cb) override;
    void Release() override;
    void Dispose() override;
    void GetFilePath(CFileInfo* file) override;
    // The trash folder: the mounted volume's, or during a trash scan of a volume that is
    // not mounted, the recycle-bin folder as the volume's records name it.
    std::string GetRecycleBinPath() override;

    // The name the record had before its last rename, from the change journal.
    bool QueryFileName(const STNtfsMftReference_& reference, std::string& name);

    // Services of the record parser and the journal readers.
    CNtfsFileInfo* ParseMftRecordByNum(uint64_t number, bool mustBeFolder, bool mustBeInUse, CMFTItem* parser);
    int ReadMftRecordDataByNum(uint64_t number, std::vector<unsigned char>& bytes);
    // For the full scan: the record of that number where an MFT laid out in order puts it,
    // counted from the base record the full scan is parsing. 0, or -1 when that place is
    // outside the volume or unreadable. (The caller checks that it is the right record.)
    int ReadNearbyMftRecord(uint64_t number, uint64_t baseNumber, uint32_t recordSize,
                            std::vector<unsigned char>& bytes);
    // The bytes of a run list, holes as zeros; -1 (bytes cut to what was read) when a
    // read fails or the total passes maxBytes.
    int ReadDataRunData(const std::vector<STNtfsDataRun_>& runs, std::vector<unsigned char>& bytes,
                        uint64_t maxBytes);
    void ProcessFileInfo(CNtfsFileInfo* file);
    uint32_t GetClusterSize() const { return m_geometry.clusterSize; }
    uint32_t GetSectorsPerCluster() const { return m_geometry.sectorsPerCluster; }
    uint32_t GetMftRecordSize() const { return m_geometry.recordSize; }
    const STNtfsGeometry& GetGeometry() const { return m_geometry; }
    bool IsFastScan() const { return m_bFastScan; }

    // Test seams: run the scan steps without the partition's parameters.
    int ParseUsnJrnlFile();
    int ParseLogFile();

private:
    int Scan();
    int FastScan();
    int FullScan();
    int FullScanParse(uint64_t offset, uint32_t length);
    bool CheckBeforeParse(const unsigned char* record);
    void ParseMftRecord(unsigned char* record);
    void GetFullScanBaseOffset(unsigned char* record, size_t available);
    bool GetMftFileInfo();
    // Keeps what paths need of the folder record and deletes the record.
    void StoreDirFileInfo(CNtfsFileInfo* folder);
    // True for a record in $Extend or in a folder below it: the volume's own quota,
    // object-id, reparse and journal files, never a user's.
    bool BelowExtend(CNtfsFileInfo* file) const;
    const STNtfsFolder_* FindParentDir(uint64_t parentId, bool fastScanned, uint64_t baseOffset) const;
    uint64_t MftRecordVolumeOffset(uint64_t number) const;
    // Bytes of the MFT from position (a multiple of the record size), read along $MFT's
    // runs piece by piece. A piece that does not come whole is read again record by
    // record; a record that still cannot be read is left as zeros and flagged in
    // unreadable (one flag per record). The bytes covered; less than length where the
    // runs end.
    size_t ReadMftBytes(uint64_t position, unsigned char* out, size_t length, std::vector<char>& unreadable);
    // ReadMftBytes' second look at a piece of n bytes at device (MFT offset at) that did
    // not come whole: record by record; nothingCame when the piece's read failed.
    void RereadMftPiece(uint64_t device, uint64_t at, unsigned char* out, size_t n, uint64_t position,
                        std::vector<char>& unreadable, bool nothingCame);
    // A record of the first four from $MFTMirr, for when $MFT's own copy cannot be read.
    int ReadMirroredRecord(uint64_t number, std::vector<unsigned char>& bytes);
    // The bytes the partition holds from the volume's start: the least of what the
    // reader and the partition's record know, 0 when neither does.
    uint64_t PartitionBytes() const;
    bool InLiveMft(uint64_t cluster, uint64_t& runEnd) const;
    CNtfsFileInfo* GetUsnJrnlFile();
    void ReleaseData();

    unsigned char m_bootSector[512] = {};
    STNtfsGeometry m_geometry;
    typedef std::unordered_map<uint64_t, STNtfsFolder_> FolderMap;
    FolderMap m_fastDirs;
    std::map<uint64_t, FolderMap> m_fullDirs;   // by the volume's offset
    CNtfsFileInfo* m_pLogFile = nullptr;
    CNtfsFileInfo* m_pUsnJrnl = nullptr;
    CNtfsFileInfo* m_pMft = nullptr;
    uint64_t m_ullUsnJrnlNum = 0;
    std::unique_ptr<CMFTItem> m_pParser;
    std::vector<unsigned char> m_record;
    bool m_bFastScan = true;
    int m_nScanFlags = 4;
    uint64_t m_ullWindowStart = 0;
    std::vector<unsigned char> m_window;   // the MFT window while the fast scan walks it
    size_t m_nWindowBytes = 0;             // what the last window read delivered
    std::vector<char> m_windowUnreadable;  // per record of the window: not read
    std::vector<unsigned char> m_fullBuffer;
    uint64_t m_ullRecordOffset = 0;        // partition offset of the record the full scan examines
    uint64_t m_ullFullBaseOffset = 0;
    uint32_t m_nFullClusterSize = 0;
    bool m_bRecordTrash = false;           // trash scan of an unmounted volume
    // Where the record being processed keeps its resident content (0: nowhere usable).
    unsigned m_nResidentValueOffset = 0;
    uint32_t m_nResidentRecordSize = 0;
    CUsnJrnlParse m_usnJrnl;
};

#endif
