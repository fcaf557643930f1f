// The partition chooser over engine records made here: what the quick list admits and
// chooses, the overall search with its progress, late finds, failed end and Stop box.
#include "QtWait.h"
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CDiskView.h"
#include "CSelectLostPartitionView.h"
#include "CSelectionCards.h"
#include "KpMessageBox.h"
#include "MainWindowGlobals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <queue>

namespace {

using fakes::Partition;

bool WaitForChooser(const std::function<bool()>& done)
{
    return testsupport::WaitFor(done, 20000);
}

// A disk whose lost-partition search is played by the test on the search thread.
class ScriptedDisk : public fakes::Disk {
public:
    explicit ScriptedDisk(const std::string& name) : fakes::Disk(name, DISK_TYPE_SATA) {}
    int GetLostPartition(ENScanBlockSize, ICallBack* cb) override { return script ? script(cb) : 0; }
    std::function<int(ICallBack*)> script;
};

// An engine that lists its disks by number, so that the controller can start a search.
class Engine : public fakes::Manager {
public:
    IDisk* GetDisk(int index) override
    {
        if (index < 0 || index >= GetDiskCount())
            return nullptr;
        auto it = disks.begin();
        std::advance(it, index);
        return it->second;
    }
    int GetDiskCount() override { return static_cast<int>(disks.size()); }
};

// Acts on each message box of the page as it comes up, in order; records its text.
class BoxActions : public QObject {
public:
    BoxActions()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    void Then(std::function<void(KpMessageBox*)> action) { m_actions.push(std::move(action)); }
    static std::function<void(KpMessageBox*)> Press(const char* name)
    {
        return [name](KpMessageBox* box) { box->findChild<QPushButton*>(QLatin1String(name))->click(); };
    }
    QStringList seen;

private:
    void Poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<KpMessageBox*>(top);
            if (box == nullptr || !box->isVisible())
                continue;
            QTextDocument text;
            text.setHtml(box->findChild<QLabel*>(QStringLiteral("label"))->text());
            seen << text.toPlainText().trimmed();
            // A box nobody expected is closed from its title bar.
            auto action = m_actions.empty() ? Press("btnClose") : std::move(m_actions.front());
            if (!m_actions.empty())
                m_actions.pop();
            action(box);
            return;
        }
    }
    QTimer m_timer;
    std::queue<std::function<void(KpMessageBox*)>> m_actions;
};

class Chooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = gController;
        controller.m_pDiskManager = &engine;
        gController = &controller;
        engine.disks[1] = &disk1;
        engine.disks[10] = &disk10;
        controller.SetDisk(&disk1);
        page = std::make_unique<CSelectLostPartitionView>();
        page->show();
    }
    void TearDown() override
    {
        release = true;
        controller.ScanDataStop(SCAN_DATA_LOST_PARTITION);
        if (QThread* thread = controller.m_pScanLostPartitionThread)
            thread->wait();
        QCoreApplication::processEvents();
        page.reset();
        gController = m_saved;
    }

    // The cards of a list as shown: device names, lost ones marked with "*", the
    // checked one with "[x]".
    QStringList Cards(const char* area)
    {
        QStringList shown;
        auto* list = page->findChild<QWidget*>(QLatin1String(area));
        for (CDiskView* group : list->findChildren<CDiskView*>()) {
            for (auto* cards : {group->GetListLostPartition(), group->GetListNormalPartition()})
                for (CPartitionDetailedInfo* card : *cards)
                    shown << card->GetDriveLetter() +
                                 (cards == group->GetListLostPartition() ? QStringLiteral("*") : QString()) +
                                 (card->GetChecked() ? QStringLiteral("[x]") : QString());
        }
        return shown;
    }
    QPushButton* Next() { return page->findChild<QPushButton*>(QStringLiteral("pushButton_next")); }
    QString Link() { return page->findChild<QLabel*>(QStringLiteral("label_Overall"))->text(); }
    int Status() { return controller.m_pScanLostPartitionThread->GetScanStatus(); }

    // An overall search that reports progress until it is released or stopped.
    void HeldOverallSearch()
    {
        disk1.script = [this](ICallBack* cb) {
            while (!release) {
                if (cb->notify(NOTIFY_PROGRESS, 1, 2, nullptr) != 0) {
                    cb->notify(NOTIFY_SCAN_END, TW_ERR_STOPPED, 0, nullptr);
                    return static_cast<int>(TW_ERR_STOPPED);
                }
            }
            cb->notify(NOTIFY_SCAN_END, 0, 0, nullptr);
            return 0;
        };
        page->SlotOverall(QStringLiteral("Overall"));
    }

    CController controller;
    Engine engine;
    ScriptedDisk disk1{"disk1"};
    ScriptedDisk disk10{"disk10"};
    std::unique_ptr<CSelectLostPartitionView> page;
    std::atomic<bool> release{false};
    BoxActions boxes;

