#include "CDeepScanTableViewList.h"

#include "ui_CDeepScanTableViewList.h"

#include "CController.h"
#include "CDeepScanItemModel.h"
#include "CRawScanIconDelegate.h"
#include "CResourceMgr.h"
#include "CTableColumnDelegate.h"
#include "CTableDataLoadThread.h"
#include "CheckBoxDelegate.h"
#include "CustomStandardItemModel.h"
#include "KpStyleSkin.h"
#include "ListCheckBoxStyle.h"
#include "ListToolTip.h"
#include "MainWindowGlobals.h"
#include "STFilterDate.h"
#include "TreeViewType.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

const int kRowHeight = 34;
const int kColumnWidths[] = {34, 320, 120, 120};
// The longest the GUI thread waits for the tree lock: the carving thread holds it for
// one file at a time and a loader for one folder.
const int kTreeLockMs = 1000;

bool IsState(int state)
{
    return state >= Qt::Unchecked && state <= Qt::Checked;
}

QString TableStyleSheet()
{
    return QStringLiteral(
        "QTableView{border:none;alternate-background-color:#f4f4f4;color:#484848;font-size:12px;"
        "font-family:\"Avenir\";}"
        "QTableView::item:selected{background-color:#fff2e7;color:#484848;}"
        "QScrollBar:vertical{background:white;width:6px;min-height:180px;}"
        "QScrollBar::handle:vertical{background:#c6c6c6;border:none;border-radius:3px;min-height:40px;}"
        "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QScrollBar:horizontal{background:white;height:6px;min-width:180px;}"
        "QScrollBar::handle:horizontal{background:#c6c6c6;border:none;border-radius:3px;min-width:6px;}"
        "QScrollBar::handle:horizontal:hover{background:#d3d3d3;}"
        "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;}");
}

// Given to the header itself: reached only through the table's sheet, the section rules
// did not take on the header.
QString HeaderStyleSheet()
{
    const QString down = CResourceMgr::GetPicResource(QStringLiteral("/button/asc_icon"), 0);
    const QString up = CResourceMgr::GetPicResource(QStringLiteral("/button/desc_icon"), 0);
    return QStringLiteral(
               "QHeaderView::section{padding-top:5px;padding-left:10px;border:1px solid #e0e0e0;border-left:none;"
               "border-bottom-color:#e0e0e0;color:#484848;font-size:12px;font-family:\"Avenir\";"
               "background-color:white;min-height:25px;}"
               "QHeaderView::down-arrow{image:url(%1);subcontrol-position:center right;padding-right:8px;}"
               "QHeaderView::up-arrow{image:url(%2);subcontrol-position:center right;padding-right:8px;}")
        .arg(down, up);
}

// Holds one side of the tree lock for a scope, when it could be had in time.
class TreeLocker {
public:
    TreeLocker(CController* controller, bool write) : m_lock(controller ? &controller->TreeLock() : nullptr)
    {
        if (m_lock)
            m_held = write ? m_lock->tryLockForWrite(kTreeLockMs) : m_lock->tryLockForRead(kTreeLockMs);
    }
    ~TreeLocker()
    {
        if (m_held)
            m_lock->unlock();
    }
    TreeLocker(const TreeLocker&) = delete;
    TreeLocker& operator=(const TreeLocker&) = delete;
    bool held() const { return m_held; }

private:
    TreeReadWriteLock* m_lock;
    bool m_held = false;
};

} // namespace

CDeepScanTableViewList::CDeepScanTableViewList(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CDeepScanTableViewList)
{
    // The signals' pointer arguments travel through queued connections and signal spies.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    qRegisterMetaType<STFileInfo*>("STFileInfo*");
    qRegisterMetaType<IFileInfo*>("IFileInfo*");
    m_ui->setupUi(this);
    QTableView* table = m_ui->tableView;
    m_pRows = new CustomStandardItemModel;
    m_pModel = new CDeepScanItemModel(m_pRows);
    table->setModel(m_pModel);
    m_pCheckBoxDelegate = new CheckBoxDelegate(table);
    m_pNameDelegate = new CRawScanIconDelegate(table);
    m_pColumnDelegate = new CTableColumnDelegate(table);
    table->setItemDelegateForColumn(DEEP_COLUMN_CHECK, m_pCheckBoxDelegate);
    table->setItemDelegateForColumn(DEEP_COLUMN_NAME, m_pNameDelegate);
    table->setItemDelegateForColumn(DEEP_COLUMN_SIZE, m_pColumnDelegate);
    table->setItemDelegateForColumn(DEEP_COLUMN_FORMAT, m_pColumnDelegate);

    m_pHeaderCheckBox = new QCheckBox(table);
    m_pHeaderCheckBox->setGeometry(1, 1, 32, 28);
    m_pHeaderCheckBox->setCheckState(Qt::Unchecked);
    m_pHeaderCheckBox->setEnabled(false);
    m_pHeaderCheckBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Header));

    m_pLoader = NewLoader();
    SetUiStyle();
    SetTableColumnWidth();
    table->setStyleSheet(TableStyleSheet());
    table->horizontalHeader()->setStyleSheet(HeaderStyleSheet());

    connect(table, &QTableView::clicked, this, &CDeepScanTableViewList::SlotCheckBoxClicked);
    connect(table, &QTableView::doubleClicked, this, &CDeepScanTableViewList::SlotItemDoubleClicked);
    connect(table, &QTableView::entered, this, &CDeepScanTableViewList::SlotShowToolTip);
    connect(m_pHeaderCheckBox, &QCheckBox::clicked, this, &CDeepScanTableViewList::SlotAllCheckBox);
}

