/*
 * Shows a folder of the result tree or a search result as a table with tick boxes, and keeps rows,
 * header box and tree nodes in step. A load request goes through RestartLoader and
 * StartPendingLoad to the loader thread, and SlotLoadTableFinish takes over at its end. One load
 * runs while at most one waits; m_nLoadSerial tells the finish of a dropped load from the current
 * one. Ticks in scan mode are written to the tree under a write lock and signalled after its
 * release. m_pListedFolder points into the tree, so ClearModelData must run before those nodes are
 * freed.
 */
#include "CTableViewList.h"

#include "ui_CTableViewList.h"

#include "CController.h"
#include "CIconDelegate.h"
#include "CLogFennick.h"
#include "CNotFoundOrNoItemView.h"
#include "CResourceMgr.h"
#include "CTableColumnDelegate.h"
#include "CheckBoxDelegate.h"
#include "KpStyleSkin.h"
#include "ListCheckBoxStyle.h"
#include "ListToolTip.h"
#include "MainWindowGlobals.h"
#include "TableTreeLock.h"
#include "TarnwellInterface.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include <utility>

namespace {

// How long a new load waits on the GUI thread for a stopped one to end before it leaves
// the start to the old load's end.
constexpr unsigned long kStopWaitMs = 200;

const QString kLostLocation = QStringLiteral("Lost Location");

// One width for each shown column, indexed by column number. SetTableColumnWidth reads the entries
// from 0 to COLUMN_PATH, so a new column in that range needs an entry in both tables below.
struct ColumnWidths {
    int widths[7];
};
constexpr ColumnWidths kScanWidths{{34, 160, 100, 110, 160, 170, 105}};
constexpr ColumnWidths kSearchWidths{{34, 268, 140, 150, 0, 208, 290}};   // 0: hidden

QString TableStyleSheet()
{
    // Both icon paths go in through one arg() call, so a "%2" inside the first path would not be
    // taken for the second marker.
    return QStringLiteral(
               "QTableView{border:none; alternate-background-color:#f0f0f0; color:#484848; font:12px \"Avenir\";}"
               "QTableView::item:selected{background-color:#fff2e7; color:#484848;}"
               "QHeaderView::section{padding-top:5px; padding-left:10px; border:1px solid #e0e0e0; color:#484848;"
               " font:12px \"Avenir\"; background-color:white; min-height:25px; border-left:none;"
               " border-bottom:1px solid #e0e0e0;}"
               "QHeaderView::down-arrow{subcontrol-position:center right; image:url(%1); padding-right:8px;}"
               "QHeaderView::up-arrow{subcontrol-position:center right; image:url(%2); padding-right:8px;}")
        .arg(CResourceMgr::GetPicResource(QStringLiteral("/button/asc_icon"), 0),
             CResourceMgr::GetPicResource(QStringLiteral("/button/desc_icon"), 0));
}

QString VerticalBarStyleSheet()
{
    return QStringLiteral(
        "QScrollBar:vertical{margin:0px; background:#ffffff; width:6px; height:180px; max-width:6px;"
        " min-height:180px;}"
        "QScrollBar::handle:vertical{background:#c6c6c6; border:none; height:40px; min-height:40px;"
        " border-radius:3px;}"
        "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
        "QScrollBar::sub-line:vertical, QScrollBar::add-line:vertical{background:transparent; width:0px;"
        " height:0px; border:none;}");
}

QString HorizontalBarStyleSheet()
{
    return QStringLiteral(
        "QScrollBar:horizontal{margin:0px; background:#ffffff; width:180px; height:0px; min-height:0px;}"
        "QScrollBar::handle:horizontal{background:#c6c6c6; border:none; width:6px; min-width:6px;"
        " border-radius:3px;}"
        "QScrollBar::handle:horizontal:hover{background:#d3d3d3;}"
        "QScrollBar::sub-line:horizontal, QScrollBar::add-line:horizontal{background:transparent; width:0px;"
        " height:0px; border:none;}");
}

// 2 when every row is checked, 1 when some row is not unchecked, else 0.
Qt::CheckState StateOfRows(int rows, int checked, int unchecked)
{
    // Tested first, since with no rows the next test would compare 0 with 0 and report a full
    // tick. For three rows, 3 checked gives checked, 3 unchecked gives unchecked, and 1 checked
    // with 2 unchecked gives partly checked.
    if (rows == 0)
        return Qt::Unchecked;
    if (rows == checked)
        return Qt::Checked;
    return rows != unchecked ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace

CTableViewList::CTableViewList(QWidget* parent, bool searchMode)
    : QWidget(parent), m_ui(new Ui::CTableViewList), m_bSearchMode(searchMode)
{
    m_ui->setupUi(this);
    // The order matters: InitView makes the model and the delegates, InitData the header box and
    // the loader, and InitConnect connects them all.
    InitView();
    InitData();
    InitConnect();
}

CTableViewList::~CTableViewList()
{
    // The loader ends at its next node once asked; its destructor joins it, so neither
    // the model nor the node list it works on goes while it runs.
    delete m_pLoader;
    // The view lets go of the model before it is deleted. Deleting the model here also takes it
    // out of this widget's children, so it is not deleted a second time.
    m_ui->tableView->setModel(nullptr);
    delete m_pModel;
    delete m_ui;
}

void CTableViewList::SetController(CController* controller)
{
    // The loader gets the same controller, so both sides lock the same tree; with null both fall
    // back to gController. The loader must not be running at this time.
    m_pController = controller;
    m_pLoader->SetController(controller);
}

CController* CTableViewList::Controller() const
{
    return m_pController ? m_pController : gController;
}

TREEVIEWTYPE* CTableViewList::Root(int viewType) const
{
    CController* controller = Controller();
    return controller ? controller->GetRoot(viewType) : nullptr;
}

QTableView* CTableViewList::TableView() const
{
    return m_ui->tableView;
}

// --- Construction and look ---

void CTableViewList::InitView()
{
    QTableView* table = m_ui->tableView;
    table->verticalHeader()->hide();
    table->horizontalHeader()->setEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetUiStyle();
    m_pModel = new CustomStandardItemModel(this);
    m_pModel->ClearCustomData();
    table->setModel(m_pModel);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pCheckDelegate = new CheckBoxDelegate(table);
    m_pIconDelegate = new CIconDelegate(table);
    m_pColumnDelegate = new CTableColumnDelegate(table);
    table->setItemDelegateForColumn(COLUMN_CHECK, m_pCheckDelegate);
    table->setItemDelegateForColumn(COLUMN_NAME, m_pIconDelegate);
    for (int column = COLUMN_SIZE; column <= COLUMN_PATH; ++column)
        table->setItemDelegateForColumn(column, m_pColumnDelegate);
    table->setWordWrap(false);
    // Runs after setModel, because hiding and widths apply only to columns the header already
    // knows from the model.
    SetTableColumnWidth();
    table->setSortingEnabled(true);
    table->installEventFilter(this);
    // Tool-tip events of the cells go to the viewport.
    table->viewport()->installEventFilter(this);
}

void CTableViewList::SetUiStyle()
{
    QTableView* table = m_ui->tableView;
    table->setAlternatingRowColors(true);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (gSkin)
        header->setFont(gSkin->GetFontStyle(15));
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    table->setShowGrid(false);
    table->setAutoScroll(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalScrollBar()->hide();
    table->setStyleSheet(TableStyleSheet());
    table->verticalScrollBar()->setStyleSheet(VerticalBarStyleSheet());
    table->horizontalScrollBar()->setStyleSheet(HorizontalBarStyleSheet());
}

void CTableViewList::SetTableColumnWidth()
{
    QTableView* table = m_ui->tableView;
    // The columns from COLUMN_NODE on carry data for the code and not for the user; RowNode, for
    // one, reads a node's address from there.
    for (int column = COLUMN_NODE; column < COLUMN_COUNT; ++column)
        table->setColumnHidden(column, true);
    if (gSkin)
        table->horizontalHeader()->setFont(gSkin->GetFontStyle(15));
    const ColumnWidths& widths = m_bSearchMode ? kSearchWidths : kScanWidths;
    // Visibility is set both ways, so a column hidden by a width of 0 comes back when its width is
    // not 0. In search mode column 4 is hidden, in scan mode it is 160 wide. A width the user has
    // dragged is lost at each call.
    for (int column = 0; column <= COLUMN_PATH; ++column) {
        const int width = widths.widths[column];
        table->setColumnHidden(column, width == 0);
        if (width > 0)
            table->setColumnWidth(column, width);
    }
}

void CTableViewList::InitData()
{
    m_pAllCheckBox = new QCheckBox(m_ui->tableView);
    m_pAllCheckBox->setCheckState(Qt::Unchecked);
    m_pAllCheckBox->setEnabled(false);
    // The box is a child of the table and lies over the header of the first column; its 32 pixels
    // from x = 1 fit within that column's width of 34.
    m_pAllCheckBox->setGeometry(1, 1, 32, 28);
    m_pAllCheckBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Header));
    m_pCurrentFile = nullptr;
    m_bScanFinished = false;
    m_bSystem = false;
    m_nCurrentRow = 0;
    setMouseTracking(true);
    m_listSearchFile.clear();
    m_nSearchCheckedSize = 0;
    if (!m_pLoader) {
        // The loader has no parent, so the destructor deletes it, and does so before the model and
        // the list the loader works on.
        m_pLoader = new CTableDataLoadThread;
        // A load that had to wait for a stopped one starts when that one has ended.
        connect(m_pLoader, &QThread::finished, this, &CTableViewList::StartPendingLoad, Qt::QueuedConnection);
    }
    m_pNotFoundView = new CNotFoundOrNoItemView(this);
    m_pNotFoundView->hide();
}

void CTableViewList::InitConnect()
{
    QTableView* table = m_ui->tableView;
    connect(table, &QTableView::clicked, this, &CTableViewList::SlotCheckBoxClicked);
    connect(m_pAllCheckBox, &QCheckBox::clicked, this, &CTableViewList::SlotAllCheckBox);
    connect(table, &QTableView::doubleClicked, this, &CTableViewList::SlotItemDoubleClicked);
    connect(table, &QTableView::entered, this, &CTableViewList::SlotShowToolTip);
    // The header's own click handling starts the sort before sectionClicked arrives, so
    // whether a sort was already running is noted when the section is pressed.
    connect(table->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int) { m_bSortBusyAtPress = m_pModel->m_nSortState == 1; });
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CTableViewList::SlotSortColumn);
    connect(m_pModel, &CustomStandardItemModel::SignalRefreshSortData, this, &CTableViewList::SlotRefreshSortData);
}

