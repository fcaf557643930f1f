// The device reader on a source with unreadable sectors (served through FUSE, answering
// EIO where the stretches lie): it reads around them, hands back zeros for them, counts
// them, remembers them and does not ask for them again, and skips ahead over long runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BadSectors.h"
#include "DiskIO.h"
#include "EioImage.h"
#include "ReadDamage.h"
#include "TestSupport.h"

namespace {

using testsupport::EioImage;

constexpr unsigned long long kUnreadableSector = 512;

class UnreadableSectors : public ::testing::Test {
protected:
    void SetUp() override { tw::BadSectors::ForgetAll(); }
    void TearDown() override { tw::BadSectors::ForgetAll(); }

    // Serves an image of bytes with the bad stretches (in sectors); false with the
    // reason when FUSE is missing.
    bool Serve(const std::string& bytes, const std::vector<std::pair<unsigned long long, unsigned long long>>& bad,
               std::string* why) {
        testsupport::WriteFile(m_dir.file("img"), bytes);
        m_served = EioImage::Serve(m_dir.file("img"), bad, false, why);
        if (!m_served) return false;
        return m_io.Open(m_served->path().c_str(), 0) == 0;
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<EioImage> m_served;
    CDiskIO m_io;
};

// Every way into the reader, with requests that straddle, lie inside, or miss a bad
// stretch of sectors 100..103: good bytes exact, zeros for the bad ones, the full size
// when anything of the request read and -1 when nothing did, and the unreadable
// sectors of the request counted for the thread and the scan.
TEST_F(UnreadableSectors, ReadsAroundBadSectorsAndCountsThem) {
    const std::string bytes = testsupport::RandomBytes(256 * kUnreadableSector, 11);
    std::string why;
    if (!Serve(bytes, {{100, 4}}, &why)) GTEST_SKIP() << why;

    struct Case {
        const char* what;
        long long offset;
        unsigned size;
        int result;                     // what the read answers
        unsigned long long badSectors;  // unreadable sectors of the request
    } cases[] = {
        {"straddles, unaligned", 96 * 512 + 17, 10 * 512, 10 * 512, 4},
        {"ends inside", 90 * 512, 11 * 512 + 3, 11 * 512 + 3, 2},
        {"starts inside", 102 * 512 + 100, 4096, 4096, 2},
        {"wholly bad", 100 * 512, 4 * 512, -1, 4},
        {"inside one bad sector", 101 * 512 + 7, 9, -1, 1},
        {"misses, same unit", 104 * 512, 512, 512, 0},
        {"runs to the end", 99 * 512, 157 * 512, 157 * 512, 4},
    };
    for (bool sequential : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (sequential ? " (Seek+Read)" : " (ReadEx)"));
            tw::BadSectors::ForgetAll();
            ASSERT_EQ(m_io.Open(m_served->path().c_str(), 0), 0);
            tw::ReadDamage sink;
            tw::ReadDamageScope scope(&sink);
            const unsigned long long before = tw::ThreadUnreadableBytes();
            std::string got(c.size, '\x55');
            int n = 0;
            if (sequential) {
                ASSERT_EQ(m_io.Seek(c.offset, SEEK_SET, 512), c.offset);
                n = m_io.Read(&got[0], c.size, 512);
            } else {
                n = m_io.ReadEx(c.offset, &got[0], c.size, 512);
            }
            ASSERT_EQ(n, c.result);
            EXPECT_EQ(tw::ThreadUnreadableBytes() - before, c.badSectors * kUnreadableSector);
            EXPECT_EQ(sink.Sectors(), c.badSectors);
            EXPECT_EQ(sink.Stretches(), c.badSectors ? 1u : 0u);
            if (n < 0) continue;
            for (unsigned i = 0; i < c.size; ++i) {
                const unsigned long long at = static_cast<unsigned long long>(c.offset) + i;
                const char want = at / kUnreadableSector >= 100 && at / kUnreadableSector < 104 ? '\0' : bytes[at];
                ASSERT_EQ(got[i], want) << "byte " << at;
            }
        }
    }
    // Seek+Read goes on where the last read ended, also after one that read around.
    tw::BadSectors::ForgetAll();
    // Bytes 50988..52987, then 52988..54987: sector 103 ends at 53248.
    std::string first(2000, 'x'), second(2000, 'x');
    ASSERT_EQ(m_io.Seek(50988, SEEK_SET, 512), 50988);
    ASSERT_EQ(m_io.Read(&first[0], 2000, 512), 2000);
    ASSERT_EQ(m_io.Read(&second[0], 2000, 512), 2000);
    EXPECT_EQ(first, bytes.substr(50988, 51200 - 50988) + std::string(52988 - 51200, '\0'));
    EXPECT_EQ(second, std::string(53248 - 52988, '\0') + bytes.substr(53248, 54988 - 53248));
}

