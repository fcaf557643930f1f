// The sound parsers of the raw scan.
#include "AudioParsers.h"

#include "ByteOrder.h"
#include "Logger.h"

using carve::SkipBytes;

// ---------------------------------------------------------------------------------------
// RIFF: the size counts everything after the size field.

void CAviParser::InitData() {
    CSizedHeaderParser::InitData();
    m_nSubtype = RIFF_UNKNOWN;
}

void CAviParser::Decide(const unsigned char* h) {
    // h starts at the size field, behind the 4 bytes of "RIFF". The form type is matched together
    // with the name of the first chunk, so a WAVE file that opens with a chunk other than "fmt "
    // is rejected.
    if (memcmp(h + 4, "AVI LIST", 8) == 0)
        m_nSubtype = RIFF_AVI;
    else if (memcmp(h + 4, "WAVEfmt ", 8) == 0)
        m_nSubtype = RIFF_WAV;
    else {
        Reject();
        return;
    }
    // "RIFF" and the size field come before what the size counts; it counts at least
    // the 8 bytes just read.
    const long long size = static_cast<long long>(LE32(h)) + 8;
    // A size field of 36,036 gives 36,044 bytes; widening before the addition keeps sizes near 4
    // GiB from wrapping.
    EndAtFileOffset(size, m_nSubtype, 16);
}

char* CAviParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, m_nSubtype == RIFF_WAV ? ".wav" : ".avi");
}

// ---------------------------------------------------------------------------------------
// AIFF: "FORM", a big-endian size of what follows, the form type.

void CAifParser::Decide(const unsigned char* h) {
    const uint32_t form = BE32(h + 4);
    // A header cut by the end of the data has only the lower bound tested.
    const bool whole = Length() >= 12 && m_nFileLengthPeekValue == 0;
    // The smallest accepted form size, 12, gives the 20 bytes passed below as the third argument;
    // the upper bound is 100 MiB plus 4.
    if (form < 12 || (whole && form > 104857604u)) {
        Reject();
        return;
    }
    EndAtFileOffset(static_cast<long long>(form) + 8, 0, 20);
}

char* CAifParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".aif");
}

// ---------------------------------------------------------------------------------------
// MP3: an optional ID3v2 tag, then MPEG audio frames up to the first that is none.

namespace {

// Bit rates in kbit/s by [MPEG-1 or not][layer I, II, III][index].
const int kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
// Sampling rates in Hz by version bits (00 MPEG-2.5, 10 MPEG-2, 11 MPEG-1) and index.
const int kSampling[4][4] = {
    {11025, 12000, 8000, 0}, {0, 0, 0, 0}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};

}  // namespace

// Gives the length of a frame including its 4-byte header, or 0 when the bytes are no accepted
// frame header, which ParseData takes as the end of the file.
int CMp3Parser::FrameLength(const unsigned char* h) {
    if (h[0] != 0xFF)
        return 0;
    // These six values are Layer III of MPEG-2.5, MPEG-2 and MPEG-1, each with and without a CRC.
    // A test of the sync bits alone would take more stray bytes for frames.
    switch (h[1]) {
    case 0xE2: case 0xE3: case 0xF2: case 0xF3: case 0xFA: case 0xFB:
        break;
    default:
        return 0;
    }
    const int version = (h[1] >> 3) & 3;
    const int layerBits = (h[1] >> 1) & 3;
    if (version == 1 || layerBits == 0)
        return 0;
    const int layer = 4 - layerBits;   // 1, 2 or 3
    // Rate indexes 0 and 15 and sampling index 3 hold 0 in the tables, so the test below drops
    // them before the division.
    const int rate = kBitRates[version == 3 ? 0 : 1][layer - 1][h[2] >> 4];
    const int sampling = kSampling[version][(h[2] >> 2) & 3];
    if (rate == 0 || sampling == 0)
        return 0;
    const int padding = (h[2] >> 1) & 1;
    // FF FB 90 is MPEG-1 Layer III at 128 kbit/s and 44,100 Hz without padding: 144,000 * 128 /
    // 44,100 gives 417 bytes, rounded down. Layer III frames of MPEG-2 and 2.5 carry half the
    // samples, hence 72,000.
    long long frame = 0;
    if (layer == 1)
        frame = (12000LL * rate / sampling + padding) * 4;
    else if (layer == 2 || version == 3)
        frame = 144000LL * rate / sampling + padding;
    else
        frame = 72000LL * rate / sampling + padding;
    // A frame holds at least its own header.
    return frame >= 4 ? static_cast<int>(frame) : 0;
}

