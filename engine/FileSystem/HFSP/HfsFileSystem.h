// The HFS+ and HFSX scanner. The full scan (bit 0x08) lists the existing files of the
// catalog with their paths; the deleted-file scan (bits 0x02/0x04, and after the full
// scan) searches the journal area for older copies of catalog leaf nodes and reports
// the files named there, live or deleted by the allocation bitmap; the trash scan
// (bit 0x20) lists the mounted volume's trash folder, and a chosen folder (the first
// filter path) is listed from the mounted volume before the deleted-file scan. Records
// are reported by the scanner itself (notification 6, after the scan parameters'
// filter) and stay with the scanner until Release: catalog and journal records in its
// record list, one per file ID, trash records there under keys above every file ID,
// records of the chosen folder in a list of their own.
//
// Progress (notification 4) is (position, partition size in bytes): the full scan
// adds 512 per catalog leaf walked and notifies after every file; the journal search
// reports each 512-byte position of the journal area and notifies after every record;
// the folder paths add 65,536 per folder and the journal's files 512 each; the scan
// ends with (size, size).
#ifndef TARNWELL_HFSFILESYSTEM_H
#define TARNWELL_HFSFILESYSTEM_H

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BaseFileSystem.h"
#include "FileSystem/HFSP/HfsCatalogScan.h"
#include "FileSystem/HFSP/HfsCompression.h"

class CFileInfoList;
class CFileMethod;
class CHFSFileInfo;
class CHfsVolume;
class CScanParam;
struct STlocalFile;

class CHfsPFileSystem : public CBaseFileSystem {
public:
    explicit CHfsPFileSystem(IPartition* partition);
    ~CHfsPFileSystem() override;

    int GetData(IScanParam* param, ICallBack* cb) override;
    bool GetDataIsEmpty() override;
    void Release() override;
    bool Init() override;
    void Dispose() override;

    // The journal scan: 0 done, 1 no journal inside the volume, 2 stopped.
    virtual int GetDiskFiles();
    // The full catalog scan: 0 done, 2 stopped, 6005 catalog unreadable.
    int FullScan();
    // The files of the chosen folder tree on the mounted volume, then the journal scan.
    int GetSelectPathFiles();
    // The files of the mounted volume's trash folder: 0 done, 1 the folder cannot be
    // read, 2 stopped.
    int ScanTrash();
    // The catalog listed folder by folder from the root by key lookups, with hard links
    // read through their targets (no scan kind runs it): 0 done, 2 stopped, 6005 the
    // catalog cannot be read. The volume must have been opened by a scan.
    int ScanVolumeByLookup();
    CFileInfoList* GetFileList() const { return m_pList.get(); }
    unsigned long long GetProgressPosition() const { return m_ullPosition; }

private:
    int OpenVolume();
    // The journal scan behind a live listing or the full scan. A volume without a
    // journal has nothing to search there: 0 when its catalog can be read, else 6005.
    int RunJournalScan();
    // A chosen folder keeps its case: it is opened as given, and found files are
    // matched with it by the volume's own name rule (case-folded, or exact on a
    // case-sensitive HFSX volume).
    void PrepareFolderFilter(CScanParam* scan);
    // A record for a file of a mounted folder listing.
    CHFSFileInfo* MakeLiveRecord(const STlocalFile& file, int attribute);
    // Advances the position by step (never past the partition size) and notifies it.
    bool Advance(unsigned long long step);
    // Reads the live catalog once: its folders into the folder map, its files by ID.
    // advance: the full scan's walk, 512 per leaf; the journal scan's own read of the
    // catalog notifies without moving the position.
    int LoadLiveCatalog(bool advance);
    // A record for a catalog file, or null when its extents cannot be formed.
    CHFSFileInfo* MakeRecord(const hfsp::CatalogRecord& file);
    // MakeRecord for a file of the live catalog: a hard link gets its target's size,
    // dates and extents under its own name, folder and file ID. *unreadable is set for
    // a link whose target is not found (the record then has no bytes to give).
    CHFSFileInfo* MakeLiveFileRecord(const hfsp::CatalogRecord& file, bool* unreadable);
    // Lists the record under its file ID and reports it; a duplicate ID is freed.
    // True when the caller must stop.
    bool AddAndReport(CHFSFileInfo* record);
    bool Progress(unsigned long long done, unsigned long long total);
    void FreeScanState();

    STPartitionInfo m_info;
    CFileMethod* m_pFileMethod;
    std::unique_ptr<CFileInfoList> m_pList;
    std::unique_ptr<CHfsVolume> m_pVolume;
    std::string m_strDiskName;
    std::string m_strLostName;
    unsigned long long m_ullPartitionBytes = 0;
    CHfsFolderMap m_folders;
    std::unordered_map<uint32_t, hfsp::CatalogRecord> m_liveFiles;
    CHfsCompression m_compression;   // the decmpfs attribute of each compressed file
    bool m_bLiveLoaded = false;
    unsigned long long m_ullPosition = 0;
    // Records of the chosen folder's live listing: reported, not in the record list.
    std::vector<std::unique_ptr<CHFSFileInfo>> m_selectRecords;
};

#endif
