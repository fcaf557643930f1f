#include "CIconDelegate.h"
#include "CRawScanIconDelegate.h"
#include "CTableColumnDelegate.h"
#include "CheckBoxDelegate.h"
#include "ListCheckBoxStyle.h"
#include "ListToolTip.h"

#include "WidgetTestSupport.h"

#ifdef FENNICK_HAVE_IMAGES
#include "FennickImages.h"
#endif

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using widgettest::Catalogue;

namespace {

// Local dates depend on the zone; these tests read them in UTC.
class UtcZone {
public:
    UtcZone()
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

const QString kDash = QStringLiteral("--");

// One row of the file list as its model gives it: numbers as 64-bit integers, "--" where a
// value does not apply.
struct ListedRow {
    QString name;
    QVariant size;
    QString format;
    QVariant created, modified;
    QString path;
    bool folder;
    int check;
};

const ListedRow kFileRows[] = {
    {"holiday.jpg", qint64(1536), "JPG", qint64(1700000000), qint64(1700000000), "/Volumes/Stick/Pictures", false, 0},
    {"Pictures", kDash, "--", kDash, kDash, "/Volumes/Stick", true, 1},
    {"README", qint64(0), "-", qint64(0), qint64(-1), "/Volumes/Stick", false, 2},
    {"disk.img", qint64(5497558138880), "IMG", qint64(4354819200), qint64(4294967296), "/Volumes/Stick", false, 0},
    {"Audio", qint64(2048), "-", qint64(1), qint64(1), "/Volumes/Stick", false, 2},
};

void FillFileList(QStandardItemModel* model)
{
    model->setColumnCount(11);
    for (const ListedRow& r : kFileRows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < 11; ++c)
            items << new QStandardItem;
        items[0]->setData(r.check, Qt::CheckStateRole);
        items[1]->setData(r.name, Qt::DisplayRole);
        items[2]->setData(r.size, Qt::DisplayRole);
        items[3]->setData(r.format, Qt::DisplayRole);
        items[4]->setData(r.created, Qt::DisplayRole);
        items[5]->setData(r.modified, Qt::DisplayRole);
        items[6]->setData(r.path, Qt::DisplayRole);
        items[8]->setData(r.folder, Qt::UserRole);
        items[10]->setData(r.folder ? "1" : "0", Qt::DisplayRole);
        model->appendRow(items);
    }
}

// A row of the deep-scan list: the name, the folder flag in column 5 and the node's whole
// path in column 7 (role 258).
void AddDeepScanRow(QStandardItemModel* model, const QString& name, bool folder, const QString& path)
{
    QList<QStandardItem*> items;
    for (int c = 0; c < 8; ++c)
        items << new QStandardItem;
    items[0]->setData(0, Qt::CheckStateRole);
    items[1]->setData(name, Qt::DisplayRole);
    items[2]->setData(folder ? QVariant(kDash) : QVariant(qint64(4096)), Qt::DisplayRole);
    items[3]->setData(folder ? QString("--") : QString("MP3"), Qt::DisplayRole);
    items[5]->setData(folder, Qt::UserRole);
    items[7]->setData(path, Qt::UserRole + 2);
    model->appendRow(items);
}

// A file-list table dressed as the list pane dresses it.
struct FileListView {
    QStandardItemModel model;
    QTableView view;
    CheckBoxDelegate* check = new CheckBoxDelegate(&view);

    FileListView()
    {
        FillFileList(&model);
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.setItemDelegateForColumn(0, check);
        view.setItemDelegateForColumn(1, new CIconDelegate(&view));
        auto* columns = new CTableColumnDelegate(&view);
        for (int c = 2; c <= 6; ++c)
            view.setItemDelegateForColumn(c, columns);
        for (int c = 7; c <= 10; ++c)
            view.setColumnHidden(c, true);
        view.setColumnWidth(0, 34);
        view.setColumnWidth(1, 160);
        view.verticalHeader()->setDefaultSectionSize(40);
        view.resize(1000, 320);
        view.show();
    }
    QRect Cell(int row, int column) { return view.visualRect(model.index(row, column)); }
};

}  // namespace

