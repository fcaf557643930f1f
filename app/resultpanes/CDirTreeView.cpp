/*
 * Keeps three folder trees in m_trees, where a view type is the index of a slot with its view,
 * model, painter and current folder. The slots are thin wrappers that pass their view type to
 * ItemClicked, CheckBoxClicked, CountVisibleLines or ShowView. A click travels from the painter's
 * signal through ItemClicked to SignalLoadCurrentDirData; a scan refresh loads rows first and
 * sends that same signal for the folder already open. The two view buttons also hold state: the
 * disabled one marks the chosen tree, and later calls read it back. InitModelData must run before
 * models or painters are used, which the constructor sees to.
 */
#include "CDirTreeView.h"

#include "ui_CDirTreeView.h"

#include "CDirTreeDelegate.h"
#include "CTreeModel.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"
#include "TableTreeLock.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

// One value shared by the whole class; 230 holds until the first resizeEvent replaces it.
int CDirTreeView::s_nWidgetWidth = 230;

namespace {

// Compared with the path root's name in UpdateTreeViewInfo: a root called this is not loaded
// itself, its children are.
const QString kRootOfTrash = QStringLiteral("Root");
const QString kLostLocation = QStringLiteral("Lost Location");
// Heights that CountVisibleLines hands to the painter beside the line count; the deep-scan tree
// gets the larger one.
const int kTypeAndPathHeight = 340;
const int kDeepScanHeight = 520;

// The state a folder takes from its children: unticked when all are (or when it has
// none), ticked when all are, else partly ticked.
int ChildrenState(const TREEVIEWTYPE* node)
{
    const int count = node->listChild.size();
    if (count == 0)
        return Qt::Unchecked;
    // Both flags start true and can only fall, so the loop may stop once both are false. With
    // children ticked, unticked, ticked: the first clears allUnchecked, the second clears
    // allChecked, the third is not looked at, and the result is partly ticked. One partly ticked
    // child clears both flags at once.
    bool allUnchecked = true, allChecked = true;
    for (int i = 0; i < count && (allUnchecked || allChecked); ++i) {
        const int state = node->listChild.at(i).nCheckState;
        allUnchecked = allUnchecked && state == Qt::Unchecked;
        allChecked = allChecked && state == Qt::Checked;
    }
    return allUnchecked ? Qt::Unchecked : allChecked ? Qt::Checked : Qt::PartiallyChecked;
}

// The type tree gets transparent item text, so default item painting shows no name there and the
// delegate has to draw it.
QString TreeStyleSheet(bool typeTree)
{
    // The arg call must run for the other two trees as well, with an empty string: a bare %1 left
    // in the sheet would not parse as a style sheet.
    return QStringLiteral(
               "QTreeView{border:none;outline:0px;}"
               "QTreeView::item{height:28px;border:none;background:transparent;%1}"
               "QTreeView::item:selected{background:#fff2e7;}"
               "QTreeView::branch:selected{background:#fff2e7;}"
               "QTreeView::branch:open:has-children:!has-siblings,"
               "QTreeView::branch:open:has-children:has-siblings{image:url(:/res/button/dropdown_2_open.png);}"
               "QTreeView::branch:closed:has-children:!has-siblings,"
               "QTreeView::branch:closed:has-children:has-siblings{image:url(:/res/button/dropdown_2_collapse.png);}")
        .arg(typeTree ? QStringLiteral("color:transparent;") : QString());
}

// Set on the bars themselves, which the view's own sheet does not reach reliably.
QString VerticalBarSheet()
{
    return QStringLiteral(
        "QScrollBar:vertical{width:6px;min-height:180px;background:#ffffff;margin:0px;border:none;}"
        "QScrollBar::handle:vertical{background:#c6c6c6;min-height:40px;border:none;border-radius:3px;}"
        "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;width:0px;border:none;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}");
}

// For the type tree the placeholder becomes a minimum width of 180 pixels; for the others it is
// replaced by nothing.
QString HorizontalBarSheet(bool typeTree)
{
    return QStringLiteral(
               "QScrollBar:horizontal{height:6px;%1background:#ffffff;margin:0px;border:none;}"
               "QScrollBar::handle:horizontal{background:#c6c6c6;min-width:40px;border:none;border-radius:3px;}"
               "QScrollBar::handle:horizontal:hover{background:#d3d3d3;}"
               "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;height:0px;border:none;}"
               "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}")
        .arg(typeTree ? QStringLiteral("min-width:180px;") : QString());
}

}  // namespace

