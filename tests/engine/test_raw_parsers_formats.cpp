// The sound, video, document, mail and archive parsers of the raw scan on small files
// built here after the formats' published layouts, cut anywhere. Files written by the
// formats' own programs are carved end to end in tests/tools/test_twscan_carving_formats.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "ArchiveParsers.h"
#include "AudioParsers.h"
#include "DocumentParsers.h"
#include "FileInfo.h"
#include "MailParsers.h"
#include "RawParserFactory.h"
#include "VideoParsers.h"

namespace {

// ---- byte building ----------------------------------------------------------------------

std::string BE(uint64_t v, int bytes) {
    std::string s(static_cast<size_t>(bytes), '\0');
    // Filling runs from the last byte back to the first, taking the low byte of v each round, so
    // the highest byte lands first: BE(300, 4) gives 00 00 01 2C. Bits that do not fit the width
    // are dropped.
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) s[static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
    return s;
}
// The mirror of BE: the low byte comes first, so LE(300, 4) gives 2C 01 00 00. Here too the bits
// above the width are lost, which lets callers pass a size_t for a 2-byte or 4-byte field.
std::string LE(uint64_t v, int bytes) {
    std::string s(static_cast<size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i, v >>= 8) s[static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
    return s;
}
std::string HexString(const char* hex) {
    std::string s;
    // Digits are taken in pairs. At a space p steps back one so that the += 2 of the loop moves it
    // by one character only. A single digit left at the end is dropped, because the loop needs two
    // characters.
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        if (*p == ' ') {
            --p;
            continue;
        }
        s += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    }
    return s;
}
// As many bytes are taken out as are put in, so every later offset keeps its place. This holds
// only while at + bytes.size() stays within s; nearer the end the string would grow.
void Put(std::string& s, size_t at, const std::string& bytes) { s.replace(at, bytes.size(), bytes); }

// ---- feeding a parser --------------------------------------------------------------------

// Feeds the file (from its first byte) in pieces cut at `cuts`; the total length once it
// ends, -2 when rejected, -1 when still open after the last piece.
long long FeedFormat(CIRawParser& parser, const std::string& file, std::vector<size_t> cuts = {}) {
    // The tests feed one parser object hundreds of times in a row, so each feed begins with
    // InitData to drop what the last file left behind.
    parser.InitData();
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    // Give the parser its own copy of each piece so that a read past it is caught.
    size_t at = static_cast<size_t>(parser.GetHeaderFlagLength());
    // The file size as the last cut makes the loop deliver the tail too. The list is a copy, so
    // the caller's stays as it was. Cuts have to rise and must not pass file.size(), since the
    // piece is copied straight from p + cut.
    cuts.push_back(file.size());
    for (size_t cut : cuts) {
        // The first piece starts after the header flag, not at byte 0, so a cut inside the flag
        // has nothing to deliver. With a flag of 4 bytes, cuts 1 to 4 are skipped and the file
        // arrives in one piece, which is why the tests can start their cuts at 1.
        if (cut <= at) continue;
        // The piece is freed when this round ends, so whatever a parser needs from it in a later
        // call it must have kept for itself.
        std::vector<unsigned char> piece(p + at, p + cut);
        parser.SetAnalyzeData(piece.data(), static_cast<int>(piece.size()));
        parser.ParseData();
        // The position serves only as a state here: rejected goes back as it is, zero or more
        // means the end was found, and other negative values ask for the next piece. The number
        // the tests compare is the total length, not this position.
        const long long end = parser.GetCurCacheFilePeekPos();
        if (end == CIRawParser::FILE_REJECTED) return end;
        if (end >= 0) return parser.GetFileTotalLen();
        at = cut;
    }
    // Also reached without a single ParseData call when the file is no longer than the header
    // flag.
    return CIRawParser::FILE_OPEN;
}

// Table rows hold a way to make a parser instead of a parser, so each case starts with a fresh
// object. The plain pointer is owned by nobody until PreparedFormat wraps it.
template <class T>
std::function<CIRawParser*()> MakeFormatParser() {
    return [] { return new T; };
}

// The default limit of 2^40 bytes is far above the sizes in these tables, so a refusal there comes
// from the content. Tests about limits pass their own or set up the parser directly.
std::unique_ptr<CIRawParser> PreparedFormat(const std::function<CIRawParser*()>& make, long long limit = 1LL << 40) {
    std::unique_ptr<CIRawParser> parser(make());
    // All fourteen indexes get the same limit because a subtype without one is refused, and the
    // tables do not say which index a file will use.
    for (int index = 0; index <= 13; ++index) parser->SetFileSizeMaxValue(limit, index);
    return parser;
}

// Needs a parser that has just been fed, as the name depends on the content. An empty result means
// no name was given; the callers' substr(10) would then throw and fail the test.
std::string ParserName(CIRawParser& parser) {
    char buffer[64] = {};
    return parser.GetFileName(7, buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

// ---- the formats, small ------------------------------------------------------------------

std::string Junk(size_t n) { return std::string(n, '\0'); }

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417-byte frames.
std::string Mp3Frames(int count) {
    // 144 * 128000 / 44100 rounds down to 417, and the padding bit in the header is zero, so four
    // header bytes and 413 of filler make one whole frame. The next header must follow exactly
    // there for a walker to go on.
    std::string f = HexString("FFFB9000") + std::string(413, '\x11');
    std::string all;
    for (int i = 0; i < count; ++i) all += f;
    return all;
}
// The size given is that of the tag body alone. The 10 header bytes and the 10 footer bytes come
// on top, so Id3(4, true, 300) is 320 bytes long.
std::string Id3(int version, bool footer, uint32_t size) {
    std::string h = "ID3" + std::string(1, static_cast<char>(version)) + std::string(1, '\0');
    h += static_cast<char>(footer ? 0x10 : 0);
    // The size is stored as four groups of 7 bits with the top bit of each byte clear. 300 is 2 *
    // 128 + 44, so the bytes are 00 00 02 2C; read as a plain 32-bit number they would give 556.
    for (int shift = 21; shift >= 0; shift -= 7) h += static_cast<char>((size >> shift) & 0x7F);
    return h + std::string(size + (footer ? 10 : 0), '\x22');
}

// The 13-bit frame length is spread over three bytes: two bits in byte 3, eight in byte 4 and
// three at the top of byte 5. For 400 that is 0, 0x32 and 0, so byte 5 is just the 0x1F filler.
std::string AacFrame(unsigned length) {
    std::string h = HexString("FFF15080");
    h[3] = static_cast<char>(0x80 | ((length >> 11) & 3));
    h += static_cast<char>((length >> 3) & 0xFF);
    h += static_cast<char>(((length & 7) << 5) | 0x1F);
    h += '\xFC';
    // The length counts the 7 header bytes. Below 7 the subtraction would wrap, so AacFrame(5)
    // gives a full 7-byte header that claims only 5, the case that ends the AAC walk in the first
    // test.
    return h + std::string(length >= 7 ? length - 7 : 0, '\x33');
}

// The size field counts its own 8 bytes, so an empty box has size 8, not 0.
std::string Box(const char* type, const std::string& body) { return BE(body.size() + 8, 4) + type + body; }
// The last box has 1 in its 32-bit size field, which sends the reader to the 64-bit size after the
// type. That size counts the 16 header bytes, hence 16 + 9000.
std::string Mp4(const std::string& brandBody) {
    return Box("ftyp", brandBody) + Box("free", "") + BE(1, 4) + "mdat" + BE(16 + 9000, 8) + std::string(9000, 'm');
}

// The GUIDs are written in the byte order of the file, so HexString output goes in without any
// swapping. Header and data differ in the first byte only.
const char* kAsfHeaderGuid = "3026B2758E66CF11A6D900AA0062CE6C";
const char* kAsfDataGuid = "3626B2758E66CF11A6D900AA0062CE6C";
const char* kAsfIndexGuid = "90080033B1E5CF1189F400A0C90349CB";
const char* kAsfVideoGuid = "C0EF19BC4D5BCF11A8FD00805F5C442B";
// The 24 added to the size are the 16 bytes of the GUID and the 8 of the size field itself.
std::string AsfObject(const char* guid, const std::string& body) { return HexString(guid) + LE(body.size() + 24, 8) + body; }
// The sizes add up to 86 for the header object, 324 for the data object and 64 for the index: 474
// bytes with the index and 410 without. The two forms check that the index is counted when it
// follows and not waited for when it does not.
std::string Asf(bool index) {
    // The video GUID lies inside the header body after some filler, so it has to be searched for.
    // The names test expects .wmv for this content.
    std::string header = AsfObject(kAsfHeaderGuid, std::string(6, '\0') + std::string(10, 'h') + HexString(kAsfVideoGuid) +
                                                       std::string(30, 'h'));
    std::string file = header + AsfObject(kAsfDataGuid, std::string(300, 'd'));
    if (index) file += AsfObject(kAsfIndexGuid, std::string(40, 'i'));
    return file;
}

// The file header is 9 bytes and the first back pointer 4. Each tag is 11 bytes of header, 100 of
// data and 4 of back pointer, so Flv(40) is 13 + 40 * 115 = 4613 bytes.
std::string Flv(int tags) {
    std::string f = "FLV" + HexString("0105") + BE(9, 4) + BE(0, 4);
    for (int i = 0; i < tags; ++i) {
        const std::string data(100, static_cast<char>(i));
        f += std::string(1, i % 2 ? '\x09' : '\x08') + BE(data.size(), 3) + BE(0, 4) + BE(0, 3) + data;
        // The back pointer repeats the length of the tag just written without its own 4 bytes: 111
        // here. A walker can check it against the tag it has passed.
        f += BE(data.size() + 11, 4);
    }
    return f;
}

// Each pack is 2048 bytes with its start code, and the 4-byte end code belongs to the file, so
// Mpg(5) is 10244 bytes.
std::string Mpg(int packs) {
    std::string f;
    for (int i = 0; i < packs; ++i) f += HexString("000001BA") + std::string(2044, '\x44');
    return f + HexString("000001B9");
}

std::string RmChunk(const char* id, const std::string& body) { return id + BE(body.size() + 8, 4) + body; }
// Each chunk size counts its 8 header bytes: 18, 50 and 2008 make 2076. Nothing in these chunks
// gives the total, so the first test puts a chunk of size 4 behind them as the end.
std::string Rm() {
    return RmChunk(".RMF", HexString("00000000000000000006")) + RmChunk("PROP", std::string(42, 'p')) +
           RmChunk("DATA", std::string(2000, 'd'));
}

std::string MxfKey() { return HexString("060E2B34020501010D01020101020400"); }
// The length byte 10 is the value 16 itself. 83 says that three length bytes follow (000100 is
// 256), and 84 that four do (00000200 is 512). With the 16-byte keys the parts are 33, 276 and 533
// bytes long.
std::string Mxf() {
    // Short form, then the length-of-length forms 83 and 84.
    return MxfKey() + HexString("10") + std::string(16, 'a') + MxfKey() + HexString("83000100") + std::string(256, 'b') +
           MxfKey() + HexString("8400000200") + std::string(512, 'c');
}

// The header promises two tracks, and the file ends after the second: 14 + 12 + 308 = 334 bytes.
// The track bodies are stepped over by their sizes, so the filler in the second needs no real
// events.
std::string Midi() {
    std::string track1 = "MTrk" + BE(4, 4) + HexString("00FF2F00");
    std::string track2 = "MTrk" + BE(300, 4) + std::string(300, '\x01');
    return "MThd" + BE(6, 4) + BE(1, 2) + BE(2, 2) + BE(96, 2) + track1 + track2;
}

// The page has 27 fixed bytes, then two lacing values FF and 0A, whose sum 255 + 10 is the 265
// bytes of data: 294 in all. Only page 0 carries the flag of a first page; sequence numbers and
// checksums stay zero.
std::string OggPage(int n) {
    std::string h = "OggS" + std::string(1, '\0') + std::string(1, n == 0 ? '\x02' : '\0') + std::string(20, '\0');
    h += '\x02';
    return h + HexString("FF0A") + std::string(265, static_cast<char>('0' + n));
}

// ZIP entries stored (method 0), the central directory and the end record.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries, uint32_t claimSize = 0) {
    // A nonzero claimSize goes into the compressed size field while the data keeps its true
    // length, which makes an entry that claims to reach past the end of the file.
    std::string locals, central;
    for (const auto& e : entries) {
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.second.data()), static_cast<uInt>(e.second.size())));
        const uint32_t size = claimSize ? claimSize : static_cast<uint32_t>(e.second.size());
        // Local header and central record share this run of 26 bytes, from the needed version to
        // the extra field length. The central record only has one more 2-byte version before it
        // and further fields behind it.
        const std::string common = LE(20, 2) + LE(0, 2) + LE(0, 2) + LE(0, 4) + LE(crc, 4) + LE(size, 4) +
                                   LE(e.second.size(), 4) + LE(e.first.size(), 2) + LE(0, 2);
        // The central record has to be built before the local entry is appended, because
        // locals.size() is at this moment the offset where that entry will start.
        central += "PK\x01\x02" + LE(20, 2) + common + LE(0, 2) + LE(0, 2) + LE(0, 2) + LE(0, 4) +
                   LE(locals.size(), 4) + e.first;
        locals += "PK\x03\x04" + common + e.first + e.second;
    }
    // The end record gives the size of the central directory and its offset, which equals the
    // length of all local entries as the directory follows them directly. The comment length is 0,
    // so the file ends after these 22 bytes.
    return locals + central + "PK\x05\x06" + LE(0, 4) + LE(entries.size(), 2) + LE(entries.size(), 2) +
           LE(central.size(), 4) + LE(locals.size(), 4) + LE(0, 2);
}

