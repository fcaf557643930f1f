#include "FileSystem/APFS/ApfsFileReader.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "FileSystem/APFS/ApfsBTree.h"
#include "FileSystem/APFS/ApfsVolume.h"

namespace {

void PutKeyWord(unsigned char* key, uint64_t id, uint8_t type)
{
    const uint64_t word = (id & kApfsObjIdMask) | (static_cast<uint64_t>(type) << 60);
    for (int i = 0; i < 8; ++i)
        key[i] = static_cast<unsigned char>(word >> (8 * i));
}

}  // namespace

namespace APFSFile {

bool ParseInodeValue(Inode& inode, const unsigned char* v, size_t length, bool allFields)
{
    if (v == nullptr || length < kInodeFixedSize)
        return false;
    inode.parentId = LE64(v);
    inode.privateId = LE64(v + 8);
    inode.createTime = LE64(v + 16);
    inode.modifyTime = LE64(v + 24);
    inode.changeTime = LE64(v + 32);
    inode.accessTime = LE64(v + 40);
    inode.internalFlags = LE64(v + 48);
    inode.childCount = LE32(v + 56);
    inode.protectionClass = LE32(v + 60);
    inode.writeGeneration = LE32(v + 64);
    inode.bsdFlags = LE32(v + 68);
    inode.owner = LE32(v + 72);
    inode.group = LE32(v + 76);
    inode.mode = LE16(v + 80);
    if (length < kInodeFixedSize + 4)
        return true;
    const unsigned char* x = v + kInodeFixedSize;
    const size_t xlen = length - kInodeFixedSize;
    const size_t count = LE16(x);
    size_t data = 4 + count * 4;
    for (size_t i = 0; i < count && data <= xlen; ++i) {
        if (4 + i * 4 + 4 > xlen)
            break;
        const unsigned char* d = x + 4 + i * 4;
        const uint8_t type = d[0];
        const size_t size = LE16(d + 2);
        if (size > xlen - data)
            break;
        const unsigned char* p = x + data;
        switch (type) {
        case 4:
            inode.name.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
            inode.fields |= INO_EXT_NAME;
            break;
        case 8:
            if (size == 40) {
                inode.dataSize = LE64(p);
                inode.allocatedSize = LE64(p + 8);
                inode.defaultCryptoId = LE64(p + 16);
                inode.bytesWritten = LE64(p + 24);
                inode.bytesRead = LE64(p + 32);
                inode.fields |= INO_EXT_DSTREAM;
            }
            break;
        default:
            if (!allFields)
                break;
            if (type == 1 && size == 8) {
                inode.snapXid = LE64(p);
                inode.fields |= INO_EXT_SNAP_XID;
            } else if (type == 2 && size == 8) {
                inode.deltaTreeId = LE64(p);
                inode.fields |= INO_EXT_DELTA_TREE;
            } else if (type == 3 && size == 4) {
                inode.documentId = LE32(p);
                inode.fields |= INO_EXT_DOCUMENT_ID;
            } else if (type == 5 && size == 8) {
                inode.prevSize = LE64(p);
                inode.fields |= INO_EXT_PREV_FSIZE;
            } else if (type == 11 && size == 16) {
                memcpy(inode.fsUuid, p, 16);
                inode.fields |= INO_EXT_FS_UUID;
            } else if (type == 13 && size == 8) {
                inode.sparseBytes = LE64(p);
                inode.fields |= INO_EXT_SPARSE_BYTES;
            }
            break;
        }
        data += (size + 7) & ~static_cast<size_t>(7);
    }
    return true;
}

std::string DirRecName(const unsigned char* key, size_t length, bool hashed)
{
    const size_t start = hashed ? 12 : 10;
    if (key == nullptr || length <= start)
        return std::string();
    size_t n = hashed ? (LE32(key + 8) & 0x3FFu) : LE16(key + 8);
    if (n > length - start)
        n = length - start;
    const char* p = reinterpret_cast<const char*>(key + start);
    return std::string(p, strnlen(p, n));
}

}  // namespace APFSFile

APFSFileReader::APFSFileReader(APFSVolume* volume)
    : m_tree(volume != nullptr ? &volume->GetFsTree() : nullptr),
      m_features(volume != nullptr ? (volume->GetFeatures() & 0x09) : 0)
{
}