// The order matters: the view pointers go into m_trees first because SetupLook and InitModelData
// reach the views through it. The expanded and collapsed connections are made here once, since the
// views live as long as the pane, while the painters' connections are made in InitModelData, which
// replaces the painters.
CDirTreeView::CDirTreeView(QWidget* parent) : QWidget(parent), m_ui(new Ui::CDirTreeView)
{
    m_ui->setupUi(this);
    m_trees[VIEW_FILE_TYPE].view = m_ui->treeView_fileView;
    m_trees[VIEW_PATH].view = m_ui->treeView_treeView;
    m_trees[VIEW_DEEP_SCAN].view = m_ui->treeView_rawView;
    SetupLook();
    Retranslate();
    InitData();
    InitModelData();
    connect(m_ui->treeView_fileView, SIGNAL(expanded(const QModelIndex&)), this,
            SLOT(SlotFileViewItemExpanded(const QModelIndex&)));
    connect(m_ui->treeView_treeView, SIGNAL(expanded(const QModelIndex&)), this,
            SLOT(SlotTreeViewItemExpanded(const QModelIndex&)));
    connect(m_ui->treeView_rawView, SIGNAL(expanded(const QModelIndex&)), this,
            SLOT(SlotRawViewItemExpanded(const QModelIndex&)));
    connect(m_ui->treeView_fileView, SIGNAL(collapsed(const QModelIndex&)), this,
            SLOT(SlotFileViewItemCollapsed(const QModelIndex&)));
    connect(m_ui->treeView_treeView, SIGNAL(collapsed(const QModelIndex&)), this,
            SLOT(SlotTreeViewItemCollapsed(const QModelIndex&)));
    connect(m_ui->treeView_rawView, SIGNAL(collapsed(const QModelIndex&)), this,
            SLOT(SlotRawViewItemCollapsed(const QModelIndex&)));
    connect(m_ui->pushButton_fileView, SIGNAL(clicked()), this, SLOT(SlotShowFileView()));
    connect(m_ui->pushButton_treeView, SIGNAL(clicked()), this, SLOT(SlotShowTreeView()));
}

CDirTreeView::~CDirTreeView()
{
    // The views go with the form's widgets; the models are the pane's own.
    for (Tree& tree : m_trees) {
        // The view lets go of the model before the model is deleted, as the view itself outlives
        // this body: Qt destroys child widgets later, in the base class destructor. Deleting m_ui
        // frees just the struct of pointers, not the widgets.
        tree.view->setModel(nullptr);
        delete tree.model;
    }
    delete m_ui;
}

// The controller set by SetController wins over the global one, and the result can still be null
// when neither exists. The models receive their roots in InitModelData, so after a change of
// controller that has to run again before the trees show the new data.
CController* CDirTreeView::Controller() const
{
    return m_pController ? m_pController : gController;
}

// Guards the index for view types that come from outside. Out of range gives null, which the
// getters turn into null or 0; private functions that index m_trees directly rely on their callers
// for a valid type.
CDirTreeView::Tree* CDirTreeView::TreeOf(int viewType)
{
    return viewType >= VIEW_FILE_TYPE && viewType <= VIEW_DEEP_SCAN ? &m_trees[viewType] : nullptr;
}

const CDirTreeView::Tree* CDirTreeView::TreeOf(int viewType) const
{
    return viewType >= VIEW_FILE_TYPE && viewType <= VIEW_DEEP_SCAN ? &m_trees[viewType] : nullptr;
}

QTreeView* CDirTreeView::TreeView(int viewType) const
{
    const Tree* tree = TreeOf(viewType);
    return tree ? tree->view : nullptr;
}

CTreeModel* CDirTreeView::Model(int viewType) const
{
    const Tree* tree = TreeOf(viewType);
    return tree ? tree->model : nullptr;
}

CDirTreeDelegate* CDirTreeView::Delegate(int viewType) const
{
    const Tree* tree = TreeOf(viewType);
    return tree ? tree->painter : nullptr;
}

TREEVIEWTYPE* CDirTreeView::CurrentFolder(int viewType) const
{
    const Tree* tree = TreeOf(viewType);
    return tree ? tree->current : nullptr;
}

int CDirTreeView::VisibleLines(int viewType) const
{
    const Tree* tree = TreeOf(viewType);
    return tree ? tree->visibleLines : 0;
}

QPushButton* CDirTreeView::FileViewButton() const
{
    return m_ui->pushButton_fileView;
}

QPushButton* CDirTreeView::TreeViewButton() const
{
    return m_ui->pushButton_treeView;
}

// True while the deep-scan tree is hidden, and false once InitRawView has shown it.
bool CDirTreeView::RawTreeViewShow() const
{
    return m_ui->treeView_rawView->isHidden();
}

void CDirTreeView::SetupLook()
{
    for (int type : {VIEW_FILE_TYPE, VIEW_PATH, VIEW_DEEP_SCAN}) {
        QTreeView* view = m_trees[type].view;
        // Makes Qt send mouse moves with no button pressed, which hover effects and tips over the
        // rows depend on.
        view->setMouseTracking(true);
        view->setAttribute(Qt::WA_MacShowFocusRect, false);
        // Without focus the arrow keys cannot move the current row. That matters because folders
        // are opened from the painter's click signal, so a row reached by keyboard would be
        // highlighted without its files being listed.
        view->setFocusPolicy(Qt::NoFocus);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setHeaderHidden(true);
        // Together with the last section not stretching, this makes the column as wide as its
        // contents. A long or deeply indented name then brings up the horizontal bar instead of
        // being squeezed into the view's width.
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->header()->setStretchLastSection(false);
        view->setIndentation(20);
        view->setStyleSheet(TreeStyleSheet(type == VIEW_FILE_TYPE));
        view->verticalScrollBar()->setStyleSheet(VerticalBarSheet());
        view->horizontalScrollBar()->setStyleSheet(HorizontalBarSheet(type == VIEW_FILE_TYPE));
    }
    // The literal colours stand in when no skin is loaded, so the pane can be built without one;
    // the buttons then keep their default font.
    const QString normal = gSkin ? gSkin->GetColorStyle(13) : QStringLiteral("color:rgb(72, 72, 72);");
    const QString active = gSkin ? gSkin->GetColorStyle(18) : QStringLiteral("color:rgb(255, 126, 23);");
    for (QPushButton* button : {m_ui->pushButton_fileView, m_ui->pushButton_treeView}) {
        if (gSkin)
            button->setFont(gSkin->GetFontStyle(13));
        LL::SetPushButtonStyle(button, QStringLiteral("unselected_view.png"), QStringLiteral("unselected_view.png"),
                               QStringLiteral("unselected_view.png"), QStringLiteral("selected_view.png"), normal,
                               normal, normal, active, QStringLiteral(":/res/button/"));
    }
}

