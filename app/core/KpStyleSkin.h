// The look every screen shares: the font family and its numbered font styles, the
// numbered text colours, the root of the built-in images, the text forms of sizes and
// dates, and the file-type configuration read from "filetype.json".
#ifndef FENNICK_APP_KPSTYLESKIN_H
#define FENNICK_APP_KPSTYLESKIN_H

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QString>

#include <cstdint>

class KpStyleSkin {
public:
    using FontStyle = int;
    using ColorStyle = int;

    KpStyleSkin() = default;

    QFont GetFontStyle(FontStyle style) const;
    QString GetColorStyle(ColorStyle style) const;
    QColor GetColor(ColorStyle style) const;

    void SetFontName(const QString& name) { m_fontName = name; }
    // The stored image folder is kept for the start-up code; every image is built in,
    // so the image root is always the resource root.
    void SetImagePath(const QString& path) { m_imagePath = path; }
    QString GetImagePath() const { return QStringLiteral(":/res"); }
    void SetQssPath(const QString& path) { m_qssPath = path; }
    QString GetQssPath() const { return m_qssPath; }
    void SetBackupPath(const QString& path) { m_backupPath = path; }
    QString GetBackupPath() const { return m_backupPath; }
    void SetTempFilePath(const QString& path) { m_tempFilePath = path; }
    QString GetTempFilePath() const { return m_tempFilePath; }
    void SetTitleText(const QString& text) { m_titleText = text; }
    QString GetTitleText() const { return m_titleText; }
    void SetCurrentLanguage(const QString& language) { m_currentLanguage = language; }
    QString GetCurrentLanguage() const { return m_currentLanguage; }

    // "0 KB" up to zero bytes, else the count in KB, MB or GB with two decimals.
    static QString FormatFileSize(int64_t bytes);
    // The local date of a time stamp (seconds since 1970, taken modulo 2^32) as yyyy-MM-dd.
    static QString GetFormatFileTime(int64_t seconds);

    // Reads "filetype.json" from the folder; keeps the earlier configuration when the
    // file is missing, unreadable or not valid JSON.
    void ReadConf(const QString& folder);
    QJsonObject GetConfRoot() const { return m_confRoot; }

    void PrintCurrentMemoryInfo() {}

private:
    QString m_fontName;
    QString m_imagePath;
    QString m_qssPath;
    QString m_backupPath;
    QString m_tempFilePath;
    QString m_titleText;
    QString m_currentLanguage;
    QJsonObject m_confRoot;
};

// The process-wide skin, set up by the start-up code before any window exists.
extern KpStyleSkin* gSkin;

#endif
