/*
 * Filters the children of one folder into thumbnail entries and loads their pictures, group by
 * group, on a second thread. StartManager records a request, the manager thread turns it into
 * matches, StartRefreshThreadData has these cut into groups and StartThread opens the hand-out;
 * OnGroupDone then wakes the manager for the next group. A generation number ties matches and
 * groups to one request, and results with another number are dropped. The manager's m_mutex is
 * taken before the worker's, so the worker lets its own go before it calls back.
 */
#include "ItermIndexManager.h"

#include "CController.h"
#include "ImageListGraphicsView.h"
#include "MainWindowGlobals.h"
#include "TarnwellInterface.h"
#include "ThreadMarks.h"

#include <QMutexLocker>

QMutex g_mutex;

namespace {

// How long a thread waits for the tree lock in one attempt before it looks whether its
// work is still wanted.
constexpr int kLockAttemptMs = 50;

// Both bounds are exclusive: with from 100 and to 200, 101 and 199 pass while 100 and 200 do not.
bool DateAllows(const STFilterDate& date, qint64 modified)
{
    // With no date filter chosen every file passes, also one whose time is 0 or earlier.
    if (date == STFilterDate())
        return true;
    return date.from < modified && modified < date.to;
}

QString RecordName(TREEVIEWTYPE* node)
{
    const char* name = node->pFileInfo->GetFileNameA();
    return QString::fromUtf8(name ? name : "");
}

} // namespace

bool IsKeyWordMatch(TREEVIEWTYPE* node, QString keyword)
{
    if (!node)
        return false;
    if (!node->IsFileNode()) {
        if (node->nFileCount == 0)
            return false;
        // An empty keyword is contained in every name, so it leaves out just null nodes and
        // folders without files.
        return LastPathComponent(node->strName).contains(keyword, Qt::CaseInsensitive);
    }
    return LastPathComponent(RecordName(node)).contains(keyword, Qt::CaseInsensitive);
}

bool IsDateTimeMatch(TREEVIEWTYPE* node, STFilterDate date)
{
    if (!node)
        return false;
    // Folders are not tested against the date: one that counts files stays in even if none of them
    // falls in the range.
    if (!node->IsFileNode())
        return node->nFileCount != 0;
    return DateAllows(date, node->pFileInfo->GetModifyTime());
}

// The keyword is looked for in the file's whole path, so "trip" also finds /trip/a.jpg, and a
// folder's own name is not compared at all.
bool IsDateTimeAndKeyMatch(TREEVIEWTYPE* node, STFilterDate date, QString keyword)
{
    if (!node)
        return false;
    if (!node->IsFileNode())
        return node->nFileCount != 0;
    if (!DateAllows(date, node->pFileInfo->GetModifyTime()))
        return false;
    const char* path = node->pFileInfo->GetPathA();
    return QString::fromUtf8(path ? path : "").contains(keyword, Qt::CaseInsensitive);
}

// ---------------------------------------------------------------- worker

ItermIndexWorker::ItermIndexWorker(long long identifier, QObject* parent)
    : QThread(nullptr), m_identifier(identifier)
{
    Q_UNUSED(parent);
    qRegisterMetaType<ThumbnailMatches>("ThumbnailMatches");
}

ItermIndexWorker::~ItermIndexWorker()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bQuit = true;
        m_bStop = true;
        m_wake.notify_all();
    }
    // The marks are set first, so that when Decode comes back cancelled the loop finds them and
    // ends instead of taking the next tile.
    m_decoder.Cancel();
    wait();
    MarkTakeOver(this);
}

void ItermIndexWorker::StartThread()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_first = 0;
        m_last = -1;
        m_bStop = false;
        // A thread in the middle of a group keeps Loading, which stops HandOut from giving it a
        // second one too early.
        if (m_queueState != Loading)
            m_queueState = Idle;
    }
    if (!isRunning()) {
        // Joined (or never started): no decoding runs, the decoder may take work again.
        m_decoder.Reset();
        start(QThread::InheritPriority);
    }
}

