// The base of every format parser of the raw scan. A parser is handed the data from its
// signature on (SetAnalyzeData), reads it in place with ParseData and keeps what it
// needs to go on in the next chunk. Its end position tells the analyser how it stands:
//   -1  the file is still open and needs the next chunk;
//   >=0 the file ends this many bytes after the start of the data last parsed (this may
//       lie beyond that data when the size came from a header);
//   -2  rejected: not the format, damaged, or over its size limit.
#ifndef TARNWELL_RAWPARSER_H
#define TARNWELL_RAWPARSER_H

#include <cstdint>
#include <map>
#include <vector>

#include "FileHeader.h"
#include "TarnwellInternal.h"

// Assembles a field of any size that the end of the data may cut: Take hands it out in
// place when it lies whole in the data, else copies what there is and completes it from
// the next data. The pointer stays valid until the next Take or Reset.
class CFieldReader {
public:
    // The `need` bytes of the field at data[pos] (pos advances past what is used), or
    // null when the data ran out first (the bytes so far are kept).
    const unsigned char* Take(const unsigned char* data, int length, int& pos, size_t need);
    // Whether the last field Take handed out lay whole in the data given.
    bool LastInPlace() const { return m_bInPlace; }
    void Reset() {
        m_buf.clear();
        m_bInPlace = false;
    }

private:
    std::vector<unsigned char> m_buf;
    std::vector<unsigned char> m_done;
    bool m_bInPlace = false;
};

class CIRawParser : public IRawParser {
public:
    static constexpr long long FILE_OPEN = -1;
    static constexpr long long FILE_REJECTED = -2;

    CIRawParser() = default;
    virtual ~CIRawParser() = default;

    int ParseData() override { return 0; }
    char* GetFileName(int, char*, int) override { return nullptr; }
    int GetHeaderFlagLength() override { return 0; }

    // Each parser resets its own state here.
    virtual void InitData() {}
    // How many bytes the reported size takes beyond the file's real end. The search for
    // the next file starts at the real end.
    virtual int GetEndSlack() const { return 0; }
    // The size up to which a file still open is known to be whole (a document whose
    // later part may still be cut short), or -1: reported instead of the carried length
    // when the file is given up or the source ends.
    virtual long long GetWholeSize() const { return -1; }
    // Whether a strong file start (CFileHeader::IsStrongStart) at a sector start inside
    // the open file, reached in the parser's present state, means this file was cut
    // short there. Formats whose files embed others (previews in raw files, pictures in
    // documents) keep the default and are searched through once they close.
    virtual bool CanBeCutShort() const { return false; }
    // The same at the parser's present state (a JPEG is not cut inside the segment that
    // holds its thumbnail).
    virtual bool EndsAtStrongStart() const { return CanBeCutShort(); }

    // End position + header flag length + carried length.
    long long GetFileTotalLen();

    void SetCurCacheFilePeekPos(long long pos) { m_nCurCacheFilePeekPos = pos; }
    long long GetCurCacheFilePeekPos() const { return m_nCurCacheFilePeekPos; }
    void SetFileLengthPeekValue(long long length) { m_nFileLengthPeekValue = length; }
    long long GetFileLengthPeekValue() const { return m_nFileLengthPeekValue; }
    void AddFileLengthPeekValue(long long length) { m_nFileLengthPeekValue += length; }

    void SetAnalyzeData(const unsigned char* data, int length) {
        m_pAnalyzeData = data;
        m_nAnalyzeLength = length;
    }
    const unsigned char* GetAnalyzeData() const { return m_pAnalyzeData; }
    int GetAnalyzeLength() const { return m_nAnalyzeLength; }

    // Stores a limit unless the index already has one (the first setting stays).
    void SetFileSizeMaxValue(long long max, int index);
    // The limit of the index, or 0 when it has none.
    long long GetFileSizeMaxValue(int index) const;

    static ENFileType MacthFileHeader(const unsigned char* data, int length, int* offset,
                                      long long unused = 0) {
        return CFileHeader::FindFileHeaderFlag(data, length, offset, unused);
    }

protected:
    // Helpers of the parser contract.
    // The file ends `end` bytes after the start of the current data: sets the end
    // position, or rejects the file when its total passes the limit of the index or
    // the arithmetic does not fit.
    void FinishAt(long long end, int limitIndex);
    // The same for a file whose whole size (from its first byte) is known.
    void FinishAtSize(long long size, int limitIndex);
    // The current data is consumed with the file still open: carries its length and
    // rejects the file when the carried length passes the limit of the index.
    void CarryAll(int limitIndex);
    void Reject() { m_nCurCacheFilePeekPos = FILE_REJECTED; }
    // Writes "%010d%s" when the buffer holds it; null otherwise.
    static char* FormatName(int fileId, char* buffer, int length, const char* extension);

    const unsigned char* m_pAnalyzeData = nullptr;
    int m_nAnalyzeLength = 0;
    long long m_nCurCacheFilePeekPos = FILE_OPEN;
    long long m_nFileLengthPeekValue = 0;
    std::map<int, long long> m_mapFileSizeMax;
};

#endif
