// The main window's page flow from the location page through the later pages: the next step from the location
// page by selection kind, the access checks before a scan, the search result screen,
// and every way home with its confirmations.
#include "CFennick.h"
#include "CSearchWaitView.h"
#include "CTableViewList.h"
#include "FakeBurnManager.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#ifdef GLIMMET_TEST_VARIANT_DIR
#include "CMacPreviewObj.h"
#include "PreviewTestSupport.h"
#endif

#include <gtest/gtest.h>

#include "UserFolders.h"

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <unistd.h>

using flowtest::BoxAnswerer;
using flowtest::kNotSaved;

namespace {

const QString kCannotResume =
    QStringLiteral("Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?");

// A volume that the system's protection keeps from being read.
class ProtectedPartition final : public IPartition {
public:
    explicit ProtectedPartition(const char* device)
    {
        info = {};
        strncpy(info.szDeviceName, device, sizeof info.szDeviceName - 1);
    }
    STPartitionInfo info;
    STPartitionInfo* GetPartitionInfo() override { return &info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return true; }
    bool IsPartitionNeedCloseSIP() override { return true; }
    bool LoadDriver() override { return false; }
    int GetPasswordHint(char*, int) override { return 0; }
    bool CheckPartitionPassword(const char*) override { return false; }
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
    void Release() override {}
};

class PageFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        FennickImages::init();
        // The login user's home, with the desktop the page chooses first.
        ASSERT_TRUE(homeDir.isValid());
        desktop = homeDir.path() + QStringLiteral("/Desktop");
        ASSERT_TRUE(QDir().mkpath(desktop));
        platform::SetConsoleHomeForTests(homeDir.path());
        window = std::make_unique<CFennick>();
        window->show();
        home = window->findChild<QPushButton*>(QStringLiteral("btnHome"));
        ASSERT_NE(window->LocationView(), nullptr);
        volume.info.eType = PARTITION_EXFAT;
        strcpy(volume.info.szFileSystem, "ExFAT");
    }
    void TearDown() override
    {
        // A scan the test held open ends before its partition and window go.
        held.reset();
        // A disk image the flow began to open reports its end through the controller,
        // which outlives the window: that report belongs to this test's window, not to
        // the next test's.
        QThread* opening = gController->m_pScanVirDiskThread;
        EXPECT_TRUE(flowtest::WaitFor([&] { return opening == nullptr || opening->isFinished(); }));
        flowtest::Settle();
        window.reset();
        // The disks of a test go with it; the controller must not keep one.
        gController->SetDisk(nullptr);
        platform::SetConsoleHomeForTests(QString());
    }
    // A file or folder that exists in the test's home.
    QString Made(const QString& name, bool folder)
    {
        const QString path = homeDir.path() + QLatin1Char('/') + name;
        if (folder)
            EXPECT_TRUE(QDir().mkpath(path));
        else
            EXPECT_TRUE(QFile(path).open(QIODevice::WriteOnly));
        return path;
    }

    // Location page: choose and press Start.
    void Start(int kind, IPartition* partition, IDisk* disk = nullptr, const QString& folder = QString(),
               const QString& image = QString())
    {
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), kind, partition, disk, folder, image));
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
    }
    // A scan of the volume that runs until EndScan(); with `found`, it finds one file.
    void StartScan(bool found = false)
    {
        std::vector<IFileInfo*> files;
        if (found)
            files.push_back(&photo);
        held = std::make_unique<flowtest::HeldScan>(&volume, files);
        Start(0, &volume);
        ASSERT_EQ(window->GetCurrentView(), window->ResultView());
        ASSERT_TRUE(flowtest::HeldScan::Begun(window->ResultView()));
    }
    // Lets the held scan end; its end message is closed as it comes up.
    void EndScan()
    {
        const int before = boxes.seen.size();
        boxes.Answer("close");
        ASSERT_TRUE(held->End());
        EXPECT_TRUE(flowtest::WaitFor([&] { return boxes.seen.size() > before; }));
        const QString last = boxes.seen.value(boxes.seen.size() - 1);
        EXPECT_TRUE(last == QLatin1String("No files found!") || last == QLatin1String("Scan complete!") ||
                    last.startsWith(QLatin1String("Scan complete! | ")) ||
                    last == QLatin1String("Cannot find your lost files? Please enable Deep Scan and try again."))
            << last;
        EXPECT_TRUE(window->ResultView()->ScanFinished());
        held.reset();
    }
    // The result screen's widget of that name.
    template <class T = QWidget>
    T* ResultWidget(const char* name) const
    {
        return window->ResultView()->findChild<T*>(QLatin1String(name));
    }
    // Types into the result screen's search field and presses its search button.
    void Search(const QString& text)
    {
        auto* field = ResultWidget<QLineEdit>("lineEdit");
        ASSERT_TRUE(field->isEnabled());
        field->setText(text);
        ResultWidget<QPushButton>("pushButton_search")->click();
        flowtest::Settle();
        // The search page stays disabled behind its wait box until its search has ended.
        if (SearchResultPage* page = window->SearchView()) {
            ASSERT_TRUE(flowtest::WaitFor([page] { return page->isEnabled(); }));
        }
    }
    int ScanThreadStatus() const
    {
        return gController->m_pScanDataThread ? gController->m_pScanDataThread->GetScanStatus() : -1;
    }
    bool AtHome() const
    {
        return window->GetCurrentView() == window->LocationView() && window->GetRecoverySences() == 5 &&
               !window->SelectedPartition() && !window->SelectedDisk() && window->ImagePath().isEmpty();
    }

    QTemporaryDir homeDir;
    QString desktop;
    std::unique_ptr<CFennick> window;
    QPushButton* home = nullptr;
    fake::Partition volume;
    fake::ScanParam param;
    fake::File photo{"/DCIM", "holiday.jpg", 2048, false};
    std::unique_ptr<flowtest::HeldScan> held;
    BoxAnswerer boxes;
};

