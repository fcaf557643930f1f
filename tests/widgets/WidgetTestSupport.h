// Shared pieces of the widget kit's tests: the skin and font mapping every test runs
// with, small solid images made at test time, a URL handler that records what it is
// asked to open, and a re-run of a test group on a virtual X display of a given size.
#ifndef FENNICK_TESTS_WIDGETS_WIDGETTESTSUPPORT_H
#define FENNICK_TESTS_WIDGETS_WIDGETTESTSUPPORT_H

#include "TestSupport.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace widgettest {

// A solid PNG of the colour in the folder; returns its path.
QString SolidImage(const testsupport::TempDir& dir, const QString& name, const QColor& colour,
                   QSize size = QSize(20, 20));

// Finds a text whose width in the font's metrics is exactly `width` pixels; empty when
// none was found.
QString TextOfWidth(const class QFont& font, int width);

// Compiles (source, translation) pairs of the context QObject into a catalogue.
bool CompileCatalogue(const QString& qmPath, const QList<QPair<QString, QString>>& texts);
// The same for texts of another translation context.
bool CompileCatalogue(const QString& qmPath, const QString& context, const QList<QPair<QString, QString>>& texts);

// Here when this process runs on a virtual screen of the size made for it. Otherwise
// runs this binary again under xvfb-run on such a screen with the gtest filter and
// reports that run's outcome as the caller's result (Elsewhere), or NoDisplay when
// xvfb-run is missing.
enum class ScreenRun { Here, Elsewhere, NoDisplay };
ScreenRun OnScreenOfSize(QSize size, const char* filter);

// Receives the URLs that would be opened for the login user for the schemes it is
// installed for, and uninstalls itself when it goes.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList& schemes);
    ~UrlRecorder() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};

}

#endif
