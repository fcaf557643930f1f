// The update check against a local HTTPS stand-in of the service: the version table,
// the release notes shown as plain text, the Update button, failures that end the wait,
// and addresses outside the service that are neither fetched nor opened.
#include "AutoUpdate.h"
#include "CFennick.h"
#include "CMainViewSlot.h"
#include "HttpGet.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"
#include "LocalHttpsServer.h"
#include "libAutoUpdate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QTranslator>

namespace {

class UpdateServer : public LocalHttpsServer {
public:
    UpdateServer() : LocalHttpsServer(QStringLiteral(FENNICK_SOURCE_DIR "/tests/mainwindow/update_server.py"))
    {
        if (Running())
            libAutoUpdate::SetServiceBaseForTests(Base() + "/verinfo?");
    }
    ~UpdateServer() { libAutoUpdate::SetServiceBaseForTests(QString()); }

    // The answer for a key or a path; a null array removes it (the server then says 404).
    void Answer(const QString& name, const QByteArray& body)
    {
        Remove(name);
        if (!body.isNull())
            Write(name, body);
    }
    void Hang(const QString& name) { Answer(name + ".hang", "x"); }

    // A service that names three steps: notes at /notes, the download at /download.
    void Release(const QByteArray& version)
    {
        Answer("ver", version);
        Answer("info", "https://localhost:{PORT}/notes\n");
        Answer("notes", "What's new:\n<b>faster</b> scans");
        Answer("plink", "https://localhost:{PORT}/download/fennick.dmg");
    }
};

QString Shown(const AutoUpdate& dialog) { return dialog.findChild<QLabel*>("label_what_new_text")->text(); }
QPushButton* UpdateButton(const AutoUpdate& dialog) { return dialog.findChild<QPushButton*>("pushButton_update"); }

const QString kChecking = QStringLiteral("Checking for update now, please wait...");
const QString kNoUpdate = QStringLiteral("No update is available.");
const QString kFailed = QStringLiteral("Unable to check for updates. Please try again later.");

}  // namespace

TEST(UpdateCheck, VersionsCompareNumberByNumber)
{
    const struct {
        const char* version;
        bool newer;
    } cases[] = {{"4.0.1", true},   {"4.1", true},     {"10.0.0", true},   {"4.0.0.1", true}, {" 5.0 ", true},
                 {"4.0.0", false},  {"4.0.0\n", false}, {"4.0", false},    {"3.9", false},    {"3.99.99", false},
                 {"", false},       {"v5", false},      {"5.0-beta", false}, {"5..0", false}, {"<html>9</html>", false},
                 {"99999999999", false}, {"4.0.0\n5", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoUpdate::IsNewerVersion(QString::fromUtf8(c.version)), c.newer) << '"' << c.version << '"';
}

TEST(UpdateCheck, DialogFollowsTheServiceAnswer)
{
    UpdateServer server;
    NEED_SERVER(server);
    widgettest::UrlRecorder recorder({"https", "http"});
    const struct {
        QByteArray version;
        bool newer;
    } cases[] = {{"4.0.0", false}, {"4.0.1", true}, {"4.1", true},       {"10.0.0", true},
                 {"3.9", false},   {"4.0.0\n", false}, {"", false}};
    for (const auto& c : cases) {
        server.Release(c.version);
        AutoUpdate dialog;
        QSignalSpy answers(dialog.Query(), &libAutoUpdate::signalGetInfo);
        EXPECT_FALSE(UpdateButton(dialog)->isEnabled());
        if (c.newer) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return UpdateButton(dialog)->isEnabled(); }, 10000)) << c.version.data();
            // The notes are shown as the service wrote them, markup and all.
            EXPECT_EQ(Shown(dialog), QStringLiteral("What's new:\n<b>faster</b> scans"));
            EXPECT_EQ(dialog.findChild<QLabel*>("label_what_new_text")->textFormat(), Qt::PlainText);
            EXPECT_EQ(dialog.CheckState(), 4);
            UpdateButton(dialog)->click();
            EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(server.Base() + "/download/fennick.dmg")});
            recorder.urls.clear();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() > 0; }, 10000)) << c.version.data();
            QCoreApplication::processEvents();
            EXPECT_EQ(Shown(dialog), c.version.isEmpty() ? kChecking : kNoUpdate) << c.version.data();
            EXPECT_EQ(dialog.CheckState(), 0);
            EXPECT_FALSE(UpdateButton(dialog)->isEnabled());
        }
    }
}

TEST(UpdateCheck, FailuresEndTheWaitAndForeignAddressesAreNotUsed)
{
    UpdateServer server;
    NEED_SERVER(server);
    widgettest::UrlRecorder recorder({"https", "http"});

    // 404 for the version.
    server.Release(QByteArray());
    {
        AutoUpdate dialog;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(dialog) == kFailed; }, 10000));
    }
    // Notes on another host, or over plain http: never fetched.
    for (const QByteArray& notes : {QByteArray("https://elsewhere.example.com/notes"),
                                    QByteArray("http://localhost:{PORT}/notes"), QByteArray("file:///etc/passwd")}) {
        server.Release("4.1");
        server.Answer("info", notes);
        AutoUpdate dialog;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(dialog) == kFailed; }, 10000)) << notes.data();
        EXPECT_EQ(dialog.CheckState(), 1);
        EXPECT_FALSE(server.Requests().contains("/notes")) << notes.data();
    }
    // Notes that name the notes question again end the check instead of asking for ever.
    server.Release("4.1");
    server.Answer("info", "https://localhost:{PORT}/verinfo?pid=p18&type=info\n");
    {
        const int before = server.Requests().count();
        AutoUpdate dialog;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(dialog) == kFailed; }, 10000));
        QTest::qWait(300);
        EXPECT_LE(server.Requests().count() - before, 9);
    }
    // A download page elsewhere is not opened.
    server.Release("4.1");
    server.Answer("plink", "https://elsewhere.example.com/fennick.dmg");
    {
        AutoUpdate dialog;
        ASSERT_TRUE(QTest::qWaitFor([&] { return UpdateButton(dialog)->isEnabled(); }, 10000));
        UpdateButton(dialog)->click();
        EXPECT_TRUE(recorder.urls.isEmpty());
        EXPECT_TRUE(dialog.UpdateLink().startsWith("https://elsewhere"));
    }
    // An answer that never comes is given up after the time limit.
    server.Hang("ver");
    {
        libAutoUpdate query;
        query.Http()->SetTimeout(300);
        QSignalSpy failures(&query, &libAutoUpdate::signalGetFailed);
        QSignalSpy answers(&query, &libAutoUpdate::signalGetInfo);
        query.getInfo("p18", libAutoUpdate::TypeVersion);
        EXPECT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, 10000));
        EXPECT_EQ(answers.count(), 0);
    }
}