TEST_F(PageFlow, StartsHomeWithTheProductTitleAndFreshLists)
{
    EXPECT_TRUE(AtHome());
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(home->isEnabled());
    // The page is loaded for the all-round scene: the whole-disk section is shown, every
    // partition of the disk map has its card and the desktop is chosen.
    LocationPage* page = window->LocationView();
    auto* wholeDisks = page->findChild<QWidget*>(QStringLiteral("widget_FixedDisk"));
    ASSERT_NE(wholeDisks, nullptr);
    EXPECT_FALSE(wholeDisks->isHidden());
    const QStringList listed = flowtest::ListedDevices(page);
    int partitions = 0;
    for (const auto& list : gController->m_mapDiskPartitions)
        for (IPartition* partition : list)
            if (partition) {
                ++partitions;
                EXPECT_TRUE(listed.contains(QString::fromUtf8(partition->GetPartitionInfo()->szDeviceName)));
            }
    EXPECT_EQ(listed.size(), partitions) << listed.join(' ');
    EXPECT_EQ(page->GetSelectItem(), 0);
    EXPECT_EQ(page->GetSelectFolder(), desktop);
}

TEST_F(PageFlow, VolumeScanOpensTheResultScreenWithTheHomeButton)
{
    volume.param = &param;
    held = std::make_unique<flowtest::HeldScan>(&volume);
    Start(0, &volume, nullptr, desktop);
    ASSERT_EQ(window->GetCurrentView(), window->ResultView());
    EXPECT_EQ(window->SelectedPartition(), &volume);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->isEnabled());
    EXPECT_EQ(window->LocationView()->GetSelectFolder(), desktop);
    // The folder stays chosen for the all-round scene and the screen hands it to the
    // engine as it starts, with the all-round scan type.
    EXPECT_EQ(param.folders, std::vector<std::string>{desktop.toStdString()});
    EXPECT_EQ(param.scanType, 8);
    EXPECT_EQ(param.validity, 2);
    ASSERT_TRUE(flowtest::HeldScan::Begun(window->ResultView()));
    EXPECT_TRUE(ResultWidget<QPushButton>("pushButton_pause")->isVisible());
    EXPECT_EQ(ResultWidget<QPushButton>("pushButton_pause")->text(), "Pause");

    // A second scan resets the kept screen instead of making another.
    ResultPage* first = window->ResultView();
    EndScan();
    EXPECT_TRUE(ResultWidget("label_scanFinishText")->isVisible());
    EXPECT_FALSE(ResultWidget("pushButton_pause")->isVisible());
    boxes.Answer("yes");
    home->click();
    ASSERT_TRUE(AtHome());
    StartScan();
    EXPECT_EQ(window->ResultView(), first);
    EXPECT_FALSE(ResultWidget("label_scanFinishText")->isVisible());
    EXPECT_TRUE(ResultWidget("pushButton_pause")->isVisible());
    EXPECT_EQ(ResultWidget<QLabel>("label_findFileSize")->text(), "Found: 0 file(s)");
}

