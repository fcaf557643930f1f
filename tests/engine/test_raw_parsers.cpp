// The analyser of the raw scan and the picture parsers. Pictures come from ImageMagick
// (and exiftool for the maker's name of a TIFF) where those are installed; CRW, RAF, MRW,
// WMF and XCF have no writer here, so their files are hand-made headers following the
// published layouts, as are the small JPEG and TIFF files whose exact shape a test needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "ImageParsers.h"
#include "RawParserFactory.h"
#include "Configer.h"
#include "TestSupport.h"

using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

const std::string kLimits = FENNICK_SOURCE_DIR "/resources/fileInfor.ini";

// ---- byte building ----------------------------------------------------------------------

void PutBE16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v);
}
void PutBE32(std::string& s, size_t at, uint32_t v) {
    PutBE16(s, at, v >> 16);
    PutBE16(s, at + 2, v & 0xFFFF);
}
void PutLE16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v);
    s[at + 1] = static_cast<char>(v >> 8);
}
void PutLE32(std::string& s, size_t at, uint32_t v) {
    PutLE16(s, at, v & 0xFFFF);
    PutLE16(s, at + 2, v >> 16);
}

// A baseline JPEG of exactly `size` bytes (at least 40): SOI, APP0, SOS, scan data of 0x55
// and EOI. `scanAt` places bytes inside the scan data at a given file offset.
std::string MakeJpeg(size_t size, std::vector<std::pair<size_t, std::string>> scanAt = {}) {
    std::string j = "\xFF\xD8\xFF\xE0";
    j += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    j += std::string(size - j.size() - 2, '\x55');
    j += "\xFF\xD9";
    for (auto& piece : scanAt)
        j.replace(piece.first, piece.second.size(), piece.second);
    return j;
}

// A small TIFF: one directory with the maker's name and one strip. With the directory
// at the end, the strip comes first.
std::string MakeTiff(bool bigEndian, const std::string& make, uint32_t stripBytes,
                     bool directoryAtEnd = false) {
    auto put16 = bigEndian ? PutBE16 : PutLE16;
    auto put32 = bigEndian ? PutBE32 : PutLE32;
    const uint32_t entries = 3;
    const uint32_t dirBytes = 2 + 12 * entries + 4;
    const uint32_t makeBytes = static_cast<uint32_t>(make.size() + 1);
    const uint32_t dir = directoryAtEnd ? 8 + stripBytes : 8;
    const uint32_t text = dir + dirBytes;
    const uint32_t strip = directoryAtEnd ? 8 : text + makeBytes;
    const uint32_t total = directoryAtEnd ? text + makeBytes : strip + stripBytes;
    std::string t(total, '\x11');
    t.replace(0, 2, bigEndian ? "MM" : "II");
    put16(t, 2, 42);
    put32(t, 4, dir);
    put16(t, dir, entries);
    const uint32_t values[3][4] = {{271, 2, makeBytes, text},
                                   {273, 4, 1, strip},
                                   {279, 4, 1, stripBytes}};
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t at = dir + 2 + 12 * i;
        put16(t, at, values[i][0]);
        put16(t, at + 2, values[i][1]);
        put32(t, at + 4, values[i][2]);
        put32(t, at + 8, values[i][3]);
    }
    put32(t, dir + 2 + 12 * entries, 0);
    t.replace(text, makeBytes, make + std::string(1, '\0'));
    return t;
}

// The same with a second directory (a second page) linked after the strip.
std::string MakeTwoPageTiff() {
    std::string t = MakeTiff(false, "Canon", 200);
    const uint32_t second = static_cast<uint32_t>(t.size());
    PutLE32(t, 8 + 2 + 36, second);
    std::string dir(18, '\0');
    PutLE16(dir, 0, 1);
    PutLE16(dir, 2, 256);   // image width
    PutLE16(dir, 4, 3);
    PutLE32(dir, 6, 1);
    PutLE32(dir, 10, 16);
    return t + dir;
}

