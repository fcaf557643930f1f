// The signature table of the raw scan and the text test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileHeader.h"

namespace {

// Takes ints, because a value such as 0xFF does not fit a signed char and would be a narrowing
// error in a braced char list. Appending byte by byte also keeps zeros, where a string made from a
// plain literal ends at the first one: {0, 'M', 'R', 'M'} keeps its leading zero and gives four
// bytes.
std::string SignatureBytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// A sector of filler (not text, no signature) that starts with `start`.
std::string Sector(const std::string& start, char filler = '\x80') {
    // The size stays 512 as long as `start` is no longer than that, since equal counts of bytes
    // are swapped; a longer start would make the sector grow and shift the ones joined after it.
    // The filler 0x80 keeps the rest neutral: a run of it alone gives FILE_TYPE_NONE, as the row
    // "bytes 80" further down checks.
    std::string s(512, filler);
    s.replace(0, start.size(), start);
    return s;
}

// `found` starts at -1, which is no valid position, so an offset the finder left unwritten shows
// up in the comparison. The length is passed explicitly because the data may hold zero bytes.
ENFileType Find(const std::string& data, int* offset = nullptr) {
    int found = -1;
    ENFileType type = CFileHeader::FindFileHeaderFlag(
        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), &found);
    if (offset)
        *offset = found;
    return type;
}

struct SignatureCase {
    const char* what;
    std::string start;
    ENFileType type;
    // Counted from the start of the matching sector. In the PNG, PDF, HTML5, EPS and RAR rows it
    // equals the length of the listed bytes, 8 for "%PDF-1.4"; for JPEG it skips FF D8 and lands
    // on the next marker; for RIFF it skips the four-letter tag.
    int dataFrom;
};

}  // namespace

// Every signature form of the table, in a sector that is neither text nor anything else.
TEST(RawSignature, EveryFormOfTheTable) {
    const std::string asf = SignatureBytes({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9,
                                   0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
    const std::string indd = SignatureBytes({0x06, 0x06, 0xED, 0xF5, 0xD8, 0x1D, 0x46, 0xE5, 0xBD, 0x31,
                                    0xEF, 0xE7, 0xFE, 0x74, 0xB7, 0x1D}) + "DOCUMENT";
    const std::string one = SignatureBytes({0xE4, 0x52, 0x5C, 0x7B, 0x8C, 0xD8, 0xA7, 0x4D, 0xAE, 0xB1,
                                   0x53, 0x78, 0xD0, 0x29, 0x96, 0xD3});
    // Rows with zero bytes go through SignatureBytes, as a literal would be cut there. The
    // "clarisworks" literal is written in two pieces because the B of BOBO would otherwise be read
    // as another hex digit of \x04.
    const std::vector<SignatureCase> cases = {
        {"jpeg e0", SignatureBytes({0xFF, 0xD8, 0xFF, 0xE0}), FILE_TYPE_JPG, 2},
        {"jpeg e1", SignatureBytes({0xFF, 0xD8, 0xFF, 0xE1}), FILE_TYPE_JPG, 2},
        {"jpeg db", SignatureBytes({0xFF, 0xD8, 0xFF, 0xDB}), FILE_TYPE_JPG, 2},
        {"tiff le", SignatureBytes({'I', 'I', 0x2A, 0x00}), FILE_TYPE_TIFF, 0},
        {"tiff be", SignatureBytes({'M', 'M', 0x00, 0x2A}), FILE_TYPE_TIFF, 0},
        {"orf ro", SignatureBytes({'I', 'I', 'R', 'O', 8, 0, 0, 0}), FILE_TYPE_TIFF, 0},
        {"orf rs", SignatureBytes({'I', 'I', 'R', 'S', 8, 0, 0, 0}), FILE_TYPE_TIFF, 0},
        {"png", SignatureBytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), FILE_TYPE_PNG, 8},
        {"bmp", "BM", FILE_TYPE_BMP, 0},
        {"gif89", "GIF89a", FILE_TYPE_GIF, 0},
        {"gif87", "GIF87a", FILE_TYPE_GIF, 0},
        {"psd", SignatureBytes({'8', 'B', 'P', 'S', 0, 1, 0, 0}), FILE_TYPE_PSD, 0},
        {"crw le", SignatureBytes({'I', 'I', 0x1A, 0, 0, 0, 'H', 'E'}), FILE_TYPE_CRW, 0},
        {"crw be", SignatureBytes({'M', 'M', 0, 0, 0, 0x1A, 'H', 'E'}), FILE_TYPE_CRW, 0},
        {"raf", "FUJIFILMCCD-RAW ", FILE_TYPE_RAF, 0},
        {"mrw", SignatureBytes({0, 'M', 'R', 'M'}), FILE_TYPE_MRW, 0},
        {"wmf", SignatureBytes({0xD7, 0xCD, 0xC6, 0x9A, 0, 0}), FILE_TYPE_WMF, 0},
        {"aiff", "FORM", FILE_TYPE_AIF, 0},
        {"id3v2", SignatureBytes({'I', 'D', '3', 2, 0}), FILE_TYPE_MP3_ID3, 0},
        {"id3v4", SignatureBytes({'I', 'D', '3', 4, 0}), FILE_TYPE_MP3_ID3, 0},
        {"mp3 fb", SignatureBytes({0xFF, 0xFB}), FILE_TYPE_MP3_FRAME, 0},
        {"mp3 e2", SignatureBytes({0xFF, 0xE2}), FILE_TYPE_MP3_FRAME, 0},
        {"midi", SignatureBytes({'M', 'T', 'h', 'd', 0, 0, 0, 6}), FILE_TYPE_MID, 0},
        {"ogg", SignatureBytes({'O', 'g', 'g', 'S', 0, 2}), FILE_TYPE_OGG, 0},
        {"aac", SignatureBytes({0xFF, 0xF1, 0x50, 0x80}), FILE_TYPE_AAC, 0},
        {"riff", "RIFF", FILE_TYPE_RIFF, 4},
        {"ftyp", SignatureBytes({0, 0, 0, 0x18}) + "ftyp", FILE_TYPE_MP4, 0},
        {"asf", asf, FILE_TYPE_ASF, 0},
        {"flv", SignatureBytes({'F', 'L', 'V', 1}), FILE_TYPE_FLV, 0},
        {"swf", "FWS", FILE_TYPE_SWF, 0},
        {"swf compressed", "CWS", FILE_TYPE_SWF, 0},
        {"mpeg ps", SignatureBytes({0, 0, 1, 0xBA}), FILE_TYPE_MPG, 0},
        {"realmedia", SignatureBytes({'.', 'R', 'M', 'F', 0, 0, 0, 0x12, 0}), FILE_TYPE_RM, 0},
        {"compound", SignatureBytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}), FILE_TYPE_DOC, 0},
        {"zip", SignatureBytes({'P', 'K', 3, 4}), FILE_TYPE_ZIP, 0},
        {"pdf", "%PDF-1.4", FILE_TYPE_PDF, 8},
        {"clarisworks", "\x01\x02\x03\x04" "BOBO", FILE_TYPE_CWK, 0},
        {"html5", "<!DOCTYPE html>\n", FILE_TYPE_HTM, 16},
        {"doctype", "<!DOCTYPE HTML PUBLIC", FILE_TYPE_HTM, 0},
        {"html tag", "<HTML>", FILE_TYPE_HTM, 0},
        {"indesign", indd, FILE_TYPE_INDD, 0},
        {"eps", "%!PS-Adobe-3.0 EPSF-3.0\n", FILE_TYPE_EPS, 24},
        {"illustrator", "%!PS-Adobe-2.0\n", FILE_TYPE_AI, 0},
        {"rar", SignatureBytes({'R', 'a', 'r', '!', 0x1A, 0x07, 0x00}), FILE_TYPE_RAR, 7},
        {"stuffit", "StuffIt!", FILE_TYPE_SIT, 0},
        {"pst", "!BDN", FILE_TYPE_PST, 0},
        {"dbx", SignatureBytes({0xCF, 0xAD, 0x12, 0xFE}), FILE_TYPE_DBX, 0},
        {"emlx subject", "123456789\x80\nSubject", FILE_TYPE_EMLX, 0},
        {"emlx received", "123456789\x80\nReceived: from", FILE_TYPE_EMLX, 0},
        {"7z", SignatureBytes({'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}), FILE_TYPE_7Z, 0},
        {"matroska", SignatureBytes({0x1A, 0x45, 0xDF, 0xA3}), FILE_TYPE_MKV, 0},
        {"rtf", "{\\rtf1", FILE_TYPE_RTF, 0},
        {"vcard", "BEGIN:VCARD", FILE_TYPE_VCF, 0},
        {"plist xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", FILE_TYPE_PLIST, 0},
        {"plist binary", "bplist00", FILE_TYPE_PLIST, 0},
        {"onenote", one, FILE_TYPE_ONE, 0},
        {"mxf", SignatureBytes({0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0x01, 0x01, 0x0D, 0x01, 0x02}), FILE_TYPE_MXF, 0},
        {"mail from", "From ", FILE_TYPE_EML, 0},
        {"mail received", "Received: from", FILE_TYPE_EML, 0},
        {"mail qq", "X-QQ-mid", FILE_TYPE_EML, 0},
        {"xcf", "gimp xcf v002", FILE_TYPE_XCF, 0},
        {"dwg", "AC1018", FILE_TYPE_DWG, 0},
    };
    for (const SignatureCase& c : cases) {
        // In the third sector, after two sectors that match nothing.
        const std::string data = Sector("") + Sector("") + Sector(c.start);
        int offset = -1;
        EXPECT_EQ(Find(data, &offset), c.type) << c.what;
        // The match begins after two filler sectors, at 2 * 512 = 1024, so the PNG row expects
        // 1024 + 8 = 1032. The reported offset therefore counts from the start of the data, not of
        // the sector.
        EXPECT_EQ(offset, 1024 + c.dataFrom) << c.what;
    }
}

TEST(RawSignature, OrderOfTheTests) {
    // Bytes 4-7 and byte 10 are tested before the first byte.
    EXPECT_EQ(Find(Sector(SignatureBytes({0xFF, 0xD8, 0xFF, 0xE0}) + "ftyp")), FILE_TYPE_MP4);
    // Two letters and eight filler bytes put the newline at byte 10 and "Subject" at byte 11, the
    // same layout as the emlx rows of the table. If the first byte were tested earlier, the BM
    // would turn this into a bitmap.
    EXPECT_EQ(Find(Sector("BM\x80\x80\x80\x80\x80\x80\x80\x80\nSubject")), FILE_TYPE_EMLX);
    // "FOVb" passes the sector over; the next sector's signature is found.
    int offset = -1;
    EXPECT_EQ(Find(Sector("FOVb") + Sector("GIF89a"), &offset), FILE_TYPE_GIF);
    EXPECT_EQ(offset, 512);
    // The first matching sector wins.
    EXPECT_EQ(Find(Sector("GIF89a") + Sector("BM")), FILE_TYPE_GIF);
    // All-zero sector starts are passed over even when a signature follows byte 8.
    EXPECT_EQ(Find(Sector(std::string(8, '\0') + "GIF89a", '\x80') + Sector("BM"), &offset),
              FILE_TYPE_BMP);
    EXPECT_EQ(offset, 512);
    // Only sector starts count.
    EXPECT_NE(Find(Sector("\x80GIF89a")), FILE_TYPE_GIF);
}

// A signature whose bytes would lie beyond the data does not match.
TEST(RawSignature, TruncatedSignaturesDoNotMatch) {
    const std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(Find(plist), FILE_TYPE_PLIST);
    // The declaration has 38 characters, so 37 drops just the closing '>'. No filler sector is
    // used, because the end of the data is the boundary under test. The check is an inequality
    // since the remainder may still pass as another type.
    EXPECT_NE(Find(plist.substr(0, 37)), FILE_TYPE_PLIST);
    EXPECT_NE(Find(SignatureBytes({'8', 'B', 'P', 'S', 0, 1, 0})), FILE_TYPE_PSD);
    EXPECT_NE(Find(SignatureBytes({0xFF, 0xD8, 0xFF})), FILE_TYPE_JPG);
    // The data given ends before the second sector's signature.
    const std::string two = Sector("") + Sector("GIF89a");
    // The buffer holds 1024 bytes but the length says 515 = 512 + 3, so just "GIF" of the second
    // signature is in range. The finder has to respect the length even though the rest is readable
    // right behind it. The null offset covers a caller that wants the type alone.
    EXPECT_EQ(CFileHeader::FindFileHeaderFlag(reinterpret_cast<const unsigned char*>(two.data()),
                                              515, nullptr),
              FILE_TYPE_NONE);
}

TEST(RawSignature, WithoutSignatureTextOrNothing) {
    struct Case {
        const char* what;
        std::string data;
        ENFileType type;
        // Without a signature the offset is the start of the last sector: 1024 bytes give 512, and
        // 600 bytes give 512 too, because the remaining 88 bytes count as a sector. Empty data
        // gives 0, so the offset is written there as well.
        int lastSector;
    };
    const std::vector<Case> cases = {
        {"ascii", std::string(1024, 'a'), FILE_TYPE_TEXT, 512},
        {"zeros", std::string(512, '\0'), FILE_TYPE_TEXT, 0},
        {"first byte zero", SignatureBytes({0, 0x80, 0x81}) + std::string(509, '\x90'), FILE_TYPE_TEXT, 0},
        {"bytes 80", std::string(600, '\x80'), FILE_TYPE_NONE, 512},
        {"empty", std::string(), FILE_TYPE_NONE, 0},
    };
    for (const Case& c : cases) {
        int offset = -1;
        EXPECT_EQ(Find(c.data, &offset), c.type) << c.what;
        EXPECT_EQ(offset, c.lastSector) << c.what;
    }
}

TEST(RawSignature, TextTest) {
    struct Case {
        const char* what;
        std::string data;
        // `text` is not simply one of the other two: "abc" passes both encodings and is refused
        // for its length, while the first byte-order-mark row passes neither and is accepted for
        // its mark.
        bool utf8, gbk, text;
    };
    // 0x85 cannot begin a UTF-8 character, but 85 78 is a GBK pair, so "ab\x85xyz" passes one
    // test. The "utf-8 text" row fails GBK because AC is left with '!' (0x21), which is too low
    // for a second byte. A character cut off by the end of the data is accepted, as a block may
    // end in the middle of one.
    const std::vector<Case> cases = {
        {"too short for the text test", "abc", true, true, false},
        {"utf-8 bom", "\xEF\xBB\xBFx\x80", false, false, true},
        {"utf-8 bom then zero", std::string("\xEF\xBB\xBF\0\xFF\xFF", 6), true, false, true},
        {"utf-16 be bom", std::string("\xFE\xFF\x01\x80", 4), false, false, true},
        {"utf-16 le bom, zero third byte", std::string("\xFF\xFE\0\x80", 4), false, false, false},
        {"utf-8 text", "caf\xC3\xA9 \xE2\x82\xAC!", true, false, true},
        {"utf-8 cut at the end", "abc\xE2\x82", true, true, true},
        {"bad continuation", "ab\xC3(cd", false, false, false},
        {"stray continuation", "ab\x85xyz", false, true, true},
        {"gbk text", "\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7", false, true, true},
        {"gbk 80 and ff", "ab\x80\xFFxyzw", false, false, false},
        {"zero ends the walk", std::string("abcd\0\x80\x80", 7), true, true, true},
    };
    for (const Case& c : cases) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data.data());
        const int n = static_cast<int>(c.data.size());
        EXPECT_EQ(is_str_utf8(p, n), c.utf8) << c.what;
        EXPECT_EQ(is_str_gbk(p, n), c.gbk) << c.what;
        EXPECT_EQ(IsTxt(p, n), c.text) << c.what;
    }
    // The length claims ten bytes, so the pointer itself has to be checked before the first read.
    EXPECT_FALSE(IsTxt(nullptr, 10));
}

// A JPEG may open with any application segment, a comment, tables or a frame header; the
// parser judges the rest. Other markers after FF D8 FF are no JPEG.
TEST(RawSignature, JpegOpensWithAnySegmentMarker) {
    // Sixteen application markers and thirteen others are accepted. C8 and CC are left out of the
    // C0 to CF group because they do not start a frame; they come back in the refused list below.
    std::vector<int> opening;
    for (int m = 0xE0; m <= 0xEF; ++m)
        opening.push_back(m);
    for (int m : {0xFE, 0xDB, 0xC4, 0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC7, 0xC9, 0xCB, 0xCD, 0xCF})
        opening.push_back(m);
    for (int m : opening) {
        int offset = -1;
        EXPECT_EQ(Find(Sector(SignatureBytes({0xFF, 0xD8, 0xFF, m})), &offset), FILE_TYPE_JPG) << std::hex << m;
        EXPECT_EQ(offset, 2) << std::hex << m;
    }
    for (int m : {0x00, 0xFF, 0xD8, 0xD9, 0xDA, 0xDD, 0xC8, 0xCC, 0xD0, 0x01})
        EXPECT_NE(Find(Sector(SignatureBytes({0xFF, 0xD8, 0xFF, m}))), FILE_TYPE_JPG) << std::hex << m;
}

