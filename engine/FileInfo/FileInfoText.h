// The texts a found-file record holds, kept small: a scan can hold millions of records,
// so their names and folder paths decide much of its memory.
//
// CCompactText keeps a short text inside the record itself and only a longer one on
// the heap, or points at a copy that the record's owner keeps elsewhere (the FAT
// records keep a long name in the same heap block as the record). CSharedText is a folder path: every record of one folder points at one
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
    // Points at a text kept elsewhere, without a copy: it must stay unchanged for as
    // long as this object uses it (until the next Assign or the end). Null gives the
    // empty text.
    void Refer(const char* text);
    // Never null.
    const char* CStr() const { return IsPlain() ? m_data : HeapPointer(); }
    // The longest text kept in place.
    static constexpr size_t kInlineLength = 23;

private:
    static constexpr size_t kBytes = kInlineLength + 1;
    static constexpr size_t kLast = kBytes - 1;
    static constexpr char kOwned = 1;
    static constexpr char kReferred = 2;
    // A text held in place ends with a NUL at or before the last byte, so the last byte
    // is 0; a heap text marks the last byte with kOwned, a text kept elsewhere with
    // kReferred, and both keep the pointer in front.
    bool IsPlain() const { return m_data[kLast] == 0; }
    bool IsHeap() const { return m_data[kLast] == kOwned; }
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