std::string MakePng(int chunks, int badCrcChunk = -1) {
    auto crc = [](const std::string& s) {
        return CPNGCRCAlgorithm::Compute(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    std::string png = "\x89PNG\r\n\x1A\n";
    auto chunk = [&](const std::string& type, const std::string& body, bool bad) {
        std::string c(4, '\0');
        PutBE32(c, 0, static_cast<uint32_t>(body.size()));
        c += type + body + std::string(4, '\0');
        PutBE32(c, c.size() - 4, crc(type + body) ^ (bad ? 1u : 0u));
        png += c;
    };
    chunk("IHDR", std::string("\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00", 13), badCrcChunk == 0);
    for (int i = 1; i < chunks - 1; ++i)
        chunk("IDAT", std::string(100 + i, static_cast<char>(i)), badCrcChunk == i);
    chunk("IEND", "", badCrcChunk == chunks - 1);
    return png;
}

// ---- hand-made headers of the formats without a writer here -------------------------

// Header, empty colour data, 12 bytes of image resources, no layers, then the merged
// image: raw (size channels x height x width x depth / 8, zeros) or run-length (row byte
// counts of 3, then the rows).
std::string MakePsd(uint32_t channels, uint32_t height, uint32_t width, uint32_t depth,
                    uint32_t version = 1, bool rle = false) {
    std::string h("8BPS", 4);
    h += std::string(22, '\0');
    PutBE16(h, 4, version);
    PutBE16(h, 12, channels);
    PutBE32(h, 14, height);
    PutBE32(h, 18, width);
    PutBE16(h, 22, depth);
    PutBE16(h, 24, 3);
    std::string sections(4 + 4 + 12 + 4 + 2, '\0');
    PutBE32(sections, 4, 12);
    sections.replace(8, 12, std::string("8BIM\x03\xED\0\0\0\0\0\0", 12));
    PutBE16(sections, 24, rle ? 1 : 0);
    const size_t rows = static_cast<size_t>(channels) * height;
    if (rle) {
        std::string counts(2 * rows, '\0');
        for (size_t r = 0; r < rows; ++r) PutBE16(counts, 2 * r, 3);
        return h + sections + counts + std::string(3 * rows, '\x22') + std::string(100, '\x7F');
    }
    const size_t pixels = static_cast<size_t>(channels) * height * width * depth / 8;
    return h + sections + std::string(depth > 0 && depth <= 64 ? pixels : 0, '\0') + std::string(100, '\x7F');
}

// A CRW with its end record at `endRecord`: tag 300A, then size + offset = table offset.
std::string MakeCrw(size_t endRecord, bool heap = true, bool sumsUp = true) {
    std::string c = std::string("II\x1A\x00\x00\x00", 6) + (heap ? "HEAPCCDR" : "HEAPXXXX");
    c += std::string(endRecord + 14 - c.size() + 100, '\x01');
    c.replace(endRecord, 2, "\x0A\x30");
    PutLE32(c, endRecord + 2, 1000);
    PutLE32(c, endRecord + 6, 234);
    PutLE32(c, endRecord + 10, sumsUp ? 1234 : 1235);
    return c;
}

std::string MakeRaf(uint32_t o1, uint32_t l1, uint32_t o2, uint32_t l2, uint32_t o3, uint32_t l3,
                    const char* version = "0201") {
    std::string r = "FUJIFILMCCD-RAW ";
    r += version;
    r += std::string(108 - r.size(), '\0');
    const uint32_t pairs[6] = {o1, l1, o2, l2, o3, l3};
    for (int i = 0; i < 6; ++i)
        PutBE32(r, 84 + 4 * i, pairs[i]);
    return r + std::string(400, '\x33');
}

std::string MakeMrw(uint32_t blockLength, uint32_t height, uint32_t width, int bits, int pixel) {
    std::string m("\x00MRM", 4);
    m += std::string(30, '\0');
    m.replace(8, 4, std::string("\x00PRD", 4));
    PutBE32(m, 4, blockLength);
    PutBE16(m, 24, height);
    PutBE16(m, 26, width);
    m[32] = static_cast<char>(bits);
    m[33] = static_cast<char>(pixel);
    return m + std::string(500, '\x44');
}

std::string MakeWmf(uint32_t words, bool goodChecksum = true, uint32_t headerWords = 9) {
    std::string w(40, '\0');
    PutLE32(w, 0, 0x9AC6CDD7);
    PutLE16(w, 10, 640);   // bounding box right
    PutLE16(w, 12, 480);   // bounding box bottom
    PutLE16(w, 14, 1440);  // units per inch
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<uint16_t>(static_cast<unsigned char>(w[2 * i]) |
                                     (static_cast<unsigned char>(w[2 * i + 1]) << 8));
    PutLE16(w, 20, goodChecksum ? sum : sum ^ 1);
    PutLE16(w, 22, 1);
    PutLE16(w, 24, headerWords);
    PutLE16(w, 26, 0x300);
    PutLE32(w, 28, words);
    return w + std::string(words * 2 + 22 > 40 ? words * 2 + 22 - 40 : 0, '\x03');
}

std::string MakeXcf(uint32_t width, uint32_t height, uint32_t base = 0, const char* version = "v002") {
    std::string x = std::string("gimp xcf ") + version;
    x += std::string(13, '\0');
    PutBE32(x, 14, width);
    PutBE32(x, 18, height);
    PutBE32(x, 22, base);
    return x + std::string(400, '\x55');
}

// ---- the analyser with a sink that keeps what it is given ----------------------------

struct Found {
    long long start;
    long long size;
    std::string name;
    int validity;
};

class CollectingSink : public IRawFileSink {
public:
    long long NextFileID() override { return ++m_id; }
    CDiskIO* GetScanReader() override { return nullptr; }
    void CallBackFileData(CRawFileInfo* record) override {
        found.push_back({record->GetFileStartPos(), record->GetSize(), record->GetFileNameA(),
                         record->GetValidityLevel()});
        delete record;
    }
    std::vector<Found> found;

private:
    long long m_id = 0;
};

// Carves a region chunk by chunk, as the scan's worker does: the source ends with the
// region, and a search sent back to an earlier position reads on from there (from a
// 4,096-byte boundary). `reads` gets the bytes handed to the analyser.
std::vector<Found> Carve(const std::string& region, int chunk, const std::string& limits = kLimits,
                         bool finish = true, long long* reads = nullptr) {
    CollectingSink sink;
    CRawParserFactory analyser(&sink, limits.c_str());
    analyser.SetScanEnd(static_cast<long long>(region.size()));
    const auto* data = reinterpret_cast<const unsigned char*>(region.data());
    long long handed = 0;
    auto rewound = [&](size_t& at) {
        const long long to = analyser.TakeRewind();
        if (to < 0)
            return false;
        EXPECT_LT(to, static_cast<long long>(region.size()));
        at = static_cast<size_t>(to - to % 4096);
        return true;
    };
    for (size_t at = 0;;) {
        while (at < region.size()) {
            const size_t length = std::min<size_t>(chunk, region.size() - at);
            analyser.SetCurPeekPos(static_cast<long long>(at));
            analyser.AnalyzeData(data + at, static_cast<int>(length), false);
            handed += static_cast<long long>(length);
            EXPECT_GE(analyser.GetCurScanPeekLength(), static_cast<long long>(at));
            if (!rewound(at))
                at += length;
        }
        if (!finish)
            break;
        analyser.FinishScan();
        if (!rewound(at))
            break;
    }
    if (reads)
        *reads = handed;
    return sink.found;
}

// A region of `size` zero bytes with files placed at the given offsets.
std::string Region(size_t size, std::vector<std::pair<size_t, std::string>> files) {
    std::string r(size, '\0');
    for (auto& f : files)
        r.replace(f.first, f.second.size(), f.second);
    return r;
}

std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

// ======================================================================================
// The analyser

TEST(RawAnalyser, FindsFileAndReportsItsRecord) {
    const std::string jpeg = MakeJpeg(3000);
    const auto found = Carve(Region(8192, {{1024, jpeg}}), 1 << 20);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 1024);
    EXPECT_EQ(found[0].size, 3000);   // up to and with the end marker
    EXPECT_EQ(found[0].name, "0000000001.jpg");
    EXPECT_EQ(found[0].validity, 0);
}

// A file across chunk borders, among them a border between the two bytes of the JPEG end
// marker, is carved whole whatever the chunk size.
TEST(RawAnalyser, FileAcrossChunkBorders) {
    const std::string jpeg = MakeJpeg(4097);   // its end marker lies at 4095-4096
    const std::string region = Region(16384, {{0, jpeg}, {8192, MakePng(4)}});
    for (int chunk : {512, 1024, 4096, 8192, 1 << 20}) {
        const auto found = Carve(region, chunk);
        ASSERT_EQ(found.size(), 2u) << chunk;
        EXPECT_EQ(found[0].start, 0) << chunk;
        EXPECT_EQ(found[0].size, 4097) << chunk;
        EXPECT_EQ(found[1].start, 8192) << chunk;
        EXPECT_EQ(found[1].size, static_cast<long long>(MakePng(4).size())) << chunk;
    }
}

// A file of validity 0 is skipped over (a signature inside it is not a file), and the
// search goes on right where it ends, also when that is a sector boundary.
TEST(RawAnalyser, SkipsOverStreamedFileAndFindsTheNextAtItsEnd) {
    const std::string inner = "GIF89a";
    const std::string jpeg = MakeJpeg(1024, {{512, inner}});
    const std::string region = Region(4096, {{0, jpeg}, {1024, MakePng(3)}});
    const auto found = Carve(region, 1 << 20);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(ExtensionOf(found[0].name), ".jpg");
    EXPECT_EQ(found[0].size, 1024);   // up to and with the end marker
    EXPECT_EQ(found[1].start, 1024);
    EXPECT_EQ(ExtensionOf(found[1].name), ".png");
}

// Files of validity 1 and 2 report at once and the search goes on at the next sector, so
// a picture inside them (a preview in a raw file) is found too.
TEST(RawAnalyser, FindsFilesInsideHeaderSizedFiles) {
    std::string tiff = MakeTiff(false, "Canon", 3000);
    const std::string jpeg = MakeJpeg(700);
    tiff.replace(1536, jpeg.size(), jpeg);
    const auto found = Carve(Region(8192, {{512, tiff}}), 1 << 20);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].start, 512);
    EXPECT_EQ(found[0].size, static_cast<long long>(tiff.size()));
    EXPECT_EQ(found[0].validity, 1);
    EXPECT_EQ(found[1].start, 2048);
    EXPECT_EQ(found[1].size, 700);
}

// Rejected in its first chunk: nothing. Rejected after running through a chunk: reported
// with what was read, from its first byte.
TEST(RawAnalyser, RejectedFileReportedOnlyAfterACarry) {
    std::string damaged = MakeJpeg(3000);
    damaged.replace(20, 2, std::string("\x00\x00", 2));   // no marker where one is due
    std::string longSegment = MakeJpeg(9000);
    // An APP1 segment running over the chunk border, then rubbish instead of a marker.
    longSegment.replace(20, 4, "\xFF\xE1\x13\x88");
    longSegment.replace(20 + 2 + 5000, 2, std::string("\x12\x34", 2));
    const auto found = Carve(Region(16384, {{0, damaged}, {4096 + 1024, longSegment}}), 8192);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 5120);
    EXPECT_EQ(found[0].size, 8192 - 5120);   // its flag bytes and the first chunk's bytes
}

