// Content readers of the file-system records: NTFS runs and resident data, HFS+ extent
// chains and live files, exFAT cluster chains, FAT12/16/32 extent lists and APFS extents.
// Each turns the record's addressing into byte ranges on its device reader ("spans")
// and reads them with positioned reads.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <unordered_set>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "FileInfo.h"
#include "Logger.h"
#include "ReadDamage.h"
#include "std_path.h"

namespace {

const char kUnit[] = "FileInfo";

// A chunk size caps both the buffer a save allocates and the length of one read. Each value stays
// far below INT_MAX, because the chunk travels as the int length of a read.
constexpr long long kNtfsChunk = 0x6400000;     // 100 MiB
constexpr long long kChainSaveChunk = 0x2800000;  // 40 MiB
constexpr long long kFatSaveChunk = 0x800000;   // 8 MiB
// With the largest block size accepted here, 65536 bytes, one device read is at most 64 * 65536 =
// 4 MiB; with 4096-byte blocks it is 256 KiB.
constexpr uint64_t kApfsBlocksPerRead = 64;
constexpr uint64_t kApfsMaxBlock = 65536;

// One contiguous chunk of a file's content on the device; a hole reads as zeros.
struct Span {
    // A span doesn't store its place in the file: that is the sum of the lengths before it, so the
    // order of the list matters and no span may be left out of the middle. For a hole this offset
    // stays 0 and is not read.
    long long device = 0;
    long long length = 0;
    bool hole = false;
};

// Computes a * b + c for turning sector or cluster numbers into byte offsets. It fails when the
// result doesn't fit a signed 64-bit offset, and then leaves out as it was. MulAdd(3, 512, 100, x)
// sets x to 1636.
bool MulAdd(unsigned long long a, unsigned long long b, unsigned long long c, long long& out) {
    unsigned long long v = 0;
    if (__builtin_mul_overflow(a, b, &v) || __builtin_add_overflow(v, c, &v) ||
        v > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    out = static_cast<long long>(v);
    return true;
}

// The failures are negative so that FinishRead can hand them on as the result of ReadFile. Of the
// readers here, the NTFS one lets -2 through; the others turn it into -1.
enum SpanResult { SPAN_OK = 0, SPAN_READ_FAILED = -1, SPAN_NOT_COVERED = -2 };

// Reads want bytes of file content from position through the spans (in file order)
// into out. With oneSpan the read stops at the end of the span that holds the position.
// delivered is what arrived; a failed or short device read gives SPAN_READ_FAILED.
int ReadSpans(CDiskIO* io, const std::vector<Span>& spans, long long position, long long want,
              unsigned char* out, bool oneSpan, long long& delivered) {
    delivered = 0;
    long long fileStart = 0;
    bool found = false;
    for (const Span& s : spans) {
        if (delivered >= want) break;
        long long fileEnd = 0;
        // A span without a positive length ends the walk, since the file position of everything
        // after it would be unknown.
        if (s.length <= 0 || __builtin_add_overflow(fileStart, s.length, &fileEnd)) break;
        // This is the file position of the next byte wanted. With spans of 4096 and 8192 bytes,
        // position 5000 and want 4000, the first span is passed over (5000 >= 4096); in the
        // second, inSpan is 904 and n is min(7288, 4000) = 4000. Once a span has been read to its
        // end, the next one starts with inSpan 0.
        const long long at = position + delivered;
        if (at < fileEnd) {
            found = true;
            const long long inSpan = at - fileStart;
            // n never exceeds want, which the callers get from CheckedRequest and which therefore
            // fits an int. The narrowing casts below and the comparison with got rely on that.
            long long n = std::min(s.length - inSpan, want - delivered);
            if (s.hole) {
                memset(out + delivered, 0, static_cast<size_t>(n));
            } else {
                long long dev = 0;
                if (__builtin_add_overflow(s.device, inSpan, &dev)) return SPAN_READ_FAILED;
                int got = io->ReadEx(dev, out + delivered, static_cast<unsigned>(n), 512);
                // A short device read counts as a failure and its bytes are not added to
                // delivered. What earlier spans brought stays counted, and the NTFS reader makes
                // use of it.
                if (got != n) {
                    TW_LOG(LOG_LEVEL_ERROR, kUnit, "file read fail! , offset %lld, %lld bytes, got %d\n",
                           dev, n, got);
                    return SPAN_READ_FAILED;
                }
            }
            delivered += n;
            if (oneSpan) break;
        }
        fileStart = fileEnd;
    }
    // SPAN_OK doesn't promise all of want: when the spans end early, delivered is smaller.
    // SPAN_NOT_COVERED means that no span reached the position.
    return found ? SPAN_OK : SPAN_NOT_COVERED;
}

// The links of a chain that the reader may follow: it stops at the end, at a link it
// has seen before, and where the more-follows flag is not 1.
std::vector<const _File_Content_Extent*> ChainLinks(const _File_Content_Extent* first) {
    // The pointers are borrowed from the record's chain and are valid only as long as the chain
    // is.
    std::vector<const _File_Content_Extent*> links;
    std::unordered_set<const _File_Content_Extent*> seen;
    for (const _File_Content_Extent* link = first; link;) {
        // A damaged chain may point back into itself. A to B to C and back to B gives A, B, C and
        // stops there, where a plain walk would never end.
        if (!seen.insert(link).second) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "extent chain loops back after %zu links\n", links.size());
            break;
        }
        links.push_back(link);
        // The flag is tested after the link is stored, so the link that ends the chain still
        // contributes its content.
        if (link->nMoreFollows != 1) break;
        link = link->pNext;
    }
    return links;
}

