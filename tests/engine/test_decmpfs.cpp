// The decoders of compressed file content (zlib, LZVN, LZFSE) and the decmpfs layouts,
// on vectors made by tests/fixtures/decmpfs_encoder.py (an encoder written for the tests
// from the format descriptions), and on damaged and hostile input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Disk/ReadDamage.h"
#include "FileSystem/Decmpfs/DecmpfsCodecs.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "TestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Decoder = bool (*)(const unsigned char*, size_t, Bytes&, size_t);

// The macro must expand to a string. It lets the fixture script be found whatever directory the
// tests run in.
std::string SourceRoot() { return FENNICK_SOURCE_DIR; }

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty result and
// no error, so callers see a missing vector as zero bytes.
Bytes Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any name other than "zlib" and "lzvn" selects LZFSE, so a new codec in the script's list needs
// its own line here.
Decoder DecoderFor(const std::string& codec) {
    if (codec == "zlib") return decmpfs::InflateZlib;
    if (codec == "lzvn") return decmpfs::DecodeLzvn;
    return decmpfs::DecodeLzfse;
}

// The script runs once for the whole suite and its files are shared by all tests of the fixture,
// which only read them. If it fails, each test is skipped.
class DecmpfsVectors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir.reset(new testsupport::TempDir());
        // Starts as a failure, so s_made becomes true only when a status of 0 is reported.
        int status = -1;
        testsupport::Run({"python3", SourceRoot() + "/tests/fixtures/decmpfs_encoder.py", s_dir->path()}, &status);
        s_made = status == 0;
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test works on files that were
        // never made.
        if (!s_made) GTEST_SKIP() << "the vector script did not run (python3 missing?)";
    }
    static std::string File(const std::string& name) { return s_dir->file(name); }
    // One vector: the compressed bytes, the decoder for them and the bytes they must decode to.
    struct Vector {
        std::string name;
        Decoder decode;
        Bytes in, out;
    };
    static std::vector<Vector> Vectors() {
        std::vector<Vector> all;
        // Both temporaries from Load live until the end of the full expression, so the pointer
        // stays valid while the string copies the bytes.
        std::istringstream list(std::string(reinterpret_cast<const char*>(Load(File("list")).data()),
                                            Load(File("list")).size()));
        // The list holds pairs of words, a name and a codec; the name leads to its ".in" and
        // ".out" files. Reading stops at the first incomplete pair.
        for (std::string name, codec; list >> name >> codec;)
            all.push_back({name, DecoderFor(codec), Load(File(name + ".in")), Load(File(name + ".out"))});
        return all;
    }

    static std::unique_ptr<testsupport::TempDir> s_dir;
    static bool s_made;
};
std::unique_ptr<testsupport::TempDir> DecmpfsVectors::s_dir;
bool DecmpfsVectors::s_made = false;

TEST_F(DecmpfsVectors, EveryVectorDecodesToItsBytesAndNoFurtherThanTheLimit) {
    const auto all = Vectors();
    // Without this check an empty or shortened list would let the loop pass with little or nothing
    // tested.
    ASSERT_GE(all.size(), 10u);
    for (const auto& v : all) {
        SCOPED_TRACE(v.name);
        Bytes out;
        // The limit equals the exact output size, so filling the output completely must still
        // count as success.
        EXPECT_TRUE(v.decode(v.in.data(), v.in.size(), out, v.out.size()));
        EXPECT_EQ(out, v.out);
        // A limit one short of the output: refused, and nothing written past it.
        Bytes shorter;
        // The subtraction needs a vector with at least one output byte; with none, the limit would
        // wrap to the largest size_t.
        EXPECT_FALSE(v.decode(v.in.data(), v.in.size(), shorter, v.out.size() - 1));
        EXPECT_LE(shorter.size(), v.out.size() - 1);
    }
}

TEST_F(DecmpfsVectors, CutOrAlteredInputFailsWithinTheLimitAndNeverCrashes) {
    // The fixed seed makes the same alterations on every run, so a failure can be repeated.
    std::mt19937 rnd(7);
    for (const auto& v : Vectors()) {
        SCOPED_TRACE(v.name);
        // (An LZVN stream's last seven bytes pad its end-of-stream opcode: cut before it.)
        for (size_t cut : {size_t{0}, size_t{1}, size_t{4}, v.in.size() / 2, v.in.size() - 9}) {
            Bytes out;
            Bytes part(v.in.begin(), v.in.begin() + static_cast<long>(cut));
            EXPECT_FALSE(v.decode(part.data(), part.size(), out, v.out.size())) << "cut at " << cut;
            EXPECT_LE(out.size(), v.out.size());
        }
        // Altered bytes may still decode (to other bytes); they must stay within the limit.
        for (int round = 0; round < 200; ++round) {
            // Each round starts from the intact input, so at most three bytes differ; fewer do if
            // a position repeats or a byte gets its old value.
            Bytes bad = v.in;
            for (int k = 0; k < 3; ++k) bad[rnd() % bad.size()] = static_cast<unsigned char>(rnd());
            Bytes out;
            v.decode(bad.data(), bad.size(), out, v.out.size());
            ASSERT_LE(out.size(), v.out.size());
        }
    }
}

