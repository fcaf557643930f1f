// The file list in scan mode, driven through clicks on a made-up path tree: what it lists
// and when it lists nothing, the drill-down by double-click, how a tick writes the tree's
// check states (0 unchecked, 1 partly, 2 checked) and what it reports, the mirroring of
// the folder pane's ticks, sorting by header clicks and the tool tips.
#include "ListPaneTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

using namespace panetest;

namespace {

// VOL: folders A (A/Deep below it), B and Empty (no files), files r1.img and r2.txt.
struct ListVolume : MadeTree {
    TREEVIEWTYPE *a, *deep, *b, *empty, *a1, *a2, *d1, *b1, *r1, *r2;
    ListVolume() : MadeTree(QStringLiteral("VOL"))
    {
        a = Folder(root, "VOL/A");
        b = Folder(root, "VOL/B");
        empty = Folder(root, "VOL/Empty");
        deep = Folder(a, "VOL/A/Deep");
        d1 = File(deep, "d1.txt", 5);
        a1 = File(a, "a1.jpg", 10);
        a2 = File(a, "a2.jpg", 20);
        b1 = File(b, "b1.img", 7);
        r1 = File(root, "r1.img", 100);
        r2 = File(root, "r2.txt", 200);
    }
};

struct ListPane : ShownPane {
    explicit ListPane(CController& controller) : ShownPane(controller, false) {}
    bool List(const QString& name, bool finished = true, int viewType = VIEW_PATH)
    {
        pane.SetLoadType(LOAD_DIR_SHOW);
        pane.LoadListData(viewType, name, finished);
        return WaitLoaded(pane);
    }
};

TEST(ListPane, ListsAFolderAndOpensFoldersByDoubleClick)
{
    ListVolume v;
    ListPane p(v.controller);
    QSignalSpy finished(&p.pane, &CTableViewList::SignalScanResultLoadFinish);
    QSignalSpy current(&p.pane, &CTableViewList::SignalSetDirViewCurrentFileInfo);
    QList<std::pair<int, QString>> expanded;
    QObject::connect(&p.pane, &CTableViewList::SignalExpandItem,
                     [&expanded](int view, QString& name) { expanded.append({view, name}); });
    QSignalSpy offered(&p.pane, &CTableViewList::SignalPreviewButtonStatus);
    QSignalSpy previewed(&p.pane, &CTableViewList::SignalPreviewFile);

    ASSERT_TRUE(p.List("vol"));   // the lookup ignores letter case
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.value(0).value(0).toInt(), LOAD_DIR_SHOW);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.value(0).value(0).value<STFileInfo*>(), v.root);
    // Folders first; a folder without files is left out.
    EXPECT_EQ(Names(p.pane), (QStringList{"A", "B", "r1.img", "r2.txt"}));
    EXPECT_TRUE(p.pane.TableView()->horizontalHeader()->isEnabled());
    EXPECT_TRUE(p.pane.HeaderCheckBox()->isEnabled());
    EXPECT_FALSE(offered.last().value(0).toBool());   // row 0 is a folder
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), nullptr);

    // A double-click on a folder lists it, with row 0 offered and the folder reported.
    DoubleClickName(p.pane, RowOf(p.pane, "A"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.value(0), std::make_pair(int(VIEW_PATH), QString("VOL/A")));
    EXPECT_EQ(current.last().value(0).value<STFileInfo*>(), v.a);
    EXPECT_EQ(p.pane.GetListedFolder(), v.a);
    EXPECT_EQ(Names(p.pane), (QStringList{"Deep", "a1.jpg", "a2.jpg"}));
    EXPECT_EQ(p.pane.TableView()->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(finished.count(), 1);   // kind 5 reports as a drill-down only

    // A double-click on a file asks for its preview and makes it the current file.
    DoubleClickName(p.pane, RowOf(p.pane, "a2.jpg"));
    ASSERT_EQ(previewed.count(), 1);
    EXPECT_EQ(previewed.value(0).value(0).value<IFileInfo*>(), v.Record(v.a2));
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.a2));
    EXPECT_TRUE(offered.last().value(0).toBool());
}

