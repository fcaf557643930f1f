// The first FAT of a FAT16/FAT32 volume as the scanner reads it. Holding the whole table
// would cost four bytes per cluster; instead one bit per cluster says whether the
// cluster is in use (what the scan asks most, and across the whole volume), and the
// entries themselves, needed only to follow chains, come through a small cache of
// pages read from the device. Where the first copy of the table cannot be read, the
// next copy serves; what no copy delivers reads as free (zero) entries.
#ifndef TARNWELL_FATTABLE_H
#define TARNWELL_FATTABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CDiskIO;

class CFatTable {
public:
    CFatTable() = default;
    CFatTable(const CFatTable&) = delete;
    CFatTable& operator=(const CFatTable&) = delete;

    // Reads the table of `bytes` bytes once through, for the bits of use; `copies` are the
    // byte offsets of its copies, the first one preferred. false (and an empty table)
    // only when no copy of any part could be read. entryBytes is 4 (FAT32) or 2.
    bool Load(CDiskIO* io, const std::vector<uint64_t>& copies, uint64_t bytes, unsigned entryBytes);
    void Clear();
    bool Empty() const { return m_ullBytes == 0; }
    // The table's size in bytes.
    uint64_t Size() const { return m_ullBytes; }
    // The number of entries the table holds.
    uint64_t Entries() const { return m_nEntryBytes != 0 ? m_ullBytes / m_nEntryBytes : 0; }

    // The entry of a cluster; `beyond` for a cluster past the table, and also when the
    // page that holds it cannot be read any more from any copy.
    uint32_t Entry(uint32_t cluster, uint32_t beyond) const;
    // Whether the cluster's entry marks it in use; `beyond` for a cluster past the table.
    bool InUse(uint32_t cluster, bool beyond) const;
    // The first cluster in [first, end) whose entry marks it free, or end.
    uint32_t FirstFree(uint32_t first, uint32_t end) const;
    // Clusters below `end` in use (those past the table count as in use).
    uint64_t CountInUse(uint32_t end) const;

    // Whether an entry value marks its cluster in use.
    static bool ValueInUse(uint32_t value, unsigned entryBytes);

private:
    static constexpr size_t kPageBytes = 4096;
    static constexpr size_t kPages = 8;
    struct Page {
        uint64_t index = UINT64_MAX;
        uint64_t lastUse = 0;
        std::vector<unsigned char> bytes;
    };
    const Page* PageFor(uint64_t index) const;

    CDiskIO* m_pIo = nullptr;
    std::vector<uint64_t> m_copies;
    uint64_t m_ullBytes = 0;
    unsigned m_nEntryBytes = 0;
    std::vector<uint64_t> m_inUse;   // one bit per entry
    mutable std::vector<Page> m_pages;
    mutable uint64_t m_ullUses = 0;
};

#endif
