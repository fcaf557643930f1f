// The result screen's Preview on a finished scan of the fake engine: which case each
// found file gets (seen in what the preview's test variant shows on a private bus), the
// Preview button's images, and the failures a user is told about: no preview program, no
// folder for the copy, and an earlier copy that does not stop in time.
#include "CLanguageSetting.h"
#include "CMacPreviewObj.h"
#include "CScanResultView.h"

#include "ControllerSupport.h"
#include "FlowTestSupport.h"
#include "KpStyleSkin.h"
#include "MemoryFolder.h"
#include "MainWindowGlobals.h"
#include "PreviewTestSupport.h"
#include "StubFileInfo.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "XWindowState.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using previewtest::FakeFileInfo;

namespace {

QByteArray Sha1(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha1).toHex();
}

// A record whose reads wait until they are let go.
class HeldFile final : public testsupport::StubFileInfo {
public:
    HeldFile(std::string folder, std::string name, long long size) : StubFileInfo(std::move(folder), std::move(name), size)
    {
        deleted = true;
    }
    int ReadFile(void* buffer, int length, long long offset, int* read) override
    {
        ++reads;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const long long count = std::min<long long>(length, std::max<long long>(0, size - offset));
        std::memset(buffer, 'h', static_cast<size_t>(count));
        *read = static_cast<int>(count);
        return 0;
    }
    std::atomic<bool> released{false};
    std::atomic<int> reads{0};
};

// The language setting the program switches through (it loads the catalogues beside
// the preview program and tells the preview), for the life of a test.
struct LanguageSwitcher {
    LanguageSwitcher()
    {
        gLanguageSetting = &setting;
        setting.SetLanguage(QStringLiteral("English"));
    }
    ~LanguageSwitcher()
    {
        setting.SetLanguage(QStringLiteral("English"));
        gLanguageSetting = saved;
    }
    CLanguageSetting* const saved = gLanguageSetting;
    CLanguageSetting setting;
};

class ResultPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
        ASSERT_TRUE(controller.Init());
        ASSERT_NE(controllertest::FakeEngine(), nullptr);
        controllertest::FakeEngine()->Reset();
        saved = gController;
        gController = &controller;
        CController::SetRefileSecondForTests(0);
        if (gSkin)
            gSkin->ReadConf(QStringLiteral(FENNICK_MACOS_DIR));
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        volume.param = &param;
        screen = std::make_unique<CScanResultView>(nullptr, nullptr);
        screen->resize(1200, 700);
        screen->show();
    }
    void TearDown() override
    {
        held.reset();
        controllertest::Finish(controller.m_pScanDataThread);
        flowtest::Settle();
        bridge.reset();   // the preview started by the screen quits before the screen goes
        for (QProcess* process : screen->findChildren<QProcess*>())
            process->waitForFinished(10000);
        screen.reset();
        CScanResultView::SetPreviewStopWaitForTests(0);
        CMacPreviewObj* driver = CMacPreviewObj::getInstance();
        driver->ReleaseTempData();
        driver->SetBaseFileInfo(nullptr);
        driver->SetOriginFilePath(QString());
        CMacPreviewObj::RemovePreviewCopyFolder();   // the copies lie in memory
        controller.CleanScanData();
        CController::SetRefileSecondForTests(1000);
        gController = saved;
        platform::ClearConsoleUserForTests();
    }
    // A scan that is under way (held before its end) or, with `finish`, over.
    void Scan(bool finish)
    {
        held = std::make_unique<flowtest::HeldScan>(&volume);
        screen->InitScanView();
        screen->InitReScanView();
        screen->StartScanData(&volume, RECOVERY_SCENE_ALL_ROUND);
        ASSERT_TRUE(flowtest::HeldScan::Begun(screen.get()));
        if (finish) {
            boxes.Answer("ok");
            ASSERT_TRUE(held->End());
            ASSERT_TRUE(flowtest::WaitFor([&] { return screen->ScanFinished(); }));
            flowtest::Settle(200);
        }
    }
    void StartBridge()
    {
        bridge = std::make_unique<previewtest::Bridge>(GLIMMET_TEST_VARIANT_DIR);
    }
    static CMacPreviewObj* driver() { return CMacPreviewObj::getInstance(); }
    QImage Button() const { return screen->findChild<QWidget*>("pushButton_preview")->grab().toImage(); }

    CController controller;
    CController* saved = nullptr;
    fake::Partition volume;
    fake::ScanParam param;
    std::unique_ptr<flowtest::HeldScan> held;
    std::unique_ptr<CScanResultView> screen;
    std::unique_ptr<previewtest::Bridge> bridge;
    flowtest::BoxAnswerer boxes;
};

