// The result screen on a controller of its own over the fake engine: scans by scene,
// Pause, Continue and Stop as a user clicks them, the progress bar, the end messages,
// the deep scan of a disk image, the checked totals and the texts after a language
// switch.
#include "CLanguageSetting.h"
#include "CNotFoundOrNoItemView.h"
#include "CScanResultView.h"
#include "CTableViewList.h"

#include "ControllerSupport.h"
#include "FlowTestSupport.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "CResourceMgr.h"
#include "OwnImages.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include "KpMessageBox.h"
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <atomic>
#include <limits>
#include <memory>

using flowtest::BoxAnswerer;

namespace {

class ResultScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
        ASSERT_TRUE(controller.Init());
        engine = controllertest::FakeEngine();
        ASSERT_NE(engine, nullptr);
        engine->Reset();
        saved = gController;
        gController = &controller;
        CController::SetRefileSecondForTests(0);
        if (gSkin)
            gSkin->ReadConf(QStringLiteral(FENNICK_MACOS_DIR));
        volume.param = &param;
        strcpy(volume.info.szVolumeLabel, "Photos");
        screen = std::make_unique<CScanResultView>(nullptr, nullptr);
        screen->resize(1200, 700);
        screen->show();
    }
    void TearDown() override
    {
        // A test that took the answerer away and stopped early still lets its held scan
        // end: the end's message box is closed rather than waited on for ever.
        if (!answerer)
            answerer = std::make_unique<BoxAnswerer>();
        held.reset();
        controllertest::Finish(controller.m_pScanDataThread);
        flowtest::Settle();
        screen.reset();
        controller.CleanDeepScanData();
        controller.CleanScanData();
        CController::SetRefileSecondForTests(1000);
        gController = saved;
    }
    template <class T = QWidget>
    T* Widget(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    int ThreadStatus() const
    {
        return controller.m_pScanDataThread ? controller.m_pScanDataThread->GetScanStatus() : -1;
    }
    // A scan of the volume that finds `files` and then waits for End().
    void StartHeld(const std::vector<IFileInfo*>& files = {}, int result = 0,
                   ENRecoverySences scene = RECOVERY_SCENE_ALL_ROUND)
    {
        held.reset();
        held = std::make_unique<flowtest::HeldScan>(&volume, files, result);
        screen->InitScanView();
        screen->InitReScanView();
        screen->StartScanData(&volume, scene);
        ASSERT_TRUE(flowtest::HeldScan::Begun(screen.get()));
        // The engine's first progress report (1 of 4) has arrived.
        ASSERT_TRUE(flowtest::WaitFor([&] { return screen->ScanProgress() == 20; }));
    }
    bool EndHeld()
    {
        const bool ended = held->End();
        return ended && flowtest::WaitFor([&] { return screen->ScanFinished(); });
    }

    CController controller;
    CController* saved = nullptr;
    fake::Manager* engine = nullptr;
    fake::Partition volume;
    fake::ScanParam param;
    fake::File photo{"/DCIM", "holiday.jpg", 2048, false};
    fake::File song{"/Music", "song.mp3", 4096, false};
    std::unique_ptr<flowtest::HeldScan> held;
    std::unique_ptr<CScanResultView> screen;
    std::unique_ptr<BoxAnswerer> answerer = std::make_unique<BoxAnswerer>();
    BoxAnswerer& boxes = *answerer;
};

