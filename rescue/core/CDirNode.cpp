/*
 * Reads the file system one folder at a time and turns its entries into nodes that own their
 * children. A top-level row must pass through InitTopLevel before it is listed, because
 * ListChildren compares the device of each subfolder, at any depth, with the one noted there.
 * Ticks are inherited at listing time, and target paths are built by climbing the parent chain.
 */
#include "CDirNode.h"

#include <QDir>
#include <QFile>
#include <qnamespace.h>

#include <sys/stat.h>

#include "Volumes.h"

namespace {

// The system's own folders at the root of a volume: device and kernel trees, run-time
// state and the folder other volumes are mounted in. Only these exact names; "home" and
// any name that merely starts like one of them are the user's.
bool IsSystemFolderName(const QString& name)
{
    static const char* const kNames[] = {"dev", "proc", "sys", "run", "Volumes"};
    for (const char* system : kNames) {
        if (name == QLatin1String(system))
            return true;
    }
    return false;
}

}  // namespace

CDirNode::CDirNode(const QFileInfo& info, CDirNode* parent)
    : m_fileInfo(info), m_displayName(info.fileName()), m_parent(parent)
{
    // QFileInfo::isDir follows links, so a link to a folder has to be ruled out separately.
    m_isLink = info.isSymLink();
    m_isDir = info.isDir() && !m_isLink;
    if (parent == nullptr && info.filePath().isEmpty())
        m_isDir = true;   // the invisible root
}

CDirNode::~CDirNode()
{
    // Frees the whole subtree. Nodes from ListChildren that were not appended belong to whoever
    // holds the list.
    qDeleteAll(m_children);
}

void CDirNode::AppendChild(CDirNode* child)
{
    if (!child)
        return;
    child->m_parent = this;
    // Taken before the append, so the first child gets 0; ChildIndex uses it to avoid a search.
    child->m_row = m_children.size();
    m_children.append(child);
}

CDirNode* CDirNode::Child(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

int CDirNode::ChildIndex(const CDirNode* child) const
{
    // The views ask for every row's position; a folder may hold many thousands.
    if (child && child->m_row >= 0 && child->m_row < m_children.size() && m_children.at(child->m_row) == child)
        return child->m_row;
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i) == child)
            return i;
    }
    return -1;
}

void CDirNode::InitTopLevel(const QString& name, bool volume)
{
    // The path's last component is the fallback name; "/" has none, so "_" stands in.
    const std::string fallback = m_fileInfo.fileName().isEmpty() ? std::string("_") : m_fileInfo.fileName().toStdString();
    m_displayName = QString::fromStdString(platform::SafeVolumeName(name.toStdString(), platform::SafeVolumeName(fallback, "_")));
    const QByteArray path = QFile::encodeName(m_fileInfo.absoluteFilePath());
    struct stat st;
    const bool known = lstat(path.constData(), &st) == 0;
    if (known)
        m_device = st.st_dev;
    struct stat above;
    const QByteArray parentPath = QFile::encodeName(m_fileInfo.absolutePath());
    // A folder whose device differs from its parent's is a mount point. "/" needs its own test
    // because it is its own parent and the devices match.
    m_volumeRoot = volume || m_fileInfo.absoluteFilePath() == QLatin1String("/")
        || (known && m_isDir && lstat(parentPath.constData(), &above) == 0 && above.st_dev != st.st_dev);
}

bool CDirNode::IsTopLevel() const
{
    return m_parent != nullptr && m_parent->m_parent == nullptr;
}

const CDirNode* CDirNode::TopLevel() const
{
    const CDirNode* node = this;
    while (node->m_parent && node->m_parent->m_parent)
        node = node->m_parent;
    return node->m_parent ? node : nullptr;
}

QString CDirNode::TargetRelativePath() const
{
    if (!m_parent)
        return QString();
    if (IsTopLevel())
        return m_displayName;
    // A volume shown as "USB" with a file Docs/a.txt gives "USB/Docs/a.txt", whatever folder the
    // volume is mounted on.
    return m_parent->TargetRelativePath() + QLatin1Char('/') + m_fileInfo.fileName();
}

QList<CDirNode*> CDirNode::ListChildren() const
{
    QList<CDirNode*> children;
    if (!m_isDir || !m_parent)
        return children;
    const CDirNode* top = TopLevel();
    // Only the volume's own top row qualifies, so a user's folder named "dev" deeper down is still
    // listed.
    const bool atVolumeRoot = top == this && m_volumeRoot;
    // Hidden brings in dot files; System brings in broken links and special files, which would
    // otherwise be missing without notice.
    const QFileInfoList entries = QDir(m_fileInfo.absoluteFilePath())
        .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::DirsFirst | QDir::IgnoreCase);
    // A partly ticked folder passes on Unchecked, so newly listed entries don't join the selection
    // unasked.
    const int state = m_checkState == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    for (const QFileInfo& entry : entries) {
        if (atVolumeRoot && IsSystemFolderName(entry.fileName()))
            continue;
        if (entry.isDir() && !entry.isSymLink() && top) {
            // Another file system mounted here is not part of this volume.
            struct stat st;
            // A folder that can't be examined is left out as well.
            if (lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &st) != 0 || st.st_dev != top->m_device)
                continue;
        }
        auto* child = new CDirNode(entry, const_cast<CDirNode*>(this));
        child->m_checkState = state;
        children.append(child);
    }
    return children;
}

void CDirNode::LoadChild()
{
    const QList<CDirNode*> children = ListChildren();
    for (CDirNode* child : children)
        AppendChild(child);
}

CDirNode* CDirNode::AppendCheckedTopLevel(const QString& path, const QString& name, bool volume)
{
    auto* node = new CDirNode(QFileInfo(path), this);
    // Set before any listing, since ListChildren copies this state to the entries.
    node->m_checkState = Qt::Checked;
    node->InitTopLevel(name, volume);
    AppendChild(node);
    return node;
}
