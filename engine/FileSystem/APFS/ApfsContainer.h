// An APFS container: its superblock (the newest valid one of the checkpoint area), the
// container object map and key locker, block reads (with the second device of a Fusion
// pair), its volumes and the older states that the checkpoint area still holds.
#ifndef TARNWELL_APFSCONTAINER_H
#define TARNWELL_APFSCONTAINER_H

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "FileSystem/APFS/ApfsKeyManager.h"
#include "FileSystem/APFS/ApfsObjectMap.h"
#include "TarnwellInterface.h"

class CDiskIO;
class APFSVolume;

constexpr unsigned kApfsMaxVolumes = 100;

// The container superblock fields the reader uses, decoded from a copy of the block.
struct nx_superblock_t {
    std::vector<unsigned char> raw;
    uint64_t xid = 0;
    uint32_t type = 0;
    uint32_t blockSize = 0;
    uint64_t blockCount = 0;
    unsigned char uuid[16] = {};
    uint32_t descBlocks = 0;
    uint64_t descBase = 0;
    uint32_t dataBlocks = 0;
    uint64_t omapOid = 0;
    uint64_t volumes[kApfsMaxVolumes] = {};
    uint64_t keylockerStart = 0;
    uint64_t keylockerCount = 0;

    // false when the block is too short or has no "NXSB" magic.
    bool Parse(const unsigned char* block, size_t length);
};

class APFSContainer : public IApfsBlockSource {
public:
    // Moves the readers' base offsets to the start of each region, so that every read
    // is relative to it; the offsets are kept for the partition records.
    APFSContainer(CDiskIO* main, uint64_t offset, uint64_t size, CDiskIO* second = nullptr, uint64_t offset2 = 0,
                  uint64_t size2 = 0);
    ~APFSContainer() override;
    APFSContainer(const APFSContainer&) = delete;
    APFSContainer& operator=(const APFSContainer&) = delete;

    // Opens the container: its first block, then (unless quick) the newest state of the
    // checkpoint area whose object map and keys can be read.
    int Init(bool quick, ICallBack* callback);
    // Moves to the next older checkpoint state whose object map and keys can be read
    // (for a volume the current state cannot reach); false when none is left.
    bool UseOlderState();
    // A container state opened from a stored superblock: 0, 7006 or 7007.
    int Init(const nx_superblock_t& superblock);
    bool ReadBlocks(void* buffer, uint64_t block, uint64_t count);
    bool ReadAndVerifyHeaderBlock(std::vector<unsigned char>& out, uint64_t block);

    uint32_t GetBlockSize() const override { return m_sb.blockSize; }
    bool ReadNodeBlock(uint64_t paddr, std::vector<unsigned char>& out) override
    {
        return ReadAndVerifyHeaderBlock(out, paddr);
    }

    APFSVolume* GetVolume(const STPartitionInfo& record);
    APFSVolume* GetVolume(uint64_t oid);
    int GetVolumeSnapshot(std::vector<APFSVolume*>& out, const STPartitionInfo& record);
    int GetContainerSnapshot(std::vector<APFSContainer*>& out);
    int GetOtherVolumeBlockPaddr(std::unordered_set<uint64_t>& out, const STPartitionInfo& record);
    bool GetVolumeKey(unsigned char key[32], const unsigned char uuid[16], const std::string& password);
    bool GetPasswordHint(std::string& hint, const STPartitionInfo& record);
    int ParsePartitionInfo(std::list<STPartitionInfo>& out);

    const nx_superblock_t& GetSuperblock() const { return m_sb; }
    const std::vector<nx_superblock_t>& GetCheckpoints() const { return m_checkpoints; }
    uint64_t GetBlockCount() const { return m_sb.blockCount; }
    uint64_t GetXid() const { return m_sb.xid; }
    APFSNodeMapperBTree* GetObjectMap() { return m_omap.get(); }

private:
    // The id of the record's volume in the slots of sb, resolved through omap; 0 if none.
    uint64_t GetVolumeObjectId(const STPartitionInfo& record, const nx_superblock_t& sb, APFSNodeMapperBTree& omap);
    int OpenMapAndKeys(const nx_superblock_t& sb);
    bool ReadDevice(CDiskIO* io, uint64_t offset, void* buffer, uint64_t length);

    CDiskIO* m_main;
    uint64_t m_offset, m_size;
    CDiskIO* m_second;
    uint64_t m_offset2, m_size2;
    nx_superblock_t m_sb;
    std::unique_ptr<APFSNodeMapperBTree> m_omap;
    std::unique_ptr<APFSKeyManager> m_keys;
    std::vector<nx_superblock_t> m_checkpoints;
    std::vector<nx_superblock_t> m_states;   // newest first; m_state is the one in use
    size_t m_state = 0;
};

#endif
