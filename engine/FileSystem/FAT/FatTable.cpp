/*
 * Answers questions about a FAT's clusters without holding the table in memory. Load must succeed
 * first: it passes over the table once and sets a bit for each entry in use. InUse, FirstFree and
 * CountInUse work from those bits alone, while Entry reads the device through a few cached pages.
 * The CDiskIO given to Load is kept as a plain pointer and must outlive those reads.
 */
#include "FileSystem/FAT/FatTable.h"

#include <algorithm>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileSystem/FAT/FatReadCopies.h"
#include "Logger.h"

static const char* const kUnit = "CFatTable";

namespace {

// The one pass over the table reads this much at a time.
constexpr uint64_t kLoadPiece = 64 * 1024;

uint32_t ReadEntry(const unsigned char* at, unsigned entryBytes) {
    return entryBytes == 4 ? LE32(at) : LE16(at);
}

fatread::ReadFn ReaderOf(CDiskIO* io) {
    return [io](uint64_t offset, unsigned char* out, size_t bytes) -> long long {
        return io->ReadEx(static_cast<long long>(offset), out, static_cast<unsigned>(bytes), 512);
    };
}

}  // namespace

bool CFatTable::ValueInUse(uint32_t value, unsigned entryBytes) {
    // End-of-chain marks count as in use, the reserved values and the bad-cluster mark just below
    // them do not: 0x0FFFFFF8 is in use, 0x0FFFFFF7 is not.
    if (entryBytes == 4) return (value >= 2 && value <= 0x0FFFFFEFu) || (value >= 0x0FFFFFF8u && value <= 0x0FFFFFFFu);
    return !(value == 0 || value == 1 || (value >= 0xFFF0u && value <= 0xFFF7u));
}

void CFatTable::Clear() {
    m_pIo = nullptr;
    m_copies.clear();
    m_ullBytes = 0;
    m_nEntryBytes = 0;
    std::vector<uint64_t>().swap(m_inUse);
    std::vector<Page>().swap(m_pages);
    m_ullUses = 0;
}

// The bits are built in a local vector and the members set only at the end, so a failed load
// leaves the table empty. A size of 0 also fails, as nothing was read.
bool CFatTable::Load(CDiskIO* io, const std::vector<uint64_t>& copies, uint64_t bytes, unsigned entryBytes) {
    Clear();
    if (io == nullptr || copies.empty() || (entryBytes != 2 && entryBytes != 4)) return false;
    const fatread::ReadFn read = ReaderOf(io);
    bool any = false;
    const uint64_t entries = bytes / entryBytes;
    // Rounded up to whole words: 100 entries take two.
    std::vector<uint64_t> inUse(static_cast<size_t>((entries + 63) / 64), 0);
    std::vector<unsigned char> piece(static_cast<size_t>(std::min(bytes, kLoadPiece)));
    for (uint64_t done = 0; done < bytes;) {
        const unsigned want = static_cast<unsigned>(std::min<uint64_t>(bytes - done, piece.size()));
        const fatread::Outcome got = fatread::ReadFromCopies(read, copies, done, piece.data(), want);
        if (got != fatread::READ_WHOLE)
            TW_LOG(LOG_LEVEL_WARN, kUnit, "FAT bytes %llu to %llu unreadable in every copy%s\n",
                   static_cast<unsigned long long>(done), static_cast<unsigned long long>(done + want),
                   got == fatread::READ_DAMAGED ? " in part" : "");
        any = any || got != fatread::READ_NOTHING;
        // Pieces hold whole entries: their size and the table's start are even.
        const uint64_t first = done / entryBytes;
        for (unsigned at = 0; at + entryBytes <= want; at += entryBytes) {
            const uint64_t n = first + at / entryBytes;
            if (n < entries && ValueInUse(ReadEntry(piece.data() + at, entryBytes), entryBytes))
                inUse[static_cast<size_t>(n / 64)] |= uint64_t(1) << (n % 64);
        }
        done += want;
    }
    if (!any) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "no copy of the FAT can be read\n");
        return false;
    }
    m_pIo = io;
    m_copies = copies;
    m_ullBytes = bytes;
    m_nEntryBytes = entryBytes;
    m_inUse.swap(inUse);
    m_pages.resize(kPages);
    return true;
}