TEST_F(ResultScreen, EachSceneSetsItsScanTypeAndTheMaskSelectsEveryListedSuffix)
{
    struct Case {
        ENRecoverySences scene;
        bool foundBySearch, imageBacked;
        int type;
        bool existFiles;
    };
    const Case cases[] = {
        {RECOVERY_SCENE_DELETED_FILES, false, false, 4, false},   {RECOVERY_SCENE_FORMATTED_DISK, false, false, 16, false},
        {RECOVERY_SCENE_LOST_PARTITION, false, false, 4, false},  {RECOVERY_SCENE_LOST_PARTITION, true, false, 8, false},
        {RECOVERY_SCENE_EXTERNAL_DEVICE, false, false, 4, false}, {RECOVERY_SCENE_ALL_ROUND, false, false, 8, false},
        {RECOVERY_SCENE_ALL_ROUND, false, true, 8, true},         {static_cast<ENRecoverySences>(7), false, false, 0, false},
    };
    for (const Case& c : cases) {
        param = fake::ScanParam();
        volume.info.bFoundBySearch = c.foundBySearch;
        volume.info.bImageBacked = c.imageBacked;
        screen->InitReScanView();
        screen->StartScanData(&volume, c.scene);
        controllertest::Finish(controller.m_pScanDataThread);
        EXPECT_EQ(param.scanType, c.type) << c.scene;
        EXPECT_EQ(param.validity, 2) << c.scene;
        EXPECT_EQ(param.existFiles, c.existFiles) << c.scene;
        EXPECT_EQ(screen->GetScanMode(), SCAN_MODE_NORMAL);
    }
    // The mask handed to the engine selects every suffix the configuration lists.
    EXPECT_NE(param.fileTypes.find(";1|mef;1|aiff;"), std::string::npos) << param.fileTypes;
    // It is built from the entries, not by rewriting the text: digits inside a suffix
    // stay, a group without its last separator does not run into the next, and what is
    // not an entry is left out.
    ASSERT_NE(gSkin, nullptr);
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.file("filetype.json"),
                           R"({"Photo": "0|jpg;1|r00", "Audio": "1|mp3;", "Video": "", "Document": "junk;1|pdf",
                               "Archive": "1|7z;", "Others": "0|db;"})");
    gSkin->ReadConf(QString::fromStdString(dir.path()));
    EXPECT_EQ(CScanResultView::SetFileType(), "1|jpg;1|r00;1|mp3;1|pdf;1|7z;1|db;");
    gSkin->ReadConf(QStringLiteral(FENNICK_MACOS_DIR));

    // The trash is scanned through the disk manager, without partition.
    screen->InitReScanView();
    screen->StartScanData(nullptr, RECOVERY_SCENE_TRASH);
    controllertest::Finish(controller.m_pScanDataThread);
    EXPECT_EQ(engine->pcTrash.runs, 1);
    // Any other scene without partition starts nothing.
    const int runs = volume.scan.runs;
    screen->StartScanData(nullptr, RECOVERY_SCENE_ALL_ROUND);
    controllertest::Finish(controller.m_pScanDataThread);
    EXPECT_EQ(volume.scan.runs, runs);
}

TEST_F(ResultScreen, PauseContinueAndStopAsTheUserClicksThem)
{
    StartHeld({&photo});
    auto* pause = Widget<QPushButton>("pushButton_pause");
    auto* stop = Widget<QPushButton>("pushButton_stop");
    auto* tips = Widget("label_PauseTips");
    EXPECT_EQ(pause->text(), "Pause");
    EXPECT_FALSE(tips->isVisible());

    struct Step {
        const char* what;
        const char* answer;   // for the stop question; null for a click on Pause
        int status;
        const char* pauseText;
        bool tipsShown;
    };
    const Step steps[] = {
        {"pause", nullptr, 1, "Continue", true},
        {"continue", nullptr, 0, "Pause", false},
        {"stop declined", "cancel", 0, "Pause", false},
        {"pause again", nullptr, 1, "Continue", true},
        {"stop closed while paused", "close", 1, "Continue", true},
    };
    for (const Step& s : steps) {
        if (s.answer) {
            boxes.Answer(s.answer);
            stop->click();
            EXPECT_EQ(boxes.seen.last(),
                      "Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?");
        } else {
            pause->click();
        }
        EXPECT_EQ(ThreadStatus(), s.status) << s.what;
        EXPECT_EQ(pause->text(), s.pauseText) << s.what;
        EXPECT_EQ(tips->isVisible(), s.tipsShown) << s.what;
        EXPECT_FALSE(screen->GetStopScanStatus()) << s.what;
    }
    boxes.Answer("yes");
    stop->click();
    EXPECT_EQ(ThreadStatus(), 2);
    EXPECT_TRUE(screen->GetStopScanStatus());
    EXPECT_EQ(Widget<QLabel>("label_scanning")->text(), "Canceling, please wait...");
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(Widget("progressBar")->isVisible());
    EXPECT_TRUE(Widget("label_gif")->isVisible());
    // Pause can no longer undo the stop.
    pause->click();
    EXPECT_EQ(ThreadStatus(), 2);

    // The end: the strip shows the finish sentence, the completion notice comes up.
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());
    EXPECT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() >= 4; }));
    EXPECT_TRUE(boxes.seen.last().startsWith("Scan complete! | If some files were not found")) << boxes.seen.last();
    EXPECT_EQ(Widget<QLabel>("label_scanFinishText")->text(), "Scan completed, 1 missing files (2.00 KB) have been found.");
    EXPECT_FALSE(stop->isVisible());
    EXPECT_EQ(Widget<QLabel>("label_findFileSizeAndCount")->text(), "2.00 KB in 1 file(s) found.");
    EXPECT_TRUE(Widget("label_deepScan")->isVisible());
    EXPECT_TRUE(Widget("lineEdit")->isEnabled());
}

