// The result lists' table model: what it answers for indexes, roles and headers, the row
// order of its sort thread (checked against the C locale's sort), and how a landed sort
// meets the rows: announced as a layout change, dropped when the rows were replaced
// meanwhile or the sort was stopped, keeping a check made meanwhile, and a model
// destroyed while it sorts.
#include "CSortThreadDeal.h"
#include "CustomStandardItemModel.h"
#include "TableTestSupport.h"
#include "TestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <memory>

using namespace tabletest;

namespace {

customData FileRow(const QString& name, qint64 size = 1, qint64 modified = 1000, qint64 created = 500)
{
    customData row;
    row.strName = name;
    row.nSize = size;
    row.nCreateTime = created;
    row.nModifyTime = modified;
    const int dot = name.lastIndexOf('.');
    row.strFormat = dot < 0 ? QStringLiteral("-") : name.mid(dot + 1).toUpper();
    row.strPath = QStringLiteral("VOL/") + name;
    row.strJudge = QStringLiteral("0");
    return row;
}

customData FolderRow(const QString& name)
{
    customData row;
    row.strName = name;
    row.nSize = row.nCreateTime = row.nModifyTime = -1;
    row.strFormat = QStringLiteral("--");
    row.strPath = QStringLiteral("VOL/") + name;
    row.bIsDir = true;
    row.strJudge = QStringLiteral("1");
    return row;
}

void Fill(CustomStandardItemModel& model, const CustomRows& rows)
{
    model.ReplaceCustomData(rows, model.NextLoadTicket());
}

// Sorts and waits for the sort to land.
void SortAndLand(CustomStandardItemModel& model, int column, Qt::SortOrder order)
{
    QSignalSpy landed(&model, &CustomStandardItemModel::SignalRefreshSortData);
    model.sort(column, order);
    ASSERT_TRUE(landed.count() > 0 || landed.wait(10000));
}

// Records the order of the model's layout signals.
struct LayoutLog {
    QStringList events;
    explicit LayoutLog(CustomStandardItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, [this]() { events << "about"; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this]() { events << "changed"; });
    }
};

TEST(TableModel, AnswersOnlyWhatItServes)
{
    CustomStandardItemModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    customData big = FileRow("big.bin", kMaxSize, -20, 4294967296LL * 3);
    customData negative = FileRow("neg", -7);
    Fill(model, {FolderRow("docs"), big, negative});
    const QModelIndex first = model.index(0, 0);
    struct {
        const char* what;
        QVariant got, want;
    } cases[] = {
        {"folder size", model.data(model.index(0, COLUMN_SIZE)), QStringLiteral("--")},
        {"folder time", model.data(model.index(0, COLUMN_MODIFIED)), QStringLiteral("--")},
        {"negative size", model.data(model.index(2, COLUMN_SIZE)), QStringLiteral("--")},
        {"huge size", model.data(model.index(1, COLUMN_SIZE)), QVariant(kMaxSize)},
        {"time past 2106", model.data(model.index(1, COLUMN_CREATED)), QVariant(4294967296LL * 3)},
        {"time before 1970", model.data(model.index(1, COLUMN_MODIFIED)), QStringLiteral("--")},
        {"format", model.data(model.index(1, COLUMN_FORMAT)), QStringLiteral("BIN")},
        {"judge", model.data(model.index(0, COLUMN_JUDGE)), QStringLiteral("1")},
        {"user role", model.data(model.index(1, COLUMN_NAME), Qt::UserRole), QStringLiteral("big.bin")},
        {"tool tip", model.data(model.index(1, COLUMN_NAME), Qt::ToolTipRole), QVariant()},
        {"decoration", model.data(model.index(1, COLUMN_NAME), Qt::DecorationRole), QVariant()},
        {"past the rows", model.data(model.index(3, COLUMN_NAME)), QVariant()},
        {"vertical header", model.headerData(0, Qt::Vertical), QVariant()},
        {"name header", model.headerData(COLUMN_NAME, Qt::Horizontal), QStringLiteral("Name")},
        {"header past the columns", model.headerData(COLUMN_COUNT, Qt::Horizontal), QVariant()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(model.rowCount(first), 0);
    EXPECT_EQ(model.columnCount(first), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), COLUMN_COUNT);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_TRUE(model.flags(first) & Qt::ItemIsUserCheckable);
}

TEST(TableModel, CheckWritesFollowTheRoleAndTheRefusal)
{
    CustomStandardItemModel model;
    Fill(model, {FileRow("a.txt")});
    const QModelIndex check = model.index(0, COLUMN_CHECK);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(check, 2, Qt::CheckStateRole));
    EXPECT_EQ(model.data(check).toInt(), 2);
    EXPECT_TRUE(model.setData(check, 0, Qt::DisplayRole));   // not written through the display role
    EXPECT_EQ(model.data(check).toInt(), 2);
    EXPECT_EQ(changed.count(), 2);
    model.SetCustomDataCheckNoRefresh(true);
    EXPECT_FALSE(model.setData(check, 0, Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(model.index(5, 0), 0, Qt::DisplayRole));
    EXPECT_FALSE(model.setData(check, 0, Qt::ToolTipRole));
    EXPECT_EQ(model.data(check).toInt(), 2);
    EXPECT_EQ(changed.count(), 2);
}

// Only a category row of the type or deep-scan tree is translated; a file or folder
// from a disk that bears a category's name is shown as it is named.
TEST(TableModel, OnlyCategoryRowsAreTranslated)
{
    widgettest::Catalogue german("QObject", {{"Photo", "Fotos"}, {"Audio", "Audiodateien"}});
    ASSERT_TRUE(german.ok());
    CustomStandardItemModel model;
    customData category = FolderRow("Photo");
    category.bCategory = true;
    Fill(model, {category, FolderRow("Audio"), FileRow("Photo")});
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"Fotos", "Audio", "Photo"}));
}

