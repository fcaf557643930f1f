#include "FileSystem/HFSP/HfsCompression.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "ByteOrder.h"
#include "FileInfo/FileInfo.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "FileSystem/Decmpfs/DecmpfsRecordFork.h"
#include "FileSystem/HFSP/HfsTreeLeaves.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "Logger.h"

namespace {

const char kUnit[] = "HfsCompression";
constexpr uint32_t kAttributesFileId = 8;
constexpr uint32_t kInlineData = 0x10;
constexpr uint32_t kForkData = 0x20;
// An attributes key: keyLength, pad, fileID, startBlock, nameLength, then the name.
constexpr size_t kKeyFixed = 14;

bool IsDecmpfsName(const unsigned char* units, size_t count) {
    const size_t n = strlen(decmpfs::kAttributeName);
    if (count != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (BE16(units + 2 * i) != static_cast<unsigned char>(decmpfs::kAttributeName[i])) return false;
    return true;
}

}  // namespace

size_t CHfsCompression::Load(const CHfsVolume& volume) {
    m_attributes.clear();
    const hfsp::ForkData& fork = volume.Header().attributesFile;
    if (fork.logicalSize == 0 || fork.extents[0].blockCount == 0) return 0;
    const auto extents = volume.Extents().ForkExtents(fork, kAttributesFileId);
    unsigned char head[hfsp::kHeaderNodeBytes];
    hfsp::NodeDescriptor d;
    hfsp::HeaderRecord h;
    if (!volume.ReadFork(extents, 0, head, sizeof head) || !hfsp::DecodeNodeDescriptor(head, sizeof head, d) ||
        d.kind != hfsp::kHeaderNode || !hfsp::DecodeHeaderRecord(head, sizeof head, h) || h.nodeSize < 512 ||
        h.nodeSize > 32768 || (h.nodeSize & (h.nodeSize - 1)) != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "attributes tree header unusable\n");
        return 0;
    }
    HfsTreeShape shape;
    shape.firstLeaf = h.firstLeafNode;
    shape.root = h.rootNode;
    shape.nodeCount = std::min<uint64_t>(fork.logicalSize / h.nodeSize, kMaxNodes);
    // An attributes leaf that cannot be read loses its own attributes only.
    HfsWalkTreeLeaves(
        shape,
        [&](uint32_t n, std::vector<unsigned char>& out) {
            out.resize(h.nodeSize);
            return volume.ReadFork(extents, static_cast<uint64_t>(n) * h.nodeSize, out.data(), out.size());
        },
        [&](uint32_t, const std::vector<unsigned char>& node) {
            VisitLeaf(node.data(), node.size(), volume);
            return false;
        });
    TW_LOG(LOG_LEVEL_NOTICE, kUnit, "compressed files: %zu\n", m_attributes.size());
    return m_attributes.size();
}

void CHfsCompression::VisitLeaf(const unsigned char* node, size_t nodeSize, const CHfsVolume& volume) {
    hfsp::NodeDescriptor d;
    hfsp::DecodeNodeDescriptor(node, nodeSize, d);
    for (unsigned i = 0; i < d.numRecords; ++i) {
        const size_t at = hfsp::RecordOffset(node, nodeSize, i);
        size_t end = hfsp::RecordOffset(node, nodeSize, i + 1);
        // The last record ends where the offset table begins.
        if (end == 0 || end <= at) end = nodeSize - 2 * (static_cast<size_t>(d.numRecords) + 1);
        if (at == 0 || end > nodeSize || at + kKeyFixed > end) continue;
        const size_t keyLength = BE16(node + at);
        const uint32_t fileID = BE32(node + at + 4);
        const size_t nameUnits = BE16(node + at + 12);
        if (keyLength < kKeyFixed - 2 + 2 * nameUnits || at + 2 + keyLength + 16 > end) continue;
        if (!IsDecmpfsName(node + at + kKeyFixed, nameUnits) || BE32(node + at + 8) != 0) continue;
        const unsigned char* rec = node + at + 2 + keyLength;
        const size_t room = end - (at + 2 + keyLength);
        const uint32_t type = BE32(rec);
        std::vector<unsigned char> value;
        if (type == kInlineData) {
            const size_t size = BE32(rec + 12);
            if (size > room - 16 || size > decmpfs::kMaxAttributeSize) continue;
            value.assign(rec + 16, rec + 16 + size);
        } else if (type == kForkData && room >= 8 + 80) {
            const hfsp::ForkData fork = hfsp::DecodeForkData(rec + 8);
            if (fork.logicalSize > decmpfs::kMaxAttributeSize) continue;
            std::vector<hfsp::ExtentDescriptor> extents(std::begin(fork.extents), std::end(fork.extents));
            value.resize(static_cast<size_t>(fork.logicalSize));
            if (!volume.ReadFork(extents, 0, value.data(), value.size())) continue;
        } else {
            continue;
        }
        m_attributes.emplace(fileID, std::move(value));
    }
}

std::unique_ptr<decmpfs::CDecmpfsFile> CHfsCompression::ContentOf(const hfsp::CatalogRecord& record,
                                                                  const CHfsVolume& volume, CDiskIO* io,
                                                                  uint64_t sectorShift) const {
    auto found = m_attributes.find(record.file.fileID);
    if (found == m_attributes.end()) return nullptr;
    decmpfs::Header header;
    std::unique_ptr<decmpfs::IForkSource> fork;
    const hfsp::ForkData& resource = record.file.resourceFork;
    _File_Content_Extent* list = nullptr;
    if (decmpfs::ParseHeader(found->second.data(), found->second.size(), header) && decmpfs::UsesFork(header.type) &&
        resource.logicalSize > 0 &&
        volume.Extents().GetFileExtent(resource, record.file.fileID, &list, volume.BlockSize(),
                                       volume.PartitionSize()) == 0) {
        for (_File_Content_Extent* link = list; link; link = link->pNext) link->ullStartSector += sectorShift;
        auto* inner = new CHFSFileInfo();
        inner->SetDiskIO(io);
        inner->SetDiskFilebufSize(512);
        inner->SetFileExtent(list);
        inner->SetSize(static_cast<long long>(resource.logicalSize));
        fork.reset(new decmpfs::CRecordFork(inner, [](CFileInfo* r) {
            FreeFileContentExtents(static_cast<CHFSFileInfo*>(r)->GetFileExtent());
        }));
    }
    return std::unique_ptr<decmpfs::CDecmpfsFile>(new decmpfs::CDecmpfsFile(found->second, std::move(fork)));
}