// Looked up through QObject::tr, so the translations of both captions belong to the QObject
// context, not to this class's. Called at construction and again on a language change.
void CDirTreeView::Retranslate()
{
    m_ui->pushButton_fileView->setText(QObject::tr("Files View"));
    m_ui->pushButton_treeView->setText(QObject::tr("Tree View"));
}

// Returns the pane to the type tree with no folder open. Models and rows are left alone, so this
// can run in the constructor before InitModelData has created a model.
void CDirTreeView::InitData()
{
    m_strCurrentDirName.clear();
    m_nViewType = VIEW_FILE_TYPE;
    m_ui->pushButton_fileView->setEnabled(false);
    m_ui->pushButton_treeView->setEnabled(true);
    m_ui->treeView_fileView->show();
    m_ui->treeView_treeView->hide();
    m_ui->treeView_rawView->hide();
    m_ui->widget->show();
    for (Tree& tree : m_trees) {
        tree.current = nullptr;
        tree.currentName.clear();
    }
}

// Replaces the model and painter of the three trees and forgets what was open or clicked in them.
// It can be called again at will: on the first run the old pointers are null and deleting them
// does nothing.
void CDirTreeView::InitModelData()
{
    CController* controller = Controller();
    TableTreeLock lock(controller, TableTreeLock::Read);
    for (int type : {VIEW_FILE_TYPE, VIEW_PATH, VIEW_DEEP_SCAN}) {
        Tree& tree = m_trees[type];
        CTreeModel* oldModel = tree.model;
        CDirTreeDelegate* oldPainter = tree.painter;
        QItemSelectionModel* oldSelection = tree.view->selectionModel();
        // With no controller, or when the lock is not obtained, the model is built on a null root.
        // The tree is then empty but still has a model, so later code can use tree.model without
        // testing it.
        const TREEVIEWTYPE* root = controller && lock.Held() ? controller->GetRoot(type) : nullptr;
        tree.model = new CTreeModel(root);
        tree.view->setModel(tree.model);
        // Setting a model makes the view create a new selection model, and Qt leaves the old one
        // to the caller. It was fetched before setModel because afterwards the view no longer
        // returns it.
        delete oldSelection;
        tree.painter = new CDirTreeDelegate(tree.view);
        tree.painter->SetViewType(static_cast<ENViewType>(type));
        tree.view->setItemDelegate(tree.painter);
        // The view does not own its delegate, so the old one is deleted here, and only after the
        // new one is installed; the same order is kept for the models. The view thus has no moment
        // in which it points at a deleted object.
        delete oldPainter;
        delete oldModel;
        // Columns can be hidden only after setModel, since the header takes its sections from the
        // model.
        tree.view->setColumnHidden(CTreeModel::COLUMN_COUNT, true);
        tree.view->setColumnHidden(CTreeModel::COLUMN_NODE, true);
        tree.current = nullptr;
        tree.currentName.clear();
        tree.lastClicked = QPersistentModelIndex();
        tree.visibleLines = 0;
    }
    // Needed on each run, because the connections of the previous painters disappeared with them.
    // A new painter signal has to be connected here and not in the constructor.
    connect(m_trees[VIEW_FILE_TYPE].painter, SIGNAL(SignalItemClicked(const QModelIndex&)), this,
            SLOT(SlotFileViewItemClicked(const QModelIndex&)));
    connect(m_trees[VIEW_PATH].painter, SIGNAL(SignalItemClicked(const QModelIndex&)), this,
            SLOT(SlotTreeViewItemClicked(const QModelIndex&)));
    connect(m_trees[VIEW_DEEP_SCAN].painter, SIGNAL(SignalItemClicked(const QModelIndex&)), this,
            SLOT(SlotRawViewItemClicked(const QModelIndex&)));
    connect(m_trees[VIEW_FILE_TYPE].painter, SIGNAL(SignalCheckBoxClicked(const QModelIndex&)), this,
            SLOT(SlotFileViewCheckBoxClicked(const QModelIndex&)));
    connect(m_trees[VIEW_PATH].painter, SIGNAL(SignalCheckBoxClicked(const QModelIndex&)), this,
            SLOT(SlotTreeViewCheckBoxClicked(const QModelIndex&)));
    connect(m_trees[VIEW_DEEP_SCAN].painter, SIGNAL(SignalCheckBoxClicked(const QModelIndex&)), this,
            SLOT(SlotRawViewCheckBoxClicked(const QModelIndex&)));
    m_nViewType = VIEW_FILE_TYPE;
}

