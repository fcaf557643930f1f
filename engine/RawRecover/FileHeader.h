// The signature table of the raw scan and the text test. FindFileHeaderFlag looks at the
// first bytes of every 512-byte sector of a buffer and names the format whose signature
// starts there; the FAT full scan and the volume readers use it on single sectors too.
// Everything here is stateless and may be called from any thread.
#ifndef TARNWELL_FILEHEADER_H
#define TARNWELL_FILEHEADER_H

#include <cstdint>

#include "TarnwellInterface.h"

// ENFileType (the format of a carved file) is part of the public interface.

// The XML declaration that starts a property list (38 bytes).
extern const char g_cPlistHeader[];

class CFileHeader {
public:
    // Type of the first sector of data that starts with a known signature; offset gets
    // that sector's start plus the format's header length. Without a match: FILE_TYPE_TEXT
    // when the whole buffer passes IsTxt, else FILE_TYPE_NONE; offset then holds the last
    // sector start tried (0 for an empty buffer). The last argument is not used.
    static ENFileType FindFileHeaderFlag(const unsigned char* data, int length, int* offset,
                                         long long unused = 0);
    // The type whose signature starts this one sector (FILE_TYPE_NONE: none; no text test).
    static ENFileType MatchSectorStart(const unsigned char* sector, int available);
    // Whether the signature of `type` found at this sector start opens a file beyond
    // reasonable doubt: a long or binary signature, or a short one whose first fields
    // hold (a JPEG's first segment is followed by a marker, a PNG's first chunk is its
    // header, ...). Two-byte and text-like signatures never are. A file that is open
    // when such a start comes was cut short there.
    static bool IsStrongStart(ENFileType type, const unsigned char* sector, int available);
};

// True when the data reads as text: a byte-order mark, or valid UTF-8 or GBK.
bool IsTxt(const unsigned char* data, int length);
// Walk the bytes up to length or the first zero byte (which ends the walk with true).
bool is_str_utf8(const unsigned char* text, int length);
bool is_str_gbk(const unsigned char* text, int length);

#endif
