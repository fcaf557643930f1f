/*
 * Serves the node tree to the view and keeps its ticks consistent. An index carries its CDirNode
 * pointer, and the invalid index stands for the invisible root, so both convert freely. A tick set
 * through setData goes down to the loaded rows, then up, where each ancestor is recounted from its
 * children. Folders are listed one level ahead of what is shown, because a row only gets an expand
 * arrow once it has children. Listings made by other threads enter through HandOverChildren, which
 * queues them for the model's own thread.
 */
#include "CDirModel.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QMetaObject>

#include "Volumes.h"

namespace {
CDirModel* g_model = nullptr;
}

CDirModel* CDirModel::GetInstence()
{
    if (!g_model)
        g_model = new CDirModel(QCoreApplication::instance());
    return g_model;
}

CDirModel* CDirModel::Existing()
{
    return g_model;
}

CDirModel::CDirModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(new CDirNode(QFileInfo(), nullptr))
{
}

CDirModel::~CDirModel()
{
    // The application object may free the model; clearing the pointer makes Existing and IsShown
    // see null instead of a dead object.
    if (g_model == this)
        g_model = nullptr;
    delete m_root;
}

CDirNode* CDirModel::nodeFromIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_root;
    return static_cast<CDirNode*>(index.internalPointer());
}

QModelIndex CDirModel::indexFromNode(CDirNode* node) const
{
    if (!node || node == m_root || !node->m_parent)
        return QModelIndex();
    const int row = node->m_parent->ChildIndex(node);
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, node);
}

QModelIndex CDirModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    CDirNode* child = nodeFromIndex(parent)->Child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex CDirModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    CDirNode* node = nodeFromIndex(index);
    CDirNode* parentNode = node ? node->m_parent : nullptr;
    // Top-level rows hang below the invisible root, which has no index, so their parent is the
    // invalid one.
    if (!parentNode || parentNode == m_root || !parentNode->m_parent)
        return QModelIndex();
    return createIndex(parentNode->m_parent->ChildIndex(parentNode), 0, parentNode);
}

int CDirModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return nodeFromIndex(parent)->m_children.size();
}

int CDirModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CDirModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    CDirNode* node = nodeFromIndex(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return node->m_displayName;
    case Qt::DecorationRole:
        // The icon is kept in the node, so later repaints don't ask the provider again.
        if (node->m_icon.isNull()) {
            static QFileIconProvider provider;
            node->m_icon = provider.icon(node->m_fileInfo);
        }
        return node->m_icon;
    case Qt::CheckStateRole:
        return node->m_checkState;
    default:
        return QVariant();
    }
}

bool CDirModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0) {
        CDirNode* node = nodeFromIndex(index);
        const int state = value.toInt();
        // The node's own state must be set before ChangeParentChkState, which counts it among its
        // siblings.
        node->m_checkState = state;
        ChangeChildChkState(index, static_cast<Qt::CheckState>(state));
        ChangeParentChkState(index);
        emit dataChanged(index, index);
    }
    return QAbstractItemModel::setData(index, value, role);
}

void CDirModel::ChangeChildChkState(const QModelIndex& index, Qt::CheckState state)
{
    // A partial state doesn't say which children are ticked, so it is never pushed down and their
    // own ticks survive.
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    CDirNode* node = nodeFromIndex(index);
    for (int row = 0; row < node->m_children.size(); ++row) {
        CDirNode* child = node->m_children.at(row);
        child->m_checkState = state;
        const QModelIndex childIndex = createIndex(row, 0, child);
        if (!child->m_children.isEmpty())
            ChangeChildChkState(childIndex, state);
        emit dataChanged(childIndex, childIndex);
    }
}

