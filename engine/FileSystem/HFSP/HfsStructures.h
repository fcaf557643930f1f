// Decoders of the HFS+ on-disk structures (big-endian on disk, decoded into host-order
// values from byte spans), and the bounds-checked reading of one catalog record out of
// a B-tree node. Every decoder takes the bytes it may look at and refuses what does not
// fit; nothing here reads outside the span it is given.
#ifndef TARNWELL_HFSSTRUCTURES_H
#define TARNWELL_HFSSTRUCTURES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace hfsp {

constexpr uint16_t kSignatureHfsPlus = 0x482B;   // "H+"
constexpr uint16_t kSignatureHfsX = 0x4858;      // "HX"
constexpr uint32_t kRootParentId = 1;
constexpr uint32_t kRootFolderId = 2;
constexpr unsigned kMaxNameUnits = 255;
constexpr size_t kVolumeHeaderSize = 512;
constexpr size_t kNodeDescriptorSize = 14;
constexpr size_t kHeaderNodeBytes = 120;   // descriptor + header record

enum NodeKind : int8_t { kLeafNode = -1, kIndexNode = 0, kHeaderNode = 1, kMapNode = 2 };
enum RecordType : int16_t {
    kFolderRecord = 1,
    kFileRecord = 2,
    kFolderThreadRecord = 3,
    kFileThreadRecord = 4,
};

struct ExtentDescriptor {
    uint32_t startBlock = 0;
    uint32_t blockCount = 0;
};

struct ForkData {
    uint64_t logicalSize = 0;
    uint32_t clumpSize = 0;
    uint32_t totalBlocks = 0;
    ExtentDescriptor extents[8];
};

struct VolumeHeader {
    uint16_t signature = 0;
    uint16_t version = 0;
    uint32_t attributes = 0;
    uint32_t journalInfoBlock = 0;
    uint32_t createDate = 0;
    uint32_t modifyDate = 0;
    uint32_t fileCount = 0;
    uint32_t folderCount = 0;
    uint32_t blockSize = 0;
    uint32_t totalBlocks = 0;
    uint32_t freeBlocks = 0;
    uint32_t nextCatalogID = 0;
    ForkData allocationFile;
    ForkData extentsFile;
    ForkData catalogFile;
    ForkData attributesFile;
    ForkData startupFile;
};

struct NodeDescriptor {
    uint32_t fLink = 0;
    uint32_t bLink = 0;
    int8_t kind = 0;
    uint8_t height = 0;
    uint16_t numRecords = 0;
    uint16_t reserved = 0;
};

struct HeaderRecord {
    uint16_t treeDepth = 0;
    uint32_t rootNode = 0;
    uint32_t leafRecords = 0;
    uint32_t firstLeafNode = 0;
    uint32_t lastLeafNode = 0;
    uint16_t nodeSize = 0;
    uint16_t maxKeyLength = 0;
    uint32_t totalNodes = 0;
    uint32_t freeNodes = 0;
    uint8_t btreeType = 0;
    uint8_t keyCompareType = 0;   // 0xBC: binary names (HFSX); else case-folded
};

struct JournalInfoBlock {
    uint32_t flags = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// A catalog folder or file record with what the scans use of it.
struct CatalogFolder {
    uint32_t flags = 0;
    uint32_t valence = 0;
    uint32_t folderID = 0;
    uint32_t createDate = 0;
    uint32_t contentModDate = 0;
};

struct CatalogFile {
    uint16_t flags = 0;
    uint32_t fileID = 0;
    uint32_t createDate = 0;
    uint32_t contentModDate = 0;
    uint32_t linkReference = 0; // BSD special word: a hard link's target number
    uint32_t fileType = 0;      // Finder type
    uint32_t fileCreator = 0;
    ForkData dataFork;
    ForkData resourceFork;
};

// One record of a catalog node, decoded.
struct CatalogRecord {
    uint16_t offset = 0;       // record start inside the node
    uint16_t keyLength = 0;
    uint32_t parentID = 0;
    std::u16string name;       // host-order units as stored
    int16_t type = 0;          // 0 for an index record (a child pointer)
    uint32_t childNode = 0;    // index records
    CatalogFolder folder;      // type 1
    CatalogFile file;          // type 2
    uint32_t threadParentID = 0;   // types 3 and 4
};

ForkData DecodeForkData(const unsigned char* p);   // 80 bytes
bool DecodeVolumeHeader(const unsigned char* p, size_t length, VolumeHeader& out);
bool DecodeNodeDescriptor(const unsigned char* p, size_t length, NodeDescriptor& out);
// The header record that follows the descriptor of node 0 (bytes 14-119 of the node).
bool DecodeHeaderRecord(const unsigned char* node, size_t length, HeaderRecord& out);
bool DecodeJournalInfoBlock(const unsigned char* p, size_t length, JournalInfoBlock& out);

// Where record i of a node starts: the big-endian offsets stored backwards from the
// node's end. 0 when the slot or the offset lies outside the node or inside the
// descriptor.
uint16_t RecordOffset(const unsigned char* node, size_t nodeSize, unsigned index);

enum class RecordStatus { kOk, kBadOffset, kBadKey, kTruncated };
// Decodes catalog record i of a leaf or index node. The key must fit in the node and
// satisfy keyLength = 2 x name length + 6 with at most 255 name units and, when
// maxKeyLength is non-zero, keyLength <= maxKeyLength. A leaf record's body must fit in
// the node for its type to be decoded; an index record's child pointer likewise.
RecordStatus DecodeCatalogRecord(const unsigned char* node, size_t nodeSize, unsigned index, bool leaf,
                                 uint16_t maxKeyLength, CatalogRecord& out);

// UTF-16 units (host order) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units);
// A record's name in UTF-8, cut at its first zero unit; the hidden folder of hard-link
// targets is called "hfs+privateData".
std::string CatalogName(const CatalogRecord& record);

}  // namespace hfsp

#endif