void ItermIndexWorker::StopThread()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bStop = true;
        ++m_stops;
        if (m_queueState == Handed)
            m_queueState = Stopped;
        // The group under way holds its own shared copy of the list, so its entries stay valid
        // after this reset.
        m_matches.reset();
        m_wake.notify_all();
    }
    // A picture being decoded is given up now rather than after its bound.
    m_decoder.Cancel();
    wait();
    MarkTakeOver(this);
}

int ItermIndexWorker::GetQueueState() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_queueState;
}

void ItermIndexWorker::MemcpyItemData(const QStackData* group, quint64 generation, ThumbnailMatches matches,
                                      CController* controller)
{
    if (!group)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // A group's state starts as 1, which equals Handed and is what ends the wait in run.
    m_queueState = group->state;
    m_first = group->first;
    m_last = group->last;
    m_generation = generation;
    m_matches = std::move(matches);
    m_pController = controller;
    m_wake.notify_all();
}

// The value of tried separates a final answer from a postponed one: a null image with true counts
// as a failed load, while false leaves the group incomplete so that it is handed out again.
QImage ItermIndexWorker::LoadOne(const ThumbnailEntry& entry, CController* controller, bool* tried)
{
    *tried = true;
    // A picture that failed before is answered with null and not read again; tried stays true, so
    // it does not hold the group back.
    if (entry.folder || !entry.photo || !entry.file || entry.failedBefore)
        return QImage();
    QByteArray bytes;
    {
        // The record is read while the trees cannot be emptied under it; a lock that
        // stays busy leaves the tile for a later round.
        TreeReadWriteLock* trees = controller ? &controller->TreeLock() : nullptr;
        if (trees && !trees->tryLockForRead(kLockAttemptMs)) {
            *tried = false;
            return QImage();
        }
        QMutexLocker load(&g_mutex);
        ReadThumbnailBytes(entry.file, bytes);
        load.unlock();
        if (trees)
            trees->unlock();
    }
    if (bytes.isEmpty())
        return QImage();
    // The bytes come from a scanned disk: only the decoding program, which runs without
    // privileges, decodes them.
    bool cancelled = false;
    QImage image = m_decoder.Decode(bytes, &cancelled);
    if (cancelled)
        *tried = false;
    return image;
}

void ItermIndexWorker::run()
{
    // The decoder starts (and loads its libraries) while the first group is still being
    // chosen.
    m_decoder.Prepare();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A group handed while the last callback ran is found here without waiting.
        while (!m_bQuit && !m_bStop && m_queueState != Handed)
            m_wake.wait(lock);
        if (m_bQuit || m_bStop) {
            if (m_queueState != Idle && m_queueState != Done)
                m_queueState = Stopped;
            break;
        }
        m_queueState = Loading;
        // The group's data is copied under the lock, because the lock is let go around each load
        // and StopThread may reset m_matches meanwhile.
        const quint64 generation = m_generation;
        const ThumbnailMatches matches = m_matches;
        CController* controller = m_pController;
        const quint64 stops = m_stops;
        const qint64 first = m_first;
        QVector<IFileInfo*> failed;
        // The end is cut to the list: with 40 matches a last of 53 becomes 39. A null list gives
        // -1 and the loop does not run.
        const qint64 last = matches ? std::min<qint64>(m_last, static_cast<qint64>(matches->size()) - 1) : -1;
        bool complete = true;
        for (qint64 i = first; i <= last; ++i) {
            if (m_bStop || m_bQuit || m_stops != stops || m_generation != generation) {
                complete = false;
                break;
            }
            const ThumbnailEntry& entry = (*matches)[static_cast<size_t>(i)];
            if (entry.folder || !entry.photo)
                continue;
            lock.unlock();
            bool tried = true;
            const QImage image = LoadOne(entry, controller, &tried);
            if (tried) {
                if (image.isNull())
                    failed.append(entry.file);
                emit SignalThumbnailReady(generation, i, image);
                emit SignalOneItemFinish(i);
            } else {
                complete = false;
            }
            lock.lock();
        }
        // This comes before the callback: OnGroupDone wakes the manager, and HandOut would give
        // out nothing if it still found Loading.
        if (m_queueState == Loading)
            m_queueState = m_bStop ? Stopped : Done;
        GroupDone done = m_groupDone;
        // The callback takes the manager's mutex, while HandOut holds that mutex and asks for this
        // one. Calling it with this lock held would let the two threads block each other for good.
        lock.unlock();
        if (done)
            done(generation, first, complete, failed);
        lock.lock();
    }
    lock.unlock();
    MarkHandOver(this);
}

