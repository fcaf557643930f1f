// The folder pane on what the staged engine finds: a FAT32 volume made with mtools from
// a folder of files, scanned through the controller while the pane refreshes its trees
// as the result screen does (holding the controller's inserts around each refresh). No
// folder's count ever passes the number of files put below it, and once the scan has
// ended every count equals it; a model tester watches both trees all along.
#include "CController.h"
#include "CDirTreeView.h"
#include "CTreeModel.h"
#include "ControllerSupport.h"
#include "EngineVolumeSupport.h"
#include "StagedController.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using testsupport::RunQuiet;

namespace {

using controllertest::StagedController;

std::string FolderVolumeUnusable()
{
    return enginetest::LoopVolumeUnusable({"mkfs.fat", "mcopy", "find"});
}

// The number of files below each folder of the tree at `top` (its own path "" included),
// as `find FOLDER -type f | wc -l` counts them.
std::map<std::string, int> FilesBelow(const std::string& top)
{
    std::map<std::string, int> counts;
    const std::string listed = testsupport::Run({"find", top, "-type", "f"});
    size_t start = 0;
    for (size_t end; (end = listed.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string rel = listed.substr(start + top.size() + 1, end - start - top.size() - 1);
        ++counts[""];
        for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1))
            ++counts[rel.substr(0, slash)];
    }
    return counts;
}

// Every row of the model with its folder's name and shown count.
std::map<std::string, int> RowCounts(const CTreeModel& model)
{
    std::map<std::string, int> rows;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        for (int row = 0; row < model.rowCount(at); ++row) {
            const QModelIndex index = model.index(row, 0, at);
            const CTreeItem* item = model.itemFromIndex(index);
            EXPECT_TRUE(rows.emplace(item->Name().toStdString(), item->FileCount()).second)
                << "two rows for " << item->Name().toStdString();
            pending.push_back(index);
        }
    }
    return rows;
}

TEST(FolderEngine, TreeCountsOfAScannedFatVolumeGrowToTheFilesPutThere)
{
    const std::string why = FolderVolumeUnusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    testsupport::TempDir tmp;
    const std::string source = tmp.file("files");
    // Folders several levels deep, a wide one, files at the top and an empty folder.
    const std::map<std::string, int> planted = {
        {"", 3},        {"Alpha", 4},      {"Alpha/Beta", 2}, {"Alpha/Beta/Gamma", 5}, {"Alpha/Beta/Gamma/Delta", 1},
        {"Wide", 120},  {"Wide/Inner", 7}, {"Photos", 30},    {"Empty", 0},
    };
    for (const auto& folder : planted) {
        const std::string dir = folder.first.empty() ? source : source + "/" + folder.first;
        ASSERT_EQ(RunQuiet({"mkdir", "-p", dir}), 0);
        for (int i = 0; i < folder.second; ++i)
            testsupport::WriteFile(dir + "/file" + std::to_string(i) + (folder.first == "Photos" ? ".jpg" : ".txt"),
                                   std::string(100 + i, 'x'));
    }
    const std::map<std::string, int> expected = FilesBelow(source);
    ASSERT_EQ(expected.at(""), 172);

    const std::string image = tmp.file("fat32.img");
    const std::string label = "FT" + std::to_string(getpid() % 100000000);
    ASSERT_EQ(RunQuiet({"truncate", "-s", "40M", image}), 0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-F", "32", "-n", label, image}), 0);
    std::vector<std::string> copy = {"mcopy", "-s", "-i", image};
    for (const char* entry : {"Alpha", "Wide", "Photos", "Empty", "file0.txt", "file1.txt", "file2.txt"})
        copy.push_back(source + "/" + entry);
    copy.push_back("::/");
    ASSERT_EQ(RunQuiet(copy), 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    IPartition* volume = nullptr;
    enginetest::PrepareVolumeScan(c, label, loop.node(), volume);
    ASSERT_FALSE(HasFatalFailure());

    CDirTreeView pane;
    pane.SetController(&c);
    pane.InitModelData();
    QAbstractItemModelTester typeTester(pane.Model(VIEW_FILE_TYPE),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester pathTester(pane.Model(VIEW_PATH), QAbstractItemModelTester::FailureReportingMode::Fatal);

    const QString root = QString::fromStdString(label);
    // The folder of the original that a path-tree row stands for; false for another row.
    auto original = [&](const std::string& name, std::string& rel) {
        if (name == label) {
            rel.clear();
            return true;
        }
        if (name.rfind(label + "/", 0) != 0)
            return false;
        rel = name.substr(label.size() + 1);
        return true;
    };
    auto refresh = [&]() {
        c.SetStopUploadDataStatus(true);
        pane.UpdateTreeWidgetInfo(SCAN_MODE_NORMAL);
        c.SetStopUploadDataStatus(false);
        for (const auto& row : RowCounts(*pane.Model(VIEW_PATH))) {
            std::string rel;
            ASSERT_TRUE(original(row.first, rel)) << row.first;
            ASSERT_TRUE(expected.count(rel)) << "a row for " << row.first << ", which holds no files";
            EXPECT_LE(row.second, expected.at(rel)) << row.first;
        }
    };

    ASSERT_TRUE(c.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    int refreshes = 0;
    while (c.m_pScanDataThread && !c.m_pScanDataThread->isFinished()) {
        refresh();
        ASSERT_FALSE(HasFatalFailure());
        ++refreshes;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    controllertest::Finish(c.m_pScanDataThread);
    refresh();
    ASSERT_FALSE(HasFatalFailure());
    pane.ScanFinished(SCAN_MODE_NORMAL);
    ASSERT_EQ(c.m_stPathRoot.strName, root) << controllertest::Dump(c.m_stPathRoot);

    std::map<std::string, int> shown;
    for (const auto& row : RowCounts(*pane.Model(VIEW_PATH))) {
        std::string rel;
        ASSERT_TRUE(original(row.first, rel));
        shown[rel] = row.second;
    }
    EXPECT_EQ(shown, expected) << refreshes << " refreshes during the scan";
    const CTreeModel& types = *pane.Model(VIEW_FILE_TYPE);
    ASSERT_EQ(types.rowCount(), 1);
    EXPECT_EQ(types.itemFromIndex(types.index(0, 0))->Name(), "All Files");
    EXPECT_EQ(types.itemFromIndex(types.index(0, 0))->FileCount(), expected.at(""));
}

}  // namespace
