#include "FileSystem/HFSP/HfsExtents.h"

#include <algorithm>

#include "Common/ByteOrder.h"
#include "FileInfo/FileInfo.h"

namespace {
constexpr uint16_t kOverflowKeyLength = 10;
constexpr size_t kOverflowRecordBytes = 2 + kOverflowKeyLength + 64;
constexpr uint8_t kDataFork = 0x00;
}  // namespace

int CHFSMethod::ParseExtents(const unsigned char* node, size_t nodeSize, std::vector<STExTentData>& out) {
    hfsp::NodeDescriptor d;
    if (!hfsp::DecodeNodeDescriptor(node, nodeSize, d) || d.kind != hfsp::kLeafNode) return 0;
    int taken = 0;
    for (unsigned i = 0; i < d.numRecords; ++i) {
        const uint16_t offset = hfsp::RecordOffset(node, nodeSize, i);
        if (offset == 0) {
            if (i == 0) break;   // not a node this tree wrote
            continue;
        }
        const size_t end = nodeSize - 2 * (static_cast<size_t>(i) + 1);
        if (offset + kOverflowRecordBytes > end) continue;
        const unsigned char* p = node + offset;
        if (BE16(p) != kOverflowKeyLength || p[2] != kDataFork) continue;
        STExTentData r;
        r.fileID = BE32(p + 4);
        r.startBlock = BE32(p + 8);
        for (int e = 0; e < 8; ++e) {
            r.extents[e].startBlock = BE32(p + 12 + 8 * e);
            r.extents[e].blockCount = BE32(p + 16 + 8 * e);
        }
        m_store.push_back(r);
        out.push_back(r);
        ++taken;
    }
    return taken;
}

std::vector<hfsp::ExtentDescriptor> CHFSMethod::ForkExtents(const hfsp::ForkData& fork, uint32_t fileID) const {
    std::vector<hfsp::ExtentDescriptor> list;
    uint64_t fileBlocks = 0;
    bool full = true;
    for (const auto& e : fork.extents) {
        if (e.blockCount == 0) {
            full = false;
            break;
        }
        list.push_back(e);
        fileBlocks += e.blockCount;
    }
    if (!full || m_store.empty()) return list;
    // Overflow records of this file, ordered by the file block they start at; each one
    // must begin where the extents so far end, so a chain can neither loop nor skip.
    std::vector<const STExTentData*> records;
    for (const auto& r : m_store)
        if (r.fileID == fileID) records.push_back(&r);
    std::stable_sort(records.begin(), records.end(),
                     [](const STExTentData* a, const STExTentData* b) { return a->startBlock < b->startBlock; });
    for (const STExTentData* r : records) {
        if (r->startBlock < fileBlocks) continue;   // an older duplicate
        if (r->startBlock > fileBlocks) break;      // a gap: the rest is unknown
        bool recordFull = true;
        for (const auto& e : r->extents) {
            if (e.blockCount == 0) {
                recordFull = false;
                break;
            }
            if (list.size() >= kMaxExtents) return list;
            list.push_back(e);
            fileBlocks += e.blockCount;
        }
        if (!recordFull) break;
    }
    return list;
}

int CHFSMethod::GetFileExtent(const hfsp::ForkData& fork, uint32_t fileID, _File_Content_Extent** list,
                              unsigned blockSize, unsigned long long partitionSize) const {
    if (!list || blockSize < 512 || blockSize % 512 != 0) return 1;
    if (fork.extents[0].startBlock == 0 || fork.extents[0].blockCount == 0) return 1;
    const std::vector<hfsp::ExtentDescriptor> extents = ForkExtents(fork, fileID);
    const unsigned long long sectorsPerBlock = blockSize / 512;
    // Bound test: a single extent must hold the logical size; every extent of a chain
    // must end inside the partition.
    if (partitionSize != 0) {
        for (const auto& e : extents) {
            const unsigned long long startByte = static_cast<unsigned long long>(e.startBlock) * blockSize;
            const unsigned long long length = extents.size() == 1
                                                  ? fork.logicalSize
                                                  : static_cast<unsigned long long>(e.blockCount) * blockSize;
            if (startByte > partitionSize || length > partitionSize - startByte) return 1;
        }
    }
    _File_Content_Extent* head = nullptr;
    _File_Content_Extent* last = nullptr;
    for (const auto& e : extents) {
        auto* link = new _File_Content_Extent();
        link->ullStartSector = static_cast<unsigned long long>(e.startBlock) * sectorsPerBlock;
        link->ullUnitCount = e.blockCount;
        link->nUnitLength = static_cast<int32_t>(blockSize);
        if (last) {
            last->nMoreFollows = 1;
            last->pNext = link;
        } else {
            head = link;
        }
        last = link;
    }
    *list = head;
    return 0;
}
