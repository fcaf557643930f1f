#include "ThumbnailDecode.h"

#include "NamedPictureFormat.h"

#include <QBuffer>
#include <QImageReader>

#include <dlfcn.h>

namespace {

// The readers a found file may reach: those of the photo types that tiles show, and
// WebP (a renamed or carved WebP is a photo too). The format of the bytes is told by
// these alone, in this order, never by every reader the machine has: a drawing (SVG),
// a page description (EPS, PDF) or anything else that fetches other files or runs
// programs stays a placeholder. TIFF comes before the camera formats, most of which
// are TIFF inside.
const char* const kPhotoFormats[] = {"jpeg", "png", "gif", "bmp", "tiff", "webp", "psd", "xcf", "heif", "raw"};

// libheif looks for codec plugins of its own each time its first user starts it, and
// forgets them when its last user stops it, which the HEIF reader does for every
// picture. One start that is never stopped keeps what it found, and the reader's
// starts find it there instead of looking on disk again.
void KeepHeifStarted()
{
    void* library = ::dlopen("libheif.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return;   // the HEIF reader is not there, or does without libheif
    struct HeifError {
        int code;
        int subcode;
        const char* message;
    };
    using Start = HeifError (*)(void*);
    if (auto start = reinterpret_cast<Start>(::dlsym(library, "heif_init")))
        start(nullptr);
    // The library stays loaded: the reader holds it too.
    ::dlclose(library);
}

QImage DecodeWith(QBuffer& device, const QByteArray& format);

}  // namespace

QList<QByteArray> ThumbnailPhotoFormats()
{
    QList<QByteArray> formats;
    for (const char* format : kPhotoFormats)
        formats << format;
    return formats;
}

void PrepareThumbnailReaders()
{
    // Each photo reader loaded and asked once (Qt lists the readers it has on the way,
    // loading none of the others, and never loads a reader before it is asked); then
    // what a reader's codec would otherwise look for on every picture.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    for (const char* format : kPhotoFormats) {
        QImageReader reader(&empty, format);
        reader.setAutoDetectImageFormat(false);
        reader.canRead();
    }
    KeepHeifStarted();
}

namespace {

QImage DecodeWith(QBuffer& device, const QByteArray& format)
{
    device.seek(0);
    QImageReader reader(&device, format);
    // The format's own reader alone.
    reader.setAutoDetectImageFormat(false);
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

}  // namespace

QImage DecodeThumbnail(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const QByteArray format = namedpictureformat::FormatAmong(&device, ThumbnailPhotoFormats());
    return format.isEmpty() ? QImage() : DecodeWith(device, format);
}
