#include "ResultPanesPage.h"

#include "CController.h"
#include "CDeepScanTableViewList.h"
#include "CGrpaphicViewTile.h"
#include "ImageListGraphicsView.h"
#include "CIconDelegate.h"
#include "CNotFoundOrNoItemView.h"
#include "CRawScanIconDelegate.h"
#include "CResourceMgr.h"
#include "CSystemFileInforMgr.h"
#include "CController.h"
#include "CTableViewList.h"
#include "TreeViewType.h"
#include "CTableColumnDelegate.h"
#include "CheckBoxDelegate.h"
#include "KpStyleSkin.h"
#include "ListCheckBoxStyle.h"
#include "UserFolders.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QThread>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace gallery {
namespace {

const QString kDash = QStringLiteral("--");

// Stand-in document icons for the gallery: a sheet with a folded corner and a coloured
// band carrying the suffix.
QByteArray DocumentIcon(const QString& suffix, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size * 0.74, left = (size - w) / 2, fold = size * 0.26;
    QPainterPath sheet;
    sheet.moveTo(left, 0.5);
    sheet.lineTo(left + w - fold, 0.5);
    sheet.lineTo(left + w, fold);
    sheet.lineTo(left + w, size - 0.5);
    sheet.lineTo(left, size - 0.5);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    const QString upper = suffix.toUpper();
    const QColor band = upper == "JPG" || upper == "PNG"  ? QColor(72, 160, 110)
                        : upper == "MP3" || upper == "WAV" ? QColor(150, 90, 190)
                        : upper == "PDF"                   ? QColor(220, 70, 60)
                        : upper == "MOV"                   ? QColor(60, 120, 210)
                                                           : QColor(255, 126, 23);
    const QRectF strip(left - size * 0.08, size * 0.52, w + size * 0.16, size * 0.32);
    painter.fillRect(strip, band);
    if (size >= 32) {
        QFont font(QStringLiteral("Avenir"));
        font.setPixelSize(size / 5);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(strip, Qt::AlignCenter, upper);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString ListStyleSheet()
{
    return QStringLiteral(
               "QTableView{border:none; background-color:#ffffff; alternate-background-color:#f0f0f0; color:#484848;}"
               "QTableView::item:selected{background-color:#fff2e7; color:#484848;}"
               "QHeaderView::section{padding-top:5px; padding-left:10px; border:1px solid #e0e0e0; border-left:none;"
               " color:#484848; background-color:white; min-height:25px;}"
               "QHeaderView::down-arrow{subcontrol-position:center right; image:url(%1); padding-right:8px;}"
               "QHeaderView::up-arrow{subcontrol-position:center right; image:url(%2); padding-right:8px;}"
               "QScrollBar:vertical{margin:0px; background:#ffffff; width:6px;}"
               "QScrollBar::handle:vertical{background:#c6c6c6; border:none; min-height:40px; border-radius:3px;}"
               "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
               "QScrollBar::sub-line, QScrollBar::add-line{background:transparent; width:0px; height:0px; border:none;}")
        .arg(CResourceMgr::GetPicResource(QStringLiteral("/button/asc_icon"), 0),
             CResourceMgr::GetPicResource(QStringLiteral("/button/desc_icon"), 0));
}

QTableView* DressedTable(QStandardItemModel* model, const QList<int>& widths, const char* context,
                         const QStringList& headers, QWidget* parent)
{
    for (int c = 0; c < headers.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, QCoreApplication::translate(context, headers[c].toUtf8().constData()));
    auto* table = new QTableView(parent);
    model->setParent(table);
    table->setModel(model);
    table->setStyleSheet(ListStyleSheet());
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(12);
    table->setFont(font);
    table->horizontalHeader()->setFont(font);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setFixedHeight(30);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(36);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    for (int c = model->columnCount() - 1; c >= widths.size(); --c)
        table->setColumnHidden(c, true);
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths[c]);
    auto* check = new CheckBoxDelegate(table);
    check->SetScanStatus(true);
    table->setItemDelegateForColumn(0, check);
    // The select-all box over the header cell of the check column.
    auto* all = new QCheckBox(table);
    all->setGeometry(1, 1, 32, 28);
    all->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Header));
    all->setCheckState(Qt::PartiallyChecked);
    return table;
}

