#include "CDirModel.h"

#include "CResourceMgr.h"
#include "FennickDebug.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QDebug>
#include <QDir>
#include <QPainter>
#include <QSet>
#include <QStandardPaths>

const QString srcIcon[7] = {
    QStringLiteral("/tree_view/Desktop_iocn.png"), QStringLiteral("/tree_view/document_icon.png"),
    QStringLiteral("/tree_view/bin_iocn.png"),     QStringLiteral("/tree_view/Desktop_iocn.png"),
    QStringLiteral("/tree_view/disk_icon.png"),    QStringLiteral("/tree_view/document_icon.png"),
    QStringLiteral("/tree_view/file_icon.png"),
};

namespace {

QString SizeText(int64_t bytes)
{
    return KpStyleSkin::FormatFileSize(bytes);
}

// Kernel and memory file systems hold nothing a user picks a folder from.
bool IsPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "proc",      "sysfs",   "devtmpfs", "devpts",      "tmpfs",    "ramfs",  "cgroup",     "cgroup2",
        "securityfs", "pstore", "debugfs",  "tracefs",     "mqueue",   "hugetlbfs", "configfs", "fusectl",
        "bpf",       "autofs",  "binfmt_misc", "efivarfs", "nsfs",     "rpc_pipefs", "selinuxfs"};
    return pseudo.contains(type);
}

// The four top-level nodes, appended to the root in their order.
void AppendTopLevel(CDirNode* root)
{
    auto* desktop = new CDirNode(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)),
                                 IconDesktop, root);
    desktop->m_strName = QObject::tr("Desktop");
    auto* documents = new CDirNode(
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)), IconDocument, root);
    documents->m_strName = QObject::tr("My Document");
    auto* trash = new CDirNode(QFileInfo(), IconTrash, root);
    trash->m_strName = QObject::tr("Trash");
    auto* computer = new CDirNode(QFileInfo(), IconComputer, root);
    computer->m_strName = QObject::tr("My Computer");
    for (CDirNode* node : {desktop, documents, trash, computer})
        root->AppendChild(node);
}

}

CDirNode::CDirNode(QFileInfo info, IconIndex icon, CDirNode* parent)
    : m_fileInfo(std::move(info)), m_icon(IconByIndex(icon)), m_pParent(parent)
{
    m_strName = m_fileInfo.fileName();
}

CDirNode::~CDirNode()
{
    RemoveAll();
}

QIcon CDirNode::IconByIndex(IconIndex index)
{
    if (index < IconDesktop || index > IconFile)
        return QIcon();
    return OwnImages::Icon(CResourceMgr::GetSkinPathEx() + srcIcon[index]);
}

void CDirNode::AppendChild(CDirNode* child)
{
    child->m_pParent = this;
    m_listChild.append(child);
}

CDirNode* CDirNode::Child(int row) const
{
    if (row < 0 || row >= m_listChild.size())
        return nullptr;
    return m_listChild.at(row);
}

int CDirNode::ChildIndex(CDirNode* child) const
{
    return m_listChild.indexOf(child);
}

void CDirNode::RemoveAt(int row)
{
    if (row < 0 || row >= m_listChild.size())
        return;
    delete m_listChild.takeAt(row);
}

void CDirNode::RemoveAll()
{
    const QList<CDirNode*> children = m_listChild;
    m_listChild.clear();
    qDeleteAll(children);
}

QString VolumeRowName(const QStorageInfo& volume)
{
    const QString size = QObject::tr("%1 free of %2")
                             .arg(SizeText(volume.bytesAvailable()))
                             .arg(SizeText(volume.bytesTotal()));
    QString prefix = volume.rootPath();
    prefix.remove(QLatin1Char('/'));
    const QString display = volume.displayName();
    const QString name = display != volume.rootPath() ? display : QObject::tr("Local Disk");
    return prefix + name + QStringLiteral("(") + QString::fromUtf8(volume.fileSystemType()) +
           QStringLiteral(" , ") + size + QStringLiteral(")");
}

QList<QStorageInfo> ListedVolumes()
{
    QList<QStorageInfo> listed;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        // Bind mounts of single files and memory file systems are no place to pick from.
        if (IsPseudoFileSystem(volume.fileSystemType()) || !QFileInfo(volume.rootPath()).isDir())
            continue;
        listed.append(volume);
    }
    return listed;
}

