#include "FileSystem/APFS/ApfsBTree.h"

#include "ByteOrder.h"
#include "FileSystem/APFS/ApfsObjectMap.h"
#include "Logger.h"

namespace {

const char kUnit[] = "ApfsBTree";
// Past this many cached nodes, nodes nobody else holds are dropped.
constexpr size_t kCacheLimit = 8192;

class BTreeNodeFix : public BTreeNode {
public:
    BTreeNodeFix(std::vector<unsigned char> block, uint64_t parentId, uint64_t paddr, uint32_t fixedKey,
                 uint32_t fixedValue)
        : BTreeNode(std::move(block), parentId, paddr), m_fixedKey(fixedKey), m_fixedValue(fixedValue)
    {
        const size_t tocLen = m_keyStart - m_tocStart;
        if (m_count > tocLen / 4)
            m_count = static_cast<uint32_t>(tocLen / 4);
    }

    bool GetEntry(BTreeEntry& entry, unsigned index) const override
    {
        if (index >= m_count)
            return false;
        const unsigned char* toc = m_block.data() + m_tocStart + static_cast<size_t>(index) * 4;
        const uint64_t valueLen = IsLeaf() ? m_fixedValue : 8;
        return MakeEntry(entry, LE16(toc), m_fixedKey, LE16(toc + 2), valueLen);
    }

private:
    uint32_t m_fixedKey;
    uint32_t m_fixedValue;
};

class BTreeNodeVar : public BTreeNode {
public:
    BTreeNodeVar(std::vector<unsigned char> block, uint64_t parentId, uint64_t paddr)
        : BTreeNode(std::move(block), parentId, paddr)
    {
        const size_t tocLen = m_keyStart - m_tocStart;
        if (m_count > tocLen / 8)
            m_count = static_cast<uint32_t>(tocLen / 8);
    }

    bool GetEntry(BTreeEntry& entry, unsigned index) const override
    {
        if (index >= m_count)
            return false;
        const unsigned char* toc = m_block.data() + m_tocStart + static_cast<size_t>(index) * 8;
        return MakeEntry(entry, LE16(toc), LE16(toc + 2), LE16(toc + 4), LE16(toc + 6));
    }
};

}  // namespace

BTreeNode::BTreeNode(std::vector<unsigned char> block, uint64_t parentId, uint64_t paddr)
    : m_block(std::move(block)), m_parentId(parentId), m_paddr(paddr)
{
    const size_t size = m_block.size();
    if (size < kBTreeNodeHeaderEnd + kBTreeInfoSize) {
        m_keyStart = m_valueEnd = m_tocStart;
        return;
    }
    const unsigned char* b = m_block.data();
    const ApfsObjectHeader h = ReadObjectHeader(b, size);
    m_oid = h.oid;
    m_subtype = h.subtype;
    m_flags = LE16(b + 32);
    m_level = LE16(b + 34);
    m_count = LE32(b + 36);
    const uint16_t tocOff = LE16(b + 40);
    const uint16_t tocLen = LE16(b + 42);
    if (tocOff != 0)
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "off:%d,bid:%lld\n", tocOff, static_cast<long long>(paddr));
    // The root's trailer follows its value area.
    m_valueEnd = parentId == 0 ? size - kBTreeInfoSize : size;
    if (m_tocStart + tocLen > m_valueEnd) {
        // A table of contents that does not fit leaves the node without entries.
        m_keyStart = m_tocStart;
        m_count = 0;
        return;
    }
    m_keyStart = m_tocStart + tocLen;
}

bool BTreeNode::MakeEntry(BTreeEntry& entry, uint64_t keyOff, uint64_t keyLen, uint16_t valueOff,
                          uint64_t valueLen) const
{
    const uint64_t areaLen = m_valueEnd - m_keyStart;
    if (keyOff > areaLen || keyLen > areaLen - keyOff)
        return false;
    entry.key = m_block.data() + m_keyStart + keyOff;
    entry.keyLength = keyLen;
    if (valueOff == 0xFFFF) {
        entry.value = nullptr;
        entry.valueLength = 0;
        return true;
    }
    // Values are counted back from the value end and must stay out of the header.
    if (valueOff > m_valueEnd - m_keyStart || valueLen > valueOff)
        return false;
    entry.value = m_block.data() + m_valueEnd - valueOff;
    entry.valueLength = valueLen;
    return true;
}

std::shared_ptr<BTreeNode> BTreeNode::CreateNode(std::vector<unsigned char> block, uint64_t parentId,
                                                 uint64_t paddr, uint32_t fixedKey, uint32_t fixedValue)
{
    if (block.size() < kBTreeNodeHeaderEnd + kBTreeInfoSize)
        return {};
    const uint16_t flags = LE16(block.data() + 32);
    if (flags & BTNODE_FIXED_KV_SIZE)
        return std::make_shared<BTreeNodeFix>(std::move(block), parentId, paddr, fixedKey, fixedValue);
    return std::make_shared<BTreeNodeVar>(std::move(block), parentId, paddr);
}