void CMp3Parser::InitData() {
    ResetWalk();
    // m_bID3 is read but not set here, so it must hold the right value before this call.
    m_step = m_bID3 ? TAG : FRAME;
    m_afterSkip = FRAME;
    m_nSkip = 0;
    m_nPadding = 0;
    m_field.Reset();
}

// The steps run TAG, SKIP, PADDING, then FRAME and SKIP in turn; SKIP serves both and goes where
// m_afterSkip points. Without a tag the walk opens at FRAME. A step that lacks data breaks out to
// CarryAll, and the members let the next call resume there.
int CMp3Parser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case TAG: {
            const unsigned char* h = m_field.Take(data, length, pos, 10);
            if (!h)
                break;
            // Each size byte carries 7 bits: 00 00 02 01 means 2 * 128 + 1 = 257. The 10 header
            // bytes are not counted and are already taken.
            unsigned long long tag = (static_cast<unsigned long long>(h[6] & 0x7F) << 21) |
                                     ((h[7] & 0x7F) << 14) | ((h[8] & 0x7F) << 7) | (h[9] & 0x7F);
            if (h[3] == 4 && (h[5] & 0x10))
                tag += 10;   // the footer repeats the header
            m_nSkip = tag;
            m_nPadding = 0;
            m_afterSkip = PADDING;
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = m_afterSkip;
            continue;
        case PADDING:
            // Up to 8 KiB of zeros may follow the tag.
            while (pos < length && data[pos] == 0 && m_nPadding < 8192) {
                ++pos;
                ++m_nPadding;
            }
            // With the data used up and fewer than 8,192 zeros seen, more may follow, so the step
            // stays and m_nPadding goes on counting in the next call.
            if (pos >= length && m_nPadding < 8192)
                break;
            m_step = FRAME;
            continue;
        case FRAME: {
            const unsigned char* h = m_field.Take(data, length, pos, 4);
            if (!h)
                break;
            const int frame = FrameLength(h);
            if (frame == 0) {
                // pos is 4 bytes past the end of the last frame, since the failed header was
                // already taken.
                EndAtFileOffset(FileOffset(pos) - 4, 0, MIN_SIZE);
                return 0;
            }
            m_nSkip = static_cast<unsigned long long>(frame - 4);
            m_afterSkip = FRAME;
            m_step = SKIP;
            continue;
        }
        }
        CarryAll(0);
        return 0;
    }
}

char* CMp3Parser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mp3");
}

// ---------------------------------------------------------------------------------------
// MIDI: the header chunk, then as many track chunks as it announces.

void CMidParser::InitData() {
    ResetWalk();
    m_step = HEADER;
    m_nTrackNums = 0;
    m_nTrack = 0;
    m_nSkip = 0;
    m_field.Reset();
}

