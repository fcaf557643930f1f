// Sorts file suffixes into the six kinds of the file-type tree and keeps the document
// icons of the suffixes named in "filesuffix.ini" (16 px for rows, 48 px for
// thumbnails), plus the small folder icon.
#ifndef FENNICK_APP_CSYSTEMFILEINFORMGR_H
#define FENNICK_APP_CSYSTEMFILEINFORMGR_H

#include <QByteArray>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class CSystemFileInforMgr {
public:
    using IconMap = QMap<QString, QPixmap>;
    // The encoded image (PNG or any format Qt reads) of a suffix's document icon at a
    // square size, or nothing. Set by whoever draws the icons (the preview driver) before
    // the first instance is made; without one no document icons are kept.
    using IconData = std::function<QByteArray(const QString& suffix, int size)>;
    static void SetIconData(IconData source);

    static CSystemFileInforMgr* GetInstance();

    // 0 photo, 1 video, 2 audio, 3 document, 4 archive, 5 anything else.
    static int GetFileTypeByFileSuffixName(const QString& suffix);
    // The empty suffix stands for a folder.
    QPixmap GetFilePixmapBySuffixName(bool small, const QString& suffix) const;
    // The icon of the upper-cased suffix, else the "INDD" icon, else an empty pixmap.
    static QPixmap GetPixmap(const IconMap& map, const QString& suffix);
    static void GetIconMap(IconMap& map, bool small);
    static QPixmap GetPictureByFileName(const QString& suffix, bool small);
    static QStringList GetFileSuffixName(const QString& path);
    void InitData();
    static bool IsXPSystem() { return false; }

private:
    CSystemFileInforMgr();
    static IconData& IconSource();

    IconMap m_smallIcons;
    IconMap m_largeIcons;
    QPixmap m_folderIcon;
};

#endif
