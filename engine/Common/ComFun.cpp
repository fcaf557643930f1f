// Free functions shared by the whole engine.
#include "ComFun.h"

#include "ReadDamage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Logger.h"
#include "Process.h"
#include "SystemFacts.h"
#include "std_path.h"
#include "std_string.h"

static const char* const kUnit = "ComFun";

std::atomic<bool> gbIsNeedStop(false);
std::atomic<bool> gbIsNeedPause(false);
std::atomic<bool> gbIsNeedStopEx(false);

// ---------------------------------------------------------------------------------
// Scan control

static bool StopRequested()
{
    return gbIsNeedStopEx.load(std::memory_order_relaxed) ||
           gbIsNeedStop.load(std::memory_order_relaxed);
}

bool CheckPauseAndStop()
{
    if (StopRequested()) {
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "User cancel scan.\n");
        return true;
    }
    while (gbIsNeedPause.load(std::memory_order_relaxed)) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Pausing...\n");
        sleep(1);
        if (StopRequested()) {
            TW_LOG(LOG_LEVEL_NOTICE, kUnit, "User cancel scan.\n");
            return true;
        }
    }
    return false;
}

bool NotifyAndCheckStop(ICallBack* cb, ENNotifyType type, unsigned long long a, unsigned long long b,
                        void* object)
{
    if (cb != nullptr)
        gbIsNeedStop = cb->notify(type, a, b, object) != 0;
    return CheckPauseAndStop();
}

void NotifyScanEnd(ICallBack* cb, int result)
{
    if (cb == nullptr)
        return;
    // What the scan could not read, when anything, just before its end.
    if (const tw::ReadDamage* damage = tw::CurrentReadDamage()) {
        const unsigned long long sectors = damage->Sectors();
        if (sectors > 0) cb->notify(NOTIFY_UNREADABLE, sectors, damage->Stretches(), nullptr);
    }
    cb->notify(NOTIFY_SCAN_END, static_cast<unsigned long long>(static_cast<long long>(result)), 0, nullptr);
}

void ResetGlobalVars()
{
    gbIsNeedPause = false;
    gbIsNeedStop = false;
    gbIsNeedStopEx = false;
}

STStatisticalTime::STStatisticalTime(const char* name)
    : m_name(name != nullptr ? name : ""), m_start(static_cast<unsigned long long>(clock()))
{
}

STStatisticalTime::~STStatisticalTime()
{
    unsigned long long now = static_cast<unsigned long long>(clock());
    unsigned long long used = now >= m_start ? now - m_start : 0;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "==>Execute[%s] ,time = %d second !\n\n", m_name.c_str(),
           static_cast<int>(used / CLOCKS_PER_SEC));
}

// ---------------------------------------------------------------------------------
// The running system

std::string GetOSXVersion()
{
    std::string version = platform::SystemProductVersion();
    if (version.size() > 127)
        version.resize(127);
    return version;
}

bool BeyondOSXVersion(int n)
{
    std::string version = GetOSXVersion();
    if (version.empty())
        return false;
    // 10.x.y counts by its minor number x; every later system by its major number.
    // Only a leading "10." is cut off, so that 13.10 still reads as 13.
    std::string number = version;
    if (version.compare(0, 3, "10.") == 0)
        number = CropStr(version, "10.", ".");
    return atoi(number.c_str()) > n;
}

bool BeyondSierra()
{
    return BeyondOSXVersion(12);
}

int GetSystemVersion()
{
    return 5;
}

unsigned GetSystemMinAllocBlock()
{
    return 0x10000;
}

char GetSystemDriveLetter()
{
    return 0;
}

int GetDiskNumberFromBsdName(const char* name)
{
    if (name == nullptr)
        return -1;
    const char* disk = strstr(name, "disk");
    if (disk == nullptr)
        return -1;
    const char* digits = disk + 4;
    // Only a number counts: "disk" followed by anything else is no disk name.
    if (!isdigit(static_cast<unsigned char>(*digits)))
        return -1;
    std::string text(digits);
    size_t s = text.find('s');
    if (s != std::string::npos)
        text.resize(s);
    return atoi(text.c_str());
}

bool isCompressedDmg(std::string text)
{
    return text.find("compressed") != std::string::npos ||
           text.find("(bzip2)") != std::string::npos ||
           text.find("zlib") != std::string::npos ||
           text.find("read-only") != std::string::npos;
}

int OpenFolderInside(const std::string& root, const std::string& below)
{
    // The root is this machine's own path (a mount point) and may be reached through
    // links; what lies below it belongs to the volume and is never followed.
    int fd = open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    size_t at = 0;
    while (at < below.size()) {
        size_t end = below.find('/', at);
        if (end == std::string::npos)
            end = below.size();
        const std::string part = below.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        int next = -1;
        if (part != "..")
            next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        if (next < 0)
            return -1;
        fd = next;
    }
    return fd;
}