// For its life the preview's Recover saves into `chosen` without asking for a folder and
// ends without its closing notice.
struct PreviewSavesInto {
    PreviewSavesInto(CMacPreviewObj* previewDriver, const QString& chosen) : driver(previewDriver)
    {
        driver->SetFolderChooserForTests([chosen] { return chosen; });
        driver->SetInteractiveFinishForTests(false);
    }
    ~PreviewSavesInto()
    {
        driver->SetFolderChooserForTests(nullptr);
        driver->SetInteractiveFinishForTests(true);
    }
    PreviewSavesInto(const PreviewSavesInto&) = delete;
    PreviewSavesInto& operator=(const PreviewSavesInto&) = delete;
    CMacPreviewObj* driver;
};

TEST_F(ResultPreview, EachFoundFileGetsItsCaseInTheRightOrder)
{
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    screen->SlotPreviewButtonStatus(true);
    const QImage idle = Button();
    const int boxesBefore = boxes.seen.size();

    struct Case {
        const char* name;
        long long size;
        const char* kind;   // what the preview shows: file (a copy), bytes, largefile, nosupport, badfile
        int overReport = 0;
        long long dryAt = -1;
    };
    const Case cases[] = {
        {"zip", 10, "file"},
        {"photo.Jpg", 10, "nosupport"},
        {"photo.jpg", 1000, "bytes"},
        {"photo.JPG", 1000, "bytes"},
        {"notes.txt", 10, "nosupport"},
        {"film.pdf", 104857600, "file"},
        {"film.pdf", 104857601, "largefile"},
        {"a.png", 8388607, "bytes"},
        {"a.png", 8388608, "file"},
        {"a.TIF", 1000, "bytes"},
        {"a.heic", 1000, "file"},
        {"a.docx", 1000, "file"},
        {"over.jpg", 1000, "badfile", 7},
        {"short.jpg", 1000, "badfile", 0, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string folder = "/Vol/case" + std::to_string(index++);
        FakeFileInfo record(folder, c.name, c.size);
        record.overReport = c.overReport;
        record.dryAt = c.dryAt;
        const QString origin = QString::fromStdString(folder) + "/" + c.name;
        screen->SlotPreviewFileMac(&record);
        const QString token = driver->CurrentFileToken();
        const bool named = previewtest::WaitFor([&] {
            const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
            return shown.value("kind") == c.kind &&
                   (QLatin1String(c.kind) == "nosupport" ? shown.value("token") == token : shown.value("origin") == origin);
        }, 60000);
        ASSERT_TRUE(named) << c.name << " " << c.size << ": " << previewtest::Shown(bridge->Bus()).value("kind").toStdString();
        const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
        if (QLatin1String(c.kind) == "bytes") {
            EXPECT_EQ(shown.value("sha1").toLatin1(), Sha1(previewtest::Content(0, c.size))) << c.name;
        }
        if (QLatin1String(c.kind) == "file") {
            const QString suffix = CScanResultView::PreviewSuffix(c.name);
            EXPECT_EQ(shown.value("file"), CMacPreviewObj::PreviewCopyPath(suffix)) << c.name;
            // The thread's end reaches the screen as a queued signal, which may come just
            // after the preview has been shown.
            EXPECT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }, 10000))
                << "the copy's thread ends with it";
        }
        if (c.overReport != 0) {
            EXPECT_EQ(record.Requests().size(), 1u) << "no second read after an overrun";
        }
        EXPECT_NE(Button(), idle) << c.name << ": the button shows the preview";
        // The record goes at the end of the loop: the driver must not keep it.
        driver->SetBaseFileInfo(nullptr);
    }
    EXPECT_EQ(screen->findChildren<QProcess*>().size(), 1) << "one start, then notifications";
    EXPECT_EQ(boxes.seen.size(), boxesBefore) << boxes.seen.join('|').toStdString();

    // The preview's window was dismissed: the button is idle again.
    screen->SlotGrayPreviewBtn();
    EXPECT_EQ(Button(), idle);
}