// The header size counts all 7 fixed bytes, the 2 of the CRC included, while the CRC covers only
// what comes after itself. It is the low half of a CRC-32. Data behind a block is not part of its
// header size.
std::string RarBlock(int type, int flags, const std::string& body) {
    const std::string head = std::string(1, static_cast<char>(type)) + LE(flags, 2) + LE(7 + body.size(), 2) + body;
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size())));
    return LE(crc & 0xFFFF, 2) + head;
}
std::string Rar(const std::string& extraBlock = std::string()) {
    const std::string content(500, 'r');
    // Both sizes are 500 as the content is stored. Flag 0x8000 on the file block says that data
    // follows its header, so a walker must add the first of these sizes to reach the end block.
    // The whole archive is 7 + 13 + 37 + 500 + 7 = 564 bytes.
    const std::string fields = LE(content.size(), 4) + LE(content.size(), 4) + HexString("02") + LE(0, 4) + LE(0, 4) +
                               HexString("1430") + LE(5, 2) + LE(0x20, 4) + "a.txt";
    return "Rar!\x1A\x07" + std::string(1, '\0') + RarBlock(0x73, 0, std::string(6, '\0')) + extraBlock +
           RarBlock(0x74, 0x8000, fields) + content + HexString("C43D7B00400700");
}

