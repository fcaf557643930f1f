// A set of byte offsets on the volume (the clusters of the folders a scan has walked).
// An open table of bare 64-bit keys, kept at most half full: about 16 bytes per offset,
// where a tree set spends 48 on each, and one probe or two for the full scan's question
// per cluster of the volume.
#ifndef TARNWELL_FATOFFSETSET_H
#define TARNWELL_FATOFFSETSET_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CFatOffsetSet {
public:
    // Adds the offset: false when it was already there.
    bool Insert(uint64_t offset);
    bool Contains(uint64_t offset) const;
    size_t Size() const { return m_nCount + (m_bHasEmptyKey ? 1 : 0); }
    // Empties the set and gives its memory back.
    void Clear();

private:
    // No offset on a volume is this large, so it marks an empty slot.
    static constexpr uint64_t kEmpty = UINT64_MAX;
    size_t Slot(uint64_t offset) const;
    void Grow();

    std::vector<uint64_t> m_slots;
    size_t m_nCount = 0;
    bool m_bHasEmptyKey = false;   // the one key that cannot sit in a slot
};

#endif
