// The partition chooser with the real engine: a loop disk whose table lost one of its two
// entries lists the lost volume first, marked and chosen, and the listed one after it;
// the overall search asks before it stops, waits while asked, and then stops for good.
#include "QtWait.h"
#include "ScanSetupTestSupport.h"
#include "StagedEngineTestSupport.h"

#include "CController.h"
#include "CDiskView.h"
#include "CSelectLostPartitionView.h"
#include "CSelectionCards.h"
#include "KpMessageBox.h"
#include "MainWindowGlobals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::LoopDevice;

const long long kLostDiskBytes = 257LL * 1024 * 1024 + 3 * 512 * 1024;   // an odd size that names our disk

using testsupport::MustRun;

// A whole search of the loop disk may take a while on a busy machine.
bool WaitForEngine(const std::function<bool()>& done, int milliseconds = 120000)
{
    return testsupport::WaitFor(done, milliseconds);
}

IDisk* LostDisk(IDiskManager* manager)
{
    return DiskOfSize(manager, kLostDiskBytes);
}

// The cards of a list as shown: device names, lost ones marked "*", the checked one "[x]".
QStringList Cards(CSelectLostPartitionView& page, const char* area)
{
    QStringList shown;
    for (CDiskView* group : page.findChild<QWidget*>(QLatin1String(area))->findChildren<CDiskView*>())
        for (auto* cards : {group->GetListLostPartition(), group->GetListNormalPartition()})
            for (CPartitionDetailedInfo* card : *cards)
                shown << card->GetDriveLetter() + (cards == group->GetListLostPartition() ? "*" : "") +
                             (card->GetChecked() ? "[x]" : "");
    return shown;
}

class ChooserEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string reason = testsupport::LoopDevicesUnusableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        for (const char* tool : {"sfdisk", "mkfs.fat", "partx"})
            if (!testsupport::HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_cwd = std::make_unique<testsupport::ScopedChdir>(m_dir.path());   // the engine's log goes here
        const std::string image = m_dir.file("chooser.img");
        ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kLostDiskBytes), image}));
        ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", image},
                            "label: dos\nstart=2048, size=204800, type=c\nstart=206848, size=204800, type=c\n"));
        {
            LoopDevice loop(image);
            ASSERT_TRUE(loop.ok());
            ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "KEPT", loop.partition(1)}));
            ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "LOSTONE", loop.partition(2)}));
        }
        ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", "--delete", image, "2"}));
        m_loop = std::make_unique<LoopDevice>(image);
        ASSERT_TRUE(m_loop->ok());

        ASSERT_TRUE(m_engine.Start());
        controller = m_engine.controller;
        disk = LostDisk(controller->m_pDiskManager);
        ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
        controller->SetDisk(disk);
    }
    void TearDown() override
    {
        m_engine.Stop();
        m_loop.reset();
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::ScopedChdir> m_cwd;
    std::unique_ptr<LoopDevice> m_loop;
    StagedEngine m_engine;
    CController* controller = nullptr;
    IDisk* disk = nullptr;
};

TEST_F(ChooserEngine, TheLostVolumeComesFirstAndStopIsFinal)
{
    ASSERT_EQ(disk->GetPartitionCount(), 1) << "the table lists the kept volume only";
    const QString listed = QString::fromLatin1(disk->GetPartition(0)->GetPartitionInfo()->szDeviceName);
    controller->LoadLostPartitionDisk(false);
    ASSERT_TRUE(WaitForEngine([&] { return !controller->IsLostPartitionWorkPending(); }));
    ASSERT_FALSE(controller->LostPartitionSearchFailed());

    CSelectLostPartitionView page;
    page.show();
    page.InitData();
    page.LoadData();
    // The search's finds first, marked, the first one chosen; the listed volume last, and
    // only there: the search meets it too (its FAT ends short of its partition).
    const QStringList quick = Cards(page, "QuickScan");
    ASSERT_EQ(quick.size(), 2) << quick.join(' ').toStdString();
    EXPECT_TRUE(quick.first().endsWith("*[x]")) << quick.join(' ').toStdString();
    EXPECT_EQ(quick.last(), listed);
    QStringList lostLabels;
    for (CDiskView* group : page.findChildren<CDiskView*>())
        for (CPartitionDetailedInfo* card : *group->GetListLostPartition())
            lostLabels << QString::fromLatin1(card->GetPartition()->GetPartitionInfo()->szVolumeLabel).trimmed();
    EXPECT_EQ(lostLabels, QStringList{"LOSTONE"}) << lostLabels.join(' ').toStdString();
    ASSERT_NE(page.GetPartition(), nullptr);
    EXPECT_EQ(page.GetPartition()->GetPartitionInfo()->bFoundBySearch, 1);

    // The overall search: Stop asks, the search waits while asked, then stops for good.
    int whileAsked = -1;
    bool asked = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<KpMessageBox*>(top);
            if (box == nullptr || !box->isVisible() || asked)
                continue;
            asked = true;
            QThread::msleep(300);   // the search reaches its next report and waits there
            whileAsked = controller->m_pScanLostPartitionThread->GetScanStatus();
            box->findChild<QPushButton*>(QStringLiteral("pushButton_yes"))->click();
        }
    });
    answer.start();
    page.SlotOverall(QStringLiteral("Overall"));
    ASSERT_TRUE(page.GetScanStatus());
    page.findChild<QPushButton*>(QStringLiteral("pushButton_Stop"))->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(whileAsked, 1) << "paused while the question is open";
    ASSERT_TRUE(WaitForEngine([&] { return !page.GetScanStatus(); }));
    EXPECT_EQ(controller->m_pScanLostPartitionThread->GetScanStatus(), 2);
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("label_Overall"))->text().contains("PreVious"));
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("widget"))->isVisible());
}

}  // namespace
