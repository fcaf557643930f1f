// One whole physical disk of the machine, read through its raw device "/dev/rdiskN".
// It owns the disk's description, lists the disk's partitions from the system's
// descriptions of them (not from its own reading of the partition table) and records
// the CoreStorage volume group the disk belongs to.
#ifndef TARNWELL_WINDISK_H
#define TARNWELL_WINDISK_H

#include <cstdio>
#include <string>
#include <vector>

#include "Disks.h"
#include "TarnwellInternal.h"

class CDiskInfo;
class CScanParam;

class CWinDisk : public IDisk {
public:
    explicit CWinDisk(const std::string& devicePath);
    CWinDisk(const CWinDisk&) = delete;
    CWinDisk& operator=(const CWinDisk&) = delete;
    ~CWinDisk() override;

    IDiskInfo* GetDiskInfo() override;
    int GetPartitionCount() override;
    IPartition* GetPartition(int index) override;
    int GetLostPartition(ENScanBlockSize blockSize, ICallBack* cb) override;
    int GetScanParam(IScanParam** out) override;
    int GetScanData(ICallBack* cb) override;
    void PauseScan() override;
    void ContinueScan() override;
    void StopScan() override;
    bool IsDiskNeedCloseSIP() override;
    bool LoadDriver() override;
    // Closes the device, frees the scan parameters and the description and releases
    // (never deletes) every partition; the partition objects stay valid. Calling it
    // again does nothing more.
    void Release() override;
    // Code 5 fills list with the disk's partitions; every other code does nothing (0).
    virtual int IOCtrl(int code, std::vector<IPartition*>* list, IDiskIO* reader);

    // Lists the partitions (anew unless keep); returns their number.
    int LoadPartition(IDiskIO* reader, bool keep);
    void SetDiskPhysicalNum(int number) { m_nDiskNumber = number; }
    int GetDiskPhysicalNum() const { return m_nDiskNumber; }
    // The disk is a compressed or read-only installer image; the disk manager drops it.
    bool IsInstallDmg() const { return m_bInstallDmg; }
    const std::string& GetCoreStorageLVGUUID() const { return m_strCoreStorageLVGUUID; }
    const std::string& GetCoreStorageName() const { return m_strCoreStorageName; }
    const std::string& GetDevicePath() const { return m_strDevicePath; }
    CDiskInfo* GetDiskInfoObject();

    // Appends a CoreStorage volume's partition, renumbered to this disk; skips null and
    // a partition whose mount path a listed partition already has.
    void AddCoreStoragePartition(IPartition* partition);
    // Takes the partition at index out of the list without releasing it (it moves to
    // another disk); null outside the range.
    IPartition* DetachPartition(int index);
    // True when object is this disk: its partitions move to the removed-partition list.
    bool RemovePartition(void* object);
    // The listed partition mounted exactly at path; null for none, null or empty.
    IPartition* GetPartitionFromMountPoint(const char* path);
    static bool IsDiskPartitionExsit(const std::vector<IPartition*>& list, const char* mountPath);

    // The device can be opened and one whole sector read.
    bool IsAlive();
    // Opens the device stream when it is not open; whether it is open.
    bool IsOpen();
    void Close();

    // The FAT kind of a partition from its boot record: 6 for FAT16, 11 for FAT32, 0
    // when neither (or when it cannot be read). bsdName is diskNsM.
    static int GetPartitionTypeFromDBR(const std::string& bsdName);

private:
    ETPartitionType GetDiskPartitionType(int scheme, const platform::DiskDescription& desc);
    bool ConvertStruct(const platform::DiskDescription& desc, STPartitionInfo* record,
                       const std::vector<IPartition*>& listed);
    void AddPartition(std::vector<IPartition*>* list, STPartitionInfo& record);
    bool IsUsbDisk();

    FILE* m_pStream = nullptr;
    std::string m_strDevicePath;
    std::string m_strCoreStorageName;
    std::string m_strCoreStorageLVGUUID;
    int m_nDiskNumber = -1;
    CScanParam* m_pScanParam = nullptr;
    CDiskInfo* m_pDiskInfo = nullptr;
    std::vector<IPartition*> m_vecPartition;
    std::vector<IPartition*> m_vecRemovedPartition;
    std::vector<IPartition*> m_vecFoundPartition;
    bool m_bInstallDmg = false;
};

#endif
