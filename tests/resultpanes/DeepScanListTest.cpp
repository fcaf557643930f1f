// The deep-scan list over hand-made deep-scan trees of a test controller: which folder a
// name lists and the rows it gives, the check boxes before and after the scan's end and
// what they write into the tree, the mirror of the folder tree's ticks, the keyword, the
// drill-down, sorting, and a large folder whose rows are built off the GUI thread.
#include "CController.h"
#include "CDeepScanItemModel.h"
#include "CDeepScanTableViewList.h"
#include "MainWindowGlobals.h"
#include "TableTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

using tabletest::TestFile;

namespace {

// A deep-scan tree as the controller files it: "All Files", categories named
// "All Files/Photo", suffix folders "All Files/Photo/JPG", file nodes below them.
struct DeepTree {
    CController controller;
    TREEVIEWTYPE& root = controller.m_stDeepScanRoot;
    std::vector<std::unique_ptr<TestFile>> files;

    DeepTree()
    {
        root.strName = QStringLiteral("All Files");
        root.bIsDir = true;
    }
    ~DeepTree()
    {
        root.listChild.clear();
    }
    TREEVIEWTYPE* Folder(TREEVIEWTYPE* parent, const QString& name)
    {
        TREEVIEWTYPE node;
        node.strName = parent->strName + QLatin1Char('/') + name;
        node.bIsDir = true;
        node.pParent = parent;
        return parent->listChild.append(node);
    }
    TREEVIEWTYPE* File(TREEVIEWTYPE* parent, const std::string& name, long long size)
    {
        files.push_back(std::make_unique<TestFile>("", name, size, 500, 1000));
        return tabletest::AddFileNode(parent, files.back().get());
    }
};

// Photo (JPG: a.jpg, B.JPG with a negative size, tail.jpeg.jpg; PNG: c.png; GIF empty),
// Audio without files, Document (PDF: report.pdf).
struct DeepSample : DeepTree {
    TREEVIEWTYPE* photo;
    TREEVIEWTYPE* jpg;
    TREEVIEWTYPE* png;
    TREEVIEWTYPE* document;
    DeepSample()
    {
        photo = Folder(&root, "Photo");
        Folder(&root, "Audio");
        document = Folder(&root, "Document");
        jpg = Folder(photo, "JPG");
        png = Folder(photo, "PNG");
        Folder(photo, "GIF");
        File(jpg, "a.jpg", 100);
        File(jpg, "B.JPG", -5);
        File(jpg, "tail.jpeg.jpg", 5000000000LL);
        File(png, "c.png", 2000);
        File(Folder(document, "PDF"), "report.pdf", 70000);
    }
};

// A pointer argument of a signal as a spy holds it.
template <class T>
T* Pointer(const QVariant& value)
{
    return *static_cast<T* const*>(value.constData());
}

QStringList DeepColumn(const CDeepScanItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, column), role).toString();
    return out;
}

// A pane on screen over the tree's controller.
struct DeepPane {
    CDeepScanTableViewList pane;
    QAbstractItemModelTester tester;
    explicit DeepPane(CController& controller)
        : tester(Init(pane, controller), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        pane.resize(700, 400);
        pane.show();
    }
    static QAbstractItemModel* Init(CDeepScanTableViewList& pane, CController& controller)
    {
        pane.SetController(&controller);
        return pane.Model();
    }
    // Lists a folder and waits for its rows; the argument of the finish signal.
    bool Load(const QString& name, bool finished, int viewType = 2)
    {
        QSignalSpy landed(&pane, &CDeepScanTableViewList::SignalListLoadFinish);
        pane.LoadListData(viewType, name, finished);
        EXPECT_TRUE(landed.count() > 0 || landed.wait(10000)) << name.toStdString();
        return !landed.isEmpty() && landed.first().at(0).toBool();
    }
    QTableView* table() { return pane.TableView(); }
    QPoint Cell(int row, int column)
    {
        return table()->visualRect(pane.Model()->index(row, column)).center();
    }
    void Click(int row, int column) { QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, Cell(row, column)); }
    void DoubleClick(int row, int column)
    {
        // As a user's: a press and release, then the double-click.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, Cell(row, column));
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, Cell(row, column));
    }
    int RowOf(const QString& name)
    {
        const QStringList names = DeepColumn(*pane.Model(), DEEP_COLUMN_NAME);
        return names.indexOf(name);
    }
};

