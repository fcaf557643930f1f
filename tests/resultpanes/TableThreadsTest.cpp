// The loader and the sort thread restarted again and again while a scan on the stand-in
// engine files nodes into the controller's trees: every round stops the loader and starts
// it anew, and replaces the model, whose sort thread goes (while it may still sort) and
// starts with the next one. Each model stays consistent for a model checker at every
// step, and once the scan is over a last load lists exactly what the tree holds. Run in a
// thread-sanitizer build, the test shows the hand-overs between the threads.
#include "CController.h"
#include "ControllerSupport.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <chrono>
#include <memory>
#include <thread>

using namespace tabletest;

namespace {

TEST(TableThreads, QuickRestartsWhileAScanFillsTheTrees)
{
    CController controller;
    controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
    ASSERT_TRUE(controller.Init());
    fake::Manager* engine = controllertest::FakeEngine();
    ASSERT_NE(engine, nullptr);
    engine->Reset();
    CController::SetRefileSecondForTests(0);
    fake::Partition* volume = engine->AddDisk("disk9")->AddPartition("VOL");
    volume->scan.steps = {{NOTIFY_SCAN_BEGIN, 0, 0, reinterpret_cast<void*>(0x10)}};
    const char* suffixes[] = {".jpg", ".txt", ".mp3", ".img", ".zip"};
    for (int i = 0; i < 6000; ++i) {
        const std::string folder = "VOL/d" + std::to_string(i % 13) + "/e" + std::to_string(i % 5);
        volume->scan.steps.push_back({NOTIFY_FILE_FOUND, 0, 0,
                                      engine->MakeFile(folder, "f" + std::to_string(i) + suffixes[i % 5], i % 7 - 1,
                                                       false)});
    }
    volume->scan.steps.push_back({NOTIFY_SCAN_END, 0, 0, nullptr});
    volume->scan.beforeStep = [](size_t i) {
        if (i % 100 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
    };
    ASSERT_TRUE(controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));

    CTableDataLoadThread loader;
    loader.SetController(&controller);
    std::unique_ptr<CustomStandardItemModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<TREEVIEWTYPE*> found;
    const TREEVIEWTYPE* roots[] = {&controller.m_stPathRoot, &controller.m_stFileTypeRoot};
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(loader.StopLoad());
        tester.reset();
        model = std::make_unique<CustomStandardItemModel>();   // the last one goes while it may sort
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        found.clear();
        const bool search = round % 3 == 0;
        loader.SetSearchFilter(search ? QStringLiteral("F1") : QString(), STFilterDate(),
                               const_cast<TREEVIEWTYPE*>(roots[round % 2]));
        loader.SetListDataAndModel(&found, model.get(), search ? LOAD_SEARCH : LOAD_DIR_SHOW, round % 2 ? 0 : 1);
        loader.start();
        if (round % 2)
            loader.WaitLoad();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        model->sort(round % 7, round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(loader.StopLoad());
    controllertest::Finish(controller.m_pScanDataThread);

    // The scan is over: a last load lists the path tree's top folder as it stands. The
    // trees are read as the views read them, under the read side of the tree lock.
    const TREEVIEWTYPE* top = nullptr;
    {
        TreeReadWriteLock::ReadLocker lock(controller.TreeLock());
        top = controller.m_stPathRoot.listChild.value(0);
        for (int i = 0; top && i < controller.m_stPathRoot.listChild.size(); ++i)
            if (controller.m_stPathRoot.listChild[i].nFileCount > 0)
                top = controller.m_stPathRoot.listChild.value(i);
    }
    ASSERT_NE(top, nullptr);
    RunLoad(loader, *model, LOAD_DIR_SHOW, 1, const_cast<TREEVIEWTYPE*>(top));
    int expected = 0;
    {
        TreeReadWriteLock::ReadLocker lock(controller.TreeLock());
        for (const TREEVIEWTYPE& child : top->listChild)
            expected += child.IsFileNode() || child.nFileCount > 0;
    }
    EXPECT_EQ(model->rowCount(), expected) << controllertest::Dump(*top);
    tester.reset();
    model.reset();
    controller.CleanScanData();
    CController::SetRefileSecondForTests(1000);
    engine->Reset();
}

} // namespace