// Forgets the open folders but leaves rows, buttons and visible views as they are.
void CDirTreeView::InitCurrentFileInfo()
{
    m_nViewType = VIEW_FILE_TYPE;
    for (Tree& tree : m_trees) {
        tree.current = nullptr;
        tree.currentName.clear();
    }
}

// Goes back to the type tree and empties the three models of rows, keeping the models, painters
// and their connections, unlike InitModelData.
void CDirTreeView::InitTreeView()
{
    m_strCurrentDirName.clear();
    m_ui->pushButton_fileView->setEnabled(false);
    m_ui->pushButton_treeView->setEnabled(true);
    m_ui->treeView_fileView->show();
    m_ui->treeView_treeView->hide();
    m_ui->treeView_rawView->hide();
    m_nViewType = VIEW_FILE_TYPE;
    ReleaseCheckBoxItem();
}

void CDirTreeView::ReleaseCheckBoxItem()
{
    for (Tree& tree : m_trees) {
        const int rows = tree.model ? tree.model->rowCount() : 0;
        if (rows > 0)
            tree.model->removeRows(0, rows, QModelIndex());
    }
}

// Leaves the two view buttons untouched, so that ShowTreeView can later tell which tree was chosen
// before the deep-scan tree took over.
void CDirTreeView::InitRawView()
{
    m_strCurrentDirName.clear();
    m_ui->widget->hide();
    m_nViewType = VIEW_DEEP_SCAN;
    m_ui->treeView_rawView->show();
    update();
}

void CDirTreeView::ShowTreeView()
{
    m_ui->widget->show();
    // The chosen tree's button is the disabled one: if the path button can still be clicked, the
    // type tree was on show, otherwise the path tree was.
    m_nViewType = m_ui->pushButton_treeView->isEnabled() ? VIEW_FILE_TYPE : VIEW_PATH;
    m_ui->treeView_rawView->hide();
}

// Gives 0 for a missing controller, a lock not obtained or a null root as well as for an empty
// tree; callers treat these alike as nothing to open. The read lock is released on return, so
// callers may emit right after.
int CDirTreeView::RootFileCount(int viewType) const
{
    CController* controller = Controller();
    if (!controller)
        return 0;
    TableTreeLock lock(controller, TableTreeLock::Read);
    const TREEVIEWTYPE* root = lock.Held() ? controller->GetRoot(viewType) : nullptr;
    return root ? root->nFileCount : 0;
}

// Brings a folder's children into its tree and opens the top row. Null, file nodes and folders
// without files are refused, so an empty folder adds no rows. The caller holds the read lock, as
// the node and its child list are read here.
bool CDirTreeView::LoadDirTreeData(int viewType, TREEVIEWTYPE* node)
{
    Tree& tree = m_trees[viewType];
    if (!node || !node->bIsDir || node->IsFileNode() || node->nFileCount <= 0)
        return false;
    // The path tree can have several tops, one for each child of its root, so the model is told
    // which one the following rows belong to.
    if (viewType == VIEW_PATH)
        tree.model->SetTopItem(node);
    tree.model->insertRows(0, node->listChild.size(), QModelIndex());
    const QModelIndex top = tree.model->index(0, 0);
    // Expanding emits expanded(), which leads to CountVisibleLines; testing first leaves an
    // already open top alone on later refreshes.
    if (top.isValid() && !tree.view->isExpanded(top))
        tree.view->expand(top);
    return true;
}

// Expects a controller and a held read lock from UpdateTreeWidgetInfo. True means the type tree is
// the chosen one and has an open folder, whose name goes into `name`; on false `name` is left as
// it was.
bool CDirTreeView::UpdateFileViewInfo(QString& name)
{
    CController* controller = Controller();
    TREEVIEWTYPE* root = controller->GetRoot(VIEW_FILE_TYPE);
    if (root->nFileCount > 0)
        LoadFileViewDirTreeData(root);
    if (m_trees[VIEW_FILE_TYPE].current && !m_ui->pushButton_fileView->isEnabled()) {
        name = m_strCurrentDirName;
        return true;
    }
    return false;
}

bool CDirTreeView::UpdateTreeViewInfo(QString& name)
{
    CController* controller = Controller();
    TREEVIEWTYPE* root = controller->GetRoot(VIEW_PATH);
    if (root->nFileCount <= 0)
        return false;
    // Held until the function returns, covering both the loading and the test of the current
    // folder. It is taken inside the tree lock, and other code needing both must keep to that
    // order or risk a deadlock.
    MRT::CAutoLock organizing(gOrganizeDirMutex);
    if (root->strName != kRootOfTrash) {
        LoadTreeViewDirTreeData(root);
    } else {
        // A root named "Root" is only a container, so its children become the tops. With children
        // of 5, 0 and 2 files, the first and third are loaded and the second is skipped.
        for (int i = 0; i < root->listChild.size(); ++i) {
            TREEVIEWTYPE* child = root->listChild.value(i);
            if (child->nFileCount != 0)
                LoadTreeViewDirTreeData(child);
        }
    }
    if (m_trees[VIEW_PATH].current && !m_ui->pushButton_treeView->isEnabled()) {
        name = m_strCurrentDirName;
        return true;
    }
    return false;
}