TEST(RawAnalyser, FileOverItsLimitAfterACarry) {
    TempDir dir;
    const std::string limits = dir.file("limits.ini");
    WriteFile(limits, "[FileInforNums]\nAllNums=1\n[FileInfor0]\nFileType=1\nFileTypeIndex=0\nFileMaxSize=6000\n");
    std::string endless = MakeJpeg(20000);
    endless.replace(endless.size() - 2, 2, "\x55\x55");
    const auto found = Carve(Region(20480, {{0, endless}}), 4096, limits);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].size, 8192);   // two chunks read when the limit was passed
    // A file that ends over its limit within its first chunk is not reported at all.
    EXPECT_TRUE(Carve(Region(20480, {{0, MakeJpeg(7000)}}), 1 << 20, limits).empty());
}

// A count of sections far beyond what the file holds is not walked to its end: the
// analyser is made at once and the limit the file does give still holds.
TEST(RawAnalyser, HugeSectionCountInTheLimitsFile) {
    TempDir dir;
    const std::string limits = dir.file("limits.ini");
    WriteFile(limits,
              "[FileInforNums]\nAllNums=2147483647\n[FileInfor0]\nFileType=1\nFileTypeIndex=0\nFileMaxSize=6000\n");
    EXPECT_TRUE(Carve(Region(20480, {{0, MakeJpeg(7000)}}), 1 << 20, limits).empty());
    EXPECT_EQ(Carve(Region(20480, {{0, MakeJpeg(5000)}}), 1 << 20, limits).size(), 1u);
}

// A file still open when the region ends is reported by FinishScan with what it carried.
TEST(RawAnalyser, FinishScanReportsTheOpenFile) {
    const std::string cut = MakeJpeg(20000).substr(0, 6000);
    const std::string region = Region(8192, {{2048, cut}});
    for (int chunk : {4096, 1 << 20}) {
        EXPECT_TRUE(Carve(region, chunk, kLimits, false).empty()) << chunk;
        const auto found = Carve(region, chunk);
        ASSERT_EQ(found.size(), 1u) << chunk;
        EXPECT_EQ(found[0].start, 2048) << chunk;
        EXPECT_EQ(found[0].size, 8192 - 2048) << chunk;
    }
    CollectingSink sink;
    CRawParserFactory idle(&sink, kLimits.c_str());
    idle.FinishScan();
    EXPECT_TRUE(sink.found.empty());
    EXPECT_TRUE(idle.JudgeCurScanFileIsOver());
}

// ".sr2" and ".arw" files are reported twice, with consecutive IDs and both extensions.
TEST(RawAnalyser, SonyFilesGiveTwoRecords) {
    struct Case {
        bool bigEndian;
        const char* make;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{true, "SONY", "0000000001.sr2", "0000000002.arw"},
                          Case{false, "SONY ", "0000000001.arw", "0000000002.sr2"}}) {
        const std::string tiff = MakeTiff(c.bigEndian, c.make, 2000);
        const auto found = Carve(Region(4096, {{0, tiff}}), 1 << 20);
        ASSERT_EQ(found.size(), 2u) << c.make;
        EXPECT_EQ(found[0].name, c.first);
        EXPECT_EQ(found[1].name, c.second);
        EXPECT_EQ(found[0].start, found[1].start);
        EXPECT_EQ(found[0].size, found[1].size);
        EXPECT_EQ(found[0].size, static_cast<long long>(tiff.size()));
    }
}

// A signature without a parser does not end the search of its chunk.
TEST(RawAnalyser, SignatureWithoutParserIsPassedOver) {
    const std::string region = Region(8192, {{0, "StuffIt!"}, {512, "RIFF\x10\x00\x00\x00WAVEfmt "},
                                             {2048, MakeJpeg(600)}});
    const auto found = Carve(region, 1 << 20);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].start, 2048);
}

TEST(RawAnalyser, LimitsFileChoice) {
    const std::string region = Region(4096, {{0, MakeJpeg(600)}});
    EXPECT_TRUE(Carve(region, 4096, "/nonexistent/fileInfor.ini").empty());
    // Analysers made without a path (by the scan driver) take the process-wide default.
    CRawParserFactory::SetDefaultLimitsPath(kLimits);
    CRawParserFactory analyser(nullptr);
    CRawParserFactory::SetDefaultLimitsPath("");
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()), 4096, false);
    EXPECT_EQ(analyser.GetReportedCount(), 1);
}

namespace {

// A parser that fails while reading, registered in place of the JPEG parser.
class CThrowingParser : public CIRawParser {
public:
    int ParseData() override { throw std::runtime_error("damaged beyond reading"); }
    int GetHeaderFlagLength() override { return 2; }
};

class CAnalyserWithFailingJpeg : public CRawParserFactory {
public:
    explicit CAnalyserWithFailingJpeg(IRawFileSink* sink) : CRawParserFactory(sink, kLimits.c_str()) {
        RegisterParser(FILE_TYPE_JPG, new CThrowingParser);
    }
};

}  // namespace

// A parser that throws loses its file; the search goes on at the next sector start (not
// two bytes past it, which would miss every later signature of the chunk).
TEST(RawAnalyser, ParserFailureLosesOnlyItsFile) {
    const std::string region = Region(4096, {{0, MakeJpeg(600)}, {1024, MakePng(3)}});
    CollectingSink sink;
    CAnalyserWithFailingJpeg analyser(&sink);
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()), 4096, false);
    ASSERT_EQ(sink.found.size(), 1u);
    EXPECT_EQ(sink.found[0].start, 1024);
    EXPECT_TRUE(analyser.JudgeCurScanFileIsOver());
}

TEST(RawAnalyser, WithoutSinkRecordsAreCounted) {
    const std::string region = Region(8192, {{0, MakeJpeg(600)}, {4096, MakeTiff(true, "SONY", 100)}});
    CRawParserFactory analyser(nullptr, kLimits.c_str());
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()),
                         static_cast<int>(region.size()), false);
    EXPECT_EQ(analyser.GetReportedCount(), 3);
    // Nothing is done for an empty chunk or with the overrun flag set.
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()), 0, false);
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()),
                         static_cast<int>(region.size()), true);
    EXPECT_EQ(analyser.GetReportedCount(), 3);
}

namespace {

// A 24-bit BMP whose header gives `size` bytes.
std::string MakeBmp(uint32_t size) {
    std::string b = "BM" + std::string(52, '\0');
    PutLE32(b, 2, size);
    PutLE32(b, 10, 54);
    PutLE32(b, 14, 40);
    PutLE16(b, 28, 24);
    return b + std::string(size > 54 ? size - 54 : 0, '\x42');
}

struct Expected {
    long long start;
    long long size;
    const char* extension;
};

struct RegionCase {
    const char* what;
    std::string region;
    std::vector<Expected> expected;
};

// Carves each region with chunks small and large and compares what was found, in order of
// start; the source is never read more than twice over.
void ExpectCarved(const std::vector<RegionCase>& cases) {
    for (const RegionCase& c : cases) {
        for (int chunk : {1024, 4096, 1 << 20}) {
            long long reads = 0;
            auto found = Carve(c.region, chunk, kLimits, true, &reads);
            std::stable_sort(found.begin(), found.end(),
                             [](const Found& a, const Found& b) { return a.start < b.start; });
            std::string got;
            for (const Found& f : found)
                got += std::to_string(f.start) + "+" + std::to_string(f.size) + ExtensionOf(f.name) + " ";
            std::string want;
            for (const Expected& e : c.expected)
                want += std::to_string(e.start) + "+" + std::to_string(e.size) + e.extension + " ";
            EXPECT_EQ(got, want) << c.what << ", chunk " << chunk;
            EXPECT_LE(reads, 2 * static_cast<long long>(c.region.size())) << c.what << ", chunk " << chunk;
        }
    }
}

}  // namespace

