// Home pressed while a save from the result screen runs: the save is stopped and waited
// for with the box and the limit that closing the program has, the panes' workers are
// stopped and joined (the preview copy among them), and only then are the trees and the
// disks released. The same holds for the copy thread of a large file that a Recover
// click in the preview saves, when the scanned disk leaves or the program closes. The
// found files' records here are freed when their disk is released, as the engine's are,
// so that a thread that still reads a record or a tree node afterwards is caught by the
// address sanitizer (build-asan).
#include "CFennick.h"
#include "CMacPreviewObj.h"
#include "CRecoverFileThread.h"
#include "CScanResultView.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "CGrpaphicViewTile.h"
#include "ImageListGraphicsView.h"
#include "ItermIndexManager.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"
#include "PngBytes.h"
#include "SafeOutput.h"
#include "SaveFolderCheck.h"
#include "StubFileInfo.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Every read of a found file takes a while (a millisecond unless told), as a disk's
// does; while `hold` is set a read waits, as one on a failing disk may.
std::atomic<bool> g_hold{false};
std::atomic<int> g_reads{0};

class Picture final : public testsupport::StubFileInfo {
public:
    Picture(std::string folder, std::string fileName, QByteArray png)
        : StubFileInfo(std::move(folder), std::move(fileName), png.size()), data(std::move(png))
    {
        deleted = true;
        mtime = 1000;
    }
    // Past its stored bytes (a record made larger than them) the file reads as 'v's.
    int ReadFile(void* buffer, int want, long long offset, int* got) override
    {
        ++g_reads;
        ++reads;
        while (g_hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const int n = static_cast<int>(std::max<long long>(0, std::min<long long>(want, size - offset)));
        const int stored = static_cast<int>(std::max<long long>(0, std::min<long long>(n, data.size() - offset)));
        if (stored > 0)
            std::memcpy(buffer, data.constData() + offset, static_cast<size_t>(stored));
        if (n > stored)
            std::memset(static_cast<char*>(buffer) + stored, 'v', static_cast<size_t>(n - stored));
        *got = n;
        return 0;
    }
    QByteArray data;
    int delayMs = 1;
    std::atomic<int> reads{0};
};

// The disk the records belong to: its release frees them, as the engine's does.
class RecordDisk final : public IDisk {
public:
    std::vector<std::unique_ptr<Picture>> records;
    fake::DiskInfo info;
    IDiskInfo* GetDiskInfo() override { return &info; }
    int GetPartitionCount() override { return 0; }
    IPartition* GetPartition(int) override { return nullptr; }
    int GetLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetScanParam(IScanParam** out) override
    {
        if (out)
            *out = nullptr;
        return TW_ERR_NO_SCAN_PARAM;
    }
    int GetScanData(ICallBack*) override { return 0; }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    bool IsDiskNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    void Release() override
    {
        if (beforeRelease)
            beforeRelease();
        records.clear();
    }
    std::function<void()> beforeRelease;
};

class HomeDuringSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        FennickImages::init();
        g_hold = false;
        ASSERT_TRUE(homeDir.isValid());
        ASSERT_TRUE(target.isValid());
        platform::SetConsoleHomeForTests(homeDir.path());
        SaveFolderCheck::Seams seams;
        seams.chooser = [this] { return target.path(); };
        seams.freeSpace = [](const QString&) { return quint64(1) << 40; };
        seams.fileSystemType = [](const QString&) { return QStringLiteral("ext4"); };
        seams.deviceOf = [](const QString&) { return QStringLiteral("disk99s1"); };
        // The target lies on a disk of its own, away from the scanned one.
        away = std::make_unique<flowtest::TargetAwayFromScan>(seams);
        SafeOutput::SetHandOverForTests([](const QString&) { return SafeOutput::HandedOver; });
        platform::app::SetUrlHandlerForTests([](const QUrl&) { return true; });
        window = std::make_unique<CFennick>();
        window->show();
        home = window->findChild<QPushButton*>(QStringLiteral("btnHome"));
        volume.param = &param;
        volume.info.eType = PARTITION_EXFAT;
        strcpy(volume.info.szFileSystem, "ExFAT");
    }
    void TearDown() override
    {
        g_hold = false;
        held.reset();
        flowtest::Settle();
        window.reset();
        CFennick::SetSaveWaitLimitForTests(0);
        gController->SetDisk(nullptr);
        away.reset();
        SafeOutput::SetHandOverForTests(nullptr);
        platform::app::SetUrlHandlerForTests(nullptr);
        platform::SetConsoleHomeForTests(QString());
    }

    // A scan of the volume that finds `count` pictures in one folder, ended and its end
    // message closed; every found file is ticked.
    void ScanPictures(int count)
    {
        const QByteArray png = testsupport::PngBytes(40, 30, QColor(200, 120, 40));
        std::vector<IFileInfo*> found;
        for (int i = 0; i < count; ++i) {
            disk.records.push_back(std::make_unique<Picture>("/DCIM", "IMG_" + std::to_string(10000 + i) + ".png", png));
            found.push_back(disk.records.back().get());
        }
        held = std::make_unique<flowtest::HeldScan>(&volume, found);
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 0, &volume));
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        ASSERT_EQ(window->GetCurrentView(), window->ResultView());
        ASSERT_TRUE(flowtest::HeldScan::Begun(window->ResultView()));
        boxes.Answer("close");
        ASSERT_TRUE(held->End());
        ASSERT_TRUE(flowtest::WaitFor([&] { return window->ResultView()->ScanFinished() && !boxes.seen.isEmpty(); }));
        held.reset();
        boxes.seen.clear();
        // The controller files the records: the trees hold them now, and the records go
        // with the disk, as the engine's do.
        gController->SetDisk(&disk);
        for (TREEVIEWTYPE* root : {&gController->m_stPathRoot, &gController->m_stFileTypeRoot})
            gController->SetOriginalDataStateRecursion(root, Qt::Checked);
    }
    // The folder of the path tree that holds the pictures.
    QString PictureFolder(int count) const
    {
        std::vector<const TREEVIEWTYPE*> stack{&gController->m_stPathRoot};
        while (!stack.empty()) {
            const TREEVIEWTYPE* node = stack.back();
            stack.pop_back();
            if (node->listChild.fileCount() == count)
                return node->strName;
            for (const TREEVIEWTYPE& child : node->listChild)
                if (child.bIsDir)
                    stack.push_back(&child);
        }
        return QString();
    }
    // Starts the result screen's save of the ticked files; `during` runs while it runs,
    // from the save dialog's loop, once `ready` holds.
    void SaveAnd(const std::function<bool()>& ready, const std::function<void()>& during)
    {
        QTimer poll;
        bool done = false;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done || !ready())
                return;
            done = true;
            poll.stop();
            during();
        });
        poll.start();
        window->ResultView()->SlotRecover();
        poll.stop();
        EXPECT_TRUE(done) << "the save ended before it could be interrupted";
    }
    // Files of the output, each with its size.
    QMap<QString, qint64> Output() const
    {
        QMap<QString, qint64> files;
        QDirIterator it(target.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files.insert(it.filePath(), it.fileInfo().size());
        }
        return files;
    }
    // A Recover click in the preview for a found file above the large-file size: the
    // file is saved on the copy thread under the progress dialog, a chunk every 200 ms.
    // `during` runs from that dialog's loop once two chunks have been read; the call
    // returns when the save has ended.
    void SaveLargeFromPreviewAnd(const std::function<void()>& during)
    {
        disk.records.push_back(std::make_unique<Picture>("/Movies", "long.mov", QByteArray()));
        Picture* clip = disk.records.back().get();
        clip->size = CMacPreviewObj::kLargeFileSize + 1;
        clip->delayMs = 200;
        CMacPreviewObj* preview = CMacPreviewObj::getInstance();
        preview->SetRecoverSencesAndSourcePartition(RECOVERY_SCENE_ALL_ROUND, &volume);
        preview->SetOriginFilePath(QStringLiteral("/Movies/long.mov"));
        preview->SetFileNameAndSize(QStringLiteral("long.mov"), clip->size);
        preview->SetBaseFileInfo(clip);
        QTimer poll;
        bool done = false;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done || clip->reads < 2)
                return;
            done = true;
            poll.stop();
            during();
        });
        poll.start();
        preview->RecoverOneFileByAddr(preview->CurrentFileToken());
        poll.stop();
        EXPECT_TRUE(done) << "the save ended before it could be interrupted";
    }
    bool AtHome() const { return window->GetCurrentView() == window->LocationView() && !window->SelectedPartition(); }
    bool SaveEndHandled() const
    {
        return window->ResultView()->RecoverWriter() == nullptr && !window->ResultView()->GetRecoverStatus();
    }

    QTemporaryDir homeDir;
    QTemporaryDir target;
    std::unique_ptr<flowtest::TargetAwayFromScan> away;
    std::unique_ptr<CFennick> window;
    QPushButton* home = nullptr;
    fake::Partition volume;
    fake::ScanParam param;
    RecordDisk disk;
    std::unique_ptr<flowtest::HeldScan> held;
    flowtest::BoxAnswerer boxes;
};

