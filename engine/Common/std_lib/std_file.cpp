// File and folder helpers (declared in std_path.h). Failures are reported by the
// results alone: no logging, no exceptions.
#include "std_path.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "std_string.h"

namespace {

bool IsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Nothing at all at the path, not even a dangling symbolic link.
bool IsGone(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

std::string JoinEntry(const std::string& dir, const char* name) {
    std::string full = dir;
    if (full.empty() || full.back() != '/') {
        full += '/';
    }
    full += name;
    return full;
}

// Lists one folder (already normalised) and, with recursive, every folder below it.
// Only real folders count as folders: symbolic links and special files are listed as
// files with their own (lstat) size and never entered.
bool ListDir(const std::string& dir, std::vector<std::string>& files,
             std::vector<std::string>& dirs, long long& total, bool recursive) {
    DIR* d = opendir(dir.c_str());
    if (!d) {
        return false;
    }
    while (struct dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        std::string full = JoinEntry(dir, name);
        struct stat st;
        bool haveStat = false;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            // Some file systems leave the type out; ask without following links.
            haveStat = lstat(full.c_str(), &st) == 0;
            isFolder = haveStat && S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            dirs.push_back(full);
            if (recursive) {
                ListDir(full, files, dirs, total, true);
            }
            continue;
        }
        if (!haveStat) {
            haveStat = lstat(full.c_str(), &st) == 0;
        }
        files.push_back(full);
        if (haveStat) {
            total += static_cast<long long>(st.st_size);
        }
    }
    closedir(d);
    return true;
}

long long OpenedFileSize(const std::string& path, const char* mode) {
    FILE* f = fopen(path.c_str(), mode);
    if (!f) {
        return 0;
    }
    long long size = 0;
    if (fseeko(f, 0, SEEK_END) == 0) {
        off_t pos = ftello(f);
        size = pos > 0 ? static_cast<long long>(pos) : 0;
    }
    fclose(f);
    return size;
}

void RemoveTree(int parentFd, const char* name);

// Removes one entry of an open folder: files and links are unlinked, folders emptied
// first. A link is never followed.
void RemoveEntry(int dirFd, const char* name, unsigned char type) {
    if (type == DT_DIR || type == DT_UNKNOWN) {
        RemoveTree(dirFd, name);
        return;
    }
    if (unlinkat(dirFd, name, 0) != 0 && errno == EISDIR) {
        RemoveTree(dirFd, name);   // it became a folder since it was listed
    }
}

// Empties and removes the folder `name` relative to parentFd. When `name` is not a
// folder (or is a symbolic link to one) it is unlinked instead.
void RemoveTree(int parentFd, const char* name) {
    int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP) {
            unlinkat(parentFd, name, 0);
        }
        return;
    }
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return;
    }
    // Read the whole listing before removing anything, so no entry is skipped.
    std::vector<std::pair<std::string, unsigned char>> entries;
    while (struct dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) {
            continue;
        }
        entries.emplace_back(n, e->d_type);
    }
    for (const auto& entry : entries) {
        RemoveEntry(dirfd(d), entry.first.c_str(), entry.second);
    }
    closedir(d);
    unlinkat(parentFd, name, AT_REMOVEDIR);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Narrow paths

FILE* STD_FILE_OpenA(std::string path, std::string mode) {
    STD_PATH_FormatA(path);
    return fopen(path.c_str(), mode.c_str());
}

bool STD_FILE_EnsureDirExistA(std::string path) {
    STD_PATH_RemoveSlashA(path);
    if (path.empty()) {
        return false;
    }
    if (IsDir(path)) {
        return true;
    }
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') {
            continue;
        }
        if (mkdir(path.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST) {
            break;
        }
    }
    mkdir(path.c_str(), 0755);
    return IsDir(path);
}

bool STD_FILE_GetDirInfoA(std::string dir, std::vector<std::string>& files,
                          std::vector<std::string>& dirs, long long& total, bool recursive) {
    if (!STD_PATH_ExistA(dir)) {
        return false;
    }
    STD_PATH_RemoveSlashA(dir);
    return ListDir(dir, files, dirs, total, recursive);
}

bool STD_FILE_GetDirFileListA(std::string dir, std::vector<std::string>& files) {
    std::vector<std::string> dirs;
    long long total = 0;
    return STD_FILE_GetDirInfoA(dir, files, dirs, total, true);
}

long long STD_FILE_GetDirSizeA(std::string dir) {
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    long long total = 0;
    STD_FILE_GetDirInfoA(dir, files, dirs, total, true);
    return total;
}

bool STD_FILE_IsDirEmptyA(std::string dir) {
    STD_PATH_FormatA(dir);
    DIR* d = opendir(dir.c_str());
    if (!d) {
        return true;
    }
    bool empty = true;
    while (struct dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))) {
            empty = false;
            break;
        }
    }
    closedir(d);
    return empty;
}

long long STD_FILE_GetFileSizeA(std::string path) {
    STD_PATH_FormatA(path);
    return OpenedFileSize(path, "r");
}

long long STD_FILE_CalcSizeA(std::string path) {
    STD_PATH_FormatA(path);
    return OpenedFileSize(path, "rb");
}

