// The engine's root object: the process-wide disk manager handed out by InitTarnwell.
#ifndef TARNWELL_DISKMANAGER_H
#define TARNWELL_DISKMANAGER_H

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "TarnwellInterface.h"

class CScanParam;
class CWinDisk;

class CDiskManager : public IDiskManager {
public:
    static CDiskManager* GetInstance();

    IDisk* GetDisk(int index) override;
    int GetDiskCount() override;
    int ListeningDisk(PFN_DiskNotify fn, void* user) override;
    int LoadDisk() override;
    int RefreshDisk() override;
    IDisk* GetDiskFromDiskNumber(int unit) override;
    int GetPCLostPartition(ENScanBlockSize blockSize, ICallBack* cb) override;
    int GetPCScanParam(IScanParam** out) override;
    int GetPCTrashData(ICallBack* cb) override;
    IDisk* GetDiskImage(const char* path, ICallBack* cb) override;
    bool GetVolumeDevId(const char* path, void* buffer, int size) override;
    int Release() override;
    unsigned long long GetThreadUnreadableBytes() override;

    // Look-ups of the hot-plug listener; they answer the object to report (a disk or a
    // partition) and its kind, or null.
    void* GetArrivedDevice(bool unused, const char* path, ENDiskObjectType& kind);
    void* GetRemovedDevice(const char* path, ENDiskObjectType& kind);
    // Every listed or set-aside disk that has gone and was not reported yet, in list
    // order, each marked reported: GetRemovedDevice(null) repeated, in one look.
    std::vector<IDisk*> GetRemovedDisks();
    void RemoveDevice(void* object, bool isDisk);
    void AddDevice(IDisk* disk);
    // Whether a disk object is still the manager's (listed, or set aside as gone): a
    // reload frees the disks it replaces.
    bool HoldsDisk(const void* object);

    int LoadLogicDriver() { return 0; }
    int QueryDriveLable(long long key, int part);
    bool IsExsitDiskLabel(int label);
    bool IsDiskLoaded() const { return !m_vecDisk.empty(); }
    const std::vector<int>& GetVecBsdUnit() const { return m_vecBsdUnit; }

private:
    CDiskManager() = default;
    ~CDiskManager();
    CDiskManager(const CDiskManager&) = delete;
    CDiskManager& operator=(const CDiskManager&) = delete;

    // Asks the caller whether to go on after notification 1; true means stop.
    static bool BeginWholeComputerOperation(ICallBack* cb);
    // Builds the disk of a BSD unit with its partitions; null when it is not listed
    // (an installer image) or was merged into another disk (a CoreStorage volume).
    // `listed` are the disks a CoreStorage volume may join.
    CWinDisk* BuildDisk(int unit, const std::vector<IDisk*>& listed);
    CWinDisk* OpenDisk(int unit, const std::vector<IDisk*>& listed);
    void RefreshBsdUnits();
    void RemoveDeviceLocked(void* object, bool isDisk);
    std::vector<IDisk*> CopyDiskList();

    CScanParam* m_pPCScanParam = nullptr;
    std::vector<IDisk*> m_vecDisk;
    std::vector<IDisk*> m_vecRemovedDisk;
    std::vector<int> m_vecBsdUnit;
    std::map<std::pair<long long, int>, int> m_mapDriveLabel;
    std::mutex m_mutex;        // the lists, held for moments
    std::mutex m_buildMutex;   // making and freeing disks (DiskManager.cpp)
};

#endif
