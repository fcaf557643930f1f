// The engine's string library: formatting, comparing, splitting, trimming, numbers and
// the conversions between the text forms the engine meets. The suffix tells the type:
// A  narrow UTF-8 (std::string)          W  wide UCS-4 (std::wstring)
// U  16-bit UTF-16LE units as UCS-2      G  narrow GB2312
#ifndef TARNWELL_STD_STRING_H
#define TARNWELL_STD_STRING_H

#include <cstdarg>
#include <string>
#include <vector>

typedef std::basic_string<unsigned short> STD_U16String;

// ---- Formatting. Results hold at most 2,048 characters; longer text is cut there.
std::string STD_FormatA(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::wstring STD_FormatW(const wchar_t* fmt, ...);
// Newly allocated 2,049-element buffers holding the text; release with delete[].
char* STD_FormatArgBufferA(const char* fmt, va_list args);
wchar_t* STD_FormatArgBufferW(const wchar_t* fmt, va_list args);
// "512B", "3 KB", "12 MB", "1.50 GB" (the text of FormatSize).
std::string STD_FormatFileSizeA(long long bytes);
std::wstring STD_FormatFileSizeW(long long bytes);

// ---- Conversions. Any conversion error gives an empty result, never a partial one.
std::wstring STD_CA2W(std::string utf8);
std::string STD_CW2A(std::wstring wide);
STD_U16String STD_CA2U(std::string utf8);
// The conversion of on-disk UTF-16 names; thread-safe (one shared converter).
std::string STD_CU2A(const STD_U16String& units);
STD_U16String STD_CW2U(std::wstring wide);
std::wstring STD_CU2W(const STD_U16String& units);
std::string STD_CG2A(const std::string& gb2312);
std::string STD_CA2G(const std::string& utf8);

std::string STD_Utf8ToStringA(std::string text);
std::wstring STD_Utf8ToStringW(std::string text);
std::string STD_ToUtf8A(std::string text);
std::string STD_ToUtf8W(std::wstring text);

// ---- Comparing, case and searching.
int STD_CompareNoCaseA(std::string a, std::string b);
int STD_CompareNoCaseW(std::wstring a, std::wstring b);
void STD_ToUpper(std::string& text);
void STD_ToUpper(std::wstring& text);
// The trimmed text between begin (searched from `from`) and the end that follows it.
std::string STD_GetMidStrA(std::string s, std::string begin, std::string end, int from);
std::wstring STD_GetMidStrW(std::wstring s, std::wstring begin, std::wstring end, int from);

// ---- Changing and splitting.
void STD_ReplaceAllA(std::string& s, std::string from, std::string to);
void STD_ReplaceAllW(std::wstring& s, std::wstring from, std::wstring to);
void STD_SplitA(std::string s, std::string delims, std::vector<std::string>& out);
void STD_SplitW(std::wstring s, std::wstring delims, std::vector<std::wstring>& out);
void STD_TrimA(std::string& text);
void STD_TrimW(std::wstring& text);
void STD_RemoveLastCharIfExistA(std::string& text, char c);
void STD_RemoveLastCharIfExistW(std::wstring& text, char c);
void STD_EnsureLastCharExistA(std::string& text, char c);
void STD_EnsureLastCharExistW(std::wstring& text, char c);
std::string STD_FormatVectorA(const std::vector<std::string>& items, std::string sep);
std::wstring STD_FormatVectorW(const std::vector<std::wstring>& items, std::wstring sep);
std::string STD_UrlDecodingA(std::string text);

// ---- Numbers.
bool STD_IsNumA(std::string text);
bool STD_IsNumW(std::wstring text);
int STD_GetNumA(std::string text);
int STD_GetNumW(std::wstring text);

// ---- Searching without regard to case (ASCII letters).
// The position of part in s, both lower-cased first; -1 when absent, 0 for an empty part.
int STD_FindIgnoreCase(std::string s, std::string part);

#endif
