/*
 * Finds deleted files in the NTFS $LogFile by reading its records and replaying what deletions
 * left there. The restart page gives the page size and LSN layout; buffer pages are then laid over
 * the places they belong to, in memory; the records of four operations are collected by LSN; and a
 * last pass joins freed clusters, removed index entries and removed name attributes into files for
 * the file system object. The stages must run in this order, because each uses members set by the
 * one before. Reads of log records go through a small page cache that applies the overlay and the
 * fixups.
 */
#include "FileSystem/NTFS/LogParseEx.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ByteOrder.h"
#include "ComFun.h"
#include "FileSystem/NTFS/DirParse.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Logger.h"

namespace {

const char* const kUnit = "CLogParseEx.cpp";
// Large enough that the restart page's fixed fields can be read before its page size is known.
constexpr size_t kMinLog = 2048;
constexpr size_t kRecordHeader = 0x30;
// The first 0x50 bytes of a record: the 0x30 header and the fields the analysis reads, ending with
// the target VCN at 0x48.
constexpr size_t kClientHeader = 0x50;
constexpr uint32_t kMaxLogPage = 65536;
constexpr uint8_t kDosNamespace = 2;
// Log pages the analysis keeps at once, and buffer pages it moves at most.
constexpr size_t kCachedPages = 4;
constexpr size_t kMaxFlushedPages = 16;

}  // namespace

CLogParseEx::CLogParseEx(CNtfsFileSystem* owner) : m_pNtfsFileSystem(owner) {
    if (owner != nullptr) {
        if (owner->GetMftRecordSize() != 0) m_nRecordSize = owner->GetMftRecordSize();
        if (owner->GetClusterSize() != 0) m_nClusterSize = owner->GetClusterSize();
    }
}

// The top m_nSeqNumberBits of an LSN are a sequence number and the rest is an offset in units of 8
// bytes. The left shift drops the sequence, and the right shift, 3 short, multiplies by 8. With 40
// bits, a low part of 0x1000 gives byte 0x8000. The bit count must be 3 to 63, which
// GetBasicLogInfo checks.
uint64_t CLogParseEx::LsnToFileOffset(uint64_t lsn) const {
    return (lsn << m_nSeqNumberBits) >> (m_nSeqNumberBits - 3);
}

uint64_t CLogParseEx::LsnToPageFileOffset(uint64_t lsn) const {
    const uint64_t offset = LsnToFileOffset(lsn);
    return m_nLogPageSize == 0 ? offset : offset - offset % m_nLogPageSize;
}

// The block offset counts 512-byte sectors within the cluster. With 4,096-byte clusters and
// 1,024-byte records, VCN 10 and block offset 4 give 10 * 4 + 4 / 2 = record 42.
uint64_t CLogParseEx::MftVcnToMftNum(uint64_t vcn, uint64_t clusterBlockOffset) const {
    const uint64_t perCluster = m_nRecordSize != 0 ? m_nClusterSize / m_nRecordSize : 0;
    const uint64_t sectorsPerRecord = m_nRecordSize / 512;
    return vcn * perCluster + (sectorsPerRecord != 0 ? clusterBlockOffset / sectorsPerRecord : 0);
}

// Maps a stage's own count onto its band of the whole: halfway through the band 0.4 to 0.6 is 0.5,
// sent as 500 of 1000. A value is sent when it is more than half a percent above the last one
// sent, so the figure does not go back.
void CLogParseEx::Progress(uint64_t done, uint64_t total) {
    if (total == 0 || m_pNtfsFileSystem == nullptr) return;
    const float value = static_cast<float>(m_fBandStart + (static_cast<double>(m_fBandEnd) - m_fBandStart) *
                                                              static_cast<double>(done) / static_cast<double>(total));
    if (value > m_fLastProgress + 0.005f) {
        m_pNtfsFileSystem->CallProgress(static_cast<unsigned long long>(1000.0 * value), 1000);
        m_fLastProgress = value;
    }
}

uint64_t CLogParseEx::LogSize() const {
    // A log held in memory takes precedence over the file, here and in ReadStored; the two must
    // agree or the bounds check would use the wrong size.
    if (m_pvecLogData != nullptr) return m_pvecLogData->size();
    return m_pLogFile != nullptr ? static_cast<uint64_t>(std::max<long long>(m_pLogFile->GetSize(), 0)) : 0;
}

