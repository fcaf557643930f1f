// Disk records for tests, of the engine's shape: plain fields answer the getters, every
// scan answers at once with nothing, and the manager finds its disks by number. A test
// derives from them and overrides what it needs.
#ifndef FENNICK_TESTS_SUPPORT_STUBDISKS_H
#define FENNICK_TESTS_SUPPORT_STUBDISKS_H

#include "TarnwellInterface.h"

#include <cstring>
#include <map>
#include <string>

namespace testsupport {

// Answers the disk interfaces from memory, so that code walking from a manager to a disk to its
// record can run without hardware. A StubDiskManager looks disks up in a map the test fills, a
// StubDisk hands out the address of the StubDiskInfo inside it, and a StubPartition does the same
// with its own STPartitionInfo. Tests set the public fields directly, and the getters that use
// them read them afresh on each call. Release does nothing in these classes: the test owns the
// objects and has to keep them alive while pointers to them are in use.
class StubDiskInfo : public IDiskInfo {
public:
    // The pointer reaches into the string itself, so it must be fetched again after a test assigns
    // a new name.
    const char* GetDiskName() override { return name.c_str(); }
    const char* GetDiskMediaName() override { return media.c_str(); }
    const char* GetDiskModel() override { return "Model"; }
    long long GetDiskSize() override { return size; }
    ENDiskType GetDiskType() override { return type; }
    ENDiskScheme GetDiskScheme() override { return scheme; }
    bool IsEncryptedDisk() override { return false; }
    STDiskGeometry* GetDriveGeometry() override { return nullptr; }
    void Release() override {}
    std::string name = "disk2";
    std::string media = "Media";
    long long size = 1LL << 30;
    ENDiskType type = DISK_TYPE_SATA;
    ENDiskScheme scheme = DISK_SCHEME_MBR;
};

class StubDisk : public IDisk {
public:
    IDiskInfo* GetDiskInfo() override { return &info; }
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
    StubDiskInfo info;
};

class StubPartition : public IPartition {
public:
    // The record is zeroed as raw bytes, so STPartitionInfo has to stay a plain struct; a member
    // with a constructor would be overwritten.
    StubPartition() { std::memset(&info, 0, sizeof info); }
    STPartitionInfo* GetPartitionInfo() override { return &info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return unlocked; }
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
    STPartitionInfo info;
    bool unlocked = true;
};

class StubDiskManager : public IDiskManager {
public:
    IDisk* GetDisk(int) override { return nullptr; }
    int GetDiskCount() override { return 0; }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int unit) override
    {
        // find, unlike operator[], adds no null entry for a number that is asked for but not
        // there.
        auto it = disks.find(unit);
        return it == disks.end() ? nullptr : it->second;
    }
    int GetPCLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetPCScanParam(IScanParam**) override { return 0; }
    int GetPCTrashData(ICallBack*) override { return 0; }
    IDisk* GetDiskImage(const char*, ICallBack*) override { return nullptr; }
    bool GetVolumeDevId(const char*, void*, int) override { return false; }
    int Release() override { return 0; }
    // Not owned, and separate from GetDiskCount, which stays 0: a disk put here is reached by its
    // number only.
    std::map<int, IDisk*> disks;
};

} // namespace testsupport

#endif
