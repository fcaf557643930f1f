// One partition or volume: of a physical disk, found by the lost-partition search, or
// inside a disk image or APFS container. It keeps a copy of the partition record,
// chooses the file-system scanner for the partition's type and dispatches its scans.
#ifndef TARNWELL_PARTITION_H
#define TARNWELL_PARTITION_H

#include <vector>

#include "TarnwellInterface.h"

class CBaseFileSystem;
class CScanParam;

class CPartition : public IPartition {
public:
    CPartition();
    explicit CPartition(const STPartitionInfo& info);
    CPartition(const CPartition&) = delete;
    CPartition& operator=(const CPartition&) = delete;
    ~CPartition() override;

    STPartitionInfo* GetPartitionInfo() override { return &m_info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return true; }
    bool IsPartitionNeedCloseSIP() override;
    bool LoadDriver() override;
    // Copies at most size - 1 bytes of the hint and always terminates it. 0 on an
    // unencrypted partition (the buffer stays untouched) or without a ready scanner.
    int GetPasswordHint(char* buffer, int size) override;
    bool CheckPartitionPassword(const char* password) override;
    int GetScanParam(IScanParam** out) override;
    int GetScanData(ICallBack* cb) override;
    void PauseScan() override;
    void ContinueScan() override;
    void StopScan() override;
    // Frees the scan parameters and the scanner with its found files; the partition
    // object itself stays. Safe to call again.
    void Release() override;
    // For a partition read through a disk image: that image's source.
    bool GetImageSource(STImageSource* out) override;

    // Copies the whole record; an empty volume label becomes "Unknown".
    void SetPartitionInfo(const STPartitionInfo& info);
    // Signature carving of the whole partition.
    int GetRawScanData(ICallBack* cb);
    // The format scan: the type the boot record shows first, then the other file
    // systems in the fall-back order until one of them finds something.
    int GetFormatScanData(ICallBack* cb);
    // The deleted-file scan, also run per partition by a whole-disk scan.
    int GetDeleteScanData(ICallBack* cb, bool sendBeginEnd);
    // Whether a scanner for the partition's type is initialised (creating it if needed).
    bool InitFileSystem();
    // Appends the fall-back order of the format scan: HFS+, APFS, NTFS, FAT32, exFAT, FAT16.
    void InitTypes();
    // Whether the scan type of the parameters has any of the bits.
    bool CheckScanType(int bits);

    CScanParam* GetScanParamObject();
    CBaseFileSystem* GetFileSystem() const { return m_pFileSystem; }
    const std::vector<ETPartitionType>& GetFallbackTypes() const { return m_vecTypes; }

private:
    STPartitionInfo m_info;
    CScanParam* m_pScanParam = nullptr;
    CBaseFileSystem* m_pFileSystem = nullptr;
    bool m_bRawScanned = false;
    ETPartitionType m_eSavedType = PARTITION_UNKNOWN;
    std::vector<ETPartitionType> m_vecTypes;
    std::vector<CBaseFileSystem*> m_vecRetired;
    bool m_bInitialized = false;
};

#endif
