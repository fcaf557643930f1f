// "Lost Location" on what the staged engine finds: an NTFS volume (ntfs-3g) whose deleted
// folder's record went to a new folder, so its deleted files have no known folder. The
// controller re-files them at the end of the scan while the panes refresh every 100 ms,
// and the organizing prompt's handler, as the result screen's, makes the panes let go of
// the branch. The nodes it held are still there when that handler runs (built with the
// address sanitizer, a read of a freed one stops the test), and afterwards the files are
// where the engine says they are.
#include "CController.h"
#include "CDirTreeView.h"
#include "CGrpaphicViewTile.h"
#include "CTableViewList.h"
#include "CTreeModel.h"
#include "ControllerSupport.h"
#include "EngineVolumeSupport.h"
#include "ListPaneTestSupport.h"
#include "QtWait.h"
#include "StagedController.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <vector>

namespace {

using controllertest::StagedController;

const QString kLost = QStringLiteral("Lost Location");

struct Held {
    const TREEVIEWTYPE* node;
    IFileInfo* record;   // null for a folder
    QString name;        // a folder's path, a file's name
};

// Every node below the "Lost Location" folder of the path tree.
std::vector<Held> LostBranch(const TREEVIEWTYPE& root)
{
    std::vector<Held> nodes;
    const TREEVIEWTYPE* lost = nullptr;
    for (const TREEVIEWTYPE& child : root.listChild)
        if (child.strName == kLost)
            lost = &child;
    if (!lost)
        return nodes;
    std::vector<const TREEVIEWTYPE*> pending{lost};
    while (!pending.empty()) {
        const TREEVIEWTYPE* node = pending.back();
        pending.pop_back();
        for (const TREEVIEWTYPE& child : node->listChild) {
            nodes.push_back({&child, child.pFileInfo,
                             child.pFileInfo ? QString::fromUtf8(child.pFileInfo->GetFileNameA()) : child.strName});
            pending.push_back(&child);
        }
    }
    return nodes;
}

TEST(LostLocationEngine, RefilingWaitsUntilThePanesHaveLetGoOfTheBranch)
{
    std::string why = enginetest::LoopVolumeUnusable({"mkntfs", "ntfs-3g"});
    if (why.empty())
        why = testsupport::FuseUnusableReason();
    if (!why.empty())
        GTEST_SKIP() << why;
    testsupport::TempDir tmp;
    const std::string image = tmp.file("ntfs.img");
    const std::string point = tmp.file("mnt");
    const std::string label = "LL" + std::to_string(getpid() % 100000000);
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "24M", image}), 0);
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", label, image}), 0);
    const int lostFiles = 12;
    {
        testsupport::ScopedMount mount({"ntfs-3g", image, point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_TRUE(testsupport::MustRun({"mkdir", "-p", point + "/Gone/Sub", point + "/Keep"}));
        for (int i = 0; i < lostFiles - 1; ++i)
            testsupport::WriteFile(point + "/Gone/p" + std::to_string(i) + ".jpg",
                                   testsupport::RandomBytes(2000 + static_cast<size_t>(i), static_cast<unsigned>(i)));
        testsupport::WriteFile(point + "/Gone/Sub/deep.txt", testsupport::RandomBytes(5000, 99));
        testsupport::WriteFile(point + "/Keep/k.txt", "keep");
    }
    {
        testsupport::ScopedMount mount({"ntfs-3g", image, point}, point);
        ASSERT_TRUE(mount.ok());
        ASSERT_TRUE(testsupport::MustRun({"rm", "-rf", point + "/Gone"}));
        ASSERT_TRUE(testsupport::MustRun({"mkdir", point + "/Reuse"}));   // takes the folder's record
    }
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    StagedController staged;   // re-filing without the fixed waits: the prompt is all there is
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    IPartition* volume = nullptr;
    enginetest::PrepareVolumeScan(c, label, loop.node(), volume);
    ASSERT_FALSE(HasFatalFailure());
    panetest::RegisterPaneTypes();

    CDirTreeView folders;
    folders.SetController(&c);
    folders.InitModelData();
    CTableViewList list(nullptr, false);
    list.SetController(&c);
    list.resize(900, 400);
    list.show();
    CGrpaphicViewTile tiles;
    tiles.SetController(&c);
    tiles.resize(900, 600);
    tiles.show();

    // What the panes hold when the controller announces the re-filing, read on the scan
    // thread as it announces; and whether each node is still intact once the GUI thread
    // takes the announcement.
    std::vector<Held> held;
    int intactAtPrompt = -1;
    bool listShowsLost = false;
    QObject::connect(
        &c, &CController::SignalOrganizeCatalogPromptDialog, &c,
        [&]() {
            TreeReadWriteLock::ReadLocker lock(c.TreeLock());
            held = LostBranch(c.m_stPathRoot);
        },
        Qt::DirectConnection);
    QObject context;
    QObject::connect(&c, &CController::SignalOrganizeCatalogPromptDialog, &context, [&]() {
        intactAtPrompt = 0;
        for (const Held& h : held)
            intactAtPrompt += h.node->pFileInfo == h.record && (h.record || h.node->strName == h.name) ? 1 : 0;
        // As the result screen: the folder pane drops its "Lost Location" row; a list or a
        // grid that shows that branch is emptied.
        folders.ClearLostLocationDir();
        if (listShowsLost) {
            list.InitModel();
            tiles.ResetTrees();
        }
    });

    auto refresh = [&]() {
        c.SetStopUploadDataStatus(true);
        folders.UpdateTreeWidgetInfo(SCAN_MODE_NORMAL);
        bool lostShown = false;
        {
            TreeReadWriteLock::ReadLocker lock(c.TreeLock());
            lostShown = !LostBranch(c.m_stPathRoot).empty();
        }
        c.SetStopUploadDataStatus(false);
        if (lostShown && !listShowsLost && intactAtPrompt < 0) {
            listShowsLost = true;
            list.LoadListData(VIEW_PATH, kLost, false);
            tiles.CurrentDirShow(VIEW_PATH, kLost, false);
        }
    };
    ASSERT_TRUE(c.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    QElapsedTimer since;
    since.start();
    while (c.m_pScanDataThread && !c.m_pScanDataThread->isFinished()) {
        if (since.elapsed() >= 100) {
            refresh();
            since.restart();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    controllertest::Finish(c.m_pScanDataThread);
    QCoreApplication::processEvents();
    refresh();
    folders.ScanFinished(SCAN_MODE_NORMAL);

    ASSERT_EQ(held.size(), static_cast<size_t>(lostFiles + 1)) << "the files and the folder \"Sub\"";
    EXPECT_EQ(intactAtPrompt, lostFiles + 1);
    // Re-filed: the engine still knows no folder for them, so they are back under
    // "Lost Location" (the deleted subfolder with its name).
    std::set<QString> names;
    {
        TreeReadWriteLock::ReadLocker lock(c.TreeLock());
        for (const Held& h : LostBranch(c.m_stPathRoot))
            if (h.record)
                names.insert(h.name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(lostFiles)) << controllertest::Dump(c.m_stPathRoot);
    EXPECT_TRUE(names.count(QStringLiteral("deep.txt")));
    // The panes show the new branch: the list of "Lost Location" loads with every file.
    list.InitModel();
    list.LoadListData(VIEW_PATH, kLost, true);
    ASSERT_TRUE(panetest::WaitLoaded(list));
    EXPECT_EQ(panetest::Names(list).size(), lostFiles) << "the pictures and the folder \"Sub\"";
}

}  // namespace