bool APFSFileReader::GetInode(APFSFile::Inode& inode, uint64_t id)
{
    unsigned char key[8];
    PutKeyWord(key, id, APFS_TYPE_INODE);
    BTreeEntry e;
    if (m_tree == nullptr || !m_tree->Lookup(e, key, sizeof key, ApfsCompareFileSystemKey, this, true))
        return false;
    inode = APFSFile::Inode();
    inode.id = id;
    return APFSFile::ParseInodeValue(inode, e.value, static_cast<size_t>(e.valueLength), true);
}

bool APFSFileReader::ListDirectory(std::vector<APFSFile::DirRec>& out, uint64_t folderId)
{
    out.clear();
    if (m_tree == nullptr)
        return false;
    const bool hashed = IsCaseOrNormalizationInsesitive();
    unsigned char key[12] = {};
    PutKeyWord(key, folderId, APFS_TYPE_DIR_REC);
    const uint64_t word = LE64(key);
    BTreeIterator it;
    if (!m_tree->GetIterator(it, key, hashed ? 12 : 10, ApfsCompareFileSystemKey, this))
        return false;
    do {
        BTreeEntry e;
        if (!it.GetEntry(e) || e.keyLength < 8 || LE64(e.key) != word)
            break;
        if (e.value == nullptr || e.valueLength < 18)
            continue;
        APFSFile::DirRec rec;
        rec.parentId = folderId;
        if (e.keyLength >= 12)
            rec.nameLengthAndHash = LE32(e.key + 8);
        rec.name = APFSFile::DirRecName(e.key, static_cast<size_t>(e.keyLength), hashed);
        rec.fileId = LE64(e.value);
        rec.dateAdded = LE64(e.value + 8);
        rec.flags = LE16(e.value + 16);
        out.push_back(std::move(rec));
    } while (it.next());
    return !out.empty();
}

bool APFSFileReader::GetAttributeInfo(APFSFile::XAttr& attr, uint64_t id, const std::string& name)
{
    if (m_tree == nullptr || name.size() + 1 > 1024)
        return false;
    std::vector<unsigned char> key(10 + name.size() + 1, 0);
    PutKeyWord(key.data(), id, APFS_TYPE_XATTR);
    key[8] = static_cast<unsigned char>((name.size() + 1) & 0xFF);
    key[9] = static_cast<unsigned char>((name.size() + 1) >> 8);
    memcpy(key.data() + 10, name.data(), name.size());
    BTreeEntry e;
    if (!m_tree->Lookup(e, key.data(), key.size(), ApfsCompareFileSystemKey, this, true) || e.value == nullptr ||
        e.valueLength < 4)
        return false;
    attr = APFSFile::XAttr();
    attr.name = name;
    attr.flags = LE16(e.value);
    attr.dataLength = LE16(e.value + 2);
    if ((attr.flags & 0x0001) && e.valueLength >= 4 + 48) {
        const unsigned char* s = e.value + 4;
        attr.streamId = LE64(s);
        attr.size = LE64(s + 8);
        attr.allocatedSize = LE64(s + 16);
        attr.defaultCryptoId = LE64(s + 24);
        attr.bytesWritten = LE64(s + 32);
        attr.bytesRead = LE64(s + 40);
    }
    if (attr.flags & APFSFile::XAttr::kDataEmbedded)
        attr.data.assign(e.value + 4, e.value + 4 + std::min<uint64_t>(attr.dataLength, e.valueLength - 4));
    return attr.dataLength != 0;
}

bool APFSFileReader::GetFileExtentValue(std::vector<APFSFile::FileExtent>& out, uint64_t ownerId)
{
    uint64_t offset = 0;
    while (m_tree != nullptr) {
        unsigned char key[16];
        PutKeyWord(key, ownerId, APFS_TYPE_FILE_EXTENT);
        for (int i = 0; i < 8; ++i)
            key[8 + i] = static_cast<unsigned char>(offset >> (8 * i));
        BTreeEntry e;
        if (!m_tree->Lookup(e, key, sizeof key, ApfsCompareFileSystemKey, this, true) || e.keyLength != 16 ||
            e.value == nullptr || e.valueLength < 24)
            break;
        APFSFile::FileExtent ext;
        ext.objectId = ownerId;
        ext.logicalOffset = offset;
        ext.lenAndFlags = LE64(e.value);
        ext.physicalBlock = LE64(e.value + 8);
        ext.cryptoId = LE64(e.value + 16);
        const uint64_t len = ext.Length();
        if (ext.physicalBlock != 0)
            out.push_back(ext);
        // Each step must move forward: a zero length would find the same key forever.
        if (len == 0 || __builtin_add_overflow(offset, len, &offset))
            break;
    }
    return true;
}
