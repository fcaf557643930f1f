// The mail parsers of the raw scan: Outlook PST and Outlook Express DBX (sizes from
// their headers), Apple Mail EMLX and Internet mail (ends found by a search in the
// first data).
#ifndef TARNWELL_MAILPARSERS_H
#define TARNWELL_MAILPARSERS_H

#include "WalkParser.h"

class CPstParser : public CSizedHeaderParser {
public:
    CPstParser() : CSizedHeaderParser(256, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CDbxParser : public CSizedHeaderParser {
public:
    CDbxParser() : CSizedHeaderParser(128, 2) {}
    char* GetFileName(int fileId, char* buffer, int length) override;

protected:
    void Decide(const unsigned char* header) override;
};

class CEmlxParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
};

class CEmlParser : public CWalkParser {
public:
    int ParseData() override;
    char* GetFileName(int fileId, char* buffer, int length) override;
    void InitData() override;
};

#endif
