/*
 * Builds and checks the frames of both directions. The parsers take bare pointers without a
 * length, so the caller must hold the full header or pixels first. ReplyPicture trusts its header,
 * so ParseReplyHeader has to accept that header before.
 */
#include "ThumbnailFrames.h"

#include <cstring>

#include <QtEndian>

namespace thumbnailframes {

QByteArray Greeting(unsigned char confined)
{
    return QByteArray(kGreeting, sizeof kGreeting) + char(confined);
}

bool ParseGreeting(const char* greeting, unsigned char* confined)
{
    // On a mismatch *confined stays untouched.
    if (std::memcmp(greeting, kGreeting, sizeof kGreeting) != 0)
        return false;
    *confined = static_cast<unsigned char>(greeting[sizeof kGreeting]);
    return true;
}

namespace {

void Put(QByteArray& out, uint32_t value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

uint32_t Get(const char* at) { return qFromLittleEndian<quint32>(at); }

}  // namespace

QByteArray RequestHeader(uint32_t length)
{
    QByteArray header;
    Put(header, length);
    return header;
}

bool ParseRequestHeader(const char* header, uint32_t* length)
{
    *length = Get(header);
    // The length is stored before this check, so a refused 0 or 10485761 is still left in *length.
    return *length >= 1 && *length <= kThumbnailMaxFileBytes;
}

QByteArray Reply(const QImage& image)
{
    QByteArray out;
    if (image.isNull()) {
        Put(out, 0);
        Put(out, 0);
        Put(out, 0);
        return out;
    }
    // An empty array, unlike the twelve zero bytes for a null image, lets a caller tell the two
    // apart.
    if (image.width() > kThumbnailWidth || image.height() > kThumbnailHeight)
        return QByteArray();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const uint32_t width = static_cast<uint32_t>(argb.width());
    const uint32_t height = static_cast<uint32_t>(argb.height());
    Put(out, width);
    Put(out, height);
    // A full tile gives 120 * 94 * 4 = 45120 bytes, 45132 with the header.
    Put(out, width * height * 4);
    out.resize(kReplyHeaderBytes + static_cast<int>(width * height * 4));
    char* pixels = out.data() + kReplyHeaderBytes;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, pixels += 4)
            qToLittleEndian<quint32>(row[x], pixels);
    }
    return out;
}

bool ParseReplyHeader(const char* header, ReplyHeader* reply)
{
    reply->width = Get(header);
    reply->height = Get(header + 4);
    reply->bytes = Get(header + 8);
    // A 0 x 94 header would otherwise pass, its byte count of 0 matching.
    if ((reply->width == 0) != (reply->height == 0))
        return false;
    // Bounding both sides first keeps the product below from wrapping: 65536 x 65536 would come
    // out as 0 bytes.
    if (reply->width > static_cast<uint32_t>(kThumbnailWidth) || reply->height > static_cast<uint32_t>(kThumbnailHeight))
        return false;
    return reply->bytes == reply->width * reply->height * 4;
}

QImage ReplyPicture(const ReplyHeader& reply, const char* pixels)
{
    if (reply.width == 0)
        return QImage();
    QImage image(static_cast<int>(reply.width), static_cast<int>(reply.height), QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, pixels += 4)
            row[x] = Get(pixels);
    }
    return image;
}

}  // namespace thumbnailframes
