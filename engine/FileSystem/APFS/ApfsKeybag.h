// APFS keybags: the container's key locker ("keys") and a volume's unlock records
// ("recs"), and the reader of the tagged records their entries hold.
#ifndef TARNWELL_APFSKEYBAG_H
#define TARNWELL_APFSKEYBAG_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum : uint16_t {
    KB_TAG_VOLUME_KEY = 2,
    KB_TAG_UNLOCK_RECORD = 3,
    KB_TAG_PASSWORD_HINT = 4,
};

// A byte range inside a keybag.
struct bagdata_t {
    const unsigned char* data = nullptr;
    size_t length = 0;
};

// One entry as found in a keybag; key points into the keybag's bytes.
struct keybag_entry_t {
    unsigned char uuid[16] = {};
    uint16_t tag = 0;
    uint16_t keyLength = 0;
    const unsigned char* key = nullptr;
};

// Reads tag, length, value fields one after the other. A read past the end yields
// zero bytes; a value longer than what remains of the range fails.
class APFSKeyParser {
public:
    APFSKeyParser(const unsigned char* start, size_t length);
    explicit APFSKeyParser(const bagdata_t& range) : APFSKeyParser(range.data, range.length) {}

    // The next field's tag and value length (0 and 0 at the end of the range).
    bool GetTagAndLen(unsigned& tag, size_t& length);
    // The next field must carry tag: an unsigned big-endian integer of any length
    // whose low 64 bits are kept.
    bool GetUInt64(unsigned tag, uint64_t& value);
    // Copies the value, which must fit in size bytes; filled is its length.
    bool GetBytes(unsigned tag, unsigned char* buffer, size_t size, size_t* filled = nullptr);
    bool GetAny(unsigned tag, bagdata_t& value);
    bool AtEnd() const { return m_pos >= m_end; }
    bagdata_t Rest() const;

private:
    unsigned char Byte();
    bool Field(unsigned tag, bagdata_t& value);

    const unsigned char* m_pos;
    const unsigned char* m_end;
};

class APFSKeybag {
public:
    // Keeps the keybag bytes (from byte 32 of the object) when version is 2; another
    // version leaves the keybag empty, so that nothing is found in it.
    void Load(const unsigned char* object, size_t objectLength);
    void Clear() { m_bytes.clear(); }
    bool Empty() const { return m_bytes.empty(); }
    // The first entry with this UUID and tag; false when none.
    bool FindKey(const unsigned char uuid[16], uint16_t tag, keybag_entry_t& out) const;
    // Every entry with this tag, in keybag order.
    std::vector<keybag_entry_t> Entries(const unsigned char uuid[16], uint16_t tag) const;

private:
    std::vector<unsigned char> m_bytes;
};

#endif
