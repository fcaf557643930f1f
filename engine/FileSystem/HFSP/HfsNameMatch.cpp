#include "FileSystem/HFSP/HfsNameMatch.h"

#include <vector>

#include "FileSystem/HFSP/HfsLookup.h"
#include "FileSystem/PathInFolder.h"

namespace hfsp {

namespace {

bool Ignorable(char16_t c) {
    return (c >= 0x200C && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x206A && c <= 0x206F) ||
           c == 0xFEFF;
}

// Latin Extended-A: capitals and small letters alternate, the capital on the even unit
// from U+0100 to U+0137 and from U+014A to U+0177, on the odd unit from U+0139 to U+0148
// and from U+0179 to U+017E.
char16_t FoldLatinExtendedA(char16_t c) {
    // U+0130 (capital I with a dot) decomposes and is left alone.
    if (c == 0x0130) return c;
    const bool evenCapital = (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
    const bool oddCapital = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    if ((evenCapital && c % 2 == 0) || (oddCapital && c % 2 == 1)) return static_cast<char16_t>(c + 1);
    if (c == 0x0178) return 0x00FF;
    return c;
}

std::vector<char16_t> Folded(const std::string& name, bool binary) {
    std::vector<char16_t> out;
    for (char16_t unit : Utf8ToUtf16(name)) {
        const char16_t folded = binary ? unit : FoldNameUnit(unit);
        if (!binary && folded == 0) continue;
        out.push_back(folded);
    }
    return out;
}

}  // namespace

char16_t FoldNameUnit(char16_t c) {
    if (c == 0) return 0xFFFF;
    if (Ignorable(c)) return 0;
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c < 0x00C0) return c;
    if (c <= 0x00DE) return c == 0x00D7 ? c : static_cast<char16_t>(c + 0x20);
    if (c >= 0x0100 && c <= 0x017F) return FoldLatinExtendedA(c);
    if (c >= 0x0391 && c <= 0x03A9) return c == 0x03A2 ? c : static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0531 && c <= 0x0556) return static_cast<char16_t>(c + 0x30);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
    return c;
}

bool SameHfsName(const std::string& a, const std::string& b, bool binary) {
    if (binary) return a == b;
    return Folded(a, false) == Folded(b, false);
}

bool HfsPathInFolder(const std::string& path, const std::string& folder, bool binary) {
    return PathInFolder(path, folder,
                        [binary](const std::string& a, const std::string& b) { return SameHfsName(a, b, binary); });
}

}  // namespace hfsp
