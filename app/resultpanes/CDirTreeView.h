// The folder pane on the left of the result screen: the type tree ("Files View"), the
// path tree ("Tree View") and, alone, the deep-scan tree, each a tree view over its own
// CTreeModel drawn by a CDirTreeDelegate. It refreshes the trees while a scan fills
// them, tells the result screen which folder to list, applies a tick to the controller's
// nodes and its rows, and follows ticks and folders opened in the right-hand panes.
//
// The trees are read under the read side of the controller's tree lock and written
// under its write side, each wait bounded; the order is tree lock, gOrganizeDirMutex
// (path tree refresh), then a model's own lock. Signals go out after every lock is
// released, so whatever they run may take the locks again.
#ifndef FENNICK_RESULTPANES_CDIRTREEVIEW_H
#define FENNICK_RESULTPANES_CDIRTREEVIEW_H

#include "CController.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QWidget>

#include <utility>
#include <vector>

namespace Ui {
class CDirTreeView;
}

class CDirTreeDelegate;
class CTreeItem;
class CTreeModel;
class QPushButton;
class QTreeView;

class CDirTreeView : public QWidget {
    Q_OBJECT
public:
    // The pane's width after its last resize; the painters size their rows from it.
    static int s_nWidgetWidth;

    explicit CDirTreeView(QWidget* parent = nullptr);
    ~CDirTreeView() override;
    CDirTreeView(const CDirTreeView&) = delete;
    CDirTreeView& operator=(const CDirTreeView&) = delete;

    // Tests hand in a controller of their own; otherwise the program's one is read.
    void SetController(CController* controller) { m_pController = controller; }

    void InitData();
    void InitModelData();
    void InitCurrentFileInfo();
    void InitTreeView();
    void ReleaseCheckBoxItem();
    void InitRawView();
    void ShowTreeView();
    void UpdateTreeWidgetInfo(ENScanMode mode);
    void SetScanStatus(bool finished);
    void ScanFinished(ENScanMode mode);
    int GetCurrentViewType() const { return m_nViewType; }
    void SynchronizeRightCheckboxState(int viewType, Qt::CheckState state, QString path, TREEVIEWTYPE* node);
    void SynchronizeExpandItem(int viewType, QString name);
    void SetCurrentFileInfo(TREEVIEWTYPE* node);
    void SetOrganizeDir(bool organizing);
    void ClearLostLocationDir();

    QString GetCurrentDirName() const { return m_strCurrentDirName; }
    QString GetCurrentDeepScanDirName() const { return m_strDeepScanDirName; }
    bool RawTreeViewShow() const;
    TREEVIEWTYPE* CurrentFolder(int viewType) const;

    // The parts of the pane, for the result screen's layout and for tests.
    QTreeView* TreeView(int viewType) const;
    CTreeModel* Model(int viewType) const;
    CDirTreeDelegate* Delegate(int viewType) const;
    QPushButton* FileViewButton() const;
    QPushButton* TreeViewButton() const;
    int VisibleLines(int viewType) const;

signals:
    void SignalLoadCurrentDirData(int viewType, QString name);
    void SignalLeftCheckBoxChange(Qt::CheckState state, int viewType, QString name);

public slots:
    void SlotFileViewItemClicked(const QModelIndex& index);
    void SlotTreeViewItemClicked(const QModelIndex& index);
    void SlotRawViewItemClicked(const QModelIndex& index);
    void SlotFileViewCheckBoxClicked(const QModelIndex& index);
    void SlotTreeViewCheckBoxClicked(const QModelIndex& index);
    void SlotRawViewCheckBoxClicked(const QModelIndex& index);
    void SlotFileViewItemExpanded(const QModelIndex& index);
    void SlotTreeViewItemExpanded(const QModelIndex& index);
    void SlotRawViewItemExpanded(const QModelIndex& index);
    void SlotFileViewItemCollapsed(const QModelIndex& index);
    void SlotTreeViewItemCollapsed(const QModelIndex& index);
    void SlotRawViewItemCollapsed(const QModelIndex& index);
    void SlotShowFileView();
    void SlotShowTreeView();

protected:
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tree {
        QTreeView* view = nullptr;
        CTreeModel* model = nullptr;
        CDirTreeDelegate* painter = nullptr;
        TREEVIEWTYPE* current = nullptr;
        QString currentName;               // the current folder's name when it became current
        QPersistentModelIndex lastClicked; // invalid once its row is gone
        int visibleLines = 0;
    };
    // A SignalLeftCheckBoxChange waiting for the locks to be released.
    struct Change {
        Qt::CheckState state;
        int viewType;
        QString name;
    };

    CController* Controller() const;
    Tree* TreeOf(int viewType);
    const Tree* TreeOf(int viewType) const;
    void SetupLook();
    void Retranslate();
    bool LoadDirTreeData(int viewType, TREEVIEWTYPE* node);
    void LoadFileViewDirTreeData(TREEVIEWTYPE* node) { LoadDirTreeData(VIEW_FILE_TYPE, node); }
    void LoadTreeViewDirTreeData(TREEVIEWTYPE* node) { LoadDirTreeData(VIEW_PATH, node); }
    void LoadRawViewDirTreeData(TREEVIEWTYPE* node) { LoadDirTreeData(VIEW_DEEP_SCAN, node); }
    // Both return the folder to list, or an empty name when none is due.
    bool UpdateFileViewInfo(QString& name);
    bool UpdateTreeViewInfo(QString& name);
    void ScanFinishOpenDefalutItem(CTreeModel* model, QTreeView* tree);
    void ItemClicked(int viewType, const QModelIndex& index);
    void CheckBoxClicked(int viewType, const QModelIndex& index);
    void ShowView(int viewType);
    void CountVisibleLines(int viewType);
    // Every row below `row` takes `state`; the current folder among them is reported.
    void SetRowsBelow(CTreeModel* model, CTreeItem* row, int state, const TREEVIEWTYPE* current, int viewType,
                      std::vector<Change>& changes);
    void SelectRow(QTreeView* tree, const QModelIndex& index);
    void ApplyRowState(CTreeModel* model, CTreeItem* row, int state);
    int RootFileCount(int viewType) const;

    Ui::CDirTreeView* m_ui;
    CController* m_pController = nullptr;
    bool m_bChangeReported = false;
    bool m_bOrganizing = false;
    int m_nViewType = VIEW_FILE_TYPE;
    QString m_strCurrentDirName;
    QString m_strDeepScanDirName;
    Tree m_trees[3];
};

#endif