TEST(ListPane, OnlyTheLastOfQuickLoadsIsShownAndReported)
{
    ListVolume v;
    ListPane p(v.controller);
    ASSERT_TRUE(p.List("VOL"));
    // Every change of the rows is announced as a model must.
    QAbstractItemModelTester tester(p.pane.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy finished(&p.pane, &CTableViewList::SignalScanResultLoadFinish);
    QSignalSpy landed(p.pane.Model(), &CustomStandardItemModel::SignalRefreshSortData);
    // A sort in flight, then three loads one after the other without a pause: whatever
    // ran or landed before, the last folder is on show and reported once.
    p.pane.Model()->sort(COLUMN_NAME, Qt::DescendingOrder);
    for (const char* name : {"VOL", "VOL/B", "VOL/A"}) {
        p.pane.SetLoadType(LOAD_LIST_BUTTON);
        p.pane.LoadListData(VIEW_PATH, name, true);
    }
    ASSERT_TRUE(WaitLoaded(p.pane));
    ASSERT_TRUE(landed.count() > 0 || landed.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(p.pane), (QStringList{"Deep", "a1.jpg", "a2.jpg"}));
    EXPECT_EQ(p.pane.GetListedFolder(), v.a);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.value(0).value(0).toInt(), LOAD_LIST_BUTTON);
    EXPECT_TRUE(p.pane.TableView()->horizontalHeader()->isEnabled());

    // An empty name while a load runs: the list stays empty and nothing is reported.
    p.pane.LoadListData(VIEW_PATH, "VOL", true);
    p.pane.LoadListData(VIEW_PATH, "", true);
    ASSERT_TRUE(WaitLoaded(p.pane));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.pane.GetCurrentTableRowCount(), 0);
    EXPECT_EQ(finished.count(), 1);
}

TEST(ListPane, ListsNothingWhereThereIsNothingToList)
{
    struct Case {
        const char* what;
        int viewType;
        QString name;
    };
    const Case cases[] = {
        {"an empty name", VIEW_PATH, ""},
        {"a name no folder has", VIEW_PATH, "VOL/Nope"},
        {"a name that only starts like a folder", VIEW_PATH, "VOL/AB"},
        {"an unknown view type", 7, "VOL"},
        {"a tree without files", VIEW_FILE_TYPE, "All Files"},
    };
    ListVolume v;
    v.controller.m_stFileTypeRoot.strName = "All Files";
    ListPane p(v.controller);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(p.List("VOL"));
        ASSERT_GT(p.pane.GetCurrentTableRowCount(), 0);
        QSignalSpy finished(&p.pane, &CTableViewList::SignalScanResultLoadFinish);
        p.pane.LoadListData(c.viewType, c.name, true);
        ASSERT_TRUE(WaitLoaded(p.pane));
        EXPECT_EQ(p.pane.GetCurrentTableRowCount(), 0);
        EXPECT_EQ(finished.count(), 0);
    }
    // An empty list offers nothing to preview.
    QSignalSpy offered(&p.pane, &CTableViewList::SignalPreviewButtonStatus);
    p.pane.SlotReSetRow();
    ASSERT_EQ(offered.count(), 1);
    EXPECT_FALSE(offered.value(0).value(0).toBool());
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), nullptr);
}

TEST(ListPane, LostLocationOfATrashTreeIsFoundBelowTheRootsFirstChild)
{
    MadeTree t(QStringLiteral("Root"));
    TREEVIEWTYPE* trash = t.Folder(t.root, "/Users/me/.Trash");
    TREEVIEWTYPE* lost = t.Folder(trash, "Lost Location");
    TREEVIEWTYPE* dir = t.Folder(lost, "Lost Location/DIR1");
    t.File(dir, "found.doc", 9);
    t.File(trash, "kept.doc", 1);
    CTableViewList pane(nullptr, false);
    RegisterPaneTypes();
    pane.SetController(&t.controller);
    for (const char* name : {"Lost Location", "Lost Location/dir1"}) {
        SCOPED_TRACE(name);
        pane.SetLoadType(LOAD_DIR_SHOW);
        pane.LoadListData(VIEW_PATH, name, true);
        ASSERT_TRUE(WaitLoaded(pane));
        EXPECT_EQ(pane.GetListedFolder(), QString(name) == "Lost Location" ? lost : dir);
    }
    EXPECT_EQ(Names(pane), (QStringList{"found.doc"}));
}