CDeepScanTableViewList::~CDeepScanTableViewList()
{
    // Each loader's destructor stops and joins it; only then may the rows go.
    for (CTableDataLoadThread* loader : m_stoppedLoaders)
        loader->RequestStop();
    if (m_pLoader)
        m_pLoader->RequestStop();
    for (CTableDataLoadThread* loader : m_stoppedLoaders)
        delete loader;
    delete m_pLoader;
    m_ui->tableView->setModel(nullptr);
    delete m_pModel;
    delete m_pRows;
}

QTableView* CDeepScanTableViewList::TableView() const
{
    return m_ui->tableView;
}

CController* CDeepScanTableViewList::Controller() const
{
    return m_pController ? m_pController : gController;
}

void CDeepScanTableViewList::SetUiStyle()
{
    QTableView* table = m_ui->tableView;
    table->verticalHeader()->setVisible(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // No column is sorted until the user asks: no arrow under the select-all box.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->viewport()->installEventFilter(this);

    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    if (gSkin)
        header->setFont(gSkin->GetFontStyle(15));
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->setEnabled(false);
}

void CDeepScanTableViewList::SetTableColumnWidth()
{
    QTableView* table = m_ui->tableView;
    if (gSkin)
        table->horizontalHeader()->setFont(gSkin->GetFontStyle(15));
    for (int column = DEEP_COLUMN_POSITION; column < DEEP_COLUMN_COUNT; ++column)
        table->setColumnHidden(column, true);
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
}

void CDeepScanTableViewList::SetHeaderEnabled(bool enabled)
{
    m_ui->tableView->horizontalHeader()->setEnabled(enabled);
}

void CDeepScanTableViewList::ClearRows()
{
    if (m_pLoader->isRunning()) {
        // Never waited for here: it gives up at its next node and its rows, should any
        // still come, carry an old ticket and are dropped.
        m_pLoader->RequestStop();
        CTableDataLoadThread* stopped = m_pLoader;
        m_stoppedLoaders.push_back(stopped);
        connect(stopped, &QThread::finished, this, [this, stopped]() { ReapLoader(stopped); },
                Qt::QueuedConnection);
        m_pLoader = NewLoader();
    }
    m_bLoading = false;
    m_bKeyPending = false;
    m_pRows->NextLoadTicket();
    m_pRows->ClearCustomData();
    SetTableColumnWidth();
}

CTableDataLoadThread* CDeepScanTableViewList::NewLoader()
{
    auto* loader = new CTableDataLoadThread;
    connect(loader, &CTableDataLoadThread::SignalLoadFinish, this, [this, loader]() { LoadLanded(loader); },
            Qt::QueuedConnection);
    return loader;
}

void CDeepScanTableViewList::ReapLoader(CTableDataLoadThread* loader)
{
    auto it = std::find(m_stoppedLoaders.begin(), m_stoppedLoaders.end(), loader);
    if (it == m_stoppedLoaders.end() || !loader->WaitLoad(100))
        return;   // left for the destructor
    m_stoppedLoaders.erase(it);
    delete loader;
}

void CDeepScanTableViewList::StopWorkers()
{
    // Each gives up at its next node or lock attempt; the stopped ones are still reaped
    // when their end arrives.
    for (CTableDataLoadThread* loader : m_stoppedLoaders)
        loader->RequestStop();
    m_pLoader->RequestStop();
    for (CTableDataLoadThread* loader : m_stoppedLoaders)
        loader->WaitLoad();
    m_pLoader->WaitLoad();
    m_pCurrentFileInfo = nullptr;
    m_pListedFolder = nullptr;
    ClearRows();
    m_pRows->StopSort();
}

void CDeepScanTableViewList::InitModel()
{
    m_pHeaderCheckBox->setCheckState(Qt::Unchecked);
    m_pHeaderCheckBox->setEnabled(false);
    m_pCurrentFileInfo = nullptr;
    ClearRows();
    QTableView* table = m_ui->tableView;
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    SetTableColumnWidth();
}

TREEVIEWTYPE* CDeepScanTableViewList::SetTreeViewDirFileInfo(TREEVIEWTYPE* node, const QString& name)
{
    // Walks down one branch: a folder whose name the wanted one begins with, followed by
    // "/", holds it. Folder names are whole paths, so the walk never meets a cycle.
    while (node) {
        if (node->strName.compare(name, Qt::CaseInsensitive) == 0)
            return node;
        TREEVIEWTYPE* next = nullptr;
        for (int i = 0; i < node->listChild.folderCount(); ++i) {
            TREEVIEWTYPE* child = node->listChild.value(i);
            if (child->strName.compare(name, Qt::CaseInsensitive) == 0)
                return child;
            if (name.size() > child->strName.size() && name.at(child->strName.size()) == QLatin1Char('/') &&
                name.startsWith(child->strName, Qt::CaseInsensitive)) {
                next = child;
                break;
            }
        }
        if (!next || next == node)
            return nullptr;
        node = next;
    }
    return nullptr;
}

void CDeepScanTableViewList::LoadListData(int viewType, QString name, bool scanFinished)
{
    if (name.isEmpty())
        return;
    m_strListedName = name;
    m_nViewType = viewType;
    m_bScanFinished = scanFinished;
    m_pCheckBoxDelegate->SetScanStatus(scanFinished);
    ClearRows();
    m_pListedFolder = nullptr;

    CController* controller = Controller();
    TREEVIEWTYPE* root = controller && viewType >= 0 && viewType <= 2 ? controller->GetRoot(viewType) : nullptr;
    TREEVIEWTYPE* found = nullptr;
    if (root) {
        TreeLocker lock(controller, false);
        if (lock.held())
            found = SetTreeViewDirFileInfo(root, name);
        else
            qWarning() << "Deep-scan list: the result tree stayed busy; nothing listed for" << name;
    }
    m_pListedFolder = found;
    if (!found) {
        emit SignalListLoadFinish(true);
        return;
    }
    emit SignalSetDirViewCurrentFileInfo(found);

    CTableDataLoadThread* loader = m_pLoader;
    loader->SetController(controller);
    loader->SetSearchFilter(QString(), STFilterDate(), found);
    loader->SetListDataAndModel(nullptr, m_pRows, LOAD_DIR_SHOW, viewType);
    m_bLoading = true;
    loader->start();
}

void CDeepScanTableViewList::LoadLanded(CTableDataLoadThread* loader)
{
    if (loader != m_pLoader || !m_bLoading)
        return;
    loader->WaitLoad(100);
    m_bLoading = false;
    const int rows = m_pModel->rowCount();
    SetAllCheckBoxState();
    if (rows > 0)
        m_ui->tableView->selectRow(0);
    if (m_bScanFinished) {
        m_pHeaderCheckBox->setEnabled(true);
        SetHeaderEnabled(true);
    }
    int hidden = 0;
    if (m_bKeyPending) {
        m_bKeyPending = false;
        hidden = ApplyKeyword(m_strKey);
    } else {
        SlotSetSelectedRow();
    }
    emit SignalListLoadFinish(hidden == rows);
}

void CDeepScanTableViewList::SlotReSetRow()
{
    m_nCurrentRow = 0;
    SlotSetSelectedRow();
}

void CDeepScanTableViewList::ReadRow(int row)
{
    const bool folder = m_pModel->IsDir(row);
    m_pCurrentFileInfo = folder ? nullptr : reinterpret_cast<IFileInfo*>(m_pModel->FilePointer(row));
    emit SignalPreviewButtonStatus(!folder && m_pCurrentFileInfo);
}

void CDeepScanTableViewList::SlotSetSelectedRow()
{
    // A row that is not there (an empty list, or fewer rows than the remembered one)
    // offers no preview.
    if (m_nCurrentRow < 0 || m_nCurrentRow >= m_pModel->rowCount()) {
        m_pCurrentFileInfo = nullptr;
        emit SignalPreviewButtonStatus(false);
        return;
    }
    const int row = static_cast<int>(m_nCurrentRow);
    m_ui->tableView->selectRow(row);
    ReadRow(row);
}

void CDeepScanTableViewList::ShowFilterFile()
{
    m_bKeyPending = false;
    QTableView* table = m_ui->tableView;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        table->setRowHidden(row, false);
}

bool CDeepScanTableViewList::StrKeyFilter(QString key)
{
    m_strKey = key;
    if (m_bLoading) {
        m_bKeyPending = true;
        return false;
    }
    return ApplyKeyword(key) == m_pModel->rowCount();
}

int CDeepScanTableViewList::ApplyKeyword(const QString& key)
{
    QTableView* table = m_ui->tableView;
    int hidden = 0;
    const int rows = m_pModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (!m_pModel->Name(row).contains(key, Qt::CaseInsensitive)) {
            table->setRowHidden(row, true);
            ++hidden;
            if (row == m_nCurrentRow)
                emit SignalPreviewButtonStatus(false);
        } else if (row == m_nCurrentRow) {
            SlotSetSelectedRow();
        }
    }
    return hidden;
}

