// The folder tree model over hand-made result trees: which folders become rows, in what
// order rows appear as folders gain files, how counts follow, what the views are told
// (a model tester watches every change), and removing rows.
#include "CTreeModel.h"
#include "TableTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using tabletest::Tree;

namespace {

// The rows below a row as "name(count)" lines, indented by level.
QStringList Rows(const CTreeModel& model, const QModelIndex& parent = QModelIndex(), int depth = 0)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const CTreeItem* item = model.itemFromIndex(index);
        out << QString(depth * 2, QLatin1Char(' ')) + item->Name() + QStringLiteral("(%1)").arg(item->FileCount());
        // The row goes in before its children, so the list reads top down. This recurses once per
        // level, which suits only shallow trees.
        out << Rows(model, index, depth + 1);
    }
    return out;
}

// A tree, the model over it and the tester on that model. The members must stay in this order: the
// model takes the address of the tree's root and the tester that of the model, and they are
// destroyed in reverse. The model is built while the tree is still empty.
struct Refreshed {
    Tree tree{QStringLiteral("All Files")};
    CTreeModel model{&tree.root};
    // Fatal mode ends the test program at the first breach of the item model rules, so each test
    // also checks the signals around its inserts and removals.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    // Folders and files added to the tree show up in the model only after this call. The count
    // passed is that of the root's direct subfolders, whichever top node is set.
    void Refresh() { model.insertRows(0, tree.root.listChild.size()); }
    TREEVIEWTYPE* File(TREEVIEWTYPE* folder) { return tree.File(folder, folder->strName.toStdString(), "f"); }
};

TEST(FolderTreeModel, RowsAppearAsFoldersGainFilesAndKeepTheirOrder)
{
    Refreshed r;
    TREEVIEWTYPE* photo = r.tree.Folder(&r.tree.root, "Photo");
    TREEVIEWTYPE* video = r.tree.Folder(&r.tree.root, "Video");
    r.tree.Folder(&r.tree.root, "Audio");   // stays empty
    r.Refresh();
    EXPECT_EQ(r.model.rowCount(), 0) << "a root without files gives no rows";

    TREEVIEWTYPE* mov = r.tree.Folder(video, "Video/MOV");
    r.File(mov);
    r.Refresh();
    // The file lies in Video/MOV, yet Video and the root count it too, and that is what gives them
    // rows.
    EXPECT_EQ(Rows(r.model), (QStringList{"All Files(1)", "  Video(1)", "    Video/MOV(1)"}));

    // A category that gains its first file after another is shown after it, and the
    // empty one between them never hides it.
    TREEVIEWTYPE* jpg = r.tree.Folder(photo, "Photo/JPG");
    r.File(jpg);
    r.File(jpg);
    r.Refresh();
    EXPECT_EQ(Rows(r.model), (QStringList{"All Files(3)", "  Video(1)", "    Video/MOV(1)", "  Photo(2)",
                                          "    Photo/JPG(2)"}));
    // The root's row is included: All Files, Video, Video/MOV, Photo and Photo/JPG. Audio has no
    // files and is not counted.
    EXPECT_EQ(r.model.GetDirCount(), 5);
}

TEST(FolderTreeModel, AnEmptyDeeperFolderEndsTheWalkOfItsLaterSiblings)
{
    Refreshed r;
    TREEVIEWTYPE* top = r.tree.Folder(&r.tree.root, "Vol");
    TREEVIEWTYPE* a = r.tree.Folder(top, "Vol/A");
    TREEVIEWTYPE* empty = r.tree.Folder(top, "Vol/B");
    TREEVIEWTYPE* c = r.tree.Folder(top, "Vol/C");
    r.File(a);
    r.File(c);
    r.File(top);
    r.Refresh();
    // Vol/B is empty, so Vol/C gets no row although it holds a file. That file is still in the
    // count of Vol: one in A, one in C and one of its own make 3.
    EXPECT_EQ(Rows(r.model), (QStringList{"All Files(3)", "  Vol(3)", "    Vol/A(1)"}));

    r.File(empty);
    r.Refresh();
    // One file in Vol/B is enough to bring in both missing rows, in tree order.
    EXPECT_EQ(Rows(r.model),
              (QStringList{"All Files(4)", "  Vol(4)", "    Vol/A(1)", "    Vol/B(1)", "    Vol/C(1)"}));
}

