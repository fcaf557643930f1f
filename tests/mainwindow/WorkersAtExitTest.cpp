// Leaving the program while a search runs: the confirmed close stops the worker threads
// and returns only when they have ended, so none outlives the window and the
// application object.
#include "CFennick.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>

namespace {

TEST(WorkersAtExit, ConfirmedCloseStopsAPausedSearchAndWaitsForIt)
{
    FennickImages::init();
    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    window->show();

    // A disk whose search reports progress slowly, so that it is paused while it runs.
    // The engine stays for the process: the controller's search thread keeps it.
    static fake::Manager engine;
    engine.Reset();
    fake::Disk* disk = engine.AddDisk("disk3");
    std::atomic<int> stepsSent{0};
    for (int i = 0; i < 400; ++i)
        disk->lostSearch.steps.push_back({NOTIFY_PROGRESS, static_cast<unsigned long long>(i), 400, nullptr});
    disk->lostSearch.beforeStep = [&](size_t) {
        ++stepsSent;
        QThread::msleep(10);
    };
    IDiskManager* before = gController->m_pDiskManager;
    gController->m_pDiskManager = &engine;
    gController->SetDisk(disk);
    gController->LoadLostPartitionDisk(false);
    QThread* search = gController->m_pScanLostPartitionThread;
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(flowtest::WaitFor([&] { return stepsSent > 0; }));
    gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, true);
    QThread::msleep(100);
    ASSERT_TRUE(search->isRunning());

    boxes.Answer("cancel");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(search->isRunning()) << "Cancel leaves the search alone";
    boxes.Answer("yes");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(search->isFinished()) << "the close returned while the search still ran";
    EXPECT_LT(stepsSent.load(), 400);
    EXPECT_EQ(boxes.seen, (QStringList{"Are you sure you want to exit the program?",
                                       "Are you sure you want to exit the program?"}));

    window.reset();
    QCoreApplication::processEvents();
    gController->m_pDiskManager = before;
    gController->SetDisk(nullptr);
    gController->m_mapDiskPartitions.clear();
    disk->lostSearch.beforeStep = nullptr;
}

}  // namespace
