// The picture parsers of the raw scan.
#include "ImageParsers.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>

#include <zlib.h>

#include "ByteOrder.h"

namespace {

// Bytes of the data still to come after pos.
inline long long Remaining(int length, int pos) {
    return length > pos ? static_cast<long long>(length - pos) : 0;
}

// Skips up to `skip` bytes of the data; true when the skip is complete.
inline bool SkipBytes(long long& skip, int length, int& pos) {
    const long long take = std::min(skip, Remaining(length, pos));
    pos += static_cast<int>(take);
    skip -= take;
    return skip == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CRC-32 of PNG chunks

uint32_t CPNGCRCAlgorithm::Update(uint32_t crc, const unsigned char* data, size_t length) {
    // zlib's CRC-32 is this one (reflected EDB88320) with the register complemented on
    // the way in and out.
    uLong value = ~crc & 0xFFFFFFFFu;
    while (length > 0) {
        const uInt piece = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
        value = crc32(value, data, piece);
        data += piece;
        length -= piece;
    }
    return ~static_cast<uint32_t>(value);
}

// ---------------------------------------------------------------------------------------
// JPEG: segments by their lengths up to the first scan, then a search for the end marker.

void CJPGParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
    m_step = MARKER;
    m_afterSkip = MARKER;
    m_nSkip = 0;
    m_bLastWasFF = false;
    m_field.Reset();
}

int CJPGParser::ParseData() {
    const unsigned char* data = m_pAnalyzeData;
    const int length = data && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case MARKER: {
            const unsigned char* marker = m_field.Take(data, length, pos, 2);
            if (!marker) {
                CarryAll(0);
                return 0;
            }
            if (marker[0] != 0xFF || marker[1] == 0x00 || marker[1] == 0xFF) {
                Reject();
                return 0;
            }
            if (marker[1] == 0xD9) {   // end of image before any scan data
                FinishAt(pos, 0);
                return 0;
            }
            m_afterSkip = marker[1] == 0xDA ? SCAN : MARKER;
            m_step = LENGTH;
            break;
        }
        case LENGTH: {
            const unsigned char* field = m_field.Take(data, length, pos, 2);
            if (!field) {
                CarryAll(0);
                return 0;
            }
            const int segment = BE16(field);
            if (segment < 2) {   // the length counts its own two bytes
                Reject();
                return 0;
            }
            m_nSkip = segment - 2;
            m_step = SKIP;
            break;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos)) {
                CarryAll(0);
                return 0;
            }
            m_step = m_afterSkip;
            break;
        case SCAN: {
            if (pos >= length) {
                CarryAll(0);
                return 0;
            }
            // The pair FF D9 may be cut by the end of the previous data. The picture ends
            // with the pair.
            if (m_bLastWasFF && data[pos] == 0xD9) {
                FinishAt(pos + 1, 0);
                return 0;
            }
            m_bLastWasFF = false;
            const unsigned char* from = data + pos;
            const unsigned char* end = data + length;
            while (from < end) {
                const void* hit = memchr(from, 0xFF, static_cast<size_t>(end - from));
                if (!hit)
                    break;
                const unsigned char* ff = static_cast<const unsigned char*>(hit);
                if (ff + 1 == end) {
                    m_bLastWasFF = true;
                    break;
                }
                if (ff[1] == 0xD9) {
                    FinishAt(ff + 2 - data, 0);
                    return 0;
                }
                from = ff + 1;
            }
            CarryAll(0);
            return 0;
        }
        }
    }
}

char* CJPGParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".jpg");
}

// ---------------------------------------------------------------------------------------
// PNG: chunk by chunk up to IEND, or up to the first chunk whose CRC is wrong.

namespace {

bool IsKnownPngChunk(const unsigned char* type) {
    static const char* const kTypes[] = {
        "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP",
        "tEXt", "zTXt", "iTXt", "bKGD", "pHYs", "sBIT", "hIST", "tIME", "sCAL",
        "oFFs", "iDOT", "meTa", "fRAc", "vpAg", "gIFg", "gIFt", "gIFx", "pAni"};
    for (const char* known : kTypes) {
        if (memcmp(type, known, 4) == 0)
            return true;
    }
    return false;
}

}  // namespace

void CPngParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
    m_step = LENGTH;
    m_nChunkLength = 0;
    m_nSkip = 0;
    m_bIend = false;
    m_nTypePos = -1;
    m_field.Reset();
}

