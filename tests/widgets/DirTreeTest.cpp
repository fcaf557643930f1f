// The folder tree model (listing rules, lazy filling and pruning, volumes) and the
// folder chooser over it (which paths enable OK in each mode).
#include "WidgetTestSupport.h"

#include "CDirModel.h"
#include "DirViewer.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

// A home folder of its own whose desktop holds a.DMG, b.dmg, c.txt, a hidden folder, a
// link to a folder and the sub-folder x with y inside.
class Home {
public:
    Home()
        : m_home("HOME", m_dir.path().c_str()),
          m_config("XDG_CONFIG_HOME", (m_dir.path() + "/.config").c_str())
    {
        const std::string desktop = m_dir.file("Desktop");
        QDir().mkpath(QString::fromStdString(desktop + "/x/y"));
        QDir().mkpath(QString::fromStdString(desktop + "/.hidden/inner"));
        QDir().mkpath(QString::fromStdString(m_dir.file("elsewhere/deep")));
        for (const char* name : {"a.DMG", "b.dmg", "c.txt", "x/inside.dmg"})
            testsupport::WriteFile(desktop + "/" + name, "data");
        EXPECT_EQ(symlink(m_dir.file("elsewhere").c_str(), (desktop + "/link").c_str()), 0);
        EXPECT_EQ(symlink((desktop + "/b.dmg").c_str(), (desktop + "/link.dmg").c_str()), 0);
    }
    QString desktop() const { return QString::fromStdString(m_dir.file("Desktop")); }
    QString path(const char* name) const { return QString::fromStdString(m_dir.file(name)); }

private:
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_home;
    testsupport::ScopedEnv m_config;
};

