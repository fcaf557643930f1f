// Reads the file-system records of one open volume: inodes, folder listings, extended
// attributes and file extents. Also decodes inode values for the block scan.
#ifndef TARNWELL_APFSFILEREADER_H
#define TARNWELL_APFSFILEREADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "FileSystem/APFS/ApfsKeyCompare.h"

class APFSVolume;
class BTree;

namespace APFSFile {

enum : uint32_t {
    INO_EXT_SNAP_XID = 0x01,
    INO_EXT_DELTA_TREE = 0x02,
    INO_EXT_DOCUMENT_ID = 0x04,
    INO_EXT_NAME = 0x08,
    INO_EXT_PREV_FSIZE = 0x10,
    INO_EXT_DSTREAM = 0x80,
    INO_EXT_FS_UUID = 0x400,
    INO_EXT_SPARSE_BYTES = 0x1000,
};

constexpr size_t kInodeFixedSize = 92;
constexpr uint32_t kBsdCompressed = 0x20;

struct Inode {
    uint64_t id = 0, parentId = 0, privateId = 0;
    uint64_t createTime = 0, modifyTime = 0, changeTime = 0, accessTime = 0;
    uint64_t internalFlags = 0;
    uint32_t childCount = 0, protectionClass = 0, writeGeneration = 0, bsdFlags = 0, owner = 0, group = 0;
    uint16_t mode = 0;
    uint64_t snapXid = 0, deltaTreeId = 0, prevSize = 0;
    uint64_t dataSize = 0, allocatedSize = 0, defaultCryptoId = 0, bytesWritten = 0, bytesRead = 0;
    unsigned char fsUuid[16] = {};
    uint64_t sparseBytes = 0;
    uint32_t documentId = 0;
    std::string name;
    uint32_t fields = 0;

    bool IsFolder() const { return (mode & 0xF000) == 0x4000; }
};

struct DirRec {
    uint64_t parentId = 0;
    uint32_t nameLengthAndHash = 0;
    std::string name;
    uint64_t fileId = 0;
    uint64_t dateAdded = 0;
    uint16_t flags = 0;
    unsigned Type() const { return flags & 0x0F; }
};

struct XAttr {
    enum : uint16_t { kDataStream = 0x0001, kDataEmbedded = 0x0002 };
    std::string name;
    uint16_t flags = 0, dataLength = 0;
    std::vector<unsigned char> data;   // an embedded value
    uint64_t streamId = 0, size = 0, allocatedSize = 0, defaultCryptoId = 0, bytesWritten = 0, bytesRead = 0;
};

// Decodes an inode value (at least 92 bytes); with allFields false only the name and the
// data stream are taken from the extended fields. Fields of a wrong size or reaching
// past the value are skipped.
bool ParseInodeValue(Inode& inode, const unsigned char* value, size_t length, bool allFields);
// The name of a folder-entry key: from byte 12 on a hashed volume, else from byte 10.
std::string DirRecName(const unsigned char* key, size_t length, bool hashed);

}  // namespace APFSFile

class APFSFileReader : public ApfsKeyRules {
public:
    explicit APFSFileReader(APFSVolume* volume);

    bool IsCaseOrNormalizationInsesitive() const override { return (m_features & 0x09) != 0; }
    bool IsCaseInsesitive() const override { return (m_features & 0x01) != 0; }

    bool GetInode(APFSFile::Inode& inode, uint64_t id);
    bool ListDirectory(std::vector<APFSFile::DirRec>& out, uint64_t folderId);
    bool GetAttributeInfo(APFSFile::XAttr& attr, uint64_t id, const std::string& name);
    bool GetFileExtentValue(std::vector<APFSFile::FileExtent>& out, uint64_t ownerId);

private:
    BTree* m_tree;
    uint8_t m_features;
};

#endif