int CPngParser::ParseData() {
    const unsigned char* data = m_pAnalyzeData;
    const int length = data && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;
    int pos = 0;
    m_nTypePos = -1;   // a chunk begun in earlier data is not checked
    for (;;) {
        switch (m_step) {
        case LENGTH: {
            const unsigned char* field = m_field.Take(data, length, pos, 4);
            if (!field) {
                CarryAll(0);
                return 0;
            }
            m_nChunkLength = BE32(field);
            if (m_nChunkLength > GetFileSizeMaxValue(0)) {
                Reject();
                return 0;
            }
            m_nTypePos = m_field.LastInPlace() ? pos : -1;
            m_step = TYPE;
            break;
        }
        case TYPE: {
            const unsigned char* type = m_field.Take(data, length, pos, 4);
            if (!type) {
                CarryAll(0);
                return 0;
            }
            if (!IsKnownPngChunk(type)) {
                Reject();
                return 0;
            }
            m_bIend = memcmp(type, "IEND", 4) == 0;
            m_nSkip = m_bIend ? 0 : m_nChunkLength;
            m_step = BODY;
            break;
        }
        case BODY: {
            const uint32_t take = static_cast<uint32_t>(std::min<long long>(m_nSkip, Remaining(length, pos)));
            pos += static_cast<int>(take);
            m_nSkip -= take;
            if (m_nSkip > 0) {
                CarryAll(0);
                return 0;
            }
            m_step = CRC;
            break;
        }
        case CRC: {
            const unsigned char* field = m_field.Take(data, length, pos, 4);
            if (!field) {
                CarryAll(0);
                return 0;
            }
            bool ends = m_bIend;
            if (m_nTypePos >= 0 && m_field.LastInPlace()) {
                const size_t covered = 4 + (m_bIend ? 0 : static_cast<size_t>(m_nChunkLength));
                if (CPNGCRCAlgorithm::Compute(data + m_nTypePos, covered) != BE32(field))
                    ends = true;
            }
            if (ends) {
                FinishAt(pos, 0);
                return 0;
            }
            m_step = LENGTH;
            break;
        }
        }
    }
}

char* CPngParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".png");
}

// ---------------------------------------------------------------------------------------
// GIF: header, then blocks up to the trailer.

void CGifParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
    m_step = HEADER;
    m_afterSkip = BLOCK;
    m_nSkip = 0;
    m_field.Reset();
}

int CGifParser::ParseData() {
    const unsigned char* data = m_pAnalyzeData;
    const int length = data && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;
    int pos = 0;
    for (;;) {
        const unsigned char* field = nullptr;
        switch (m_step) {
        case HEADER:
            if (!(field = m_field.Take(data, length, pos, 13)))
                break;
            m_afterSkip = BLOCK;
            m_nSkip = (field[10] & 0x80) ? 3LL << ((field[10] & 7) + 1) : 0;
            m_step = SKIP;
            continue;
        case BLOCK:
            if (!(field = m_field.Take(data, length, pos, 1)))
                break;
            if (field[0] == 0x21) {
                m_step = EXTENSION_LABEL;
            } else if (field[0] == 0x2C) {
                m_step = DESCRIPTOR;
            } else if (field[0] == 0x3B) {
                FinishAt(pos, 0);
                return 0;
            } else {
                Reject();
                return 0;
            }
            continue;
        case EXTENSION_LABEL:
            if (!(field = m_field.Take(data, length, pos, 1)))
                break;
            m_step = SUB_SIZE;
            continue;
        case DESCRIPTOR:
            // The nine descriptor bytes after the introducer; the last holds the flags.
            if (!(field = m_field.Take(data, length, pos, 9)))
                break;
            m_nSkip = 1 + ((field[8] & 0x80) ? 3LL << ((field[8] & 7) + 1) : 0);
            m_afterSkip = SUB_SIZE;
            m_step = SKIP;
            continue;
        case SUB_SIZE:
            if (!(field = m_field.Take(data, length, pos, 1)))
                break;
            if (field[0] == 0) {
                m_step = BLOCK;
            } else {
                m_nSkip = field[0];
                m_afterSkip = SUB_SIZE;
                m_step = SKIP;
            }
            continue;
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = m_afterSkip;
            continue;
        }
        CarryAll(0);   // the data ran out inside a field or a skip
        return 0;
    }
}

char* CGifParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".gif");
}

// ---------------------------------------------------------------------------------------
// Parsers that take the size from one fixed header.

void CBmpParser::Decide(const unsigned char* h) {
    const uint32_t fileSize = LE32(h + 2);
    const uint32_t pixelOffset = LE32(h + 10);
    if (fileSize <= 64 || LE32(h + 6) != 0 || pixelOffset < 54 || pixelOffset > fileSize) {
        Reject();
        return;
    }
    const unsigned char* info = h + 14;
    const uint32_t infoSize = LE32(info);
    const uint16_t bits = LE16(info + 14);
    const uint32_t compression = LE32(info + 16);
    const bool infoSizeOk = infoSize == 12 || infoSize == 40 || infoSize == 52 ||
                            infoSize == 56 || infoSize == 64 || infoSize == 108 ||
                            infoSize == 124;
    const bool bitsOk = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
                        bits == 32;
    if (compression > 2 || !bitsOk || !infoSizeOk) {
        Reject();
        return;
    }
    FinishAtSize(fileSize, 0);
}

char* CBmpParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".bmp");
}

void CPsdParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
    m_step = HEADER;
    m_nSection = 0;
    m_nSkip = 0;
    m_nChannels = m_nHeight = m_nWidth = m_nDepth = 0;
    m_ullRowsLeft = 0;
    m_ullRunBytes = 0;
    m_field.Reset();
}

unsigned long long CPsdParser::PixelBytes() const {
    // At most 56 * 30000 * 30000 * 65535 bits: well inside 64 bits.
    return static_cast<unsigned long long>(m_nHeight) * m_nChannels * m_nWidth * m_nDepth / 8;
}

bool CPsdParser::SectionFits(long long length, int pos) const {
    // Only indexed (2) and duotone (8) pictures have colour mode data; an indexed
    // picture's is its 256-entry palette.
    if (m_nSection == 0) {
        if (m_nMode == 2 && length != 768)
            return false;
        if (m_nMode != 2 && m_nMode != 8 && length != 0)
            return false;
    }
    // The section, the length fields still to come and the compression word must lie
    // within the size limit: a length no file of this kind can have is refused at once
    // rather than skipped up to the limit.
    const long long after = 4LL * (2 - m_nSection) + 2;
    return m_nFileLengthPeekValue + pos + length + after <= GetFileSizeMaxValue(0);
}

int CPsdParser::ParseData() {
    const int kValidity = 2;
    const unsigned char* data = m_pAnalyzeData;
    const int length = data && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case HEADER: {
            const unsigned char* h = m_field.Take(data, length, pos, 26);
            if (!h) {
                CarryAll(0);
                return kValidity;
            }
            m_nChannels = BE16(h + 12);
            m_nHeight = BE32(h + 14);
            m_nWidth = BE32(h + 18);
            m_nDepth = BE16(h + 22);
            m_nMode = BE16(h + 24);
            if (BE16(h + 4) != 1 || m_nChannels < 1 || m_nChannels > 56 || m_nHeight < 1 || m_nHeight > 30000 ||
                m_nWidth < 1 || m_nWidth > 30000 || m_nDepth == 0 || (m_nDepth != 1 && m_nDepth % 8 != 0)) {
                Reject();
                return kValidity;
            }
            m_step = SECTION_LENGTH;
            break;
        }
        case SECTION_LENGTH: {
            const unsigned char* f = m_field.Take(data, length, pos, 4);
            if (!f) {
                CarryAll(0);
                return kValidity;
            }
            m_nSkip = BE32(f);
            if (!SectionFits(m_nSkip, pos)) {
                Reject();
                return kValidity;
            }
            // Resources open with a block signature, layers with the length of their
            // layer information.
            m_step = m_nSection > 0 && m_nSkip >= 4 ? SECTION_HEAD : SKIP;
            break;
        }
        case SECTION_HEAD: {
            const unsigned char* f = m_field.Take(data, length, pos, 4);
            if (!f) {
                CarryAll(0);
                return kValidity;
            }
            const bool holds = m_nSection == 1
                                   ? memcmp(f, "8BIM", 4) == 0 || memcmp(f, "MeSa", 4) == 0
                                   : BE32(f) <= m_nSkip - 4;
            if (!holds) {
                Reject();
                return kValidity;
            }
            m_nSkip -= 4;
            m_step = SKIP;
            break;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos)) {
                CarryAll(0);
                return kValidity;
            }
            m_step = ++m_nSection < 3 ? SECTION_LENGTH : COMPRESSION;
            break;
        case COMPRESSION: {
            const unsigned char* f = m_field.Take(data, length, pos, 2);
            if (!f) {
                CarryAll(0);
                return kValidity;
            }
            const uint16_t compression = BE16(f);
            if (compression == 1) {
                m_ullRowsLeft = static_cast<unsigned long long>(m_nChannels) * m_nHeight;
                m_step = ROW_COUNTS;
                break;
            }
            // Raw data has the size the header gives; the compressed forms do not say
            // where they end, so the header's size stands for them too.
            FinishAt(pos + static_cast<long long>(PixelBytes()), 0);
            return kValidity;
        }
        case ROW_COUNTS:
            while (m_ullRowsLeft > 0) {
                const unsigned char* f = m_field.Take(data, length, pos, 2);
                if (!f) {
                    CarryAll(0);
                    return kValidity;
                }
                m_ullRunBytes += BE16(f);
                --m_ullRowsLeft;
            }
            FinishAt(pos + static_cast<long long>(m_ullRunBytes), 0);
            return kValidity;
        }
    }
}

char* CPsdParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".psd");
}

void CRafParser::Decide(const unsigned char* h) {
    if (memcmp(h + 16, "0201", 4) != 0) {
        Reject();
        return;
    }
    unsigned long long size = 0;
    for (int at : {84, 92, 100}) {
        const uint32_t offset = BE32(h + at);
        if (offset != 0 && offset < 108) {
            Reject();
            return;
        }
        size = std::max(size, static_cast<unsigned long long>(offset) + BE32(h + at + 4));
    }
    if (size < 109) {   // nothing but the header: no file
        m_nCurCacheFilePeekPos = 0;
        return;
    }
    FinishAtSize(static_cast<long long>(size), 0);
}

char* CRafParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".raf");
}

void CMrwParser::Decide(const unsigned char* h) {
    if (h[33] != 12) {   // 12-bit pixels only
        Reject();
        return;
    }
    const unsigned long long pixels =
        (static_cast<unsigned long long>(BE16(h + 24)) * BE16(h + 26) * h[32] + 7) / 8;
    FinishAtSize(static_cast<long long>(static_cast<unsigned long long>(BE32(h + 4)) + 8 + pixels), 0);
}

char* CMrwParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mrw");
}

void CWmfParser::Decide(const unsigned char* h) {
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= LE16(h + 2 * i);
    if (sum != LE16(h + 20) || LE16(h + 38) != 0 || LE16(h + 24) != 9) {
        Reject();
        return;
    }
    FinishAtSize(static_cast<long long>(LE32(h + 28)) * 2 + 22, 0);
}

char* CWmfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".wmf");
}

void CXcfParser::Decide(const unsigned char* h) {
    const bool versionOk = memcmp(h + 9, "v001", 4) == 0 || memcmp(h + 9, "v002", 4) == 0 ||
                           memcmp(h + 9, "file", 4) == 0;
    const uint32_t width = BE32(h + 14);
    const uint32_t height = BE32(h + 18);
    if (h[8] != ' ' || !versionOk || h[13] != 0 || width == 0 || height == 0 ||
        BE32(h + 22) > 2) {
        Reject();
        return;
    }
    // A size that does not fit in 32 bits would wrap: such a header is not believed.
    const unsigned long long size = static_cast<unsigned long long>(width) * height + 2048;
    if (size > 0xFFFFFFFFull) {
        Reject();
        return;
    }
    FinishAtSize(static_cast<long long>(size), 0);
}

char* CXcfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".xcf");
}

// ---------------------------------------------------------------------------------------
// Canon CRW: "HEAPCCDR", then the end record searched in the first data.

void CCrwParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
}

int CCrwParser::ParseData() {
    const unsigned char* d = m_pAnalyzeData;
    const long long length = d && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;
    if (length < 14 || memcmp(d + 6, "HEAPCCDR", 8) != 0) {
        Reject();
        return 2;
    }
    const long long searchEnd = std::min(length, GetFileSizeMaxValue(0));
    for (long long i = 0; i + 14 <= searchEnd; ++i) {
        if (d[i] == 0x0A && d[i + 1] == 0x30 &&
            static_cast<unsigned long long>(LE32(d + i + 2)) + LE32(d + i + 6) == LE32(d + i + 10)) {
            FinishAt(i + 14, 0);
            return 2;
        }
    }
    Reject();
    return 2;
}

char* CCrwParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".crw");
}

// ---------------------------------------------------------------------------------------
// TIFF and the TIFF-based camera raws: the size is the farthest byte that the directories
// describe (the directories themselves, values stored outside their entries, strips,
// tiles, embedded JPEG and HD Photo data).

namespace {

enum WalkStatus { WALK_OK, WALK_INCOMPLETE, WALK_ERROR };

const int kMaxDepth = 4;
// Directories looked at for the maker's name (it lies in the first).
const int kMaxDetectDirectories = 16;
const int kMaxListedDirectories = 32;
// Work of one walk (directory entries and list elements read) beyond which a file is
// taken as crafted rather than as a picture: nested lists could otherwise multiply.
const long long kMaxWalkWork = 1LL << 23;

enum : uint16_t {
    TAG_MAKE = 271,
    TAG_STRIP_OFFSETS = 273,
    TAG_STRIP_BYTE_COUNTS = 279,
    TAG_TILE_OFFSETS = 324,
    TAG_TILE_BYTE_COUNTS = 325,
    TAG_SUB_IFDS = 330,
    TAG_JPEG_OFFSET = 513,
    TAG_JPEG_LENGTH = 514,
    TAG_KODAK_IFD = 33424,
    TAG_EXIF_IFD = 34665,
    TAG_HDP_IMAGE_OFFSET = 0xBCC0,
    TAG_HDP_IMAGE_BYTES = 0xBCC1,
    TAG_HDP_ALPHA_OFFSET = 0xBCC2,
    TAG_HDP_ALPHA_BYTES = 0xBCC3,
    TAG_DNG_VERSION = 50706,
};

uint32_t TiffTypeSize(uint16_t type) {
    switch (type) {
    case 3: case 8:
        return 2;
    case 4: case 9: case 11: case 13:
        return 4;
    case 5: case 10: case 12: case 16: case 17: case 18:
        return 8;
    default:
        return 1;
    }
}

// One directory entry as stored.
struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;           // the value field read as a 32-bit number
    long long valuePos = 0;       // where the value field lies in the buffer
    unsigned long long Bytes() const {
        return static_cast<unsigned long long>(count) * TiffTypeSize(type);
    }
};

class CTiffWalk {
public:
    // lenientLinks: a next-directory link beyond the bytes at hand is ignored like a
    // failing one (the last try, once no more bytes will be kept).
    CTiffWalk(const unsigned char* buffer, long long length, bool bigEndian, int subtype,
              bool lenientLinks = false)
        : m_p(buffer), m_n(length), m_be(bigEndian), m_subtype(subtype),
          m_lenientLinks(lenientLinks) {}

    uint16_t U16(long long at) const { return m_be ? BE16(m_p + at) : LE16(m_p + at); }
    uint32_t U32(long long at) const { return m_be ? BE32(m_p + at) : LE32(m_p + at); }

    // A directory and the directories linked after it; size grows to their farthest byte.
    // A chain may be as long as the file has pages; a directory met a second time (a
    // loop) is an error.
    WalkStatus Chain(uint32_t offset, int depth, unsigned long long& size) {
        for (int n = 0;; ++n) {
            uint32_t next = 0;
            const WalkStatus status = Directory(offset, depth, size, next);
            if (status != WALK_OK) {
                // A failing link after the first directory is ignored; one that lies
                // beyond the bytes at hand is waited for; one back into the chain makes
                // the file a crafted one.
                if (n == 0 || m_bLoop || (status == WALK_INCOMPLETE && !m_lenientLinks))
                    return status;
                return WALK_OK;
            }
            if (next == 0 || m_subtype == CTiffParser::TIFF_MEF)
                return WALK_OK;
            offset = next;
        }
    }

    // Reads the entry at `at` (the caller has checked that it lies in the buffer).
    TiffEntry Entry(long long at) const {
        TiffEntry e;
        e.tag = U16(at);
        e.type = U16(at + 2);
        e.count = U32(at + 4);
        e.value = U32(at + 8);
        e.valuePos = at + 8;
        if (e.count == 1 && TiffTypeSize(e.type) == 2)
            e.value = U16(at + 8);
        return e;
    }

