// The video and container parsers of the raw scan.
#include "VideoParsers.h"

#include <algorithm>

#include "ByteOrder.h"

using carve::SkipBytes;

// ---------------------------------------------------------------------------------------
// ISO base media: boxes, each a size and a type; the ftyp box names the kind of file.

namespace {

// Accepts any type whose first byte is 0, whatever the other three hold; other types must match a
// listed one in all four bytes.
bool IsKnownBox(const unsigned char* type) {
    static const char* const kTypes[] = {"ftyp", "free", "mdat", "moov", "drms",
                                         "wide", "loop", "beam", "meta"};
    if (type[0] == 0)
        return true;
    for (const char* known : kTypes)
        if (memcmp(type, known, 4) == 0)
            return true;
    return false;
}

// The size is tested first because std::string::compare throws when its start lies beyond the end;
// a body too short for the text simply does not match.
bool BodyHas(const std::string& body, size_t at, const char* text) {
    const size_t n = strlen(text);
    return body.size() >= at + n && body.compare(at, n, text) == 0;
}

}  // namespace

// The string is the ftyp body: the brand is at 0 and the compatible brands start at 8. The brand
// picks a first subtype, which later bytes may refine. A brand that matches nothing, or an empty
// body, stays MP4_MP4.
int CMp4Parser::SubtypeOfBrand(const std::string& b) {
    int subtype = MP4_MP4;
    if (BodyHas(b, 0, "qt"))
        subtype = MP4_MOV;
    else if (BodyHas(b, 0, "3g2"))
        subtype = MP4_3G2;
    else if (BodyHas(b, 0, "3gp"))
        subtype = MP4_3GP;
    else if (BodyHas(b, 0, "mp4"))
        subtype = MP4_MP4;
    else if (BodyHas(b, 0, "M4V"))
        subtype = MP4_M4V;
    else if (BodyHas(b, 0, "M4A"))
        subtype = MP4_M4A;
    else if (BodyHas(b, 0, "M4B"))
        subtype = MP4_M4B;
    else if (BodyHas(b, 0, "heic"))
        subtype = MP4_HEIC;
    else if (BodyHas(b, 0, "f4v"))
        subtype = MP4_F4V;

    // Runs before the M4A tests, so an M4V brand turned into M4A here goes through them too and
    // may still end as M4R or M4P.
    if (subtype == MP4_M4V && !BodyHas(b, 8, "M4V "))
        subtype = MP4_M4A;
    if (subtype == MP4_M4A) {
        if (BodyHas(b, 8, "isomiso2"))
            subtype = MP4_M4R;
        else if (b.size() > 256 && b.find("drms", 256) != std::string::npos &&
                 b.find("drms", 256) + 4 <= 512)
            subtype = MP4_M4P;
    } else if (BodyHas(b, 0, "mp4") && BodyHas(b, 28, "libf") && BodyHas(b, 31, "faac")) {
        // The two tests overlap at byte 31, so together they ask for the text libfaac at 28.
        subtype = MP4_M4R;
    }
    return subtype;
}

void CMp4Parser::InitData() {
    ResetWalk();
    m_step = BOX;
    m_nSubtype = MP4_UNKNOWN;
    m_bFirstBox = true;
    m_nBoxSize = 0;
    m_bZeroType = false;
    m_bFtyp = false;
    m_nSkip = 0;
    m_ftyp.clear();
    m_field.Reset();
}