CDirModel::CDirModel(QObject* parent) : QAbstractItemModel(parent)
{
    Parse();
}

CDirModel::~CDirModel()
{
    if (m_pRoot == nullptr)
        return;
    beginResetModel();
    delete m_pRoot;
    m_pRoot = nullptr;
    endResetModel();
}

void CDirModel::Parse()
{
    if (m_pRoot == nullptr)
        m_pRoot = new CDirNode(QFileInfo(), IconDesktop, nullptr);
    beginInsertRows(QModelIndex(), 0, 3);
    AppendTopLevel(m_pRoot);
    endInsertRows();
}

QModelIndex CDirModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent) || m_pRoot == nullptr || row < 0 || column < 0)
        return QModelIndex();
    CDirNode* node = nodeFromIndex(parent);
    CDirNode* child = node != nullptr ? node->Child(row) : nullptr;
    if (child == nullptr)
        return QModelIndex();
    return createIndex(row, column, child);
}

QModelIndex CDirModel::parent(const QModelIndex& index) const
{
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr)
        return QModelIndex();
    return IndexOfNode(node->m_pParent);
}

// The index of a node below the root; invalid for the root itself and for null.
QModelIndex CDirModel::IndexOfNode(CDirNode* node) const
{
    if (node == nullptr || node->m_pParent == nullptr)
        return QModelIndex();
    const int row = node->m_pParent->ChildIndex(node);
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, node);
}

int CDirModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    CDirNode* node = nodeFromIndex(parent);
    return node != nullptr ? node->ChildCount() : 0;
}

int CDirModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CDirModel::data(const QModelIndex& index, int role) const
{
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr || index.column() != 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return node->m_strName;
    if (role == Qt::DecorationRole)
        return node->m_icon;
    return QVariant();
}

CDirNode* CDirModel::nodeFromIndex(const QModelIndex& index) const
{
    if (index.isValid())
        return static_cast<CDirNode*>(index.internalPointer());
    return m_pRoot;
}

QModelIndex CDirModel::IndexOfDesktop() const
{
    return index(0, 0, QModelIndex());
}

QModelIndex CDirModel::IndexOfComputer() const
{
    return index(3, 0, QModelIndex());
}

void CDirModel::LoadChild(const QModelIndex& index, const QStringList& filter)
{
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr)
        return;
    if (node->ChildCount() > 0)
        RemoveAllChild(index);
    const QString path = node->m_fileInfo.absoluteFilePath();
    if (node->m_fileInfo.filePath().isEmpty() || !node->m_fileInfo.isDir())
        return;
    QDir dir(path);
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Readable | QDir::NoSymLinks | QDir::AllDirs;
    QDir::SortFlags sort = QDir::Name | QDir::IgnoreCase;
    if (!filter.isEmpty()) {
        filters |= QDir::Files;
        sort |= QDir::DirsFirst;
    }
    QSet<QString> suffixes;
    for (const QString& suffix : filter)
        suffixes.insert(suffix.toLower());
    int row = 0;
    for (const QFileInfo& entry : dir.entryInfoList(filters, sort)) {
        IconIndex icon = IconFolder;
        if (!entry.isDir()) {
            // The text after the last dot; a name without a dot has no suffix.
            if (!suffixes.contains(entry.suffix().toLower()) || !entry.fileName().contains(QLatin1Char('.')))
                continue;
            icon = IconFile;
        }
        beginInsertRows(index, row, row);
        node->AppendChild(new CDirNode(entry, icon, node));
        endInsertRows();
        ++row;
    }
}

void CDirModel::LoadGrandChild(const QModelIndex& index)
{
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr)
        return;
    if (index.isValid() && index.row() == 3 && !index.parent().isValid())
        ReloadComputer();
    else
        LoadChild(index, m_listFilter);
    for (int row = 0; row < node->ChildCount(); ++row)
        LoadChild(this->index(row, 0, index), m_listFilter);
}

