/*
 * Shows a result tree's folders that hold files as rows for a Qt view, each with a check state, a
 * file count and its node. A refresh enters through insertRows, matches the top node to a top row,
 * then walks its folders, adding missing rows and updating changed counts. Each row item keeps its
 * children in order and also keyed by node, which is how the walk finds existing rows. The model
 * owns the row items and only points to the nodes, so these must outlive any refresh that reads
 * them.
 */
#include "CTreeModel.h"

#include <vector>

namespace {

const QString kLostLocation = QStringLiteral("Lost Location");

}

CTreeItem::CTreeItem(const STDirTreeItem& data, CTreeItem* parent)
    : m_nCheckState(data.nCheckState), m_nFileCount(data.nFileCount), m_pNode(data.pNode), m_pParent(parent)
{
    // The name is copied here, so later lookups by name do not read the node.
    if (m_pNode)
        m_strName = m_pNode->strName;
}

CTreeItem::~CTreeItem()
{
    // Descendants are deleted from a list of pending items instead of by nested destructors. Each
    // item hands over its children before it is deleted, so its own destructor finds none, and a
    // very deep folder tree cannot exhaust the stack.
    std::vector<CTreeItem*> pending(m_children.begin(), m_children.end());
    m_children.clear();
    m_byNode.clear();
    while (!pending.empty()) {
        CTreeItem* item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->m_children.begin(), item->m_children.end());
        item->m_children.clear();
        delete item;
    }
}

void CTreeItem::appendChild(CTreeItem* child)
{
    child->m_pParent = this;
    // The row is the child count before the append: with three children present, the new one gets
    // row 3.
    child->m_nRow = m_children.size();
    m_children.append(child);
    if (child->m_pNode)
        m_byNode.insert(child->m_pNode, child);
}

void CTreeItem::InsertChild(int position, CTreeItem* child)
{
    position = qBound(0, position, m_children.size());
    child->m_pParent = this;
    m_children.insert(position, child);
    if (child->m_pNode)
        m_byNode.insert(child->m_pNode, child);
    // Items from the insertion point on have moved down by one, so their stored rows are
    // rewritten; row() relies on them instead of searching the parent.
    Renumber(position);
}

CTreeItem* CTreeItem::child(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

QVariant CTreeItem::data(int column) const
{
    switch (column) {
    case CTreeModel::COLUMN_CHECK: return m_nCheckState;
    case CTreeModel::COLUMN_COUNT: return m_nFileCount;
    // The pointer travels as an integer in the variant; setData turns it back the same way.
    case CTreeModel::COLUMN_NODE: return static_cast<qulonglong>(reinterpret_cast<quintptr>(m_pNode));
    default: return QVariant();
    }
}

void CTreeItem::setData(int column, const QVariant& value)
{
    switch (column) {
    case CTreeModel::COLUMN_CHECK: m_nCheckState = value.toInt(); break;
    case CTreeModel::COLUMN_COUNT: m_nFileCount = value.toInt(); break;
    case CTreeModel::COLUMN_NODE:
        m_pNode = reinterpret_cast<TREEVIEWTYPE*>(static_cast<quintptr>(value.toULongLong()));
        m_strName = m_pNode ? m_pNode->strName : QString();
        break;
    default: break;
    }
}

int CTreeItem::row() const
{
    return m_pParent ? m_nRow : 0;
}

// Only detaches the child; the caller still owns it and must delete it. A position out of range
// changes nothing.
void CTreeItem::removeItem(int position)
{
    if (position < 0 || position >= m_children.size())
        return;
    CTreeItem* child = m_children.at(position);
    // The key is dropped only if it leads to this very child, as a later sibling with the same
    // node may have replaced the entry.
    if (child->m_pNode && m_byNode.value(child->m_pNode, nullptr) == child)
        m_byNode.remove(child->m_pNode);
    m_children.removeAt(position);
    Renumber(position);
}

void CTreeItem::Renumber(int from)
{
    for (int i = from; i < m_children.size(); ++i)
        m_children.at(i)->m_nRow = i;
}

// The root item is never a row itself: it is the parent of the top rows and supplies the header
// values. The top node gets its visible row at the first insertRows.
CTreeModel::CTreeModel(const TREEVIEWTYPE* root, QObject* parent)
    : QAbstractItemModel(parent),
      m_pRootItem(new CTreeItem(STDirTreeItem{0, root ? root->nFileCount : 0, const_cast<TREEVIEWTYPE*>(root)},
                                nullptr)),
      m_pTopNode(const_cast<TREEVIEWTYPE*>(root))
{
}

CTreeModel::~CTreeModel()
{
    delete m_pRootItem;
}

// A null node fails the test too, which lets callers pass on list values unchecked.
bool CTreeModel::Qualifies(const TREEVIEWTYPE* node)
{
    return node && node->bIsDir && !node->IsFileNode() && node->nFileCount != 0;
}

QModelIndex CTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const CTreeItem* parentItem = parent.isValid() ? itemFromIndex(parent) : m_pRootItem;
    CTreeItem* item = parentItem ? parentItem->child(row) : nullptr;
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex CTreeModel::parent(const QModelIndex& index) const
{
    const CTreeItem* item = itemFromIndex(index);
    // Top rows report no parent, because the root item has no index of its own.
    if (!item || !item->parentItem() || item->parentItem() == m_pRootItem)
        return QModelIndex();
    return IndexOfItem(item->parentItem());
}

int CTreeModel::rowCount(const QModelIndex& parent) const
{
    // Following Qt's convention, only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const CTreeItem* item = parent.isValid() ? itemFromIndex(parent) : m_pRootItem;
    return item ? item->childCount() : 0;
}

int CTreeModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant CTreeModel::data(const QModelIndex& index, int role) const
{
    const CTreeItem* item = itemFromIndex(index);
    if (!item || role != Qt::DisplayRole)
        return QVariant();
    return item->data(index.column());
}

bool CTreeModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    CTreeItem* item = itemFromIndex(index);
    if (!item)
        return false;
    item->setData(index.column(), value);
    emit dataChanged(index, index, {});
    return true;
}