bool CLogParseEx::ReadStored(uint64_t at, size_t length, unsigned char* out) {
    const uint64_t size = LogSize();
    // Subtracting after the first test cannot wrap, while at + length could.
    if (at > size || size - at < length) return false;
    if (m_pvecLogData != nullptr) {
        memcpy(out, m_pvecLogData->data() + at, length);
        return true;
    }
    // A start that failed once fails again at once, so a bad disk area is not retried and is
    // logged one time per start. Parse clears the set.
    if (m_unreadable.count(at) != 0) return false;
    for (size_t done = 0; done < length;) {
        int got = 0;
        const int want = static_cast<int>(std::min<size_t>(length - done, kMaxLogPage));
        // Short reads are continued, but a read of no bytes counts as a failure; otherwise the
        // loop would not end.
        if (m_pLogFile->ReadFile(out + done, want, static_cast<long long>(at + done), &got) != 0 || got <= 0) {
            if (m_unreadable.insert(at).second)
                TW_LOG(LOG_LEVEL_WARN, kUnit, "$LogFile unreadable at %llu, passed over\n",
                       static_cast<unsigned long long>(at + done));
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// Gives a page from the cache, or loads it into the least recently used slot. The pointer holds
// until that slot is reused by a later call, so callers copy what they need before asking for
// another page.
const unsigned char* CLogParseEx::Page(uint64_t pageStart) {
    const size_t page = m_nLogPageSize;
    CachedPage* victim = nullptr;
    for (CachedPage& cached : m_cache) {
        if (cached.start == pageStart) {
            cached.lastUse = ++m_ullUses;
            return cached.bytes.data();
        }
        if (victim == nullptr || cached.lastUse < victim->lastUse) victim = &cached;
    }
    if (victim == nullptr) return nullptr;
    // The slot is marked empty before its bytes change. If the read fails, the old start must not
    // stay paired with partly overwritten data.
    victim->start = UINT64_MAX;
    victim->bytes.resize(page);
    // A newer copy placed by FlushLogBuffer hides the stored page at this position.
    auto flushed = m_flushed.find(pageStart);
    if (flushed != m_flushed.end()) {
        memcpy(victim->bytes.data(), flushed->second.data(), page);
    } else if (!ReadStored(pageStart, page, victim->bytes.data())) {
        return nullptr;
    }
    unsigned char* p = victim->bytes.data();
    // Overlay pages are kept as they were read, so the fixup is applied here to the cached copy,
    // once per load.
    if (pageStart >= m_ullLogStart && (LE32(p) == kNtfsSigRcrd || LE32(p) == kNtfsSigRstr))
        NtfsFixupBlock(p, m_nLogPageSize);
    victim->start = pageStart;
    victim->lastUse = ++m_ullUses;
    return p;
}

// Copies across page edges, page headers included; GetRecordRawData does the skipping of headers.
// Needs a page size other than zero, which GetBasicLogInfo ensures.
bool CLogParseEx::ReadLog(uint64_t at, size_t length, unsigned char* out) {
    const uint64_t page = m_nLogPageSize;
    for (size_t done = 0; done < length;) {
        const uint64_t start = (at + done) / page * page;
        const unsigned char* p = Page(start);
        if (p == nullptr) return false;
        const size_t from = static_cast<size_t>(at + done - start);
        const size_t take = std::min<size_t>(length - done, static_cast<size_t>(page) - from);
        memcpy(out + done, p + from, take);
        done += take;
    }
    return true;
}

// Returns 0 when done, 1 when a source or the owner is missing or the restart page is bad, and 2
// for a log that is too small, a bad restart area or a stop.
int CLogParseEx::Parse() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    if ((m_pvecLogData == nullptr && m_pLogFile == nullptr) || m_pNtfsFileSystem == nullptr) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Null m_pvecLogData or null m_pUsnJrnlParse or null m_pNtfsFileSystem.\n");
        return 1;
    }
    if (LogSize() < kMinLog) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "$LogFile too small.\n");
        return 2;
    }
    m_flushed.clear();
    m_unreadable.clear();
    // Page needs at least one slot to load into; with an empty cache it would return null for each
    // page.
    m_cache.assign(kCachedPages, CachedPage());
    int result = GetBasicLogInfo();
    if (result != 0) return result;
    m_fBandStart = 0.0f;
    m_fBandEnd = 0.4f;
    if (FlushLogBuffer() != 0) return 2;
    m_fBandStart = 0.4f;
    m_fBandEnd = 0.6f;
    if (GetAllRecords() != 0) return 2;
    m_fBandStart = 0.6f;
    m_fBandEnd = 1.0f;
    if (AnalyseAllRecords() != 0) return 2;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "end\n");
    return 0;
}

