// The HFS+ index-entry tree and the path store of the extent store.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "FileSystem/HFSP/HfsExtents.h"
#include "FileSystem/HFSP/HfsIndexTree.h"

namespace {

// Every leaf at one depth, no node above two keys, keys ordered inside each node and
// between a node and its children, parent links right. Answers the leaf depth.
int CheckNode(const CBtree::Node* node, const CBtree::Node* parent, int depth, long long low, long long high) {
    EXPECT_EQ(node->parent, parent);
    EXPECT_GE(node->keyCount, 1);
    EXPECT_LE(node->keyCount, 2);
    for (int i = 0; i < node->keyCount; ++i) {
        const long long k = static_cast<int32_t>(node->keys[i].parentID);
        EXPECT_GT(k, low);
        EXPECT_LT(k, high);
        if (i > 0) {
            EXPECT_LT(static_cast<int32_t>(node->keys[i - 1].parentID), k);
        }
    }
    if (node->Leaf()) return depth;
    int leafDepth = -1;
    for (int c = 0; c <= node->keyCount; ++c) {
        EXPECT_TRUE(node->children[c]) << "child " << c;
        if (!node->children[c]) return depth;
        const long long lo = c == 0 ? low : static_cast<int32_t>(node->keys[c - 1].parentID);
        const long long hi = c == node->keyCount ? high : static_cast<int32_t>(node->keys[c].parentID);
        const int d = CheckNode(node->children[c].get(), node, depth + 1, lo, hi);
        if (leafDepth < 0) leafDepth = d;
        EXPECT_EQ(d, leafDepth);
    }
    return leafDepth;
}

}  // namespace

TEST(HfsIndexTree, StaysBalancedAndOrderedWhateverTheInsertionOrder) {
    std::vector<uint32_t> ascending(500);
    for (uint32_t i = 0; i < ascending.size(); ++i) ascending[i] = i + 1;
    std::vector<uint32_t> descending(ascending.rbegin(), ascending.rend());
    std::vector<uint32_t> shuffled = ascending;
    std::mt19937 random(15);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    shuffled.insert(shuffled.end(), ascending.begin(), ascending.begin() + 50);   // repeats
    // Parent IDs with the top bit set order as negative numbers.
    std::vector<uint32_t> signedKeys{0x80000000u, 5, 0xFFFFFFFFu, 0, 7, 0x7FFFFFFFu, 3};
    for (const auto& keys : {ascending, descending, shuffled, signedKeys}) {
        CBtree tree;
        size_t added = 0;
        for (uint32_t k : keys) added += tree.InsertBTree(STIndexNode{k, k * 2u, 0});
        std::vector<int32_t> expected;
        for (uint32_t k : keys) expected.push_back(static_cast<int32_t>(k));
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(added, expected.size());
        ASSERT_EQ(tree.Size(), expected.size());
        std::vector<int32_t> got;
        for (const STIndexNode& e : tree.Entries()) {
            got.push_back(static_cast<int32_t>(e.parentID));
            EXPECT_EQ(e.node, e.parentID * 2u);
        }
        EXPECT_EQ(got, expected);
        ASSERT_NE(tree.Root(), nullptr);
        EXPECT_EQ(CheckNode(tree.Root(), nullptr, 1, -(1ll << 40), 1ll << 40), tree.Height());
        for (uint32_t k : keys) {
            const auto found = tree.FindkeyNode(STIndexNode{k, 0, 0});
            ASSERT_FALSE(found.empty()) << k;
            EXPECT_EQ(found.front().parentID, k);
            EXPECT_EQ(found.back().node, k * 2u);
        }
        EXPECT_TRUE(tree.FindkeyNode(STIndexNode{1000000, 0, 0}).empty());
        tree.FreeObject();
        EXPECT_EQ(tree.Size(), 0u);
        EXPECT_EQ(tree.Root(), nullptr);
    }
}

TEST(HfsPathStore, FilePathsFollowTheFoldersAboveThem) {
    CHFSMethod store("Store");
    auto folder = [&](uint32_t id, uint32_t parent, const char* name) {
        STHfsFileIDInfo f;
        f.folderID = id;
        f.parentID = parent;
        f.name = name;
        f.kind = 1;
        return store.Add(f);
    };
    auto file = [&](uint32_t id, uint32_t parent, const char* name, int* seen = nullptr) {
        STHfsFileIDInfo f;
        f.folderID = id;
        f.parentID = parent;
        f.name = name;
        f.kind = 2;
        const int r = store.Add(f);
        if (seen) *seen = r;
        return f.path;
    };
    EXPECT_EQ(folder(2, 1, "Macintosh HD"), 0);
    EXPECT_EQ(folder(16, 2, "Users"), 0);
    EXPECT_EQ(folder(17, 16, "guest"), 0);
    EXPECT_EQ(folder(18, 17, "Documents"), 0);
    EXPECT_EQ(folder(18, 2, "Other"), 1);   // the first entry stays
    EXPECT_EQ(folder(40, 41, "a"), 0);      // a parent chain that loops
    EXPECT_EQ(folder(41, 40, "b"), 0);

    EXPECT_EQ(file(100, 18, "report.txt"), "Store/Users/guest/Documents/report.txt");
    EXPECT_EQ(file(101, 2, "top.txt"), "Store/top.txt");
    EXPECT_EQ(file(102, 99, "orphan.txt"), "Store");
    EXPECT_EQ(file(103, 40, "looped.txt"), "Store/b/a/looped.txt");
    int seen = -1;
    EXPECT_EQ(file(100, 18, "again.txt", &seen), "");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(store.Add(100ull), -1);
    EXPECT_EQ(store.Add(555ull), 0);

    // Pruning keeps the lowest ID of a shared path and makes folder 2 the root's name.
    std::map<uint32_t, STHfsFileIDInfo> folders = store.Folders();
    folders[16].path = "Macintosh HD/Users";
    folders[17].path = "Macintosh HD/Users";
    store.DeleRepeat(folders);
    EXPECT_TRUE(folders.count(16));
    EXPECT_FALSE(folders.count(17));
    EXPECT_EQ(file(104, 2, "root.txt"), "Macintosh HD/root.txt");
}