private:
    CController* m_saved = nullptr;
};

TEST_F(Chooser, QuickListShowsTheSearchedDiskOnlyWithTheFirstFindChosen)
{
    Partition foundB(1, "Partition1", "B", true), foundA(1, "Partition0", "A", true);
    Partition own2(1, "disk1s2"), own1(1, "disk1s1");
    // A disk whose name begins with the searched one's is another disk.
    Partition otherFound(10, "Partition0", "X", true), otherOwn(10, "disk10s1");
    // The disk's name is shown as written, never as markup.
    disk1.info.media = "<b>Fast</b> & Co";
    controller.m_vecFoundPartitions = {&otherFound, &foundB, &foundA};
    controller.m_mapDiskPartitions.insert(&disk1, {&own2, &own1});
    controller.m_mapDiskPartitions.insert(&disk10, {&otherOwn});
    page->InitData();
    page->LoadData();

    EXPECT_EQ(Cards("QuickScan"), QStringList({"Partition0*", "Partition1*[x]", "disk1s1", "disk1s2"}));
    EXPECT_EQ(page->GetPartition(), &foundB);
    EXPECT_TRUE(Next()->isEnabled());
    const QList<CDiskView*> groups = page->findChildren<CDiskView*>();
    ASSERT_EQ(groups.size(), 1);
    auto* header = groups.first()->findChild<QLabel*>(QStringLiteral("label_DiskName"));
    EXPECT_EQ(header->text(), "<b>Fast</b> & Co (4)");
    EXPECT_EQ(header->textFormat(), Qt::PlainText);

    // Without finds, the disk's first listed partition is chosen; with nothing, nothing.
    controller.m_vecFoundPartitions.clear();
    page->LoadData();
    EXPECT_EQ(Cards("QuickScan"), QStringList({"disk1s1", "disk1s2[x]"}));
    EXPECT_EQ(page->GetPartition(), &own2);
    controller.m_mapDiskPartitions.clear();
    page->LoadData();
    EXPECT_TRUE(Cards("QuickScan").isEmpty());
    EXPECT_EQ(page->GetPartition(), nullptr);
    EXPECT_FALSE(Next()->isEnabled());
}

// The quick search can meet a volume the table still lists (its file system ends short of
// its partition, so the sizes differ): it is shown once, as the disk's own, unmarked, and
// the choice goes to the first real find.
TEST_F(Chooser, AListedVolumeFoundAgainIsShownOnceAsListed)
{
    Partition kept(1, "disk1s1", "KEPT"), again(1, "Partition0", "KEPT", true), lost(1, "Partition1", "LOST", true);
    kept.GetPartitionInfo()->eType = again.GetPartitionInfo()->eType = lost.GetPartitionInfo()->eType = PARTITION_FAT32;
    const uint8_t serial[4] = {0x94, 0x95, 0x2d, 0xa7};
    std::memcpy(kept.GetPartitionInfo()->volumeUUID, serial, sizeof serial);
    again.GetPartitionInfo()->nVolumeSerial = 0x94952da7;
    again.GetPartitionInfo()->nSize = kept.GetPartitionInfo()->nSize - 25600;
    lost.GetPartitionInfo()->nVolumeSerial = 0x9496cde6;
    controller.m_vecFoundPartitions = {&again, &lost};
    controller.m_mapDiskPartitions.insert(&disk1, {&kept});
    page->InitData();
    page->LoadData();
    EXPECT_EQ(Cards("QuickScan"), QStringList({"Partition1*[x]", "disk1s1"}));
    EXPECT_EQ(page->GetPartition(), &lost);

    // Found again alone: only the listed card, and it is the choice.
    controller.m_vecFoundPartitions = {&again};
    page->LoadData();
    EXPECT_EQ(Cards("QuickScan"), QStringList({"disk1s1[x]"}));
    EXPECT_EQ(page->GetPartition(), &kept);
}