TEST(FolderTreeModel, CountsFollowOnRefreshAndAreAnnounced)
{
    Refreshed r;
    TREEVIEWTYPE* top = r.tree.Folder(&r.tree.root, "Vol");
    TREEVIEWTYPE* deep = r.tree.Folder(r.tree.Folder(top, "Vol/A"), "Vol/A/B");
    r.File(deep);
    r.Refresh();
    // The spies start after the first refresh, so the inserts that built the rows are not counted.
    QSignalSpy changed(&r.model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&r.model, &QAbstractItemModel::rowsInserted);
    r.Refresh();
    EXPECT_EQ(changed.count() + inserted.count(), 0) << "nothing changed, nothing is announced";

    r.File(deep);
    r.File(deep);
    EXPECT_EQ(Rows(r.model).last(), "      Vol/A/B(1)") << "a count changes only through a refresh";
    r.Refresh();
    EXPECT_EQ(Rows(r.model), (QStringList{"All Files(3)", "  Vol(3)", "    Vol/A(3)", "      Vol/A/B(3)"}));
    // One signal for each of the four rows on the path from All Files to Vol/A/B, not one per
    // added file.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(inserted.count(), 0);
    // A refresh leaves the check states of the rows alone.
    const QModelIndex vol = r.model.index(0, 0, r.model.index(0, 0));
    r.model.setData(vol, Qt::Checked);
    r.File(deep);
    r.Refresh();
    EXPECT_EQ(r.model.data(vol).toInt(), Qt::Checked);
}

TEST(FolderTreeModel, DataAnswersTheDisplayRoleOnlyAndSetDataAnyRole)
{
    Refreshed r;
    TREEVIEWTYPE* top = r.tree.Folder(&r.tree.root, "Vol");
    top->nCheckState = Qt::PartiallyChecked;
    r.File(top);
    r.Refresh();
    const QModelIndex row = r.model.index(0, 0, r.model.index(0, 0));
    EXPECT_EQ(r.model.data(row).toInt(), Qt::PartiallyChecked) << "a new row copies the node's check state";
    // Column 0 gives the check state, column 1 the file count and column 2 the address of the
    // row's tree node as an integer.
    EXPECT_EQ(r.model.data(row.sibling(0, 1)).toInt(), 1);
    EXPECT_EQ(r.model.data(row.sibling(0, 2)).toULongLong(), reinterpret_cast<quintptr>(top));
    for (int role : {int(Qt::CheckStateRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::UserRole)})
        EXPECT_FALSE(r.model.data(row, role).isValid()) << role;
    EXPECT_FALSE(r.model.data(QModelIndex()).isValid());
    EXPECT_FALSE(r.model.setData(QModelIndex(), 2));
    EXPECT_EQ(r.model.flags(QModelIndex()), Qt::NoItemFlags);

    // The role passed is ignored: the value lands where the display role reads it.
    EXPECT_TRUE(r.model.setData(row, Qt::Checked, Qt::UserRole + 7));
    EXPECT_EQ(r.model.data(row).toInt(), Qt::Checked);
    // Still 0 although Vol holds a file by now, because the model was built over an empty tree and
    // a refresh leaves the header as it was.
    EXPECT_EQ(r.model.headerData(1, Qt::Horizontal).toInt(), 0) << "the root's count at construction";
    EXPECT_FALSE(r.model.headerData(1, Qt::Vertical).isValid());
}

