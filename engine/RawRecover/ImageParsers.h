// The picture parsers of the raw scan: JPEG, TIFF and the TIFF-based camera raws, PNG,
// BMP, GIF, Photoshop, Canon CRW, Fujifilm RAF, Minolta MRW, placeable WMF and GIMP XCF.
// Each follows the parser contract of CIRawParser.
//
// Streaming parsers (JPEG, PNG, GIF) walk the file block by block and keep a field cut
// by the end of the data, or the rest of a block to skip, for the next call; their
// validity is 0, so the analyser skips over a file they end. The others take the size
// from the header (TIFF: from its directories) and report at once.
#ifndef TARNWELL_IMAGEPARSERS_H
#define TARNWELL_IMAGEPARSERS_H

#include <cstdint>
#include <vector>

#include "RawParser.h"
#include "WalkParser.h"

// CRC-32 of the PNG standard (reflected polynomial EDB88320, initial value and final
// XOR FFFFFFFF); the table is built on first use.
class CPNGCRCAlgorithm {
public:
    static uint32_t Update(uint32_t crc, const unsigned char* data, size_t length);
    static uint32_t Compute(const unsigned char* data, size_t length) {
        return Update(0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
    }
};

class CJPGParser : public CIRawParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return 2; }
    void InitData() override;
    // Inside a segment before the scan data (an Exif thumbnail lies there) another
    // file's start belongs to this one; anywhere else it cuts this one short.
    bool CanBeCutShort() const override { return true; }
    bool EndsAtStrongStart() const override { return !(m_step == SKIP && m_afterSkip == MARKER); }

private:
    enum Step { MARKER, LENGTH, SKIP, SCAN };
    Step m_step = MARKER;
    Step m_afterSkip = MARKER;
    long long m_nSkip = 0;
    bool m_bLastWasFF = false;   // the scan data so far ended with FF
    CFieldReader m_field;
};

class CPngParser : public CIRawParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return 8; }
    void InitData() override;
    // Chunks hold compressed pixels and text, never whole files.
    bool CanBeCutShort() const override { return true; }

private:
    enum Step { LENGTH, TYPE, BODY, CRC };
    Step m_step = LENGTH;
    uint32_t m_nChunkLength = 0;
    uint32_t m_nSkip = 0;
    bool m_bIend = false;
    // Position of the chunk type in this call's data when the chunk so far lies whole
    // in it (-1 otherwise); only such chunks have their CRC checked.
    long long m_nTypePos = -1;
    CFieldReader m_field;
};

class CGifParser : public CIRawParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    bool CanBeCutShort() const override { return true; }

private:
    enum Step { HEADER, BLOCK, EXTENSION_LABEL, DESCRIPTOR, SUB_SIZE, SKIP };
    Step m_step = HEADER;
    Step m_afterSkip = BLOCK;
    long long m_nSkip = 0;
    CFieldReader m_field;
};

class CBmpParser : public CSizedHeaderParser {
public:
    CBmpParser() : CSizedHeaderParser(54, 1) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

// Photoshop: the header, the three length-prefixed sections (colour mode data, image
// resources, layer and mask information), then the merged image: raw pixel data of a
// size the header gives, or run-length data whose row byte counts precede it.
class CPsdParser : public CIRawParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { HEADER, SECTION_LENGTH, SECTION_HEAD, SKIP, COMPRESSION, ROW_COUNTS };
    // Whether a section of this length fits the file: its colour mode, its size limit.
    bool SectionFits(long long length, int pos) const;
    // The raw pixel bytes the header gives (channels x height x width x depth / 8).
    unsigned long long PixelBytes() const;

    Step m_step = HEADER;
    int m_nSection = 0;              // sections skipped so far (three precede the image)
    long long m_nSkip = 0;
    uint32_t m_nChannels = 0;
    uint32_t m_nHeight = 0;
    uint32_t m_nWidth = 0;
    uint32_t m_nDepth = 0;
    uint32_t m_nMode = 0;
    unsigned long long m_ullRowsLeft = 0;
    unsigned long long m_ullRunBytes = 0;
    CFieldReader m_field;
};

class CRafParser : public CSizedHeaderParser {
public:
    CRafParser() : CSizedHeaderParser(108, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CMrwParser : public CSizedHeaderParser {
public:
    CMrwParser() : CSizedHeaderParser(34, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CWmfParser : public CSizedHeaderParser {
public:
    CWmfParser() : CSizedHeaderParser(40, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CXcfParser : public CSizedHeaderParser {
public:
    CXcfParser() : CSizedHeaderParser(26, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

// Canon CRW: the end is found by a search in the first data only.
class CCrwParser : public CIRawParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
};

// TIFF and the TIFF-based camera raws. The subtype (1-10) names the file and selects
// its size limit.
class CTiffParser : public CIRawParser {
public:
    enum Subtype {
        TIFF_TIF = 1, TIFF_CR2, TIFF_ARW, TIFF_DNG, TIFF_SR2,
        TIFF_NEF, TIFF_DCR, TIFF_PEF, TIFF_MEF, TIFF_ORF
    };
    // The directories of a file may lie this far from its start at most; a file whose
    // directories are not complete within this many bytes is rejected.
    static constexpr long long MAX_DIRECTORY_REACH = 100LL * 1024 * 1024;

    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }

private:
    int m_nSubtype = TIFF_TIF;
    bool m_bBigEndian = false;
    unsigned char m_header[8] = {};
    // The file's bytes from its start while the directories are not yet complete.
    std::vector<unsigned char> m_kept;
};

#endif
