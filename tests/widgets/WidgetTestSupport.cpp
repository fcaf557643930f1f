#include "WidgetTestSupport.h"

#include "OpenForLoginUser.h"

#include "KitFonts.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#ifdef FENNICK_HAVE_IMAGES
#include "FennickImages.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// The skin every widget of the kit reads, set up as the start-up code sets it.
class KitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        KitFonts::InstallSubstitutions();
#ifdef FENNICK_HAVE_IMAGES
        FennickImages::init();
#endif
        // A skin already in place is kept. The static one lives until the process ends, so gSkin
        // stays valid for widgets destroyed late.
        if (gSkin == nullptr) {
            static KpStyleSkin skin;
            skin.SetFontName(QStringLiteral("Avenir"));
            gSkin = &skin;
        }
    }
};

// Registered during static initialisation, so it is known before the tests are started. gtest
// takes ownership of the environment, so nothing here may delete it.
[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

}

namespace widgettest {

QString SolidImage(const testsupport::TempDir& dir, const QString& name, const QColor& colour, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = QString::fromStdString(dir.file(name.toStdString()));
    image.save(path, "PNG");
    return path;
}

QString TextOfWidth(const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz il.,:;'!|ABCDEFGHKMW0123456789");
    // The fixed seed gives the same sequence of letters on each run, so a given font and width
    // lead to the same text.
    std::mt19937 random(7);
    // Grow a text with random letters until it is about to pass the width, then try to
    // land on it exactly with one more character; kerning and rounding make the
    // measured width the only judge.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        QString text;
        // For a width of 100 this stops once the text measures 80 or more, leaving room for a few
        // last characters. For widths up to 20 the text starts empty.
        while (metrics.horizontalAdvance(text) < width - 20)
            text += alphabet[static_cast<int>(random() % alphabet.size())];
        // Each round tries the whole alphabet as the last character. If none fits exactly, a
        // random one is added and the next round starts from there, until the text reaches the
        // width.
        for (int extra = 0; extra < 3; ++extra) {
            for (QChar c : alphabet) {
                const QString candidate = text + c;
                if (metrics.horizontalAdvance(candidate) == width)
                    return candidate;
            }
            text += alphabet[static_cast<int>(random() % alphabet.size())];
            if (metrics.horizontalAdvance(text) >= width)
                break;
        }
    }
    return QString();
}

bool CompileCatalogue(const QString& qmPath, const QList<QPair<QString, QString>>& texts)
{
    return CompileCatalogue(qmPath, QStringLiteral("QObject"), texts);
}

// Writes the pairs as a TS file beside the target and has lrelease compile it. The texts are
// escaped because they may hold characters such as < or & that would break the XML.
bool CompileCatalogue(const QString& qmPath, const QString& context, const QList<QPair<QString, QString>>& texts)
{
    QByteArray ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
                    "<context><name>" + context.toHtmlEscaped().toUtf8() + "</name>\n";
    for (const auto& text : texts)
        ts += "<message><source>" + text.first.toHtmlEscaped().toUtf8() + "</source><translation>" +
              text.second.toHtmlEscaped().toUtf8() + "</translation></message>\n";
    ts += "</context>\n</TS>\n";
    const QString tsPath = qmPath + ".ts";
    QFile file(tsPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ts);
    // Closed before lrelease runs, so that the buffered text is on disk when it reads the file.
    file.close();
    // Starts as a failure, so a run that sets no status is not taken for a success.
    int status = -1;
    testsupport::Run({"lrelease", "-silent", tsPath.toStdString(), "-qm", qmPath.toStdString()}, &status);
    return status == 0 && QFileInfo::exists(qmPath);
}

