// APFS trees over hand-made blocks: object-map resolution by transaction, searches at
// the edges, iteration across leaves, and nodes whose offsets, tables or child links are
// hostile (they must fail or end, never read outside their block or loop).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "FileSystem/APFS/ApfsBTree.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsKeyCompare.h"
#include "FileSystem/APFS/ApfsObjectMap.h"

namespace {

constexpr uint32_t kBs = 4096;

class MemSource : public IApfsBlockSource {
public:
    std::map<uint64_t, std::vector<unsigned char>> blocks;
    uint32_t GetBlockSize() const override { return kBs; }
    bool ReadNodeBlock(uint64_t paddr, std::vector<unsigned char>& out) override {
        auto it = blocks.find(paddr);
        if (it == blocks.end()) return false;
        out = it->second;
        return VerifyBlock(out.data(), out.size());
    }
};

void Put16(std::vector<unsigned char>& b, size_t at, uint64_t v) { for (int i = 0; i < 2; ++i) b[at + i] = (v >> (8 * i)) & 0xFF; }
void Put32(std::vector<unsigned char>& b, size_t at, uint64_t v) { for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF; }
void Put64(std::vector<unsigned char>& b, size_t at, uint64_t v) { for (int i = 0; i < 8; ++i) b[at + i] = (v >> (8 * i)) & 0xFF; }

std::string U64s(uint64_t a, uint64_t b) {
    std::vector<unsigned char> v(16);
    Put64(v, 0, a);
    Put64(v, 8, b);
    return std::string(v.begin(), v.end());
}
std::string U64(uint64_t a) { return U64s(a, 0).substr(0, 8); }

struct Kv {
    std::string key, value;
};

void Seal(std::vector<unsigned char>& b) { Put64(b, 0, ComputeBlockChecksum(b.data(), b.size())); }

// A node with variable- or fixed-size entries, keys packed from the key area's start and
// values from the value end; root nodes get a trailer with fixed sizes 16/16.
std::vector<unsigned char> Node(uint64_t oid, bool root, uint16_t level, bool fixed, uint32_t subtype,
                                const std::vector<Kv>& kvs) {
    std::vector<unsigned char> b(kBs, 0);
    Put64(b, 8, oid);
    Put64(b, 16, 1);
    Put32(b, 24, root ? 2 : 3);
    Put32(b, 28, subtype);
    Put16(b, 32, (root ? 1 : 0) | (level == 0 ? 2 : 0) | (fixed ? 4 : 0));
    Put16(b, 34, level);
    Put32(b, 36, kvs.size());
    const size_t tocLen = kvs.size() * (fixed ? 4 : 8);
    Put16(b, 40, 0);
    Put16(b, 42, tocLen);
    const size_t keyStart = 56 + tocLen;
    const size_t valueEnd = root ? kBs - 40 : kBs;
    size_t k = 0, v = 0;
    for (size_t i = 0; i < kvs.size(); ++i) {
        const size_t toc = 56 + i * (fixed ? 4 : 8);
        memcpy(&b[keyStart + k], kvs[i].key.data(), kvs[i].key.size());
        v += kvs[i].value.size();
        memcpy(&b[valueEnd - v], kvs[i].value.data(), kvs[i].value.size());
        if (fixed) {
            Put16(b, toc, k);
            Put16(b, toc + 2, v);
        } else {
            Put16(b, toc, k);
            Put16(b, toc + 2, kvs[i].key.size());
            Put16(b, toc + 4, v);
            Put16(b, toc + 6, kvs[i].value.size());
        }
        k += kvs[i].key.size();
    }
    if (root) {
        Put32(b, kBs - 40 + 8, 16);
        Put32(b, kBs - 40 + 12, 16);
    }
    Seal(b);
    return b;
}

std::string OmapValue(uint64_t paddr) { return U64s(0, paddr); }

// An object-map object at 10 whose tree root is at 11.
void AddOmapObject(MemSource& src) {
    std::vector<unsigned char> o(kBs, 0);
    Put64(o, 8, 10);
    Put32(o, 24, 0x0b);
    Put64(o, 48, 11);
    Seal(o);
    src.blocks[10] = o;
}

TEST(ApfsObjectMap, ResolvesTheNewestMappingNotNewerThanTheTransaction) {
    MemSource src;
    AddOmapObject(src);
    // Root index at 11 over two leaves, so the search crosses a level.
    src.blocks[12] = Node(12, false, 0, true, 0x0b,
                          {{U64s(5, 1), OmapValue(100)}, {U64s(5, 3), OmapValue(101)}});
    src.blocks[13] = Node(13, false, 0, true, 0x0b, {{U64s(7, 2), OmapValue(102)}, {U64s(9, 1), OmapValue(103)}});
    src.blocks[11] = Node(11, true, 1, true, 0x0b, {{U64s(5, 1), U64(12)}, {U64s(7, 2), U64(13)}});
    APFSNodeMapperBTree omap(&src);
    ASSERT_TRUE(omap.Init(10, 5));
    struct Case {
        uint64_t id, xid;
        bool found;
        uint64_t paddr;
    } cases[] = {
        {5, 1, true, 100}, {5, 2, true, 100}, {5, 3, true, 101}, {5, 99, true, 101},
        {5, 0, false, 0},    // older than the first mapping
        {6, 9, false, 0},    // the less-or-equal entry belongs to another id
        {7, 2, true, 102}, {9, 1, true, 103}, {10, 1, false, 0}, {1, 1, false, 0},
    };
    for (const Case& c : cases) {
        node_info_t info;
        EXPECT_EQ(omap.GetBlockID(info, c.id, c.xid), c.found) << c.id << "@" << c.xid;
        if (c.found) {
            EXPECT_EQ(info.paddr, c.paddr) << c.id << "@" << c.xid;
        }
    }
    EXPECT_EQ(omap.GetResolvedAddresses(), (std::unordered_set<uint64_t>{100, 101, 102, 103}));
    std::unordered_set<uint64_t> all;
    omap.GetTree().GetAllBlockPaddr(all);
    EXPECT_EQ(all, (std::unordered_set<uint64_t>{100, 101, 102, 103}));
}

int CmpU64(const void* s, size_t, const void* e, size_t, void*) {
    uint64_t a, b;
    memcpy(&a, s, 8);
    memcpy(&b, e, 8);
    return b == a ? 0 : (b < a ? -1 : 1);
}

TEST(ApfsBTree, FindBinAtTheEdgesOfANode) {
    auto empty = BTreeNode::CreateNode(Node(1, true, 0, false, 0x0e, {}), 0, 1, 0, 0);
    auto node = BTreeNode::CreateNode(Node(1, true, 0, false, 0x0e, {{U64(10), "a"}, {U64(20), "b"}, {U64(30), "c"}}),
                                      0, 1, 0, 0);
    struct Case {
        uint64_t key;
        BTree::FindMode mode;
        int expect;
    } cases[] = {
        {5, BTree::LE, -1}, {5, BTree::GE, 0},  {35, BTree::GE, -1}, {35, BTree::LE, 2}, {20, BTree::EQ, 1},
        {21, BTree::EQ, -1}, {20, BTree::LT, 0}, {20, BTree::GT, 2},  {25, BTree::LE, 1}, {25, BTree::GE, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BTree::FindBin(*node, &c.key, 8, CmpU64, nullptr, c.mode), c.expect) << c.key << " " << c.mode;
        EXPECT_EQ(BTree::FindBin(*empty, &c.key, 8, CmpU64, nullptr, c.mode), -1);
    }
}

TEST(ApfsBTree, IteratorCrossesLeavesAndStopsAtTheEnd) {
    MemSource src;
    src.blocks[21] = Node(21, false, 0, false, 0x0e, {{U64(1), "a"}, {U64(2), "b"}});
    src.blocks[22] = Node(22, false, 0, false, 0x0e, {});   // an empty leaf is passed over
    src.blocks[23] = Node(23, false, 0, false, 0x0e, {{U64(5), "c"}});
    src.blocks[20] = Node(20, true, 1, false, 0x0e, {{U64(1), U64(21)}, {U64(3), U64(22)}, {U64(4), U64(23)}});
    BTree tree(&src);
    ASSERT_TRUE(tree.Init(20, 1, nullptr));
    uint64_t from = 2;
    BTreeIterator it;
    ASSERT_TRUE(tree.GetIterator(it, &from, 8, CmpU64, nullptr));
    std::string seen;
    do {
        BTreeEntry e;
        ASSERT_TRUE(it.GetEntry(e));
        seen += std::string(reinterpret_cast<const char*>(e.value), e.valueLength);
    } while (it.next());
    EXPECT_EQ(seen, "bc");
    BTreeEntry last;
    ASSERT_TRUE(it.GetEntry(last));   // a failed next leaves the position where it was
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(last.value), 1), "c");
    uint64_t beyond = 9;
    EXPECT_FALSE(tree.GetIterator(it, &beyond, 8, CmpU64, nullptr));
}

