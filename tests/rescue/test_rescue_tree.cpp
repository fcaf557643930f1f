// The checkable source tree: ticks carried down and up, lazy listing, what a listing
// leaves out, and the row delegate's toggle.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QThread>
#include <QTreeView>

#include <unistd.h>

#include "CDirDelegate.h"
#include "CDirModel.h"
#include "CFileTreeView.h"
#include "QtWait.h"
#include "RescueSupport.h"

using rescuetest::Put;
using rescuetest::Q;

namespace {

QStringList Names(CDirModel* model, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    return names;
}

QModelIndex Find(CDirModel* model, const QModelIndex& parent, const QString& name)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return QModelIndex();
}

int State(const QModelIndex& index) { return index.data(Qt::CheckStateRole).toInt(); }

}  // namespace

TEST(RescueTree, TicksGoDownToLoadedRowsAndUpToTheRoot)
{
    testsupport::TempDir dir;
    Put(dir.file("Mac/Users/ann/a.txt"), "a");
    Put(dir.file("Mac/Users/ann/b.txt"), "b");
    Put(dir.file("Mac/Users/ann/deep/c.txt"), "c");
    CDirModel* model = rescuetest::FreshModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    CFileTreeView view;
    view.Parse({Q(dir.file("Mac"))});
    view.Parse({Q(dir.file("other"))});   // filled once
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex volume = model->index(0, 0);
    EXPECT_EQ(volume.data().toString(), "Mac");   // shown by its name, not its path
    view.expand(volume);
    const QModelIndex users = Find(model, volume, "Users");
    view.expand(users);
    const QModelIndex ann = Find(model, users, "ann");
    view.expand(ann);
    ASSERT_EQ(Names(model, ann).join(",").toStdString(), "deep,a.txt,b.txt");   // folders first

    model->setData(volume, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(State(Find(model, ann, "b.txt")), Qt::Checked);
    EXPECT_EQ(model->nodeFromIndex(QModelIndex())->m_checkState, Qt::Checked);

    model->setData(Find(model, ann, "b.txt"), Qt::Unchecked, Qt::CheckStateRole);
    for (const QModelIndex& index : {ann, users, volume})
        EXPECT_EQ(State(index), Qt::PartiallyChecked) << index.data().toString().toStdString();
    EXPECT_EQ(model->nodeFromIndex(QModelIndex())->m_checkState, Qt::PartiallyChecked);

    model->setData(Find(model, ann, "b.txt"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(State(volume), Qt::Checked);
    for (const char* name : {"deep", "a.txt", "b.txt"})
        model->setData(Find(model, ann, name), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(State(ann), Qt::Unchecked);
    EXPECT_EQ(State(volume), Qt::Unchecked);

    // A Checked row opened later shows its new rows Checked; opening again lists nothing twice.
    model->setData(ann, Qt::Checked, Qt::CheckStateRole);
    const QModelIndex deep = Find(model, ann, "deep");
    view.expand(deep);
    view.collapse(deep);
    view.expand(deep);
    EXPECT_EQ(Names(model, deep).join(",").toStdString(), "c.txt");
    EXPECT_EQ(State(model->index(0, 0, deep)), Qt::Checked);
}

// Only the exact system folders at a volume's root are left out; names that merely
// start like them are the user's, at every level. Links are leaves.
TEST(RescueTree, ListingLeavesOutOnlyTheSystemFoldersOfAVolumeRoot)
{
    testsupport::TempDir dir;
    const std::string vol = dir.file("Vol");
    for (const char* name : {"dev", "devices", "home", "homework", "Volumes", "Volumes old", "proc", "sys", "run",
                             "running", "Docs/dev", "Docs/home", "Docs/Volumes"})
        Put(vol + "/" + name + "/keep.txt", "x");
    Put(vol + "/zeta.txt", "z");
    Put(vol + "/Alpha.txt", "a");
    ASSERT_EQ(symlink("Docs", (vol + "/link to docs").c_str()), 0);
    ASSERT_EQ(symlink("/nowhere", (vol + "/dangling").c_str()), 0);

    CDirModel* model = rescuetest::FreshModel();
    model->Parse(Q(vol), "Vol");
    model->LoadGrandChild(QModelIndex());
    const QModelIndex volume = model->index(0, 0);
    // Folders first (a link to a folder sorts with them, but is a leaf), each group by name ignoring case.
    EXPECT_EQ(Names(model, volume).join(",").toStdString(),
              "devices,Docs,home,homework,link to docs,running,Volumes old,Alpha.txt,dangling,zeta.txt");
    model->LoadChild(Find(model, volume, "Docs"));
    EXPECT_EQ(Names(model, Find(model, volume, "Docs")).join(",").toStdString(), "dev,home,Volumes");
    CDirNode* link = model->nodeFromIndex(Find(model, volume, "link to docs"));
    EXPECT_FALSE(link->m_isDir);
    EXPECT_TRUE(link->IsLink());
    EXPECT_EQ(model->rowCount(Find(model, volume, "link to docs")), 0);
}

TEST(RescueTree, DelegateTogglesOnPressesInTheCheckBoxStripOnly)
{
    testsupport::TempDir dir;
    Put(dir.file("Vol/a.txt"), "a");
    CDirModel* model = rescuetest::FreshModel();
    model->Parse(Q(dir.file("Vol")), "Vol");
    const QModelIndex volume = model->index(0, 0);
    CDirDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(10, 0, 300, 20);
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        double x;
        bool toggles;
    } cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, 12, true},
        {QEvent::MouseButtonPress, Qt::RightButton, 20, true},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, 25.4, true},
        {QEvent::MouseButtonPress, Qt::LeftButton, 26, false},   // 16 px right of the edge
        {QEvent::MouseButtonPress, Qt::LeftButton, 10, false},   // on the edge itself
        {QEvent::MouseButtonRelease, Qt::LeftButton, 12, false},
    };
    for (const Case& c : cases) {
        const int before = State(volume);
        QMouseEvent event(c.type, QPointF(c.x, 5), c.button, c.button, Qt::NoModifier);
        const bool taken = delegate.editorEvent(&event, model, option, volume);
        EXPECT_EQ(taken, c.toggles) << c.x;
        EXPECT_EQ(State(volume) != before, c.toggles) << c.x;
    }
    // A partial tick becomes a full one.
    model->nodeFromIndex(volume)->m_checkState = Qt::PartiallyChecked;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    delegate.editorEvent(&press, model, option, volume);
    EXPECT_EQ(State(volume), Qt::Checked);
}

// What a walk lists on its own thread reaches the shown tree only on the GUI thread,
// announced as inserted rows.
TEST(RescueTree, ChildrenListedOnAWorkerAreInsertedOnTheGuiThread)
{
    testsupport::TempDir dir;
    Put(dir.file("Vol/sub/a.txt"), "a");
    Put(dir.file("Vol/sub/b.txt"), "b");
    CDirModel* model = rescuetest::FreshModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->Parse(Q(dir.file("Vol")), "Vol");
    model->LoadChild(QModelIndex());
    model->LoadChild(model->index(0, 0));
    const QModelIndex sub = model->index(0, 0, model->index(0, 0));
    CDirNode* node = model->nodeFromIndex(sub);
    ASSERT_TRUE(node->m_children.isEmpty());
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QThread* worker = QThread::create([node]() { CDirModel::HandOverChildren(node, node->ListChildren()); });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_TRUE(node->m_children.isEmpty());   // not yet: the GUI thread has not run
    ASSERT_TRUE(testsupport::WaitFor([&]() { return inserted.count() == 1; }));
    EXPECT_EQ(Names(model, sub).join(",").toStdString(), "a.txt,b.txt");
}