Catalogue::Catalogue(const QString& context, const QList<QPair<QString, QString>>& texts)
{
    const QString qm = QString::fromStdString(m_dir.file("catalogue.qm"));
    // Each step runs only if the one before succeeded, and ok() tells whether all three did.
    m_ok = CompileCatalogue(qm, context, texts) && m_translator.load(qm) &&
           QCoreApplication::installTranslator(&m_translator);
    // The application posts the language change to its top-level widgets. Delivering it here means
    // they have handled it when the constructor returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Catalogue::~Catalogue()
{
    // Taken out and announced while m_translator still exists, so widgets fetch their texts again
    // without this catalogue.
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ScreenRun OnScreenOfSize(QSize size, const char* filter)
{
    // The second run below sets this variable, so the same test gets Here there and does its real
    // work instead of starting yet another run.
    if (getenv("FENNICK_WIDGETS_ON_XVFB") != nullptr) {
        // Without a window manager the available area is the whole screen.
        return ScreenRun::Here;
    }
    if (!testsupport::HaveTool("xvfb-run"))
        return ScreenRun::NoDisplay;
    // A size of 1024 by 768 gives "-screen 0 1024x768x24", the last number being the colour depth.
    const std::string screen =
        "-screen 0 " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "x24";
    int status = -1;
    std::string errors;
    const std::string out = testsupport::Run(
        {"xvfb-run", "-a", "-s", screen, "env", "FENNICK_WIDGETS_ON_XVFB=1", "QT_QPA_PLATFORM=xcb",
         QCoreApplication::applicationFilePath().toStdString(), std::string("--gtest_filter=") + filter},
        &status, std::string(), &errors);
    // These are EXPECT checks, so all three are made and a failure in the other run shows its
    // output in this one.
    EXPECT_EQ(status, 0) << out << errors;
    EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out << errors;
    EXPECT_EQ(out.find("[  FAILED  ]"), std::string::npos) << out;
    return ScreenRun::Elsewhere;
}

QImage ShownOnScreen(QWidget* window, QPoint at)
{
    QWidget backdrop(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QPalette white = backdrop.palette();
    white.setColor(QPalette::Window, Qt::white);
    backdrop.setPalette(white);
    backdrop.setAutoFillBackground(true);
    window->ensurePolished();
    // The backdrop reaches 20 pixels past the window on each side: a 200 by 150 window at (100,
    // 100) gets a 240 by 190 backdrop at (80, 80).
    backdrop.setGeometry(QRect(at, window->size()).adjusted(-20, -20, 20, 20));
    backdrop.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    window->move(at);
    window->show();
    // Raised so that the window stands above the backdrop, which was shown first.
    window->raise();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    // The window's first paint reaches the server after the expose.
    QTest::qWait(200);
    const QRect rect = window->frameGeometry();
    // Grabs from the root window, not from the widget, so the result includes the backdrop seen
    // through translucent pixels.
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

int NearBlackPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // The brightest channel decides: (39, 39, 39) counts, (0, 0, 40) does not. Alpha is
            // ignored, so a transparent pixel stored as zeros counts as dark.
            if (std::max({colour.red(), colour.green(), colour.blue()}) < 40)
                ++dark;
        }
    return dark;
}

UrlRecorder::UrlRecorder(const QStringList& schemes) : m_schemes(schemes)
{
    // The handler returns false for other schemes, leaving those URLs unrecorded. QUrl gives the
    // scheme in lower case and the comparison is exact, so the list must be in lower case too.
    platform::app::SetUrlHandlerForTests([this](const QUrl& url) {
        if (!m_schemes.contains(url.scheme()))
            return false;
        open(url);
        return true;
    });
}

// The handler holds a pointer to this object, so it has to be removed before the object is gone.
UrlRecorder::~UrlRecorder() { platform::app::SetUrlHandlerForTests(nullptr); }

void UrlRecorder::open(const QUrl& url)
{
    urls.append(url);
}

QString ShownText(const QString& text, Qt::TextFormat format)
{
    // With AutoText, "a<br>b" is taken as rich and becomes two lines, while "a < b" holds no tag
    // and comes back unchanged.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

NewFolderAnswerer::NewFolderAnswerer(QString folder, QString name, QString answer)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_answer(std::move(answer)), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { Poll(); });
    // The timer also fires inside the nested event loops of modal dialogs, which is how Poll gets
    // to run while the test is blocked in one.
    m_timer->start(10);
}

// Handles one step per tick, judged by the widget on top. The first file dialog is met twice: once
// to press New Folder, and again with m_named set, after the name was given, to read the result
// and close it.
void NewFolderAnswerer::Poll()
{
    QWidget* top = QApplication::activeModalWidget();
    // A widget whose press is still pending is left alone, so its button is not pressed twice. A
    // dialog opened by that press is a different widget and is answered.
    if (top == nullptr || top == m_pressing)
        return;
    // Every press is made from an event of its own, so that whatever it opens runs its
    // loop there and this timer goes on answering.
    const auto press = [this, top](QAbstractButton* button) {
        m_pressing = top;
        // The button may be destroyed before the event runs, hence the QPointer. If the click
        // opens a modal dialog, m_pressing is cleared only after that dialog has closed.
        QTimer::singleShot(0, this, [this, button = QPointer<QAbstractButton>(button)] {
            if (button)
                button->click();
            m_pressing = nullptr;
        });
    };
    if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
        auto* makeFolder = dialog->findChild<QToolButton*>(QStringLiteral("makeFolderButton"));
        if (!m_named) {
            ++m_dialogs;
            shown = true;
            if (m_dialogs > 1 || makeFolder == nullptr) {
                dialog->reject();
                return;
            }
            // Set before the press, so that the new folder is made inside m_folder.
            dialog->setDirectory(m_folder);
            m_named = true;
            press(makeFolder);
            return;
        }
        // Cleared so that a later file dialog takes the branch above, where the count is then 2
        // and it is rejected.
        m_named = false;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* choose = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
        // Both results are stored before the dialog is closed either way, so the test can read
        // them after a cancel as well.
        field = edit != nullptr ? edit->text() : QString();
        chooseEnabled = choose != nullptr && choose->isEnabled();
        if (chooseEnabled && field == m_name)
            press(choose);
        else
            dialog->reject();
        return;
    }
    if (auto* ask = qobject_cast<QInputDialog*>(top)) {
        ask->setTextValue(m_name);
        ask->accept();
        return;
    }
    if (auto* box = qobject_cast<KpMessageBox*>(top); box != nullptr && !m_answer.isEmpty()) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("label"));
        QTextDocument text;
        text.setHtml(label != nullptr ? label->text() : QString());
        boxes << text.toPlainText().trimmed();
        // Any answer other than "yes" counts as cancel. A box without a visible button of that
        // kind gets its OK pressed.
        const QString first = m_answer == QLatin1String("yes") ? QStringLiteral("pushButton_yes")
                                                                : QStringLiteral("pushButton_cancel");
        for (const QString& name : {first, QStringLiteral("pushButton_ok")}) {
            auto* button = box->findChild<QPushButton*>(name);
            if (button != nullptr && button->isVisible()) {
                press(button);
                return;
            }
        }
        // With no known button to press, hiding the box keeps the next tick from finding it on top
        // and recording its text again.
        box->hide();
    }
}

