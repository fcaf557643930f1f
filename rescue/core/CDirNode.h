// One row of the checkable source tree: a volume, folder or file with its check state
// and its loaded children.
//
// A folder is a real folder: a symbolic link is a leaf, whatever it points to, so no
// walk ever follows one. Listing a folder leaves out what is not the user's to rescue:
// the system's own folders at the root of a volume (their exact names only) and any
// folder on which another file system is mounted (another volume, or a virtual file
// system such as the process list).
//
// Nodes may be made on the size and copy threads; the icon is therefore taken on the GUI
// thread, the first time the model is asked for it.
#ifndef WICKMERE_CDIRNODE_H
#define WICKMERE_CDIRNODE_H

#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QString>

#include <sys/types.h>

class CDirNode {
public:
    // A node for the file or folder, Unchecked, not yet appended to the parent.
    CDirNode(const QFileInfo& info, CDirNode* parent);
    ~CDirNode();
    CDirNode(const CDirNode&) = delete;
    CDirNode& operator=(const CDirNode&) = delete;

    // Sets the child's parent and appends it.
    void AppendChild(CDirNode* child);
    // The child at that position, or null.
    CDirNode* Child(int index) const;
    // The child's position, or -1.
    int ChildIndex(const CDirNode* child) const;
    // The node's own loader: lists the folder and appends the entries, each Checked when
    // this node is Checked. Only for a node without children that no other thread reads.
    void LoadChild();

    // The folder's entries as new nodes (parent set, not appended, state from this
    // node), folders first, then files, each group by name ignoring case. Reads only
    // this node, so a walk may list a shown folder and hand the result over.
    QList<CDirNode*> ListChildren() const;

    // Makes this node a top-level row shown and copied as `name`: notes the file system
    // it lies on, and whether it is the root of a volume (always, with `volume` true;
    // otherwise when a file system is mounted on it).
    void InitTopLevel(const QString& name, bool volume);   // the name is made one safe component

    // Appends a Checked top-level row for the file or folder at `path`, shown and copied
    // as `name` (see InitTopLevel); returns it.
    CDirNode* AppendCheckedTopLevel(const QString& path, const QString& name, bool volume);

    // Whether this node is a top-level row (a volume or a source given by name).
    bool IsTopLevel() const;
    // The path below a destination folder that this node is copied to: the top-level
    // row's display name, then the names of the folders down to this node.
    QString TargetRelativePath() const;
    // Whether the node is a symbolic link (copied as a link, never followed).
    bool IsLink() const { return m_isLink; }

    QFileInfo m_fileInfo;
    QIcon m_icon;                 // taken on the GUI thread when first shown
    int m_checkState = 0;         // Qt::CheckState
    bool m_isDir = false;         // a real folder (not a link to one)
    QString m_displayName;
    CDirNode* m_parent = nullptr;
    QList<CDirNode*> m_children;

    // For a top-level row: the file system it lies on, and whether it is the root of a
    // volume (whose system folders are left out).
    dev_t m_device = 0;
    bool m_volumeRoot = false;

private:
    bool m_isLink = false;
    int m_row = -1;   // position among the parent's children, as appended (checked before use)
    const CDirNode* TopLevel() const;
};

#endif
