// The two threads behind the thumbnail grid. The manager runs the filter pass (which
// children of the shown folder become tiles), cuts the tiles into load groups of three
// rows and hands one group at a time to the worker, groups around a painted tile first;
// the worker reads and decodes the pictures of the handed group.
//
// Nothing they make touches a tile: the filter pass hands an immutable list of matches
// to the GUI thread, the worker hands decoded QImages, both by queued signals that carry
// the generation they were made for. Every stop or new request starts a new generation,
// so whatever an earlier one still delivers is dropped. The threads wait on conditions,
// are started once and run until their objects are destroyed, which joins them.
#ifndef FENNICK_RESULTPANES_ITERMINDEXMANAGER_H
#define FENNICK_RESULTPANES_ITERMINDEXMANAGER_H

#include "STFilterDate.h"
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

    // Ready for a group (queue state 0); starts the thread on first use.
    void StartThread();
    // Ends the group under way after its current tile; nothing is handed until the
    // next StartThread.
    void StopThread();
    int GetQueueState() const;
    // Hands a group over, with the matches it indexes and the generation it is for.
    void MemcpyItemData(const QStackData* group, quint64 generation, ThumbnailMatches matches,
                        CController* controller);
    void SetGroupDone(GroupDone done) { m_groupDone = std::move(done); }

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
};

class ItermIndexManager : public QThread {
    Q_OBJECT
public:
    explicit ItermIndexManager(ImageListGraphicsView* grid, QObject* parent = nullptr);
    ~ItermIndexManager() override;

    // A filter pass over the grid's current folder (read now, on the calling thread).
    // Starts a new generation; returns it.
    quint64 StartManager(emFilterItemType kind, STFilterDate date, QString keyword);
    // Drops all work and starts a new generation; returns at once.
    void StopManager();
    // Group g and its neighbours go before the plain order.
    void SetCurStack(long long group);
    // Cut the last pass's matches into load groups and start handing them out.
    void StartRefreshThreadData();
    void StartThread();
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
    void FilterItemDataLook(quint64 generation, std::unique_lock<std::mutex>& lock);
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