    // Where the entry's values lie; WALK_INCOMPLETE when beyond the buffer.
    WalkStatus ValuesAt(const TiffEntry& e, long long& at) const {
        const unsigned long long bytes = e.Bytes();
        if (bytes <= 4) {
            at = e.valuePos;
            return WALK_OK;
        }
        if (e.value + bytes > static_cast<unsigned long long>(CTiffParser::MAX_DIRECTORY_REACH))
            return WALK_ERROR;
        if (static_cast<long long>(e.value + bytes) > m_n)
            return WALK_INCOMPLETE;
        at = e.value;
        return WALK_OK;
    }

    // Element i of an offset or length list (16- or 32-bit elements).
    uint32_t Element(const TiffEntry& e, long long at, uint32_t i) const {
        return TiffTypeSize(e.type) == 2 ? U16(at + 2LL * i) : U32(at + 4LL * i);
    }

private:
    WalkStatus Directory(uint32_t offset, int depth, unsigned long long& size, uint32_t& next);
    WalkStatus Pair(const TiffEntry* offsets, const TiffEntry* lengths, unsigned long long& size);
    WalkStatus SubDirectories(const TiffEntry& e, int depth, unsigned long long& size);

    const unsigned char* m_p;
    long long m_n;
    bool m_be;
    int m_subtype;
    bool m_lenientLinks;
    long long m_nWork = 0;
    std::set<uint32_t> m_visited;
    bool m_bLoop = false;   // a directory was met a second time
};

WalkStatus CTiffWalk::Directory(uint32_t offset, int depth, unsigned long long& size,
                                uint32_t& next) {
    if (depth > kMaxDepth || offset < 8 || offset > CTiffParser::MAX_DIRECTORY_REACH)
        return WALK_ERROR;
    if (offset + 2LL > m_n)
        return WALK_INCOMPLETE;
    if (!m_visited.insert(offset).second) {
        m_bLoop = true;
        return WALK_ERROR;
    }
    const uint32_t count = U16(offset);
    const long long end = offset + 2LL + 12LL * count + 4;
    if (end > m_n)
        return WALK_INCOMPLETE;
    m_nWork += 1 + count;
    if (m_nWork > kMaxWalkWork)
        return WALK_ERROR;
    size = std::max(size, static_cast<unsigned long long>(end));

    const TiffEntry* stripOffsets = nullptr;
    const TiffEntry* stripCounts = nullptr;
    const TiffEntry* tileOffsets = nullptr;
    const TiffEntry* tileCounts = nullptr;
    const TiffEntry* jpegOffset = nullptr;
    const TiffEntry* jpegLength = nullptr;
    const TiffEntry* hdp[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<TiffEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        TiffEntry& e = entries[i];
        e = Entry(offset + 2LL + 12LL * i);
        const unsigned long long bytes = e.Bytes();
        if (bytes > 4) {
            const unsigned long long extent = e.value + bytes;
            if (extent == 0)
                return WALK_ERROR;
            size = std::max(size, extent);
        }
        switch (e.tag) {
        case TAG_STRIP_OFFSETS: stripOffsets = &e; break;
        case TAG_STRIP_BYTE_COUNTS: stripCounts = &e; break;
        case TAG_TILE_OFFSETS: tileOffsets = &e; break;
        case TAG_TILE_BYTE_COUNTS: tileCounts = &e; break;
        case TAG_JPEG_OFFSET: jpegOffset = &e; break;
        case TAG_JPEG_LENGTH: jpegLength = &e; break;
        case TAG_HDP_IMAGE_OFFSET: case TAG_HDP_IMAGE_BYTES:
        case TAG_HDP_ALPHA_OFFSET: case TAG_HDP_ALPHA_BYTES:
            hdp[e.tag - TAG_HDP_IMAGE_OFFSET] = &e;
            break;
        default:
            break;
        }
    }
    next = U32(end - 4);

    for (const auto& pair : {std::make_pair(stripOffsets, stripCounts),
                             std::make_pair(tileOffsets, tileCounts),
                             std::make_pair(jpegOffset, jpegLength),
                             std::make_pair(hdp[0], hdp[1]), std::make_pair(hdp[2], hdp[3])}) {
        const WalkStatus status = Pair(pair.first, pair.second, size);
        if (status != WALK_OK)
            return status;
    }

    for (const TiffEntry& e : entries) {
        if (e.tag == TAG_SUB_IFDS) {
            if (!m_be && m_subtype == CTiffParser::TIFF_ARW) {
                size = std::max(size, static_cast<unsigned long long>(e.value));
                continue;
            }
            const WalkStatus status = SubDirectories(e, depth, size);
            if (status != WALK_OK)
                return status;
        } else if (e.tag == TAG_EXIF_IFD || e.tag == TAG_KODAK_IFD) {
            // A damaged EXIF or Kodak directory adds nothing: the picture does not lie
            // in it. One beyond the bytes at hand is waited for like any directory.
            unsigned long long inner = size;
            const WalkStatus status = SubDirectories(e, depth, inner);
            if (status == WALK_OK)
                size = inner;
            else if (m_bLoop || (status == WALK_INCOMPLETE && !m_lenientLinks))
                return status;
        }
    }
    return WALK_OK;
}