// --- Rows ---

int CTableViewList::RowCount() const
{
    return m_pModel->rowCount();
}

int CTableViewList::GetCurrentTableRowCount() const
{
    return RowCount();
}

int CTableViewList::CheckValue(int row) const
{
    return m_pModel->data(m_pModel->index(row, COLUMN_CHECK), Qt::CheckStateRole).toInt();
}

// The cell holds the address of the node as a number, and a cell without a number gives null. The
// row does not keep the node alive, and reading the node's fields needs the tree lock.
TREEVIEWTYPE* CTableViewList::RowNode(int row) const
{
    return reinterpret_cast<TREEVIEWTYPE*>(
        static_cast<quintptr>(m_pModel->data(m_pModel->index(row, COLUMN_NODE)).toULongLong()));
}

IFileInfo* CTableViewList::RowFile(int row) const
{
    return reinterpret_cast<IFileInfo*>(
        static_cast<quintptr>(m_pModel->data(m_pModel->index(row, COLUMN_FILE)).toULongLong()));
}

bool CTableViewList::RowIsDir(int row) const
{
    return m_pModel->data(m_pModel->index(row, COLUMN_IS_DIR)).toBool();
}

QString CTableViewList::RowPath(int row) const
{
    // The tree's own path, not the one shown.
    return m_pModel->data(m_pModel->index(row, COLUMN_PATH), Qt::UserRole).toString();
}

