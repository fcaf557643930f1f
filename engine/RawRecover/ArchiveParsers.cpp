// The archive parsers of the raw scan.
#include "ArchiveParsers.h"

#include <algorithm>

#include "ByteOrder.h"
#include "ImageParsers.h"   // CPNGCRCAlgorithm

using carve::SkipBytes;

// ---------------------------------------------------------------------------------------
// ZIP

namespace {

bool NameStarts(const unsigned char* name, int nameLength, const char* text) {
    const int n = static_cast<int>(strlen(text));
    return nameLength >= n && memcmp(name, text, static_cast<size_t>(n)) == 0;
}

bool NameHolds(const unsigned char* name, int span, const char* text) {
    return carve::Find(name, span, 0, text, strlen(text)) >= 0;
}

}  // namespace

void CDocxParser::InitData() {
    ResetWalk();
    m_step = SIGNATURE;
    m_record = LOCAL;
    m_nSubtype = ZIP_ZIP;
    m_bFirstRecord = true;
    m_nSkip = 0;
    m_field.Reset();
}

// f is the fixed part behind the 4-byte signature, so its offsets are 4 below those counted from
// the record's start. The first local header can name ZIP_TAX or an OpenDocument type, central
// headers the office and iWork types. Both branches ask for a subtype that is still open, so an
// earlier decision stands, except that ZIP_PAGES can still change.
void CDocxParser::NameFrom(const unsigned char* f, const unsigned char* data, int length, int pos) {
    if (m_record == LOCAL && m_bFirstRecord && m_nSubtype == ZIP_ZIP) {
        const int nameLength = LE16(f + 22);
        if (pos + nameLength > length)
            return;
        const unsigned char* name = data + pos;
        if (NameStarts(name, nameLength, "manifest.xml")) {
            m_nSubtype = ZIP_TAX;
        } else if (nameLength == 8 && memcmp(name, "mimetype", 8) == 0) {
            // The stored text right after the name says which OpenDocument it is.
            static const struct {
                const char* type;
                int subtype;
            } kTypes[] = {{"application/vnd.oasis.opendocument.text", ZIP_ODT},
                          {"application/vnd.oasis.opendocument.graphics", ZIP_ODG},
                          {"application/vnd.oasis.opendocument.spreadsheet", ZIP_ODS},
                          {"application/vnd.oasis.opendocument.presentation", ZIP_ODP},
                          {"application/vnd.oasis.opendocument.formula", ZIP_ODF}};
            const uint32_t stored = LE32(f + 14);
            for (const auto& t : kTypes) {
                const size_t n = strlen(t.type);
                // The stored size must equal the text's length, so a longer type with the same
                // beginning does not match: ZIP_ODT needs exactly 39 bytes. The text is expected
                // directly behind the 8-byte name, with no extra field between.
                if (stored == n && pos + 8 + static_cast<long long>(n) <= length &&
                    memcmp(name + 8, t.type, n) == 0)
                    m_nSubtype = t.subtype;
            }
        }
    } else if (m_record == CENTRAL && (m_nSubtype == ZIP_ZIP || m_nSubtype == ZIP_PAGES)) {
        const int nameLength = LE16(f + 24);
        const int span = std::min(std::min(nameLength, 16), length - pos);
        if (span <= 0)
            return;
        const unsigned char* name = data + pos;
        // The order matters for Index/: the two longer texts are tried before the bare folder.
        // Index/Document.iwa first gives ZIP_PAGES, and a later Index/Tables entry turns that into
        // ZIP_NUMBERS.
        if (NameHolds(name, span, "xl/"))
            m_nSubtype = ZIP_XLSX;
        else if (NameHolds(name, span, "word/"))
            m_nSubtype = ZIP_DOCX;
        else if (NameHolds(name, span, "ppt/"))
            m_nSubtype = ZIP_PPTX;
        else if (NameHolds(name, span, "Index/Tables"))
            m_nSubtype = ZIP_NUMBERS;
        else if (NameHolds(name, span, "Index/Slide"))
            m_nSubtype = ZIP_KEY;
        else if (NameHolds(name, span, "Index/"))
            m_nSubtype = ZIP_PAGES;
    }
}

