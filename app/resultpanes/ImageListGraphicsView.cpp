/*
 * Shows the children of one folder as tiles and keeps their ticks in step with the result tree.
 * loadItemNameList finds the folder and RefreshItemView starts a filter pass; its matches come
 * back through SlotFilterResult and are bound to pooled tiles by BindSlice. InitSceneAndItem then
 * places the tiles and StartThreadDeal starts the picture loads, which end in SlotThumbnailReady.
 * The generation number ties results to their pass, and the index of a match is also the index of
 * its tile. Tree nodes are read and written under a TableTreeLock, which is released before
 * signals go out.
 */
#include "ImageListGraphicsView.h"

#include "CController.h"
#include "ImageGraphicsItem.h"
#include "ListCheckBoxStyle.h"
#include "MainWindowGlobals.h"
#include "TableTreeLock.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kColumns = 6;
// Tiles made and bound in one turn of the event loop.
constexpr int kBindSlice = 300;
constexpr int kStep = 140;
constexpr int kMargin = 20;
// 20 + 140 * 5 = 720. A step is the 120 of a tile plus a gap of 20.
constexpr int kLastColumnX = kMargin + kStep * (kColumns - 1);

const char* const kVerticalBar =
    "QScrollBar:vertical{background:#ffffff;margin:0px;width:6px;height:180px;max-width:6px;min-height:180px;}"
    "QScrollBar::handle:vertical{background:#c6c6c6;border:none;height:40px;min-height:40px;border-radius:3px;}"
    "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
    "QScrollBar::sub-line:vertical,QScrollBar::add-line:vertical{background:transparent;width:0px;height:0px;"
    "border:none;}";
const char* const kHorizontalBar =
    "QScrollBar:horizontal{background:#ffffff;margin:0px;height:6px;width:180px;max-height:6px;min-height:6px;}"
    "QScrollBar::handle:horizontal{background:#c6c6c6;border:none;width:6px;min-width:6px;border-radius:3px;}"
    "QScrollBar::handle:horizontal:hover{background:#d3d3d3;}"
    "QScrollBar::sub-line:horizontal,QScrollBar::add-line:horizontal{background:transparent;width:0px;height:0px;"
    "border:none;}";

} // namespace

ImageListGraphicsView::ImageListGraphicsView(QWidget* parent)
    : QGraphicsView(parent), m_pIndicator(new QCheckBox(this))
{
    // Queued connections copy their arguments by registered type name; Qt drops a queued call
    // whose type it does not know.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    qRegisterMetaType<STFileInfo*>("STFileInfo*");
    qRegisterMetaType<ThumbnailMatches>("ThumbnailMatches");
    auto* scene = new QGraphicsScene(this);
    // Tiles sit on a fixed grid and never move; a spatial index of many thousands of
    // them costs a long stall to build on the first paint and saves little.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    connect(scene, &QGraphicsScene::selectionChanged, this, &ImageListGraphicsView::selectionChanged);
    setAttribute(Qt::WA_MouseTracking);
    // The tiles start at the top left corner whatever the width of the view.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row, 6));
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kVerticalBar));
    horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalBar));
    // The tiles draw their check boxes through this box's style sheet; it is never shown.
    m_pIndicator->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row, 6));
    m_pIndicator->hide();

    // These connections are queued, so the slots run later, from this view's event loop. A newer
    // pass may have begun by then, which is why the slots for matches and pictures take a
    // generation.
    m_pManager = new ItermIndexManager(this);
    connect(m_pManager, &ItermIndexManager::SignalFilterResult, this, &ImageListGraphicsView::SlotFilterResult,
            Qt::QueuedConnection);
    connect(m_pManager->Worker(), &ItermIndexWorker::SignalThumbnailReady, this,
            &ImageListGraphicsView::SlotThumbnailReady, Qt::QueuedConnection);
    connect(m_pManager->Worker(), &ItermIndexWorker::SignalOneItemFinish, this,
            &ImageListGraphicsView::SlotLoadFinish, Qt::QueuedConnection);
}

