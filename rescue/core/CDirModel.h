// The one model over the checkable source tree: volumes as top-level rows, their
// folders listed when they are about to be shown, and ticks carried down to the loaded
// rows and up to every ancestor.
//
// The size and copy threads list folders that were never shown; they hand what they
// listed to this model on the GUI thread (HandOverChildren), which inserts it with the
// proper announcements, so the view never reads a list that another thread changes.
#ifndef WICKMERE_CDIRMODEL_H
#define WICKMERE_CDIRMODEL_H

#include <QAbstractItemModel>
#include <QList>

#include "CDirNode.h"

class CDirModel : public QAbstractItemModel {
public:
    // The single model, made on first use (on the GUI thread) as a child of the
    // application object.
    static CDirModel* GetInstence();
    // The single model if it was made, else null; never makes it.
    static CDirModel* Existing();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The node of an index; the root for an invalid index.
    CDirNode* nodeFromIndex(const QModelIndex& index) const;
    // The index of a node shown in this model (invalid for the root).
    QModelIndex indexFromNode(CDirNode* node) const;

    // One top-level row for the volume mounted at the path, shown by its volume name.
    void Parse(const QString& path);
    // The same, shown as `name`.
    void Parse(const QString& path, const QString& name);
    // Lists the node's folder once, announcing each row.
    void LoadChild(const QModelIndex& index);
    void LoadGrandChild(const QModelIndex& index);
    void ChangeChildChkState(const QModelIndex& index, Qt::CheckState state);
    void ChangeParentChkState(const QModelIndex& index);
    void SlotExpanded(const QModelIndex& index);
    void SlotCollapsed(const QModelIndex& index);

    // Children a walk listed for `node` (made on any thread, no longer touched by it):
    // inserted into the tree on the GUI thread when the node belongs to the single
    // model's tree, else appended at once. On the GUI thread, a node that has gained
    // children meanwhile keeps them and the handed ones are freed.
    static void HandOverChildren(CDirNode* node, const QList<CDirNode*>& children);
    // Whether the node is part of the single model's tree.
    static bool IsShown(const CDirNode* node);

    // Frees the tree; the next GetInstence makes a new, empty model.
    ~CDirModel() override;

private:
    explicit CDirModel(QObject* parent);
    void AdoptChildren(CDirNode* node, const QList<CDirNode*>& children);

    CDirNode* m_root;
};

#endif
