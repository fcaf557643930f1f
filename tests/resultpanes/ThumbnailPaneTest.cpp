// The thumbnail pane: the filter rules, the reading and decoding of pictures, the grid's
// layout and ticks, and the threads that load a folder of made-up pictures.
#include "CGrpaphicViewTile.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "ItermIndexManager.h"
#include "ListPaneTestSupport.h"
#include "ListToolTip.h"
#include "ThumbnailSource.h"
#include "ThumbnailTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using thumbtest::PictureFile;
using thumbtest::PictureTree;
using thumbtest::Png;
using thumbtest::Show;
using thumbtest::WaitFor;

// The matchers take a tree node and a filter. The picture has time 2000 and the range is 1000 to
// 3000; the second picture has time 0.
TEST(ThumbMatch, FilterRules)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
    TREEVIEWTYPE* empty = t.tree.Folder(t.tree.root, "Vol/Empty");
    TREEVIEWTYPE* jpg = t.Add(dcim, "holiday.jpg", "x", 2000);
    TREEVIEWTYPE* old = t.Add(dcim, "old.png", "x", 0);
    const STFilterDate range{1000, 3000};
    // Letter case is ignored, and the plain keyword match looks at the name alone, so the folder
    // part of the path does not count in the next check.
    EXPECT_TRUE(IsKeyWordMatch(jpg, "JPG"));
    EXPECT_FALSE(IsKeyWordMatch(jpg, "DCIM"));
    EXPECT_TRUE(IsDateTimeAndKeyMatch(jpg, range, "DCIM"));   // the path, not the name
    EXPECT_TRUE(IsKeyWordMatch(dcim, "dc"));
    // A folder without children fails even an empty keyword, while the folder with pictures passes
    // further down with a keyword that nothing in it contains.
    EXPECT_FALSE(IsKeyWordMatch(empty, ""));
    EXPECT_FALSE(IsDateTimeMatch(empty, range));
    EXPECT_TRUE(IsDateTimeAndKeyMatch(dcim, range, "nothing"));
    EXPECT_FALSE(IsDateTimeMatch(jpg, STFilterDate{2000, 3000}));   // strict at both ends
    EXPECT_FALSE(IsDateTimeMatch(jpg, STFilterDate{1000, 2000}));
    EXPECT_TRUE(IsDateTimeMatch(old, STFilterDate()));   // no date filter: time 0 passes
    // Once a range is set, time 0 is compared like the others and falls below 1000.
    EXPECT_FALSE(IsDateTimeMatch(old, range));
}

TEST(ThumbDecode, ReadsWholeFilesOnly)
{
    // 9 MiB is more than one read takes: the recorded offset and length pairs show 8 MiB from 0,
    // then the remaining 1048576 bytes from 8388608.
    const QByteArray nine(9 * 1024 * 1024, 'a');
    PictureFile whole("", "a.png", nine);
    QByteArray bytes;
    EXPECT_TRUE(ReadThumbnailBytes(&whole, bytes));
    EXPECT_EQ(bytes.size(), nine.size());
    // Asserted, because the next two lines index into the list.
    ASSERT_EQ(whole.reads.size(), 2u);
    EXPECT_EQ(whole.reads[0], std::make_pair(0LL, 8388608));
    EXPECT_EQ(whole.reads[1], std::make_pair(8388608LL, 1048576));

    // The size is what the file claims and served is how many bytes it hands out; -1 sets no such
    // bound. Claiming 5000 and serving 3000 must fail instead of returning a partial picture.
    struct Case { const char* what; long long size; long long served; bool ok; };
    const Case cases[] = {
        {"empty", 0, -1, false},
        {"exactly the limit", 10485760, -1, true},
        {"one byte over", 10485761, -1, false},
        {"short data", 5000, 3000, false},
    };
    for (const Case& c : cases) {
        // The data really is as long as the claimed size, so the file one byte over the limit is
        // refused for its size and not for missing bytes.
        PictureFile f("", "b.png", QByteArray(static_cast<int>(std::min<long long>(c.size, 10485761)), 'b'));
        f.size = c.size;
        f.served = c.served;
        EXPECT_EQ(ReadThumbnailBytes(&f, bytes), c.ok) << c.what;
    }
}

