// The right-hand file list of the result screen for deep-scan (carving) results: the
// direct children of one folder of a result tree, one row each with a check box, the
// icon and name, the size and the format. Once the scan has finished the user ticks rows,
// which writes the check states of the tree's nodes and tells the result screen; a
// double-click opens a folder in place or asks for a file's preview; a keyword hides the
// rows whose name lacks it.
//
// Loading. A folder's rows are built by a table loader thread under the read side of the
// controller's tree lock and swapped in on the GUI thread, so a category of tens of
// thousands of files never stalls the window. LoadListData returns at once; the rows land
// later and SignalListLoadFinish follows. A keyword given while a load runs is applied
// when its rows land. The GUI thread itself takes the tree lock only with a time limit:
// the look-up of the folder to list takes its read side, a tick its write side; a tick
// that cannot get the lock in time is undone on the row.
#ifndef FENNICK_RESULTPANES_CDEEPSCANTABLEVIEWLIST_H
#define FENNICK_RESULTPANES_CDEEPSCANTABLEVIEWLIST_H

#include "TreeViewType.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CController;
class CDeepScanItemModel;
class CTableColumnDelegate;
class CTableDataLoadThread;
class CheckBoxDelegate;
class CRawScanIconDelegate;
class CustomStandardItemModel;
class IFileInfo;
class QCheckBox;
class QTableView;

namespace Ui {
class CDeepScanTableViewList;
}

class CDeepScanTableViewList : public QWidget {
    Q_OBJECT
public:
    explicit CDeepScanTableViewList(QWidget* parent = nullptr);
    // Stops every load and joins its thread.
    ~CDeepScanTableViewList() override;

    // The controller whose trees are listed; the program's controller when none is set.
    void SetController(CController* controller) { m_pController = controller; }

    // Empties the list for a new deep scan.
    void InitModel();
    // Stops every load, the stopped ones too, and the sort, and waits for them; then
    // empties the list. Before the trees and the disks are released.
    void StopWorkers();
    // Lists the children of the folder `name` of the tree of `viewType` (0 file types,
    // 1 paths, 2 deep scan). An empty name does nothing.
    void LoadListData(int viewType, QString name, bool scanFinished);
    IFileInfo* GetCurrentSelectFileInfo() const { return m_pCurrentFileInfo; }
    // Shows every row again; a keyword waiting for a running load is dropped.
    void ShowFilterFile();
    // Hides the rows whose name does not contain `key` (ignoring case); true when every
    // row is hidden. While a load runs the keyword is kept for its rows and the answer is
    // false; SignalListLoadFinish then tells.
    bool StrKeyFilter(QString key);
    void SynchronizeLeftCheckBox(Qt::CheckState state, int viewType, QString path);
    void SetScanFinishedStatus();
    void SetHeaderEnabled(bool enabled);

    // What the result screen and tests read.
    QTableView* TableView() const;
    QCheckBox* HeaderCheckBox() const { return m_pHeaderCheckBox; }
    CDeepScanItemModel* Model() const { return m_pModel; }
    TREEVIEWTYPE* ListedFolder() const { return m_pListedFolder; }
    QString ListedFolderName() const { return m_strListedName; }
    qint64 CurrentRow() const { return m_nCurrentRow; }
    bool IsLoading() const { return m_bLoading; }

public slots:
    void SlotReSetRow();
    void SlotSetSelectedRow();

signals:
    // The node type is spelled as the result screen connects it.
    void SignalRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* folder);
    void SignalPreviewButtonStatus(bool enabled);
    void SignalExpandItem(int viewType, QString& path);
    void SignalPreviewFile(IFileInfo* file);
    void SignalSetDirViewCurrentFileInfo(STFileInfo* folder);
    // The rows of a load have landed; true when the keyword left none of them shown
    // (and when the folder has none).
    void SignalListLoadFinish(bool nothingShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void SlotCheckBoxClicked(const QModelIndex& index);
    void SlotAllCheckBox(bool checked);
    void SlotItemDoubleClicked(const QModelIndex& index);
    void SlotShowToolTip(const QModelIndex& index);

private:
    CController* Controller() const;
    void SetUiStyle();
    void SetTableColumnWidth();
    void ClearRows();
    TREEVIEWTYPE* SetTreeViewDirFileInfo(TREEVIEWTYPE* node, const QString& name);
    CTableDataLoadThread* NewLoader();
    void LoadLanded(CTableDataLoadThread* loader);
    void ReapLoader(CTableDataLoadThread* loader);
    int ApplyKeyword(const QString& key);
    bool FindDirInfoNode(TREEVIEWTYPE* folder, int state, const QString& path);
    bool FindFileInfoNode(TREEVIEWTYPE* folder, int state, quintptr file);
    static void SetOriginalDataStateRecursion(TREEVIEWTYPE* node, int state);
    static void RecomputeUpward(TREEVIEWTYPE* node);
    void SetAllCheckBoxState();
    void SetRowsCheckState(int state);
    void ReadRow(int row);

    std::unique_ptr<Ui::CDeepScanTableViewList> m_ui;
    QCheckBox* m_pHeaderCheckBox = nullptr;
    CustomStandardItemModel* m_pRows = nullptr;
    CDeepScanItemModel* m_pModel = nullptr;
    CheckBoxDelegate* m_pCheckBoxDelegate = nullptr;
    CRawScanIconDelegate* m_pNameDelegate = nullptr;
    CTableColumnDelegate* m_pColumnDelegate = nullptr;
    CController* m_pController = nullptr;
    TREEVIEWTYPE* m_pListedFolder = nullptr;
    QString m_strListedName;
    int m_nViewType = 2;
    IFileInfo* m_pCurrentFileInfo = nullptr;
    bool m_bScanFinished = false;
    QString m_strKey;
    qint64 m_nCurrentRow = 0;

    CTableDataLoadThread* m_pLoader = nullptr;          // the load whose rows are wanted
    std::vector<CTableDataLoadThread*> m_stoppedLoaders;   // told to stop, not yet ended
    bool m_bLoading = false;
    bool m_bKeyPending = false;   // StrKeyFilter was called while the load ran
};

#endif