// The shown text of the size, format, date and path columns. Times are signed 64-bit
// counts: before 1970, after 2106 (where a 32-bit count wraps) and far beyond are dated
// right, and only a stamp no date can hold shows "--".
TEST(ListPainters, ColumnTextsOfSizesFormatsAndDates)
{
    UtcZone utc;
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const struct {
        int column;
        QVariant value;
        const char* shown;
    } cases[] = {
        {2, kDash, "  --"},
        {3, kDash, "  --"},
        {4, kDash, "  --"},
        {5, kDash, "  --"},
        {2, qint64(0), "  0 KB"},
        {2, qint64(-5), "  0 KB"},
        {2, qint64(1536), "  1.50 KB"},
        {2, qint64(5497558138880), "  5120.00 GB"},
        {2, QString("many"), "  0 KB"},
        {3, QString("-"), "  -"},
        {3, QString("JPG"), "  JPG"},
        {4, qint64(0), "  1970-01-01"},
        {5, qint64(-1), "  1969-12-31"},
        {5, qint64(-3153600000), "  1870-01-25"},
        {4, qint64(1700000000), "  2023-11-14"},
        {4, qint64(4294967295), "  2106-02-07"},
        {5, qint64(4294967296), "  2106-02-07"},
        {5, qint64(4354819200), "  2108-01-01"},
        {4, qint64(253402300800), "  10000-01-01"},
        {4, max, "  --"},
        {5, min, "  --"},
        {5, QString("soon"), "  1970-01-01"},
        {6, QString("/Volumes/<b>Stick</b>"), "  /Volumes/<b>Stick</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " value " << c.value.toString().toStdString());
        EXPECT_EQ(CTableColumnDelegate::ColumnText(c.column, c.value), QString(c.shown));
    }
}

// The file list shows the names as the model gives them; the deep-scan list translates a
// category folder's name, and only that: a carved file called "Audio" and a folder of
// that name elsewhere keep their names.
TEST(ListPainters, OnlyCategoryFoldersAreShownTranslated)
{
    QStandardItemModel deep;
    deep.setColumnCount(8);
    AddDeepScanRow(&deep, "Audio", true, "Audio");
    AddDeepScanRow(&deep, "Audio", false, "Audio");
    AddDeepScanRow(&deep, "Audio", true, "/Volumes/Stick/Audio");
    AddDeepScanRow(&deep, "audio", true, "audio");
    AddDeepScanRow(&deep, "MP3", true, "Audio/MP3");
    // The controller's own name of a category, and a folder named so deeper down.
    AddDeepScanRow(&deep, "Audio", true, "All Files/Audio");
    AddDeepScanRow(&deep, "Audio", true, "All Files/Photo/Audio");
    const char* const english[] = {"Audio", "Audio", "Audio", "audio", "MP3", "Audio", "Audio"};
    const char* const german[] = {"Audiodateien", "Audio", "Audio", "audio", "MP3", "Audiodateien", "Audio"};
    CRawScanIconDelegate painter;
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(painter.ShownName(deep.index(row, 1)), english[row]) << row;

    Catalogue catalogue("QObject", {{"Audio", "Audiodateien"}, {"audio", "falsch"}, {"MP3", "falsch"}});
    ASSERT_TRUE(catalogue.ok());
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(painter.ShownName(deep.index(row, 1)), german[row]) << row;
    QString text = "Audio";
    painter.MateTranslate(text);
    EXPECT_EQ(text, "Audiodateien");
    text = "Audio ";
    painter.MateTranslate(text);
    EXPECT_EQ(text, "Audio ");

    QStandardItemModel files;
    FillFileList(&files);
    EXPECT_EQ(CIconDelegate::ShownName(files.index(4, 1)), "Audio");
}

// Every cell of the selected row, whatever its painter, is filled with the warm colour and
// no other row is; the text is drawn in the grey of the lists.
TEST(ListPainters, SelectedRowIsFilledAcrossAllColumns)
{
    FileListView list;
    list.view.selectRow(2);
    const QImage image = list.view.viewport()->grab().toImage();
    const QColor warm("#fff2e7");
    for (int column = 0; column <= 6; ++column) {
        SCOPED_TRACE(column);
        for (int row : {1, 2, 3}) {
            const QRect cell = list.Cell(row, column);
            // Near the right end of the cell and off the text's middle line.
            const QPoint spot(cell.right() - 3, cell.top() + 4);
            EXPECT_EQ(image.pixelColor(spot) == warm, row == 2) << "row " << row;
        }
    }
    int grey = 0;
    const QRect size = list.Cell(0, 2);
    for (int x = size.left(); x <= size.right(); ++x)
        for (int y = size.top(); y <= size.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            grey += (c.red() < 140 && qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12) ? 1 : 0;
        }
    EXPECT_GT(grey, 10) << "no text drawn in the size cell";
}

// The box is rendered once per (selected, state) into the pixmap cache: three states give
// three different pictures, and a selected checked row is stored under "CHECKBOX:1.2".
TEST(ListPainters, CheckBoxIsRenderedOncePerSelectionAndState)
{
#ifdef FENNICK_HAVE_IMAGES
    FennickImages::init();
#else
    GTEST_SKIP() << "built without the program's images";
#endif
    QPixmapCache::clear();
    FileListView list;
    list.view.selectRow(2);  // checked
    list.view.viewport()->grab();
    QPixmap unchecked, partly, checked, selectedChecked;
    ASSERT_TRUE(QPixmapCache::find(CheckBoxDelegate::CacheKey(false, 0), &unchecked));
    ASSERT_TRUE(QPixmapCache::find(CheckBoxDelegate::CacheKey(false, 1), &partly));
    ASSERT_TRUE(QPixmapCache::find(CheckBoxDelegate::CacheKey(false, 2), &checked));
    ASSERT_TRUE(QPixmapCache::find(QStringLiteral("CHECKBOX:1.2"), &selectedChecked));
    const QImage a = unchecked.toImage(), b = partly.toImage(), c = checked.toImage();
    EXPECT_EQ(a.size(), QSize(14, 14));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    const struct {
        int height, top;
    } boxes[] = {{40, 13}, {14, 0}, {15, 0}, {16, 1}, {10, 0}};
    for (const auto& box : boxes) {
        const QRect place = CheckBoxDelegate::BoxRect(QRect(20, 100, 34, box.height));
        EXPECT_EQ(place, QRect(30, 100 + box.top, 14, 14)) << box.height;
    }
}

// Once the scan has finished a press in the check cell ticks an unticked row and unticks
// a ticked or partly ticked one, with any button; the release, a press in another column
// and a press outside the cell change nothing. Before, the view's own handling applies.
TEST(ListPainters, CheckCellTogglesOnPressOnceScanHasFinished)
{
    enum Where { Inside, Outside };
    const struct {
        bool finished;
        int column;
        QEvent::Type type;
        Qt::MouseButton button;
        Where where;
        int before, after;
    } cases[] = {
        {true, 0, QEvent::MouseButtonPress, Qt::LeftButton, Inside, 0, 2},
        {true, 0, QEvent::MouseButtonPress, Qt::LeftButton, Inside, 1, 0},
        {true, 0, QEvent::MouseButtonPress, Qt::LeftButton, Inside, 2, 0},
        {true, 0, QEvent::MouseButtonPress, Qt::RightButton, Inside, 0, 2},
        {true, 0, QEvent::MouseButtonRelease, Qt::LeftButton, Inside, 0, 0},
        {true, 0, QEvent::MouseButtonDblClick, Qt::LeftButton, Inside, 2, 2},
        {true, 0, QEvent::MouseButtonPress, Qt::LeftButton, Outside, 0, 0},
        {true, 3, QEvent::MouseButtonPress, Qt::LeftButton, Inside, 0, 0},
        {false, 0, QEvent::MouseButtonPress, Qt::LeftButton, Inside, 0, 0},
        {false, 0, QEvent::MouseButtonRelease, Qt::LeftButton, Inside, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "finished " << c.finished << " column " << c.column << " event "
                                        << c.type << " from " << c.before);
        QStandardItemModel model(1, 8);
        model.setData(model.index(0, 0), c.before, Qt::CheckStateRole);
        model.setData(model.index(0, 3), c.before, Qt::CheckStateRole);
        CheckBoxDelegate delegate;
        delegate.SetScanStatus(c.finished);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 40, 34, 40);
        const QPoint at = c.where == Inside ? QPoint(5, 60) : QPoint(5, 90);
        QMouseEvent event(c.type, at, c.button, c.button, Qt::NoModifier);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex index = model.index(0, c.column);
        delegate.editorEvent(&event, &model, option, index);
        EXPECT_EQ(model.data(index, Qt::CheckStateRole).toInt(), c.after);
        EXPECT_EQ(changed.count(), c.after != c.before ? 1 : 0);
    }

    // A click in a real view: one change for the press and release together.
    FileListView list;
    list.check->SetScanStatus(true);
    QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, Qt::NoModifier, list.Cell(0, 0).center());
    EXPECT_EQ(list.model.index(0, 0).data(Qt::CheckStateRole).toInt(), 2);
    EXPECT_EQ(changed.count(), 1);
}