std::string GetTrashPath(const char* root)
{
    if (root == nullptr)
        return std::string();
    const std::string rootPath(root);
    const char* homeVar = getenv("HOME");
    const std::string home = homeVar != nullptr ? homeVar : "";
    std::string userTrash = STD_PATH_CombinA(STD_PATH_CombinA(rootPath, home), ".Trash");
    // A link on the volume (say one named like the first folder of the home path) must
    // not turn a folder of this machine into the volume's trash: every component below
    // the root has to be a real folder of the volume.
    std::string base = rootPath;
    if (base.empty())
        base = !home.empty() && home[0] == '/' ? "/" : ".";
    int fd = OpenFolderInside(base, STD_PATH_CombinA(home, ".Trash"));
    if (fd >= 0) {
        close(fd);
        return userTrash;
    }
    return STD_PATH_CombinA(rootPath, ".Trashes");
}

unsigned long long GetSystemFileInodeID(const char* dir)
{
    if (dir == nullptr || *dir == '\0')
        return 0;
    DIR* d = opendir(dir);
    if (d == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Couldn't open the directory:%s\n", dir);
        return 0;
    }
    unsigned long long inode = 0;
    bool found = false;
    while (struct dirent* entry = readdir(d)) {
        if (strcmp(entry->d_name, ".") == 0) {
            inode = entry->d_ino;
            found = true;
            break;
        }
    }
    if (!found) {
        // A file system that lists no "." entry: ask the open folder itself.
        struct stat st;
        if (fstat(dirfd(d), &st) == 0)
            inode = st.st_ino;
    }
    closedir(d);
    return inode;
}

static bool IsFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string GetCurrentUser()
{
    std::string login = platform::LoginUserName();
    if (!login.empty() && IsFolder(platform::UserHomeDir(login)))
        return login;
    const char* user = getenv("USER");
    if (user != nullptr && *user != '\0')
        return user;
    return "Guest";
}

void chownFile(const char* path)
{
    if (path == nullptr)
        return;
    std::string user = GetCurrentUser();
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "user:%s\n", user.c_str());
    platform::Account account;
    if (!platform::LookUpAccount(user, &account)) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "unknown user %s, owner of %s left alone\n", user.c_str(), path);
        return;
    }
    gid_t gid = account.gid;
    platform::LookUpGroupId("staff", &gid);
    if (fchownat(AT_FDCWD, path, account.uid, gid, AT_SYMLINK_NOFOLLOW) != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "chown %s failed: %s\n", path, strerror(errno));
    }
}

void touchFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return;
    struct stat st;
    if (lstat(path, &st) == 0)
        return;   // exists (a symbolic link, dangling or not, counts)
    int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0)
        close(fd);
}

std::string GetUserLogPath()
{
    const char* env = getenv("USER");
    std::string user = env != nullptr ? env : "";
    std::string path;
    if (user == "root" || user == "_atsserver") {
        std::string home = platform::UserHomeDir("root");
        if (!home.empty())
            path = home + "/Logs/Fennick";
    } else {
        std::string home = platform::UserHomeDir(user);
        if (!home.empty())
            path = home + "/Library/Logs/Fennick";
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "log path: %s\n", path.c_str());
    return path;
}

void SetUid()
{
    std::string login = platform::LoginUserName();
    if (login.empty() || login == "root" || login == "_atsserver") {
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "no login user (%s), uid left alone\n", login.c_str());
        return;
    }
    std::string home = platform::UserHomeDir(login);
    struct stat st;
    bool known = !home.empty() && (stat((home + "/Desktop").c_str(), &st) == 0 ||
                                   stat((home + "/Documents").c_str(), &st) == 0);
    if (!known) {
        TW_LOG(LOG_LEVEL_NOTICE, kUnit, "no Desktop or Documents folder of %s, uid left alone\n",
               login.c_str());
        return;
    }
    if (setreuid(st.st_uid, static_cast<uid_t>(-1)) != 0) {
        TW_LOG(LOG_LEVEL_WARN, kUnit, "setreuid(%d) failed: %s\n", static_cast<int>(st.st_uid),
               strerror(errno));
        return;
    }
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "user:%s uid:%d\n", login.c_str(), static_cast<int>(st.st_uid));
}

bool FileExsit(const char* path)
{
    return path != nullptr && access(path, F_OK) == 0;
}

