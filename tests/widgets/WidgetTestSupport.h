// Shared pieces of the widget kit's tests: the skin and font mapping every test runs
// with, small solid images made at test time, a URL handler that records what it is
// asked to open, and a re-run of a test group on a virtual X display of a given size.
#ifndef FENNICK_TESTS_WIDGETS_WIDGETTESTSUPPORT_H
#define FENNICK_TESTS_WIDGETS_WIDGETTESTSUPPORT_H

#include "TestSupport.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

class QWidget;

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

// A catalogue of one context, installed for the life of the object; open widgets hear of
// the language change when it comes and when it goes.
class Catalogue {
public:
    Catalogue(const QString& context, const QList<QPair<QString, QString>>& texts);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    bool ok() const { return m_ok; }

private:
    testsupport::TempDir m_dir;
    QTranslator m_translator;
    bool m_ok = false;
};

// Here when this process runs on a virtual screen of the size made for it. Otherwise
// runs this binary again under xvfb-run on such a screen with the gtest filter and
// reports that run's outcome as the caller's result (Elsewhere), or NoDisplay when
// xvfb-run is missing.
enum class ScreenRun { Here, Elsewhere, NoDisplay };
ScreenRun OnScreenOfSize(QSize size, const char* filter);

// On a real X screen: shows a plain white window where `window` is about to stand, then
// `window` over it, and returns what the X server shows of the window's rectangle, so that
// pixels the window leaves translucent appear as the server draws them.
QImage ShownOnScreen(QWidget* window, QPoint at);
// The pixels of the image darker than any colour the program draws (text included).
int NearBlackPixels(const QImage& image);

// What a reader sees of a text shown in the format: the text itself when it is taken as
// plain, else the text of the rich text it makes. A tool tip is shown as Qt::AutoText.
QString ShownText(const QString& text, Qt::TextFormat format = Qt::AutoText);

// What the next modal file dialog offered, recorded by CancelNextFileDialog.
struct FileDialogSeen {
    bool shown = false;
    QString title;
    int options = 0;             // QFileDialog::Options
    bool modelReadOnly = false;  // its file-system model
    QStringList offered;         // what it offers of rename, delete and new folder
    QString directory;           // the folder it opened in
    QList<QPair<QString, QString>> places;   // its sidebar: each row's folder and shown text
    QStringList cutPlaces;       // the sidebar's rows whose text is wider than it shows
};
// Arms a one-shot look at the modal file dialog that the caller is about to open: records
// what it offers into `seen` and cancels it (one turn of the event loop after it opened,
// so that what the dialog does once shown is done). When no file dialog is open by then,
// `seen` says so.
void CancelNextFileDialog(FileDialogSeen* seen);

// Answers the save folder dialogs and boxes of a save as a user does, from when it is
// made until it goes: the first save folder dialog goes to `folder`, where its New
// Folder button is pressed, `name` typed into the name box and confirmed, and the dialog
// is then chosen when it shows that name ready to be chosen (else cancelled); any later
// save folder dialog is cancelled. Every KpMessageBox meanwhile has its text kept and is
// answered with `answer` ("yes" or "cancel"), or its OK when it has only that; with no
// answer the boxes are left to the test.
class NewFolderAnswerer : public QObject {
public:
    NewFolderAnswerer(QString folder, QString name, QString answer);
    bool shown = false;          // a save folder dialog came
    QString field;               // its name field once the name was confirmed
    bool chooseEnabled = false;  // and whether its choose button could be pressed
    QStringList boxes;           // the texts of the boxes met, in order

private:
    void Poll();

    QString m_folder;
    QString m_name;
    QString m_answer;
    QTimer* m_timer;
    QWidget* m_pressing = nullptr;
    int m_dialogs = 0;
    bool m_named = false;
};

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
