// The document parsers of the raw scan.
#include "DocumentParsers.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "Logger.h"

using carve::SkipBytes;

namespace {

// The largest limit a parser has: bounds positions read before the subtype is known.
long long LargestLimit(const CIRawParser& parser, int lastIndex) {
    long long largest = 0;
    for (int i = 0; i <= lastIndex; ++i)
        largest = std::max(largest, parser.GetFileSizeMaxValue(i));
    return largest;
}

// How far a search in the first data may reach: the data, cut at the size limit.
int SearchEnd(int length, long long limit, long long before) {
    const long long room = limit - before;
    if (room <= 0)
        return 0;
    return room < length ? static_cast<int>(room) : length;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Compound file

void CDocParser::InitData() {
    ResetWalk();
    m_step = HEADER;
    m_nSubtype = DOC_UNKNOWN;
    m_nSectorSize = 0;
    m_nFatSectors = 0;
    m_nDirectoryPos = m_nDifatPos = m_nFatPos = 0;
    m_nDifatToGo = m_nDifatSlot = 0;
    m_bDirectoryDone = m_bFatKnown = m_bFatDone = false;
    m_region = NONE;
    m_nFatCount = -1;
    m_nSkip = 0;
    m_field.Reset();
}

bool CDocParser::SectorPos(uint32_t sector, unsigned long long& pos) const {
    if (sector >= 0xFFFFFFFAu)
        return false;
    pos = (static_cast<unsigned long long>(sector) + 1) * m_nSectorSize;
    return pos + m_nSectorSize <= static_cast<unsigned long long>(LargestLimit(*this, DOC_MAT));
}

bool CDocParser::Captured(const unsigned char* bytes) {
    if (m_region == DIRECTORY) {
        m_bDirectoryDone = true;
        static const struct {
            const char* name;
            int subtype;
        } kNames[] = {{"WordDocument", DOC_DOC},         {"PowerPoint Document", DOC_PPT},
                      {"Pictures", DOC_PPT},             {"Workbook", DOC_XLS},
                      {"Book", DOC_XLS},                 {"VisioDocument", DOC_VSD},
                      {"__properties_version1.0", DOC_MSG}, {"MatLib", DOC_MAT}};
        for (int entry = 0; entry < 4 && m_nSubtype == DOC_UNKNOWN; ++entry) {
            const unsigned char* e = bytes + 128 * entry;
            const int nameBytes = LE16(e + 64);
            if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2)
                continue;
            std::string name;
            for (int i = 0; i < nameBytes - 2; i += 2)   // without the closing zero
                name += e[i + 1] == 0 ? static_cast<char>(e[i]) : '\x01';
            for (const auto& known : kNames)
                if (name == known.name) {
                    m_nSubtype = known.subtype;
                    break;
                }
        }
        return true;
    }
    const uint32_t perSector = m_nSectorSize / 4;
    if (m_region == DIFAT) {
        // Each DIFAT sector lists FAT sectors and ends with the link to the next one.
        if (m_nDifatToGo == 0) {
            m_bFatKnown = true;
            return SectorPos(LE32(bytes + 4 * m_nDifatSlot), m_nFatPos);
        }
        --m_nDifatToGo;
        return SectorPos(LE32(bytes + 4 * (perSector - 1)), m_nDifatPos);
    }
    m_bFatDone = true;
    uint32_t used = 0;
    while (used < perSector && LE32(bytes + 4 * used) != 0xFFFFFFFFu)
        ++used;
    m_nFatCount = static_cast<long long>(m_nFatSectors - 1) * perSector + used;
    return true;
}

bool CDocParser::NextRegion(long long here) {
    if (m_bDirectoryDone && m_bFatDone) {
        const long long size = (m_nFatCount + 1) * static_cast<long long>(m_nSectorSize);
        EndAtFileOffset(size, m_nSubtype);
        return true;
    }
    // The nearest region still to read; it must lie ahead.
    m_region = NONE;
    unsigned long long best = ~0ULL;
    auto consider = [&](bool wanted, unsigned long long pos, Region region) {
        if (wanted && pos < best) {
            best = pos;
            m_region = region;
        }
    };
    consider(!m_bDirectoryDone, m_nDirectoryPos, DIRECTORY);
    consider(!m_bFatKnown, m_nDifatPos, DIFAT);
    consider(m_bFatKnown && !m_bFatDone, m_nFatPos, FAT);
    if (m_region == NONE || best < static_cast<unsigned long long>(here)) {
        TW_LOG(LOG_LEVEL_DEBUG, "DocParser", "compound file sector behind the data read; not carved\n");
        Reject();
        return false;
    }
    m_nSkip = best - static_cast<unsigned long long>(here);
    return true;
}

int CDocParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case HEADER: {
            const unsigned char* h = m_field.Take(data, length, pos, 512);
            if (!h)
                break;
            const int major = LE16(h + 26);
            const int shift = LE16(h + 30);
            const bool shiftOk = major == 3 ? shift == 9 : (major == 4 && shift >= 9 && shift <= 16);
            const bool reservedSet = LE16(h + 34) != 0 && LE32(h + 36) != 0 && LE32(h + 40) != 0;
            if (LE16(h + 28) != 0xFFFE || !shiftOk || LE16(h + 32) != 6 || reservedSet) {
                Reject();
                return 2;
            }
            m_nSectorSize = 1u << shift;
            m_nFatSectors = LE32(h + 44);
            const uint32_t perSector = m_nSectorSize / 4;
            // The last FAT sector is entry d - 1 of the sector list: a file without FAT
            // sectors is damaged (there is no entry -1), and one whose FAT alone maps
            // more than any limit is refused before its chain is followed.
            const unsigned long long least =
                static_cast<unsigned long long>(m_nFatSectors ? m_nFatSectors - 1 : 0) * perSector * m_nSectorSize;
            if (m_nFatSectors == 0 || least > static_cast<unsigned long long>(LargestLimit(*this, DOC_MAT)) ||
                !SectorPos(LE32(h + 48), m_nDirectoryPos)) {
                Reject();
                return 2;
            }
            if (m_nFatSectors <= 109) {
                m_bFatKnown = SectorPos(LE32(h + 76 + 4 * (m_nFatSectors - 1)), m_nFatPos);
                if (!m_bFatKnown) {
                    Reject();
                    return 2;
                }
            } else {
                // The list goes on in DIFAT sectors, perSector - 1 entries each.
                const uint32_t index = m_nFatSectors - 1 - 109;
                m_nDifatToGo = index / (perSector - 1);
                m_nDifatSlot = index % (perSector - 1);
                if (m_nDifatToGo >= LE32(h + 72) || !SectorPos(LE32(h + 68), m_nDifatPos)) {
                    Reject();
                    return 2;
                }
            }
            if (!NextRegion(FileOffset(pos)))
                return 2;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = CAPTURE;
            continue;
        case CAPTURE: {
            const size_t need = m_region == DIRECTORY ? 512 : m_nSectorSize;
            const unsigned char* bytes = m_field.Take(data, length, pos, need);
            if (!bytes)
                break;
            if (!Captured(bytes)) {
                Reject();
                return 2;
            }
            if (!NextRegion(FileOffset(pos)) || m_nCurCacheFilePeekPos != FILE_OPEN)
                return 2;
            m_step = SKIP;
            continue;
        }
        }
        CarryAll(m_nSubtype);
        return 2;
    }
}

char* CDocParser::GetFileName(int fileId, char* buffer, int length) {
    static const char* const kNames[] = {".doc", ".doc", ".xls", ".ppt", ".vsd", ".msg", ".mat"};
    const int i = m_nSubtype >= 0 && m_nSubtype <= DOC_MAT ? m_nSubtype : 0;
    return FormatName(fileId, buffer, length, kNames[i]);
}

// ---------------------------------------------------------------------------------------
// PDF: the keywords of its body, in order, up to the end-of-file marker of the first
// revision that is not a linearized file's first-page trailer, and on through the
// incremental updates written after it: an update starts right after a marker (past
// blank space) with an object, a cross-reference section or a trailer, and the file
// then ends at the marker of the last one.

namespace {

bool IsPdfBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Whether the n bytes at q open an incremental update ("xref", "startxref", "trailer"
// or "N G obj"): 1 yes, 0 no, -1 when they do not tell yet.
int OpensPdfUpdate(const unsigned char* q, int n) {
    for (const char* word : {"xref", "startxref", "trailer"}) {
        const int k = static_cast<int>(strlen(word));
        const int m = std::min(n, k);
        if (memcmp(q, word, static_cast<size_t>(m)) == 0)
            return m == k ? 1 : -1;
    }
    int i = 0;
    // A run of 1 to `most` accepted bytes: 1 found, 0 none, -1 the bytes ran out in it.
    auto run = [&](bool (*accept)(unsigned char), int most) {
        const int from = i;
        while (i < n && i - from < most && accept(q[i]))
            ++i;
        if (i == n)
            return -1;
        return i > from ? 1 : 0;
    };
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    bool (*const parts[])(unsigned char) = {digit, IsPdfBlank, digit, IsPdfBlank};
    for (auto accept : parts) {
        const int r = run(accept, accept == IsPdfBlank ? 4 : 10);
        if (r != 1)
            return r;
    }
    const int m = std::min(n - i, 3);
    if (memcmp(q + i, "obj", static_cast<size_t>(m)) != 0)
        return 0;
    return m == 3 ? 1 : -1;
}

}  // namespace

void CPdfParser::InitData() {
    ResetWalk();
    m_nState = 1;
    m_nBits = 0;
    m_nXrefCount = 0;
    m_nTrailerCount = 0;
    m_history.clear();
    m_nUntested = 0;
    m_nWholeSize = -1;
    m_bAfterEof = false;
    m_nBlank = 0;
}

void CPdfParser::GiveUp() {
    // Damage inside an update costs the update, not the revisions before it.
    if (m_nWholeSize > 0)
        EndAtFileOffset(m_nWholeSize, 0);
    else
        Reject();
}

int CPdfParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    const int kLongest = 7;      // "trailer"
    const int kLookahead = 32;   // enough for "N G obj" with its blanks
    const int kMostBlank = 512;  // blank bytes after a marker before an update
    // Positions near the start are read through the earlier bytes joined to the first
    // of this data; the rest in place.
    std::string joined = m_history;
    joined.append(reinterpret_cast<const char*>(data), static_cast<size_t>(std::min(length, 80)));
    const long long base = static_cast<long long>(m_history.size());
    long long p = -static_cast<long long>(m_nUntested);
    for (;; ++p) {
        if (p + (m_bAfterEof ? 1 : kLongest) > length)
            break;
        const unsigned char* q;
        int before, room;
        if (p < 16) {
            q = reinterpret_cast<const unsigned char*>(joined.data()) + base + p;
            before = static_cast<int>(base + p);
            room = static_cast<int>(static_cast<long long>(joined.size()) - base - p);
        } else {
            q = data + p;
            before = 16;
            room = static_cast<int>(length - p);
        }
        if (m_bAfterEof) {
            // After a marker: blank space, then either an update or something else.
            if (IsPdfBlank(q[0]) && ++m_nBlank <= kMostBlank)
                continue;
            const int opens = IsPdfBlank(q[0]) ? 0 : OpensPdfUpdate(q, std::min(room, kLookahead));
            if (opens < 0)
                break;   // told by the next data
            if (opens == 0) {
                EndAtFileOffset(m_nWholeSize, 0);
                return 1;
            }
            m_bAfterEof = false;
            if (p + kLongest > length)
                break;
        }
        bool ends = false;
        switch (q[0]) {
        case 'e':
            if (memcmp(q, "endobj", 6) == 0) {
                if (!(m_nBits & OBJ)) {
                    GiveUp();
                    return 1;
                }
                m_nBits |= ENDOBJ;
            }
            break;
        case 'o':
            if (q[1] == 'b' && q[2] == 'j')
                m_nBits |= OBJ;
            break;
        case 'x':
            if (m_nXrefCount == 0 && memcmp(q, "xref", 4) == 0) {
                if (!(m_nBits & ENDOBJ)) {
                    GiveUp();
                    return 1;
                }
                m_nBits |= XREF;
                ++m_nXrefCount;
            }
            break;
        case 't':
            if (memcmp(q, "trailer", 7) == 0) {
                if (!(m_nBits & (XREF | TRAILER))) {
                    GiveUp();
                    return 1;
                }
                m_nBits |= TRAILER;
                ++m_nTrailerCount;
            }
            break;
        case '%':
            if (memcmp(q, "%EOF", 4) == 0) {
                if (!(m_nBits & (XREF | TRAILER))) {
                    GiveUp();
                    return 1;
                }
                // A start-of-xref value 0 before the marker: the first-page trailer of a
                // linearized file; the document goes on.
                const bool zeroLf = before >= 4 && q[-4] == '\n' && q[-3] == '0' && q[-2] == '\n';
                const bool zeroCrLf = before >= 5 && q[-5] == '\n' && q[-4] == '0' && q[-3] == '\r' &&
                                      q[-2] == '\n';
                if (zeroLf || zeroCrLf)
                    m_nBits |= OBJ;
                else
                    ends = true;
            }
            break;
        default:
            break;
        }
        if (ends) {
            // The line end after the marker belongs to the file; it may lie in the
            // earlier bytes too.
            auto byteAt = [&](long long i) -> int {
                if (i < 0)
                    return base + i >= 0 ? static_cast<unsigned char>(joined[static_cast<size_t>(base + i)]) : -1;
                return i < length ? data[i] : -1;
            };
            long long end = p + 4;
            if (byteAt(end) == '\r')
                ++end;
            if (byteAt(end) == '\n')
                ++end;
            const long long size = FileOffset(0) + end;
            if (size > GetFileSizeMaxValue(0)) {
                GiveUp();
                return 1;
            }
            // Whole up to here; an update may follow.
            m_nWholeSize = size;
            m_bAfterEof = true;
            m_nBlank = 0;
            p = end - 1;
        }
    }
    // Keep the bytes not yet tested as a start, and enough before them.
    m_nUntested = static_cast<int>(length - p);
    m_history.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    if (m_history.size() > 64)
        m_history.erase(0, m_history.size() - 64);
    if (m_nWholeSize > 0 && FileOffset(length) > GetFileSizeMaxValue(0)) {
        // An update that would pass the limit: the revisions before it.
        EndAtFileOffset(m_nWholeSize, 0);
        return 1;
    }
    CarryAll(0);
    return 1;
}

char* CPdfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".pdf");
}

// ---------------------------------------------------------------------------------------
// Text formats that end at a marker

void CMarkerParser::InitData() {
    ResetWalk();
    m_finder.Reset();
}

int CMarkerParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    long long after = -1;
    if (m_bAcrossChunks) {
        after = m_finder.After(data, length, m_strMarker);
    } else {
        const int end = SearchEnd(length, GetFileSizeMaxValue(0), FileOffset(0));
        const long long at = carve::Find(data, end, 0, m_strMarker.data(), m_strMarker.size());
        if (at < 0) {
            Reject();
            return m_nValidity;
        }
        after = at + static_cast<long long>(m_strMarker.size());
    }
    if (after < 0) {
        CarryAll(0);
        return m_nValidity;
    }
    if (m_bLineEnd)
        after = carve::AfterLineEnd(data, length, after);
    EndAtFileOffset(FileOffset(0) + after, 0);
    return m_nValidity;
}

char* CMarkerParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, m_strExtension);
}

void CHtmParser::InitData() {
    CMarkerParser::InitData();
    m_nHeaderFlag = -1;
    SetAnalyzeData(nullptr, 0);   // the data of the previous file is no guide
}

int CHtmParser::GetHeaderFlagLength() {
    // The short forms hand over the data from the sector start, so their data begins
    // with the signature itself; the 16-byte line is not part of the data given.
    if (m_nHeaderFlag < 0) {
        const unsigned char* data = Data();
        const int length = Length();
        if (!data)
            return 16;   // decided once the data is given
        const bool shortForm = (length >= 10 && memcmp(data, "<!DOCTYPE ", 10) == 0) ||
                               (length >= 6 && memcmp(data, "<HTML>", 6) == 0);
        m_nHeaderFlag = shortForm ? 0 : 16;
    }
    return m_nHeaderFlag;
}