// Walks from box to box, with the step, the remaining skip and a partly read field kept in members
// so that a box may cross buffers. In each case, continue goes on within this buffer, while break
// means the buffer is used up and leads to CarryAll below; the next call resumes at the same step.
// The other parsers here that have a step member work the same way.
int CMp4Parser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case BOX: {
            const unsigned char* h = m_field.Take(data, length, pos, 8);
            if (!h)
                break;
            m_nBoxSize = BE32(h);
            // Applies to the first box only: a file has to open with a small one. A size of 1
            // passes, since the real size follows in 64 bits.
            if (m_bFirstBox && m_nBoxSize > 4096) {
                Reject();
                return 0;
            }
            m_bFirstBox = false;
            if (!IsKnownBox(h + 4) || (m_nBoxSize < 8 && m_nBoxSize != 1)) {
                // The 8 header bytes are already taken, so the file ends where this header began.
                // An unknown type, or a size of 0 or 2 to 7, is thus the end of the file and not a
                // rejection.
                EndAtFileOffset(FileOffset(pos) - 8, m_nSubtype, MIN_SIZE);
                return 0;
            }
            m_bZeroType = memcmp(h + 4, "\0\0\0\0", 4) == 0;
            m_bFtyp = memcmp(h + 4, "ftyp", 4) == 0;
            if (m_nBoxSize == 1) {
                m_step = LARGE_SIZE;
                continue;
            }
            // For a type of four zero bytes the size is taken as not counting the header: a size
            // of 100 skips 100 bytes, where a free box of 100 skips 92.
            m_nSkip = m_nBoxSize - (m_bZeroType ? 0u : 8u);
            m_step = m_bFtyp ? FTYP : SKIP;
            continue;
        }
        case LARGE_SIZE: {
            const unsigned char* h = m_field.Take(data, length, pos, 8);
            if (!h)
                break;
            const unsigned long long size = BE64(h);
            // A 64-bit size counts its own 16 header bytes.
            if (size < 16) {
                EndAtFileOffset(FileOffset(pos) - 16, m_nSubtype, MIN_SIZE);
                return 0;
            }
            // A size of 1,000 skips 984 bytes, or 992 for a zero type, which again leaves 8 header
            // bytes uncounted. The test above keeps the subtraction from wrapping.
            m_nSkip = size - (m_bZeroType ? 8u : 16u);
            if (m_nSkip > static_cast<unsigned long long>(GetFileSizeMaxValue(m_nSubtype))) {
                Reject();
                return 0;
            }
            m_step = m_bFtyp ? FTYP : SKIP;
            continue;
        }
        case FTYP: {
            // The first 512 bytes of the body name the kind of file.
            const size_t want = static_cast<size_t>(std::min<unsigned long long>(m_nSkip, 512 - m_ftyp.size()));
            // m_nSkip and m_ftyp both move with what was taken, so want comes out right on the
            // next call: of a 24-byte body with 10 bytes in this buffer, 14 are wanted then.
            const size_t take = std::min<size_t>(want, static_cast<size_t>(carve::Remaining(length, pos)));
            m_ftyp.append(reinterpret_cast<const char*>(data) + pos, take);
            pos += static_cast<int>(take);
            m_nSkip -= take;
            if (take < want)
                break;
            m_nSubtype = SubtypeOfBrand(m_ftyp);
            m_bFtyp = false;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = BOX;
            continue;
        }
        CarryAll(m_nSubtype);
        return 0;
    }
}

char* CMp4Parser::GetFileName(int fileId, char* buffer, int length) {
    static const char* const kNames[] = {".mp4", ".mp4", ".mov", ".3gp", ".3g2", ".m4v",
                                         ".m4a", ".m4b", ".m4p", ".heic", ".f4v", ".m4r"};
    // The subtype is the index into kNames, so the table has to keep the order of the MP4_ values;
    // a value outside the range falls back to .mp4.
    const int i = m_nSubtype >= 0 && m_nSubtype <= MP4_M4R ? m_nSubtype : 0;
    return FormatName(fileId, buffer, length, kNames[i]);
}

// ---------------------------------------------------------------------------------------
// ASF: objects, each a GUID and a 64-bit size that counts the 24 bytes of both.

namespace {

const unsigned char kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                      0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const unsigned char kAsfData[16] = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                    0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const unsigned char kAsfSimpleIndex[16] = {0x90, 0x08, 0x00, 0x33, 0xB1, 0xE5, 0xCF, 0x11,
                                           0x89, 0xF4, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0xCB};
// FindStreams tests for the first byte, 40, before it compares the rest, so a change here has to
// be made there too; the same holds for C0 below.
const unsigned char kAsfAudioMedia[16] = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                                          0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
const unsigned char kAsfVideoMedia[16] = {0xC0, 0xEF, 0x19, 0xBC, 0x4D, 0x5B, 0xCF, 0x11,
                                          0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};

}  // namespace

void CWmvParser::InitData() {
    ResetWalk();
    m_step = GUID;
    m_nSubtype = ASF_WMA;
    m_bAudio = m_bVideo = false;
    m_bHeaderObject = m_bIndexObject = false;
    m_nSkip = 0;
    m_field.Reset();
}

void CWmvParser::FindStreams(const unsigned char* data, int from, int to) {
    for (int i = from; i + 16 <= to; ++i) {
        if (data[i] == 0x40 && memcmp(data + i, kAsfAudioMedia, 16) == 0)
            m_bAudio = true;
        else if (data[i] == 0xC0 && memcmp(data + i, kAsfVideoMedia, 16) == 0)
            m_bVideo = true;
    }
    if (m_bVideo)
        m_nSubtype = ASF_WMV;
}