TEST(DeepScanList, ANameListsTheChildrenOfItsFolder)
{
    DeepSample tree;
    const QString kAllFiles = "All Files";
    struct Case {
        int viewType;
        QString name;
        TREEVIEWTYPE* listed;
        QStringList names, sizes, formats, paths;
    };
    const QString big = QString::number(5000000000LL);
    const std::vector<Case> cases = {
        // Empty categories and suffix folders give no row.
        {2, kAllFiles, &tree.root, {"Photo", "Document"}, {"--", "--"}, {"--", "--"},
         {"All Files/Photo", "All Files/Document"}},
        {2, "all files/PHOTO", tree.photo, {"JPG", "PNG"}, {"--", "--"}, {"--", "--"},
         {"All Files/Photo/JPG", "All Files/Photo/PNG"}},
        // A negative size is not shown as a number; a file's path column is its name.
        {2, "All Files/Photo/JPG", tree.jpg, {"a.jpg", "B.JPG", "tail.jpeg.jpg"}, {"100", "--", big},
         {"JPG", "JPG", "JPG"}, {"a.jpg", "B.JPG", "tail.jpeg.jpg"}},
        {2, "All Files/Photo/JP", nullptr, {}, {}, {}, {}},
        {2, "All Files/Photo/JPG/more", nullptr, {}, {}, {}, {}},
        {1, kAllFiles, nullptr, {}, {}, {}, {}},
        {3, kAllFiles, nullptr, {}, {}, {}, {}},
    };
    DeepPane p(tree.controller);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " in view " + std::to_string(c.viewType));
        QSignalSpy followed(&p.pane, &CDeepScanTableViewList::SignalSetDirViewCurrentFileInfo);
        const bool empty = p.Load(c.name, false, c.viewType);
        EXPECT_EQ(empty, c.names.isEmpty());
        EXPECT_EQ(p.pane.ListedFolder(), c.listed);
        ASSERT_EQ(followed.count(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_EQ(Pointer<TREEVIEWTYPE>(followed.first().at(0)), c.listed);
        }
        const CDeepScanItemModel& model = *p.pane.Model();
        EXPECT_EQ(DeepColumn(model, DEEP_COLUMN_NAME), c.names);
        EXPECT_EQ(DeepColumn(model, DEEP_COLUMN_SIZE), c.sizes);
        EXPECT_EQ(DeepColumn(model, DEEP_COLUMN_FORMAT), c.formats);
        EXPECT_EQ(DeepColumn(model, DEEP_COLUMN_PATH, CDeepScanItemModel::kPathRole), c.paths);
        for (int row = 0; row < model.rowCount(); ++row) {
            const bool folder = model.data(model.index(row, DEEP_COLUMN_IS_DIR), Qt::UserRole).toBool();
            EXPECT_EQ(folder, c.sizes[row] == "--" && c.formats[row] == "--");
            const quintptr file = model.data(model.index(row, DEEP_COLUMN_FILE), Qt::UserRole + 1).toULongLong();
            EXPECT_EQ(file, folder ? 0 : reinterpret_cast<quintptr>(c.listed->listChild[row].pFileInfo));
            EXPECT_EQ(model.data(model.index(row, DEEP_COLUMN_POSITION)).toString(), QString::number(row));
        }
        EXPECT_FALSE(p.pane.HeaderCheckBox()->isEnabled());
        EXPECT_FALSE(p.table()->horizontalHeader()->isEnabled());
    }
    // Only the three columns of the design are shown.
    for (int column = 0; column < DEEP_COLUMN_COUNT; ++column)
        EXPECT_EQ(p.table()->isColumnHidden(column), column >= DEEP_COLUMN_POSITION) << column;

    // An empty name changes nothing.
    p.Load("All Files/Photo/JPG", false);
    p.pane.StrKeyFilter("a.");
    p.pane.LoadListData(2, QString(), true);
    EXPECT_EQ(p.pane.Model()->rowCount(), 3);
    EXPECT_FALSE(p.table()->isRowHidden(0));
    EXPECT_TRUE(p.table()->isRowHidden(1));
    EXPECT_FALSE(p.pane.HeaderCheckBox()->isEnabled());
}

