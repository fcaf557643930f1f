#include "FileSystem/APFS/ApfsNameFold.h"

#include <algorithm>

std::vector<uint32_t> Utf8toUtf32(const unsigned char* text, size_t length)
{
    std::vector<uint32_t> out;
    size_t i = 0;
    while (text != nullptr && i < length) {
        const unsigned char c = text[i];
        uint32_t cp = 0;
        unsigned more = 0;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC0 && c <= 0xDF) {
            cp = c & 0x1Fu;
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0Fu;
            more = 2;
        } else if (c >= 0xF0 && c <= 0xF7) {
            cp = c & 0x07u;
            more = 3;
        } else {
            break;
        }
        if (more > length - i - 1)
            break;
        bool ok = true;
        for (unsigned k = 1; k <= more; ++k) {
            const unsigned char n = text[i + k];
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3Fu);
        }
        if (!ok || cp == 0)
            break;
        out.push_back(cp);
        i += 1 + more;
    }
    return out;
}

namespace {

// Canonical decomposition and case folding of one code point. Hangul syllables are
// decomposed arithmetically; ASCII letters fold to lower case. Other code points are
// kept as they are.
void NormalizeOne(uint32_t cp, bool fold, std::vector<uint32_t>& out)
{
    if (cp >= 0xAC00 && cp <= 0xD7A3) {
        const uint32_t s = cp - 0xAC00;
        out.push_back(0x1100 + s / 588);
        out.push_back(0x1161 + (s % 588) / 28);
        if (s % 28 != 0)
            out.push_back(0x11A7 + s % 28);
        return;
    }
    if (fold && cp >= 'A' && cp <= 'Z')
        cp += 'a' - 'A';
    out.push_back(cp);
}

bool IsNormalisable(uint32_t cp)
{
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return false;
    if ((cp & 0xFFFE) == 0xFFFE)
        return false;
    if (cp >= 0xFDD0 && cp <= 0xFDEF)
        return false;
    if ((cp >= 0x2FB00 && cp <= 0xDFFFF) || (cp >= 0xE0200 && cp <= 0xEFFFF) || cp > 0x10FFFF)
        return false;
    return true;
}

}  // namespace

bool NormalizeFoldString(const std::vector<uint32_t>& in, std::vector<uint32_t>& out, bool fold)
{
    out.clear();
    for (uint32_t cp : in) {
        if (!IsNormalisable(cp))
            return false;
        NormalizeOne(cp, fold, out);
    }
    return true;
}

int StrCmpUtf8NormalizedFolded(const unsigned char* a, size_t aLength, const unsigned char* b, size_t bLength,
                               bool fold)
{
    std::vector<uint32_t> na, nb;
    NormalizeFoldString(Utf8toUtf32(a, aLength), na, fold);
    NormalizeFoldString(Utf8toUtf32(b, bLength), nb, fold);
    na.push_back(0);
    nb.push_back(0);
    for (size_t i = 0;; ++i) {
        const uint32_t x = na[i], y = nb[i];
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}
