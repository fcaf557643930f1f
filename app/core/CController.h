// The main program's binding of the recovery engine: loads the engine library, keeps
// its disk manager and the listed disks, runs the file scan, the lost-partition search
// and the opening of disk images on reusable worker threads, keeps the scan counters and
// owns the three result trees (by path, by file type, deep scan) that the scans fill.
//
// Locking. Filing runs on the thread that delivers the engine's notification (the
// file-scan thread, or the engine's carving thread during a deep scan, where two
// threads may notify at once); the views read the trees on the GUI thread. Every change
// to the trees happens under the write side of TreeLock(); readers take its read side
// (or set the hold flag, SetStopUploadDataStatus, which takes it for them and so
// returns only once a filing under way has finished). m_Mutex guards the counters and
// the lost list; gOrganizeDirMutex the emptying of "Lost Location". The order is
// TreeLock, then either of the two mutexes, never both mutexes at once.
#ifndef FENNICK_APP_CCONTROLLER_H
#define FENNICK_APP_CCONTROLLER_H

#include "CScanDataInfo.h"
#include "CScanThreads.h"
#include "MRTAutoMutex.h"
#include "TarnwellInterface.h"
#include "TreeReadWriteLock.h"
#include "TreeViewType.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>
#include <mutex>
#include <vector>

enum ENViewType { VIEW_FILE_TYPE = 0, VIEW_PATH = 1, VIEW_DEEP_SCAN = 2 };
enum ENScanMode { SCAN_MODE_NONE = 0, SCAN_MODE_NORMAL = 2, SCAN_MODE_DEEP = 3 };
enum ENScanDataType { SCAN_DATA_FILE = 0, SCAN_DATA_LOST_PARTITION = 1, SCAN_DATA_VIR_DISK = 2 };
// The recovery scenarios the program offers; only the trash scene changes what the
// controller does.
enum ENRecoverySences {
    RECOVERY_SCENE_DELETED_FILES = 0,
    RECOVERY_SCENE_TRASH = 1,
    RECOVERY_SCENE_FORMATTED_DISK = 2,
    RECOVERY_SCENE_LOST_PARTITION = 3,
    RECOVERY_SCENE_EXTERNAL_DEVICE = 4,
    RECOVERY_SCENE_ALL_ROUND = 5
};

class CController : public QObject {
    Q_OBJECT
public:
    // The program's one controller. Tests may build their own.
    static CController* GetInitance();
    CController();
    ~CController() override;

    // Where the engine library is looked for: the folder that holds "Tarnwell.dylib",
    // by default ../Frameworks beside the executable. Tests point it elsewhere.
    void SetEngineFolder(const QString& folder) { m_strEngineFolder = folder; }
    QString EngineLibraryPath() const;
    // The loaded engine's disk manager, null before it is loaded.
    IDiskManager* GetDiskManager() const { return m_pDiskManager; }

    // --- Engine binding and disk lists ---
    // The engine's disks as one look saw them: the listed partitions of each disk that
    // has any (type 219 and EFI system partitions left out) and every disk, for the
    // whole-disk cards. A screen that shows both fills them from one such look, so its
    // counts and its cards always agree.
    struct DiskLists {
        bool ok = false;
        QMap<IDisk*, QList<IPartition*>> partitions;
        QList<IDisk*> disks;
        // The device node of each disk, found with the look (the system's disk table is
        // read anew for each one); empty when the look did not find them.
        QHash<IDisk*, QString> nodes;
    };
    // Refreshes (or reloads) the engine's list and reads it, touching nothing of the
    // controller: it may run on a worker thread while the screens read the controller.
    static DiskLists ReadDiskLists(IDiskManager* manager, bool refresh, bool externalOnly);
    // The lists as the controller holds them now, for a screen filled on the GUI thread.
    DiskLists CurrentDiskLists() const;
    // Takes a look's partitions as the controller's map (GUI thread).
    void SetDiskLists(const DiskLists& lists) { m_mapDiskPartitions = lists.partitions; }
    bool Init();
    bool LoadDisk();
    bool LoadLostPartitionDisk(bool all);
    bool LoadExternalDevice();
    bool RefreshExternalDevice();
    bool GetDiskInforData(bool refresh, bool clearFound, bool externalOnly);
    void SetDisk(IDisk* disk) { m_pCurrentDisk = disk; }
    IDisk* GetDisk() const { return m_pCurrentDisk; }