TEST(DeepScanList, AFolderOfEmptyFoldersListsNothingAndTheHeaderFollowsTheScanState)
{
    DeepTree tree;
    TREEVIEWTYPE* audio = tree.Folder(&tree.root, "Audio");
    tree.Folder(audio, "MP3");
    DeepPane p(tree.controller);
    EXPECT_TRUE(p.Load("All Files/Audio", true));
    EXPECT_EQ(p.pane.Model()->rowCount(), 0);
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(p.pane.HeaderCheckBox()->isEnabled());
    EXPECT_TRUE(p.table()->horizontalHeader()->isEnabled());

    // With nothing listed the selection offers no preview.
    QSignalSpy preview(&p.pane, &CDeepScanTableViewList::SignalPreviewButtonStatus);
    p.pane.SlotReSetRow();
    ASSERT_EQ(preview.count(), 1);
    EXPECT_FALSE(preview.first().at(0).toBool());
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), nullptr);

    // A new deep scan empties the list and disables the header box again.
    p.pane.InitModel();
    EXPECT_FALSE(p.pane.HeaderCheckBox()->isEnabled());
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::Unchecked);
}

// The headers and a category folder's name follow the language; a name's tool tip shows
// it as drawn, a carved name exactly as written.
TEST(DeepScanList, HeadersNamesAndToolTipsFollowTheLanguage)
{
    DeepSample tree;
    tree.File(tree.png, "<b>Audio</b>.png", 10);
    DeepPane p(tree.controller);
    p.Load("All Files", true);
    const auto header = [&](int column) { return p.pane.Model()->headerData(column, Qt::Horizontal).toString(); };
    const auto tip = [&](int row) {
        QHelpEvent help(QEvent::ToolTip, p.Cell(row, DEEP_COLUMN_NAME),
                        p.table()->viewport()->mapToGlobal(p.Cell(row, DEEP_COLUMN_NAME)));
        QCoreApplication::sendEvent(p.table()->viewport(), &help);
        const QString text = widgettest::ShownText(QToolTip::text());
        QToolTip::hideText();
        return text;
    };
    EXPECT_EQ(header(DEEP_COLUMN_SIZE), "Size");
    EXPECT_EQ(tip(0), "Photo");
    {
        widgettest::Catalogue headers("CDeepScanTableViewList", {{"Size", "Größe"}, {"Format", "Formatierung"}});
        widgettest::Catalogue names("QObject", {{"Photo", "Fotos"}, {"Audio", "Klänge"}});
        ASSERT_TRUE(headers.ok() && names.ok());
        EXPECT_EQ(header(DEEP_COLUMN_NAME), "Name");
        EXPECT_EQ(header(DEEP_COLUMN_SIZE), "Größe");
        EXPECT_EQ(header(DEEP_COLUMN_FORMAT), "Formatierung");
        EXPECT_EQ(tip(0), "Fotos");
        EXPECT_EQ(p.pane.Model()->Name(0), "Photo");   // the row keeps the tree's name
        p.Load("All Files/Photo/PNG", true);
        EXPECT_EQ(tip(1), "<b>Audio</b>.png");
    }
    EXPECT_EQ(header(DEEP_COLUMN_SIZE), "Size");
}