// ---------------------------------------------------------------- manager

ItermIndexManager::ItermIndexManager(ImageListGraphicsView* grid, QObject* parent)
    : QThread(nullptr), m_pWorker(new ItermIndexWorker(0, nullptr)), m_pGrid(grid)
{
    Q_UNUSED(parent);
    qRegisterMetaType<ThumbnailMatches>("ThumbnailMatches");
    InitVarData();
    m_pWorker->SetGroupDone(
        [this](quint64 generation, qint64 first, bool complete, const QVector<IFileInfo*>& failed) {
            OnGroupDone(generation, first, complete, failed);
        });
}

ItermIndexManager::~ItermIndexManager()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bQuit = true;
        m_wake.notify_all();
    }
    // The manager thread is joined before the worker is deleted, since HandOut uses m_pWorker.
    wait();
    MarkTakeOver(this);
    // The worker calls back into this object: it is joined before anything goes.
    delete m_pWorker;
}

// Runs with m_mutex held, except in the constructor, where no thread has started. It leaves
// m_failed alone, so known failures carry over from one pass to the next.
void ItermIndexManager::InitVarData()
{
    m_bFilterRequest = false;
    m_bDivideRequest = false;
    m_itemCount = 0;
    m_pending[0] = m_pending[1] = m_pending[2] = -1;
    m_pendingIndex = -1;
    m_nextGroup = 0;
    m_filterKind = FILTER_ITEM_NONE;
    m_keyword.clear();
    m_date = STFilterDate{0, 0};
    m_matches.reset();
    ClearQStackData();
}

quint64 ItermIndexManager::StartManager(emFilterItemType kind, STFilterDate date, QString keyword)
{
    quint64 generation;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        InitVarData();
        generation = ++m_generation;
        m_filterKind = kind;
        m_date = date;
        m_keyword = keyword;
        m_pFolder = m_pGrid ? m_pGrid->GetCurrentViewFileInfo() : nullptr;
        m_pController = m_pGrid ? m_pGrid->Controller() : nullptr;
        m_bFilterRequest = true;
        m_bWorkerReady = false;
        m_wake.notify_all();
    }
    // The loads of the earlier pass end here. The worker runs on, idle until the pass's
    // groups are handed (its decoder may start meanwhile), and the pass starts.
    m_pWorker->StopThread();
    m_pWorker->StartThread();
    // A manager thread that already runs is not joined: its pass for the old generation is
    // discarded, and the loop then finds the new request.
    StartOwnThread();
    return generation;
}

void ItermIndexManager::StopManager()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Raised before the threads are joined, so that a group or a pass still ending is refused
        // by its old number.
        ++m_generation;
        InitVarData();
        m_bWorkerReady = false;
    }
    JoinThreads();
}

void ItermIndexManager::JoinThreads()
{
    // Without m_mutex: the worker's group callback takes it on the worker's way out.
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Set under the mutex, so the mark cannot fall between the thread's last check and its
        // wait, where the wake-up would be lost.
        m_bStop = true;
        m_wake.notify_all();
    }
    m_pWorker->StopThread();
    wait();
    MarkTakeOver(this);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Cleared only after the join; left set, the next run would end before its first round.
    m_bStop = false;
}

void ItermIndexManager::StartOwnThread()
{
    if (!isRunning())
        start(QThread::InheritPriority);
}

void ItermIndexManager::SetCurStack(long long group)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Group 4 stores 3, 4 and 5, and group 0 stores -1, 0 and 1. Numbers outside the groups are
    // left to HandOut's range check.
    m_pending[0] = group - 1;
    m_pending[1] = group;
    m_pending[2] = group + 1;
    m_wake.notify_all();
}