void CDirTreeView::UpdateTreeWidgetInfo(ENScanMode mode)
{
    // While folders are being organized, refreshes are dropped, not queued; the first one after
    // SetOrganizeDir(false) loads what has been added meanwhile.
    CController* controller = Controller();
    if (m_bOrganizing || !controller)
        return;
    // Compared as an int because two of the accepted modes are given as plain numbers. Other modes
    // refresh nothing.
    const int scanMode = mode;
    if (scanMode != SCAN_MODE_DEEP && scanMode != 1 && scanMode != 2)
        return;
    // Filled under the lock and emitted after the inner block has ended. The open folder is put in
    // again at each refresh, so its listing keeps up with the scan though nobody clicks.
    std::vector<std::pair<int, QString>> lists;
    {
        TableTreeLock lock(controller, TableTreeLock::Read);
        if (!lock.Held())
            return;   // a long filing holds the trees; the next refresh catches up
        if (scanMode == SCAN_MODE_DEEP) {
            m_trees[VIEW_DEEP_SCAN].painter->SetScanState(true);
            TREEVIEWTYPE* root = controller->GetRoot(VIEW_DEEP_SCAN);
            if (root->nFileCount > 0) {
                LoadRawViewDirTreeData(root);
                if (m_trees[VIEW_DEEP_SCAN].current)
                    lists.emplace_back(VIEW_DEEP_SCAN, m_strDeepScanDirName);
            }
        } else {
            m_trees[VIEW_FILE_TYPE].painter->SetScanState(true);
            m_trees[VIEW_PATH].painter->SetScanState(true);
            // One variable serves both calls, which works because it is read only after a call has
            // returned true and set it.
            QString name;
            m_trees[VIEW_FILE_TYPE].model->SetScanStatus(true);
            if (UpdateFileViewInfo(name))
                lists.emplace_back(VIEW_FILE_TYPE, name);
            m_trees[VIEW_PATH].model->SetScanStatus(true);
            if (UpdateTreeViewInfo(name))
                lists.emplace_back(VIEW_PATH, name);
        }
    }
    for (const auto& list : lists)
        emit SignalLoadCurrentDirData(list.first, list.second);
}

// Acts on true alone. The flag is raised by UpdateTreeWidgetInfo during a refresh, and this call
// is its counterpart that clears it for the type and path models.
void CDirTreeView::SetScanStatus(bool finished)
{
    if (!finished)
        return;
    m_trees[VIEW_FILE_TYPE].model->SetScanStatus(false);
    m_trees[VIEW_PATH].model->SetScanStatus(false);
}

// Handles the tree on show first, then the trees of the finished mode. After a deep scan that ends
// while the type tree is shown, both parts can run: the type tree and then the deep-scan tree list
// their folder, or open their top row if none is open.
void CDirTreeView::ScanFinished(ENScanMode mode)
{
    const int type = m_nViewType;
    if (type == VIEW_FILE_TYPE || type == VIEW_PATH) {
        if (RootFileCount(type) <= 0)
            return;
        Tree& tree = m_trees[type];
        if (tree.current)
            emit SignalLoadCurrentDirData(type, m_strCurrentDirName);
        else
            ScanFinishOpenDefalutItem(tree.model, tree.view);
    }
    if (static_cast<int>(mode) == SCAN_MODE_DEEP) {
        Tree& tree = m_trees[VIEW_DEEP_SCAN];
        tree.painter->SetScanState(false);
        if (RootFileCount(VIEW_DEEP_SCAN) <= 0)
            return;
        if (tree.current)
            emit SignalLoadCurrentDirData(VIEW_DEEP_SCAN, m_strDeepScanDirName);
        else
            ScanFinishOpenDefalutItem(tree.model, tree.view);
    } else {
        m_trees[VIEW_FILE_TYPE].painter->SetScanState(false);
        m_trees[VIEW_PATH].painter->SetScanState(false);
    }
}