// A compound file (version 3, 512-byte sectors): FAT in sector 0, directory in sector 1,
// `used` FAT entries in use; directory entries named as given.
std::string Compound(const std::vector<std::string>& names, uint32_t fatSectors = 1, int used = 6) {
    std::string h = HexString("D0CF11E0A1B11AE1") + std::string(16, '\0') + LE(0x3E, 2) + LE(3, 2) + LE(0xFFFE, 2) +
                    LE(9, 2) + LE(6, 2) + std::string(10, '\0');
    // These fields start at offset 44, and other tests overwrite them by position: the number of
    // FAT sectors at 44, the first DIFAT sector at 68 and the number of DIFAT sectors at 72. The
    // list of FAT sectors begins at 76.
    h += LE(fatSectors, 4) + LE(1, 4) + LE(0, 4) + LE(4096, 4) + LE(0xFFFFFFFE, 4) + LE(0, 4) +
         LE(0xFFFFFFFE, 4) + LE(0, 4);
    h += LE(0, 4);   // the FAT is sector 0
    while (h.size() < 512) h += LE(0xFFFFFFFF, 4);
    std::string fat;
    // One sector holds 128 entries of 4 bytes. Entry 0 marks the FAT sector itself, those below
    // `used` are ends of chains and the rest are free, so the last entry in use tells how many
    // sectors the file has.
    for (int i = 0; i < 128; ++i)
        fat += LE(i == 0 ? 0xFFFFFFFD : i == 1 ? 0xFFFFFFFE : i < used ? 0xFFFFFFFE : 0xFFFFFFFF, 4);
    std::string dir;
    // Four entries of 128 bytes fill the directory sector exactly. Names after the fourth are
    // ignored, and entries without a name stay zero.
    for (size_t i = 0; i < 4; ++i) {
        std::string e(128, '\0');
        if (i < names.size()) {
            // Names are stored as UTF-16, so each character takes an even offset and its high byte
            // stays zero. The length at offset 64 is in bytes and counts the terminator: 18 for
            // "Workbook".
            for (size_t c = 0; c < names[i].size(); ++c) e[2 * c] = names[i][c];
            Put(e, 64, LE(2 * (names[i].size() + 1), 2));
        }
        dir += e;
    }
    std::string file = h + fat + dir;
    // Sector n starts at (n + 1) * 512, as the header takes the first 512 bytes. Six sectors in
    // use thus give 3584 bytes. `used` must be at least 2, the FAT and the directory, or the
    // subtraction would wrap.
    return file + std::string(static_cast<size_t>(used + 1) * 512 - file.size(), '\x5A');
}

// The first two pages are both master pages and the newer one counts. The buffer has one page more
// than the document, which holds the stream or stays zero.
std::string Indd(uint32_t pages, bool stream) {
    const std::string guid = HexString("0606EDF5D81D46E5BD31EFE7FE74B71D") + "DOCUMENT";
    std::string f(pages * 4096 + 4096, '\0');
    for (int page = 0; page < 2; ++page) {
        Put(f, page * 4096, guid);
        f[page * 4096 + 24] = 1;
        Put(f, page * 4096 + 264, LE(page + 1, 8));
        // The sequence number before this is 1 on the first page and 2 on the second, and only the
        // second has the real page count. Taking the older page would give one page instead of 3 *
        // 4096 bytes.
        Put(f, page * 4096 + 280, LE(page == 1 ? pages : 1, 4));
    }
    // The stream header follows the last page of the document. Its 100 bytes fit into one page,
    // and the file is expected to end on the page boundary: 3 * 4096 + 4096.
    if (stream) {
        Put(f, pages * 4096, HexString("DE39397951884B6C8E63EEF8AEE0DD38"));
        Put(f, pages * 4096 + 24, LE(100, 4));
    }
    return f;
}

std::string Dwg(const char* version) {
    std::string f = std::string(version) + std::string(122, '\0');
    // The 108 bytes that follow the first 128 are repeated at the end, and the file is expected to
    // end right after the repeat. Steps of 13 give 108 different values, so the filler of 3s
    // between the copies cannot match. The total is 128 + 108 + 3000 + 108 = 3344.
    std::string block;
    for (int i = 0; i < 108; ++i) block += static_cast<char>(i * 13 + 5);
    return f + block + std::string(3000, '\x03') + block;
}

struct FormatCase {
    const char* what;
    // A function and not a unique_ptr, because rows of an initializer list are copied into the
    // vector and a unique_ptr cannot be.
    std::function<CIRawParser*()> make;
    std::string file;
    long long expected;   // total length, -2 rejected, -1 open
};

}  // namespace