TEST_F(Chooser, DiskNamesCompareWhole)
{
    const struct {
        const char* listed;
        const char* searched;
        bool same;
    } cases[] = {{"disk1", "disk1", true}, {"disk10", "disk1", false}, {"disk1", "disk10", false},
                 {"disk1", "Disk1", false}, {"", "disk1", false}};
    for (const auto& c : cases) {
        fakes::Disk listed(c.listed, DISK_TYPE_SATA), searched(c.searched, DISK_TYPE_SATA);
        EXPECT_EQ(CSelectLostPartitionView::IsSameDiskName(&listed, &searched), c.same) << c.listed << " " << c.searched;
    }
}

TEST_F(Chooser, ProgressIsAWholePercentForAnyEngineNumbers)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const struct {
        qint64 done, total;
        int percent;
    } cases[] = {{1, 4, 25},          {0, 4, 0},           {4, 4, 100},         {5, 4, 100},
                 {7, 0, -1},          {max / 2, max, 49},  {max - 1, max, 99},  {max / 3, max, 33},
                 {1LL << 60, 1LL << 61, 50},
                 // Above 2^63 the engine's unsigned counts arrive as negative numbers.
                 {-2, -1, 99},        {max, -1, 49}};
    for (const auto& c : cases)
        EXPECT_EQ(CSelectLostPartitionView::ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST_F(Chooser, OverallSearchListsLateFindsAndSaysWhenTheDiskFailed)
{
    Partition own(1, "disk1s1"), late(1, "Partition0", "Late", true), early(1, "disk1s2");
    controller.m_mapDiskPartitions.insert(&disk1, {&own});
    page->LoadData();
    disk1.script = [&](ICallBack* cb) {
        cb->notify(NOTIFY_PARTITION_FOUND, 0, 0, &early);
        cb->notify(NOTIFY_PROGRESS, 1, 4, nullptr);
        cb->notify(NOTIFY_PARTITION_FOUND, 0, 0, &late);
        cb->notify(NOTIFY_SCAN_END, TW_ERR_DISK_READ, 0, nullptr);
        return static_cast<int>(TW_ERR_DISK_READ);
    };
    boxes.Then(BoxActions::Press("pushButton_ok"));
    page->SlotOverall(QStringLiteral("Overall"));
    EXPECT_TRUE(page->GetScanStatus());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("widget"))->isVisible()) << "link and Next hide";
    ASSERT_TRUE(WaitForChooser([&] { return !page->GetScanStatus() && !boxes.seen.isEmpty(); }));

    EXPECT_EQ(boxes.seen, QStringList{"The overall scan could not be finished because the disk could not be read. "
                                      "Only the partitions found until then are listed."});
    EXPECT_EQ(Cards("SlowScan"), QStringList({"Partition0*[x]", "disk1s2"}));
    EXPECT_EQ(page->GetPartition(), &late);
    EXPECT_TRUE(Next()->isEnabled());
    EXPECT_TRUE(Link().contains("PreVious"));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("widget_Scanning"))->isVisible());

    // Back to the quick list and its own choice; the kept result shows again unsearched.
    page->SlotOverall(QStringLiteral("PreVious"));
    EXPECT_EQ(page->GetPartition(), &own);
    page->SlotOverall(QStringLiteral("Overall"));
    EXPECT_FALSE(page->GetScanStatus());
    EXPECT_EQ(page->GetPartition(), &late);
    // A language change keeps the link that is shown.
    ScopedCatalogue german(QList<QPair<QString, QString>>{{"Previous Scan Result", "Vorheriges Scanergebnis"}});
    ASSERT_TRUE(german.ok());
    EXPECT_TRUE(Link().contains("Vorheriges Scanergebnis")) << Link().toStdString();
}

