// Paths and files of the running system. The A functions take narrow UTF-8 paths and do
// the work; most W functions are placeholders with fixed results. Paths use "/"; every
// function that takes a path normalises it first (STD_PATH_FormatA), so "\" works too.
#ifndef TARNWELL_STD_PATH_H
#define TARNWELL_STD_PATH_H

#include <cstdio>
#include <string>
#include <vector>

// ---- Path text.
const char* STD_PATH_GetDefaultSeparatorA();
void STD_PATH_FormatA(std::string& path);
bool STD_PATH_ExistA(std::string path);
void STD_PATH_RemoveSlashA(std::string& path);
void STD_PATH_AddSlashA(std::string& path);
bool STD_PATH_GetUpFolderA(std::string path, std::string& parent);
std::string STD_PATH_GetNameA(std::string path);
std::string STD_PATH_CombinA(const std::string& a, const std::string& b);
// The folder of the running program.
std::string STD_PATH_GetExeDirA();
int STD_PATH_GetAllDriverPathA(std::vector<std::string>& paths);
long long STD_PATH_GetDriverByteSizeA(std::string path);
long long STD_PATH_GetMaximumFreeSpaceDiskA(std::string& path);
void STD_PATH_SplitA(const char* path, char* drive, char* dir, char* name, char* ext);

const wchar_t* STD_PATH_GetDefaultSeparatorW();
void STD_PATH_FormatW(std::wstring& path);
bool STD_PATH_ExistW(std::wstring path);
void STD_PATH_RemoveSlashW(std::wstring& path);
void STD_PATH_AddSlashW(std::wstring& path);
bool STD_PATH_GetUpFolderW(std::wstring path, std::wstring& parent);
std::wstring STD_PATH_GetNameW(std::wstring path);
std::wstring STD_PATH_CombinW(const std::wstring& a, const std::wstring& b);
std::wstring STD_PATH_GetExeDirW();
int STD_PATH_GetAllDriverPathW(std::vector<std::wstring>& paths);
long long STD_PATH_GetDriverByteSizeW(std::wstring path);
long long STD_PATH_GetMaximumFreeSpaceDiskW(std::wstring& path);
void STD_PATH_SplitW(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name,
                     wchar_t* ext);

// ---- Files and folders.
FILE* STD_FILE_OpenA(std::string path, std::string mode);
bool STD_FILE_EnsureDirExistA(std::string path);
// Appends the entries of dir to files and dirs and adds the file sizes to total
// (neither list nor total is reset). Symbolic links are listed as files, never followed.
bool STD_FILE_GetDirInfoA(std::string dir, std::vector<std::string>& files,
                          std::vector<std::string>& dirs, long long& total, bool recursive);
bool STD_FILE_GetDirFileListA(std::string dir, std::vector<std::string>& files);
long long STD_FILE_GetDirSizeA(std::string dir);
bool STD_FILE_IsDirEmptyA(std::string dir);
long long STD_FILE_GetFileSizeA(std::string path);
long long STD_FILE_CalcSizeA(std::string path);
// The whole file followed by a zero byte, released by the caller with free(); null for a
// missing or empty file. The size goes to *length when given.
char* STD_FILE_ReadBufA(std::string path, long long* length);
bool STD_FILE_WriteBufA(std::string path, const void* data, int length);
bool STD_FILE_DeleteFileA(std::string path);
bool STD_FILE_CopyFileA(std::string from, std::string to, bool overwrite);
// Removes the folder and everything below it; symbolic links are removed, not followed.
bool STD_FILE_DeleteDirA(std::string dir);
bool STD_FILE_DeleteEmptyDirA(std::string dir);
bool STD_FILE_RenameDirA(std::string from, std::string to);
bool STD_FILE_CopyDirA(std::string from, std::string to, int* error);
int STD_FILE_SHFileOperationA(int op, const char* from, const char* to);

FILE* STD_FILE_OpenW(std::wstring path, std::wstring mode);
bool STD_FILE_EnsureDirExistW(std::wstring path);
bool STD_FILE_GetDirInfoW(std::wstring dir, std::vector<std::wstring>& files,
                          std::vector<std::wstring>& dirs, long long& total, bool recursive);
bool STD_FILE_GetDirFileListW(std::wstring dir, std::vector<std::wstring>& files);
long long STD_FILE_GetDirSizeW(std::wstring dir);
bool STD_FILE_IsDirEmptyW(std::wstring dir);
long long STD_FILE_GetFileSizeW(std::wstring path);
long long STD_FILE_CalcSizeW(std::wstring path);
char* STD_FILE_ReadBufW(std::wstring path, long long* length);
bool STD_FILE_WriteBufW(std::wstring path, const void* data, int length);
bool STD_FILE_DeleteFileW(std::wstring path);
bool STD_FILE_CopyFileW(std::wstring from, std::wstring to, bool overwrite);
bool STD_FILE_DeleteDirW(std::wstring dir);
bool STD_FILE_DeleteEmptyDirW(std::wstring dir);
bool STD_FILE_RenameDirW(std::wstring from, std::wstring to);
bool STD_FILE_CopyDirW(std::wstring from, std::wstring to, int* error);
int STD_FILE_SHFileOperationW(int op, const wchar_t* from, const wchar_t* to);

#endif
