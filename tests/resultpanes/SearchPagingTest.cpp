// The file list in search mode on a made-up path tree: what a name search lists and
// reports, folders opened as further pages and the way back, and the checked total that
// the search screen hands to Recover with the current page's nodes.
#include "ListPaneTestSupport.h"

#include "CNotFoundOrNoItemView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QSignalSpy>

using namespace panetest;

namespace {

// VOL: folder Imgs (x.bin 3, folder Imgs/sub with y.img 4), folder Other (b1.img 7,
// n.txt 8), files r1.img 100 and r2.txt 200.
struct SearchVolume : MadeTree {
    TREEVIEWTYPE *imgs, *sub, *other, *x, *y, *b1, *n, *r1, *r2;
    SearchVolume() : MadeTree(QStringLiteral("VOL"))
    {
        imgs = Folder(root, "VOL/Imgs");
        other = Folder(root, "VOL/Other");
        sub = Folder(imgs, "VOL/Imgs/sub");
        x = File(imgs, "x.bin", 3);
        y = File(sub, "y.img", 4);
        b1 = File(other, "b1.img", 7);
        n = File(other, "n.txt", 8);
        r1 = File(root, "r1.img", 100);
        r2 = File(root, "r2.txt", 200);
    }
};

struct SearchPane : ShownPane {
    explicit SearchPane(CController& controller) : ShownPane(controller, true) {}
    bool Search(QString key, STFilterDate range = STFilterDate())
    {
        int viewType = VIEW_PATH;
        quint64 size = 0;
        quint32 count = 0;
        pane.LoadSearchFileData(viewType, size, count, key, range);
        return WaitLoaded(pane);
    }
    QStringList Ticked() const
    {
        QStringList out;
        for (int row = 0; row < pane.GetCurrentTableRowCount(); ++row)
            if (pane.Model()->data(pane.Model()->index(row, 0), Qt::CheckStateRole).toInt() == 2)
                out << Names(pane).value(row);
        return out;
    }
};

std::pair<quint64, quint32> Totals(const QSignalSpy& spy)
{
    const QList<QVariant> args = spy.last();
    return {args.value(0).toULongLong(), args.value(1).toUInt()};
}

TEST(SearchPaging, ASearchListsMatchingFoldersAndFiles)
{
    SearchVolume v;
    SearchPane p(v.controller);
    QSignalSpy finished(&p.pane, &CTableViewList::SignalSearchFinish);
    ASSERT_TRUE(p.Search("IMG"));
    ASSERT_EQ(finished.count(), 1);
    // Folders by their last path component, then files by their own name, ignoring case.
    EXPECT_EQ(Names(p.pane), (QStringList{"Imgs", "y.img", "b1.img", "r1.img"}));
    EXPECT_EQ(Totals(finished), std::make_pair(quint64(4 + 7 + 100), quint32(4)));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 1);
    EXPECT_EQ(p.pane.GetListSearchFile()->size(), 4);
    EXPECT_TRUE(p.pane.TableView()->isEnabled());
    EXPECT_TRUE(p.pane.HeaderCheckBox()->isEnabled());
    auto* placeholder = p.pane.findChild<CNotFoundOrNoItemView*>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());

    // Nothing found: no page, the placeholder, and nothing to tick or sort.
    ASSERT_TRUE(p.Search("zzz"));
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(Totals(finished), std::make_pair(quint64(0), quint32(0)));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 0);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->GetShown(), CNotFoundOrNoItemView::NotFound);
    EXPECT_FALSE(p.pane.HeaderCheckBox()->isEnabled());
    EXPECT_FALSE(p.pane.TableView()->horizontalHeader()->isEnabled());

    // A date range keeps only files modified strictly inside it; folders stay.
    ASSERT_TRUE(p.Search("img", STFilterDate{1000, 2000}));
    EXPECT_EQ(Names(p.pane), (QStringList{"Imgs"}));

    // An empty key empties the list and reports nothing.
    ASSERT_TRUE(p.Search("img"));
    ASSERT_EQ(finished.count(), 4);
    ASSERT_TRUE(p.Search(""));
    EXPECT_EQ(p.pane.GetCurrentTableRowCount(), 0);
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 0);
    EXPECT_EQ(finished.count(), 4);
}

