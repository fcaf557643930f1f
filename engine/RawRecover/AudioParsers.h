// The sound parsers of the raw scan: RIFF (AVI and WAVE), MP3, AIFF, MIDI, Ogg and AAC
// in ADTS frames. RIFF and AIFF take the size from their header and report at once;
// the others walk their frames or pages until the structure stops (validity 0, so the
// analyser skips the carved file).
#ifndef TARNWELL_AUDIOPARSERS_H
#define TARNWELL_AUDIOPARSERS_H

#include "WalkParser.h"

// RIFF: the size field after "RIFF" and the 8 bytes that tell AVI from WAVE.
class CAviParser : public CSizedHeaderParser {
public:
    enum Subtype { RIFF_UNKNOWN = 0, RIFF_AVI = 1, RIFF_WAV = 2 };
    CAviParser() : CSizedHeaderParser(12, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return 4; }
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }

protected:
    void Decide(const unsigned char* header) override;

private:
    int m_nSubtype = RIFF_UNKNOWN;
};

class CAifParser : public CSizedHeaderParser {
public:
    CAifParser() : CSizedHeaderParser(12, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

// MPEG audio frames, after an ID3v2 tag when the file starts with one.
class CMp3Parser : public CWalkParser {
public:
    static constexpr long long MIN_SIZE = 4096;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    // True for a file that starts with an ID3v2 tag (type 21), false for one that starts
    // with a frame (type 22). Kept across InitData.
    void SetID3InforFlag(bool tag) { m_bID3 = tag; }
    // The length of the frame whose 4-byte header this is, or 0 when it is no frame header.
    static int FrameLength(const unsigned char* header);

private:
    enum Step { TAG, PADDING, FRAME, SKIP };
    bool m_bID3 = false;
    Step m_step = FRAME;
    Step m_afterSkip = FRAME;
    unsigned long long m_nSkip = 0;
    int m_nPadding = 0;   // zero bytes skipped after the tag
    CFieldReader m_field;
};

class CMidParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { HEADER, TRACK, SKIP };
    Step m_step = HEADER;
    unsigned m_nTrackNums = 0;
    unsigned m_nTrack = 0;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class COggParser : public CWalkParser {
public:
    static constexpr long long MIN_SIZE = 512;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { PAGE, LACING, SKIP };
    Step m_step = PAGE;
    int m_nLacingLeft = 0;
    unsigned long long m_nSkip = 0;
    long long m_nPageStart = 0;   // file offset of the page being read
    CFieldReader m_field;
};

class CAacParser : public CWalkParser {
public:
    static constexpr long long MIN_SIZE = 8192;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    // The length of the ADTS frame whose header this is (at least its header), or 0.
    static int FrameLength(const unsigned char* header);

private:
    enum Step { FRAME, SKIP };
    Step m_step = FRAME;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

#endif