bool BTree::Init(uint64_t rootOid, uint64_t xid, APFSNodeMapperBTree* omap)
{
    m_cache.clear();
    m_root.reset();
    m_omap = omap;
    m_xid = xid;
    m_root = GetNode(rootOid, 0);
    if (!m_root)
        return false;
    const unsigned char* t = m_root->Block().data() + m_root->Block().size() - kBTreeInfoSize;
    m_treeFlags = LE32(t);
    m_nodeSize = LE32(t + 4);
    m_fixedKey = LE32(t + 8);
    m_fixedValue = LE32(t + 12);
    m_longestKey = LE32(t + 16);
    m_longestValue = LE32(t + 20);
    m_keyCount = LE64(t + 24);
    m_nodeCount = LE64(t + 32);
    return true;
}

std::shared_ptr<BTreeNode> BTree::GetNode(uint64_t oid, uint64_t parentId)
{
    if (oid == 0 || m_source == nullptr)
        return {};
    auto found = m_cache.find(oid);
    if (found != m_cache.end())
        return found->second;
    uint64_t paddr = oid;
    if (m_omap != nullptr) {
        node_info_t info;
        if (!m_omap->GetBlockID(info, oid, m_xid))
            return {};
        paddr = info.paddr;
    }
    std::vector<unsigned char> block;
    if (!m_source->ReadNodeBlock(paddr, block) || block.size() < kBTreeNodeHeaderEnd + kBTreeInfoSize)
        return {};
    const ApfsObjectHeader h = ReadObjectHeader(block.data(), block.size());
    if (h.type != APFS_OBJ_BTREE_ROOT && h.type != APFS_OBJ_BTREE_NODE)
        return {};
    uint32_t fixedKey = m_fixedKey, fixedValue = m_fixedValue;
    if (parentId == 0) {
        const unsigned char* t = block.data() + block.size() - kBTreeInfoSize;
        fixedKey = LE32(t + 8);
        fixedValue = LE32(t + 12);
    }
    std::shared_ptr<BTreeNode> node = BTreeNode::CreateNode(std::move(block), parentId, paddr, fixedKey, fixedValue);
    if (!node)
        return {};
    if (m_cache.size() > kCacheLimit) {
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->second.use_count() == 1 && it->second != m_root)
                it = m_cache.erase(it);
            else
                ++it;
        }
    }
    m_cache[oid] = node;
    return node;
}

std::shared_ptr<BTreeNode> BTree::GetChild(const BTreeNode& parent, unsigned index)
{
    BTreeEntry e;
    if (!parent.GetEntry(e, index) || e.value == nullptr || e.valueLength < 8)
        return {};
    std::shared_ptr<BTreeNode> child = GetNode(LE64(e.value), parent.ObjectId());
    // Levels must fall on the way down; anything else is a loop or a broken tree.
    if (!child || child->Level() >= parent.Level())
        return {};
    return child;
}

int BTree::FindBin(const BTreeNode& node, const void* key, size_t length, BTreeCompare cmp, void* context,
                   FindMode mode)
{
    const int n = static_cast<int>(node.EntryCount());
    if (n < 1)
        return -1;
    int lo = 0, hi = n - 1, mid = 0, r = 0;
    while (true) {
        mid = lo + (hi - lo) / 2;
        BTreeEntry e;
        if (!node.GetEntry(e, static_cast<unsigned>(mid)))
            return -1;
        r = cmp(key, length, e.key, static_cast<size_t>(e.keyLength), context);
        if (r < 0)
            lo = mid + 1;
        else if (r > 0)
            hi = mid - 1;
        else
            break;
        if (hi < lo)
            break;
    }
    int result = -1;
    switch (mode) {
    case EQ: result = r == 0 ? mid : -1; break;
    case LE: result = r > 0 ? mid - 1 : mid; break;
    case LT: result = r >= 0 ? mid - 1 : mid; break;
    case GE: result = r < 0 ? mid + 1 : mid; break;
    case GT: result = r <= 0 ? mid + 1 : mid; break;
    }
    return result >= n ? -1 : result;
}