// Offsets with their lengths: each piece ends at offset + length.
WalkStatus CTiffWalk::Pair(const TiffEntry* offsets, const TiffEntry* lengths,
                           unsigned long long& size) {
    if (!offsets || !lengths || offsets->count == 0 || offsets->count != lengths->count)
        return WALK_OK;
    long long offsetsAt = 0;
    long long lengthsAt = 0;
    WalkStatus status = ValuesAt(*offsets, offsetsAt);
    if (status == WALK_OK)
        status = ValuesAt(*lengths, lengthsAt);
    if (status != WALK_OK)
        return status;
    m_nWork += offsets->count;
    if (m_nWork > kMaxWalkWork)
        return WALK_ERROR;
    for (uint32_t i = 0; i < offsets->count; ++i) {
        const unsigned long long extent = static_cast<unsigned long long>(Element(*offsets, offsetsAt, i)) +
                                          Element(*lengths, lengthsAt, i);
        size = std::max(size, extent);
    }
    return WALK_OK;
}

// The directories an entry points to: one, or a list of up to 32.
WalkStatus CTiffWalk::SubDirectories(const TiffEntry& e, int depth, unsigned long long& size) {
    if (e.count == 1)
        return Chain(e.value, depth + 1, size);
    if ((e.type != 4 && e.type != 13) || e.count == 0)
        return WALK_OK;
    long long at = 0;
    const WalkStatus listed = ValuesAt(e, at);
    if (listed != WALK_OK)
        return listed;
    const uint32_t n = std::min<uint32_t>(e.count, kMaxListedDirectories);
    for (uint32_t i = 0; i < n; ++i) {
        const WalkStatus status = Chain(U32(at + 4LL * i), depth + 1, size);
        if (status != WALK_OK)
            return status;
    }
    return WALK_OK;
}

// The subtype from the maker's name and the DNG version tag of the first directory chain
// (with its EXIF directory); 1 when they cannot be read from the bytes at hand.
int DetectTiffSubtype(const unsigned char* p, long long n, bool bigEndian) {
    if (n >= 11 && p[8] == 'C' && p[9] == 'R' && p[10] == 2)
        return CTiffParser::TIFF_CR2;
    CTiffWalk walk(p, n, bigEndian, CTiffParser::TIFF_TIF);
    std::string make;
    bool dng = false;
    std::vector<uint32_t> pending{walk.U32(4)};
    for (int visited = 0; !pending.empty() && visited < kMaxDetectDirectories; ++visited) {
        const uint32_t offset = pending.back();
        pending.pop_back();
        if (offset < 8 || offset + 2LL > n)
            break;
        const uint32_t count = walk.U16(offset);
        const long long end = offset + 2LL + 12LL * count + 4;
        if (end > n)
            break;
        for (uint32_t i = 0; i < count; ++i) {
            const TiffEntry e = walk.Entry(offset + 2LL + 12LL * i);
            if (e.tag == TAG_DNG_VERSION) {
                dng = true;
            } else if (e.tag == TAG_EXIF_IFD && e.count == 1) {
                pending.push_back(e.value);
            } else if (e.tag == TAG_MAKE && make.empty()) {
                const long long textLength = std::min<long long>(e.count, 25);
                const long long at = e.count <= 4 ? e.valuePos : e.value;
                if (at + textLength > n)
                    return CTiffParser::TIFF_TIF;
                make.assign(reinterpret_cast<const char*>(p + at), static_cast<size_t>(textLength));
                make = make.c_str();   // the text ends at its first zero byte
            }
        }
        const uint32_t next = walk.U32(end - 4);
        if (next != 0)
            pending.push_back(next);
    }
    // A DNG written by any camera maker is a DNG.
    if (dng)
        return CTiffParser::TIFF_DNG;
    if (make.compare(0, 5, "SONY ") == 0)
        return CTiffParser::TIFF_ARW;
    if (make == "SONY")
        return CTiffParser::TIFF_SR2;
    if (make.compare(0, 17, "NIKON CORPORATION") == 0)
        return CTiffParser::TIFF_NEF;
    if (make == "Kodak")
        return CTiffParser::TIFF_DCR;
    if (make == "PENTAX Corporation " || make == "PENTAX" + std::string(13, ' '))
        return CTiffParser::TIFF_PEF;
    if (make == "Mamiya-OP Co.,Ltd.")
        return CTiffParser::TIFF_MEF;
    if (make == "OLYMPUS IMAGING CORP.  ")
        return CTiffParser::TIFF_ORF;
    return CTiffParser::TIFF_TIF;
}

}  // namespace

