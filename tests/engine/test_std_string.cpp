// The string library: the 2,048-character format limit, the encoding conversions
// checked against the iconv command, the shared UTF-16 converter under threads, and the
// text helpers' edge cases.
#include "std_string.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ComFun.h"
#include "TestSupport.h"

namespace {

// The iconv command's answer; *ok tells whether it converted everything.
std::string IconvCmd(const char* from, const char* to, const std::string& in, bool* ok) {
    // Starts as a failure, so the result counts as converted only if a status of 0 was really
    // reported.
    int status = -1;
    std::string out = testsupport::Run({"iconv", "-f", from, "-t", to}, &status, in);
    *ok = status == 0;
    return out;
}

// Writes each character as four bytes, lowest first, the layout of UCS-4LE: U+4E2D becomes 2D 4E
// 00 00. This relies on wchar_t holding 32 bits, as it does on Linux.
std::string WideBytes(const std::wstring& w) {
    std::string b;
    for (wchar_t c : w) {
        unsigned v = static_cast<unsigned>(c);
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return b;
}

// The two-byte counterpart for UCS-2LE: U+4E2D becomes 2D 4E.
std::string UnitBytes(const STD_U16String& u) {
    std::string b;
    for (unsigned short c : u) {
        b += static_cast<char>(c & 0xFF);
        b += static_cast<char>(c >> 8);
    }
    return b;
}

// Spells out raw units, so a test can build sequences such as a lone surrogate that no valid text
// would convert to.
STD_U16String Units(std::initializer_list<unsigned short> list) {
    return STD_U16String(list.begin(), list.end());
}

// ---------------------------------------------------------------------------------
// Formatting

TEST(StdString, FormatKeeps2048Characters) {
    std::string longText(3000, 'x');
    // The limit counts characters without the terminator, so exactly 2048 of the 3000 remain.
    EXPECT_EQ(std::string(2048, 'x'), STD_FormatA("%s", longText.c_str()));
    EXPECT_EQ("/dev/rdisk3s2 7", STD_FormatA("/dev/r%s %d", "disk3s2", 7));
    EXPECT_EQ("", STD_FormatA(nullptr));

    std::wstring longWide(3000, L'y');
    // vswprintf reports text that doesn't fit as an error, where vsnprintf returns the length
    // needed. The wide form must still hand back the first 2048 characters and not an empty
    // string.
    EXPECT_EQ(std::wstring(2048, L'y'), STD_FormatW(L"%ls", longWide.c_str()));
    EXPECT_EQ(L"disk12", STD_FormatW(L"disk%d", 12));
}

TEST(StdString, FormatFileSizeIsTheTextOfFormatSize) {
    // The values lie on both sides of the first unit step and go beyond 32 bits. The expected text
    // comes from FormatSize itself, so this proves that the functions agree, not what the text
    // looks like.
    for (long long bytes : {0LL, 1023LL, 1024LL, 5LL << 20, 3LL << 30, 5000000000LL}) {
        EXPECT_EQ(FormatSize(bytes), STD_FormatFileSizeA(bytes)) << bytes;
        EXPECT_EQ(STD_CA2W(FormatSize(bytes)), STD_FormatFileSizeW(bytes)) << bytes;
    }
}

// ---------------------------------------------------------------------------------
// Conversions

const char* const kTexts[] = {
    "plain ASCII text",
    "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln",                // Grüße aus Köln
    "\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D\xE5\xAD\x97.txt",  // 中文名字.txt
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",  // 日本語 한국어
};

TEST(StdString, UnicodeConversionsAgreeWithIconv) {
    if (!testsupport::HaveTool("iconv")) {
        GTEST_SKIP() << "the iconv command is not installed";
    }
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        bool ok = false;
        // The LE names fix the byte order and add no byte-order mark, so the output can be
        // compared byte for byte.
        std::string ucs4 = IconvCmd("UTF-8", "UCS-4LE", text, &ok);
        ASSERT_TRUE(ok);
        std::string ucs2 = IconvCmd("UTF-8", "UCS-2LE", text, &ok);
        ASSERT_TRUE(ok);

        std::wstring wide = STD_CA2W(text);
        STD_U16String units = STD_CA2U(text);
        // The iconv comparison comes first because a round trip alone would also pass if both
        // directions made the same mistake. The checks after it cover the ways between the narrow,
        // wide and 16-bit forms.
        EXPECT_EQ(ucs4, WideBytes(wide));
        EXPECT_EQ(ucs2, UnitBytes(units));
        EXPECT_EQ(text, STD_CW2A(wide));
        EXPECT_EQ(text, STD_CU2A(units));
        EXPECT_EQ(wide, STD_CU2W(units));
        EXPECT_EQ(units, STD_CW2U(wide));
        EXPECT_EQ(wide, STD_Utf8ToStringW(text));
        EXPECT_EQ(text, STD_ToUtf8W(wide));
    }
}

TEST(StdString, Gb2312ConversionsAgreeWithIconv) {
    if (!testsupport::HaveTool("iconv")) {
        GTEST_SKIP() << "the iconv command is not installed";
    }
    const char* texts[] = {"VOLUME 1", "\xE6\x96\xB0\xE5\x8A\xA0\xE5\x8D\xB7 DATA",  // 新加卷 DATA
                           "\xE4\xB8\xAD\xE6\x96\x87"};                                // 中文
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        bool ok = false;
        std::string gb = IconvCmd("UTF-8", "GB2312", text, &ok);
        ASSERT_TRUE(ok);
        // The two encodings differ in length as well: the two characters of the last text take 6
        // bytes in UTF-8 and 4 in GB2312.
        EXPECT_EQ(gb, STD_CA2G(text));
        EXPECT_EQ(text, STD_CG2A(gb));
    }
    // A character GB2312 lacks fails as a whole, for the command and for us.
    const std::string euro = "price 5\xE2\x82\xAC";
    // Starts as true, so the check below can pass only if the command reported a failure. On our
    // side the convertible "price 5" is dropped too, since a partial result would look like a
    // complete name.
    bool ok = true;
    IconvCmd("UTF-8", "GB2312", euro, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ("", STD_CA2G(euro));
}

TEST(StdString, ConversionErrorsGiveEmptyResults) {
    // The normal case for comparison: 0041 stays one byte and 00E9 becomes the two bytes C3 A9.
    EXPECT_EQ("A\xC3\xA9", STD_CU2A(Units({0x0041, 0x00E9})));
    // Surrogates are not UCS-2: a name holding a pair converts to nothing.
    EXPECT_EQ("", STD_CU2A(Units({0x0041, 0xD83D, 0xDE00})));
    EXPECT_EQ(L"", STD_CU2W(Units({0xD83D, 0xDE00})));
    // Incomplete and invalid UTF-8.
    EXPECT_EQ(L"", STD_CA2W("abc\xC3"));
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(L"", STD_CA2W("a\xFF" "b"));
    EXPECT_TRUE(STD_CA2U("x\xC3").empty());
    // Characters beyond 16 bits do not fit UCS-2.
    EXPECT_TRUE(STD_CA2U("smile \xF0\x9F\x98\x80").empty());
    EXPECT_TRUE(STD_CW2U(std::wstring(1, static_cast<wchar_t>(0x1F600))).empty());
    // The whole length converts, zero bytes included; empty stays empty.
    EXPECT_EQ(std::wstring(L"a\0b", 3), STD_CA2W(std::string("a\0b", 3)));
    // An empty result therefore has two meanings, empty input or a failed conversion, and the
    // caller has to look at the input to tell them apart.
    EXPECT_EQ(L"", STD_CA2W(""));
    EXPECT_EQ("", STD_CU2A(STD_U16String()));
    // A failed conversion leaves the shared converter usable.
    EXPECT_EQ("ok", STD_CU2A(Units({'o', 'k'})));
}

TEST(StdString, SharedUtf16ConverterServesThreads) {
    // The inputs are converted before any thread starts, so the threads exercise only the
    // direction from UTF-16.
    const STD_U16String ascii = STD_CA2U("NTFS long file name.docx");
    const STD_U16String cjk = STD_CA2U(kTexts[2]);
    const STD_U16String bad = Units({'x', 0xD800});
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed. The vector has its full size
    // before the threads start and is read only after they are joined.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // The bad text ends in half a surrogate pair and fails in the middle of a
                // conversion. If that state leaked out of the shared converter, the next good
                // conversion in any of the four threads would come out wrong.
                if (STD_CU2A(ascii) != "NTFS long file name.docx" || STD_CU2A(cjk) != kTexts[2] ||
                    !STD_CU2A(bad).empty()) {
                    ++mismatches[t];
                }
            }
        });
    }
    // The threads hold references to the local variables, so they must finish before the test
    // returns.
    for (auto& th : threads) th.join();
    for (int m : mismatches) EXPECT_EQ(0, m);
}

