// Saving with the staged engine: a FAT32 volume on a loop device is scanned through the
// main window, everything is ticked in the folder pane and saved with the real folder
// checks onto volumes mounted through FUSE: an NTFS one and an almost full exFAT one are
// refused with their boxes, an exFAT one takes the files byte for byte below the dated
// folder; then a search on the search page saves its ticked rows, needing room for them
// only, onto the almost full volume.
#include "CDirTreeView.h"
#include "CFennick.h"
#include "CScanResultView.h"
#include "CSearchResultView.h"
#include "CTableViewList.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "ListPaneTestSupport.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"
#include "SaveFolderCheck.h"
#include "ResultsTestTools.h"
#include "TestSupport.h"
#include "CTreeModel.h"
#include "UserFolders.h"

#include "../recovery/RecoverSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

using recovertest::FuseTarget;
using recovertest::ListTree;

namespace {

using resultstest::Tool;
using resultstest::kNoSpace;
using resultstest::kNtfs;
using resultstest::kDone;

unsigned long long FreeBytes(const std::string& folder)
{
    struct statvfs fs {};
    return statvfs(folder.c_str(), &fs) == 0 ? static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize : 0;
}

// Ticks every top row of the folder pane's current tree, as a user does with its box.
void TickTopRows(CDirTreeView* pane)
{
    const int type = pane->GetCurrentViewType();
    QTreeView* view = pane->TreeView(type);
    CTreeModel* model = pane->Model(type);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = view->visualRect(model->index(row, 0));
        ASSERT_TRUE(rect.isValid()) << row;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
        QCoreApplication::processEvents();
        EXPECT_EQ(model->data(model->index(row, 0)).toInt(), Qt::Checked) << row;
    }
}

// The files below a folder, by relative path, with their bytes.
std::map<std::string, std::string> FilesBelow(const QString& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& [path, data] : ListTree(folder.toStdString()))
        if (path.back() != '/')
            files[path] = data;
    return files;
}

struct PlantedFile {
    std::string folder;
    std::string name;
    std::string data;
};

