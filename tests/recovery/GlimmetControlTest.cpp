// The preview application's control on its own: how launch arguments are taken by
// their count, how its image buttons count a click, and its watchdog, which ends the
// preview once the main program's bus name is gone.
#include "AppDelegate.h"
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewButtons.h"
#include "PreviewProtocol.h"
#include "PreviewViews.h"
#include "TestSupport.h"
#include "PreviewTestSupport.h"
#include "UserFolders.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDataStream>
#include <QFile>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(GlimmetLaunch, ArgumentsAreTakenByTheirCount)
{
    const QString p = "Glimmet";
    const struct {
        QStringList arguments;
        const char* stored;  // "field=value" pairs, ";"-separated; the language always last
    } cases[] = {
        {{p, "largefile", "/Vol/a.mov", "German"}, "largeFile=largefile;origin=/Vol/a.mov;language=German"},
        {{p, "prevewfileisbad", "/Vol/b.jpg", "Dutch"}, "bad=prevewfileisbad;origin=/Vol/b.jpg;language=Dutch"},
        {{p, "previewnosupport", "12345", "English"}, "noSupport=previewnosupport;token=12345;language=English"},
        {{p, "startprocess", "", "English"}, "start=startprocess;language=English"},
        {{p, "filepath", "/tmp/x.png", "/Vol/x.png", "French"}, "file=/tmp/x.png;origin=/Vol/x.png;language=French"},
        // Mode words are exact; a mode of another count stores the language alone.
        {{p, "LargeFile", "/Vol/a.mov", "German"}, "language=German"},
        {{p, "filepath", "/Vol/a.mov", "German"}, "language=German"},
        {{p, "largefile", "/Vol/a.mov", "x", "German"}, "language=German"},
        // Bytes never come as launch arguments.
        {{p, "filesuffix", "png", "/Vol/x.png", "iVBORw0K", "German"}, "language=German"},
        // Other counts store nothing, not even the language.
        {{p, "largefile", "German"}, ""},
        {{p, "filepath", "a", "b", "c", "d", "German"}, ""},
    };
    for (const auto& c : cases) {
        const LaunchValues v = LaunchValues::FromArguments(c.arguments);
        QStringList stored;
        const std::pair<const char*, QString> fields[] = {
            {"largeFile", v.static_largeFile},        {"bad", v.static_previewfileisbad},
            {"noSupport", v.static_previewNoSupport}, {"start", v.static_startprocess},
            {"file", v.static_filePath},              {"origin", v.static_OriginFilePath},
            {"token", v.static_fileinfoaddr},         {"language", v.static_language},
        };
        for (const auto& field : fields) {
            if (!field.second.isEmpty())
                stored << QString("%1=%2").arg(field.first, field.second);
        }
        EXPECT_EQ(stored.join(';').toStdString(), c.stored) << c.arguments.join(' ').toStdString();
    }
}

void Enter(QWidget* button)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
}

void Leave(QWidget* button)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
}

void SetUpButton(NSButtonMini* button)
{
    button->resize(80, 28);
    button->setDefaultIco("normal");
    button->setHoverIco("hover");
    button->setPressIco("pressed");
    button->setType(NSButtonMini::Ok);
    button->loadDefaultIco();
    button->loadDefaultTextColor();
}

// The window's reset of its buttons, as at every show and language change.
void ResetButton(NSButtonMini* button)
{
    button->loadDefaultIco();
    button->loadDefaultTextColor();
    button->initValues();
}

TEST(GlimmetButton, AClickCountsOnceUntilThePointerLeavesAndComesBack)
{
    NSButtonMini button;
    SetUpButton(&button);
    QSignalSpy clicks(&button, &NSButtonMini::SignalClick);
    const QColor orange(255, 114, 22);
    EXPECT_EQ(button.textColor(), orange);

    // A press released beside the button counts nothing.
    Enter(&button);
    QTest::mousePress(&button, Qt::LeftButton);
    Leave(&button);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button.shownImage(), "normal");

    Enter(&button);
    EXPECT_EQ(button.shownImage(), "hover");
    EXPECT_EQ(button.textColor(), QColor(Qt::white));
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(button.shownImage(), "pressed");
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(button.shownImage(), "hover");
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), NSButtonMini::Ok);

    // A second click without leaving counts nothing; after leaving and coming back it does.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    Leave(&button);
    EXPECT_EQ(button.shownImage(), "normal");
    EXPECT_EQ(button.textColor(), orange);
    Enter(&button);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);

    // A right click never counts.
    Leave(&button);
    Enter(&button);
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 2);
}

