// Made-up engine records for the gallery's selection cards: a disk manager that knows
// two disks and partitions whose record fields are filled by hand.
#ifndef FENNICK_TOOLS_WIDGET_GALLERY_GALLERYRECORDS_H
#define FENNICK_TOOLS_WIDGET_GALLERYRECORDS_H

#include "TarnwellInterface.h"

#include <cstring>

namespace gallery {

class Info : public IDiskInfo {
public:
    Info(const char* name, ENDiskType type) : m_name(name), m_type(type) {}
    const char* GetDiskName() override { return m_name; }
    const char* GetDiskMediaName() override { return "SanDisk Ultra USB 3.0 Media"; }
    const char* GetDiskModel() override { return "Ultra"; }
    long long GetDiskSize() override { return 64LL * 1000 * 1000 * 1000; }
    ENDiskType GetDiskType() override { return m_type; }
    ENDiskScheme GetDiskScheme() override { return ENDiskScheme(); }
    bool IsEncryptedDisk() override { return false; }
    STDiskGeometry* GetDriveGeometry() override { return nullptr; }
    void Release() override {}

private:
    const char* m_name;
    ENDiskType m_type;
};

class Disk : public IDisk {
public:
    Disk(const char* name, ENDiskType type) : m_info(name, type) {}
    IDiskInfo* GetDiskInfo() override { return &m_info; }
    int GetPartitionCount() override { return 0; }
    IPartition* GetPartition(int) override { return nullptr; }
    int GetLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetScanParam(IScanParam**) override { return 0; }
    int GetScanData(ICallBack*) override { return 0; }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    bool IsDiskNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    void Release() override {}

private:
    Info m_info;
};

class Manager : public IDiskManager {
public:
    IDisk* GetDisk(int) override { return nullptr; }
    int GetDiskCount() override { return 0; }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int unit) override { return unit == 0 ? &internal : unit == 2 ? &usb : nullptr; }
    int GetPCLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetPCScanParam(IScanParam**) override { return 0; }
    int GetPCTrashData(ICallBack*) override { return 0; }
    IDisk* GetDiskImage(const char*, ICallBack*) override { return nullptr; }
    bool GetVolumeDevId(const char*, void*, int) override { return false; }
    int Release() override { return 0; }
    Disk internal{"disk0", DISK_TYPE_SSD};
    Disk usb{"disk2", DISK_TYPE_USB_REMOVABLE};
};

class Partition : public IPartition {
public:
    Partition(int disk, const char* device, const char* label, const char* fileSystem, long long size,
              long long freeBytes)
    {
        std::memset(&m_info, 0, sizeof(m_info));
        m_info.nDiskNumber = disk;
        std::strncpy(m_info.szDeviceName, device, sizeof(m_info.szDeviceName) - 1);
        std::strncpy(m_info.szVolumeLabel, label, sizeof(m_info.szVolumeLabel) - 1);
        std::strncpy(m_info.szFileSystem, fileSystem, sizeof(m_info.szFileSystem) - 1);
        m_info.nSize = size;
        m_info.nFreeBytes = freeBytes;
        m_info.nBytesPerSector = 512;
    }
    STPartitionInfo* GetPartitionInfo() override { return &m_info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return false; }
    bool IsPartitionNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    int GetPasswordHint(char*, int) override { return 0; }
    bool CheckPartitionPassword(const char*) override { return false; }
    int GetScanParam(IScanParam**) override { return 0; }
    int GetScanData(ICallBack*) override { return 0; }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    void Release() override {}

private:
    STPartitionInfo m_info;
};

}

#endif
