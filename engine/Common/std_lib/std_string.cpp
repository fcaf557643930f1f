// The engine's string library.
#include "std_string.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iconv.h>
#include <mutex>

#include "ComFun.h"

namespace {

// Every formatting buffer holds 2,048 characters and the terminating zero.
const size_t kFormatBufferChars = 2049;

// ---- iconv plumbing. Wide and 16-bit text is handed to iconv as little-endian bytes
// and read back the same way, whatever the byte order of the machine.

std::string WideToBytes(const std::wstring& text) {
    // Writes four bytes per character, lowest first: L'A' becomes 41 00 00 00. BytesToWide is the
    // inverse, and both must agree with the "UCS-4LE" name given to iconv.
    std::string bytes;
    bytes.reserve(text.size() * 4);
    for (wchar_t wc : text) {
        unsigned int v = static_cast<unsigned int>(wc);
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
        bytes += static_cast<char>((v >> 16) & 0xFF);
        bytes += static_cast<char>((v >> 24) & 0xFF);
    }
    return bytes;
}

// The two-byte form, paired with "UCS-2LE": the unit 0x4E2D becomes 2D 4E.
std::string UnitsToBytes(const STD_U16String& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (unsigned short u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>((u >> 8) & 0xFF);
    }
    return bytes;
}

std::wstring BytesToWide(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size() / 4);
    // Comparing i + 3 with the size, rather than i with the size minus 3, avoids unsigned
    // wrap-around on empty or very short input. A tail of fewer than four bytes is dropped.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        // Reading through unsigned char keeps bytes from 0x80 up from being sign-extended and
        // spilling ones into the higher bytes.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&bytes[i]);
        unsigned int v = static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
                         (static_cast<unsigned int>(p[2]) << 16) |
                         (static_cast<unsigned int>(p[3]) << 24);
        text += static_cast<wchar_t>(v);
    }
    return text;
}

STD_U16String BytesToUnits(const std::string& bytes) {
    STD_U16String text;
    text.reserve(bytes.size() / 2);
    // The same loop bound as in BytesToWide, for pairs: an odd last byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&bytes[i]);
        text += static_cast<unsigned short>(p[0] | (p[1] << 8));
    }
    return text;
}

// Converts all of `in` through an open descriptor into at most `room` bytes. False on
// any error (invalid or incomplete input, no room); `out` then holds nothing useful.
bool RunIconv(iconv_t cd, const std::string& in, size_t room, std::string& out) {
    // iconv writes into this preallocated space; the resize at the end cuts it to the bytes
    // produced.
    out.assign(room, '\0');
    // Matters for the shared descriptor cd2le, which may carry state over from an earlier call
    // that failed halfway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);   // back to the initial state
    // iconv takes a pointer to non-const text, so it gets a copy rather than the caller's string.
    std::string input(in);
    char* inPtr = input.empty() ? nullptr : &input[0];
    size_t inLeft = input.size();
    char* outPtr = room ? &out[0] : nullptr;
    size_t outLeft = room;
    // iconv returns (size_t)-1 for invalid input, an incomplete sequence at the end and a full
    // output buffer alike. The inLeft test also demands that the input was used up.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
        out.clear();
        return false;
    }
    // Stateful encodings may still owe a closing sequence.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        out.clear();
        return false;
    }
    // room - outLeft is the number of bytes written. For "AB" going to UCS-4 through STD_CA2W,
    // room is 12 and outLeft ends at 4, so 8 bytes remain, which make two wide characters.
    out.resize(room - outLeft);
    return true;
}

// Opens a descriptor for one conversion and closes it again. Empty on any failure.
std::string Convert(const char* to, const char* from, const std::string& in, size_t room) {
    // Empty text needs no descriptor. Callers therefore can't tell empty input from a failed
    // conversion by the result alone.
    if (in.empty()) {
        return std::string();
    }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string();
    }
    std::string out;
    // The return value can be ignored because RunIconv clears out on failure, and the descriptor
    // has to be closed either way.
    RunIconv(cd, in, room, out);
    iconv_close(cd);
    return out;
}

// The process-wide UTF-16 converter: opened on first use, kept for the process's life,
// used under the lock (iconv descriptors carry state and are not thread-safe).
std::mutex gCd2leLock;
// The value -1 is what iconv_open returns on failure, so here it means both "not opened yet" and
// "the last attempt failed"; in either case the next call of STD_CU2A tries again.
iconv_t cd2le = reinterpret_cast<iconv_t>(-1);

