// The folder tree of the chooser: the desktop, the documents folder, the Trash and
// "My Computer" with one row per mounted writable volume, filled on demand one level
// ahead of what the view shows and pruned again on collapse.
#ifndef FENNICK_WIDGETS_CDIRMODEL_H
#define FENNICK_WIDGETS_CDIRMODEL_H

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

enum IconIndex : int32_t {
    IconDesktop = 0,
    IconDocument = 1,
    IconTrash = 2,
    IconComputer = 3,
    IconDisk = 4,
    IconFolder = 5,
    IconFile = 6,
};

// Image paths of the tree's icons below the image root, by IconIndex.
extern const QString srcIcon[7];

class CDirNode {
public:
    CDirNode() = default;
    CDirNode(QFileInfo info, IconIndex icon, CDirNode* parent);
    ~CDirNode();
    CDirNode(const CDirNode&) = delete;
    CDirNode& operator=(const CDirNode&) = delete;

    static QIcon IconByIndex(IconIndex index);

    void AppendChild(CDirNode* child);
    CDirNode* Child(int row) const;
    int ChildIndex(CDirNode* child) const;
    int ChildCount() const { return m_listChild.size(); }
    void RemoveAt(int row);
    void RemoveAll();

    QFileInfo m_fileInfo;
    QIcon m_icon;
    QString m_strName;
    CDirNode* m_pParent = nullptr;
    QList<CDirNode*> m_listChild;
};

// The name of a volume row: the root path without its slashes in front of the display
// name (or "Local Disk" for an unnamed volume), the file-system type and the free and
// total sizes.
QString VolumeRowName(const QStorageInfo& volume);
// The mounted volumes the tree lists: valid, ready, writable folders that are not a
// kernel or memory file system.
QList<QStorageInfo> ListedVolumes();

class CDirModel : public QAbstractItemModel {
public:
    explicit CDirModel(QObject* parent = nullptr);
    ~CDirModel() override;

    void Parse();
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    CDirNode* nodeFromIndex(const QModelIndex& index) const;
    QModelIndex IndexOfDesktop() const;
    QModelIndex IndexOfComputer() const;

    void LoadChild(const QModelIndex& index, const QStringList& filter);
    void LoadGrandChild(const QModelIndex& index);
    void ClearGrandChild(const QModelIndex& index);
    void RemoveAllChild(const QModelIndex& index);
    void ReloadComputer();
    void AppendStorage(const QModelIndex& index);
    void SetFilterList(QStringList& list);

private:
    QModelIndex IndexOfNode(CDirNode* node) const;

    QStringList m_listFilter;
    CDirNode* m_pRoot = nullptr;
};

class CDirDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CDirDelegate(QObject* parent = nullptr);
    ~CDirDelegate() override = default;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The top of the same tree without an item model, with the volumes filled at once.
class CDirParser {
public:
    CDirParser();
    ~CDirParser();
    CDirParser(const CDirParser&) = delete;
    CDirParser& operator=(const CDirParser&) = delete;

    void Parse();
    void AppendStorage(CDirNode* node) const;
    void ReloadComputer();
    CDirNode* Root() const { return m_pRoot; }

private:
    CDirNode* m_pRoot;
};

#endif