TEST_F(PageFlow, TrashByBinOrByTrashFolderScansWithoutPartitionInSceneOne)
{
    for (int kind : {4, 0}) {
        Start(kind, nullptr, nullptr, kind == 0 ? QStringLiteral("Trash") : desktop);
        ASSERT_EQ(window->GetCurrentView(), window->ResultView()) << kind;
        EXPECT_EQ(window->GetRecoverySences(), 1);
        EXPECT_TRUE(window->LocationView()->GetSelectFolder().isEmpty()) << "the trash scans no folder";
        EXPECT_TRUE(flowtest::WaitFor([] {
            return gController->m_pScanDataThread && gController->m_pScanDataThread->isFinished();
        }));
        flowtest::Settle();
        boxes.Answer("yes");
        home->click();
        ASSERT_TRUE(AtHome()) << kind;
    }
    EXPECT_EQ(boxes.unanswered, 0);
}

TEST_F(PageFlow, NoPartitionNeverReachesAScanStart)
{
    boxes.Answer("ok");
    Start(0, nullptr, nullptr, Made(QStringLiteral("unlisted"), true));
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); }));
    EXPECT_EQ(window->GetCurrentView(), window->LocationView());
    EXPECT_EQ(window->ResultView(), nullptr);
}

TEST_F(PageFlow, EncryptedVolumesAskForThePasscodeOrAreRefused)
{
    volume.info.bEncrypted = 1;
    // Another file system than APFS cannot be scanned.
    boxes.Answer("ok");
    Start(0, &volume);
    EXPECT_EQ(boxes.seen, QStringList{"Unable to scan, the disk is encrypted."});
    EXPECT_EQ(window->GetCurrentView(), window->LocationView());

    strcpy(volume.info.szFileSystem, "APFS");
    volume.password = "open sesame";
    // Works the passcode dialog whenever it waits for input: the next passcode to try,
    // or "close" for its title bar's close button.
    QStringList steps;
    QTimer typist;
    typist.setInterval(10);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        DecryptDialog* dialog = window->DecryptView();
        if (dialog == nullptr || !dialog->isVisible() || steps.isEmpty())
            return;
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_passcode"));
        if (field == nullptr || !field->isEnabled())
            return;
        const QString step = steps.takeFirst();
        if (step == QLatin1String("close")) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            return;
        }
        field->setText(step);
        dialog->findChild<QPushButton*>(QStringLiteral("btn_Decrypt"))->click();
    });
    typist.start();
    steps = QStringList{"wrong", "close"};
    Start(0, &volume);
    ASSERT_NE(window->DecryptView(), nullptr);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(window->DecryptView()->GetDecryptState());
    EXPECT_EQ(window->GetCurrentView(), window->LocationView()) << "a refused passcode keeps the page";

    steps = QStringList{"open sesame"};
    Start(0, &volume);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(window->DecryptView()->GetDecryptState());
    EXPECT_EQ(window->GetCurrentView(), window->ResultView());
}

TEST_F(PageFlow, HomeDuringAScanPausesAndNoResumes)
{
    StartScan();
    ResultPage* result = window->ResultView();
    // While the question is open the scan waits.
    int statusWhileAsked = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { statusWhileAsked = std::max(statusWhileAsked, ScanThreadStatus()); });
    watch.start(0);
    boxes.Answer("cancel");
    home->click();
    watch.stop();
    ASSERT_EQ(boxes.seen, QStringList{kCannotResume});
    EXPECT_EQ(statusWhileAsked, 1);
    EXPECT_EQ(ScanThreadStatus(), 0) << "No resumes the scan";
    EXPECT_FALSE(result->GetHomeClickedStatus());
    EXPECT_EQ(window->GetCurrentView(), result);

    // A scan the user had paused stays paused after No.
    ResultWidget<QPushButton>("pushButton_pause")->click();
    EXPECT_EQ(ResultWidget<QPushButton>("pushButton_pause")->text(), "Continue");
    boxes.Answer("close");
    home->click();
    EXPECT_EQ(ScanThreadStatus(), 1);
    EXPECT_TRUE(result->GetPauseScanStatus());
    EXPECT_EQ(ResultWidget<QPushButton>("pushButton_pause")->text(), "Continue");
    ResultWidget<QPushButton>("pushButton_pause")->click();
    EXPECT_EQ(ScanThreadStatus(), 0);
}

