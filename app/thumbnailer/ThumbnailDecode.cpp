#include "ThumbnailDecode.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The formats most found pictures are in, told by their first bytes. Qt finds the
// reader for other bytes by asking every reader it has, in turn, which means loading
// them all; these go straight to theirs.
QByteArray FormatBySignature(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

}  // namespace

QImage DecodeThumbnail(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const QByteArray known = FormatBySignature(bytes);
    QImageReader reader(&device, known);
    // A format told by its signature is read by its own reader alone.
    reader.setAutoDetectImageFormat(known.isEmpty());
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return QImage();
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return QImage();
    if (static_cast<long long>(declared.width()) * declared.height() > kThumbnailMaxSourcePixels)
        return QImage();
    const bool larger = declared.width() > kThumbnailWidth || declared.height() > kThumbnailHeight;
    if (larger)
        reader.setScaledSize(QSize(kThumbnailWidth, kThumbnailHeight));
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (image.size() != declared && !larger)
        return QImage();   // the data disagree with the header
    if (larger && image.size() != QSize(kThumbnailWidth, kThumbnailHeight))
        image = image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}
