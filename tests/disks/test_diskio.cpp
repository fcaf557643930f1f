// The device reader against files and loop devices, compared byte for byte with dd,
// and the kernel-driver loader that never loads.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "DiskIO.h"
#include "DriverManager.h"
#include "Disks.h"
#include "TestSupport.h"

namespace {

using testsupport::Run;

// 16 whole read units and 1,000 bytes more: the last unit is not whole.
constexpr long long kFileSize = 16 * 4096 + 1000;

// What dd reads from path at off for len bytes.
std::string DdRead(const std::string& path, long long off, long long len) {
    int status = -1;
    std::string out = Run({"dd", "if=" + path, "iflag=skip_bytes,count_bytes",
                           "skip=" + std::to_string(off), "count=" + std::to_string(len),
                           "status=none"},
                          &status);
    EXPECT_EQ(status, 0) << "dd at " << off << " for " << len;
    return out;
}

struct Span {
    long long off;
    long long len;
};

// Offsets and lengths against a source of the given size: aligned, unaligned, crossing
// unit borders, running past the end, at the end.
std::vector<Span> SpansFor(long long size) {
    return {{0, 1},           {1, 511},          {511, 2},          {4095, 2},
            {4096, 4096},     {4097, 10},        {0, 10000},        {1000, 10000},
            {12345, 6789},    {size - 4096, 4096}, {size - 5000, 3000}, {size - 2000, 5000},
            {size - 1, 1},    {size - 1, 100},   {size, 10},
            // Aligned starts whose last piece is not a whole sector or unit, also where
            // the source ends inside that piece.
            {4096, 4796},     {8192, 1537},      {size - size % 4096 - 4096, 5396},
            {size - size % 4096 - 4096, 9000}};
}

// What ReadEx answers at off: -1 when the unit holding off is not wholly inside the
// source, else what dd delivers.
long long ExpectedReadEx(long long size, long long off, long long dd) {
    const long long unit = 4096;
    return (off - off % unit) + unit > size ? -1 : dd;
}

// Checks ReadEx and Seek + Read of every span against dd on the same source.
void CompareWithDd(CDiskIO& io, const std::string& source, long long size) {
    for (const Span& s : SpansFor(size)) {
        SCOPED_TRACE("offset " + std::to_string(s.off) + " length " + std::to_string(s.len));
        std::string want = DdRead(source, s.off, s.len);
        std::string got(static_cast<size_t>(s.len), '\0');

        int n = io.ReadEx(s.off, &got[0], static_cast<unsigned>(s.len), 512);
        long long expect = ExpectedReadEx(size, s.off, static_cast<long long>(want.size()));
        ASSERT_EQ(n, expect);
        if (n > 0) {
            EXPECT_EQ(got.substr(0, n), want);
        }

        for (int sector : {512, 4096}) {
            SCOPED_TRACE("Seek sector size " + std::to_string(sector));
            std::string seq(static_cast<size_t>(s.len), '\0');
            ASSERT_EQ(io.Seek(s.off, SEEK_SET, sector), s.off);
            int m = io.Read(&seq[0], static_cast<unsigned>(s.len), 512);
            ASSERT_EQ(m, static_cast<int>(want.size()));
            EXPECT_EQ(seq.substr(0, m), want);
        }
    }
}

class DiskIOFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = testsupport::RandomBytes(kFileSize, 104);
        m_path = m_dir.file("source.img");
        testsupport::WriteFile(m_path, m_data);
        ASSERT_EQ(m_io.Open(m_path.c_str(), 2), 0);
    }

    std::string Bytes(long long off, long long len) const { return m_data.substr(off, len); }

    testsupport::TempDir m_dir;
    std::string m_data, m_path;
    CDiskIO m_io;
};