// HFS+ links: start in 512-byte sectors, unit count allocation blocks of unit length
// bytes. One link without a block count is the whole file, contiguous.
std::vector<Span> HfsSpans(const _File_Content_Extent* first, long long size) {
    std::vector<Span> spans;
    auto links = ChainLinks(first);
    for (const _File_Content_Extent* link : links) {
        Span s;
        // An offset that overflows ends the list instead of being skipped; otherwise later links
        // would slide to earlier file positions.
        if (!MulAdd(link->ullStartSector, 512, 0, s.device)) break;
        long long len = 0;
        // The unit length is signed, so it is checked before the cast, which would turn a negative
        // one into a huge count. A start of 2048 with 10 units of 4096 bytes gives device offset
        // 1048576 and 40960 bytes.
        if (link->nUnitLength <= 0 || link->ullUnitCount == 0 ||
            !MulAdd(link->ullUnitCount, static_cast<unsigned>(link->nUnitLength), 0, len))
            len = 0;
        // The file size stands in for the length only if the link is alone. In a longer chain a
        // link without a length stops the list at that point.
        if (links.size() == 1 && len == 0) len = size;
        if (len <= 0) break;   // a zero unit ends the chain
        s.length = len;
        spans.push_back(s);
    }
    return spans;
}

// exFAT links: start in volume sectors; one link alone is the whole file, contiguous;
// in a chain each link is unit count 512-byte sectors, or one cluster when the count is 0.
std::vector<Span> ExfatSpans(const _File_Content_Extent* first, long long size, int readerSector) {
    std::vector<Span> spans;
    auto links = ChainLinks(first);
    for (const _File_Content_Extent* link : links) {
        // The low 32 bits of this field are taken as the volume's sector size. The value is
        // accepted only as a power of two from 512 to 4096: 1536 fails because 1536 & 1535 is
        // 1024, not 0. Otherwise the device reader's own sector size is used, with 512 as the
        // floor.
        unsigned sector = static_cast<unsigned>(link->ullSectorInfo & 0xFFFFFFFFu);
        if (sector < 512 || sector > 4096 || (sector & (sector - 1)) != 0)
            sector = readerSector > 512 ? static_cast<unsigned>(readerSector) : 512;
        Span s;
        // The start is scaled by the volume's sector size but the unit count below by 512. On a
        // volume with 4096-byte sectors, start 100 lies at 409600, while a count of 16 is 8192
        // bytes.
        if (!MulAdd(link->ullStartSector, sector, 0, s.device)) break;
        long long len = 0;
        if (links.size() == 1) {
            // The link's own count is ignored here, so the span ends exactly at the file size.
            len = size;
        } else if (link->ullUnitCount != 0) {
            // Unit counts are 512-byte sectors whatever the volume's sector size.
            if (!MulAdd(link->ullUnitCount, 512, 0, len)) len = 0;
        } else {
            len = link->nUnitLength > 0 ? link->nUnitLength : 0;
        }
        if (len <= 0) break;
        s.length = len;
        spans.push_back(s);
    }
    return spans;
}