TEST_F(ResultScreen, HomeIsSignalledAtOnceWithoutAScanElseWithItsEnd)
{
    QSignalSpy home(screen.get(), &CScanResultView::SignalToHome);
    screen->GoHome();
    EXPECT_EQ(home.count(), 1);

    screen->InitScanView();
    StartHeld({&photo});
    home.clear();
    screen->SetHomeClicked(true);
    screen->GoHome();
    flowtest::Settle();
    EXPECT_EQ(home.count(), 0) << "not while the scan runs";
    ASSERT_TRUE(held->End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return home.count() == 1; }));
    flowtest::Settle(100);
    EXPECT_TRUE(boxes.seen.isEmpty()) << "no end message on the way home";
}

TEST_F(ResultScreen, ProgressIsGuardedAndOnlyMovesForwardWithinOneToNinetyNine)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 a, b;
        int percent;
    };
    const Case cases[] = {{0, 0, 1}, {1000, 10, 100}, {50, 99, 50}, {5, -1, 1}, {-1, -1, 99}, {max, 0, 100}, {max, max, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(CScanResultView::ProgressPercent(c.a, c.b), c.percent) << c.a << " of " << c.b;

    StartHeld();
    auto* bar = Widget<QProgressBar>("progressBar");
    struct Tick {
        qint64 a, b;
        int shown;
    };
    const Tick ticks[] = {{30, 99, 30}, {20, 99, 30}, {99, 0, 30}, {5, -1, 30}, {98, 99, 98}};
    for (const Tick& t : ticks) {
        screen->SlotScanDataCallBack(NOTIFY_PROGRESS, t.a, t.b, nullptr);
        screen->SlotUpdateScanFileInfo();
        EXPECT_EQ(bar->value(), t.shown) << t.a << " of " << t.b;
    }
}

TEST_F(ResultScreen, EndMessagesByWhatWasFoundAndTheNoDataBoxMayGoWhileOpen)
{
    // Nothing found: the no-data box offers the deep scan. The main window may drop it
    // while it is open; the end handling then stops without reading it.
    answerer.reset();
    StartHeld();
    QString seen;
    QTimer dropper;
    QObject::connect(&dropper, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<KpMessageBox*>(top); box && box->isVisible() && seen.isEmpty()) {
                seen = box->findChild<QLabel*>(QStringLiteral("label"))->text();
                screen->SetCloseNoDataDialog();
            }
    });
    dropper.start(5);
    ASSERT_TRUE(EndHeld());
    EXPECT_TRUE(flowtest::WaitFor([&] { return !seen.isEmpty(); }));
    flowtest::Settle(200);
    dropper.stop();
    EXPECT_TRUE(seen.contains("Cannot find your lost files? Please enable Deep Scan and try again.")) << seen;
    EXPECT_EQ(screen->GetScanMode(), SCAN_MODE_NORMAL);
    EXPECT_TRUE(Widget("pushButton_list")->isEnabled() == false) << "nothing to list";
    EXPECT_TRUE(screen->NotFoundView()->isVisible());

    // Yes starts the deep scan of the same volume.
    BoxAnswerer answers;
    answers.Answer("yes");
    StartHeld();
    ASSERT_TRUE(held->End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return screen->GetScanMode() == SCAN_MODE_DEEP; }));
    EXPECT_EQ(param.scanType, 64);
    EXPECT_EQ(Widget<QLineEdit>("lineEdit")->placeholderText(), "Enter File Name");
    EXPECT_FALSE(Widget("widget_date")->isVisible());
}