QVariant CTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_pRootItem->data(section);
    return QVariant();
}

Qt::ItemFlags CTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

CTreeItem* CTreeModel::itemFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<CTreeItem*>(index.internalPointer());
}

QModelIndex CTreeModel::IndexOfItem(const CTreeItem* item, int column) const
{
    if (!item || item == m_pRootItem)
        return QModelIndex();
    return createIndex(item->row(), column, const_cast<CTreeItem*>(item));
}

// Works as a refresh: the arguments are ignored and the rows come from the top node. The row
// signals go out while the lock is held. Returns true even when nothing was added.
bool CTreeModel::insertRows(int, int, const QModelIndex&)
{
    MRT::CAutoLock lock(m_lock);
    addSubItemData(m_pTopNode, nullptr);
    return true;
}

// Empties the whole model, whatever range is asked for.
bool CTreeModel::removeRows(int, int, const QModelIndex&)
{
    ReleaseModelData(m_pRootItem);
    return true;
}

void CTreeModel::ReleaseModelData(CTreeItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    beginRemoveRows(IndexOfItem(item), 0, item->childCount() - 1);
    // Going from the last row to the first leaves nothing behind the removed item to renumber. One
    // signal pair covers the whole range, for example 0 to 2 for three children.
    for (int i = item->childCount() - 1; i >= 0; --i) {
        CTreeItem* child = item->child(i);
        item->removeItem(i);
        delete child;
    }
    endRemoveRows();
}

void CTreeModel::ClearLostLocationItem()
{
    MRT::CAutoLock lock(m_lock);
    CTreeItem* top = m_pRootItem->child(0);
    if (!top)
        return;
    for (int i = 0; i < top->childCount(); ++i) {
        CTreeItem* row = top->child(i);
        if (row->Name() != kLostLocation)
            continue;
        beginRemoveRows(IndexOfItem(top), i, i);
        top->removeItem(i);
        delete row;
        endRemoveRows();
        // Only the first match is removed; the loop must end here, since the rows after it have
        // shifted.
        return;
    }
}

// Counts the rows at all depths below the item, without the item itself; null counts the whole
// model.
int CTreeModel::PrintModelData(CTreeItem* item) const
{
    int rows = 0;
    std::vector<const CTreeItem*> pending{item ? item : m_pRootItem};
    while (!pending.empty()) {
        const CTreeItem* at = pending.back();
        pending.pop_back();
        rows += at->childCount();
        for (int i = 0; i < at->childCount(); ++i)
            pending.push_back(at->child(i));
    }
    return rows;
}