// Every walker and header parser reaches the same end wherever its data is cut: in two
// pieces at every byte near the start and the end (every 37th byte between), and byte
// by byte.
TEST(FormatParsers, SameEndWhereverTheDataIsCut) {
    // 320 bytes of tag and 12 * 417 of frames. Twelve frames pass the minimum that the second test
    // shows from below, where 7 frames (2919 bytes) are refused.
    const std::string mp3 = Id3(4, true, 300) + Mp3Frames(12);
    const std::string mp4 = Mp4("isom" + LE(0, 4) + "isomiso2");
    const std::string ogg = OggPage(0) + OggPage(1) + OggPage(2);
    const std::string aac = [] {
        std::string a;
        for (int i = 0; i < 25; ++i) a += AacFrame(400);
        return a;
    }();
    const std::string zip = Zip({{"notes.txt", std::string(700, 'n')}, {"word/document.xml", "<w/>"}});
    const std::string compound = Compound({"Root Entry", "\x05SummaryInformation", "Workbook"});
    // The first end marker follows a startxref of 0 and must not end the file; the second follows
    // 45 and does.
    const std::string pdf = "%PDF-1.4\n1 0 obj\n<< >>\nendobj\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< >>\n"
                            "startxref\n0\n%%EOF\n2 0 obj\n<< >>\nendobj\ntrailer\n<< >>\nstartxref\n45\n%%EOF\n";
    // Rows ending in zeros or junk expect the length without that tail. Others hold little more
    // than a header, and the total comes from its fields, beyond the data given: RIFF is 4000 + 8,
    // 7z is 32 + 1000 + 200, and SWF takes 5000 as it stands. The EPS row counts the line break
    // after its end marker: 24 + 9 + 6 = 39.
    const std::vector<FormatCase> cases = {
        {"riff wave", MakeFormatParser<CAviParser>(), "RIFF" + LE(4000, 4) + "WAVEfmt " + std::string(3992, 'w'), 4008},
        {"aiff", MakeFormatParser<CAifParser>(), "FORM" + BE(3000, 4) + "AIFF" + std::string(2996, 'a'), 3008},
        {"mp3 with a 2.4 tag and its footer", [] {
             // The flag has to be set before the feed, so MakeFormatParser will not do for a file
             // that begins with a tag.
             auto* p = new CMp3Parser;
             p->SetID3InforFlag(true);
             return p;
         }, mp3 + Junk(600),
         static_cast<long long>(mp3.size())},
        {"midi", MakeFormatParser<CMidParser>(), Midi() + Junk(100), static_cast<long long>(Midi().size())},
        {"ogg", MakeFormatParser<COggParser>(), ogg + Junk(100), static_cast<long long>(ogg.size())},
        {"aac, then a frame shorter than its header", MakeFormatParser<CAacParser>(), aac + AacFrame(5) + Junk(100),
         static_cast<long long>(aac.size())},
        {"mp4 with a 64-bit box", MakeFormatParser<CMp4Parser>(), mp4 + Junk(100), static_cast<long long>(mp4.size())},
        {"mp4 ends at a 64-bit box under 16", MakeFormatParser<CMp4Parser>(), mp4 + BE(1, 4) + "free" + BE(15, 8) + Junk(100),
         static_cast<long long>(mp4.size())},
        {"asf with an index", MakeFormatParser<CWmvParser>(), Asf(true) + Junk(100), static_cast<long long>(Asf(true).size())},
        {"asf without an index", MakeFormatParser<CWmvParser>(), Asf(false) + Junk(100), static_cast<long long>(Asf(false).size())},
        {"flv", MakeFormatParser<CFlvParser>(), Flv(40) + Junk(100), static_cast<long long>(Flv(40).size())},
        {"swf", MakeFormatParser<CSwfParser>(), "FWS" + HexString("06") + LE(5000, 4) + std::string(100, 's'), 5000},
        {"mpeg packs and the end code", MakeFormatParser<CMpgParser>(), Mpg(5) + Junk(100), static_cast<long long>(Mpg(5).size())},
        {"realmedia ends at a chunk under 8", MakeFormatParser<CRmParser>(), Rm() + "INDX" + BE(4, 4) + Junk(100),
         static_cast<long long>(Rm().size())},
        {"mxf with length-of-length forms", MakeFormatParser<CMxfParser>(), Mxf() + Junk(100), static_cast<long long>(Mxf().size())},
        {"zip", MakeFormatParser<CDocxParser>(), zip + Junk(100), static_cast<long long>(zip.size())},
        {"rar", MakeFormatParser<CRarParser>(), Rar() + Junk(100), static_cast<long long>(Rar().size())},
        {"7z", MakeFormatParser<C7zParser>(), HexString("377ABCAF271C0004") + LE(0, 4) + LE(1000, 8) + LE(200, 8) + LE(0, 4), 1232},
        {"compound file", MakeFormatParser<CDocParser>(), compound + Junk(100), static_cast<long long>(compound.size())},
        {"pdf after a zero start-of-xref", MakeFormatParser<CPdfParser>(), pdf + "junk", static_cast<long long>(pdf.size())},
        {"eps", MakeFormatParser<CEpsParser>(), "%!PS-Adobe-3.0 EPSF-3.0\nshowpage\n%%EOF\njunk", 39},
        {"pst unicode", MakeFormatParser<CPstParser>(), "!BDN" + std::string(4, '\0') + "SM" + LE(23, 2) + std::string(172, '\0') +
                                                  LE(9000, 8) + std::string(100, '\0'), 9000},
        {"dbx", MakeFormatParser<CDbxParser>(), HexString("CFAD12FE") + std::string(120, '\0') + LE(4000, 4) + std::string(10, 'x'), 4000},
        {"onenote", MakeFormatParser<COneParser>(), HexString("E4525C7B8CD8A74DAEB15378D02996D3") + std::string(180, '\0') +
                                            LE(3000, 4) + std::string(10, 'x'), 3000},
        {"indesign with a stream", MakeFormatParser<CInddParser>(), Indd(3, true), 3 * 4096 + 4096},
        {"indesign without", MakeFormatParser<CInddParser>(), Indd(3, false), 3 * 4096},
        {"dwg 2004", MakeFormatParser<CDwgParser>(), Dwg("AC1018") + Junk(100), static_cast<long long>(Dwg("AC1018").size())},
    };
    for (const FormatCase& c : cases) {
        auto parser = PreparedFormat(c.make);
        // The uncut file comes first. ASSERT stops the test at the first wrong length; otherwise
        // one fault would be reported again for thousands of cuts.
        ASSERT_EQ(FeedFormat(*parser, c.file), c.expected) << c.what;
        if (std::string(c.what) == "zip") {
            // An entry must be shorter than the data of the call that reads its header
            // (a bound on damaged lengths), so a ZIP is cut only after its first entry.
            const size_t central = c.file.find("PK\x01\x02");
            // The first entry is 30 + 9 + 700 = 739 bytes, so 760 lies inside the local header of
            // the second entry. From there on every cut is tried, through the central directory,
            // the end record and the zeros.
            for (size_t cut = 760; cut < c.file.size(); ++cut)
                ASSERT_EQ(FeedFormat(*parser, c.file, {cut}), c.expected) << "zip cut at " << cut;
            // The first call gets at most the 30 bytes of the local header, and the 700-byte entry
            // is longer than that, so it is refused.
            EXPECT_EQ(FeedFormat(*parser, c.file, {30}), -2) << "zip cut inside its first entry";
            // Guards the fixed 760 above: the central directory starts at 790 now, and if the
            // sample entries shrank, the cuts would no longer cover what precedes it.
            EXPECT_GT(central, 760u);
            continue;
        }
        const size_t n = c.file.size();
        // The dense ranges cover headers and end rules, and the coarse step keeps long files
        // quick. For the 4008-byte wave the step is 37 from 600 on and 1 again from 3412. Files up
        // to 1200 bytes are cut at every byte.
        for (size_t cut = 1; cut < n; cut += (cut < 600 || cut + 600 > n) ? 1 : 37)
            ASSERT_EQ(FeedFormat(*parser, c.file, {cut}), c.expected) << c.what << " cut at " << cut;
        std::vector<size_t> everyByte;
        for (size_t cut = 1; cut < n; ++cut) everyByte.push_back(cut);
        EXPECT_EQ(FeedFormat(*parser, c.file, everyByte), c.expected) << c.what << " byte by byte";
    }
}