// A damaged or truncated picture ends where another file plainly starts, and after a file
// that proves false the search goes back to what lay inside it: no picture behind a
// damaged one is lost.
TEST(RawAnalyser, DamagedFileDoesNotHideTheFilesAfterIt) {
    const std::string cutJpeg = MakeJpeg(20000).substr(0, 2500);
    std::string hugeChunk = MakePng(3);
    PutBE32(hugeChunk, 8 + 25, 150u << 20);   // an IDAT of 150 MiB
    std::string psdColours = MakePsd(3, 10, 10, 8);
    PutBE32(psdColours, 26, 0x7FFFFFF0);      // colour mode data of an RGB picture
    std::string psdLayers = MakePsd(3, 10, 10, 8);
    PutBE32(psdLayers, 26 + 4 + 4 + 12, 0x7FFFFFF0);
    std::string psdResources = MakePsd(3, 10, 10, 8);
    psdResources.replace(26 + 4 + 4, 4, "XXXX");   // no resource block
    // A picture whose Exif segment holds its thumbnail at a sector start.
    std::string withThumb = "\xFF\xD8\xFF\xE1";
    withThumb += std::string(2, '\0');
    PutBE16(withThumb, 4, 3000);
    withThumb += std::string(2998, '\x20');
    withThumb.replace(512, 700, MakeJpeg(700));
    withThumb += MakeJpeg(2000).substr(2);
    const long long png = static_cast<long long>(MakePng(3).size());

    ExpectCarved({
        {"a truncated JPEG, then another",
         Region(8192, {{0, cutJpeg}, {2560, MakeJpeg(1500)}}),
         {{0, 2560, ".jpg"}, {2560, 1500, ".jpg"}}},
        {"a PNG chunk of 150 MiB",
         Region(16384, {{0, hugeChunk}, {4096, MakeJpeg(1500)}, {8192, MakePng(3)}}),
         {{0, 4096, ".png"}, {4096, 1500, ".jpg"}, {8192, png, ".png"}}},
        {"Photoshop colour data of 0x7FFFFFF0 bytes",
         Region(16384, {{0, psdColours}, {4096, MakeJpeg(1500)}}), {{4096, 1500, ".jpg"}}},
        {"Photoshop layers of 0x7FFFFFF0 bytes",
         Region(16384, {{0, psdLayers}, {4096, MakeJpeg(1500)}}), {{4096, 1500, ".jpg"}}},
        {"Photoshop resources without a block",
         Region(16384, {{0, psdResources}, {4096, MakeJpeg(1500)}}), {{4096, 1500, ".jpg"}}},
        // A BMP's two-byte signature does not end the JPEG; the JPEG after it does, and
        // the search then goes back to the BMP, also when it lies in an earlier chunk.
        {"a BMP inside a truncated JPEG's run",
         Region(16384, {{0, MakeJpeg(20000).substr(0, 4608)}, {4608, MakeBmp(1000)}, {8192, MakeJpeg(1500)}}),
         {{0, 8192, ".jpg"}, {4608, 1000, ".bmp"}, {8192, 1500, ".jpg"}}},
        // A PNG that stays open to the end of the source: the search goes back inside it.
        {"a BMP inside a PNG open at the end",
         Region(16384, {{0, hugeChunk}, {6144, MakeBmp(1000)}}),
         {{0, 16384, ".png"}, {6144, 1000, ".bmp"}}},
        {"a thumbnail in the Exif segment",
         Region(16384, {{0, withThumb}}), {{0, static_cast<long long>(withThumb.size()), ".jpg"}}},
        // The end marker right after the header segments, before any scan data.
        {"a JPEG without scan data", Region(4096, {{512, MakeJpeg(40).substr(0, 20) + "\xFF\xD9"}}), {{512, 22, ".jpg"}}},
    });
}

// A PDF saved again with an incremental update is carved with the update, also when the
// source ends right after it; stray bytes after its end marker, or an update that the
// source cuts off, leave it at that marker.
TEST(RawAnalyser, PdfWithItsIncrementalUpdate) {
    const std::string first = "%PDF-1.4\n1 0 obj\n<< >>\nendobj\nxref\n0 1\n0000000000 65535 f \n"
                              "trailer\n<< /Size 1 >>\nstartxref\n30\n%%EOF\n";
    const std::string update = "2 0 obj\n<< >>\nendobj\nxref\n2 1\n0000000100 00000 n \n"
                               "trailer\n<< /Prev 30 >>\nstartxref\n90\n%%EOF\n";
    const long long one = static_cast<long long>(first.size());
    const long long both = one + static_cast<long long>(update.size());
    ExpectCarved({
        {"a PDF and its update", Region(8192, {{1024, first + update}}), {{1024, both, ".pdf"}}},
        {"a PDF and its update at the source's end", Region(1024 + both + 2, {{1024, first + update + "\n\n"}}),
         {{1024, both, ".pdf"}}},
        {"a PDF, then stray bytes", Region(8192, {{1024, first + "\x01\x02" + update}}), {{1024, one, ".pdf"}}},
        {"an update cut off by the source's end", Region(1024 + one + 40, {{1024, first + update.substr(0, 40)}}),
         {{1024, one, ".pdf"}}},
    });
}

// A carved size never reaches past the end of the source, so every record reads back.
TEST(RawAnalyser, SizesEndAtTheSourceEnd) {
    ExpectCarved({
        {"a JPEG ending with the source", Region(2048 + 1500, {{2048, MakeJpeg(1500)}}), {{2048, 1500, ".jpg"}}},
        {"a JPEG ending one byte before it", Region(2048 + 1501, {{2048, MakeJpeg(1500)}}), {{2048, 1500, ".jpg"}}},
        {"a BMP whose header runs past it", Region(2048, {{512, MakeBmp(5000).substr(0, 1536)}}),
         {{512, 1536, ".bmp"}}},
    });
}

// ======================================================================================
// The parsers on their own

namespace {

struct ParserCase {
    const char* what;
    std::function<CIRawParser*()> make;
    int limitIndex;
    std::string file;          // from its first byte
    long long expectedTotal;   // -2: rejected
};

// Feeds a parser the file in pieces cut at `cuts` (offsets from the file's start) and
// returns its total length once it ends, or -2 when rejected, or -1 when still open.
long long Feed(CIRawParser& parser, const std::string& file, std::vector<size_t> cuts) {
    parser.InitData();
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    size_t at = static_cast<size_t>(parser.GetHeaderFlagLength());
    cuts.push_back(file.size());
    for (size_t cut : cuts) {
        if (cut < at)
            continue;
        parser.SetAnalyzeData(p + at, static_cast<int>(cut - at));
        parser.ParseData();
        const long long end = parser.GetCurCacheFilePeekPos();
        if (end == CIRawParser::FILE_REJECTED)
            return end;
        if (end >= 0)
            return parser.GetFileTotalLen();
        at = cut;
    }
    return CIRawParser::FILE_OPEN;
}

std::unique_ptr<CIRawParser> Prepared(const ParserCase& c) {
    std::unique_ptr<CIRawParser> parser(c.make());
    parser->SetFileSizeMaxValue(1LL << 40, c.limitIndex);
    return parser;
}

template <class T>
std::function<CIRawParser*()> Make() {
    return [] { return new T; };
}

}  // namespace