TEST_F(DiskIOFileTest, ReadExReadsWholeUnitsAndCopiesThePartAskedFor) {
    EXPECT_EQ(m_io.GetReadUnit(), 4096u);
    EXPECT_EQ(m_io.GetPath(), m_path);
    std::string buf(10000, '\0');

    EXPECT_EQ(m_io.ReadEx(4097, &buf[0], 10, 512), 10);
    EXPECT_EQ(buf.substr(0, 10), Bytes(4097, 10));

    EXPECT_EQ(m_io.ReadEx(0, &buf[0], 10000, 512), 10000);
    EXPECT_EQ(buf, Bytes(0, 10000));

    // The unit at 65,536 holds only 1,000 bytes: not even its first byte is delivered.
    EXPECT_EQ(m_io.ReadEx(65600, &buf[0], 10, 512), -1);
    EXPECT_EQ(m_io.ReadEx(65536, &buf[0], 1, 512), -1);

    // A whole first unit, then the end: what arrived.
    const long long off = 61440 + 100;
    EXPECT_EQ(m_io.ReadEx(off, &buf[0], 8000, 512), kFileSize - off);
    EXPECT_EQ(buf.substr(0, kFileSize - off), Bytes(off, kFileSize - off));

    // The sector helpers count in sectors and answer bytes.
    EXPECT_EQ(m_io.ReadSector(9, &buf[0], 3, 512), 1536);
    EXPECT_EQ(buf.substr(0, 1536), Bytes(9 * 512, 1536));
    EXPECT_EQ(m_io.ReadData(3, &buf[0], 777, 1000), 777);
    EXPECT_EQ(buf.substr(0, 777), Bytes(3000, 777));
}

TEST_F(DiskIOFileTest, SeekKeepsTheRemainderAndReadSkipsIt) {
    std::string buf(100, '\0');
    EXPECT_EQ(m_io.Seek(1000, SEEK_SET, 512), 1000);
    EXPECT_EQ(m_io.GetSeekRemainder(), 488);
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 100);
    EXPECT_EQ(buf, Bytes(1000, 100));
    // The next Read goes on where this one stopped.
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 100);
    EXPECT_EQ(buf, Bytes(1100, 100));

    EXPECT_EQ(m_io.Seek(5000, SEEK_SET, 4096), 5000);
    EXPECT_EQ(m_io.GetSeekRemainder(), 5000 - 4096);
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 100);
    EXPECT_EQ(buf, Bytes(5000, 100));

    // Near the end only what exists is counted and copied; at the end nothing.
    buf.assign(100, 'x');
    EXPECT_EQ(m_io.Seek(kFileSize - 30, SEEK_SET, 512), kFileSize - 30);
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 30);
    EXPECT_EQ(buf.substr(0, 30), Bytes(kFileSize - 30, 30));
    EXPECT_EQ(buf.substr(30), std::string(70, 'x'));
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 0);
    EXPECT_EQ(m_io.Seek(kFileSize + 300, SEEK_SET, 512), kFileSize + 300);
    EXPECT_EQ(m_io.Read(&buf[0], 100, 512), 0);
    EXPECT_EQ(buf.substr(30), std::string(70, 'x'));
}

// One Seek, then Read after Read in pieces of one size: each goes on where the last one
// stopped, whether it ended inside a sector or on a boundary, and the pieces together are
// the source from the sought offset to its end; at the end Read answers 0.
TEST_F(DiskIOFileTest, SuccessiveReadsGoOnWhereTheLastStopped) {
    struct Case {
        long long offset;
        unsigned piece;
        int seekSector;
        unsigned readSector;
    } cases[] = {
        {0, 4096, 512, 512},          // whole units, no remainder ever
        {1000, 100, 512, 512},        // small pieces inside sectors
        {1000, 4096, 512, 512},       // whole-unit pieces off a boundary
        {5000, 1500, 4096, 4096},     // 4 KiB sectors, pieces of no whole sector
        {512, 3000, 512, 4096},       // rounding to larger sectors than Seek's
        {4096, 65536, 512, 512},      // one piece past the end
        {kFileSize - 700, 512, 512, 512},
        {7, 40000, 4096, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " pieces of " + std::to_string(c.piece) + " sectors " +
                     std::to_string(c.seekSector) + "/" + std::to_string(c.readSector));
        ASSERT_EQ(m_io.Seek(c.offset, SEEK_SET, c.seekSector), c.offset);
        std::string all, piece(c.piece, '\0');
        for (int reads = 0; reads < 1000; ++reads) {
            const long long left = kFileSize - c.offset - static_cast<long long>(all.size());
            const int n = m_io.Read(&piece[0], c.piece, c.readSector);
            ASSERT_EQ(n, left < c.piece ? left : c.piece);
            if (n == 0) break;
            all.append(piece, 0, static_cast<size_t>(n));
        }
        EXPECT_TRUE(all == m_data.substr(static_cast<size_t>(c.offset)));
        EXPECT_EQ(m_io.Read(&piece[0], c.piece, c.readSector), 0);
    }
}