void CDirTreeView::SelectRow(QTreeView* tree, const QModelIndex& index)
{
    // The views allow extended selection, so the old selection must be cleared to leave exactly
    // this row. Selecting lists no files by itself; callers do that separately.
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CDirTreeView::ScanFinishOpenDefalutItem(CTreeModel* model, QTreeView* tree)
{
    const QModelIndex top = model->index(0, 0);
    // A row that is already current keeps its highlight; only a tree without one gets its top row
    // selected.
    if (!tree->currentIndex().isValid() && top.isValid())
        SelectRow(tree, top);
    if (!top.isValid())
        return;
    if (!tree->isExpanded(top))
        tree->expand(top);
    // The view type is found by comparing view pointers, as the caller passes just model and view.
    // The top row then goes through ItemClicked as if the user had clicked it.
    for (int type : {VIEW_FILE_TYPE, VIEW_PATH, VIEW_DEEP_SCAN})
        if (m_trees[type].view == tree)
            ItemClicked(type, top);
}

// Opens the clicked folder unless it is open already. Two tests stop repeats: the same row clicked
// again, and a different row index leading to the node that is current anyway.
void CDirTreeView::ItemClicked(int viewType, const QModelIndex& index)
{
    Tree& tree = m_trees[viewType];
    if (!index.isValid() || tree.lastClicked == index)
        return;
    tree.lastClicked = index;
    // The click may land in another column, while the item is looked up through column 0 of the
    // same row.
    const CTreeItem* item = tree.model->itemFromIndex(index.sibling(index.row(), 0));
    TREEVIEWTYPE* node = item ? item->Node() : nullptr;
    if (!node || node == tree.current)
        return;
    // The current folder and its name are stored before the signal goes out, so a receiver that
    // asks this pane for them gets the new ones.
    tree.current = node;
    tree.currentName = item->Name();
    (viewType == VIEW_DEEP_SCAN ? m_strDeepScanDirName : m_strCurrentDirName) = item->Name();
    emit SignalLoadCurrentDirData(viewType, item->Name());
}

void CDirTreeView::SlotFileViewItemClicked(const QModelIndex& index)
{
    ItemClicked(VIEW_FILE_TYPE, index);
}

void CDirTreeView::SlotTreeViewItemClicked(const QModelIndex& index)
{
    ItemClicked(VIEW_PATH, index);
}

void CDirTreeView::SlotRawViewItemClicked(const QModelIndex& index)
{
    ItemClicked(VIEW_DEEP_SCAN, index);
}

void CDirTreeView::SetRowsBelow(CTreeModel* model, CTreeItem* row, int state, const TREEVIEWTYPE* current,
                                int viewType, std::vector<Change>& changes)
{
    // Gathered top-down, then set in reverse, so every row's own rows come before it.
    std::vector<CTreeItem*> rows;
    for (int i = 0; i < row->childCount(); ++i)
        rows.push_back(row->child(i));
    // Walks by index because the vector grows inside the loop and push_back would invalidate
    // iterators. For a row with children B and C, where B holds D, the list becomes B, C, D and is
    // set as D, C, B.
    for (size_t at = 0; at < rows.size(); ++at)
        for (int i = 0; i < rows[at]->childCount(); ++i)
            rows.push_back(rows[at]->child(i));
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        model->setData(model->IndexOfItem(*it), state, Qt::DisplayRole);
        // When the open folder lies below the ticked one, its files on the right change too, so it
        // gets a report of its own.
        if ((*it)->Node() && (*it)->Node() == current)
            changes.push_back({static_cast<Qt::CheckState>(state), viewType, (*it)->Name()});
    }
}

// Applies a tick in three steps under one write lock: nodes and rows below take the new state,
// then the folders above are worked out from their children, then the reports are collected.
// Signals follow once the lock is gone.
void CDirTreeView::CheckBoxClicked(int viewType, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    Tree& tree = m_trees[viewType];
    CTreeModel* model = tree.model;
    CTreeItem* row = model->itemFromIndex(index.sibling(index.row(), 0));
    if (!row || !row->Node())
        return;
    // The row already shows the new state when this runs; the nodes do not. Hence a failed lock
    // has to put the row back to what the painter remembers from before the click.
    const int state = row->CheckState();
    TREEVIEWTYPE* ticked = row->Node();
    const TREEVIEWTYPE* current = tree.current;
    std::vector<Change> changes;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Write);
        if (!lock.Held() || !Controller()) {
            // The trees stay as they were, and so does the row.
            model->setData(model->IndexOfItem(row), tree.painter->LastToggledFrom(), Qt::DisplayRole);
            return;
        }
        lock.SetSubtreeState(ticked, state);
        // Tells whether the open folder or one of its direct children has been reported. If
        // neither was, the ticked folder itself is reported at the end, so a click sends at least
        // one signal.
        m_bChangeReported = false;
        SetRowsBelow(model, row, state, current, viewType, changes);
        if (ticked == current) {
            changes.push_back({static_cast<Qt::CheckState>(state), viewType, row->Name()});
            m_bChangeReported = true;
        }
        TREEVIEWTYPE* node = ticked;
        CTreeItem* at = row;
        // Climbs nodes and rows in step, writing to both. If A and B under P are ticked and A's
        // contents are unticked, A becomes unticked, P sees unticked and ticked and becomes partly
        // ticked, and so does the folder above P. Going upwards is essential, as a parent's state
        // is read from children already updated.
        while (node && at && at != model->GetRootItem()) {
            const int mixed = ChildrenState(node);
            node->nCheckState = mixed;
            model->setData(model->IndexOfItem(at), mixed, Qt::DisplayRole);
            // A child of the open folder is an entry in the right-hand list, so its new state is
            // reported even when the click was deeper down.
            if (node->pParent && node->pParent == current) {
                changes.push_back({static_cast<Qt::CheckState>(mixed), viewType, at->Name()});
                m_bChangeReported = true;
            }
            node = node->pParent;
            at = at->parentItem();
        }
        // The climb ends at the model's hidden root item. A node left over then lies above the top
        // rows and has no row to set, but its own state must still match its children.
        if (node)
            node->nCheckState = ChildrenState(node);
        if (!m_bChangeReported)
            changes.push_back({static_cast<Qt::CheckState>(state), viewType, row->Name()});
    }
    tree.view->viewport()->update();
    update();
    for (const Change& change : changes)
        emit SignalLeftCheckBoxChange(change.state, change.viewType, change.name);
}