void CTableViewList::SetCheckValue(int row, int state)
{
    m_pModel->setData(m_pModel->index(row, COLUMN_CHECK), state, Qt::CheckStateRole);
}

void CTableViewList::ClearRows()
{
    // Whatever is loading would bring its rows back: it is stopped, and its rows and its
    // finish are dropped.
    DropLoadFinish();
    m_bPending = false;
    m_pLoader->RequestStop();
    // The finish that would have enabled the table again has just been dropped, so the table is
    // enabled here.
    if (m_bLoading) {
        m_bLoading = false;
        m_ui->tableView->setEnabled(true);
    }
    // A new ticket outdates the one held by the stopped load, in case that load has already passed
    // its last stop test and is handing over rows.
    m_pModel->NextLoadTicket();
    m_pModel->ClearCustomData();
}

void CTableViewList::ClearModelData()
{
    ClearRows();
    // The folder's nodes may be freed next (the data released, "Lost Location" re-filed):
    // no later check click may reach them.
    m_pListedFolder = nullptr;
}

// Once this returns, no load runs and none waits to start. The wait has no time limit and blocks
// the calling thread, so the stop request has to come first.
void CTableViewList::StopWorkers()
{
    ClearModelData();
    // Asked to stop by the clear, the loader gives up at its next node or lock attempt.
    m_pLoader->WaitLoad();
    m_pModel->StopSort();
}