TEST(ApfsBTree, IteratorPassesOverAChildThatCannotBeRead) {
    // Four leaves under one root; the one named "missing" is not there to read.
    struct Case {
        uint64_t from;
        uint64_t missing;
        std::string seen;   // empty: no iterator
    } cases[] = {
        {2, 22, "bde"},   // next() crosses the unreadable leaf
        {3, 22, "de"},    // the search lands in it and moves on to the next leaf
        {6, 24, ""},      // nothing readable at or after the key
        {1, 21, "cde"},   // the first leaf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        MemSource src;
        src.blocks[21] = Node(21, false, 0, false, 0x0e, {{U64(1), "a"}, {U64(2), "b"}});
        src.blocks[22] = Node(22, false, 0, false, 0x0e, {{U64(3), "c"}});
        src.blocks[23] = Node(23, false, 0, false, 0x0e, {{U64(5), "d"}});
        src.blocks[24] = Node(24, false, 0, false, 0x0e, {{U64(7), "e"}});
        src.blocks[20] = Node(20, true, 1, false, 0x0e,
                              {{U64(1), U64(21)}, {U64(3), U64(22)}, {U64(4), U64(23)}, {U64(6), U64(24)}});
        src.blocks.erase(c.missing);
        BTree tree(&src);
        ASSERT_TRUE(tree.Init(20, 1, nullptr));
        BTreeIterator it;
        std::string seen;
        if (tree.GetIterator(it, &c.from, 8, CmpU64, nullptr)) {
            do {
                BTreeEntry e;
                ASSERT_TRUE(it.GetEntry(e));
                seen += std::string(reinterpret_cast<const char*>(e.value), e.valueLength);
            } while (it.next() && seen.size() < 10);
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(ApfsBTree, HostileNodesFailWithoutReadingOutsideOrLooping) {
    MemSource src;
    // An index root whose child is itself, and one whose child claims a higher level.
    src.blocks[30] = Node(30, true, 1, false, 0x0e, {{U64(1), U64(30)}});
    src.blocks[32] = Node(32, false, 3, false, 0x0e, {{U64(1), U64(31)}});
    src.blocks[31] = Node(31, true, 1, false, 0x0e, {{U64(1), U64(32)}});
    // A leaf whose table of contents is longer than the block.
    std::vector<unsigned char> toc = Node(40, true, 0, false, 0x0e, {{U64(1), "a"}});
    Put16(toc, 42, 0xFFF0);
    Seal(toc);
    src.blocks[40] = toc;
    // A leaf whose key and value offsets point past the key area and the value end.
    std::vector<unsigned char> offs = Node(41, true, 0, false, 0x0e, {{U64(1), "a"}, {U64(2), "b"}});
    Put16(offs, 56, 0xFFF0);           // key offset of entry 0
    Put16(offs, 56 + 8 + 4, 0x7000);   // value offset of entry 1
    Seal(offs);
    src.blocks[41] = offs;
    for (uint64_t root : {30, 31, 40, 41}) {
        SCOPED_TRACE(root);
        BTree tree(&src);
        ASSERT_TRUE(tree.Init(root, 1, nullptr));
        uint64_t key = 1;
        BTreeEntry e;
        EXPECT_FALSE(tree.Lookup(e, &key, 8, CmpU64, nullptr, true));
        BTreeIterator it;
        if (tree.GetIterator(it, &key, 8, CmpU64, nullptr)) {
            int steps = 0;
            while (it.next() && steps < 10) ++steps;
            EXPECT_LT(steps, 10);
        }
        std::unordered_set<uint64_t> all;
        tree.GetAllBlockPaddr(all);
    }
    // A block that fails its checksum is no node.
    src.blocks[50] = Node(50, true, 0, false, 0x0e, {{U64(1), "a"}});
    src.blocks[50][100] ^= 1;
    BTree broken(&src);
    EXPECT_FALSE(broken.Init(50, 1, nullptr));
}

struct Rules : ApfsKeyRules {
    bool hashed, ci;
    Rules(bool h, bool c) : hashed(h), ci(c) {}
    bool IsCaseOrNormalizationInsesitive() const override { return hashed; }
    bool IsCaseInsesitive() const override { return ci; }
};

std::string DirKey(uint64_t parent, uint32_t hash, const std::string& name) {
    std::string k = U64(parent | (9ull << 60));
    std::vector<unsigned char> h(4);
    Put32(h, 0, (hash << 10) | ((name.size() + 1) & 0x3FF));
    return k + std::string(h.begin(), h.end()) + name + std::string(1, '\0');
}

TEST(ApfsKeyCompare, OrdersByIdThenTypeThenRecordPart) {
    Rules hashedCi(true, true), plain(false, false);
    const std::string inode5 = U64(5 | (3ull << 60)), inode6 = U64(6 | (3ull << 60));
    const std::string xattr5 = U64(5 | (4ull << 60));
    struct Case {
        std::string search, entry;
        Rules* rules;
        int expect;
    } cases[] = {
        {inode5, inode6, &plain, 1},          // the id decides before the type
        {xattr5, inode6, &plain, 1},
        {inode5, xattr5, &plain, 1},
        {U64(5 | (8ull << 60)) + U64(4096), U64(5 | (8ull << 60)) + U64(0), &plain, -1},
        {U64(5 | (8ull << 60)) + U64(4096), U64(5 | (8ull << 60)), &plain, -1},   // a short extent key
        {DirKey(2, 7, "b"), DirKey(2, 3, "z"), &hashedCi, -1},                        // hash first
        {DirKey(2, 7, "Name"), DirKey(2, 7, "name"), &hashedCi, 0},                   // then folded names
        {DirKey(2, 7, "abc"), DirKey(2, 7, "abd"), &hashedCi, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApfsCompareFileSystemKey(c.search.data(), c.search.size(), c.entry.data(), c.entry.size(), c.rules),
                  c.expect)
            << &c - cases;
}

}  // namespace
