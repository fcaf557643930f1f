// The main program's side of the preview bridge, reduced to what the shared services
// use so far: telling the preview application about a language switch, and document
// icons of file suffixes as PNG bytes.
#ifndef FENNICK_APP_CMACPREVIEWOBJ_H
#define FENNICK_APP_CMACPREVIEWOBJ_H

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class CMacPreviewObj : public QObject {
    Q_OBJECT
public:
    static CMacPreviewObj* getInstance();

    // Forwards a language switch to the preview application; it is not started yet by
    // this program, so there is nobody to tell.
    void UpdateLanguage(const QString& language);

    // Tells the preview application to quit when the user leaves the program; nothing
    // starts it yet, so there is nobody to tell.
    void quitPreviewProcess() {}

    // The desktop's document icon for files with the suffix, drawn into width x height
    // and encoded as PNG. Null (and length 0) when the desktop has no icon for it. The
    // bytes stay valid until the next call.
    const char* GetImageDataFromFileSuffix(int& length, const QString& suffix, int width, int height);

    // Where the icons come from: the icon theme by default; tests put their own here
    // (an empty function restores the default).
    using IconSource = std::function<QImage(const QString& suffix, int width, int height)>;
    void SetIconSource(IconSource source) { m_iconSource = std::move(source); }

private:
    CMacPreviewObj() = default;
    QImage ThemeIcon(const QString& suffix, int width, int height) const;

    IconSource m_iconSource;
    QByteArray m_png;
};

#endif
