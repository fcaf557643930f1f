// Shared by the main window's flow and hot-plug tests: answering the window's modal
// boxes as they come up, waiting with the GUI thread's events delivered, and choosing
// on the location page as a user does.
#ifndef FENNICK_TESTS_MAINWINDOW_FLOWTESTSUPPORT_H
#define FENNICK_TESTS_MAINWINDOW_FLOWTESTSUPPORT_H

#include "QtWait.h"
#include "TestSupport.h"
#include "CComDialog.h"
#include "CFennick.h"
#include "CSelectionCards.h"
#include "FakeEngine.h"
#include "KpMessageBox.h"
#include "LocationChoosers.h"
#include "MainWindowGlobals.h"
#include "SaveFolderCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QQueue>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Texts and lists of calls in failure messages.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(QStringLiteral(" | ")).toStdString(); }

namespace flowtest {

// Watches for the window's message boxes and notice dialogs and answers each with the
// next button of its queue ("yes", "no", "ok", "cancel", "close" for the title-bar close
// button). Every box seen is recorded by its text (the title line and text for a
// notice dialog). A box with no answer queued is closed from its title bar.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    void Answer(const QString& button) { m_answers.enqueue(button); }
    QStringList seen;
    int unanswered = 0;

private:
    static QString Plain(const QString& text)
    {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText().trimmed();
    }

    void Poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top == m_pressing)
                continue;
            QString text;
            QString button;
            if (auto* box = qobject_cast<KpMessageBox*>(top)) {
                auto* label = box->findChild<QLabel*>(QStringLiteral("label"));
                text = label ? label->text() : QString();
            } else if (auto* dialog = qobject_cast<CComDialog*>(top)) {
                auto* title = dialog->findChild<QLabel*>(QStringLiteral("label_title"));
                auto* body = dialog->findChild<QLabel*>(QStringLiteral("label_text"));
                text = Plain(title ? title->text() : QString()) + " | " + Plain(body ? body->text() : QString());
            } else {
                continue;
            }
            if (m_answers.isEmpty())
                ++unanswered;
            QString answer = m_answers.isEmpty() ? QStringLiteral("close") : m_answers.dequeue();
            static const QMap<QString, QString> kNames = {{"yes", "pushButton_yes"},   {"no", "pushButton_no"},
                                                          {"ok", "pushButton_ok"},     {"cancel", "pushButton_cancel"},
                                                          {"close", "btnClose"},       {"dialog-ok", "pushButton_OK"}};
            if (qobject_cast<CComDialog*>(top) && answer == QLatin1String("ok"))
                answer = QStringLiteral("dialog-ok");
            seen.append(qobject_cast<KpMessageBox*>(top) ? Plain(text) : text);
            // Return as a user types it: the box answers with the button it starts on.
            if (answer == QLatin1String("return")) {
                QPointer<QWidget> box = top;
                m_pressing = top;
                QTimer::singleShot(0, this, [this, box] {
                    m_pressing = nullptr;
                    if (box)
                        QTest::keyClick(box, Qt::Key_Return);
                });
                return;
            }
            // Pressed from an event of its own: a box that the press opens runs its loop
            // there, and this timer, no longer busy, can answer it too.
            if (QPointer<QPushButton> press = top->findChild<QPushButton*>(kNames.value(answer))) {
                m_pressing = top;
                QTimer::singleShot(0, this, [this, press] {
                    m_pressing = nullptr;
                    if (press)
                        press->click();
                });
            }
            return;
        }
    }

    QTimer m_timer;
    QQueue<QString> m_answers;
    QPointer<QWidget> m_pressing;   // the box whose press is on its way
};

using testsupport::WaitFor;

// The window's question when a scan's result would be lost.
inline const QString kNotSaved =
    QStringLiteral("The scan result will not be saved if you exit now. Are you sure you want to exit?");

using testsupport::Tool;

// Hands the window a disk notification as the engine's listener does.
inline void Report(void* object, ENDiskEventType event, ENDiskObjectType kind, void* context)
{
    STDiskNotication record{object, event, kind};
    CFennick::DiskChanged(&record, context);
}

// Delivers what is queued now (and what that queues in turn) for a short while.
inline void Settle(int milliseconds = 60)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// Stands in for the engine while a choice is made on the location page: it lists one
// whole disk and names the volume that any folder lies on.
class ChoiceEngine final : public IDiskManager {
public:
    IDisk* disk = nullptr;
    QByteArray volume;
    IDisk* GetDisk(int index) override { return index == 0 ? disk : nullptr; }
    int GetDiskCount() override { return disk != nullptr ? 1 : 0; }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int) override { return nullptr; }
    int GetPCLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetPCScanParam(IScanParam** out) override
    {
        if (out)
            *out = nullptr;
        return TW_ERR_NO_SCAN_PARAM;
    }
    int GetPCTrashData(ICallBack*) override { return 0; }
    IDisk* GetDiskImage(const char*, ICallBack*) override { return nullptr; }
    bool GetVolumeDevId(const char* path, void* buffer, int size) override
    {
        if (!path || !buffer || size <= 0)
            return false;
        memset(buffer, 0, static_cast<size_t>(size));
        memcpy(buffer, volume.constData(), std::min(static_cast<size_t>(volume.size()), static_cast<size_t>(size)));
        return !volume.isEmpty();
    }
    int Release() override { return 0; }
};

