// FAT directory entries judged from raw bytes: entry kinds, short names, time stamps,
// entry sets and directory sectors, and the content test of a name's extension.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "FileSystem/FAT/CFatFileSystem.h"
#include "FileSystem/FAT/FatComFun.h"
#include "FileSystem/FAT/FileMethod.h"
#include "std_lib/std_string.h"

namespace {

// A plausible short entry: name and extension (space padded), attributes, a valid
// modification stamp.
std::string Short(const char* name11, uint8_t attr = 0x20) {
    std::string e(32, '\0');
    memcpy(&e[0], name11, 11);
    e[0x0B] = static_cast<char>(attr);
    e[0x16] = 0x20;   // 00:01:00
    e[0x18] = 0x21;   // 1980-01-01
    return e;
}

std::string LongPiece(uint8_t order, const char* chars) {
    std::string e(32, '\0');
    e[0] = static_cast<char>(order);
    e[0x0B] = 0x0F;
    static const int offsets[13] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    for (int i = 0; i < 13 && chars[i]; ++i) e[offsets[i]] = chars[i];
    return e;
}

int Type(const std::string& e) {
    return FatGetEntryType(reinterpret_cast<const unsigned char*>(e.data()), e.size());
}

TEST(FatEntries, KindsOfEntries) {
    std::string label = Short("MYDISK     ", 0x08);
    std::string labelWithCreation = label;
    labelWithCreation[0x10] = 0x21;
    std::string badMonth = Short("FILE    TXT");
    badMonth[0x18] = static_cast<char>(0xA1);   // month 13, day 1
    badMonth[0x19] = 0x01;
    std::string clusterInPiece = LongPiece(0x41, "name");
    clusterInPiece[0x1A] = 5;
    const struct {
        const char* what;
        std::string entry;
        int type;
    } cases[] = {
        {"short file", Short("FILE    TXT"), FAT_ENTRY_SHORT},
        {"short folder", Short("DIR        ", 0x10), FAT_ENTRY_SHORT},
        {"deleted", "\xE5" + Short("FILE    TXT").substr(1), FAT_ENTRY_SHORT},
        {"! in the extension", Short("FILE    TX!"), FAT_ENTRY_NONE},
        {"lower case in the name", Short("file    TXT"), FAT_ENTRY_NONE},
        {"space inside the name", Short("FI LE   TXT"), FAT_ENTRY_NONE},
        {"dot", Short(".          ", 0x10), FAT_ENTRY_DOT},
        {"dot dot", Short("..         ", 0x10), FAT_ENTRY_DOTDOT},
        {"dot with a name", Short(".X         ", 0x10), FAT_ENTRY_NONE},
        {"volume label", label, FAT_ENTRY_VOLUME},
        {"label with a creation date", labelWithCreation, FAT_ENTRY_NONE},
        {"month 13", badMonth, FAT_ENTRY_NONE},
        {"attribute 0x40", Short("FILE    TXT", 0x40), FAT_ENTRY_NONE},
        {"folder and label bits", Short("FILE    TXT", 0x18), FAT_ENTRY_NONE},
        {"long-name piece", LongPiece(0x41, "name"), FAT_ENTRY_LONG},
        {"deleted piece", LongPiece(0xE5, "name"), FAT_ENTRY_LONG},
        {"piece number 0", LongPiece(0x40, "name"), FAT_ENTRY_NONE},
        {"piece with a cluster", clusterInPiece, FAT_ENTRY_NONE},
        {"end marker", std::string(32, '\0'), FAT_ENTRY_NONE},
        {"short of 32 bytes", Short("FILE    TXT").substr(0, 31), FAT_ENTRY_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(Type(c.entry), c.type) << c.what;
}

TEST(FatEntries, ShortNamesAndTimes) {
    std::string e = Short("ABC     TXT");
    e[0x0C] = 0x18;
    auto name = [](const std::string& x) { return FatGetShortName(reinterpret_cast<const unsigned char*>(x.data())); };
    EXPECT_EQ(name(e), "abc.txt");
    e[0] = static_cast<char>(0xE5);
    EXPECT_EQ(name(e), "#bc.txt");
    EXPECT_EQ(name(Short("README     ")), "README");

    // 2 x 30 seconds and 100 hundredths of a second: one minute more and one second.
    const uint16_t date = (44 << 9) | (6 << 5) | 15;   // 2024-06-15
    const uint16_t at1030 = (10 << 11) | (30 << 5);
    const uint16_t at1031 = (10 << 11) | (31 << 5);
    EXPECT_EQ(FatGetTimeStamp(date, at1030 | 30, 100), FatGetTimeStamp(date, at1031, 0) + 1);
    EXPECT_EQ(FatGetTimeStamp(date, at1030 | 3, 0) - FatGetTimeStamp(date, at1030, 0), 6);
    EXPECT_EQ(FatGetTimeStamp(0, at1030, 0), 0);
}

// Short names hold OEM bytes (code page 437): they come out as UTF-8, byte for byte what
// the C library's own converter makes of them, and always valid.
TEST(FatEntries, OemBytesOfShortNamesDecodeToUtf8) {
    auto name = [](const std::string& x) { return FatGetShortName(reinterpret_cast<const unsigned char*>(x.data())); };
    auto lowered = [](std::string e) {
        e[0x0C] = 0x18;
        return e;
    };
    const struct {
        std::string entry;
        const char* expected;
    } cases[] = {
        {Short("CAF\x82    TXT"), "CAF\xC3\xA9.TXT"},                      // é
        {lowered(Short("CAF\x90    TXT")), "caf\xC3\x89.txt"},             // É stays, A-Z are lowered
        {Short("\xE5\x82T     TXT"), "#\xC3\xA9T.TXT"},                     // deleted mark, then é
        {Short("\x80\xE1\xFF        "), "\xC3\x87\xC3\x9F\xC2\xA0"},         // Ç ß no-break space
        {Short("\xB0\xDB      BIN"), "\xE2\x96\x91\xE2\x96\x88.BIN"},        // ░ █
    };
    for (const auto& c : cases) EXPECT_EQ(name(c.entry), c.expected) << c.expected;

    iconv_t cd = iconv_open("UTF-8", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no code page 437 converter";
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in[1] = {static_cast<char>(b)}, out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << b;
        EXPECT_EQ(FatOemToUtf8(std::string(1, static_cast<char>(b))), std::string(out, sizeof out - outLeft)) << b;
    }
    iconv_close(cd);
}

// Sets TZ for the life of the object, then puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

uint16_t FatDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// The remembered days give what the plain conversion gives, in zones with and without
// daylight saving, across day and year ends, leap days, the changes of the clock, the
// ends of the FAT range and fields past their usual range.
TEST(FatEntries, DateCacheGivesThePlainConversion) {
    std::vector<const char*> zones = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                                      "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"};
    // Zones whose history has a skipped day or a change of the standard offset, where
    // the system has them.
    for (const char* named : {"Pacific/Apia", "America/Sao_Paulo", "Europe/Moscow"}) {
        struct stat info;
        if (stat((std::string("/usr/share/zoneinfo/") + named).c_str(), &info) == 0) zones.push_back(named);
    }
    const std::vector<uint16_t> dates = {
        FatDate(1980, 1, 1),   FatDate(2107, 12, 31), FatDate(2107, 12, 30), FatDate(1980, 2, 29),
        FatDate(2000, 2, 29),  FatDate(2024, 2, 29),  FatDate(2100, 2, 29),  FatDate(2023, 2, 29),
        FatDate(1999, 12, 31), FatDate(2000, 1, 1),   FatDate(2024, 3, 31),  FatDate(2024, 3, 30),
        FatDate(2024, 10, 27), FatDate(2024, 3, 10),  FatDate(2024, 11, 3),  FatDate(2024, 4, 7),
        FatDate(2024, 10, 6),  FatDate(2011, 12, 29), FatDate(2011, 12, 30), FatDate(2011, 12, 31),
        FatDate(2014, 10, 26), FatDate(2011, 3, 27),  FatDate(2037, 12, 31), FatDate(2038, 1, 19),
        FatDate(2024, 6, 0),   FatDate(2024, 0, 15),  FatDate(2024, 13, 1),  FatDate(2024, 15, 31),
        FatDate(2024, 2, 31),  0xFFFF,                0x0001,                0x0000};
    const std::vector<uint16_t> times = {0,
                                         (23 << 11) | (59 << 5) | 29,   // 23:59:58
                                         (2 << 11) | (30 << 5),         // inside a change of the clock
                                         (3 << 11) | (0 << 5) | 1,
                                         (24 << 11),                    // hour 24
                                         0xFFFF};                       // hour 31, minute 63, 62 s
    const uint8_t tens[] = {0, 100, 199, 255};
    for (const char* zone : zones) {
        ZoneScope scope(zone);
        CFatDateCache cache;
        // Twice through: the first pass fills the days, the second reads them back.
        for (int pass = 0; pass < 2; ++pass)
            for (uint16_t date : dates)
                for (uint16_t time : times)
                    for (uint8_t ten : tens)
                        ASSERT_EQ(cache.TimeStamp(date, time, ten), FatGetTimeStamp(date, time, ten))
                            << zone << " date " << std::hex << date << " time " << time << " tens " << std::dec
                            << int(ten);
        // Every date there is, at the two ends of the clock.
        cache.Clear();
        for (uint32_t date = 0; date <= 0xFFFF; ++date)
            for (uint16_t time : {uint16_t(0), uint16_t(0xFFFF)})
                ASSERT_EQ(cache.TimeStamp(static_cast<uint16_t>(date), time, 0),
                          FatGetTimeStamp(static_cast<uint16_t>(date), time, 0))
                    << zone << " date " << std::hex << date << " time " << time;
    }
}

// Long names keep characters beyond the first plane (a surrogate pair is one character,
// not a reason to lose the whole name); everything else reads as the library reads it.
TEST(FatEntries, LongNameUnitsToUtf8) {
    const struct {
        const char* what;
        std::vector<unsigned short> units;
        std::string utf8;
    } cases[] = {
        {"ascii", {'a', '.', 'T'}, "a.T"},
        {"latin and cjk", {0x00E9, 0x4E2D, 0x0416}, "\xC3\xA9\xE4\xB8\xAD\xD0\x96"},
        {"last of the first plane", {0xFFFF, 'x'}, "\xEF\xBF\xBFx"},
        {"nul kept", {'a', 0, 'b'}, std::string("a\0b", 3)},
        {"pair", {'(', 0xD83D, 0xDE00, ')'}, "(\xF0\x9F\x98\x80)"},
        {"highest pair", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        {"high at the end", {'a', 0xD83D}, "a\xEF\xBF\xBD"},
        {"low alone", {0xDE00, 'b'}, "\xEF\xBF\xBD" "b"},
        {"pair reversed", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high before a letter", {0xD83D, 'c'}, "\xEF\xBF\xBD" "c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FatUtf16ToUtf8(c.units.data(), c.units.size()), c.utf8) << c.what;
        bool surrogates = false;
        for (unsigned short u : c.units) surrogates = surrogates || (u >= 0xD800 && u <= 0xDFFF);
        if (!surrogates) {
            EXPECT_EQ(FatUtf16ToUtf8(c.units.data(), c.units.size()),
                      STD_CU2A(STD_U16String(c.units.begin(), c.units.end())))
                << c.what;
        }
    }
}

TEST(FatEntries, EntrySetsAndSectors) {
    auto setOk = [](const std::string& s) {
        return FatCheckFileData(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    const std::string file = Short("LONGNA~1TXT");
    const std::string deletedFile = "\xE5" + file.substr(1);
    EXPECT_TRUE(setOk(LongPiece(0x42, "me.txt") + LongPiece(0x01, "a long na") + file));
    EXPECT_FALSE(setOk(LongPiece(0x43, "me.txt") + LongPiece(0x01, "a long na") + file));   // 3 pieces claimed
    EXPECT_TRUE(setOk(LongPiece(0xE5, "me.txt") + LongPiece(0xE5, "a long na") + deletedFile));
    EXPECT_FALSE(setOk(LongPiece(0x41, "a.txt") + deletedFile));   // a live piece before a deleted entry

    auto sectorOk = [](const std::string& s) {
        return FatIsSectorOk(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    std::string sector = Short("A       TXT") + Short("B       TXT");
    sector.resize(512, '\0');
    EXPECT_TRUE(sectorOk(sector));
    sector[200] = 'x';   // bytes after the end marker
    EXPECT_FALSE(sectorOk(sector));
}

TEST(FatEntries, ContentTestOfAnExtension) {
    const struct {
        const char* name;
        ENFileType type;
        bool accepted;
    } cases[] = {
        {"report.pdf", FILE_TYPE_JPG, false}, {"report.pdf", FILE_TYPE_PDF, true},
        {"data.dat", FILE_TYPE_JPG, true},    {"data.dat", FILE_TYPE_NONE, true},
        {"PHOTO.JPG", FILE_TYPE_PNG, true},   {"photo.jpg", FILE_TYPE_NONE, false},
        {"notes.txt", FILE_TYPE_TEXT, true},  {"notes.txt", FILE_TYPE_NONE, false},
        {"Makefile", FILE_TYPE_NONE, true},   {"clip.mp4", FILE_TYPE_MP4, true},
    };
    for (const auto& c : cases) EXPECT_EQ(CFatFileSystem::CheckFileType(c.name, c.type), c.accepted) << c.name;
}

// Volume stamps read as the wall clock of the machine's zone: a reading of 10:30 is 10:30
// there, whatever zone the process started in. Each case gives the seconds since 1970 in
// UTC of the wall-clock reading the stamp names, and that reading's offset from UTC.
TEST(FatEntries, StampsAreWallClockOfTheMachinesZone) {
    auto utc = [](int year, int month, int day, int hour, int minute) {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        return static_cast<long long>(timegm(&t));
    };
    const uint16_t at1030 = (10 << 11) | (30 << 5);
    const struct {
        const char* zone;
        int year, month;
        long long offset;   // seconds the zone's clock runs ahead of UTC at that date
    } cases[] = {
        {"UTC0", 2024, 1, 0},
        {"EST5EDT,M3.2.0,M11.1.0", 2024, 1, -5 * 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 1, 3600},
        {"<+1030>-10:30", 2024, 7, 37800},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 7, 7200},
    };
    for (const auto& c : cases) {
        ZoneScope scope(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " month " + std::to_string(c.month));
        const long long wall = utc(c.year, c.month, 15, 10, 30);
        const long long expected = wall - c.offset;
        // A stamp of a mounted folder's file: the UTC reading taken as the local one.
        EXPECT_EQ(CFileMethod::GetInstance()->ParseLocalDate(static_cast<unsigned long long>(wall)), expected);
        // A DOS stamp of an exFAT entry.
        EXPECT_EQ(CFileMethod::GetInstance()->ParseDate(at1030, FatDate(c.year, c.month, 15)), expected);
        // A FAT entry's stamp: standard time, so in summer one hour more.
        const long long summer = c.month == 7 && std::string(c.zone).find("CEST") != std::string::npos ? 3600 : 0;
        EXPECT_EQ(FatGetTimeStamp(FatDate(c.year, c.month, 15), at1030, 0), expected + summer);
    }
}

}  // namespace
