// The two threads behind the thumbnail grid. The manager runs the filter pass (which
// children of the shown folder become tiles), cuts the tiles into load groups of three
// rows and hands one group at a time to the worker, groups around a painted tile first;
// the worker reads the pictures of the handed group and has them decoded by the
// thumbnail decoding program (ThumbnailDecoderProcess.h), never in this process.
//
// Nothing they make touches a tile: the filter pass hands an immutable list of matches
// to the GUI thread, the worker hands decoded QImages, both by queued signals that carry
// the generation they were made for. StopManager and every new request start a new
// generation, so whatever an earlier one still delivers is dropped.
//
// The threads wait on conditions between requests. Every stop joins them: when
// StopManager or StopThread returns, neither thread runs, so none reads a record or a
// result tree any more, and the owner may empty or free the trees at once. A stop never
// waits for the GUI thread (the threads only post to it), so it may be called from the
// GUI thread; its wait is bounded by the work of one tile (see StopThread).
#ifndef FENNICK_RESULTPANES_ITERMINDEXMANAGER_H
#define FENNICK_RESULTPANES_ITERMINDEXMANAGER_H

#include "STFilterDate.h"
#include "ThumbnailDecoderProcess.h"
#include "ThumbnailSource.h"
#include "TreeViewType.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>

class CController;
class ImageListGraphicsView;

// One load group: tile positions first to last, inclusive.
struct QStackData {
    qint64 first = 0;
    qint64 last = -1;
    int state = 1;   // 1 to load
};

enum emFilterItemType { FILTER_ITEM_NONE = 0, FILTER_ITEM_KEYWORD = 1, FILTER_ITEM_DATE = 2, FILTER_ITEM_DATE_KEYWORD = 3 };

// Tiles per load group: three rows of six.
constexpr int kThumbnailGroupSize = 18;

// The match rules of the filter passes (the caller holds the tree lock).
bool IsKeyWordMatch(TREEVIEWTYPE* node, QString keyword);
bool IsDateTimeMatch(TREEVIEWTYPE* node, STFilterDate date);
bool IsDateTimeAndKeyMatch(TREEVIEWTYPE* node, STFilterDate date, QString keyword);

// Taken by the worker around each single picture load.
extern QMutex g_mutex;

class ItermIndexWorker : public QThread {
    Q_OBJECT
public:
    enum QueueState { Idle = 0, Handed = 1, Loading = 2, Done = 3, Stopped = 4 };
    // Called on the worker thread when a group ends: its generation, its first position,
    // whether every tile of it was tried and the records whose pictures failed.
    using GroupDone = std::function<void(quint64 generation, qint64 first, bool complete,
                                         const QVector<IFileInfo*>& failed)>;

    explicit ItermIndexWorker(long long identifier, QObject* parent = nullptr);
    ~ItermIndexWorker() override;

    // Ready for a group (queue state 0); starts the thread when it does not run.
    void StartThread();
    // Ends the group under way and joins the thread: when it returns the thread has
    // ended, and no record is read by it any more. A picture being decoded is given up
    // at once (its decoder is ended and the tile is tried again later); a record being
    // read is read to its end first, so the wait is bounded by one read of at most
    // kThumbnailMaxFileBytes, and by the tree lock's attempt of 50 ms. Call it from the
    // thread that owns the worker, and never while holding the manager's lock (the
    // group callback takes it).
    void StopThread();
    int GetQueueState() const;
    // Hands a group over, with the matches it indexes and the generation it is for.
    void MemcpyItemData(const QStackData* group, quint64 generation, ThumbnailMatches matches,
                        CController* controller);
    void SetGroupDone(GroupDone done) { m_groupDone = std::move(done); }
    // The decoding program's process id while one runs (0 otherwise).
    pid_t DecoderProcessId() const { return m_decoder.ProcessId(); }

signals:
    // After each tried tile, with its position.
    void SignalOneItemFinish(qlonglong position);
    // The decoded picture of a tile, null when the load failed.
    void SignalThumbnailReady(quint64 generation, qlonglong position, QImage image);

protected:
    void run() override;

private:
    QImage LoadOne(const ThumbnailEntry& entry, CController* controller, bool* tried);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bQuit = false;
    bool m_bStop = false;
    quint64 m_stops = 0;   // grows with every stop; a group ends when it changes
    qint64 m_first = 0, m_last = -1;
    int m_queueState = Idle;
    quint64 m_generation = 0;
    ThumbnailMatches m_matches;
    CController* m_pController = nullptr;
    long long m_identifier;
    GroupDone m_groupDone;
    ThumbnailDecoderProcess m_decoder;   // used on the worker thread; cancelled by a stop
};

