// The loader of a result list: turns result-tree nodes into rows of a table model off
// the GUI thread. It reads the scan controller's trees under the read side of the
// controller's tree lock (and the lock of the "Lost Location" branch, in that order),
// builds the rows on its own thread and hands them to the model, which swaps them in on
// the GUI thread. A load can be stopped: it then hands nothing over and sends no finish
// signal. Walks over folder depth keep their own stack, so deep folders cannot exhaust
// the thread's stack.
#ifndef FENNICK_RESULTPANES_CTABLEDATALOADTHREAD_H
#define FENNICK_RESULTPANES_CTABLEDATALOADTHREAD_H

#include "CustomStandardItemModel.h"
#include "STFilterDate.h"
#include "ThreadMarks.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <climits>

struct TREEVIEWTYPE;
class CController;

enum ENThreadLoadType {
    LOAD_SEARCH = 0,            // name search from the start node
    LOAD_SEARCH_OPEN_DIR = 1,   // a folder opened in the search results
    LOAD_SEARCH_BACK = 2,       // back to the previous search page
    LOAD_DIR_SHOW = 3,          // a folder chosen in the folder pane
    LOAD_LIST_BUTTON = 4,       // the list button
    LOAD_OPEN_DIR = 5,          // a folder opened in the list
    LOAD_DATE_FILTER = 6        // the date filter changed
};

class CTableDataLoadThread : public QThread {
    Q_OBJECT
public:
    CTableDataLoadThread();
    // Stops a running load and joins the thread.
    ~CTableDataLoadThread() override;

    // The controller whose tree lock guards the nodes; the program's controller when
    // none is set. GUI thread, while no load runs.
    void SetController(CController* controller) { m_pController = controller; }
    void SetSearchFilter(const QString& key, const STFilterDate& date, TREEVIEWTYPE* node);
    // Also takes the model's next load ticket and sets both totals to 0.
    void SetListDataAndModel(QList<TREEVIEWTYPE*>* list, CustomStandardItemModel* model, ENThreadLoadType kind,
                             int viewType);

    // Asks a running load to end; it gives up at its next node or while waiting for the
    // tree lock. Does not wait.
    void RequestStop() { m_bStop = true; }
    // RequestStop, then waits at most `milliseconds` for the thread; true when it is not
    // running any more. The GUI thread calls this before setting up the next load.
    bool StopLoad(unsigned long milliseconds = 5000);
    // Waits at most `milliseconds` for a load to end without stopping it.
    bool WaitLoad(unsigned long milliseconds = ULONG_MAX);

    // Read after the finish signal (or a wait) on the GUI thread.
    qint64 GetSearchFileAllSize() const { return Taken(m_nTotalSize); }
    qint64 GetSearchCheckedFileAllSize() const { return Taken(m_nCheckedSize); }
    QList<TREEVIEWTYPE*>* GetListSearchFile() const { return m_pList; }
    int GetSearchFolderCount() const { return Taken(m_nFolderCount); }

    // Sums over a node list: sizes of its files, and of its checked nodes (a checked
    // folder counts the files below it whose own mark is clear).
    static qint64 TotalAllFileSize(const QList<TREEVIEWTYPE*>* list);
    static qint64 TotalSearchCheckedFileSize(const QList<TREEVIEWTYPE*>* list);
    static qint64 CountSearchCheckedDirFileSize(const TREEVIEWTYPE* node);

signals:
    void SignalLoadFinish(int kind);

protected:
    void run() override;

private:
    template <class T>
    T Taken(const T& value) const;
    bool LockTrees();
    void UnlockTrees();
    bool SearchAllFileMatchKey(const QString& key, const STFilterDate& date, TREEVIEWTYPE* node);
    bool SetDirFileList(TREEVIEWTYPE* node);
    bool CreateSearchFileModel(CustomRows& rows);
    bool CreateScanResultFileModel(TREEVIEWTYPE* node, CustomRows& rows);
    bool Stopped() const { return m_bStop.load(std::memory_order_relaxed); }
    bool DateAllows(qint64 modified) const;

    CController* m_pController = nullptr;
    TREEVIEWTYPE* m_pStartNode = nullptr;
    ENThreadLoadType m_EnLoadType = LOAD_DIR_SHOW;
    int m_nViewType = 1;
    QList<TREEVIEWTYPE*>* m_pList = nullptr;
    CustomStandardItemModel* m_pModel = nullptr;
    quint64 m_nTicket = 0;
    QString m_strKey;
    STFilterDate m_date;
    qint64 m_nTotalSize = 0;
    qint64 m_nCheckedSize = 0;
    int m_nFolderCount = 0;
    std::atomic<bool> m_bStop{false};
    CController* m_pLockedController = nullptr;   // loader thread
};

template <class T>
T CTableDataLoadThread::Taken(const T& value) const
{
    MarkTakeOver(this);
    return value;
}

#endif
