/*
 * Loads the engine library, takes its disk manager from the entry function, and reads disk and
 * partition lists through that manager. Disk lists, file scans, lost-partition searches and image
 * openings all hang on the manager, so Init has to succeed before the rest is of use. Each worker
 * thread is created and connected at its first start, then reused, and a new start is refused
 * while it runs. Lost-partition and image results come back through slots that update the found
 * partitions, the current disk and the pending flags before they emit the finish signal. File-scan
 * notifications are handled on the notifying thread instead, which is why the trees and the
 * counters have locks.
 */
#include "CController.h"

#include "EngineText.h"
#include "EngineWords.h"
#include "ExecutablePath.h"
#include "FennickDebug.h"
#include "MainWindowGlobals.h"
#include "ScanEndText.h"

#include "Disks.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QStorageInfo>

#include <cstring>

// The local static is built once, on the first call, even when several threads make that call
// together, and the caller never owns the pointer.
CController* CController::GetInitance()
{
    static CController instance;
    return &instance;
}

CController::CController() { InitData(); }

CController::~CController()
{
    // The program's controller lives until the process ends and keeps its threads; a
    // controller made for a while (tests) frees those that have finished.
    for (QThread* thread : std::initializer_list<QThread*>{m_pScanDataThread, m_pScanLostPartitionThread,
                                                           m_pScanVirDiskThread}) {
        // Qt aborts the process when a QThread is destroyed while running, so a busy thread is
        // left behind on purpose.
        if (thread && !thread->isRunning())
            delete thread;
    }
}

// Only fit for construction: it drops the thread pointers without deleting the threads. The
// pending flags and unreadable-sector sums are not touched here, as their in-class initializers
// set them.
void CController::InitData()
{
    m_pDiskManager = nullptr;
    m_pCurrentDisk = nullptr;
    m_pScanDataThread = nullptr;
    m_pScanLostPartitionThread = nullptr;
    m_pScanVirDiskThread = nullptr;
    m_mapDiskPartitions.clear();
    m_vecFoundPartitions.clear();
    m_strDirName = QString();
}

QString CController::EngineLibraryPath() const
{
    QString folder = m_strEngineFolder;
    // Without a folder set, the library is sought relative to the executable and not to the
    // working directory, which can differ from launch to launch.
    if (folder.isEmpty())
        folder = QString::fromStdString(platform::app::ExecutableFolder()) + QStringLiteral("/../Frameworks");
    return QFileInfo(folder + QStringLiteral("/Tarnwell.dylib")).absoluteFilePath();
}

bool CController::Init()
{
    // Always by absolute path: a bare name would let the loader search elsewhere.
    QLibrary library(EngineLibraryPath());
    // Kept mapped until the process ends, even through Qt's clean-up at exit: the engine's
    // threads and thread-local counts may still be about then.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        qCWarning(fennickDebug) << "Engine not loaded:" << library.errorString();
        return false;
    }
    auto entry = reinterpret_cast<PFN_InitTarnwell>(library.resolve("InitTarnwell"));
    // The name is looked up as plain text, so a library that loads but does not export exactly
    // this symbol fails here and leaves the manager null.
    if (!entry) {
        qCWarning(fennickDebug) << "Engine has no entry function:" << library.fileName();
        return false;
    }
    // The engine hands its manager back through the pointer's address. Success is judged by that
    // pointer alone.
    entry(&m_pDiskManager);
    // The library stays loaded for the life of the process.
    return m_pDiskManager != nullptr;
}

QString CController::GetScanEndNote() const
{
    return ScanEndText::UnreadableSectors(m_ullScanUnreadable);
}

bool CController::LoadDisk() { return GetDiskInforData(false, true, false); }

// Only USB disks keep their partitions in this list. The whole map is replaced, so entries of
// other disks from an earlier load disappear from it.
bool CController::LoadExternalDevice() { return GetDiskInforData(true, false, true); }

// Differs from LoadExternalDevice in the filter alone: here partitions of disks of every type are
// listed. Found partitions are kept in both.
bool CController::RefreshExternalDevice() { return GetDiskInforData(true, false, false); }

bool CController::GetDiskInforData(bool refresh, bool clearFound, bool externalOnly)
{
    const DiskLists lists = ReadDiskLists(m_pDiskManager, refresh, externalOnly);
    // A failed look returns before anything is replaced, so the screens keep the previous map and
    // the found partitions.
    if (!lists.ok)
        return false;
    SetDiskLists(lists);
    if (clearFound)
        m_vecFoundPartitions.clear();
    return true;
}

