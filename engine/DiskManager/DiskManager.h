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
    void RemoveDevice(void* object, bool isDisk);
    void AddDevice(IDisk* disk);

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
    CWinDisk* BuildDisk(int unit);
    CWinDisk* OpenDisk(int unit);
    void RefreshBsdUnits();
    void RemoveDeviceLocked(void* object, bool isDisk);
    std::vector<IDisk*> CopyDiskList();

    CScanParam* m_pPCScanParam = nullptr;
    std::vector<IDisk*> m_vecDisk;
    std::vector<IDisk*> m_vecRemovedDisk;
    std::vector<int> m_vecBsdUnit;
    std::map<std::pair<long long, int>, int> m_mapDriveLabel;
    std::mutex m_mutex;
};

#endif