long long GetFileSize(std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

std::string GetFileName(std::string& path)
{
    size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos)
        return std::string();
    std::string name = path.substr(sep + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string GetFileExtension(std::string& path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    size_t sep = path.find_last_of("/\\");
    if (sep != std::string::npos && sep > dot)
        return std::string();   // the dot belongs to a folder name
    return path.substr(dot + 1);
}

std::string GetExecutePath()
{
    return platform::ExecutableDir();
}

bool isOSXInstallDisk(const char* dir)
{
    if (dir == nullptr || *dir == '\0')
        return false;
    DIR* d = opendir(dir);
    if (d == nullptr) {
        perror("Couldn't open the directory");
        return false;
    }
    static const char* const kMarks[] = {".VolumeIcon.icns", "Applications", ".app",
                                         ".bg", ".Background", ".pkg"};
    bool found = false;
    for (int i = 0; i < 11 && !found; ++i) {
        struct dirent* entry = readdir(d);
        if (entry == nullptr)
            break;
        for (const char* mark : kMarks) {
            if (strstr(entry->d_name, mark) != nullptr) {
                found = true;
                break;
            }
        }
    }
    closedir(d);
    return found;
}

int TraverseDir(const char* dir)
{
    if (dir == nullptr)
        return 4;
    DIR* d = opendir(dir);
    if (d == nullptr) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Open Trashes failed error:%s!\n", strerror(errno));
        return 7015;
    }
    int result = 0;
    while (struct dirent* entry = readdir(d)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        std::string path = std::string(dir) + "/" + entry->d_name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (lstat(path.c_str(), &st) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_REG) {
            printf("file:%s\n", path.c_str());
        } else if (type == DT_DIR) {
            printf("dir:%s\n", path.c_str());
            int sub = TraverseDir(path.c_str());   // symbolic links are never followed
            if (result == 0)
                result = sub;
        }
    }
    if (closedir(d) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Close Trashes failed error '%s': %s\n\n", dir, strerror(errno));
        return 7016;
    }
    return result;
}

int __mkdir(const char* path, int mode)
{
    return mkdir(path, static_cast<mode_t>(mode));
}

char* build_path(const char* first, ...)
{
    if (first == nullptr)
        return nullptr;
    size_t length = strlen(first);
    va_list args;
    va_start(args, first);
    while (const char* part = va_arg(args, const char*))
        length += 1 + strlen(part);
    va_end(args);

    char* out = static_cast<char*>(malloc(length + 1));
    if (out == nullptr)
        return nullptr;
    size_t at = strlen(first);
    memcpy(out, first, at);
    va_start(args, first);
    while (const char* part = va_arg(args, const char*)) {
        size_t n = strlen(part);
        out[at++] = '/';
        memcpy(out + at, part, n);
        at += n;
    }
    va_end(args);
    out[at] = '\0';
    return out;
}

// ---------------------------------------------------------------------------------
// Partition types

std::string GetSystemPartitionLabel(ETPartitionType type)
{
    switch (static_cast<int>(type)) {
    case 6:
    case 14:
        return "FAT16";
    case 11:
    case 12:
        return "FAT32";
    case 7:
        return "NTFS";
    case 175:
        return "HFS+";
    case 176:
        return "ExFAT";
    case 191:
        return "HFSX";
    case 241:
        return "APFS";
    default:
        return "Unformatted";
    }
}

ETPartitionType GetSystemPartitionType(const char* name)
{
    if (name == nullptr)
        return PARTITION_UNKNOWN;
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (lower == "ntfs") return PARTITION_NTFS;
    if (lower == "exfat") return PARTITION_EXFAT;
    if (lower == "fat32") return PARTITION_FAT32;
    if (lower == "fat16") return PARTITION_FAT16;
    if (lower == "fat") return PARTITION_FAT12;
    if (lower == "hfsp" || lower == "hfs") return PARTITION_HFSP;
    if (lower == "hfsx") return PARTITION_HFSX;
    if (lower == "apfs") return PARTITION_APFS;
    return PARTITION_UNKNOWN;
}

// ---------------------------------------------------------------------------------
// Conversions

uint16_t SwapShortData(uint16_t v)
{
    return __builtin_bswap16(v);
}

uint32_t SwapInt32Data(uint32_t v)
{
    return __builtin_bswap32(v);
}

uint64_t SwapInt64Data(uint64_t v)
{
    return __builtin_bswap64(v);
}

long long FileTimeToTimeT(long long ft)
{
    // Wide arithmetic: a damaged time near the 64-bit limits must not overflow.
    __int128 seconds = (static_cast<__int128>(ft) - 116444736000000000LL) / 10000000;
    return static_cast<long long>(seconds);
}

std::string FormatTimeT(long t)
{
    time_t value = static_cast<time_t>(t);
    struct tm local;
    if (localtime_r(&value, &local) == nullptr)
        return std::string();
    char text[64];
    snprintf(text, sizeof(text), "%d-%d-%d  %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string FormatSize(long long bytes)
{
    char text[64];
    if (bytes < 1024)
        snprintf(text, sizeof(text), "%lldB", bytes);
    else if (bytes < 1048576)
        snprintf(text, sizeof(text), "%lld KB", bytes / 1024 + 1);
    else if (bytes < 1073741824)
        snprintf(text, sizeof(text), "%lld MB", bytes / 1048576);
    else
        snprintf(text, sizeof(text), "%.2f GB", static_cast<double>(bytes) / 1073741824.0);
    return text;
}

unsigned long long BytesAlign(unsigned long long v, unsigned unit, bool up)
{
    if (unit == 0)
        return v;
    unsigned long long rest = v % unit;
    if (rest == 0)
        return v;
    return up ? v - rest + unit : v - rest;
}

namespace {

struct Crc32cTable {
    unsigned entries[256];
    Crc32cTable()
    {
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
            entries[i] = c;
        }
    }
};

}  // namespace

unsigned crc32c(unsigned crc, const unsigned char* data, unsigned long len)
{
    static const Crc32cTable table;
    if (data != nullptr) {
        for (unsigned long i = 0; i < len; ++i)
            crc = table.entries[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::string get_unicode_name(const void* src, int count)
{
    if (src == nullptr || count < 1)
        return std::string();
    const unsigned char* bytes = static_cast<const unsigned char*>(src);
    STD_U16String units;
    units.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        units.push_back(static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return STD_CU2A(units);
}

// ---------------------------------------------------------------------------------
// Text and commands

bool ExecCommand(const char* cmd, const char* mode, std::vector<std::string>* lines)
{
    (void)mode;   // output is always read
    if (cmd == nullptr)
        return false;
    std::vector<std::string> argv = platform::SplitCommandLine(cmd);
    if (argv.empty())
        return false;
    if (argv[0] == "diskutil") {
        // No such program here: the platform layer answers it.
        const int status = platform::RunSystemCommand(argv, lines);
        if (status != 0)
            TW_LOG(LOG_LEVEL_WARN, kUnit, "command exited with status %d: %s\n", status, cmd);
        return true;
    }
    platform::ChildProcess child;
    if (!child.Start(argv))
        return false;
    char buffer[512];
    for (;;) {
        memset(buffer, 0, sizeof(buffer));
        if (!child.ReadLine(buffer, sizeof(buffer)))
            break;
        size_t n = strlen(buffer);
        if (n > 0 && buffer[n - 1] == '\n')
            buffer[--n] = '\0';
        if (lines != nullptr)
            lines->push_back(std::string(buffer, n));
    }
    int status = child.Wait();
    if (status != 0)
        TW_LOG(LOG_LEVEL_WARN, kUnit, "command exited with status %d: %s\n", status, cmd);
    return true;
}

std::string CropStr(std::string& s, std::string begin, std::string endChars)
{
    size_t start = 0;
    if (!begin.empty()) {
        size_t at = s.find(begin);
        if (at != std::string::npos)
            start = at + begin.size();
    }
    size_t end = endChars.empty() ? std::string::npos : s.find_last_of(endChars);
    if (end == std::string::npos || end < start)
        return s.substr(start);
    return s.substr(start, end - start);
}

std::vector<std::string> Split(const std::string& s, const std::string& delim)
{
    std::vector<std::string> pieces;
    if (delim.empty()) {
        if (!s.empty())
            pieces.push_back(s);
        return pieces;
    }
    size_t from = 0;
    for (;;) {
        size_t at = s.find(delim, from);
        std::string piece = s.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!piece.empty())
            pieces.push_back(piece);
        if (at == std::string::npos)
            break;
        from = at + delim.size();
    }
    return pieces;
}

std::string& Trim(std::string& s)
{
    static const char* const kBlanks = " \t\n\r";
    size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        s.clear();
        return s;
    }
    size_t last = s.find_last_not_of(kBlanks);
    s = s.substr(first, last - first + 1);
    return s;
}

std::string& TrimMac(std::string& s)
{
    return Trim(s);
}

char* FindMemoryStr(char* buf, int len, const char* s)
{
    if (buf == nullptr || s == nullptr || len <= 0)
        return nullptr;
    size_t n = strlen(s);
    if (n == 0 || n > static_cast<size_t>(len))
        return nullptr;
    for (size_t i = 0; i + n <= static_cast<size_t>(len); ++i) {
        if (memcmp(buf + i, s, n) == 0)
            return buf + i;
    }
    return nullptr;
}

std::string ExeCmd(const char* cmd)
{
    (void)cmd;
    return std::string();
}

std::wstring ExeCmdW(const wchar_t* cmd)
{
    (void)cmd;
    return std::wstring();
}

void DumpMemoryInfo(std::string tag)
{
    (void)tag;
}