// A found file of the made-up result tree.
class GalleryFile final : public IFileInfo {
public:
    GalleryFile(const char* folder, const char* name, qint64 size, qint64 created, qint64 modified)
        : m_folder(folder), m_name(name), m_size(size), m_created(long(created)), m_modified(long(modified))
    {
    }
    long long GetSize() override { return m_size; }
    long GetCreateTime() override { return m_created; }
    long GetModifyTime() override { return m_modified; }
    int GetAttribute() override { return 0; }
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return false; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return m_folder; }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return m_name; }
    IFileInfo* GetParent() override { return nullptr; }
    int ReadFile(void*, int, long long, int* read) override
    {
        if (read)
            *read = 0;
        return -1;
    }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long) override {}
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char*) override {}

private:
    const char* m_folder;
    const char* m_name;
    qint64 m_size;
    long m_created, m_modified;
};

struct FileRow {
    const char* folder;   // below the scanned location; "" for its top
    const char* name;
    qint64 size;
    qint64 created, modified;
    int check;
};

TREEVIEWTYPE* AddNode(TREEVIEWTYPE* parent, const QString& name, IFileInfo* file, int check)
{
    TREEVIEWTYPE node;
    node.strName = name;
    node.bIsDir = file == nullptr;
    node.pFileInfo = file;
    node.pParent = parent;
    node.nCheckState = check;
    if (file)
        for (TREEVIEWTYPE* up = parent; up; up = up->pParent)
            ++up->nFileCount;
    return parent->listChild.append(node);
}

// A record that serves the bytes of a picture drawn for the gallery.
class GalleryPicture final : public IFileInfo {
public:
    GalleryPicture(const char* folder, const char* name, QByteArray bytes)
        : m_folder(folder), m_name(name), m_bytes(std::move(bytes))
    {
    }
    long long GetSize() override { return m_bytes.size(); }
    long GetCreateTime() override { return 1688200000; }
    long GetModifyTime() override { return 1688203600; }
    int GetAttribute() override { return 0; }
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return false; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return m_folder; }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return m_name; }
    IFileInfo* GetParent() override { return nullptr; }
    int ReadFile(void* buffer, int want, long long offset, int* read) override
    {
        if (offset >= m_bytes.size()) {
            *read = 0;
            return -1;
        }
        const int n = static_cast<int>(std::min<long long>(want, m_bytes.size() - offset));
        memcpy(buffer, m_bytes.constData() + offset, static_cast<size_t>(n));
        *read = n;
        return 0;
    }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long) override {}
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char*) override {}

private:
    const char* m_folder;
    const char* m_name;
    QByteArray m_bytes;
};

// A small landscape: a sky, a sun and two hills in the given colours.
QByteArray Landscape(QColor sky, QColor hills, int seed)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 240);
    gradient.setColorAt(0, sky.lighter(130));
    gradient.setColorAt(1, sky.darker(110));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 150));
    painter.drawEllipse(QPointF(60 + seed * 37 % 200, 60), 26, 26);
    painter.setBrush(hills.darker(120));
    painter.drawEllipse(QRectF(-80, 150, 300, 200));
    painter.setBrush(hills);
    painter.drawEllipse(QRectF(120 - seed * 11 % 60, 170, 320, 200));
    painter.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, seed % 2 ? "JPG" : "PNG");
    return bytes;
}