void CTableViewList::InitModel()
{
    m_pAllCheckBox->setCheckState(Qt::Unchecked);
    m_pAllCheckBox->setEnabled(false);
    m_pCurrentFile = nullptr;
    ClearRows();
    m_ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetTableColumnWidth();
}

void CTableViewList::SetHeaderEnabled(bool enabled)
{
    // While a load runs its end decides.
    if (enabled && m_bLoading)
        return;
    m_ui->tableView->horizontalHeader()->setEnabled(enabled);
}

void CTableViewList::RefusalFollowsScanState()
{
    // The model's flag is the reverse of m_bScanFinished and does not follow it by itself, so this
    // has to be called after the field changes.
    m_pModel->SetCustomDataCheckNoRefresh(!m_bScanFinished);
}

void CTableViewList::SetScanFinishedStatus()
{
    m_bScanFinished = true;
    RefusalFollowsScanState();
    m_pCheckDelegate->SetScanStatus(true);
    // An empty table keeps the box disabled. If a load is still under way, SlotLoadTableFinish
    // decides again by the same rule: scan finished and at least one row.
    if (RowCount() > 0)
        m_pAllCheckBox->setEnabled(true);
}

void CTableViewList::SetAllCheckBoxState()
{
    const int rows = RowCount();
    int checked = 0, unchecked = 0;
    for (int row = 0; row < rows; ++row) {
        // A partly checked folder adds to neither count, which is how StateOfRows notices it: one
        // such row alone gives 1 row, 0 checked, 0 unchecked, and so a partly checked header.
        const int state = CheckValue(row);
        checked += state == Qt::Checked;
        unchecked += state == Qt::Unchecked;
    }
    m_pAllCheckBox->setCheckState(StateOfRows(rows, checked, unchecked));
}

bool CTableViewList::HeaderTicked() const
{
    // A partly checked header counts as ticked too.
    return m_pAllCheckBox->checkState() != Qt::Unchecked;
}

// --- Current row ---

void CTableViewList::SlotReSetRow()
{
    m_nCurrentRow = 0;
    SlotSetSelectedRow();
}

void CTableViewList::SlotSetSelectedRow()
{
    const int rows = RowCount();
    if (rows <= 0) {
        m_pCurrentFile = nullptr;
        emit SignalPreviewButtonStatus(false);
        return;
    }
    // A row number left from a longer list falls back to the first row: row 7 in a list of 5
    // becomes row 0.
    if (m_nCurrentRow < 0 || m_nCurrentRow >= rows)
        m_nCurrentRow = 0;
    m_ui->tableView->selectRow(m_nCurrentRow);
    m_pCurrentFile = RowFile(m_nCurrentRow);
    emit SignalPreviewButtonStatus(!RowIsDir(m_nCurrentRow));
}

// --- Loads ---

