// The scanner base's index of the files it holds, for telling duplicates apart: two
// records are one file when name, size and position on the disk agree. The records
// themselves are the keys, so the index adds one slot of eight bytes per file (an open
// table kept at most three quarters full) and nothing else; the comparison is exact.
#ifndef TARNWELL_FOUNDFILETABLE_H
#define TARNWELL_FOUNDFILETABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>

class CFileInfo;

class CFoundFileTable {
public:
    CFoundFileTable() = default;
    CFoundFileTable(const CFoundFileTable&) = delete;
    CFoundFileTable& operator=(const CFoundFileTable&) = delete;

    // The held record with the same name, size and position, or null.
    CFileInfo* Find(CFileInfo* file) const;
    // Adds the record; when one with the same name, size and position is held already,
    // it takes that one's place and the one replaced is returned (else null).
    CFileInfo* Insert(CFileInfo* file);
    // Forgets the record (the very pointer); false when it is not held.
    bool Remove(CFileInfo* file);
    size_t Size() const { return m_nCount; }
    bool Empty() const { return m_nCount == 0; }
    // Forgets every record (the records are not freed).
    void Clear();

    // Calls f(record) for every held record, in no particular order. f must not change
    // the table.
    template <typename F>
    void ForEach(F f) const {
        for (size_t i = 0; i < m_nCapacity; ++i)
            if (m_slots[i] != 0) f(Record(m_slots[i]));
    }

    // The hash of a record's name, size and position.
    static uint64_t Hash(CFileInfo* file);
    static bool Same(CFileInfo* a, CFileInfo* b);

private:
    // Slots hold plain record addresses (0 when empty): the records stay reachable for
    // leak checkers, and nothing depends on how many bits an address uses.
    static CFileInfo* Record(uintptr_t slot) { return reinterpret_cast<CFileInfo*>(slot); }
    // The slot that holds an equal record, or the empty slot where it would go.
    size_t Probe(CFileInfo* file, uint64_t hash) const;
    void Grow();

    std::unique_ptr<uintptr_t[]> m_slots;
    size_t m_nCapacity = 0;
    size_t m_nCount = 0;
};

#endif
