// The sort thread of one table model: it waits for a request, orders a snapshot of the
// model's rows and hands the new order back to the model. It lives as long as its model,
// which stops and joins it; a sort in progress gives up when asked to stop.
#ifndef FENNICK_RESULTPANES_CSORTTHREADDEAL_H
#define FENNICK_RESULTPANES_CSORTTHREADDEAL_H

#include "CustomStandardItemModel.h"

#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The row order of the lists. Folders ("1" in the judge column) come before files in
// both directions; rows of the same kind compare by the key of the sort column: names,
// formats and paths by UTF-16 code units (case-sensitive, no locale), sizes and times as
// signed 64-bit numbers. Columns without a key leave rows of one kind equal.
bool itemLessThan(const customData& a, const customData& b, int column);
bool itemGreaterThan(const customData& a, const customData& b, int column);
// The same, by the column that the calling sort thread is sorting by.
bool itemLessThan(const customData& a, const customData& b);
bool itemGreaterThan(const customData& a, const customData& b);

// The new order of `rows` as old row numbers (a stable sort). Empty when `stop` became
// set while sorting.
QVector<int> SortedRowOrder(const CustomRows& rows, const sortData& request,
                            const std::atomic<bool>* stop = nullptr);

class CSortThreadDeal : public QThread {
    Q_OBJECT
public:
    explicit CSortThreadDeal(CustomStandardItemModel* model, QObject* parent = nullptr);
    // Stops and joins the thread.
    ~CSortThreadDeal() override;

    // Hands over a snapshot of the rows (shared, copied on this thread if ever) and the
    // request; `generation` names the snapshot for the model. A request not yet taken
    // is replaced.
    void SetSortData(const CustomRows& rows, const sortData& request, quint64 generation);
    // Rows the model no longer needs, freed on this thread rather than the GUI thread.
    void Discard(CustomRows rows);
    void StartThread();
    // Asks the thread to end; a running sort gives up. Does not wait.
    void StopThread();
    // Makes a running sort give up and drops a request not yet taken; returns when no
    // sort runs any more. The thread stays for the next request.
    void CancelSort();
    void InitParam();

protected:
    void run() override;

private:
    CustomStandardItemModel* m_pModel;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    CustomRows m_rows;      // guarded by m_mutex
    sortData m_request;            // guarded by m_mutex
    quint64 m_generation = 0;      // guarded by m_mutex
    CustomRows m_discarded;        // guarded by m_mutex
    bool m_bSorting = false;       // a taken request is being sorted; guarded by m_mutex
    std::condition_variable m_idle;
    std::atomic<bool> m_bStop{false};
    // Set by a stop or a cancel: the sort under way gives up.
    std::atomic<bool> m_bGiveUp{false};
};

#endif
