// The APFS scanner: a directory pass over the volume's file-system tree (live files),
// then a block scan of the whole container that parses every file-system leaf node it
// finds outside the volume's current trees (deleted files), and a trash scan over the
// states the checkpoint area still holds. The deleted-files scan is the block scan
// alone, placed by the current tree's folders and without the files that tree lists.
#ifndef TARNWELL_APFSFILESYSTEM_H
#define TARNWELL_APFSFILESYSTEM_H

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "BaseFileSystem.h"
#include "FileInfo.h"

class APFSContainer;
class CDiskIO;
struct ApfsStoreName;
class APFSVolume;
class APFSFileReader;

class CAPFSFileSystem : public CBaseFileSystem, public IApfsBlockDecryptor {
public:
    explicit CAPFSFileSystem(IPartition* partition);
    ~CAPFSFileSystem() override;

    int GetData(IScanParam* param, ICallBack* cb) override;
    bool CheckPartitionPassword(const char* password) override;
    void Release() override;
    bool Init() override;
    void Dispose() override;
    int GetPasswordHint(char* buffer, int length) override;
    void GetFilePath(CFileInfo* file) override;

    // 0 or the code of the first failure; the container and volume stay open.
    int OpenVolume();
    unsigned GetBlockSize() const { return m_blockSize; }
    bool ReadBlocks(void* buffer, uint64_t block, uint64_t count, uint64_t tweak);
    // File data of an encrypted volume, decrypted with the open volume's key.
    bool DecryptBlocks(void* buffer, uint64_t blockCount, uint32_t blockSize, uint64_t cryptoId) override;
    // Takes a record made by the directory pass or the block scan (ownership passes).
    void ProcessFileInfo(CAPFSFileInfo* file);
    // Extents met in the block scan before their inode.
    void AddFullScanFileExt(const APFSFile::FileExtent& extent);
    CAPFSFileInfo* NewRecord();
    APFSVolume* GetVolume() const { return m_volume.get(); }
    // The reader of the container's (main) store, at the store's start.
    CDiskIO* GetStoreReader() const { return m_pDiskIO; }

private:
    // Opens io on the store's whole disk and finds the store's region in its GPT: 0,
    // 1000 (no reader or name) or 6 (no device or no usable GPT entry).
    int OpenStore(CDiskIO* io, const ApfsStoreName& store, uint64_t* offset, uint64_t* size);
    int LinearAllAroundScan();
    // The block scan of the whole container (the last 70 percent of the progress).
    int BlockScan();
    int DeletedFilesScan();
    int TrashesScan();
    // The trash folders the tree holds (".Trashes", "Users/<name>/.Trash"), each with
    // the path its content is shown under; ids already in out are not added again.
    void FindTrashFolders(APFSFileReader& reader, std::vector<std::pair<uint64_t, std::string>>& out);
    void TraverseDirectory(APFSFileReader& reader, const std::string& path, uint64_t folderId, bool topLevel);
    void TraverseFirstOpenState(const std::string& path, uint64_t folderId);
    void ProcessNoExtFile();
    void StoreDirFileInfo(CAPFSFileInfo* file);
    CAPFSFileInfo* FindParentDir(CAPFSFileInfo* file, uint64_t parentId);
    void ReleaseFolders(std::unordered_map<uint64_t, CAPFSFileInfo*>& folders);
    // The checkpoint states' volumes, newest state first; ownership in containers/volumes.
    void MakeStates(std::vector<std::unique_ptr<APFSContainer>>& containers,
                    std::vector<std::unique_ptr<APFSVolume>>& volumes);
    std::string TopPath() const;

    unsigned long long m_walkedFiles = 0;
    unsigned long long m_expected = 0;
    std::string m_password;
    std::unordered_map<uint64_t, CAPFSFileInfo*> m_dirFolders;
    std::unordered_map<uint64_t, CAPFSFileInfo*> m_scanFolders;
    std::map<uint64_t, std::vector<APFSFile::FileExtent>> m_extentStore;
    // The reader of a Fusion pair's second store (before the container that reads it).
    std::unique_ptr<CDiskIO> m_secondIO;
    std::unique_ptr<APFSContainer> m_container;
    bool m_phase = true;
    std::set<uint64_t> m_seen;
    std::list<CAPFSFileInfo*> m_pending;
    std::unique_ptr<APFSVolume> m_volume;
    unsigned m_blockSize = 0;
    // While set, the directory pass only notes the ids of the files it meets (in
    // m_liveIds) and keeps its folders; the block scan then drops what it finds of them.
    bool m_collectLive = false;
    std::unordered_set<uint64_t> m_liveIds;
};

#endif