int CLogParseEx::GetBasicLogInfo() {
    const uint64_t size = LogSize();
    // The page size is not known yet, so the read covers the largest page accepted, or the whole
    // log if that is smaller.
    std::vector<unsigned char> first(static_cast<size_t>(std::min<uint64_t>(size, kMaxLogPage)));
    if (!ReadStored(0, first.size(), first.data())) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "RestartPageHeader is unreadable.\n");
        return 1;
    }
    const unsigned char* page = first.data();
    m_nSystemPageSize = LE32(page + 0x10);
    m_nLogPageSize = LE32(page + 0x14);
    const uint16_t areaOffset = LE16(page + 0x18);
    if (LE32(page) != kNtfsSigRstr || m_nLogPageSize == 0 || m_nLogPageSize % 1024 != 0 ||
        m_nLogPageSize > kMaxLogPage || m_nSystemPageSize == 0 || m_nSystemPageSize % 1024 != 0 ||
        areaOffset > m_nLogPageSize) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "RestartPageHeader is invalid.\n");
        return 1;
    }
    if (static_cast<size_t>(areaOffset) + 0x30 > first.size()) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "STNtfsLogRestartArea is invalid.\n");
        return 2;
    }
    const unsigned char* area = page + areaOffset;
    m_nSeqNumberBits = LE32(area + 0x10);
    const uint64_t fileSize = LE64(area + 0x18);
    const uint16_t headerLength = LE16(area + 0x24);
    m_nPageDataOffset = LE16(area + 0x26);
    // The bit range keeps the LSN shifts defined, and a data offset of at least 0x28 leaves room
    // for the page header fields read up to that point. The size in the restart area must equal
    // the real one, since the log wraps at its end.
    if (m_nSeqNumberBits < 3 || m_nSeqNumberBits > 63 || headerLength > m_nLogPageSize ||
        m_nPageDataOffset > m_nLogPageSize || m_nPageDataOffset < 0x28 || fileSize != size ||
        size < 4ull * m_nLogPageSize) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "STNtfsLogRestartArea is invalid.\n");
        return 2;
    }
    return 0;
}

// Builds m_flushed, an overlay of newer pages keyed by the position they belong to; the log itself
// is not written. It also sets m_ullLogStart, from which the records are read.
int CLogParseEx::FlushLogBuffer() {
    const uint64_t size = LogSize();
    const uint64_t page = m_nLogPageSize;
    // Without a page that names its own place, the log starts after the buffer pages.
    m_ullLogStart = 4 * page;
    std::vector<unsigned char> p(static_cast<size_t>(page));
    std::vector<unsigned char> there(static_cast<size_t>(page));
    for (uint64_t at = 2 * page; at + page <= size; at += page) {
        if (CheckPauseAndStop()) return 2;
        // A page as it stands now: a newer buffer page may have taken its place.
        auto placed = m_flushed.find(at);
        if (placed != m_flushed.end()) {
            p = placed->second;
        } else if (!ReadStored(at, p.size(), p.data())) {
            continue;   // an unreadable page moves nothing
        }
        if (LE32(p.data()) != kNtfsSigRcrd) continue;
        // The LSN at 0x08 tells where the page belongs. If it maps to 0x50010 with 4,096-byte
        // pages, the place is 0x50000.
        const uint64_t place = LsnToPageFileOffset(LE64(p.data() + 0x08));
        Progress(place, size);
        // A page already in its own place marks the start of the log proper and ends the walk. A
        // place outside the log ends it too, with the start set to this page.
        if (place == at || place >= size || size - place < page) {
            m_ullLogStart = at;
            break;
        }
        // An earlier overlay copy is compared in preference to the stored page, so when several
        // buffer pages name one place, the highest value at 0x20 wins. Replacing a copy stays
        // possible when the overlay is full.
        auto current = m_flushed.find(place);
        if (current != m_flushed.end()) {
            there = current->second;
        } else if (!ReadStored(place, there.size(), there.data())) {
            continue;   // nothing to compare with: the page stays where it lies
        }
        // Only the buffer pages and a few after them move; a log whose pages never name
        // their own place keeps the rest where it lies.
        if (LE64(there.data() + 0x20) < LE64(p.data() + 0x20) &&
            (m_flushed.size() < kMaxFlushedPages || current != m_flushed.end()))
            m_flushed[place] = p;
    }
    return 0;
}