// The thumbnail pane over a made-up folder of folders, pictures and other files, with
// the thumbnails loaded before the page is shown.
QWidget* ThumbnailPage()
{
    static CController controller;
    TREEVIEWTYPE* root = controller.GetRoot(VIEW_PATH);
    root->strName = QStringLiteral("/Volumes/Stick");
    root->bIsDir = true;
    TREEVIEWTYPE* photos = AddNode(root, QStringLiteral("/Volumes/Stick/Holiday 2023"), nullptr, 0);
    for (const char* name : {"Beach", "Mountains", "Audio"}) {
        TREEVIEWTYPE* folder = AddNode(photos, photos->strName + "/" + name, nullptr, 0);
        AddNode(folder, QString(), new GalleryFile("/Volumes/Stick", "a.txt", 100, 0, 0), 0);
    }
    const struct { const char* name; QColor sky, hills; } pictures[] = {
        {"IMG_0412.JPG", QColor(92, 160, 230), QColor(80, 160, 90)},
        {"IMG_0413.JPG", QColor(240, 150, 110), QColor(120, 90, 70)},
        {"IMG_0414.PNG", QColor(70, 110, 180), QColor(60, 130, 120)},
        {"IMG_0415.JPG", QColor(150, 200, 240), QColor(200, 180, 110)},
        {"Sunset at the harbour, last evening of the trip.png", QColor(230, 120, 90), QColor(60, 70, 110)},
        {"IMG_0417.JPG", QColor(120, 180, 220), QColor(100, 150, 60)},
        {"IMG_0418.JPG", QColor(200, 210, 230), QColor(150, 150, 160)},
    };
    int seed = 0;
    for (const auto& p : pictures) {
        ++seed;
        AddNode(photos, QString(), new GalleryPicture("/Volumes/Stick/Holiday 2023", p.name, Landscape(p.sky, p.hills, seed)),
                seed == 2 ? 2 : 0);
    }
    AddNode(photos, QString(), new GalleryFile("/Volumes/Stick/Holiday 2023", "itinerary.pdf", 120000, 0, 0), 0);
    AddNode(photos, QString(), new GalleryFile("/Volumes/Stick/Holiday 2023", "voice memo.m4a", 820000, 0, 0), 0);
    AddNode(photos, QString(), new GalleryFile("/Volumes/Stick/Holiday 2023", "damaged.JPG", 0, 0, 0), 0);
    controller.SetOriginalDataParentNodeState(photos);

    auto* pane = new CGrpaphicViewTile;
    pane->SetController(&controller);
    pane->SetScanFinishedStatus(true);
    pane->setFixedSize(880, 480);
    bool answered = false;
    QObject::connect(pane, &CGrpaphicViewTile::SignalNotFindItem, pane, [pane, &answered](bool nothing) {
        answered = true;
        if (!nothing)
            pane->ShowViewSceneAndItem();
    });
    pane->CurrentDirShow(VIEW_PATH, photos->strName, true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (answered && clock.elapsed() > 500)
            break;
        QThread::msleep(5);
    }
    ImageListGraphicsView* grid = pane->Grid();
    grid->ItemChose(grid->Tiles().value(4));
    return pane;
}

// The real file list over a made-up path tree of a controller that no scan fills; both
// live as long as the gallery does.
CTableViewList* FileList(QWidget* parent)
{
    static const FileRow rows[] = {
        {"/Volumes/Stick/Holiday 2023", "IMG_0412.JPG", 3481920, 1688200000, 1688203600, 2},
        {"/Volumes/Stick/Holiday 2023", "IMG_0413.JPG", 3012001, 1688200100, 1688203700, 0},
        {"/Volumes/Stick/Audio", "take1.wav", 52838400, 1600000000, 1600000000, 0},
        {"/Volumes/Stick", "Quarterly report — final version with all the appendices and the cover letter.pdf",
         1201344, 1700000000, 1701234567, 0},
        {"/Volumes/Stick", "Tom & Jerry.mp3", 5283840, 1262304000, 1262390400, 2},
        {"/Volumes/Stick", "<b>notes</b>.txt", 913, 0, 0, 0},
        {"/Volumes/Stick", "README", 0, 978307200, 978307200, 0},
        {"/Volumes/Stick", "backup.dmg", 68719476736LL, 4354819200LL, 4354819200LL, 0},
    };
    auto* controller = new CController;
    TREEVIEWTYPE* root = controller->GetRoot(VIEW_PATH);
    root->strName = QStringLiteral("/Volumes/Stick");
    root->bIsDir = true;
    QMap<QString, TREEVIEWTYPE*> folders{{root->strName, root}};
    for (const FileRow& r : rows) {
        const QString folder = QString::fromUtf8(r.folder);
        if (!folders.contains(folder))
            folders.insert(folder, AddNode(root, folder, nullptr, 0));
        AddNode(folders.value(folder), QString(), new GalleryFile(r.folder, r.name, r.size, r.created, r.modified),
                r.check);
    }
    for (TREEVIEWTYPE* folder : folders)
        controller->SetOriginalDataParentNodeState(folder);
    auto* pane = new CTableViewList(parent, false);
    pane->SetController(controller);
    pane->setFixedSize(1000, 36 * 7 + 32);
    pane->SetLoadType(LOAD_DIR_SHOW);
    pane->LoadListData(VIEW_PATH, root->strName, true);
    return pane;
}