// Names order by UTF-16 code units, which for names below U+E000 is the C locale's
// byte order of their UTF-8 form.
TEST(TableModel, NameOrderIsTheCLocalesSortBelowPrivateUse)
{
    if (!testsupport::HaveTool("sort"))
        GTEST_SKIP() << "sort is not installed";
    const QStringList names = {"b.txt",  "Zeta",   "a.txt", "_under", "10.jpg", "9.jpg", "a b", "a-b",
                               "\u00e4rger", "\u00c4rger", "\u65e5\u672c.doc", "A.TXT", "a", "~tilde", "\u0101",
                               "\u0800x", "\ud7ffz"};
    testsupport::TempDir tmp;
    QByteArray list;
    for (const QString& name : names)
        list += name.toUtf8() + '\n';
    testsupport::WriteFile(tmp.file("names"), list.toStdString());
    const std::string sorted = testsupport::Run({"env", "LC_ALL=C", "sort", tmp.file("names")});
    const QStringList oracle = QString::fromStdString(sorted).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(oracle.size(), names.size());

    CustomStandardItemModel model;
    CustomRows rows;
    for (const QString& name : names)
        rows << FileRow(name);
    Fill(model, rows);
    SortAndLand(model, COLUMN_NAME, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, COLUMN_NAME), oracle);
    SortAndLand(model, COLUMN_NAME, Qt::DescendingOrder);
    QStringList reversed(oracle.rbegin(), oracle.rend());
    EXPECT_EQ(Column(model, COLUMN_NAME), reversed);
}