// Recover answers whatever came before: the pointer's entry may never be seen (the window
// came up under it) or be forgotten by the window's reset at a show or a language change.
TEST(GlimmetButton, AClickOnTheButtonCountsWhenItsEntryWasNotSeenOrWasForgotten)
{
    struct Case {
        const char* name;
        bool enterFirst;
        bool resetAfterEnter;
        bool clickedBefore;
    };
    const Case cases[] = {
        {"window came up under the pointer", false, false, false},
        {"entered, then the window was shown again", true, true, false},
        {"clicked, then the window was shown again for the next file", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSButtonMini button;
        SetUpButton(&button);
        QSignalSpy clicks(&button, &NSButtonMini::SignalClick);
        if (c.enterFirst)
            Enter(&button);
        if (c.clickedBefore) {
            QTest::mouseClick(&button, Qt::LeftButton);
            ASSERT_EQ(clicks.count(), 1);
            clicks.clear();
        }
        if (c.resetAfterEnter)
            ResetButton(&button);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(button.shownImage(), "pressed");
        QTest::mouseRelease(&button, Qt::LeftButton);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.at(0).at(0).toInt(), NSButtonMini::Ok);
        // ... and once only until the pointer leaves.
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST(GlimmetGenericView, AnAiffFilePlaysAndAZipListsItsEntries)
{
    testsupport::TempDir dir;
    // The sound system's client keeps its per-user folder in this test's own folder.
    // Left to itself, without XDG_RUNTIME_DIR (root under sudo, CI), it makes one in
    // TMPDIR and links it from the home folder, and both outlive the run.
    const testsupport::ScopedEnv soundFolder("PULSE_RUNTIME_PATH", dir.file("pulse").c_str());
    const QString sound = QString::fromStdString(dir.file("tone.aiff"));
    {
        // One second of a 441 Hz square wave, 16-bit mono at 44100 Hz.
        const quint32 frames = 44100;
        QFile file(sound);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out.setByteOrder(QDataStream::BigEndian);
        out.writeRawData("FORM", 4);
        out << quint32(4 + 8 + 18 + 16 + frames * 2);
        out.writeRawData("AIFFCOMM", 8);
        out << quint32(18) << quint16(1) << frames << quint16(16);
        const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
        out.writeRawData(reinterpret_cast<const char*>(rate), 10);
        out.writeRawData("SSND", 4);
        out << quint32(8 + frames * 2) << quint32(0) << quint32(0);
        for (quint32 i = 0; i < frames; ++i)
            out << qint16((i / 50) % 2 ? 8000 : -8000);
    }
    QWidget content;
    content.resize(580, 400);
    QWidget* view = previewviews::createPreviewView(sound, &content);
    EXPECT_EQ(view->objectName(), "quickLookView");
    auto* player = view->findChild<QMediaPlayer*>();
    auto* play = view->findChild<QPushButton*>("playButton");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(play, nullptr);
    if (!player->isAvailable())
        GTEST_SKIP() << "no media service (GStreamer plugins of Debian's gstreamer1.0-plugins-base, -good, -bad)";
    bool played = false;
    QObject::connect(player, &QMediaPlayer::stateChanged, [&](QMediaPlayer::State state) {
        played = played || state == QMediaPlayer::PlayingState;
    });
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(previewtest::WaitFor([&] { return played; }, 20000)) << player->errorString().toStdString();
    EXPECT_TRUE(previewtest::WaitFor([&] { return player->mediaStatus() == QMediaPlayer::EndOfMedia; }, 20000))
        << "played to its end";

    // A ZIP's entries are listed from its directory, names as data.
    const QString zip = QString::fromStdString(dir.file("bundle.zip"));
    testsupport::WriteFile(dir.file("a.txt"), "a");
    if (!testsupport::HaveTool("7z"))
        GTEST_SKIP() << "7z is not installed (Debian package p7zip-full)";
    ASSERT_TRUE(testsupport::MustRun({"7z", "a", "-tzip", zip.toStdString(), dir.file("a.txt"), "-bso0"}));
    const QStringList entries = previewviews::ArchiveEntries(zip, 10);
    EXPECT_EQ(entries, QStringList{"a.txt"});
    EXPECT_TRUE(previewviews::ArchiveEntries(sound, 10).isEmpty()) << "not an archive";
}

// A PDF whose pages declare themselves ever so tall: the view's height stops at what a
// widget can be, page heights and their sum never wrap round, and it draws.
TEST(GlimmetPdfView, PageSizesFromTheDocumentCannotOverflowTheLayout)
{
    struct Case {
        const char* what;
        const char* mediaBox;
        int pages;
    } cases[] = {
        {"sum past int", "[0 0 10 30000000]", 200},
        {"one page past an int", "[0 0 1 1000000000000000000000000000000]", 3},
        {"not a number", "[0 0 10 nan]", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Catalog, page tree and pages, with a cross-reference table.
        QByteArray pdf = "%PDF-1.4\n";
        QList<int> offsets;
        auto object = [&](const QByteArray& body) {
            offsets << pdf.size();
            pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
        };
        object("<< /Type /Catalog /Pages 2 0 R >>");
        QByteArray kids;
        for (int i = 0; i < c.pages; ++i)
            kids += QByteArray::number(3 + i) + " 0 R ";
        object("<< /Type /Pages /Count " + QByteArray::number(c.pages) + " /Kids [" + kids + "] >>");
        for (int i = 0; i < c.pages; ++i)
            object(QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox ") + c.mediaBox + " >>");
        const int xref = pdf.size();
        pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (int at : offsets)
            pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";

        QWidget content;
        content.resize(580, 400);
        QWidget* view = previewviews::getPDFViewFromData(pdf, QRect(0, 0, 580, 400), &content);
        ASSERT_NE(view, nullptr);
        content.show();
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(view);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->widget(), nullptr);
        const int height = area->widget()->height();
        EXPECT_GE(height, 1);
        EXPECT_LE(height, QWIDGETSIZE_MAX);
        if (QByteArray(c.what) != "not a number") {
            EXPECT_EQ(height, QWIDGETSIZE_MAX) << "the pages reach past what a widget can be";
        }
        // Drawn where the pages are, at the top and at the far end.
        area->widget()->grab(QRect(0, 0, 100, 100));
        area->widget()->grab(QRect(0, height - 100, 100, 100));
    }
}

TEST(GlimmetBytes, TextThatIsNotStrictBase64ShowsNothingAndRecoverStaysInert)
{
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    {
        previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
        if (!bridge.Ready()) {
            platform::ClearConsoleUserForTests();
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
        }
        QDBusConnection bus = bridge.Bus();
        driver->ShowLargeFile("/Vol/a.mov");
        ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bus).value("kind") == "largefile"; }));
        const QString owner = bus.interface()->serviceOwner(previewprotocol::kGlimmetName).value();
        // The main program's own connection sends each; none decodes strictly.
        for (const char* text : {"YWJj$A==", "YWI", "YW Jj", "YWJj\n"}) {
            QDBusMessage message = QDBusMessage::createTargetedSignal(
                owner, previewprotocol::kFennickPath, previewprotocol::kInterface, previewprotocol::kPreviewFromData);
            message << QString(text)
                    << QVariant::fromValue(QMap<QString, QString>{{"suffix", "png"}, {"originpath", "/Vol/x.png"}});
            ASSERT_TRUE(bus.send(message));
            ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bus).value("kind") == "bytes"; }));
            const QMap<QString, QString> shown = previewtest::Shown(bus);
            EXPECT_EQ(shown.value("view"), "none") << text;
            EXPECT_EQ(shown.value("origin"), "") << text;
            EXPECT_EQ(shown.value("size"), "0") << text;
            // Recover has nothing to send: the window stays.
            previewtest::Click(bus, "ClickRecover");
            EXPECT_EQ(previewtest::Shown(bus).value("visible"), "1") << text;
            driver->ShowLargeFile("/Vol/a.mov");
            ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bus).value("kind") == "largefile"; }));
        }
    }
    platform::ClearConsoleUserForTests();
}

TEST(GlimmetWatchdog, ThePreviewEndsWhenTheMainProgramsNameIsGone)
{
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    {
        previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
        if (!bridge.Ready()) {
            platform::ClearConsoleUserForTests();
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
        }
        driver->ShowLargeFile("/Vol/a.mov");
        ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bridge.Bus()).value("kind") == "largefile"; }));
        // The main program leaves the bus without a word; the preview notices at its next
        // watchdog tick (every 5 seconds) and ends.
        ASSERT_TRUE(bridge.Bus().unregisterService(previewprotocol::kFennickName));
        EXPECT_TRUE(previewtest::WaitFor([&] { return !driver->isPreviewAppRunning(); }, 20000));
    }
    platform::ClearConsoleUserForTests();
}

}  // namespace