TEST(ListPane, TicksWriteTheTreeAndReportTheChange)
{
    ListVolume v;
    ListPane p(v.controller);
    ASSERT_TRUE(p.List("VOL"));
    QSignalSpy changed(&p.pane, &CTableViewList::SignalRightCheckBoxChange);
    auto last = [&changed]() {
        const QList<QVariant> args = changed.last();
        return std::make_tuple(args.value(0).value<Qt::CheckState>(), args.value(1).toInt(), args.value(2).toString(),
                               args.value(3).value<STFileInfo*>());
    };

    // A folder: its whole subtree takes the tick; the listed folder becomes partly ticked.
    ClickCheck(p.pane, RowOf(p.pane, "A"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(last(), std::make_tuple(Qt::Checked, int(VIEW_PATH), QString("VOL/A"), v.root));
    for (const TREEVIEWTYPE* node : {v.a, v.deep, v.d1, v.a1, v.a2})
        EXPECT_EQ(node->nCheckState, 2);
    EXPECT_EQ(v.root->nCheckState, 1);
    EXPECT_EQ(v.b1->nCheckState, 0);
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::PartiallyChecked);

    // A file: reported with the header box's state and the listed folder's name.
    ClickCheck(p.pane, RowOf(p.pane, "r1.img"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(last(), std::make_tuple(Qt::PartiallyChecked, int(VIEW_PATH), QString("VOL"), v.root));
    EXPECT_EQ(v.r1->nCheckState, 2);
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.r1));

    // The header box, partly ticked, ticks everything; clicked again, unticks everything.
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
        SCOPED_TRACE(state);
        QTest::mouseClick(p.pane.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
        EXPECT_EQ(last(), std::make_tuple(state, int(VIEW_PATH), QString("VOL"), v.root));
        EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), state);
        for (int row = 0; row < p.pane.GetCurrentTableRowCount(); ++row)
            EXPECT_EQ(p.pane.Model()->data(p.pane.Model()->index(row, 0), Qt::CheckStateRole).toInt(), int(state));
        for (const TREEVIEWTYPE* node : {v.root, v.a, v.d1, v.b, v.b1, v.r2})
            EXPECT_EQ(node->nCheckState, int(state));
    }

    // Unticking the last ticked file of a folder unticks the folder and its ancestors.
    DoubleClickName(p.pane, RowOf(p.pane, "A"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    ClickCheck(p.pane, RowOf(p.pane, "a1.jpg"));
    EXPECT_EQ(v.a->nCheckState, 1);
    EXPECT_EQ(v.root->nCheckState, 1);
    ClickCheck(p.pane, RowOf(p.pane, "a1.jpg"));
    EXPECT_EQ(v.a1->nCheckState, 0);
    EXPECT_EQ(v.a->nCheckState, 0);
    EXPECT_EQ(v.root->nCheckState, 0);
}

TEST(ListPane, TicksWaitForTheEndOfTheScan)
{
    ListVolume v;
    ListPane p(v.controller);
    ASSERT_TRUE(p.List("VOL", false));
    EXPECT_FALSE(p.pane.TableView()->horizontalHeader()->isEnabled());
    EXPECT_FALSE(p.pane.HeaderCheckBox()->isEnabled());
    QSignalSpy changed(&p.pane, &CTableViewList::SignalRightCheckBoxChange);
    QSignalSpy offered(&p.pane, &CTableViewList::SignalPreviewButtonStatus);
    const int row = RowOf(p.pane, "r1.img");
    ClickCheck(p.pane, row);
    // Neither the row nor the node changes, but the current file follows the click.
    EXPECT_EQ(p.pane.Model()->data(p.pane.Model()->index(row, 0), Qt::CheckStateRole).toInt(), 0);
    EXPECT_EQ(v.r1->nCheckState, 0);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(offered.count(), 1);
    EXPECT_TRUE(offered.value(0).value(0).toBool());
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.r1));

    // Once the scan has finished, the first click ticks at once.
    p.pane.SetScanFinishedStatus();
    EXPECT_TRUE(p.pane.HeaderCheckBox()->isEnabled());
    ClickCheck(p.pane, row);
    EXPECT_EQ(v.r1->nCheckState, 2);
    EXPECT_EQ(changed.count(), 1);
}