TEST(DecmpfsCodecs, HostileStreamsAreRefused) {
    struct Case {
        const char* what;
        Decoder decode;
        Bytes in;
    };
    // Stores the lowest byte first, as LZFSE block headers do: 1000 (0x3E8) becomes E8 03 00 00.
    auto le32 = [](uint32_t v) {
        return Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                     static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The eight bytes after the first 32 are all that is left for the tables. They hold 64 bits,
    // not even one for each of the 360 frequencies.
    Bytes v2(32 + 8, 0);   // a bvx2 header whose frequency tables run past its end
    std::copy_n("bvx2", 4, v2.begin());
    v2[4] = 10;
    v2[24] = 40;   // header size 40: too small for 360 frequencies
    // In the first row 0x40 asks for one literal and a match at distance 5, but only one byte has
    // been written by then. 0xE1 is one literal and 0xF3 a match that reuses the last distance,
    // which does not exist yet. 0xE5 promises five literals where two follow. The "bvxn" block
    // declares 1000 payload bytes and brings three. The "bvx-" block with one byte is complete,
    // but no closing block follows.
    const std::vector<Case> cases = {
        {"lzvn: match before the output's start", decmpfs::DecodeLzvn, {0x40, 0x05, 'a', 0x06}},
        {"lzvn: previous distance with none yet", decmpfs::DecodeLzvn, {0xE1, 'a', 0xF3, 0x06}},
        {"lzvn: undefined opcode", decmpfs::DecodeLzvn, {0x1E, 0x06}},
        {"lzvn: undefined opcode 0x70", decmpfs::DecodeLzvn, {0x70, 0x06}},
        {"lzvn: operand cut", decmpfs::DecodeLzvn, {0xA0, 0x01}},
        {"lzvn: literals past the input", decmpfs::DecodeLzvn, {0xE5, 'a', 'b'}},
        {"lzvn: no end of stream", decmpfs::DecodeLzvn, {0xE1, 'a'}},
        {"lzfse: unknown block", decmpfs::DecodeLzfse, cat({{'b', 'v', 'x', '9'}, le32(1), {'a'}})},
        {"lzfse: stored size past the input", decmpfs::DecodeLzfse, cat({{'b', 'v', 'x', '-'}, le32(0xFFFFFFF0)})},
        {"lzfse: lzvn payload past the input",
         decmpfs::DecodeLzfse, cat({{'b', 'v', 'x', 'n'}, le32(4), le32(1000), {0xE1, 'a', 0x06}})},
        {"lzfse: no end-of-stream block", decmpfs::DecodeLzfse, cat({{'b', 'v', 'x', '-'}, le32(1), {'a'}})},
        {"lzfse: frequency tables past the header", decmpfs::DecodeLzfse, v2},
        {"zlib: not a zlib stream", decmpfs::InflateZlib, {0x12, 0x34, 0x56}},
    };
    for (const Case& c : cases) {
        Bytes out;
        // The limit is 1 MiB, so the short LZVN streams cannot be refused merely for reaching it.
        // Output written before the failure is allowed, as only its size is checked.
        EXPECT_FALSE(c.decode(c.in.data(), c.in.size(), out, 1 << 20)) << c.what;
        EXPECT_LE(out.size(), 1u << 20);
    }
}

TEST(DecmpfsCodecs, ABombStopsAtTheLimit) {
    // 16 MiB of zeros compresses to about 16 KiB; a limit of 100 KiB must stop it there.
    const Bytes zeros(16u << 20, 0);
    // compress2 reads length as the room in the buffer and sets it to the bytes written, hence the
    // resize before decoding.
    uLongf length = compressBound(zeros.size());
    Bytes bomb(length);
    ASSERT_EQ(compress2(bomb.data(), &length, zeros.data(), zeros.size(), 9), Z_OK);
    bomb.resize(length);
    Bytes out;
    EXPECT_FALSE(decmpfs::InflateZlib(bomb.data(), bomb.size(), out, 100 << 10));
    EXPECT_LE(out.size(), 100u << 10);
    // The size alone would not reveal a buffer grown far past the limit, so the memory reserved is
    // bounded too.
    EXPECT_LT(out.capacity(), 1u << 20);
}

// Reads a whole compressed file in pieces of an awkward size.
Bytes ReadInPieces(decmpfs::CDecmpfsFile& file, size_t piece) {
    Bytes all;
    Bytes buf(piece);
    // Advances by what was really read: for 100000 bytes and pieces of 40000, reads start at 0,
    // 40000 and 80000.
    for (uint64_t at = 0; at < file.Size();) {
        size_t got = 0;
        // A failed read ends the loop and the bytes so far are returned, so callers notice by the
        // length. The check for zero prevents an endless loop.
        if (!file.Read(buf.data(), buf.size(), at, got) || got == 0) break;
        all.insert(all.end(), buf.begin(), buf.begin() + static_cast<long>(got));
        at += got;
    }
    return all;
}

TEST_F(DecmpfsVectors, EveryLayoutReadsBackItsFile) {
    const Bytes inlineText = Load(File("inline.out")), forkText = Load(File("fork.out"));
    for (int type : {3, 7, 9, 11, 4, 8, 10, 12}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const bool fork = decmpfs::UsesFork(static_cast<uint32_t>(type));
        std::unique_ptr<decmpfs::IForkSource> source;
        // For the inline types source stays null, since their data lies in the attribute itself.
        if (fork) source.reset(new decmpfs::CMemoryFork(Load(File("fork" + std::to_string(type)))));
        decmpfs::CDecmpfsFile file(Load(File("attr" + std::to_string(type))), std::move(source));
        ASSERT_TRUE(file.Usable()) << file.Problem();
        const Bytes& expect = fork ? forkText : inlineText;
        EXPECT_EQ(file.Size(), expect.size());
        EXPECT_TRUE(file.Verify()) << file.Problem();
        // Pieces of 40000 do not line up with the 65536-byte chunks: the second one runs from
        // 40000 to 80000 and has to be put together from two chunks when the file is that long.
        EXPECT_EQ(ReadInPieces(file, 40000), expect);
        // A read from the middle of a later chunk.
        Bytes part(100);
        size_t got = 0;
        // Leaves 50 bytes after the 100 read, so the end of the file is not involved. The expected
        // content must have at least 150 bytes.
        const uint64_t at = expect.size() - 150;
        ASSERT_TRUE(file.Read(part.data(), part.size(), at, got));
        EXPECT_EQ(Bytes(expect.begin() + static_cast<long>(at), expect.begin() + static_cast<long>(at) + 100), part);
    }
}

TEST_F(DecmpfsVectors, DamagedLayoutsAreReportedNotRead) {
    // Takes attr by value, so the loaded original stays intact for other cases. The size goes into
    // bytes 8 to 15, lowest first: 7000 (0x1B58) is stored as 58 1B and six zeros.
    auto withSize = [](Bytes attr, uint64_t size) {
        for (int i = 0; i < 8; ++i) attr[8 + i] = static_cast<unsigned char>(size >> (8 * i));
        return attr;
    };
    const Bytes attr4 = Load(File("attr4")), fork4 = Load(File("fork4"));
    const Bytes attr8 = Load(File("attr8")), fork8 = Load(File("fork8"));
    const Bytes attr3 = Load(File("attr3"));
    Bytes badMagic = attr3;
    badMagic[0] = 'x';
    Bytes unknown = attr3;
    unknown[4] = 99;
    Bytes wildTable = fork8;   // the second chunk's end offset points past the fork
    // These are the low three bytes of the third four-byte offset, which becomes at least
    // 16777215. The first two offsets, which bound the first chunk, are untouched, so Probe still
    // succeeds.
    wildTable[8] = wildTable[9] = wildTable[10] = 0xFF;
    struct Case {
        const char* what;
        Bytes attr;
        Bytes fork;   // empty: none
        bool usable;  // the layout passes the first checks; a chunk fails later
        bool probe;   // the first chunk decodes (what a scan checks)
    };
    // A size of 1 << 40 would need 16777216 chunks of 65536 bytes, which the table can contradict
    // before anything is decoded. The inline sizes 7000 and 5000 lie on either side of the real
    // one, which shows only on decoding. Cutting the fork at 5000 bytes leaves the table readable
    // but not the first chunk, so the file is usable and Probe fails.
    const std::vector<Case> cases = {
        {"no magic", badMagic, {}, false, false},
        {"unknown type", unknown, {}, false, false},
        {"fork type without a fork", attr8, {}, false, false},
        {"inline size declared huge", withSize(attr3, 1ull << 40), {}, false, false},
        {"inline size larger than the data", withSize(attr3, 7000), {}, true, false},
        {"inline size smaller than the data", withSize(attr3, 5000), {}, true, false},
        {"fork: declared size needs more chunks than the table has", withSize(attr8, 1ull << 40), fork8, false, false},
        {"zlib fork: block count does not match the size", withSize(attr4, 70000), fork4, false, false},
        {"fork: second chunk runs past the fork", attr8, wildTable, true, true},
        {"fork cut short", attr8, Bytes(fork8.begin(), fork8.begin() + 5000), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<decmpfs::IForkSource> source;
        // An empty fork leaves source null, which is how the row with a fork type but no fork is
        // built.
        if (!c.fork.empty()) source.reset(new decmpfs::CMemoryFork(c.fork));
        decmpfs::CDecmpfsFile file(c.attr, std::move(source));
        EXPECT_EQ(file.Usable(), c.usable) << file.Problem();
        EXPECT_EQ(file.Probe(), c.probe) << file.Problem();
        EXPECT_FALSE(file.Verify());
        EXPECT_FALSE(file.Problem().empty());
        // Never more than the declared size, and never past a chunk that fails.
        const Bytes all = ReadInPieces(file, 65536);
        // A file that reports size 0 is compared with 1, so nothing at all may be read from it;
        // otherwise at least one byte must be missing.
        EXPECT_LT(all.size(), std::max<uint64_t>(file.Size(), 1));
    }
}

// A fork whose reads that touch one byte are counted as unreadable by the reader (the
// bytes themselves still come back, as zeros would: only the count tells).
class CountedFork : public decmpfs::IForkSource {
public:
    CountedFork(Bytes bytes, uint64_t bad) : m_fork(std::move(bytes)), m_bad(bad) {}
    uint64_t Size() const override { return m_fork.Size(); }
    bool Read(uint64_t offset, unsigned char* out, size_t length) override {
        // The read covers offset up to, but not including, offset + length: with the bad byte at
        // 900, a read of 100 bytes at 800 does not touch it. The read still returns its normal
        // result, so only the note can make the chunk fail.
        if (offset <= m_bad && m_bad < offset + length) tw::NoteUnreadable(this, static_cast<long long>(m_bad), static_cast<long long>(m_bad) + 512);
        return m_fork.Read(offset, out, length);
    }

private:
    decmpfs::CMemoryFork m_fork;
    uint64_t m_bad;
};

TEST_F(DecmpfsVectors, AChunkReadOverUnreadableSectorsFailsAndTheNextOneReads) {
    const Bytes expect = Load(File("fork.out"));
    // More than two full chunks are needed so that the first, the second and the last are three
    // different ones.
    ASSERT_GT(expect.size(), 2u * 65536);
    for (int type : {4, 8, 10, 12}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Bytes fork = Load(File("fork" + std::to_string(type)));
        // The bad byte lies 100 bytes before the fork's end, so the fixture's last chunk must be
        // stored in enough bytes to reach it.
        decmpfs::CDecmpfsFile file(Load(File("attr" + std::to_string(type))),
                                   std::unique_ptr<decmpfs::IForkSource>(new CountedFork(fork, fork.size() - 100)));
        Bytes chunk(65536);
        size_t got = 0;
        ASSERT_TRUE(file.Read(chunk.data(), chunk.size(), 0, got));
        EXPECT_EQ(Bytes(expect.begin(), expect.begin() + 65536), chunk);
        // The last chunk's stored bytes hold the counted one.
        const uint64_t last = (expect.size() - 1) / 65536 * 65536;
        // The start is rounded down from the last byte: for 150000 bytes, 149999 / 65536 is 2, so
        // the chunk begins at 131072. Using size - 1 keeps an exact multiple from pointing past
        // the end.
        EXPECT_FALSE(file.Read(chunk.data(), chunk.size(), last, got));
        // The failure belongs to one chunk, not to the file, so a chunk not read before must still
        // come back whole.
        EXPECT_TRUE(file.Usable());
        ASSERT_TRUE(file.Read(chunk.data(), chunk.size(), 65536, got));
        EXPECT_EQ(Bytes(expect.begin() + 65536, expect.begin() + 131072), chunk);
    }
}

}  // namespace
