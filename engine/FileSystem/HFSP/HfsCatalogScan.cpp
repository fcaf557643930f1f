#include "FileSystem/HFSP/HfsCatalogScan.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "FileSystem/HFSP/HfsVolume.h"
#include "Logger.h"

namespace {
const char kUnit[] = "HfsCatalogScan";
// An index path from the root is never deeper than this.
constexpr int kMaxTreeDepth = 64;
}  // namespace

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

uint32_t ChfspNodeParse::FirstLeafFromRoot() {
    const hfsp::HeaderRecord& h = m_volume.CatalogHeader();
    uint32_t node = h.rootNode;
    std::vector<unsigned char> buf;
    hfsp::CatalogRecord record;
    for (int depth = 0; depth < kMaxTreeDepth && node != 0; ++depth) {
        if (!m_volume.ReadCatalogNode(node, buf)) return 0;
        hfsp::NodeDescriptor d;
        hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d);
        if (d.kind == hfsp::kLeafNode) return node;
        if (d.kind != hfsp::kIndexNode || d.numRecords == 0) return 0;
        if (hfsp::DecodeCatalogRecord(buf.data(), buf.size(), 0, false, 0, record) != hfsp::RecordStatus::kOk)
            return 0;
        node = record.childNode;
    }
    return 0;
}

int ChfspNodeParse::WalkLeaves(const HfsRecordVisitor& visit, const HfsProgress& progress) {
    const hfsp::HeaderRecord& h = m_volume.CatalogHeader();
    uint32_t node = h.firstLeafNode;
    if (node == 0) node = FirstLeafFromRoot();
    // No more distinct nodes exist than the catalog file holds.
    uint64_t catalogBytes = 0;
    for (const auto& e : m_volume.CatalogExtents())
        catalogBytes += static_cast<uint64_t>(e.blockCount) * m_volume.BlockSize();
    const uint64_t maxNodes = h.nodeSize ? catalogBytes / h.nodeSize : 0;
    std::unordered_set<uint32_t> walked;
    std::vector<unsigned char> buf;
    uint64_t count = 0;
    while (node != 0 && node < maxNodes && walked.insert(node).second) {
        if (!m_volume.ReadCatalogNode(node, buf)) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "catalog node %u unreadable\n", node);
            break;
        }
        hfsp::NodeDescriptor d;
        hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d);
        if (d.kind != hfsp::kLeafNode) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "catalog node %u in the leaf chain is of kind %d\n", node, d.kind);
            break;
        }
        if (VisitLeafRecords(buf.data(), buf.size(), h.maxKeyLength, visit)) return 2;
        ++count;
        if (progress && progress(count, maxNodes)) return 2;
        node = d.fLink;
    }
    return 0;
}