TEST(DeepScanList, TicksWaitForTheScanToEndThenWriteTheTree)
{
    DeepSample tree;
    DeepPane p(tree.controller);
    QSignalSpy changes(&p.pane, &CDeepScanTableViewList::SignalRightCheckBoxChange);
    QSignalSpy preview(&p.pane, &CDeepScanTableViewList::SignalPreviewButtonStatus);

    // While the scan runs a tick is taken back and nothing is written or sent, but the
    // row becomes the current one.
    p.Load("All Files/Photo/JPG", false);
    preview.clear();
    p.Click(2, DEEP_COLUMN_CHECK);
    EXPECT_EQ(p.pane.Model()->CheckState(2), Qt::Unchecked);
    EXPECT_EQ(tree.jpg->listChild[2].nCheckState, 0);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), tree.jpg->listChild[2].pFileInfo);
    ASSERT_FALSE(preview.isEmpty());
    EXPECT_TRUE(preview.last().at(0).toBool());

    // After the end a file tick marks its node, recomputes the folders above and sends
    // the header box's state with the listed folder.
    p.pane.SetScanFinishedStatus();
    EXPECT_TRUE(p.pane.HeaderCheckBox()->isEnabled());
    p.Click(2, DEEP_COLUMN_CHECK);
    EXPECT_EQ(tree.jpg->listChild[2].nCheckState, 2);
    EXPECT_EQ(tree.jpg->nCheckState, 1);
    EXPECT_EQ(tree.photo->nCheckState, 1);
    EXPECT_EQ(tree.root.nCheckState, 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::PartiallyChecked);
    EXPECT_EQ(changes.last().at(1).toInt(), 2);
    EXPECT_EQ(changes.last().at(2).toString(), "All Files/Photo/JPG");
    EXPECT_EQ(Pointer<TREEVIEWTYPE>(changes.last().at(3)), tree.jpg);
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::PartiallyChecked);

    // A folder tick sets the whole folder and sends the row's own state and path; a
    // click beside the box ticks nothing.
    EXPECT_FALSE(p.Load("All Files/Photo", true));
    p.Click(1, DEEP_COLUMN_NAME);
    EXPECT_EQ(tree.png->nCheckState, 0);
    changes.clear();
    p.Click(1, DEEP_COLUMN_CHECK);
    EXPECT_EQ(tree.png->nCheckState, 2);
    EXPECT_EQ(tree.png->listChild[0].nCheckState, 2);
    EXPECT_EQ(tree.photo->nCheckState, 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(changes.last().at(2).toString(), "All Files/Photo/PNG");
    EXPECT_EQ(Pointer<TREEVIEWTYPE>(changes.last().at(3)), tree.photo);
    // The partly ticked JPG row unticks with one click.
    EXPECT_EQ(p.pane.Model()->CheckState(0), Qt::PartiallyChecked);
    p.Click(0, DEEP_COLUMN_CHECK);
    EXPECT_EQ(tree.jpg->nCheckState, 0);
    EXPECT_EQ(tree.jpg->listChild[2].nCheckState, 0);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::Unchecked);

    // The header box ticks every row and the folder's whole subtree.
    changes.clear();
    p.pane.HeaderCheckBox()->click();
    EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), Qt::Checked);
    EXPECT_EQ(DeepColumn(*p.pane.Model(), DEEP_COLUMN_CHECK, Qt::CheckStateRole), (QStringList{"2", "2"}));
    for (const TREEVIEWTYPE* node : {tree.photo, tree.jpg, &tree.jpg->listChild[1], &tree.photo->listChild[2]})
        EXPECT_EQ(node->nCheckState, 2);
    EXPECT_EQ(tree.root.nCheckState, 1);   // Document is not ticked
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(changes.last().at(2).toString(), "All Files/Photo");
}