void CDirModel::ClearGrandChild(const QModelIndex& index)
{
    if (index.isValid()) {
        CDirNode* node = nodeFromIndex(index);
        for (int row = 0; node != nullptr && row < node->ChildCount(); ++row)
            RemoveAllChild(this->index(row, 0, index));
    }
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void CDirModel::RemoveAllChild(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr || node->ChildCount() == 0)
        return;
    const int count = node->ChildCount();
    beginRemoveRows(index, 0, count - 1);
    node->RemoveAll();
    endRemoveRows();
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void CDirModel::ReloadComputer()
{
    const QModelIndex computer = IndexOfComputer();
    CDirNode* node = nodeFromIndex(computer);
    if (node != nullptr && node->ChildCount() > 0)
        RemoveAllChild(computer);
    AppendStorage(computer);
}

void CDirModel::AppendStorage(const QModelIndex& index)
{
    CDirNode* node = nodeFromIndex(index);
    if (node == nullptr)
        return;
    int row = 0;
    for (const QStorageInfo& volume : ListedVolumes()) {
        auto* child = new CDirNode(QFileInfo(volume.rootPath()), IconDisk, node);
        child->m_strName = VolumeRowName(volume);
        beginInsertRows(index, row, row);
        node->AppendChild(child);
        endInsertRows();
        ++row;
    }
}

void CDirModel::SetFilterList(QStringList& list)
{
    m_listFilter = list;
    LoadChild(IndexOfDesktop(), m_listFilter);
}

CDirDelegate::CDirDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CDirDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = index.model()->data(index, Qt::DisplayRole).toString();
    const QIcon icon = qvariant_cast<QIcon>(index.model()->data(index, Qt::DecorationRole));
    const QRect rect = option.rect;
    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        QBrush brush = option.palette.brush(option.palette.currentColorGroup(), QPalette::Highlight);
        brush.setColor(QColor(QStringLiteral("#fff2e7")));
        painter->fillRect(rect, brush);
    }
    painter->drawPixmap(QRect(rect.left() + 10, rect.top() + 5, 19, 19),
                        icon.pixmap(QSize(19, 19), QIcon::Normal, QIcon::Off));
    painter->setPen(QColor(QStringLiteral("#484848")));
    painter->setFont(QFont(QStringLiteral("Segoe UI")));
    painter->drawText(rect.adjusted(38, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    if (!index.parent().isValid()) {
        painter->setPen(QPen(QColor(QStringLiteral("#E0E0E0")), 1, Qt::SolidLine));
        const int width = rect.right() - rect.left() + 1;
        const int end = rect.left() + static_cast<int>(0.85 * width);
        painter->drawLine(rect.left(), rect.bottom(), end, rect.bottom());
    }
    painter->restore();
}

QSize CDirDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (size.width() < 450)
        size.setWidth(450);
    return size;
}

CDirParser::CDirParser() : m_pRoot(new CDirNode(QFileInfo(), IconDesktop, nullptr)) {}

CDirParser::~CDirParser()
{
    delete m_pRoot;
}

void CDirParser::Parse()
{
    m_pRoot->RemoveAll();
    AppendTopLevel(m_pRoot);
    AppendStorage(m_pRoot->Child(3));
}

void CDirParser::AppendStorage(CDirNode* node) const
{
    if (node == nullptr)
        return;
    node->RemoveAll();
    for (const QStorageInfo& volume : ListedVolumes()) {
        auto* child = new CDirNode(QFileInfo(volume.rootPath()), IconDisk, node);
        child->m_strName = VolumeRowName(volume);
        node->AppendChild(child);
        qCDebug(fennickDebug) << "";
        qCDebug(fennickDebug) << "rootpath:" << volume.rootPath();
        qCDebug(fennickDebug) << "name:" << volume.name();
        qCDebug(fennickDebug) << "displayname:" << volume.displayName();
        qCDebug(fennickDebug) << "fileSystemType:" << volume.fileSystemType();
        qCDebug(fennickDebug) << "size:" << volume.bytesTotal() / 1000000 << "MB";
        qCDebug(fennickDebug) << "availableSize:" << volume.bytesAvailable() / 1000000 << "MB";
    }
}

void CDirParser::ReloadComputer()
{
    AppendStorage(m_pRoot->Child(3));
}