// Structural tests, sizes from hostile headers and the end rules of the searches.
TEST(FormatParsers, HeadersAndEndRules) {
    std::string noFat = Compound({"Root Entry", "WordDocument"});
    // The header now counts no FAT sectors, so nothing could tell how long the file is.
    Put(noFat, 44, LE(0, 4));
    std::string fatOutside = Compound({"Root Entry", "WordDocument"});
    // Replaces the first FAT sector number. Sector 0xFFFFFF00 would start near 2^41 bytes, above
    // the 2^40 limit; the offset has to be computed in 64 bits to be seen as too large.
    Put(fatOutside, 76, LE(0xFFFFFF00u, 4));
    const std::string riffOther = "RIFF" + LE(4000, 4) + "CDXAfmt " + std::string(100, 'x');
    // A main header whose size field (10) is below the 13 bytes it has, with a right CRC.
    const std::string mainFields = HexString("730000") + LE(10, 2) + std::string(6, '\0');
    // The CRC covers the 11 bytes after its own field. It has to be right so that the size field
    // alone is at fault; the row expects 7, the signature without the main header.
    const std::string shortMain =
        LE(crc32(0, reinterpret_cast<const Bytef*>(mainFields.data()), 11) & 0xFFFF, 2) + mainFields;
    // 9F is a one-byte length of 31, so this head is 4 + 1 + 31 + 4 = 40 bytes. The 8-byte size
    // field that rows add brings the start of the contents to 48, hence 4096 + 48. A size of all
    // ones means unknown.
    const std::string mkvHead = HexString("1A45DFA3") + HexString("9F") + std::string(31, 'e') + HexString("18538067");
    // In the first row 2^63 + 2^63 wraps to 0 in 64 bits and would leave a plausible 32-byte file.
    // The RTF row counts braces: the escaped \} and \{ are passed over, depth falls to 1 at byte
    // 23 and to 0 at byte 31. ClarisWorks ends 4 bytes after its marker, at 116, although the data
    // stops at 112. The emlx row is 11 bytes for the count line, 20 for the message and 25 for the
    // plist.
    const std::vector<FormatCase> cases = {
        // Sizes that wrap or pass every limit are refused, not wrapped.
        {"7z offsets past 63 bits", MakeFormatParser<C7zParser>(),
         HexString("377ABCAF271C0004") + LE(0, 4) + LE(1ULL << 63, 8) + LE(1ULL << 63, 8) + LE(0, 4), -2},
        {"pst unicode size of 64 bits", MakeFormatParser<CPstParser>(),
         "!BDN" + std::string(4, '\0') + "SM" + LE(23, 2) + std::string(172, '\0') + LE(~0ULL, 8) + std::string(64, '\0'),
         -2},
        {"pst ansi below its header", MakeFormatParser<CPstParser>(),
         "!BDN" + std::string(4, '\0') + "SM" + LE(14, 2) + std::string(156, '\0') + LE(400, 4) + std::string(84, '\0'),
         -2},
        {"asf object of 64 bits", MakeFormatParser<CWmvParser>(), HexString(kAsfHeaderGuid) + LE(~0ULL, 8) + std::string(50, 'x'), -2},
        {"asf object under its header", MakeFormatParser<CWmvParser>(), HexString(kAsfHeaderGuid) + LE(24, 8) + std::string(50, 'x'), -2},
        {"matroska", MakeFormatParser<CMkvParser>(), mkvHead + HexString("0100000000001000") + std::string(200, 'm'), 4096 + 48},
        {"matroska of unknown size", MakeFormatParser<CMkvParser>(), mkvHead + HexString("01FFFFFFFFFFFFFF") + std::string(200, 'm'), -2},
        {"matroska size field cut", MakeFormatParser<CMkvParser>(), mkvHead + HexString("0100"), -2},
        {"dbx needs 128 header bytes", MakeFormatParser<CDbxParser>(), HexString("CFAD12FE") + std::string(122, '\0'), -1},
        {"dwg of another version", MakeFormatParser<CDwgParser>(), Dwg("AC1015"), -2},
        {"dwg cut short", MakeFormatParser<CDwgParser>(), std::string("AC1021") + std::string(300, '\0'), -1},
        {"indesign cut short", MakeFormatParser<CInddParser>(), Indd(3, false).substr(0, 5000), -1},
        {"indesign masters that differ", MakeFormatParser<CInddParser>(), Indd(3, false).replace(4096, 1, "x"), -2},
        {"riff of another kind", MakeFormatParser<CAviParser>(), riffOther, -2},
        {"mp3 of 3,000 bytes of frames", MakeFormatParser<CMp3Parser>(), Mp3Frames(7) + Junk(5000), -2},
        {"aac sync word needs both bytes", MakeFormatParser<CAacParser>(), HexString("FF015080") + std::string(9000, '\x33'), -2},
        {"mp4 whose first box is over 4,096 bytes", MakeFormatParser<CMp4Parser>(), Box("ftyp", std::string(5000, 'f')), -2},
        {"compound file without FAT sectors", MakeFormatParser<CDocParser>(), noFat, -2},
        {"compound file FAT far away", MakeFormatParser<CDocParser>(), fatOutside, -2},
        {"rar with a comment block", MakeFormatParser<CRarParser>(), Rar(RarBlock(0x75, 0, "comment")), -2},
        {"rar main header under 13", MakeFormatParser<CRarParser>(), "Rar!\x1A\x07" + std::string(1, '\0') + shortMain + Junk(50), 7},
        {"zip entry longer than the data", MakeFormatParser<CDocxParser>(), Zip({{"a.txt", "hello"}}, 70000), -2},
        {"pdf xref before any object", MakeFormatParser<CPdfParser>(), "%PDF-1.4\nxref\ntrailer\n%%EOF\n", -2},
        {"rtf ends at its outermost brace", MakeFormatParser<CRtfParser>(), "{\\rtf1{\\b bold \\} text}\\{ more}}trailing{", 31},
        {"rtf never closed", MakeFormatParser<CRtfParser>(), "{\\rtf1{\\b bold}", -2},
        {"vcard: the first card", MakeFormatParser<CVcfParser>(),
         "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n", 30},
        {"clarisworks", MakeFormatParser<CCwkParser>(), std::string("\x06\x00\x00\x00", 4) + "BOBO" + std::string(100, 'c') + HexString("F0F1F2F3"), 116},
        {"xml plist", MakeFormatParser<CPlistParser>(), "<?xml version=\"1.0\"?>\n<plist><dict/></plist>\n<junk>", 45},
        {"emlx", MakeFormatParser<CEmlxParser>(), "20        \nSubject: hi\n\nbody 1\n<?xml?><plist/>\n</plist>\nnext", 56},
        {"eml ends at an empty line after which no more of it follows", MakeFormatParser<CEmlParser>(),
         "From: a@b\r\nContent-Type: text/html\r\n\r\n<html>hi</html>\r\n\r\n\x01\x02", 57},
        {"eml without an end", MakeFormatParser<CEmlParser>(), "From: a@b\r\nSubject: x\r\n", -2},
    };
    // These rows are fed in one piece only. EXPECT lets the remaining rows run after a wrong one.
    for (const FormatCase& c : cases) {
        auto parser = PreparedFormat(c.make);
        EXPECT_EQ(FeedFormat(*parser, c.file), c.expected) << c.what;
    }
}