QTableView* DeepScanList(QWidget* parent)
{
    struct DeepRow {
        const char* name;
        qint64 size;
        const char* format;
        const char* path;
        int check;
    };
    static const DeepRow rows[] = {
        {"Photo", -1, "--", "Photo", 1}, {"Audio", -1, "--", "Audio", 0},       {"Document", -1, "--", "Document", 0},
        {"JPG", -1, "--", "Photo/JPG", 2}, {"Audio", 4194304, "-", "Audio", 0}, {"00001234.mp3", 6291456, "MP3", "", 2},
    };
    auto* model = new QStandardItemModel(0, 8);
    int position = 0;
    for (const DeepRow& r : rows) {
        const bool folder = r.size < 0;
        QList<QStandardItem*> items;
        for (int c = 0; c < 8; ++c)
            items << new QStandardItem;
        items[0]->setData(r.check, Qt::CheckStateRole);
        items[1]->setData(QString::fromUtf8(r.name), Qt::DisplayRole);
        items[2]->setData(folder ? QVariant(kDash) : QVariant(r.size), Qt::DisplayRole);
        items[3]->setData(QString::fromLatin1(r.format), Qt::DisplayRole);
        items[4]->setData(QString::number(position++), Qt::DisplayRole);
        items[5]->setData(folder, Qt::UserRole);
        items[6]->setData(qint64(0), Qt::UserRole + 1);
        items[7]->setData(QString::fromUtf8(folder ? r.path : r.name), Qt::UserRole + 2);
        model->appendRow(items);
    }
    const QStringList headers = {"", "Name", "Size", "Format", "Count", "isDir", "pFile", "Path"};
    QTableView* table = DressedTable(model, {34, 320, 120, 120}, "CDeepScanTableViewList", headers, parent);
    table->setItemDelegateForColumn(1, new CRawScanIconDelegate(table));
    auto* columns = new CTableColumnDelegate(table);
    table->setItemDelegateForColumn(2, columns);
    table->setItemDelegateForColumn(3, columns);
    table->selectRow(3);
    table->setFixedSize(700, 36 * 6 + 32);
    return table;
}

// A carved file as the engine reports it: a name, a size and nothing to read.
class CarvedRecord : public IFileInfo {
public:
    CarvedRecord(std::string name, long long size) : m_name(std::move(name)), m_size(size) {}
    long long GetSize() override { return m_size; }
    long GetCreateTime() override { return 0; }
    long GetModifyTime() override { return 0; }
    int GetAttribute() override { return 0; }
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return false; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return ""; }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return m_name.c_str(); }
    IFileInfo* GetParent() override { return nullptr; }
    int ReadFile(void*, int, long long, int* read) override
    {
        if (read)
            *read = 0;
        return -1;
    }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long) override {}
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char*) override {}

private:
    std::string m_name;
    long long m_size;
};