TEST_F(ResultScreen, AScanThatReadNothingOfItsVolumeIsAFailureThatOffersTheDeepScan)
{
    // The engine's result decides, not the count alone: a volume it could not read is
    // said to be so (a file system of another kind by name), with a warning mark in place
    // of the tick and the deep scan offered; files found or a stop keep their own ends.
    // (The search of a formatted volume for the file system it held before runs on any
    // volume, a file system not read included.)
    const QImage tick =
        OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips_completed_mini"), 0)).toImage();
    struct Case {
        int result;
        ETPartitionType type;
        const char* fileSystem;
        bool found;
        const char* status;   // what the status line holds
        bool failed;
    };
    const Case cases[] = {
        {TW_ERR_NO_FILE_SYSTEM, PARTITION_UNKNOWN, "ext4", false,
         "The volume could not be read: it holds ext4, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.", true},
        {TW_ERR_NO_FILE_SYSTEM, PARTITION_UNKNOWN, "Unformatted", false,
         "The volume could not be read: it holds no file system that Fennick reads", true},
        {TW_ERR_DISK_READ, PARTITION_HFSP, "HFS+", false, "The volume could not be read: reading from its device failed.",
         true},
        {TW_ERR_NTFS_MFT, PARTITION_NTFS, "NTFS", false, "The volume could not be read: its file system is damaged.", true},
        {TW_ERR_NO_FILE_SYSTEM, PARTITION_UNKNOWN, "ext4", true, "Scan completed, 1 missing files", false},
        {TW_ERR_STOPPED, PARTITION_UNKNOWN, "ext4", false, "Scan completed, no files have been found.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        volume.info.eType = c.type;
        strcpy(volume.info.szFileSystem, c.fileSystem);
        StartHeld(c.found ? std::vector<IFileInfo*>{&photo} : std::vector<IFileInfo*>{}, c.result,
                  RECOVERY_SCENE_FORMATTED_DISK);
        // "Close" on the failure box and the no-data box, OK on the others.
        boxes.Answer(c.failed || !c.found ? "cancel" : "ok");
        ASSERT_TRUE(EndHeld());
        flowtest::Settle();
        const QString status = Widget<QLabel>("label_scanFinishText")->text();
        EXPECT_TRUE(status.startsWith(QLatin1String(c.status))) << status.toStdString();
        EXPECT_FALSE(c.failed && status.contains(QLatin1String("no files have been found")));
        auto* mark = Widget<QLabel>("label_scanFinishImage");
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->pixmap(Qt::ReturnByValue).toImage() == tick, !c.failed) << "the tick marks a success only";
        ASSERT_FALSE(boxes.seen.isEmpty());
        const QString box = boxes.seen.last();
        if (c.failed) {
            EXPECT_TRUE(box.startsWith(QLatin1String(c.status))) << box.toStdString();
            EXPECT_TRUE(box.contains(QLatin1String("Deep Scan can still find files by their contents"))) << box.toStdString();
            EXPECT_FALSE(box.contains(QLatin1String("No files found")));
            EXPECT_TRUE(Widget<QLabel>("label_deepScan")->isVisible());
            EXPECT_TRUE(Widget<QLabel>("label_deepScan")->text().contains(QLatin1String("\"DeepScan\"")));
        }
        EXPECT_EQ(screen->GetScanMode(), SCAN_MODE_NORMAL) << "closing the box starts nothing";
    }

    // The box's Deep Scan button starts the deep scan of the same volume.
    volume.info.eType = PARTITION_UNKNOWN;
    strcpy(volume.info.szFileSystem, "btrfs");
    StartHeld({}, TW_ERR_NO_FILE_SYSTEM, RECOVERY_SCENE_FORMATTED_DISK);
    boxes.Answer("yes");
    ASSERT_TRUE(held->End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return screen->GetScanMode() == SCAN_MODE_DEEP; }));
    EXPECT_TRUE(boxes.seen.last().contains(QLatin1String("it holds btrfs"))) << boxes.seen.last().toStdString();
    EXPECT_EQ(param.scanType, 64);
    bool labelled = false;
    for (KpMessageBox* box : screen->findChildren<KpMessageBox*>())
        if (auto* yes = box->findChild<QPushButton*>(QStringLiteral("pushButton_yes")); yes && yes->text() == "Deep Scan")
            labelled = true;
    EXPECT_TRUE(labelled) << "the offer is a button named Deep Scan";
}