CController::DiskLists CController::ReadDiskLists(IDiskManager* manager, bool refresh, bool externalOnly)
{
    DiskLists lists;
    if (!manager)
        return lists;
    // The engine's refresh and the device nodes below come from one look at the disks.
    platform::OneDiskLook look;
    // Both calls report success as 0. Any other result leaves the lists empty with ok false.
    const int result = refresh ? manager->RefreshDisk() : manager->LoadDisk();
    if (result != 0)
        return lists;
    // Set before the disks are counted, so a look that finds no disk is still a success with empty
    // lists.
    lists.ok = true;
    const int disks = manager->GetDiskCount();
    for (int i = 0; i < disks; ++i) {
        IDisk* disk = manager->GetDisk(i);
        if (!disk)
            continue;
        // Stored before the filters below, so the disk and its node are known even when its
        // partitions are not listed. With externalOnly, an internal disk with 3 partitions appears
        // in disks and nodes but has no key in partitions.
        lists.disks.append(disk);
        lists.nodes.insert(disk, GetDeviceNodeForDisk(disk));
        const int partitions = disk->GetPartitionCount();
        if (partitions <= 0)
            continue;
        if (externalOnly) {
            IDiskInfo* info = disk->GetDiskInfo();
            // A disk without information counts as DISK_TYPE_NONE and so fails the USB test.
            const ENDiskType type = info ? info->GetDiskType() : DISK_TYPE_NONE;
            if (type != DISK_TYPE_USB_FIXED && type != DISK_TYPE_USB_REMOVABLE)
                continue;
        }
        QList<IPartition*> kept;
        for (int j = 0; j < partitions; ++j) {
            IPartition* partition = disk->GetPartition(j);
            const STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
            if (!info || info->eType == 219 || info->bEFI != 0)
                continue;
            kept.append(partition);
        }
        // Inserted even when everything was filtered out: a disk with just an EFI partition gets a
        // key with an empty list, while a disk with no partitions gets no key.
        lists.partitions.insert(disk, kept);
    }
    return lists;
}

// Asks the engine for no new look. The partitions come from the controller's map, the disks from
// the manager's present list, and nodes stays empty, so a caller that needs device nodes must use
// ReadDiskLists.
CController::DiskLists CController::CurrentDiskLists() const
{
    DiskLists lists;
    lists.ok = true;
    lists.partitions = m_mapDiskPartitions;
    if (m_pDiskManager) {
        const int disks = m_pDiskManager->GetDiskCount();
        for (int i = 0; i < disks; ++i)
            lists.disks.append(m_pDiskManager->GetDisk(i));
    }
    return lists;
}

namespace {

// Results with which the engine gives up on a disk it cannot open or read. Anything
// else (a missing or broken partition table included) still leaves a list to show.
bool IsSearchFailure(qlonglong result)
{
    return result == TW_ERR_NO_CALLBACK || result == TW_ERR_DEVICE_NOT_OPEN || result == TW_ERR_DISK_READ ||
           result == TW_ERR_RAW_DEVICE_OPEN;
}

}  // namespace

// The return value speaks of the disk refresh only. It can be true although no search was started,
// because there were no disks or because one was still running; the pending and failed flags tell
// about the search.
bool CController::LoadLostPartitionDisk(bool all)
{
    const bool result = GetDiskInforData(true, true, false);
    if (!all)
        m_bLostSearchFailed = true;   // until a search is under way
    if (!m_pDiskManager || m_pDiskManager->GetDiskCount() <= 0)
        return result;
    // Connecting belongs to creation. Done at every start, it would deliver each notification once
    // more per earlier search.
    if (!m_pScanLostPartitionThread) {
        m_pScanLostPartitionThread = new CScanLostPartitionThread(m_pDiskManager);
        connect(m_pScanLostPartitionThread, &CScanLostPartitionThread::SignalNotify, this,
                &CController::SlotScanLostPartitionCallBack);
        connect(m_pScanLostPartitionThread, &CScanLostPartitionThread::SignalSearchReturned, this,
                &CController::SlotLostPartitionSearchReturned);
    }
    if (m_pScanLostPartitionThread->isRunning()) {
        qCDebug(fennickDebug) << "Lost-partition search still running; the new one is refused";
        return result;
    }
    m_pScanLostPartitionThread->InitData(all);
    m_pScanLostPartitionThread->SetDisk(m_pCurrentDisk);
    // The flags are set before the thread starts, so even an end reported at once finds them in
    // place. A full search leaves the failed flag as the last quick one set it.
    m_bLostSearchPending = true;
    if (!all)
        m_bLostSearchFailed = false;
    m_pScanLostPartitionThread->start(QThread::InheritPriority);
    return result;
}

