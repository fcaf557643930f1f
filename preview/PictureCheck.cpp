#include "PictureCheck.h"

#include "NamedPictureFormat.h"

#include <QImageReader>

namespace picturecheck {

QList<QByteArray> ShownFormats()
{
    // Formats with a clear signature first; those whose readers recognise little of a
    // header (Wireless Bitmap, Targa, icons) last, so that they never take a picture
    // another reader knows, and icons after Targa, whose header an icon's reader would
    // take too. TIFF comes before the camera formats, most of which are TIFF inside.
    static const QList<QByteArray> formats = {
        "jpeg", "png", "gif", "bmp", "tiff", "webp", "psd", "xcf",  "heif", "avif", "jxl",
        "exr",  "hdr", "kra", "ora", "ani",  "icns", "mng", "pbm",  "pgm",  "ppm",  "xpm",
        "xbm",  "ras", "rgb", "pic", "pcx",  "raw",  "wbmp", "tga", "ico"};
    return formats;
}

QByteArray FormatOf(QIODevice* device) { return namedpictureformat::FormatAmong(device, ShownFormats()); }

bool SizeAllowed(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    return static_cast<long long>(size.width()) * size.height() <= kMaxPixels;
}

bool MayDecode(QImageReader& reader)
{
    if (!reader.canRead())
        return false;
    return SizeAllowed(reader.size());
}

}  // namespace picturecheck
