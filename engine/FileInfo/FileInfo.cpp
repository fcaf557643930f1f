/*
 * Supplies the default behaviour and request clipping of file records, reads and saves carved
 * files, stores FAT extents and names compactly, and keeps the maps through which records are
 * found and destroyed. A read first passes CheckedRequest, which cuts it to the file's size, and
 * then goes to the device by absolute offset. A FAT record keeps its extents in two words whose
 * meaning depends on a mode, so they are changed through SetExtents and FreeExtents. The list
 * holds plain pointers: FreeObject destroys the records, while the list's destructor leaves them
 * alone.
 */
#include "FileInfo.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

#include "DiskIO.h"
#include "Logger.h"

namespace {

const char kUnit[] = "FileInfo";
const wchar_t kEmptyWide[] = L"";

// The carved-file save reads this much at a time.
constexpr long long kRawSaveChunk = 0x2800000;   // 40 MiB

}  // namespace

// ---------------------------------------------------------------------------------
// CFileInfo
// ---------------------------------------------------------------------------------

const wchar_t* CFileInfo::GetPathW() {
    return kEmptyWide;
}

const wchar_t* CFileInfo::GetFileNameW() {
    return kEmptyWide;
}

// Reports success but leaves count untouched. A caller that presets count to 0 can tell that
// nothing was read.
int CFileInfo::ReadFile(void*, int, long long, int*) {
    return 0;
}

int CFileInfo::SaveFile(FILE*) {
    return false;
}

// Returns how many bytes a read may deliver, or 0 if the request is unusable or starts at or past
// the end. With size 10000, position 9000 and length 4096 it gives 1000. The result never exceeds
// length, so it fits an int.
long long CFileInfo::CheckedRequest(const void* buffer, int length, long long position) {
    const long long size = GetSize();
    if (!buffer || length <= 0 || position < 0 || size <= 0 || position >= size) return 0;
    const long long rest = size - position;
    return rest < length ? rest : length;
}

// ---------------------------------------------------------------------------------
// CRawFileInfo: a carved file is one contiguous range from its start position.
// ---------------------------------------------------------------------------------

int CRawFileInfo::ReadFile(void* buffer, int length, long long position, int* count) {
    const long long want = CheckedRequest(buffer, length, position);
    CDiskIO* io = GetDiskIO();
    long long at = 0;
    if (want <= 0 || !io || m_llStartPos < 0 || __builtin_add_overflow(m_llStartPos, position, &at))
        return -1;
    int got = io->ReadEx(at, buffer, static_cast<unsigned>(want), 512);
    // Negative codes from the device reader go to the caller unchanged. A short read is a success
    // with the smaller count.
    if (got < 0) return got;
    if (got == 0) return -1;
    if (count) *count = got < want ? got : static_cast<int>(want);
    return 0;
}

