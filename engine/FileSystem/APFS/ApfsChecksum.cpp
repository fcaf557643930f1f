#include "ApfsChecksum.h"

namespace {

constexpr uint64_t kMod = 0xFFFFFFFFull;

uint32_t WordAt(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Runs the two sums over the words of [from, to).
void Accumulate(const unsigned char* data, size_t from, size_t to, uint64_t& s1, uint64_t& s2)
{
    for (size_t i = from; i + 4 <= to; i += 4) {
        s1 = (s1 + WordAt(data + i)) % kMod;
        s2 = (s2 + s1) % kMod;
    }
}

}  // namespace

bool VerifyBlock(const void* block, size_t length)
{
    if (block == nullptr || length < 8 || length % 4 != 0)
        return false;
    const auto* data = static_cast<const unsigned char*>(block);
    const uint64_t stored = static_cast<uint64_t>(WordAt(data)) |
                            (static_cast<uint64_t>(WordAt(data + 4)) << 32);
    if (stored == 0 || stored == ~0ull)
        return false;
    uint64_t s1 = 0;
    uint64_t s2 = 0;
    Accumulate(data, 8, length, s1, s2);
    Accumulate(data, 0, 8, s1, s2);
    return s1 == 0 && s2 == 0;
}

uint64_t ComputeBlockChecksum(const void* block, size_t length)
{
    if (block == nullptr || length < 8)
        return 0;
    const auto* data = static_cast<const unsigned char*>(block);
    uint64_t s1 = 0;
    uint64_t s2 = 0;
    Accumulate(data, 8, length, s1, s2);
    // Choose the two appended words so that both sums come out 0.
    const uint64_t c1 = kMod - ((s1 + s2) % kMod);
    const uint64_t c2 = kMod - ((s1 + c1) % kMod);
    return (c2 << 32) | c1;
}