// A name or path from a disk reads in its tool tip exactly as written, markup included.
TEST(ListPainters, ToolTipsShowNamesAsWritten)
{
    for (const char* name : {"holiday.jpg", "<b>x</b>", "Tom & Jerry.mp3", "<img src=\"/etc/x\">", "a<br>b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widgettest::ShownText(ListToolTipText(name)), QString(name));
    }
}

// Both image sets name images that are built into the program, 14 × 14 for rows and
// 32 × 28 for the header box, in the seven rules or fewer.
TEST(ListPainters, CheckBoxStyleSheetsNameBuiltInImages)
{
#ifdef FENNICK_HAVE_IMAGES
    FennickImages::init();
#else
    GTEST_SKIP() << "built without the program's images";
#endif
    const struct {
        CheckBoxImageSet set;
        QSize size;
    } sets[] = {{CheckBoxImageSet::Row, QSize(14, 14)}, {CheckBoxImageSet::Header, QSize(32, 28)}};
    for (const auto& s : sets) {
        const QString sheet = ListCheckBoxStyleSheet(s.set);
        EXPECT_EQ(sheet.count(QStringLiteral("QCheckBox::indicator:")), 7);
        EXPECT_EQ(ListCheckBoxStyleSheet(s.set, 6).count(QStringLiteral("QCheckBox::indicator:")), 6);
        QRegularExpressionMatchIterator urls = QRegularExpression("url\\(([^)]*)\\)").globalMatch(sheet);
        int images = 0;
        while (urls.hasNext()) {
            const QString path = urls.next().captured(1);
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(QImage(path).size(), s.size);
            ++images;
        }
        EXPECT_EQ(images, 7);
    }
}

namespace {

// One cell painted by the delegate on white; the columns that hold ink darker than the
// background from x = `from` on, as {first, last}, or {-1, -1}.
QPair<int, int> InkSpan(QStyledItemDelegate* delegate, const QModelIndex& index, int width, int from = 0)
{
    QImage image(width + 40, 36, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 36);
        option.state = QStyle::State_Enabled;
        delegate->paint(&painter, option, index);
    }
    int first = -1, last = -1;
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).red() < 200) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