// Turns a span result into the return value of ReadFile: 0 for success, negative for failure.
// Success needs at least one byte, and count is written only on success, so callers must preset it
// if they look at it after a failure.
int FinishRead(int result, long long delivered, int* count) {
    if (result != SPAN_OK) return result;
    if (delivered <= 0) return -1;
    if (count) *count = static_cast<int>(delivered);
    return 0;
}

// Saves a record through its own ReadFile, chunk by chunk; true when every byte of the
// size arrived and was written.
bool SaveThroughReads(IFileInfo* record, FILE* stream, long long chunk) {
    const long long size = record->GetSize();
    if (!stream || size < 0) return false;
    // A small file gets a buffer of its own size, not a whole chunk. For size 0 one byte is
    // allocated and never used.
    const long long room = std::min(size, chunk);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[room > 0 ? room : 1]);
    if (!buffer) return false;
    long long written = 0;
    while (written < size) {
        const int n = static_cast<int>(std::min(size - written, room));
        int got = 0;
        // A read may bring less than n, as FAT reads do at the end of an extent; the loop then
        // goes on from the new position. Zero bytes would loop forever, and more than n would make
        // fwrite run past the buffer, so both end the save.
        if (record->ReadFile(buffer.get(), n, written, &got) != 0 || got <= 0 || got > n) return false;
        if (fwrite(buffer.get(), 1, static_cast<size_t>(got), stream) != static_cast<size_t>(got)) {
            TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Fatinfo Memory Wrong! \n");
            return false;
        }
        written += got;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// NTFS
// ---------------------------------------------------------------------------------

CNtfsFileInfo::~CNtfsFileInfo() {
    FreeResident();
}

// m_uResident holds one of three things: 0 for no resident value, the address of a malloc'd block,
// or a packed place on disk with bit 0 set. Only the block owns memory; the packed form just needs
// clearing.
void CNtfsFileInfo::FreeResident() {
    if (const Resident* block = ResidentBlock()) free(const_cast<Resident*>(block));
    m_uResident = 0;
}

long long CNtfsFileInfo::ResidentLength() const {
    if (m_uResident == 0) return 0;
    if (const Resident* block = ResidentBlock()) return block->length;
    // In the packed form the length takes 17 bits from bit 25 on, which can hold the largest
    // record size, 65536.
    return static_cast<long long>((m_uResident >> 25) & 0x1FFFF);
}

// Takes the content over: on success the caller's vector ends up empty. The previous value is
// freed first, so if the allocation throws, the record has no resident content but the caller
// still has its data.
void CNtfsFileInfo::SetResidentData(std::vector<unsigned char>& data) {
    FreeResident();
    // An empty value reads as no resident content; a value is at most a record long,
    // far below the length field's range.
    if (!data.empty() && data.size() <= UINT32_MAX) {
        // Length and bytes share one allocation, so a single free releases both.
        Resident* block = static_cast<Resident*>(malloc(offsetof(Resident, bytes) + data.size()));
        if (block == nullptr) throw std::bad_alloc();
        block->length = static_cast<uint32_t>(data.size());
        memcpy(block->bytes, data.data(), data.size());
        m_uResident = reinterpret_cast<uintptr_t>(block);
    }
    // Swapping with an empty vector gives the memory back at once; clear() would keep the
    // capacity.
    std::vector<unsigned char>().swap(data);
}

// Trades the copy in memory for the value's location in its MFT record, which ReadResident reads
// again when needed. If a condition isn't met the call changes nothing, and the content stays in
// memory.
void CNtfsFileInfo::KeepResidentOnDisk(unsigned valueOffset, uint32_t recordSize) {
    const Resident* block = ResidentBlock();
    if (block == nullptr || recordSize < 256 || recordSize > 65536 || recordSize % 256 != 0 ||
        valueOffset > 0xFFFF || uint64_t(valueOffset) + block->length > recordSize || GetFileOffset() == 0)
        return;
    // Bit 0 marks the packed form, which works because a malloc'd address is even. The offset
    // takes bits 1 to 16, the record size bits 17 to 24 in units of 256 less one, and the length
    // starts at bit 25. A 1024-byte record is stored as 3, and 65536 as 255, the most that eight
    // bits hold.
    const uintptr_t place = 1 | (uintptr_t(valueOffset) << 1) | (uintptr_t(recordSize / 256 - 1) << 17) |
                            (uintptr_t(block->length) << 25);
    // The block may go only now, because its length was needed for the packed value above.
    FreeResident();
    m_uResident = place;
}

// Gives the resident value from memory or from disk. On failure out is empty and false comes back,
// both when there is no resident value and when its record can't be trusted any more.
bool CNtfsFileInfo::ReadResident(std::vector<unsigned char>& out) {
    out.clear();
    if (const Resident* block = ResidentBlock()) {
        out.assign(block->bytes, block->bytes + block->length);
        return true;
    }
    if (m_uResident == 0) return false;
    const unsigned valueOffset = static_cast<unsigned>((m_uResident >> 1) & 0xFFFF);
    const uint32_t recordSize = static_cast<uint32_t>(((m_uResident >> 17) & 0xFF) + 1) * 256;
    const size_t length = static_cast<size_t>((m_uResident >> 25) & 0x1FFFF);
    CDiskIO* io = GetDiskIO();
    std::vector<unsigned char> record(recordSize);
    // A record with unreadable sectors in it is no record to take content from.
    const unsigned long long lost = tw::ThreadUnreadableBytes();
    if (io == nullptr ||
        io->ReadEx(static_cast<long long>(GetFileOffset()), record.data(), recordSize, 512) != static_cast<int>(recordSize) ||
        tw::ThreadUnreadableBytes() != lost) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "MFT record at %llu unreadable\n", GetFileOffset());
        return false;
    }
    // The record must still be the one the scan read: its signature and sequence number.
    const uint16_t sequence = static_cast<uint16_t>(static_cast<unsigned long long>(GetFileID()) >> 48);
    // The fixup has to run before any content is taken. On disk NTFS replaces the last two bytes
    // of each 512-byte stride with a check value, and a resident value lying across bytes 510 and
    // 511 would otherwise carry those instead of its own.
    if (LE32(record.data()) != kNtfsSigFile || LE16(record.data() + 0x10) != sequence ||
        NtfsFixupMftRecord(record.data(), record.size(), false) != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "MFT record at %llu changed since the scan\n", GetFileOffset());
        return false;
    }
    // The range lies inside the record because KeepResidentOnDisk accepted only an offset and
    // length that together fit the record size.
    out.assign(record.begin() + valueOffset, record.begin() + valueOffset + static_cast<std::ptrdiff_t>(length));
    return true;
}

