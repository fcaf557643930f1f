/*
 * Checks how suffix lists are read from filesuffix.ini, how a suffix maps to a kind, and which
 * icon a look-up returns. The static functions get small inputs of their own, while the last two
 * tests work on process-wide singletons. The instance test therefore takes back its icon source
 * and application directory, so that the theme test after it asks the desktop again.
 */
#include "CMacPreviewObj.h"
#include "CSystemFileInforMgr.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

using testsupport::TempDir;
using testsupport::WriteFile;

TEST(FileInforMgr, SuffixListFile)
{
    TempDir dir;
    WriteFile(dir.file("filesuffix.ini"),
              "[Photo]\n"
              "Suffix=JPG,PNG,GIF\r\n"
              "a=b=TIF,BMP\n"
              "HEIC\n"
              "\n"
              "x=ZIP,,RAR,\n"
              "lower=indd,MP3\n"
              "Last=DOC,XLS");
    const QStringList suffixes = CSystemFileInforMgr::GetFileSuffixName(QString::fromStdString(dir.file("filesuffix.ini")));
    // Values start after the last equals sign, so "a=b=TIF,BMP" yields TIF and BMP, and "HEIC",
    // having none, adds nothing. Empty items stay: "ZIP,,RAR," gives four entries, two of them
    // empty. Order and letter case are kept, and the carriage return is dropped.
    const QStringList expected = {"JPG", "PNG", "GIF", "TIF", "BMP", "ZIP", "", "RAR", "", "indd", "MP3", "DOC", "XLS"};
    EXPECT_EQ(suffixes, expected);
    EXPECT_TRUE(CSystemFileInforMgr::GetFileSuffixName(QString::fromStdString(dir.file("none.ini"))).isEmpty());
}

TEST(FileInforMgr, Classification)
{
    // Letter case does not matter, but spelling does: "JPG" is 0, while "jpeg" gets 5 like the
    // empty suffix.
    const struct {
        const char* suffix;
        int kind;
    } cases[] = {{"JPG", 0}, {"mkv", 1}, {"m4a", 2}, {"Pages", 3}, {"7z", 4}, {"exe", 5}, {"", 5}, {"jpeg", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CSystemFileInforMgr::GetFileTypeByFileSuffixName(c.suffix), c.kind) << c.suffix;
}

// Look-ups go through the upper-cased suffix and fall back to "INDD".
TEST(FileInforMgr, IconLookUpFallsBackToIndd)
{
    QPixmap red(16, 16), blue(16, 16), green(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    CSystemFileInforMgr::IconMap map{{"JPG", red}, {"INDD", blue}, {"pdf", green}, {"PNG", QPixmap()}};
    // QPixmap has no equality operator, so the pixels are compared as images.
    EXPECT_EQ(CSystemFileInforMgr::GetPixmap(map, "jpg").toImage(), red.toImage());
    EXPECT_EQ(CSystemFileInforMgr::GetPixmap(map, "ZZZ").toImage(), blue.toImage());
    EXPECT_EQ(CSystemFileInforMgr::GetPixmap(map, "pdf").toImage(), blue.toImage());   // lower-case key unseen
    EXPECT_EQ(CSystemFileInforMgr::GetPixmap(map, "png").toImage(), blue.toImage());   // empty entry
    // Without INDD there is nothing to fall back to, and the result is a null pixmap.
    map.remove("INDD");
    EXPECT_TRUE(CSystemFileInforMgr::GetPixmap(map, "ZZZ").isNull());
}

// The one instance caches the icons named in filesuffix.ini at both sizes; suffixes the
// desktop has no icon for are left out and shown with INDD's.
TEST(FileInforMgr, InstanceCachesIconsAtBothSizes)
{
    TempDir dir;
    WriteFile(dir.file("filesuffix.ini"), "[Doc]\nSuffix=INDD,JPG,NOICON\n");
    platform::SetApplicationDirForTests(QString::fromStdString(dir.path()));
    CMacPreviewObj::getInstance()->SetIconSource([](const QString& suffix, int width, int height) {
        if (suffix == "NOICON")
            return QImage();
        QImage image(width, height, QImage::Format_ARGB32);
        // The colour tells later which suffix an icon was made for.
        image.fill(suffix == "JPG" ? Qt::red : Qt::blue);
        return image;
    });
    // Both overrides must be set before this first call, because they are withdrawn right after it
    // and the look-ups below still expect their icons.
    CSystemFileInforMgr* manager = CSystemFileInforMgr::GetInstance();
    CMacPreviewObj::getInstance()->SetIconSource(nullptr);
    platform::SetApplicationDirForTests(QString());
    ASSERT_EQ(manager, CSystemFileInforMgr::GetInstance());

    for (bool small : {true, false}) {
        // An empty suffix gives a 14 by 14 pixmap whichever size is asked for.
        const QPixmap folder = manager->GetFilePixmapBySuffixName(small, "");
        EXPECT_EQ(folder.size(), QSize(14, 14));
        const int side = small ? 16 : 48;
        const QPixmap jpg = manager->GetFilePixmapBySuffixName(small, "jpg");
        ASSERT_EQ(jpg.size(), QSize(side, side));
        EXPECT_EQ(jpg.toImage().pixelColor(side / 2, side / 2), QColor(Qt::red));
        const QPixmap other = manager->GetFilePixmapBySuffixName(small, "noicon");
        ASSERT_EQ(other.size(), QSize(side, side));
        EXPECT_EQ(other.toImage().pixelColor(1, 1), QColor(Qt::blue));
    }
}

// The desktop's own icons come from the icon theme as PNG bytes of the asked size.
TEST(FileInforMgr, DesktopIconsFromTheTheme)
{
    int length = -1;
    const char* data = CMacPreviewObj::getInstance()->GetImageDataFromFileSuffix(length, "pdf", 48, 48);
    if (data == nullptr)
        GTEST_SKIP() << "no icon theme with document icons is installed";
    // A PNG signature alone takes eight bytes.
    ASSERT_GT(length, 8);
    EXPECT_EQ(QByteArray(data, 4), QByteArray("\x89PNG"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(data), length));
    EXPECT_EQ(image.size(), QSize(48, 48));
    // A zero width yields null and also resets the length, which was positive until here.
    EXPECT_EQ(CMacPreviewObj::getInstance()->GetImageDataFromFileSuffix(length, "pdf", 0, 16), nullptr);
    EXPECT_EQ(length, 0);
}
