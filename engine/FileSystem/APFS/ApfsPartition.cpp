#include "FileSystem/APFS/ApfsPartition.h"

#include <climits>
#include <cstring>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "Logger.h"

namespace {

const char kUnit[] = "CAPFSPartition";
constexpr uint32_t kEntrySize = 128;

bool ReadAll(CDiskIO* io, uint64_t offset, std::vector<unsigned char>& out)
{
    if (offset > static_cast<uint64_t>(LLONG_MAX) || out.size() > UINT_MAX)
        return false;
    const int got = io->ReadEx(static_cast<long long>(offset), out.data(), static_cast<unsigned>(out.size()), 512);
    return got >= 0 && static_cast<size_t>(got) == out.size();
}

}  // namespace

bool CAPFSPartition::LoadDisk(CDiskIO* io, uint32_t sectorSize)
{
    m_header.clear();
    m_entries.clear();
    m_entryCount = 0;
    if (io == nullptr || !io->IsOpen())
        return false;
    io->SetDiskBaseOffset(0);
    m_sectorSize = sectorSize >= 512 && sectorSize <= 65536 && (sectorSize & (sectorSize - 1)) == 0 ? sectorSize : 512;
    m_header.assign(m_sectorSize, 0);
    if (!ReadAll(io, m_sectorSize, m_header) || memcmp(m_header.data(), "EFI PART", 8) != 0) {
        m_sectorSize = 4096;
        m_header.assign(m_sectorSize, 0);
        if (!ReadAll(io, m_sectorSize, m_header) || memcmp(m_header.data(), "EFI PART", 8) != 0) {
            TW_LOG(LOG_LEVEL_ERROR, kUnit, "No GPT header.\n");
            m_header.clear();
            return false;
        }
    }
    const unsigned char* h = m_header.data();
    const uint32_t revision = LE32(h + 8), headerSize = LE32(h + 12);
    const uint64_t entriesLba = LE64(h + 72);
    const uint32_t count = LE32(h + 80), entrySize = LE32(h + 84);
    if (revision != 0x00010000u || headerSize > m_sectorSize || entrySize != kEntrySize || count == 0 ||
        count > kMaxEntries) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "GPT header rejected: revision %08x size %u entries %u of %u bytes.\n",
               revision, headerSize, count, entrySize);
        m_header.clear();
        return false;
    }
    uint64_t bytes = static_cast<uint64_t>(count) * kEntrySize;
    bytes = (bytes + m_sectorSize - 1) / m_sectorSize * m_sectorSize;
    uint64_t offset = 0;
    if (__builtin_mul_overflow(entriesLba, static_cast<uint64_t>(m_sectorSize), &offset)) {
        m_header.clear();
        return false;
    }
    m_entries.assign(static_cast<size_t>(bytes), 0);
    if (!ReadAll(io, offset, m_entries)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "GPT entry array unreadable.\n");
        m_entries.clear();
        m_header.clear();
        return false;
    }
    m_entryCount = count;
    return true;
}

bool CAPFSPartition::Entry(uint32_t index, uint64_t* first, uint64_t* last) const
{
    if (index >= m_entryCount || static_cast<size_t>(index + 1) * kEntrySize > m_entries.size())
        return false;
    const unsigned char* e = m_entries.data() + static_cast<size_t>(index) * kEntrySize;
    *first = LE64(e + 32);
    *last = LE64(e + 40);
    static const unsigned char kZero[16] = {};
    return memcmp(e, kZero, 16) != 0 && *first != 0 && *last >= *first;
}

bool CAPFSPartition::GetPartitionOffset(uint32_t index, uint64_t* bytes) const
{
    uint64_t first = 0, last = 0;
    return bytes != nullptr && Entry(index, &first, &last) &&
           !__builtin_mul_overflow(first, static_cast<uint64_t>(m_sectorSize), bytes) &&
           *bytes <= static_cast<uint64_t>(LLONG_MAX);
}

bool CAPFSPartition::GetPartitionSize(uint32_t index, uint64_t* bytes) const
{
    uint64_t first = 0, last = 0;
    return bytes != nullptr && Entry(index, &first, &last) &&
           !__builtin_mul_overflow(last - first + 1, static_cast<uint64_t>(m_sectorSize), bytes) &&
           *bytes <= static_cast<uint64_t>(LLONG_MAX);
}