    // --- Worker threads. A start is refused (false) while the same thread still runs ---
    bool ScanDataThread(int eRecoverySences, IPartition* partition, bool option1, bool option2, bool option3,
                        int eScanMode);
    bool ScanTrashDataThread(int eRecoverySences, bool option1, bool option2, bool option3, bool option4,
                             int eScanMode);
    bool ScanVirDiskThread(const QString& path);
    // A quick lost-partition search or an image opening has been started and its end
    // (SignalScanLostPartitionFinish) has not been emitted yet. A stop asked for when
    // nothing is pending has nothing to wait for.
    bool IsLostPartitionWorkPending() const { return m_bLostSearchPending || m_bImageOpeningPending; }
    // The last quick lost-partition search could not start, or the engine ended it
    // because the disk could not be opened or read.
    bool LostPartitionSearchFailed() const { return m_bLostSearchFailed; }
    void ScanDataPause(int type, bool pause);
    void ScanDataStop(int type);
    // The hold flag: set, it keeps filing off the trees until it is cleared, and returns
    // only once a filing that was under way has finished. Call it on the GUI thread.
    void SetStopUploadDataStatus(bool hold);
    // What the last file scan and the last lost-partition search could not read, as the
    // engine told just before their end (512-byte sectors; 0 when everything was read),
    // and the sentence a file scan's final text gains for it (empty for none).
    unsigned long long GetScanUnreadableSectors() const { return m_ullScanUnreadable; }
    unsigned long long GetLostSearchUnreadableSectors() const { return m_ullLostUnreadable; }
    QString GetScanEndNote() const;
    int64_t GetScanFileCount(int counter);
    int64_t GetScanFileSize(int counter);
    void ReleaseScanData();
    void ThreadReleaseScanData();
    qint64 GetPartitionFreeSpace(const QString& path);
    QString GetVolumeDevIDByPath(const QString& path);
    QString GetDiskNameForDisk(IDisk* disk);
    // The device node a disk is read from ("/dev/disk3" there, "/dev/loop7" here); empty
    // when the system does not know the disk.
    static QString GetDeviceNodeForDisk(IDisk* disk);

    // --- Result trees ---
    TreeReadWriteLock& TreeLock() { return m_treeLock; }
    void SetFileNodeDataInfo(TREEVIEWTYPE& node, const QString& name, bool folder, int count, bool system,
                             TREEVIEWTYPE* parent, IFileInfo* file);
    void SetFileNodeDataInfo(TREEVIEWTYPE& node, const QString& name, bool folder, int count);
    void InitFileViewFileInfo(TREEVIEWTYPE& root, int categories);
    void AddNodeByFileSuffixName(TREEVIEWTYPE& root, IFileInfo* file, bool deep);
    void InsertChildFileViewInfo(TREEVIEWTYPE* folder, IFileInfo* file);
    void DeepScanDataCallBack(int type, qlonglong param1, qlonglong param2, void* param3);
    void RemoveFileViewEmptyDir(TREEVIEWTYPE* node);
    void FindFileInfoNode(TREEVIEWTYPE* node, Qt::CheckState state);
    void SetOriginalDataStateRecursion(TREEVIEWTYPE* node, int state);
    void SetOriginalDataParentNodeState(TREEVIEWTYPE* node);
    int GetOriginalDataStateSibling(const TREEVIEWTYPE* node) const;
    void SetFileCount(TREEVIEWTYPE* node);
    void ReviseFileCount(TREEVIEWTYPE* node, int n);
    // Both wait for a file scan that is still filing to end first.
    void CleanScanData();
    void CleanDeepScanData();
    void InitFileDataInfo(TREEVIEWTYPE& root);
    TREEVIEWTYPE* GetRoot(int viewType);