void CDeepScanTableViewList::SetAllCheckBoxState()
{
    const int rows = m_pModel->rowCount();
    bool allChecked = rows > 0;
    bool allUnchecked = true;
    for (int row = 0; row < rows && (allChecked || allUnchecked); ++row) {
        const int state = m_pModel->CheckState(row);
        allChecked = allChecked && state == Qt::Checked;
        allUnchecked = allUnchecked && state == Qt::Unchecked;
    }
    m_pHeaderCheckBox->setCheckState(allChecked ? Qt::Checked : allUnchecked ? Qt::Unchecked : Qt::PartiallyChecked);
}

void CDeepScanTableViewList::SetRowsCheckState(int state)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        m_pModel->setData(m_pModel->index(row, DEEP_COLUMN_CHECK), state, Qt::CheckStateRole);
}

void CDeepScanTableViewList::SetOriginalDataStateRecursion(TREEVIEWTYPE* node, int state)
{
    // Iterative: a tree may be deep.
    std::vector<TREEVIEWTYPE*> pending{node};
    while (!pending.empty()) {
        TREEVIEWTYPE* current = pending.back();
        pending.pop_back();
        if (current->IsFileNode()) {
            if (IsState(state))
                current->nCheckState = state;
            continue;
        }
        current->nCheckState = state;
        for (int i = 0; i < current->listChild.size(); ++i)
            pending.push_back(current->listChild.value(i));
    }
}

