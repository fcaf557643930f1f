// The HFS+ and HFSX scanner. The full scan (bit 0x08) lists the existing files of the
// catalog with their paths; the deleted-file scan (bits 0x02/0x04, and after the full
// scan) searches the journal area for older copies of catalog leaf nodes and reports
// the files named there, live or deleted by the allocation bitmap; the trash scan
// (bit 0x20) reads the mounted volume's trash. Records are reported by the scanner
// itself (notification 6, after the scan parameters' filter) and stay in its record
// list, one per file ID, until Release.
#ifndef TARNWELL_HFSFILESYSTEM_H
#define TARNWELL_HFSFILESYSTEM_H

#include <memory>
#include <string>
#include <unordered_map>

#include "BaseFileSystem.h"
#include "FileSystem/HFSP/HfsCatalogScan.h"

class CFileInfoList;
class CFileMethod;
class CHFSFileInfo;
class CHfsVolume;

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
    CFileInfoList* GetFileList() const { return m_pList.get(); }

private:
    int OpenVolume();
    // Reads the live catalog once: its folders into the folder map, its files by ID.
    int LoadLiveCatalog();
    // A record for a catalog file, or null when its extents cannot be formed.
    CHFSFileInfo* MakeRecord(const hfsp::CatalogRecord& file);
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
    bool m_bLiveLoaded = false;
};

#endif
