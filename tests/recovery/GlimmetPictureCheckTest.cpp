// The preview's size check before a picture is decoded: what a picture declares in its
// header decides, before any pixel memory is taken.
#include "PictureCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return out + body + crc;
}

// A PNG of a few dozen bytes whose header declares width x height (RGB, 8 bits).
QByteArray DeclaredPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", QByteArray()) +
           Chunk("IEND", QByteArray());
}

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
    const QByteArray huge = DeclaredPng(60000, 60000);
    ASSERT_LT(huge.size(), 100);
    EXPECT_FALSE(MayDecode(huge)) << "a tiny file declaring 3.6 gigapixels";
    EXPECT_TRUE(MayDecode(DeclaredPng(10000, 10000))) << "100 megapixels pass the check";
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