// Only the space character counts as blank; tabs and line breaks stay. For "  ab " first is 2 and
// last is 3, so two characters are kept.
template <typename Str>
void TrimBlanks(Str& text) {
    typedef typename Str::value_type Ch;
    size_t first = text.find_first_not_of(static_cast<Ch>(' '));
    // Covers empty text and text made of spaces alone. Past this point a non-blank character
    // exists, so the second search can't fail.
    if (first == Str::npos) {
        text.clear();
        return;
    }
    size_t last = text.find_last_not_of(static_cast<Ch>(' '));
    text = text.substr(first, last - first + 1);
}

template <typename Str>
void ReplaceAll(Str& s, const Str& from, const Str& to) {
    // An empty from would match at each position, and inserting to there would make the text grow
    // without end.
    if (from.empty() || from == to) {
        return;
    }
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != Str::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();   // replacements are never searched again
    }
}

// Each character of delims is a separator in its own right, not part of a longer one. Empty pieces
// inside the text are kept: "a,,b" gives "a", "" and "b", while "a," gives just "a". The result
// has at least one piece, so empty text yields one empty string.
template <typename Str>
void Split(const Str& s, const Str& delims, std::vector<Str>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        // Without delimiters the whole text becomes one piece.
        size_t pos = delims.empty() ? Str::npos : s.find_first_of(delims, start);
        if (pos == Str::npos) {
            // A delimiter at the very end leaves no trailing piece.
            if (start < s.size() || out.empty()) {
                out.push_back(s.substr(start));
            }
            return;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// Serves STD_GetMidStrA and STD_GetMidStrW. With "a=[ x ]", "[" and "]" from 0, begin is found at
// 2, the text starts at 3 and end is at 6, so " x " is cut out and trimmed to "x". An empty result
// can mean a missing marker or nothing but blanks between the markers.
template <typename Str>
Str MidStr(const Str& s, const Str& begin, const Str& end, int from) {
    if (from < 0 || begin.empty() || end.empty()) {
        return Str();
    }
    // A start beyond the end of the text finds nothing and leads to the empty result.
    size_t b = s.find(begin, static_cast<size_t>(from));
    if (b == Str::npos) {
        return Str();
    }
    size_t textStart = b + begin.size();
    // Searching after begin allows begin and end to be the same string, such as a quote mark.
    size_t e = s.find(end, textStart);
    if (e == Str::npos) {
        return Str();
    }
    Str mid = s.substr(textStart, e - textStart);
    TrimBlanks(mid);
    return mid;
}

// Separators go between items only, and empty items keep their place: "a", "" and "b" joined with
// "," give "a,,b".
template <typename Str>
Str JoinVector(const std::vector<Str>& items, const Str& sep) {
    Str text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) {
            text += sep;
        }
        text += items[i];
    }
    return text;
}

