// The views of the preview window's content area, one for each kind of content: a
// picture (the readers of PictureCheck.h; animations play), a PDF (Poppler), HTML (a
// read-only rich text view that loads nothing), the generic view of any other file (its
// icon, name and size, the entries of a ZIP or RAR archive, a player for AIFF sound), a
// line of text, and the pieces of a message (icon and text).
//
// Frames are given as the window's layout gives them: in the content area's
// coordinates with the origin at the bottom left. Every view gets an object name that
// tells its kind ("pictureView", "pdfView", "htmlView", "quickLookView", "pathText",
// "messageIcon", "messageText").
#ifndef FENNICK_PREVIEW_PREVIEWVIEWS_H
#define FENNICK_PREVIEW_PREVIEWVIEWS_H

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QTextBrowser>
#include <QTextDocument>

class QWidget;

namespace previewviews {

// A bottom-left frame turned into the widget coordinates of a parent `height` tall.
QRect FromBottomLeft(const QRect& frame, int height);

// The generic view of the file at `path` (in place of the system's file preview).
QWidget* createPreviewView(const QString& path, QWidget* parent);
QWidget* getPDFViewFromFilePath(const QString& path, const QRect& frame, QWidget* parent);
QWidget* getPDFViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent);
QWidget* getImageViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent);
QWidget* getLocalImageViewFromFilePath(const QString& path, const QRect& frame, QWidget* parent);
QWidget* getHtmlViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent);
QWidget* createTextFieldView(const QString& text, QWidget* parent);

// The entries of a ZIP or RAR archive (names as stored), at most `limit`; empty when
// it cannot be read.
QStringList ArchiveEntries(const QString& path, int limit);
// Whether the generic view plays the file: an AIFF sound, by its name and its contents.
bool IsPlayableSound(const QString& path);

}  // namespace previewviews

// A document that loads no resource at all: no pictures, style sheets or anything else,
// from this machine or from the network.
class InertDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;
    // How many resources were asked for (and refused).
    int Refused() const { return m_refused; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    int m_refused = 0;
};

// HTML shown read-only: no links are followed, nothing is loaded, no script runs.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    void ShowHtml(const QByteArray& bytes);
    QVariant loadResource(int type, const QUrl& name) override;
};

#endif