TEST_F(PageFlow, AConfirmedStopIsFinalWhenHomeIsAskedBeforeTheScanEnds)
{
    StartScan();
    ResultPage* result = window->ResultView();
    boxes.Answer("yes");
    ResultWidget<QPushButton>("pushButton_stop")->click();
    EXPECT_EQ(boxes.seen.last(),
              "Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?");
    EXPECT_EQ(ScanThreadStatus(), 2);
    EXPECT_EQ(ResultWidget<QLabel>("label_scanning")->text(), "Canceling, please wait...");
    EXPECT_FALSE(ResultWidget("pushButton_pause")->isEnabled());
    // Home before the engine's next report, and No: the stop stands.
    boxes.Answer("cancel");
    home->click();
    EXPECT_EQ(boxes.seen.last(), kCannotResume);
    EXPECT_EQ(ScanThreadStatus(), 2);
    EXPECT_TRUE(result->GetStopScanStatus());
    // The end follows with its message.
    EndScan();
}

TEST_F(PageFlow, HomeDuringAScanYesStopsAndReturnsOnlyWhenTheScanHasEnded)
{
    StartScan();
    ResultPage* result = window->ResultView();
    boxes.Answer("yes");
    home->click();
    EXPECT_EQ(ScanThreadStatus(), 2);
    EXPECT_TRUE(ResultWidget("label_gif")->isVisible()) << "the cancelling animation shows";
    EXPECT_EQ(window->GetCurrentView(), result) << "home only after the scan has ended";
    ASSERT_NE(window->WaitView(), nullptr);
    EXPECT_TRUE(window->WaitView()->isVisible());
    EXPECT_FALSE(home->isEnabled());

    ASSERT_TRUE(held->End());
    EXPECT_TRUE(flowtest::WaitFor([&] { return AtHome(); }));
    EXPECT_FALSE(window->WaitView()->isVisible());
    EXPECT_EQ(boxes.seen.size(), 1) << "no end-of-scan message on the way home";
}

TEST_F(PageFlow, HomeAfterTheScanAsksOnceAlsoFromTheSearchScreen)
{
    StartScan();
    EndScan();
    boxes.seen.clear();
    boxes.Answer("yes");
    home->click();
    EXPECT_EQ(boxes.seen, QStringList{kNotSaved});
    EXPECT_TRUE(AtHome());

    // The search screen asks; the result screen hidden behind it is not asked again.
    StartScan(true);
    EndScan();
    Search(QStringLiteral("holiday"));
    ASSERT_EQ(window->GetCurrentView(), window->SearchView());
    SearchResultPage* page = window->SearchView();
    EXPECT_EQ(page->GetScanViewType(), 0);
    EXPECT_EQ(page->GetScanDirName(), QStringLiteral("All Files"));
    EXPECT_TRUE(page->GetScanFinish());
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("lineEdit_search"))->text(), QStringLiteral("holiday"));
    EXPECT_TRUE(home->isEnabled()) << "the title bar is free again once the search has ended";
    boxes.seen.clear();
    boxes.Answer("cancel");
    home->click();
    EXPECT_EQ(boxes.seen, QStringList{kNotSaved});
    EXPECT_EQ(window->GetCurrentView(), window->SearchView());
    boxes.Answer("yes");
    home->click();
    EXPECT_EQ(boxes.seen.size(), 2);
    EXPECT_TRUE(AtHome());
}