void CDirModel::ChangeParentChkState(const QModelIndex& index)
{
    const QModelIndex parentIndex = index.isValid() ? parent(index) : QModelIndex();
    CDirNode* parentNode = nodeFromIndex(parentIndex);
    int unchecked = 0;
    int checked = 0;
    for (const CDirNode* child : parentNode->m_children) {
        if (child->m_checkState == Qt::Unchecked)
            ++unchecked;
        else if (child->m_checkState == Qt::Checked)
            ++checked;
    }
    // A partly ticked child counts in neither total and so makes its parent partial: with one
    // ticked, one clear and one partial child, both totals are 1 against a count of 3.
    const int count = parentNode->m_children.size();
    if (count == 0 || unchecked == count)
        parentNode->m_checkState = Qt::Unchecked;
    else if (checked == count)
        parentNode->m_checkState = Qt::Checked;
    else
        parentNode->m_checkState = Qt::PartiallyChecked;
    // The recursion ends at the root, which gets a state too but has no index to announce.
    if (parentIndex.isValid()) {
        ChangeParentChkState(parentIndex);
        emit dataChanged(parentIndex, parentIndex);
    }
}

void CDirModel::Parse(const QString& path)
{
    Parse(path, QString::fromStdString(platform::VolumeDisplayName(path.toStdString())));
}

void CDirModel::Parse(const QString& path, const QString& name)
{
    auto* node = new CDirNode(QFileInfo(path), m_root);
    // Name and device are set before the row is announced, since the view may ask for its data as
    // soon as it is inserted.
    node->InitTopLevel(name, true);
    const int row = m_root->m_children.size();
    beginInsertRows(QModelIndex(), row, row);
    m_root->AppendChild(node);
    endInsertRows();
}

void CDirModel::LoadChild(const QModelIndex& index)
{
    CDirNode* node = nodeFromIndex(index);
    // Loaded children mark a folder as listed; an empty one has no such mark and is read again on
    // each call. The root's rows come from Parse, not from a listing.
    if (!node || !node->m_children.isEmpty() || node == m_root)
        return;
    const QList<CDirNode*> children = node->ListChildren();
    for (CDirNode* child : children) {
        const int row = node->m_children.size();
        beginInsertRows(index, row, row);
        node->AppendChild(child);
        endInsertRows();
    }
}

void CDirModel::LoadGrandChild(const QModelIndex& index)
{
    // For the root this returns at once, and the loop then lists each volume. For an expanded
    // folder it usually finds the rows already there and lists the folders among them.
    LoadChild(index);
    const int rows = rowCount(index);
    for (int row = 0; row < rows; ++row)
        LoadChild(this->index(row, 0, index));
}

void CDirModel::SlotExpanded(const QModelIndex& index)
{
    LoadGrandChild(index);
    // Brings the loaded rows below in line with a ticked or clear folder; a partly ticked one is
    // left as it is.
    ChangeChildChkState(index, static_cast<Qt::CheckState>(nodeFromIndex(index)->m_checkState));
}

void CDirModel::SlotCollapsed(const QModelIndex&)
{
}

bool CDirModel::IsShown(const CDirNode* node)
{
    if (!g_model || !node)
        return false;
    while (node->m_parent)
        node = node->m_parent;
    return node == g_model->m_root;
}

void CDirModel::HandOverChildren(CDirNode* node, const QList<CDirNode*>& children)
{
    if (!node)
        return;
    // A detached tree has no view reading it, so the calling thread may append directly.
    if (!IsShown(node)) {
        for (CDirNode* child : children)
            node->AppendChild(child);
        return;
    }
    CDirModel* model = g_model;
    // The call is queued even from the GUI thread, so on return the node's m_children doesn't hold
    // these nodes yet.
    QMetaObject::invokeMethod(model, [model, node, children]() { model->AdoptChildren(node, children); },
                              Qt::QueuedConnection);
}

void CDirModel::AdoptChildren(CDirNode* node, const QList<CDirNode*>& children)
{
    if (children.isEmpty())
        return;
    // Tested here and not when the call is queued, because the user may expand the folder in
    // between.
    if (!node->m_children.isEmpty()) {
        qDeleteAll(children);
        return;
    }
    const QModelIndex index = indexFromNode(node);
    // Five children are announced as rows 0 to 4; an empty list would give an end of -1, hence the
    // early return above.
    beginInsertRows(index, 0, children.size() - 1);
    for (CDirNode* child : children)
        node->AppendChild(child);
    endInsertRows();
}