// Returns the cached page or reads it over the one used longest ago. The index must lie inside the
// table, which Entry checks. The pointer holds only until the next call, which may reuse the page.
const CFatTable::Page* CFatTable::PageFor(uint64_t index) const {
    Page* victim = nullptr;
    for (Page& page : m_pages) {
        if (page.index == index) {
            page.lastUse = ++m_ullUses;
            return &page;
        }
        if (victim == nullptr || page.lastUse < victim->lastUse) victim = &page;
    }
    if (victim == nullptr) return nullptr;
    const uint64_t offset = index * kPageBytes;
    const unsigned want = static_cast<unsigned>(std::min<uint64_t>(kPageBytes, m_ullBytes - offset));
    victim->bytes.resize(kPageBytes);
    // Marked as holding nothing before the read overwrites it, so that a failed read is not later
    // found under the old index.
    victim->index = UINT64_MAX;
    if (fatread::ReadFromCopies(ReaderOf(m_pIo), m_copies, offset, victim->bytes.data(), want) ==
        fatread::READ_NOTHING) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "FAT page at %llu unreadable\n", static_cast<unsigned long long>(offset));
        return nullptr;
    }
    victim->index = index;
    victim->lastUse = ++m_ullUses;
    return victim;
}

uint32_t CFatTable::Entry(uint32_t cluster, uint32_t beyond) const {
    // Widened to 64 bits before multiplying. Cluster 5000 with 4-byte entries is byte 20000, which
    // is page 4, byte 3616. Pages are a multiple of the entry size, so an entry never straddles
    // two.
    const uint64_t at = uint64_t(cluster) * m_nEntryBytes;
    if (m_nEntryBytes == 0 || at + m_nEntryBytes > m_ullBytes) return beyond;
    const Page* page = PageFor(at / kPageBytes);
    if (page == nullptr) return beyond;
    return ReadEntry(page->bytes.data() + at % kPageBytes, m_nEntryBytes);
}

bool CFatTable::InUse(uint32_t cluster, bool beyond) const {
    if (cluster >= Entries()) return beyond;
    return (m_inUse[cluster / 64] >> (cluster % 64)) & 1;
}

uint32_t CFatTable::FirstFree(uint32_t first, uint32_t end) const {
    const uint64_t entries = Entries();
    const uint64_t stop = std::min<uint64_t>(end, entries);
    uint64_t c = first;
    while (c < stop) {
        // Whole words of clusters in use are passed at once.
        const uint64_t word = m_inUse[static_cast<size_t>(c / 64)] | ((uint64_t(1) << (c % 64)) - 1);
        if (word != UINT64_MAX) {
            // The bits below `c` were set above so they cannot be found. Starting at cluster 70
            // with bit 9 of word 1 clear, the result is 64 + 9 = 73.
            const uint64_t found = c / 64 * 64 + static_cast<uint64_t>(__builtin_ctzll(~word));
            return found < stop ? static_cast<uint32_t>(found) : end;
        }
        c = (c / 64 + 1) * 64;
    }
    return end;
}

uint64_t CFatTable::CountInUse(uint32_t end) const {
    const uint64_t entries = Entries();
    const uint64_t stop = std::min<uint64_t>(end, entries);
    uint64_t count = 0;
    for (uint64_t w = 0; w * 64 < stop; ++w) {
        uint64_t word = m_inUse[static_cast<size_t>(w)];
        // The last word is cut to the clusters below `stop`. A full word skips this, as a shift by
        // 64 is undefined.
        if (stop - w * 64 < 64) word &= (uint64_t(1) << (stop - w * 64)) - 1;
        count += static_cast<uint64_t>(__builtin_popcountll(word));
    }
    if (end > entries) count += end - entries;
    return count;
}
