// The video and container parsers of the raw scan: the ISO base media family (MP4, MOV,
// 3GP, M4A ...), ASF (WMA, WMV), Flash video and SWF, MPEG program streams, RealMedia,
// Matroska and MXF. SWF and Matroska take the size from their header and report at
// once; the others walk their boxes, objects, tags, packs, chunks or KLV triplets until
// the structure stops.
#ifndef TARNWELL_VIDEOPARSERS_H
#define TARNWELL_VIDEOPARSERS_H

#include <string>

#include "WalkParser.h"

class CMp4Parser : public CWalkParser {
public:
    enum Subtype {
        MP4_UNKNOWN = 0, MP4_MP4, MP4_MOV, MP4_3GP, MP4_3G2, MP4_M4V, MP4_M4A,
        MP4_M4B, MP4_M4P, MP4_HEIC, MP4_F4V, MP4_M4R
    };
    static constexpr long long MIN_SIZE = 8192;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }
    // The subtype the body of an "ftyp" box names (its first bytes, up to 512).
    static int SubtypeOfBrand(const std::string& body);

private:
    enum Step { BOX, LARGE_SIZE, FTYP, SKIP };
    Step m_step = BOX;
    int m_nSubtype = MP4_UNKNOWN;
    bool m_bFirstBox = true;
    uint32_t m_nBoxSize = 0;
    bool m_bZeroType = false;
    bool m_bFtyp = false;
    unsigned long long m_nSkip = 0;
    std::string m_ftyp;   // the first bytes of the ftyp body
    CFieldReader m_field;
};

class CWmvParser : public CWalkParser {
public:
    enum Subtype { ASF_WMA = 1, ASF_WMV = 2 };
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }

private:
    enum Step { GUID, SIZE, SKIP };
    // Tests the header body bytes data[from, to) for the stream-type GUIDs.
    void FindStreams(const unsigned char* data, int from, int to);

    Step m_step = GUID;
    int m_nSubtype = ASF_WMA;
    bool m_bAudio = false;
    bool m_bVideo = false;
    bool m_bHeaderObject = false;
    bool m_bIndexObject = false;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class CFlvParser : public CWalkParser {
public:
    static constexpr long long MIN_SIZE = 4096;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { HEADER, PREVIOUS_SIZE, TAG, SKIP };
    Step m_step = HEADER;
    Step m_afterSkip = PREVIOUS_SIZE;
    bool m_bAudio = false;
    bool m_bVideo = false;
    bool m_bTagRead = false;
    uint32_t m_nPrevDataSize = 0;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class CSwfParser : public CSizedHeaderParser {
public:
    CSwfParser() : CSizedHeaderParser(8, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CMpgParser : public CWalkParser {
public:
    static constexpr long long MIN_SIZE = 8192;
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { PACK, SKIP };
    Step m_step = PACK;
    int m_nPackInterval = 0;   // 0 until decided from the first data
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class CRmParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { CHUNK, SKIP };
    Step m_step = CHUNK;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

// Matroska: the EBML header's size, then the Segment's size, from the first data.
class CMkvParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    // Reads an EBML variable-length number at data[pos]: its value, and its length in
    // `width`; false when it is invalid or not whole in the data. `unknown` tells that
    // all value bits are set.
    static bool ReadVint(const unsigned char* data, int length, int pos, unsigned long long& value,
                         int& width, bool& unknown);
};

class CMxfParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { KEY, LENGTH, SKIP };
    Step m_step = KEY;
    int m_nLengthBytes = 0;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

#endif