bool CTableViewList::SetTreeViewDirFileInfo(TREEVIEWTYPE* root, const QString& name)
{
    // Cleared first, so that a name that is not found leaves no folder from the previous list
    // behind.
    m_pListedFolder = nullptr;
    TREEVIEWTYPE* node = root;
    // A walk down one branch: each step goes one level deeper or ends.
    while (node) {
        // A "Lost Location" path is not compared with the children of "Root"; the walk steps
        // straight into the first child and goes on from there.
        if (node->strName == QLatin1String("Root") && name.startsWith(kLostLocation, Qt::CaseSensitive)) {
            node = node->listChild.value(0);
            continue;
        }
        if (name.compare(node->strName, Qt::CaseInsensitive) == 0) {
            m_pListedFolder = node;
            return true;
        }
        TREEVIEWTYPE* next = nullptr;
        for (int i = 0; i < node->listChild.size(); ++i) {
            TREEVIEWTYPE* child = node->listChild.value(i);
            if (child->IsFileNode())
                continue;
            if (name.compare(child->strName, Qt::CaseInsensitive) == 0) {
                m_pListedFolder = child;
                return true;
            }
            // The "/" after the child's name makes sure that a whole path part matches. For
            // "/abc/x" the child "/ab" is passed over, as "c" follows it, while "/abc" is entered.
            // The first child that fits is taken, and the walk does not come back to try another.
            if (name.size() > child->strName.size() && name.at(child->strName.size()) == QLatin1Char('/') &&
                name.startsWith(child->strName, Qt::CaseInsensitive)) {
                next = child;
                break;
            }
        }
        node = next;
    }
    return false;
}

void CTableViewList::LoadListData(int viewType, QString name, bool scanFinished)
{
    if (name.isEmpty()) {
        // Also a load under way goes: it would fill the list again.
        ClearRows();
        return;
    }
    m_strListedName = name;
    m_nViewType = viewType;
    m_bScanFinished = scanFinished;
    m_pCheckDelegate->SetScanStatus(scanFinished);
    RefusalFollowsScanState();
    ClearRows();
    m_ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetTableColumnWidth();
    TREEVIEWTYPE* root = Root(viewType);
    if (!root)
        return;
    bool found = false;
    int files = 0;
    {
        // The lock covers the lookup and the two values copied from the root. It ends with this
        // block, so neither the slots of the signal below nor the loader, which takes its own
        // lock, meet it still held.
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held()) {
            g_FennickLog.Log(QStringLiteral("File list: the result tree stayed busy; the folder is not listed"));
            return;
        }
        found = SetTreeViewDirFileInfo(root, name);
        m_bSystem = root->bSystemVolume;
        files = root->nFileCount;
    }
    if (found)
        emit SignalSetDirViewCurrentFileInfo(m_pListedFolder);
    // A tree without files, or a name that is not in it, starts no load, and the table stays empty
    // after the clear above.
    if (files <= 0 || !found)
        return;
    m_ui->tableView->horizontalHeader()->setEnabled(false);
    LoadRequest request;
    // The kind is whatever m_enLoadType holds, and it decides which signal ScanLoadEnd sends, so
    // it has to be set before LoadListData is called.
    request.kind = m_enLoadType;
    request.range = m_stFilterDate;
    request.start = m_pListedFolder;
    RestartLoader(std::move(request));
}

void CTableViewList::ShowDateFilterFile(const STFilterDate& range)
{
    // The range is kept even when no folder is listed, and the next LoadListData then uses it.
    // With a folder listed, the old rows stay until the loader replaces them, as nothing is
    // cleared here.
    m_stFilterDate = range;
    if (!m_pListedFolder)
        return;
    m_ui->tableView->horizontalHeader()->setEnabled(false);
    m_enLoadType = LOAD_DATE_FILTER;
    LoadRequest request;
    request.kind = LOAD_DATE_FILTER;
    request.range = range;
    request.start = m_pListedFolder;
    RestartLoader(std::move(request));
}

void CTableViewList::RestartLoader(LoadRequest request)
{
    // The finish of whatever ran before is not this load's.
    DropLoadFinish();
    // Only the newest request is kept: one that still waits for an old load to end is overwritten
    // and never runs.
    m_pendingLoad = std::move(request);
    m_bPending = true;
    m_bLoading = true;
    // If the old load does not end within the 200 ms, the request stays pending and the thread's
    // finished signal brings it to StartPendingLoad. The GUI thread is thus held up only briefly.
    if (m_pLoader->isRunning() && !m_pLoader->StopLoad(kStopWaitMs)) {
        g_FennickLog.Log(QStringLiteral("File list: the previous load is still ending; the next one follows it"));
        return;
    }
    StartPendingLoad();
}