// A found file whose reader delivers 4096 of its 8192 bytes: the screen's copy is shown
// with what arrived, as for any copy, but the preview's Recover never saves it as the
// file. The save reads the engine, which ends early again: it is told as failed and
// leaves no file, no zero-padded one above all.
TEST_F(ResultPreview, RecoverOfACopyThatEndedEarlySavesNothingAndSaysSo)
{
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    testsupport::TempDir target;
    const QString chosen = QString::fromStdString(target.path());
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    const PreviewSavesInto savesInto(driver, chosen);
    flowtest::TargetAwayFromScan away;

    FakeFileInfo record("/Vol/docs", "report.docx", 8192);
    record.dryAt = 4096;
    screen->SlotPreviewFileMac(&record);
    ASSERT_TRUE(previewtest::WaitFor([&] {
        const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
        return shown.value("kind") == "file" && shown.value("origin") == "/Vol/docs/report.docx";
    }, 60000));
    ASSERT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }));
    const QString copy = previewtest::Shown(bridge->Bus()).value("file");
    EXPECT_TRUE(testsupport::ReadFile(copy.toStdString()) == previewtest::Content(0, 4096)) << "shown as it arrived";

    const size_t readsBefore = record.Requests().size();
    previewtest::Click(bridge->Bus(), "ClickRecover");
    ASSERT_TRUE(previewtest::WaitFor(
        [&] { return driver->GetLastRecoverResult() == CMacPreviewObj::RecoverResult::Failed; }, 30000))
        << "result " << static_cast<int>(driver->GetLastRecoverResult());
    EXPECT_GT(record.Requests().size(), readsBefore) << "the engine was read again";
    EXPECT_TRUE(driver->GetLastFailure().contains("report.docx")) << driver->GetLastFailure().toStdString();
    EXPECT_TRUE(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "nothing is left in the chosen folder";
    driver->SetBaseFileInfo(nullptr);
}

