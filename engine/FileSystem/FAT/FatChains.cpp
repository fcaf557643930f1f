// FAT entries and cluster chains: cluster use, following a chain into byte extents,
// guessing the clusters of a deleted file, the content test of a cluster against a
// name's extension, and the repair of a FAT32 start cluster that lost its high word.
#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileSystem/FAT/CFatFileSystem.h"
#include "FileSystem/FAT/FatReadCopies.h"
#include "Logger.h"
#include "RawRecover/RawParser.h"
#include "std_lib/std_string.h"

static const char* const kUnit = "CFatFileSystem.cpp";

namespace {

const uint32_t kFat32MaxData = 0x0FFFFFEDu;   // largest (cluster - 2) of a FAT32 data cluster
const uint32_t kFat16MaxData = 0xFFEDu;
const uint32_t kFat16MaxStart = 65517u;

}  // namespace

bool CFatFileSystem::IsDataCluster(uint32_t cluster) const
{
    if (cluster < 2) return false;
    const uint32_t limit = m_nFatType == FAT_TYPE_32 ? kFat32MaxData : kFat16MaxData;
    return cluster - 2 <= limit && cluster < m_nClusterEnd;
}

uint32_t CFatFileSystem::GetNextClusterNum(uint32_t cluster, const CFatTable& fat) const
{
    // A cluster past the table reads as the end of a chain.
    if (m_nFatType == FAT_TYPE_32) return fat.Entry(cluster, 0x0FFFFFFFu);
    if (m_nFatType == FAT_TYPE_16) return fat.Entry(cluster, 0xFFFFu);
    return 0;
}

void CFatFileSystem::FillToFat(uint32_t cluster, uint32_t value, std::vector<unsigned char>& fat) const
{
    if (m_nFatType == FAT_TYPE_32) {
        const uint64_t at = uint64_t(cluster) * 4;
        if (at + 4 > fat.size()) return;
        for (int i = 0; i < 4; ++i) fat[at + i] = static_cast<unsigned char>(value >> (8 * i));
    } else if (m_nFatType == FAT_TYPE_16) {
        const uint64_t at = uint64_t(cluster) * 2;
        if (at + 2 > fat.size()) return;
        fat[at] = static_cast<unsigned char>(value);
        fat[at + 1] = static_cast<unsigned char>(value >> 8);
    }
}

bool CFatFileSystem::IsUsedOrGuessed(uint32_t cluster) const
{
    return IsClusertNumUsed(cluster, m_fat) || (cluster < m_guessed.size() && m_guessed[cluster]);
}

void CFatFileSystem::MarkGuessed(uint32_t cluster)
{
    if (cluster < m_guessed.size()) m_guessed[cluster] = true;
}

bool CFatFileSystem::IsClusertNumUsed(uint32_t cluster, const CFatTable& fat) const
{
    if (m_nFatType == FAT_TYPE_NONE) return false;
    // A cluster past the table reads as the end of a chain, which is in use.
    return fat.InUse(cluster, true);
}

uint32_t CFatFileSystem::GetNextUnusedClusterNum(uint32_t first, const CFatTable& fat) const
{
    if (m_nFatType == FAT_TYPE_NONE) return std::max<uint32_t>(first, 2) < m_nClusterEnd ? std::max<uint32_t>(first, 2) : EndOfChain();
    const uint32_t found = fat.FirstFree(std::max<uint32_t>(first, 2), m_nClusterEnd);
    return found < m_nClusterEnd ? found : EndOfChain();
}

uint32_t CFatFileSystem::ClusterFromOffset(uint64_t offset) const
{
    if (m_nClusterSize == 0 || offset < m_ullDataStart) return 0;
    return static_cast<uint32_t>((offset - m_ullDataStart) / m_nClusterSize + 2);
}

uint64_t CFatFileSystem::OffetFromClusterNum(uint32_t cluster) const
{
    if (cluster < 2) return m_ullDataStart;
    return uint64_t(cluster - 2) * m_nClusterSize + m_ullDataStart;
}

bool CFatFileSystem::IsOffsetUsed(uint64_t offset, const CFatTable& fat) const
{
    if (m_nFatType == FAT_TYPE_NONE) return false;
    if (offset >= m_ullVolumeSize || offset < m_ullDataStart) return true;
    return IsClusertNumUsed(ClusterFromOffset(offset), fat);
}

bool CFatFileSystem::CheckEntry(const unsigned char* entry) const
{
    return LE16(entry + FAT_SE_CLUSTER_HI) <= m_nClusterEndHigh;
}

uint64_t CFatFileSystem::GetUsedSize() const
{
    if (m_nFatType == FAT_TYPE_NONE) return 0;
    return m_fat.CountInUse(m_nClusterEnd) * m_nClusterSize;
}