// A PDF saved again with incremental updates appends each update after the end marker
// of the one before: the file ends at the last marker of that chain, wherever the data
// is cut. Anything else after a marker (another file, zeros, stray bytes) ends the file
// there, as does an update that would pass the size limit.
TEST(FormatParsers, PdfEndsAfterItsLastIncrementalUpdate) {
    const std::string first = "%PDF-1.4\n1 0 obj\n<< >>\nendobj\nxref\n0 2\n0000000000 65535 f \n"
                              "0000000009 00000 n \ntrailer\n<< /Size 2 >>\nstartxref\n30\n%%EOF\n";
    const std::string update = "2 0 obj\n<< /P 1 0 R >>\nendobj\nxref\n2 1\n0000000120 00000 n \n"
                               "trailer\n<< /Prev 30 >>\nstartxref\n150\n%%EOF\n";
    const std::string xrefOnly = "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Prev 150 >>\nstartxref\n200\n%%EOF\r\n";
    // The first byte is neither white space, a digit nor a keyword, so it cannot begin an update.
    const std::string junk = "\x89PNG junk that is no update";
    // The two lengths the cases choose between: the end of the first revision and the end of the
    // first update.
    const long long one = static_cast<long long>(first.size()), two = one + static_cast<long long>(update.size());
    // In the second case the 6 blank bytes are the 3 before each update, and they count because an
    // update follows them. The third has 21 + 7 + 8 + 6 = 42 bytes and uses the largest 32-bit
    // number and 16-bit generation. In the last the limit is one byte short of the update, which
    // must lead back to the first revision and not to a refusal.
    const struct {
        const char* what;
        std::string file;
        long long expected;
        long long limit;
    } cases[] = {
        {"one update", first + update + junk, two, 1LL << 40},
        {"two updates, blank lines between", first + "\r\n\n" + update + "\n  " + xrefOnly + junk,
         two + 6 + static_cast<long long>(xrefOnly.size()), 1LL << 40},
        {"an update of a whole-file number and generation",
         first + "4294967295 65535 obj\nendobj\ntrailer\n%%EOF\n" + junk, one + 42, 1LL << 40},
        {"followed by stray bytes", first + junk + update, one, 1LL << 40},
        {"followed by zeros", first + std::string(40, '\0') + update, one, 1LL << 40},
        {"followed by another document", first + first, one, 1LL << 40},
        {"an update past the size limit", first + update + junk, one, two - 1},
    };
    for (const auto& c : cases) {
        auto parser = PreparedFormat(MakeFormatParser<CPdfParser>(), c.limit);
        ASSERT_EQ(FeedFormat(*parser, c.file), c.expected) << c.what;
        // Cuts start after the 9 bytes of the version line, and these files are small enough to
        // try every later byte.
        for (size_t cut = 9; cut < c.file.size(); ++cut)
            ASSERT_EQ(FeedFormat(*parser, c.file, {cut}), c.expected) << c.what << ", cut at " << cut;
        std::vector<size_t> bytes;
        for (size_t at = 9; at < c.file.size(); ++at) bytes.push_back(at);
        EXPECT_EQ(FeedFormat(*parser, c.file, bytes), c.expected) << c.what << ", byte by byte";
    }

    // An update that the data leaves unfinished keeps the file open; what is whole so far
    // is the first revision.
    auto parser = PreparedFormat(MakeFormatParser<CPdfParser>());
    // The 40 bytes stop inside the xref table of the update, after its object but before its end
    // marker.
    EXPECT_EQ(FeedFormat(*parser, first + update.substr(0, 40)), CIRawParser::FILE_OPEN);
    // Has to follow the feed above on the same parser, as it asks for what that feed found. A
    // caller that runs out of data can keep this much.
    EXPECT_EQ(parser->GetWholeSize(), one);
}

// Beyond 109 FAT sectors the sector list goes on in a chain of DIFAT sectors, followed
// as the file streams by; a link back to bytes already passed refuses the file.
TEST(FormatParsers, CompoundFileWithDifatChain) {
    // Header, directory in sector 1, DIFAT sectors from sector 2, the last FAT sector
    // after them with 6 entries in use.
    auto make = [](uint32_t fatSectors, std::vector<uint32_t> difatAt, uint32_t lastFat) {
        std::string f = Compound({"Root Entry", "WordDocument"}, fatSectors);
        // Leaves the header and sectors 0 to lastFat: 2560 bytes for lastFat 3 and 3072 for 4. The
        // filler of Compound is cut off here, while its directory in sector 1 stays.
        f.resize(static_cast<size_t>(lastFat + 2) * 512, '\0');
        Put(f, 68, LE(difatAt[0], 4));
        Put(f, 72, LE(difatAt.size(), 4));
        // A DIFAT sector has 127 FAT sector numbers and, in its last 4 bytes, the number of the
        // next DIFAT sector or the end mark. Sector n is written at (n + 1) * 512.
        for (size_t i = 0; i < difatAt.size(); ++i) {
            std::string sector;
            // Naming the same sector in every slot makes the last one right whatever the count, so
            // the file needs no real FAT sectors in between.
            for (int e = 0; e < 127; ++e) sector += LE(lastFat, 4);   // every listed FAT sector
            sector += LE(i + 1 < difatAt.size() ? difatAt[i + 1] : 0xFFFFFFFE, 4);
            Put(f, (difatAt[i] + 1) * 512, sector);
        }
        std::string fat;
        for (int e = 0; e < 128; ++e) fat += LE(e < 6 ? 0xFFFFFFFE : 0xFFFFFFFF, 4);
        Put(f, (lastFat + 1) * 512, fat);
        return f;
    };
    auto parser = PreparedFormat(MakeFormatParser<CDocParser>());
    const std::string oneDifat = make(110, {2}, 3);
    // The header lists 109 FAT sectors and the DIFAT sector the 110th. 109 full ones stand for
    // 13952 sectors, the last adds 6 and the header counts as 1, so the file is 7147008 bytes,
    // although only 2560 are fed.
    EXPECT_EQ(FeedFormat(*parser, oneDifat), (109LL * 128 + 6 + 1) * 512);
    // The cuts fall inside sectors 0 to 3, so the DIFAT sector at 1536 and the last FAT sector at
    // 2048 both arrive in two pieces.
    EXPECT_EQ(FeedFormat(*parser, oneDifat, {600, 1100, 1600, 2100}), (109LL * 128 + 6 + 1) * 512);
    EXPECT_EQ(ParserName(*parser).substr(10), ".doc");
    // 109 + 127 + 1 FAT sectors need one number more than a single DIFAT sector can list, so the
    // chain has to be followed to its second sector.
    EXPECT_EQ(FeedFormat(*parser, make(109 + 127 + 1, {2, 3}, 4)), ((109LL + 127) * 128 + 6 + 1) * 512);
    // The first DIFAT sector is sector 3 and links to sector 2, whose bytes have streamed by when
    // the link is read.
    EXPECT_EQ(FeedFormat(*parser, make(109 + 127 + 1, {3, 2}, 4)), -2) << "a link back";
    // The header still asks for 237 FAT sectors, but the one DIFAT sector ends the chain after
    // 236.
    EXPECT_EQ(FeedFormat(*parser, make(109 + 127 + 1, {2}, 4)), -2) << "a chain shorter than the header says";
}

// The size limit of the subtype decides; a file of a subtype without a limit is refused.
TEST(FormatParsers, LimitsOfTheSubtype) {
    // Built directly and not by PreparedFormat, which would set every index and hide the
    // difference between subtypes.
    CAviParser riff;
    riff.SetFileSizeMaxValue(1LL << 30, 1);   // AVI only
    const std::string wave = "RIFF" + LE(4000, 4) + "WAVEfmt " + std::string(100, 'w');
    EXPECT_EQ(FeedFormat(riff, wave), -2);
    // The limit equals the file's length, 4000 + 8, so this also shows that a file exactly at the
    // limit is accepted.
    riff.SetFileSizeMaxValue(4008, 2);
    EXPECT_EQ(FeedFormat(riff, wave), 4008);
    EXPECT_EQ(riff.GetSubtype(), CAviParser::RIFF_WAV);

    CDocParser doc;
    const std::string xls = Compound({"Root Entry", "\x05SummaryInformation", "Workbook"});
    // Index 1 covers the Word document and 2 the workbook. The refusal must come from the content,
    // as both kinds share the same signature.
    doc.SetFileSizeMaxValue(1LL << 30, 1);
    EXPECT_EQ(FeedFormat(doc, xls), -2);
    doc.SetFileSizeMaxValue(static_cast<long long>(xls.size()), 2);
    EXPECT_EQ(FeedFormat(doc, xls), static_cast<long long>(xls.size()));
}

TEST(FormatParsers, NamesFromTheContent) {
    struct NameCase {
        const char* what;
        std::function<CIRawParser*()> make;
        std::string file;
        const char* extension;
    };
    const std::string odt = "application/vnd.oasis.opendocument.text";
    // Rows for one parser differ only in what decides the extension: the RIFF form type, the MP4
    // brands, the ZIP entry names or the directory entries. Two rows have the same major brand
    // "M4A " and are told apart by the compatible brands after it.
    const std::vector<NameCase> cases = {
        {"wave", MakeFormatParser<CAviParser>(), "RIFF" + LE(4000, 4) + "WAVEfmt " + std::string(10, 'w'), ".wav"},
        {"avi", MakeFormatParser<CAviParser>(), "RIFF" + LE(4000, 4) + "AVI LIST" + std::string(10, 'w'), ".avi"},
        {"m4a with isomiso2", MakeFormatParser<CMp4Parser>(), Mp4("M4A " + LE(0, 4) + "isomiso2"), ".m4r"},
        {"m4a", MakeFormatParser<CMp4Parser>(), Mp4("M4A " + LE(0, 4) + "M4A mp42"), ".m4a"},
        {"quicktime", MakeFormatParser<CMp4Parser>(), Mp4("qt  " + LE(0, 4) + "qt  "), ".mov"},
        {"3gp", MakeFormatParser<CMp4Parser>(), Mp4("3gp4" + LE(0, 4) + "isom"), ".3gp"},
        {"asf with video", MakeFormatParser<CWmvParser>(), Asf(true), ".wmv"},
        {"opendocument text", MakeFormatParser<CDocxParser>(), Zip({{"mimetype", odt}, {"content.xml", "<x/>"}}), ".odt"},
        {"word", MakeFormatParser<CDocxParser>(), Zip({{"[Content_Types].xml", "<x/>"}, {"word/document.xml", "<w/>"}}), ".docx"},
        {"plain zip", MakeFormatParser<CDocxParser>(), Zip({{"a.txt", "hello"}}), ".zip"},
        {"workbook as the third entry", MakeFormatParser<CDocParser>(), Compound({"Root Entry", "\x05Summary", "Workbook"}), ".xls"},
        {"word document", MakeFormatParser<CDocParser>(), Compound({"Root Entry", "WordDocument"}), ".doc"},
        {"rar", MakeFormatParser<CRarParser>(), Rar(), "d.rar"},
    };
    for (const NameCase& c : cases) {
        auto parser = PreparedFormat(c.make);
        // A name is asked for only once the feed has found an end. The 64 zeros give walkers
        // something after the file that is no further part of it.
        ASSERT_GT(FeedFormat(*parser, c.file + Junk(64)), 0) << c.what;
        const std::string name = ParserName(*parser);
        // substr(10) skips the first ten characters, the zero-padded number in names like
        // 0000000003.wmv. The RAR row compares a longer rest because its name is built
        // differently.
        EXPECT_EQ(name.substr(10), c.extension) << c.what << ": " << name;
    }
}

// Damaged data after a right signature: whatever the bytes and wherever they are cut,
// a parser ends, refuses or stays open, and never reads outside what it is given (the
// sanitizer build checks the reads; each piece is a separate allocation).
TEST(FormatParsers, DamagedDataAfterTheSignature) {
    struct Start {
        std::function<CIRawParser*()> make;
        std::string signature;
    };
    // Some starts go beyond the signature so that random bytes reach deeper code. The compound
    // file keeps its first 76 bytes, a sound header up to the list of FAT sectors, and that list
    // is then random.
    const std::vector<Start> starts = {
        {MakeFormatParser<CAviParser>(), "RIFF"}, {MakeFormatParser<CAifParser>(), "FORM"}, {MakeFormatParser<CMp3Parser>(), HexString("FFFB")},
        {[] { auto* p = new CMp3Parser; p->SetID3InforFlag(true); return p; }, "ID3\x04"},
        {MakeFormatParser<CMidParser>(), "MThd" + BE(6, 4)}, {MakeFormatParser<COggParser>(), "OggS"}, {MakeFormatParser<CAacParser>(), HexString("FFF15080")},
        {MakeFormatParser<CMp4Parser>(), BE(24, 4) + "ftyp"}, {MakeFormatParser<CWmvParser>(), HexString(kAsfHeaderGuid)},
        {MakeFormatParser<CFlvParser>(), "FLV\x01"}, {MakeFormatParser<CSwfParser>(), "FWS"}, {MakeFormatParser<CMpgParser>(), HexString("000001BA")},
        {MakeFormatParser<CRmParser>(), ".RMF"}, {MakeFormatParser<CMkvParser>(), HexString("1A45DFA3")}, {MakeFormatParser<CMxfParser>(), MxfKey()},
        {MakeFormatParser<CDocParser>(), Compound({"Root Entry"}).substr(0, 76)}, {MakeFormatParser<CDocxParser>(), "PK\x03\x04"},
        {MakeFormatParser<CPdfParser>(), "%PDF-1.4"}, {MakeFormatParser<CHtmParser>(), "<!DOCTYPE html>\n"}, {MakeFormatParser<CRtfParser>(), "{\\rtf"},
        {MakeFormatParser<CVcfParser>(), "BEGIN:VCARD"}, {MakeFormatParser<CCwkParser>(), "\x01\x02\x03\x04" "BOBO"},
        {MakeFormatParser<CPlistParser>(), "bplist00"}, {MakeFormatParser<CInddParser>(), HexString("0606EDF5D81D46E5BD31EFE7FE74B71D")},
        {MakeFormatParser<COneParser>(), HexString("E4525C7B8CD8A74DAEB15378D02996D3")}, {MakeFormatParser<CRarParser>(), "Rar!\x1A\x07"},
        {MakeFormatParser<CPstParser>(), "!BDN"}, {MakeFormatParser<CDbxParser>(), HexString("CFAD12FE")}, {MakeFormatParser<C7zParser>(), HexString("377ABCAF271C")},
        {MakeFormatParser<CEmlxParser>(), "123       \nSubject: x"}, {MakeFormatParser<CEmlParser>(), "From: x"}, {MakeFormatParser<CDwgParser>(), "AC1018"},
        {MakeFormatParser<CEpsParser>(), "%!PS-Adobe-3.0 EPSF-3.0\n"}, {MakeFormatParser<CAiParser>(), "%!PS-Adobe"},
    };
    // The fixed seed gives the same bytes and cuts on each run, so a failure can be repeated.
    // Adding or moving a row changes the data of the rows after it.
    std::mt19937 random(99);
    for (const Start& start : starts) {
        // The low limit of 1 MiB brings size checks into play for random lengths. One parser takes
        // all 60 rounds, so leftovers of a damaged file would show in the next.
        auto parser = PreparedFormat(start.make, 1 << 20);
        for (int round = 0; round < 60; ++round) {
            std::string file = start.signature;
            const size_t size = 1 + random() % 6000;
            // Mostly small values, so that sizes and counts stay near the data.
            for (size_t i = 0; i < size; ++i)
                file += static_cast<char>(random() % 4 ? random() % 8 : random());
            std::vector<size_t> cuts;
            // Pieces are 1 to 700 bytes long and the cuts rise, as FeedFormat needs.
            for (size_t at = 1 + random() % 700; at < file.size(); at += 1 + random() % 700) cuts.push_back(at);
            const long long result = FeedFormat(*parser, file, cuts);
            // The real test is that the feed returns at all. The value only rules out a negative
            // length below the two known states.
            EXPECT_TRUE(result >= -2) << ParserName(*parser);
        }
    }
}

namespace {

struct FormatFound {
    long long start;
    long long size;
    std::string name;
};

// Stands in for the receiver of the scan: it numbers the files and keeps what the analyser
// reports, in the order of the reports.
class Sink : public IRawFileSink {
public:
    long long NextFileID() override { return ++m_id; }
    // There is no disk behind this test; all data is handed to AnalyzeData directly.
    CDiskIO* GetScanReader() override { return nullptr; }
    void CallBackFileData(CRawFileInfo* record) override {
        // The values are copied first because the sink owns the record and deletes it on the next
        // line.
        found.push_back({record->GetFileStartPos(), record->GetSize(), record->GetFileNameA()});
        delete record;
    }
    std::vector<FormatFound> found;

private:
    long long m_id = 0;
};

}  // namespace

// Through the analyser: an HTML file found by its 16-byte doctype line starts at that
// line, as does one found by a short form; an ASF file gives its second ".asf" record;
// an MP3 found by a frame (type 22) is walked without a tag.
TEST(FormatParsers, AnalyserStartsAndRecords) {
    // The doctype with its line break is 16 bytes. Both samples end in white space after the
    // closing tag, and the sizes below include it.
    const std::string longForm = "<!DOCTYPE html>\n<html><body>a</body></html> \r\n\n";
    const std::string shortForm = "<HTML><BODY>b</BODY></html> \r\n\n";
    const std::string mp3 = Mp3Frames(12);
    // The zeros between the samples separate the files, and each sample starts at a multiple of
    // 512.
    std::string region(65536, '\0');
    Put(region, 1024, longForm);
    Put(region, 4096, shortForm);
    Put(region, 8192, Asf(true));
    Put(region, 16384, mp3);
    // Declared before the analyser, so it is destroyed after it; the analyser holds a pointer to
    // the sink.
    Sink sink;
    CRawParserFactory analyser(&sink, FENNICK_SOURCE_DIR "/resources/fileInfor.ini");
    // With the position at 0, the start positions reported are offsets in `region`.
    analyser.SetCurPeekPos(0);
    analyser.AnalyzeData(reinterpret_cast<const unsigned char*>(region.data()), static_cast<int>(region.size()), false);
    // Results are read only after the scan is closed, so that files still open at the end of the
    // data have been settled.
    analyser.FinishScan();
    // Four files give five records, as the ASF file counts twice. ASSERT is needed because the
    // lines below index the vector.
    ASSERT_EQ(sink.found.size(), 5u);
    EXPECT_EQ(sink.found[0].start, 1024);
    EXPECT_EQ(sink.found[0].size, static_cast<long long>(longForm.size()));
    EXPECT_EQ(sink.found[1].start, 4096);
    EXPECT_EQ(sink.found[1].size, static_cast<long long>(shortForm.size()));
    // The ASF file takes two numbers, 3 and 4, one for each of its records, which moves the MP3 to
    // number 5.
    EXPECT_EQ(sink.found[2].name, "0000000003.wmv");
    EXPECT_EQ(sink.found[3].name, "0000000004.asf");
    EXPECT_EQ(sink.found[3].size, static_cast<long long>(Asf(true).size()));
    EXPECT_EQ(sink.found[4].name, "0000000005.mp3");
    EXPECT_EQ(sink.found[4].size, static_cast<long long>(mp3.size()));
}