void CTiffParser::InitData() {
    m_nCurCacheFilePeekPos = FILE_OPEN;
    m_nFileLengthPeekValue = 0;
    m_nSubtype = TIFF_TIF;
    m_bBigEndian = false;
    memset(m_header, 0, sizeof(m_header));
    std::vector<unsigned char>().swap(m_kept);
}

int CTiffParser::ParseData() {
    const unsigned char* data = m_pAnalyzeData;
    const int length = data && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0;

    // The directories are read from the file's start: in place in the first data, or
    // from the bytes kept since then when they did not lie whole in it.
    const unsigned char* p = data;
    long long n = length;
    if (m_nFileLengthPeekValue > 0) {
        const size_t room = static_cast<size_t>(MAX_DIRECTORY_REACH) - m_kept.size();
        m_kept.insert(m_kept.end(), data, data + std::min<size_t>(room, static_cast<size_t>(length)));
        p = m_kept.data();
        n = static_cast<long long>(m_kept.size());
    }

    WalkStatus status = WALK_INCOMPLETE;
    unsigned long long size = 0;
    if (n >= 8) {
        memcpy(m_header, p, sizeof(m_header));
        m_bBigEndian = p[0] == 'M' && p[1] == 'M';
        CTiffWalk walk(p, n, m_bBigEndian, m_nSubtype);
        const uint32_t first = walk.U32(4);
        if (first > MAX_DIRECTORY_REACH) {
            Reject();
            return 1;
        }
        if (m_nSubtype == TIFF_TIF)
            m_nSubtype = DetectTiffSubtype(p, n, m_bBigEndian);
        status = CTiffWalk(p, n, m_bBigEndian, m_nSubtype).Chain(first, 1, size);
        if (status == WALK_INCOMPLETE && n >= MAX_DIRECTORY_REACH) {
            // No more bytes will be kept: a link still out of reach is taken as a
            // broken one.
            size = 0;
            status = CTiffWalk(p, n, m_bBigEndian, m_nSubtype, true).Chain(first, 1, size);
        }
    }

    if (status == WALK_ERROR) {
        Reject();
    } else if (status == WALK_OK) {
        std::vector<unsigned char>().swap(m_kept);
        FinishAtSize(size > static_cast<unsigned long long>(LLONG_MAX) ? -1 : static_cast<long long>(size),
                     m_nSubtype);
    } else if (n >= MAX_DIRECTORY_REACH) {
        Reject();   // the directories do not come together within reach
    } else {
        if (m_nFileLengthPeekValue == 0)
            m_kept.assign(data, data + length);
        CarryAll(m_nSubtype);
        if (m_nCurCacheFilePeekPos == FILE_REJECTED)
            std::vector<unsigned char>().swap(m_kept);
    }
    return 1;
}

char* CTiffParser::GetFileName(int fileId, char* buffer, int length) {
    static const char* const kExtensions[] = {".tif", ".tif", ".cr2", ".arw", ".dng", ".sr2",
                                              ".nef", ".dcr", ".pef", ".mef", ".orf"};
    const int subtype = m_nSubtype >= TIFF_TIF && m_nSubtype <= TIFF_ORF ? m_nSubtype : TIFF_TIF;
    return FormatName(fileId, buffer, length, kExtensions[subtype]);
}