void ItermIndexManager::StartRefreshThreadData()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // InitVarData clears this mark, so each new pass needs its own call. If a filter request
        // waits too, run makes that pass first and then cuts its result.
        m_bDivideRequest = true;
        m_wake.notify_all();
    }
    StartOwnThread();
}

void ItermIndexManager::StartThread()
{
    m_pWorker->StartThread();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bWorkerReady = true;
        m_wake.notify_all();
    }
    StartOwnThread();
}

void ItermIndexManager::StopThread()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bWorkerReady = false;
    }
    JoinThreads();
}

ThumbnailMatches ItermIndexManager::Matches(quint64 generation) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The caller shares ownership of the list, which therefore lives on when a new request resets
    // m_matches.
    return generation == m_generation.load() ? m_matches : ThumbnailMatches();
}

void ItermIndexManager::ForgetFailures()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Lists already made keep their failedBefore marks; the emptied set counts from the next pass
    // on.
    m_failed.clear();
}

void ItermIndexManager::ClearQStackData()
{
    // Both vectors use the same index and have to be cleared and grown together.
    m_groups.clear();
    m_groupDone.clear();
}

void ItermIndexManager::AppendItemData(int count)
{
    for (int i = 0; i < count; ++i) {
        QStackData group;
        group.first = static_cast<qint64>(m_groups.size()) * kThumbnailGroupSize;
        group.last = std::min<qint64>(group.first + kThumbnailGroupSize - 1, m_itemCount - 1);
        m_groups.append(group);
        m_groupDone.append(0);
    }
}

void ItermIndexManager::DivideGroupData()
{
    ClearQStackData();
    // The division rounds up: 40 tiles give 57 / 18 = 3 groups, 0 to 17, 18 to 35 and 36 to 39,
    // and no tiles give none.
    AppendItemData(static_cast<int>((m_itemCount + kThumbnailGroupSize - 1) / kThumbnailGroupSize));
    m_nextGroup = 0;
}

// Runs with m_mutex held (by `lock`); lets it go while the tree is read.
bool ItermIndexManager::FilterItemDataLook(quint64 generation, std::unique_lock<std::mutex>& lock)
{
    // The request is copied because StartManager may overwrite these fields while the tree is read
    // without the mutex.
    const emFilterItemType kind = m_filterKind;
    const STFilterDate date = m_date;
    const QString keyword = m_keyword;
    TREEVIEWTYPE* folder = m_pFolder;
    CController* controller = m_pController;
    const QSet<IFileInfo*> failed = m_failed;
    lock.unlock();

    auto matches = std::make_shared<std::vector<ThumbnailEntry>>();
    bool current = true;
    if (folder) {
        TreeReadWriteLock* trees = controller ? &controller->TreeLock() : nullptr;
        bool held = !trees;
        while (!held) {
            held = trees->tryLockForRead(kLockAttemptMs);
            // A stop or a newer request ends the waiting for the lock but does not interrupt the
            // walk below; a change of generation is checked again after it.
            if (!held && (m_generation.load() != generation || m_bStop.load())) {
                current = false;
                break;
            }
        }
        if (held) {
            gOrganizeDirMutex.Lock();
            const int children = folder->listChild.size();
            matches->reserve(static_cast<size_t>(children));
            for (int i = 0; i < children; ++i) {
                TREEVIEWTYPE* child = folder->listChild.value(i);
                // The walk ends at the first null child.
                if (!child)
                    break;
                bool accept = true;
                switch (kind) {
                // Without a filter a folder is dropped when it has no child nodes; the filters
                // look at nFileCount instead.
                case FILTER_ITEM_NONE: accept = child->IsFileNode() || !child->listChild.isEmpty(); break;
                case FILTER_ITEM_KEYWORD: accept = IsKeyWordMatch(child, keyword); break;
                case FILTER_ITEM_DATE: accept = IsDateTimeMatch(child, date); break;
                case FILTER_ITEM_DATE_KEYWORD: accept = IsDateTimeAndKeyMatch(child, date, keyword); break;
                }
                if (!accept)
                    continue;
                ThumbnailEntry entry = MakeThumbnailEntry(child);
                entry.failedBefore = entry.file && failed.contains(entry.file);
                matches->push_back(std::move(entry));
            }
            gOrganizeDirMutex.Unlock();
            if (trees)
                trees->unlock();
        }
    }

    lock.lock();
    // The generation may have moved on while the mutex was free. The members then belong to the
    // newer request and must not be overwritten.
    if (!current || m_generation.load() != generation)
        return false;
    m_matches = matches;
    m_itemCount = static_cast<qint64>(matches->size());
    // Sent after m_matches is set, so a queued receiver finds the list through Matches. The mutex
    // is still held here, so a slot that ran directly and called Matches would lock it twice. A
    // null folder reports an empty list.
    emit SignalFilterResult(generation);
    emit SignalItemNumber(m_itemCount);
    return true;
}