int CNtfsFileInfo::ReadFile(void* buffer, int length, long long position, int* count) {
    return ReadFileImp(buffer, length, position, count);
}

// Serves resident content first and the runs otherwise. The return is 0 for success, even if fewer
// bytes came than were asked for; -2 when there are no runs or they don't reach the position; and
// -1 for other failures.
int CNtfsFileInfo::ReadFileImp(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    if (want <= 0) return -1;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (HasResident()) {
        std::vector<unsigned char> value;
        if (!ReadResident(value)) return -1;
        const long long have = static_cast<long long>(value.size());
        // The record's size can be larger than the stored value. A position between the two is a
        // failed read, not zeros.
        if (position >= have) return -1;
        const long long n = std::min(want, have - position);
        memcpy(out, value.data() + position, static_cast<size_t>(n));
        if (count) *count = static_cast<int>(n);
        return 0;
    }
    if (m_runs.empty()) return -2;
    CDiskIO* io = GetDiskIO();
    if (!io) return -1;
    std::vector<Span> spans;
    for (const STNtfsDataRun_& run : m_runs) {
        Span s;
        // The hole marker is tested before the start cluster is judged as a real cluster number. A
        // hole still needs a valid length, because the runs after it take their file positions
        // from it.
        if (run.llStartCluster == kNtfsHoleRun && m_nClusterSize != 0 && run.llClusterCount > 0 &&
            MulAdd(static_cast<unsigned long long>(run.llClusterCount), m_nClusterSize, 0, s.length)) {
            s.hole = true;   // a sparse file's hole reads as zeros
            spans.push_back(s);
            continue;
        }
        // The base offset is added to the start only, never to the length. Cluster 100 with
        // 4096-byte clusters and a base of 1048576 gives device offset 1458176.
        if (m_nClusterSize == 0 || run.llStartCluster < 0 || run.llClusterCount <= 0 ||
            !MulAdd(static_cast<unsigned long long>(run.llStartCluster), m_nClusterSize, m_ullBaseOffset,
                    s.device) ||
            !MulAdd(static_cast<unsigned long long>(run.llClusterCount), m_nClusterSize, 0, s.length))
            break;   // a broken run ends the content
        spans.push_back(s);
    }
    long long delivered = 0;
    int result = ReadSpans(io, spans, position, want, out, false, delivered);
    if (result == SPAN_OK && delivered <= 0) return -2;
    // A run the device cannot deliver: what came before it is an honest short read, and
    // the next read, from that run on, fails for the unreadable piece alone.
    if (result == SPAN_READ_FAILED && delivered > 0) result = SPAN_OK;
    return FinishRead(result, delivered, count);
}