TEST_F(ResultScreen, AVolumeOfAFileSystemNotReadIsDeepScannedAtOnce)
{
    // A scan of its file system could only fail: choosing such a volume starts the deep
    // scan, with no earlier result to go back to. A readable volume, and the search of a
    // formatted volume for its earlier file system, start as they always did.
    struct Case {
        ETPartitionType type;
        const char* fileSystem;
        ENRecoverySences scene;
        bool deep;
    };
    const Case cases[] = {
        {PARTITION_UNKNOWN, "ext4", RECOVERY_SCENE_DELETED_FILES, true},
        {PARTITION_UNRECOGNISED, "btrfs", RECOVERY_SCENE_ALL_ROUND, true},
        {PARTITION_UNKNOWN, "ext4", RECOVERY_SCENE_FORMATTED_DISK, false},
        {PARTITION_FAT32, "FAT32", RECOVERY_SCENE_DELETED_FILES, false},
        {PARTITION_UNKNOWN, "Unformatted", RECOVERY_SCENE_DELETED_FILES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileSystem) + " scene " + std::to_string(c.scene));
        volume.info.eType = c.type;
        strcpy(volume.info.szFileSystem, c.fileSystem);
        StartHeld({}, 0, c.scene);
        EXPECT_EQ(screen->GetScanMode(), c.deep ? SCAN_MODE_DEEP : SCAN_MODE_NORMAL);
        EXPECT_EQ(param.scanType == 64, c.deep) << param.scanType;
        // The deep scan's "No files found!" has OK; the other scans' end box is closed.
        boxes.Answer(c.deep ? "ok" : "cancel");
        ASSERT_TRUE(EndHeld());
        flowtest::Settle();
        EXPECT_EQ(Widget<QPushButton>("pushButton_previousScanResult")->isVisible(), false);
        EXPECT_EQ(Widget<QLabel>("label_deepScan")->isVisible(), !c.deep);
    }
}

TEST_F(ResultScreen, DeepScanOfAnImageUsesItsDiskAndSaysSoWhenThereIsNone)
{
    // After a trash scan, the deep scan of an image without partition scans the image
    // disk, not the trash.
    screen->StartScanData(nullptr, RECOVERY_SCENE_TRASH);
    controllertest::Finish(controller.m_pScanDataThread);
    ASSERT_EQ(engine->pcTrash.runs, 1);
    fake::Disk image;
    controller.SetDisk(&image);
    screen->InitScanView();
    screen->InitReScanView();
    screen->SetSelectImgPath(QStringLiteral("/tmp/camera.dmg"));
    screen->SlotDeepScan(QStringLiteral("/tmp/camera.dmg"));
    controllertest::Finish(controller.m_pScanDataThread);
    EXPECT_EQ(image.scan.runs, 1);
    EXPECT_EQ(engine->pcTrash.runs, 1);
    EXPECT_EQ(screen->GetScanMode(), SCAN_MODE_DEEP);
    controller.SetDisk(nullptr);

    // No image disk: a clear message, and the screen asks to go home.
    QSignalSpy home(screen.get(), &CScanResultView::SignalToHome);
    screen->InitScanView();
    screen->InitReScanView();
    screen->SetSelectImgPath(QStringLiteral("/tmp/camera.dmg"));
    boxes.Answer("ok");
    screen->SlotDeepScan(QString());
    EXPECT_EQ(boxes.seen, QStringList{"The disk image could not be opened, so it cannot be scanned."});
    EXPECT_TRUE(flowtest::WaitFor([&] { return home.count() == 1; }));
}