int CRawFileInfo::SaveFile(FILE* stream) {
    CDiskIO* io = GetDiskIO();
    const long long size = GetSize();
    if (!stream || !io || size < 0 || m_llStartPos < 0) return false;
    // Positioned reads, so a carving that still reads the same device through Seek and
    // Read is never disturbed.
    const long long room = size < kRawSaveChunk ? size : kRawSaveChunk;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[room > 0 ? room : 1]);
    if (!buffer) return false;
    long long written = 0;
    while (written < size) {
        const long long rest = size - written;
        const long long n = rest < room ? rest : room;
        long long at = 0;
        if (__builtin_add_overflow(m_llStartPos, written, &at)) return false;
        int got = io->ReadEx(at, buffer.get(), static_cast<unsigned>(n), 512);
        // A short but positive read is written, and the loop continues behind it. What was written
        // before a failure stays in the stream.
        if (got <= 0) {
            // Nothing more to be had: the save is incomplete.
            TW_LOG(LOG_LEVEL_WARN, kUnit, "read at %lld gave %d; %lld of %lld bytes saved\n", at, got,
                   written, size);
            return false;
        }
        if (fwrite(buffer.get(), 1, static_cast<size_t>(got), stream) != static_cast<size_t>(got))
            return false;
        written += got;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// CFatFileInfoEx: the compact extent list and the name kept behind the record
// ---------------------------------------------------------------------------------

#if UINTPTR_MAX == UINT64_MAX
static_assert(sizeof(CFatFileInfoEx) <= 120, "a FAT record grew past one heap size class");
#endif

CFatFileInfoEx::~CFatFileInfoEx() {
    FreeExtents();
}

// A name short enough for the record's inline text is stored there, and a null name counts as
// empty. A longer one gets its room in the same allocation as the record, directly behind it, so
// it lives exactly as long as the record.
CFatFileInfoEx* CFatFileInfoEx::Create(const char* name) {
    const size_t length = name != nullptr ? strlen(name) : 0;
    if (length <= CCompactText::kInlineLength) {
        CFatFileInfoEx* file = new CFatFileInfoEx();
        file->SetFileNameA(name);
        return file;
    }
    // The extra byte is for the terminating zero, which the copy below includes.
    CFatFileInfoEx* file = new (NameRoom{length + 1}) CFatFileInfoEx();
    char* room = reinterpret_cast<char*>(file) + sizeof(CFatFileInfoEx);
    memcpy(room, name, length + 1);
    file->m_name.Refer(room);
    return file;
}

// m_ullWord is a pointer only in block mode; with one extent it is a length and must not be freed.
// Afterwards the record is in its empty state, so a second call does nothing.
void CFatFileInfoEx::FreeExtents() {
    if (ExtentMode() == kExtentBlock) free(reinterpret_cast<void*>(m_ullWord));
    SetExtentMode(kNoExtents);
    m_nWord = 0;
    m_ullWord = 0;
}

uint64_t CFatFileInfoEx::BlockCount() const {
    uint64_t count = 0;
    memcpy(&count, Block(), sizeof count);
    return count;
}

size_t CFatFileInfoEx::GetExtentCount() const {
    switch (ExtentMode()) {
    case kOneExtent:
        return 1;
    case kExtentBlock:
        return static_cast<size_t>(BlockCount());
    default:
        return 0;
    }
}

// An index out of range gives a default extent instead of an error.
STFatExtent_ CFatFileInfoEx::GetExtent(size_t i) const {
    STFatExtent_ extent;
    if (ExtentMode() == kOneExtent && i == 0) {
        // The sector number is widened before the multiplication: sector 10000000 lies at
        // 5120000000, which 32 bits can't hold.
        extent.llOffset = static_cast<int64_t>(uint64_t(m_nWord) * 512);
        extent.llLength = static_cast<int64_t>(m_ullWord);
    } else if (ExtentMode() == kExtentBlock && i < BlockCount()) {
        memcpy(&extent, Block() + kBlockHeader + i * sizeof extent, sizeof extent);
    }
    return extent;
}

std::vector<STFatExtent_> CFatFileInfoEx::GetExtents() const {
    std::vector<STFatExtent_> out(GetExtentCount());
    for (size_t i = 0; i < out.size(); ++i) out[i] = GetExtent(i);
    return out;
}

void CFatFileInfoEx::SetExtents(const STFatExtent_* extents, size_t count) {
    // The list may be this record's own.
    if (count == 1 && extents[0].llOffset >= 0 && extents[0].llOffset % 512 == 0 &&
        uint64_t(extents[0].llOffset) / 512 <= UINT32_MAX) {
        // Copied first, because FreeExtents may release the memory that extents points into.
        const STFatExtent_ one = extents[0];
        FreeExtents();
        m_nWord = static_cast<uint32_t>(uint64_t(one.llOffset) / 512);
        m_ullWord = static_cast<uint64_t>(one.llLength);
        SetExtentMode(kOneExtent);
        return;
    }
    if (count == 0) {
        FreeExtents();
        return;
    }
    // The new block is complete before the old one is freed. That allows for a source inside the
    // old block, and if the allocation fails the record keeps its list.
    unsigned char* block = static_cast<unsigned char*>(malloc(kBlockHeader + count * sizeof(STFatExtent_)));
    if (block == nullptr) throw std::bad_alloc();
    const uint64_t count64 = count;
    memcpy(block, &count64, sizeof count64);
    memcpy(block + kBlockHeader, extents, count * sizeof(STFatExtent_));
    FreeExtents();
    m_ullWord = reinterpret_cast<uint64_t>(block);
    SetExtentMode(kExtentBlock);
}

// Copies the whole list on each call, so a long list is better set at once with SetExtents. The
// second extent added moves the record from the inline form to a block.
void CFatFileInfoEx::AddExtent(const STFatExtent_& extent) {
    std::vector<STFatExtent_> extents = GetExtents();
    extents.push_back(extent);
    SetExtents(extents);
}

// ---------------------------------------------------------------------------------
// CFileInfoList
// ---------------------------------------------------------------------------------

void FreeFileContentExtents(_File_Content_Extent* first) {
    std::unordered_set<_File_Content_Extent*> seen;
    // All links are gathered before the first is deleted, so no pNext is read from freed memory
    // and a looping chain frees each link once. The more-follows flag is ignored here, so links
    // behind a stopped chain are freed too.
    for (_File_Content_Extent* link = first; link && seen.insert(link).second;)
        link = link->pNext;
    for (_File_Content_Extent* link : seen) delete link;
}

CFileInfoList::~CFileInfoList() {
    m_ids.clear();
    m_ptrs.clear();
}

// Returns true if the id was already taken. The earlier record then stays in the map and the new
// one is not stored, so it remains with the caller.
bool CFileInfoList::AddFile(IFileInfo* file, long long id) {
    return !m_ids.emplace(id, file).second;
}

IFileInfo* CFileInfoList::GetFile(long long id) const {
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

bool CFileInfoList::AddFileImp(IFileInfo* file, void* value) {
    return !m_ptrs.emplace(file, value).second;
}

// Null means that the record is absent or that null was stored for it.
void* CFileInfoList::GetFileImp(IFileInfo* file) const {
    auto it = m_ptrs.find(file);
    return it == m_ptrs.end() ? nullptr : it->second;
}

void CFileInfoList::FreeObject() {
    // A record may sit in both maps: each is destroyed once.
    std::unordered_set<IFileInfo*> records;
    for (auto& entry : m_ids) records.insert(entry.second);
    for (auto& entry : m_ptrs) records.insert(entry.first);
    m_ids.clear();
    m_ptrs.clear();
    for (IFileInfo* record : records) {
        // Records not derived from CFileInfo drop out of the maps but are not deleted here.
        CFileInfo* info = dynamic_cast<CFileInfo*>(record);
        if (!info) continue;
        // With m_bKeepExtents set, the chains outlive their records and someone else must free
        // them. FAT12/16/32 extents are not affected, as that record's destructor frees them.
        if (!m_bKeepExtents) {
            if (auto* hfs = dynamic_cast<CHFSFileInfo*>(info)) {
                FreeFileContentExtents(hfs->GetFileExtent());
                hfs->SetFileExtent(nullptr);
            } else if (auto* exfat = dynamic_cast<CFatFileInfo*>(info)) {
                FreeFileContentExtents(exfat->GetFileExtent());
                exfat->SetFileExtent(nullptr);
            }
        }
        delete info;
    }
}