// Every parser reaches the same end wherever the data is cut, in two pieces or many.
TEST(RawParsers, SameEndWhereverTheDataIsCut) {
    const std::vector<ParserCase> cases = {
        {"jpeg", Make<CJPGParser>(), 0, MakeJpeg(300), 300},
        {"png", Make<CPngParser>(), 0, MakePng(4), static_cast<long long>(MakePng(4).size())},
        {"tiff, directory first", Make<CTiffParser>(), 1, MakeTiff(false, "Canon", 200), 256},
        {"tiff, directory last", Make<CTiffParser>(), 1, MakeTiff(true, "Canon", 200), 256},
        {"tiff, directory after the strip", Make<CTiffParser>(), 1, MakeTiff(true, "Canon", 200, true), 256},
        {"tiff, second page", Make<CTiffParser>(), 1, MakeTwoPageTiff(), 274},
        {"raf", Make<CRafParser>(), 0, MakeRaf(108, 100, 300, 50, 0, 0), 350},
        {"wmf", Make<CWmfParser>(), 0, MakeWmf(200), 422},
        {"xcf", Make<CXcfParser>(), 0, MakeXcf(10, 10), 2148},
        {"mrw", Make<CMrwParser>(), 0, MakeMrw(100, 4, 6, 12, 12), 108 + 36},
    };
    for (const ParserCase& c : cases) {
        auto parser = Prepared(c);
        EXPECT_EQ(Feed(*parser, c.file, {}), c.expectedTotal) << c.what;
        const size_t n = c.file.size();
        for (size_t cut = 1; cut < n; ++cut)
            ASSERT_EQ(Feed(*parser, c.file, {cut}), c.expectedTotal) << c.what << " cut at " << cut;
        std::vector<size_t> everyByte;
        for (size_t cut = 1; cut < n; ++cut)
            everyByte.push_back(cut);
        EXPECT_EQ(Feed(*parser, c.file, everyByte), c.expectedTotal) << c.what << " byte by byte";
    }
}

TEST(RawParsers, StructuralChecks) {
    std::string jpegShortSegment = MakeJpeg(300);
    jpegShortSegment.replace(4, 2, std::string("\x00\x01", 2));
    std::string jpegZeroMarker = MakeJpeg(300);
    jpegZeroMarker.replace(2, 2, std::string("\xFF\x00", 2));
    std::string pngUnknownChunk = MakePng(4);
    pngUnknownChunk.replace(8 + 25 + 4, 4, "abcd");
    const std::string pngBadThird = MakePng(5, 2);
    const size_t upToThird = 8 + 25 + (12 + 101) + (12 + 102);

    const std::vector<ParserCase> cases = {
        {"jpeg segment length below 2", Make<CJPGParser>(), 0, jpegShortSegment, -2},
        {"jpeg FF 00 where a marker is due", Make<CJPGParser>(), 0, jpegZeroMarker, -2},
        {"png unknown chunk type", Make<CPngParser>(), 0, pngUnknownChunk, -2},
        {"png ends after the chunk with a wrong CRC", Make<CPngParser>(), 0, pngBadThird,
         static_cast<long long>(upToThird)},
        {"gif unknown block", Make<CGifParser>(), 0,
         std::string("GIF89a\x02\x00\x02\x00\x00\x00\x00\x99", 14), -2},
        {"gif without colour table", Make<CGifParser>(), 0,
         std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00"
                     "\x21\xF9\x04\x01\x00\x00\x00\x00"
                     "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B", 37), 37},
        {"psd", Make<CPsdParser>(), 0, MakePsd(3, 100, 200, 8), 3LL * 100 * 200 + 52},
        {"psd one-bit", Make<CPsdParser>(), 0, MakePsd(1, 10, 8, 1), 10 + 52},
        {"psd run-length rows", Make<CPsdParser>(), 0, MakePsd(3, 100, 200, 8, 1, true), 52 + 5LL * 300},
        {"psd version 2", Make<CPsdParser>(), 0, MakePsd(3, 100, 200, 8, 2), -2},
        {"psd depth 0", Make<CPsdParser>(), 0, MakePsd(3, 100, 200, 0), -2},
        {"psd depth 12", Make<CPsdParser>(), 0, MakePsd(3, 100, 200, 12), -2},
        {"psd 57 channels", Make<CPsdParser>(), 0, MakePsd(57, 100, 200, 8), -2},
        {"psd too wide", Make<CPsdParser>(), 0, MakePsd(3, 100, 30001, 8), -2},
        {"crw", Make<CCrwParser>(), 0, MakeCrw(300), 314},
        {"crw without heap", Make<CCrwParser>(), 0, MakeCrw(300, false), -2},
        {"crw without end record", Make<CCrwParser>(), 0, MakeCrw(300, true, false), -2},
        {"raf wrong version", Make<CRafParser>(), 0, MakeRaf(108, 100, 0, 0, 0, 0, "0100"), -2},
        {"raf offset inside the header", Make<CRafParser>(), 0, MakeRaf(100, 100, 0, 0, 0, 0), -2},
        {"raf the largest pair", Make<CRafParser>(), 0, MakeRaf(5000, 10, 108, 100, 200, 7000), 7200},
        {"mrw not 12-bit", Make<CMrwParser>(), 0, MakeMrw(100, 4, 6, 12, 10), -2},
        {"wmf bad checksum", Make<CWmfParser>(), 0, MakeWmf(200, false), -2},
        {"wmf header size", Make<CWmfParser>(), 0, MakeWmf(200, true, 8), -2},
        {"xcf base type 3", Make<CXcfParser>(), 0, MakeXcf(10, 10, 3), -2},
        {"xcf unknown version", Make<CXcfParser>(), 0, MakeXcf(10, 10, 0, "v011"), -2},
        {"xcf zero height", Make<CXcfParser>(), 0, MakeXcf(10, 0), -2},
        {"xcf size past 32 bits", Make<CXcfParser>(), 0, MakeXcf(0x10000, 0x10000), -2},
    };
    for (const ParserCase& c : cases) {
        auto parser = Prepared(c);
        EXPECT_EQ(Feed(*parser, c.file, {}), c.expectedTotal) << c.what;
    }
}

TEST(RawParsers, BmpHeaderChecks) {
    auto bmp = [](uint32_t size, uint32_t offset, uint32_t info, int bits, uint32_t compression) {
        std::string b = "BM" + std::string(52, '\0');
        PutLE32(b, 2, size);
        PutLE32(b, 10, offset);
        PutLE32(b, 14, info);
        PutLE16(b, 28, bits);
        PutLE32(b, 30, compression);
        return b + std::string(100, '\x77');
    };
    const std::vector<ParserCase> cases = {
        {"valid", Make<CBmpParser>(), 0, bmp(9270, 54, 40, 24, 0), 9270},
        {"v5 header, run-length", Make<CBmpParser>(), 0, bmp(5000, 138, 124, 8, 1), 5000},
        {"offset above the size", Make<CBmpParser>(), 0, bmp(1000, 1001, 40, 24, 0), -2},
        {"offset below 54", Make<CBmpParser>(), 0, bmp(1000, 53, 40, 24, 0), -2},
        {"size 64", Make<CBmpParser>(), 0, bmp(64, 54, 40, 24, 0), -2},
        {"bit fields", Make<CBmpParser>(), 0, bmp(1000, 54, 40, 32, 3), -2},
        {"12 bits", Make<CBmpParser>(), 0, bmp(1000, 54, 40, 12, 0), -2},
        {"odd header size", Make<CBmpParser>(), 0, bmp(1000, 54, 41, 24, 0), -2},
    };
    for (const ParserCase& c : cases) {
        auto parser = Prepared(c);
        EXPECT_EQ(Feed(*parser, c.file, {}), c.expectedTotal) << c.what;
    }
    std::string reserved = bmp(9270, 54, 40, 24, 0);
    reserved[7] = 1;
    CBmpParser parser;
    parser.SetFileSizeMaxValue(1 << 20, 0);
    EXPECT_EQ(Feed(parser, reserved, {}), -2);
}

