/*
 * Checks the texts, fonts, colours, image paths and file type settings that KpStyleSkin and
 * CResourceMgr hand out. The size and date formatters are called without a skin object and
 * compared with a fixed table or with a child process's output. The other tests set up a local
 * skin first, by SetFontName or ReadConf, and then read back what it holds. The time zone is the
 * one process-wide state changed here, so the date test puts it back.
 */
#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>

using testsupport::TempDir;
using testsupport::WriteFile;

TEST(Skin, FormatFileSizeEdges)
{
    // The unit follows the byte count before rounding: 1048575 is still below 1 MB, so its
    // 1023.999 KB prints as "1024.00 KB". GB is the largest unit, so 2^41 bytes give "2048.00 GB".
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},
        {-5, "0 KB"},
        {1, "0.00 KB"},
        {512, "0.50 KB"},
        {1023, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {123456789, "117.74 MB"},
        {1000000000000, "931.32 GB"},
        {int64_t(1) << 41, "2048.00 GB"},
        {INT64_MAX, "8589934592.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KpStyleSkin::FormatFileSize(c.bytes).toStdString(), c.text) << c.bytes;
}

// The texts agree with a single-precision model of the conversion written independently
// in Python, over sizes spread across every unit and far beyond 2^24.
TEST(Skin, FormatFileSizeAgreesWithFloatModel)
{
    if (!testsupport::HaveTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    std::mt19937_64 random(20261214);
    // Hand-picked edges: 128 and 384 bytes are 0.125 and 0.375 KB, exactly halfway between two
    // printed values, and 2^60 + 2^36 lies halfway between two neighbouring floats.
    std::vector<int64_t> sizes = {128, 384, 0xFFFFF, 0x100000, 0x3FFFFFFF, 0x40000000,
                                  (int64_t(1) << 53) + 1, (int64_t(1) << 60) + (int64_t(1) << 36)};
    while (sizes.size() < 500) {
        // Drawing the bit length first gives small sizes as much weight as huge ones. With 1 to 62
        // bits the shift stays within 2 to 63, so it is defined and no size is negative.
        const int bits = static_cast<int>(random() % 62) + 1;
        sizes.push_back(static_cast<int64_t>(random() >> (64 - bits)));
    }
    std::string input;
    for (int64_t size : sizes)
        input += std::to_string(size) + "\n";
    int status = -1;
    const std::string output =
        testsupport::Run({"python3", FENNICK_SOURCE_DIR "/tests/app/size_model.py"}, &status, input);
    ASSERT_EQ(status, 0);
    const QStringList expected = QString::fromStdString(output).split('\n', Qt::SkipEmptyParts);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(expected.size(), static_cast<int>(sizes.size()));
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(KpStyleSkin::FormatFileSize(sizes[i]), expected[static_cast<int>(i)]) << sizes[i];
}

// The local date agrees with date(1) in two zones whose dates differ for the chosen
// stamps; counts outside 32 bits are taken modulo 2^32.
TEST(Skin, FormatFileTimeAgreesWithDateInTwoZones)
{
    const char* saved = getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned; afterwards the pointer only
    // tells whether TZ was set.
    const std::string old = saved ? saved : "";
    const int64_t stamps[] = {0, 1, 43200, 1700000000, 1700020000, 2147483647, 2147483648LL,
                              4294967295LL, -5, (int64_t(1) << 32) + 86400 * 400, -1700000000};
    for (const char* zone : {"Asia/Tokyo", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        tzset();
        for (int64_t stamp : stamps) {
            // For example, 2^32 + 86400 * 400 becomes 34560000, day 400 after the epoch, which is
            // 1971-02-05 in UTC.
            const uint32_t truncated = static_cast<uint32_t>(stamp);
            const std::string expected =
                testsupport::Run({"date", "-d", "@" + std::to_string(truncated), "+%Y-%m-%d"});
            EXPECT_EQ(KpStyleSkin::GetFormatFileTime(stamp).toStdString() + "\n", expected)
                << zone << " " << stamp;
        }
    }
    // An unset TZ must be unset again: an empty value would mean UTC, not the system's zone.
    if (saved)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Skin, FontsColoursAndImagePaths)
{
    KpStyleSkin skin;
    skin.SetFontName("Avenir");
    for (int style : {42, -1, 99}) {
        const QFont font = skin.GetFontStyle(style);
        EXPECT_EQ(font.pointSize(), 11) << style;
        EXPECT_EQ(font.weight(), 50) << style;
        EXPECT_EQ(font.family(), QStringLiteral("Avenir"));
    }
    // These styles are sized in pixels, for which QFont reports a point size of -1, hence a table
    // apart from the point-sized ones.
    const struct {
        int style, pixels, weight;
    } pixelStyles[] = {{4, 8, 50}, {5, 9, 50}, {6, 9, 75}, {15, 14, 50}, {16, 14, 75},
                       {40, 26, 75}, {41, 27, 50}};
    for (const auto& c : pixelStyles) {
        const QFont font = skin.GetFontStyle(c.style);
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.style;
        EXPECT_EQ(font.weight(), c.weight) << c.style;
        EXPECT_FALSE(font.italic());
    }
    EXPECT_EQ(skin.GetFontStyle(2).pointSize(), 11);
    EXPECT_EQ(skin.GetFontStyle(2).weight(), 62);
    EXPECT_EQ(skin.GetFontStyle(3).weight(), 75);

    for (int style : {0, 4, 10, 19, -3})
        EXPECT_EQ(skin.GetColorStyle(style), QStringLiteral("color:rgb(255, 255, 255);")) << style;
    EXPECT_EQ(skin.GetColorStyle(1), QStringLiteral("color:rgb(97, 108, 114);"));
    EXPECT_EQ(skin.GetColor(18), QColor(255, 126, 23));

    // Setting a path has no effect on the answer: images keep coming from the Qt resources under
    // ":/res".
    skin.SetImagePath("/opt/elsewhere/skin/");
    EXPECT_EQ(skin.GetImagePath(), QStringLiteral(":/res"));
    // The second argument picks the extension: 0 png, 1 jpg, 2 gif; the unknown 5 is treated as 0.
    EXPECT_EQ(CResourceMgr::GetPicResource("/Application/exit_normal", 0),
              QStringLiteral(":/res/Application/exit_normal.png"));
    EXPECT_EQ(CResourceMgr::GetPicResource("/gif/wait", 2), QStringLiteral(":/res/gif/wait.gif"));
    EXPECT_EQ(CResourceMgr::GetPicResource("/home/bg", 1), QStringLiteral(":/res/home/bg.jpg"));
    EXPECT_EQ(CResourceMgr::GetPicResource("/x", 5), CResourceMgr::GetPicResource("/x", 0));
}

TEST(Skin, ReadConfKeepsTheLastGoodConfiguration)
{
    TempDir dir;
    // One skin goes through all the steps, since each result depends on what the previous read
    // left. Text that fails to parse keeps the old settings, while a valid array replaces them.
    KpStyleSkin skin;
    skin.ReadConf(QString::fromStdString(dir.path()));   // no file
    EXPECT_TRUE(skin.GetConfRoot().isEmpty());

    WriteFile(dir.file("filetype.json"), "{\"Photo\": \"1|jpg;\", \"Audio\": 3}");
    skin.ReadConf(QString::fromStdString(dir.path()));
    EXPECT_EQ(skin.GetConfRoot().value("Photo").toString(), QStringLiteral("1|jpg;"));

    WriteFile(dir.file("filetype.json"), "{\"Photo\": ");   // broken: the old one stays
    skin.ReadConf(QString::fromStdString(dir.path()));
    EXPECT_EQ(skin.GetConfRoot().value("Photo").toString(), QStringLiteral("1|jpg;"));

    WriteFile(dir.file("filetype.json"), "[1, 2]");          // an array reads as empty
    skin.ReadConf(QString::fromStdString(dir.path()));
    EXPECT_TRUE(skin.GetConfRoot().isEmpty());
}

// The shipped configuration lists every category, each ending with ";" so that joined
// categories keep their entries apart.
TEST(Skin, ShippedFileTypeConfiguration)
{
    KpStyleSkin skin;
    skin.ReadConf(FENNICK_MACOS_DIR);
    for (const char* key : {"Photo", "Audio", "Video", "Document", "Archive", "Others"}) {
        // A missing category reads as an empty string, which fails the check for the closing ";".
        const QString value = skin.GetConfRoot().value(key).toString();
        EXPECT_TRUE(value.endsWith(';')) << key;
        for (const QString& entry : value.split(';', Qt::SkipEmptyParts))
            EXPECT_TRUE(entry.startsWith("1|") || entry.startsWith("0|")) << key << " " << entry.toStdString();
    }
}
