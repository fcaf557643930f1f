/*
 * Builds the rows of a result table on a worker thread from a tree of files and folders. The GUI
 * thread sets the start node, key, dates, list and model while no load runs, then starts the
 * thread. run() takes the tree locks, picks a walk by load kind, releases the locks, gives the
 * rows to the model under a ticket and signals the end. The walks that fill the list or the rows
 * test the stop flag at each node, and a stopped load hands over no rows and sends no signal.
 */
#include "CTableDataLoadThread.h"

#include "CController.h"
#include "MainWindowGlobals.h"
#include "TableRows.h"
#include "ThreadMarks.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"


#include <vector>

using tablerows::AddSize;

namespace {

// How long one attempt at the tree lock waits before the loader looks at its stop flag.
constexpr int kLockAttemptMs = 20;

// One level of the search walk: a folder and the index of its next child, so the walk can go on
// there after a subfolder is done.
struct Frame {
    const TREEVIEWTYPE* node;
    int next;
};

// The text a folder is matched by: its name after the last "/", unless that "/" is
// the first character.
QString FolderMatchText(const QString& name)
{
    // A "/" at position 0, or none at all, keeps the whole name: "/a/b" gives "b", while "/a" and
    // "abc" stay as they are.
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? name.mid(slash + 1) : name;
}

} // namespace

CTableDataLoadThread::CTableDataLoadThread() : QThread(nullptr) {}

CTableDataLoadThread::~CTableDataLoadThread()
{
    RequestStop();
    wait();
    MarkTakeOver(this);
}

void CTableDataLoadThread::SetSearchFilter(const QString& key, const STFilterDate& date, TREEVIEWTYPE* node)
{
    // The caller has seen the last load end (a wait, isRunning() false or the finished
    // signal), through Qt's thread state that the sanitizer does not see.
    MarkTakeOver(this);
    m_strKey = key;
    m_date = date;
    m_pStartNode = node;
}

void CTableDataLoadThread::SetListDataAndModel(QList<TREEVIEWTYPE*>* list, CustomStandardItemModel* model,
                                               ENThreadLoadType kind, int viewType)
{
    MarkTakeOver(this);   // as in SetSearchFilter
    m_pList = list;
    m_pModel = model;
    m_EnLoadType = kind;
    m_nViewType = viewType;
    m_nTotalSize = 0;
    m_nCheckedSize = 0;
    m_nTicket = model ? model->NextLoadTicket() : 0;
    // Clearing the flag would let a load that is still ending carry on, so the old load must have
    // ended before this call. The folder count is not reset here: a LOAD_SEARCH starts it from 0
    // in run().
    m_bStop = false;
}

bool CTableDataLoadThread::StopLoad(unsigned long milliseconds)
{
    RequestStop();
    return WaitLoad(milliseconds);
}

bool CTableDataLoadThread::WaitLoad(unsigned long milliseconds)
{
    const bool ended = wait(milliseconds);
    MarkTakeOver(this);
    return ended;
}

bool CTableDataLoadThread::DateAllows(qint64 modified) const
{
    // With no date filter chosen every file is listed, also one whose time is 0 or
    // earlier; a chosen range is tested strictly.
    if (m_date == STFilterDate())
        return true;
    // With from 100 and to 200, times 101 to 199 pass and both ends are refused.
    return m_date.from < modified && modified < m_date.to;
}

bool CTableDataLoadThread::LockTrees()
{
    // Kept for UnlockTrees, so that the lock released is the one taken here. On a false return
    // neither lock is held, and run() leaves without calling UnlockTrees.
    m_pLockedController = m_pController ? m_pController : gController;
    if (m_pLockedController) {
        // Never block for good: a writer waiting behind a reader on the GUI thread would
        // otherwise hold this load, and the GUI thread that waits for it, forever.
        while (!m_pLockedController->TreeLock().tryLockForRead(kLockAttemptMs)) {
            if (Stopped())
                return false;
        }
    }
    gOrganizeDirMutex.Lock();
    return true;
}

void CTableDataLoadThread::UnlockTrees()
{
    gOrganizeDirMutex.Unlock();
    if (m_pLockedController)
        m_pLockedController->TreeLock().unlock();
    m_pLockedController = nullptr;
}

void CTableDataLoadThread::run()
{
    // Its destructor runs on every way out of run(), so a stopped load also marks its members as
    // handed over.
    struct Ended {
        const void* thread;
        ~Ended() { MarkHandOver(thread); }
    } ended{this};
    if (!LockTrees())
        return;
    CustomRows rows;
    bool handOver = true;
    bool done = false;
    switch (m_EnLoadType) {
    case LOAD_SEARCH:
        m_nFolderCount = 0;
        done = SearchAllFileMatchKey(m_strKey, m_date, m_pStartNode) && CreateSearchFileModel(rows);
        break;
    case LOAD_SEARCH_OPEN_DIR:
        done = SetDirFileList(m_pStartNode) && CreateSearchFileModel(rows);
        break;
    case LOAD_SEARCH_BACK:
        // This list comes in already filled, so no tree is searched: both totals are summed from
        // it and the rows are rebuilt.
        m_nTotalSize = TotalAllFileSize(m_pList);
        m_nCheckedSize = TotalSearchCheckedFileSize(m_pList);
        // An empty page leaves the rows on show.
        handOver = m_pList && !m_pList->isEmpty();
        done = CreateSearchFileModel(rows);
        break;
    default:
        done = CreateScanResultFileModel(m_pStartNode, rows);
        break;
    }
    UnlockTrees();
    if (!done || Stopped())
        return;
    if (handOver && m_pModel)
        m_pModel->ReplaceCustomData(rows, m_nTicket);
    MarkHandOver(this);
    emit SignalLoadFinish(m_EnLoadType);
}

bool CTableDataLoadThread::SearchAllFileMatchKey(const QString& key, const STFilterDate&, TREEVIEWTYPE* node)
{
    if (!node || !m_pList)
        return true;
    std::vector<Frame> stack{{node, 0}};
    while (!stack.empty()) {
        if (Stopped())
            return false;
        // The top is kept as an index, since the push_back below may move the frames in memory.
        const size_t top = stack.size() - 1;
        const TREEVIEWTYPE* parent = stack[top].node;
        if (stack[top].next >= parent->listChild.size()) {
            stack.pop_back();
            continue;
        }
        TREEVIEWTYPE* child = parent->listChild.value(stack[top].next++);
        if (!child->IsFileNode()) {
            // A folder is entered whether or not its own name matches. Matching folders go before
            // the files, each group in the order found: file a, folder X, file b, folder Y gives
            // X, Y, a, b.
            if (FolderMatchText(child->strName).contains(key, Qt::CaseInsensitive)) {
                child->bListMark = false;
                m_pList->insert(m_nFolderCount++, child);
            }
            stack.push_back({child, 0});
        } else if (QString::fromUtf8(child->pFileInfo->GetFileNameA()).contains(key, Qt::CaseInsensitive) &&
                   DateAllows(child->pFileInfo->GetModifyTime())) {
            child->bListMark = false;
            m_pList->append(child);
            m_nTotalSize = AddSize(m_nTotalSize, child->pFileInfo->GetSize());
        }
    }
    return true;
}

bool CTableDataLoadThread::SetDirFileList(TREEVIEWTYPE* node)
{
    if (!node || !m_pList)
        return true;
    for (int i = 0; i < node->listChild.size(); ++i) {
        if (Stopped())
            return false;
        TREEVIEWTYPE* child = node->listChild.value(i);
        child->bListMark = false;
        // Only files directly in the folder add to the total; subfolders are listed without a
        // size.
        if (child->IsFileNode())
            m_nTotalSize = AddSize(m_nTotalSize, child->pFileInfo->GetSize());
        m_pList->append(child);
    }
    return true;
}

bool CTableDataLoadThread::CreateSearchFileModel(CustomRows& rows)
{
    if (!m_pList)
        return true;
    rows.reserve(m_pList->size());
    for (const TREEVIEWTYPE* node : *m_pList) {
        if (Stopped())
            return false;
        // A folder with no files gets no row but stays in the list, so the list can be longer than
        // the table.
        if (node->IsFileNode())
            rows.append(tablerows::FileRow(*node, m_nViewType, tablerows::Mode::Search));
        else if (node->nFileCount >= 1)
            rows.append(tablerows::FolderRow(*node, m_nViewType, tablerows::Mode::Search));
    }
    return true;
}

bool CTableDataLoadThread::CreateScanResultFileModel(TREEVIEWTYPE* node, CustomRows& rows)
{
    if (!node)
        return true;
    rows.reserve(node->listChild.size());
    for (int i = 0; i < node->listChild.size(); ++i) {
        if (Stopped())
            return false;
        const TREEVIEWTYPE& child = node->listChild[i];
        if (child.IsFileNode()) {
            // The date range is tested on files only; a folder is shown by its file count,
            // whatever the dates of its files.
            if (DateAllows(child.pFileInfo->GetModifyTime()))
                rows.append(tablerows::FileRow(child, m_nViewType, tablerows::Mode::Scan));
        } else if (child.nFileCount >= 1) {
            rows.append(tablerows::FolderRow(child, m_nViewType, tablerows::Mode::Scan));
        }
    }
    return true;
}

qint64 CTableDataLoadThread::TotalAllFileSize(const QList<TREEVIEWTYPE*>* list)
{
    qint64 total = 0;
    if (list)
        for (const TREEVIEWTYPE* node : *list)
            if (node->IsFileNode())
                total = AddSize(total, node->pFileInfo->GetSize());
    return total;
}

qint64 CTableDataLoadThread::TotalSearchCheckedFileSize(const QList<TREEVIEWTYPE*>* list)
{
    qint64 total = 0;
    if (!list)
        return total;
    for (const TREEVIEWTYPE* node : *list) {
        if (!node->bListMark)
            continue;
        total = AddSize(total, node->IsFileNode() ? node->pFileInfo->GetSize() : CountSearchCheckedDirFileSize(node));
    }
    return total;
}

qint64 CTableDataLoadThread::CountSearchCheckedDirFileSize(const TREEVIEWTYPE* node)
{
    qint64 total = 0;
    if (!node)
        return total;
    std::vector<const TREEVIEWTYPE*> pending{node};
    while (!pending.empty()) {
        const TREEVIEWTYPE* folder = pending.back();
        pending.pop_back();
        for (const TREEVIEWTYPE& child : folder->listChild) {
            // A file with its own mark is left out, because TotalSearchCheckedFileSize adds it
            // separately when it is in the list. With files of 10 and a marked, listed 20, the
            // folder gives 10 and the file 20, so 30 in all.
            if (!child.IsFileNode())
                pending.push_back(&child);
            else if (!child.bListMark)
                total = AddSize(total, child.pFileInfo->GetSize());
        }
    }
    return total;
}