// Feeds the content to the callback in file order and returns true only if all of the size was
// accepted. On false the callback may already have received a leading part. The counter belongs to
// the callback and is only passed along. An empty file without a resident value succeeds without a
// call.
bool CNtfsFileInfo::EnumFileData(PFN_FileDataCallback callback, void* context, long long& counter) {
    const long long size = GetSize();
    if (!callback || size < 0) return false;
    if (HasResident()) {
        std::vector<unsigned char> value;
        if (!ReadResident(value)) return false;
        const long long n = std::min(size, static_cast<long long>(value.size()));
        // A resident value shorter than the size is still handed over, but the result is then
        // false.
        return callback(context, value.data(), n, counter) && n == size;
    }
    const long long room = std::min(size, kNtfsChunk);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[room > 0 ? room : 1]);
    if (!buffer) return false;
    long long done = 0;
    while (done < size) {
        const int n = static_cast<int>(std::min(size - done, room));
        int got = 0;
        // A short read is not the end: the next pass starts at done + got. If an unreadable run
        // follows, that pass fails, and the callback has by then received what lay before the run.
        if (ReadFileImp(buffer.get(), n, done, &got) != 0 || got <= 0 || got > n) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "content of %lld ends at %lld of %lld bytes\n", GetFileID(), done,
                   size);
            return false;
        }
        if (!callback(context, buffer.get(), got, counter)) return false;
        done += got;
    }
    return true;
}

// The readers build vectors on the way and can throw, for instance std::bad_alloc. Here that
// becomes a plain false, and counter keeps what the callback had added so far.
bool CNtfsFileInfo::EnumFileDataSafe(PFN_FileDataCallback callback, void* context, long long& counter) {
    try {
        return EnumFileData(callback, context, counter);
    } catch (...) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "recover (FileId:%lld,fileSize = %lld) Exception!\n", GetFileID(),
               GetSize());
        return false;
    }
}

// Callback for EnumFileData with a FILE* as its context. The counter grows by what fwrite really
// took, so it is right even after a partial write.
bool CNtfsFileInfo::OnSaveFile(void* context, const unsigned char* data, long long length,
                               long long& counter) {
    FILE* stream = static_cast<FILE*>(context);
    if (!stream || length < 0) return false;
    size_t put = fwrite(data, 1, static_cast<size_t>(length), stream);
    counter += static_cast<long long>(put);
    return put == static_cast<size_t>(length);
}

// Callback that gathers the content in memory: context is the start of the buffer and counter the
// offset of the next byte. It doesn't know the buffer's size, so the caller must provide room for
// everything enumerated and normally start counter at 0.
bool CNtfsFileInfo::OnSaveStream(void* context, const unsigned char* data, long long length,
                                 long long& counter) {
    if (!context || length < 0) return false;
    memcpy(static_cast<unsigned char*>(context) + counter, data, static_cast<size_t>(length));
    counter += length;
    return true;
}

