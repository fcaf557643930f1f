// Reading little-endian fields from the bytes of a FAT volume in the tests.
#ifndef FENNICK_LITTLE_ENDIAN_H
#define FENNICK_LITTLE_ENDIAN_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fattest {

// The unsigned field of `bytes` bytes (at most 4) at `at` in b.
inline uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace fattest

#endif