void CDirTreeView::SlotFileViewCheckBoxClicked(const QModelIndex& index)
{
    CheckBoxClicked(VIEW_FILE_TYPE, index);
}

void CDirTreeView::SlotTreeViewCheckBoxClicked(const QModelIndex& index)
{
    CheckBoxClicked(VIEW_PATH, index);
}

void CDirTreeView::SlotRawViewCheckBoxClicked(const QModelIndex& index)
{
    CheckBoxClicked(VIEW_DEEP_SCAN, index);
}

// Changes rows only, not nodes: the rows above copy their states from the nodes, so those must be
// up to date before this is called.
void CDirTreeView::ApplyRowState(CTreeModel* model, CTreeItem* row, int state)
{
    model->setData(model->IndexOfItem(row), state, Qt::DisplayRole);
    // Ticked or unticked holds for the whole subtree and is passed down. Partly ticked says
    // nothing about a particular child, so the rows below keep their states.
    if (state != Qt::PartiallyChecked) {
        std::vector<CTreeItem*> pending{row};
        while (!pending.empty()) {
            CTreeItem* at = pending.back();
            pending.pop_back();
            for (int i = 0; i < at->childCount(); ++i) {
                model->setData(model->IndexOfItem(at->child(i)), state, Qt::DisplayRole);
                pending.push_back(at->child(i));
            }
        }
    }
    // If the lock is not obtained, the row and those below it have been set already and just the
    // rows above keep their former states.
    TableTreeLock lock(Controller(), TableTreeLock::Read);
    if (!lock.Held())
        return;
    for (CTreeItem* up = row->parentItem(); up && up != model->GetRootItem(); up = up->parentItem())
        if (up->Node())
            model->setData(model->IndexOfItem(up), up->Node()->nCheckState, Qt::DisplayRole);
}

// Finds the row whose name equals `path` and gives it the state. Row names are full paths, so the
// search can go down one branch, level by level, instead of visiting the whole tree.
void CDirTreeView::SynchronizeRightCheckboxState(int viewType, Qt::CheckState state, QString path, TREEVIEWTYPE*)
{
    Tree* tree = TreeOf(viewType);
    if (!tree)
        return;
    CTreeModel* model = tree->model;
    CTreeItem* root = model->GetRootItem();
    CTreeItem* start = nullptr;
    // A path below "Lost Location" does not begin with the top row's name, so for it the first top
    // row that has a node is taken as the start.
    const bool lost = path.startsWith(kLostLocation);
    for (int i = 0; i < root->childCount(); ++i) {
        start = root->child(i);
        if (start->Node() && (lost || path.startsWith(start->Name())))
            break;
    }
    if (!start)
        return;
    CTreeItem* target = path == start->Name() ? start : nullptr;
    // At each level an exact match among the children wins; otherwise the search enters the child
    // that leads to the path. For "C/a/b" it goes from "C" into "C/a" and finds "C/a/b" there.
    // With no such child, `at` becomes null and no row is changed.
    for (CTreeItem* at = start; at && !target;) {
        CTreeItem* next = nullptr;
        for (int i = 0; i < at->childCount() && !target; ++i)
            if (at->child(i)->Name() == path)
                target = at->child(i);
        for (int i = 0; i < at->childCount() && !target && !next; ++i) {
            const QString& name = at->child(i)->Name();
            // The slash after the name keeps "C/ab" from leading into "C/a", and the size test has
            // to come first because at() needs a valid position.
            if (path.startsWith(name) && path.size() > name.size() && path.at(name.size()) == QLatin1Char('/'))
                next = at->child(i);
        }
        at = next;
    }
    if (target)
        ApplyRowState(model, target, state);
    tree->view->viewport()->update();
    update();
}

// Updates just the remembered name, which later refreshes send out; the current node and the
// selected row stay as they are.
void CDirTreeView::SynchronizeExpandItem(int viewType, QString name)
{
    if (viewType == VIEW_FILE_TYPE || viewType == VIEW_PATH)
        m_strCurrentDirName = name;
    else if (viewType == VIEW_DEEP_SCAN)
        m_strDeepScanDirName = name;
}

// Follows a folder opened in the right-hand pane. No load signal is sent, since that pane is
// already showing the folder. Null is accepted and leaves the tree with no open folder.
void CDirTreeView::SetCurrentFileInfo(TREEVIEWTYPE* node)
{
    Tree* tree = TreeOf(m_nViewType);
    if (!tree)
        return;
    QString name;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held())
            return;
        name = node ? node->strName : QString();
        // The row is looked for only on a step from the open folder into one of its children,
        // because the search covers just the rows under the last clicked one.
        const bool inCurrent = tree->current && node && node->pParent && node->pParent->strName == tree->currentName;
        CTreeItem* clicked = tree->model->itemFromIndex(tree->lastClicked);
        if (inCurrent && clicked && clicked->childCount() > 0) {
            for (int i = 0; i < clicked->childCount(); ++i) {
                CTreeItem* child = clicked->child(i);
                if (child->Name() != name)
                    continue;
                const QModelIndex index = tree->model->IndexOfItem(child);
                if (!tree->view->isExpanded(index))
                    tree->view->expand(index);
                // Called directly as well, since a row that was already expanded sends no signal
                // to trigger the count.
                CountVisibleLines(m_nViewType);
                // Makes this row the starting point for the next step down, and lets ItemClicked
                // ignore a click on it while it is open.
                tree->lastClicked = index;
                SelectRow(tree->view, index);
                break;
            }
        }
    }
    tree->current = node;
    tree->currentName = name;
}