bool CFatFileSystem::GetExtentsFromClusterNum(uint32_t start, std::vector<STFatExtent_>& extents, uint64_t size,
                                              bool followChain)
{
    const uint32_t limit = m_nFatType == FAT_TYPE_32 ? 0x0FFFFFEDu : kFat16MaxStart;
    if (m_nFatType == FAT_TYPE_NONE || m_nClusterSize == 0 || start < 2 || start - 2 > limit) return false;
    const uint64_t cs = m_nClusterSize;

    if (followChain) {
        // Runs of consecutive clusters become one extent each. A chain that comes back to
        // a cluster of an earlier run ends there.
        std::map<uint32_t, uint32_t> runs;   // first cluster -> last cluster
        uint64_t remaining = size;
        uint32_t c = start;
        for (;;) {
            if (c >= m_nClusterEnd) break;
            uint32_t last = c;
            uint64_t length = cs;
            while ((size == 0 || length < remaining) && last + 1 < m_nClusterEnd &&
                   GetNextClusterNum(last, m_fat) == last + 1) {
                ++last;
                length += cs;
            }
            if (size != 0) length = std::min(length, remaining);
            const uint64_t offset = m_ullDataStart + uint64_t(c - 2) * cs;
            if (offset + length > m_ullVolumeSize) break;
            extents.push_back(STFatExtent_{static_cast<int64_t>(offset), static_cast<int64_t>(length)});
            runs[c] = last;
            if (size != 0) {
                remaining -= length;
                if (remaining == 0) break;
            }
            const uint32_t next = GetNextClusterNum(last, m_fat);
            if (!IsDataCluster(next)) break;
            auto after = runs.upper_bound(next);
            if (after != runs.begin() && std::prev(after)->second >= next) {
                TW_LOG(LOG_LEVEL_WARN, kUnit, "Cluster chain from %u returns to cluster %u\n", start, next);
                break;
            }
            c = next;
        }
        return true;
    }

    // A deleted file: its chain is gone, so its clusters are guessed.
    const uint64_t want = size == 0 ? cs : size;
    if (start >= m_nClusterEnd) return true;
    if (IsClusertNumUsed(start, m_fat)) {
        const uint64_t offset = m_ullDataStart + uint64_t(start - 2) * cs;
        extents.push_back(STFatExtent_{static_cast<int64_t>(offset), static_cast<int64_t>(want)});
        return true;
    }
    // The start cluster and then the next free clusters, until the size is covered.
    uint64_t remaining = want;
    uint32_t c = start;
    uint32_t prev = 0;
    while (remaining > 0) {
        const uint64_t offset = m_ullDataStart + uint64_t(c - 2) * cs;
        if (!extents.empty() && prev + 1 == c) {
            extents.back().llLength += static_cast<int64_t>(cs);
        } else {
            extents.push_back(STFatExtent_{static_cast<int64_t>(offset), static_cast<int64_t>(cs)});
        }
        MarkGuessed(c);
        prev = c;
        remaining = remaining > cs ? remaining - cs : 0;
        if (remaining == 0) break;
        const uint32_t next = GetNextUnusedClusterNum(c + 1, m_fat);
        if (next == EndOfChain() || next >= m_nClusterEnd) {
            extents.back().llLength += static_cast<int64_t>(remaining);
            break;
        }
        c = next;
    }
    return true;
}

int CFatFileSystem::ReadData(unsigned char* buffer, const std::vector<STFatExtent_>& extents)
{
    for (const STFatExtent_& x : extents)
        if (x.llOffset < 0 || x.llLength <= 0 || uint64_t(x.llOffset) + uint64_t(x.llLength) > m_ullVolumeSize) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Read error\n");
            return -1;
        }
    const fatread::ReadFn read = [this](uint64_t offset, unsigned char* out, size_t bytes) -> long long {
        return m_pDiskIO->ReadEx(static_cast<long long>(offset), out, static_cast<unsigned>(bytes), 512);
    };
    const uint64_t cs = m_nClusterSize != 0 ? m_nClusterSize : 512;
    bool damaged = false;
    uint64_t at = 0;
    for (const STFatExtent_& x : extents) {
        uint64_t done = 0;
        while (done < uint64_t(x.llLength)) {
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(uint64_t(x.llLength) - done, 16u << 20));
            const uint64_t from = uint64_t(x.llOffset) + done;
            if (fatread::ReadOnce(read, from, buffer + at, piece) != fatread::READ_WHOLE) {
                // Cluster by cluster, so that an unreadable spot costs only its own
                // clusters; what cannot be read stays zeros, which hold no entry.
                damaged = true;
                for (size_t c = 0; c < piece; c += cs) {
                    const size_t n = static_cast<size_t>(std::min<uint64_t>(cs, piece - c));
                    if (fatread::ReadOnce(read, from + c, buffer + at + c, n) != fatread::READ_WHOLE)
                        TW_LOG(LOG_LEVEL_WARN, kUnit, "Folder bytes at %llu unreadable\n",
                               static_cast<unsigned long long>(from + c));
                }
            }
            done += piece;
            at += piece;
        }
    }
    return damaged ? 1 : 0;
}