// Goes through GUID, SIZE and SKIP for each object. The file ends either before the first GUID
// that is not header, data or simple index, or right after a simple index object.
int CWmvParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case GUID: {
            const unsigned char* g = m_field.Take(data, length, pos, 16);
            if (!g)
                break;
            m_bHeaderObject = memcmp(g, kAsfHeader, 16) == 0;
            m_bIndexObject = memcmp(g, kAsfSimpleIndex, 16) == 0;
            if (!m_bHeaderObject && !m_bIndexObject && memcmp(g, kAsfData, 16) != 0) {
                EndAtFileOffset(FileOffset(pos) - 16, m_nSubtype);
                return 1;
            }
            m_step = SIZE;
            continue;
        }
        case SIZE: {
            const unsigned char* s = m_field.Take(data, length, pos, 8);
            if (!s)
                break;
            const unsigned long long size = LE64(s);
            // The GUID and size take 24 bytes, so 25 is the least for an object with a body, and
            // the subtraction below cannot wrap.
            if (size < 25 || size >= static_cast<unsigned long long>(GetFileSizeMaxValue(m_nSubtype))) {
                Reject();
                return 1;
            }
            if (m_bIndexObject) {
                long long end = 0;
                // Both header fields are taken, so the object began 24 bytes back: an index at
                // 5,000,000 with a size of 56 ends the file at 5,000,056.
                if (!carve::AddSize(static_cast<unsigned long long>(FileOffset(pos) - 24), size, end)) {
                    Reject();
                    return 1;
                }
                EndAtFileOffset(end, m_nSubtype);
                return 1;
            }
            m_nSkip = size - 24;
            m_step = SKIP;
            continue;
        }
        case SKIP: {
            const int from = pos;
            const bool done = SkipBytes(m_nSkip, length, pos);
            // Searched before the check for done, so a header that crosses buffers has each of its
            // pieces looked at; the flag stays set until the last one.
            if (m_bHeaderObject)
                FindStreams(data, from, pos);
            if (!done)
                break;
            m_bHeaderObject = false;
            m_step = GUID;
            continue;
        }
        }
        CarryAll(m_nSubtype);
        return 1;
    }
}

char* CWmvParser::GetFileName(int fileId, char* buffer, int length) {
    const char* name = m_nSubtype == ASF_WMA ? ".wma" : m_nSubtype == ASF_WMV ? ".wmv" : ".asf";
    return FormatName(fileId, buffer, length, name);
}

// ---------------------------------------------------------------------------------------
// Flash video: a header, then tags, each preceded by the size of the one before.

void CFlvParser::InitData() {
    ResetWalk();
    m_step = HEADER;
    m_afterSkip = PREVIOUS_SIZE;
    m_bAudio = m_bVideo = m_bTagRead = false;
    m_nPrevDataSize = 0;
    m_nSkip = 0;
    m_field.Reset();
}

// After HEADER the steps PREVIOUS_SIZE and TAG take turns, with a SKIP after the header and after
// each tag for the bytes left. The end is found at the first tag whose type does not fit; a wrong
// previous size rejects the file instead.
int CFlvParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case HEADER: {
            const unsigned char* h = m_field.Take(data, length, pos, 9);
            if (!h)
                break;
            const uint32_t offset = BE32(h + 5);
            // Only the audio bit 4 and the video bit 1 may be set. An offset below 9 would make
            // the unsigned subtraction below wrap; the usual 9 gives a skip of 0.
            if ((h[4] & ~0x05) != 0 || offset <= 8) {
                Reject();
                return 0;
            }
            m_bAudio = (h[4] & 0x04) != 0;
            m_bVideo = (h[4] & 0x01) != 0;
            m_nSkip = offset - 9;
            m_afterSkip = PREVIOUS_SIZE;
            m_step = SKIP;
            continue;
        }
        case PREVIOUS_SIZE: {
            const unsigned char* p = m_field.Take(data, length, pos, 4);
            if (!p)
                break;
            // The field before the first tag has nothing to be checked against. After a tag with
            // 1,000 data bytes it has to be 1,011, as it counts the 11 header bytes too.
            if (m_bTagRead && BE32(p) != m_nPrevDataSize + 11) {
                Reject();
                return 0;
            }
            if (FileOffset(pos) > GetFileSizeMaxValue(0)) {
                Reject();
                return 0;
            }
            m_step = TAG;
            continue;
        }
        case TAG: {
            const unsigned char* t = m_field.Take(data, length, pos, 11);
            if (!t)
                break;
            const int type = t[0];
            if (!(type == 18 || (type == 9 && m_bVideo) || (type == 8 && m_bAudio))) {
                // The file ends before this tag's 11 bytes, and the size field ahead of it stays
                // in the file. A type 8 or 9 that the header did not announce ends it as well.
                EndAtFileOffset(FileOffset(pos) - 11, 0, MIN_SIZE);
                return 0;
            }
            // A 24-bit big-endian size: 00 03 E8 gives 1,000. The other 7 bytes of the tag header
            // are not looked at.
            m_nPrevDataSize = (static_cast<uint32_t>(t[1]) << 16) | (t[2] << 8) | t[3];
            m_bTagRead = true;
            m_nSkip = m_nPrevDataSize;
            m_afterSkip = PREVIOUS_SIZE;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = m_afterSkip;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CFlvParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".flv");
}

