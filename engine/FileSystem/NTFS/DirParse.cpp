/*
 * Turns raw NTFS index entries into a flat list of files. An INDX block is repaired, its entry
 * range worked out and clamped, and the entries walked; the taken set lets several blocks of one
 * directory share a record of what was already seen. The tree listing keeps a queue of folder
 * references, parses each folder's MFT record, sends subfolders back to the queue and gives the
 * other entries to the caller.
 */
#include "FileSystem/NTFS/DirParse.h"

#include <deque>
#include <memory>

#include "ByteOrder.h"
#include "FileSystem/NTFS/MFTItem.h"
#include "FileSystem/NTFS/NtfsComFun.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Logger.h"

namespace {

const char* const kUnit = "CDirParse.cpp";
constexpr uint16_t kLastEntry = 2;
constexpr uint8_t kDosNamespace = 2;
// Folders entered by one tree listing.
constexpr size_t kMaxListedFolders = 1u << 20;

}  // namespace

void NtfsWalkIndexEntries(const unsigned char* data, size_t start, size_t limit, const std::string& path,
                          const std::list<std::string>& names, std::set<uint64_t>& taken, NtfsIndexList& out) {
    size_t at = start;
    while (data != nullptr && at < limit && limit - at >= kNtfsMinIndexEntry) {
        const unsigned char* entry = data + at;
        const uint64_t reference = LE64(entry);
        const uint16_t length = LE16(entry + 0x08);
        const uint16_t flags = LE16(entry + 0x0C);
        const uint64_t parent = LE64(entry + 0x10);
        const unsigned nameLength = entry[0x50];
        // These tests keep the step forward inside the range. A short closing entry of 16 bytes
        // passes them when the bytes at 0x50 and 0x10 are not zero, and is then stopped by the
        // size test below.
        if (length == 0 || length % 8 != 0 || length > limit - at || nameLength == 0 || parent == 0) break;
        // The name must lie inside its own entry: 10 characters need 0x52 + 20 = 102 bytes, so a
        // length of 104 fits and 96 does not.
        const bool fits = kNtfsMinIndexEntry + 2u * nameLength <= length;
        // The insert stands last so that a skipped DOS name does not mark its reference, and the
        // long name of the same file can still be listed.
        if (reference != 0 && entry[0x51] != kDosNamespace && fits && taken.insert(reference).second) {
            STNtfsIndexFileInfo_ info;
            info.ullFileRef = reference;
            info.strName = NtfsUtf16ToUtf8(entry + 0x52, length - 0x52, nameLength);
            info.bDir = (LE32(entry + 0x48) & kNtfsDirFlag) != 0;
            info.strPath = path;
            bool wanted = names.empty();
            for (const std::string& n : names)
                if (n == info.strName) wanted = true;
            if (wanted && !info.strName.empty()) out.push_back(std::move(info));
        }
        if (flags == kLastEntry) break;
        at += length;
    }
}

bool NtfsWalkIndexBlock(unsigned char* block, size_t blockSize, const std::string& path,
                        const std::list<std::string>& names, std::set<uint64_t>& taken, NtfsIndexList& out) {
    if (block == nullptr || blockSize < 0x28 || LE32(block) != kNtfsSigIndx) return false;
    // The repair must come before the walk, since an entry may lie across a sector end, where NTFS
    // keeps check bytes in place of data.
    NtfsFixupBlock(block, blockSize);
    // Both offsets count from 0x18, where the index header begins: a stored 0x28 gives 0x40. The
    // sums are 64-bit, so large stored values cannot wrap.
    const uint64_t first = 0x18ull + LE32(block + 0x18);
    const uint64_t end = std::min<uint64_t>(0x18ull + LE32(block + 0x20), blockSize);
    if (first >= end) return true;
    NtfsWalkIndexEntries(block, static_cast<size_t>(first), static_cast<size_t>(end), path, names, taken, out);
    return true;
}

bool CDirParse::GetDirList(long long reference, NtfsIndexList& out) {
    if (m_pOwner == nullptr) return true;
    std::deque<uint64_t> queue{static_cast<uint64_t>(reference)};
    std::set<uint64_t> entered;
    const std::list<std::string> noFilter;
    while (!queue.empty()) {
        const uint64_t number = NtfsRecordNumber(queue.front());
        queue.pop_front();
        // The set holds record numbers without the sequence part. Past the limit the queue is
        // drained without reading more folders.
        if (!entered.insert(number).second || entered.size() > kMaxListedFolders) continue;
        std::vector<unsigned char> bytes;
        if (m_pOwner->ReadMftRecordDataByNum(number, bytes) != 0) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Read mft failed\n");
            continue;
        }
        CMFTItem parser(m_pOwner);
        parser.SetMftRecordSize(m_pOwner->GetMftRecordSize());
        std::unique_ptr<CNtfsFileInfo> folder(parser.Parse(bytes.data()));
        if (!folder || !folder->IsDir()) continue;
        NtfsIndexList listed;
        parser.GetIndexFileList(listed, noFilter);
        for (STNtfsIndexFileInfo_& entry : listed) {
            if (entry.bDir)
                queue.push_back(entry.ullFileRef);
            else
                out.push_back(std::move(entry));
        }
    }
    return true;
}