void CController::SlotScanLostPartitionCallBack(int nType, qlonglong param1, qlonglong param2, void* param3)
{
    if (nType == NOTIFY_SCAN_BEGIN)
        m_ullLostUnreadable = 0;
    else if (nType == NOTIFY_UNREADABLE)
        m_ullLostUnreadable += static_cast<unsigned long long>(param1);
    // The partition is stored before the signal goes out, so a receiver already finds it in
    // m_vecFoundPartitions.
    if (nType == NOTIFY_PARTITION_FOUND && param3) {
        m_vecFoundPartitions.append(static_cast<IPartition*>(param3));
        emit SiganlScanLostDataCallBack(nType, param1, param2, param3);
        return;
    }
    // Cleared before any signal is emitted, so a receiver that asks whether work is pending gets
    // the new answer.
    if (nType == NOTIFY_SCAN_END)
        m_bLostSearchPending = false;
    // A quick search's end becomes the finish signal, with the failed flag settled first. A full
    // search's end falls through and is forwarded like its other notifications.
    if (nType == NOTIFY_SCAN_END && m_pScanLostPartitionThread && !m_pScanLostPartitionThread->IsAllScan()) {
        m_bLostSearchFailed = IsSearchFailure(param1);
        emit SignalScanLostPartitionFinish();
        return;
    }
    emit SiganlScanLostDataCallBack(nType, param1, param2, param3);
}

// Makes up for an engine call that returns without reporting its end, which would leave the
// pending flag set and its waiters stuck. The run number sorts out late deliveries: a return from
// run 4 that arrives when the thread is at run 5 is dropped.
void CController::SlotLostPartitionSearchReturned(int run, int result)
{
    // The engine reported the end itself, or this is an earlier search's return.
    if (!m_bLostSearchPending || !m_pScanLostPartitionThread || run != m_pScanLostPartitionThread->GetRunNumber())
        return;
    qCDebug(fennickDebug) << "Lost-partition search returned without an end report:" << result;
    // Reported as the engine would have: whoever waits for the end is told, with the result.
    SlotScanLostPartitionCallBack(NOTIFY_SCAN_END, result, 0, nullptr);
}

bool CController::ScanVirDiskThread(const QString& path)
{
    if (!m_pScanVirDiskThread) {
        m_pScanVirDiskThread = new CScanVirDiskThread(m_pDiskManager);
        connect(m_pScanVirDiskThread, &CScanVirDiskThread::SignalNotify, this, &CController::SlotScanVirDiskCallBack);
        connect(m_pScanVirDiskThread, &CScanVirDiskThread::SignalScanVirDiskFinished, this,
                &CController::SlotScanVirDiskFinished);
    }
    // Refused before the pending flag is touched, so the flag goes on describing the opening
    // already under way. True means only that the thread was started; the resulting disk is known
    // in SlotScanVirDiskFinished.
    if (m_pScanVirDiskThread->isRunning()) {
        qCDebug(fennickDebug) << "Disk image still opening; the new one is refused";
        return false;
    }
    m_bImageOpeningPending = true;
    m_pScanVirDiskThread->InitData();
    m_pScanVirDiskThread->SetScanPath(path);
    m_pScanVirDiskThread->start(QThread::InheritPriority);
    return true;
}

// Other notifications are ignored here, the end included, since the thread's own finished signal
// marks it.
void CController::SlotScanVirDiskCallBack(int nType, qlonglong, qlonglong, void* param3)
{
    if (nType == NOTIFY_PARTITION_FOUND && param3)
        m_vecFoundPartitions.append(static_cast<IPartition*>(param3));
}

void CController::SlotScanVirDiskFinished()
{
    // The image's disk becomes the current disk before the finish signal, so receivers can read it
    // with GetDisk. The signal is the one a quick lost-partition search ends with.
    m_pCurrentDisk = m_pScanVirDiskThread ? m_pScanVirDiskThread->GetDisk() : nullptr;
    m_bImageOpeningPending = false;
    emit SignalScanLostPartitionFinish();
}