// ---------------------------------------------------------------------------------------
// SWF: the file length in the header (for a compressed file, its length unpacked).

void CSwfParser::Decide(const unsigned char* h) {
    const uint32_t size = LE32(h + 4);
    if (h[3] < 3 || h[3] > 20 || size <= 8) {
        Reject();
        return;
    }
    // The length is measured from the start of the file, so it serves as the end offset unchanged.
    EndAtFileOffset(size, 0, 9);
}

char* CSwfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".swf");
}

// ---------------------------------------------------------------------------------------
// MPEG program stream: packs of a fixed interval, each starting 00 00 01 BA.

namespace {

bool PackAt(const unsigned char* data, int length, int at) {
    return at + 4 <= length && memcmp(data + at, "\x00\x00\x01\xBA", 4) == 0;
}

}  // namespace

void CMpgParser::InitData() {
    ResetWalk();
    m_step = PACK;
    m_nPackInterval = 0;
    m_nSkip = 0;
    m_field.Reset();
}

int CMpgParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    // Measured once, on the first buffer, where offset 0 is the first pack; a later buffer may
    // start in mid-pack. 2048 is kept when a pack starts there, when the buffer is too short to
    // tell, or when neither 2352 nor 2324 fits.
    if (m_nPackInterval == 0) {
        m_nPackInterval = 2048;
        if (length > 2052 && !PackAt(data, length, 2048)) {
            if (length >= 2357 && PackAt(data, length, 2352))
                m_nPackInterval = 2352;
            else if (length >= 2329 && PackAt(data, length, 2324))
                m_nPackInterval = 2324;
        }
    }
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case PACK: {
            const unsigned char* p = m_field.Take(data, length, pos, 4);
            if (!p)
                break;
            if (memcmp(p, "\x00\x00\x01\xBA", 4) == 0) {
                m_nSkip = static_cast<unsigned long long>(m_nPackInterval - 4);
                m_step = SKIP;
                continue;
            }
            // The program end code closes the stream: it belongs to the file.
            const long long end = memcmp(p, "\x00\x00\x01\xB9", 4) == 0 ? FileOffset(pos)
                                                                          : FileOffset(pos) - 4;
            // After three packs of 2048 bytes, 4 more bytes are taken and the offset is 6148: with
            // the end code the file ends there, with anything else at 6144.
            EndAtFileOffset(end, 0, MIN_SIZE);
            return 0;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = PACK;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CMpgParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mpg");
}

// ---------------------------------------------------------------------------------------
// RealMedia: chunks, each an ID and a size that counts the 8 header bytes.

void CRmParser::InitData() {
    ResetWalk();
    m_step = CHUNK;
    m_nSkip = 0;
    m_field.Reset();
}

// Each chunk's size leads to the next header. The file ends where the first header with an
// unlisted ID or a size below 8 begins; a PROP chunk of 50 bytes skips 42.
int CRmParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case CHUNK: {
            const unsigned char* c = m_field.Take(data, length, pos, 8);
            if (!c)
                break;
            static const char* const kIds[] = {".RMF", "PROP", "CONT", "MDPR", "DATA", "INDX"};
            bool known = false;
            for (const char* id : kIds)
                known = known || memcmp(c, id, 4) == 0;
            const uint32_t size = BE32(c + 4);
            if (!known || size < 8) {
                EndAtFileOffset(FileOffset(pos) - 8, 0);
                return 0;
            }
            m_nSkip = size - 8;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = CHUNK;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CRmParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".rm");
}

// ---------------------------------------------------------------------------------------
// Matroska: the EBML header, then the Segment, whose size gives the file's end.

