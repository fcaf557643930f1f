// The folder pane over made-up result trees held by a controller of the test's own,
// driven as a user does: clicks on rows and check boxes, the two buttons, and the result
// screen's calls (refreshes, the end of a scan, the re-filing of "Lost Location", ticks
// and folders coming from the right-hand panes). Its painter alone: where a press ticks,
// how wide rows are, what a row says and what its tool tip shows. The folder check row.
#include "CDirTreeCheckBox.h"
#include "CDirTreeDelegate.h"
#include "CDirTreeView.h"
#include "CTreeModel.h"
#include "ListPaneTestSupport.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSemaphore>
#include <QTreeWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// Sets up small result trees in a controller, shows a real pane over them, and compares signals,
// rows and node states after simulated clicks. Trees supplies the nodes and FolderPane the window,
// two signal spies and the clicking helpers. Tests also edit the nodes directly, and the pane
// picks up new folders and counts at its next refresh. Signals pile up in the spies until
// TakeListed or TakeChanged drains them, so a test drains what its setup sent before it asserts on
// a step. Rows have to be filled, shown and expanded before a press can reach them.
Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace {

using Sent = QList<QPair<int, QString>>;
using Changes = QList<std::tuple<int, int, QString>>;

// Two trees in one controller: the type tree ends up with three files, the path tree with three as
// well. "Video" and "Lost Location" stay without files on purpose, because tests check that an
// empty folder gets no row.
struct Trees : panetest::MadeTree {
    // This initializer can use the inherited controller because the MadeTree base is built before
    // the members.
    TREEVIEWTYPE* type = controller.GetRoot(VIEW_FILE_TYPE);
    TREEVIEWTYPE* photo;
    TREEVIEWTYPE* jpg;
    TREEVIEWTYPE* document;
    TREEVIEWTYPE* pdf;
    TREEVIEWTYPE* lost;
    TREEVIEWTYPE* dcim;
    TREEVIEWTYPE* sub;
    TREEVIEWTYPE* docs;
    TREEVIEWTYPE* dcimFile;

    // The member pointers are kept while later siblings are appended to the same listChild, which
    // holds its nodes by value, so the fixture relies on appending leaving earlier nodes where
    // they are.
    Trees() : MadeTree(QStringLiteral("Vol"))
    {
        type->strName = QStringLiteral("All Files");
        type->bIsDir = true;
        photo = Folder(type, "Photo");
        Folder(type, "Video");
        document = Folder(type, "Document");
        jpg = Folder(photo, "Photo/JPG");
        File(jpg, "a.jpg", 10);
        File(jpg, "b.jpg", 10);
        pdf = Folder(document, "Document/PDF");
        File(pdf, "c.pdf", 10);

        // Made before the other folders, so it is the root's first row once it holds a file; the
        // re-filing test starts from that position and expects it last afterwards.
        lost = Folder(root, "Lost Location");
        dcim = Folder(root, "Vol/DCIM");
        docs = Folder(root, "Vol/Docs");
        sub = Folder(dcim, "Vol/DCIM/Sub");
        File(sub, "deep.bin", 1);
        // Gives "Vol/DCIM" one file beside its one subfolder, so ticking the subfolder alone
        // leaves the folder partly ticked.
        dcimFile = File(dcim, "img.jpg", 1);
        File(docs, "notes.txt", 1);
    }
};

// Member order matters here: type registration, then trees, then the pane, then the spies on its
// signals.
struct FolderPane {
    // Before the spies, which need the check state's type.
    struct Registered {
        Registered() { panetest::RegisterPaneTypes(); }
    } registered;
    // Declared ahead of the pane so that it outlives it on destruction; the pane works on this
    // object's controller.
    Trees trees;
    CDirTreeView pane;
    // Carries the view type and the folder name whose contents the right-hand side should list.
    QSignalSpy listed{&pane, &CDirTreeView::SignalLoadCurrentDirData};
    // Carries the new check state, the view type and the folder name.
    QSignalSpy changed{&pane, &CDirTreeView::SignalLeftCheckBoxChange};

    // The controller is handed over before the models are set up, and the window is shown and
    // waited for, since visibility checks and clicks at row positions need a window on screen.
    FolderPane()
    {
        pane.SetController(&trees.controller);
        pane.InitModelData();
        pane.resize(300, 600);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    void Refresh() { pane.UpdateTreeWidgetInfo(SCAN_MODE_NORMAL); }
    // Refreshing comes first because ScanFinished on a tree without rows lists nothing and leaves
    // the painter in its scanning state. Both trees are then expanded so nested rows get a
    // rectangle to press. The end of the scan itself sends a listing, which stays in the spy until
    // drained.
    void ScanEnded()
    {
        Refresh();
        pane.ScanFinished(SCAN_MODE_NORMAL);
        for (int type : {VIEW_FILE_TYPE, VIEW_PATH})
            pane.TreeView(type)->expandAll();
        QCoreApplication::processEvents();
    }
    // Clearing the spy makes each call return just what was sent since the call before, in sending
    // order.
    Sent TakeListed()
    {
        Sent out;
        for (const QList<QVariant>& args : listed)
            out << qMakePair(args.at(0).toInt(), args.at(1).toString());
        listed.clear();
        return out;
    }
    // The check state is stored as its number, 0 unchecked, 1 partly and 2 checked, so {2, 1,
    // "Vol"} reads as "Vol" checked in the path tree.
    Changes TakeChanged()
    {
        Changes out;
        for (const QList<QVariant>& args : changed)
            out << std::make_tuple(args.at(0).value<Qt::CheckState>(), args.at(1).toInt(), args.at(2).toString());
        changed.clear();
        return out;
    }
    // The row of the folder in the tree of that view type.
    QModelIndex Row(int type, const QString& name) const
    {
        CTreeModel* model = pane.Model(type);
        QList<QModelIndex> pending{QModelIndex()};
        while (!pending.isEmpty()) {
            // Taking from the front searches level by level. Names are compared whole, and nested
            // folders carry their path in the name, so "Photo" does not match "Photo/JPG".
            const QModelIndex at = pending.takeFirst();
            for (int row = 0; row < model->rowCount(at); ++row) {
                const QModelIndex index = model->index(row, 0, at);
                if (model->itemFromIndex(index)->Name() == name)
                    return index;
                pending << index;
            }
        }
        // An invalid index means no such row; tests use it to show that a folder is absent.
        return QModelIndex();
    }
    // Asks the model without naming a role and reads the answer as the number of a Qt::CheckState.
    int State(int type, const QString& name) const { return pane.Model(type)->data(Row(type, name)).toInt(); }
    // Clicks `dx` pixels from the left edge of the row at half its height. visualRect answers in
    // viewport coordinates, hence the click goes to the viewport and not to the view.
    void Press(int type, const QString& name, int dx)
    {
        QTreeView* view = pane.TreeView(type);
        const QRect rect = view->visualRect(Row(type, name));
        // A missing row, or one under a collapsed parent, has no valid rectangle. The assertion
        // leaves this helper only; the calling test goes on.
        ASSERT_TRUE(rect.isValid()) << name.toStdString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + dx, rect.center().y()));
        QCoreApplication::processEvents();
    }
    // At 60 pixels the press lands well right of the check box, which reacts from 1 to 15.
    void Click(int type, const QString& name) { Press(type, name, 60); }
    // At 8 pixels the press lands in the middle of the check box.
    void Tick(int type, const QString& name) { Press(type, name, 8); }
};