CTreeItem* CTreeModel::AppendRow(TREEVIEWTYPE* node, CTreeItem* parent)
{
    const int position = parent->childCount();
    // The range must be announced before the child is attached, and the new row is always the
    // last, so existing rows keep their positions.
    beginInsertRows(IndexOfItem(parent), position, position);
    auto* item = new CTreeItem(STDirTreeItem{node->nCheckState, node->nFileCount, node}, parent);
    parent->appendChild(item);
    ++m_nDirCount;
    endInsertRows();
    return item;
}

void CTreeModel::SetRowCount(CTreeItem* item, int count)
{
    // An unchanged count sends no signal, so a refresh does not repaint rows that stay the same.
    if (item->FileCount() == count)
        return;
    item->setData(COLUMN_COUNT, count);
    // Column 0 shows the count too.
    emit dataChanged(IndexOfItem(item, COLUMN_CHECK), IndexOfItem(item, COLUMN_COUNT), {});
}

// Does nothing when an item is passed or the node does not qualify. Otherwise the node becomes the
// first top row, refreshes the top row it already has, or is added as a further one; only that
// last case stops at the first child that does not qualify.
void CTreeModel::addSubItemData(TREEVIEWTYPE* node, CTreeItem* item)
{
    if (!Qualifies(node) || item)
        return;
    if (m_pRootItem->childCount() == 0) {
        WalkChildren(node, AppendRow(node, m_pRootItem), false);
        return;
    }
    for (int i = 0; i < m_pRootItem->childCount(); ++i) {
        CTreeItem* top = m_pRootItem->child(i);
        if (top->Node() == node) {
            SetRowCount(top, node->nFileCount);
            WalkChildren(node, top, false);
            return;
        }
    }
    WalkChildren(node, AppendRow(node, m_pRootItem), true);
}

void CTreeModel::WalkChildren(TREEVIEWTYPE* node, CTreeItem* row, bool stopAtEmpty)
{
    for (int i = 0; i < node->listChild.size(); ++i) {
        TREEVIEWTYPE* child = node->listChild.value(i);
        if (Qualifies(child))
            addSecondLevelItemData(child, row);
        else if (stopAtEmpty)
            break;
    }
}

void CTreeModel::addSecondLevelItemData(TREEVIEWTYPE* node, CTreeItem* parent)
{
    WalkFolder(node, parent, 0);
}

void CTreeModel::recursiveSubItemData(TREEVIEWTYPE* node, CTreeItem* parent, int start)
{
    WalkFolder(node, parent, start);
}

void CTreeModel::WalkFolder(TREEVIEWTYPE* node, CTreeItem* parent, int start)
{
    struct Step {
        TREEVIEWTYPE* node;
        CTreeItem* parent;
        int start;
    };
    // An explicit stack replaces recursion, so the depth of the folders is not limited by the call
    // stack.
    std::vector<Step> pending{{node, parent, start}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        // Looked up by its node, so that a folder never gets a second row (and a refresh
        // meeting many new sibling folders does not search the rows for each).
        CTreeItem* row = step.parent->ChildOfNode(step.node);
        if (row) {
            // An equal count ends the walk at this folder: nothing below it is visited. With 12
            // files before and 12 now, its subfolders keep their rows as they are.
            if (row->FileCount() == step.node->nFileCount)
                continue;
            SetRowCount(row, step.node->nFileCount);
        } else {
            row = AppendRow(step.node, step.parent);
        }
        // The node's folders up to the first one without files, taken in order.
        int end = 0;
        // With child counts 4, 2, 0 and 7, end becomes 2: the folder with 7 files is not reached
        // while the empty one stands before it.
        while (end < step.node->listChild.size() && Qualifies(step.node->listChild.value(end)))
            ++end;
        // Pushed in reverse because the last one pushed is taken first: folders 0, 1, 2 are then
        // handled in that order, each with its whole subtree before the next, and new rows follow
        // the node's order.
        for (int i = end - 1; i >= 0; --i)
            pending.push_back({step.node->listChild.value(i), row, i});
    }
}