TEST_F(ResultScreen, CheckedTotalsCountCheckedFilesOnlySaturateAndMatchOnAWorker)
{
    fake::File huge1{"/Video", "a.mov", -1, false};
    fake::File huge2{"/Video", "b.mov", -1, false};
    StartHeld({&photo, &song, &huge1, &huge2});
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());
    flowtest::Settle();
    // Check the photo and both huge files in the path tree; leave the song partly checked.
    {
        TreeReadWriteLock::WriteLocker lock(controller.TreeLock());
        std::vector<TREEVIEWTYPE*> stack{controller.GetRoot(VIEW_PATH)};
        while (!stack.empty()) {
            TREEVIEWTYPE* node = stack.back();
            stack.pop_back();
            for (int i = 0; i < node->listChild.size(); ++i) {
                TREEVIEWTYPE* child = node->listChild.value(i);
                if (child->pFileInfo)
                    child->nCheckState = child->pFileInfo == &song ? Qt::PartiallyChecked : Qt::Checked;
                else
                    stack.push_back(child);
            }
        }
    }
    screen->SlotTopDirGetSelectedFiles(VIEW_PATH);
    EXPECT_EQ(screen->SelectedCount(), 3);
    EXPECT_EQ(screen->SelectedSize(), std::numeric_limits<quint64>::max());
    EXPECT_TRUE(Widget("pushButton_recover")->isEnabled());
    EXPECT_TRUE(Widget<QLabel>("label_findFileSizeAndCount")->text().contains("in 3 file(s) selected."));

    // The same walk on a worker thread gives the same totals.
    CScanResultView::SetLargeTreeForTests(0);
    QSignalSpy changed(screen.get(), &CScanResultView::SignalSelectedTotalsChanged);
    screen->SlotTopDirGetSelectedFiles(VIEW_PATH);
    EXPECT_TRUE(flowtest::WaitFor([&] { return changed.count() == 1; }));
    CScanResultView::SetLargeTreeForTests(100000);
    EXPECT_EQ(screen->SelectedCount(), 3);
    EXPECT_EQ(screen->SelectedFiles().size(), 3);
}

TEST_F(ResultScreen, AtTheOrganizingPromptNoPaneKeepsWhatLiesBelowLostLocation)
{
    // A file without a known folder lands below "Lost Location"; the user lists that
    // folder while the scan is paused.
    fake::File stray{"Lost Location/DIR0001", "stray.jpg", 100, false};
    StartHeld({&photo, &stray});
    Widget<QPushButton>("pushButton_pause")->click();
    flowtest::Settle();
    screen->SlotChooseTypeShow(VIEW_PATH, QStringLiteral("Lost Location/DIR0001"));
    CTableViewList* list = screen->TableViewList();
    ASSERT_TRUE(flowtest::WaitFor([&] { return !list->IsLoading() && list->GetCurrentTableRowCount() == 1; }));
    ASSERT_NE(list->GetListedFolder(), nullptr);
    Widget<QPushButton>("pushButton_pause")->click();

    // At the end the controller re-files that branch; before it does, the list and the
    // names the screen keeps let go of it.
    std::atomic<bool> dropped{false};
    QObject::connect(&controller, &CController::SignalOrganizeCatalogPromptDialog, screen.get(),
                     [&] {
                         dropped = list->GetListedFolder() == nullptr && list->GetCurrentTableRowCount() == 0 &&
                                   !screen->GetTopDirName().startsWith(QLatin1String("Lost Location"));
                     },
                     Qt::QueuedConnection);
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());
    EXPECT_TRUE(dropped);
    // Ticking the list's header afterwards reaches no freed node.
    list->HeaderCheckBox()->click();
}

