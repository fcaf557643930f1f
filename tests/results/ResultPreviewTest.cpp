// The result screen's Preview on a finished scan of the fake engine: which case each
// found file gets (seen in what the preview's test variant shows on a private bus), the
// Preview button's images, and the failures a user is told about: no preview program, no
// folder for the copy, and an earlier copy that does not stop in time.
#include "CMacPreviewObj.h"
#include "CScanResultView.h"

#include "ControllerSupport.h"
#include "FlowTestSupport.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "PreviewTestSupport.h"
#include "StubFileInfo.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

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
            EXPECT_FALSE(screen->PreviewCopyRunning()) << "the copy's thread ends with it";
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
    driver->SetFolderChooserForTests([chosen] { return chosen; });
    driver->SetInteractiveFinishForTests(false);
    flowtest::TargetAwayFromScan away;
    struct Restore {
        CMacPreviewObj* driver;
        ~Restore()
        {
            driver->SetFolderChooserForTests(nullptr);
            driver->SetInteractiveFinishForTests(true);
        }
    } restore{driver};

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

    // No folder can be made for the copy: the temporary folder is a file.
    testsupport::TempDir dir;
    FakeFileInfo copied("/Vol", "a.heic", 1000);
    {
        testsupport::WriteFile(dir.file("plain"), "not a folder");
        testsupport::ScopedEnv tmp("TMPDIR", dir.file("plain").c_str());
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
