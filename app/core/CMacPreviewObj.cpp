/*
 * Turns a file suffix into the PNG bytes of a matching document icon. A request takes its picture
 * from the installed icon source or, when there is none, from the icon theme, and encodes it into
 * one byte array held by the singleton. That array is shared by all requests, so a new encoding
 * replaces the bytes handed out before.
 */
#include "CMacPreviewObj.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>

namespace {

// Without a desktop session (offscreen, a bare X server) the platform names no icon
// theme and searches only the built-in icons; the freedesktop folders and theme then
// stand in.
void UseDesktopIconTheme()
{
    // Also true after an earlier call has named a theme below, so the folder search is not
    // repeated for each icon.
    if (!QIcon::themeName().isEmpty())
        return;
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons) && QDir(icons).exists())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // The platform's own folders stand first in the list, so an Adwaita found there wins over one
    // from the data folders.
    for (const QString& dir : paths) {
        if (QFileInfo::exists(dir + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
    QIcon::setThemeName(QStringLiteral("hicolor"));
}

}  // namespace

CMacPreviewObj* CMacPreviewObj::getInstance()
{
    static CMacPreviewObj* instance = new CMacPreviewObj;
    return instance;
}

void CMacPreviewObj::UpdateLanguage(const QString& language) { Q_UNUSED(language); }

QImage CMacPreviewObj::ThemeIcon(const QString& suffix, int width, int height) const
{
    UseDesktopIconTheme();
    // Matching goes by the name alone, so no such file has to exist: "pdf" is looked up as
    // "file.pdf".
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + suffix, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return QImage();
    const QPixmap pixmap = icon.pixmap(width, height);
    if (pixmap.isNull())
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A theme may only have a smaller picture than asked for. It is scaled with its proportions
    // kept and centred: 32x32 for a 64x48 request becomes 48x48, drawn at x 8, y 0.
    const QPixmap scaled = pixmap.size() == QSize(width, height)
                               ? pixmap
                               : pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
    painter.end();
    return image;
}

const char* CMacPreviewObj::GetImageDataFromFileSuffix(int& length, const QString& suffix, int width,
                                                       int height)
{
    length = 0;
    if (width <= 0 || height <= 0)
        return nullptr;
    const QImage image = m_iconSource ? m_iconSource(suffix, width, height) : ThemeIcon(suffix, width, height);
    if (image.isNull())
        return nullptr;
    // From here on the pointer returned by an earlier call is no longer good; the failures above
    // leave the old bytes alone.
    m_png.clear();
    QBuffer buffer(&m_png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 85) || m_png.isEmpty())
        return nullptr;
    length = m_png.size();
    return m_png.constData();
}