TEST(ThumbDecode, SizesAndHugeDeclarations)
{
    EXPECT_EQ(DecodeThumbnail(Png(120, 94, Qt::red)).size(), QSize(120, 94));
    EXPECT_EQ(DecodeThumbnail(Png(121, 50, Qt::red)).size(), QSize(120, 94));
    EXPECT_EQ(DecodeThumbnail(Png(100, 95, Qt::red)).size(), QSize(120, 94));
    EXPECT_EQ(DecodeThumbnail(Png(30, 20, Qt::red)).size(), QSize(30, 20));
    // Input that cannot be decoded gives a null image.
    EXPECT_TRUE(DecodeThumbnail(QByteArray()).isNull());
    EXPECT_TRUE(DecodeThumbnail("not a picture").isNull());
    // A tiny PNG whose header declares 60000 x 60000 pixels is refused before decoding.
    QByteArray huge = Png(4, 4, Qt::blue);
    // Width and height are big-endian at bytes 16 and 20 of a PNG, after the 8-byte signature and
    // the length and type of the first chunk. 0x0000EA60 is 60000.
    const uchar side[4] = {0x00, 0x00, 0xEA, 0x60};
    std::memcpy(huge.data() + 16, side, 4);
    std::memcpy(huge.data() + 20, side, 4);
    EXPECT_TRUE(DecodeThumbnail(huge).isNull());
}

TEST(ThumbGrid, LoadsPicturesIntoTilesAndKeepsFailuresAsPlaceholders)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
    t.tree.Folder(dcim, "Vol/DCIM/Sub");   // an empty folder: no tile
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 40; ++i)
        t.Add(dcim, "p" + std::to_string(i) + ".png", Png(200, 150, colours[i % 3]));
    // The claimed size of 1048576 bytes is far more than this one-colour PNG holds, so reading it
    // comes up short.
    t.Add(dcim, "short.png", Png(200, 150, Qt::red))->pFileInfo->SetSize(1 << 20);
    t.Add(dcim, "notes.txt", "text");
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    pane.resize(900, 600);
    pane.show();
    // The folder is found although the letter case differs from the tree's.
    ASSERT_TRUE(Show(pane, "vol/dcim"));
    ImageListGraphicsView* grid = pane.Grid();
    // 40 pictures, the short one and the text file make 42; the empty subfolder adds none.
    EXPECT_EQ(grid->GetCurItemNum(), 42);
    const QList<ImageGraphicsItem*>& tiles = grid->Tiles();
    // Every picture loads, also those out of sight (the plain order goes on).
    ASSERT_TRUE(WaitFor([&] {
        // Stops before index 41, the text file, which is not a picture. A tile stops wanting a
        // load when it has succeeded or failed, so both outcomes end the wait.
        for (int i = 0; i < 41; ++i)
            if (tiles[i]->WantsLoad())
                return false;
        return true;
    }));
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(tiles[i]->HasThumbnail()) << i;
        QImage drawn(120, 120, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        tiles[i]->paint(&painter, nullptr, nullptr);
        painter.end();
        // PNG is lossless and the picture has one colour, so scaling cannot change it and an exact
        // comparison works.
        EXPECT_EQ(drawn.pixelColor(40, 60), colours[i % 3]) << i;
    }
    EXPECT_FALSE(tiles[40]->HasThumbnail());
    EXPECT_TRUE(tiles[40]->LoadFailed());
    EXPECT_FALSE(tiles[41]->HasThumbnail());
    // The failed picture is not read again while the folder stays the same.
    PictureFile* shortFile = t.files[40].get();
    const size_t reads = shortFile->reads.size();
    ASSERT_TRUE(Show(pane, "Vol/DCIM"));
    // Gives the loading threads time to make a wrong second read before the count is compared.
    QTest::qWait(100);
    EXPECT_EQ(shortFile->reads.size(), reads);
}

