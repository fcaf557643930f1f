// The preview's checks before a picture is decoded: what a picture declares in its
// header decides, before any pixel memory is taken; and only the readers of the formats
// the preview shows are asked, which are every picture format the machine reads but
// drawings and page descriptions.
#include "PictureCheck.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

bool MayDecode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return picturecheck::MayDecode(reader);
}

TEST(GlimmetPictureCheck, SizesUpToOneHundredMegapixelsPass)
{
    const struct {
        QSize size;
        bool allowed;
    } cases[] = {
        {{10000, 10000}, true},   {{100000000, 1}, true}, {{1, 100000000}, true}, {{10000, 10001}, false},
        {{60000, 60000}, false},  {{0, 5}, false},        {{5, -1}, false},       {{1, 1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picturecheck::SizeAllowed(c.size), c.allowed) << c.size.width() << "x" << c.size.height();
}

TEST(GlimmetPictureCheck, ThePictureHeaderDecidesBeforeDecoding)
{
    const QByteArray huge = previewtest::DeclaredPng(60000, 60000);
    ASSERT_LT(huge.size(), 100);
    EXPECT_FALSE(MayDecode(huge)) << "a tiny file declaring 3.6 gigapixels";
    EXPECT_TRUE(MayDecode(previewtest::DeclaredPng(10000, 10000))) << "100 megapixels pass the check";
    EXPECT_FALSE(MayDecode(QByteArray("not a picture at all")));

    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    small.save(&out, "PNG");
    EXPECT_TRUE(MayDecode(png));
}

// Every picture format this machine's readers take (as Qt's own guess, which the preview
// made before, finds them) is still shown, told by its contents: each decodes whole with
// the reader chosen. A drawing (plain and compressed) and a page description, which Qt's
// guess also takes, are not shown at all.
TEST(GlimmetPictureCheck, ShowsEveryPictureFormatButDrawingsAndPages)
{
    if (!testsupport::HaveTool("convert"))
        GTEST_SKIP() << "ImageMagick's convert is missing";
    testsupport::TempDir tmp;
    const QColor colour(0x20, 0x80, 0xc0);
    // Written by ImageMagick in a child process; "mono" formats keep no colour.
    const struct { const char* suffix; bool mono; } pictures[] = {
        {"jpg", false}, {"png", false}, {"gif", false}, {"bmp", false}, {"tif", false}, {"webp", false},
        {"psd", false}, {"heic", false}, {"avif", false}, {"hdr", false}, {"ico", false}, {"pcx", false},
        {"tga", false}, {"xpm", false}, {"ppm", false}, {"pgm", true}, {"pbm", true}, {"ras", false},
        {"sgi", false}, {"wbmp", true}, {"mng", false}, {"xbm", true},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.suffix);
        const std::string made = tmp.file(std::string("made.") + p.suffix);
        if (testsupport::RunQuiet({"convert", "-size", "64x48", "xc:#2080c0", made}) != 0) {
            if (std::string(p.suffix) == "heic" || std::string(p.suffix) == "avif")
                continue;   // an ImageMagick without that writer
            FAIL() << "convert could not write it";
        }
        QFile file(QString::fromStdString(made));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QBuffer buffer;
        buffer.setData(file.readAll());
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(QImageReader(&buffer).format().isEmpty()) << "Qt's guess reads it";
        const QByteArray format = picturecheck::FormatOf(&buffer);
        ASSERT_FALSE(format.isEmpty());
        EXPECT_EQ(buffer.pos(), 0);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), QSize(64, 48)) << format.constData();
        if (!p.mono) {
            const QColor centre = image.pixelColor(32, 24);
            EXPECT_NEAR(centre.red(), colour.red(), 8) << format.constData();
            EXPECT_NEAR(centre.green(), colour.green(), 8) << format.constData();
            EXPECT_NEAR(centre.blue(), colour.blue(), 8) << format.constData();
        }
    }

    const QByteArray drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
                               "<rect width=\"64\" height=\"48\" fill=\"#2080c0\"/></svg>";
    testsupport::WriteFile(tmp.file("drawing.svg"), drawing.toStdString());
    ASSERT_EQ(testsupport::RunQuiet({"gzip", "-k", tmp.file("drawing.svg")}), 0);
    QFile compressed(QString::fromStdString(tmp.file("drawing.svg.gz")));
    ASSERT_TRUE(compressed.open(QIODevice::ReadOnly));
    const QByteArray page = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 64 48\n"
                            "0.125 0.5 0.75 setrgbcolor 0 0 64 48 rectfill\nshowpage\n";
    const struct { const char* what; QByteArray bytes; } others[] = {
        {"svg", drawing}, {"svgz", compressed.readAll()}, {"eps", page}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        QBuffer buffer;
        buffer.setData(other.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(QImageReader(&buffer).format().isEmpty()) << "Qt's guess takes it";
        EXPECT_EQ(picturecheck::FormatOf(&buffer), QByteArray());
    }
}

}  // namespace