// ---------------------------------------------------------------------------------
// Text helpers

TEST(StdString, SplitPieces) {
    const struct {
        const char* text;
        const char* delims;
        std::vector<std::string> pieces;
    } kCases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a"}},
        {",a", ",", {"", "a"}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {"abc", "", {"abc"}},
        {"", ",", {""}},
    };
    for (const auto& c : kCases) {
        // The stale entry shows that the output is replaced, not appended to. Each character of
        // the delimiter text separates on its own. Leading and doubled delimiters give empty
        // pieces, one at the very end gives none, and empty text gives a single empty piece.
        std::vector<std::string> out{"stale"};
        STD_SplitA(c.text, c.delims, out);
        EXPECT_EQ(c.pieces, out) << '"' << c.text << "\" by \"" << c.delims << '"';
    }
    std::vector<std::wstring> wide;
    STD_SplitW(L"x/,y/", L"/", wide);
    EXPECT_EQ((std::vector<std::wstring>{L"x", L",y"}), wide);
}

TEST(StdString, ReplaceAllNeverRescans) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } kCases[] = {
        {"a///b", "//", "/", "a//b"},
        {"\\a\\b\\", "\\", "/", "/a/b/"},
        {"aaa", "a", "aa", "aaaaaa"},   // the inserted text is not searched again
        {"abc", "x", "y", "abc"},
        {"abc", "b", "b", "abc"},
        {"abc", "", "y", "abc"},        // an empty pattern changes nothing
    };
    // The search goes on behind the inserted text. In "a///b" the first two slashes become one,
    // and the third finds no partner, which leaves "a//b". Searching the new text again would
    // never end for "a" to "aa".
    for (const auto& c : kCases) {
        std::string s = c.text;
        STD_ReplaceAllA(s, c.from, c.to);
        EXPECT_EQ(c.result, s) << c.text;
    }
    std::wstring w = L"x\\\\y";
    STD_ReplaceAllW(w, L"\\", L"/");
    EXPECT_EQ(L"x//y", w);
}

