// The block scan's view of one block: when it is a file-system tree leaf, its inodes,
// folder entries and extents become records of the scanner (deleted or old states of
// files that the current tree no longer lists).
#include <memory>
#include <vector>

#include "ByteOrder.h"
#include "ComFun.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "Logger.h"

namespace {
const char kUnit[] = "APFSVolume";
}

int APFSVolume::AnalyzeRecordNode(const unsigned char* block)
{
    CAPFSFileSystem* fs = m_fileSystem;
    if (fs == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "File System is NULL.\n");
        return -1;
    }
    if (block == nullptr || m_blockSize < kBTreeNodeHeaderEnd + kBTreeInfoSize)
        return -1;
    const ApfsObjectHeader h = ReadObjectHeader(block, m_blockSize);
    if (h.type != APFS_OBJ_BTREE_ROOT && h.type != APFS_OBJ_BTREE_NODE)
        return 7010;
    if (h.subtype != APFS_SUBTYPE_FSTREE)
        return 7011;
    const uint16_t flags = LE16(block + 32);
    if (!(flags & BTNODE_LEAF))
        return 7014;
    if (!VerifyBlock(block, m_blockSize))
        return TW_ERR_APFS_CHECKSUM;
    if (flags & BTNODE_FIXED_KV_SIZE)
        return 7013;
    std::shared_ptr<BTreeNode> node = BTreeNode::CreateNode(
        std::vector<unsigned char>(block, block + m_blockSize), (flags & BTNODE_ROOT) ? 0 : 1, 0, 0, 0);
    if (!node || node->EntryCount() == 0)
        return 0;
    const bool hashed = (m_features & 0x09) != 0;
    std::unique_ptr<CAPFSFileInfo> current;
    uint64_t previous = ~0ull;
    for (unsigned i = 0; i < node->EntryCount(); ++i) {
        if (CheckPauseAndStop())
            return TW_ERR_STOPPED;
        BTreeEntry e;
        if (!node->GetEntry(e, i) || e.key == nullptr || e.keyLength < 8)
            continue;
        const uint64_t word = LE64(e.key);
        const uint64_t oid = word & 0x0FFFFFFFFFFFFFFFull;
        const unsigned type = static_cast<unsigned>(word >> 60);
        if (oid != previous) {
            if (current)
                fs->ProcessFileInfo(current.release());
            previous = oid;
        }
        if (type == 9) {
            if (e.value == nullptr || e.valueLength < 18 || (LE16(e.value + 16) & 0x0F) != 4)
                continue;
            const uint64_t child = LE64(e.value);
            if (child == oid)
                continue;
            CAPFSFileInfo* f = fs->NewRecord();
            f->SetFileNameA(APFSFile::DirRecName(e.key, static_cast<size_t>(e.keyLength), hashed).c_str());
            f->SetParentId(oid);
            f->SetFileID(static_cast<long long>(child));
            f->SetAttribute(FILE_ATTR_DIR);
            fs->ProcessFileInfo(f);
        } else if (type == 8) {
            if (e.keyLength != 16 || e.value == nullptr || e.valueLength < 24)
                continue;
            APFSFile::FileExtent ext;
            ext.objectId = oid;
            ext.logicalOffset = LE64(e.key + 8);
            ext.lenAndFlags = LE64(e.value);
            ext.physicalBlock = LE64(e.value + 8);
            ext.cryptoId = LE64(e.value + 16);
            if (ext.physicalBlock == 0)
                continue;
            if (current)
                current->AddDataStream(&ext);
            else
                fs->AddFullScanFileExt(ext);
        } else if (type == 3) {
            if (e.keyLength != 8 || e.value == nullptr || e.valueLength < APFSFile::kInodeFixedSize)
                return 7011;
            APFSFile::Inode inode;
            inode.id = oid;
            APFSFile::ParseInodeValue(inode, e.value, static_cast<size_t>(e.valueLength), false);
            if (current)
                fs->ProcessFileInfo(current.release());
            current.reset(fs->NewRecord());
            if (inode.IsFolder()) {
                current->SetAttribute(FILE_ATTR_DIR);
            } else {
                current->SetAttribute(FILE_ATTR_02 | FILE_ATTR_DELETED);
                current->SetSize(static_cast<long long>(inode.dataSize));
                current->SetFileExtID(inode.privateId != 0 ? inode.privateId : oid);
                current->SetValidityLevel(0);
            }
            current->SetFileID(static_cast<long long>(oid));
            current->SetParentId(inode.parentId);
            current->SetCreateTime(static_cast<long>(inode.createTime / 1000000000ull));
            current->SetModifyTime(static_cast<long>(inode.modifyTime / 1000000000ull));
            current->SetFileNameA(inode.name.c_str());
        }
    }
    if (current)
        fs->ProcessFileInfo(current.release());
    return 0;
}