TEST(FolderTreeModel, ClearingLostLocationRemovesOnlyItsExactRow)
{
    Refreshed r;
    TREEVIEWTYPE* lost = r.tree.Folder(&r.tree.root, "Lost Location");
    TREEVIEWTYPE* lower = r.tree.Folder(&r.tree.root, "lost location");
    TREEVIEWTYPE* other = r.tree.Folder(&r.tree.root, "Other");
    r.File(r.tree.Folder(lost, "Lost Location/x"));
    r.File(lower);
    r.File(other);
    r.Refresh();
    // All Files, Lost Location with its subfolder x, lost location and Other.
    ASSERT_EQ(Rows(r.model).size(), 5);
    r.model.ClearLostLocationItem();
    // The name is matched by case, and the subfolder goes with its parent. The root's row keeps
    // its count of 3, since removing rows does not recount.
    EXPECT_EQ(Rows(r.model), (QStringList{"All Files(3)", "  lost location(1)", "  Other(1)"}));
    r.model.ClearLostLocationItem();
    EXPECT_EQ(Rows(r.model).size(), 3);

    // Refiled, it comes back after the others.
    r.File(lost);
    r.Refresh();
    // The first three rows are skipped. The count of 2 is the file in x plus the one just added to
    // the folder itself.
    EXPECT_EQ(Rows(r.model).mid(3), (QStringList{"  Lost Location(2)", "    Lost Location/x(1)"}));

    // Removing the top-level row empties the view, but the model's root item stays and still
    // points at the tree's root.
    EXPECT_TRUE(r.model.removeRows(0, r.model.rowCount()));
    EXPECT_EQ(r.model.rowCount(), 0);
    ASSERT_NE(r.model.GetRootItem(), nullptr);
    EXPECT_EQ(r.model.GetRootItem()->Node(), &r.tree.root);
    CTreeModel empty(&r.tree.root);
    empty.ClearLostLocationItem();   // no rows: nothing to do
    EXPECT_EQ(empty.rowCount(), 0);
}

TEST(FolderTreeModel, TopNodesOfTheirOwnGetOneTopLevelRowEach)
{
    Refreshed r;
    TREEVIEWTYPE* first = r.tree.Folder(&r.tree.root, "Trash A");
    TREEVIEWTYPE* second = r.tree.Folder(&r.tree.root, "Trash B");
    r.tree.Folder(second, "Trash B/empty");
    TREEVIEWTYPE* later = r.tree.Folder(second, "Trash B/later");
    r.File(r.tree.Folder(first, "Trash A/x"));
    r.File(later);
    for (TREEVIEWTYPE* top : {first, second}) {
        // The top node has to be set before the refresh, which then adds its row after those of
        // earlier top nodes.
        r.model.SetTopItem(top);
        r.Refresh();
    }
    // A second top node's first refresh stops at its first empty folder, later refreshes
    // skip it.
    EXPECT_EQ(Rows(r.model), (QStringList{"Trash A(1)", "  Trash A/x(1)", "Trash B(1)"}));
    r.File(later);
    r.Refresh();
    EXPECT_EQ(Rows(r.model), (QStringList{"Trash A(1)", "  Trash A/x(1)", "Trash B(2)", "  Trash B/later(2)"}));
}

TEST(FolderTreeModel, AVeryDeepFolderChainRefreshesAndGoesWithoutRecursing)
{
    Tree tree(QStringLiteral("Vol"));
    TREEVIEWTYPE* at = &tree.root;
    const int depth = 200000;
    for (int i = 0; i < depth; ++i)
        at = tree.Folder(at, QStringLiteral("d"));
    // A single file at the bottom gives every folder of the chain a count, and so a row.
    tree.File(at, "d", "f");
    auto model = std::make_unique<CTreeModel>(&tree.root);
    model->insertRows(0, 1);
    // The chain's 200000 folders plus the root. The Rows helper would recurse once for each of
    // these levels.
    EXPECT_EQ(model->PrintModelData(nullptr), depth + 1);
    // Destroying the model is part of the test: freeing the items by nested calls could exhaust
    // the stack at this depth. The tree is still alive here.
    model.reset();
}

}  // namespace