// Whether a start is strong enough to end a file that is still open: long signatures,
// and short ones whose first fields hold; never two-byte or text-like ones.
TEST(RawSignature, StrongStarts) {
    // Both calls get the same pointer and length, since the strength test looks again at the bytes
    // behind the match. Fields that a row leaves out hold 0x80 filler, not zeros.
    auto strong = [](const std::string& sector) {
        const auto* p = reinterpret_cast<const unsigned char*>(sector.data());
        const int n = static_cast<int>(sector.size());
        return CFileHeader::IsStrongStart(CFileHeader::MatchSectorStart(p, n), p, n);
    };
    // The segment length 00 04 counts its own two bytes, so the segment covers bytes 4 to 7 and
    // the next marker is due at byte 8, where FF DB stands. The rubbish row cuts at 8 and puts 12
    // 34 there.
    const std::string jfif = SignatureBytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x11, 0x22, 0xFF, 0xDB});
    // Six signature bytes and seven of screen description end at byte 13. The flags byte is zero,
    // so no colour table comes between and the image block 2C follows at once. The explicit length
    // 14 keeps the zeros.
    const std::string gif = std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x2C", 14);
    struct Case {
        const char* what;
        std::string sector;
        bool strong;
    };
    // The TIFF row that passes points to a directory at 8, right after the header, with 3 entries;
    // an offset of 4 would lie inside the eight-byte header. BMP, MP3 and mail rows are recognised
    // by the finder and still have to be weak.
    const std::vector<Case> cases = {
        {"JPEG, a marker after the first segment", Sector(jfif), true},
        {"JPEG, rubbish after the first segment", Sector(jfif.substr(0, 8) + "\x12\x34"), false},
        {"PNG with its header chunk", Sector(std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16)), true},
        {"PNG signature alone", Sector("\x89PNG\r\n\x1A\n"), false},
        {"GIF with an image block", Sector(gif), true},
        {"GIF with an unknown block", Sector(gif.substr(0, 13) + "\x55"), false},
        {"TIFF with a first directory", Sector(std::string("II*\x00\x08\x00\x00\x00\x03\x00", 10)), true},
        {"TIFF with a directory at 4", Sector(std::string("II*\x00\x04\x00\x00\x00", 8)), false},
        {"BMP", Sector("BM\x36\x10"), false},
        {"MP3 frame", Sector("\xFF\xFB\x90\x64"), false},
        {"mail", Sector("From someone"), false},
        {"compound document", Sector("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), true},
        {"PDF", Sector("%PDF-1.7\n"), true},
        {"ZIP", Sector(std::string("PK\x03\x04\x14\x00", 6)), true},
        {"ZIP with rubbish", Sector("PK\x03\x04\x99\x99"), false},
        {"nothing", Sector(""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strong(c.sector), c.strong) << c.what;
}
