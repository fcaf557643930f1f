// APFS name comparison: every code point of Unicode 10.0 decomposes (and folds) as
// Python's unicodedata says, names compare as the volume's case and normalisation rules
// say, and a code point unknown to Unicode 10.0 ends the comparison there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FileSystem/APFS/ApfsNameFold.h"
#include "TestSupport.h"

namespace {

std::vector<uint32_t> HexCodePoints(const std::string& field) {
    std::vector<uint32_t> out;
    std::istringstream in(field);
    for (std::string x; in >> x;) out.push_back(static_cast<uint32_t>(std::stoul(x, nullptr, 16)));
    return out;
}

TEST(ApfsNameFold, EveryUnicode10CodePointMatchesPython) {
    if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    if (testsupport::ReadFile("/usr/share/unicode/DerivedAge.txt").empty())
        GTEST_SKIP() << "unicode-data is not installed";
    int status = 0;
    std::istringstream in(
        testsupport::Run({"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_fold_expect.py"}, &status));
    ASSERT_EQ(status, 0);
    size_t checked = 0, wrong = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find(':'), b = line.find(':', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        const uint32_t cp = static_cast<uint32_t>(std::stoul(line.substr(0, a), nullptr, 16));
        const std::vector<uint32_t> nfd = HexCodePoints(line.substr(a + 1, b - a - 1)), folded = HexCodePoints(line.substr(b + 1));
        std::vector<uint32_t> mine;
        ++checked;
        bool ok = NormalizeFoldString({cp}, mine, false) && mine == nfd;
        ok = NormalizeFoldString({cp}, mine, true) && mine == folded && ok;
        if (!ok && ++wrong <= 10) ADD_FAILURE() << "U+" << line;
    }
    EXPECT_GT(checked, 270000u);
    EXPECT_EQ(wrong, 0u);
}

std::string Utf8(std::initializer_list<uint32_t> cps) {
    std::string s;
    for (uint32_t c : cps) {
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | (c >> 18));
            s += char(0x80 | ((c >> 12) & 0x3F));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

int Cmp(const std::string& a, const std::string& b, bool fold) {
    return StrCmpUtf8NormalizedFolded(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                                      reinterpret_cast<const unsigned char*>(b.data()), b.size(), fold);
}

TEST(ApfsNameFold, NamesCompareByTheVolumesRules) {
    struct Case {
        std::string a, b;
        bool fold;
        int expect;
    } cases[] = {
        {Utf8({'S', 't', 'r', 'a', 0xDF, 'e'}), "STRASSE", true, 0},   // sharp s folds to ss
        {Utf8({0xE9}), Utf8({'e', 0x301}), false, 0},                   // composed = decomposed
        {"a", "A", false, 1},
        {"a", "A", true, 0},
        {Utf8({0xAC01}), Utf8({0x1100, 0x1161, 0x11A8}), false, 0},     // Hangul arithmetic
        {Utf8({'a', 0x323, 0x302}), Utf8({'a', 0x302, 0x323}), false, 0},   // canonical order
        {Utf8({'x', 0x1F970, 'a'}), Utf8({'x', 0x1F970, 'b'}), true, 0},    // compared up to U+1F970
        {"abc", "abd", false, -1},
        {"ab", "abc", false, -1},
        {std::string("a\xC3", 2), "a", false, 0},                       // a cut sequence ends the name
    };
    for (const Case& c : cases) EXPECT_EQ(Cmp(c.a, c.b, c.fold), c.expect) << c.a << " / " << c.b;
    std::vector<uint32_t> out;
    for (uint32_t cp : {0x1F970u, 0xD800u, 0xFFFEu, 0x2FB00u, 0xE0200u, 0xFDD0u})
        EXPECT_FALSE(NormalizeFoldString({'a', cp}, out, true)) << std::hex << cp;
    EXPECT_TRUE(NormalizeFoldString({0xE000, 0xF0000, 0x10FFFD}, out, true));   // private use passes
    EXPECT_EQ(out, (std::vector<uint32_t>{0xE000, 0xF0000, 0x10FFFD}));
}

}  // namespace
