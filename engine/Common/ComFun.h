// Free functions shared by the whole engine: the scan-control flags and their poll, a
// scope timer, facts about the running system, the partition-type tables, byte-order,
// time, size and alignment conversions, CRC-32C, a command runner and a few string
// utilities.
#ifndef TARNWELL_COMFUN_H
#define TARNWELL_COMFUN_H

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

// ---------------------------------------------------------------------------------
// Scan control. One scan runs at a time, so one set of flags serves the process.
// They are written by the caller's threads (pause, continue, stop, notification
// answers) and polled by the scanning threads; atomics make every poll a real read.
extern std::atomic<bool> gbIsNeedStop;     // the caller answered a notification with non-zero
extern std::atomic<bool> gbIsNeedPause;    // PauseScan / ContinueScan
extern std::atomic<bool> gbIsNeedStopEx;   // StopScan

// True means stop now (the caller ends its step with result code 2). While paused it
// blocks, waking once a second, until the pause is lifted or a stop arrives.
bool CheckPauseAndStop();
// Clears all three flags; every scan starts with it.
void ResetGlobalVars();
// Sends a notification (when there is a callback), takes a non-zero answer as a stop
// request, then CheckPauseAndStop: true means stop now.
bool NotifyAndCheckStop(ICallBack* cb, ENNotifyType type, unsigned long long a = 0, unsigned long long b = 0,
                        void* object = nullptr);
// Notification 3 with the result code (when there is a callback).
void NotifyScanEnd(ICallBack* cb, int result);

// Logs at DEBUG, when it goes out of scope, how much processor time its scope used.
struct STStatisticalTime {
    explicit STStatisticalTime(const char* name);
    ~STStatisticalTime();
    STStatisticalTime(const STStatisticalTime&) = delete;
    STStatisticalTime& operator=(const STStatisticalTime&) = delete;

    std::string m_name;
    unsigned long long m_start;   // clock() reading at construction
};

// ---------------------------------------------------------------------------------
// The running system.
std::string GetOSXVersion();          // "ProductVersion" of the system-version list; at most 127 bytes
bool BeyondOSXVersion(int n);         // the system's major (or 10.x minor) number is above n
bool BeyondSierra();                  // BeyondOSXVersion(12)
int GetSystemVersion();               // 5
unsigned GetSystemMinAllocBlock();    // 65,536
char GetSystemDriveLetter();          // 0

// The number N in "...diskN[sM]" (disk3s2 and /dev/rdisk3s2 give 3); -1 when there is
// no "disk" or nothing follows it.
int GetDiskNumberFromBsdName(const char* name);
// A disk-image media path of a compressed or read-only image.
bool isCompressedDmg(std::string text);

// The running user's trash below a volume root (root + $HOME + "/.Trash") when it
// exists as real folders of the volume (no component below root a symbolic link),
// else root + "/.Trashes". Empty for a null root.
std::string GetTrashPath(const char* root);
// Opens the folder root/below for reading, following links in root but in no
// component of below ("" and "." components are skipped, ".." refused); the open
// descriptor, or -1. An empty root is the current folder.
int OpenFolderInside(const std::string& root, const std::string& below);
// The inode number of a folder (of its "." entry); 0 for a bad path or an unreadable folder.
unsigned long long GetSystemFileInodeID(const char* dir);

// The login user when its home folder exists, else $USER, else "Guest".
std::string GetCurrentUser();
// Hands a path to the current user and the group "staff" (the user's primary group
// where there is no "staff"). A symbolic link at the path is changed itself, never
// followed. Nothing for a null path or an unknown user.
void chownFile(const char* path);
// Creates an empty file when the path does not exist; never follows a symbolic link.
void touchFile(const char* path);
// The folder the engine's log goes to for the user in $USER.
std::string GetUserLogPath();
// Takes the real user id of the login user (the owner of its Desktop, else of its
// Documents folder). Leaves the id alone when there is no such user or folder.
void SetUid();

bool FileExsit(const char* path);
// The size the file system reports; -1 when the path cannot be examined.
long long GetFileSize(std::string& path);
// The name between the last "/" or "\" and the last "." after it (or the end); empty
// when the path holds neither separator.
std::string GetFileName(std::string& path);
// The text after the last "." of the last component; empty when there is none.
std::string GetFileExtension(std::string& path);
// The folder of the running executable (the bundle's Contents/MacOS).
std::string GetExecutePath();
// One of the folder's first eleven entries looks like an installer volume's.
bool isOSXInstallDisk(const char* dir);
// Prints every file and folder below dir. 0 done, 4 null path, 7015 cannot open a
// folder, 7016 cannot close one.
int TraverseDir(const char* dir);
int __mkdir(const char* path, int mode);
// Joins the strings up to a null argument with "/"; the caller frees the result with
// free(). Null when the first string is null (or memory runs out).
char* build_path(const char* first, ...);

// ---------------------------------------------------------------------------------
// Partition types.
std::string GetSystemPartitionLabel(ETPartitionType type);  // "NTFS", "FAT32", ... "Unformatted"
ETPartitionType GetSystemPartitionType(const char* name);   // "ntfs" -> 7, ...; 0 when unknown

// ---------------------------------------------------------------------------------
// Conversions.
uint16_t SwapShortData(uint16_t v);
uint32_t SwapInt32Data(uint32_t v);
uint64_t SwapInt64Data(uint64_t v);

// A Windows file time (100-ns units since 1601) as seconds since 1970.
long long FileTimeToTimeT(long long ft);
// "Y-M-D  hh:mm:ss" in local time; empty when the time cannot be converted.
std::string FormatTimeT(long t);
// "1023B", "2 KB", "1 MB", "1.00 GB".
std::string FormatSize(long long bytes);
// v rounded up (or down) to a multiple of unit; unit must not be 0.
unsigned long long BytesAlign(unsigned long long v, unsigned unit, bool up);

// CRC-32C (Castagnoli). No inversion on entry, the result is complemented: pass
// 0xFFFFFFFF to get the standard CRC-32C ("123456789" gives 0xE3069283). To continue
// a running CRC over more data, pass the complement of the previous result.
unsigned crc32c(unsigned crc, const unsigned char* data, unsigned long len);

// UTF-8 of count UTF-16LE code units at src; empty when count < 1 or src is null.
std::string get_unicode_name(const void* src, int count);

// ---------------------------------------------------------------------------------
// Text and commands.

// Runs a fixed command line (split into arguments, no shell) and collects its output:
// lines of up to 511 bytes, a longer line arriving as several entries, one trailing
// line feed removed. True once the command ran; false for a null command or when it
// cannot be started. mode is kept for the callers ("r").
bool ExecCommand(const char* cmd, const char* mode, std::vector<std::string>* lines);

// The part of s after the first begin up to (not including) the last character of s
// that is one of endChars (10.13.6 with "10." and "." gives 13).
std::string CropStr(std::string& s, std::string begin, std::string endChars);
// The non-empty pieces between occurrences of delim (delim must not be empty).
std::vector<std::string> Split(const std::string& s, const std::string& delim);
// Remove blanks, tabs, line feeds and carriage returns from both ends.
std::string& Trim(std::string& s);
std::string& TrimMac(std::string& s);
// First occurrence of the zero-terminated s within the len bytes at buf, or null.
char* FindMemoryStr(char* buf, int len, const char* s);

std::string ExeCmd(const char* cmd);        // runs nothing; empty
std::wstring ExeCmdW(const wchar_t* cmd);   // runs nothing; empty
void DumpMemoryInfo(std::string tag);       // does nothing

#endif
