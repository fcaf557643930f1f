// APFS B-trees: node decoding (fixed- and variable-size entries), a tree reader with a
// per-tree node cache, searches, ordered iteration and the collection of the physical
// blocks a tree refers to. Every offset in a node is checked against the node's block
// before it is used, and every descent is bounded in depth and refuses a node it has
// already visited on its way down.
#ifndef TARNWELL_APFSBTREE_H
#define TARNWELL_APFSBTREE_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "FileSystem/APFS/ApfsObject.h"

class BTree;
class BTreeNode;
class APFSNodeMapperBTree;

// The sign of (entry key - search key): exactly -1, 0 or +1.
typedef int (*BTreeCompare)(const void* searchKey, size_t searchLength, const void* entryKey,
                            size_t entryLength, void* context);

struct BTreeEntry {
    const unsigned char* key = nullptr;
    const unsigned char* value = nullptr;   // null when the entry has no value
    uint64_t keyLength = 0;
    uint64_t valueLength = 0;
    std::shared_ptr<const BTreeNode> node;  // keeps the bytes alive
};

enum BTreeNodeFlags : uint16_t {
    BTNODE_ROOT = 0x0001,
    BTNODE_LEAF = 0x0002,
    BTNODE_FIXED_KV_SIZE = 0x0004,
};

constexpr size_t kBTreeNodeHeaderEnd = 56;
constexpr size_t kBTreeInfoSize = 40;
constexpr unsigned kBTreeMaxDepth = 8;

class BTreeNode {
public:
    // A node over its own copy of the block. parentId 0 marks the root, whose last 40
    // bytes are the tree's trailer. fixedKey/fixedValue are the tree's fixed sizes.
    static std::shared_ptr<BTreeNode> CreateNode(std::vector<unsigned char> block, uint64_t parentId,
                                                 uint64_t paddr, uint32_t fixedKey, uint32_t fixedValue);
    virtual ~BTreeNode() = default;
    // false for an index not below the entry count, or an entry whose key or value would
    // reach outside the node.
    virtual bool GetEntry(BTreeEntry& entry, unsigned index) const = 0;

    uint16_t Flags() const { return m_flags; }
    uint16_t Level() const { return m_level; }
    bool IsLeaf() const { return (m_flags & BTNODE_LEAF) != 0; }
    uint32_t EntryCount() const { return m_count; }
    uint64_t ObjectId() const { return m_oid; }
    uint64_t ParentId() const { return m_parentId; }
    uint64_t Paddr() const { return m_paddr; }
    uint32_t Subtype() const { return m_subtype; }
    const std::vector<unsigned char>& Block() const { return m_block; }

protected:
    BTreeNode(std::vector<unsigned char> block, uint64_t parentId, uint64_t paddr);
    // Checks [keyOff, keyOff+keyLen) in the key area and the value counted back from the
    // value end; fills the entry with pointers into the block.
    bool MakeEntry(BTreeEntry& entry, uint64_t keyOff, uint64_t keyLen, uint16_t valueOff,
                   uint64_t valueLen) const;

    std::vector<unsigned char> m_block;
    uint64_t m_oid = 0;
    uint64_t m_parentId = 0;
    uint64_t m_paddr = 0;
    uint32_t m_subtype = 0;
    uint16_t m_flags = 0;
    uint16_t m_level = 0;
    uint32_t m_count = 0;      // entries, clamped to what the table of contents can hold
    size_t m_tocStart = kBTreeNodeHeaderEnd;
    size_t m_keyStart = 0;     // start of the key area
    size_t m_valueEnd = 0;     // end of the value area
};

class BTreeIterator {
public:
    bool next();
    bool GetEntry(BTreeEntry& entry) const;

private:
    friend class BTree;
    std::shared_ptr<BTreeNode> m_nodes[kBTreeMaxDepth];
    uint32_t m_index[kBTreeMaxDepth] = {};
    BTree* m_tree = nullptr;
    unsigned m_rootLevel = 0;
};

class BTree {
public:
    enum FindMode { EQ = 0, LE = 1, LT = 2, GE = 3, GT = 4 };

    explicit BTree(IApfsBlockSource* source) : m_source(source) {}
    // Loads the root (parent id 0) and its trailer; child ids go through omap when given.
    bool Init(uint64_t rootOid, uint64_t xid, APFSNodeMapperBTree* omap);
    std::shared_ptr<BTreeNode> GetNode(uint64_t oid, uint64_t parentId);
    bool Lookup(BTreeEntry& entry, const void* key, size_t length, BTreeCompare cmp, void* context,
                bool exact);
    // Positions on the first entry not less than the key.
    bool GetIterator(BTreeIterator& it, const void* key, size_t length, BTreeCompare cmp, void* context);
    // Adds the physical addresses the tree refers to (object-map values, extent starts).
    void GetAllBlockPaddr(std::unordered_set<uint64_t>& out);
    void ClearNode() { m_cache.clear(); }

    // The index in the node by halving, or -1.
    static int FindBin(const BTreeNode& node, const void* key, size_t length, BTreeCompare cmp, void* context,
                       FindMode mode);

    const std::shared_ptr<BTreeNode>& Root() const { return m_root; }
    uint32_t FixedKeySize() const { return m_fixedKey; }
    uint32_t FixedValueSize() const { return m_fixedValue; }
    uint64_t KeyCount() const { return m_keyCount; }
    uint64_t NodeCount() const { return m_nodeCount; }
    size_t CachedNodes() const { return m_cache.size(); }

private:
    friend class BTreeIterator;
    // The child named by an index entry's 8-byte value, below parent (whose level must be
    // above the child's).
    std::shared_ptr<BTreeNode> GetChild(const BTreeNode& parent, unsigned index);
    void CollectFrom(const std::shared_ptr<BTreeNode>& node, std::unordered_set<uint64_t>& out,
                     std::unordered_set<uint64_t>& visited, unsigned depth);

    IApfsBlockSource* m_source;
    std::shared_ptr<BTreeNode> m_root;
    APFSNodeMapperBTree* m_omap = nullptr;
    uint64_t m_xid = 0;
    uint32_t m_treeFlags = 0, m_nodeSize = 0, m_fixedKey = 0, m_fixedValue = 0;
    uint32_t m_longestKey = 0, m_longestValue = 0;
    uint64_t m_keyCount = 0, m_nodeCount = 0;
    std::map<uint64_t, std::shared_ptr<BTreeNode>> m_cache;
};

#endif