// The int carries a bool: 1 means saved and 0 failed, the reverse of ReadFile, where 0 is success.
// The other SaveFile methods here do the same.
int CNtfsFileInfo::SaveFile(FILE* stream) {
    if (!stream || GetSize() < 0) return false;
    long long counter = 0;
    return EnumFileDataSafe(&CNtfsFileInfo::OnSaveFile, stream, counter);
}

// ---------------------------------------------------------------------------------
// Compressed files (HFS+ and APFS)
// ---------------------------------------------------------------------------------

void DecmpfsFileDelete::operator()(decmpfs::CDecmpfsFile* content) const { delete content; }

// The decoded bytes of a compressed file; a chunk that cannot be decoded is a failed
// read, never zeros.
static int ReadCompressed(decmpfs::CDecmpfsFile& content, long long fileId, void* buffer,
                          long long want, long long position, int* count) {
    // Zero decoded bytes count as a failure too. The request is already clipped to the file, so
    // nothing decoded can't mean the end of the content.
    size_t got = 0;
    if (!content.Read(static_cast<unsigned char*>(buffer), static_cast<size_t>(want),
                      static_cast<uint64_t>(position), got) ||
        got == 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "compressed file %lld unreadable at %lld: %s\n",
               fileId, position, content.Problem().c_str());
        return -1;
    }
    if (count) *count = static_cast<int>(got);
    return 0;
}

// ---------------------------------------------------------------------------------
// HFS+
// ---------------------------------------------------------------------------------

CHFSFileInfo::~CHFSFileInfo() {
    // A live file that was opened but whose last read failed is still open here, because ReadFile
    // closes it only after a successful read.
    if (m_pLiveFile) fclose(m_pLiveFile);
}

// Ownership passes to the record, and content set earlier is destroyed. Once set, it is what
// ReadFile serves, unless the record is a live file.
void CHFSFileInfo::SetCompressed(std::unique_ptr<decmpfs::CDecmpfsFile> content) {
    m_compressed.reset(content.release());
}

int CHFSFileInfo::ReadFile(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    if (want <= 0) return -1;
    // The order of the sources matters: a live file is read through its path even with compressed
    // content set, and neither of the two needs a device reader or an extent chain.
    if (m_compressed && m_nLiveFile != 1) return ReadCompressed(*m_compressed, GetFileID(), buffer, want, position, count);
    if (m_nLiveFile == 1) {
        if (!m_pLiveFile) {
            m_pLiveFile = STD_FILE_OpenA(m_strSystemPath, "rb");
            if (!m_pLiveFile) {
                perror("STD_FILE_Open failed.");
                return -1;
            }
        }
        // If the seek or read fails, the open file is kept and the next call uses it again. The
        // absolute seek makes sure that a position left over from before has no effect.
        if (fseeko(m_pLiveFile, static_cast<off_t>(position), SEEK_SET) != 0) return -1;
        size_t got = fread(buffer, 1, static_cast<size_t>(want), m_pLiveFile);
        if (got == 0) return -1;
        fclose(m_pLiveFile);
        m_pLiveFile = nullptr;
        if (count) *count = static_cast<int>(got);
        return 0;
    }
    CDiskIO* io = GetDiskIO();
    if (!io || !io->IsOpen() || !m_pExtent) return -1;
    std::vector<Span> spans = HfsSpans(m_pExtent, GetSize());
    long long delivered = 0;
    int result = ReadSpans(io, spans, position, want, static_cast<unsigned char*>(buffer), false, delivered);
    // Missing bytes at the end are logged but not refused: the caller gets 0 and the smaller
    // count, and must look at count to notice.
    if (result == SPAN_OK && delivered < want)
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "error Data List\n");
    return FinishRead(result == SPAN_NOT_COVERED ? -1 : result, delivered, count);
}

