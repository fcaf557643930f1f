// One APFS volume of a container: its superblock, object map, file-system tree and
// extent-reference tree. An encrypted volume opens its trees only once a password is
// accepted.
#ifndef TARNWELL_APFSVOLUME_H
#define TARNWELL_APFSVOLUME_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "FileSystem/APFS/ApfsAesXts.h"
#include "FileSystem/APFS/ApfsBTree.h"
#include "FileSystem/APFS/ApfsObjectMap.h"

class APFSContainer;
class CAPFSFileSystem;

enum : uint8_t {
    APFS_INCOMPAT_CASE_INSENSITIVE = 0x01,
    APFS_INCOMPAT_NORMALIZATION_INSENSITIVE = 0x08,
};

class APFSVolume : public IApfsBlockSource {
public:
    explicit APFSVolume(APFSContainer* container);
    ~APFSVolume() override;
    APFSVolume(const APFSVolume&) = delete;
    APFSVolume& operator=(const APFSVolume&) = delete;

    bool Init(uint64_t block);
    bool ReadBlocks(void* buffer, uint64_t block, uint64_t count, uint64_t tweak);
    // Decrypts count blocks in place, the first with this tweak (a block address for
    // metadata, an extent's crypto id plus the block index for file data).
    bool DecryptBlocks(void* buffer, uint64_t count, uint64_t tweak);
    // True when the volume is not encrypted or the password unlocks its key; the trees
    // are then opened, and TreesOpen() says whether they could be read.
    bool CheckPassword(const std::string& password);
    bool IsEncrypted() const { return m_encrypted; }
    void SetFileSystem(CAPFSFileSystem* fs) { m_fileSystem = fs; }
    CAPFSFileSystem* GetFileSystem() const { return m_fileSystem; }
    // Adds the blocks of the volume's object map records and extent-reference extents.
    void GetVolumeBlockPaddr(std::unordered_set<uint64_t>& out);
    // Parses one block of the block scan as a file-system tree leaf.
    int AnalyzeRecordNode(const unsigned char* block);

    uint32_t GetBlockSize() const override { return m_blockSize; }
    bool ReadNodeBlock(uint64_t paddr, std::vector<unsigned char>& out) override;

    APFSContainer* GetContainer() const { return m_container; }
    BTree& GetFsTree() { return m_fsTree; }
    APFSNodeMapperBTree* GetObjectMap() { return m_omap.get(); }
    bool TreesOpen() const { return m_treesOpen; }
    uint8_t GetFeatures() const { return m_features; }
    uint64_t GetXid() const { return m_xid; }
    uint64_t GetFileCount() const { return m_fileCount; }
    uint64_t GetDirCount() const { return m_dirCount; }
    uint64_t GetSuperblockAddress() const { return m_block; }
    const unsigned char* GetUuid() const { return m_uuid; }
    const std::string& GetName() const { return m_name; }

private:
    bool InitTree();

    APFSContainer* m_container;
    std::vector<unsigned char> m_sb;
    std::unique_ptr<APFSNodeMapperBTree> m_omap;
    BTree m_fsTree;
    BTree m_extentRefTree;
    uint32_t m_blockSize = 0;
    uint64_t m_block = 0;
    uint8_t m_features = 0;
    std::string m_password;
    AesXts m_xts;
    bool m_encrypted = false;
    bool m_treesOpen = false;
    bool m_extentRefOpen = false;
    CAPFSFileSystem* m_fileSystem = nullptr;
    uint64_t m_xid = 0, m_omapOid = 0, m_rootTreeOid = 0, m_extentRefOid = 0;
    uint64_t m_fileCount = 0, m_dirCount = 0;
    unsigned char m_uuid[16] = {};
    std::string m_name;
};

#endif
