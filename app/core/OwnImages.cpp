#include "OwnImages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace OwnImages {
namespace {

QImage Read(QIODevice* device, const QByteArray& format)
{
    QImageReader reader(device, format);
    // Only the reader of the named format: with detection on, Qt would load every
    // reader it can find to ask which one wants the format.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString DoubleSizeTwin(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return QString();
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

}  // namespace

QByteArray FormatOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QByteArrayLiteral("png");
    const QByteArray suffix = name.mid(dot + 1).toLower().toLatin1();
    return suffix == "jpeg" ? QByteArrayLiteral("jpg") : suffix;
}

QImage Image(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return Read(&file, FormatOf(path));
}

QPixmap Pixmap(const QString& path)
{
    const QString key = QStringLiteral("fennick-own:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(Image(path));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon Icon(const QString& path)
{
    QIcon icon;
    const QPixmap normal = Pixmap(path);
    if (normal.isNull())
        return icon;
    icon.addPixmap(normal);
    const QString twinPath = DoubleSizeTwin(path);
    if (!twinPath.isEmpty() && QFileInfo::exists(twinPath)) {
        QPixmap twin = Pixmap(twinPath);
        if (!twin.isNull()) {
            twin.setDevicePixelRatio(2.0);
            icon.addPixmap(twin);
        }
    }
    return icon;
}

QPixmap PixmapFromData(const QByteArray& data, const char* format)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QPixmap();
    return QPixmap::fromImage(Read(&buffer, QByteArray(format).toLower()));
}

bool KeepToPluginFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    QCoreApplication::setLibraryPaths({info.canonicalFilePath()});
    return true;
}

}  // namespace OwnImages