void CDeepScanTableViewList::RecomputeUpward(TREEVIEWTYPE* node)
{
    for (; node; node = node->pParent) {
        bool allUnchecked = true;
        bool allChecked = true;
        for (const TREEVIEWTYPE& child : node->listChild) {
            allUnchecked = allUnchecked && child.nCheckState == Qt::Unchecked;
            allChecked = allChecked && child.nCheckState == Qt::Checked;
        }
        node->nCheckState = allUnchecked ? Qt::Unchecked : allChecked ? Qt::Checked : Qt::PartiallyChecked;
    }
}

bool CDeepScanTableViewList::FindDirInfoNode(TREEVIEWTYPE* folder, int state, const QString& path)
{
    if (!folder)
        return false;
    for (int i = 0; i < folder->listChild.folderCount(); ++i) {
        TREEVIEWTYPE* child = folder->listChild.value(i);
        if (child->strName != path)
            continue;
        if (IsState(state))
            child->nCheckState = state;
        SetOriginalDataStateRecursion(child, state);
        RecomputeUpward(folder);
        return true;
    }
    return false;
}

bool CDeepScanTableViewList::FindFileInfoNode(TREEVIEWTYPE* folder, int state, quintptr file)
{
    if (!folder)
        return false;
    bool found = false;
    for (int i = folder->listChild.folderCount(); i < folder->listChild.size() && !found; ++i) {
        TREEVIEWTYPE* child = folder->listChild.value(i);
        if (reinterpret_cast<quintptr>(child->pFileInfo) != file)
            continue;
        if (IsState(state))
            child->nCheckState = state;
        found = true;
    }
    RecomputeUpward(folder);
    return found;
}