TEST_F(DiskIOFileTest, BaseOffsetMovesEveryRead) {
    m_io.SetDiskBaseOffset(5000);
    std::string buf(300, '\0');
    EXPECT_EQ(m_io.ReadEx(100, &buf[0], 300, 512), 300);
    EXPECT_EQ(buf, Bytes(5100, 300));
    EXPECT_EQ(m_io.Seek(100, SEEK_SET, 512), 5100);
    EXPECT_EQ(m_io.Read(&buf[0], 300, 512), 300);
    EXPECT_EQ(buf, Bytes(5100, 300));
    EXPECT_EQ(m_io.ReadSector(1, &buf[0], 0, 512), 0);
}

TEST_F(DiskIOFileTest, BufSizeOnlyWhileOpen) {
    EXPECT_EQ(m_io.GetDiskIOBufSize(), 512);
    m_io.SetDiskIOBufSize(4096);
    EXPECT_EQ(m_io.GetDiskIOBufSize(), 4096);
    EXPECT_EQ(m_io.Close(), 0);
    EXPECT_FALSE(m_io.IsOpen());
    EXPECT_EQ(m_io.GetDiskIOBufSize(), -1);
    CDiskIO fresh;
    EXPECT_EQ(fresh.GetDiskIOBufSize(), -1);
}

TEST_F(DiskIOFileTest, RefusesWrappingOffsetsHugeSizesAndWrites) {
    std::string buf(4096, '\0');
    // Counts that an int cannot answer, offsets that would wrap or go negative.
    EXPECT_EQ(m_io.ReadEx(0, &buf[0], 0x80000000u, 512), -1);
    EXPECT_EQ(m_io.Read(&buf[0], 0xFFFFFFFFu, 512), -1);
    EXPECT_EQ(m_io.ReadData(0, &buf[0], -1, 512), -1);
    EXPECT_EQ(m_io.ReadData(0, &buf[0], 1ll << 40, 512), -1);
    EXPECT_EQ(m_io.ReadData(LLONG_MAX / 2, &buf[0], 512, 512), -1);
    EXPECT_EQ(m_io.ReadSector(ULLONG_MAX / 2, &buf[0], 1, 512), -1);
    EXPECT_EQ(m_io.ReadSector(0, &buf[0], 0x800000u, 512), -1);
    EXPECT_EQ(m_io.ReadEx(-1, &buf[0], 10, 512), -1);
    EXPECT_EQ(m_io.ReadEx(LLONG_MAX - 10, &buf[0], 10, 512), -1);
    EXPECT_EQ(m_io.ReadEx(0, nullptr, 10, 512), -1);
    m_io.SetDiskBaseOffset(LLONG_MAX - 10);
    EXPECT_EQ(m_io.ReadEx(100, &buf[0], 10, 512), -1);
    EXPECT_EQ(m_io.Seek(100, SEEK_SET, 512), -1);
    m_io.SetDiskBaseOffset(0);
    EXPECT_EQ(m_io.ReadEx(0, &buf[0], 4096, 512), 4096);

    EXPECT_EQ(m_io.Write(buf.data(), 512, 512), -1);
    EXPECT_EQ(m_io.WriteSector(0, buf.data(), 1, 512), -1);
    std::string zeros(512, '\0');
    EXPECT_EQ(m_io.Write(zeros.data(), 512, 512), -1);
    EXPECT_EQ(testsupport::ReadFile(m_path), m_data);
}