bool CMkvParser::ReadVint(const unsigned char* data, int length, int pos, unsigned long long& value,
                          int& width, bool& unknown) {
    // A zero first byte holds no width marker, and the loop below would never find one; refusing
    // it bounds the width to 1..8.
    if (!data || pos < 0 || pos >= length || data[pos] == 0)
        return false;
    const unsigned char first = data[pos];
    width = 1;
    // The highest set bit gives the width, and the bits below it start the value: 42 86 has width
    // 2 and value 02 86, or 646.
    while (!(first & (0x80 >> (width - 1))))
        ++width;
    if (pos + width > length)
        return false;
    value = first & (0xFF >> width);
    // A size with all its value bits set means unknown, whatever the width: FF is unknown, and so
    // is 01 followed by seven FF, where the first byte has no value bits at all.
    bool allOnes = value == (0xFFu >> width);
    for (int i = 1; i < width; ++i) {
        value = (value << 8) | data[pos + i];
        allOnes = allOnes && data[pos + i] == 0xFF;
    }
    unknown = allOnes;
    return true;
}

void CMkvParser::InitData() {
    ResetWalk();
}

// Decides on one buffer alone, with nothing carried over: the EBML header and the Segment's ID and
// size all have to lie in it.
int CMkvParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    unsigned long long headerSize = 0;
    unsigned long long segmentSize = 0;
    int width = 0;
    bool unknown = false;
    if (!ReadVint(data, length, 4, headerSize, width, unknown) || unknown) {
        Reject();
        return 2;
    }
    // The header's size starts after the 4-byte ID. With A3 there, width 1 and value 35, the
    // Segment starts at 40. A value has at most 56 bits, so the sum cannot wrap.
    const unsigned long long segment = 4ULL + static_cast<unsigned>(width) + headerSize;
    if (segment + 4 > static_cast<unsigned long long>(length) ||
        memcmp(data + segment, "\x18\x53\x80\x67", 4) != 0 ||
        !ReadVint(data, length, static_cast<int>(segment + 4), segmentSize, width, unknown) ||
        unknown) {
        Reject();
        return 2;
    }
    long long size = 0;
    // By now width belongs to the Segment's size. With the Segment at 40, a width of 8 and a size
    // of 1,000,000, the file ends at 1,000,052.
    if (!carve::AddSize(segmentSize, segment + 4 + static_cast<unsigned>(width), size)) {
        Reject();
        return 2;
    }
    EndAtFileOffset(size, 0);
    return 2;
}

char* CMkvParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mkv");
}

// ---------------------------------------------------------------------------------------
// MXF: KLV triplets, each a 16-byte key of the SMPTE family, a BER length and the value.

void CMxfParser::InitData() {
    ResetWalk();
    m_step = KEY;
    m_nLengthBytes = 0;
    m_nSkip = 0;
    m_field.Reset();
}

int CMxfParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case KEY: {
            // The 16-byte key and the first length byte are taken together, which is why the end
            // below lies 17 bytes back.
            const unsigned char* k = m_field.Take(data, length, pos, 17);
            if (!k)
                break;
            if (memcmp(k, "\x06\x0E\x2B\x34", 4) != 0) {
                EndAtFileOffset(FileOffset(pos) - 17, 0);
                return 0;
            }
            // BER: below 80 the length itself; 81-88 the count of big-endian length
            // bytes that follow.
            if (k[16] >= 0x81 && k[16] <= 0x88) {
                // The low four bits are the count: 83 followed by 01 00 00 gives a length of
                // 65,536.
                m_nLengthBytes = k[16] & 0x0F;
                m_step = LENGTH;
            } else {
                m_nSkip = k[16];
                m_step = SKIP;
            }
            continue;
        }
        case LENGTH: {
            const unsigned char* l = m_field.Take(data, length, pos, static_cast<size_t>(m_nLengthBytes));
            if (!l)
                break;
            unsigned long long value = 0;
            for (int i = 0; i < m_nLengthBytes; ++i)
                value = (value << 8) | l[i];
            // Eight length bytes can hold any 64-bit value, so a length above the file limit is
            // rejected before it becomes a skip.
            if (value > static_cast<unsigned long long>(GetFileSizeMaxValue(0))) {
                Reject();
                return 0;
            }
            m_nSkip = value;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = KEY;
            continue;
        }
        // Reached when the buffer ends inside a key, a length or a value; m_step tells the next
        // call where to go on.
        CarryAll(0);
        return 0;
    }
}

char* CMxfParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mxf");
}