TEST(UpdateCheck, AnswersAreTypedByTheirAddress)
{
    UpdateServer server;
    NEED_SERVER(server);
    server.Answer("plink", "https://localhost/d");
    server.Answer("zero", QByteArray("before\0after", 12));
    server.Answer("latin", "caf\xe9");
    server.Answer("page", "type=ver");
    libAutoUpdate query;
    QSignalSpy answers(&query, &libAutoUpdate::signalGetInfo);
    auto next = [&](int expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count() >= expected; }, 10000));
    };

    query.getInfo("p18", libAutoUpdate::TypeDownload);
    next(1);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.at(0).at(0).toInt(), 4);
    EXPECT_EQ(answers.at(0).at(1).toString(), QStringLiteral("https://localhost/d"));

    answers.clear();
    query.getInfo(server.Base() + "/zero");
    next(2);
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.at(0).at(0).toInt(), 100);
    EXPECT_EQ(answers.at(1).at(0).toInt(), -1);
    EXPECT_EQ(answers.at(0).at(1).toString(), QStringLiteral("before"));
    EXPECT_EQ(answers.at(1).at(1).toString(), QStringLiteral("before"));

    answers.clear();
    query.getInfo(server.Base() + "/latin");
    next(2);
    EXPECT_EQ(answers.at(0).at(1).toString(), QStringLiteral("caf") + QChar(0xFFFD));

    // A page whose address ends in "type=" and a key counts as that key's answer.
    answers.clear();
    query.getInfo(server.Base() + "/page?type=ver");
    next(1);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.at(0).at(0).toInt(), 0);
}

TEST(UpdateCheck, SilentCheckOpensTheDialogOnlyForANewerVersion)
{
    UpdateServer server;
    NEED_SERVER(server);
    menutest::MenuWorld world({{"CheckNewVersion", {1, ""}}});
    AutoUpdate* const before = CMainViewSlot::GetInstence()->UpdateDialog();

    // Same version, 404, and a service that is not there: no dialog.
    for (int round = 0; round < 3; ++round) {
        if (round == 0)
            server.Release("4.0.0");
        if (round == 1)
            server.Release(QByteArray());
        if (round == 2)
            libAutoUpdate::SetServiceBaseForTests("https://localhost:1/verinfo?");
        const int asked = server.Requests().size();
        CFennick window;  // asks 220 ms after it is built
        (void)QTest::qWaitFor([&] { return server.Requests().size() > asked; }, round == 2 ? 1000 : 10000);
        QTest::qWait(300);
        EXPECT_EQ(CMainViewSlot::GetInstence()->UpdateDialog(), before) << round;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << round;
    }
    libAutoUpdate::SetServiceBaseForTests(server.Base() + "/verinfo?");

    // A newer version: the dialog opens by itself, and "Check for Updates" shows the
    // same one again without asking the service anew.
    server.Release("4.1");
    AutoUpdate* shown = nullptr;
    menutest::WhenModal([&](QWidget* modal) {
        shown = qobject_cast<AutoUpdate*>(modal);
        (void)QTest::qWaitFor([&] { return shown && UpdateButton(*shown)->isEnabled(); }, 10000);
        modal->close();
    });
    CFennick window;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown != nullptr && !shown->isVisible(); }, 10000));
    EXPECT_EQ(CMainViewSlot::GetInstence()->UpdateDialog(), shown);
    const int asked = server.Requests().size();
    AutoUpdate* again = nullptr;
    menutest::WhenModal([&](QWidget* modal) {
        again = qobject_cast<AutoUpdate*>(modal);
        modal->close();
    });
    window.Menus().checkUpdate->trigger();
    EXPECT_EQ(again, shown);
    EXPECT_TRUE(UpdateButton(*again)->isEnabled());
    QTest::qWait(100);
    EXPECT_EQ(server.Requests().size(), asked);
}

// A language whose word for the update button is long gets a button that holds it.
TEST(UpdateDialogLook, LongButtonTextsFitTheirButtons)
{
    testsupport::TempDir dir;
    const QString qm = QString::fromStdString(dir.file("long.qm"));
    ASSERT_TRUE(widgettest::CompileCatalogue(qm, "AutoUpdate", {{"Update", "Aktualisieren"}, {"Close", "Schließen"}}));
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(qm));
    QCoreApplication::installTranslator(&catalogue);
    {
        AutoUpdate dialog(nullptr);
        for (const char* name : {"pushButton_update", "pushButton_skip"}) {
            auto* button = dialog.findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_NE(button->text(), QStringLiteral("Update")) << "the catalogue is in force";
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 16) << name;
            EXPECT_GE(button->width(), 100) << name;
        }
    }
    QCoreApplication::removeTranslator(&catalogue);
}