ImageListGraphicsView::~ImageListGraphicsView()
{
    // Both threads are joined before the tiles go.
    delete m_pManager;
    m_pManager = nullptr;
    // QGraphicsScene::clear deletes the items it still holds. Tiles belong to m_listItems, so they
    // leave the scene first and qDeleteAll then frees them once, placed or not.
    for (QGraphicsItem* item : scene()->items())
        scene()->removeItem(item);
    scene()->clear();
    qDeleteAll(m_listItems);
    m_listItems.clear();
}

CController* ImageListGraphicsView::Controller() const
{
    return m_pController ? m_pController : gController;
}

TREEVIEWTYPE* ImageListGraphicsView::loadItemNameList(int viewType, QString name, bool refresh)
{
    // The running pass is stopped before the folder it was started for is replaced.
    m_pManager->StopManager();
    m_nViewType = viewType;
    m_strCurDirName = name;
    TREEVIEWTYPE* previous = m_pCurrentFolder;
    // A folder that cannot be found shows nothing rather than the one shown before.
    m_pCurrentFolder = nullptr;
    CController* controller = Controller();
    // A missing controller or a view type outside 0 to 2 gives no root and ends like a folder that
    // was not found: null current folder, null result.
    TREEVIEWTYPE* root = controller && viewType >= 0 && viewType <= 2 ? controller->GetRoot(viewType) : nullptr;
    bool found = false;
    if (root) {
        TableTreeLock lock(controller, TableTreeLock::Read);
        if (lock.Held())
            found = FindDirSTFileInfo(root, name);
    }
    // Failed loads are remembered per folder. Filtering the same folder again keeps them, so its
    // bad pictures are not retried; moving to another folder starts afresh.
    if (m_pCurrentFolder != previous)
        m_pManager->ForgetFailures();
    if (found)
        emit SignalSetDirViewCurrentFileInfo(m_pCurrentFolder);
    if (refresh)
        RefreshItemView(FILTER_ITEM_NONE, STFilterDate(), QString());
    return m_pCurrentFolder;
}

// Sets m_pCurrentFolder on success; the caller holds the tree lock. For "/a/bc/d" from "/a", the
// child "/a/bc" is a prefix up to a slash and is entered, and its child "/a/bc/d" matches. The
// added slash keeps "/a/b" from being taken as a parent of "/a/bc". The walk follows the first
// such child and does not come back; with none left it returns false. Case is ignored throughout.
bool ImageListGraphicsView::FindDirSTFileInfo(TREEVIEWTYPE* node, QString name)
{
    // Folders carry their paths as names, so a path walks down one folder at a time.
    while (node) {
        if (QString::compare(name, node->strName, Qt::CaseInsensitive) == 0) {
            m_pCurrentFolder = node;
            return true;
        }
        TREEVIEWTYPE* next = nullptr;
        for (int i = 0; i < node->listChild.size() && !next; ++i) {
            TREEVIEWTYPE* child = node->listChild.value(i);
            if (!child || child->IsFileNode())
                continue;
            if (QString::compare(name, child->strName, Qt::CaseInsensitive) == 0) {
                m_pCurrentFolder = child;
                return true;
            }
            if (name.startsWith(child->strName + QLatin1Char('/'), Qt::CaseInsensitive))
                next = child;
        }
        node = next;
    }
    return false;
}

void ImageListGraphicsView::RefreshItemView(emFilterItemType kind, STFilterDate date, QString keyword)
{
    m_pManager->StartManager(kind, date, keyword);
    // The matches arrive later, but the select-all state can be sent now: it is counted from the
    // folder's children, not from the tiles.
    CurChildFileCheckedCount();
}

bool ImageListGraphicsView::ShowViewByKeyword(QString keyword)
{
    RefreshItemView(FILTER_ITEM_KEYWORD, STFilterDate(), keyword);
    CurChildFileCheckedCount();
    return m_listItems.isEmpty();
}