// Names and paths start 30 and 7 pixels in and a long one is cut so that it ends inside
// its cell; an "&" in a name is a character, not a mnemonic mark.
TEST(ListPainters, TextStartsAtItsInsetAndEndsInsideTheCell)
{
    QStandardItemModel model(3, 11);
    const QString longName = QString("very long name ").repeated(8) + ".txt";
    model.setData(model.index(0, 1), longName);
    model.setData(model.index(0, 6), "/Volumes/" + longName);
    model.setData(model.index(1, 1), "A&B");
    model.setData(model.index(2, 1), "AB");
    CIconDelegate names;
    CTableColumnDelegate columns;
    const int width = 200;
    // The icon square ends at 23; the name's ink starts at its inset.
    const QPair<int, int> name = InkSpan(&names, model.index(0, 1), width, 24);
    EXPECT_GE(name.first, 30);
    EXPECT_LE(name.first, 33);
    EXPECT_LT(name.second, width);
    EXPECT_GT(name.second, width - 20);
    const QPair<int, int> path = InkSpan(&columns, model.index(0, 6), width);
    EXPECT_GE(path.first, 7 + 6);  // two blanks lead the text
    EXPECT_LT(path.second, width);
    EXPECT_GT(path.second, width - 20);

    const QPair<int, int> amp = InkSpan(&names, model.index(1, 1), width, 24);
    const QPair<int, int> plain = InkSpan(&names, model.index(2, 1), width, 24);
    EXPECT_GT(amp.second - amp.first, plain.second - plain.first + 3);
}