void CTableViewList::StartPendingLoad()
{
    // Both RestartLoader and the queued finished signal call this; m_bPending lets only one of
    // them start the request, and the other returns here.
    if (!m_bPending || (m_pLoader->isRunning() && !m_pLoader->WaitLoad(kStopWaitMs)))
        return;
    m_bPending = false;
    LoadRequest request = std::move(m_pendingLoad);
    // A moved-from request has no defined content, so it is reset to a fresh one.
    m_pendingLoad = LoadRequest();
    // A request without this flag leaves the key, range and start node of the loader as they were.
    if (request.setFilter)
        m_pLoader->SetSearchFilter(request.key, request.range, request.start);
    // The loader works on this member and not on m_listSearchFile, so the current search list
    // stays as it is until the load has finished. It may be replaced only here, where no load is
    // running.
    m_loaderList = request.list;
    m_pLoader->SetListDataAndModel(request.withList ? &m_loaderList : nullptr, m_pModel, request.kind, m_nViewType);
    const quint64 serial = m_nLoadSerial;
    m_finishConnection = connect(
        m_pLoader, &CTableDataLoadThread::SignalLoadFinish, this,
        [this, serial](int kind) {
            if (serial == m_nLoadSerial)
                SlotLoadTableFinish(kind);
        },
        Qt::QueuedConnection);
    m_pLoader->start(QThread::InheritPriority);
}

void CTableViewList::DropLoadFinish()
{
    // Disconnecting does not call back a queued call that is already posted, so the serial goes up
    // as well: a call that captured 4 then finds 5 and does nothing.
    disconnect(m_finishConnection);
    ++m_nLoadSerial;
}

void CTableViewList::SlotLoadTableFinish(int kind)
{
    m_bLoading = false;
    QList<TREEVIEWTYPE*>* found = m_pLoader->GetListSearchFile();
    // Only these two kinds fill the list in the loader, so only they copy it back. The pointer is
    // null for a load that was started without a list.
    if (found && (kind == LOAD_SEARCH || kind == LOAD_SEARCH_OPEN_DIR))
        m_listSearchFile = *found;
    const int rows = RowCount();
    SetAllCheckBoxState();
    m_nCurrentRow = 0;
    SlotSetSelectedRow();
    // Header and header box come back only when ticks are allowed, which needs a finished scan and
    // at least one row.
    const bool usable = m_bScanFinished && rows > 0;
    m_ui->tableView->horizontalHeader()->setEnabled(usable);
    m_pAllCheckBox->setEnabled(usable);
    switch (kind) {
    case LOAD_SEARCH:
    case LOAD_SEARCH_OPEN_DIR:
    case LOAD_SEARCH_BACK:
        SearchLoadEnd(kind);
        break;
    default:
        ScanLoadEnd(kind, rows);
        break;
    }
    m_ui->tableView->setEnabled(true);
}

void CTableViewList::ScanLoadEnd(int kind, int rows)
{
    switch (kind) {
    case LOAD_DIR_SHOW:
    case LOAD_LIST_BUTTON:
        emit SignalScanResultLoadFinish(kind);
        break;
    case LOAD_OPEN_DIR: {
        // A local copy keeps the name as it is during the signal, even if a slot lists another
        // folder and so changes m_strListedName.
        QString name = m_strListedName;
        emit SignalExpandItem(m_nViewType, name);
        break;
    }
    case LOAD_DATE_FILTER:
        // True tells the receiver that the range left nothing to show, neither a file nor a
        // folder.
        emit SignalFilterDateFinish(rows < 1);
        break;
    default:
        break;
    }
}

// --- Scan mode: ticks and double-clicks ---

void CTableViewList::SlotCheckBoxClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (m_bSearchMode)
        SearchResultCheckBoxClicked(index);
    else
        ScanResultCheckBoxClicked(index);
}

void CTableViewList::SlotAllCheckBox(bool checked)
{
    if (m_bSearchMode)
        SearchResultAllCheckBox(checked);
    else
        ScanResultAllCheckBox(checked);
}

void CTableViewList::SlotItemDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (m_bSearchMode)
        SearchResultItemDoubleClicked(index);
    else
        ScanResultItemDoubleClicked(index);
}

