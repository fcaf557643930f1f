// The leaves of an HFS+ B-tree (catalog, attributes), walked so that a node the disk
// will not give back costs only what that node holds. The leaf chain is followed from
// the first leaf; when it breaks (a node that cannot be read, or that is no leaf), the
// index nodes from the root name the leaves in key order, and those the chain did not
// reach are walked too, each with what its own forward links reach. Nodes are never
// visited twice.
#ifndef TARNWELL_HFSTREELEAVES_H
#define TARNWELL_HFSTREELEAVES_H

#include <cstdint>
#include <functional>
#include <vector>

// Reads node n of the tree into out (the tree's node size); false when it cannot.
using HfsNodeReader = std::function<bool(uint32_t node, std::vector<unsigned char>& out)>;
// Gets each leaf node read whole; answers true when the walk must stop.
using HfsLeafVisitor = std::function<bool(uint32_t node, const std::vector<unsigned char>& bytes)>;

struct HfsTreeShape {
    uint32_t firstLeaf = 0;
    uint32_t root = 0;
    uint64_t nodeCount = 0;   // nodes the tree's file holds; node numbers below it
};

// The child node numbers of an index node's records, in order.
std::vector<uint32_t> HfsIndexChildren(const unsigned char* node, size_t nodeSize);

// The leaves named by the index nodes below the root, in key order (the root itself
// when it is a leaf). An index node that cannot be read is passed over.
std::vector<uint32_t> HfsLeavesFromIndex(const HfsTreeShape& shape, const HfsNodeReader& read);

// Walks every leaf once as described above. True when visit asked to stop. *lost (when
// given) counts the nodes met that could not be read.
bool HfsWalkTreeLeaves(const HfsTreeShape& shape, const HfsNodeReader& read, const HfsLeafVisitor& visit,
                       unsigned* lost = nullptr);

#endif