// Saves a chained record with the device reader's sector size set to the record's own
// for the run, and the reader's size restored afterwards.
static bool SaveWithSectorSize(CFileInfo* record, CDiskIO* io, int sectorSize, FILE* stream) {
    // The sector size is a setting of the reader, so it affects other users of the same reader
    // until it is restored. For exFAT it also matters to the content, as ExfatSpans falls back to
    // it when a link carries no usable sector size.
    const int old = io ? io->GetDiskIOBufSize() : -1;
    if (io && sectorSize > 0) io->SetDiskIOBufSize(sectorSize);
    bool ok = SaveThroughReads(record, stream, kChainSaveChunk);
    if (io && old > 0) io->SetDiskIOBufSize(old);
    return ok;
}

int CHFSFileInfo::SaveFile(FILE* stream) {
    return SaveWithSectorSize(this, GetDiskIO(), m_nDiskBufSize, stream);
}

// ---------------------------------------------------------------------------------
// exFAT
// ---------------------------------------------------------------------------------

int CFatFileInfo::ReadFile(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    if (want <= 0) return -1;
    CDiskIO* io = GetDiskIO();
    if (!io || !io->IsOpen() || !m_pExtent) return -1;
    // The spans are rebuilt from the chain on each call, so a change to the extent chain or the
    // reader's sector size takes effect with the next read.
    std::vector<Span> spans = ExfatSpans(m_pExtent, GetSize(), io->GetDiskIOBufSize());
    long long delivered = 0;
    int result = ReadSpans(io, spans, position, want, static_cast<unsigned char*>(buffer), false, delivered);
    if (result == SPAN_OK && delivered < want)
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "TmpExtent null warrning %s\n", GetFileNameA());
    return FinishRead(result == SPAN_NOT_COVERED ? -1 : result, delivered, count);
}

int CFatFileInfo::SaveFile(FILE* stream) {
    return SaveWithSectorSize(this, GetDiskIO(), m_nDiskBufSize, stream);
}

// ---------------------------------------------------------------------------------
// FAT12/16/32
// ---------------------------------------------------------------------------------

int CFatFileInfoEx::ReadFile(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    CDiskIO* io = GetDiskIO();
    if (want <= 0 || !HasExtents() || !io) return -1;
    std::vector<Span> spans;
    const size_t extentCount = GetExtentCount();
    for (size_t i = 0; i < extentCount; ++i) {
        const STFatExtent_ e = GetExtent(i);
        if (e.llOffset < 0 || e.llLength <= 0) break;   // a broken extent ends the list
        spans.push_back(Span{e.llOffset, e.llLength, false});
    }
    long long delivered = 0;
    // This reader stops at the end of one extent. With extents of 8192 and 4096 bytes, a read of
    // 8000 bytes at 4096 returns 4096, and the caller has to ask again at 8192.
    int result = ReadSpans(io, spans, position, want, static_cast<unsigned char*>(buffer), true, delivered);
    return FinishRead(result == SPAN_NOT_COVERED ? -1 : result, delivered, count);
}

int CFatFileInfoEx::SaveFile(FILE* stream) {
    // Output starts at the beginning of the stream, so one that can't seek is refused. The other
    // SaveFile methods write from the stream's current position.
    if (!stream || fseek(stream, 0, SEEK_SET) != 0) return false;
    return SaveThroughReads(this, stream, kFatSaveChunk);
}

// ---------------------------------------------------------------------------------
// APFS
// ---------------------------------------------------------------------------------

CAPFSFileInfo::~CAPFSFileInfo() = default;

void CAPFSFileInfo::SetCompressed(std::unique_ptr<decmpfs::CDecmpfsFile> content) {
    m_compressed.reset(content.release());
}

