// The GPT of a disk that holds an APFS physical store: where partition entry N lies, so
// that a store named by the system ("disk0s2") can be read through its whole disk.
#ifndef TARNWELL_APFSPARTITION_H
#define TARNWELL_APFSPARTITION_H

#include <cstdint>
#include <vector>

class CDiskIO;

class CAPFSPartition {
public:
    // Entry arrays longer than this are not read: a header asking for more is damaged.
    static constexpr uint32_t kMaxEntries = 4096;

    CAPFSPartition() = default;
    virtual ~CAPFSPartition() = default;

    // Reads the header and the entry array from the reader (whose base offset is reset
    // to 0). sectorSize is the device's logical block size (0: 512); a header that is
    // not found there is looked for at 4,096 with 4,096-byte sectors.
    bool LoadDisk(CDiskIO* io, uint32_t sectorSize);
    // The byte offset and size of entry index (0-based); false for an index not below
    // the entry count, an empty entry, or one whose sectors overflow.
    bool GetPartitionOffset(uint32_t index, uint64_t* bytes) const;
    bool GetPartitionSize(uint32_t index, uint64_t* bytes) const;
    uint32_t GetEntryCount() const { return m_entryCount; }
    uint32_t GetSectorSize() const { return m_sectorSize; }

private:
    bool Entry(uint32_t index, uint64_t* first, uint64_t* last) const;

    std::vector<unsigned char> m_header;
    std::vector<unsigned char> m_entries;
    uint32_t m_sectorSize = 0;
    uint32_t m_entryCount = 0;
};

#endif
