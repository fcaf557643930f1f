#include "FileSystem/HFSP/HfsCatalogScan.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "FileSystem/HFSP/HfsTreeLeaves.h"
#include "FileSystem/HFSP/HfsVolume.h"

void CHfsFolderMap::Add(uint32_t folderID, uint32_t parentID, const std::string& name) {
    m_map.emplace(folderID, HfsFolderEntry{parentID, name});
}

std::vector<uint32_t> CHfsFolderMap::Ids() const {
    std::vector<uint32_t> ids;
    ids.reserve(m_map.size());
    for (const auto& entry : m_map) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string CHfsFolderMap::PathOf(uint32_t folderID, const std::string& volumeName, const std::string& lostName,
                                  bool* rooted) const {
    std::vector<const std::string*> names;   // innermost first
    std::unordered_set<uint32_t> seen;
    uint32_t id = folderID;
    bool reached = false;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (id == hfsp::kRootFolderId) {
            reached = true;
            break;
        }
        auto it = m_map.find(id);
        if (it == m_map.end() || !seen.insert(id).second) break;
        if (it->second.parentID == hfsp::kRootParentId) {   // a root folder under another ID
            reached = true;
            break;
        }
        names.push_back(&it->second.name);
        id = it->second.parentID;
    }
    if (rooted) *rooted = reached;
    std::string path = reached ? volumeName : lostName;
    for (auto n = names.rbegin(); n != names.rend(); ++n) path += "/" + **n;
    return path;
}

bool ChfspNodeParse::VisitLeafRecords(const unsigned char* node, size_t nodeSize, uint16_t maxKeyLength,
                                      const HfsRecordVisitor& visit) {
    hfsp::NodeDescriptor d;
    if (!hfsp::DecodeNodeDescriptor(node, nodeSize, d) || d.kind != hfsp::kLeafNode) return false;
    hfsp::CatalogRecord record;
    for (unsigned i = 0; i < d.numRecords; ++i) {
        if (i == 0 && hfsp::RecordOffset(node, nodeSize, 0) != hfsp::kNodeDescriptorSize) return false;
        if (hfsp::DecodeCatalogRecord(node, nodeSize, i, true, maxKeyLength, record) != hfsp::RecordStatus::kOk)
            continue;
        if (visit(record)) return true;
    }
    return false;
}

int ChfspNodeParse::WalkLeaves(const HfsRecordVisitor& visit, const HfsProgress& progress) {
    const hfsp::HeaderRecord& h = m_volume.CatalogHeader();
    // No more distinct nodes exist than the catalog file holds.
    uint64_t catalogBytes = 0;
    for (const auto& e : m_volume.CatalogExtents())
        catalogBytes += static_cast<uint64_t>(e.blockCount) * m_volume.BlockSize();
    HfsTreeShape shape;
    shape.firstLeaf = h.firstLeafNode;
    shape.root = h.rootNode;
    shape.nodeCount = h.nodeSize ? catalogBytes / h.nodeSize : 0;
    uint64_t count = 0;
    const bool stopped = HfsWalkTreeLeaves(
        shape, [this](uint32_t node, std::vector<unsigned char>& out) { return m_volume.ReadCatalogNode(node, out); },
        [&](uint32_t, const std::vector<unsigned char>& buf) {
            if (VisitLeafRecords(buf.data(), buf.size(), h.maxKeyLength, visit)) return true;
            ++count;
            return progress && progress(count, shape.nodeCount);
        });
    return stopped ? 2 : 0;
}
