// The document parsers of the raw scan: compound files (Word, Excel, PowerPoint, Visio,
// Outlook message, MATLAB), PDF, the text formats whose end is a marker (EPS,
// Illustrator, HTML, RTF, vCard, property lists), ClarisWorks, InDesign, OneNote and
// AutoCAD DWG.
#ifndef TARNWELL_DOCUMENTPARSERS_H
#define TARNWELL_DOCUMENTPARSERS_H

#include <string>
#include <vector>

#include "WalkParser.h"

// Compound file: the header names where the directory and the FAT sectors lie (beyond
// the first 109 FAT sectors, through a chain of DIFAT sectors); the first directory
// entries name the kind of document and the last FAT sector gives the size. These
// sectors are read as the file streams by: one that lies behind what was read already
// makes the file unreadable here, and it is refused.
class CDocParser : public CWalkParser {
public:
    enum Subtype { DOC_UNKNOWN = 0, DOC_DOC, DOC_XLS, DOC_PPT, DOC_VSD, DOC_MSG, DOC_MAT };
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }

private:
    enum Step { HEADER, SKIP, CAPTURE };
    enum Region { DIRECTORY, DIFAT, FAT, NONE };
    // Picks the nearest region still to read (m_region, m_nSkip relative to `here`), or
    // decides the size when all are read; false when the file is refused.
    bool NextRegion(long long here);
    // Takes in the bytes of the region just read; false when they are damaged.
    bool Captured(const unsigned char* bytes);
    // Position in the file of a sector; false for a special or far-off sector number.
    bool SectorPos(uint32_t sector, unsigned long long& pos) const;

    Step m_step = HEADER;
    int m_nSubtype = DOC_UNKNOWN;
    uint32_t m_nSectorSize = 0;
    uint32_t m_nFatSectors = 0;
    unsigned long long m_nDirectoryPos = 0;
    unsigned long long m_nDifatPos = 0;   // the next DIFAT sector of the chain
    unsigned long long m_nFatPos = 0;     // the last FAT sector, once known
    uint32_t m_nDifatToGo = 0;            // DIFAT sectors still to pass before the one needed
    uint32_t m_nDifatSlot = 0;            // the last FAT sector's entry in that one
    bool m_bDirectoryDone = false;
    bool m_bFatKnown = false;
    bool m_bFatDone = false;
    Region m_region = NONE;
    long long m_nFatCount = -1;   // FAT entries in use, once the last FAT sector is read
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class CPdfParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return 8; }
    void InitData() override;
    long long GetWholeSize() const override { return m_nWholeSize; }

private:
    enum Bits { OBJ = 2, ENDOBJ = 4, XREF = 8, TRAILER = 16 };
    // Ends the file at its last whole revision, or rejects it when it has none.
    void GiveUp();
    int m_nState = 1;
    int m_nBits = 0;
    int m_nXrefCount = 0;
    int m_nTrailerCount = 0;
    // The last bytes of the earlier data: keywords cut by its end and the bytes before
    // an end-of-file marker are read from here.
    std::string m_history;
    int m_nUntested = 0;   // bytes at the end of the history not yet tested as a start
    long long m_nWholeSize = -1;   // size up to the end-of-file marker of the last revision
    bool m_bAfterEof = false;      // looking past that marker for an update
    int m_nBlank = 0;              // blank bytes seen there
};

// A text format that ends at a marker: searched in the first data only, or across
// chunks as long as the file stays within its limit.
class CMarkerParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return m_nHeaderFlag; }
    void InitData() override;

protected:
    CMarkerParser(const char* extension, std::string marker, bool acrossChunks, int validity,
                  bool lineEnd, int headerFlag = 0)
        : m_nHeaderFlag(headerFlag), m_strExtension(extension), m_strMarker(std::move(marker)),
          m_bAcrossChunks(acrossChunks), m_nValidity(validity), m_bLineEnd(lineEnd) {}
    int m_nHeaderFlag;

private:
    const char* m_strExtension;
    std::string m_strMarker;
    bool m_bAcrossChunks;
    int m_nValidity;
    bool m_bLineEnd;   // a line end right after the marker belongs to the file
    CMarkerFinder m_finder;
};

class CEpsParser : public CMarkerParser {
public:
    CEpsParser() : CMarkerParser(".eps", "\n%%EOF\n", true, 2, false, 24) {}
};

class CAiParser : public CMarkerParser {
public:
    CAiParser() : CMarkerParser(".ai", "%%EOF", true, 2, true) {}
};

class CVcfParser : public CMarkerParser {
public:
    CVcfParser() : CMarkerParser(".vcf", "END:VCARD", false, 2, true) {}
};

// HTML: found by the 16-byte "<!DOCTYPE html>" line (data after it) or by a short form
// (data from the sector start).
class CHtmParser : public CMarkerParser {
public:
    CHtmParser() : CMarkerParser(".htm", std::string("</html> \r\n\n", 11), true, 2, false) {}
    int GetHeaderFlagLength() override;
    void InitData() override;
};

class CRtfParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
};

class CCwkParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
};

class CPlistParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    // The size of the binary list whose start is data, or 0 when its trailer is not found.
    long long BinarySize(const unsigned char* data, long long searchEnd) const;
    bool m_bBinary = false;
};

class CInddParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    enum Step { MASTERS, SKIP, TRAILER };
    Step m_step = MASTERS;
    unsigned long long m_nSize = 0;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class COneParser : public CSizedHeaderParser {
public:
    COneParser() : CSizedHeaderParser(200, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CDwgParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;

private:
    int m_nVersion = 0;
    std::string m_copy;   // the header block whose second copy ends the file
    CFieldReader m_field;
    CMarkerFinder m_finder;
};

#endif
