// The preview's size check before a picture is decoded: what a picture declares in its
// header decides, before any pixel memory is taken.
#include "PictureCheck.h"
#include "PreviewTestSupport.h"

#include <QBuffer>
#include <QByteArray>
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

}  // namespace