TEST(ListPane, MirrorsTheFolderPanesTicksOnTheRowsOnly)
{
    struct Case {
        const char* what;
        QString name;
        QStringList ticked;   // rows ticked afterwards
        Qt::CheckState header;
    };
    const Case cases[] = {
        {"the listed folder", "VOL", {"A", "B", "r1.img", "r2.txt"}, Qt::Checked},
        {"a folder listed in it", "VOL/A", {"A"}, Qt::PartiallyChecked},
        {"a folder deeper down", "VOL/A/Deep", {}, Qt::Unchecked},
        {"another tree's folder", "Photo", {}, Qt::Unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListVolume v;
        ListPane p(v.controller);
        ASSERT_TRUE(p.List("VOL"));
        QSignalSpy changed(&p.pane, &CTableViewList::SignalRightCheckBoxChange);
        p.pane.SynchronizeLeftCheckBox(Qt::Checked, VIEW_PATH, c.name);
        QStringList ticked;
        for (int row = 0; row < p.pane.GetCurrentTableRowCount(); ++row)
            if (p.pane.Model()->data(p.pane.Model()->index(row, 0), Qt::CheckStateRole).toInt() == 2)
                ticked << Names(p.pane).value(row);
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), c.header);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(v.a->nCheckState, 0);   // only the rows change
    }
}

TEST(ListPane, HeaderClicksSortAndTheCurrentFileFollowsItsRow)
{
    ListVolume v;
    v.File(v.root, "Zeta.bin", 1);
    v.File(v.root, "alpha.bin", 1);
    ListPane p(v.controller);
    ASSERT_TRUE(p.List("VOL"));
    ClickName(p.pane, RowOf(p.pane, "r2.txt"));
    ASSERT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.r2));
    QHeaderView* header = p.pane.TableView()->horizontalHeader();
    const QPoint nameSection(header->sectionViewportPosition(COLUMN_NAME) + 20, header->height() / 2);
    struct Step {
        Qt::SortOrder order;
        QStringList names;
    };
    // Folders stay first; names in the order of their UTF-16 code units.
    const Step steps[] = {
        {Qt::AscendingOrder, {"A", "B", "Zeta.bin", "alpha.bin", "r1.img", "r2.txt"}},
        {Qt::DescendingOrder, {"B", "A", "r2.txt", "r1.img", "alpha.bin", "Zeta.bin"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.order);
        QSignalSpy landed(p.pane.Model(), &CustomStandardItemModel::SignalRefreshSortData);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameSection);
        ASSERT_TRUE(landed.count() > 0 || landed.wait(10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(header->sortIndicatorSection(), int(COLUMN_NAME));
        EXPECT_EQ(header->sortIndicatorOrder(), step.order);
        EXPECT_EQ(Names(p.pane), step.names);
        // The highlighted row moved with the sort, and Preview still shows its file.
        const int selected = p.pane.TableView()->selectionModel()->selectedRows().value(0).row();
        EXPECT_EQ(Names(p.pane).value(selected), "r2.txt");
        EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.r2));
    }
}

TEST(ListPane, ToolTipsShowNamesAndPathsAsPlainText)
{
    ListVolume v;
    v.File(v.root, "<b>bold</b>.txt", 1);
    ListPane p(v.controller);
    ASSERT_TRUE(p.List("VOL"));
    const int row = RowOf(p.pane, "<b>bold</b>.txt");
    ASSERT_GE(row, 0);
    QWidget* viewport = p.pane.TableView()->viewport();
    struct Case {
        int column;
        bool shown;
    };
    for (const Case c : {Case{COLUMN_NAME, true}, Case{COLUMN_PATH, true}, Case{COLUMN_SIZE, false}}) {
        SCOPED_TRACE(c.column);
        QToolTip::hideText();
        const QPoint at = Cell(p.pane, row, c.column).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &help);
        if (!c.shown) {
            EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains("bold"));
            continue;
        }
        const QString text = p.pane.Model()->data(p.pane.Model()->index(row, c.column)).toString();
        EXPECT_EQ(QToolTip::text(),
                  "<style>p{text-align:center;white-space:pre;}</style><p>" + text.toHtmlEscaped() + "</p>");
    }
    QToolTip::hideText();
}

} // namespace
