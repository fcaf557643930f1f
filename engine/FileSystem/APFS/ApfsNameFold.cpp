#include "FileSystem/APFS/ApfsNameFold.h"

#include <algorithm>

#include "FileSystem/APFS/ApfsNameTables.h"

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

constexpr uint32_t kIota = 0x03B9;
// The class a U+03B9 gets when it follows the first code point of a decomposition: it
// stands for the U+0345 that case folding turned into it.
constexpr uint8_t kIotaSubscriptClass = 240;

bool IsAssigned(uint32_t cp)
{
    if (cp >= 0xF0000 && cp <= 0x10FFFF)
        return (cp & 0xFFFE) != 0xFFFE;   // private use planes pass unchanged
    if ((cp >= 0x2FB00 && cp <= 0xDFFFF) || (cp >= 0xE0200 && cp <= 0xEFFFF) || cp > 0x10FFFF)
        return false;
    size_t lo = 0, hi = kApfsAssignedCount;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (kApfsAssigned[mid].last < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < kApfsAssignedCount && kApfsAssigned[lo].first <= cp;
}

const ApfsMapping* FindMapping(const ApfsMapping* table, size_t count, uint32_t cp)
{
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (table[mid].cp < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < count && table[lo].cp == cp ? &table[lo] : nullptr;
}

uint8_t CombiningClass(uint32_t cp)
{
    size_t lo = 0, hi = kApfsCombiningCount;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (kApfsCombining[mid].cp < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < kApfsCombiningCount && kApfsCombining[lo].cp == cp ? kApfsCombining[lo].ccc : 0;
}

struct Coded {
    uint32_t cp;
    uint8_t ccc;
};

// The decomposition (and folding) of one code point, with the class of each result.
bool NormalizeOne(uint32_t cp, bool fold, std::vector<Coded>& out)
{
    if (!IsAssigned(cp))
        return false;
    if (cp >= 0xAC00 && cp <= 0xD7A3) {
        const uint32_t s = cp - 0xAC00;
        out.push_back({0x1100 + s / 588, 0});
        out.push_back({0x1161 + (s % 588) / 28, 0});
        if (s % 28 != 0)
            out.push_back({0x11A7 + s % 28, 0});
        return true;
    }
    const ApfsMapping* m = fold ? FindMapping(kApfsFoldings, kApfsFoldingCount, cp) : nullptr;
    if (m == nullptr)
        m = FindMapping(kApfsDecompositions, kApfsDecompositionCount, cp);
    if (m == nullptr || static_cast<size_t>(m->offset) + m->length > kApfsSequenceCount) {
        out.push_back({cp, CombiningClass(cp)});
        return true;
    }
    for (unsigned i = 0; i < m->length; ++i) {
        const uint32_t c = kApfsSequences[m->offset + i];
        out.push_back({c, (c == kIota && i > 0) ? kIotaSubscriptClass : CombiningClass(c)});
    }
    return true;
}

// Canonical ordering: each run of non-starters sorted by class, equal classes in order.
void CanonicalReorder(std::vector<Coded>& seq)
{
    size_t i = 0;
    while (i < seq.size()) {
        if (seq[i].ccc == 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < seq.size() && seq[j].ccc != 0)
            ++j;
        std::stable_sort(seq.begin() + static_cast<long>(i), seq.begin() + static_cast<long>(j),
                         [](const Coded& a, const Coded& b) { return a.ccc < b.ccc; });
        i = j;
    }
}

}  // namespace

bool NormalizeFoldString(const std::vector<uint32_t>& in, std::vector<uint32_t>& out, bool fold)
{
    std::vector<Coded> seq;
    bool ok = true;
    for (uint32_t cp : in) {
        if (!NormalizeOne(cp, fold, seq)) {
            ok = false;
            break;
        }
    }
    CanonicalReorder(seq);
    out.clear();
    for (const Coded& c : seq)
        out.push_back(c.cp);
    return ok;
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