std::string CFatFileSystem::GetNameExtension(const std::string& name)
{
    std::vector<std::string> parts;
    STD_SplitA(name, ".", parts);
    return parts.size() < 2 ? std::string() : parts.back();
}

bool CFatFileSystem::CheckFileType(const std::string& name, ENFileType type)
{
    std::string ext = GetNameExtension(name);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const int t = static_cast<int>(type);
    auto in = [t](std::initializer_list<int> list) { return std::find(list.begin(), list.end(), t) != list.end(); };
    if (ext.empty()) return true;
    if (ext == "jpg" || ext == "png" || ext == "bmp") return in({1, 3, 4});
    if (ext == "pptx" || ext == "ppt") return in({40, 41});
    if (ext == "doc" || ext == "docx") return in({40, 41, 44, 45});
    if (ext == "xls" || ext == "xlsx") return in({40, 41, 42, 43});
    if (ext == "mp4") return in({20, 30, 31});
    if (ext == "pdf") return in({46});
    if (ext == "xmind") return in({41});
    if (ext == "txt" || ext == "csv") return in({70});
    return true;
}

ENFileType CFatFileSystem::SectorType(const unsigned char* sector, size_t length)
{
    int found = 0;
    const ENFileType type = CIRawParser::MacthFileHeader(sector, static_cast<int>(length), &found);
    // A sector that starts with a zero byte passes the text test, but no text starts so:
    // an empty sector holds nothing.
    if (type == FILE_TYPE_TEXT && length != 0 && sector[0] == 0) return FILE_TYPE_NONE;
    return type;
}

bool CFatFileSystem::CheckFileHeader(uint64_t offset, const std::string& name, bool isDir)
{
    if (!m_bFullScan || offset > m_ullFullScanPos) {
        unsigned char sector[512];
        if (offset + sizeof sector > m_ullVolumeSize ||
            m_pDiskIO->ReadEx(static_cast<long long>(offset), sector, sizeof sector, 512) != int(sizeof sector))
            return false;
        if (isDir)
            return FatGetEntryType(sector, 512) == FAT_ENTRY_DOT && FatGetEntryType(sector + 32, 480) == FAT_ENTRY_DOTDOT;
        return CheckFileType(name, SectorType(sector, sizeof sector));
    }
    if (isDir) return m_mapFolderClusters.count(offset) != 0;
    // A sector without a signature answers as it does when read directly: a name whose
    // extension asks for no particular format passes.
    auto it = m_mapSignatures.find(offset);
    return CheckFileType(name, it != m_mapSignatures.end() ? it->second : FILE_TYPE_NONE);
}

bool CFatFileSystem::GetFat32StartCluster(const std::string& name, CFatFileInfoEx* file)
{
    const uint32_t s = file->GetStartClusterNum();
    if (!file->HasDeleteFlag() || s > 0xFFFF) return file->HasDeleteFlag();
    const bool isDir = file->IsDir();
    std::vector<uint32_t> candidates;
    for (uint32_t i = 0; i <= m_nClusterEndHigh; ++i) {
        const uint32_t c = (i << 16) | s;
        if (c >= m_nClusterEnd) break;
        if (c >= 2) candidates.push_back(c);
    }
    uint32_t taken = 0;
    bool haveRemembered = false, takeNext = false;
    uint32_t remembered = 0;
    for (uint32_t c : candidates) {
        if (IsClusertNumUsed(c, m_fat) || !CheckFileHeader(OffetFromClusterNum(c), name, isDir)) continue;
        if (takeNext || !IsUsedOrGuessed(c)) {
            taken = c;
            break;
        }
        if (!haveRemembered) {
            remembered = c;
            haveRemembered = true;
            takeNext = true;
        }
    }
    if (taken == 0 && haveRemembered) taken = remembered;
    if (taken == 0) {
        for (uint32_t c : candidates) {
            if (IsClusertNumUsed(c, m_fat) && CheckFileHeader(OffetFromClusterNum(c), name, isDir)) {
                taken = c;
                break;
            }
        }
    }
    if (taken == 0) return false;
    file->SetStartClusterNum(taken);
    return true;
}