bool ImageListGraphicsView::ShowViewFilterDateAndKeyword(STFilterDate date, QString keyword)
{
    RefreshItemView(FILTER_ITEM_DATE_KEYWORD, date, keyword);
    return m_listItems.isEmpty();
}

void ImageListGraphicsView::AppendItem(int count)
{
    while (m_listItems.size() < count) {
        auto* tile = new ImageGraphicsItem;
        tile->SetIndicatorWidget(m_pIndicator);
        tile->SetCheckWriter([this](TREEVIEWTYPE* node, int state) { return WriteCheck(node, state); });
        connect(tile, &ImageGraphicsItem::SignalselectionChanged, this, &ImageListGraphicsView::ItemSelectionSend);
        connect(tile, &ImageGraphicsItem::SignalItemDoubleClicked, this, &ImageListGraphicsView::ItemChildDirShow);
        connect(tile, &ImageGraphicsItem::SignalPreviewFile, this, &ImageListGraphicsView::SignalPreviewFile);
        connect(tile, &ImageGraphicsItem::SignalChooseItem, this, &ImageListGraphicsView::ItemChose);
        // Queued because the signal is emitted from inside paint; the manager is called after
        // painting is over.
        connect(tile, &ImageGraphicsItem::SignalUpdate, this, &ImageListGraphicsView::SlotVisibleUpdate,
                Qt::QueuedConnection);
        m_listItems.append(tile);
    }
}

void ImageListGraphicsView::SlotFilterResult(quint64 generation)
{
    ThumbnailMatches matches = m_pManager->Matches(generation);
    if (!matches)
        return;
    m_listChosen.clear();
    m_bindMatches = std::move(matches);
    m_bindGeneration = generation;
    m_bStartAfterBind = false;
    m_nBound = 0;
    BindSlice();
}

// Makes and binds the tiles a slice at a time, so that a folder of many thousands never
// holds the GUI thread for long; the pool is sized and filled from the same list.
void ImageListGraphicsView::BindSlice()
{
    // A timer can fire after its list is fully bound or after a newer pass has begun. Nothing is
    // bound then, and a load start that was waiting is dropped as well.
    if (!m_bindMatches || m_bindGeneration != m_pManager->Generation()) {
        m_bindMatches.reset();
        m_bStartAfterBind = false;
        return;
    }
    const int count = static_cast<int>(m_bindMatches->size());
    // 700 matches take three turns: 0 to 299, 300 to 599 and 600 to 699, with the pool grown to
    // 300, 600 and 700 if it was smaller.
    const int end = std::min(count, m_nBound + kBindSlice);
    AppendItem(end);
    for (int i = m_nBound; i < end; ++i) {
        ImageGraphicsItem* tile = m_listItems.at(i);
        tile->InitData(m_nViewType, (*m_bindMatches)[static_cast<size_t>(i)]);
        // Has to follow InitData, which resets the group to -1. The division gives neighbouring
        // tiles the same group, so their loads are asked for together.
        tile->SetItemGroupID(i / kThumbnailGroupSize);
    }
    m_nBound = end;
    if (m_nBound < count) {
        QTimer::singleShot(0, this, &ImageListGraphicsView::BindSlice);
        return;
    }
    // An empty m_bindMatches marks binding as done. It is dropped before the signal below, so a
    // slot that calls StartThreadDeal from there starts the loads at once.
    m_bindMatches.reset();
    SlotInitItemAndScene(count);
    if (m_bStartAfterBind) {
        m_bStartAfterBind = false;
        StartThreadDeal();
    }
}

// Records the count and reports whether the pass came up empty. Placing the tiles is left to
// InitSceneAndItem.
void ImageListGraphicsView::SlotInitItemAndScene(qlonglong count)
{
    m_nItemCount = count;
    emit SignalNotFindItem(count <= 0);
}