// Walks record after record through SIGNATURE, FIXED and SKIP. A continue goes on within this
// call's data; a break means the data ran out and leads to CarryAll. Step, record kind and
// remaining skip are members, so the next call goes on at the same point. An unknown signature
// rejects the candidate, and the end record closes it.
int CDocxParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case SIGNATURE: {
            const unsigned char* s = m_field.Take(data, length, pos, 4);
            if (!s)
                break;
            if (memcmp(s, "PK\x03\x04", 4) == 0)
                m_record = LOCAL;
            else if (memcmp(s, "PK\x01\x02", 4) == 0)
                m_record = CENTRAL;
            else if (memcmp(s, "PK\x05\x06", 4) == 0)
                m_record = END;
            else {
                Reject();
                return 0;
            }
            m_step = FIXED;
            continue;
        }
        case FIXED: {
            // The full records have 30, 46 and 22 fixed bytes; the 4 of the signature are already
            // taken.
            const size_t fixedLength = m_record == LOCAL ? 26 : m_record == CENTRAL ? 42 : 18;
            const unsigned char* f = m_field.Take(data, length, pos, fixedLength);
            if (!f)
                break;
            unsigned long long skip = 0;
            if (m_record == LOCAL) {
                skip = static_cast<unsigned long long>(LE16(f + 22)) + LE16(f + 24) + LE32(f + 14);
                const int flags = LE16(f + 2);
                const int method = LE16(f + 4);
                if (LE32(f + 14) == 0 && (flags & 8) && (method == 8 || method == 9)) {
                    // Sizes follow the data in a descriptor.
                    const long long from = pos + static_cast<long long>(skip);
                    // The size field is 0 here, so skip covers just the name and extra field, and
                    // the search starts at the compressed data.
                    const long long at = carve::Find(data, length, from, "PK\x07\x08", 4);
                    if (at < 0 || at + 16 > length) {
                        Reject();
                        return 0;
                    }
                    // The descriptor's own compressed size sets the skip, not the distance to the
                    // match; 16 is the descriptor with signature, CRC and two sizes. A 10-byte
                    // name and 500 bytes of data give 10 + 500 + 16 = 526.
                    skip += static_cast<unsigned long long>(LE32(data + at + 8)) + 16;
                    if (pos + static_cast<long long>(skip) > length) {
                        Reject();
                        return 0;
                    }
                }
            } else if (m_record == CENTRAL) {
                skip = static_cast<unsigned long long>(LE16(f + 24)) + LE16(f + 26) + LE16(f + 28);
            } else {
                skip = LE16(f + 16);
            }
            // An entry as long as the data of this call, or longer, is taken as damage.
            if (skip >= static_cast<unsigned long long>(m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0)) {
                Reject();
                return 0;
            }
            // pos still stands at the name, as the skip has not begun. The call must come before
            // m_bFirstRecord is cleared, or the local header branch in NameFrom could not run.
            NameFrom(f, data, length, pos);
            m_bFirstRecord = false;
            m_nSkip = skip;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            if (m_record == END) {
                EndAtFileOffset(FileOffset(pos), m_nSubtype);
                return 0;
            }
            m_step = SIGNATURE;
            continue;
        }
        CarryAll(m_nSubtype);
        return 0;
    }
}

char* CDocxParser::GetFileName(int fileId, char* buffer, int length) {
    // Indexed by Subtype, so the order must follow the enum: ZIP_KEY is 5 and picks .key. Slot 0
    // serves values outside the enum.
    static const char* const kNames[] = {".zip",  ".docx", ".xlsx", ".pptx", ".zip",
                                         ".key",  ".numbers", ".pages", ".odp", ".odt",
                                         ".odg",  ".ods",  ".odf",  ".tax"};
    const int i = m_nSubtype >= 1 && m_nSubtype <= ZIP_TAX ? m_nSubtype : 0;
    return FormatName(fileId, buffer, length, kNames[i]);
}

// ---------------------------------------------------------------------------------------
// RAR 4: blocks after the marker block, up to the end-of-archive block.