TEST_F(PageFlow, SearchScreenReturnsAndFreezesTheTitleBarWhileSearching)
{
    volume.param = &param;
    StartScan(true);
    EndScan();
    // An empty search field opens nothing.
    Search(QString());
    EXPECT_EQ(window->SearchView(), nullptr);
    Search(QStringLiteral("x"));
    SearchResultPage* search = window->SearchView();
    ASSERT_NE(search, nullptr);
    emit search->SignalSearchFile(true);
    for (const char* name : {"btnClose", "btnMin", "btnHome"})
        EXPECT_FALSE(window->findChild<QWidget*>(name)->isEnabled()) << name;
    emit search->SignalSearchFile(false);
    for (const char* name : {"btnClose", "btnMin", "btnHome"})
        EXPECT_TRUE(window->findChild<QWidget*>(name)->isEnabled()) << name;
    // Its All-Round request reaches the result screen, which scans the volume again.
    const int runs = volume.scan.runs;
    param.scanType = -1;
    emit search->SignalAllRoundBeClicked(QStringLiteral("x"));
    EXPECT_TRUE(flowtest::WaitFor([&] { return volume.scan.runs > runs; }));
    EXPECT_EQ(param.scanType, 8);
    emit search->FileList()->SignalPreviewFile(nullptr);
    emit search->SignalClickedReturnBtn();
    EXPECT_EQ(window->GetCurrentView(), window->ResultView());
    EXPECT_FALSE(search->isVisible());
}

TEST_F(PageFlow, LostPartitionSearchHomeExitWaitsForTheControllersEnd)
{
    fake::Disk disk;
    auto search = std::make_unique<flowtest::HeldSearch>(&disk);
    Start(1, nullptr, &disk);
    ASSERT_EQ(window->GetCurrentView(), window->ProgressView());
    EXPECT_EQ(window->SelectedDisk(), &disk);

    // Cancel: the search goes on.
    boxes.Answer("cancel");
    home->click();
    EXPECT_EQ(window->GetCurrentView(), window->ProgressView());
    EXPECT_FALSE(window->LostSearchStopped());
    // Exit: the flag is set and the window waits for the controller's end report.
    boxes.Answer("yes");
    home->click();
    EXPECT_EQ(boxes.seen, (QStringList{kCannotResume, kCannotResume}));
    EXPECT_TRUE(window->LostSearchStopped());
    EXPECT_EQ(window->GetCurrentView(), window->ProgressView());
    EXPECT_TRUE(search->End());
    EXPECT_TRUE(AtHome());
    EXPECT_FALSE(window->LostSearchStopped());
    EXPECT_GE(disk.releases, 1) << "the searched disk is given back on the way home";
    search.reset();

    // A later search shows the list page normally.
    search = std::make_unique<flowtest::HeldSearch>(&disk);
    Start(1, nullptr, &disk);
    EXPECT_TRUE(search->End());
    ASSERT_EQ(window->GetCurrentView(), window->LostPartitionView());
    EXPECT_FALSE(window->LostPartitionView()->GetScanStatus());
    EXPECT_FALSE(window->LostPartitionView()->GetHomeClickedStatus()) << "a new visit forgets the earlier exit";
}

TEST_F(PageFlow, LostPartitionListLeadsToTheScanOrHome)
{
    fake::Disk disk;
    disk.info.name = "disk7";
    fake::Partition found;
    auto search = std::make_unique<flowtest::HeldSearch>(&disk);
    Start(1, nullptr, &disk);
    EXPECT_TRUE(search->End());
    search.reset();
    LostPartitionListPage* list = window->LostPartitionView();
    ASSERT_EQ(window->GetCurrentView(), list);
    // The disk's own partition is listed and chosen; Scan takes it to the result screen.
    gController->m_mapDiskPartitions.insert(&disk, {&found});
    list->LoadData();
    gController->m_mapDiskPartitions.clear();
    ASSERT_EQ(list->GetPartition(), &found);
    auto* next = list->findChild<QPushButton*>(QStringLiteral("pushButton_next"));
    ASSERT_TRUE(next->isEnabled());
    next->click();
    ASSERT_EQ(window->GetCurrentView(), window->ResultView());
    EXPECT_EQ(window->SelectedPartition(), &found);
    boxes.Answer("yes");
    home->click();
    ASSERT_TRUE(AtHome());

    // Home while the page's overall search runs: Exit stops it, home comes with its end.
    search = std::make_unique<flowtest::HeldSearch>(&disk);
    Start(1, nullptr, &disk);
    EXPECT_TRUE(search->End());
    search.reset();
    search = std::make_unique<flowtest::HeldSearch>(&disk);
    list->SlotOverall(QStringLiteral("Overall"));
    ASSERT_TRUE(list->GetScanStatus());
    boxes.Answer("yes");
    home->click();
    EXPECT_EQ(boxes.seen.last(), kCannotResume);
    EXPECT_EQ(window->GetCurrentView(), list);
    EXPECT_TRUE(search->End());
    EXPECT_TRUE(AtHome());
}