TEST_F(DiskIOFileTest, MatchesDd) {
    CompareWithDd(m_io, m_path, kFileSize);
}

// ReadEx holds the reader for its whole run: another user's Seek + Read never tears it.
TEST_F(DiskIOFileTest, ConcurrentUsersGetTheirOwnBytes) {
    std::atomic<int> bad{0};
    auto positioned = [&](unsigned seed) {
        std::string buf(700, '\0');
        for (unsigned i = 0; i < 1500; ++i) {
            long long off = (seed * 7919 + i * 104729) % (60000);
            if (m_io.ReadEx(off, &buf[0], 700, 512) != 700 || buf != Bytes(off, 700)) ++bad;
        }
    };
    auto sequential = [&]() {
        std::string buf(300, '\0');
        for (unsigned i = 0; i < 1500; ++i) {
            m_io.Seek((i * 3331) % 60000, SEEK_SET, 512);
            m_io.Read(&buf[0], 300, 512);
        }
    };
    std::thread a(positioned, 1), b(positioned, 2), c(sequential);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(DiskIOTest, FailedOpenLeavesTheReaderClosed) {
    testsupport::TempDir dir;
    std::string good = dir.file("good.img");
    testsupport::WriteFile(good, testsupport::RandomBytes(8192, 7));

    // Missing files, a path too short for a driver key, an unknown disk, a folder.
    for (std::string path : {dir.file("missing.img"), std::string("abc"), std::string(""),
                             std::string("/dev/rdisk999"), dir.path()}) {
        SCOPED_TRACE(path);
        CDiskIO io;
        // Open first with a good file: the failed open must not leave it readable.
        ASSERT_EQ(io.Open(good.c_str(), 0), 0);
        EXPECT_EQ(io.Open(path.c_str(), 0), -1);
        EXPECT_FALSE(io.IsOpen());
        char buf[512];
        EXPECT_EQ(io.ReadEx(0, buf, 512, 512), -1);
        EXPECT_EQ(io.Seek(0, SEEK_SET, 512), -1);
        EXPECT_EQ(io.Read(buf, 512, 512), -1);
        EXPECT_EQ(io.ReadSector(0, buf, 1, 512), -1);
        EXPECT_EQ(io.GetDiskIOBufSize(), -1);
        EXPECT_EQ(io.Close(), 0);
    }
    CDiskIO io;
    EXPECT_EQ(io.Open(nullptr, 0), -1);
    EXPECT_FALSE(io.IsOpen());
    // Release frees a reader made with new.
    CDiskIO* heap = new CDiskIO;
    EXPECT_EQ(heap->Open(good.c_str(), 0), 0);
    heap->Release();
}

// The same table against real block devices, with 512- and 4096-byte sectors.
class DiskIOLoopTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(DiskIOLoopTest, MatchesDdOnTheDevice) {
    std::string why = testsupport::LoopDevicesUnusableReason();
    if (!why.empty()) GTEST_SKIP() << why;
    testsupport::TempDir dir;
    std::string img = dir.file("loop.img");
    // With 512-byte sectors the device ends inside its last read unit.
    const long long imageSize = 40 * 4096 + (GetParam() == 512 ? 1536 : 0);
    testsupport::WriteFile(img, testsupport::RandomBytes(imageSize, 33));
    testsupport::LoopDevice loop(img, GetParam());
    ASSERT_TRUE(loop.ok());
    const long long size = static_cast<long long>(testsupport::ReadFile(loop.node()).size());
    ASSERT_EQ(size, imageSize);

    CDiskIO io;
    ASSERT_EQ(io.Open(loop.node().c_str(), 0), 0);
    EXPECT_EQ(io.GetReadUnit(), 4096u);
    CompareWithDd(io, loop.node(), size);
    // A block device refuses a position past its end.
    char buf[10];
    EXPECT_EQ(io.ReadEx(size + 4096, buf, 10, 512), -1);
    long long pos = io.Seek(size + 4096, SEEK_SET, 512);
    if (pos != -1) {
        EXPECT_EQ(io.Read(buf, 10, 512), 0);
    }

    // Through its engine name, when the machine's unit table lists it.
    platform::DiskProvider& disks = platform::Disks();
    for (int unit : disks.WholeDiskUnits()) {
        std::string bsd = "disk" + std::to_string(unit);
        if (disks.DeviceNode(bsd) != loop.node()) continue;
        std::string raw = "/dev/r" + bsd;
        CDiskIO named;
        ASSERT_EQ(named.Open(raw.c_str(), 0), 0) << raw;
        EXPECT_EQ(named.GetPath(), raw);
        std::string buf(5000, '\0');
        EXPECT_EQ(named.ReadEx(1234, &buf[0], 5000, 512), 5000);
        EXPECT_EQ(buf, DdRead(loop.node(), 1234, 5000));
    }
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, DiskIOLoopTest, ::testing::Values(512u, 4096u));

TEST(DriverManagerTest, PartitionsShareTheirDisksReader) {
    CDriverManager* disk = CDriverManager::GetInstance("/dev/rdisk2");
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(CDriverManager::GetInstance("/dev/rdisk2s1"), disk);
    EXPECT_EQ(CDriverManager::GetInstance("/dev/rdisk2s10"), disk);
    CDriverManager* p100 = CDriverManager::GetInstance("/dev/rdisk2s100");
    ASSERT_NE(p100, nullptr);
    EXPECT_NE(p100, disk);
    EXPECT_EQ(CDriverManager::GetInstance("/dev/rdisk2s100"), p100);
    EXPECT_NE(CDriverManager::GetInstance("/dev/rdisk3"), disk);
    EXPECT_EQ(CDriverManager::GetInstance("abc"), nullptr);
    EXPECT_EQ(CDriverManager::GetInstance(""), nullptr);
    EXPECT_EQ(CDriverManager::GetInstance(nullptr), nullptr);
    EXPECT_EQ(CDriverManager::DeviceKey("/dev/rdisk2s1"), "/dev/rdisk2");
    EXPECT_EQ(CDriverManager::DeviceKey("/dev/rdisk2s"), "/dev/rdisk2s");
    EXPECT_EQ(CDriverManager::DeviceKey("/dev/rdisk12"), "/dev/rdisk12");

    // Many threads asking at once get one reader per key.
    std::vector<std::thread> threads;
    std::vector<CDriverManager*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = CDriverManager::GetInstance("/dev/rdisk77s2"); });
    for (auto& t : threads) t.join();
    for (CDriverManager* d : seen) EXPECT_EQ(d, seen[0]);
}

TEST(DriverManagerTest, NothingLoadsOrConnects) {
    EXPECT_FALSE(CDriverManager::LoadDriver());
    EXPECT_FALSE(CDriverManager::UnloadDriver());
    KextManager* kext = KextManager::share();
    EXPECT_EQ(kext, KextManager::share());
    EXPECT_FALSE(kext->loadKext());
    EXPECT_FALSE(kext->isKextLoad());
    EXPECT_EQ(kext->kextName(), "ostrel_driver.kext");
    EXPECT_EQ(kext->bundleID(), "com.ostrel.driver");
    EXPECT_EQ(kext->kextPath().rfind("/etc/", 0), 0u);

    CDriverManager* d = CDriverManager::GetInstance("/dev/rdisk5");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->OpenDevice());
    EXPECT_FALSE(d->IsConnected());
    char buf[512];
    EXPECT_EQ(d->ReadData(0, buf, sizeof(buf)), 0);
}

}  // namespace