bool BTree::Lookup(BTreeEntry& entry, const void* key, size_t length, BTreeCompare cmp, void* context, bool exact)
{
    std::shared_ptr<BTreeNode> node = m_root;
    for (unsigned depth = 0; node && depth < kBTreeMaxDepth; ++depth) {
        if (node->Level() == 0) {
            const int i = FindBin(*node, key, length, cmp, context, exact ? EQ : LE);
            if (i < 0 || !node->GetEntry(entry, static_cast<unsigned>(i)))
                return false;
            entry.node = node;
            return true;
        }
        const int i = FindBin(*node, key, length, cmp, context, LE);
        if (i < 0)
            return false;
        node = GetChild(*node, static_cast<unsigned>(i));
    }
    return false;
}

bool BTree::GetIterator(BTreeIterator& it, const void* key, size_t length, BTreeCompare cmp, void* context)
{
    it = BTreeIterator();
    it.m_tree = this;
    std::shared_ptr<BTreeNode> node = m_root;
    if (!node || node->Level() >= kBTreeMaxDepth)
        return false;
    it.m_rootLevel = node->Level();
    for (unsigned lvl = it.m_rootLevel; lvl > 0; --lvl) {
        if (node->EntryCount() == 0)
            return false;
        int i = FindBin(*node, key, length, cmp, context, LE);
        if (i < 0)
            i = 0;
        it.m_nodes[lvl] = node;
        it.m_index[lvl] = static_cast<uint32_t>(i);
        std::shared_ptr<BTreeNode> child = GetChild(*node, static_cast<unsigned>(i));
        if (!child || child->Level() != lvl - 1) {
            // A child that cannot be read is passed over: the entries after it, which
            // may still belong to the range sought, start in the next child.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "child %d of a level-%u node unreadable; passed over\n", i, lvl);
            return it.next();
        }
        node = child;
    }
    it.m_nodes[0] = node;
    const int i = FindBin(*node, key, length, cmp, context, GE);
    if (i >= 0) {
        it.m_index[0] = static_cast<uint32_t>(i);
        return true;
    }
    it.m_index[0] = node->EntryCount() > 0 ? node->EntryCount() - 1 : 0;
    return it.next();
}

bool BTreeIterator::next()
{
    if (m_tree == nullptr || m_rootLevel >= kBTreeMaxDepth || !m_nodes[m_rootLevel])
        return false;
    BTreeIterator saved = *this;
    while (true) {
        unsigned l = 0;
        while (l <= m_rootLevel && (!m_nodes[l] || m_index[l] + 1 >= m_nodes[l]->EntryCount()))
            ++l;
        if (l > m_rootLevel) {
            *this = saved;
            return false;
        }
        ++m_index[l];
        bool reached = true;
        for (unsigned d = l; d > 0; --d) {
            std::shared_ptr<BTreeNode> child = m_tree->GetChild(*m_nodes[d], m_index[d]);
            if (!child || child->Level() != d - 1) {
                // A child that cannot be read (or is broken) loses its own entries only:
                // the levels below are done, and the walk goes on with its next sibling.
                for (unsigned k = 0; k < d; ++k)
                    m_nodes[k].reset();
                reached = false;
                break;
            }
            m_nodes[d - 1] = child;
            m_index[d - 1] = 0;
        }
        if (reached && m_nodes[0]->EntryCount() > 0)
            return true;
    }
}

bool BTreeIterator::GetEntry(BTreeEntry& entry) const
{
    if (!m_nodes[0] || !m_nodes[0]->GetEntry(entry, m_index[0]))
        return false;
    entry.node = m_nodes[0];
    return true;
}

void BTree::GetAllBlockPaddr(std::unordered_set<uint64_t>& out)
{
    std::unordered_set<uint64_t> visited;
    CollectFrom(m_root, out, visited, 0);
}

void BTree::CollectFrom(const std::shared_ptr<BTreeNode>& node, std::unordered_set<uint64_t>& out,
                        std::unordered_set<uint64_t>& visited, unsigned depth)
{
    if (!node || depth >= kBTreeMaxDepth || !visited.insert(node->Paddr()).second)
        return;
    if (IsEmptyBlock(node->Block().data(), node->Block().size()))
        return;
    const uint32_t subtype = node->Subtype();
    if (subtype != APFS_SUBTYPE_OMAP && subtype != APFS_SUBTYPE_EXTENTREF)
        return;
    for (unsigned i = 0; i < node->EntryCount(); ++i) {
        BTreeEntry e;
        if (!node->GetEntry(e, i))
            continue;
        if (node->Level() > 0) {
            if (e.valueLength == 8)
                CollectFrom(GetChild(*node, i), out, visited, depth + 1);
        } else if (subtype == APFS_SUBTYPE_OMAP) {
            if (e.value != nullptr && e.valueLength >= 16)
                out.insert(LE64(e.value + 8));
        } else if (e.keyLength >= 8) {
            const uint64_t word = LE64(e.key);
            if ((word >> 60) == 2)
                out.insert(word & 0x0FFFFFFFFFFFFFFFull);
        }
    }
}