void CTableViewList::ScanResultCheckBoxClicked(const QModelIndex& index)
{
    RefusalFollowsScanState();
    const int row = index.row();
    m_nCurrentRow = row;
    m_pCurrentFile = RowFile(row);
    const bool folder = RowIsDir(row);
    emit SignalPreviewButtonStatus(!folder);
    // A click in any column makes the row current, but only one in the check column after the scan
    // goes on to change the tree.
    if (!m_bScanFinished || index.column() != COLUMN_CHECK)
        return;
    SetAllCheckBoxState();
    // The cell already holds the new state at this point; what remains is to carry it to the
    // nodes, or to put the cell back if the lock cannot be had.
    const int state = CheckValue(row);
    TREEVIEWTYPE* node = RowNode(row);
    QString name;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Write);
        if (!lock.Held()) {
            // The rows must not claim what the nodes do not hold.
            g_FennickLog.Log(QStringLiteral("File list: the result tree stayed busy; the tick is undone"));
            SetCheckValue(row, node ? node->nCheckState : 0);
            SetAllCheckBoxState();
            return;
        }
        if (folder) {
            name = m_nViewType == VIEW_PATH && node ? node->strName : RowPath(row);
            lock.SetFolderState(m_pListedFolder, state, name);
        } else {
            lock.SetFileState(m_pListedFolder, state, RowFile(row));
        }
    }
    // Signalled after the lock is released, so a slot may lock the tree itself. A folder is
    // reported under its own name and state.
    if (folder) {
        const Qt::CheckState reported =
            state == Qt::Checked || state == Qt::PartiallyChecked ? Qt::CheckState(state) : Qt::Unchecked;
        emit SignalRightCheckBoxChange(reported, m_nViewType, name, m_pListedFolder);
    } else {
        // A file is reported through the folder that lists it, with the state of the header box:
        // one ticked file out of three reports that folder as partly checked.
        emit SignalRightCheckBoxChange(m_pAllCheckBox->checkState(), m_nViewType, m_strListedName, m_pListedFolder);
    }
}

void CTableViewList::ScanResultAllCheckBox(bool checked)
{
    const int state = checked ? Qt::Checked : Qt::Unchecked;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Write);
        if (!lock.Held()) {
            g_FennickLog.Log(QStringLiteral("File list: the result tree stayed busy; the tick is undone"));
            // The click has already changed the box, so it is counted again from the rows, which
            // are still unchanged.
            SetAllCheckBoxState();
            return;
        }
        // Showing a partly checked state makes a QCheckBox tristate, and a click on the empty box
        // may then stop at partly checked with `checked` true. Setting the state here turns that
        // into a full tick. It does not emit clicked, so this slot is not entered again.
        m_pAllCheckBox->setCheckState(Qt::CheckState(state));
        lock.SetSubtreeState(m_pListedFolder, state);
        for (int row = 0; row < RowCount(); ++row)
            SetCheckValue(row, state);
    }
    emit SignalRightCheckBoxChange(m_pAllCheckBox->checkState(), m_nViewType, m_strListedName, m_pListedFolder);
}

void CTableViewList::ScanResultItemDoubleClicked(const QModelIndex& index)
{
    RefusalFollowsScanState();
    const int row = index.row();
    const bool folder = RowIsDir(row);
    // The row of a file stays current; for a folder the count restarts at 0, as its own list is
    // about to replace this one.
    m_nCurrentRow = folder ? 0 : row;
    // Taken before the selection moves: the row itself stays where it is.
    TREEVIEWTYPE* node = RowNode(row);
    IFileInfo* file = RowFile(row);
    const QString path = RowPath(row);
    SlotSetSelectedRow();
    if (!folder) {
        emit SignalPreviewFile(file);
        return;
    }
    QString name = path;
    if (!m_bSystem && node) {
        // Held only while the name is copied, and released before LoadListData asks for its own
        // lock. If it cannot be had, the folder is not opened.
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held())
            return;
        name = node->strName;
    }
    // Set before the call, because LoadListData copies it into the request; at the end of the load
    // ScanLoadEnd then sends SignalExpandItem.
    m_enLoadType = LOAD_OPEN_DIR;
    LoadListData(m_nViewType, name, m_bScanFinished);
}