// HEADER sets the number of tracks, then TRACK and SKIP alternate until m_nTrack reaches it. The
// count fixes the end, so no bytes are taken back from pos, unlike in the MP3, Ogg and AAC walks.
int CMidParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case HEADER: {
            const unsigned char* h = m_field.Take(data, length, pos, 14);
            if (!h)
                break;
            m_nTrackNums = BE16(h + 10);
            m_nTrack = 0;
            if (m_nTrackNums == 0) {
                EndAtFileOffset(FileOffset(pos), 0);
                return 0;
            }
            m_step = TRACK;
            continue;
        }
        case TRACK: {
            const unsigned char* h = m_field.Take(data, length, pos, 8);
            if (!h)
                break;
            // The header promised another track, so a different chunk rejects the whole candidate
            // instead of ending it here.
            if (memcmp(h, "MTrk", 4) != 0) {
                TW_LOG(LOG_LEVEL_DEBUG, "MidParser", "i:%u nTrackNums:%u not a track\n", m_nTrack,
                       m_nTrackNums);
                Reject();
                return 0;
            }
            m_nSkip = BE32(h + 4);
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            // The count rises once a body is wholly skipped: with two tracks it is 1 after the
            // first and the walk goes on, then 2 after the second and the file ends.
            if (++m_nTrack >= m_nTrackNums) {
                EndAtFileOffset(FileOffset(pos), 0);
                return 0;
            }
            m_step = TRACK;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CMidParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".mid");
}

// ---------------------------------------------------------------------------------------
// Ogg: pages; each body's size is the sum of its lacing values.

void COggParser::InitData() {
    ResetWalk();
    m_step = PAGE;
    m_nLacingLeft = 0;
    m_nSkip = 0;
    m_nPageStart = 0;
    m_field.Reset();
}

// PAGE reads a 27-byte header and the length of its lacing table, LACING sums that table to get
// the body size, and SKIP passes the body. The first 27 bytes that do not open with "OggS" end the
// file just before them.
int COggParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case PAGE: {
            const unsigned char* h = m_field.Take(data, length, pos, 27);
            if (!h)
                break;
            if (memcmp(h, "OggS", 4) != 0) {
                EndAtFileOffset(FileOffset(pos) - 27, 0, MIN_SIZE);
                return 0;
            }
            m_nLacingLeft = h[26];
            m_nSkip = 0;
            m_step = LACING;
            continue;
        }
        case LACING:
            // Values 255, 255 and 10 make a body of 520 bytes. Count and sum are members, so a
            // table split between two calls is summed over both.
            while (m_nLacingLeft > 0 && pos < length) {
                m_nSkip += data[pos++];
                --m_nLacingLeft;
            }
            if (m_nLacingLeft > 0)
                break;
            m_step = SKIP;
            continue;
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = PAGE;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* COggParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".ogg");
}

// ---------------------------------------------------------------------------------------
// AAC: ADTS frames; each frame's length counts its header.

int CAacParser::FrameLength(const unsigned char* h) {
    // The 12-bit sync word needs both bytes; the layer is always 0.
    if (h[0] != 0xFF || (h[1] & 0xF0) != 0xF0 || (h[1] & 0x06) != 0)
        return 0;
    // The low bit set means no CRC, so the header has 7 bytes, otherwise 9; a frame shorter than
    // its header is refused.
    const int header = (h[1] & 1) ? 7 : 9;
    // The 13-bit length lies across three bytes as 2 + 8 + 3 bits: 0x80, 0x2E and 0x7F give 0 +
    // 368 + 3 = 371.
    const int frame = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
    return frame >= header ? frame : 0;
}

void CAacParser::InitData() {
    ResetWalk();
    m_step = FRAME;
    m_nSkip = 0;
    m_field.Reset();
}

int CAacParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    int pos = 0;
    for (;;) {
        switch (m_step) {
        case FRAME: {
            const unsigned char* h = m_field.Take(data, length, pos, 7);
            if (!h)
                break;
            const int frame = FrameLength(h);
            if (frame == 0) {
                EndAtFileOffset(FileOffset(pos) - 7, 0, MIN_SIZE);
                return 0;
            }
            // FrameLength returns at least 7 for a frame, so this cannot go below zero. Where a
            // CRC follows, its 2 bytes are part of the skip.
            m_nSkip = static_cast<unsigned long long>(frame - 7);
            m_step = SKIP;
            continue;
        }
        case SKIP:
            if (!SkipBytes(m_nSkip, length, pos))
                break;
            m_step = FRAME;
            continue;
        }
        CarryAll(0);
        return 0;
    }
}

char* CAacParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".aac");
}