TEST(TableModel, SortsFoldersFirstByEachKey)
{
    const CustomRows rows = {
        FileRow("b.txt", 5, 100, 7),         FolderRow("docs"),
        FileRow("A.JPG", -7, -50, 4294967296LL * 2),
        FileRow("c", kMaxSize, 4294967296LL * 5, 0), FolderRow("Alpha"),
        FileRow("\U0001F600.png", 0, 0, -1),  FileRow("\uFFFD.png", 5, 100, 7),
    };
    struct {
        int column;
        Qt::SortOrder order;
        QStringList want;
    } cases[] = {
        {COLUMN_NAME, Qt::AscendingOrder, {"Alpha", "docs", "A.JPG", "b.txt", "c", "\U0001F600.png", "\uFFFD.png"}},
        {COLUMN_NAME, Qt::DescendingOrder, {"docs", "Alpha", "\uFFFD.png", "\U0001F600.png", "c", "b.txt", "A.JPG"}},
        {COLUMN_SIZE, Qt::AscendingOrder, {"docs", "Alpha", "A.JPG", "\U0001F600.png", "b.txt", "\uFFFD.png", "c"}},
        {COLUMN_SIZE, Qt::DescendingOrder, {"docs", "Alpha", "c", "b.txt", "\uFFFD.png", "\U0001F600.png", "A.JPG"}},
        {COLUMN_MODIFIED, Qt::AscendingOrder, {"docs", "Alpha", "A.JPG", "\U0001F600.png", "b.txt", "\uFFFD.png", "c"}},
        {COLUMN_CREATED, Qt::DescendingOrder, {"docs", "Alpha", "A.JPG", "b.txt", "\uFFFD.png", "c", "\U0001F600.png"}},
        {COLUMN_FORMAT, Qt::AscendingOrder, {"docs", "Alpha", "c", "A.JPG", "\U0001F600.png", "\uFFFD.png", "b.txt"}},
    };
    for (const auto& c : cases) {
        CustomStandardItemModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        Fill(model, rows);
        SortAndLand(model, c.column, c.order);
        EXPECT_EQ(Column(model, COLUMN_NAME), c.want) << "column " << c.column << " order " << c.order;
        EXPECT_EQ(model.m_nSortState, 2);
        EXPECT_EQ(model.SortColumn(), c.column);
    }
    // A column without a key only puts the folders first.
    CustomStandardItemModel model;
    Fill(model, rows);
    SortAndLand(model, COLUMN_CHECK, Qt::DescendingOrder);
    EXPECT_EQ(Column(model, COLUMN_JUDGE), (QStringList{"1", "1", "0", "0", "0", "0", "0"}));
}

// Each model sorts by its own column: two models sorting at once by different columns
// each get their own order.
TEST(TableModel, TwoModelsSortByTheirOwnColumns)
{
    CustomRows rows;
    for (int i = 0; i < 20000; ++i)
        rows << FileRow(QString::number(i % 97) + "." + QString::number(i), i);
    CustomStandardItemModel byName, bySize;
    Fill(byName, rows);
    Fill(bySize, rows);
    QSignalSpy nameLanded(&byName, &CustomStandardItemModel::SignalRefreshSortData);
    QSignalSpy sizeLanded(&bySize, &CustomStandardItemModel::SignalRefreshSortData);
    byName.sort(COLUMN_NAME, Qt::AscendingOrder);
    bySize.sort(COLUMN_SIZE, Qt::DescendingOrder);
    ASSERT_TRUE(nameLanded.count() > 0 || nameLanded.wait(10000));
    ASSERT_TRUE(sizeLanded.count() > 0 || sizeLanded.wait(10000));
    QStringList names = Column(byName, COLUMN_NAME);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(bySize.data(bySize.index(0, COLUMN_SIZE)).toLongLong(), 19999);
    EXPECT_EQ(bySize.data(bySize.index(19999, COLUMN_SIZE)).toLongLong(), 0);
}