void ImageListGraphicsView::InitSceneAndItem(int count)
{
    QGraphicsScene* graphics = scene();
    // Takes out tiles of a longer earlier pass too, which would otherwise stay in sight below the
    // new ones.
    for (ImageGraphicsItem* tile : m_listItems)
        if (tile->scene() == graphics)
            graphics->removeItem(tile);
    m_nX = kMargin;
    m_nY = kMargin;
    const int shown = std::max(0, std::min(count, m_listItems.size()));
    for (int p = 0; p < shown; ++p) {
        ImageGraphicsItem* tile = m_listItems.at(p);
        tile->setPos(m_nX, m_nY);
        graphics->addItem(tile);
        if (m_nX == kLastColumnX) {
            m_nX = kMargin;
            m_nY += kStep;
        } else {
            m_nX += kStep;
        }
    }
    // m_nY becomes the bottom of the grid. Eight tiles leave it at 160, the top of the second row,
    // and 120 more gives 280. After six tiles it has already moved on to 160, which includes the
    // gap below the row.
    if (shown % kColumns != 0)
        m_nY += 120;
    // In a view 600 high, a grid ending at 280 gives a scene of 600 and one ending at 980 gives
    // 980, which can be scrolled.
    graphics->setSceneRect(0, 0, width(), std::max(m_nY, height()));
}

void ImageListGraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The scene stays as wide as the grid and at least as tall.
    scene()->setSceneRect(0, 0, width(), std::max(m_nY, height()));
}

void ImageListGraphicsView::StartThreadDeal()
{
    // Loads start once every tile of the pass is bound, so that no picture meets a tile
    // still bound to an earlier pass.
    if (m_bindMatches) {
        m_bStartAfterBind = true;
        return;
    }
    m_pManager->StartThread();
    m_pManager->StartRefreshThreadData();
}

void ImageListGraphicsView::Clean()
{
    m_pManager->StopManager();
    CleanSceneAndItem();
}

void ImageListGraphicsView::ResetTrees()
{
    Clean();
    // A slice still waiting on its timer would otherwise bind tiles to nodes of the emptied trees.
    m_bindMatches.reset();
    m_pCurrentFolder = nullptr;
    // The tiles point into the trees that were emptied: none stays bound or in sight.
    for (ImageGraphicsItem* tile : m_listItems) {
        if (tile->scene() == scene())
            scene()->removeItem(tile);
        tile->ClearData();
    }
}

void ImageListGraphicsView::CleanSceneAndItem()
{
    m_nX = kMargin;
    m_nY = kMargin;
    // With the count at 0, SlotThumbnailReady turns away pictures still in the queue.
    m_nItemCount = 0;
    for (ImageGraphicsItem* tile : m_listChosen)
        tile->ItemCancelChose();
    m_listChosen.clear();
}

void ImageListGraphicsView::SlotVisibleUpdate(qlonglong group)
{
    m_pManager->SetCurStack(group);
}

void ImageListGraphicsView::SlotThumbnailReady(quint64 generation, qlonglong position, QImage image)
{
    if (generation != m_pManager->Generation())
        return;
    // The pool may be larger than the pass, so the position is checked against the item count as
    // well as the pool size.
    if (position < 0 || position >= m_nItemCount || position >= m_listItems.size())
        return;
    m_listItems.at(static_cast<int>(position))->SetPreviewImage(image);
}

void ImageListGraphicsView::SlotLoadFinish(qlonglong position)
{
    if (position >= 0 && position < m_listItems.size())
        m_listItems.at(static_cast<int>(position))->update();
}

bool ImageListGraphicsView::WriteCheck(TREEVIEWTYPE* node, int state)
{
    // Ticks wait for the end of the scan, as in the lists.
    if (!m_bScanFinished || !node)
        return false;
    // The lock ends with this function, so the signals sent after a successful write can lead to
    // slots that lock the tree again.
    TableTreeLock lock(Controller(), TableTreeLock::Write);
    if (!lock.Held())
        return false;
    lock.SetSubtreeState(node, state);
    return true;
}

void ImageListGraphicsView::ReadShownCheckStates()
{
    TableTreeLock lock(Controller(), TableTreeLock::Read);
    if (!lock.Held())
        return;
    // Tiles past the item count are left over from a longer pass and are not read.
    for (int i = 0; i < m_nItemCount && i < m_listItems.size(); ++i) {
        ImageGraphicsItem* tile = m_listItems.at(i);
        if (TREEVIEWTYPE* node = tile->GetCurrrentItemFileInfo())
            tile->SetShownCheckState(node->nCheckState);
    }
}