void CDeepScanTableViewList::SlotCheckBoxClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    m_nCurrentRow = row;
    ReadRow(row);
    const QModelIndex box = m_pModel->index(row, DEEP_COLUMN_CHECK);
    if (!m_bScanFinished) {
        if (index.column() == DEEP_COLUMN_CHECK)
            m_pModel->setData(box, Qt::Unchecked, Qt::CheckStateRole);
        return;
    }
    if (index.column() != DEEP_COLUMN_CHECK)
        return;
    const int state = m_pModel->CheckState(row);
    const bool folder = m_pModel->IsDir(row);
    const QString path = m_pModel->Path(row);
    {
        TreeLocker lock(Controller(), true);
        if (!lock.held()) {
            // The tick could not be written: the row shows its node's state again.
            const auto* node = reinterpret_cast<const TREEVIEWTYPE*>(m_pModel->NodePointer(row));
            m_pModel->setData(box, node ? node->nCheckState : Qt::Unchecked, Qt::CheckStateRole);
            qWarning() << "Deep-scan list: the result tree stayed busy; the tick was not taken";
            return;
        }
        if (folder)
            FindDirInfoNode(m_pListedFolder, state, path);
        else
            FindFileInfoNode(m_pListedFolder, state, m_pModel->FilePointer(row));
    }
    SetAllCheckBoxState();
    if (folder) {
        const Qt::CheckState sent = state == Qt::PartiallyChecked || state == Qt::Checked
                                        ? static_cast<Qt::CheckState>(state)
                                        : Qt::Unchecked;
        emit SignalRightCheckBoxChange(sent, m_nViewType, path, m_pListedFolder);
    } else {
        emit SignalRightCheckBoxChange(m_pHeaderCheckBox->checkState(), m_nViewType, m_strListedName,
                                       m_pListedFolder);
    }
}

void CDeepScanTableViewList::SlotAllCheckBox(bool checked)
{
    if (!m_pListedFolder)
        return;
    const int state = checked ? Qt::Checked : Qt::Unchecked;
    {
        TreeLocker lock(Controller(), true);
        if (!lock.held()) {
            SetAllCheckBoxState();
            qWarning() << "Deep-scan list: the result tree stayed busy; the tick was not taken";
            return;
        }
        m_pListedFolder->nCheckState = state;
        SetOriginalDataStateRecursion(m_pListedFolder, state);
        if (m_pListedFolder->pParent)
            RecomputeUpward(m_pListedFolder);
    }
    m_pHeaderCheckBox->setCheckState(static_cast<Qt::CheckState>(state));
    SetRowsCheckState(state);
    emit SignalRightCheckBoxChange(m_pHeaderCheckBox->checkState(), m_nViewType, m_strListedName, m_pListedFolder);
}

void CDeepScanTableViewList::SynchronizeLeftCheckBox(Qt::CheckState state, int, QString path)
{
    if (path == m_strListedName) {
        SetRowsCheckState(state);
        m_pHeaderCheckBox->setCheckState(state);
        return;
    }
    if (m_strListedName.isEmpty() || path.size() <= m_strListedName.size() + 1 ||
        !path.startsWith(m_strListedName) || path.mid(m_strListedName.size() + 1).contains(QLatin1Char('/')))
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->Path(row) == path) {
            m_pModel->setData(m_pModel->index(row, DEEP_COLUMN_CHECK), state, Qt::CheckStateRole);
            break;
        }
    }
    SetAllCheckBoxState();
}

void CDeepScanTableViewList::SetScanFinishedStatus()
{
    m_bScanFinished = true;
    m_pCheckBoxDelegate->SetScanStatus(true);
    if (m_pModel->rowCount() >= 1) {
        m_pHeaderCheckBox->setEnabled(true);
        SetHeaderEnabled(true);
    }
}

void CDeepScanTableViewList::SlotItemDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const bool folder = m_pModel->IsDir(row);
    QString path = m_pModel->Path(row);
    auto* file = reinterpret_cast<IFileInfo*>(m_pModel->FilePointer(row));
    m_nCurrentRow = folder ? 0 : row;
    SlotSetSelectedRow();
    if (folder) {
        LoadListData(m_nViewType, path, m_bScanFinished);
        StrKeyFilter(m_strKey);
        emit SignalExpandItem(m_nViewType, path);
    } else if (file) {
        emit SignalPreviewFile(file);
    }
}

void CDeepScanTableViewList::SlotShowToolTip(const QModelIndex& index)
{
    if (index.isValid() && index.column() == DEEP_COLUMN_NAME)
        QToolTip::showText(QCursor::pos(), ListToolTipText(m_pNameDelegate->ShownName(index)), m_ui->tableView);
}

bool CDeepScanTableViewList::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* table = m_ui->tableView;
    if (watched == table->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = table->indexAt(table->viewport()->mapFromGlobal(help->globalPos()));
        if (index.isValid() && index.column() == DEEP_COLUMN_NAME) {
            QToolTip::showText(help->globalPos(), ListToolTipText(m_pNameDelegate->ShownName(index)), table);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CDeepScanTableViewList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_pModel) {
        m_pModel->RetranslateHeaders();
        m_ui->tableView->viewport()->update();
    }
}