// Joins a record that runs over page ends, leaving out the page headers between. With 4,096-byte
// pages and data at 0x40, 0x100 bytes from 0x4FA0 are 0x60 up to 0x5000 and 0xA0 from 0x5040, so
// end is 0x50E0.
bool CLogParseEx::GetRecordRawData(uint64_t position, uint64_t length, std::vector<unsigned char>& out,
                                   uint64_t& end) {
    const uint64_t size = LogSize();
    const uint64_t page = m_nLogPageSize;
    // The length comes from the log; this bounds both the memory taken and the number of wraps.
    if (length > size) return false;
    out.clear();
    uint64_t at = position;
    while (out.size() < length) {
        if (at >= size) return false;
        const uint64_t pageEnd = (at / page + 1) * page;
        const uint64_t take = std::min<uint64_t>(pageEnd - at, length - out.size());
        const size_t before = out.size();
        out.resize(before + static_cast<size_t>(take));
        if (!ReadLog(at, static_cast<size_t>(take), out.data() + before)) return false;
        at += take;
        if (at == pageEnd && out.size() < length) {
            at = pageEnd + m_nPageDataOffset;
            // The log wraps from its end to its start.
            if (at >= size) at = m_ullLogStart + m_nPageDataOffset;
        }
    }
    end = at;
    return true;
}

// Collects records from the log start to its end. A position holds a record when the LSN stored
// there maps back to that same position; elsewhere the search moves on by 8 bytes, which also
// carries it over page headers and unused space.
int CLogParseEx::GetAllRecords() {
    const uint64_t size = LogSize();
    uint64_t position = m_ullLogStart + m_nPageDataOffset;
    std::vector<unsigned char> raw;
    unsigned char p[kRecordHeader];
    while (position + kRecordHeader <= size) {
        if (CheckPauseAndStop()) return 2;
        if (!ReadLog(position, kRecordHeader, p)) {
            // An unreadable page: the records go on at the next page's data.
            const uint64_t page = m_nLogPageSize;
            const uint64_t next = (position / page + 1) * page + m_nPageDataOffset;
            if (next <= position) break;
            position = next;
            continue;
        }
        const uint64_t lsn = LE64(p);
        const uint32_t clientLength = LE32(p + 0x18);
        uint64_t end = 0;
        if (lsn != 0 && clientLength != 0 && LsnToFileOffset(lsn) == position &&
            GetRecordRawData(position, static_cast<uint64_t>(clientLength) + kRecordHeader, raw, end)) {
            // A shorter record has no full set of fields, and the analysis reads the kept header
            // without checking its size again.
            if (raw.size() >= kClientHeader) {
                const uint16_t redo = LE16(raw.data() + 0x30);
                if (redo == kDeleteAttribute || redo == kDeleteIndexEntryAllocation ||
                    redo == kClearBitsInNonresidentBitMap || redo == kForgetTransaction) {
                    STLogRecordInfo_ info;
                    info.header.assign(raw.begin(), raw.begin() + kClientHeader);
                    // These offsets count from the end of the 0x30-byte header, so 0x28 means byte
                    // 0x58 of the record. Data that would run past the record is left empty, and
                    // the analysis tests the sizes before use.
                    const uint64_t redoOffset = LE16(raw.data() + 0x34), redoLength = LE16(raw.data() + 0x36);
                    const uint64_t undoOffset = LE16(raw.data() + 0x38), undoLength = LE16(raw.data() + 0x3A);
                    if (redoOffset + redoLength + kRecordHeader <= raw.size())
                        info.redo.assign(raw.begin() + static_cast<std::ptrdiff_t>(kRecordHeader + redoOffset),
                                         raw.begin() + static_cast<std::ptrdiff_t>(kRecordHeader + redoOffset + redoLength));
                    if (undoOffset + undoLength + kRecordHeader <= raw.size())
                        info.undo.assign(raw.begin() + static_cast<std::ptrdiff_t>(kRecordHeader + undoOffset),
                                         raw.begin() + static_cast<std::ptrdiff_t>(kRecordHeader + undoOffset + undoLength));
                    m_records[lsn] = std::move(info);
                }
            }
            // The next record starts on a multiple of 8: an end of 0x50E3 gives 0x50E8. A next
            // position at or before this one means the record wrapped to the log start, and the
            // scan is complete.
            const uint64_t next = (end + 7) & ~7ull;
            if (next <= position || next >= size) break;
            position = next;
        } else {
            position += 8;
        }
        Progress(position, size);
    }
    return 0;
}