TEST_F(PageFlow, DiskImageWithoutPartitionsIsCarvedAndAnUnreadableOneGoesHome)
{
    const QString image = Made(QStringLiteral("camera.dmg"), false);
    fake::Manager engine;
    engine.images[image.toStdString()] = std::make_unique<fake::Disk>();
    IDiskManager* const saved = gController->m_pDiskManager;
    gController->m_pDiskManager = &engine;
    boxes.Answer("ok");
    Start(2, nullptr, nullptr, QString(), image);
    EXPECT_EQ(window->ImagePath(), image);
    // The list says that the image has no partitions and hands it to a deep scan.
    ASSERT_TRUE(flowtest::WaitFor([&] { return window->GetCurrentView() == window->ResultView(); }));
    EXPECT_EQ(boxes.seen, QStringList{"No partition found, a deep scan will be performed."});
    // The image disk itself is scanned by signature, shown as deep-scan results.
    fake::Disk* imageDisk = engine.images[image.toStdString()].get();
    EXPECT_TRUE(flowtest::WaitFor([&] { return imageDisk->scan.runs > 0; }));
    EXPECT_EQ(window->ResultView()->GetScanMode(), SCAN_MODE_DEEP);
    EXPECT_EQ(ResultWidget<QLineEdit>("lineEdit")->placeholderText(), "Enter File Name");
    EXPECT_FALSE(ResultWidget("widget_date")->isVisible());
    flowtest::Settle();
    boxes.Answer("yes");
    home->click();
    ASSERT_TRUE(AtHome());

    // An image the engine cannot open: the list says so and goes home without a question.
    boxes.seen.clear();
    engine.images.clear();
    Start(2, nullptr, nullptr, QString(), image);
    EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty() && AtHome(); }));
    EXPECT_EQ(boxes.seen, QStringList{"Failed to load the image file, the program will go back to Home."});
    EXPECT_TRUE(window->LocationView()->GetSelectImgPath().isEmpty()) << "the image is forgotten at home";
    QThread* opening = gController->m_pScanVirDiskThread;
    EXPECT_TRUE(flowtest::WaitFor([&] { return opening == nullptr || opening->isFinished(); }));
    gController->m_pDiskManager = saved;
}

TEST_F(PageFlow, BootMediaPageGuardsTheStickWhileItIsMade)
{
    FakeBurnManager manager;
    Start(3, nullptr);
    BootMediaPage* boot = window->BootMediaView();
    ASSERT_EQ(window->GetCurrentView(), boot);
    EXPECT_EQ(boot->HomeButton(), home);
    EXPECT_FALSE(home->isVisible()) << "the boot media page shows the product title";

    // The build's stage follows the builder's progress; going home asks while it runs.
    struct Case {
        int progress;  // -1: the stick is finished
        const char* answer;
        bool leaves;
    };
    const Case cases[] = {{30, "cancel", false}, {5, "cancel", false}, {5, "yes", true}, {-1, nullptr, true}};
    for (const Case& c : cases) {
        if (window->GetCurrentView() != boot)
            Start(3, nullptr);
        if (c.progress < 0)
            emit manager.SignalBrunSuccessToUI();
        else
            emit manager.SignalBrunProcessToUI(c.progress);
        boxes.seen.clear();
        if (c.answer)
            boxes.Answer(c.answer);
        emit boot->SignalShowBeforeWidget();
        EXPECT_EQ(AtHome(), c.leaves) << c.progress << c.answer;
        EXPECT_EQ(boxes.seen.size(), c.answer ? 1 : 0) << c.progress;
    }
    EXPECT_EQ(manager.calls.count("StopBuild(1)"), 1) << manager.calls.join(" | ").toStdString();
}