TEST_F(HomeDuringSave, HomeWhileThousandsOfFilesAreSavedAndThumbnailsLoadFreesNothingInUse)
{
    const int count = 3000;
    ASSERT_NO_FATAL_FAILURE(ScanPictures(count));
    const QByteArray png = disk.records.front()->data;
    ResultPage* screen = window->ResultView();
    const QString folder = PictureFolder(count);
    ASSERT_FALSE(folder.isEmpty());

    // The thumbnails of the folder load.
    screen->SlotChooseTypeShow(VIEW_PATH, folder);
    screen->SlotTileShow();
    ASSERT_TRUE(flowtest::WaitFor([] { return g_reads > 20; })) << "no thumbnail is read";

    // A preview copy of a large file is under way too, a chunk every 300 ms.
    disk.records.push_back(std::make_unique<Picture>("/Movies", "clip.heic", QByteArray(3 * 8388608, 'v')));
    Picture* clip = disk.records.back().get();
    clip->delayMs = 300;
    screen->SlotPreviewFileMac(clip);
    ASSERT_TRUE(screen->PreviewCopyRunning());

    // Home is pressed once the save is under way while a group of thumbnails loads.
    ItermIndexWorker* thumbnails = screen->GraphicViewTile()->Grid()->Manager()->Worker();
    const auto loading = [thumbnails] {
        const int state = thumbnails->GetQueueState();
        return state == ItermIndexWorker::Handed || state == ItermIndexWorker::Loading;
    };
    QSignalSpy ended(screen, &CScanResultView::SignalRecoverEnded);
    boxes.Answer("yes");
    SaveAnd([&] { return screen->RecoverWriter() != nullptr && screen->RecoverWriter()->GetSavedCount() >= 20 && loading(); },
            [&] {
                ASSERT_TRUE(screen->PreviewCopyRunning());
                home->click();
                EXPECT_TRUE(AtHome());
                EXPECT_FALSE(screen->PreviewCopyRunning());
            });
    EXPECT_EQ(boxes.seen, QStringList{"The scan result will not be saved if you exit now. Are you sure you want to exit?"});
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(disk.records.empty()) << "the disk was released";
    EXPECT_TRUE(gController->m_stPathRoot.listChild.isEmpty());

    // The save's end is handled as for any stopped save, without a box.
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 20000));
    EXPECT_TRUE(SaveEndHandled());
    flowtest::Settle(200);
    EXPECT_EQ(boxes.seen.size(), 1) << boxes.seen.join(" | ");
    const QMap<QString, qint64> saved = Output();
    EXPECT_GE(saved.size(), 20);
    EXPECT_LT(saved.size(), count) << "the save was stopped";
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        EXPECT_EQ(it.value(), png.size()) << "no partial file: " << it.key();
}

