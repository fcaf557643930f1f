#include "FileSystem/HFSP/HfsTreeLeaves.h"

#include <unordered_set>

#include "FileSystem/HFSP/HfsStructures.h"
#include "Logger.h"

namespace {
const char kUnit[] = "HfsTreeLeaves";
// No path from the root is longer than this.
constexpr int kMaxDepth = 16;

struct IndexWalk {
    const HfsTreeShape& shape;
    const HfsNodeReader& read;
    std::unordered_set<uint32_t> seen;
    std::vector<uint32_t> leaves;

    void Descend(uint32_t node, int depth) {
        if (node == 0 || node >= shape.nodeCount || depth >= kMaxDepth || !seen.insert(node).second) return;
        std::vector<unsigned char> buf;
        if (!read(node, buf)) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "index node %u unreadable: its leaves are reached by links only\n", node);
            return;
        }
        hfsp::NodeDescriptor d;
        if (!hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d)) return;
        if (d.kind == hfsp::kLeafNode) {
            leaves.push_back(node);
            return;
        }
        if (d.kind != hfsp::kIndexNode) return;
        for (uint32_t child : HfsIndexChildren(buf.data(), buf.size())) {
            // Below an index node of height 2 lie leaves: named, not read.
            if (d.height == 2) {
                if (child != 0 && child < shape.nodeCount && seen.insert(child).second) leaves.push_back(child);
            } else {
                Descend(child, depth + 1);
            }
        }
    }
};

}  // namespace

std::vector<uint32_t> HfsIndexChildren(const unsigned char* node, size_t nodeSize) {
    std::vector<uint32_t> children;
    hfsp::NodeDescriptor d;
    if (!hfsp::DecodeNodeDescriptor(node, nodeSize, d) || d.kind != hfsp::kIndexNode) return children;
    for (unsigned i = 0; i < d.numRecords; ++i) {
        const size_t at = hfsp::RecordOffset(node, nodeSize, i);
        if (at < hfsp::kNodeDescriptorSize || at + 2 > nodeSize) continue;
        const size_t pointer = at + 2 + (static_cast<size_t>(node[at]) << 8 | node[at + 1]);
        if (pointer + 4 > nodeSize) continue;
        children.push_back(static_cast<uint32_t>(node[pointer]) << 24 | static_cast<uint32_t>(node[pointer + 1]) << 16 |
                           static_cast<uint32_t>(node[pointer + 2]) << 8 | node[pointer + 3]);
    }
    return children;
}

std::vector<uint32_t> HfsLeavesFromIndex(const HfsTreeShape& shape, const HfsNodeReader& read) {
    IndexWalk walk{shape, read, {}, {}};
    walk.Descend(shape.root, 0);
    return walk.leaves;
}

bool HfsWalkTreeLeaves(const HfsTreeShape& shape, const HfsNodeReader& read, const HfsLeafVisitor& visit,
                       unsigned* lost) {
    std::unordered_set<uint32_t> walked;
    std::vector<uint32_t> starts;   // leaves from the index, walked after a break
    bool indexed = false;
    size_t next = 0;
    uint32_t node = shape.firstLeaf;
    std::vector<unsigned char> buf;
    if (lost) *lost = 0;
    while (true) {
        bool broken = node == 0 && shape.firstLeaf == 0;
        while (node != 0 && node < shape.nodeCount && walked.insert(node).second) {
            if (!read(node, buf)) {
                TW_LOG(LOG_LEVEL_WARN, kUnit, "leaf node %u unreadable: its records are passed over\n", node);
                if (lost) ++*lost;
                broken = true;
                break;
            }
            hfsp::NodeDescriptor d;
            hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d);
            if (d.kind != hfsp::kLeafNode) {
                TW_LOG(LOG_LEVEL_WARN, kUnit, "node %u in the leaf chain is of kind %d\n", node, d.kind);
                broken = true;
                break;
            }
            if (visit(node, buf)) return true;
            node = d.fLink;
        }
        if (broken && !indexed) {
            indexed = true;
            starts = HfsLeavesFromIndex(shape, read);
        }
        node = 0;
        while (next < starts.size() && node == 0) {
            if (!walked.count(starts[next])) node = starts[next];
            ++next;
        }
        if (node == 0) return false;
    }
}
