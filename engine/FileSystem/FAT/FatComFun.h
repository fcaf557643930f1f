// FAT directory entries judged from raw bytes: what kind of entry 32 bytes hold, whether
// a short entry's name and stamps are plausible, the names and times it gives, and the
// tests the full scan makes on whole entry sets and sectors. Every function reads only
// the bytes it is given and never more than the length it is told.
#ifndef TARNWELL_FATCOMFUN_H
#define TARNWELL_FATCOMFUN_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileInfo/FileInfo.h"

// Byte offsets of the fields of a 32-byte short entry.
enum : int {
    FAT_ENTRY_SIZE = 32,
    FAT_SE_NAME = 0x00,
    FAT_SE_EXT = 0x08,
    FAT_SE_ATTR = 0x0B,
    FAT_SE_CASE = 0x0C,
    FAT_SE_CTIME_10MS = 0x0D,
    FAT_SE_CTIME = 0x0E,
    FAT_SE_CDATE = 0x10,
    FAT_SE_ADATE = 0x12,
    FAT_SE_CLUSTER_HI = 0x14,
    FAT_SE_MTIME = 0x16,
    FAT_SE_MDATE = 0x18,
    FAT_SE_CLUSTER_LO = 0x1A,
    FAT_SE_SIZE = 0x1C,
};

enum : uint8_t {
    FAT_ATTR_VOLUME = 0x08,
    FAT_ATTR_DIR = 0x10,
    FAT_ATTR_LONG_NAME = 0x0F,
    FAT_DELETED_MARK = 0xE5,
    FAT_CASE_NAME_LOWER = 0x08,
    FAT_CASE_EXT_LOWER = 0x10,
};

// What FatGetEntryType finds.
enum ENFatEntryType {
    FAT_ENTRY_NONE = 0,
    FAT_ENTRY_VOLUME = 1,
    FAT_ENTRY_DOT = 2,
    FAT_ENTRY_DOTDOT = 3,
    FAT_ENTRY_SHORT = 4,
    FAT_ENTRY_LONG = 5,
};

// A volume geometry the full scan found: cluster c lies at c x cluster size + base for
// the region that starts at the start offset. The base is signed: a data area that
// starts within its first two clusters puts cluster 0 before the volume.
struct STFatOffsetInfo_ {
    uint64_t ullStart = 0;
    int64_t llBase = 0;
    uint32_t nClusterSize = 0;
};

ENFatEntryType FatGetEntryType(const unsigned char* entry, size_t available);
bool FatCheckShortName(const unsigned char* entry);
bool FatCheckDateTime(const unsigned char* entry);
// One date or time; `zeroResult` is the answer for the value 0.
bool FatCheckDate(uint16_t date, bool zeroResult);
bool FatCheckTime(uint16_t time, bool zeroResult);
bool FatIsVolumeEntry(const unsigned char* entry);
// Seconds since 1970 of a date, time and 10-ms count, read as local time; 0 for date 0.
long long FatGetTimeStamp(uint16_t date, uint16_t time, uint8_t tenMs);
// FatGetTimeStamp with the start of each day remembered: a folder's entries share few
// dates, and every conversion of the C library reads the time zone again. The answer is
// the same as FatGetTimeStamp's: a day is only reused where the zone keeps one offset
// from its start to the latest time of day a stamp can name (the fields run to hour 31
// and minute 63); any other day is converted whole each time. The zone is taken as it
// is when a day is first met; Clear forgets the days.
class CFatDateCache {
public:
    long long TimeStamp(uint16_t date, uint16_t time, uint8_t tenMs);
    void Clear();

private:
    struct Day {
        long long start = 0;   // the day's 00:00:00
        uint16_t date = 0;     // 0: an empty slot (date 0 never comes here)
        bool linear = false;   // start + seconds of the day is the answer
    };
    static constexpr size_t kDays = 64;
    Day m_days[kDays];
};

// UTF-16 units of a long name as UTF-8: a pair of surrogates is one character, a
// surrogate without its partner becomes U+FFFD; a unit 0 is kept as a NUL byte.
std::string FatUtf16ToUtf8(const unsigned short* units, size_t count);
// The 13 UTF-16 characters of a long-name piece, as UTF-8.
std::string FatGetLongName(const unsigned char* entry);
// Bytes of a short name (OEM code page 437) as UTF-8.
std::string FatOemToUtf8(const std::string& oem);
// The short name as UTF-8, see FatOemToUtf8.
std::string FatGetShortName(const unsigned char* entry);
std::string FatGetNameUntilSpace(const unsigned char* chars, int count);
std::string FatGetFileName(const std::vector<std::string>& pieces);
uint8_t FatGetShortNameCheckSum(const unsigned char* entry);
bool FatIsEntryDeleted(const unsigned char* entry);
bool FatIsDirEntry(const unsigned char* entry);
uint64_t FatGetExtentsSize(const std::vector<STFatExtent_>& extents);
uint64_t FatGetExtentsSize(const CFatFileInfoEx& file);
uint32_t FatGetStartCluster(const unsigned char* entry);
// Whether an entry set (long-name pieces, then the short entry) hangs together.
bool FatCheckFileData(const unsigned char* set, size_t length);
// Whether the bytes of a directory sector are entries up to an end marker and zeros after it.
bool FatIsSectorOk(const unsigned char* sector, size_t length);

#endif