TEST_F(Chooser, StopAsksPausesAndStopsForGood)
{
    HeldOverallSearch();
    ASSERT_TRUE(WaitForChooser([&] { return page->findChild<QProgressBar*>()->value() == 50; }));
    auto* stop = page->findChild<QPushButton*>(QStringLiteral("pushButton_Stop"));

    // Cancel: paused while asking, then on again.
    int whileAsked = -1;
    boxes.Then([&](KpMessageBox* box) {
        whileAsked = Status();
        box->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
    });
    stop->click();
    EXPECT_EQ(whileAsked, SCAN_STATUS_PAUSE);
    EXPECT_EQ(Status(), SCAN_STATUS_RUN);

    // The window stops the search itself (its disk went away) and closes the box: the
    // box's earlier Cancel must not resume the search.
    boxes.Then([&](KpMessageBox*) {
        controller.ScanDataStop(SCAN_DATA_LOST_PARTITION);
        page->HideStopTipDlg();
    });
    stop->click();
    EXPECT_EQ(Status(), SCAN_STATUS_STOP);
    ASSERT_TRUE(WaitForChooser([&] { return !page->GetScanStatus(); }));
    EXPECT_EQ(boxes.seen.size(), 2) << "a stopped search is no failure";

    // A new search: Stop, then Stop ends it; a Stop after the end changes nothing.
    release = false;
    page->LoadData();
    HeldOverallSearch();
    ASSERT_TRUE(page->GetScanStatus());
    boxes.Then(BoxActions::Press("pushButton_yes"));
    stop->click();
    EXPECT_EQ(Status(), SCAN_STATUS_STOP);
    ASSERT_TRUE(WaitForChooser([&] { return !page->GetScanStatus(); }));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("widget"))->isVisible());
    EXPECT_TRUE(Link().contains("PreVious"));
}

// The search holds the report it was making while the question was open; once the user
// has stopped, neither that report nor a find after it changes the bar or the list.
TEST_F(Chooser, NothingMovesAfterTheUserStopped)
{
    Partition late(1, "Partition0", "Late", true);
    disk1.script = [&](ICallBack* cb) {
        cb->notify(NOTIFY_PROGRESS, 1, 4, nullptr);
        // Once the question is open (or already answered), the next report: held while
        // paused, then passed on whether the stop came before or after it.
        while (controller.m_pScanLostPartitionThread->GetScanStatus() == SCAN_STATUS_RUN && !release)
            QThread::msleep(1);
        if (cb->notify(NOTIFY_PROGRESS, 3, 4, nullptr) == 0)
            cb->notify(NOTIFY_PARTITION_FOUND, 0, 0, &late);
        cb->notify(NOTIFY_SCAN_END, TW_ERR_STOPPED, 0, nullptr);
        return static_cast<int>(TW_ERR_STOPPED);
    };
    page->SlotOverall(QStringLiteral("Overall"));
    auto* bar = page->findChild<QProgressBar*>();
    ASSERT_TRUE(WaitForChooser([&] { return bar->value() == 25; }));
    QList<int> afterStop;
    bool stopped = false;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (stopped)
            afterStop << value;
    });
    boxes.Then([&](KpMessageBox* box) {
        stopped = true;
        box->findChild<QPushButton*>(QStringLiteral("pushButton_yes"))->click();
    });
    page->findChild<QPushButton*>(QStringLiteral("pushButton_Stop"))->click();
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(WaitForChooser([&] { return !page->GetScanStatus(); }));
    EXPECT_EQ(afterStop, QList<int>{0}) << "only the end's reset";
    EXPECT_EQ(Cards("SlowScan"), QStringList());
    EXPECT_FALSE(Next()->isEnabled());
    EXPECT_TRUE(Link().contains("PreVious"));
}

TEST_F(Chooser, AStopAnsweredAfterTheEndStopsNothing)
{
    HeldOverallSearch();
    ASSERT_TRUE(page->GetScanStatus());
    auto* stop = page->findChild<QPushButton*>(QStringLiteral("pushButton_Stop"));
    // While the box is open the search ends; the user then answers Stop.
    boxes.Then([&](KpMessageBox* box) {
        page->SlotScanLostDataCallBack(NOTIFY_SCAN_END, 0, 0, nullptr);
        EXPECT_FALSE(box->isVisible()) << "the end closes the question";
        box->findChild<QPushButton*>(QStringLiteral("pushButton_yes"))->click();
    });
    stop->click();
    EXPECT_FALSE(page->GetScanStatus());
    EXPECT_NE(Status(), SCAN_STATUS_STOP);
    const int seen = boxes.seen.size();
    stop->click();
    EXPECT_EQ(boxes.seen.size(), seen) << "a Stop after the end asks nothing";
    EXPECT_NE(Status(), SCAN_STATUS_STOP);
}

}  // namespace