TEST_F(ResultScreen, TextsFollowTheLanguageInTheirStateAndThePlaceholderItsResults)
{
    StartHeld({&photo});
    Widget<QPushButton>("pushButton_pause")->click();
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/German.qm")));
    QCoreApplication::installTranslator(&german);
    flowtest::Settle();
    struct Row {
        const char* widget;
        QString text;
    };
    const Row rows[] = {
        {"pushButton_pause", "Fortsetzen"},
        {"pushButton_stop", "Stoppen"},
        {"label_remainingTimeTitle", "Verbleibende Zeit: "},
        {"pushButton_recover", "Wiederherstellen"},
    };
    for (const Row& r : rows) {
        auto* button = qobject_cast<QAbstractButton*>(Widget(r.widget));
        auto* label = qobject_cast<QLabel*>(Widget(r.widget));
        EXPECT_EQ(button ? button->text() : label->text(), r.text) << r.widget;
    }
    EXPECT_EQ(Widget<QLineEdit>("lineEdit")->placeholderText(), "Dateiname oder Pfad eingeben");
    // The hidden deep-scan link keeps its old text until it is shown.
    EXPECT_TRUE(Widget<QLabel>("label_deepScan")->text().contains("Cannot find lost files? Try"));
    QCoreApplication::removeTranslator(&german);
    flowtest::Settle();
    Widget<QPushButton>("pushButton_pause")->click();
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());

    // In the deep-scan results the field searches names only, in every language.
    screen->SlotDeepScan(QString());
    QCoreApplication::installTranslator(&german);
    flowtest::Settle();
    EXPECT_EQ(Widget<QLineEdit>("lineEdit")->placeholderText(), "Dateiname eingeben");
    QCoreApplication::removeTranslator(&german);
    flowtest::Settle();
    EXPECT_EQ(Widget<QLineEdit>("lineEdit")->placeholderText(), "Enter File Name");
    controllertest::Finish(controller.m_pScanDataThread);
}

// The strip's time shows nothing until the scan's own progress allows an estimate, then
// the time that progress gives, and nothing again for the next scan.
TEST_F(ResultScreen, RemainingTimeComesFromTheScansProgress)
{
    StartHeld();
    auto* time = Widget<QLabel>("label_remainingTime");
    EXPECT_EQ(time->text(), "--:--:--");
    // 1% a second: after 20 seconds of scanning, 80 are left.
    for (int second = 1; second <= 20; ++second) {
        screen->SlotScanDataCallBack(NOTIFY_PROGRESS, second, 100, nullptr);
        // Reports without a total only ask whether to go on.
        screen->SlotScanDataCallBack(NOTIFY_PROGRESS, 0, 0, nullptr);
        screen->SlotUpdateRemainTime();
        if (second < RemainingTimeEstimate::kFirstSeconds) {
            EXPECT_EQ(time->text(), "--:--:--") << second;
        }
    }
    EXPECT_EQ(time->text(), "00:01:20");
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());
    StartHeld();
    EXPECT_EQ(time->text(), "--:--:--");
    screen->SlotUpdateRemainTime();
    EXPECT_EQ(time->text(), "--:--:--");
    boxes.Answer("ok");
    ASSERT_TRUE(EndHeld());
}

// Each language shows its own scanning animation: the strip takes the caption of the
// program's chosen language (and a setting that has chosen nothing shows English).
TEST_F(ResultScreen, TheScanningAnimationIsTheChosenLanguagesOwn)
{
    const struct {
        const char* language;
        const char* prefix;
    } cases[] = {{"English", "en_"}, {"Chinese", "cn_"}, {"Japanese", "jpn_"}, {"French", "fr_"},
                 {"German", "deu_"}, {"ChineseTW", "cnt_"}, {"Dutch", "nld_"}, {"Italian", "ita_"},
                 {"Portuguese", "ptg_"}, {"Spanish", "esn_"}};
    // A program folder without catalogues: the switches below load no translator.
    testsupport::TempDir folder;
    platform::SetApplicationDirForTests(QString::fromStdString(folder.path()));
    CLanguageSetting* const saved = gLanguageSetting;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        CLanguageSetting chosen;
        chosen.SetLanguage(QLatin1String(c.language));
        gLanguageSetting = &chosen;
        CScanResultView view(nullptr, nullptr);
        gLanguageSetting = saved;
        QMovie* movie = view.findChild<QLabel*>("label_scanning")->movie();
        ASSERT_NE(movie, nullptr);
        EXPECT_TRUE(movie->fileName().endsWith(QStringLiteral("/Multilingual/") + c.prefix + "scanning_text.gif"))
            << movie->fileName().toStdString();
        EXPECT_TRUE(movie->isValid());
    }
    platform::SetApplicationDirForTests(QString());
    EXPECT_EQ(CLanguageSetting().GetLanguageEnum(), Lang_English);
}

}  // namespace