void CTableViewList::SynchronizeLeftCheckBox(Qt::CheckState state, int, QString name)
{
    const int rows = RowCount();
    // Takes over a tick that was made outside this table. Only rows and header box change here,
    // not the nodes. A tick on the listed folder itself applies to every row.
    if (name == m_strListedName) {
        for (int row = 0; row < rows; ++row)
            SetCheckValue(row, state);
        m_pAllCheckBox->setCheckState(state);
        return;
    }
    int match = -1;
    if (name.startsWith(m_strListedName)) {
        // What follows the listed name and one separator. With "/a" listed, "/a/b" leaves "b", a
        // direct child that may have a row, while "/a/b/c" leaves "b/c" and is ignored. "/ab" also
        // gets through, but then matches no row's node.
        const QString rest = name.right(name.size() - m_strListedName.size() - 1);
        if (rest.contains(QLatin1Char('/')))
            return;
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held())
            return;
        for (int row = 0; row < rows && match < 0; ++row) {
            const TREEVIEWTYPE* node = RowNode(row);
            if (node && node->strName == name)
                match = row;
        }
    } else if (name == kLostLocation && m_strListedName.startsWith(QLatin1Char('/'))) {
        // This name does not begin with the listed path, so its row is found by the path stored in
        // the row, which needs no tree lock.
        for (int row = 0; row < rows && match < 0; ++row)
            if (RowPath(row) == kLostLocation)
                match = row;
    } else {
        return;
    }
    if (match >= 0)
        SetCheckValue(match, state);
    SetAllCheckBoxState();
}

// --- Sorting, tool tips, language ---

void CTableViewList::SlotSortColumn(int column)
{
    QHeaderView* header = m_ui->tableView->horizontalHeader();
    if (m_bSortBusyAtPress) {
        // A sort was already running: this click sorted nothing, so the arrow stays.
        if (m_nSortColumn >= 0)
            header->setSortIndicator(m_nSortColumn, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // A click on the sorted column turns the order round, and another column starts ascending: two
    // clicks on a new column give ascending, then descending.
    m_bAscending = column == m_nSortColumn ? !m_bAscending : true;
    m_nSortColumn = column;
    header->setSortIndicator(column, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CTableViewList::SlotRefreshSortData()
{
    m_pModel->UpdateData();
    // Ends the state 1 that the press handler in InitConnect takes for a running sort; if it
    // stayed at 1, later header clicks would be ignored.
    m_pModel->m_nSortState = 2;
    // The highlighted row moved with the sort; the current file follows it.
    const QModelIndexList selected = m_ui->tableView->selectionModel()->selectedRows();
    // With nothing selected, the current row and file stay as they were.
    if (!selected.isEmpty()) {
        m_nCurrentRow = selected.first().row();
        m_pCurrentFile = RowFile(m_nCurrentRow);
    }
}

void CTableViewList::SlotShowToolTip(QModelIndex index)
{
    if (!index.isValid() || (index.column() != COLUMN_NAME && index.column() != COLUMN_PATH))
        return;
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::All, QPalette::ToolTipBase, QColor(255, 255, 255, 255));
    // QToolTip has one palette for the whole program, so this also colours tool tips shown
    // elsewhere.
    QToolTip::setPalette(palette);
    QToolTip::showText(QCursor::pos(), ListToolTipText(index.data(Qt::DisplayRole).toString()), m_ui->tableView);
}

bool CTableViewList::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* table = m_ui->tableView;
    if (event->type() == QEvent::ToolTip && (watched == table || watched == table->viewport())) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The position is mapped from the screen to the viewport, since indexAt expects viewport
        // coordinates and the event may have come to the table, whose own origin lies above the
        // header.
        const QModelIndex index = table->indexAt(table->viewport()->mapFromGlobal(help->globalPos()));
        if (index.isValid() && (index.column() == COLUMN_NAME || index.column() == COLUMN_PATH)) {
            QPalette palette = QToolTip::palette();
            palette.setColor(QPalette::All, QPalette::ToolTipBase, QColor(255, 255, 255, 255));
            QToolTip::setPalette(palette);
            QToolTip::showText(help->globalPos(), ListToolTipText(index.data(Qt::DisplayRole).toString()), table);
            // Stops the view from handling the event as well; tool-tip events over other columns
            // go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CTableViewList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->tableView->setModel(m_pModel);
        m_pModel->UpdateData();
        // The titles are the model's; the header draws them anew.
        emit m_pModel->headerDataChanged(Qt::Horizontal, 0, COLUMN_COUNT - 1);
    }
}

void CTableViewList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden view is not resized here, so it has to be given its size when it is shown.
    if (m_pNotFoundView->isVisible())
        m_pNotFoundView->resize(size());
}