TEST_F(PageFlow, ProtectedVolumesLeadToTheNoPermissionPageOrAreSkippedInTheTrash)
{
    ProtectedPartition locked("disk7s1");
    Start(0, &locked);
    ASSERT_EQ(window->GetCurrentView(), window->NoPermissionView());
    EXPECT_EQ(window->ResultView(), nullptr);
    window->NoPermissionView()->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    ASSERT_TRUE(AtHome());

    // The trash of every volume: a protected one is skipped with a notice and the rest
    // is scanned; only when none is readable does the protection page come up.
    const auto saved = gController->m_mapDiskPartitions;
    fake::Disk disk;
    gController->m_mapDiskPartitions.clear();
    gController->m_mapDiskPartitions[&disk] = {&locked, &volume};
    boxes.Answer("ok");
    Start(4, nullptr);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].contains("disk7s1")) << boxes.seen[0].toStdString();
    ASSERT_EQ(window->GetCurrentView(), window->ResultView());
    EXPECT_TRUE(flowtest::WaitFor([] {
        return gController->m_pScanDataThread && gController->m_pScanDataThread->isFinished();
    }));
    flowtest::Settle();
    boxes.Answer("yes");
    home->click();
    ASSERT_TRUE(AtHome());

    gController->m_mapDiskPartitions.clear();
    gController->m_mapDiskPartitions[&disk] = {&locked};
    Start(4, nullptr);
    EXPECT_EQ(window->GetCurrentView(), window->NoPermissionView());
    gController->m_mapDiskPartitions = saved;
}

#ifdef GLIMMET_TEST_VARIANT_DIR
// The preview's Recover through the main window as a user goes: a scan, a preview, its
// Recover; Home; a new scan on the same screen, a preview, its Recover. The preview
// program started in the first round still runs in the second.
TEST_F(PageFlow, RecoverInThePreviewAnswersAfterHomeAndANewScan)
{
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    struct Restore {
        ~Restore()
        {
            CMacPreviewObj* driver = CMacPreviewObj::getInstance();
            driver->SetFolderChooserForTests(nullptr);
            driver->SetInteractiveFinishForTests(true);
            driver->ReleaseTempData();
            driver->SetBaseFileInfo(nullptr);
            driver->SetOriginFilePath(QString());
            platform::ClearConsoleUserForTests();
        }
    } restore;
    previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
    if (!bridge.Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString chosen = target.path();
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    driver->SetFolderChooserForTests([chosen] { return chosen; });
    driver->SetInteractiveFinishForTests(false);
    flowtest::TargetAwayFromScan away;
    volume.param = &param;

    // A deleted picture whose bytes the engine reads back.
    previewtest::FakeFileInfo found("/DCIM", "holiday.jpg", 2048);
    for (int round = 1; round <= 2; ++round) {
        held = std::make_unique<flowtest::HeldScan>(&volume, std::vector<IFileInfo*>{&found});
        ASSERT_NO_FATAL_FAILURE(Start(0, &volume));
        ASSERT_TRUE(flowtest::HeldScan::Begun(window->ResultView()));
        ASSERT_NO_FATAL_FAILURE(EndScan());
        window->ResultView()->SlotPreviewFileMac(&found);
        ASSERT_TRUE(previewtest::WaitFor([&] {
            const QMap<QString, QString> shown = previewtest::Shown(bridge.Bus());
            return shown.value("visible") == "1" && shown.value("origin") == "/DCIM/holiday.jpg";
        }, 60000)) << "round " << round;
        previewtest::Click(bridge.Bus(), "ClickRecover");
        EXPECT_TRUE(previewtest::WaitFor([&] {
            return QDir(chosen).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == round;
        }, 20000)) << "round " << round << ": Recover in the preview saved nothing; last result "
                   << static_cast<int>(driver->GetLastRecoverResult()) << " " << driver->GetLastFailure();
        boxes.Answer("yes");
        home->click();
        ASSERT_TRUE(flowtest::WaitFor([&] { return AtHome(); })) << "round " << round;
    }
}
#endif

}  // namespace
