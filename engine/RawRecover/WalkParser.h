// Shared mechanics of the sound, video, document, mail and archive parsers: a base that
// knows where in the file its data lies (so a walker can end the file at the start of
// a block that fails its test, even when that block began in the previous data), a
// bounded skip across calls, a marker search that also finds a marker cut by the end of
// the data, and checked arithmetic for sizes read from a header.
#ifndef TARNWELL_WALKPARSER_H
#define TARNWELL_WALKPARSER_H

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "RawParser.h"

namespace carve {

// Bytes of the data still to come after pos.
inline long long Remaining(int length, int pos) {
    return length > pos ? static_cast<long long>(length - pos) : 0;
}

// Skips up to `skip` bytes of the data; true when the skip is complete.
inline bool SkipBytes(unsigned long long& skip, int length, int& pos) {
    const unsigned long long have = static_cast<unsigned long long>(Remaining(length, pos));
    const unsigned long long take = skip < have ? skip : have;
    pos += static_cast<int>(take);
    skip -= take;
    return skip == 0;
}

// a + b into out when it fits a signed 64-bit value (both non-negative).
inline bool AddSize(unsigned long long a, unsigned long long b, long long& out) {
    if (a > static_cast<unsigned long long>(LLONG_MAX) ||
        b > static_cast<unsigned long long>(LLONG_MAX) - a)
        return false;
    out = static_cast<long long>(a + b);
    return true;
}

// Where `needle` first lies whole in data[from, length), or -1.
inline long long Find(const unsigned char* data, int length, long long from, const void* needle,
                      size_t needleLength) {
    if (!data || from < 0 || needleLength == 0 || from >= length)
        return -1;
    const void* hit = memmem(data + from, static_cast<size_t>(length - from), needle, needleLength);
    return hit ? static_cast<const unsigned char*>(hit) - data : -1;
}

// The offset after one line end (CR LF, LF or CR) at pos, or pos when none is there.
inline long long AfterLineEnd(const unsigned char* data, int length, long long pos) {
    if (pos < length && data[pos] == '\r')
        ++pos;
    if (pos < length && data[pos] == '\n')
        ++pos;
    return pos;
}

}  // namespace carve

// A parser that keeps track of where in its file the current data starts.
class CWalkParser : public CIRawParser {
protected:
    // Data of the current call (null and 0 when there is none).
    const unsigned char* Data() const { return m_nAnalyzeLength > 0 ? m_pAnalyzeData : nullptr; }
    int Length() const { return m_pAnalyzeData && m_nAnalyzeLength > 0 ? m_nAnalyzeLength : 0; }
    // Offset in the file of position pos of the current data.
    long long FileOffset(int pos) {
        return GetHeaderFlagLength() + m_nFileLengthPeekValue + pos;
    }
    // The file ends at `size` bytes from its first byte; also when that point lies in
    // data given to an earlier call (a block that began there fails its test). Files
    // below minSize or above the limit of the index are rejected.
    void EndAtFileOffset(long long size, int limitIndex, long long minSize = 0);
    void ResetWalk() {
        m_nCurCacheFilePeekPos = FILE_OPEN;
        m_nFileLengthPeekValue = 0;
    }
};

// A parser that reads one fixed header (assembled across calls when the data ends
// inside it) and takes the file's size from it.
class CSizedHeaderParser : public CWalkParser {
public:
    int ParseData() override;
    void InitData() override;

protected:
    CSizedHeaderParser(size_t headerLength, int validity)
        : m_nHeaderLength(headerLength), m_nValidity(validity) {}
    // Decides from the whole header: sets the file's end (FinishAtSize or
    // EndAtFileOffset), or rejects.
    virtual void Decide(const unsigned char* header) = 0;
    // The limit index while the header is incomplete.
    virtual int OpenLimitIndex() const { return 0; }

private:
    size_t m_nHeaderLength;
    int m_nValidity;
    CFieldReader m_field;
};

// Finds a byte marker in the data handed over call by call, also when the end of one
// call's data cuts it. After() gives the offset just after the marker in the current
// data (at least 1), or -1 when it is not there yet.
class CMarkerFinder {
public:
    void Reset() { m_tail.clear(); }
    long long After(const unsigned char* data, int length, const std::string& marker);

private:
    std::string m_tail;   // the last bytes of the earlier data, fewer than the marker
};

#endif
