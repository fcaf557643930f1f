/*
 * Tells a format in two stages: a signature found in the peeked first bytes counts only when the
 * caller listed that format, otherwise the listed readers are tried in order.
 */
#include "NamedPictureFormat.h"

#include <QIODevice>
#include <QImageReader>

namespace namedpictureformat {
namespace {

// The formats most found pictures are in, told by their first bytes.
QByteArray FormatBySignature(const QByteArray& start)
{
    if (start.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (start.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (start.startsWith("GIF87a") || start.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

void Rewind(QIODevice* device)
{
    if (!device->isSequential())
        device->seek(0);
}

}  // namespace

QByteArray FormatAmong(QIODevice* device, const QList<QByteArray>& formats)
{
    if (device == nullptr || !device->isReadable())
        return QByteArray();
    Rewind(device);
    // Eight bytes hold the longest signature, PNG's.
    const QByteArray known = FormatBySignature(device->peek(8));
    if (!known.isEmpty() && formats.contains(known))
        return known;
    for (const QByteArray& format : formats) {
        // The reader tried before may have moved the position.
        Rewind(device);
        QImageReader reader(device, format);
        // Otherwise Qt could go on to other readers once the named one refuses.
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead()) {
            Rewind(device);
            return format;
        }
    }
    Rewind(device);
    return QByteArray();
}

}  // namespace namedpictureformat
