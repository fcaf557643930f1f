// The item model behind each tree of the folder pane: one row per folder of a result
// tree that holds files, refreshed in place while a scan is still adding nodes. A
// refresh only appends rows and updates counts, and it walks a folder's subtree again
// only when the folder's file count changed since the last refresh; every change is
// announced to the views as it happens, so expanded rows stay expanded.
//
// The rows point into the controller's tree and never own a node. A row keeps a copy of
// its folder's name, taken when the row is made under the caller's hold on the trees,
// so painting and matching names never reads a node.
//
// Locking: whoever refreshes holds the read side of the controller's tree lock (and, for
// the path tree, gOrganizeDirMutex after it); the model's own lock comes last.
#ifndef FENNICK_RESULTPANES_CTREEMODEL_H
#define FENNICK_RESULTPANES_CTREEMODEL_H

#include "MRTAutoMutex.h"
#include "TreeViewType.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QVariant>

struct STDirTreeItem {
    int32_t nCheckState = 0;
    int32_t nFileCount = 0;
    TREEVIEWTYPE* pNode = nullptr;
};

class CTreeItem {
public:
    // Copies the check state, the file count and the node; the name is copied from the
    // node when there is one.
    CTreeItem(const STDirTreeItem& data, CTreeItem* parent);
    // Destroys every row below, without recursing over the depth of the tree.
    ~CTreeItem();
    CTreeItem(const CTreeItem&) = delete;
    CTreeItem& operator=(const CTreeItem&) = delete;

    void appendChild(CTreeItem* child);
    void InsertChild(int position, CTreeItem* child);
    CTreeItem* child(int row) const;
    int childCount() const { return m_children.size(); }
    int columnCount() const { return 3; }
    QVariant data(int column) const;
    void setData(int column, const QVariant& value);
    CTreeItem* parentItem() const { return m_pParent; }
    // The position in the parent's list; 0 without a parent.
    int row() const;
    // Takes the child out of the list without destroying it.
    void removeItem(int position);
    // The child row made for that node, or null.
    CTreeItem* ChildOfNode(const TREEVIEWTYPE* node) const { return m_byNode.value(node, nullptr); }

    int CheckState() const { return m_nCheckState; }
    int FileCount() const { return m_nFileCount; }
    TREEVIEWTYPE* Node() const { return m_pNode; }
    // The folder's full name (its path) as it was when the row was made.
    const QString& Name() const { return m_strName; }

private:
    void Renumber(int from);

    int32_t m_nCheckState;
    int32_t m_nFileCount;
    TREEVIEWTYPE* m_pNode;
    QList<CTreeItem*> m_children;
    QHash<const TREEVIEWTYPE*, CTreeItem*> m_byNode;   // the children by their nodes
    CTreeItem* m_pParent;
    QString m_strName;
    int m_nRow = 0;
};

class CTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum { COLUMN_CHECK = 0, COLUMN_COUNT = 1, COLUMN_NODE = 2 };

    CTreeModel(const TREEVIEWTYPE* root, QObject* parent = nullptr);
    ~CTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores the value whatever the role.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The refresh from the top node; the arguments are not used.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Empties the model; the arguments are not used, every row goes.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    CTreeItem* itemFromIndex(const QModelIndex& index) const;
    // The index of a row in column 0 (invalid for the invisible root).
    QModelIndex IndexOfItem(const CTreeItem* item, int column = 0) const;
    CTreeItem* GetRootItem() const { return m_pRootItem; }
    void SetTopItem(TREEVIEWTYPE* node) { m_pTopNode = node; }
    void SetScanStatus(bool scanning) { m_bScanning = scanning; }
    bool ScanStatus() const { return m_bScanning; }
    // Removes the first "Lost Location" row below the first top-level row with its rows.
    void ClearLostLocationItem();
    // Removes and destroys every row below the row.
    void ReleaseModelData(CTreeItem* item);
    int GetDirCount() const { return m_nDirCount; }
    // The number of rows below the row, all levels.
    int PrintModelData(CTreeItem* item) const;

    // Whether the node becomes a row: a folder that holds files.
    static bool Qualifies(const TREEVIEWTYPE* node);

    void addSubItemData(TREEVIEWTYPE* node, CTreeItem* item);
    void addSecondLevelItemData(TREEVIEWTYPE* node, CTreeItem* parent);
    void recursiveSubItemData(TREEVIEWTYPE* node, CTreeItem* parent, int start);

private:
    CTreeItem* AppendRow(TREEVIEWTYPE* node, CTreeItem* parent);
    void SetRowCount(CTreeItem* item, int count);
    // The walk below a folder: the row of `node` among the rows of `parent` (looked for
    // from `start`) is brought up to date, and, when its count changed, its folders in
    // order up to the first that holds no files, level by level.
    void WalkFolder(TREEVIEWTYPE* node, CTreeItem* parent, int start);
    // Walks the node's children below `row`: each qualifying child, stopping at the first
    // child that does not qualify when `stopAtEmpty`, else skipping it.
    void WalkChildren(TREEVIEWTYPE* node, CTreeItem* row, bool stopAtEmpty);

    CTreeItem* m_pRootItem;
    TREEVIEWTYPE* m_pTopNode;
    bool m_bScanning = false;
    MRT::CAutoMutex m_lock;
    int m_nDirCount = 0;
};

#endif
