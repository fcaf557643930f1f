// Which partitions make one APFS container: a plain store is a container of its own;
// the two stores of a Fusion pair (same container UUID, Fusion UUIDs that differ only
// in the tier-2 marker) make one, with the unmarked store as the main one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ApfsStores.h"

namespace {

using platform::ApfsStore;
using platform::ApfsStoreHeader;

ApfsStore Store(const char* name, bool fusion, unsigned char container, unsigned char set, int markerByte) {
    ApfsStore s;
    s.name = name;
    s.header.blockSize = 4096;
    s.header.blockCount = 1000;
    memset(s.header.containerUuid, container, 16);
    s.header.fusion = fusion;
    if (fusion) {
        memset(s.header.fusionUuid, set, 16);
        s.header.fusionUuid[0] &= 0x7F;
        s.header.fusionUuid[15] &= 0x7F;
        if (markerByte >= 0) s.header.fusionUuid[markerByte] |= 0x80;
    }
    return s;
}

TEST(ApfsStores, FusionPairingDecision) {
    struct Case {
        const char* what;
        ApfsStore a, b;
        int expected;
    } cases[] = {
        {"tier-2 marker on b", Store("a", true, 1, 0x22, -1), Store("b", true, 1, 0x22, 0), 1},
        {"tier-2 marker on a", Store("a", true, 1, 0x22, 0), Store("b", true, 1, 0x22, -1), 2},
        {"marker in the last byte", Store("a", true, 1, 0x22, 15), Store("b", true, 1, 0x22, -1), 2},
        {"both unmarked", Store("a", true, 1, 0x22, -1), Store("b", true, 1, 0x22, -1), 0},
        {"both marked", Store("a", true, 1, 0x22, 0), Store("b", true, 1, 0x22, 0), 0},
        {"other Fusion set", Store("a", true, 1, 0x22, -1), Store("b", true, 1, 0x33, 0), 0},
        {"other container", Store("a", true, 1, 0x22, -1), Store("b", true, 2, 0x22, 0), 0},
        {"not Fusion", Store("a", false, 1, 0, -1), Store("b", true, 1, 0x22, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::ApfsFusionPairing(c.a.header, c.b.header), c.expected);
    }
}

TEST(ApfsStores, StoresGroupIntoContainers) {
    // A plain store, a Fusion pair listed second tier first, a lone second tier and a
    // Fusion main store whose partner is missing.
    const std::vector<ApfsStore> stores = {
        Store("loop0p2", false, 1, 0, -1),  Store("loop1p2", true, 2, 0x22, 0), Store("loop2p2", true, 2, 0x22, -1),
        Store("loop3p2", true, 3, 0x44, 0), Store("loop4p2", true, 4, 0x55, -1),
    };
    const std::vector<platform::ApfsStorePair> pairs = platform::PairApfsStores(stores);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].main.name, "loop0p2");
    EXPECT_FALSE(pairs[0].hasSecond);
    EXPECT_EQ(pairs[1].main.name, "loop2p2");
    ASSERT_TRUE(pairs[1].hasSecond);
    EXPECT_EQ(pairs[1].second.name, "loop1p2");
    EXPECT_EQ(pairs[2].main.name, "loop4p2");
    EXPECT_FALSE(pairs[2].hasSecond);
}

}  // namespace