    // --- Scan filing and the path tree ---
    void StartScanFile(IPartition* partition, int scene);
    void StartScanTrash(IPartition* partition);
    QString GetDirName(const STPartitionInfo* info, bool unused = false);
    void FindFile(IFileInfo* file, int scene, const QString& volumeName);
    void InsertFileDataInfo(IFileInfo* file, int scene, bool remember);
    void InsertChildFileNodeDataInfo(TREEVIEWTYPE* node, IFileInfo* file, bool lost);
    void AddNodeFile(TREEVIEWTYPE* node, IFileInfo* file);
    void EndScanFile(qlonglong result, int scene);
    void RemoveTreeViewEmptyDir();
    void OrganizeCatalog(int scene);

    // The pauses around the end-of-scan re-filing of "Lost Location" are given in
    // seconds; tests shrink the second.
    static void SetRefileSecondForTests(int milliseconds);

    // --- Data read directly by the screens ---
    MRT::CAutoMutex m_Mutex;
    IDiskManager* m_pDiskManager = nullptr;
    IDisk* m_pCurrentDisk = nullptr;
    QMap<IDisk*, QList<IPartition*>> m_mapDiskPartitions;
    TREEVIEWTYPE m_stPathRoot;
    TREEVIEWTYPE m_stFileTypeRoot;
    TREEVIEWTYPE m_stDeepScanRoot;
    QVector<IPartition*> m_vecFoundPartitions;
    CScanDataThread* m_pScanDataThread = nullptr;
    CScanLostPartitionThread* m_pScanLostPartitionThread = nullptr;
    CScanVirDiskThread* m_pScanVirDiskThread = nullptr;
    QString m_strDirName;
    CScanDataInfo m_ScanDataInfo;

signals:
    void SignalScanDataCallBack(int nType, qlonglong param1, qlonglong param2, void* param3);
    void SignalOrganizeCatalogPromptDialog();
    void SiganlScanLostDataCallBack(int nType, qlonglong param1, qlonglong param2, void* param3);
    void SignalScanLostPartitionFinish();
    void SignalReleaseDataFinish();
    void SignalScanVirDataCallBack(int nType, qlonglong param1, qlonglong param2, void* param3);

private slots:
    void SlotLostPartitionSearchReturned(int run, int result);

public slots:
    void SlotScanDataCallBack(int nType, qlonglong param1, qlonglong param2, void* param3, int eRecoverySences,
                              int eScanMode);
    void SlotScanLostPartitionCallBack(int nType, qlonglong param1, qlonglong param2, void* param3);
    void SlotScanVirDiskCallBack(int nType, qlonglong param1, qlonglong param2, void* param3);
    void SlotScanVirDiskFinished();

private:
    void InitData();
    void Count(int type, int counter, int64_t size, int64_t count);
    void AddToAncestors(TREEVIEWTYPE* node, int n);
    TREEVIEWTYPE* LostNode(int scene);
    void WaitForFileScan();
    void RefileSleep(int seconds);
    // Nodes taken out of the path tree while the panes may still hold them: they are
    // freed on the GUI thread once everything queued there before them has run (the
    // result screen's organizing prompt, which makes the panes let go of them first).
    void FreeNodesLater(TreeChildList&& nodes);
    void FreeDroppedNodes();
    // The path-tree filing with the file's folder path decoded once.
    void FileIntoPathTree(IFileInfo* file, const QString& path, int scene, bool remember);
    void FileBelow(TREEVIEWTYPE* node, IFileInfo* file, const QString& path, bool lost);
    int CategoryOfSuffix(const QString& suffix);

    QString m_strEngineFolder;
    unsigned long long m_ullScanUnreadable = 0;
    unsigned long long m_ullLostUnreadable = 0;
    TreeReadWriteLock m_treeLock;
    bool m_bHoldingTrees = false;   // the hold flag's read lock is held (GUI thread)
    bool m_bLostSearchPending = false;    // GUI thread
    bool m_bImageOpeningPending = false;  // GUI thread
    bool m_bLostSearchFailed = false;     // GUI thread
    QHash<QString, int> m_suffixCategories;   // classified suffixes, filled while filing
    std::mutex m_droppedMutex;
    std::vector<std::unique_ptr<TreeChildList>> m_droppedNodes;   // under m_droppedMutex
};

#endif