// Signs, blanks and decimal points make the answer false, as does empty text. Length is not
// limited, so "99999999999" passes although STD_GetNumA will clamp it.
template <typename Str>
bool AllDigits(const Str& text) {
    if (text.empty()) {
        return false;
    }
    for (auto c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// strtol and wcstol already stop at the limits of long; this narrows the value further where long
// is wider than int.
int ClampToInt(long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; STD_UrlDecodingA relies on
// the negative value to leave such text alone.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Formatting

char* STD_FormatArgBufferA(const char* fmt, va_list args) {
    // The parentheses zero the whole buffer, so a null fmt returns an empty string that still has
    // to be released. The caller also remains responsible for va_end.
    char* buffer = new char[kFormatBufferChars]();
    if (fmt) {
        vsnprintf(buffer, kFormatBufferChars, fmt, args);
        buffer[kFormatBufferChars - 1] = '\0';
    }
    return buffer;
}

wchar_t* STD_FormatArgBufferW(const wchar_t* fmt, va_list args) {
    wchar_t* buffer = new wchar_t[kFormatBufferChars]();
    if (fmt) {
        // On overflow the wide formatter reports an error but keeps the first 2,048
        // characters; the zero at the end is ours.
        vswprintf(buffer, kFormatBufferChars, fmt, args);
        buffer[kFormatBufferChars - 1] = L'\0';
    }
    return buffer;
}

std::string STD_FormatA(const char* fmt, ...) {
    if (!fmt) {
        return std::string();
    }
    va_list args;
    va_start(args, fmt);
    char* buffer = STD_FormatArgBufferA(fmt, args);
    va_end(args);
    // The copy has to be made before the buffer is released. It stops at the first zero, so a zero
    // character produced by the format ends the text early.
    std::string text(buffer);
    delete[] buffer;
    return text;
}

std::wstring STD_FormatW(const wchar_t* fmt, ...) {
    if (!fmt) {
        return std::wstring();
    }
    va_list args;
    va_start(args, fmt);
    wchar_t* buffer = STD_FormatArgBufferW(fmt, args);
    va_end(args);
    std::wstring text(buffer);
    delete[] buffer;
    return text;
}

std::string STD_FormatFileSizeA(long long bytes) {
    return FormatSize(bytes);
}

std::wstring STD_FormatFileSizeW(long long bytes) {
    // Formats in narrow text and widens the result, so both forms show the same wording.
    return STD_CA2W(FormatSize(bytes));
}

// ---------------------------------------------------------------------------------
// Conversions

std::wstring STD_CA2W(std::string utf8) {
    // A character takes at least one byte of UTF-8, so there are never more characters than input
    // bytes, and four bytes for each are enough.
    return BytesToWide(Convert("UCS-4LE", "UTF-8", utf8, (utf8.size() + 1) * 4));
}

std::string STD_CW2A(std::wstring wide) {
    // UTF-8 needs at most four bytes for a code point up to U+10FFFF, hence the factor of four.
    return Convert("UTF-8", "UCS-4LE", WideToBytes(wide), wide.size() * 4);
}

STD_U16String STD_CA2U(std::string utf8) {
    // One unit of two bytes per input byte is the upper limit. UCS-2 has no surrogate pairs and so
    // no form for characters above U+FFFF.
    return BytesToUnits(Convert("UCS-2LE", "UTF-8", utf8, (utf8.size() + 1) * 2));
}

std::string STD_CU2A(const STD_U16String& units) {
    if (units.empty()) {
        return std::string();
    }
    std::string in = UnitsToBytes(units);
    std::string out;
    // Held to the end of the function: it keeps two threads from both opening the converter and
    // from mixing their conversions in it.
    std::lock_guard<std::mutex> lock(gCd2leLock);
    if (cd2le == reinterpret_cast<iconv_t>(-1)) {
        cd2le = iconv_open("UTF-8", "UCS-2LE");
        if (cd2le == reinterpret_cast<iconv_t>(-1)) {
            return std::string();
        }
    }
    // A 16-bit unit becomes at most three bytes of UTF-8, so the room suffices: 0x4E2D gives E4 B8
    // AD. On failure RunIconv leaves out empty, and the converter stays open for the next call.
    RunIconv(cd2le, in, units.size() * 4, out);
    return out;
}

STD_U16String STD_CW2U(std::wstring wide) {
    // Each wide character maps to a single unit, so the room follows from the character count.
    return BytesToUnits(Convert("UCS-2LE", "UCS-4LE", WideToBytes(wide), (wide.size() + 1) * 2));
}

std::wstring STD_CU2W(const STD_U16String& units) {
    return BytesToWide(Convert("UCS-4LE", "UCS-2LE", UnitsToBytes(units), (units.size() + 1) * 4));
}

std::string STD_CG2A(const std::string& gb2312) {
    // ASCII stays one byte and a two-byte GB2312 character usually grows to three, well within
    // four bytes per input byte.
    return Convert("UTF-8", "GB2312", gb2312, gb2312.size() * 4);
}

std::string STD_CA2G(const std::string& utf8) {
    // GB2312 uses one or two bytes for a character, and UTF-8 uses at least one, so twice the
    // input length is enough.
    return Convert("GB2312", "UTF-8", utf8, utf8.size() * 2);
}

// Narrow text is UTF-8 by the library's convention, so there is nothing to convert, and the bytes
// are not checked.
std::string STD_Utf8ToStringA(std::string text) {
    return text;
}

std::wstring STD_Utf8ToStringW(std::string text) {
    return STD_CA2W(text);
}

std::string STD_ToUtf8A(std::string text) {
    return text;
}

std::string STD_ToUtf8W(std::wstring text) {
    return STD_CW2A(text);
}

// ---------------------------------------------------------------------------------
// Comparing, case and searching

void STD_ToUpper(std::string& text) {
    for (char& c : text) {
        // toupper is defined only for unsigned char values and EOF; without the cast, a UTF-8 byte
        // from 0x80 up could arrive as a negative number.
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
}

void STD_ToUpper(std::wstring& text) {
    for (wchar_t& c : text) {
        // The mapping beyond ASCII depends on the current C locale.
        c = static_cast<wchar_t>(towupper(static_cast<wint_t>(c)));
    }
}

// Upper-cases its own copies, then orders them by unsigned bytes, with the shorter text first when
// one is a prefix of the other: "ab" against "ABC" gives -1. Callers should use the sign only,
// since a memcmp result may have another magnitude.
int STD_CompareNoCaseA(std::string a, std::string b) {
    STD_ToUpper(a);
    STD_ToUpper(b);
    size_t common = a.size() < b.size() ? a.size() : b.size();
    int r = common ? memcmp(a.data(), b.data(), common) : 0;
    if (r != 0) {
        return r;
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Orders as the narrow form does but compares wide characters one by one, so the result is exactly
// -1, 0 or 1.
int STD_CompareNoCaseW(std::wstring a, std::wstring b) {
    STD_ToUpper(a);
    STD_ToUpper(b);
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

std::string STD_GetMidStrA(std::string s, std::string begin, std::string end, int from) {
    return MidStr(s, begin, end, from);
}

std::wstring STD_GetMidStrW(std::wstring s, std::wstring begin, std::wstring end, int from) {
    return MidStr(s, begin, end, from);
}

// ---------------------------------------------------------------------------------
// Changing and splitting

void STD_ReplaceAllA(std::string& s, std::string from, std::string to) {
    // from and to arrive as copies, so a caller may pass s itself for either of them.
    ReplaceAll(s, from, to);
}

void STD_ReplaceAllW(std::wstring& s, std::wstring from, std::wstring to) {
    ReplaceAll(s, from, to);
}

void STD_SplitA(std::string s, std::string delims, std::vector<std::string>& out) {
    // s is a copy, so it may come from an element of out even though Split clears out first.
    Split(s, delims, out);
}

void STD_SplitW(std::wstring s, std::wstring delims, std::vector<std::wstring>& out) {
    Split(s, delims, out);
}

void STD_TrimA(std::string& text) {
    TrimBlanks(text);
}

void STD_TrimW(std::wstring& text) {
    TrimBlanks(text);
}

// Removes one character at most: "a//" with '/' becomes "a/".
void STD_RemoveLastCharIfExistA(std::string& text, char c) {
    if (!text.empty() && text.back() == c) {
        text.pop_back();
    }
}

void STD_RemoveLastCharIfExistW(std::wstring& text, char c) {
    if (!text.empty() && text.back() == static_cast<wchar_t>(c)) {
        text.pop_back();
    }
}

// Empty text gets the character as well, so "" with '/' becomes "/", unlike STD_PATH_AddSlashA.
void STD_EnsureLastCharExistA(std::string& text, char c) {
    if (text.empty() || text.back() != c) {
        text += c;
    }
}

void STD_EnsureLastCharExistW(std::wstring& text, char c) {
    if (text.empty() || text.back() != static_cast<wchar_t>(c)) {
        text += static_cast<wchar_t>(c);
    }
}

std::string STD_FormatVectorA(const std::vector<std::string>& items, std::string sep) {
    return JoinVector(items, sep);
}

std::wstring STD_FormatVectorW(const std::vector<std::wstring>& items, std::wstring sep) {
    return JoinVector(items, sep);
}

// Makes a single pass, so decoded text is not decoded again: "%2541" becomes "%41". A "+" stays a
// plus sign and is not turned into a space.
std::string STD_UrlDecodingA(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "%" needs two hexadecimal digits after it; otherwise it is an ordinary character.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // For "%2F" hi is 2 and lo is 15, which gives 47, the code of "/".
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own step moves past the percent sign.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---------------------------------------------------------------------------------
// Numbers

bool STD_IsNumA(std::string text) {
    return AllDigits(text);
}

bool STD_IsNumW(std::wstring text) {
    return AllDigits(text);
}

// atoi's reading (blanks, a sign, digits) without its undefined overflow: out-of-range
// numbers are clamped.
int STD_GetNumA(std::string text) {
    // Reading stops at the first character that is no digit, so "12ab" gives 12, and text without
    // a leading number gives 0. "3000000000" gives 2147483647 where int has 32 bits.
    return ClampToInt(strtol(text.c_str(), nullptr, 10));
}

int STD_GetNumW(std::wstring text) {
    return ClampToInt(wcstol(text.c_str(), nullptr, 10));
}

// ---------------------------------------------------------------------------------
// Searching without regard to case

int STD_FindIgnoreCase(std::string s, std::string part) {
    // Both parameters are copies, so the caller's text keeps its case. Lower-casing byte by byte
    // doesn't change the length, so the position found also holds in the original text; it counts
    // bytes, not characters.
    for (char& c : s) {
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    for (char& c : part) {
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    size_t pos = s.find(part);
    // A match too far along to fit in an int is reported as absent.
    if (pos == std::string::npos || pos > static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    return static_cast<int>(pos);
}
