// Path text helpers. The narrow and wide forms share one template each.
#include "std_path.h"

#include <unistd.h>

#include "SystemFacts.h"
#include "std_string.h"

namespace {

// An ASCII literal in the string type at hand.
template <typename Str>
Str Lit(const char* ascii) {
    // Appending one character at a time converts each to the value type of Str, so one ASCII
    // spelling serves std::string and std::wstring alike.
    Str text;
    for (; *ascii; ++ascii) {
        text += static_cast<typename Str::value_type>(*ascii);
    }
    return text;
}

// This overload and the next give the templates below one name to call for both string types.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    STD_ReplaceAllA(s, from, to);
}

void ReplaceAll(std::wstring& s, const std::wstring& from, const std::wstring& to) {
    STD_ReplaceAllW(s, from, to);
}

// "\" becomes "/", then one left-to-right pass turns "//" into "/" (so "///" keeps two).
template <typename Str>
void FormatPath(Str& path) {
    // Backslashes have to go first: a doubled backslash becomes "//" here, and the pass below then
    // folds it to "/". In the other order it would stay doubled.
    if (path.find(static_cast<typename Str::value_type>('\\')) != Str::npos) {
        ReplaceAll(path, Lit<Str>("\\"), Lit<Str>("/"));
    }
    ReplaceAll(path, Lit<Str>("//"), Lit<Str>("/"));
}

// Takes off at most one slash, after normalising: "a\b\" gives "a/b". The size test keeps the root
// "/" from becoming empty.
template <typename Str>
void RemoveSlash(Str& path) {
    if (path.empty()) {
        return;
    }
    FormatPath(path);
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
}

// The counterpart of RemoveSlash. An empty path stays empty, and a path of one character, such as
// "/", is left without an addition; "ab" becomes "ab/".
template <typename Str>
void AddSlash(Str& path) {
    if (path.empty()) {
        return;
    }
    FormatPath(path);
    if (path.size() >= 2 && path.back() != '/') {
        path += static_cast<typename Str::value_type>('/');
    }
}

// Cuts at the last slash of a private copy, so the caller's path is unchanged, and parent is
// written only when the result is true. "/a/b" gives "/a", "/a" gives an empty parent with true,
// and "a/b/" gives "a/b", since a trailing slash counts as a level.
template <typename Str>
bool GetUpFolder(Str path, Str& parent) {
    FormatPath(path);
    size_t pos = path.rfind(static_cast<typename Str::value_type>('/'));
    if (pos == Str::npos) {
        return false;
    }
    parent = path.substr(0, pos);
    return true;
}

// Returns what follows the last slash: "a/b.txt" gives "b.txt". The result is empty both for
// "a/b/" and for a path with no slash.
template <typename Str>
Str GetName(Str path) {
    FormatPath(path);
    size_t pos = path.rfind(static_cast<typename Str::value_type>('/'));
    if (pos == Str::npos) {
        return Str();
    }
    return path.substr(pos + 1);
}

// Joins with one slash at the seam: "a" or "a/" with "b" or "/b" gives "a/b". The parts are not
// passed through FormatPath, so a backslash at the seam does not count as a separator.
template <typename Str>
Str Combine(const Str& a, const Str& b) {
    if (b.empty()) {
        return a;
    }
    if (a.empty()) {
        return b;
    }
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash) {
        return a + b.substr(1);
    }
    if (aSlash || bSlash) {
        return a + b;
    }
    return a + static_cast<typename Str::value_type>('/') + b;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Narrow paths

const char* STD_PATH_GetDefaultSeparatorA() {
    return "/";
}

void STD_PATH_FormatA(std::string& path) {
    FormatPath(path);
}

bool STD_PATH_ExistA(std::string path) {
    FormatPath(path);
    // F_OK asks about existence alone, not about read or write permission. access follows symbolic
    // links, so a link whose target is gone counts as absent.
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

void STD_PATH_RemoveSlashA(std::string& path) {
    RemoveSlash(path);
}

void STD_PATH_AddSlashA(std::string& path) {
    AddSlash(path);
}

bool STD_PATH_GetUpFolderA(std::string path, std::string& parent) {
    return GetUpFolder(path, parent);
}

std::string STD_PATH_GetNameA(std::string path) {
    return GetName(path);
}

std::string STD_PATH_CombinA(const std::string& a, const std::string& b) {
    return Combine(a, b);
}

// The program's Contents/MacOS folder is, on this system, the folder of the executable.
std::string STD_PATH_GetExeDirA() {
    return platform::ExecutableDir();
}

// The list is left as the caller passed it.
int STD_PATH_GetAllDriverPathA(std::vector<std::string>&) {
    return 0;
}

long long STD_PATH_GetDriverByteSizeA(std::string) {
    return 0;
}

// The path argument is not written, so the caller keeps its old value along with the 0.
long long STD_PATH_GetMaximumFreeSpaceDiskA(std::string&) {
    return 0;
}

// None of the output buffers is written, not even with a terminating zero.
void STD_PATH_SplitA(const char*, char*, char*, char*, char*) {}

// ---------------------------------------------------------------------------------
// Wide paths

const wchar_t* STD_PATH_GetDefaultSeparatorW() {
    return L"/";
}

void STD_PATH_FormatW(std::wstring& path) {
    FormatPath(path);
}

// False here says nothing about the disk; the narrow form does the lookup.
bool STD_PATH_ExistW(std::wstring) {
    return false;
}

void STD_PATH_RemoveSlashW(std::wstring& path) {
    RemoveSlash(path);
}

void STD_PATH_AddSlashW(std::wstring& path) {
    AddSlash(path);
}

bool STD_PATH_GetUpFolderW(std::wstring path, std::wstring& parent) {
    return GetUpFolder(path, parent);
}

std::wstring STD_PATH_GetNameW(std::wstring path) {
    return GetName(path);
}

std::wstring STD_PATH_CombinW(const std::wstring& a, const std::wstring& b) {
    return Combine(a, b);
}

// Unlike the narrow form, this result is empty.
std::wstring STD_PATH_GetExeDirW() {
    return std::wstring();
}

int STD_PATH_GetAllDriverPathW(std::vector<std::wstring>&) {
    return 0;
}

long long STD_PATH_GetDriverByteSizeW(std::wstring) {
    return 0;
}

long long STD_PATH_GetMaximumFreeSpaceDiskW(std::wstring&) {
    return 0;
}

void STD_PATH_SplitW(const wchar_t*, wchar_t*, wchar_t*, wchar_t*, wchar_t*) {}
