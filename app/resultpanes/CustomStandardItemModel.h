// The table model of the result lists: eleven columns over a list of rows that a loader
// thread builds and the model's own sort thread orders. Only the GUI thread changes the
// rows, and every change is announced: a loader's rows and a sort's order are handed
// over and swapped in on the GUI thread with the model's notifications. A sort is
// computed from a snapshot of the rows; its result is dropped when the rows have been
// replaced in the meantime (a new folder was listed during the sort).
#ifndef FENNICK_RESULTPANES_CUSTOMSTANDARDITEMMODEL_H
#define FENNICK_RESULTPANES_CUSTOMSTANDARDITEMMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <mutex>

struct TREEVIEWTYPE;
class IFileInfo;
class CSortThreadDeal;

// One row: its fields are the model's columns 0 to 10, in this order.
struct customData {
    int nCheckState = 0;          // 0 unchecked, 1 partly checked, 2 checked
    QString strName;              // a file's name or the last part of a folder's path
    qint64 nSize = 0;             // bytes; -1 for a folder
    QString strFormat;            // upper-case suffix, "-" without one, "--" for a folder
    qint64 nCreateTime = 0;       // seconds since 1970; -1 for a folder
    qint64 nModifyTime = 0;       // seconds since 1970; -1 for a folder
    QString strPath;              // the location shown for the row
    TREEVIEWTYPE* pNode = nullptr;   // the result-tree node; not owned
    bool bIsDir = false;
    IFileInfo* pFile = nullptr;   // the engine's record of a file; not owned
    QString strJudge;             // "1" folder, "0" file
    // A category folder of the type or deep-scan tree: only such a row's name is
    // translated, never a file or folder from a disk that happens to carry the same name.
    bool bCategory = false;
    // strPath is a folder path of the type or deep-scan tree, which starts with the tree's
    // own root and category names: they are shown translated, whatever follows as named.
    bool bTreePath = false;
};

// The rows of a model, in order.
using CustomRows = QVector<customData>;

// One sort request: the column and the order (a Qt::SortOrder value).
struct sortData {
    bool bSort = false;
    int nColumn = 1;
    int nOrder = 0;
};

enum ENTableColumn {
    COLUMN_CHECK = 0, COLUMN_NAME, COLUMN_SIZE, COLUMN_FORMAT, COLUMN_CREATED, COLUMN_MODIFIED, COLUMN_PATH,
    COLUMN_NODE, COLUMN_IS_DIR, COLUMN_FILE, COLUMN_JUDGE, COLUMN_COUNT
};

class CustomStandardItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CustomStandardItemModel(QObject* parent = nullptr);
    // Stops the sort thread (a running sort gives up within a few comparisons) and joins it.
    ~CustomStandardItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Makes a running sort give up, drops one not yet taken and waits until the sort
    // thread is idle (it stays for the next request); an order still on its way is
    // dropped when it lands. GUI thread.
    void StopSort();

    // Row changes. Called on another thread, each is carried over to the GUI thread.
    void AppendCustomData(const customData& row);
    void ClearCustomData();
    // A loader's ticket: rows handed over under an older ticket than the last one taken
    // are dropped, so a stopped load never shows up after the next one began. GUI thread.
    quint64 NextLoadTicket() { return ++m_loadTicket; }
    // Swaps in a loader's rows with a model reset (on the GUI thread).
    void ReplaceCustomData(const CustomRows& rows, quint64 ticket);
    // A copy of the rows, safe on any thread.
    CustomRows Rows() const;

    // Announces the present order again (layoutAboutToBeChanged, then layoutChanged).
    void UpdateData();
    void ResetModel();
    void SetCustomDataCheckNoRefresh(bool refuse) { m_bRefuseCheck = refuse; }
    // The column of the last sort request of this model (each model has its own).
    int SortColumn() const { return m_ncustomType; }

    // 0 never sorted, 1 a sort is running, 2 the last sort has landed or was dropped.
    int m_nSortState = 0;

signals:
    // The sort has landed (or was dropped because the rows changed under it).
    void SignalRefreshSortData();

protected:
    void customEvent(QEvent* event) override;

private:
    friend class CSortThreadDeal;
    // From the sort thread: the rows of snapshot `generation` in their new order, and
    // that order as old row numbers. Carried to the GUI thread.
    void UpdateSortData(CustomRows sorted, const QVector<int>& order, quint64 generation);
    void ApplySortOrder(CustomRows sorted, const QVector<int>& order, quint64 generation);
    bool OnOwnThread() const;
    // Runs `work` on the model's own thread, queued behind what is already there.
    void PostToOwnThread(std::function<void()> work);

    mutable std::mutex m_mutex;        // guards m_rows against readers on other threads
    CustomRows m_rows;      // changed on the GUI thread only
    quint64 m_generation = 0;      // grows with every change of the row set (GUI thread)
    quint64 m_loadTicket = 0;      // GUI thread
    bool m_bEditedWhileSorting = false;   // a field other than the check changed (GUI thread)
    bool m_bRefuseCheck = false;
    int m_ncustomType = 1;         // this model's sort column
    CSortThreadDeal* m_pSortThread = nullptr;
};

#endif
