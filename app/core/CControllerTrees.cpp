// The result trees: the shape and filling of the two category trees (file type and
// deep scan), the check states every view applies, and the clearing of the trees.
#include "CController.h"

#include "CPublicFunction.h"
#include "CSystemFileInforMgr.h"
#include "EngineText.h"


#include <QVector>

#include <algorithm>
#include <vector>

namespace {

const char* const kCategoryWords[] = {"Photo", "Video", "Audio", "Document", "Archive", "Other"};
constexpr int kOtherCategory = 5;
constexpr int kPageSize = 1000;

QString AllFiles() { return QStringLiteral("All Files"); }

// "All Files/Photo" and the others, made once.
const QString& CategoryName(int index)
{
    static const QVector<QString> names = []() {
        QVector<QString> all;
        for (const char* word : kCategoryWords)
            all << CPublicFunction::GetFileTreeDir(QLatin1String(word), AllFiles());
        return all;
    }();
    return names[index];
}

// Distinct suffixes remembered with their category; a disk full of odd names stops
// adding to the list at this size.
constexpr int kSuffixMemory = 4096;

// The text after the last "." of the name's last component; empty without one.
QString SuffixOf(const QString& fileName)
{
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return QString();
    return fileName.mid(dot + 1);
}

// The part of a folder's name after its last "/".
QStringRef LastPart(const QString& name) { return name.midRef(name.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

TREEVIEWTYPE* CController::GetRoot(int viewType)
{
    switch (viewType) {
    case VIEW_FILE_TYPE: return &m_stFileTypeRoot;
    case VIEW_PATH: return &m_stPathRoot;
    case VIEW_DEEP_SCAN: return &m_stDeepScanRoot;
    default: return nullptr;
    }
}

void CController::SetFileNodeDataInfo(TREEVIEWTYPE& node, const QString& name, bool folder, int count, bool system,
                                      TREEVIEWTYPE* parent, IFileInfo* file)
{
    node.strName = name;
    node.bIsDir = folder;
    node.nFileCount = count;
    node.bSystemVolume = system;
    node.listChild.clear();
    if (parent)
        node.pParent = parent;
    if (file)
        node.pFileInfo = file;
}

void CController::SetFileNodeDataInfo(TREEVIEWTYPE& node, const QString& name, bool folder, int count)
{
    node.strName = name;
    node.bIsDir = folder;
    node.nFileCount = count;
    node.listChild.clear();
}

void CController::InitFileViewFileInfo(TREEVIEWTYPE& root, int categories)
{
    SetFileNodeDataInfo(root, AllFiles(), true, 0);
    const int n = std::min(categories, static_cast<int>(sizeof kCategoryWords / sizeof kCategoryWords[0]));
    for (int i = 0; i < n; ++i) {
        TREEVIEWTYPE category;
        SetFileNodeDataInfo(category, CPublicFunction::GetFileTreeDir(QLatin1String(kCategoryWords[i]), AllFiles()),
                            true, 0, false, &root, nullptr);
        root.listChild.append(category);
    }
}

void CController::AddNodeByFileSuffixName(TREEVIEWTYPE& root, IFileInfo* file, bool deep)
{
    if (!file)
        return;
    const QString suffix = SuffixOf(enginetext::Utf8(file->GetFileNameA()));
    const int index = CategoryOfSuffix(suffix);
    if (index < 0 || index > kOtherCategory)
        return;
    // The category may be gone (the tree was pruned at the end of a scan, or reset with
    // fewer categories), and another may sit at its index then.
    const QString& categoryName = CategoryName(index);
    TREEVIEWTYPE* category = root.listChild.value(index);
    if (!category || category->strName != categoryName) {
        category = nullptr;
        for (int i = 0; i < root.listChild.size() && !category; ++i) {
            if (root.listChild[i].strName == categoryName)
                category = &root.listChild[i];
        }
    }
    if (!category)
        return;
    if (index == kOtherCategory) {
        if (!deep)
            InsertChildFileViewInfo(category, file);
        return;
    }
    if (deep)
        Count(CALCULATE_ADD, FILE_COUNT_DEEP_SCAN, file->GetSize(), 1);
    TREEVIEWTYPE* folder = nullptr;
    for (int i = 0; i < category->listChild.folderCount(); ++i) {
        TREEVIEWTYPE& child = category->listChild[i];
        if (LastPart(child.strName).compare(suffix, Qt::CaseInsensitive) == 0) {
            folder = &child;
            break;
        }
    }
    if (!folder) {
        TREEVIEWTYPE node;
        SetFileNodeDataInfo(node, CPublicFunction::GetFileTreeDir(suffix.toUpper(), category->strName), true, 0,
                            category->bSystemVolume, category, nullptr);
        folder = category->listChild.append(node);
    }
    InsertChildFileViewInfo(folder, file);
}

int CController::CategoryOfSuffix(const QString& suffix)
{
    auto known = m_suffixCategories.constFind(suffix);
    if (known != m_suffixCategories.cend())
        return known.value();
    const int category = CSystemFileInforMgr::GetFileTypeByFileSuffixName(suffix);
    if (m_suffixCategories.size() < kSuffixMemory)
        m_suffixCategories.insert(suffix, category);
    return category;
}

void CController::AddToAncestors(TREEVIEWTYPE* node, int n)
{
    for (; node; node = node->pParent)
        node->nFileCount += n;
}

void CController::InsertChildFileViewInfo(TREEVIEWTYPE* folder, IFileInfo* file)
{
    if (!folder || !file)
        return;
    MRT::CAutoLock lock(m_Mutex);
    TREEVIEWTYPE node;
    node.pParent = folder;
    node.pFileInfo = file;
    AddToAncestors(folder, 1);
    const int n = folder->nFileCount;
    if (n <= kPageSize) {
        folder->listChild.append(node);
        if (n == kPageSize) {
            // From its 1000th file on a folder lists pages of 1000 files.
            TREEVIEWTYPE page;
            SetFileNodeDataInfo(page, CPublicFunction::GetFileTreeDir(QStringLiteral("1 - 1000"), folder->strName),
                                true, kPageSize, folder->bSystemVolume, folder, nullptr);
            TREEVIEWTYPE* stored = folder->listChild.prependFolder(page);
            for (auto& moved : folder->listChild.takeFiles()) {
                moved->pParent = stored;
                stored->listChild.adopt(std::move(moved));
            }
        }
        return;
    }
    const int base = n / kPageSize * kPageSize;
    const int first = n % kPageSize != 0 ? base + 1 : base - kPageSize + 1;
    const int last = n % kPageSize != 0 ? base + kPageSize : base;
    TREEVIEWTYPE* page = nullptr;
    // Only the last page grows: a folder whose folders are exactly its pages so far
    // files into its last one without naming it.
    const int folders = folder->listChild.folderCount();
    if (folders == (n - 1) / kPageSize + 1 && folder->listChild[folders - 1].nFileCount < kPageSize)
        page = &folder->listChild[folders - 1];
    QString name;
    if (!page) {
        name = CPublicFunction::GetFileTreeDir(QStringLiteral("%1 - %2").arg(first).arg(last), folder->strName);
        for (int i = 0; i < folders && !page; ++i) {
            if (folder->listChild[i].strName.compare(name, Qt::CaseInsensitive) == 0)
                page = &folder->listChild[i];
        }
    }
    if (!page) {
        TREEVIEWTYPE fresh;
        SetFileNodeDataInfo(fresh, name, true, 0, folder->bSystemVolume, folder, nullptr);
        page = folder->listChild.append(fresh);
    }
    page->nFileCount += 1;
    node.pParent = page;
    page->listChild.append(node);
}

void CController::DeepScanDataCallBack(int type, qlonglong param1, qlonglong param2, void* param3)
{
    {
        TreeReadWriteLock::WriteLocker lock(m_treeLock);
        switch (type) {
        case NOTIFY_SCAN_BEGIN:
            Count(CALCULATE_RESET, FILE_COUNT_DEEP_SCAN, 0, 1);
            InitFileViewFileInfo(m_stDeepScanRoot, 5);
            break;
        case NOTIFY_FILE_FOUND:
            AddNodeByFileSuffixName(m_stDeepScanRoot, static_cast<IFileInfo*>(param3), true);
            break;
        case NOTIFY_SCAN_END:
            m_stDeepScanRoot.listChild.removeIf(
                [](const TREEVIEWTYPE& node) { return node.bIsDir && node.nFileCount == 0; });
            break;
        default:
            break;
        }
    }
    emit SignalScanDataCallBack(type, param1, param2, param3);
}

void CController::RemoveFileViewEmptyDir(TREEVIEWTYPE* node)
{
    if (node)
        node->listChild.removeIf([](const TREEVIEWTYPE& child) { return child.bIsDir && child.nFileCount == 0; });
}

void CController::FindFileInfoNode(TREEVIEWTYPE* node, Qt::CheckState state)
{
    if (!node)
        return;
    SetOriginalDataStateRecursion(node, static_cast<int>(state));
    SetOriginalDataParentNodeState(node);
}

void CController::SetOriginalDataStateRecursion(TREEVIEWTYPE* node, int state)
{
    // Iterative: a path tree may be thousands of levels deep.
    std::vector<TREEVIEWTYPE*> work;
    if (node)
        work.push_back(node);
    while (!work.empty()) {
        TREEVIEWTYPE* current = work.back();
        work.pop_back();
        current->nCheckState = state;
        for (int i = 0; i < current->listChild.size(); ++i)
            work.push_back(&current->listChild[i]);
    }
}

int CController::GetOriginalDataStateSibling(const TREEVIEWTYPE* node) const
{
    if (!node)
        return 0;
    if (node->listChild.isEmpty())
        return node->nCheckState;
    bool allUnchecked = true;
    bool allChecked = true;
    for (const TREEVIEWTYPE& child : node->listChild) {
        allUnchecked = allUnchecked && child.nCheckState == 0;
        allChecked = allChecked && child.nCheckState == 2;
        if (!allUnchecked && !allChecked)
            return 1;
    }
    return allUnchecked ? 0 : 2;
}

void CController::SetOriginalDataParentNodeState(TREEVIEWTYPE* node)
{
    for (; node; node = node->pParent) {
        if (!node->listChild.isEmpty())
            node->nCheckState = GetOriginalDataStateSibling(node);
    }
}

void CController::SetFileCount(TREEVIEWTYPE* node) { AddToAncestors(node, 1); }

void CController::ReviseFileCount(TREEVIEWTYPE* node, int n) { AddToAncestors(node, -n); }

void CController::InitFileDataInfo(TREEVIEWTYPE& root)
{
    root.strName = QString();
    root.nCheckState = 0;
    root.nFileCount = 0;
    root.pParent = nullptr;
    root.pFileInfo = nullptr;
    root.listChild.clear();
}

void CController::CleanScanData()
{
    WaitForFileScan();
    TreeReadWriteLock::WriteLocker lock(m_treeLock);
    MRT::CAutoLock guard(m_Mutex);
    InitFileDataInfo(m_stPathRoot);
    InitFileDataInfo(m_stFileTypeRoot);
}

void CController::CleanDeepScanData()
{
    WaitForFileScan();
    TreeReadWriteLock::WriteLocker lock(m_treeLock);
    MRT::CAutoLock guard(m_Mutex);
    InitFileDataInfo(m_stDeepScanRoot);
}