// Set it before organizing and clear it afterwards: while it is true, UpdateTreeWidgetInfo returns
// at once.
void CDirTreeView::SetOrganizeDir(bool organizing)
{
    m_bOrganizing = organizing;
    m_trees[VIEW_PATH].painter->SetOrganizeDir(organizing);
    m_trees[VIEW_PATH].view->viewport()->update();
}

void CDirTreeView::ClearLostLocationDir()
{
    m_trees[VIEW_PATH].model->ClearLostLocationItem();
    // The controller frees the nodes below "Lost Location" next: a current folder there
    // is forgotten with its row.
    Tree& tree = m_trees[VIEW_PATH];
    // Decided from the stored name, so the node is not touched. The added slash limits the match
    // to folders inside, leaving out a name that merely begins with the same words.
    if (tree.currentName == kLostLocation || tree.currentName.startsWith(kLostLocation + QLatin1Char('/'))) {
        tree.current = nullptr;
        tree.currentName.clear();
    }
}

// Switches between the type and path trees and opens the top row of the new one. If that tree has
// no rows or files, the switch still takes place but nothing is selected or listed.
void CDirTreeView::ShowView(int viewType)
{
    m_ui->pushButton_fileView->setEnabled(viewType != VIEW_FILE_TYPE);
    m_ui->pushButton_treeView->setEnabled(viewType == VIEW_FILE_TYPE);
    m_ui->treeView_fileView->setVisible(viewType == VIEW_FILE_TYPE);
    m_ui->treeView_treeView->setVisible(viewType == VIEW_PATH);
    m_ui->treeView_rawView->hide();
    m_nViewType = viewType;
    Tree& tree = m_trees[viewType];
    const QModelIndex top = tree.model->index(0, 0);
    if (!top.isValid() || RootFileCount(viewType) <= 0 || tree.model->rowCount() < 1)
        return;
    // Set directly instead of through ItemClicked, which would ignore a top row that was the last
    // one clicked. Going to the other tree and back must list the files again, as the right-hand
    // pane has shown something else in between.
    tree.lastClicked = top;
    SelectRow(tree.view, top);
    if (!tree.view->isExpanded(top))
        tree.view->expand(top);
    const CTreeItem* item = tree.model->itemFromIndex(top);
    tree.current = item->Node();
    tree.currentName = item->Name();
    m_strCurrentDirName = item->Name();
    emit SignalLoadCurrentDirData(viewType, item->Name());
}

void CDirTreeView::SlotShowFileView()
{
    ShowView(VIEW_FILE_TYPE);
}

void CDirTreeView::SlotShowTreeView()
{
    ShowView(VIEW_PATH);
}

// Counts the lines that open folders make visible, starting from the first top row. An open top
// with 3 children, one of them open with 4, gives 1 + 3 + 4 = 8. Without a top row the count is 0,
// and the painter is still told.
void CDirTreeView::CountVisibleLines(int viewType)
{
    Tree& tree = m_trees[viewType];
    const QModelIndex top = tree.model->index(0, 0);
    int lines = 0;
    if (top.isValid()) {
        lines = 1;
        std::vector<QModelIndex> pending{top};
        while (!pending.empty()) {
            const QModelIndex at = pending.back();
            pending.pop_back();
            // A closed folder hides what lies below, so its children are not queued, even if some
            // of them are marked as expanded.
            if (!tree.view->isExpanded(at))
                continue;
            const int rows = tree.model->rowCount(at);
            lines += rows;
            for (int i = 0; i < rows; ++i)
                pending.push_back(tree.model->index(i, 0, at));
        }
    }
    tree.visibleLines = lines;
    tree.painter->SetVerticalBarVisible(lines, viewType == VIEW_DEEP_SCAN ? kDeepScanHeight : kTypeAndPathHeight);
}

void CDirTreeView::SlotFileViewItemExpanded(const QModelIndex&)
{
    CountVisibleLines(VIEW_FILE_TYPE);
}

void CDirTreeView::SlotTreeViewItemExpanded(const QModelIndex&)
{
    CountVisibleLines(VIEW_PATH);
}

void CDirTreeView::SlotRawViewItemExpanded(const QModelIndex&)
{
    CountVisibleLines(VIEW_DEEP_SCAN);
}

void CDirTreeView::SlotFileViewItemCollapsed(const QModelIndex&)
{
    CountVisibleLines(VIEW_FILE_TYPE);
}

void CDirTreeView::SlotTreeViewItemCollapsed(const QModelIndex&)
{
    CountVisibleLines(VIEW_PATH);
}

void CDirTreeView::SlotRawViewItemCollapsed(const QModelIndex&)
{
    CountVisibleLines(VIEW_DEEP_SCAN);
}

// Stops the tip timer of the tree in use, so no tip comes up after the mouse has left the pane.
void CDirTreeView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (CDirTreeDelegate* painter = Delegate(m_nViewType))
        painter->stopTipTimer();
}

void CDirTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    s_nWidgetWidth = width();
}

void CDirTreeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}