TEST(ThumbGrid, LayoutTicksAndSelectAll)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* six = t.tree.Folder(t.tree.root, "Vol/Six");
    TREEVIEWTYPE* seven = t.tree.Folder(t.tree.root, "Vol/Seven");
    TREEVIEWTYPE* empty = t.tree.Folder(t.tree.root, "Vol/Empty");
    for (int i = 0; i < 6; ++i)
        t.Add(six, "s" + std::to_string(i) + ".txt", "x");
    for (int i = 0; i < 7; ++i)
        t.Add(seven, "s" + std::to_string(i) + ".txt", "x");
    Q_UNUSED(empty);
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    // The pane is kept very low so that the height of the rows can exceed that of the view, which
    // is the lower bound of the scene height.
    pane.resize(900, 100);
    pane.show();
    ImageListGraphicsView* grid = pane.Grid();
    ASSERT_TRUE(Show(pane, "Vol/Six"));
    // Six tiles fit in one row at this width and the seventh starts another. The height is 40 plus
    // 120 for each row: 160 for one, 280 for two.
    EXPECT_EQ(grid->scene()->sceneRect().height(), std::max(160, grid->height()));
    ASSERT_TRUE(Show(pane, "Vol/Seven"));
    EXPECT_EQ(grid->scene()->sceneRect().height(), std::max(280, grid->height()));
    // The pool only grows; a smaller folder lays out only its own tiles.
    ASSERT_TRUE(Show(pane, "Vol/Six"));
    // The seventh tile stays in the pool but is taken out of the scene.
    EXPECT_EQ(grid->Tiles().size(), 7);
    EXPECT_EQ(grid->scene()->items().size(), 6);
    ASSERT_TRUE(Show(pane, "Vol/Seven"));

    // During a scan ticks are refused: the tile's box, Select All and Ctrl+A.
    QSignalSpy changes(&pane, &CGrpaphicViewTile::SignalRightCheckBoxChange);
    QSignalSpy box(grid, &ImageListGraphicsView::SignalSelectAllChanged);
    pane.SetScanFinishedStatus(false);
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    pane.SelectAllBox()->click();
    // The first tile sits at (20, 20) and this point is (100, 10) inside it, on its check box.
    // Mapping from the scene gives the viewport position that the mouse events need.
    const QPoint firstBox = grid->mapFromScene(QPointF(20 + 100, 20 + 10));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, firstBox);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(seven->nCheckState, 0);
    // A click toggles a QCheckBox by itself, so the refusal must also put the box back.
    EXPECT_EQ(pane.SelectAllBox()->checkState(), Qt::Unchecked);

    // The same click now works: one of seven files checked makes the folder partially checked, and
    // the signal carries the new state and the folder's path.
    pane.SetScanFinishedStatus(true);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, firstBox);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::PartiallyChecked);
    EXPECT_EQ(changes.last().at(2).toString(), QStringLiteral("Vol/Seven"));
    EXPECT_EQ(pane.SelectAllBox()->checkState(), Qt::PartiallyChecked);
    // From partially checked, a click checks everything (state 2); the next click clears it (state
    // 0).
    pane.SelectAllBox()->click();
    EXPECT_EQ(seven->nCheckState, 2);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::Checked);
    pane.SelectAllBox()->click();
    EXPECT_EQ(seven->nCheckState, 0);

    // An empty folder is not "all checked"; a folder that is not there shows nothing.
    QSignalSpy number(grid->Manager(), &ItermIndexManager::SignalItemNumber);
    // Here the true result means that an answer came, not that the folder has content or exists.
    // The missing folder below also gives true, and the signal's argument tells the difference.
    ASSERT_TRUE(Show(pane, "Vol/Empty"));
    EXPECT_EQ(box.last().at(0).value<Qt::CheckState>(), Qt::Unchecked);
    ASSERT_EQ(number.count(), 1);
    EXPECT_EQ(number.last().at(0).toLongLong(), 0);
    QSignalSpy found(&pane, &CGrpaphicViewTile::SignalNotFindItem);
    ASSERT_TRUE(Show(pane, "Vol/Missing"));
    EXPECT_TRUE(found.last().at(0).toBool());
    EXPECT_EQ(grid->GetCurrentViewFileInfo(), nullptr);
}