TEST(TableModel, ALandedSortIsAnnouncedAndCarriesSelectionAndChecks)
{
    CustomStandardItemModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Fill(model, {FileRow("c"), FileRow("a"), FileRow("b")});
    LayoutLog log(model);
    QPersistentModelIndex current = model.index(0, COLUMN_NAME);   // "c"
    QSignalSpy landed(&model, &CustomStandardItemModel::SignalRefreshSortData);
    model.sort(COLUMN_NAME, Qt::AscendingOrder);
    model.sort(COLUMN_SIZE, Qt::DescendingOrder);   // ignored while the first runs
    // A check made while the sort runs stays with its row.
    ASSERT_TRUE(model.setData(model.index(1, COLUMN_CHECK), 2, Qt::CheckStateRole));   // "a"
    ASSERT_TRUE(landed.wait(10000));
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Column(model, COLUMN_CHECK), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(current.row(), 2);
    EXPECT_EQ(model.SortColumn(), int(COLUMN_NAME));
    // A row renamed while the sort runs keeps its new name at the place its old one sorted to.
    model.sort(COLUMN_NAME, Qt::DescendingOrder);
    ASSERT_TRUE(model.setData(model.index(2, COLUMN_NAME), "x", Qt::DisplayRole));   // "c"
    ASSERT_TRUE(landed.wait(10000));
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"x", "b", "a"}));
    EXPECT_EQ(Column(model, COLUMN_CHECK), (QStringList{"0", "0", "2"}));
    model.UpdateData();
    EXPECT_EQ(log.events, (QStringList{"about", "changed", "about", "changed", "about", "changed"}));
}

// A folder listed while a sort runs stays as listed: the sort of the old rows is dropped.
TEST(TableModel, ASortOfRowsReplacedMeanwhileIsDropped)
{
    CustomStandardItemModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Fill(model, {FileRow("old2"), FileRow("old1"), FileRow("old3")});
    QSignalSpy landed(&model, &CustomStandardItemModel::SignalRefreshSortData);
    model.sort(COLUMN_NAME, Qt::AscendingOrder);
    Fill(model, {FileRow("new-z"), FileRow("new-a"), FileRow("new-m")});
    ASSERT_TRUE(landed.wait(10000));
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"new-z", "new-a", "new-m"}));
    EXPECT_EQ(model.m_nSortState, 2);   // the next header click sorts again
    SortAndLand(model, COLUMN_NAME, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"new-a", "new-m", "new-z"}));
}

TEST(TableModel, EmptyModelDoesNotSortAndStaleLoadsAreDropped)
{
    CustomStandardItemModel model;
    model.sort(COLUMN_NAME, Qt::AscendingOrder);
    EXPECT_EQ(model.m_nSortState, 0);
    const quint64 stale = model.NextLoadTicket();
    const quint64 current = model.NextLoadTicket();
    model.ReplaceCustomData({FileRow("current")}, current);
    model.ReplaceCustomData({FileRow("stale")}, stale);
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"current"}));
}

// A sort stopped before the data go (the way home) has ended when the stop returns:
// its order never lands, and the model sorts again on the next request.
TEST(TableModel, AStoppedSortLandsNothingAndTheNextSortRuns)
{
    CustomRows rows;
    for (int i = 0; i < 200000; ++i)
        rows << FileRow(QString::number((i * 7919) % 200000));
    CustomStandardItemModel model;
    Fill(model, rows);
    const QStringList before = Column(model, COLUMN_NAME);
    LayoutLog log(model);
    for (const bool waitFirst : {false, true}) {
        model.sort(COLUMN_NAME, Qt::AscendingOrder);
        if (waitFirst)
            QThread::msleep(20);   // the thread has taken the request
        model.StopSort();
        EXPECT_EQ(model.m_nSortState, 2);
        // Whatever was on its way is delivered now, and dropped.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(Column(model, COLUMN_NAME), before) << "no order landed";
        EXPECT_TRUE(log.events.isEmpty());
    }
    Fill(model, {FileRow("c"), FileRow("a"), FileRow("b")});
    SortAndLand(model, COLUMN_NAME, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, COLUMN_NAME), (QStringList{"a", "b", "c"}));
}

// A model that goes while its sort thread sorts stops the sort and joins the thread.
TEST(TableModel, DestroyedWhileSortingStopsItsThread)
{
    CustomRows rows;
    for (int i = 0; i < 200000; ++i)
        rows << FileRow(QString::number((i * 7919) % 200000));
    for (int round = 0; round < 3; ++round) {
        auto model = std::make_unique<CustomStandardItemModel>();
        Fill(*model, rows);
        model->sort(COLUMN_NAME, round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        model.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace
