/*
 * Offers the scanners one shared helper for reading a disk, converting and judging timestamps,
 * mapping file extensions to types, listing local folders and testing bitmap bits. OpenDisk has to
 * succeed before the read methods return data, because they go through m_pDiskIO and fail while it
 * is null. The remaining methods work on their arguments alone, apart from ReadFileList, which
 * reports to m_pCallBack.
 */
#include "FileSystem/FAT/FileMethod.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "ComFun.h"
#include "DiskIO.h"
#include "Logger.h"

namespace {

const char kUnit[] = "FileMethod";
constexpr unsigned long long kMaxRead = 0x7FFFF000ull;   // what one positioned read may ask
constexpr unsigned long long kDefaultSectorRead = 0x400000ull;
constexpr int kMaxListDepth = 64;

// Calendar fields taken as local time; daylight saving is left to the system.
long long LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t;
    memset(&t, 0, sizeof t);
    // struct tm counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<long long>(mktime(&t));
}

struct ExtensionTypes {
    const char* ext;
    std::vector<ENFileType> types;
};

// Built once, on the first call. Extensions are in lower case because PraseFileType lowers the
// name's extension before comparing.
const std::vector<ExtensionTypes>& ExtensionTable() {
    static const std::vector<ExtensionTypes> table = {
        {"asf", {ENFileType(34), ENFileType(35), ENFileType(24)}},
        {"m4v", {ENFileType(34)}},  {"dbx", {ENFileType(56)}},  {"dcr", {ENFileType(14)}},
        {"emlx", {ENFileType(57)}}, {"bmp", {ENFileType(4)}},   {"dng", {ENFileType(16)}},
        {"doc", {ENFileType(40)}},  {"docx", {ENFileType(41)}}, {"txt", {ENFileType(70)}},
        {"eps", {ENFileType(50)}},  {"cr2", {ENFileType(2)}},   {"crw", {ENFileType(7)}},
        {"avi", {ENFileType(28)}},  {"cwk", {ENFileType(47)}},  {"mp4", {ENFileType(30)}},
        {"mpg", {ENFileType(38)}},  {"aac", {ENFileType(27)}},  {"jpg", {ENFileType(1)}},
        {"7z", {ENFileType(58)}},   {"png", {ENFileType(3)}},   {"pdf", {ENFileType(46)}},
        {"rar", {ENFileType(52)}},  {"wmv", {ENFileType(34)}},  {"flv", {ENFileType(36)}},
        {"aif", {ENFileType(19)}},  {"raf", {ENFileType(11)}},  {"swf", {ENFileType(37)}},
        {"tiff", {ENFileType(2)}},  {"mp3", {ENFileType(22), ENFileType(21)}},
        {"pst", {ENFileType(55)}},  {"gif", {ENFileType(5)}},   {"rm", {ENFileType(39)}},
        {"wmf", {ENFileType(15)}},  {"ogg", {ENFileType(26)}},  {"indd", {ENFileType(49)}},
        {"htm", {ENFileType(48)}},  {"mkv", {ENFileType(59)}},  {"xls", {ENFileType(40)}},
        {"xlsx", {ENFileType(40)}},
    };
    return table;
}

// Adds the regular files below `path` to `files`, going into subfolders. Returns 1 when the folder
// cannot be opened and 2 when the user stopped here. Results of subfolders are ignored, so one
// unreadable subfolder does not end the listing.
int ListFolder(CFileMethod* self, ICallBack* cb, const std::string& path,
               std::unordered_map<int, STlocalFile>& files, bool& stop, int depth) {
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "opendir failed, path = %s\n", path.c_str());
        return 1;
    }
    while (struct dirent* entry = readdir(dir)) {
        // Following these two would lead back into the same folder or its parent.
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
        if (NotifyAndCheckStop(cb, NOTIFY_PROGRESS, 0, 0, nullptr)) {
            TW_LOG(LOG_LEVEL_NOTICE, kUnit, "stop by user\n");
            stop = true;
            closedir(dir);
            return 2;
        }
        // After a stop inside a subfolder this level only runs through its remaining names and may
        // still return 0, so the caller has to look at `stop`.
        if (stop) continue;
        const std::string child = path + "/" + entry->d_name;
        // Symbolic links are neither type, so they are not followed and cannot form a loop.
        if (entry->d_type == DT_DIR) {
            // A tree deeper than any real volume holds is cut rather than followed.
            if (depth < kMaxListDepth) ListFolder(self, cb, child, files, stop, depth + 1);
        } else if (entry->d_type == DT_REG) {
            STlocalFile info = self->Get_file_info(child.c_str());
            if (info.nValid) {
                info.ullInode = entry->d_ino;
                info.strParentPath = path;
                info.strName = entry->d_name;
                // Keys count up from 1 when the map comes in empty.
                files.emplace(static_cast<int>(files.size() + 1), info);
            }
        }
    }
    closedir(dir);
    return 0;
}

}  // namespace

CFileMethod* CFileMethod::GetInstance() {
    static CFileMethod instance;
    return &instance;
}

CFileMethod::CFileMethod() { init(); }

CFileMethod::~CFileMethod() {
    FatFileSystemVectorRelease(&m_vecFatMemory);
    // Only the owned reader is deleted. OpenDisk makes m_pDiskIO point to the same object, so
    // deleting both would free it twice.
    delete m_pOwnedIO;
}

void CFileMethod::init() {
    m_pDiskIO = nullptr;
    m_pCallBack = nullptr;
    m_nSectorShift = 0;
    m_bImageReader = false;
    m_bWholeDisk = false;
}

// The list owns both the pieces and their buffers, which must come from new[]. The vector itself
// stays with the caller.
void CFileMethod::FatFileSystemVectorRelease(std::vector<_tFatFileSystemMemory*>* list) {
    if (!list) return;
    for (_tFatFileSystemMemory* piece : *list) {
        if (!piece) continue;
        delete[] piece->pBuffer;
        delete piece;
    }
    list->clear();
}

// Tries the partition's own raw device first, then the whole disk with the partition's start as
// base offset. Either way, offsets passed to the reader count from the start of the partition.
int CFileMethod::OpenDisk(const STPartitionInfo& info) {
    if (!m_pOwnedIO) m_pOwnedIO = new CDiskIO;
    m_pOwnedIO->Close();
    char path[64];
    bool opened = false;
    if (info.szDeviceName[0] != '\0') {
        // The name is cut at 16 characters, so the path fits the array.
        snprintf(path, sizeof path, "/dev/r%.16s", info.szDeviceName);
        opened = m_pOwnedIO->Open(path, 0) == 0;
    }
    if (!opened) {
        m_pOwnedIO->SetDiskBaseOffset(info.nStartOffset);
        snprintf(path, sizeof path, "/dev/rdisk%d", info.nDiskNumber);
        opened = m_pOwnedIO->Open(path, 0) == 0;
    }
    if (!opened) return TW_ERR_EXFAT_OPEN;
    m_pDiskIO = m_pOwnedIO;
    return TW_OK;
}

// Reads `length` bytes from a sector number counted in units of `sectorSize`, after adding
// m_nSectorShift. Returns the bytes delivered, which may be fewer than asked, or -1 on bad
// arguments, overflow or a read error.
long long CFileMethod::ReadBuf(unsigned char* buffer, unsigned long long sector, unsigned long long length,
                               int sectorSize) {
    if (length == 0) return -1;
    if (!buffer || !m_pDiskIO || length > kMaxRead || sectorSize <= 0) return -1;
    unsigned long long shifted = sector;
    // The shift may be negative and is then subtracted as a magnitude: sector 100 with shift -63
    // becomes 37, while sector 10 would fall below zero and is refused. Widening before the
    // negation keeps the smallest int from overflowing.
    if (m_nSectorShift >= 0) {
        if (__builtin_add_overflow(sector, static_cast<unsigned long long>(m_nSectorShift), &shifted))
            return -1;
    } else if (sector < static_cast<unsigned long long>(-static_cast<long long>(m_nSectorShift))) {
        return -1;
    } else {
        shifted = sector - static_cast<unsigned long long>(-static_cast<long long>(m_nSectorShift));
    }
    unsigned long long offset = 0;
    if (__builtin_mul_overflow(shifted, static_cast<unsigned long long>(sectorSize), &offset) ||
        offset > static_cast<unsigned long long>(LLONG_MAX))
        return -1;
    // Every mode reads at a position under the reader's lock: a separate seek and read
    // could be torn apart by a content read of another thread.
    long long got = 0;
    // The image reader takes the sector number and its size, the other reader a byte offset:
    // sector 37 of 512 bytes is offset 18944.
    if (m_bImageReader)
        got = m_pDiskIO->ReadData(static_cast<long long>(shifted), buffer, static_cast<long long>(length),
                                  static_cast<unsigned>(sectorSize));
    else
        got = m_pDiskIO->ReadEx(static_cast<long long>(offset), buffer, static_cast<unsigned>(length),
                                m_bWholeDisk ? CDiskIO::kDefaultReadUnit : 512u);
    if (got < 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "read error at sector %llu\n", shifted);
        return -1;
    }
    return got;
}

long long CFileMethod::ReadSector(unsigned long long sector, unsigned char* buffer, unsigned long long length) {
    // A length of 0 asks for 4 MiB, so the buffer must hold that much. Unlike ReadBuf, this method
    // ignores m_nSectorShift and counts in 512-byte sectors.
    if (length == 0) length = kDefaultSectorRead;
    if (!buffer || !m_pDiskIO || length > kMaxRead || sector > static_cast<unsigned long long>(LLONG_MAX) / 512)
        return -1;
    return m_pDiskIO->ReadEx(static_cast<long long>(sector * 512), buffer, static_cast<unsigned>(length), 512);
}

// The end of the source counted from the disk base offset, or UINT64_MAX when it is not known, so
// that a comparison against it sets no limit.
uint64_t CFileMethod::SourceEnd() const {
    if (!m_pDiskIO) return UINT64_MAX;
    const long long source = m_pDiskIO->GetSourceLength();
    if (source < 0 || source < m_pDiskIO->GetDiskBaseOffset()) return UINT64_MAX;
    return static_cast<uint64_t>(source - m_pDiskIO->GetDiskBaseOffset());
}

long long CFileMethod::ParseDate(unsigned long long stamp) {
    // Catalog stamps count seconds in UTC from 1904-01-01. A shift of the calendar year
    // by 66 would land on the wrong day across leap years, and local time is not what
    // the volume stores: the difference of the two epochs is exact.
    constexpr long long kSecondsFrom1904To1970 = 2082844800LL;
    // These stamps are 32 bits wide, so larger values are refused. 2082844800 gives 0, and smaller
    // stamps give negative times.
    if (stamp > 0xFFFFFFFFull) return -1;
    return static_cast<long long>(stamp) - kSecondsFrom1904To1970;
}

// For stamps that count local clock time as if it were UTC: the calendar fields are taken out as
// UTC and read again as local. Two hours east of UTC, 36000 stands for 10:00 local time and
// becomes 28800.
long long CFileMethod::ParseLocalDate(unsigned long long stamp) {
    time_t t = static_cast<time_t>(stamp);
    struct tm utc;
    if (!gmtime_r(&t, &utc)) return -1;
    return LocalTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Unpacks the FAT date and time words. Years count from 1980 and seconds are stored halved: time
// 0x6C2F is hour 13, minute 33 and 15 * 2 = 30 seconds.
long long CFileMethod::ParseDate(unsigned short time, unsigned short date) {
    return LocalTime(1980 + (date >> 9), (date >> 5) & 15, date & 31, time >> 11, (time >> 5) & 63,
                     2 * (time & 31));
}

// Judges whether the stamps of two FAT directory entries are plausible: write and access stamps
// from `a`, creation from `b`. Returns 1 if so, else 0. Up to 32 bytes of `a` and 18 of `b` are
// read.
int CFileMethod::TimeCheck(const unsigned char* a, const unsigned char* b) {
    if (!a || !b) return 0;
    const unsigned aWriteTime = a[22] | (a[23] << 8), aWriteDate = a[24] | (a[25] << 8);
    const unsigned aAccessDate = a[18] | (a[19] << 8);
    const unsigned bCreateTime = b[14] | (b[15] << 8), bCreateDate = b[16] | (b[17] << 8);
    auto day = [](unsigned d) { return d & 31; };
    auto month = [](unsigned d) { return (d >> 5) & 15; };
    auto year = [](unsigned d) { return static_cast<int>(d >> 9); };
    if (day(aWriteDate) == 0 || year(aAccessDate) == 0 || month(aAccessDate) == 0 || day(aAccessDate) == 0 ||
        year(aWriteDate) == 0 || month(aWriteDate) == 0 || year(bCreateDate) == 0 || month(bCreateDate) == 0 ||
        day(bCreateDate) == 0)
        return 0;
    // Stored seconds of 30 or 31 would mean 60 or 62.
    if ((aWriteTime & 0x1E) == 0x1E) return 0;
    // The top four of the six minute bits all set means minute 60 or more.
    if (((bCreateTime >> 7) & 0xF) == 0xF || ((aWriteTime >> 7) & 0xF) == 0xF) return 0;
    // Hour 24 starts at 0xC000, so anything above 0xBFFF is no time of day.
    if (aWriteTime > 0xBFFF || bCreateTime > 0xBFFF) return 0;
    if (month(aWriteDate) > 12 || month(aAccessDate) > 12 || month(bCreateDate) > 12) return 0;
    time_t now = ::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // Counted from 1980 like the years in the entries, so they compare directly.
    const int y = local.tm_year + 1900 - 1980;
    const int c = year(bCreateDate), w = year(aWriteDate), acc = year(aAccessDate);
    const unsigned size = a[28] | (a[29] << 8) | (a[30] << 16) | (static_cast<unsigned>(a[31]) << 24);
    if ((c > y || w > y) && size == 0) return 0;
    // A year in the future alone is tolerated here, since clocks can be wrong. It takes a gap of
    // more than 20 years as well to refuse the pair.
    if ((c - w > 20 || w - c > 20) && (c > y || w > y)) return 0;
    if ((c - acc > 20 || acc - c > 20 || w - acc > 20 || acc - w > 20) && acc > y) return 0;
    if (bCreateTime == 0 && aWriteTime == 0 && a[13] == 0) return 0;
    return 1;
}

// Appends the types for the name's last extension without clearing `types`. Returns 0 when the
// extension is known, 1 when it is not, and 5 when there is none. A name like ".txt", whose only
// dot comes first, has none.
int CFileMethod::PraseFileType(const char* name, std::vector<ENFileType>& types) {
    if (!name) return 5;
    const char* dot = strrchr(name, '.');
    if (!dot || dot == name) return 5;
    std::string ext(dot + 1);
    for (char& c : ext) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    for (const ExtensionTypes& e : ExtensionTable()) {
        if (ext == e.ext) {
            types.insert(types.end(), e.types.begin(), e.types.end());
            return 0;
        }
    }
    return 1;
}

// 0 stands for a missing file as well as an empty one.
int64_t CFileMethod::Get_file_size(const char* path) {
    struct stat st;
    if (!path || stat(path, &st) != 0) return 0;
    return static_cast<int64_t>(st.st_size);
}

STlocalFile CFileMethod::Get_file_info(const char* path) {
    STlocalFile info;
    struct stat st;
    if (!path || stat(path, &st) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "stat failed file = %s\n", path ? path : "");
        return info;
    }
    info.llSize = st.st_size;
    info.llChangeTime = st.st_ctime;
    info.llModifyTime = st.st_mtime;
    // Set only once stat has succeeded. ListFolder relies on it to leave out files that vanished
    // or cannot be examined.
    info.nValid = 1;
    return info;
}

int CFileMethod::ReadFileList(const std::string& path, std::unordered_map<int, STlocalFile>& files, bool& stop) {
    return ListFolder(this, m_pCallBack, path, files, stop, 0);
}

// Returns the bit of the block that holds a 512-byte sector, or 2 when the arguments are unusable
// or the block lies past the bitmap. `length` counts bytes, although the pointer is to shorts.
int CFileMethod::ParseBitmap(unsigned long long sector, int blockSize, const short* bitmap, unsigned int length) {
    const int per = blockSize / 512;
    if (!bitmap || per <= 0) return 2;
    const unsigned long long block = sector / static_cast<unsigned long long>(per);
    const unsigned long long byte = block / 8;
    if (byte >= length) return 2;
    const unsigned char value = reinterpret_cast<const unsigned char*>(bitmap)[byte];
    // The highest bit is the first block: sector 80 with 4096-byte blocks is block 10, so byte 1,
    // mask 0x20.
    return (value >> (7 - block % 8)) & 1;
}

// Index 0 is the highest bit, as in ParseBitmap: 0x20 has a 1 at index 2.
int CFileMethod::BinaryNum(const char* byte, unsigned int index) {
    if (!byte || index > 7) return 0;
    char digits[9];
    const unsigned char value = static_cast<unsigned char>(*byte);
    for (int i = 0; i < 8; ++i) digits[i] = (value >> (7 - i)) & 1 ? '1' : '0';
    digits[8] = '\0';
    return digits[index] == '1' ? 1 : 0;
}

std::string CFileMethod::Getstring(int value) { return std::to_string(value); }

// Gives a decimal number whose digits are the low eight bits: 5 becomes 101. Higher bits are
// dropped, so the result fits an int. Negative values go by magnitude, taken in unsigned
// arithmetic so the smallest int does not overflow.
int CFileMethod::GetBinaryValuve(int value) {
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int result = 0;
    for (int bit = 7; bit >= 0; --bit) result = result * 10 + static_cast<int>((magnitude >> bit) & 1);
    return result;
}
