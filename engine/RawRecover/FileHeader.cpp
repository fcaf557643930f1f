// The signature table of the raw scan and the text test.
#include "FileHeader.h"

#include <cstring>

#include "ByteOrder.h"

const char g_cPlistHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
static_assert(sizeof(g_cPlistHeader) - 1 == 38, "the plist declaration is 38 bytes");

namespace {

constexpr int SECTOR = 512;

// The bytes of one sector start; every test is bounded by what the buffer holds.
class CSectorView {
public:
    CSectorView(const unsigned char* p, int available) : m_p(p), m_n(available) {}
    bool Has(const void* bytes, int count, int at = 0) const {
        return at >= 0 && count >= 0 && at + count <= m_n && memcmp(m_p + at, bytes, count) == 0;
    }
    bool Text(const char* text, int at = 0) const {
        return Has(text, static_cast<int>(strlen(text)), at);
    }
    int Byte(int at) const { return at < m_n ? m_p[at] : -1; }

private:
    const unsigned char* m_p;
    int m_n;
};

const unsigned char kIndd[] = {0x06, 0x06, 0xED, 0xF5, 0xD8, 0x1D, 0x46, 0xE5, 0xBD, 0x31, 0xEF,
                               0xE7, 0xFE, 0x74, 0xB7, 0x1D, 'D',  'O',  'C',  'U',  'M',  'E',
                               'N',  'T'};
const unsigned char kMxf[] = {0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0x01, 0x01, 0x0D, 0x01, 0x02};
const unsigned char kAsf[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const unsigned char kOne[] = {0xE4, 0x52, 0x5C, 0x7B, 0x8C, 0xD8, 0xA7, 0x4D,
                              0xAE, 0xB1, 0x53, 0x78, 0xD0, 0x29, 0x96, 0xD3};
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const unsigned char kCompound[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Whether a sector can hold any signature at all: its first byte opens one of the table's
// signatures, or bytes 4 and 10 may start the two tests made there. Most sectors of
// compressed data fail this at once, before the tests in order.
struct CFirstBytes {
    bool may[256] = {};
    CFirstBytes() {
        static const unsigned char kFirst[] = {0x00, 0x06, 0x1A, '!', '%', '.', '0', '7', '8', '<', 'A',
                                               'B',  'C',  'F',  'G', 'I', 'M', 'O', 'P', 'R', 'S', 'X',
                                               'b',  'g',  '{',  0x89, 0xCF, 0xD0, 0xD7, 0xE4, 0xFF};
        for (unsigned char b : kFirst)
            may[b] = true;
    }
};
const CFirstBytes kFirstBytes;

inline bool MayHoldSignature(const unsigned char* p, int n) {
    return kFirstBytes.may[p[0]] || (n > 4 && (p[4] == 'B' || p[4] == 'f')) || (n > 10 && p[10] == 0x0A);
}

// The markers a JPEG may open with: any application segment (APP0 JFIF, APP1 Exif,
// APP2 ICC, APP12 from web exports, APP13 Photoshop, APP14 Adobe in CMYK files...), a
// comment, quantisation or Huffman tables, or a frame header. The parser checks the rest.
bool IsJpegFirstMarker(int marker) {
    if (marker >= 0xE0 && marker <= 0xEF)
        return true;
    if (marker == 0xFE || marker == 0xDB || marker == 0xC4)
        return true;
    // Frame headers C0-CF, without C4 (tables), C8 (reserved) and CC (arithmetic tables).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC8 && marker != 0xCC;
}

// The type of the signature at one sector start (FILE_TYPE_NONE: none); dataFrom gets
// the format's header length.
ENFileType MatchSector(const CSectorView& v, int& dataFrom) {
    dataFrom = 0;
    if (v.Text("BOBO", 4))
        return FILE_TYPE_CWK;
    if (v.Text("ftyp", 4))
        return FILE_TYPE_MP4;
    if (v.Byte(10) == 0x0A &&
        (v.Text("Subject", 11) || v.Text("Return-Path:", 11) || v.Text("Received: from", 11)))
        return FILE_TYPE_EMLX;

    switch (v.Byte(0)) {
    case 0x00:
        if (v.Has("\x00\x00\x01\xBA", 4))
            return FILE_TYPE_MPG;
        if (v.Has("\x00MRM", 4))
            return FILE_TYPE_MRW;
        break;
    case 0x06:
        if (v.Has(kIndd, sizeof(kIndd)))
            return FILE_TYPE_INDD;
        if (v.Has(kMxf, sizeof(kMxf)))
            return FILE_TYPE_MXF;
        break;
    case 0x1A:
        if (v.Has("\x1A\x45\xDF\xA3", 4))
            return FILE_TYPE_MKV;
        break;
    case '!':
        if (v.Text("!BDN"))
            return FILE_TYPE_PST;
        break;
    case '%':
        if (v.Text("%PDF")) {
            dataFrom = 8;
            return FILE_TYPE_PDF;
        }
        if (v.Text("%!PS-Adobe-3.0 EPSF-3.0\n")) {
            dataFrom = 24;
            return FILE_TYPE_EPS;
        }
        if (v.Text("%!PS-Ado"))
            return FILE_TYPE_AI;
        break;
    case '.':
        if (v.Has(".RMF\x00\x00\x00\x12\x00", 9))
            return FILE_TYPE_RM;
        break;
    case '0':
        if (v.Has(kAsf, sizeof(kAsf)))
            return FILE_TYPE_ASF;
        break;
    case '7':
        if (v.Has("7z\xBC\xAF\x27\x1C", 6))
            return FILE_TYPE_7Z;
        break;
    case '8':
        if (v.Has("8BPS\x00\x01\x00\x00", 8))
            return FILE_TYPE_PSD;
        break;
    case '<':
        if (v.Text("<!DOCTYPE html>\n")) {
            dataFrom = 16;
            return FILE_TYPE_HTM;
        }
        if (v.Text("<!DOCTYPE ") || v.Text("<HTML>"))
            return FILE_TYPE_HTM;
        if (v.Text(g_cPlistHeader))
            return FILE_TYPE_PLIST;
        break;
    case 'A':
        if (v.Text("AC10"))
            return FILE_TYPE_DWG;
        break;
    case 'B':
        if (v.Text("BM"))
            return FILE_TYPE_BMP;
        if (v.Text("BEGIN:VCARD"))
            return FILE_TYPE_VCF;
        break;
    case 'C':
        if (v.Text("CWS"))
            return FILE_TYPE_SWF;
        break;
    case 'F':
        if (v.Text("FOVb"))
            return FILE_TYPE_NONE;
        if (v.Has("FLV\x01", 4))
            return FILE_TYPE_FLV;
        if (v.Text("FORM"))
            return FILE_TYPE_AIF;
        if (v.Text("FUJIFILMCCD-RAW "))
            return FILE_TYPE_RAF;
        if (v.Text("FWS"))
            return FILE_TYPE_SWF;
        if (v.Text("From"))
            return FILE_TYPE_EML;
        break;
    case 'G':
        if (v.Text("GIF89a") || v.Text("GIF87a"))
            return FILE_TYPE_GIF;
        break;
    case 'I':
    case 'M':
        if (v.Has("II\x2A\x00", 4) || v.Has("MM\x00\x2A", 4))
            return FILE_TYPE_TIFF;
        if (v.Has("II\x1A\x00\x00\x00HE", 8) || v.Has("MM\x00\x00\x00\x1AHE", 8))
            return FILE_TYPE_CRW;
        if (v.Has("IIRO\x08\x00\x00\x00", 8) || v.Has("IIRS\x08\x00\x00\x00", 8))
            return FILE_TYPE_TIFF;
        if (v.Text("ID3") && (v.Byte(3) == 2 || v.Byte(3) == 3 || v.Byte(3) == 4) && v.Byte(4) == 0)
            return FILE_TYPE_MP3_ID3;
        if (v.Has("MThd\x00\x00\x00\x06", 8))
            return FILE_TYPE_MID;
        break;
    case 'O':
        if (v.Has("OggS\x00\x02", 6))
            return FILE_TYPE_OGG;
        break;
    case 'P':
        if (v.Has("PK\x03\x04", 4))
            return FILE_TYPE_ZIP;
        break;
    case 'R':
        if (v.Text("RIFF")) {
            dataFrom = 4;
            return FILE_TYPE_RIFF;
        }
        if (v.Has("Rar!\x1A\x07\x00", 7)) {
            dataFrom = 7;
            return FILE_TYPE_RAR;
        }
        if (v.Text("Received: from"))
            return FILE_TYPE_EML;
        break;
    case 'S':
        if (v.Text("StuffIt!"))
            return FILE_TYPE_SIT;
        break;
    case 'X':
        if (v.Text("X-QQ-mid"))
            return FILE_TYPE_EML;
        break;
    case 'b':
        if (v.Text("bplist00"))
            return FILE_TYPE_PLIST;
        break;
    case 'g':
        if (v.Text("gimp xcf"))
            return FILE_TYPE_XCF;
        break;
    case '{':
        if (v.Text("{\\rtf"))
            return FILE_TYPE_RTF;
        break;
    case 0x89:
        if (v.Has(kPng, sizeof(kPng))) {
            dataFrom = 8;
            return FILE_TYPE_PNG;
        }
        break;
    case 0xCF:
        if (v.Has("\xCF\xAD\x12\xFE", 4))
            return FILE_TYPE_DBX;
        break;
    case 0xD0:
        if (v.Has(kCompound, sizeof(kCompound)))
            return FILE_TYPE_DOC;
        break;
    case 0xD7:
        if (v.Has("\xD7\xCD\xC6\x9A\x00\x00", 6))
            return FILE_TYPE_WMF;
        break;
    case 0xE4:
        if (v.Has(kOne, sizeof(kOne)))
            return FILE_TYPE_ONE;
        break;
    case 0xFF: {
        const int b1 = v.Byte(1);
        if (b1 == 0xFA || b1 == 0xFB || b1 == 0xF2 || b1 == 0xF3 || b1 == 0xE2 || b1 == 0xE3)
            return FILE_TYPE_MP3_FRAME;
        if (v.Has("\xFF\xF1\x50\x80", 4))
            return FILE_TYPE_AAC;
        if (v.Has("\xFF\xD8\xFF", 3) && IsJpegFirstMarker(v.Byte(3))) {
            dataFrom = 2;
            return FILE_TYPE_JPG;
        }
        break;
    }
    default:
        break;
    }
    return FILE_TYPE_NONE;
}

// Checks beyond the signature bytes for the formats whose start is tested as strong. A
// field beyond the bytes at hand is not held against the start.
bool JpegStartHolds(const unsigned char* p, int n) {
    if (n < 6)
        return false;
    const int first = BE16(p + 4);
    if (first < 2)
        return false;
    const int next = 4 + first;
    return next + 2 > n || (p[next] == 0xFF && p[next + 1] != 0x00 && p[next + 1] != 0xFF);
}

bool GifStartHolds(const unsigned char* p, int n) {
    if (n < 14 || (p[6] == 0 && p[7] == 0) || (p[8] == 0 && p[9] == 0))
        return false;
    const int table = (p[10] & 0x80) ? 3 << ((p[10] & 7) + 1) : 0;
    const int block = 13 + table;
    return block >= n || p[block] == 0x21 || p[block] == 0x2C || p[block] == 0x3B;
}

bool TiffStartHolds(const unsigned char* p, int n) {
    if (n < 8)
        return false;
    const bool big = p[0] == 'M';
    const uint32_t first = big ? BE32(p + 4) : LE32(p + 4);
    if (first < 8 || first > 100u * 1024 * 1024)
        return false;
    if (first + 2LL > n)
        return true;
    const uint32_t entries = big ? BE16(p + first) : LE16(p + first);
    return entries >= 1 && entries <= 1000;
}

bool PsdStartHolds(const unsigned char* p, int n) {
    if (n < 26)
        return false;
    const uint32_t channels = BE16(p + 12), height = BE32(p + 14), width = BE32(p + 18);
    const uint32_t depth = BE16(p + 22);
    return channels >= 1 && channels <= 56 && height >= 1 && height <= 30000 && width >= 1 &&
           width <= 30000 && (depth == 1 || depth == 8 || depth == 16 || depth == 32);
}

bool WmfStartHolds(const unsigned char* p, int n) {
    if (n < 22)
        return false;
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= LE16(p + 2 * i);
    return sum == LE16(p + 20);
}

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

}  // namespace

ENFileType CFileHeader::FindFileHeaderFlag(const unsigned char* data, int length, int* offset,
                                           long long) {
    int lastTried = 0;
    if (data && length > 0) {
        for (int s = 0; s < length; s += SECTOR) {
            lastTried = s;
            const int available = length - s;
            if (available >= 8) {
                bool allZero = true;
                for (int i = 0; i < 8 && allZero; ++i)
                    allZero = data[s + i] == 0;
                if (allZero)
                    continue;
            }
            if (!MayHoldSignature(data + s, available)) {
                if (length - s <= SECTOR)
                    break;
                continue;
            }
            int dataFrom = 0;
            ENFileType type = MatchSector(CSectorView(data + s, available), dataFrom);
            if (type != FILE_TYPE_NONE) {
                if (offset)
                    *offset = s + dataFrom;
                return type;
            }
            if (length - s <= SECTOR)   // the last sector (and no int overflow of s)
                break;
        }
    }
    if (offset)
        *offset = lastTried;
    return data && IsTxt(data, length) ? FILE_TYPE_TEXT : FILE_TYPE_NONE;
}

ENFileType CFileHeader::MatchSectorStart(const unsigned char* sector, int available) {
    if (!sector || available <= 0 || !MayHoldSignature(sector, available))
        return FILE_TYPE_NONE;
    int dataFrom = 0;
    return MatchSector(CSectorView(sector, available), dataFrom);
}

bool CFileHeader::IsStrongStart(ENFileType type, const unsigned char* p, int n) {
    if (!p || n <= 0)
        return false;
    const CSectorView v(p, n);
    switch (type) {
    case FILE_TYPE_NONE:
    case FILE_TYPE_TEXT:
    // Two or three bytes, or words that plain text holds.
    case FILE_TYPE_BMP:
    case FILE_TYPE_MP3_FRAME:
    case FILE_TYPE_SWF:
    case FILE_TYPE_EML:
    case FILE_TYPE_CWK:
        return false;
    case FILE_TYPE_JPG:
        return JpegStartHolds(p, n);
    case FILE_TYPE_PNG:
        return v.Has("\x00\x00\x00\x0DIHDR", 8, 8);
    case FILE_TYPE_GIF:
        return GifStartHolds(p, n);
    case FILE_TYPE_TIFF:
        return TiffStartHolds(p, n);
    case FILE_TYPE_PSD:
        return PsdStartHolds(p, n);
    case FILE_TYPE_CRW:
        return v.Text("HEAPCCDR", 6);
    case FILE_TYPE_MRW:
        return v.Has("\x00PRD", 4, 8);
    case FILE_TYPE_WMF:
        return WmfStartHolds(p, n);
    case FILE_TYPE_XCF:
        return v.Text("gimp xcf ");
    case FILE_TYPE_RIFF:
        return v.Text("AVI ", 8) || v.Text("WAVE", 8);
    case FILE_TYPE_AIF:
        return v.Text("AIFF", 8) || v.Text("AIFC", 8);
    case FILE_TYPE_PDF:
        return v.Text("%PDF-1.") || v.Text("%PDF-2.");
    case FILE_TYPE_ZIP:
        return v.Byte(4) >= 10 && v.Byte(4) <= 63 && v.Byte(5) == 0;
    case FILE_TYPE_MP4: {
        if (n < 8)
            return false;
        const uint32_t box = BE32(p);
        return box >= 8 && box <= 4096 && box % 4 == 0;
    }
    default:
        // Every other signature is six bytes or more, or four binary bytes that text and
        // compressed data hold only by rare chance.
        return true;
    }
}

bool is_str_utf8(const unsigned char* text, int length) {
    if (!text)
        return false;
    int i = 0;
    while (i < length) {
        const unsigned char c = text[i];
        if (c == 0)
            return true;
        int follow;
        if (c < 0x80)
            follow = 0;
        else if (c <= 0xBF)
            return false;
        else if (c <= 0xDF)
            follow = 1;
        else if (c <= 0xEF)
            follow = 2;
        else if (c <= 0xF7)
            follow = 3;
        else if (c <= 0xFB || c >= 0xFE)
            follow = 4;
        else
            follow = 5;
        ++i;
        for (int k = 0; k < follow && i < length; ++k, ++i) {
            if (!IsContinuation(text[i]))
                return false;
        }
    }
    return true;
}

bool is_str_gbk(const unsigned char* text, int length) {
    if (!text)
        return false;
    int i = 0;
    while (i < length) {
        const unsigned char c = text[i];
        if (c == 0)
            return true;
        ++i;
        if (c < 0x80)
            continue;
        if (c == 0x80 || c == 0xFF)
            return false;
        if (i < length) {
            const unsigned char second = text[i];
            if (second < 0x40 || second > 0xFE)
                return false;
            ++i;
        }
    }
    return true;
}

bool IsTxt(const unsigned char* data, int length) {
    if (!data || length < 4)
        return false;
    if (data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF && data[3] != 0)
        return true;
    if (data[0] == 0xFE && data[1] == 0xFF && data[2] != 0)
        return true;
    if (data[0] == 0xFF && data[1] == 0xFE && data[2] != 0)
        return true;
    return is_str_utf8(data, length) || is_str_gbk(data, length);
}