void ItermIndexManager::OnGroupDone(quint64 generation, qint64 first, bool complete,
                                    const QVector<IFileInfo*>& failed)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The manager is woken for an outdated group too, because the worker is free again and can
    // take one of the current pass.
    m_wake.notify_all();
    if (generation != m_generation.load())
        return;
    for (IFileInfo* file : failed)
        m_failed.insert(file);
    // Groups start at multiples of 18, so a first of 36 gives group 2. An incomplete group goes
    // back to 0 and is later handed out whole, so tiles already loaded send their signals again.
    const int group = static_cast<int>(first / kThumbnailGroupSize);
    if (group >= 0 && group < m_groupDone.size())
        m_groupDone[group] = complete ? 2 : 0;
    m_wake.notify_all();
}

// Runs with m_mutex held.
void ItermIndexManager::HandOut()
{
    const int n = m_groups.size();
    if (!m_bWorkerReady || n == 0 || !m_matches)
        return;
    // A busy worker loses nothing here: its callback wakes run, which calls this again.
    const int state = m_pWorker->GetQueueState();
    if (state != ItermIndexWorker::Idle && state != ItermIndexWorker::Done && state != ItermIndexWorker::Stopped)
        return;
    int chosen = -1;
    // The groups around the tile painted last, in turn.
    for (int step = 0; step < 3 && chosen < 0; ++step) {
        // The index goes on from the slot used last. Starting from -1 it tries slot 0 first, the
        // group before the painted one.
        m_pendingIndex = (m_pendingIndex + 1) % 3;
        const qint64 g = m_pending[m_pendingIndex];
        if (g >= 0 && g < n) {
            // A number in range is used up even when its group is already handed or done.
            m_pending[m_pendingIndex] = -1;
            if (m_groupDone[static_cast<int>(g)] == 0)
                chosen = static_cast<int>(g);
        }
    }
    // Then left to right.
    for (int step = 0; step < n && chosen < 0; ++step) {
        // The search wraps round: with 3 groups, m_nextGroup at 2 and only group 1 open, g runs 2,
        // 0, 1. A group put back to 0 thus waits until the open ones after it have had their turn.
        const int g = (m_nextGroup + step) % n;
        if (m_groupDone[g] == 0) {
            chosen = g;
            m_nextGroup = (g + 1) % n;
        }
    }
    if (chosen < 0)
        return;
    m_groupDone[chosen] = 1;
    m_pWorker->MemcpyItemData(&m_groups[chosen], m_generation.load(), m_matches, m_pController);
}

void ItermIndexManager::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bQuit && !m_bStop) {
        if (m_bFilterRequest) {
            m_bFilterRequest = false;
            const quint64 generation = m_generation.load();
            // A pass that a stop cut short while its generation still stands is made
            // again when the thread runs again.
            if (!FilterItemDataLook(generation, lock) && m_generation.load() == generation)
                m_bFilterRequest = true;
            // The mutex was free during the pass, so all marks are looked at afresh.
            continue;
        }
        if (m_bDivideRequest) {
            m_bDivideRequest = false;
            DivideGroupData();
        }
        HandOut();
        if (m_bQuit || m_bStop || m_bFilterRequest || m_bDivideRequest)
            continue;
        // The mutex is not let go between the checks above and this wait, and those who change a
        // mark do so under it and then notify, so no request is slept through. A spurious wake-up
        // only costs another round.
        m_wake.wait(lock);
    }
    lock.unlock();
    MarkHandOver(this);
}