char* STD_FILE_ReadBufA(std::string path, long long* length) {
    STD_PATH_FormatA(path);
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        return nullptr;
    }
    struct stat st;
    off_t size = -1;
    if (fstat(fileno(f), &st) == 0 && !S_ISDIR(st.st_mode) && fseeko(f, 0, SEEK_END) == 0) {
        size = ftello(f);
    }
    // The size plus the closing zero must be addressable; calloc refuses what memory
    // cannot hold.
    if (size <= 0 || static_cast<unsigned long long>(size) >= PTRDIFF_MAX ||
        fseeko(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return nullptr;
    }
    size_t want = static_cast<size_t>(size);
    char* buffer = static_cast<char*>(calloc(want + 1, 1));
    if (!buffer) {
        fclose(f);
        return nullptr;
    }
    size_t got = fread(buffer, 1, want, f);
    bool failed = ferror(f) != 0;
    fclose(f);
    if (failed || got == 0) {
        free(buffer);
        return nullptr;
    }
    // A file that shrank while it was read yields what was there.
    if (length) {
        *length = static_cast<long long>(got);
    }
    return buffer;
}

bool STD_FILE_WriteBufA(std::string path, const void* data, int length) {
    if (length < 0 || (!data && length > 0)) {
        return false;
    }
    STD_PATH_FormatA(path);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    size_t want = static_cast<size_t>(length);
    bool ok = want == 0 || fwrite(data, 1, want, f) == want;
    if (fclose(f) != 0) {
        ok = false;
    }
    return ok;
}

bool STD_FILE_DeleteFileA(std::string path) {
    STD_PATH_FormatA(path);
    return unlink(path.c_str()) == 0;
}

// The source is opened first, so a missing source never creates or empties the target.
// The overwrite flag is not looked at: an existing target is replaced.
bool STD_FILE_CopyFileA(std::string from, std::string to, bool /*overwrite*/) {
    STD_PATH_FormatA(from);
    STD_PATH_FormatA(to);
    FILE* src = fopen(from.c_str(), "rb");
    if (!src) {
        return false;
    }
    struct stat srcStat;
    struct stat dstStat;
    if (fstat(fileno(src), &srcStat) != 0 || S_ISDIR(srcStat.st_mode) ||
        (stat(to.c_str(), &dstStat) == 0 && dstStat.st_dev == srcStat.st_dev &&
         dstStat.st_ino == srcStat.st_ino)) {
        // A folder is no file to copy, and opening a file onto itself would empty it.
        fclose(src);
        return false;
    }
    FILE* dst = fopen(to.c_str(), "wb");
    if (!dst) {
        fclose(src);
        return false;
    }
    bool ok = true;
    char block[4096];
    for (;;) {
        size_t got = fread(block, 1, sizeof(block), src);
        if (got == 0) {
            break;
        }
        if (fwrite(block, 1, got, dst) != got) {
            ok = false;
            break;
        }
    }
    if (ferror(src) || fflush(dst) != 0) {
        ok = false;
    }
    fclose(src);
    if (fclose(dst) != 0) {
        ok = false;
    }
    return ok;
}

// Walks the tree with unlink/rmdir relative to open folders; symbolic links are removed
// as links and never followed. The root folder itself is refused.
bool STD_FILE_DeleteDirA(std::string dir) {
    STD_PATH_RemoveSlashA(dir);
    if (dir.empty() || dir == "/") {
        return false;
    }
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(st.st_mode)) {
        RemoveTree(AT_FDCWD, dir.c_str());
    } else {
        unlink(dir.c_str());
    }
    return IsGone(dir);
}

bool STD_FILE_DeleteEmptyDirA(std::string dir) {
    STD_PATH_FormatA(dir);
    if (!STD_PATH_ExistA(dir)) {
        return true;
    }
    rmdir(dir.c_str());
    return !STD_PATH_ExistA(dir);
}

bool STD_FILE_RenameDirA(std::string from, std::string to) {
    STD_PATH_RemoveSlashA(from);
    STD_PATH_RemoveSlashA(to);
    if (from.empty() || to.empty()) {
        return false;
    }
    if (rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    struct stat st;
    return lstat(to.c_str(), &st) == 0;
}

bool STD_FILE_CopyDirA(std::string, std::string, int*) {
    return false;
}

int STD_FILE_SHFileOperationA(int, const char*, const char*) {
    return 0;
}

// ---------------------------------------------------------------------------------
// Wide paths: placeholders with fixed results.

FILE* STD_FILE_OpenW(std::wstring, std::wstring) {
    return nullptr;
}

bool STD_FILE_EnsureDirExistW(std::wstring) {
    return false;
}

bool STD_FILE_GetDirInfoW(std::wstring, std::vector<std::wstring>&, std::vector<std::wstring>&,
                          long long&, bool) {
    return false;
}

bool STD_FILE_GetDirFileListW(std::wstring, std::vector<std::wstring>&) {
    return false;
}

long long STD_FILE_GetDirSizeW(std::wstring) {
    return 0;
}

bool STD_FILE_IsDirEmptyW(std::wstring) {
    return true;
}

long long STD_FILE_GetFileSizeW(std::wstring) {
    return 0;
}

long long STD_FILE_CalcSizeW(std::wstring) {
    return 0;
}

char* STD_FILE_ReadBufW(std::wstring, long long*) {
    return nullptr;
}

bool STD_FILE_WriteBufW(std::wstring, const void*, int) {
    return false;
}

bool STD_FILE_DeleteFileW(std::wstring) {
    return false;
}

bool STD_FILE_CopyFileW(std::wstring, std::wstring, bool) {
    return false;
}

bool STD_FILE_DeleteDirW(std::wstring) {
    return false;
}

bool STD_FILE_DeleteEmptyDirW(std::wstring) {
    return true;
}

bool STD_FILE_RenameDirW(std::wstring, std::wstring) {
    return false;
}

bool STD_FILE_CopyDirW(std::wstring, std::wstring, int*) {
    return false;
}

int STD_FILE_SHFileOperationW(int, const wchar_t*, const wchar_t*) {
    return 0;
}