void ImageListGraphicsView::ItemSelectionSend(TREEVIEWTYPE* node)
{
    if (!node)
        return;
    Qt::CheckState state = Qt::Unchecked;
    QString name;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        // A ticked file reports the state of its parent folder, a ticked folder its own. State and
        // name are copied out under the lock and sent after it is released, since
        // CurChildFileCheckedCount locks again.
        TREEVIEWTYPE* folder = lock.Held() ? (node->IsFileNode() ? node->pParent : node) : nullptr;
        if (!folder)
            return;
        state = static_cast<Qt::CheckState>(folder->nCheckState);
        name = folder->strName;
    }
    emit SignalRightCheckBoxChange(state, m_nViewType, name, node);
    CurChildFileCheckedCount();
}

void ImageListGraphicsView::ItemChildDirShow(QString name)
{
    m_strCurDirName = name;
    loadItemNameList(m_nViewType, name, true);
    CurChildFileCheckedCount();
    emit SignalExpandItem(m_nViewType, name);
}

void ImageListGraphicsView::ItemChose(ImageGraphicsItem* tile)
{
    if (!tile)
        return;
    // At most one tile stays chosen. Choosing the same tile again clears its mark and sets it
    // anew.
    for (ImageGraphicsItem* chosen : m_listChosen)
        chosen->ItemCancelChose();
    m_listChosen.clear();
    m_listChosen.append(tile);
    tile->ItemSetChose();
    emit SignalChooseItem(tile->GetCurrrentItemFileInfo());
}

void ImageListGraphicsView::selectAll(Qt::CheckState state)
{
    if (!m_pCurrentFolder)
        return;
    // Writes the folder's whole subtree, so children left out by the current filter are changed
    // too. The tiles do not hear of it and are read again below.
    if (!WriteCheck(m_pCurrentFolder, state)) {
        // Refused: the box goes back to what the children say.
        CurChildFileCheckedCount();
        return;
    }
    ReadShownCheckStates();
    viewport()->update();
    emit SignalRightCheckBoxChange(state, m_nViewType, m_strCurDirName, m_pCurrentFolder);
}

void ImageListGraphicsView::CurChildFileCheckedCount()
{
    if (!m_pCurrentFolder)
        return;
    int checked = 0, unchecked = 0, children = 0;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held())
            return;
        children = m_pCurrentFolder->listChild.size();
        for (int i = 0; i < children; ++i) {
            // A partly ticked child (1) adds to neither sum. States 2, 2 and 1 give checked 2 and
            // unchecked 0 of 3 children, so the box is partial.
            const int state = m_pCurrentFolder->listChild.value(i)->nCheckState;
            checked += state == 2;
            unchecked += state == 0;
        }
    }
    // An empty folder has nothing ticked.
    if (children == 0 || unchecked == children)
        emit SignalSelectAllChanged(Qt::Unchecked);
    else if (checked == children)
        emit SignalSelectAllChanged(Qt::Checked);
    else
        emit SignalSelectAllChanged(Qt::PartiallyChecked);
}

void ImageListGraphicsView::UpdateCheckboxsCheckState()
{
    ReadShownCheckStates();
    viewport()->update();
    CurChildFileCheckedCount();
}

void ImageListGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space keeps the chosen tile.
    if (itemAt(event->pos()))
        QGraphicsView::mousePressEvent(event);
}

void ImageListGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // The base handler is not called, so keys such as the arrows do not scroll the view. Ctrl has
    // to be the sole modifier for select-all.
    event->accept();
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A)
        selectAll(Qt::Checked);
}

void ImageListGraphicsView::contextMenuEvent(QContextMenuEvent* event)
{
    // Left empty so that the scene gets no context menu event; right presses still reach the tiles
    // through mousePressEvent.
    Q_UNUSED(event);
}
