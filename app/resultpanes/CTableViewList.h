// The file list of the result screens: one table over a CustomStandardItemModel that the
// pane's own loader thread fills. In scan mode it lists the direct children of one folder
// of a result tree; a double-click on a folder descends into it and a tick writes the
// check states of the result-tree nodes. In search mode it lists the matches of a name
// search, page by page: a double-click on a folder opens it as a further page, Back steps
// back one page, and a tick sets the nodes' search marks and keeps a running total of
// the ticked bytes.
//
// Threads. Everything here runs on the GUI thread; loads run on the loader thread. The
// pane reads the controller's trees under the read side of its tree lock, with a bounded
// wait, and never holds that lock while it waits for the loader or emits a signal. A new
// load never waits for a running one without a limit: the running load is asked to stop,
// and when it does not end at once, the new load starts when it has. A finish that
// belongs to an earlier load than the last one started is never taken for the last one.
// The loader works on a node list of its own; the pane copies it at the load's end.
#ifndef FENNICK_RESULTPANES_CTABLEVIEWLIST_H
#define FENNICK_RESULTPANES_CTABLEVIEWLIST_H

#include "CTableDataLoadThread.h"
#include "CustomStandardItemModel.h"
#include "STFilterDate.h"
#include "TreeViewType.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QWidget>

class CController;
class CNotFoundOrNoItemView;
class CheckBoxDelegate;
class CIconDelegate;
class CTableColumnDelegate;
class IFileInfo;
class QCheckBox;
class QTableView;
namespace Ui {
class CTableViewList;
}

class CTableViewList : public QWidget {
    Q_OBJECT
public:
    CTableViewList(QWidget* parent, bool searchMode);
    // Stops a running load and joins the loader before the model and the lists go.
    ~CTableViewList() override;
    CTableViewList(const CTableViewList&) = delete;
    CTableViewList& operator=(const CTableViewList&) = delete;

    // The controller whose trees are listed; the program's controller when none is set.
    // Call before the first load.
    void SetController(CController* controller);

    // --- Scan mode ---
    void SetHeaderEnabled(bool enabled);
    void InitModel();
    void SetLoadType(ENThreadLoadType kind) { m_enLoadType = kind; }
    void SetDateFilter(const STFilterDate& range) { m_stFilterDate = range; }
    void ShowDateFilterFile(const STFilterDate& range);
    void LoadListData(int viewType, QString name, bool scanFinished);
    void SetScanFinishedStatus();
    void SynchronizeLeftCheckBox(Qt::CheckState state, int viewType, QString name);
    IFileInfo* GetCurrentSelectFileInfo() const { return m_pCurrentFile; }
    int GetCurrentTableRowCount() const;
    void ClearModelData();
    // Empties the list as ClearModelData does, then waits for the loader and the
    // model's sort to end: afterwards nothing of this pane reads a tree or a record
    // until the next load. Before the trees and the disks are released.
    void StopWorkers();

    // --- Search mode ---
    // Size and count are not written: the totals arrive with SignalSearchFinish.
    void LoadSearchFileData(int& viewType, quint64& size, quint32& count, QString& key, STFilterDate& range);
    int GetMapSearchFileCount() const { return m_mapSearchFile.size(); }
    quint64 GetSearchCheckedFileAllSize() const { return m_nSearchCheckedSize; }
    // The node list of the page on show, owned by the pane.
    QList<TREEVIEWTYPE*>* GetListSearchFile() { return &m_listSearchFile; }

