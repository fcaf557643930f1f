#include "ResultPanesPage.h"

#include "CController.h"
#include "CDeepScanTableViewList.h"
#include "CDirTreeCheckBox.h"
#include "CDirTreeView.h"
#include "CGrpaphicViewTile.h"
#include "CTreeModel.h"
#include "ImageListGraphicsView.h"
#include "CNotFoundOrNoItemView.h"
#include "CSystemFileInforMgr.h"
#include "KpStyleSkin.h"
#include "CTableViewList.h"
#include "TreeViewType.h"
#include "UserFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QThread>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace gallery {
namespace {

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

// A found file of the made-up result tree: a name, a size and times, and nothing to read.
class GalleryFile : public IFileInfo {
public:
    GalleryFile(std::string folder, std::string name, qint64 size, qint64 created, qint64 modified)
        : m_folder(std::move(folder)), m_name(std::move(name)), m_size(size), m_created(long(created)),
          m_modified(long(modified))
    {
    }
    virtual ~GalleryFile() = default;
    long long GetSize() override { return m_size; }
    long GetCreateTime() override { return m_created; }
    long GetModifyTime() override { return m_modified; }
    int GetAttribute() override { return 0; }
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return false; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return m_folder.c_str(); }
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
    std::string m_folder;
    std::string m_name;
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
class GalleryPicture final : public GalleryFile {
public:
    GalleryPicture(const char* folder, const char* name, QByteArray bytes)
        : GalleryFile(folder, name, bytes.size(), 1688200000, 1688203600), m_bytes(std::move(bytes))
    {
    }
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

private:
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
    // PNG whatever the name says: its writer is built into Qt, and the gallery, started
    // as the program is, has no reader or writer of other picture formats (the decoder
    // reads the bytes by their contents).
    image.save(&out, "PNG");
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

// The deep-scan list pane itself over a made-up deep-scan tree of a controller of its
// own: the photos' category after a finished scan, one file ticked.
QWidget* DeepScanPane(QWidget* parent)
{
    static CController controller;
    static std::vector<std::unique_ptr<GalleryFile>> records;
    TREEVIEWTYPE& root = controller.m_stDeepScanRoot;
    root.listChild.clear();
    root.strName = QStringLiteral("All Files");
    root.bIsDir = true;
    auto folder = [](TREEVIEWTYPE* above, const QString& name) {
        return AddNode(above, above->strName + QLatin1Char('/') + name, nullptr, 0);
    };
    TREEVIEWTYPE* photo = folder(&root, QStringLiteral("Photo"));
    TREEVIEWTYPE* jpg = folder(photo, QStringLiteral("JPG"));
    folder(photo, QStringLiteral("PNG"));
    const std::pair<const char*, long long> files[] = {{"00001234.jpg", 2411724}, {"00001301.jpg", 845211},
                                                       {"00002048.jpg", 17201355}, {"00002950.jpg", 3301},
                                                       {"00003177.jpg", 1048576}};
    // Carved files as the engine reports them: a name, a size and nothing to read.
    for (const auto& f : files) {
        records.push_back(std::make_unique<GalleryFile>("", f.first, f.second, 0, 0));
        AddNode(jpg, QString(), records.back().get(), records.size() == 2 ? 2 : 0);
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


// A made-up scan for the folder pane: a type tree with categories, suffix folders and
// page folders, and a path tree of a stick with a "Lost Location" branch. The controller
// and the records live as long as the gallery does.
CController* FolderController()
{
    static CController* controller = nullptr;
    if (controller)
        return controller;
    controller = new CController;
    auto file = [](TREEVIEWTYPE* folder, int count, int check) {
        for (int i = 0; i < count; ++i)
            AddNode(folder, QString(), new GalleryFile("", "file", 1000, 0, 0), check);
    };
    auto folder = [](TREEVIEWTYPE* parent, const char* name) {
        return AddNode(parent, QString::fromUtf8(name), nullptr, 0);
    };
    TREEVIEWTYPE* types = controller->GetRoot(VIEW_FILE_TYPE);
    types->strName = QStringLiteral("All Files");
    types->bIsDir = true;
    TREEVIEWTYPE* photo = folder(types, "Photo");
    folder(types, "Video");
    TREEVIEWTYPE* audio = folder(types, "Audio");
    TREEVIEWTYPE* document = folder(types, "Document");
    folder(types, "Archive");
    TREEVIEWTYPE* jpg = folder(photo, "Photo/JPG");
    file(folder(jpg, "1 - 1000"), 1000, 2);
    file(folder(jpg, "1001 - 1412"), 412, 0);
    file(folder(photo, "Photo/PNG"), 37, 0);
    file(folder(photo, "Photo/HEIC"), 5, 0);
    file(folder(audio, "Audio/MP3"), 64, 0);
    file(folder(document, "Document/PDF"), 18, 0);
    file(folder(document, "Document/DOCX"), 9, 0);

    TREEVIEWTYPE* path = controller->GetRoot(VIEW_PATH);
    path->strName = QStringLiteral("/Volumes/Stick");
    path->bIsDir = true;
    TREEVIEWTYPE* lost = folder(path, "Lost Location");
    TREEVIEWTYPE* dcim = folder(path, "/Volumes/Stick/DCIM");
    file(folder(dcim, "/Volumes/Stick/DCIM/100CANON"), 212, 0);
    file(folder(dcim, "/Volumes/Stick/DCIM/101CANON"), 48, 0);
    TREEVIEWTYPE* work = folder(path, "/Volumes/Stick/Work");
    file(folder(work, "/Volumes/Stick/Work/Quarterly reports with all the appendices and cover letters"), 12, 0);
    file(work, 3, 0);
    file(folder(path, "/Volumes/Stick/<Music & Talks>"), 27, 0);
    file(folder(lost, "Lost Location/Folder 1"), 6, 0);
    file(lost, 2, 0);
    // Folders take their children's states, the deepest first.
    for (TREEVIEWTYPE* root : {types, path}) {
        std::vector<TREEVIEWTYPE*> folders{root};
        for (size_t at = 0; at < folders.size(); ++at)
            for (int i = 0; i < folders[at]->listChild.folderCount(); ++i)
                folders.push_back(folders[at]->listChild.value(i));
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            controller->SetOriginalDataParentNodeState(*it);
    }
    return controller;
}

// The folder pane after a finished scan over the made-up trees, showing one of them.
CDirTreeView* FolderPane(int viewType, QWidget* parent)
{
    auto* pane = new CDirTreeView(parent);
    pane->SetController(FolderController());
    pane->InitModelData();
    pane->setFixedSize(300, 430);
    pane->UpdateTreeWidgetInfo(SCAN_MODE_NORMAL);
    if (viewType == VIEW_PATH)
        pane->SlotShowTreeView();
    pane->ScanFinished(SCAN_MODE_NORMAL);
    QTreeView* tree = pane->TreeView(viewType);
    CTreeModel* model = pane->Model(viewType);
    const QModelIndex top = model->index(0, 0);
    for (int row = 0; row < model->rowCount(top) && row < 2; ++row)
        tree->expand(model->index(row, 0, top));
    return pane;
}

// Rows of the folder check row in a plain tree widget: disabled as made, enabled and
// ticked, partly ticked, and a name with markup characters.
QTreeWidget* FolderCheckRows(QWidget* parent)
{
    static TREEVIEWTYPE nodes[4];
    const struct {
        const char* name;
        int count;
        bool enabled;
        Qt::CheckState state;
    } rows[] = {
        {"/Volumes/Stick/DCIM", 260, false, Qt::Unchecked},
        {"/Volumes/Stick/DCIM/100CANON", 212, true, Qt::Checked},
        {"/Volumes/Stick/Work", 15, true, Qt::PartiallyChecked},
        {"/Volumes/Stick/<Music & Talks>", 27, true, Qt::Unchecked},
    };
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setIndentation(20);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setStyleSheet(QStringLiteral("QTreeWidget{border:none;background:#ffffff;}"
                                       "QTreeWidget::item{height:28px;}"));
    for (int i = 0; i < 4; ++i) {
        nodes[i].strName = QString::fromUtf8(rows[i].name);
        nodes[i].bIsDir = true;
        nodes[i].nFileCount = rows[i].count;
        nodes[i].nCheckState = rows[i].state;
        auto* item = new QTreeWidgetItem(tree);
        auto* row = new CDirTreeCheckBox(&nodes[i], item);
        row->SetEnabled(rows[i].enabled);
        row->UpdateCheckBoxState();
        tree->setItemWidget(item, 0, row);
    }
    tree->setFixedSize(300, 4 * 28 + 8);
    return tree;
}

QLabel* Heading(const QString& text, QWidget* parent);

QWidget* FolderPage()
{
    platform::SetApplicationDirForTests(QStringLiteral(FENNICK_MACOS_DIR));
    CSystemFileInforMgr::SetIconData(&DocumentIcon);
    auto* page = new QWidget;
    page->setObjectName("resultfolders");
    page->setStyleSheet("QWidget#resultfolders{background-color: rgb(240, 240, 240);}");
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(20);
    const struct {
        int viewType;
        const char* heading;
    } panes[] = {{VIEW_FILE_TYPE, "Folder pane: files view"}, {VIEW_PATH, "Folder pane: tree view"}};
    for (const auto& p : panes) {
        auto* column = new QVBoxLayout;
        column->addWidget(Heading(p.heading, page));
        column->addWidget(FolderPane(p.viewType, page));
        column->addStretch();
        layout->addLayout(column);
    }
    auto* rows = new QVBoxLayout;
    rows->addWidget(Heading("Folder check rows", page));
    rows->addWidget(FolderCheckRows(page));
    rows->addStretch();
    layout->addLayout(rows);
    layout->addStretch();
    return page;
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
    return {QStringLiteral("resultlists"), QStringLiteral("resultfolders"), QStringLiteral("thumbnails")};
}

QWidget* BuildResultPanesPage(const QString& name)
{
    if (name == QLatin1String("resultfolders"))
        return FolderPage();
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
    auto* pane = new QVBoxLayout;
    pane->addWidget(Heading("Deep-scan list", page));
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
