#include "FileSystem/APFS/ApfsObjectMap.h"

#include <vector>

#include "ByteOrder.h"

int CompareNodeMapKey(const void* searchKey, size_t searchLength, const void* entryKey, size_t entryLength, void*)
{
    if (searchLength != 16 || entryLength != 16)
        return 0;
    const unsigned char* s = static_cast<const unsigned char*>(searchKey);
    const unsigned char* e = static_cast<const unsigned char*>(entryKey);
    const uint64_t sid = LE64(s), eid = LE64(e);
    if (eid != sid)
        return eid < sid ? -1 : 1;
    const uint64_t sx = LE64(s + 8), ex = LE64(e + 8);
    if (ex != sx)
        return ex < sx ? -1 : 1;
    return 0;
}

bool APFSNodeMapperBTree::Init(uint64_t omapOid, uint64_t xid)
{
    std::vector<unsigned char> block;
    if (m_container == nullptr || !m_container->ReadNodeBlock(omapOid, block) || block.size() < 88)
        return false;
    if (ReadObjectHeader(block.data(), block.size()).type == APFS_OBJ_BTREE_ROOT)
        return false;
    m_resolved.clear();
    m_treeOid = LE64(block.data() + 48);
    return m_tree.Init(m_treeOid, xid, nullptr);
}

bool APFSNodeMapperBTree::GetBlockID(node_info_t& info, uint64_t id, uint64_t xid)
{
    unsigned char key[16];
    for (int i = 0; i < 8; ++i) {
        key[i] = static_cast<unsigned char>(id >> (8 * i));
        key[8 + i] = static_cast<unsigned char>(xid >> (8 * i));
    }
    BTreeEntry e;
    if (!m_tree.Lookup(e, key, sizeof key, CompareNodeMapKey, nullptr, false))
        return false;
    if (e.value == nullptr || e.valueLength != 16 || e.keyLength != 16 || LE64(e.key) != id)
        return false;
    info.flags = LE32(e.value);
    info.size = LE32(e.value + 4);
    info.paddr = LE64(e.value + 8);
    m_resolved.insert(info.paddr);
    return true;
}