// A writer whose read does not return within the limit: Home keeps the data and the
// wait box, and goes on once the writer has ended.
TEST_F(HomeDuringSave, HomeFollowsTheEndOfASaveThatOutlastsTheLimit)
{
    const int count = 40;
    ASSERT_NO_FATAL_FAILURE(ScanPictures(count));
    ResultPage* screen = window->ResultView();
    CFennick::SetSaveWaitLimitForTests(300);
    QSignalSpy ended(screen, &CScanResultView::SignalRecoverEnded);
    boxes.Answer("yes");
    SaveAnd([&] { return screen->RecoverWriter() != nullptr && screen->RecoverWriter()->GetSavedCount() >= 5; },
            [&] {
                g_hold = true;
                const int reads = g_reads;
                ASSERT_TRUE(flowtest::WaitFor([&] { return g_reads > reads; }));
                home->click();
                EXPECT_FALSE(AtHome());
                EXPECT_TRUE(window->HomeWaitsForSave());
                EXPECT_EQ(disk.records.size(), static_cast<size_t>(count)) << "nothing was released";
                EXPECT_FALSE(gController->m_stPathRoot.listChild.isEmpty());
            });
    EXPECT_FALSE(AtHome());
    g_hold = false;
    ASSERT_TRUE(flowtest::WaitFor([&] { return AtHome(); }, 20000));
    EXPECT_FALSE(window->HomeWaitsForSave());
    EXPECT_TRUE(disk.records.empty());
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 20000));
    EXPECT_TRUE(SaveEndHandled());
    const QMap<QString, qint64> saved = Output();
    EXPECT_GE(saved.size(), 5);
    EXPECT_LT(saved.size(), count);
}