TEST(DeepScanList, TheFolderTreesTicksAreMirroredOnTheRowsOnly)
{
    DeepSample tree;
    DeepPane p(tree.controller);
    p.Load("All Files/Photo", true);
    struct Case {
        QString path;
        Qt::CheckState state;
        QStringList rows;
        Qt::CheckState header;
    };
    const std::vector<Case> cases = {
        {"All Files/Photo", Qt::Checked, {"2", "2"}, Qt::Checked},
        {"All Files/Photo/PNG", Qt::Unchecked, {"2", "0"}, Qt::PartiallyChecked},
        {"all files/photo/jpg", Qt::Unchecked, {"2", "0"}, Qt::PartiallyChecked},   // case counts
        {"All Files/Photo/JPG/1 - 1000", Qt::Unchecked, {"2", "0"}, Qt::PartiallyChecked},
        {"All Files/Document", Qt::Unchecked, {"2", "0"}, Qt::PartiallyChecked},
        {"All Files/Photo/JPG", Qt::Unchecked, {"0", "0"}, Qt::Unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        p.pane.SynchronizeLeftCheckBox(c.state, 2, c.path);
        EXPECT_EQ(DeepColumn(*p.pane.Model(), DEEP_COLUMN_CHECK, Qt::CheckStateRole), c.rows);
        EXPECT_EQ(p.pane.HeaderCheckBox()->checkState(), c.header);
    }
    for (const TREEVIEWTYPE* node : {tree.photo, tree.jpg, tree.png})
        EXPECT_EQ(node->nCheckState, 0);
}

TEST(DeepScanList, AKeywordHidesRowsAndADoubleClickOpensOrPreviews)
{
    DeepSample tree;
    DeepPane p(tree.controller);
    p.Load("All Files/Photo/JPG", true);
    struct Case {
        QString key;
        bool allHidden;
        std::vector<bool> hidden;
    };
    const std::vector<Case> cases = {
        {"", false, {false, false, false}},
        {"JP", false, {false, false, false}},
        {"b.j", false, {true, false, true}},
        {"zzz", true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        p.pane.ShowFilterFile();
        EXPECT_EQ(p.pane.StrKeyFilter(c.key), c.allHidden);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(p.table()->isRowHidden(row), c.hidden[row]) << row;
    }

    // A file opens in the preview and the list stays.
    p.pane.ShowFilterFile();
    p.pane.StrKeyFilter("");
    QSignalSpy previewed(&p.pane, &CDeepScanTableViewList::SignalPreviewFile);
    p.DoubleClick(1, DEEP_COLUMN_NAME);
    ASSERT_EQ(previewed.count(), 1);
    EXPECT_EQ(Pointer<IFileInfo>(previewed.first().at(0)), tree.jpg->listChild[1].pFileInfo);
    EXPECT_EQ(p.pane.ListedFolder(), tree.jpg);

    // A folder opens in place with the keyword still applied and row 0 current.
    p.Load("All Files/Photo", true);
    EXPECT_FALSE(p.pane.StrKeyFilter("n"));   // JPG hidden, PNG kept
    std::vector<std::pair<int, QString>> expanded;   // the path is a reference no spy can keep
    QObject::connect(&p.pane, &CDeepScanTableViewList::SignalExpandItem,
                     [&](int viewType, QString& path) { expanded.emplace_back(viewType, path); });
    QSignalSpy landed(&p.pane, &CDeepScanTableViewList::SignalListLoadFinish);
    p.DoubleClick(1, DEEP_COLUMN_NAME);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded[0].first, 2);
    EXPECT_EQ(expanded[0].second, "All Files/Photo/PNG");
    ASSERT_TRUE(landed.count() > 0 || landed.wait(10000));
    EXPECT_FALSE(landed.first().at(0).toBool());
    EXPECT_EQ(p.pane.ListedFolder(), tree.png);
    EXPECT_EQ(DeepColumn(*p.pane.Model(), DEEP_COLUMN_NAME), QStringList{"c.png"});
    EXPECT_FALSE(p.table()->isRowHidden(0));
    EXPECT_EQ(p.pane.CurrentRow(), 0);
    EXPECT_EQ(p.pane.GetCurrentSelectFileInfo(), tree.png->listChild[0].pFileInfo);

    // A keyword that leaves nothing of the next folder: its load says so.
    p.pane.StrKeyFilter("nothing like it");
    landed.clear();
    p.pane.LoadListData(2, "All Files/Photo/JPG", true);
    EXPECT_FALSE(p.pane.StrKeyFilter("nothing like it"));   // rows still on their way
    ASSERT_TRUE(landed.wait(10000));
    EXPECT_TRUE(landed.first().at(0).toBool());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(p.table()->isRowHidden(row));
}

TEST(DeepScanList, TheHeaderSortsOnceTheScanHasEnded)
{
    DeepSample tree;
    tree.File(tree.jpg, "d.jpg", 7);
    DeepPane p(tree.controller);
    p.Load("All Files/Photo/JPG", true);
    p.Click(1, DEEP_COLUMN_CHECK);   // B.JPG ticked
    QHeaderView* header = p.table()->horizontalHeader();
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    QSignalSpy sorted(p.pane.Model(), &QAbstractItemModel::layoutChanged);
    const QPoint sizeSection(header->sectionViewportPosition(DEEP_COLUMN_SIZE) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sizeSection);
    ASSERT_TRUE(sorted.count() > 0 || sorted.wait(10000));
    const QStringList names = DeepColumn(*p.pane.Model(), DEEP_COLUMN_NAME);
    // Whatever the direction, the sizes run monotonically; the tick and the load
    // positions go with their rows.
    const QStringList ascending = {"B.JPG", "d.jpg", "a.jpg", "tail.jpeg.jpg"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_TRUE(names == ascending || names == descending) << names.join(",").toStdString();
    const int b = names.indexOf("B.JPG");
    EXPECT_EQ(p.pane.Model()->CheckState(b), Qt::Checked);
    EXPECT_EQ(p.pane.Model()->data(p.pane.Model()->index(b, DEEP_COLUMN_POSITION)).toString(), "1");
    EXPECT_EQ(p.pane.Model()->data(p.pane.Model()->index(names.indexOf("d.jpg"), DEEP_COLUMN_POSITION)).toString(),
              "3");
}

TEST(DeepScanList, ALargeFolderIsBuiltOffTheGuiThread)
{
    DeepTree tree;
    TREEVIEWTYPE* photo = tree.Folder(&tree.root, "Photo");
    TREEVIEWTYPE* big = tree.Folder(photo, "JPG");
    TREEVIEWTYPE* small = tree.Folder(photo, "PNG");
    const int count = 30000;
    for (int i = 0; i < count; ++i)
        tree.File(big, "f" + std::to_string(i) + ".jpg", i);
    tree.File(small, "only.png", 1);
    DeepPane p(tree.controller);

    // The loader waits for the "Lost Location" lock after the tree lock; held here, it
    // keeps every load from building its rows while the GUI thread goes on.
    gOrganizeDirMutex.Lock();
    QSignalSpy landed(&p.pane, &CDeepScanTableViewList::SignalListLoadFinish);
    p.pane.LoadListData(2, "All Files/Photo/JPG", true);
    EXPECT_TRUE(p.pane.IsLoading());
    EXPECT_EQ(p.pane.ListedFolder(), big);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.pane.Model()->rowCount(), 0);
    // Another folder chosen meanwhile replaces the load without waiting for it.
    p.pane.LoadListData(2, "All Files/Photo/PNG", true);
    EXPECT_EQ(p.pane.ListedFolder(), small);
    EXPECT_TRUE(landed.isEmpty());
    gOrganizeDirMutex.Unlock();
    ASSERT_TRUE(landed.wait(10000));
    QTest::qWait(0);
    EXPECT_EQ(landed.count(), 1);
    EXPECT_EQ(DeepColumn(*p.pane.Model(), DEEP_COLUMN_NAME), QStringList{"only.png"});

    p.Load("All Files/Photo/JPG", true);
    ASSERT_EQ(p.pane.Model()->rowCount(), count);
    EXPECT_EQ(p.pane.Model()->Name(0), "f0.jpg");
    EXPECT_EQ(p.pane.Model()->Name(count - 1), "f" + QString::number(count - 1) + ".jpg");
    EXPECT_FALSE(p.pane.StrKeyFilter("f2999"));
    EXPECT_FALSE(p.table()->isRowHidden(29999));
    EXPECT_TRUE(p.table()->isRowHidden(30));

    // A pane that goes while its load runs joins the loader first.
    auto pane = std::make_unique<CDeepScanTableViewList>();
    pane->SetController(&tree.controller);
    pane->LoadListData(2, "All Files/Photo/JPG", true);
    pane.reset();
    QCoreApplication::processEvents();
}

} // namespace