// The check box's press zone ends where the choosing starts.
TEST(ThumbGrid, PressZonesOfTheCheckBox)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* folder = t.tree.Folder(t.tree.root, "Vol/F");
    TREEVIEWTYPE* file = t.Add(folder, "a.txt", "x");
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    pane.SetScanFinishedStatus(true);
    pane.resize(900, 400);
    pane.show();
    ASSERT_TRUE(Show(pane, "Vol/F"));
    ImageListGraphicsView* grid = pane.Grid();
    // The position is relative to the tile's corner; the state and the choice are those expected
    // after the click.
    struct Case { QPoint at; int state; bool chosen; };
    const Case cases[] = {
        {{97, 5}, 2, false}, {{113, 21}, 0, false}, {{96, 5}, 0, true}, {{114, 10}, 0, true},
    };
    // The check state carries over between cases: the first click on the box sets 2, the second
    // clears it to 0. At x 96 and 114, just outside the box's 97 to 113, the click chooses the
    // tile and leaves the check at 0.
    for (const Case& c : cases) {
        // Drops the choice of the previous case, so a chosen file comes from this click. The check
        // state is not touched, which the second case relies on.
        pane.CleanTileView();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->mapFromScene(QPointF(20, 20) + QPointF(c.at)));
        EXPECT_EQ(file->nCheckState, c.state) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(pane.GetCurChooseItemFileInfo() == file, c.chosen) << c.at.x() << "," << c.at.y();
    }
    // A right click anywhere checks; a double-click on the box (press, release, double
    // press) toggles twice, so the check stays, and asks for the preview.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, grid->mapFromScene(QPointF(60, 60)));
    EXPECT_EQ(file->nCheckState, 2);
    QSignalSpy preview(&pane, &CGrpaphicViewTile::SignalPreviewFile);
    const QPoint box = grid->mapFromScene(QPointF(20 + 100, 20 + 10));
    // The single click takes the state from 2 to 0 and the double press brings it back to 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(file->nCheckState, 2);
    EXPECT_EQ(preview.count(), 1);
}

// The pane is never shown, yet its label must change as soon as a translation is installed and
// change back when it is removed.
TEST(ThumbPane, SelectAllAndCategoryNamesFollowTheLanguage)
{
    CGrpaphicViewTile pane;   // hidden
    QLabel* label = pane.findChild<QLabel*>("GraphicSelectAllLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Select All");
    ImageGraphicsItem tile;
    {
        // The catalogue lives for this block alone; leaving the block restores the English text
        // checked at the end.
        widgettest::Catalogue names("QObject", {{"Select All", "Alle auswählen"}, {"Photo", "Fotos"}});
        ASSERT_TRUE(names.ok());
        EXPECT_EQ(label->text(), "Alle auswählen");
        QString category = "Photo", file = "photo";
        // The text is replaced in place, and just when it equals the category name in letter case
        // too, so a file called photo keeps its name.
        tile.MateTranslate(category);
        tile.MateTranslate(file);
        EXPECT_EQ(category, "Fotos");
        EXPECT_EQ(file, "photo");
    }
    EXPECT_EQ(label->text(), "Select All");
}