bool CController::ScanDataThread(int eRecoverySences, IPartition* partition, bool option1, bool option2,
                                 bool option3, int eScanMode)
{
    if (!m_pScanDataThread) {
        // The direct connection runs the slot on the notifying thread, so a file is filed before
        // the emit returns and no backlog of file pointers builds up in the GUI thread's queue. In
        // return, that slot must take the tree lock and must not touch widgets.
        m_pScanDataThread = new CScanDataThread(m_pDiskManager);
        connect(m_pScanDataThread, &CScanDataThread::SignalNotify, this, &CController::SlotScanDataCallBack,
                Qt::DirectConnection);
    }
    if (m_pScanDataThread->isRunning()) {
        qCDebug(fennickDebug) << "File scan still running; the new one is refused";
        return false;
    }
    m_pScanDataThread->InitScanData(eRecoverySences, eScanMode, partition, option1, option2, option3);
    // With no partition given, the scan is handed the current disk, so SetDisk or an image opening
    // must have set it beforehand.
    if (!partition)
        m_pScanDataThread->SetDisk(m_pCurrentDisk);
    m_pScanDataThread->start(QThread::InheritPriority);
    return true;
}

bool CController::ScanTrashDataThread(int eRecoverySences, bool option1, bool option2, bool option3, bool option4,
                                      int eScanMode)
{
    // The trash scan shares its thread with the file scan. Whichever runs first creates it, and
    // each is refused while the other runs.
    if (!m_pScanDataThread) {
        m_pScanDataThread = new CScanDataThread(m_pDiskManager);
        connect(m_pScanDataThread, &CScanDataThread::SignalNotify, this, &CController::SlotScanDataCallBack,
                Qt::DirectConnection);
    }
    if (m_pScanDataThread->isRunning()) {
        qCDebug(fennickDebug) << "File scan still running; the trash scan is refused";
        return false;
    }
    m_pScanDataThread->InitScanRecycleBinData(eRecoverySences, eScanMode, option1, option2, option3, option4);
    m_pScanDataThread->start(QThread::InheritPriority);
    return true;
}

// A thread exists only after its first start, so a pause for work never started does nothing, and
// neither does an unknown type.
void CController::ScanDataPause(int type, bool pause)
{
    switch (type) {
    case SCAN_DATA_FILE:
        if (m_pScanDataThread)
            m_pScanDataThread->SetPauseScanStatus(pause);
        break;
    case SCAN_DATA_LOST_PARTITION:
        if (m_pScanLostPartitionThread)
            m_pScanLostPartitionThread->SetPauseScanStatus(pause);
        break;
    case SCAN_DATA_VIR_DISK:
        if (m_pScanVirDiskThread)
            m_pScanVirDiskThread->SetPauseScanStatus(pause);
        break;
    default:
        break;
    }
}

// Passes the request on without waiting here for the thread to end. A caller that needs the end
// must listen for the signals.
void CController::ScanDataStop(int type)
{
    switch (type) {
    case SCAN_DATA_FILE:
        if (m_pScanDataThread)
            m_pScanDataThread->SetStopScanStatus();
        break;
    case SCAN_DATA_LOST_PARTITION:
        if (m_pScanLostPartitionThread)
            m_pScanLostPartitionThread->SetStopScanStatus();
        break;
    case SCAN_DATA_VIR_DISK:
        if (m_pScanVirDiskThread)
            m_pScanVirDiskThread->SetStopScanStatus();
        break;
    default:
        break;
    }
}

void CController::SetStopUploadDataStatus(bool hold)
{
    if (!m_pScanDataThread)
        return;
    if (hold) {
        // The flag comes before the lock: it turns new filings away, then the lock waits for the
        // one that had already got past it. In the other order, a new filing could pass the flag
        // and block on the held lock.
        m_pScanDataThread->SetStopUploadData(true);
        // A filing already past the flag finishes before the caller reads the trees.
        if (!m_bHoldingTrees) {
            // The read side is taken once however often the hold is set, so two holds followed by
            // one release leave the lock free.
            m_treeLock.lockForRead();
            m_bHoldingTrees = true;
        }
    } else {
        if (m_bHoldingTrees) {
            m_bHoldingTrees = false;
            m_treeLock.unlock();
        }
        m_pScanDataThread->SetStopUploadData(false);
    }
}