class ItermIndexManager : public QThread {
    Q_OBJECT
public:
    explicit ItermIndexManager(ImageListGraphicsView* grid, QObject* parent = nullptr);
    ~ItermIndexManager() override;

    // A filter pass over the grid's current folder (read now, on the calling thread).
    // Starts a new generation; returns it.
    quint64 StartManager(emFilterItemType kind, STFilterDate date, QString keyword);
    // Drops all work (the last pass's matches and groups too), starts a new generation
    // and joins both threads (see the top of this file); StartManager starts them again.
    void StopManager();
    // Group g and its neighbours go before the plain order.
    void SetCurStack(long long group);
    // Cut the last pass's matches into load groups and start handing them out.
    void StartRefreshThreadData();
    // Lets the worker load the groups of the last pass (and starts the threads).
    void StartThread();
    // Stops the loads and joins both threads; the last pass and the groups not yet
    // loaded are kept, and StartThread goes on with them. The pass's matches still
    // point into the trees: an owner that frees them calls StopManager instead.
    void StopThread();
    // Failed loads are remembered by record until the folder changes.
    void ForgetFailures();

    quint64 Generation() const { return m_generation.load(); }
    // The matches of the last filter pass when it belongs to that generation, else null.
    ThumbnailMatches Matches(quint64 generation) const;
    ItermIndexWorker* Worker() const { return m_pWorker; }

signals:
    // A filter pass of the generation given has ended; its matches are at Matches.
    void SignalFilterResult(quint64 generation);
    // The number of matches of a filter pass.
    void SignalItemNumber(qlonglong count);

protected:
    void run() override;

private:
    void InitVarData();
    // Sets the thread's stop mark, stops the worker and joins both threads.
    void JoinThreads();
    // Runs the thread when it does not run.
    void StartOwnThread();
    // False when the pass was given up (a stop or a newer request came first).
    bool FilterItemDataLook(quint64 generation, std::unique_lock<std::mutex>& lock);
    void DivideGroupData();
    void ClearQStackData();
    void AppendItemData(int count);
    void HandOut();
    void OnGroupDone(quint64 generation, qint64 first, bool complete, const QVector<IFileInfo*>& failed);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<quint64> m_generation{0};
    ItermIndexWorker* m_pWorker;
    ImageListGraphicsView* m_pGrid;
    bool m_bQuit = false;
    std::atomic<bool> m_bStop{false};   // the thread ends at its next look; a stop joins it
    bool m_bWorkerReady = false;   // StartThread since the last stop
    // The next pass's request, copied on the GUI thread.
    bool m_bFilterRequest = false;
    bool m_bDivideRequest = false;
    emFilterItemType m_filterKind = FILTER_ITEM_NONE;
    STFilterDate m_date{0, 0};
    QString m_keyword;
    TREEVIEWTYPE* m_pFolder = nullptr;
    CController* m_pController = nullptr;
    // The last pass.
    ThumbnailMatches m_matches;
    qint64 m_itemCount = 0;
    QVector<QStackData> m_groups;
    QVector<char> m_groupDone;   // 0 to hand, 1 handed, 2 done
    qint64 m_pending[3] = {-1, -1, -1};
    int m_pendingIndex = -1;
    int m_nextGroup = 0;
    QSet<IFileInfo*> m_failed;
};

#endif