TEST(ThumbPane, ChoosingTilesAndCleaning)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
    TREEVIEWTYPE* sub = t.tree.Folder(dcim, "Vol/DCIM/Audio");
    // Without a file inside, the subfolder would be empty and get no tile, and it has to be the
    // first one here.
    t.Add(sub, "a.txt", "x");
    // The name holds markup and an entity, which a tool tip would render as rich text if it were
    // passed unescaped.
    t.Add(dcim, "<b>bold&amp;.txt", "x");
    CGrpaphicViewTile pane;
    EXPECT_TRUE(pane.GetCurDirName().isEmpty());
    pane.SetController(&t.tree.controller);
    pane.resize(900, 400);
    pane.show();
    ASSERT_TRUE(Show(pane, "Vol/DCIM"));
    ImageListGraphicsView* grid = pane.Grid();
    // A folder named like a category is shown as named in the path view; tool tips are
    // plain text.
    EXPECT_EQ(grid->Tiles()[1]->toolTip(), ListToolTipText("<b>bold&amp;.txt"));
    QSignalSpy preview(&pane, &CGrpaphicViewTile::SignalPreviewButtonStatus);
    // Tiles are 140 apart, so the second one starts at x 160. Choosing a file enables the preview
    // button; choosing the folder in the first tile disables it again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->mapFromScene(QPointF(160 + 60, 60)));
    ASSERT_EQ(preview.count(), 1);
    EXPECT_TRUE(preview.last().at(0).toBool());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->mapFromScene(QPointF(20 + 60, 60)));
    EXPECT_FALSE(preview.last().at(0).toBool());
    EXPECT_EQ(pane.GetCurChooseItemFileInfo(), sub);
    // A press on empty space keeps the choice; cleaning drops it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->mapFromScene(QPointF(600, 300)));
    EXPECT_EQ(pane.GetCurChooseItemFileInfo(), sub);
    pane.CleanTileView();
    EXPECT_EQ(pane.GetCurChooseItemFileInfo(), nullptr);
    // A double-click descends with the folder's own name.
    ASSERT_TRUE(Show(pane, "Vol/DCIM"));
    QSignalSpy expand(&pane, &CGrpaphicViewTile::SignalExpandItem);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->mapFromScene(QPointF(20 + 60, 60)));
    ASSERT_EQ(expand.count(), 1);
    EXPECT_EQ(expand.last().at(0).toInt(), 1);
    EXPECT_EQ(pane.GetCurDirName(), QStringLiteral("Vol/DCIM/Audio"));
    // Emptied trees leave no tile bound, nothing chosen and no folder.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->mapFromScene(QPointF(20 + 60, 60)));
    // Makes sure something is chosen, or the null after the reset would prove nothing.
    ASSERT_NE(pane.GetCurChooseItemFileInfo(), nullptr);
    // The reset has to clear the choice, the folder shown and the scene together, as they all
    // refer to tree nodes that are going away.
    pane.ResetTrees();
    EXPECT_EQ(pane.GetCurChooseItemFileInfo(), nullptr);
    EXPECT_EQ(grid->GetCurrentViewFileInfo(), nullptr);
    EXPECT_TRUE(grid->scene()->items().isEmpty());
}

TEST(ThumbThreads, FiftyStartStopCycles)
{
    panetest::RegisterPaneTypes();
    PictureTree t;
    TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
    for (int i = 0; i < 60; ++i)
        t.Add(dcim, "p" + std::to_string(i) + ".png", Png(64, 48, Qt::red));
    // Held by pointer so that the test can destroy the pane at a chosen moment, while the tree and
    // its files still exist.
    auto pane = std::make_unique<CGrpaphicViewTile>();
    pane->SetController(&t.tree.controller);
    pane->resize(900, 600);
    pane->show();
    // The two conditions vary how far the loading has got when it is stopped: cycle 0 handles
    // events and waits, cycle 1 does neither, cycle 2 just handles events and cycle 3 just waits.
    // The pattern repeats every six cycles.
    for (int cycle = 0; cycle < 50; ++cycle) {
        pane->CurrentDirShow(1, "Vol/DCIM", true);
        if (cycle % 2 == 0)
            QCoreApplication::processEvents();
        pane->ShowViewSceneAndItem();
        if (cycle % 3 == 0)
            QTest::qWait(5);
        pane->CleanTileView();
    }
    // After all the interrupted rounds, a normal showing must still finish all 60 tiles, so no
    // stop may leave the threads stuck.
    ASSERT_TRUE(Show(*pane, "Vol/DCIM"));
    const QList<ImageGraphicsItem*>& tiles = pane->Grid()->Tiles();
    EXPECT_TRUE(WaitFor([&] { return std::none_of(tiles.begin(), tiles.begin() + 60, [](ImageGraphicsItem* x) { return x->WantsLoad(); }); }));
    // Starts loading once more without waiting, so the destruction below can meet threads at work.
    pane->CurrentDirShow(1, "Vol/DCIM", true);
    pane->ShowViewSceneAndItem();
    pane.reset();   // joins both threads while they may still work
}

} // namespace
