// The texts a found-file record holds, kept small: a scan can hold millions of records,
// so their names and folder paths decide much of its memory.
//
// CCompactText keeps a short text inside the record itself and only a longer one on
// the heap. CSharedText is a folder path: every record of one folder points at one
// pooled copy of the path, which goes when its last record goes.
#ifndef TARNWELL_FILEINFOTEXT_H
#define TARNWELL_FILEINFOTEXT_H

#include <cstddef>
#include <cstdint>

class CCompactText {
public:
    CCompactText() { m_data[0] = 0; m_data[kLast] = 0; }
    ~CCompactText();
    CCompactText(const CCompactText&) = delete;
    CCompactText& operator=(const CCompactText&) = delete;

    // Copies the text (up to its first NUL); null gives the empty text.
    void Assign(const char* text);
    // Never null.
    const char* CStr() const { return IsHeap() ? HeapPointer() : m_data; }

private:
    static constexpr size_t kBytes = 24;
    static constexpr size_t kLast = kBytes - 1;
    // A text held in place ends with a NUL at or before the last byte, so the last byte
    // is 0; a heap text marks the last byte with 1 and keeps its pointer in front.
    bool IsHeap() const { return m_data[kLast] == 1; }
    char* HeapPointer() const;
    void FreeHeap();

    char m_data[kBytes];
};

class CSharedText {
public:
    CSharedText() = default;
    ~CSharedText() { Reset(); }
    CSharedText(const CSharedText&) = delete;
    CSharedText& operator=(const CSharedText&) = delete;

    // Points at the pooled copy of the text (made when it is not pooled yet); null or
    // "" give the empty text.
    void Assign(const char* text);
    // Never null.
    const char* CStr() const;
    void Reset();

    // Texts in the pool, for the tests.
    static size_t PoolSize();

    struct Block;

private:
    Block* m_pBlock = nullptr;
};

#endif