// A size that passes the limit rejects the file, whether from a header or from a walk.
TEST(RawParsers, LimitsRejectLargerFiles) {
    struct Case {
        const char* what;
        std::function<CIRawParser*()> make;
        int index;
        std::string file;
        long long size;
    };
    const std::vector<Case> cases = {
        {"jpeg", Make<CJPGParser>(), 0, MakeJpeg(300), 300},
        {"png", Make<CPngParser>(), 0, MakePng(3), static_cast<long long>(MakePng(3).size())},
        {"bmp", Make<CBmpParser>(), 0, std::string(), 0},
        {"tiff by subtype", Make<CTiffParser>(), 6, MakeTiff(false, "NIKON CORPORATION", 300), 0},
        {"wmf", Make<CWmfParser>(), 0, MakeWmf(100), 222},
    };
    for (const Case& c : cases) {
        if (c.file.empty())
            continue;
        const long long size = c.size ? c.size : static_cast<long long>(c.file.size());
        std::unique_ptr<CIRawParser> exact(c.make());
        exact->SetFileSizeMaxValue(size, c.index);
        EXPECT_EQ(Feed(*exact, c.file, {}), size) << c.what;
        std::unique_ptr<CIRawParser> smaller(c.make());
        smaller->SetFileSizeMaxValue(size - 1, c.index);
        EXPECT_EQ(Feed(*smaller, c.file, {}), -2) << c.what;
        std::unique_ptr<CIRawParser> none(c.make());   // no limit for its index: limit 0
        none->SetFileSizeMaxValue(1LL << 40, c.index + 1);
        EXPECT_EQ(Feed(*none, c.file, {}), -2) << c.what;
    }
}

TEST(RawParsers, TiffSubtypeFromTheMaker) {
    struct Case {
        bool bigEndian;
        std::string make;
        const char* extension;
        int subtype;
    };
    const std::vector<Case> cases = {
        {false, "Canon", ".tif", 1},
        {true, "SONY", ".sr2", 5},
        {false, "SONY DSC", ".arw", 3},
        {true, "NIKON CORPORATION", ".nef", 6},
        {false, "Kodak", ".dcr", 7},
        {true, "PENTAX Corporation ", ".pef", 8},
        {true, "PENTAX" + std::string(13, ' '), ".pef", 8},
        {false, "PENTAX", ".tif", 1},
        {true, "Mamiya-OP Co.,Ltd.", ".mef", 9},
        {false, "OLYMPUS IMAGING CORP.  ", ".orf", 10},
    };
    for (const Case& c : cases) {
        CTiffParser parser;
        for (int index = 1; index <= 10; ++index)
            parser.SetFileSizeMaxValue(1 << 20, index);
        const std::string file = MakeTiff(c.bigEndian, c.make, 100);
        EXPECT_EQ(Feed(parser, file, {}), static_cast<long long>(file.size())) << c.make;
        EXPECT_EQ(parser.GetSubtype(), c.subtype) << c.make;
        char name[64];
        ASSERT_NE(parser.GetFileName(7, name, sizeof(name)), nullptr);
        EXPECT_EQ(std::string(name), std::string("0000000007") + c.extension) << c.make;
    }
    // A Canon raw is told by its header.
    std::string cr2 = MakeTiff(false, "Canon", 100);
    cr2.replace(8, 3, "CR\x02");
    CTiffParser parser;
    parser.SetFileSizeMaxValue(1 << 20, 2);
    Feed(parser, cr2, {});
    EXPECT_EQ(parser.GetSubtype(), 2);
}

// Directories that point at each other, or at lists of each other, end the walk in time.
TEST(RawParsers, TiffWalkEndsOnHostileDirectories) {
    // A directory whose next link is itself.
    std::string loop = MakeTiff(false, "Canon", 100);
    PutLE32(loop, 8 + 2 + 36, 8);
    // A directory whose SubIFDs list names itself 32 times, four levels deep at most.
    std::string fan(4096, '\0');
    fan.replace(0, 4, "II*\x00");
    PutLE32(fan, 4, 8);
    PutLE16(fan, 8, 1);
    PutLE16(fan, 10, 330);
    PutLE16(fan, 12, 4);
    PutLE32(fan, 14, 32);
    PutLE32(fan, 18, 100);
    for (int i = 0; i < 32; ++i)
        PutLE32(fan, 100 + 4 * i, 8);
    for (const std::string& file : {loop, fan}) {
        CTiffParser parser;
        parser.SetFileSizeMaxValue(1 << 20, 1);
        EXPECT_EQ(Feed(parser, file, {}), -2);
    }
    // The first directory beyond 100 MiB.
    std::string far = MakeTiff(false, "Canon", 100);
    PutLE32(far, 4, 100 * 1024 * 1024 + 1);
    CTiffParser parser;
    parser.SetFileSizeMaxValue(1 << 20, 1);
    EXPECT_EQ(Feed(parser, far, {}), -2);
}

namespace {

// Writes a little-endian directory of (tag, type, count, value) entries at `at`.
void PutDirectory(std::string& t, uint32_t at, const std::vector<std::vector<uint32_t>>& entries,
                  uint32_t next = 0) {
    PutLE16(t, at, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t e = at + 2 + 12 * static_cast<uint32_t>(i);
        PutLE16(t, e, entries[i][0]);
        PutLE16(t, e + 2, entries[i][1]);
        PutLE32(t, e + 4, entries[i][2]);
        PutLE32(t, e + 8, entries[i][3]);
    }
    PutLE32(t, at + 2 + 12 * static_cast<uint32_t>(entries.size()), next);
}

// A little-endian TIFF of `size` bytes whose first directory, at 8, holds a strip of
// 300 bytes at 200 and the given entries.
std::string TiffWith(size_t size, std::vector<std::vector<uint32_t>> entries) {
    std::string t(size, '\x11');
    t.replace(0, 4, std::string("II*\x00", 4));
    PutLE32(t, 4, 8);
    entries.insert(entries.begin(), {{273, 4, 1, 200}, {279, 4, 1, 300}});
    PutDirectory(t, 8, entries);
    return t;
}

}  // namespace