TEST(FolderPane, RefreshesFillTheTreesAndTheEndOfTheScanListsTheTopFolder)
{
    FolderPane p;
    EXPECT_FALSE(p.pane.FileViewButton()->isEnabled());
    EXPECT_TRUE(p.pane.TreeViewButton()->isEnabled());
    EXPECT_TRUE(p.pane.TreeView(VIEW_FILE_TYPE)->isVisible());
    EXPECT_FALSE(p.pane.TreeView(VIEW_PATH)->isVisible());
    EXPECT_FALSE(p.pane.TreeView(VIEW_DEEP_SCAN)->isVisible());
    // Attached while the models are still empty, so the row insertions of the first refresh are
    // checked too; in Fatal mode a broken model aborts the run.
    QAbstractItemModelTester typeTester(p.pane.Model(VIEW_FILE_TYPE),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester pathTester(p.pane.Model(VIEW_PATH),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    p.Refresh();
    EXPECT_TRUE(p.TakeListed().isEmpty()) << "no folder is current yet";
    EXPECT_TRUE(p.Row(VIEW_FILE_TYPE, "Photo/JPG").isValid());
    EXPECT_FALSE(p.Row(VIEW_FILE_TYPE, "Video").isValid()) << "an empty category gets no row";
    EXPECT_FALSE(p.Row(VIEW_PATH, "Lost Location").isValid());
    EXPECT_TRUE(p.pane.TreeView(VIEW_FILE_TYPE)->isExpanded(p.Row(VIEW_FILE_TYPE, "All Files")));

    // During the scan a press on a box chooses the folder and ticks nothing.
    p.Tick(VIEW_FILE_TYPE, "Photo");
    EXPECT_EQ(p.State(VIEW_FILE_TYPE, "Photo"), Qt::Unchecked);
    EXPECT_EQ(p.trees.photo->nCheckState, 0);
    EXPECT_EQ(p.TakeListed(), (Sent{{0, "Photo"}}));
    EXPECT_TRUE(p.TakeChanged().isEmpty());

    // Each refresh sends the current folder again, so new files show on the right.
    p.trees.File(p.trees.jpg, "c.jpg", 3);
    p.Refresh();
    EXPECT_EQ(p.TakeListed(), (Sent{{0, "Photo"}}));
    // "Photo/JPG" started with two files and got one more, so 3 is the number of files; the 10, 10
    // and 3 passed to File do not enter it.
    EXPECT_EQ(p.pane.Model(VIEW_FILE_TYPE)->itemFromIndex(p.Row(VIEW_FILE_TYPE, "Photo/JPG"))->FileCount(), 3);

    p.pane.ScanFinished(SCAN_MODE_NORMAL);
    // The folder chosen during the scan stays current, so the end lists "Photo" again and does not
    // fall back to the top row.
    EXPECT_EQ(p.TakeListed(), (Sent{{0, "Photo"}}));
    EXPECT_FALSE(p.pane.Delegate(VIEW_FILE_TYPE)->IsScanning());
}

TEST(FolderPane, AScanEndingWithoutAClickListsTheTopRowAndAnEmptyTreeNothing)
{
    {
        FolderPane p;
        p.Refresh();
        p.pane.ScanFinished(SCAN_MODE_NORMAL);
        EXPECT_EQ(p.TakeListed(), (Sent{{0, "All Files"}}));
        EXPECT_EQ(p.pane.TreeView(VIEW_FILE_TYPE)->currentIndex(), p.Row(VIEW_FILE_TYPE, "All Files"));
    }
    FolderPane empty;
    // Emptying the list by hand leaves the count as it was, so the count is reset too. The
    // fixture's pointers into this tree dangle from here on.
    empty.trees.type->listChild.clear();
    empty.trees.type->nFileCount = 0;
    empty.Refresh();
    empty.pane.ScanFinished(SCAN_MODE_NORMAL);
    EXPECT_TRUE(empty.TakeListed().isEmpty());
    // With no row to make current, ScanFinished leaves the painter scanning.
    EXPECT_TRUE(empty.pane.Delegate(VIEW_FILE_TYPE)->IsScanning());
}

TEST(FolderPane, ClicksAndButtonsSendTheFolderOnce)
{
    FolderPane p;
    p.ScanEnded();
    // Drops the listing of "All Files" that ScanEnded caused, so that the next check sees the
    // clicks alone.
    p.TakeListed();
    p.Click(VIEW_FILE_TYPE, "Photo/JPG");
    p.Click(VIEW_FILE_TYPE, "Photo/JPG");
    EXPECT_EQ(p.TakeListed(), (Sent{{0, "Photo/JPG"}})) << "the same row again sends nothing";

    QTest::mouseClick(p.pane.TreeViewButton(), Qt::LeftButton);
    // Switching trees makes the other tree's top row current and lists it once.
    EXPECT_EQ(p.TakeListed(), (Sent{{1, "Vol"}}));
    EXPECT_EQ(p.pane.GetCurrentViewType(), 1);
    EXPECT_FALSE(p.pane.TreeViewButton()->isEnabled());
    EXPECT_TRUE(p.pane.TreeView(VIEW_PATH)->isVisible());
    EXPECT_FALSE(p.pane.TreeView(VIEW_FILE_TYPE)->isVisible());
    // Back to the type tree: its top row, not the folder that was current there.
    QTest::mouseClick(p.pane.FileViewButton(), Qt::LeftButton);
    EXPECT_EQ(p.TakeListed(), (Sent{{0, "All Files"}}));

    p.pane.InitRawView();
    EXPECT_EQ(p.pane.GetCurrentViewType(), 2);
    EXPECT_FALSE(p.pane.FileViewButton()->isVisible());
    p.pane.ShowTreeView();
    EXPECT_EQ(p.pane.GetCurrentViewType(), 0);
    // Covers both calls above: neither entering the raw view nor leaving it sends a folder.
    EXPECT_TRUE(p.TakeListed().isEmpty());
}

// Ticking a row with "Vol/DCIM" listed on the right: the right-hand panes hear of the
// listed folder itself or of its direct child that changed.
TEST(FolderPane, TicksReportTheListedFolderOrItsChangedChild)
{
    // Ticking the listed folder's ancestor "Vol" gives two reports, the listed folder first and
    // then the ticked one. "Vol/Docs" lies outside the listed folder and is reported under its own
    // name.
    const struct {
        const char* ticked;
        Changes expected;
    } cases[] = {
        {"Vol/DCIM", {{2, 1, "Vol/DCIM"}}},
        {"Vol/DCIM/Sub", {{2, 1, "Vol/DCIM/Sub"}}},
        {"Vol", {{2, 1, "Vol/DCIM"}, {2, 1, "Vol"}}},
        {"Vol/Docs", {{2, 1, "Vol/Docs"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        // A fresh pane for each case keeps one case's ticks from changing the starting states of
        // the next.
        FolderPane p;
        p.ScanEnded();
        QTest::mouseClick(p.pane.TreeViewButton(), Qt::LeftButton);
        p.pane.TreeView(VIEW_PATH)->expandAll();
        p.Click(VIEW_PATH, "Vol/DCIM");
        // Only the last entry counts, because the spy still holds "All Files" from the end of the
        // scan and "Vol" from the button.
        ASSERT_EQ(p.TakeListed().last(), qMakePair(1, QString("Vol/DCIM")));
        p.Tick(VIEW_PATH, c.ticked);
        EXPECT_EQ(p.TakeChanged(), c.expected);
        EXPECT_EQ(p.State(VIEW_PATH, c.ticked), Qt::Checked);
        EXPECT_TRUE(p.TakeListed().isEmpty()) << "a tick chooses no folder";
    }
}

TEST(FolderPane, TicksFollowTheRuleInNodesAndRows)
{
    FolderPane p;
    p.ScanEnded();
    QTest::mouseClick(p.pane.TreeViewButton(), Qt::LeftButton);
    p.pane.TreeView(VIEW_PATH)->expandAll();
    // The folder's only other child, a file, is ticked already.
    p.trees.dcimFile->nCheckState = Qt::Checked;
    // Both children of "Vol/DCIM" are now ticked, so it becomes checked itself, while the unticked
    // "Vol/Docs" keeps "Vol" at partly checked.
    p.Tick(VIEW_PATH, "Vol/DCIM/Sub");
    EXPECT_EQ(p.trees.sub->nCheckState, Qt::Checked);
    EXPECT_EQ(p.trees.sub->listChild.at(0).nCheckState, Qt::Checked) << "the files below take the tick";
    EXPECT_EQ(p.trees.dcim->nCheckState, Qt::Checked);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/DCIM"), Qt::Checked);
    EXPECT_EQ(p.trees.root->nCheckState, Qt::PartiallyChecked);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol"), Qt::PartiallyChecked);

    // Unticks the subfolder; the file beside it keeps its tick, so "Vol/DCIM" drops to partly
    // checked and not to unchecked.
    p.Tick(VIEW_PATH, "Vol/DCIM/Sub");
    EXPECT_EQ(p.trees.dcim->nCheckState, Qt::PartiallyChecked);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/DCIM"), Qt::PartiallyChecked);

    // A partly ticked row unticks, and everything below it with it.
    p.Tick(VIEW_PATH, "Vol/DCIM");
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/DCIM"), Qt::Unchecked);
    EXPECT_EQ(p.trees.dcimFile->nCheckState, Qt::Unchecked);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol"), Qt::Unchecked);

    // From unchecked, a tick at the top reaches the rows at both levels below.
    p.Tick(VIEW_PATH, "Vol");
    for (const char* row : {"Vol", "Vol/DCIM", "Vol/DCIM/Sub", "Vol/Docs"})
        EXPECT_EQ(p.State(VIEW_PATH, row), Qt::Checked) << row;
}

TEST(FolderPane, TicksFromTheRightHandPanesFindTheirRows)
{
    FolderPane p;
    p.ScanEnded();
    // Ancestor states are put into the nodes first, because the call below copies them to the rows
    // and does not work them out. The row of the named folder takes the state passed in, though
    // its node here is still unchecked.
    p.trees.dcim->nCheckState = Qt::PartiallyChecked;
    p.trees.root->nCheckState = Qt::PartiallyChecked;
    p.pane.SynchronizeRightCheckboxState(VIEW_PATH, Qt::Checked, "Vol/DCIM/Sub", p.trees.sub);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/DCIM/Sub"), Qt::Checked);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/DCIM"), Qt::PartiallyChecked) << "ancestors take their node's state";
    EXPECT_EQ(p.State(VIEW_PATH, "Vol"), Qt::PartiallyChecked);
    // Without a node the rows still follow: the named row and the one below it take the passed
    // state.
    p.pane.SynchronizeRightCheckboxState(VIEW_FILE_TYPE, Qt::Checked, "Photo", nullptr);
    EXPECT_EQ(p.State(VIEW_FILE_TYPE, "Photo"), Qt::Checked);
    EXPECT_EQ(p.State(VIEW_FILE_TYPE, "Photo/JPG"), Qt::Checked);
    // Names that match no row, or only a prefix not ended by "/", change nothing.
    p.pane.SynchronizeRightCheckboxState(VIEW_PATH, Qt::Checked, "Vol/Doc", nullptr);
    p.pane.SynchronizeRightCheckboxState(VIEW_PATH, Qt::Checked, "Vol/Docs/x", nullptr);
    p.pane.SynchronizeRightCheckboxState(7, Qt::Checked, "Vol/Docs", nullptr);
    EXPECT_EQ(p.State(VIEW_PATH, "Vol/Docs"), Qt::Unchecked);

    // A lost file's folder is looked for below the first top-level row.
    p.trees.File(p.trees.Folder(p.trees.lost, "Lost Location/x"), "y", 1);
    p.Refresh();
    p.pane.SynchronizeRightCheckboxState(VIEW_PATH, Qt::Checked, "Lost Location/x", nullptr);
    EXPECT_EQ(p.State(VIEW_PATH, "Lost Location/x"), Qt::Checked);
}

TEST(FolderPane, TheRefilingOfLostLocationStopsRefreshesAndBringsItsRowBackLast)
{
    FolderPane p;
    TREEVIEWTYPE* x = p.trees.Folder(p.trees.lost, "Lost Location/x");
    p.trees.File(x, "y", 1);
    p.ScanEnded();
    QTest::mouseClick(p.pane.TreeViewButton(), Qt::LeftButton);
    CTreeModel* model = p.pane.Model(VIEW_PATH);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A plain index, not a persistent one, kept across the removal and return of rows below it; it
    // stays usable because "Vol" remains the first top-level row.
    const QModelIndex top = model->index(0, 0);
    ASSERT_EQ(model->itemFromIndex(model->index(0, 0, top))->Name(), "Lost Location");
    p.pane.TreeView(VIEW_PATH)->expandAll();
    p.Click(VIEW_PATH, "Lost Location/x");
    p.TakeListed();

    // Refreshes are blocked before the rows go, so that none can bring back rows for nodes about
    // to be freed. The rows in turn go before the nodes do.
    p.pane.SetOrganizeDir(true);
    p.pane.ClearLostLocationDir();
    EXPECT_FALSE(p.Row(VIEW_PATH, "Lost Location").isValid());
    EXPECT_EQ(p.pane.CurrentFolder(VIEW_PATH), nullptr) << "the folder about to be freed is forgotten";
    // The controller empties the folder and files the lost files again.
    p.trees.lost->listChild.clear();
    for (TREEVIEWTYPE* up = p.trees.lost; up; up = up->pParent)
        up->nFileCount -= 1;
    p.trees.File(p.trees.Folder(p.trees.lost, "Lost Location/z"), "w", 1);
    p.Refresh();
    EXPECT_FALSE(p.Row(VIEW_PATH, "Lost Location").isValid()) << "no refresh while organizing";
    EXPECT_TRUE(p.TakeListed().isEmpty());

    // Has to be lifted before the refresh, which would otherwise change nothing.
    p.pane.SetOrganizeDir(false);
    p.Refresh();
    EXPECT_EQ(model->rowCount(top), 3);
    // Its node is still the root's first child, but its row comes back behind "Vol/DCIM" and
    // "Vol/Docs".
    EXPECT_EQ(model->itemFromIndex(model->index(2, 0, top))->Name(), "Lost Location");
    EXPECT_TRUE(p.Row(VIEW_PATH, "Lost Location/z").isValid());
}

TEST(FolderPane, ATrashScanShowsTheRootsChildrenAsTopRows)
{
    FolderPane p;
    p.trees.root->listChild.clear();
    p.trees.root->nFileCount = 0;
    // A root with this name gets no row of its own; its children move up to the top level.
    p.trees.root->strName = "Root";
    TREEVIEWTYPE* a = p.trees.Folder(p.trees.root, "Trash A");
    p.trees.Folder(p.trees.root, "Trash Empty");
    TREEVIEWTYPE* b = p.trees.Folder(p.trees.root, "Trash B");
    p.trees.File(a, "1", 1);
    p.trees.File(b, "2", 1);
    p.Refresh();
    CTreeModel* model = p.pane.Model(VIEW_PATH);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->itemFromIndex(model->index(0, 0))->Name(), "Trash A");
    // "Trash Empty" sits between the two in the nodes but has no files, so "Trash B" is row 1 and
    // not 2.
    EXPECT_EQ(model->itemFromIndex(model->index(1, 0))->Name(), "Trash B");
}

TEST(FolderPane, RowsNarrowOnceTheVisibleLinesNeedTheScrollBar)
{
    for (int lines : {12, 13}) {
        SCOPED_TRACE(lines);
        FolderPane p;
        // The root row, "Photo", "Document" and their two folders make five lines.
        for (int i = 0; i < lines - 5; ++i)
            p.trees.File(p.trees.Folder(p.trees.type, QStringLiteral("Extra%1").arg(i)), "e", 1);
        p.Refresh();
        QTreeView* view = p.pane.TreeView(VIEW_FILE_TYPE);
        const QModelIndex top = view->model()->index(0, 0);
        // The top row is already expanded by the refresh; opening its children brings the two
        // nested folders into the count.
        for (int row = 0; row < view->model()->rowCount(top); ++row)
            view->expand(view->model()->index(row, 0, top));
        EXPECT_EQ(p.pane.VisibleLines(VIEW_FILE_TYPE), lines);
        EXPECT_EQ(p.pane.Delegate(VIEW_FILE_TYPE)->IsVerticalBarVisible(), lines == 13);
    }
}

TEST(FolderPainter, OnlyAPressInsideTheBoxTicksAndOnlyAfterTheScan)
{
    const struct {
        int dx;
        bool scanning, ticks;
    } cases[] = {{0, false, false}, {1, false, true}, {15, false, true}, {16, false, false}, {8, true, false}};
    // Both edges of the box are tried from either side: 1 and 15 tick, 0 and 16 do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << (c.scanning ? " scanning" : ""));
        FolderPane p;
        p.ScanEnded();
        // Set on the painter directly after the scan has ended, so the case at 8 pixels differs
        // from a working tick in this flag alone.
        p.pane.Delegate(VIEW_FILE_TYPE)->SetScanState(c.scanning);
        QSignalSpy ticked(p.pane.Delegate(VIEW_FILE_TYPE), &CDirTreeDelegate::SignalCheckBoxClicked);
        QSignalSpy chosen(p.pane.Delegate(VIEW_FILE_TYPE), &CDirTreeDelegate::SignalItemClicked);
        p.Press(VIEW_FILE_TYPE, "Photo", c.dx);
        EXPECT_EQ(ticked.count(), c.ticks ? 1 : 0);
        // A press that does not tick chooses the row, so exactly one of the two signals comes in
        // each case.
        EXPECT_EQ(chosen.count(), c.ticks ? 0 : 1);
        EXPECT_EQ(p.State(VIEW_FILE_TYPE, "Photo"), c.ticks ? Qt::Checked : Qt::Unchecked);
    }
}

TEST(FolderPainter, RowWidthFollowsThePaneWithAFloor)
{
    CDirTreeDelegate painter;
    // The width is a static shared by the panes, so it is put back at the end to leave other tests
    // unaffected.
    const int kept = CDirTreeView::s_nWidgetWidth;
    const struct {
        int pane;
        bool bar;
        int width;
    } cases[] = {{230, false, 210}, {230, true, 204}, {179, false, 160}, {100, true, 154}};
    // Traced: 230 less 20 gives 210, and the scroll bar takes 6 more, giving 204. At 179 the
    // result would be 159, so the floor of 160 applies. At 100 with the bar it is 154, because the
    // bar's 6 come off after the floor.
    for (const auto& c : cases) {
        CDirTreeView::s_nWidgetWidth = c.pane;
        // At 28 pixels a row, 12 lines need 336 and fit into 340, while 13 need 364 and call for
        // the bar.
        painter.SetVerticalBarVisible(c.bar ? 13 : 12, 340);
        EXPECT_EQ(painter.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(c.width, 28)) << c.pane;
    }
    CDirTreeView::s_nWidgetWidth = kept;
}

TEST(FolderPainter, RowTextsTranslateOnlyTheTreesOwnCategories)
{
    widgettest::Catalogue german("QObject", {{"Photo", "Fotos"}, {"All Files", "Alle Dateien"}});
    ASSERT_TRUE(german.ok());
    // A category is translated as a bare name or directly below "All Files". In "All
    // Files/Photo/Photo" the last part lies one level deeper and is shown as it stands, and in the
    // path tree "Photo" is a folder's own name. Markup passes through unescaped here.
    const struct {
        const char* name;
        ENViewType type;
        const char* shown;
    } cases[] = {
        {"Photo", VIEW_FILE_TYPE, "Fotos(3)"},         {"All Files", VIEW_DEEP_SCAN, "Alle Dateien(3)"},
        {"All Files/Photo", VIEW_FILE_TYPE, "Fotos(3)"}, {"All Files/Photo", VIEW_DEEP_SCAN, "Fotos(3)"},
        {"All Files/Photo/Photo", VIEW_FILE_TYPE, "Photo(3)"}, {"Vol/Photo", VIEW_FILE_TYPE, "Photo(3)"},
        {"Photo", VIEW_PATH, "Photo(3)"},              {"All Files/Photo", VIEW_PATH, "Photo(3)"},
        {"/Volumes/Data", VIEW_PATH, "Data(3)"},       {"Data", VIEW_PATH, "Data(3)"},
        {"Vol/<i>x &amp;", VIEW_PATH, "<i>x &amp;(3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDirTreeDelegate::RowText(c.name, 3, c.type), c.shown) << c.name;
}

TEST(FolderPainter, TheToolTipShowsADiskNameAsPlainText)
{
    FolderPane p;
    // The file gives the folder a row and the 1 in the expected text.
    p.trees.File(p.trees.Folder(p.trees.dcim, "Vol/DCIM/<i>bold"), "z", 1);
    p.ScanEnded();
    QTest::mouseClick(p.pane.TreeViewButton(), Qt::LeftButton);
    p.pane.TreeView(VIEW_PATH)->expandAll();
    CDirTreeDelegate* painter = p.pane.Delegate(VIEW_PATH);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 28);
    // Painting with the mouse-over state is what stores the tip text and starts its timer, so no
    // real pointer movement is needed.
    option.state = QStyle::State_MouseOver;
    QImage image(200, 28, QImage::Format_ARGB32);
    QPainter canvas(&image);
    painter->paint(&canvas, option, p.Row(VIEW_PATH, "Vol/DCIM/<i>bold"));
    canvas.end();
    EXPECT_EQ(painter->CurrentTipString(), "<i>bold(1)");
    EXPECT_TRUE(painter->IsTipTimerActive());
    // Calls the timer's slot directly instead of waiting for it to fire.
    painter->SlotTimerHandle();
    EXPECT_FALSE(painter->IsTipTimerActive());
    // QToolTip renders text that looks like markup, so the name has to arrive escaped for the user
    // to read it as written.
    EXPECT_TRUE(QToolTip::text().contains("&lt;i&gt;bold(1)")) << QToolTip::text().toStdString();
}

TEST(FolderPainter, WhileOrganizingRowsStayEmpty)
{
    FolderPane p;
    p.ScanEnded();
    CDirTreeDelegate* painter = p.pane.Delegate(VIEW_PATH);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 28);
    // The selected state gives the row a background, so a painted row can be told from the white
    // image.
    option.state = QStyle::State_Selected;
    for (bool organizing : {true, false}) {
        painter->SetOrganizeDir(organizing);
        QImage image(200, 28, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and the comparison with white needs a known start.
        image.fill(Qt::white);
        QPainter canvas(&image);
        painter->paint(&canvas, option, p.Row(VIEW_PATH, "Vol"));
        canvas.end();
        // The pixel near the top edge and right of the short text stays white exactly while
        // organizing; the second pass shows that the same painter draws again once the flag is
        // cleared.
        EXPECT_EQ(image.pixelColor(150, 2) == QColor(Qt::white), organizing);
    }
}

}  // namespace

namespace {

// A writer holding the controller's trees on another thread: the pane's refresh gives up
// after its bounded wait and changes nothing, and a tick leaves the nodes and the row as
// they were.
TEST(FolderPane, WhileAFilingHoldsTheTreesRefreshesAndTicksWaitOnlySoLong)
{
    FolderPane p;
    p.ScanEnded();
    p.TakeListed();
    const int rows = p.pane.Model(VIEW_FILE_TYPE)->rowCount(p.Row(VIEW_FILE_TYPE, "All Files"));
    // Filed before the lock is taken, so a refresh that did get through would show one row more.
    p.trees.File(p.trees.Folder(p.trees.type, "Archive"), "z.zip", 1);
    // `held` tells the test that the lock is taken, and `release` tells the writer to give it up.
    QSemaphore held, release;
    std::thread writer([&] {
        p.trees.controller.TreeLock().lockForWrite();
        held.release();
        release.acquire();
        p.trees.controller.TreeLock().unlock();
    });
    // Without this wait the refresh could run before the writer has the lock and succeed.
    held.acquire();
    p.Refresh();
    EXPECT_EQ(p.pane.Model(VIEW_FILE_TYPE)->rowCount(p.Row(VIEW_FILE_TYPE, "All Files")), rows);
    EXPECT_TRUE(p.TakeListed().isEmpty());
    p.Tick(VIEW_FILE_TYPE, "Photo");
    EXPECT_EQ(p.State(VIEW_FILE_TYPE, "Photo"), Qt::Unchecked);
    EXPECT_EQ(p.trees.photo->nCheckState, Qt::Unchecked);
    EXPECT_TRUE(p.TakeChanged().isEmpty());
    // Must come before the join, or the writer would wait for it forever and the join with it.
    release.release();
    writer.join();

    // The same refresh and tick now succeed: "Archive" missed its row only while the lock was
    // held.
    p.ScanEnded();
    EXPECT_EQ(p.pane.Model(VIEW_FILE_TYPE)->rowCount(p.Row(VIEW_FILE_TYPE, "All Files")), rows + 1);
    p.Tick(VIEW_FILE_TYPE, "Photo");
    EXPECT_EQ(p.trees.photo->nCheckState, Qt::Checked);
}

TEST(FolderCheckRow, ShowsTheLastSegmentAndCountAsPlainTextAndReportsClicks)
{
    panetest::RegisterPaneTypes();
    // The spy records the tree item as a signal argument, which needs its type registered.
    qRegisterMetaType<QTreeWidgetItem*>("QTreeWidgetItem*");
    TREEVIEWTYPE node;
    node.strName = "/Volumes/Data/<i>Talks & more";
    node.bIsDir = true;
    node.nFileCount = 27;
    node.nCheckState = Qt::PartiallyChecked;
    QTreeWidget tree;
    auto* item = new QTreeWidgetItem(&tree);
    CDirTreeCheckBox row(&node, item);
    EXPECT_EQ(row.NameLabel()->text(), "<i>Talks & more(27)");
    EXPECT_EQ(row.NameLabel()->textFormat(), Qt::PlainText);
    // The label is set to plain text and shows the name raw, whereas the tool tip needs "<" and
    // "&" escaped.
    EXPECT_TRUE(row.NameLabel()->toolTip().contains("&lt;i&gt;Talks &amp; more(27)"));
    EXPECT_EQ(row.GetDirName(), node.strName);
    EXPECT_EQ(row.height(), 28);
    EXPECT_FALSE(row.CheckBox()->isEnabled()) << "disabled until its owner enables it";
    // Five billion is beyond the 32-bit limit of 2147483647, so the count must stay 64 bits wide
    // all the way to the label.
    row.SetFileCount(5000000000LL);
    EXPECT_EQ(row.NameLabel()->text(), "<i>Talks & more(5000000000)");
    row.UpdateCheckBoxState();
    EXPECT_EQ(row.CheckState(), Qt::PartiallyChecked);

    QSignalSpy clicked(&row, &CDirTreeCheckBox::SignalCheckStateChange);
    // A disabled check box ignores clicks, so the row is enabled, connected and shown before the
    // press.
    row.SetEnabled(true);
    row.InitConnect();
    row.show();
    QTest::mouseClick(row.CheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
    ASSERT_EQ(clicked.count(), 1) << "one report per click";
    EXPECT_EQ(clicked.at(0).at(0).value<QTreeWidgetItem*>(), item);
    EXPECT_EQ(clicked.at(0).at(2).value<TREEVIEWTYPE*>(), &node);
    EXPECT_EQ(node.nCheckState, Qt::PartiallyChecked) << "the row never writes the node";

    TREEVIEWTYPE plain;
    plain.strName = "Photo";
    // A name without a slash is shown whole, and the row can be built without a tree item.
    CDirTreeCheckBox whole(&plain, nullptr);
    EXPECT_EQ(whole.NameLabel()->text(), "Photo(0)");
}

}  // namespace
