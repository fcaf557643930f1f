#include "FileSystem/HFSP/HfsStructures.h"

#include "Common/ByteOrder.h"

namespace hfsp {

namespace {
constexpr size_t kForkDataSize = 80;
constexpr size_t kFolderRecordSize = 88;
constexpr size_t kFileRecordSize = 248;
constexpr size_t kThreadHeadSize = 10;   // recordType, reserved, parentID, name length
}  // namespace

ForkData DecodeForkData(const unsigned char* p) {
    ForkData f;
    f.logicalSize = BE64(p);
    f.clumpSize = BE32(p + 8);
    f.totalBlocks = BE32(p + 12);
    for (int i = 0; i < 8; ++i) {
        f.extents[i].startBlock = BE32(p + 16 + 8 * i);
        f.extents[i].blockCount = BE32(p + 20 + 8 * i);
    }
    return f;
}

bool DecodeVolumeHeader(const unsigned char* p, size_t length, VolumeHeader& out) {
    if (!p || length < kVolumeHeaderSize) return false;
    out.signature = BE16(p);
    out.version = BE16(p + 2);
    out.attributes = BE32(p + 4);
    out.journalInfoBlock = BE32(p + 12);
    out.createDate = BE32(p + 16);
    out.modifyDate = BE32(p + 20);
    out.fileCount = BE32(p + 32);
    out.folderCount = BE32(p + 36);
    out.blockSize = BE32(p + 40);
    out.totalBlocks = BE32(p + 44);
    out.freeBlocks = BE32(p + 48);
    out.nextCatalogID = BE32(p + 64);
    out.allocationFile = DecodeForkData(p + 112);
    out.extentsFile = DecodeForkData(p + 192);
    out.catalogFile = DecodeForkData(p + 272);
    out.attributesFile = DecodeForkData(p + 352);
    out.startupFile = DecodeForkData(p + 432);
    return true;
}

bool DecodeNodeDescriptor(const unsigned char* p, size_t length, NodeDescriptor& out) {
    if (!p || length < kNodeDescriptorSize) return false;
    out.fLink = BE32(p);
    out.bLink = BE32(p + 4);
    out.kind = static_cast<int8_t>(p[8]);
    out.height = p[9];
    out.numRecords = BE16(p + 10);
    out.reserved = BE16(p + 12);
    return true;
}

bool DecodeHeaderRecord(const unsigned char* node, size_t length, HeaderRecord& out) {
    if (!node || length < kHeaderNodeBytes) return false;
    const unsigned char* p = node + kNodeDescriptorSize;
    out.treeDepth = BE16(p);
    out.rootNode = BE32(p + 2);
    out.leafRecords = BE32(p + 6);
    out.firstLeafNode = BE32(p + 10);
    out.lastLeafNode = BE32(p + 14);
    out.nodeSize = BE16(p + 18);
    out.maxKeyLength = BE16(p + 20);
    out.totalNodes = BE32(p + 22);
    out.freeNodes = BE32(p + 26);
    out.btreeType = p[36];
    out.keyCompareType = p[37];
    return true;
}

bool DecodeJournalInfoBlock(const unsigned char* p, size_t length, JournalInfoBlock& out) {
    if (!p || length < 52) return false;
    out.flags = BE32(p);
    out.offset = BE64(p + 36);
    out.size = BE64(p + 44);
    return true;
}

uint16_t RecordOffset(const unsigned char* node, size_t nodeSize, unsigned index) {
    if (!node || nodeSize < kNodeDescriptorSize + 2) return 0;
    const size_t slotBytes = 2 * (static_cast<size_t>(index) + 1);
    if (slotBytes > nodeSize - kNodeDescriptorSize) return 0;
    const uint16_t offset = BE16(node + nodeSize - slotBytes);
    // A record lies between the descriptor and the offset table.
    if (offset < kNodeDescriptorSize || offset >= nodeSize - slotBytes) return 0;
    return offset;
}

RecordStatus DecodeCatalogRecord(const unsigned char* node, size_t nodeSize, unsigned index, bool leaf,
                                 uint16_t maxKeyLength, CatalogRecord& out) {
    out = CatalogRecord();
    const uint16_t offset = RecordOffset(node, nodeSize, index);
    if (offset == 0) return RecordStatus::kBadOffset;
    // The offset table bounds every record from above.
    const size_t end = nodeSize - 2 * (static_cast<size_t>(index) + 1);
    const unsigned char* p = node + offset;
    const size_t room = end - offset;
    if (room < 8) return RecordStatus::kBadKey;
    const uint16_t keyLength = BE16(p);
    const uint16_t nameLength = BE16(p + 6);
    if (nameLength > kMaxNameUnits || keyLength != 2u * nameLength + 6u) return RecordStatus::kBadKey;
    if (maxKeyLength != 0 && keyLength > maxKeyLength) return RecordStatus::kBadKey;
    if (static_cast<size_t>(keyLength) + 2 > room) return RecordStatus::kBadKey;
    out.offset = offset;
    out.keyLength = keyLength;
    out.parentID = BE32(p + 2);
    out.name.reserve(nameLength);
    for (uint16_t i = 0; i < nameLength; ++i) {
        out.name.push_back(static_cast<char16_t>(BE16(p + 8 + 2 * i)));
    }
    const unsigned char* body = p + 2 + keyLength;
    const size_t bodyRoom = room - 2 - keyLength;
    if (!leaf) {
        if (bodyRoom < 4) return RecordStatus::kTruncated;
        out.type = 0;
        out.childNode = BE32(body);
        return RecordStatus::kOk;
    }
    if (bodyRoom < 2) return RecordStatus::kTruncated;
    out.type = static_cast<int16_t>(BE16(body));
    switch (out.type) {
    case kFolderRecord:
        if (bodyRoom < kFolderRecordSize) return RecordStatus::kTruncated;
        out.folder.flags = BE16(body + 2);
        out.folder.valence = BE32(body + 4);
        out.folder.folderID = BE32(body + 8);
        out.folder.createDate = BE32(body + 12);
        out.folder.contentModDate = BE32(body + 16);
        break;
    case kFileRecord:
        if (bodyRoom < kFileRecordSize) return RecordStatus::kTruncated;
        out.file.flags = BE16(body + 2);
        out.file.fileID = BE32(body + 8);
        out.file.createDate = BE32(body + 12);
        out.file.contentModDate = BE32(body + 16);
        out.file.linkReference = BE32(body + 44);
        out.file.fileType = BE32(body + 48);
        out.file.fileCreator = BE32(body + 52);
        out.file.dataFork = DecodeForkData(body + 88);
        out.file.resourceFork = DecodeForkData(body + 88 + kForkDataSize);
        break;
    case kFolderThreadRecord:
    case kFileThreadRecord:
        if (bodyRoom < kThreadHeadSize) return RecordStatus::kTruncated;
        out.threadParentID = BE32(body + 4);
        break;
    default:
        break;
    }
    return RecordStatus::kOk;
}

std::string Utf16ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string CatalogName(const CatalogRecord& record) {
    // The hidden folder of hard-link targets is named with four leading zero units,
    // which would cut its name to nothing.
    static const std::u16string kPrivateData = std::u16string(4, u'\0') + u"HFS+ Private Data";
    if (record.name == kPrivateData) return "hfs+privateData";
    const size_t zero = record.name.find(u'\0');
    return Utf16ToUtf8(zero == std::u16string::npos ? record.name : record.name.substr(0, zero));
}

}  // namespace hfsp
