#include "TreeViewType.h"

namespace {

// A node with this many folders finds them through the name index.
constexpr size_t kIndexFrom = 16;

}  // namespace

TREEVIEWTYPE::TREEVIEWTYPE(const TREEVIEWTYPE& other)
    : bIsDir(other.bIsDir),
      bSystemVolume(other.bSystemVolume),
      bListMark(other.bListMark),
      nCheckState(other.nCheckState),
      nFileCount(other.nFileCount),
      pFileInfo(other.pFileInfo),
      pParent(other.pParent),
      strName(other.strName)
{
}

TREEVIEWTYPE& TREEVIEWTYPE::operator=(const TREEVIEWTYPE& other)
{
    if (this != &other) {
        bIsDir = other.bIsDir;
        bSystemVolume = other.bSystemVolume;
        bListMark = other.bListMark;
        nCheckState = other.nCheckState;
        nFileCount = other.nFileCount;
        pFileInfo = other.pFileInfo;
        pParent = other.pParent;
        strName = other.strName;
    }
    return *this;
}

TreeChildList::~TreeChildList() { clear(); }

TreeChildList& TreeChildList::operator=(TreeChildList&& other) noexcept
{
    if (this != &other) {
        clear();
        d = std::move(other.d);
    }
    return *this;
}

int TreeChildList::size() const
{
    return d ? static_cast<int>(d->folders.size() + d->files.size()) : 0;
}

TREEVIEWTYPE* TreeChildList::Get(int i) const
{
    const size_t at = static_cast<size_t>(i);
    if (at < d->folders.size())
        return d->folders[at].get();
    return d->files[at - d->folders.size()].get();
}

TreeChildList::Impl& TreeChildList::Data()
{
    if (!d)
        d = std::make_unique<Impl>();
    return *d;
}

TREEVIEWTYPE* TreeChildList::append(const TREEVIEWTYPE& node)
{
    return adopt(std::make_unique<TREEVIEWTYPE>(node));
}

TREEVIEWTYPE* TreeChildList::adopt(std::unique_ptr<TREEVIEWTYPE> node)
{
    Impl& data = Data();
    TREEVIEWTYPE* stored = node.get();
    if (stored->IsFileNode()) {
        data.files.push_back(std::move(node));
    } else {
        data.folders.push_back(std::move(node));
        if (data.index) {
            const QString key = stored->strName.toCaseFolded();
            if (!data.index->contains(key))   // an earlier namesake comes first
                data.index->insert(key, stored);
        }
    }
    return stored;
}

TREEVIEWTYPE* TreeChildList::prependFolder(const TREEVIEWTYPE& node)
{
    Impl& data = Data();
    data.folders.insert(data.folders.begin(), std::make_unique<TREEVIEWTYPE>(node));
    // The new folder comes first, so it wins over any namesake: rebuild on demand.
    data.index.reset();
    return data.folders.front().get();
}

std::vector<std::unique_ptr<TREEVIEWTYPE>> TreeChildList::takeFiles()
{
    std::vector<std::unique_ptr<TREEVIEWTYPE>> files;
    if (d)
        files.swap(d->files);
    return files;
}

void TreeChildList::removeAt(int i)
{
    if (i < 0 || i >= size())
        return;
    std::vector<std::unique_ptr<TREEVIEWTYPE>> gone;
    const size_t at = static_cast<size_t>(i);
    if (at < d->folders.size()) {
        gone.push_back(std::move(d->folders[at]));
        d->folders.erase(d->folders.begin() + static_cast<std::ptrdiff_t>(at));
        d->index.reset();
    } else {
        const size_t f = at - d->folders.size();
        gone.push_back(std::move(d->files[f]));
        d->files.erase(d->files.begin() + static_cast<std::ptrdiff_t>(f));
    }
    FreeAll(gone);
}

void TreeChildList::clear()
{
    if (!d)
        return;
    std::unique_ptr<Impl> data = std::move(d);
    FreeAll(data->folders);
    FreeAll(data->files);
}

// Frees the nodes and everything below them without recursing, so a tree thousands of
// levels deep goes without exhausting the stack.
void TreeChildList::FreeAll(std::vector<std::unique_ptr<TREEVIEWTYPE>>& nodes)
{
    std::vector<std::unique_ptr<TREEVIEWTYPE>> work;
    work.swap(nodes);
    while (!work.empty()) {
        std::unique_ptr<TREEVIEWTYPE> node = std::move(work.back());
        work.pop_back();
        if (node->listChild.d) {
            std::unique_ptr<Impl> data = std::move(node->listChild.d);
            for (auto& child : data->folders)
                work.push_back(std::move(child));
            for (auto& child : data->files)
                work.push_back(std::move(child));
        }
    }
}

TREEVIEWTYPE* TreeChildList::findFolder(const QString& name, const QString& folded) const
{
    if (!d)
        return nullptr;
    if (d->folders.size() < kIndexFrom) {
        for (const auto& folder : d->folders) {
            if (folder->strName.compare(name, Qt::CaseInsensitive) == 0)
                return folder.get();
        }
        return nullptr;
    }
    if (!d->index) {
        d->index = std::make_unique<QHash<QString, TREEVIEWTYPE*>>();
        d->index->reserve(static_cast<int>(d->folders.size()));
        for (const auto& folder : d->folders) {
            const QString key = folder->strName.toCaseFolded();
            if (!d->index->contains(key))
                d->index->insert(key, folder.get());
        }
    }
    return d->index->value(folded, nullptr);
}