// RTF: the file ends with the brace that closes its outermost group. An escaped brace
// or backslash is text.
void CRtfParser::InitData() {
    ResetWalk();
}

int CRtfParser::ParseData() {
    const unsigned char* data = Data();
    const int end = SearchEnd(Length(), GetFileSizeMaxValue(0), FileOffset(0));
    int depth = 0;
    for (int i = 0; i < end; ++i) {
        const unsigned char c = data[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                EndAtFileOffset(FileOffset(0) + i + 1, 0);
                return 2;
            }
        }
    }
    Reject();
    return 2;
}

char* CRtfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".rtf");
}

// ClarisWorks: the bytes F0 F1 F2 F3 start the last 8 bytes of the file.
void CCwkParser::InitData() {
    ResetWalk();
}

int CCwkParser::ParseData() {
    const unsigned char* data = Data();
    const int end = SearchEnd(Length(), GetFileSizeMaxValue(0), FileOffset(0));
    const long long at = carve::Find(data, end, 0, "\xF0\xF1\xF2\xF3", 4);
    if (at < 0)
        Reject();
    else
        EndAtFileOffset(FileOffset(0) + at + 8, 0);
    return 2;
}

char* CCwkParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".cwk");
}

// Property lists: the XML form ends with its closing tag; the binary form with a
// trailer found after its offset table.
void CPlistParser::InitData() {
    ResetWalk();
    m_bBinary = false;
}