TEST(StdString, CompareNoCase) {
    // Where letters differ only the sign is fixed. When one text is the beginning of the other,
    // the result is exactly -1 or 1.
    EXPECT_LT(STD_CompareNoCaseA("abc", "ABD"), 0);
    EXPECT_GT(STD_CompareNoCaseA("abd", "ABC"), 0);
    EXPECT_EQ(0, STD_CompareNoCaseA("ab", "AB"));
    EXPECT_EQ(-1, STD_CompareNoCaseA("ab", "ABC"));
    EXPECT_EQ(1, STD_CompareNoCaseA("abc", "AB"));
    EXPECT_EQ(0, STD_CompareNoCaseA("", ""));
    EXPECT_EQ(0, STD_CompareNoCaseW(L"NtFs", L"ntfs"));
    EXPECT_EQ(-1, STD_CompareNoCaseW(L"ab", L"ABC"));
    EXPECT_LT(STD_CompareNoCaseW(L"abc", L"ABD"), 0);
}

TEST(StdString, GetMidStr) {
    const struct {
        const char* s;
        const char* begin;
        const char* end;
        int from;
        const char* result;
    } kCases[] = {
        {"key= value ;rest", "=", ";", 0, "value"},
        {"a=1;b=2;", "=", ";", 3, "2"},
        {"a=1;b=2;", "=", ";", -1, ""},
        {"a=1;b=2;", "=", ";", 100, ""},
        {"a=1", "=", ";", 0, ""},
        {";a=1", "=", ";", 0, ""},     // the end must follow the begin
        {"a=1;", "", ";", 0, ""},
        {"a=1;", "=", "", 0, ""},
        {"<<x>>", "<<", ">>", 0, "x"},
    };
    // The end mark is looked for only behind the begin mark. From position 3 of "a=1;b=2;" the
    // begin is found at 5 and the end at 7, giving "2"; the semicolon at 3 doesn't count. Blanks
    // round the value are trimmed, and a start outside the text gives an empty result.
    for (const auto& c : kCases) {
        EXPECT_EQ(c.result, STD_GetMidStrA(c.s, c.begin, c.end, c.from)) << c.s << " from " << c.from;
    }
    EXPECT_EQ(L"v", STD_GetMidStrW(L"k=  v  ;", L"=", L";", 0));
}

