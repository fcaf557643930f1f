// Name comparison of case- and normalisation-insensitive APFS volumes: names are decoded
// from UTF-8, decomposed canonically (and case-folded when asked) and compared code point
// by code point.
#ifndef TARNWELL_APFSNAMEFOLD_H
#define TARNWELL_APFSNAMEFOLD_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes up to length bytes (or the first NUL); a malformed sequence ends the decoding,
// keeping what came before it.
std::vector<uint32_t> Utf8toUtf32(const unsigned char* text, size_t length);
// Decomposes (and folds) the code points; false when it met a code point it cannot
// normalise, in which case out holds the result up to that point.
bool NormalizeFoldString(const std::vector<uint32_t>& in, std::vector<uint32_t>& out, bool fold);
// -1, 0 or +1 for two names of at most the given lengths (NUL-terminated within them or not).
int StrCmpUtf8NormalizedFolded(const unsigned char* a, size_t aLength, const unsigned char* b, size_t bLength,
                               bool fold);

#endif