long long CPlistParser::BinarySize(const unsigned char* data, long long searchEnd) const {
    // The table of 2-byte offsets starts with the first object's, 8 (after the magic).
    const long long last = searchEnd - 32;   // the trailer's 32 bytes must fit
    long long i = 8;
    while (i + 2 <= last) {
        const long long hit = carve::Find(data, static_cast<int>(last), i, "\x00\x08", 2);
        if (hit < 0)
            return 0;
        long long j = hit + 2;
        long long previous = 8;
        long long restart = hit + 1;
        while (j + 2 <= last) {
            const long long entry = BE16(data + j);
            if (entry == 0) {
                const unsigned long long table = BE64(data + j + 24);
                const unsigned long long objects = BE64(data + j + 8);
                if (table >= static_cast<unsigned long long>(previous) &&
                    table - static_cast<unsigned long long>(previous) <= 100 &&
                    objects < (1ULL << 40)) {
                    long long size = 0;
                    if (carve::AddSize(table, 2 * objects + 32, size))
                        return size;
                }
                break;
            }
            if (entry >= j) {
                restart = j;
                break;
            }
            previous = entry;
            j += 2;
        }
        i = std::max(restart, hit + 1);
    }
    return 0;
}

int CPlistParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    const int end = SearchEnd(length, GetFileSizeMaxValue(0), FileOffset(0));
    m_bBinary = length >= 8 && memcmp(data, "bplist00", 8) == 0;
    if (m_bBinary) {
        const long long size = BinarySize(data, end);
        if (size <= 0)
            Reject();
        else
            EndAtFileOffset(FileOffset(0) + size, 0, 40);
        return 0;
    }
    const long long at = carve::Find(data, end, 0, "</plist>\n", 9);
    if (at < 0)
        Reject();
    else
        EndAtFileOffset(FileOffset(0) + at + 9, 0);
    return 2;
}

char* CPlistParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".plist");
}

// ---------------------------------------------------------------------------------------
// InDesign: two master pages; the newer gives the page count, and a stream of
// contiguous objects may follow the pages.