TEST(SearchPaging, FoldersOpenAsPagesAndBackReturnsToThem)
{
    SearchVolume v;
    SearchPane p(v.controller);
    QSignalSpy changed(&p.pane, &CTableViewList::SignalSearchResultChange);
    QSignalSpy ticked(&p.pane, &CTableViewList::SignalSearchResultCheckBoxChange);
    ASSERT_TRUE(p.Search("img"));

    // Page 1: the folder and the file y.img below it ticked, y.img counted only once.
    ClickCheck(p.pane, RowOf(p.pane, "Imgs"));
    ClickCheck(p.pane, RowOf(p.pane, "y.img"));
    EXPECT_TRUE(v.imgs->bListMark);
    EXPECT_TRUE(v.y->bListMark);
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3 + 4));
    ASSERT_EQ(ticked.count(), 2);
    EXPECT_TRUE(ticked.last().value(0).toBool());
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::PartiallyChecked);

    // A click outside the check column recomputes the total but changes and emits nothing.
    v.r1->bListMark = true;   // as if ticked behind the pane's back
    ClickName(p.pane, RowOf(p.pane, "r1.img"));
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3 + 4 + 100));
    EXPECT_EQ(ticked.count(), 2);
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), v.Record(v.r1));
    v.r1->bListMark = false;
    ClickName(p.pane, RowOf(p.pane, "r1.img"));

    // Page 2: the folder's children, marks cleared; the total stays until the next tick.
    DoubleClickName(p.pane, RowOf(p.pane, "Imgs"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 2);
    EXPECT_EQ(Names(p.pane), (QStringList{"sub", "x.bin"}));
    EXPECT_EQ(Totals(changed), std::make_pair(quint64(3), quint32(2)));
    EXPECT_FALSE(ticked.last().value(0).toBool());
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3 + 4));

    // The header box ticks the page. The folder sub leaves out y.img, which carries a mark
    // of its own from page 1.
    QTest::mouseClick(p.pane.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    EXPECT_EQ(p.Ticked(), (QStringList{"sub", "x.bin"}));
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3));
    EXPECT_TRUE(ticked.last().value(0).toBool());
    QTest::mouseClick(p.pane.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(0));
    ClickCheck(p.pane, RowOf(p.pane, "x.bin"));
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3));

    // Page 3 from sub (listing it clears y.img's mark), then back twice: each page again
    // with its marks and totals.
    DoubleClickName(p.pane, RowOf(p.pane, "sub"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 3);
    EXPECT_EQ(Names(p.pane), (QStringList{"y.img"}));
    p.pane.SlotBackToLastPage();
    ASSERT_TRUE(WaitLoaded(p.pane));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 2);
    EXPECT_EQ(Names(p.pane), (QStringList{"sub", "x.bin"}));
    EXPECT_EQ(p.Ticked(), (QStringList{"x.bin"}));
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(3));
    EXPECT_EQ(Totals(changed), std::make_pair(quint64(3), quint32(2)));
    p.pane.SlotBackToLastPage();
    ASSERT_TRUE(WaitLoaded(p.pane));
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 1);
    EXPECT_EQ(Names(p.pane), (QStringList{"Imgs", "y.img", "b1.img", "r1.img"}));
    EXPECT_EQ(p.Ticked(), (QStringList{"Imgs"}));   // y.img's mark went when its folder was listed
    // Imgs counts the files below it without a mark of their own: y.img, not x.bin.
    EXPECT_EQ(p.pane.GetSearchCheckedFileAllSize(), quint64(4));
    EXPECT_EQ(Totals(changed), std::make_pair(quint64(4 + 7 + 100), quint32(4)));
    // With one page left Back does nothing.
    const int changes = changed.count();
    p.pane.SlotBackToLastPage();
    EXPECT_FALSE(p.pane.IsLoading());
    EXPECT_EQ(changed.count(), changes);
}

TEST(SearchPaging, AFolderWithNothingLeftInItShowsAnEmptyPage)
{
    SearchVolume v;
    // The folder's children are taken out of the tree but kept alive: the first page still
    // lists some of them, as it would until the result screen drops its pages.
    TreeChildList takenOut;
    SearchPane p(v.controller);
    QSignalSpy changed(&p.pane, &CTableViewList::SignalSearchResultChange);
    QSignalSpy ticked(&p.pane, &CTableViewList::SignalSearchResultCheckBoxChange);
    ASSERT_TRUE(p.Search("img"));
    QTest::mouseClick(p.pane.HeaderCheckBox(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 14));
    ASSERT_GT(p.pane.GetSearchCheckedFileAllSize(), quint64(0));
    // The folder still counts a file but its children are gone (the tree changed since).
    takenOut = std::move(v.sub->listChild);
    ASSERT_TRUE(v.sub->listChild.isEmpty());
    DoubleClickName(p.pane, RowOf(p.pane, "Imgs"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    DoubleClickName(p.pane, RowOf(p.pane, "sub"));
    ASSERT_TRUE(WaitLoaded(p.pane));
    // What is shown is what Recover would be handed: nothing.
    EXPECT_EQ(p.pane.GetCurrentTableRowCount(), 0);
    EXPECT_TRUE(p.pane.GetListSearchFile()->isEmpty());
    EXPECT_EQ(Totals(changed), std::make_pair(quint64(0), quint32(0)));
    EXPECT_FALSE(ticked.last().value(0).toBool());
    EXPECT_TRUE(p.pane.findChild<CNotFoundOrNoItemView*>()->isVisible());
    // Back shows the page the folder was opened from.
    EXPECT_EQ(p.pane.GetMapSearchFileCount(), 3);
    p.pane.SlotBackToLastPage();
    ASSERT_TRUE(WaitLoaded(p.pane));
    EXPECT_EQ(Names(p.pane), (QStringList{"sub", "x.bin"}));
    EXPECT_FALSE(p.pane.findChild<CNotFoundOrNoItemView*>()->isVisible());
}

} // namespace
