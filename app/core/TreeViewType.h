// The node of every result tree: the path tree, the file-type tree and the deep-scan
// tree. A node is a folder (root, category, suffix folder, page, folder of a volume) or
// one found file, which points to the engine's record of it.
#ifndef FENNICK_APP_TREEVIEWTYPE_H
#define FENNICK_APP_TREEVIEWTYPE_H

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

class IFileInfo;
struct TREEVIEWTYPE;

// The children of a node, in order: folders first, in the order they were added, then
// file nodes (nodes with a file record) in arrival order. Every child lives in its own
// allocation owned by the list, so adding or removing other children never moves a
// node, and removing a child frees its whole subtree. The list keeps folders and file
// nodes apart internally, so a folder goes in front of the files without shifting
// them, and, once a node has many folders, an index by case-folded name finds a folder
// without walking its siblings.
class TreeChildList {
public:
    TreeChildList() = default;
    ~TreeChildList();
    TreeChildList(const TreeChildList&) = delete;
    TreeChildList& operator=(const TreeChildList&) = delete;
    TreeChildList(TreeChildList&& other) noexcept = default;
    TreeChildList& operator=(TreeChildList&& other) noexcept;

    int size() const;
    int count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    int folderCount() const { return d ? static_cast<int>(d->folders.size()) : 0; }
    int fileCount() const { return d ? static_cast<int>(d->files.size()) : 0; }

    TREEVIEWTYPE& operator[](int i) { return *Get(i); }
    const TREEVIEWTYPE& operator[](int i) const { return *Get(i); }
    const TREEVIEWTYPE& at(int i) const { return *Get(i); }
    TREEVIEWTYPE& first() { return *Get(0); }
    TREEVIEWTYPE& last() { return *Get(size() - 1); }
    // Null past the end.
    TREEVIEWTYPE* value(int i) const { return i >= 0 && i < size() ? Get(i) : nullptr; }

    // Stores a copy of the node (which has no children yet) after the other folders,
    // or, for a file node, after the other files; returns the stored copy.
    TREEVIEWTYPE* append(const TREEVIEWTYPE& node);
    // Stores a copy of a folder node in front of every other child.
    TREEVIEWTYPE* prependFolder(const TREEVIEWTYPE& node);
    // Takes a node that already has its place in another tree (a file node moved into a
    // page); its address stays the same.
    TREEVIEWTYPE* adopt(std::unique_ptr<TREEVIEWTYPE> node);
    // Gives up the file nodes, in order.
    std::vector<std::unique_ptr<TREEVIEWTYPE>> takeFiles();

    // Removes and frees the child at i with its subtree.
    void removeAt(int i);
    // Removes and frees every child for which remove(child) is true; returns how many.
    template <class Predicate>
    int removeIf(Predicate remove);
    void clear();

    // The first folder (in order) whose name equals `name` ignoring case; null when
    // there is none.
    TREEVIEWTYPE* findFolder(QStringView name) const;

    // A hash of the text that ignores case, as QString::compare with
    // Qt::CaseInsensitive does.
    static uint FoldedHash(QStringView text);

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TREEVIEWTYPE;
        using difference_type = std::ptrdiff_t;
        using pointer = const TREEVIEWTYPE*;
        using reference = const TREEVIEWTYPE&;
        const_iterator(const TreeChildList* list, int i) : m_list(list), m_i(i) {}
        reference operator*() const { return (*m_list)[m_i]; }
        pointer operator->() const { return &(*m_list)[m_i]; }
        const_iterator& operator++() { ++m_i; return *this; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const TreeChildList* m_list;
        int m_i;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    struct Impl {
        std::vector<std::unique_ptr<TREEVIEWTYPE>> folders;
        std::vector<std::unique_ptr<TREEVIEWTYPE>> files;
        // Folders by the case-blind hash of their names; built once the node has enough
        // folders to make walking them slow, and dropped when a folder goes.
        mutable std::unique_ptr<QMultiHash<uint, TREEVIEWTYPE*>> index;
    };
    TREEVIEWTYPE* Get(int i) const;
    Impl& Data();
    void DropIndex() { if (d) d->index.reset(); }
    static void FreeAll(std::vector<std::unique_ptr<TREEVIEWTYPE>>& nodes);

    std::unique_ptr<Impl> d;
};

struct TREEVIEWTYPE {
    bool bIsDir = false;          // folders; on a path-tree file node, the record's own flag
    bool bSystemVolume = false;   // the volume holds the running system
    bool bListMark = false;       // check mark of the list and search views
    int32_t nCheckState = 0;      // 0 unchecked, 1 partly checked, 2 checked
    int32_t nFileCount = 0;       // file nodes filed below this node
    IFileInfo* pFileInfo = nullptr;  // the engine's record of a file node; not owned
    TREEVIEWTYPE* pParent = nullptr;
    QString strName;              // folders carry their full name or path; files are unnamed
    TreeChildList listChild;

    TREEVIEWTYPE() = default;
    // A copy takes every field but the children: only nodes without children are ever
    // copied into a tree.
    TREEVIEWTYPE(const TREEVIEWTYPE& other);
    TREEVIEWTYPE& operator=(const TREEVIEWTYPE& other);

    // A node with a file record is a file node, whatever its folder flag says.
    bool IsFileNode() const { return pFileInfo != nullptr; }

    // Nodes of the trees come from a pool: a scan makes millions of them, and taking
    // each from the heap on its own costs the filing most of its time. Memory of freed
    // nodes is kept for the next scan.
    static void* operator new(size_t size);
    static void operator delete(void* node, size_t size) noexcept;
};

// The spelling the views use in their signals.
using STFileInfo = TREEVIEWTYPE;

template <class Predicate>
int TreeChildList::removeIf(Predicate remove)
{
    if (!d)
        return 0;
    int removed = 0;
    for (auto* part : {&d->folders, &d->files}) {
        std::vector<std::unique_ptr<TREEVIEWTYPE>> gone;
        auto keep = part->begin();
        for (auto it = part->begin(); it != part->end(); ++it) {
            if (remove(static_cast<const TREEVIEWTYPE&>(**it)))
                gone.push_back(std::move(*it));
            else
                *keep++ = std::move(*it);
        }
        part->erase(keep, part->end());
        removed += static_cast<int>(gone.size());
        FreeAll(gone);
    }
    if (removed > 0)
        DropIndex();
    return removed;
}

#endif
