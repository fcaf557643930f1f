/*
 * Hashes each offset to a slot and probes onward until it meets the key or an empty slot. Insert
 * grows the table before it probes, and the value that marks empty slots is kept as a flag
 * instead.
 */
#include "FileSystem/FAT/FatOffsetSet.h"

namespace {

uint64_t Mix(uint64_t v)
{
    // Slot uses only the low bits, which are zero in cluster-aligned offsets, so the high bits are
    // folded down.
    v ^= v >> 33;
    v *= 0xFF51AFD7ED558CCDull;
    v ^= v >> 33;
    return v;
}

}  // namespace

size_t CFatOffsetSet::Slot(uint64_t offset) const
{
    // The mask needs a power of two as table size, which 64 and doubling give.
    const size_t mask = m_slots.size() - 1;
    for (size_t i = static_cast<size_t>(Mix(offset)) & mask;; i = (i + 1) & mask)
        if (m_slots[i] == offset || m_slots[i] == kEmpty) return i;
}

void CFatOffsetSet::Grow()
{
    std::vector<uint64_t> old(m_slots.empty() ? 64 : m_slots.size() * 2, kEmpty);
    old.swap(m_slots);
    for (uint64_t key : old)
        if (key != kEmpty) m_slots[Slot(key)] = key;
}

bool CFatOffsetSet::Insert(uint64_t offset)
{
    if (offset == kEmpty) {
        const bool added = !m_bHasEmptyKey;
        m_bHasEmptyKey = true;
        return added;
    }
    // Growing at half full keeps empty slots in the table, without which Slot would never stop.
    // With 64 slots the 33rd key doubles it.
    if ((m_nCount + 1) * 2 > m_slots.size()) Grow();
    const size_t i = Slot(offset);
    if (m_slots[i] == offset) return false;
    m_slots[i] = offset;
    ++m_nCount;
    return true;
}

bool CFatOffsetSet::Contains(uint64_t offset) const
{
    if (offset == kEmpty) return m_bHasEmptyKey;
    return !m_slots.empty() && m_slots[Slot(offset)] == offset;
}

void CFatOffsetSet::Clear()
{
    std::vector<uint64_t>().swap(m_slots);
    m_nCount = 0;
    m_bHasEmptyKey = false;
}