// Measuring the read unit at opening probes one sector per candidate boundary: one
// that will not read says nothing of the unit (it stays 4096, not twice that), and a
// source that fails everywhere opens after a handful of reads, not a thousand probes.
TEST_F(UnreadableSectors, UnreadableProbeLeavesTheReadUnit) {
    const std::string bytes = testsupport::RandomBytes(64 * kUnreadableSector, 14);
    std::string why;
    if (!Serve(bytes, {{8, 1}}, &why)) GTEST_SKIP() << why;
    EXPECT_EQ(m_io.GetReadUnit(), 4096u);
    auto dead = EioImage::Serve(m_dir.file("img"), {}, true, &why);
    ASSERT_TRUE(dead) << why;
    CDiskIO io;
    ASSERT_EQ(io.Open(dead->path().c_str(), 0), 0);
    EXPECT_EQ(io.GetReadUnit(), 4096u);
    EXPECT_LT(dead->Reads().reads, 10u);
    char buf[512];
    EXPECT_EQ(io.ReadEx(0, buf, sizeof buf, 512), -1);
}

// A sector found unreadable is not asked for again: the second read of the same
// stretch fails no read of the server, yet its sectors count again for whoever counts
// now (a file read over them is damaged as well), each sector once however often met.
TEST_F(UnreadableSectors, KnownBadSectorsAreNotReadAgain) {
    const std::string bytes = testsupport::RandomBytes(512 * kUnreadableSector, 12);
    std::string why;
    if (!Serve(bytes, {{64, 8}, {300, 1}}, &why)) GTEST_SKIP() << why;
    std::vector<char> buf(256 * kUnreadableSector);
    ASSERT_EQ(m_io.ReadEx(0, buf.data(), 256 * 512, 512), 256 * 512);
    // A short stretch (one 4 KiB page) costs only its own sectors: the good ones right
    // after it are read, not skipped.
    std::string want = bytes.substr(0, 256 * kUnreadableSector);
    want.replace(64 * kUnreadableSector, 8 * kUnreadableSector, std::string(8 * kUnreadableSector, '\0'));
    EXPECT_TRUE(std::string(buf.data(), buf.size()) == want);
    ASSERT_EQ(m_io.ReadEx(256 * 512, buf.data(), 256 * 512, 512), 256 * 512);
    const EioImage::Counts first = m_served->Reads();
    EXPECT_GT(first.failed, 0u);

    tw::ReadDamage sink;
    tw::ReadDamageScope scope(&sink);
    ASSERT_EQ(m_io.ReadEx(0, buf.data(), 256 * 512, 512), 256 * 512);
    ASSERT_EQ(m_io.ReadEx(256 * 512, buf.data(), 256 * 512, 512), 256 * 512);
    ASSERT_EQ(m_io.ReadEx(0, buf.data(), 256 * 512, 512), 256 * 512);
    EXPECT_EQ(m_served->Reads().failed, first.failed);
    EXPECT_EQ(sink.Sectors(), 9u);
    EXPECT_EQ(sink.Stretches(), 2u);
    // Another reader of the same source knows them too.
    CDiskIO other;
    ASSERT_EQ(other.Open(m_served->path().c_str(), 0), 0);
    ASSERT_EQ(other.ReadEx(300 * 512, buf.data(), 512, 512), -1);
    EXPECT_EQ(m_served->Reads().failed, first.failed);
}