    // What tests and screens read of the pane's state.
    bool IsSearchMode() const { return m_bSearchMode; }
    TREEVIEWTYPE* GetListedFolder() const { return m_pListedFolder; }
    QTableView* TableView() const;
    QCheckBox* HeaderCheckBox() const { return m_pAllCheckBox; }
    CustomStandardItemModel* Model() const { return m_pModel; }
    bool IsLoading() const { return m_bLoading; }

public slots:
    void SlotReSetRow();
    void SlotSetSelectedRow();
    void SlotBackToLastPage();

signals:
    void SignalRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* folder);
    void SignalPreviewButtonStatus(bool enabled);
    void SignalExpandItem(int viewType, QString& name);
    void SignalPreviewFile(IFileInfo* file);
    void SignalSetDirViewCurrentFileInfo(STFileInfo* folder);
    void SignalScanResultLoadFinish(int kind);
    void SignalFilterDateFinish(bool empty);
    void SignalSearchResultCheckBoxChange(bool ticked);
    void SignalSearchResultChange(quint64 size, quint32 count);
    void SignalSearchFinish(quint64 size, quint32 count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void SlotCheckBoxClicked(const QModelIndex& index);
    void SlotAllCheckBox(bool checked);
    void SlotItemDoubleClicked(const QModelIndex& index);
    void SlotShowToolTip(QModelIndex index);
    void SlotSortColumn(int column);
    void SlotRefreshSortData();
    void SlotLoadTableFinish(int kind);

private:
    // One load for the loader: its kind, its filter (not set again when `setFilter` is
    // false, so the loader keeps its last one) and the node list it starts from.
    struct LoadRequest {
        ENThreadLoadType kind = LOAD_DIR_SHOW;
        bool setFilter = true;
        QString key;
        STFilterDate range;
        TREEVIEWTYPE* start = nullptr;
        bool withList = false;
        QList<TREEVIEWTYPE*> list;
    };

    void InitView();
    void SetUiStyle();
    void InitData();
    void InitConnect();
    void SetTableColumnWidth();
    CController* Controller() const;
    TREEVIEWTYPE* Root(int viewType) const;

    // Rows and their fields.
    int RowCount() const;
    int CheckValue(int row) const;
    TREEVIEWTYPE* RowNode(int row) const;
    IFileInfo* RowFile(int row) const;
    bool RowIsDir(int row) const;
    QString RowPath(int row) const;
    void SetCheckValue(int row, int state);
    void ClearRows();

    // Loads.
    void RestartLoader(LoadRequest request);
    void StartPendingLoad();
    // Forgets the load under way: its finish, when it comes, is not handled.
    void DropLoadFinish();
    void SetAllCheckBoxState();
    // The folder lookup from `root`: sets the listed folder; false when none was found.
    // The tree lock must be held.
    bool SetTreeViewDirFileInfo(TREEVIEWTYPE* root, const QString& name);
    void RefusalFollowsScanState();

    // Scan mode.
    void ScanResultCheckBoxClicked(const QModelIndex& index);
    void ScanResultAllCheckBox(bool checked);
    void ScanResultItemDoubleClicked(const QModelIndex& index);
    void ScanLoadEnd(int kind, int rows);

    // Search mode.
    void SearchResultCheckBoxClicked(const QModelIndex& index);
    void SearchResultAllCheckBox(bool checked);
    void SearchResultItemDoubleClicked(const QModelIndex& index);
    void SearchLoadEnd(int kind);
    void SetSearchItemTipView(int rows);
    // The checked total of the current page, recomputed from the nodes' marks.
    void RecountSearchCheckedSize();
    bool HeaderTicked() const;

    Ui::CTableViewList* m_ui;
    const bool m_bSearchMode;
    CController* m_pController = nullptr;
    CustomStandardItemModel* m_pModel = nullptr;
    CTableDataLoadThread* m_pLoader = nullptr;
    CheckBoxDelegate* m_pCheckDelegate = nullptr;
    CIconDelegate* m_pIconDelegate = nullptr;
    CTableColumnDelegate* m_pColumnDelegate = nullptr;
    QCheckBox* m_pAllCheckBox = nullptr;
    CNotFoundOrNoItemView* m_pNotFoundView = nullptr;
    // The finish of the load last started is taken only with that load's number: one
    // queued by an earlier load, or by a load dropped since, is not this load's.
    QMetaObject::Connection m_finishConnection;
    quint64 m_nLoadSerial = 0;

    int m_nViewType = 1;
    TREEVIEWTYPE* m_pListedFolder = nullptr;
    QString m_strListedName;
    bool m_bScanFinished = false;
    bool m_bSystem = false;
    int m_nCurrentRow = 0;
    IFileInfo* m_pCurrentFile = nullptr;
    STFilterDate m_stFilterDate;
    ENThreadLoadType m_enLoadType = LOAD_DIR_SHOW;
    int m_nSortColumn = -1;
    bool m_bAscending = true;
    bool m_bSortBusyAtPress = false;   // a sort was running when the header was pressed
    bool m_bLoading = false;
    bool m_bPending = false;
    LoadRequest m_pendingLoad;

    // Search mode.
    QList<TREEVIEWTYPE*> m_listSearchFile;
    QMap<int, QList<TREEVIEWTYPE*>> m_mapSearchFile;
    quint64 m_nSearchCheckedSize = 0;
    QList<TREEVIEWTYPE*> m_loaderList;   // the loader's while it runs
};

#endif