// Works as a small state machine: freed runs and one removed index entry are gathered until a
// forget-transaction record closes them. It needs the records in the order the operations took
// place.
int CLogParseEx::AnalyseAllRecords() {
    std::vector<unsigned char> pending;   // the deleted index entry, empty when none
    std::vector<STNtfsDataRun_> freed;
    uint64_t done = 0;
    for (const auto& entry : m_records) {
        if (CheckPauseAndStop()) return 2;
        const STLogRecordInfo_& record = entry.second;
        const unsigned char* h = record.header.data();
        const uint16_t redo = LE16(h + 0x30);
        const uint64_t targetVcn = LE64(h + 0x48);
        if (redo == kClearBitsInNonresidentBitMap) {
            if (pending.empty() && record.redo.size() >= 8) {
                STNtfsDataRun_ run;
                // One bitmap byte covers 8 clusters, so the target VCN counts as cluster size *
                // VCN * 8 clusters before the stored bit index. With 4,096-byte clusters, VCN 2
                // and bit 100 give 65,536 + 100 = 65,636.
                run.llStartCluster = static_cast<int64_t>(LE32(record.redo.data()) +
                                                          static_cast<uint64_t>(m_nClusterSize) * targetVcn * 8);
                run.llClusterCount = LE32(record.redo.data() + 4);
                if (run.llClusterCount > 0) freed.push_back(run);
            }
        } else if (redo == kDeleteIndexEntryAllocation) {
            const std::vector<unsigned char>& u = record.undo;
            // The undo data is the removed index entry. It must have a reference, a length, a
            // parent, both times and a name outside the DOS namespace; an entry that fails leaves
            // the pending one as it was.
            if (u.size() >= kNtfsMinIndexEntry + 1 && u[0x50] != 0 && LE64(u.data() + 0x18) != 0 &&
                LE64(u.data() + 0x20) != 0 && LE16(u.data() + 0x08) != 0 && LE64(u.data()) != 0 &&
                LE64(u.data() + 0x10) != 0 && u[0x51] != kDosNamespace)
                pending = u;
        } else if (redo == kDeleteAttribute) {
            const std::vector<unsigned char>& u = record.undo;
            const bool folder = !pending.empty() && (LE32(pending.data() + 0x48) & kNtfsDirFlag) != 0;
            // Type 0x30 is a file name attribute. Together with a pending entry that is not a
            // folder, it leads to the MFT record itself, which can tell more than the index entry.
            if (!pending.empty() && !folder && u.size() >= 16 && LE32(u.data()) == 0x30) {
                const size_t valueOffset = LE16(u.data() + 0x14);
                // 67 bytes reach the name length at 0x40 and the first byte of the name at 0x42.
                if (valueOffset + 67 <= u.size() && u[valueOffset + 0x40] != 0) {
                    const uint64_t number = MftVcnToMftNum(targetVcn, LE16(h + 0x44));
                    // The object is either handed to ProcessFileInfo and not touched again here,
                    // or deleted below. The id compared includes the sequence number, so a record
                    // since reused for another file does not match.
                    CNtfsFileInfo* file = m_pNtfsFileSystem->ParseMftRecordByNum(number, false, false, nullptr);
                    // A record still in use under the same file id is the file itself, renamed
                    // or moved: its old name is not a deleted file.
                    if (file != nullptr && static_cast<uint64_t>(file->GetFileID()) == LE64(pending.data()) &&
                        file->IsDelete()) {
                        const std::string name = NtfsUtf16ToUtf8(u.data() + valueOffset + 0x42,
                                                                 u.size() - valueOffset - 0x42, u[valueOffset + 0x40]);
                        file->SetParentId(LE64(pending.data() + 0x10));
                        file->SeParentMftNum(NtfsRecordNumber(LE64(pending.data() + 0x10)));
                        if (!name.empty()) file->SetFileNameA(name.c_str());
                        file->AppendAttribute(FILE_ATTR_DELETED);
                        m_pNtfsFileSystem->ProcessFileInfo(file);
                        ++m_nMade;
                    } else {
                        delete file;
                    }
                }
            }
        } else if (redo == kForgetTransaction) {
            // The transaction is over: what it gathered is turned into a file where possible, then
            // dropped, so its clusters cannot be joined to the next deletion.
            if (!pending.empty()) ExtracFileInfo(pending, freed);
            freed.clear();
            pending.clear();
        }
        Progress(++done, m_records.size());
    }
    return 0;
}

