// FAT directory entries judged from raw bytes: entry kinds, short names, time stamps,
// entry sets and directory sectors, and the content test of a name's extension.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FileSystem/FAT/CFatFileSystem.h"
#include "FileSystem/FAT/FatComFun.h"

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

}  // namespace