namespace {

const unsigned char kInddStream[16] = {0xDE, 0x39, 0x39, 0x79, 0x51, 0x88, 0x4B, 0x6C,
                                       0x8E, 0x63, 0xEE, 0xF8, 0xAE, 0xE0, 0xDD, 0x38};

}  // namespace

void CInddParser::InitData() {
    ResetWalk();
    m_step = MASTERS;
    m_nSize = 0;
    m_nSkip = 0;
    m_field.Reset();
}

int CInddParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case MASTERS: {
            const unsigned char* m = m_field.Take(data, length, pos, 8192);
            if (!m)
                break;
            const unsigned char* a = m;
            const unsigned char* b = m + 4096;
            // Fields are in the byte order the page names at its byte 24 (1 little, 2 big).
            auto seq = [](const unsigned char* page) {
                return page[24] == 2 ? BE64(page + 264) : LE64(page + 264);
            };
            if (memcmp(a, b, 16) != 0) {
                Reject();
                return 1;
            }
            const unsigned char* page = seq(b) >= seq(a) ? b : a;
            const uint32_t pages = page[24] == 2 ? BE32(page + 280) : LE32(page + 280);
            if (pages == 0 || (page[24] != 1 && page[24] != 2)) {
                Reject();
                return 1;
            }
            m_nSize = static_cast<unsigned long long>(pages) * 4096;
            if (m_nSize > static_cast<unsigned long long>(GetFileSizeMaxValue(0))) {
                Reject();
                return 1;
            }
            if (m_nSize < 8192) {
                EndAtFileOffset(static_cast<long long>(m_nSize), 0);
                return 1;
            }
            m_nSkip = m_nSize - static_cast<unsigned long long>(FileOffset(pos));
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = TRAILER;
            continue;
        case TRAILER: {
            const unsigned char* t = m_field.Take(data, length, pos, 32);
            if (!t)
                break;
            unsigned long long size = m_nSize;
            if (memcmp(t, kInddStream, 16) == 0)
                size += (static_cast<unsigned long long>(LE32(t + 24)) + 4159) / 4096 * 4096;
            EndAtFileOffset(static_cast<long long>(size), 0);
            return 1;
        }
        }
        CarryAll(0);
        return 1;
    }
}

char* CInddParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".indd");
}

// OneNote: the file size in its header.
void COneParser::Decide(const unsigned char* h) {
    EndAtFileOffset(static_cast<long long>(LE32(h + 196)), 0, 200);
}

char* COneParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".one");
}

// ---------------------------------------------------------------------------------------
// AutoCAD DWG 2004 and later: the file ends with a second copy of its header block.

void CDwgParser::InitData() {
    ResetWalk();
    m_nVersion = 0;
    m_copy.clear();
    m_field.Reset();
    m_finder.Reset();
}

int CDwgParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    if (m_nVersion == 0) {
        // Room for the longest block (1,024 bytes in a 2007 file, 108 in the others).
        const unsigned char* h = m_field.Take(data, length, pos, 128 + 1024);
        if (!h) {
            CarryAll(0);
            return 0;
        }
        static const struct {
            const char* tag;
            int version;
        } kVersions[] = {{"AC1018", 2004}, {"AC1021", 2007}, {"AC1024", 2010}, {"AC1027", 2013}};
        for (const auto& v : kVersions)
            if (memcmp(h, v.tag, 6) == 0)
                m_nVersion = v.version;
        if (m_nVersion == 0) {
            Reject();
            return 0;
        }
        m_copy.assign(reinterpret_cast<const char*>(h) + 128, m_nVersion == 2007 ? 1024 : 108);
        // The copy is searched from byte 512 of the file on.
        pos = static_cast<int>(std::max<long long>(512 - FileOffset(0), 0));
        if (pos > length)
            pos = length;
    }
    const long long after = m_finder.After(data + pos, length - pos, m_copy);
    if (after < 0) {
        CarryAll(0);
        return 0;
    }
    EndAtFileOffset(FileOffset(pos) + after, 0);
    return 0;
}

char* CDwgParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".dwg");
}
