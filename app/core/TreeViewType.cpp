#include "TreeViewType.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace {

// A node with this many folders finds them through the name index.
constexpr size_t kIndexFrom = 16;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;   // the sanitizer watches every node on its own
#else
constexpr bool kPooled = true;
#endif

// Fixed-size slots carved from large blocks, with a free list of returned slots.
class NodePool {
public:
    void* Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_free) {
            Slot* slot = m_free;
            m_free = slot->next;
            return slot;
        }
        if (m_cursor == m_end) {
            // Large pages where the system offers them: a big scan touches a lot of
            // fresh memory, and one fault per small page costs more than the filing.
            char* block = MapAlignedBlock();
            m_cursor = block;
            m_end = m_cursor + kBlockBytes / kSlot * kSlot;
        }
        void* slot = m_cursor;
        m_cursor += kSlot;
        return slot;
    }
    void Give(void* node)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Slot* slot = static_cast<Slot*>(node);
        slot->next = m_free;
        m_free = slot;
    }

private:
    // kBlockBytes of fresh memory aligned to kBlockBytes, so that it can be one large page.
    static char* MapAlignedBlock()
    {
        const size_t span = 2 * kBlockBytes;
        void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        char* start = static_cast<char*>(mapped);
        const uintptr_t address = reinterpret_cast<uintptr_t>(start);
        char* aligned = start + ((kBlockBytes - address % kBlockBytes) % kBlockBytes);
        if (aligned > start)
            munmap(start, static_cast<size_t>(aligned - start));
        const size_t tail = static_cast<size_t>(start + span - (aligned + kBlockBytes));
        if (tail > 0)
            munmap(aligned + kBlockBytes, tail);
        madvise(aligned, kBlockBytes, MADV_HUGEPAGE);
        return aligned;
    }

    struct Slot {
        Slot* next;
    };
    static constexpr size_t kSlot = (sizeof(TREEVIEWTYPE) + alignof(TREEVIEWTYPE) - 1) / alignof(TREEVIEWTYPE) *
                                    alignof(TREEVIEWTYPE);
    static constexpr size_t kBlockBytes = 2u << 20;

    std::mutex m_lock;
    Slot* m_free = nullptr;
    char* m_cursor = nullptr;
    char* m_end = nullptr;
};

// Never destroyed: trees held by static objects are freed after every other static.
NodePool& Pool()
{
    static NodePool* pool = new NodePool;
    return *pool;
}

}  // namespace

void* TREEVIEWTYPE::operator new(size_t size)
{
    if (!kPooled || size != sizeof(TREEVIEWTYPE))
        return ::operator new(size);
    return Pool().Take();
}

void TREEVIEWTYPE::operator delete(void* node, size_t size) noexcept
{
    if (!node)
        return;
    if (!kPooled || size != sizeof(TREEVIEWTYPE)) {
        ::operator delete(node);
        return;
    }
    Pool().Give(node);
}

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
        if (data.index && !findFolder(stored->strName))   // an earlier namesake comes first
            data.index->insert(FoldedHash(stored->strName), stored);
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

uint TreeChildList::FoldedHash(QStringView text)
{
    uint hash = 0;
    const QChar* p = text.data();
    const QChar* end = p + text.size();
    while (p < end) {
        uint code = p->unicode();
        if (QChar::isHighSurrogate(code) && p + 1 < end && p[1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(p[0], p[1]);
            ++p;
        }
        ++p;
        hash = hash * 31 + QChar::toCaseFolded(code);
    }
    return hash;
}

TREEVIEWTYPE* TreeChildList::findFolder(QStringView name) const
{
    if (!d)
        return nullptr;
    if (d->folders.size() < kIndexFrom) {
        for (const auto& folder : d->folders) {
            if (QStringView(folder->strName).compare(name, Qt::CaseInsensitive) == 0)
                return folder.get();
        }
        return nullptr;
    }
    if (!d->index) {
        auto index = std::make_unique<QMultiHash<uint, TREEVIEWTYPE*>>();
        index->reserve(static_cast<int>(d->folders.size()));
        for (const auto& folder : d->folders) {
            const uint hash = FoldedHash(folder->strName);
            bool namesake = false;
            for (auto it = index->constFind(hash); it != index->cend() && it.key() == hash && !namesake; ++it)
                namesake = QStringView(it.value()->strName).compare(folder->strName, Qt::CaseInsensitive) == 0;
            if (!namesake)
                index->insert(hash, folder.get());
        }
        d->index = std::move(index);
    }
    const uint hash = FoldedHash(name);
    for (auto it = d->index->constFind(hash); it != d->index->cend() && it.key() == hash; ++it) {
        if (QStringView(it.value()->strName).compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return nullptr;
}
