#include "FileSystem/APFS/ApfsKeybag.h"

#include <cstring>

#include "ByteOrder.h"

namespace {

constexpr size_t kBagHeader = 16;    // version, entry count, byte count, reserved
constexpr size_t kEntryHeader = 24;  // UUID, tag, key length, reserved

}  // namespace

APFSKeyParser::APFSKeyParser(const unsigned char* start, size_t length)
    : m_pos(start), m_end(start == nullptr ? nullptr : start + length)
{
}

unsigned char APFSKeyParser::Byte()
{
    return m_pos < m_end ? *m_pos++ : 0;
}

bool APFSKeyParser::GetTagAndLen(unsigned& tag, size_t& length)
{
    tag = Byte();
    size_t len = Byte();
    if (len >= 0x80) {
        const size_t n = len - 0x80;
        // A length wider than 4 bytes could only describe more than any keybag holds.
        if (n > 4)
            return false;
        len = 0;
        for (size_t i = 0; i < n; ++i)
            len = (len << 8) | Byte();
    }
    length = len;
    return true;
}

bool APFSKeyParser::Field(unsigned tag, bagdata_t& value)
{
    unsigned got = 0;
    size_t length = 0;
    if (!GetTagAndLen(got, length) || got != tag)
        return false;
    const size_t left = static_cast<size_t>(m_end - m_pos);
    if (length > left)
        return false;
    value.data = m_pos;
    value.length = length;
    m_pos += length;
    return true;
}

bool APFSKeyParser::GetUInt64(unsigned tag, uint64_t& value)
{
    bagdata_t field;
    if (!Field(tag, field))
        return false;
    value = 0;
    for (size_t i = 0; i < field.length; ++i)
        value = (value << 8) | field.data[i];
    return true;
}

bool APFSKeyParser::GetBytes(unsigned tag, unsigned char* buffer, size_t size, size_t* filled)
{
    bagdata_t field;
    if (!Field(tag, field) || field.length > size || (buffer == nullptr && field.length > 0))
        return false;
    if (field.length > 0)
        memcpy(buffer, field.data, field.length);
    if (filled != nullptr)
        *filled = field.length;
    return true;
}

bool APFSKeyParser::GetAny(unsigned tag, bagdata_t& value)
{
    return Field(tag, value);
}

bagdata_t APFSKeyParser::Rest() const
{
    bagdata_t rest;
    if (m_pos < m_end) {
        rest.data = m_pos;
        rest.length = static_cast<size_t>(m_end - m_pos);
    }
    return rest;
}

void APFSKeybag::Load(const unsigned char* object, size_t objectLength)
{
    m_bytes.clear();
    if (object == nullptr || objectLength < 32 + kBagHeader)
        return;
    const unsigned char* bag = object + 32;
    if (LE16(bag) != 2)
        return;
    // The byte count is the disk's word: clamp it to the object that holds it.
    size_t bytes = LE32(bag + 4);
    if (bytes > objectLength - 32)
        bytes = objectLength - 32;
    if (bytes < kBagHeader)
        bytes = kBagHeader;
    m_bytes.assign(bag, bag + bytes);
}

std::vector<keybag_entry_t> APFSKeybag::Entries(const unsigned char uuid[16], uint16_t tag) const
{
    std::vector<keybag_entry_t> out;
    if (m_bytes.size() < kBagHeader)
        return out;
    const unsigned count = LE16(m_bytes.data() + 2);
    size_t off = kBagHeader;
    for (unsigned i = 0; i < count; ++i) {
        if (m_bytes.size() - off < kEntryHeader)
            break;
        const unsigned char* e = m_bytes.data() + off;
        const uint16_t keyLength = LE16(e + 18);
        if (m_bytes.size() - off - kEntryHeader < keyLength)
            break;
        if (LE16(e + 16) == tag && (uuid == nullptr || memcmp(e, uuid, 16) == 0)) {
            keybag_entry_t entry;
            memcpy(entry.uuid, e, 16);
            entry.tag = tag;
            entry.keyLength = keyLength;
            entry.key = e + kEntryHeader;
            out.push_back(entry);
        }
        // Entries are 16-byte aligned; the step is at most 24 + 65535 + 15, so no wrap.
        const size_t step = (kEntryHeader + keyLength + 15) & ~static_cast<size_t>(15);
        if (step > m_bytes.size() - off)
            break;
        off += step;
    }
    return out;
}

bool APFSKeybag::FindKey(const unsigned char uuid[16], uint16_t tag, keybag_entry_t& out) const
{
    std::vector<keybag_entry_t> all = Entries(uuid, tag);
    if (all.empty())
        return false;
    out = all.front();
    return true;
}
