// APFS object checksum: the first 8 bytes of every APFS object hold a Fletcher-64
// checksum over the rest of the object (two 32-bit sums modulo 2^32 - 1).
#ifndef TARNWELL_APFSCHECKSUM_H
#define TARNWELL_APFSCHECKSUM_H

#include <cstddef>
#include <cstdint>

// True when the checksum stored in the block's first 8 bytes is valid. length is in
// bytes (a multiple of 4, at least 8); a stored 0 or all-ones checksum is invalid.
bool VerifyBlock(const void* block, size_t length);

// The checksum the block's first 8 bytes should hold, computed over bytes 8..length.
uint64_t ComputeBlockChecksum(const void* block, size_t length);

#endif
