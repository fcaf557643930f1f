// The archive parsers of the raw scan: ZIP with the ZIP-based office and iWork formats,
// RAR (version 4 blocks) and 7-Zip.
#ifndef TARNWELL_ARCHIVEPARSERS_H
#define TARNWELL_ARCHIVEPARSERS_H

#include "WalkParser.h"

// ZIP: local headers, central directory headers and the end record, each skipped by
// the lengths it gives; names of the entries tell the office and iWork formats apart.
class CDocxParser : public CWalkParser {
public:
    enum Subtype {
        ZIP_DOCX = 1, ZIP_XLSX, ZIP_PPTX, ZIP_ZIP, ZIP_KEY, ZIP_NUMBERS, ZIP_PAGES,
        ZIP_ODP, ZIP_ODT, ZIP_ODG, ZIP_ODS, ZIP_ODF, ZIP_TAX
    };
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
    int GetSubtype() const { return m_nSubtype; }

private:
    enum Step { SIGNATURE, FIXED, SKIP };
    enum Record { LOCAL, CENTRAL, END };
    // Names the subtype from a record whose name (and, for a local header, data) start
    // at data[pos]; only what lies in the data is read.
    void NameFrom(const unsigned char* fixed, const unsigned char* data, int length, int pos);

    Step m_step = SIGNATURE;
    Record m_record = LOCAL;
    int m_nSubtype = ZIP_ZIP;
    bool m_bFirstRecord = true;
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class CRarParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    int GetHeaderFlagLength() override { return 7; }
    void InitData() override;

private:
    enum Step { BLOCK, MAIN_FIELDS, FILE_FIELDS, SKIP };
    Step m_step = BLOCK;
    unsigned char m_block[7] = {};   // the block header being read
    unsigned long long m_nSkip = 0;
    CFieldReader m_field;
};

class C7zParser : public CSizedHeaderParser {
public:
    C7zParser() : CSizedHeaderParser(32, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

#endif