// The filing thread changes these counters while the GUI reads them, hence the mutex around a
// plain read.
int64_t CController::GetScanFileCount(int counter)
{
    MRT::CAutoLock lock(m_Mutex);
    return m_ScanDataInfo.GetFileCount(counter);
}

int64_t CController::GetScanFileSize(int counter)
{
    MRT::CAutoLock lock(m_Mutex);
    return m_ScanDataInfo.GetFileTotalSize(counter);
}

// Size and count are separate so that a caller can add bytes alone. A 4096-byte lost file adds
// 4096 and 0 to the lost counter, then 4096 and 1 to the scan counter. EndScanFile already holds
// the mutex and therefore calls CalculateData directly.
void CController::Count(int type, int counter, int64_t size, int64_t count)
{
    MRT::CAutoLock lock(m_Mutex);
    m_ScanDataInfo.CalculateData(type, counter, size, count);
}

// Clear the hold flag first, because its read lock would keep the write lock below waiting. The
// tree nodes are not removed here and still carry their pFileInfo pointers, which must not be
// followed afterwards.
void CController::ReleaseScanData()
{
    // The disks' release frees their found-file records: it waits for the panes that
    // read one under the tree lock, and none reads one while it runs.
    TreeReadWriteLock::WriteLocker lock(m_treeLock);
    if (m_pDiskManager) {
        const int disks = m_pDiskManager->GetDiskCount();
        for (int i = 0; i < disks; ++i) {
            if (IDisk* disk = m_pDiskManager->GetDisk(i))
                disk->Release();
        }
    }
    if (m_pCurrentDisk) {
        m_pCurrentDisk->Release();
        // A later scan without a partition has no disk until SetDisk or an image opening provides
        // one.
        m_pCurrentDisk = nullptr;
    }
}

void CController::ThreadReleaseScanData()
{
    qCDebug(fennickDebug) << "Main thread:" << QThread::currentThread();
    // Each call makes a new thread that no member keeps; it deletes itself through deleteLater
    // once finished. The connections precede the start so that a very quick release is not missed.
    auto* thread = new CThreadRelease(this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &CThreadRelease::SignalReleaseDataFinish, this, [this]() { emit SignalReleaseDataFinish(); });
    thread->start(QThread::InheritPriority);
}

qint64 CController::GetPartitionFreeSpace(const QString& path)
{
    const QStorageInfo volume(path);
    // Gives 0 for an unknown or unmounted volume, which a caller cannot tell from a full one.
    if (!volume.isValid() || !volume.isReady())
        return 0;
    return volume.bytesAvailable();
}

QString CController::GetVolumeDevIDByPath(const QString& path)
{
    if (!m_pDiskManager)
        return QString();
    // Zeroed first, so if the engine writes nothing the result is an empty name and not stray
    // bytes.
    char buffer[16] = {};
    const QByteArray utf8 = path.toUtf8();
    m_pDiskManager->GetVolumeDevId(utf8.constData(), buffer, sizeof buffer);
    // The engine may fill all 16 bytes: the name ends at the buffer's end at the latest.
    return QString::fromLatin1(enginetext::Field(buffer));
}

QString CController::GetDeviceNodeForDisk(IDisk* disk)
{
    IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
    const char* bsd = info ? info->GetDiskName() : nullptr;
    // The name must begin with "disk": "disk3" is looked up as "/dev/disk3", while a missing or
    // different name gives an empty node.
    if (bsd == nullptr || std::strncmp(bsd, "disk", 4) != 0)
        return QString();
    return QString::fromStdString(platform::DeviceNodeForPath(std::string("/dev/") + bsd));
}

QString CController::GetDiskNameForDisk(IDisk* disk)
{
    IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
    if (!info)
        return QString();
    QString name;
    // An APFS disk is named after its container, so "disk3" shows as "Container(disk3)" before
    // translation, and its media name is not consulted.
    if (info->GetDiskScheme() == DISK_SCHEME_APFS) {
        const char* bsd = info->GetDiskName();
        name = QObject::tr("Container(%1)").arg(QString::fromLatin1(bsd ? bsd : ""));
    } else {
        const char* media = info->GetDiskMediaName();
        name = EngineWords::Shown(QString::fromUtf8(media ? media : ""));
    }
    // The model stands in when the media name is missing or empty. If that is empty too, the
    // caller gets an empty string.
    if (name.isEmpty()) {
        const char* model = info->GetDiskModel();
        name = EngineWords::Shown(QString::fromLatin1(model ? model : ""));
    }
    return name;
}