// Recover in the preview after the way home and a second scan, as a user goes: the
// screen is the same one, the preview program still runs from the first scan, hidden by
// Home. The first preview of the second scan saves its file on the first click.
TEST_F(ResultPreview, RecoverInThePreviewAnswersAfterHomeAndASecondScan)
{
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    testsupport::TempDir target;
    const QString chosen = QString::fromStdString(target.path());
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    const PreviewSavesInto savesInto(driver, chosen);
    flowtest::TargetAwayFromScan away;
    const auto saved = [&](const char* name) {
        for (const QString& dated : QDir(chosen).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFileInfo::exists(chosen + "/" + dated + "/" + name))
                return true;
        }
        return false;
    };
    const auto previewAndRecover = [&](FakeFileInfo* record, const QString& origin, const char* name) {
        screen->SlotPreviewFileMac(record);
        ASSERT_TRUE(previewtest::WaitFor([&] {
            const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
            return shown.value("visible") == "1" &&
                   (origin.isEmpty() ? shown.value("token") == driver->CurrentFileToken() : shown.value("origin") == origin);
        }, 60000)) << name;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // The user's hand: the pointer moves onto Recover and clicks it, once the
            // window has been made anew as an ordinary one (it is kept above the others
            // for a moment first).
            ASSERT_TRUE(previewtest::WaitFor([&] {
                const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
                return shown.value("above") == "0" && shown.value("onscreen") == "1";
            }));
            const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
            const unsigned long window = shown.value("window").toULong();
            EXPECT_EQ(xwindow::Name(window), "Glimmet") << "the preview is listed under its own name";
            // A message has Recover left of OK; a preview has it alone in the middle.
            const int x = shown.value("view") == "message" ? 230 : 300;
            ASSERT_TRUE(xwindow::PointerClick(window, x, 486 - 42 + 14)) << "no XTEST on this X server";
        } else {
            previewtest::Click(bridge->Bus(), "ClickRecover");
        }
        ASSERT_TRUE(previewtest::WaitFor([&] { return saved(name); }, 20000)) << name << " was not saved";
    };

    ASSERT_NO_FATAL_FAILURE(Scan(true));
    FakeFileInfo first("/Vol/one", "first.jpg", 1000);
    ASSERT_NO_FATAL_FAILURE(previewAndRecover(&first, "/Vol/one/first.jpg", "first.jpg"));
    // A second preview, left open when the user goes home.
    FakeFileInfo open("/Vol/one", "open.jpg", 1000);
    screen->SlotPreviewFileMac(&open);
    ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bridge->Bus()).value("origin") == "/Vol/one/open.jpg"; }));

    // Home, as the main window takes it once the user has said yes.
    screen->SetHomeClicked(true);
    screen->HidePreviewWindow();
    ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::Shown(bridge->Bus()).value("visible") == "0"; }));
    screen->StopPaneWorkers();
    controllertest::Finish(controller.m_pScanDataThread);
    controller.CleanDeepScanData();
    controller.CleanScanData();
    controller.ReleaseScanData();
    screen->SetLabelGifStatus(false);
    screen->ReleaseTreeWidgetCheckBox();
    screen->ReleaseModelData();
    driver->SetBaseFileInfo(nullptr);

    // The second scan, on the same screen.
    screen->SetHomeClicked(false);
    held.reset();
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    // Whichever way the file reaches the preview: as bytes, as a copy, or as a type it
    // cannot show (named by its token).
    FakeFileInfo second("/Vol/two", "second.jpg", 1000);
    ASSERT_NO_FATAL_FAILURE(previewAndRecover(&second, "/Vol/two/second.jpg", "second.jpg"));
    FakeFileInfo copied("/Vol/two", "report.docx", 3000);
    ASSERT_NO_FATAL_FAILURE(previewAndRecover(&copied, "/Vol/two/report.docx", "report.docx"));
    ASSERT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }));
    FakeFileInfo unknown("/Vol/two", "notes.xyz", 500);
    ASSERT_NO_FATAL_FAILURE(previewAndRecover(&unknown, QString(), "notes.xyz"));
    driver->SetBaseFileInfo(nullptr);
}

