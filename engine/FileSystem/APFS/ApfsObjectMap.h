// The object map: turns a virtual object id, as of a transaction, into a physical block.
// It remembers every address it has resolved, so that the block scan can leave those
// blocks out.
#ifndef TARNWELL_APFSOBJECTMAP_H
#define TARNWELL_APFSOBJECTMAP_H

#include <cstdint>
#include <unordered_set>

#include "FileSystem/APFS/ApfsBTree.h"

struct node_info_t {
    uint32_t flags = 0;
    uint32_t size = 4096;
    uint64_t paddr = 0;
};

// Object ids first, then transaction ids, as unsigned numbers; 0 when either key is
// not 16 bytes long.
int CompareNodeMapKey(const void* searchKey, size_t searchLength, const void* entryKey, size_t entryLength,
                      void* context);

class APFSNodeMapperBTree {
public:
    explicit APFSNodeMapperBTree(IApfsBlockSource* container) : m_container(container), m_tree(container) {}
    virtual ~APFSNodeMapperBTree() = default;

    // Reads the object-map object at its physical address and opens its tree.
    bool Init(uint64_t omapOid, uint64_t xid);
    // The newest mapping of id not newer than xid.
    bool GetBlockID(node_info_t& info, uint64_t id, uint64_t xid);

    const std::unordered_set<uint64_t>& GetResolvedAddresses() const { return m_resolved; }
    BTree& GetTree() { return m_tree; }
    uint64_t GetTreeOid() const { return m_treeOid; }

private:
    IApfsBlockSource* m_container;
    BTree m_tree;
    uint64_t m_treeOid = 0;
    std::unordered_set<uint64_t> m_resolved;
};

#endif