// The deep-scan list pane itself over a made-up deep-scan tree of a controller of its
// own: the photos' category after a finished scan, one file ticked.
QWidget* DeepScanPane(QWidget* parent)
{
    static CController controller;
    static std::vector<std::unique_ptr<CarvedRecord>> records;
    TREEVIEWTYPE& root = controller.m_stDeepScanRoot;
    root.listChild.clear();
    root.strName = QStringLiteral("All Files");
    root.bIsDir = true;
    auto folder = [](TREEVIEWTYPE* above, const QString& name) {
        TREEVIEWTYPE node;
        node.strName = above->strName + QLatin1Char('/') + name;
        node.bIsDir = true;
        node.pParent = above;
        return above->listChild.append(node);
    };
    TREEVIEWTYPE* photo = folder(&root, QStringLiteral("Photo"));
    TREEVIEWTYPE* jpg = folder(photo, QStringLiteral("JPG"));
    folder(photo, QStringLiteral("PNG"));
    const std::pair<const char*, long long> files[] = {{"00001234.jpg", 2411724}, {"00001301.jpg", 845211},
                                                       {"00002048.jpg", 17201355}, {"00002950.jpg", 3301},
                                                       {"00003177.jpg", 1048576}};
    for (const auto& f : files) {
        records.push_back(std::make_unique<CarvedRecord>(f.first, f.second));
        TREEVIEWTYPE node;
        node.pFileInfo = records.back().get();
        node.pParent = jpg;
        node.nCheckState = records.size() == 2 ? 2 : 0;
        for (TREEVIEWTYPE* up = jpg; up; up = up->pParent)
            ++up->nFileCount;
        jpg->listChild.append(node);
    }
    auto* pane = new CDeepScanTableViewList(parent);
    pane->SetController(&controller);
    pane->setFixedSize(640, 36 * 6 + 32);
    pane->LoadListData(2, jpg->strName, true);
    return pane;
}

// A pane-sized frame with the placeholder laid over it, as an owner lays it.
QWidget* Placeholder(bool noItems, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    pane->setFixedSize(447, 360);
    auto* view = new CNotFoundOrNoItemView(pane);
    view->resize(pane->size());
    if (noItems)
        view->SetNoItemView();
    else
        view->SetNotFoundView();
    return pane;
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(gSkin->GetFontStyle(13));
    label->setStyleSheet(gSkin->GetColorStyle(13));
    return label;
}

}  // namespace

QStringList ResultPanesPageNames()
{
    return {QStringLiteral("resultlists"), QStringLiteral("thumbnails")};
}

QWidget* BuildResultPanesPage(const QString& name)
{
    if (name != QLatin1String("resultlists") && name != QLatin1String("thumbnails"))
        return nullptr;
    // The suffixes with icons of their own are listed next to the staged program.
    platform::SetApplicationDirForTests(QStringLiteral(FENNICK_MACOS_DIR));
    CSystemFileInforMgr::SetIconData(&DocumentIcon);
    if (name == QLatin1String("thumbnails")) {
        auto* page = new QWidget;
        page->setObjectName("thumbnails");
        page->setStyleSheet("QWidget#thumbnails{background-color: rgb(240, 240, 240);}");
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(20, 16, 20, 20);
        layout->addWidget(Heading("Thumbnail pane", page));
        layout->addWidget(ThumbnailPage());
        return page;
    }
    auto* page = new QWidget;
    page->setObjectName("resultlists");
    page->setStyleSheet("QWidget#resultlists{background-color: rgb(240, 240, 240);}");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(Heading("File list", page));
    layout->addWidget(FileList(page));
    auto* lower = new QHBoxLayout;
    lower->setSpacing(20);
    auto* deep = new QVBoxLayout;
    deep->addWidget(Heading("Deep-scan list", page));
    deep->addWidget(DeepScanList(page));
    deep->addStretch();
    lower->addLayout(deep);
    auto* pane = new QVBoxLayout;
    pane->addWidget(Heading("Deep-scan list pane", page));
    pane->addWidget(DeepScanPane(page));
    pane->addStretch();
    lower->addLayout(pane);
    lower->addStretch();
    layout->addLayout(lower);
    auto* empty = new QHBoxLayout;
    empty->setSpacing(20);
    for (bool noItems : {true, false}) {
        auto* column = new QVBoxLayout;
        column->addWidget(Heading(noItems ? "Placeholder: nothing found" : "Placeholder: nothing matches", page));
        column->addWidget(Placeholder(noItems, page));
        empty->addLayout(column);
    }
    empty->addStretch();
    layout->addLayout(empty);
    return page;
}

}