// A language switch as the user makes it (the setting, which loads the catalogue and
// tells the preview): a preview on show takes the new language; one the user closed
// stays closed, over every switch, and takes the language for its next show.
TEST_F(ResultPreview, ALanguageSwitchTranslatesAnOpenPreviewAndLeavesAClosedOneClosed)
{
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    LanguageSwitcher switcher;
    CLanguageSetting& setting = switcher.setting;
    const auto shown = [&](const char* key) { return previewtest::Shown(bridge->Bus()).value(key); };

    // A picture sent as bytes, a document shown from a copy, a type the preview shows a
    // message for.
    const struct {
        const char* name;
        const char* kind;
        const char* recover;
    } cases[] = {{"photo.jpg", "bytes", "Wiederherstellen"},
                 {"report.docx", "file", "Wiederherstellen"},
                 {"notes.txt", "nosupport", "Wiederherstellen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setting.SetLanguage(QStringLiteral("English"));
        FakeFileInfo record("/Vol/lang", c.name, 1000);
        screen->SlotPreviewFileMac(&record);
        ASSERT_TRUE(previewtest::WaitFor([&] { return shown("kind") == c.kind && shown("visible") == "1"; }, 60000));
        ASSERT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }));
        setting.SetLanguage(QStringLiteral("German"));
        ASSERT_TRUE(previewtest::WaitFor([&] { return shown("language") == "German"; }));
        EXPECT_EQ(shown("recover").toStdString(), c.recover);
        EXPECT_EQ(shown("visible"), "1") << "an open preview stays open";

        previewtest::Click(bridge->Bus(), "ClickClose");
        ASSERT_TRUE(previewtest::WaitFor([&] { return shown("visible") == "0"; }));
        for (const char* language : {"Japanese", "German", "English"}) {
            setting.SetLanguage(QLatin1String(language));
            ASSERT_TRUE(previewtest::WaitFor([&] { return shown("language") == language; })) << language;
            // The screen re-translates on the event loop; whatever it sends the preview then
            // has arrived once a later question is answered.
            QCoreApplication::processEvents();
            EXPECT_EQ(shown("visible").toStdString(), "0") << "the closed preview came back in " << language;
            EXPECT_EQ(shown("kind"), c.kind);
        }
        driver()->SetBaseFileInfo(nullptr);
    }
    EXPECT_EQ(screen->findChildren<QProcess*>().size(), 1) << "no second preview was started";
    driver()->SetBaseFileInfo(nullptr);
}

// On an X server: the window system takes the preview down, as a window manager does
// when the user minimises it. The window still counts as shown to the toolkit; a
// language switch must not put it back on the screen.
TEST_F(ResultPreview, ALanguageSwitchLeavesAPreviewTheWindowSystemTookDownOffTheScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (ctest runs it under xvfb-run as ResultPreviewWindow.Xvfb)";
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    LanguageSwitcher switcher;
    const auto shown = [&](const char* key) { return previewtest::Shown(bridge->Bus()).value(key); };

    FakeFileInfo record("/Vol/lang", "photo.jpg", 1000);
    screen->SlotPreviewFileMac(&record);
    ASSERT_TRUE(previewtest::WaitFor([&] { return shown("kind") == "bytes" && shown("onscreen") == "1"; }, 60000));
    // Past its first moments above every other window.
    ASSERT_TRUE(previewtest::WaitFor([&] { return shown("above") == "0"; }));
    const unsigned long window = shown("window").toULong();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(xwindow::TakeDown(window));
    ASSERT_TRUE(previewtest::WaitFor([&] { return shown("onscreen") == "0"; }));
    ASSERT_EQ(shown("visible"), "1") << "the toolkit still counts it as shown";

    for (const char* language : {"German", "Japanese"}) {
        switcher.setting.SetLanguage(QLatin1String(language));
        ASSERT_TRUE(previewtest::WaitFor([&] { return shown("language") == language; })) << language;
        EXPECT_EQ(shown("onscreen").toStdString(), "0") << "the preview came back in " << language;
        EXPECT_NE(xwindow::OnScreen(shown("window").toULong()), 1) << "the preview came back in " << language;
    }
    // The next file is shown as ever.
    FakeFileInfo next("/Vol/lang", "next.jpg", 1000);
    screen->SlotPreviewFileMac(&next);
    EXPECT_TRUE(previewtest::WaitFor(
        [&] { return shown("origin") == "/Vol/lang/next.jpg" && shown("onscreen") == "1"; }));
    EXPECT_EQ(xwindow::OnScreen(shown("window").toULong()), 1);
    EXPECT_EQ(shown("recover").toStdString(), "回復");
    driver()->SetBaseFileInfo(nullptr);
}