// The scanned disk leaves while a Recover click in the preview saves a large file: the
// copy is stopped and joined before the disk's records go, and the stopped save leaves
// nothing behind.
TEST_F(HomeDuringSave, TheScannedDiskLeavingEndsThePreviewsLargeFileSaveBeforeTheRelease)
{
    ASSERT_NO_FATAL_FAILURE(ScanPictures(3));
    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    CFennick::SetDeviceStaysCheckForTests([](const STPartitionInfo*) { return false; });
    bool copyAtRelease = true;
    disk.beforeRelease = [&] { copyAtRelease = preview->LargeFileSaveRunning(); };
    SaveLargeFromPreviewAnd([&] {
        ASSERT_TRUE(preview->LargeFileSaveRunning());
        boxes.Answer("ok");
        STDiskNotication gone{&volume, DISK_EVENT_REMOVED, DISK_OBJECT_PARTITION};
        CFennick::DiskChanged(&gone, window.get());
    });
    disk.beforeRelease = nullptr;
    CFennick::SetDeviceStaysCheckForTests(nullptr);
    EXPECT_FALSE(copyAtRelease) << "the disk was released while the copy still read from it";
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(disk.records.empty()) << "the disk was released";
    EXPECT_EQ(preview->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Stopped);
    EXPECT_EQ(boxes.seen.size(), 1) << boxes.seen.join(" | ").toStdString();
    EXPECT_TRUE(Output().isEmpty()) << "no partial file";
}

// Closing the program while that copy runs: the confirmed close returns only once the
// copy has ended.
TEST_F(HomeDuringSave, ClosingTheProgramEndsThePreviewsLargeFileSave)
{
    ASSERT_NO_FATAL_FAILURE(ScanPictures(3));
    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    SaveLargeFromPreviewAnd([&] {
        boxes.Answer("yes");
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(preview->LargeFileSaveRunning()) << "the close returned while the copy still ran";
    });
    EXPECT_EQ(preview->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Stopped);
    EXPECT_TRUE(Output().isEmpty()) << "no partial file";
}

}  // namespace
