// The transaction log ($LogFile): deleted files that the MFT no longer describes, from
// the log records of their index-entry deletion, the freeing of their clusters and
// the end of the transaction.
#ifndef TARNWELL_LOGPARSEEX_H
#define TARNWELL_LOGPARSEEX_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "FileInfo.h"

class CNtfsFileSystem;

struct STLogRecordInfo_ {
    std::vector<unsigned char> header;   // the record's first 0x50 bytes
    std::vector<unsigned char> redo;
    std::vector<unsigned char> undo;
};

class CLogParseEx {
public:
    // Redo operations kept from the log.
    static constexpr uint16_t kDeleteAttribute = 0x06;
    static constexpr uint16_t kDeleteIndexEntryAllocation = 0x0F;
    static constexpr uint16_t kClearBitsInNonresidentBitMap = 0x16;
    static constexpr uint16_t kForgetTransaction = 0x1B;

    explicit CLogParseEx(CNtfsFileSystem* owner);
    // The log's bytes, held by the caller (read, never changed).
    void SetData(std::vector<unsigned char>* data) { m_pvecLogData = data; }
    // The log read through its record, a few pages at a time: the parser never holds
    // more than a handful of log pages.
    void SetLogFile(CNtfsFileInfo* log) { m_pLogFile = log; }
    // 0 done; 1 no data or a bad restart page; 2 a bad restart area, fewer than 2,048
    // bytes, or stopped.
    int Parse();
    uint64_t MftVcnToMftNum(uint64_t vcn, uint64_t clusterBlockOffset) const;
    uint64_t LsnToFileOffset(uint64_t lsn) const;
    uint64_t LsnToPageFileOffset(uint64_t lsn) const;
    size_t GetRecordCount() const { return m_records.size(); }
    // Deleted-file records made by the analysis, for tests without a scanner.
    size_t GetMadeCount() const { return m_nMade; }

private:
    int GetBasicLogInfo();
    int FlushLogBuffer();
    // The log's size in bytes.
    uint64_t LogSize() const;
    // Bytes of the log as stored; false when they cannot be read. A place found
    // unreadable is not read again.
    bool ReadStored(uint64_t at, size_t length, unsigned char* out);
    // One log page as the analysis sees it: a newer copy from the buffer pages in its
    // place, and its update sequence applied from the log's start on. Null when it
    // cannot be read. Valid until the next call.
    const unsigned char* Page(uint64_t pageStart);
    // Bytes from the analysed pages (across page ends); false when they cannot be read.
    bool ReadLog(uint64_t at, size_t length, unsigned char* out);
    int GetAllRecords();
    bool GetRecordRawData(uint64_t position, uint64_t length, std::vector<unsigned char>& out, uint64_t& end);
    int AnalyseAllRecords();
    // Whether the MFT record the file reference names is in use with that sequence number.
    bool IsLiveRecord(uint64_t reference);
    void ExtracFileInfo(const std::vector<unsigned char>& entry, const std::vector<STNtfsDataRun_>& runs);
    void Progress(uint64_t done, uint64_t total);

    struct CachedPage {
        uint64_t start = UINT64_MAX;
        uint64_t lastUse = 0;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char>* m_pvecLogData = nullptr;
    CNtfsFileInfo* m_pLogFile = nullptr;
    // Buffer pages newer than the page in the place they name, by that place.
    std::map<uint64_t, std::vector<unsigned char>> m_flushed;
    std::set<uint64_t> m_unreadable;   // places in the log the device would not deliver
    std::vector<CachedPage> m_cache;
    uint64_t m_ullUses = 0;
    uint64_t m_ullLogStart = 0;
    std::map<uint64_t, STLogRecordInfo_> m_records;
    uint32_t m_nSystemPageSize = 0;
    uint32_t m_nLogPageSize = 0;
    uint32_t m_nSeqNumberBits = 0;
    uint16_t m_nPageDataOffset = 0;
    uint32_t m_nRecordSize = 1024;
    uint32_t m_nClusterSize = 4096;
    CNtfsFileSystem* m_pNtfsFileSystem;
    float m_fBandStart = 0.0f;
    float m_fBandEnd = 1.0f;
    float m_fLastProgress = 0.0f;
    size_t m_nMade = 0;
};

#endif