// True for a base record in use whose sequence number equals the top 16 bits of the reference.
// Reference 0x0005000000001234 needs sequence 5 in record 0x1234; a 6 there means the record was
// reused. An unreadable record counts as not live, so its entry is still reported.
bool CLogParseEx::IsLiveRecord(uint64_t reference) {
    std::vector<unsigned char> record;
    if (m_pNtfsFileSystem->ReadMftRecordDataByNum(NtfsRecordNumber(reference), record) != 0 || record.size() < 0x30)
        return false;
    const unsigned char* r = record.data();
    return LE32(r) == kNtfsSigFile && LE64(r + 0x20) == 0 && (LE16(r + 0x16) & 1) != 0 &&
           LE16(r + 0x10) == static_cast<uint16_t>(reference >> 48);
}

// Makes a file from the index entry and the freed runs alone, without data from its MFT record.
void CLogParseEx::ExtracFileInfo(const std::vector<unsigned char>& entry, const std::vector<STNtfsDataRun_>& runs) {
    const bool folder = (LE32(entry.data() + 0x48) & kNtfsDirFlag) != 0;
    const size_t nameLength = entry[0x50];
    // A file with no freed runs has no known content and is left out; a folder is kept for its
    // name and place in the tree.
    if (!folder && runs.empty()) return;
    if (entry.size() < 2 * nameLength + kNtfsMinIndexEntry) return;
    // The entry of a renamed or moved file or folder: its record is still in use under
    // the same file id. A folder's current name comes from its record in the MFT walk.
    if (IsLiveRecord(LE64(entry.data()))) return;
    const std::string name = NtfsUtf16ToUtf8(entry.data() + 0x52, entry.size() - 0x52, nameLength);
    if (name.empty()) return;
    CNtfsFileInfo* file = new CNtfsFileInfo(m_pNtfsFileSystem);
    file->SetDiskIO(m_pNtfsFileSystem->GetDiskIo());
    file->SetClusterSize(m_nClusterSize);
    file->SetFileNameA(name.c_str());
    file->SetCreateTime(static_cast<long>(NtfsFileTimeToUnix(LE64(entry.data() + 0x18))));
    file->SetModifyTime(static_cast<long>(NtfsFileTimeToUnix(LE64(entry.data() + 0x20))));
    file->GetDataRun() = runs;
    const uint64_t real = LE64(entry.data() + 0x40);
    // The size is held to the signed maximum, so a damaged entry cannot give a negative one.
    file->SetSize(static_cast<long long>(std::min<uint64_t>(real, INT64_MAX)));
    // The id keeps the sequence number, while the record number set next is stripped of it; the
    // parent is stored in both forms as well.
    file->SetFileID(static_cast<long long>(LE64(entry.data())));
    file->SetMftNum(NtfsRecordNumber(LE64(entry.data())));
    file->SetParentId(LE64(entry.data() + 0x10));
    file->SeParentMftNum(NtfsRecordNumber(LE64(entry.data() + 0x10)));
    file->SetAttribute(FILE_ATTR_DELETED | (folder ? FILE_ATTR_DIR : 0));
    ++m_nMade;
    m_pNtfsFileSystem->ProcessFileInfo(file);
}