TEST(StdString, TrimEnsureRemoveJoin) {
    std::string s = "  two words  ";
    STD_TrimA(s);
    EXPECT_EQ("two words", s);
    s = "\t tab ";
    STD_TrimA(s);
    EXPECT_EQ("\t tab", s);   // blanks only
    s = "   ";
    STD_TrimA(s);
    EXPECT_EQ("", s);
    std::wstring w = L" w ";
    STD_TrimW(w);
    EXPECT_EQ(L"w", w);

    s = "";
    STD_EnsureLastCharExistA(s, '/');
    EXPECT_EQ("/", s);
    STD_EnsureLastCharExistA(s, '/');
    EXPECT_EQ("/", s);
    s = "dir";
    STD_EnsureLastCharExistA(s, '/');
    EXPECT_EQ("dir/", s);
    // One call removes at most one character. The second finds no slash at the end and changes
    // nothing.
    STD_RemoveLastCharIfExistA(s, '/');
    STD_RemoveLastCharIfExistA(s, '/');
    EXPECT_EQ("dir", s);
    s = "";
    STD_RemoveLastCharIfExistA(s, '/');
    EXPECT_EQ("", s);
    w = L"";
    STD_EnsureLastCharExistW(w, '/');
    STD_EnsureLastCharExistW(w, '/');
    EXPECT_EQ(L"/", w);
    STD_RemoveLastCharIfExistW(w, '/');
    EXPECT_EQ(L"", w);

    // The separator goes only between elements, so a single element gets none and an empty list
    // gives empty text.
    EXPECT_EQ("a, b, c", STD_FormatVectorA({"a", "b", "c"}, ", "));
    EXPECT_EQ("a", STD_FormatVectorA({"a"}, ", "));
    EXPECT_EQ("", STD_FormatVectorA({}, ", "));
    EXPECT_EQ(L"x|y", STD_FormatVectorW({L"x", L"y"}, L"|"));
}

TEST(StdString, UrlDecoding) {
    const struct {
        std::string in;
        std::string out;
    } kCases[] = {
        {"a%20b", "a b"},
        {"%2F%2f", "//"},
        {"%e4%B8%ad", "\xE4\xB8\xAD"},
        {"a+b", "a+b"},
        {"%00x", std::string("\0x", 2)},
        {"100%", "100%"},       // a trailing "%" is copied as it is
        {"50%2", "50%2"},
        {"%zz%4", "%zz%4"},     // not hexadecimal
        {"%%41", "%A"},
        {"", ""},
    };
    // A percent sign without two hexadecimal digits is copied and reading goes on with the next
    // character. In "%%41" the first sign is kept and "%41" still becomes "A". A plus sign stays a
    // plus, and "%00" yields a real zero byte, which is why the table holds strings with a length.
    for (const auto& c : kCases) {
        EXPECT_EQ(c.out, STD_UrlDecodingA(c.in)) << c.in;
    }
}

TEST(StdString, Numbers) {
    // IsNum accepts digits only, so a sign or an empty text fails. GetNum below is more lenient:
    // it skips leading blanks, takes a sign and stops at the first other character, so "42abc"
    // gives 42 although IsNum would refuse it.
    EXPECT_TRUE(STD_IsNumA("0123"));
    EXPECT_FALSE(STD_IsNumA(""));
    EXPECT_FALSE(STD_IsNumA("12a"));
    EXPECT_FALSE(STD_IsNumA("-1"));
    EXPECT_TRUE(STD_IsNumW(L"42"));
    EXPECT_FALSE(STD_IsNumW(L"4x"));
    EXPECT_FALSE(STD_IsNumW(L""));
    EXPECT_EQ(42, STD_GetNumA("42abc"));
    EXPECT_EQ(-7, STD_GetNumA("  -7"));
    EXPECT_EQ(0, STD_GetNumA("abc"));
    // A value too large for an int is held at the largest int instead of wrapping round.
    EXPECT_EQ(2147483647, STD_GetNumA("99999999999999"));
    EXPECT_EQ(15, STD_GetNumW(L"15 GB"));
}

TEST(StdString, CaseAndPassThrough) {
    std::string s = "disk3s2 Data";
    STD_ToUpper(s);
    EXPECT_EQ("DISK3S2 DATA", s);
    std::wstring w = L"abc";
    STD_ToUpper(w);
    EXPECT_EQ(L"ABC", w);
    // Narrow text is already UTF-8 here, so these two return their input unchanged, including the
    // two-byte characters.
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", STD_Utf8ToStringA("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ("x", STD_ToUtf8A("x"));
}

}  // namespace