TEST(ResultSaveEngine, TickedFilesAreSavedByteForByteOntoExfatAfterTheRefusalsAndFromTheSearchPage)
{
    // The engine, once loaded, and its listener stay for the life of the process.
    RUN_IN_OWN_PROCESS("FENNICK_RESULT_SAVE_ENGINE_RUN", "ResultSaveEngine.*");
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices and FUSE mounts";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat", "mcopy", "mmd", "mdel", "truncate", "dd", "mkfs.exfat",
                             "mount.exfat-fuse", "mkntfs", "ntfs-3g"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    CController::GetInitance()->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    FennickImages::init();
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder

    // The source: files in folders, one of many clusters, and a deleted one.
    const std::string image = dir.file("volume.img"), part = dir.file("fat.part");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", std::to_string(60 + getpid() % 50) + "M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", "SAVES", part}));
    const std::vector<PlantedFile> planted = {
        {"DCIM", "IMG_0001.JPG", testsupport::RandomBytes(3000, 1)},
        {"DCIM", "IMG_0002.JPG", testsupport::RandomBytes(4100, 2)},
        {"Docs/Big", "report.pdf", testsupport::RandomBytes(300000, 3)},
        {"", "readme.txt", "read me\n"},
    };
    const PlantedFile gone{"Docs", "gone.bin", testsupport::RandomBytes(5000, 4)};
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/DCIM", "::/Docs", "::/Docs/Big"}));
    for (const PlantedFile& f : planted) {
        testsupport::WriteFile(dir.file("plant"), f.data);
        ASSERT_NO_FATAL_FAILURE(
            Tool({"mcopy", "-i", part, dir.file("plant"), "::/" + (f.folder.empty() ? "" : f.folder + "/") + f.name}));
    }
    testsupport::WriteFile(dir.file("plant"), gone.data);
    ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, dir.file("plant"), "::/Docs/gone.bin"}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mdel", "-i", part, "::/Docs/gone.bin"}));
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    // The targets; the almost full one keeps room for the two pictures only.
    FuseTarget ntfs(dir, true, 16, "ntfs");
    ASSERT_TRUE(ntfs.ok) << "ntfs-3g target";
    FuseTarget full(dir, false, 16, "full");
    ASSERT_TRUE(full.ok) << "almost full exFAT target";
    FuseTarget roomy(dir, false, 64, "roomy");
    ASSERT_TRUE(roomy.ok) << "exFAT target";
    const unsigned long long keep = 100000;
    ASSERT_GT(FreeBytes(full.point), keep);
    testsupport::WriteFile(full.point + "/filler", std::string(FreeBytes(full.point) - keep, 'f'));
    sync();
    const unsigned long long fullFree = FreeBytes(full.point);
    ASSERT_LT(fullFree, 300000u) << "the filler leaves less room than the big file needs";
    ASSERT_GT(fullFree, 32768u);

    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    platform::SetConsoleHomeForTests(home.path());
    QStringList opened;
    platform::app::SetUrlHandlerForTests([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    // Only the folder dialog is replaced: space, type and device are the volumes' own.
    QStringList offered;
    SaveFolderCheck::Seams seams;
    seams.chooser = [&] { return offered.isEmpty() ? QString() : offered.takeFirst(); };
    SaveFolderCheck::SetSeamsForTests(seams);
    struct Restore {
        ~Restore()
        {
            SaveFolderCheck::SetSeamsForTests({});
            platform::app::SetUrlHandlerForTests(nullptr);
            platform::SetConsoleHomeForTests(QString());
        }
    } restore;

    flowtest::BoxAnswerer boxes;
    auto window = std::make_unique<CFennick>();
    ASSERT_TRUE(window->EngineLoaded());
    window->show();
    auto stick = std::make_unique<testsupport::LoopDevice>(image);
    ASSERT_TRUE(stick->ok());
    ASSERT_NO_FATAL_FAILURE(flowtest::ScanListedVolume(window.get(), boxes, "SAVES", stick->node()));
    CScanResultView* screen = window->ResultView();
    boxes.seen.clear();

    // Everything ticked in the folder pane's path tree.
    CDirTreeView* pane = screen->DirTreeView();
    QTest::mouseClick(pane->TreeViewButton(), Qt::LeftButton);
    ASSERT_EQ(pane->GetCurrentViewType(), VIEW_PATH);
    ASSERT_NO_FATAL_FAILURE(TickTopRows(pane));
    auto* recover = screen->findChild<QPushButton*>(QStringLiteral("pushButton_recover"));
    ASSERT_TRUE(flowtest::WaitFor([&] { return recover->isEnabled(); }));

    // The NTFS volume and the almost full one are refused in turn; the folder dialog
    // comes back each time and the roomy volume stands.
    const auto ntfsBefore = ListTree(ntfs.point), fullBefore = ListTree(full.point);
    offered = QStringList{QString::fromStdString(ntfs.point), QString::fromStdString(full.point),
                          QString::fromStdString(roomy.point)};
    boxes.Answer("ok");
    boxes.Answer("ok");
    boxes.Answer("ok");
    QSignalSpy ended(screen, &CScanResultView::SignalRecoverEnded);
    recover->click();
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 60000)) << boxes.seen.join('|');
    ASSERT_EQ(boxes.seen.size(), 3) << boxes.seen.join('|');
    EXPECT_EQ(boxes.seen[0], kNtfs);
    EXPECT_EQ(boxes.seen[1], kNoSpace);
    EXPECT_TRUE(boxes.seen[2].startsWith(kDone)) << boxes.seen[2];
    EXPECT_EQ(ListTree(ntfs.point), ntfsBefore) << "nothing written onto the refused NTFS volume";
    EXPECT_EQ(ListTree(full.point), fullBefore) << "nothing written onto the refused full volume";

    const QString made = screen->LastRecoverFolder();
    EXPECT_EQ(QFileInfo(made).path(), QString::fromStdString(roomy.point));
    EXPECT_TRUE(QRegularExpression("^Fennick \\d{4}-\\d\\d-\\d\\d at \\d\\d\\.\\d\\d\\.\\d\\d$")
                    .match(QFileInfo(made).fileName())
                    .hasMatch())
        << made;
    EXPECT_EQ(opened, QStringList{made});
    const auto saved = FilesBelow(made);
    for (const PlantedFile& f : planted) {
        const std::string path = "SAVES/" + (f.folder.empty() ? "" : f.folder + "/") + f.name;
        ASSERT_TRUE(saved.count(path)) << path;
        EXPECT_TRUE(saved.at(path) == f.data) << path << " differs";
    }
    // FAT keeps the deleted file's name without its first letter.
    int deleted = 0;
    for (const auto& [path, data] : saved)
        if (path.size() > 7 && path.compare(path.size() - 7, 7, "one.bin") == 0) {
            ++deleted;
            EXPECT_TRUE(data == gone.data) << path << " differs";
        }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(saved.size(), planted.size() + 1);

    // A search from the result screen; its two pictures are ticked on the search page
    // and fit the almost full volume, which the result screen's ticks do not.
    screen->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("img"));
    QTest::keyClick(screen->findChild<QLineEdit*>(QStringLiteral("lineEdit")), Qt::Key_Return);
    CSearchResultView* search = window->SearchView();
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(window->GetCurrentView(), search);
    CTableViewList& list = *search->FileList();
    ASSERT_TRUE(panetest::WaitLoaded(list));
    ASSERT_TRUE(flowtest::WaitFor([&] { return search->isEnabled() && list.GetCurrentTableRowCount() == 2; }, 60000))
        << panetest::Names(list).join('|');
    for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG"}) {
        const int row = panetest::RowOf(list, name);
        ASSERT_GE(row, 0) << name;
        panetest::ClickCheck(list, row);
    }
    auto* searchRecover = search->findChild<QPushButton*>(QStringLiteral("pushButton_recover"));
    ASSERT_TRUE(searchRecover->isEnabled());
    offered = QStringList{QString::fromStdString(full.point)};
    boxes.seen.clear();
    opened.clear();
    boxes.Answer("ok");
    searchRecover->click();
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 2; }, 60000)) << boxes.seen.join('|');
    ASSERT_EQ(boxes.seen.size(), 1) << boxes.seen.join('|');
    EXPECT_TRUE(boxes.seen[0].startsWith(kDone)) << boxes.seen[0];
    const QString searched = screen->LastRecoverFolder();
    EXPECT_EQ(QFileInfo(searched).path(), QString::fromStdString(full.point));
    EXPECT_EQ(opened, QStringList{searched});
    std::map<std::string, std::string> expected;
    for (const PlantedFile& f : planted)
        if (f.folder == "DCIM")
            expected["SAVES/DCIM/" + f.name] = f.data;
    EXPECT_TRUE(FilesBelow(searched) == expected) << "the two pictures, nothing else";

    window.reset();
    stick.reset();
}

}  // namespace