// The devices of the partition cards the location page lists.
inline QStringList ListedDevices(LocationPage* page)
{
    QStringList devices;
    for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>())
        if (card->GetPartition() != nullptr)
            devices.append(card->GetDriveLetter());
    return devices;
}

// Makes a choice on the location page the way a user does: a partition or whole-disk
// card, the trash card, the crashed-computer row, or a folder or image file through the
// page's choosers. Kinds are those of GetSelectItem; a folder with kind 0 is browsed to
// (it lies on `partition`, when one is given). While the choice is made the disk map
// holds only what is chosen; the window's map and engine are put back before it returns.
inline void Choose(CFennick* window, int kind, IPartition* partition, IDisk* disk = nullptr,
                   const QString& folder = QString(), const QString& image = QString())
{
    LocationPage* page = window->LocationView();
    ASSERT_NE(page, nullptr);
    static fake::Disk holder;
    ChoiceEngine engine;
    engine.disk = disk;
    if (partition != nullptr && partition->GetPartitionInfo() != nullptr) {
        const STPartitionInfo* info = partition->GetPartitionInfo();
        engine.volume = QByteArray(info->szDeviceName, static_cast<int>(strnlen(info->szDeviceName, sizeof info->szDeviceName)));
    }
    const auto savedMap = gController->m_mapDiskPartitions;
    IDiskManager* savedEngine = gController->m_pDiskManager;
    gController->m_mapDiskPartitions.clear();
    if (partition != nullptr)
        gController->m_mapDiskPartitions[&holder] = {partition};
    gController->m_pDiskManager = &engine;

    const auto chooseCard = [page, window](const std::function<bool(CDiskInfoWidget*)>& which, int cardKind) {
        page->LoadData(static_cast<ENRecoverySences>(window->GetRecoverySences()));
        for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>())
            if (which(card))
                page->SlotRadioButtonChange(card->GetDriveLetter(), cardKind);
    };
    switch (kind) {
    case 0:
        if (!folder.isEmpty()) {
            locationchoosers::SetFolderChooser(
                [folder](QWidget*, const QString&, const QString&, QFileDialog::Options) { return folder; });
            page->SlotBrowseLocation();
            locationchoosers::SetFolderChooser({});
        } else {
            chooseCard([partition](CDiskInfoWidget* card) { return partition && card->GetPartition() == partition; }, 1);
        }
        break;
    case 1:
        chooseCard([disk](CDiskInfoWidget* card) { return disk && card->GetDisk() == disk; }, 2);
        break;
    case 2:
        locationchoosers::SetFileChooser(
            [image](QWidget*, const QString&, const QString&, const QString&) { return image; });
        page->SlotBrowseVirtualDisk();
        locationchoosers::SetFileChooser({});
        break;
    case 3:
        page->SlotCrashComputerRadioButtonClicked();
        break;
    case 4:
        page->SlotRadioButtonChange(QStringLiteral("Bin"), 0);
        break;
    default:
        ADD_FAILURE() << "no such choice: " << kind;
    }
    gController->m_mapDiskPartitions = savedMap;
    gController->m_pDiskManager = savedEngine;

    EXPECT_EQ(page->GetSelectItem(), kind);
    if (kind == 0) {
        EXPECT_EQ(page->GetPartition(), partition);
        if (!folder.isEmpty()) {
            EXPECT_EQ(page->GetSelectFolder(), folder);
        }
    }
    if (kind == 1) {
        EXPECT_EQ(page->GetDisk(), disk);
    }
    if (kind == 2) {
        EXPECT_EQ(page->GetSelectImgPath(), image);
    }
}

// Runs the controller's lost-partition search of the window's chosen disk for real,
// on its thread, with the fake engine: while it lives the controller lists one disk
// (so that a search starts at all), and the chosen disk's search is held before its end
// report until Release(); the end then carries `result`. The destructor lets a held
// search end and waits for its thread before the disk and the engine go.
class HeldSearch {
public:
    explicit HeldSearch(fake::Disk* disk, int result = 0) : m_disk(disk)
    {
        static fake::Manager engine;
        engine.Reset();
        engine.AddDisk("disk7");
        m_saved = gController->m_pDiskManager;
        gController->m_pDiskManager = &engine;
        disk->lostSearch.steps = {{NOTIFY_SCAN_END, static_cast<unsigned long long>(result), 0, nullptr}};
        disk->lostSearch.beforeStep = [this](size_t) {
            while (!m_open)
                QThread::msleep(1);
        };
    }
    ~HeldSearch()
    {
        Release();
        QThread* thread = gController->m_pScanLostPartitionThread;
        if (thread != nullptr)
            thread->wait();
        QCoreApplication::processEvents();
        m_disk->lostSearch.beforeStep = nullptr;
        gController->m_pDiskManager = m_saved;
        gController->m_mapDiskPartitions.clear();
    }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;
    void Release() { m_open = true; }
    // Lets the search end and delivers its end report.
    bool End()
    {
        Release();
        QThread* thread = gController->m_pScanLostPartitionThread;
        const bool ended = WaitFor([thread] { return thread == nullptr || thread->isFinished(); });
        Settle();
        return ended;
    }

private:
    fake::Disk* m_disk;
    IDiskManager* m_saved = nullptr;
    std::atomic<bool> m_open{false};
};

