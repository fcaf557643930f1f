// The mail parsers of the raw scan.
#include "MailParsers.h"

#include <algorithm>

#include "ByteOrder.h"

// Outlook PST: the end-of-file field of the header root; its place differs between
// the ANSI (version 14 or 15) and the Unicode files.
void CPstParser::Decide(const unsigned char* h) {
    if ((h[10] & ~1) == 0x0E) {
        const uint32_t size = LE32(h + 168);
        if (size < 461) {
            Reject();
            return;
        }
        EndAtFileOffset(size, 0);
        return;
    }
    const unsigned long long size = LE64(h + 184);
    if (size <= 512 || size > static_cast<unsigned long long>(LLONG_MAX)) {
        Reject();
        return;
    }
    EndAtFileOffset(static_cast<long long>(size), 0);
}

char* CPstParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".pst");
}

// Outlook Express DBX: the file size at byte 124 of the header.
void CDbxParser::Decide(const unsigned char* h) {
    EndAtFileOffset(static_cast<long long>(LE32(h + 124)), 0, 128);
}

char* CDbxParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".dbx");
}

// ---------------------------------------------------------------------------------------
// EMLX: the message length on the first line, the message, then a property list.

void CEmlxParser::InitData() {
    ResetWalk();
}

int CEmlxParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    const bool heading = length >= 25 && data[10] == '\n' &&
                         (memcmp(data + 11, "Subject:", 8) == 0 ||
                          memcmp(data + 11, "Return-Path: ", 13) == 0 ||
                          memcmp(data + 11, "Received: from", 14) == 0);
    if (!heading) {
        Reject();
        return 2;
    }
    long long message = 0;
    for (int i = 0; i < 10 && data[i] >= '0' && data[i] <= '9'; ++i)
        message = message * 10 + (data[i] - '0');
    long long end = 0;
    if (message >= length) {
        end = message + 2048;
    } else {
        const int to = static_cast<int>(std::min<long long>(length, message + 2048));
        const long long at = carve::Find(data, to, message, "</plist>", 8);
        end = at >= 0 ? at + 9 : message;
    }
    EndAtFileOffset(FileOffset(0) + end, 0);
    return 2;
}

char* CEmlxParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".emlx");
}

// ---------------------------------------------------------------------------------------
// Internet mail: the message ends at an empty line that is not followed by more of it
// (a boundary, a base64 HTML body, a next message, or markup).

void CEmlParser::InitData() {
    ResetWalk();
}

int CEmlParser::ParseData() {
    const unsigned char* data = Data();
    const int length = Length();
    const long long limit = GetFileSizeMaxValue(0) - FileOffset(0);
    const int end = static_cast<int>(std::max<long long>(0, std::min<long long>(length, limit)));
    for (int i = 0; i + 4 <= end; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        if (memcmp(data + i, "\r\n\r\n", 4) != 0 && memcmp(data + i, "\n\n\n\n", 4) != 0)
            continue;
        const int after = i + 4;
        const int rest = length - after;
        auto startsWith = [&](const char* text) {
            return rest >= 4 && memcmp(data + after, text, 4) == 0;
        };
        if (startsWith("----") || startsWith("PGh0") || startsWith("From") ||
            memchr(data + after, '<', static_cast<size_t>(std::min(rest, 10))) != nullptr)
            continue;
        EndAtFileOffset(FileOffset(after), 0);
        return 2;
    }
    Reject();
    return 2;
}

char* CEmlParser::GetFileName(int fileId, char* buffer, int length) {
    return FormatName(fileId, buffer, length, ".eml");
}
