// Scan filing: every notification of a file scan reshapes or fills the path tree (with
// its "Lost Location" branch) and the file-type tree, keeps the counters, and at the
// end files the lost files again by their final paths and prunes empty folders.
#include "CController.h"

#include "CLogFennick.h"
#include "EngineText.h"
#include "MainWindowGlobals.h"
#include "ThreadMarks.h"

#include <QThread>

#include <atomic>

namespace {

std::atomic<int> g_refileSecondMs{1000};

// Set while this thread files a notification: a clear asked from inside a receiver of
// the scan's signals must not wait for the scan to end.
thread_local bool t_filing = false;

struct FilingScope {
    bool old;
    FilingScope() : old(t_filing) { t_filing = true; }
    ~FilingScope() { t_filing = old; }
};

QString LostLocation() { return QStringLiteral("Lost Location"); }
QString RootName() { return QStringLiteral("Root"); }

// A folder this many folders wide is searched through its name index.
constexpr int kLinearFolders = 16;

// Whether `name` is path itself or a leading part of it followed by "/", ignoring case.
bool FitsPath(const QString& name, const QString& path)
{
    if (name.size() > path.size())
        return false;
    if (name.size() < path.size() && path.at(name.size()) != QLatin1Char('/'))
        return false;
    return path.leftRef(name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

void CController::SetRefileSecondForTests(int milliseconds)
{
    g_refileSecondMs = milliseconds >= 0 ? milliseconds : 1000;
}

void CController::RefileSleep(int seconds)
{
    const int ms = g_refileSecondMs * seconds;
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void CController::FreeNodesLater(TreeChildList&& nodes)
{
    {
        std::lock_guard<std::mutex> guard(m_droppedMutex);
        m_droppedNodes.push_back(std::make_unique<TreeChildList>(std::move(nodes)));
    }
    // Queued behind whatever this thread has already sent to the GUI thread, so the
    // organizing prompt's handler runs first. Dropped with the controller, whose
    // destructor frees what is left.
    QMetaObject::invokeMethod(this, [this]() { FreeDroppedNodes(); }, Qt::QueuedConnection);
}

void CController::FreeDroppedNodes()
{
    std::vector<std::unique_ptr<TreeChildList>> dropped;
    {
        std::lock_guard<std::mutex> guard(m_droppedMutex);
        dropped.swap(m_droppedNodes);
    }
}

void CController::WaitForFileScan()
{
    if (!m_pScanDataThread || t_filing || QThread::currentThread() == m_pScanDataThread)
        return;
    if (m_pScanDataThread->isRunning()) {
        // A held scan would wait for the hold forever.
        SetStopUploadDataStatus(false);
        m_pScanDataThread->wait();
    }
    // Qt's join: what the scan thread did before it ended is seen from here on.
    MarkTakeOver(static_cast<QThread*>(m_pScanDataThread));
}

void CController::SlotScanDataCallBack(int nType, qlonglong param1, qlonglong param2, void* param3,
                                       int eRecoverySences, int eScanMode)
{
    FilingScope scope;
    if (nType == NOTIFY_SCAN_BEGIN)
        m_ullScanUnreadable = 0;
    else if (nType == NOTIFY_UNREADABLE)
        m_ullScanUnreadable += static_cast<unsigned long long>(param1);
    if (eScanMode == SCAN_MODE_DEEP) {
        DeepScanDataCallBack(nType, param1, param2, param3);
        return;
    }
    if (nType == NOTIFY_SCAN_END) {
        g_FennickLog.LogExt(QStringLiteral("ScanEnddddddddddddddddd"));
        EndScanFile(param1, eRecoverySences);
    } else {
        TreeReadWriteLock::WriteLocker lock(m_treeLock);
        switch (nType) {
        case NOTIFY_SCAN_BEGIN:
            StartScanFile(static_cast<IPartition*>(param3), eRecoverySences);
            break;
        case NOTIFY_FILE_FOUND:
            FindFile(static_cast<IFileInfo*>(param3), eRecoverySences, m_strDirName);
            break;
        case NOTIFY_PARTITION_SCAN_BEGIN:
            StartScanTrash(static_cast<IPartition*>(param3));
            break;
        default:
            break;
        }
    }
    emit SignalScanDataCallBack(nType, param1, param2, param3);
}

void CController::StartScanFile(IPartition* partition, int scene)
{
    Count(CALCULATE_RESET, FILE_COUNT_LOST, 0, 0);
    if (scene == RECOVERY_SCENE_TRASH) {
        SetFileNodeDataInfo(m_stPathRoot, RootName(), true, 0);
    } else if (partition) {
        const STPartitionInfo* info = partition->GetPartitionInfo();
        const bool system = info && info->bSystemVolume != 0;
        SetFileNodeDataInfo(m_stPathRoot, GetDirName(info), true, 0, system, nullptr, nullptr);
        TREEVIEWTYPE lost;
        SetFileNodeDataInfo(lost, LostLocation(), true, 0, system, &m_stPathRoot, nullptr);
        m_stPathRoot.listChild.append(lost);
    }
    Count(CALCULATE_RESET, FILE_COUNT_SCAN, 0, 0);
    InitFileViewFileInfo(m_stFileTypeRoot, 6);
}

QString CController::GetDirName(const STPartitionInfo* info, bool)
{
    if (!info)
        return m_strDirName = QString();
    // The engine's paths are UTF-8 and begin with this name, so it is decoded alike.
    QString name = QStringLiteral("%1").arg(QString::fromUtf8(enginetext::Field(info->szVolumeLabel)));
    if (name.isEmpty())
        name = QString::fromUtf8(enginetext::Field(info->szMountPath));
    m_strDirName = name;
    return name;
}

void CController::StartScanTrash(IPartition* partition)
{
    const STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
    if (!info)
        return;
    const bool system = info->bSystemVolume != 0;
    TREEVIEWTYPE volume;
    SetFileNodeDataInfo(volume, GetDirName(info), true, 0, system, &m_stPathRoot, nullptr);
    TREEVIEWTYPE* stored = m_stPathRoot.listChild.append(volume);
    if (m_stPathRoot.listChild.size() == 1) {
        TREEVIEWTYPE lost;
        SetFileNodeDataInfo(lost, LostLocation(), true, 0, system, stored, nullptr);
        stored->listChild.append(lost);
    }
}

void CController::FindFile(IFileInfo* file, int scene, const QString& volumeName)
{
    if (!file)
        return;
    const QString path = enginetext::Utf8(file->GetPathA());
    QString folder = path;
    if (!volumeName.isEmpty())
        folder.remove(volumeName);
    if (folder.startsWith(QLatin1String("/.spotlight-v100"), Qt::CaseInsensitive) ||
        folder.startsWith(QLatin1String("/.fseventsd"), Qt::CaseInsensitive))
        return;
    AddNodeByFileSuffixName(m_stFileTypeRoot, file, false);
    FileIntoPathTree(file, path, scene, true);
}

TREEVIEWTYPE* CController::LostNode(int scene)
{
    // An empty or pruned tree is normal here: no first child, no lost node.
    TREEVIEWTYPE* node = m_stPathRoot.listChild.value(0);
    if (scene == RECOVERY_SCENE_TRASH && node)
        node = node->listChild.value(0);
    return node;
}

void CController::InsertFileDataInfo(IFileInfo* file, int scene, bool remember)
{
    if (file)
        FileIntoPathTree(file, enginetext::Utf8(file->GetPathA()), scene, remember);
}

void CController::FileIntoPathTree(IFileInfo* file, const QString& path, int scene, bool remember)
{
    if (!path.startsWith(LostLocation())) {
        FileBelow(&m_stPathRoot, file, path, false);
        return;
    }
    TREEVIEWTYPE* lost = LostNode(scene);
    if (!lost)
        return;   // nowhere to file it, so it is neither listed nor counted
    if (remember) {
        MRT::CAutoLock lock(m_Mutex);
        m_ScanDataInfo.AddLostFileInfo(file);
    }
    FileBelow(lost, file, path, true);
}

void CController::InsertChildFileNodeDataInfo(TREEVIEWTYPE* node, IFileInfo* file, bool lost)
{
    if (file)
        FileBelow(node, file, enginetext::Utf8(file->GetPathA()), lost);
}

void CController::FileBelow(TREEVIEWTYPE* node, IFileInfo* file, const QString& path, bool lost)
{
    if (!node || !file || path.isEmpty())
        return;
    if (!lost && path == QLatin1String("/")) {
        AddNodeFile(node, file);
        return;
    }
    const bool isFolderRecord = file->IsDir();
    // One step per path level, without recursion: a path thousands of levels deep files
    // on any thread's stack.
    for (;;) {
        const QString& name = node->strName;
        if (path.compare(name, Qt::CaseInsensitive) == 0) {
            if (isFolderRecord)
                return;   // a folder record makes no node of its own
            if (lost)
                Count(CALCULATE_ADD, FILE_COUNT_LOST, file->GetSize(), 0);
            AddNodeFile(node, file);
            return;
        }
        const int start = (lost || name != RootName()) ? name.size() + 1 : 0;
        const int slash = start <= path.size() ? path.indexOf(QLatin1Char('/'), start) : -1;
        const int cut = slash > 0 ? slash : path.size();

        TREEVIEWTYPE* next = nullptr;
        TreeChildList& children = node->listChild;
        if (children.folderCount() < kLinearFolders) {
            for (int i = 0; i < children.folderCount() && !next; ++i) {
                if (FitsPath(children[i].strName, path))
                    next = &children[i];
            }
        } else {
            // The folder that fits is the whole path or the part up to the cut: every
            // folder below this node was named that way.
            next = children.findFolder(path);
            if (!next && cut < path.size())
                next = children.findFolder(QStringView(path).left(cut));
        }
        if (!next) {
            TREEVIEWTYPE folder;
            SetFileNodeDataInfo(folder, path.left(cut), true, 0, false, node, nullptr);
            next = children.append(folder);   // after the folders, before the files
        }
        node = next;
    }
}

void CController::AddNodeFile(TREEVIEWTYPE* node, IFileInfo* file)
{
    if (!node || !file)
        return;
    TREEVIEWTYPE child;
    child.bIsDir = file->IsDir();
    child.pParent = node;
    child.pFileInfo = file;
    Count(CALCULATE_ADD, FILE_COUNT_SCAN, file->GetSize(), 1);
    AddToAncestors(node, 1);
    node->listChild.append(child);
}

void CController::EndScanFile(qlonglong result, int scene)
{
    bool anyLost = false;
    {
        MRT::CAutoLock lock(m_Mutex);
        anyLost = !m_ScanDataInfo.m_listLostFile.isEmpty();
    }
    if ((result == 0 || result == 2) && anyLost) {
        emit SignalOrganizeCatalogPromptDialog();
        {
            TreeReadWriteLock::WriteLocker lock(m_treeLock);
            TREEVIEWTYPE* base = scene == RECOVERY_SCENE_TRASH ? m_stPathRoot.listChild.value(0) : &m_stPathRoot;
            TREEVIEWTYPE* lostNode = base ? base->listChild.value(0) : nullptr;
            MRT::CAutoLock guard(m_Mutex);
            // What was counted for the lost branch is taken out: folder records are in
            // the list but were never counted. The lost bytes start again from 0 and
            // count what lands under "Lost Location" once more.
            const int64_t counted = lostNode && lostNode->strName == LostLocation()
                                        ? lostNode->nFileCount
                                        : m_ScanDataInfo.m_listLostFile.size();
            m_ScanDataInfo.CalculateData(CALCULATE_SUBTRACT, FILE_COUNT_SCAN, m_ScanDataInfo.m_nLostFileSize,
                                         counted);
            m_ScanDataInfo.m_nLostFileSize = 0;
        }
        RefileSleep(3);
        {
            TreeReadWriteLock::WriteLocker lock(m_treeLock);
            TREEVIEWTYPE* base = scene == RECOVERY_SCENE_TRASH ? m_stPathRoot.listChild.value(0) : &m_stPathRoot;
            if (base && !base->listChild.isEmpty()) {
                MRT::CAutoLock guard(gOrganizeDirMutex);
                TREEVIEWTYPE& lostNode = base->listChild.first();
                if (lostNode.strName == LostLocation()) {
                    // Unhooked now, freed only after the GUI thread has had the prompt.
                    FreeNodesLater(std::move(lostNode.listChild));
                    AddToAncestors(&lostNode, -lostNode.nFileCount);
                }
            }
        }
        RefileSleep(1);
        OrganizeCatalog(scene);
        RefileSleep(2);
    }
    TreeReadWriteLock::WriteLocker lock(m_treeLock);
    RemoveTreeViewEmptyDir();
    RemoveFileViewEmptyDir(&m_stFileTypeRoot);
}

void CController::OrganizeCatalog(int scene)
{
    TreeReadWriteLock::WriteLocker lock(m_treeLock);
    QList<IFileInfo*> lost;
    {
        MRT::CAutoLock guard(m_Mutex);
        lost = m_ScanDataInfo.m_listLostFile;
    }
    for (IFileInfo* file : lost)
        InsertFileDataInfo(file, scene, false);
}

void CController::RemoveTreeViewEmptyDir()
{
    TREEVIEWTYPE* node = &m_stPathRoot;
    if (m_stPathRoot.strName == RootName())
        node = m_stPathRoot.listChild.value(0);
    RemoveFileViewEmptyDir(node);
}
