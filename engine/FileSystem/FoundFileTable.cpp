#include "FoundFileTable.h"

#include <cstring>

#include "FileInfo.h"

namespace {

constexpr size_t kFirstCapacity = 64;

uint64_t Mix(uint64_t v) {
    v ^= v >> 30;
    v *= 0xBF58476D1CE4E5B9ull;
    v ^= v >> 27;
    v *= 0x94D049BB133111EBull;
    v ^= v >> 31;
    return v;
}

}  // namespace

uint64_t CFoundFileTable::Hash(CFileInfo* file) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(file->GetFileNameA()); *p != 0; ++p) {
        h ^= *p;
        h *= 0x100000001B3ull;
    }
    h = Mix(h ^ static_cast<uint64_t>(file->GetSize()));
    return Mix(h ^ file->GetFileOffset());
}

bool CFoundFileTable::Same(CFileInfo* a, CFileInfo* b) {
    return a->GetSize() == b->GetSize() && a->GetFileOffset() == b->GetFileOffset() &&
           strcmp(a->GetFileNameA(), b->GetFileNameA()) == 0;
}

size_t CFoundFileTable::Probe(CFileInfo* file, uint64_t hash) const {
    const size_t mask = m_nCapacity - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const uintptr_t slot = m_slots[i];
        if (slot == 0) return i;
        if (Same(Record(slot), file)) return i;
    }
}

CFileInfo* CFoundFileTable::Find(CFileInfo* file) const {
    if (file == nullptr || m_nCount == 0) return nullptr;
    const uintptr_t slot = m_slots[Probe(file, Hash(file))];
    return slot != 0 ? Record(slot) : nullptr;
}

void CFoundFileTable::Grow() {
    const size_t capacity = m_nCapacity == 0 ? kFirstCapacity : m_nCapacity * 2;
    std::unique_ptr<uintptr_t[]> old(new uintptr_t[capacity]());
    old.swap(m_slots);
    const size_t oldCapacity = m_nCapacity;
    m_nCapacity = capacity;
    for (size_t i = 0; i < oldCapacity; ++i) {
        if (old[i] == 0) continue;
        CFileInfo* file = Record(old[i]);
        m_slots[Probe(file, Hash(file))] = old[i];
    }
}

CFileInfo* CFoundFileTable::Insert(CFileInfo* file) {
    if (file == nullptr) return nullptr;
    if ((m_nCount + 1) * 4 > m_nCapacity * 3) Grow();
    const uint64_t hash = Hash(file);
    const size_t i = Probe(file, hash);
    CFileInfo* replaced = m_slots[i] != 0 ? Record(m_slots[i]) : nullptr;
    if (replaced == nullptr) ++m_nCount;
    m_slots[i] = reinterpret_cast<uintptr_t>(file);
    return replaced == file ? nullptr : replaced;
}

bool CFoundFileTable::Remove(CFileInfo* file) {
    if (file == nullptr || m_nCount == 0) return false;
    const size_t mask = m_nCapacity - 1;
    size_t at = Probe(file, Hash(file));
    if (m_slots[at] == 0 || Record(m_slots[at]) != file) {
        // Renamed since it was added: look everywhere.
        at = m_nCapacity;
        for (size_t i = 0; i < m_nCapacity; ++i)
            if (m_slots[i] != 0 && Record(m_slots[i]) == file) at = i;
        if (at == m_nCapacity) return false;
    }
    // Linear probing: the records after the gap that may sit there move back into it.
    m_slots[at] = 0;
    --m_nCount;
    for (size_t j = (at + 1) & mask; m_slots[j] != 0; j = (j + 1) & mask) {
        const size_t home = static_cast<size_t>(Hash(Record(m_slots[j]))) & mask;
        // The record at j may move to the gap unless its home lies cyclically in (at, j].
        const bool stays = at <= j ? (home > at && home <= j) : (home > at || home <= j);
        if (stays) continue;
        m_slots[at] = m_slots[j];
        m_slots[j] = 0;
        at = j;
    }
    return true;
}

void CFoundFileTable::Clear() {
    m_slots.reset();
    m_nCapacity = 0;
    m_nCount = 0;
}
