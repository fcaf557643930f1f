// Explicit little- and big-endian reads of on-disk fields. The caller has checked that
// the bytes lie inside its buffer.
#ifndef TARNWELL_BYTEORDER_H
#define TARNWELL_BYTEORDER_H

#include <cstdint>

inline uint16_t LE16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t LE64(const unsigned char* p) { return LE32(p) | (static_cast<uint64_t>(LE32(p + 4)) << 32); }
inline uint16_t BE16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t BE32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
inline uint64_t BE64(const unsigned char* p) { return (static_cast<uint64_t>(BE32(p)) << 32) | BE32(p + 4); }

#endif
