// The search mode of the file list: a name search, the folders opened from its results
// as further pages, the way back page by page, and the search marks with the running
// total of the ticked bytes.
#include "CTableViewList.h"

#include "ui_CTableViewList.h"

#include "CController.h"
#include "CLogFennick.h"
#include "CNotFoundOrNoItemView.h"
#include "CheckBoxDelegate.h"
#include "TableTreeLock.h"
#include "TarnwellInterface.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>

#include <utility>

namespace {

// The tree a search runs in: the path tree for view type 1, else the type tree.
int SearchTree(int viewType)
{
    return viewType == VIEW_PATH ? VIEW_PATH : VIEW_FILE_TYPE;
}

} // namespace

void CTableViewList::LoadSearchFileData(int& viewType, quint64&, quint32&, QString& key, STFilterDate& range)
{
    m_bScanFinished = true;
    RefusalFollowsScanState();
    m_nSearchCheckedSize = 0;
    m_listSearchFile.clear();
    m_mapSearchFile.clear();
    if (key.isEmpty()) {
        // Also a search still running is dropped: it would bring its page back.
        ClearRows();
        return;
    }
    m_nViewType = viewType;
    m_pCheckDelegate->SetScanStatus(true);
    ClearRows();
    m_ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetTableColumnWidth();
    m_ui->tableView->setEnabled(false);
    LoadRequest request;
    request.kind = LOAD_SEARCH;
    request.key = key;
    request.range = range;
    request.start = Root(SearchTree(viewType));
    request.withList = true;
    RestartLoader(std::move(request));
}

void CTableViewList::SearchResultItemDoubleClicked(const QModelIndex& index)
{
    const int row = index.row();
    const bool folder = RowIsDir(row);
    m_nCurrentRow = folder ? 0 : row;
    TREEVIEWTYPE* node = RowNode(row);
    IFileInfo* file = RowFile(row);
    SlotSetSelectedRow();
    if (!folder) {
        emit SignalPreviewFile(file);
        return;
    }
    m_listSearchFile.clear();
    SetTableColumnWidth();
    TREEVIEWTYPE* root = Root(SearchTree(m_nViewType));
    bool found = false;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Read);
        if (!lock.Held()) {
            g_FennickLog.Log(QStringLiteral("Search list: the result tree stayed busy; the folder is not opened"));
            return;
        }
        found = root && node && SetTreeViewDirFileInfo(root, node->strName);
    }
    if (found)
        emit SignalSetDirViewCurrentFileInfo(m_pListedFolder);
    // Also a folder with nothing in it (or one no longer found) is opened as a page of
    // its own: the rows on show then agree with the empty list that Recover is handed,
    // and Back returns to the page it was opened from.
    m_ui->tableView->setEnabled(false);
    LoadRequest request;
    request.kind = LOAD_SEARCH_OPEN_DIR;
    request.start = found ? m_pListedFolder : nullptr;
    request.withList = true;
    RestartLoader(std::move(request));
}

void CTableViewList::SlotBackToLastPage()
{
    const int pages = m_mapSearchFile.size();
    if (pages < 2)
        return;
    m_listSearchFile = m_mapSearchFile.value(pages - 1);
    m_mapSearchFile.remove(pages);
    SetTableColumnWidth();
    // The loader leaves the rows as they are for an empty page; they must not stay.
    if (m_listSearchFile.isEmpty())
        ClearRows();
    m_ui->tableView->setEnabled(false);
    LoadRequest request;
    request.kind = LOAD_SEARCH_BACK;
    request.setFilter = false;
    request.withList = true;
    request.list = m_listSearchFile;
    RestartLoader(std::move(request));
}

void CTableViewList::SearchLoadEnd(int kind)
{
    const quint64 size = static_cast<quint64>(qMax<qint64>(0, m_pLoader->GetSearchFileAllSize()));
    const quint32 count = static_cast<quint32>(m_listSearchFile.size());
    switch (kind) {
    case LOAD_SEARCH:
        if (count > 0)
            m_mapSearchFile.insert(1, m_listSearchFile);
        SetSearchItemTipView(RowCount());
        emit SignalSearchFinish(size, count);
        break;
    case LOAD_SEARCH_OPEN_DIR:
        m_mapSearchFile.insert(m_mapSearchFile.size() + 1, m_listSearchFile);
        SetSearchItemTipView(RowCount());
        emit SignalSearchResultCheckBoxChange(HeaderTicked());
        emit SignalSearchResultChange(size, count);
        break;
    case LOAD_SEARCH_BACK:
        SetSearchItemTipView(RowCount());
        emit SignalSearchResultChange(size, count);
        emit SignalSearchResultCheckBoxChange(HeaderTicked());
        m_nSearchCheckedSize = static_cast<quint64>(qMax<qint64>(0, m_pLoader->GetSearchCheckedFileAllSize()));
        break;
    default:
        break;
    }
}

void CTableViewList::SetSearchItemTipView(int rows)
{
    if (rows <= 0) {
        m_pNotFoundView->resize(size());
        m_pNotFoundView->SetNotFoundView();
        m_pNotFoundView->show();
        m_pNotFoundView->raise();
    } else {
        m_pNotFoundView->hide();
    }
}

void CTableViewList::SearchResultCheckBoxClicked(const QModelIndex& index)
{
    const int row = index.row();
    // The highlighted row is the one Preview shows, whichever cell was clicked.
    m_nCurrentRow = row;
    m_pCurrentFile = RowFile(row);
    if (index.column() == COLUMN_CHECK) {
        TREEVIEWTYPE* node = RowNode(row);
        {
            TableTreeLock lock(Controller(), TableTreeLock::Write);
            if (!lock.Held()) {
                g_FennickLog.Log(QStringLiteral("Search list: the result tree stayed busy; the tick is undone"));
                SetCheckValue(row, node && node->bListMark ? Qt::Checked : Qt::Unchecked);
                return;
            }
            if (node)
                node->bListMark = CheckValue(row) > 0;
        }
        SetAllCheckBoxState();
        emit SignalSearchResultCheckBoxChange(HeaderTicked());
    }
    RecountSearchCheckedSize();
}

void CTableViewList::SearchResultAllCheckBox(bool checked)
{
    const int state = checked ? Qt::Checked : Qt::Unchecked;
    {
        TableTreeLock lock(Controller(), TableTreeLock::Write);
        if (!lock.Held()) {
            g_FennickLog.Log(QStringLiteral("Search list: the result tree stayed busy; the tick is undone"));
            SetAllCheckBoxState();
            return;
        }
        m_pAllCheckBox->setCheckState(Qt::CheckState(state));
        for (int row = 0; row < RowCount(); ++row) {
            SetCheckValue(row, state);
            if (TREEVIEWTYPE* node = RowNode(row))
                node->bListMark = checked;
        }
    }
    emit SignalSearchResultCheckBoxChange(checked);
    m_nSearchCheckedSize = 0;
    if (checked)
        RecountSearchCheckedSize();
}

void CTableViewList::RecountSearchCheckedSize()
{
    TableTreeLock lock(Controller(), TableTreeLock::Read);
    if (!lock.Held()) {
        g_FennickLog.Log(QStringLiteral("Search list: the result tree stayed busy; the checked total is kept"));
        return;
    }
    m_nSearchCheckedSize =
        static_cast<quint64>(qMax<qint64>(0, CTableDataLoadThread::TotalSearchCheckedFileSize(&m_listSearchFile)));
}