// How the directory walk treats sub-directories, lists of them and long page chains, and
// which name wins when a DNG names its maker.
TEST(RawParsers, TiffDirectoryWalk) {
    // An EXIF or Kodak directory that is broken adds nothing; the picture does not lie in it.
    const std::string brokenExif = TiffWith(600, {{34665, 4, 1, 3}});
    const std::string brokenKodak = TiffWith(600, {{33424, 4, 1, 0xFFFFFF00}});
    // One beyond the first piece of data is waited for: its maker note ends the file.
    std::string lateExif = TiffWith(1300, {{34665, 4, 1, 1000}});
    PutDirectory(lateExif, 1000, {{37500, 7, 200, 1100}});
    // Directory lists of the IFD type (13) and of LONGs (4) are followed; SHORTs are not.
    auto listed = [](uint32_t type) {
        std::string t = TiffWith(1000, {{330, type, 2, 120}});
        PutLE32(t, 120, 400);
        PutLE32(t, 124, 500);
        PutDirectory(t, 400, {{273, 4, 1, 600}, {279, 4, 1, 100}});
        PutDirectory(t, 500, {{273, 4, 1, 700}, {279, 4, 1, 300}});
        return t;
    };
    std::string shorts = TiffWith(1000, {{330, 3, 2, 400 | (500u << 16)}});
    PutDirectory(shorts, 400, {{273, 4, 1, 600}, {279, 4, 1, 400}});
    // A DNG keeps its name whatever maker it names.
    auto dng = [](const std::string& make) {
        std::string t = TiffWith(600, {{271, 2, static_cast<uint32_t>(make.size() + 1), 520},
                                       {50706, 1, 4, 0x00000401}});
        t.replace(520, make.size() + 1, make + std::string(1, '\0'));
        return t;
    };
    // Twenty pages, each directory linked to the next, the last strip farthest.
    std::string pages(3000, '\x11');
    pages.replace(0, 4, std::string("II*\x00", 4));
    PutLE32(pages, 4, 8);
    for (uint32_t k = 0; k < 20; ++k)
        PutDirectory(pages, 8 + 40 * k, {{273, 4, 1, 2000 + 50 * k}, {279, 4, 1, 50}}, k < 19 ? 8 + 40 * (k + 1) : 0);
    std::string loopAfterTwenty = pages;
    PutLE32(loopAfterTwenty, 8 + 40 * 19 + 2 + 24, 8 + 40 * 5);

    struct Case {
        const char* what;
        std::string file;
        std::vector<size_t> cuts;
        long long total;   // -2: rejected
        int subtype;       // 0: any
    };
    const std::vector<Case> cases = {
        {"broken EXIF directory", brokenExif, {}, 500, 1},
        {"broken Kodak directory", brokenKodak, {}, 500, 1},
        {"EXIF directory in a later piece", lateExif, {600}, 1300, 1},
        {"directory list of type 13", listed(13), {}, 1000, 1},
        {"directory list of type 4", listed(4), {}, 1000, 1},
        {"directory list of SHORTs", shorts, {}, 500, 1},
        {"DNG by a maker with its own raw name", dng("PENTAX Corporation "), {}, 520 + 20, 4},
        {"DNG by Sony", dng("SONY "), {}, 520 + 6, 4},
        {"twenty pages", pages, {}, 3000, 1},
        {"twenty pages, the last linked back", loopAfterTwenty, {}, -2, 0},
    };
    for (const Case& c : cases) {
        CTiffParser parser;
        for (int index = 1; index <= 10; ++index)
            parser.SetFileSizeMaxValue(1 << 20, index);
        EXPECT_EQ(Feed(parser, c.file, c.cuts), c.total) << c.what;
        if (c.subtype) {
            EXPECT_EQ(parser.GetSubtype(), c.subtype) << c.what;
        }
    }
    // A DNG is reported once, under its own name.
    const auto found = Carve(Region(4096, {{0, dng("SONY ")}}), 1 << 20);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(ExtensionOf(found[0].name), ".dng");
}

TEST(RawParsers, FileNames) {
    CJPGParser jpeg;
    char name[64];
    EXPECT_STREQ(jpeg.GetFileName(42, name, sizeof(name)), "0000000042.jpg");
    EXPECT_EQ(jpeg.GetFileName(42, nullptr, 64), nullptr);
    EXPECT_EQ(jpeg.GetFileName(42, name, 3), nullptr);
    // A short buffer gets a cut name, never more than it holds.
    char shortBuffer[8];
    memset(shortBuffer, 'x', sizeof(shortBuffer));
    ASSERT_NE(jpeg.GetFileName(42, shortBuffer, 6), nullptr);
    EXPECT_STREQ(shortBuffer, "00000");
    EXPECT_EQ(shortBuffer[6], 'x');
}

// ======================================================================================
// Real files written by ImageMagick (and exiftool)

namespace {

std::string MakeWithConvert(const TempDir& dir, const std::vector<std::string>& args,
                            const std::string& name) {
    std::vector<std::string> argv = {"convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(dir.file(name));
    int status = -1;
    testsupport::Run(argv, &status);
    return status == 0 ? ReadFile(dir.file(name)) : std::string();
}

bool HaveImageMagick() {
    return HaveTool("convert") &&
           testsupport::Run({"convert", "-version"}).find("ImageMagick") != std::string::npos;
}

}  // namespace

TEST(RawParsersRealFiles, CarvedWhole) {
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string name;
        const char* extension;
    };
    const std::vector<Case> cases = {
        {{"-size", "300x200", "xc:", "+noise", "Random", "-quality", "90"}, "noise.jpg", ".jpg"},
        {{"-size", "64x48", "gradient:red-blue"}, "small.jpg", ".jpg"},
        {{"-size", "64x48", "gradient:red-blue", "-interlace", "JPEG"}, "progressive.jpg", ".jpg"},
        {{"-size", "200x100", "xc:", "+noise", "Random"}, "noise.png", ".png"},
        {{"-size", "64x48", "gradient:red-blue", "-colors", "16"}, "small.gif", ".gif"},
        {{"-delay", "10", "-size", "32x32", "xc:red", "xc:blue", "xc:green"}, "anim.gif", ".gif"},
        {{"-size", "64x48", "gradient:red-blue"}, "BMP3:small.bmp", ".bmp"},
        {{"-size", "200x150", "gradient:red-blue", "-compress", "none"}, "one-strip.tif", ".tif"},
        {{"-size", "200x150", "gradient:red-blue", "-endian", "MSB", "-compress", "none"}, "big-endian.tif", ".tif"},
        {{"-size", "200x150", "gradient:red-blue", "-define", "tiff:rows-per-strip=8"}, "strips.tif", ".tif"},
        {{"-size", "200x150", "gradient:red-blue", "-define", "tiff:tile-geometry=64x64"}, "tiles.tif", ".tif"},
    };
    for (const Case& c : cases) {
        const std::string file = MakeWithConvert(dir, c.args, c.name);
        ASSERT_FALSE(file.empty()) << c.name;
        const std::string region = Region(file.size() + 8192, {{1536, file}});
        for (int chunk : {4096, 1 << 20}) {
            const auto found = Carve(region, chunk);
            ASSERT_GE(found.size(), 1u) << c.name;
            EXPECT_EQ(found[0].start, 1536) << c.name;
            EXPECT_EQ(found[0].size, static_cast<long long>(file.size())) << c.name << " chunk " << chunk;
            EXPECT_EQ(ExtensionOf(found[0].name), c.extension) << c.name;
        }
    }
}

