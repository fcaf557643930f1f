#include "ThumbnailDecode.h"

#include <QBuffer>
#include <QImageReader>

QImage DecodeThumbnail(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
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
