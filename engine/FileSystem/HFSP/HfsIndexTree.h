// An in-memory 2-3 tree of catalog index entries keyed by parent ID (compared as signed
// 32-bit numbers), with a map that holds one entry per parent ID beside it. No scan uses
// it; it serves callers that gather index records and look them up by parent.
#ifndef TARNWELL_HFSINDEXTREE_H
#define TARNWELL_HFSINDEXTREE_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One index record of the catalog: the parent ID of its key and the child node it
// points to.
struct STIndexNode {
    uint32_t parentID = 0;
    uint32_t node = 0;
    uint32_t spare = 0;
};

class CBtree {
public:
    struct Node {
        int keyCount = 0;
        Node* parent = nullptr;
        STIndexNode keys[3];
        std::unique_ptr<Node> children[4];
        bool Leaf() const { return !children[0]; }
    };

    CBtree() = default;
    ~CBtree() { FreeObject(); }
    CBtree(const CBtree&) = delete;
    CBtree& operator=(const CBtree&) = delete;

    // Stored only: the tree's shape follows from its keys.
    void SetNodeWidth(int width) { m_nWidth = width; }
    void SetBtreeHigth(int height) { m_nHeight = height; }

    // Inserts an entry under its parent ID; false (nothing changes) when that parent ID
    // is present already.
    bool InsertBTree(const STIndexNode& entry);
    // The node that holds the key and the key's slot in it; null when absent.
    Node* SearchKey_Btree(const STIndexNode& key, int& slot) const;
    // The key's entry, then the keys of the children of its node that have positive
    // parent IDs, then the map's entry for the key; empty when absent.
    std::vector<STIndexNode> FindkeyNode(const STIndexNode& key) const;
    // Every entry in key order.
    std::vector<STIndexNode> Entries() const;
    // Levels from the root to the leaves (0 for an empty tree).
    int Height() const;
    size_t Size() const { return m_map.size(); }
    void FreeObject();
    const Node* Root() const { return m_root.get(); }

private:
    // Splits a node holding three keys, moving its middle key up; repeats upwards.
    void Split(Node* node);

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<Node> m_root;
    std::map<int32_t, STIndexNode> m_map;
};

#endif