TEST_F(ResultPreview, NothingWhileTheScanRunsOrForANameWithoutSuffix)
{
    ASSERT_NO_FATAL_FAILURE(Scan(false));
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    const QImage idle = Button();
    FakeFileInfo running("/Vol", "a.jpg", 10);
    screen->SlotPreviewFileMac(&running);
    EXPECT_EQ(driver->GetBaseFileInfo(), nullptr);
    EXPECT_TRUE(running.Requests().empty());

    boxes.Answer("ok");
    ASSERT_TRUE(held->End());
    ASSERT_TRUE(flowtest::WaitFor([&] { return screen->ScanFinished(); }));
    for (const char* name : {"name.", ""}) {
        FakeFileInfo record("/Vol", name, 10);
        screen->SlotPreviewFileMac(&record);
        EXPECT_EQ(driver->GetBaseFileInfo(), nullptr) << name;
        EXPECT_TRUE(record.Requests().empty()) << name;
    }
    screen->SlotPreviewFileMac(nullptr);
    EXPECT_EQ(Button(), idle);
}

TEST_F(ResultPreview, FailuresAreToldAndTheButtonIsIdleAgain)
{
    // No private bus here: the preview program cannot be started.
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    const int before = boxes.seen.size();
    screen->SlotPreviewButtonStatus(true);
    const QImage idle = Button();
    FakeFileInfo unsupported("/Vol", "notes.txt", 10);
    boxes.Answer("ok");
    screen->SlotPreviewFileMac(&unsupported);
    ASSERT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() == before + 1; }));
    EXPECT_EQ(boxes.seen.last(), "The preview application could not be started.");
    EXPECT_EQ(Button(), idle);

    // No folder can be made for the copy: the memory folder is closed to the login user.
    FakeFileInfo copied("/Vol", "a.heic", 1000);
    {
        QByteArray closed("/dev/shm/fennick-test-XXXXXX");
        ASSERT_NE(::mkdtemp(closed.data()), nullptr);
        ASSERT_EQ(::chmod(closed.constData(), 0555), 0);
        if (::geteuid() == 0)
            platform::SetConsoleUserForTests(65534, 65534);
        platform::app::SetMemoryFoldersForTests(QStringLiteral("/nonexistent"), QFile::decodeName(closed));
        struct Restore {
            QByteArray folder;
            ~Restore()
            {
                platform::app::SetMemoryFoldersForTests(QString(), QString());
                platform::SetConsoleUserForTests(::geteuid(), ::getegid());
                ::chmod(folder.constData(), 0700);
                QDir(QFile::decodeName(folder)).removeRecursively();
            }
        } restore{closed};
        CMacPreviewObj::RemovePreviewCopyFolder();
        boxes.Answer("ok");
        screen->SlotPreviewFileMac(&copied);
        ASSERT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() == before + 2; }));
        EXPECT_EQ(boxes.seen.last(), "The file cannot be previewed: no folder for its temporary copy could be created.");
        EXPECT_FALSE(screen->PreviewCopyRunning());
        EXPECT_EQ(Button(), idle);
        EXPECT_TRUE(copied.Requests().empty());
    }

    // The folder is there but the copy cannot be made in it (a folder holds its name):
    // the worker ends without a word, the screen tells.
    const QString copy = CMacPreviewObj::PreviewCopyPath("heic");
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_TRUE(QDir().mkpath(copy + "/inside"));
    boxes.Answer("ok");
    screen->SlotPreviewFileMac(&copied);
    ASSERT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() == before + 3; }));
    EXPECT_EQ(boxes.seen.last(), "The file cannot be previewed: its temporary copy could not be made.");
    EXPECT_EQ(Button(), idle);
    QDir(copy).removeRecursively();
    CMacPreviewObj::RemovePreviewCopyFolder();
}

// Without a folder in memory a copy may go only to a disk folder that the copy-folder
// check says is off the scanned disk; unchecked or refused, the file gets the large-file
// message and nothing is read or written. A disk folder allowed once is asked about
// again at the next copy (the disk scanned then may be that one).
TEST_F(ResultPreview, WithoutAMemoryFolderACopyGoesOnlyWhereTheCheckAllows)
{
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    testsupport::TempDir home;
    const QString cache = QString::fromStdString(home.file(".cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    platform::SetConsoleHomeForTests(QString::fromStdString(home.path()));
    platform::app::SetMemoryFoldersForTests(QStringLiteral("/nonexistent/run"), QStringLiteral("/nonexistent/shm"));
    struct Restore {
        ~Restore()
        {
            CMacPreviewObj::SetCopyFolderCheck(nullptr);
            CMacPreviewObj::RemovePreviewCopyFolder();
            platform::app::SetMemoryFoldersForTests(QString(), QString());
            platform::SetConsoleHomeForTests(QString());
        }
    } restore;
    CMacPreviewObj::RemovePreviewCopyFolder();

    enum Check { Unset, Refuses, Allows };
    const struct {
        Check check;
        const char* kind;
    } steps[] = {{Unset, "largefile"}, {Refuses, "largefile"}, {Allows, "file"}, {Refuses, "largefile"}};
    int index = 0;
    for (const auto& step : steps) {
        QStringList asked;
        if (step.check == Unset)
            CMacPreviewObj::SetCopyFolderCheck(nullptr);
        else
            CMacPreviewObj::SetCopyFolderCheck([&asked, allow = step.check == Allows](const QString& folder) {
                asked << folder;
                return allow;
            });
        const std::string folder = "/Vol/step" + std::to_string(index++);
        FakeFileInfo record(folder, "big.docx", 9000000);
        const QString origin = QString::fromStdString(folder) + "/big.docx";
        screen->SlotPreviewFileMac(&record);
        ASSERT_TRUE(previewtest::WaitFor([&] {
            const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
            return shown.value("kind") == step.kind && shown.value("origin") == origin;
        }, 60000)) << index << ": " << previewtest::Shown(bridge->Bus()).value("kind").toStdString();
        ASSERT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }));
        const QStringList made = QDir(cache).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        if (step.check == Allows) {
            EXPECT_EQ(asked.value(0), cache) << "the login user's cache folder is asked first";
            EXPECT_TRUE(previewtest::Shown(bridge->Bus()).value("file").startsWith(cache + "/Glimmet-"));
            EXPECT_EQ(made.size(), 1);
        } else {
            EXPECT_TRUE(record.Requests().empty()) << index << ": nothing read";
            EXPECT_TRUE(made.isEmpty()) << index << ": nothing written";
            if (step.check == Refuses) {
                EXPECT_FALSE(asked.isEmpty()) << index;
            }
        }
        driver()->SetBaseFileInfo(nullptr);
    }
}

// During a scan of a volume whose disk also holds TMPDIR (and with no XDG_RUNTIME_DIR),
// previewing a deleted 12 MB file writes nothing onto that volume: the copy lies in
// memory and the volume's bytes stay as they were.
TEST_F(ResultPreview, ACopyOfALargeFileNeverLandsOnTheScannedVolume)
{
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "sync"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    if (!platform::app::IsMemoryFileSystem(QStringLiteral("/dev/shm")))
        GTEST_SKIP() << "/dev/shm is not a tmpfs here";
    StartBridge();
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    ASSERT_NO_FATAL_FAILURE(Scan(true));

    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img"), point = dir.file("mnt");
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "64M", image}));
    ASSERT_TRUE(testsupport::MustRun({"sgdisk", "-n1:2048:+48M", "-t1:0700", image}));
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const std::string partition = loop.partition(1);
    ASSERT_TRUE(testsupport::MustRun({"mkfs.exfat", "-n", "SCANNED", partition}));
    const std::string data = testsupport::RandomBytes(12 * 1024 * 1024, 59);
    {
        testsupport::ScopedMount mount({"mount.exfat-fuse", partition, point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(point + "/tmp")));
        testsupport::WriteFile(point + "/report.docx", data);
        ASSERT_EQ(::unlink((point + "/report.docx").c_str()), 0);
    }
    // Mounted again, as a scanned volume in use is; its bytes before the preview.
    testsupport::ScopedMount mount({"mount.exfat-fuse", partition, point}, point);
    ASSERT_TRUE(mount.ok());
    testsupport::ScopedEnv tmp("TMPDIR", (point + "/tmp").c_str());
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    auto md5 = [&] {
        testsupport::RunOk({"sync"});
        return QCryptographicHash::hash(QByteArray::fromStdString(testsupport::ReadFile(partition)),
                                        QCryptographicHash::Md5)
            .toHex();
    };
    const QByteArray before = md5();
    CMacPreviewObj::RemovePreviewCopyFolder();

    // The deleted file as the scan found it: its bytes come from the engine.
    class Found final : public testsupport::StubFileInfo {
    public:
        Found(const std::string& bytes) : StubFileInfo("/SCANNED", "report.docx", static_cast<long long>(bytes.size())), m_bytes(bytes)
        {
            deleted = true;
        }
        int ReadFile(void* buffer, int length, long long offset, int* read) override
        {
            const long long count = std::max(0LL, std::min<long long>(length, size - offset));
            std::memcpy(buffer, m_bytes.data() + offset, static_cast<size_t>(count));
            *read = static_cast<int>(count);
            return 0;
        }

    private:
        const std::string& m_bytes;
    } record(data);
    screen->SlotPreviewFileMac(&record);
    ASSERT_TRUE(previewtest::WaitFor([&] {
        const QMap<QString, QString> shown = previewtest::Shown(bridge->Bus());
        return shown.value("kind") == "file" && shown.value("origin") == "/SCANNED/report.docx";
    }, 60000)) << previewtest::Shown(bridge->Bus()).value("kind").toStdString();
    ASSERT_TRUE(previewtest::WaitFor([&] { return !screen->PreviewCopyRunning(); }));
    const QString copy = previewtest::Shown(bridge->Bus()).value("file");
    EXPECT_TRUE(platform::app::IsMemoryFileSystem(copy)) << copy.toStdString();
    EXPECT_TRUE(testsupport::ReadFile(copy.toStdString()) == data) << "the copy holds the file";
    EXPECT_TRUE(QDir(QString::fromStdString(point + "/tmp"))
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    EXPECT_EQ(md5(), before) << "the scanned volume was written to";
    driver()->SetBaseFileInfo(nullptr);
    CMacPreviewObj::RemovePreviewCopyFolder();
}

TEST_F(ResultPreview, AnEarlierCopyIsStoppedAndWaitedForOnlySoLong)
{
    ASSERT_NO_FATAL_FAILURE(Scan(true));
    CScanResultView::SetPreviewStopWaitForTests(300);
    const int before = boxes.seen.size();
    // A copy of three chunks whose first read hangs.
    HeldFile slow("/Vol", "slow.heic", 3LL * 8388608);
    screen->SlotPreviewFileMac(&slow);
    ASSERT_TRUE(screen->PreviewCopyRunning());
    ASSERT_TRUE(flowtest::WaitFor([&] { return slow.reads > 0; }));

    // The next request waits a while, then tells the user and keeps the copy.
    FakeFileInfo next("/Vol", "b.heic", 1000);
    boxes.Answer("ok");
    screen->SlotPreviewFileMac(&next);
    ASSERT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() == before + 1; }));
    EXPECT_EQ(boxes.seen.last(), "The previous preview is still being stopped. Please try again in a moment.");
    EXPECT_TRUE(screen->PreviewCopyRunning());
    EXPECT_TRUE(next.Requests().empty());

    // Once its read returns, the copy stops before the next chunk and the request after
    // that is served.
    slow.released = true;
    boxes.Answer("ok");   // no preview program to start here
    screen->SlotPreviewFileMac(&next);
    EXPECT_EQ(slow.reads, 1);
    EXPECT_EQ(CMacPreviewObj::getInstance()->GetBaseFileInfo(), &next);
    ASSERT_TRUE(flowtest::WaitFor([&] { return !next.Requests().empty(); }));
}

}  // namespace
