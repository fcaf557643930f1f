// The change journal ($UsnJrnl:$J): the name each file had before its last rename.
// The journal can be many GiB, so it is fed in pieces; a record cut by the end of a
// piece is carried into the next one.
#ifndef TARNWELL_USNJRNLPARSE_H
#define TARNWELL_USNJRNLPARSE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// An MFT reference as the trash table asks with it; only the record number is looked up.
struct STNtfsMftReference_ {
    uint64_t ullRecordNumber = 0;   // 48 bits used
    uint16_t nSequence = 0;
};

struct STUsnJrnlRecord_ {
    uint64_t ullTimeStamp = 0;
    std::string strName;
};

class CUsnJrnlParse {
public:
    // The smallest record: its fixed part up to the name.
    static constexpr size_t kMinRecord = 58;
    // A record longer than this is damage, not a record.
    static constexpr size_t kMaxRecord = 65536;

    void SetData(std::vector<unsigned char>* data) { m_pData = data; }
    // Parses the whole data set with SetData: 0, or 1 without data. Empties the table
    // first.
    int Parse();
    // One piece of the journal in order: answers how many bytes from the start of the
    // piece were used; the rest (part of a record, at most kMaxRecord bytes) belongs in
    // front of the next piece. The last piece takes last = true.
    size_t Feed(const unsigned char* data, size_t length, bool last);
    bool QueryName(const STNtfsMftReference_& reference, std::string& name) const;
    // Whether the record at data (length bytes available) is an old-name record.
    static bool CheckRecord(const unsigned char* data, size_t length);
    void ReleaseData() { m_names.clear(); }
    size_t GetNameCount() const { return m_names.size(); }

private:
    std::map<uint64_t, STUsnJrnlRecord_> m_names;
    std::vector<unsigned char>* m_pData = nullptr;
};

#endif