void CancelNextFileDialog(FileDialogSeen* seen)
{
    *seen = FileDialogSeen();
    // The first timer fires once the dialog's loop runs, the second a turn later. `seen` is
    // written from there, so it must outlive the dialog call.
    QTimer::singleShot(0, [seen] { QTimer::singleShot(0, [seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->options = static_cast<int>(dialog->options());
        seen->directory = dialog->directory().absolutePath();
        if (auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
            const QAbstractItemModel* model = sidebar->model();
            for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                seen->places << qMakePair(index.data(Qt::UserRole + 1).toUrl().toLocalFile(), index.data().toString());
                // A row whose text needs more width than the viewport has is recorded as cut.
                if (sidebar->sizeHintForIndex(index).width() > sidebar->viewport()->width())
                    seen->cutPlaces << index.data().toString();
            }
        }
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            seen->modelReadOnly = model->isReadOnly();
        for (const char* name : {"qt_rename_action", "qt_delete_action"}) {
            auto* action = dialog->findChild<QAction*>(QString::fromLatin1(name));
            // An action that is not found counts as offered, so a test expecting none fails rather
            // than passing because the name did not match.
            if (action == nullptr || action->isEnabled())
                seen->offered << QString::fromLatin1(name);
        }
        // The context menu's New Folder follows this button.
        auto* button = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        if (button == nullptr || button->isEnabled())
            seen->offered << QStringLiteral("newFolderButton");
        // Ends the dialog as a cancel, which lets the caller's blocked call return.
        dialog->reject();
    }); });
}

}