// Reading through a 64 MiB run of unreadable sectors a megabyte at a time, as a scan
// does, the reader soon stops trying every sector and skips ahead: a few hundred reads
// reach the server instead of the hundreds of thousands that sector-by-sector retries
// would make. The good bytes after the run read exactly; skipped sectors are not
// remembered as bad, and the stretch is one stretch.
TEST_F(UnreadableSectors, SkipsAheadOverALongRunOfBadSectors) {
    constexpr unsigned long long kMiB = 1 << 20;
    constexpr unsigned long long kBadFirst = 2 * kMiB / kUnreadableSector, kBadCount = 64 * kMiB / kUnreadableSector;
    std::string bytes(68 * kMiB, '\0');
    const std::string tail = testsupport::RandomBytes(2 * kMiB, 13);
    bytes.replace(66 * kMiB, tail.size(), tail);
    std::string why;
    if (!Serve(bytes, {{kBadFirst, kBadCount}}, &why)) GTEST_SKIP() << why;

    tw::ReadDamage sink;
    tw::ReadDamageScope scope(&sink);
    std::vector<char> buf(kMiB);
    int failedWindows = 0;
    for (unsigned long long at = 0; at < 66 * kMiB; at += kMiB) {
        const int n = m_io.ReadEx(static_cast<long long>(at), buf.data(), kMiB, 512);
        if (n < 0) ++failedWindows;
        else ASSERT_EQ(n, static_cast<int>(kMiB)) << at;
    }
    EXPECT_EQ(failedWindows, 64);
    EXPECT_LT(m_served->Reads().failed, 1000u);
    EXPECT_EQ(sink.Sectors(), kBadCount);
    EXPECT_EQ(sink.Stretches(), 1u);

    // Past the run everything reads, exactly, when asked for there.
    for (unsigned long long at = 67 * kMiB; at > 65 * kMiB; at -= kMiB) {
        ASSERT_EQ(m_io.ReadEx(static_cast<long long>(at), buf.data(), kMiB, 512), static_cast<int>(kMiB));
        EXPECT_EQ(std::string(buf.data(), kMiB), tail.substr(at - 66 * kMiB, kMiB)) << at;
    }
    // The first bad sectors are remembered; a skipped one is tried again when asked for.
    auto known = tw::BadSectors::ForSource(m_served->path());
    EXPECT_TRUE(known->IsKnownBad(static_cast<long long>(kBadFirst * kUnreadableSector)));
    EXPECT_FALSE(known->IsKnownBad(static_cast<long long>(40 * kMiB)));
    const unsigned long long failedBefore = m_served->Reads().failed;
    EXPECT_EQ(m_io.ReadEx(static_cast<long long>(40 * kMiB), buf.data(), 512, 512), -1);
    EXPECT_GT(m_served->Reads().failed, failedBefore);
}

// The memory of a source stays bounded however scattered its bad sectors: past the cap
// the nearest stretches merge, and every sector once known stays known.
TEST(BadSectorMemory, StaysBoundedAndMergesTheNearest) {
    tw::BadSectors bad("test");
    const size_t n = tw::BadSectors::kMaxStretches + 100;
    for (size_t i = 0; i < n; ++i) {
        bad.Failed(static_cast<long long>(i) * 4096, 512);
        bad.Succeeded();
    }
    EXPECT_LE(bad.StretchCount(), tw::BadSectors::kMaxStretches);
    for (size_t i = 0; i < n; ++i) EXPECT_TRUE(bad.IsKnownBad(static_cast<long long>(i) * 4096)) << i;
    // Touching stretches become one.
    tw::BadSectors joined("joined");
    EXPECT_TRUE(joined.Failed(0, 512));
    joined.Succeeded();
    EXPECT_TRUE(joined.Failed(1024, 512));
    joined.Succeeded();
    EXPECT_FALSE(joined.Failed(512, 512));
    EXPECT_EQ(joined.StretchCount(), 1u);
}

}  // namespace
