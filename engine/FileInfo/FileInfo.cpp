#include "FileInfo.h"

#include <climits>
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

int CFileInfo::ReadFile(void*, int, long long, int*) {
    return 0;
}

int CFileInfo::SaveFile(FILE*) {
    return false;
}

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
// CFileInfoList
// ---------------------------------------------------------------------------------

void FreeFileContentExtents(_File_Content_Extent* first) {
    std::unordered_set<_File_Content_Extent*> seen;
    for (_File_Content_Extent* link = first; link && seen.insert(link).second;)
        link = link->pNext;
    for (_File_Content_Extent* link : seen) delete link;
}

CFileInfoList::~CFileInfoList() {
    m_ids.clear();
    m_ptrs.clear();
}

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
        CFileInfo* info = dynamic_cast<CFileInfo*>(record);
        if (!info) continue;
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
