#include "FileSystem/HFSP/HfsIndexTree.h"

#include <utility>

namespace {
int32_t KeyOf(const STIndexNode& e) { return static_cast<int32_t>(e.parentID); }
}  // namespace

CBtree::Node* CBtree::SearchKey_Btree(const STIndexNode& key, int& slot) const {
    const int32_t k = KeyOf(key);
    Node* node = m_root.get();
    while (node) {
        int i = 0;
        while (i < node->keyCount && KeyOf(node->keys[i]) < k) ++i;
        if (i < node->keyCount && KeyOf(node->keys[i]) == k) {
            slot = i;
            return node;
        }
        node = node->children[i].get();
    }
    slot = -1;
    return nullptr;
}

bool CBtree::InsertBTree(const STIndexNode& entry) {
    if (m_map.count(KeyOf(entry))) return false;
    m_map.emplace(KeyOf(entry), entry);
    if (!m_root) {
        m_root.reset(new Node());
        m_root->keys[0] = entry;
        m_root->keyCount = 1;
        return true;
    }
    Node* node = m_root.get();
    for (;;) {
        int i = 0;
        while (i < node->keyCount && KeyOf(node->keys[i]) < KeyOf(entry)) ++i;
        if (node->Leaf()) {
            for (int j = node->keyCount; j > i; --j) node->keys[j] = node->keys[j - 1];
            node->keys[i] = entry;
            ++node->keyCount;
            break;
        }
        node = node->children[i].get();
    }
    if (node->keyCount > 2) Split(node);
    return true;
}

void CBtree::Split(Node* node) {
    while (node && node->keyCount > 2) {
        std::unique_ptr<Node> right(new Node());
        right->keys[0] = node->keys[2];
        right->keyCount = 1;
        for (int c = 0; c < 2; ++c) {
            right->children[c] = std::move(node->children[c + 2]);
            if (right->children[c]) right->children[c]->parent = right.get();
        }
        const STIndexNode middle = node->keys[1];
        node->keyCount = 1;
        Node* parent = node->parent;
        if (!parent) {
            // A new root above the two halves.
            std::unique_ptr<Node> root(new Node());
            root->keys[0] = middle;
            root->keyCount = 1;
            root->children[0] = std::move(m_root);
            root->children[1] = std::move(right);
            root->children[0]->parent = root.get();
            root->children[1]->parent = root.get();
            m_root = std::move(root);
            return;
        }
        int at = 0;
        while (parent->children[at].get() != node) ++at;
        for (int j = parent->keyCount; j > at; --j) {
            parent->keys[j] = parent->keys[j - 1];
            parent->children[j + 1] = std::move(parent->children[j]);
        }
        parent->keys[at] = middle;
        right->parent = parent;
        parent->children[at + 1] = std::move(right);
        ++parent->keyCount;
        node = parent;
    }
}

std::vector<STIndexNode> CBtree::FindkeyNode(const STIndexNode& key) const {
    std::vector<STIndexNode> out;
    int slot = -1;
    const Node* node = SearchKey_Btree(key, slot);
    if (!node) return out;
    out.push_back(node->keys[slot]);
    for (const auto& child : node->children) {
        if (!child) continue;
        for (int i = 0; i < child->keyCount; ++i)
            if (KeyOf(child->keys[i]) > 0) out.push_back(child->keys[i]);
    }
    auto it = m_map.find(KeyOf(key));
    if (it != m_map.end()) out.push_back(it->second);
    return out;
}

std::vector<STIndexNode> CBtree::Entries() const {
    std::vector<STIndexNode> out;
    out.reserve(m_map.size());
    // In order without recursion: (node, next slot) pairs.
    std::vector<std::pair<const Node*, int>> stack;
    if (m_root) stack.emplace_back(m_root.get(), 0);
    while (!stack.empty()) {
        auto& top = stack.back();
        const Node* node = top.first;
        const int i = top.second++;
        if (node->Leaf()) {
            for (int k = 0; k < node->keyCount; ++k) out.push_back(node->keys[k]);
            stack.pop_back();
            continue;
        }
        if (i > node->keyCount) {
            stack.pop_back();
            continue;
        }
        if (i > 0) out.push_back(node->keys[i - 1]);
        if (node->children[i]) stack.emplace_back(node->children[i].get(), 0);
    }
    return out;
}

int CBtree::Height() const {
    int height = 0;
    for (const Node* node = m_root.get(); node; node = node->children[0].get()) ++height;
    return height;
}

void CBtree::FreeObject() {
    // Children first, without recursion.
    std::vector<std::unique_ptr<Node>> pending;
    if (m_root) pending.push_back(std::move(m_root));
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children)
            if (child) pending.push_back(std::move(child));
    }
    m_map.clear();
}
