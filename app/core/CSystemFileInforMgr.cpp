#include "CSystemFileInforMgr.h"

#include "CPublicFunction.h"
#include "OwnImages.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileIconProvider>
#include <QIcon>

CSystemFileInforMgr::CSystemFileInforMgr() { InitData(); }

CSystemFileInforMgr::IconData& CSystemFileInforMgr::IconSource()
{
    static IconData source;
    return source;
}

void CSystemFileInforMgr::SetIconData(IconData source) { IconSource() = std::move(source); }

CSystemFileInforMgr* CSystemFileInforMgr::GetInstance()
{
    // Built once, on the first call, and kept until the process ends.
    static CSystemFileInforMgr* instance = new CSystemFileInforMgr;
    return instance;
}

void CSystemFileInforMgr::InitData()
{
    m_folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(14, 14, QIcon::Normal, QIcon::Off);
    GetIconMap(m_smallIcons, true);
    GetIconMap(m_largeIcons, false);
}

int CSystemFileInforMgr::GetFileTypeByFileSuffixName(const QString& suffix)
{
    if (CPublicFunction::IsPhotoType(suffix))
        return 0;
    if (CPublicFunction::IsVideoType(suffix))
        return 1;
    if (CPublicFunction::IsAudioType(suffix))
        return 2;
    if (CPublicFunction::IsDocumentType(suffix))
        return 3;
    if (CPublicFunction::IsArchiveType(suffix))
        return 4;
    return 5;
}

QPixmap CSystemFileInforMgr::GetFilePixmapBySuffixName(bool small, const QString& suffix) const
{
    if (suffix.isEmpty())
        return m_folderIcon;
    return GetPixmap(small ? m_smallIcons : m_largeIcons, suffix);
}

QPixmap CSystemFileInforMgr::GetPixmap(const IconMap& map, const QString& suffix)
{
    const QPixmap own = map.value(suffix.toUpper());
    if (!own.isNull())
        return own;
    return map.value(QStringLiteral("INDD"));
}

void CSystemFileInforMgr::GetIconMap(IconMap& map, bool small)
{
    const QStringList suffixes =
        GetFileSuffixName(CPublicFunction::PathCombine(platform::ApplicationDir(), QStringLiteral("filesuffix.ini")));
    for (const QString& suffix : suffixes) {
        const QPixmap icon = GetPictureByFileName(suffix, small);
        if (!icon.isNull())
            map.insert(suffix, icon);
    }
}

QPixmap CSystemFileInforMgr::GetPictureByFileName(const QString& suffix, bool small)
{
    const int size = small ? 16 : 48;
    const IconData& source = IconSource();
    const QByteArray data = source ? source(suffix, size) : QByteArray();
    // The icon source hands over PNG data.
    return data.isEmpty() ? QPixmap() : OwnImages::PixmapFromData(data, "png");
}

QStringList CSystemFileInforMgr::GetFileSuffixName(const QString& path)
{
    QStringList suffixes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return suffixes;
    while (!file.atEnd()) {
        // A line ends at a line feed or at a carriage return followed by one; a lone
        // carriage return is text.
        QByteArray line = file.readLine();
        if (line.endsWith("\r\n"))
            line.chop(2);
        else if (line.endsWith('\n'))
            line.chop(1);
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        if (!line.contains(','))
            continue;
        const QString text = QString::fromLatin1(line);
        const QString value = text.mid(text.lastIndexOf(QLatin1Char('=')) + 1);
        suffixes << value.split(QLatin1Char(','));
    }
    return suffixes;
}