// Tries compressed content, then inline bytes, then extents. The extent walk needs the list in
// ascending logical order, because it takes a distance to the next extent for a hole. It returns 0
// with a smaller count if the extents end before the request does.
int CAPFSFileInfo::ReadFile(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    if (want <= 0) return -1;
    if (m_compressed) return ReadCompressed(*m_compressed, GetFileID(), buffer, want, position, count);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (!m_inline.empty()) {
        const long long have = static_cast<long long>(m_inline.size());
        if (position >= have) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Offset is too large.\n");
            return -1;
        }
        const long long n = std::min(want, have - position);
        memcpy(out, m_inline.data() + position, static_cast<size_t>(n));
        if (count) *count = static_cast<int>(n);
        return 0;
    }
    CDiskIO* io = GetDiskIO();
    const uint64_t block = m_nBlockSize;
    // The block size must be in range before the extent walk, which divides by it and sizes its
    // scratch buffer from it.
    if (m_ullFileExtId == 0 || m_extents.empty() || !io || block < 512 || block > kApfsMaxBlock) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "File is not ok.\n");
        return -1;
    }
    std::vector<unsigned char> scratch;
    long long delivered = 0;
    for (const APFSFile::FileExtent& ext : m_extents) {
        if (delivered >= want) break;
        const uint64_t len = ext.Length();
        uint64_t end = 0;
        if (len == 0 || __builtin_add_overflow(ext.logicalOffset, len, &end)) break;
        uint64_t at = static_cast<uint64_t>(position + delivered);
        if (at >= end) continue;
        // With position 4096, want 6000 and the next extent at 8192, 4096 zeros are written and
        // the remaining 1904 bytes come from the start of the extent.
        if (at < ext.logicalOffset) {
            // Holes are not kept as extents: the gap before this extent reads as zeros.
            const long long n = static_cast<long long>(
                std::min<uint64_t>(ext.logicalOffset - at, static_cast<uint64_t>(want - delivered)));
            memset(out + delivered, 0, static_cast<size_t>(n));
            delivered += n;
            at += static_cast<uint64_t>(n);
            if (delivered >= want) break;
        }
        const uint64_t d = at - ext.logicalOffset;
        uint64_t c = std::min<uint64_t>(static_cast<uint64_t>(want - delivered), len - d);
        // An extent at physical block 0 has no stored data, and its range reads as zeros.
        if (ext.physicalBlock == 0) {
            memset(out + delivered, 0, static_cast<size_t>(c));
            delivered += static_cast<long long>(c);
            continue;
        }
        uint64_t blockIndex = d / block;   // block of the extent that holds the byte
        uint64_t r = d % block;            // where in that block it lies
        while (c > 0) {
            // Rounds up to whole blocks. With 4096-byte blocks, d = 5000 and c = 10000, blockIndex
            // is 1 and r is 904; (904 + 10000 + 4095) / 4096 gives 3 blocks, or 12288 bytes, from
            // which 10000 are copied starting at 904.
            const uint64_t blocks = std::min<uint64_t>((r + c + block - 1) / block, kApfsBlocksPerRead);
            const uint64_t bytes = blocks * block;
            long long dev = 0;
            uint64_t phys = 0;
            if (__builtin_add_overflow(ext.physicalBlock, blockIndex, &phys) || !MulAdd(phys, block, 0, dev) ||
                bytes > INT_MAX)
                return -1;
            scratch.resize(static_cast<size_t>(bytes));
            int got = io->ReadEx(dev, scratch.data(), static_cast<unsigned>(bytes), static_cast<unsigned>(block));
            // A failure here fails the whole request, even if earlier extents were copied already.
            // Unlike the NTFS reader, this one doesn't report the part before it, and count stays
            // untouched.
            if (got != static_cast<long long>(bytes)) {
                TW_LOG(LOG_LEVEL_ERROR, kUnit, "file read fail! , block %llu, %llu bytes, got %d\n",
                       static_cast<unsigned long long>(phys), static_cast<unsigned long long>(bytes), got);
                return -1;
            }
            // Extents of an encrypted volume carry their crypto id; 0 is plain data.
            if (m_pDecryptor && ext.cryptoId != 0 &&
                !m_pDecryptor->DecryptBlocks(scratch.data(), blocks, m_nBlockSize, ext.cryptoId + blockIndex))
                return -1;
            const uint64_t n = std::min<uint64_t>(bytes - r, c);
            memcpy(out + delivered, scratch.data() + r, static_cast<size_t>(n));
            delivered += static_cast<long long>(n);
            c -= n;
            blockIndex += blocks;
            // Only the first group can begin inside a block; each later one starts on a block
            // boundary.
            r = 0;
        }
    }
    if (delivered <= 0) return -1;
    if (count) *count = static_cast<int>(delivered);
    return 0;
}