// A file scan of a fake partition that the result screen runs for real through the
// controller's scan thread: the engine reports the begin at once and holds the end until
// End() (or the destructor); the files given are reported found before that.
class HeldScan {
public:
    explicit HeldScan(fake::Partition* partition, const std::vector<IFileInfo*>& found = {}, int result = 0)
        : m_partition(partition)
    {
        partition->scan.steps = {{NOTIFY_SCAN_BEGIN, 0, 0, nullptr}, {NOTIFY_PROGRESS, 1, 4, nullptr}};
        for (IFileInfo* file : found)
            partition->scan.steps.push_back({NOTIFY_FILE_FOUND, 0, 0, file});
        partition->scan.steps.push_back({NOTIFY_SCAN_END, static_cast<unsigned long long>(result), 0, nullptr});
        const size_t last = partition->scan.steps.size() - 1;
        partition->scan.beforeStep = [this, last](size_t step) {
            if (step < last)
                return;
            while (!m_open)
                QThread::msleep(1);
        };
    }
    ~HeldScan()
    {
        End();
        m_partition->scan.beforeStep = nullptr;
        m_partition->scan.steps.clear();
    }
    HeldScan(const HeldScan&) = delete;
    HeldScan& operator=(const HeldScan&) = delete;
    // The screen has heard the begin.
    static bool Begun(ResultPage* screen)
    {
        return WaitFor([screen] { return screen->GetScanStatus(); });
    }
    // Lets the scan end and delivers its end to the screen.
    bool End()
    {
        m_open = true;
        QThread* thread = gController->m_pScanDataThread;
        const bool ended = WaitFor([thread] { return thread == nullptr || thread->isFinished(); });
        Settle(150);
        return ended;
    }

private:
    fake::Partition* m_partition;
    std::atomic<bool> m_open{false};
};

// Presses the location page's Start button.
inline void PressStart(CFennick* window)
{
    auto* start = window->LocationView()->findChild<QPushButton*>(QStringLiteral("pushButton_next"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->isVisible() && start->isEnabled())
        << "Start pressed on a page not in view; the window shows "
        << (window->GetCurrentView() ? window->GetCurrentView()->objectName() : QStringLiteral("nothing"));
    start->click();
}

// The partition the real engine lists with the volume label `label`; null when none.
inline IPartition* ListedVolume(const char* label)
{
    for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it)
        for (IPartition* partition : it.value())
            if (partition && qstrcmp(partition->GetPartitionInfo()->szVolumeLabel, label) == 0)
                return partition;
    return nullptr;
}

// Waits until the volume labelled `label` (on the loop device `node`) is listed, chooses it
// on the location page, starts its scan as a user does and waits for the scan's end and
// its notice, which the answerer confirms.
inline void ScanListedVolume(CFennick* window, BoxAnswerer& boxes, const char* label, const std::string& node)
{
    IPartition* volume = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (volume = ListedVolume(label)) != nullptr; }, 20000)) << node;
    ASSERT_NO_FATAL_FAILURE(Choose(window, 0, volume));
    boxes.Answer("ok");
    ASSERT_NO_FATAL_FAILURE(PressStart(window));
    ASSERT_EQ(window->GetCurrentView(), window->ResultView());
    ASSERT_TRUE(WaitFor([&] { return window->ResultView()->ScanFinished(); }, 60000));
    ASSERT_TRUE(WaitFor([&] { return !boxes.seen.isEmpty(); }));
}

// For the life of the object, a save folder lies on a made-up disk of its own and a made-up
// scanned volume on another: the fake engine's volumes have no device to walk.
class TargetAwayFromScan {
public:
    explicit TargetAwayFromScan(SaveFolderCheck::Seams seams = {})
    {
        seams.folderExtents = [](const QString&) {
            platform::StorageExtents lies;
            lies.kind = platform::StorageExtents::OnDisks;
            lies.extents.push_back({99, 0, UINT64_MAX});
            return lies;
        };
        seams.mediaExtents = [](const QString&, std::vector<platform::DiskExtent>* extents) {
            extents->assign(1, {1, 0, UINT64_MAX});
            return true;
        };
        SaveFolderCheck::SetSeamsForTests(seams);
    }
    ~TargetAwayFromScan() { SaveFolderCheck::SetSeamsForTests({}); }
    TargetAwayFromScan(const TargetAwayFromScan&) = delete;
    TargetAwayFromScan& operator=(const TargetAwayFromScan&) = delete;
};

}  // namespace flowtest

#endif
