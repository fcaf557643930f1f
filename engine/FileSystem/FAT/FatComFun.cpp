#include "FileSystem/FAT/FatComFun.h"

#include <cstring>
#include <ctime>

#include "ByteOrder.h"
#include "std_lib/std_string.h"

namespace {

// The characters a short name may hold besides letters, digits and "_".
const char kValidSpecial[] = "!#$%&'()-@^_`{}~";

bool IsValidNameChar(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 || c == '_') return true;
    return strchr(kValidSpecial, c) != nullptr && c != '\0';
}

bool IsValidExtChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Lowered(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

bool FatCheckDate(uint16_t date, bool zeroResult)
{
    if (date == 0) return zeroResult;
    const unsigned day = date & 31u;
    const unsigned month = (date >> 5) & 15u;
    return day != 0 && month >= 1 && month <= 12;
}

bool FatCheckTime(uint16_t time, bool zeroResult)
{
    if (time == 0) return zeroResult;
    const unsigned halfSeconds = time & 31u;
    const unsigned minutes = (time >> 5) & 63u;
    return halfSeconds != 31 && time <= 0xC7FF && minutes <= 60;
}

bool FatCheckDateTime(const unsigned char* e)
{
    return FatCheckDate(LE16(e + FAT_SE_ADATE), true) && FatCheckDate(LE16(e + FAT_SE_CDATE), true) &&
           FatCheckDate(LE16(e + FAT_SE_MDATE), true) && FatCheckTime(LE16(e + FAT_SE_CTIME), true) &&
           FatCheckTime(LE16(e + FAT_SE_MTIME), true);
}

bool FatIsVolumeEntry(const unsigned char* e)
{
    return LE16(e + FAT_SE_ADATE) != 0 && LE16(e + FAT_SE_CDATE) != 0 && LE16(e + FAT_SE_CTIME) != 0 &&
           e[FAT_SE_CTIME_10MS] != 0 && LE16(e + FAT_SE_MDATE) != 0 && LE16(e + FAT_SE_MTIME) != 0;
}

bool FatCheckShortName(const unsigned char* e)
{
    if (e[0] == '.') {
        static const char kDot[] = ".          ";
        static const char kDotDot[] = "..         ";
        return memcmp(e, kDot, 11) == 0 || memcmp(e, kDotDot, 11) == 0;
    }
    for (int i = 0; i < 8; ++i) {
        const unsigned char c = e[i];
        if (c == ' ') {
            for (int j = i + 1; j < 7; ++j)
                if (e[j] != ' ') return false;
            break;
        }
        if (!IsValidNameChar(c)) return false;
    }
    const unsigned char* ext = e + FAT_SE_EXT;
    for (int i = 0; i < 3; ++i) {
        if (ext[i] == ' ') {
            if (i == 0 && ext[1] != ' ') return false;
            break;
        }
        if (!IsValidExtChar(ext[i])) return false;
    }
    return true;
}

ENFatEntryType FatGetEntryType(const unsigned char* e, size_t available)
{
    if (e == nullptr || available < FAT_ENTRY_SIZE) return FAT_ENTRY_NONE;
    const uint8_t attr = e[FAT_SE_ATTR];
    if (attr == FAT_ATTR_LONG_NAME) {
        const uint8_t order = e[0];
        if (LE16(e + FAT_SE_CLUSTER_LO) != 0) return FAT_ENTRY_NONE;
        if (order == FAT_DELETED_MARK || ((order & 0xA0) == 0 && (order & 0x1F) != 0)) return FAT_ENTRY_LONG;
        return FAT_ENTRY_NONE;
    }
    if (attr >= 0x40 || (attr & 0x18) == 0x18) return FAT_ENTRY_NONE;
    if (attr == FAT_ATTR_VOLUME) {
        const uint16_t mdate = LE16(e + FAT_SE_MDATE);
        const uint16_t mtime = LE16(e + FAT_SE_MTIME);
        if (FatCheckDate(mdate, false) && FatCheckTime(mtime, false) && LE16(e + FAT_SE_ADATE) == 0 &&
            LE16(e + FAT_SE_CDATE) == 0 && LE16(e + FAT_SE_CTIME) == 0 && e[FAT_SE_CTIME_10MS] == 0)
            return FAT_ENTRY_VOLUME;
        return FAT_ENTRY_NONE;
    }
    if (!FatCheckShortName(e) || !FatCheckDateTime(e)) return FAT_ENTRY_NONE;
    if (e[0] == '.') return e[1] == '.' ? FAT_ENTRY_DOTDOT : FAT_ENTRY_DOT;
    return FAT_ENTRY_SHORT;
}

namespace {

// The clock fields of a stamp as the conversion reads them: hours and minutes as they
// stand (they may pass 23 and 59), two-second units plus the 10-ms count, and a second
// count of 61 or more carried into the minute.
struct ClockFields {
    int hour;
    int minute;
    int second;
};

ClockFields FatClock(uint16_t time, uint8_t tenMs)
{
    ClockFields clock;
    clock.hour = time >> 11;
    clock.minute = (time >> 5) & 63;
    unsigned seconds = 2u * (time & 31u) + static_cast<uint8_t>(tenMs * 41u / 4096u);
    if (seconds >= 61) {
        clock.minute += 1;
        seconds %= 60;
    }
    clock.second = static_cast<int>(seconds);
    return clock;
}

// The local time of a FAT date and the clock, standard time (no daylight saving).
long long LocalSeconds(uint16_t date, int hour, int minute, int second)
{
    struct tm t;
    memset(&t, 0, sizeof t);
    t.tm_year = 1980 + (date >> 9) - 1900;
    t.tm_mon = ((date >> 5) & 15) - 1;
    t.tm_mday = date & 31;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    const time_t value = mktime(&t);
    return value == static_cast<time_t>(-1) ? -1 : static_cast<long long>(value);
}

// Past the latest time of day a stamp names (hour 31, minute 64, second 60).
const int kDaySpanHours = 33;

}  // namespace

long long FatGetTimeStamp(uint16_t date, uint16_t time, uint8_t tenMs)
{
    if (date == 0) return 0;
    const ClockFields clock = FatClock(time, tenMs);
    const long long value = LocalSeconds(date, clock.hour, clock.minute, clock.second);
    return value == -1 ? 0 : value;
}

long long CFatDateCache::TimeStamp(uint16_t date, uint16_t time, uint8_t tenMs)
{
    if (date == 0) return 0;
    Day& day = m_days[(date ^ (date >> 6)) % kDays];
    if (day.date != date) {
        day.date = date;
        day.start = LocalSeconds(date, 0, 0, 0);
        const long long end = LocalSeconds(date, kDaySpanHours, 0, 0);
        day.linear = day.start != -1 && end != -1 && end - day.start == kDaySpanHours * 3600LL;
    }
    if (!day.linear) return FatGetTimeStamp(date, time, tenMs);
    const ClockFields clock = FatClock(time, tenMs);
    return day.start + clock.hour * 3600LL + clock.minute * 60LL + clock.second;
}

void CFatDateCache::Clear()
{
    for (Day& day : m_days) day = Day();
}

std::string FatUtf16ToUtf8(const unsigned short* units, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string FatGetLongName(const unsigned char* e)
{
    static const int kOffsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    unsigned short units[13];
    for (int i = 0; i < 13; ++i) units[i] = LE16(e + kOffsets[i]);
    return FatUtf16ToUtf8(units, 13);
}

std::string FatGetNameUntilSpace(const unsigned char* chars, int count)
{
    std::string out;
    for (int i = 0; i < count && chars[i] != ' '; ++i) out += static_cast<char>(chars[i]);
    return out;
}

std::string FatOemToUtf8(const std::string& oem)
{
    // Code page 437, the OEM page a volume uses unless told otherwise: 0x80 to 0xFF.
    static const unsigned short kHigh[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    };
    std::vector<unsigned short> units;
    units.reserve(oem.size());
    for (char c : oem) {
        const unsigned char b = static_cast<unsigned char>(c);
        units.push_back(b < 0x80 ? b : kHigh[b - 0x80]);
    }
    return FatUtf16ToUtf8(units.data(), units.size());
}

std::string FatGetShortName(const unsigned char* e)
{
    std::string name = FatGetNameUntilSpace(e + FAT_SE_NAME, 8);
    if (!name.empty() && static_cast<unsigned char>(name[0]) == FAT_DELETED_MARK) name[0] = '#';
    if (e[FAT_SE_CASE] & FAT_CASE_NAME_LOWER) name = Lowered(name);
    std::string ext = FatGetNameUntilSpace(e + FAT_SE_EXT, 3);
    if (e[FAT_SE_CASE] & FAT_CASE_EXT_LOWER) ext = Lowered(ext);
    // Lowering touches A-Z only; the OEM bytes are decoded afterwards.
    return FatOemToUtf8(ext.empty() ? name : name + "." + ext);
}

std::string FatGetFileName(const std::vector<std::string>& pieces)
{
    std::string out;
    for (const std::string& p : pieces) out += p;
    return out;
}

uint8_t FatGetShortNameCheckSum(const unsigned char* e)
{
    uint8_t sum = 0;
    for (int i = 0; i < 11; ++i) sum = static_cast<uint8_t>(((sum & 1) << 7) + (sum >> 1) + e[i]);
    return sum;
}

bool FatIsEntryDeleted(const unsigned char* e) { return e[0] == FAT_DELETED_MARK; }

bool FatIsDirEntry(const unsigned char* e) { return (e[FAT_SE_ATTR] & FAT_ATTR_DIR) != 0; }

uint32_t FatGetStartCluster(const unsigned char* e)
{
    return (static_cast<uint32_t>(LE16(e + FAT_SE_CLUSTER_HI)) << 16) | LE16(e + FAT_SE_CLUSTER_LO);
}

uint64_t FatGetExtentsSize(const std::vector<STFatExtent_>& extents)
{
    uint64_t total = 0;
    for (const STFatExtent_& x : extents)
        if (x.llLength > 0) total += static_cast<uint64_t>(x.llLength);
    return total;
}

uint64_t FatGetExtentsSize(const CFatFileInfoEx& file)
{
    uint64_t total = 0;
    for (size_t i = 0, n = file.GetExtentCount(); i < n; ++i) {
        const int64_t length = file.GetExtent(i).llLength;
        if (length > 0) total += static_cast<uint64_t>(length);
    }
    return total;
}

bool FatCheckFileData(const unsigned char* set, size_t length)
{
    bool firstDeleted = false;
    for (size_t pos = 0; pos + FAT_ENTRY_SIZE <= length; pos += FAT_ENTRY_SIZE) {
        const unsigned char* e = set + pos;
        if (e[0] == FAT_DELETED_MARK) {
            if (pos == 0)
                firstDeleted = true;
            else if (!firstDeleted)
                return false;
            continue;
        }
        if (e[FAT_SE_ATTR] == FAT_ATTR_LONG_NAME) {
            const size_t piece = e[0] & 0x1Fu;
            if (piece == 0 || length < FAT_ENTRY_SIZE * piece + FAT_ENTRY_SIZE) return false;
        }
    }
    return true;
}

bool FatIsSectorOk(const unsigned char* sector, size_t length)
{
    for (size_t pos = 0; pos + FAT_ENTRY_SIZE < length; pos += FAT_ENTRY_SIZE) {
        if (FatGetEntryType(sector + pos, length - pos) != FAT_ENTRY_NONE) continue;
        for (size_t i = pos; i < length; ++i)
            if (sector[i] != 0) return false;
        return true;
    }
    return true;
}