void CRarParser::InitData() {
    ResetWalk();
    m_step = BLOCK;
    memset(m_block, 0, sizeof(m_block));
    m_nSkip = 0;
    m_field.Reset();
}

// Each block opens with 7 bytes: CRC, type, flags and size. BLOCK picks the next step by type, the
// field steps work out how much of the block remains, and SKIP leads back to BLOCK.
int CRarParser::ParseData() {
    static const unsigned char kEnd[7] = {0xC4, 0x3D, 0x7B, 0x00, 0x40, 0x07, 0x00};
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case BLOCK: {
            const unsigned char* b = m_field.Take(data, length, pos, 7);
            if (!b)
                break;
            // The field steps need the CRC, flags and size after a further Take, possibly in a
            // later call, so the header is copied.
            memcpy(m_block, b, 7);
            if (memcmp(b, kEnd, 7) == 0) {
                EndAtFileOffset(FileOffset(pos), 0);
                return 0;
            }
            // Type 0x72 leaves the step at BLOCK, so the next 7 bytes are read as another header.
            const int type = b[2];
            if (type == 0x73) {
                m_step = MAIN_FIELDS;
            } else if (type == 0x74) {
                m_step = FILE_FIELDS;
            } else if (type != 0x72 && type != 0x7B) {
                Reject();
                return 0;
            }
            continue;
        }
        case MAIN_FIELDS: {
            const unsigned char* m = m_field.Take(data, length, pos, 6);
            if (!m)
                break;
            // The CRC covers the block without its own two bytes: 5 from the header and 6 reserved
            // ones, 11 in all. The block stores the low 16 bits of the CRC-32.
            unsigned char covered[11];
            memcpy(covered, m_block + 2, 5);
            memcpy(covered + 5, m, 6);
            const uint32_t crc = CPNGCRCAlgorithm::Compute(covered, sizeof(covered));
            if (LE16(m) != 0 || LE32(m + 2) != 0 || (crc & 0xFFFF) != LE16(m_block)) {
                Reject();
                return 0;
            }
            const int size = LE16(m_block + 5);
            if (size < 13) {   // the header counts at least the 13 bytes just read
                EndAtFileOffset(FileOffset(pos) - 13, 0);
                return 0;
            }
            m_nSkip = static_cast<unsigned long long>(size - 13);
            m_step = SKIP;
            continue;
        }
        case FILE_FIELDS: {
            const unsigned char* f = m_field.Take(data, length, pos, 25);
            if (!f)
                break;
            const int size = LE16(m_block + 5);
            // 32 is the 7-byte header plus the 25 bytes just taken. A smaller size would make the
            // unsigned skip below wrap, so the file ends before this block instead.
            if (size < 32) {
                EndAtFileOffset(FileOffset(pos) - 32, 0);
                return 0;
            }
            m_nSkip = static_cast<unsigned long long>(size - 32);
            // The flag says that data follows the header, with its length in the first field. A
            // size of 45 with 1,000 packed bytes gives 13 + 1,000 = 1,013.
            if (LE16(m_block + 3) & 0x8000)
                m_nSkip += LE32(f);
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = BLOCK;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CRarParser::GetFileName(int fileId, char* buffer, int length) {
    if (!buffer || length < 8)
        return nullptr;
    snprintf(buffer, static_cast<size_t>(length), "%010dd%s", fileId, ".rar");
    return buffer;
}

// ---------------------------------------------------------------------------------------
// 7-Zip: the start header gives where the next header lies and its size.

void C7zParser::Decide(const unsigned char* h) {
    long long size = 0;
    long long tail = 0;
    // The next header's offset counts from the end of the 32-byte start header: offset 1,000 and
    // size 50 give a file of 1,082 bytes. Both fields are 64-bit values from the disk, so a sum
    // that AddSize refuses rejects the candidate.
    if (!carve::AddSize(LE64(h + 12), LE64(h + 20), tail) ||
        !carve::AddSize(static_cast<unsigned long long>(tail), 32, size)) {
        Reject();
        return;
    }
    EndAtFileOffset(size, 0, 32);
}

char* C7zParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".7z");
}