// JPEGs that open with another segment than APP0/APP1/DQT (ImageMagick's CMYK files open
// with Adobe's APP14; web exports with APP12, others with APP2, APP13 or a comment) and a
// TIFF of twenty pages, among a truncated JPEG and a PNG with a hostile chunk length.
TEST(RawParsersRealFiles, UnusualPicturesAmongDamagedOnes) {
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string cmyk = MakeWithConvert(dir, {"-size", "120x80", "plasma:", "-colorspace", "CMYK"}, "cmyk.jpg");
    const std::string rgb = MakeWithConvert(dir, {"-size", "120x80", "plasma:"}, "rgb.jpg");
    std::vector<std::string> pageArgs{"-size", "40x30"};
    for (int i = 0; i < 20; ++i)
        pageArgs.push_back(i % 2 ? "xc:red" : "xc:blue");
    pageArgs.insert(pageArgs.end(), {"-compress", "none"});
    const std::string pages = MakeWithConvert(dir, pageArgs, "pages.tif");
    std::string png = MakeWithConvert(dir, {"-size", "60x40", "plasma:"}, "pic.png");
    ASSERT_FALSE(cmyk.empty() || rgb.empty() || pages.empty() || png.empty());
    ASSERT_EQ(static_cast<unsigned char>(cmyk[3]), 0xEE) << "a CMYK JPEG opens with APP14";
    ASSERT_EQ(static_cast<unsigned char>(rgb[3]), 0xE0);
    int status = -1;
    const std::string listing = testsupport::Run({"identify", dir.file("pages.tif")}, &status);
    ASSERT_EQ(std::count(listing.begin(), listing.end(), '\n'), 20) << "twenty pages";

    // The same JFIF picture opening with APP12, APP13, APP2 and a comment.
    std::vector<std::pair<std::string, std::string>> good = {{cmyk, ".jpg"}, {pages, ".tif"}};
    for (unsigned char marker : {0xEC, 0xED, 0xE2, 0xFE}) {
        std::string j = rgb;
        j[3] = static_cast<char>(marker);
        good.push_back({j, ".jpg"});
    }
    std::string hostilePng = png;
    PutBE32(hostilePng, 8 + 25, 150u << 20);   // the chunk after the header: 150 MiB
    const std::vector<std::string> damaged = {rgb.substr(0, rgb.size() / 2), hostilePng};

    // good, damaged, good, damaged ... each at a sector start
    std::vector<std::pair<size_t, std::string>> placed;
    std::vector<std::pair<size_t, const char*>> starts;
    size_t at = 4096;
    for (size_t i = 0; i < good.size(); ++i) {
        placed.push_back({at, good[i].first});
        starts.push_back({at, good[i].second.c_str()});
        at = (at + good[i].first.size() + 511) / 512 * 512;
        const std::string& bad = damaged[i % damaged.size()];
        placed.push_back({at, bad});
        at = (at + bad.size() + 511) / 512 * 512 + 1024;
    }
    const std::string region = Region(at + 4096, placed);
    for (int chunk : {4096, 1 << 20}) {
        const auto found = Carve(region, chunk);
        for (size_t i = 0; i < good.size(); ++i) {
            const long long size = static_cast<long long>(good[i].first.size());
            const bool carved = std::any_of(found.begin(), found.end(), [&](const Found& f) {
                return f.start == static_cast<long long>(starts[i].first) && f.size == size &&
                       ExtensionOf(f.name) == good[i].second;
            });
            EXPECT_TRUE(carved) << "picture " << i << " (" << good[i].second << ") at " << starts[i].first
                                << ", chunk " << chunk;
        }
    }
}

TEST(RawParsersRealFiles, PhotoshopCarvedWhole) {
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    // ImageMagick writes run-length rows by default, raw ones with -compress none.
    for (const char* compress : {"RLE", "None"}) {
        const std::string psd = MakeWithConvert(
            dir, {"-size", "64x48", "gradient:red-blue", "-depth", "8", "-compress", compress},
            std::string("small-") + compress + ".psd");
        ASSERT_FALSE(psd.empty());
        for (int chunk : {512, 1 << 20}) {
            const auto found = Carve(Region(psd.size() + 4096, {{512, psd}}), chunk);
            ASSERT_GE(found.size(), 1u) << compress;
            EXPECT_EQ(found[0].name, "0000000001.psd");
            EXPECT_EQ(found[0].validity, 2);
            EXPECT_EQ(found[0].size, static_cast<long long>(psd.size())) << compress << " chunk " << chunk;
        }
    }
}

TEST(RawParsersRealFiles, TiffMakerSetByExiftool) {
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    if (!HaveTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    TempDir dir;
    struct Case {
        const char* make;
        std::vector<std::string> extensions;
    };
    const std::vector<Case> cases = {
        {"SONY", {".sr2", ".arw"}},
        {"NIKON CORPORATION", {".nef"}},
        {"Kodak", {".dcr"}},
        {"Mamiya-OP Co.,Ltd.", {".mef"}},
        {"FUJIFILM", {".tif"}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("m") + std::to_string(&c - cases.data()) + ".tif";
        ASSERT_FALSE(MakeWithConvert(dir, {"-size", "100x80", "gradient:red-blue"}, name).empty());
        int status = -1;
        testsupport::Run({"exiftool", "-q", "-overwrite_original", std::string("-Make=") + c.make, dir.file(name)}, &status);
        ASSERT_EQ(status, 0) << c.make;
        const std::string file = ReadFile(dir.file(name));
        const auto found = Carve(Region(file.size() + 4096, {{0, file}}), 1 << 20);
        ASSERT_GE(found.size(), c.extensions.size()) << c.make;
        for (size_t i = 0; i < c.extensions.size(); ++i) {
            EXPECT_EQ(ExtensionOf(found[i].name), c.extensions[i]) << c.make;
            EXPECT_EQ(found[i].size, static_cast<long long>(file.size())) << c.make;
        }
    }
}

// The limits file names every format and subtype the raw scan can find.
TEST(RawLimitsFile, HasAnEntryForEveryTypeAndSubtype) {
    struct Family {
        int type;
        int firstIndex;
        int lastIndex;
    };
    const std::vector<Family> families = {
        {1, 0, 0},  {2, 1, 10}, {3, 0, 0},  {4, 0, 0},  {5, 0, 0},  {6, 0, 0},  {7, 0, 0},
        {11, 0, 0}, {13, 0, 0}, {15, 0, 0}, {19, 0, 0}, {21, 0, 0}, {25, 0, 0}, {26, 0, 0},
        {27, 0, 0}, {28, 1, 2}, {30, 1, 11}, {34, 1, 2}, {36, 0, 0}, {37, 0, 0}, {38, 0, 0},
        {39, 0, 0}, {40, 0, 6}, {41, 1, 13}, {46, 0, 0}, {47, 0, 0}, {48, 0, 0}, {49, 0, 0},
        {50, 0, 0}, {52, 0, 0}, {55, 0, 0}, {56, 0, 0}, {57, 0, 0}, {58, 0, 0}, {59, 0, 0},
        {60, 0, 0}, {61, 0, 0}, {62, 0, 0}, {63, 0, 0}, {64, 0, 0}, {65, 0, 0}, {66, 0, 0},
        {67, 0, 0}, {69, 0, 0},
    };
    ASSERT_EQ(families.size(), 44u);

    CConfiger ini;
    ASSERT_EQ(ini.Load(kLimits), 0);
    int result = 0;
    const int count = ini.GetIntValue("FileInforNums", "AllNums", result);
    ASSERT_EQ(result, 0);
    std::map<std::pair<int, int>, long long> limits;
    for (int i = 0; i < count; ++i) {
        const std::string section = "FileInfor" + std::to_string(i);
        ASSERT_TRUE(ini.HasSection(section)) << section;
        const int type = ini.GetIntValue(section, "FileType", result);
        const int index = ini.GetIntValue(section, "FileTypeIndex", result);
        const long long max = ini.GetInt64Value(section, "FileMaxSize", result);
        EXPECT_TRUE(limits.emplace(std::make_pair(type, index), max).second)
            << "twice: type " << type << " index " << index;
    }
    EXPECT_FALSE(ini.HasSection("FileInfor" + std::to_string(count))) << "AllNums is short";
    for (const Family& f : families) {
        for (int index = f.firstIndex; index <= f.lastIndex; ++index) {
            auto it = limits.find({f.type, index});
            ASSERT_NE(it, limits.end()) << "type " << f.type << " index " << index;
            EXPECT_GE(it->second, 10LL * 1024 * 1024) << "type " << f.type << " index " << index;
        }
    }
}