QStringList Names(CDirModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

TEST(FolderTree, TopLevelRowsAndIndexRules)
{
    Home home;
    CDirModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Names(model, QModelIndex()), QStringList({"Desktop", "My Document", "Trash", "My Computer"}));
    for (int row = 0; row < 4; ++row) {
        const QModelIndex top = model.index(row, 0);
        EXPECT_EQ(model.rowCount(top), 0);
        EXPECT_FALSE(model.parent(top).isValid());
    }
    EXPECT_EQ(model.columnCount(QModelIndex()), 1);
    EXPECT_EQ(model.nodeFromIndex(model.IndexOfDesktop())->m_fileInfo.absoluteFilePath(), home.desktop());
    EXPECT_FALSE(model.index(4, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
    EXPECT_FALSE(model.data(model.IndexOfDesktop(), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(model.IndexOfDesktop(), Qt::DecorationRole).isNull());

    CDirNode parent;
    auto* child = new CDirNode(QFileInfo("/tmp"), IconFolder, nullptr);
    parent.AppendChild(child);
    CDirNode stranger;
    EXPECT_EQ(parent.Child(-1), nullptr);
    EXPECT_EQ(parent.Child(1), nullptr);
    EXPECT_EQ(parent.ChildIndex(&stranger), -1);
    EXPECT_EQ(child->m_pParent, &parent);
    parent.RemoveAt(1);
    parent.RemoveAt(-1);
    EXPECT_EQ(parent.ChildCount(), 1);
    parent.RemoveAt(0);
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST(FolderTree, ListsFoldersAndFilteredFilesButNoHiddenEntriesOrLinks)
{
    Home home;
    CDirModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex desktop = model.IndexOfDesktop();
    struct Case {
        QStringList filter;
        QStringList listed;
    } cases[] = {{{"dmg"}, {"x", "a.DMG", "b.dmg"}},
                 {{"DMG", "txt"}, {"x", "a.DMG", "b.dmg", "c.txt"}},
                 {{}, {"x"}},
                 {{"iso"}, {"x"}}};
    for (Case& c : cases) {
        model.SetFilterList(c.filter);
        EXPECT_EQ(Names(model, desktop), c.listed) << c.filter.join(",").toStdString();
    }

    // Expanding lists one level ahead; collapsing keeps the children and prunes deeper.
    QStringList dmg{"dmg"};
    model.SetFilterList(dmg);
    model.LoadGrandChild(desktop);
    const QModelIndex x = model.index(0, 0, desktop);
    EXPECT_EQ(Names(model, x), QStringList({"y", "inside.dmg"}));
    model.LoadGrandChild(x);
    EXPECT_EQ(model.rowCount(model.index(0, 0, x)), 0) << "y is empty";
    model.ClearGrandChild(desktop);
    EXPECT_EQ(Names(model, desktop), QStringList({"x", "a.DMG", "b.dmg"}));
    EXPECT_EQ(model.rowCount(model.index(0, 0, desktop)), 0);
    model.ClearGrandChild(QModelIndex());
    model.RemoveAllChild(QModelIndex());
    EXPECT_EQ(model.rowCount(QModelIndex()), 4);

    // A desktop that does not exist lists nothing.
    QDir(home.desktop()).removeRecursively();
    model.LoadGrandChild(desktop);
    EXPECT_EQ(model.rowCount(desktop), 0);
}

// A volume row with its free space masked: other programs write to the disks while the
// test runs, so only the rest of the name is the model's to get right.
QString WithoutFreeSpace(const QString& row)
{
    static const QRegularExpression freeSpace(QStringLiteral(" , .*? free of "));
    return QString(row).replace(freeSpace, QStringLiteral(" , # free of "));
}

QStringList MaskedNames(const QList<QStorageInfo>& volumes)
{
    QStringList names;
    for (const QStorageInfo& volume : volumes)
        names << WithoutFreeSpace(VolumeRowName(volume));
    return names;
}

TEST(FolderTree, MyComputerListsWritableVolumesWithTheirNames)
{
    Home home;
    CDirModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex computer = model.IndexOfComputer();
    // Other programs mount and unmount volumes too: the volumes listed both before and
    // after the model's own listing must be rows, in their order, and every row must be
    // a volume of one of the two listings.
    const QStringList before = MaskedNames(ListedVolumes());
    model.LoadGrandChild(computer);
    const QList<QStorageInfo> volumes = ListedVolumes();
    const QStringList after = MaskedNames(volumes);
    QStringList rows;
    for (int row = 0; row < model.rowCount(computer); ++row) {
        const QString name = model.index(row, 0, computer).data().toString();
        EXPECT_NE(WithoutFreeSpace(name), name) << "no free space named in " << name.toStdString();
        rows << WithoutFreeSpace(name);
        EXPECT_EQ(model.parent(model.index(row, 0, computer)), computer);
    }
    QStringList stable, stableRows;
    for (const QString& name : after)
        if (before.contains(name))
            stable << name;
    for (const QString& row : rows) {
        EXPECT_TRUE(before.contains(row) || after.contains(row)) << row.toStdString();
        if (stable.contains(row))
            stableRows << row;
    }
    EXPECT_EQ(stableRows, stable);
    EXPECT_FALSE(stable.isEmpty()) << "no writable volume at all on this machine";
    for (const QStorageInfo& volume : volumes) {
        EXPECT_FALSE(volume.isReadOnly());
        EXPECT_NE(volume.fileSystemType(), "proc");
        EXPECT_NE(volume.fileSystemType(), "sysfs");
    }
    model.ClearGrandChild(computer);
    EXPECT_EQ(model.rowCount(computer), rows.size());
}

TEST(FolderTree, AsRootAReadOnlyLoopMountIsLeftOutAndAReadWriteOneListed)
{
    const std::string loopReason = testsupport::LoopDevicesUnusableReason();
    if (!loopReason.empty())
        GTEST_SKIP() << loopReason;
    const std::string fuseReason = testsupport::FuseUnusableReason();
    if (!fuseReason.empty())
        GTEST_SKIP() << fuseReason;
    if (!testsupport::HaveTool("mkntfs") || !testsupport::HaveTool("ntfs-3g"))
        GTEST_SKIP() << "mkntfs and ntfs-3g are needed";
    testsupport::TempDir dir;
    Home home;
    std::vector<std::unique_ptr<testsupport::LoopDevice>> loops;
    std::vector<std::unique_ptr<testsupport::ScopedMount>> mounts;
    for (const char* name : {"rw", "ro"}) {
        const std::string image = dir.file(std::string(name) + ".img");
        testsupport::Run({"truncate", "-s", "8M", image});
        int status = -1;
        std::string errors;
        testsupport::Run({"mkntfs", "-q", "-F", "-f", image}, &status, std::string(), &errors);
        ASSERT_EQ(status, 0);
        loops.push_back(std::make_unique<testsupport::LoopDevice>(image));
        ASSERT_TRUE(loops.back()->ok());
        std::vector<std::string> argv{"ntfs-3g"};
        if (std::string(name) == "ro")
            argv.insert(argv.end(), {"-o", "ro"});
        argv.insert(argv.end(), {loops.back()->node(), dir.file(name)});
        mounts.push_back(std::make_unique<testsupport::ScopedMount>(argv, dir.file(name)));
        ASSERT_TRUE(mounts.back()->ok());
    }
    CDirModel model;
    const QModelIndex computer = model.IndexOfComputer();
    model.LoadGrandChild(computer);
    QString prefix = QString::fromStdString(dir.file("rw"));
    prefix.remove('/');
    const QStringList names = Names(model, computer);
    int listedRw = 0;
    for (const QString& name : names) {
        EXPECT_FALSE(name.startsWith(QString(prefix).replace("rw", "ro"))) << name.toStdString();
        if (name.startsWith(prefix)) {
            ++listedRw;
            EXPECT_TRUE(name.startsWith(prefix + "Local Disk(fuseblk , ")) << name.toStdString();
            EXPECT_TRUE(name.contains(" free of ")) << name.toStdString();
            EXPECT_TRUE(name.endsWith(")"));
        }
    }
    EXPECT_EQ(listedRw, 1) << names.join("\n").toStdString();

    // Unmounted volumes drop out at the next expand of My Computer.
    mounts.back()->Unmount();
    mounts.front()->Unmount();
    model.ClearGrandChild(computer);
    model.LoadGrandChild(computer);
    for (const QString& name : Names(model, computer))
        EXPECT_FALSE(name.startsWith(prefix)) << name.toStdString();
}

TEST(FolderTree, DelegateKeepsAMinimumWidth)
{
    Home home;
    CDirModel model;
    CDirDelegate delegate;
    QStyleOptionViewItem option;
    EXPECT_GE(delegate.sizeHint(option, model.IndexOfDesktop()).width(), 450);
}

struct Fields {
    QLineEdit* edit;
    QPushButton* ok;
    QTreeView* tree;
};

Fields Of(DirViewer& viewer)
{
    return {viewer.findChild<QLineEdit*>("lineEdit"), viewer.findChild<QPushButton*>("btnOK"),
            viewer.findChild<QTreeView*>("treeView")};
}

TEST(FolderChooser, EachModeEnablesOkExactlyForItsPaths)
{
    Home home;
    const QString image = home.desktop() + "/a.DMG";
    const QString text = home.desktop() + "/c.txt";
    const QString missing = home.desktop() + "/gone.dmg";
    struct Case {
        QString path;
        bool file, scan, recover, other;
    } cases[] = {
        {home.desktop(), false, true, true, false},  {image, true, false, false, false},
        {text, false, false, false, false},          {missing, false, false, false, false},
        {"Trash", false, true, false, false},        {"My Computer", false, false, false, false},
        {home.desktop() + "/link.dmg", true, false, false, false}, {"", false, false, false, false},
    };
    QStringList filter{"dmg"};
    for (int mode : {0, 1, 2, 7}) {
        DirViewer viewer("Choose", "", static_cast<SelectModel>(mode));
        if (mode == 0)
            viewer.SetFilterList(filter);
        Fields f = Of(viewer);
        EXPECT_EQ(f.edit->text(), home.desktop());
        EXPECT_EQ(f.ok->isEnabled(), mode == 1 || mode == 2) << "desktop at start, mode " << mode;
        for (const Case& c : cases) {
            f.edit->setText(c.path);
            const bool expected = mode == 0 ? c.file : mode == 1 ? c.scan : mode == 2 ? c.recover : c.other;
            EXPECT_EQ(f.ok->isEnabled(), expected) << "mode " << mode << " " << c.path.toStdString();
        }
    }
    DirViewer noFilter("Choose", "", SelectVirFile);
    EXPECT_FALSE(noFilter.checkVirFile(image)) << "without a filter nothing is valid";
}

TEST(FolderChooser, ClickingRowsFillsTheFieldAndOkOrCloseEndTheRun)
{
    Home home;
    DirViewer viewer("Choose", "A hint", SelectScanPath);
    viewer.show();
    Fields f = Of(viewer);
    EXPECT_FALSE(viewer.findChild<QLabel*>("label_Tip")->isHidden());
    EXPECT_EQ(f.tree->currentIndex().row(), 0);
    EXPECT_TRUE(f.tree->isExpanded(f.tree->model()->index(3, 0)));

    const QModelIndex trash = f.tree->model()->index(2, 0);
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, Qt::NoModifier, f.tree->visualRect(trash).center());
    EXPECT_EQ(f.edit->text(), "Trash");
    EXPECT_EQ(f.edit->toolTip(), "Trash");
    EXPECT_TRUE(f.ok->isEnabled());
    const QModelIndex computer = f.tree->model()->index(3, 0);
    QTest::mouseClick(f.tree->viewport(), Qt::LeftButton, Qt::NoModifier, f.tree->visualRect(computer).center());
    EXPECT_EQ(f.edit->text(), "My Computer");
    EXPECT_FALSE(f.ok->isEnabled());

    f.edit->setText(home.desktop());
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.ok, Qt::LeftButton); });
    EXPECT_EQ(viewer.exec(), QDialog::Accepted);
    EXPECT_EQ(viewer.GetLocationPath(), home.desktop());

    DirViewer hidden("Choose", "", SelectRecoverPath);
    EXPECT_TRUE(hidden.findChild<QLabel*>("label_Tip")->isHidden());
    QTimer::singleShot(0, [&] { QTest::mouseClick(hidden.findChild<QPushButton*>("btnClose"), Qt::LeftButton); });
    EXPECT_EQ(hidden.exec(), QDialog::Rejected);
}

}
