// One whole physical disk of the machine, read through its raw device "/dev/rdiskN".
// It owns the disk's description, lists the disk's partitions from the system's
// descriptions of them (not from its own reading of the partition table) and records
// the CoreStorage volume group the disk belongs to.
#ifndef TARNWELL_WINDISK_H
#define TARNWELL_WINDISK_H

#include <cstdio>
#include <memory>
#include <string>
#include <mutex>
#include <vector>

#include "Disks.h"
#include "TarnwellInternal.h"

class CDBRChecker;
class CDiskIO;
class CDiskInfo;
class CScanParam;
struct STPartitionItem;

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

    // Carves the whole device.
    int GetRawScanData(ICallBack* cb);
    // The deleted-file scan of every listed partition in turn, with notifications 8 and
    // 9 around each; params (when given) are copied into each partition's parameters,
    // otherwise each scans its trash. Also the whole-computer trash scan.
    int GetTrashData(ICallBack* cb, bool sendBeginEnd, CScanParam* params);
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

    // The device can be opened and one whole sector read, and its unit still names the
    // attachment this disk was made from.
    bool IsAlive();
    // Whether the unit of this disk still names the device it was made from: a unit is
    // handed out again once its device has gone, and the engine keeps the gone disk's
    // object. True when the system cannot tell attachments apart.
    bool IsSameDevice();
    // Remembers which attachment of the device this disk is made from.
    void RememberMediaSequence();
    // A disk found gone is reported once: a later removal then names the disk that
    // left, not this one again while it stays listed until the next refresh.
    bool GoneReported() const { return m_bGoneReported; }
    void MarkGoneReported() { m_bGoneReported = true; }
    // Opens the device stream when it is not open; whether it is open.
    bool IsOpen();
    void Close();

    // Lost-partition search (LostPartition.cpp). Found partitions are named
    // "Partition<n>", reported with notification 5 and owned by the disk for its whole
    // life: a later search moves the earlier finds aside, it never frees them.
    //
    // diskSize bounds the search (clamped to what the device holds when that can be
    // measured). progressTotal, when not 0, makes the sector-by-sector search report
    // progress as progressBase + offset of progressTotal (the whole-computer search).
    int ScanLostPartition(ENScanBlockSize unit, unsigned long long diskSize, ICallBack* cb,
                          bool sendBeginEnd, unsigned long long progressBase = 0,
                          unsigned long long progressTotal = 0);
    // Ranges of the GPT (header at the disk's own sector size), each checked once.
    int QuickScanGPTDiskPartition(ICallBack* cb, bool sendEnd);
    // Ranges of the MBR at byte offset (0), its extended chains followed with a visited
    // set and a depth limit; a window at the start of each range is searched.
    int QuickScanMBRDiskPartition(unsigned long long offset, ICallBack* cb, bool sendEnd);
    // Partitions the system lists now but did not when the disk was loaded (unit 3
    // only; -1 otherwise or when there are none).
    int QuickScanDiskPartitionWithIoControl(ENScanBlockSize unit, ICallBack* cb);
    // The sector-by-sector search over the whole disk.
    int OtherScanDiskPartition(ENScanBlockSize unit, unsigned long long diskSize, ICallBack* cb,
                               bool unused);
    // Step of the sector-by-sector search in bytes (at least 512).
    int GetPartitionSearchBlockSize(ENScanBlockSize unit);
    // The listed partition the find stands for (same size and, when both are known, the
    // same file-system family); null for none, for null and for an untyped record.
    IPartition* CheckExistPartition(const STPartitionInfo* record);
    // What a search pass remembers of each find.
    struct STSeenPartition {
        int64_t nStartOffset;
        uint32_t nVolumeSerial;
        int64_t nSize;
    };
    // True when the record is a find seen before in this pass (its start within 1,000
    // bytes of a seen one's) or a backup copy of one (same serial and size, starting
    // inside that volume); otherwise the record is remembered and the answer is false.
    static bool IsBakPartition(std::vector<STSeenPartition>& seen, const STPartitionInfo* record);
    int GetFoundPartitionCount() const { return static_cast<int>(m_vecFoundPartition.size()); }
    IPartition* GetFoundPartition(int index);

    // The file-system type in a partition's boot record (CDBRChecker's test of its first
    // sector): 7, 11, 6, 1, 176, or 0 when none or unreadable. bsdName is diskNsM.
    static int GetPartitionTypeFromDBR(const std::string& bsdName);

private:
    bool m_bGoneReported = false;
    unsigned long long m_mediaSequence = 0;
    ETPartitionType GetDiskPartitionType(int scheme, const platform::DiskDescription& desc);
    bool ConvertStruct(const platform::DiskDescription& desc, STPartitionInfo* record,
                       const std::vector<IPartition*>& listed);
    void AddPartition(std::vector<IPartition*>* list, STPartitionInfo& record);
    bool IsUsbDisk();

    // Lost-partition search helpers (LostPartition.cpp).
    int QuickScanMBRChain(unsigned long long offset, unsigned long long extendedBase, int depth,
                          std::vector<unsigned long long>& visited, std::vector<STSeenPartition>& seen,
                          ICallBack* cb);
    int SearchMBRRange(const STPartitionItem& range, unsigned long long sectorSize, bool inChain,
                       std::vector<STSeenPartition>& seen, ICallBack* cb);
    IPartition* AddFoundPartition(const STPartitionInfo& record);
    // All size bytes at offset; sectors the device will not deliver come back as zeros
    // (read again through a tolerant reader, which counts them for this thread). False
    // when the device ends first or not one sector of the request could be read.
    bool ReadDisk(unsigned long long offset, void* buffer, size_t size);
    // ReadDisk for the searches: kSearchRead (all bytes, unreadable sectors as zeros),
    // kSearchUnreadable (not one sector of the request could be read: the search passes
    // over it) or kSearchFailed (the device ended or failed otherwise).
    enum { kSearchRead = 1, kSearchUnreadable = 0, kSearchFailed = -1 };
    int ReadForSearch(unsigned long long offset, void* buffer, size_t size);
    // When the boot record at position (avail bytes at record) is the backup copy of a
    // volume whose first sector will not read: the checker's bits for that volume, its
    // start rebuilt in stand with the backup's boot region (window bytes at most), and
    // *primary its start. DBR_NONE (0) otherwise.
    int CheckBackupOfUnreadable(CDBRChecker& checker, const unsigned char* record, size_t avail,
                                unsigned long long position, unsigned long long window,
                                unsigned long long diskSize, std::vector<unsigned char>& stand,
                                unsigned long long* primary);
    // The same for a listed range whose first sectors will not read, from a copy at one
    // of the places backups lie in the range.
    int CheckRangeThroughBackup(CDBRChecker& checker, const STPartitionItem& range, unsigned long long sectorSize,
                                unsigned long long diskSize, std::vector<unsigned char>& stand);
    // The device's size from its stream; -1 when it cannot be measured.
    long long MeasureStreamSize();
    // wanted, or what the device holds when that is less (or wanted is 0).
    unsigned long long DiskSizeForSearch(unsigned long long wanted);
    int SearchSectorSize();
    unsigned long long m_ullProgressBase = 0;
    unsigned long long m_ullProgressTotal = 0;

    FILE* m_pStream = nullptr;
    std::shared_ptr<CDiskIO> m_pSearchReader;   // the search's reads around unreadable sectors
    std::string m_strDevicePath;
    std::string m_strCoreStorageName;
    std::string m_strCoreStorageLVGUUID;
    int m_nDiskNumber = -1;
    CScanParam* m_pScanParam = nullptr;
    CDiskInfo* m_pDiskInfo = nullptr;
    std::vector<IPartition*> m_vecPartition;        // swapped whole under m_partitionListLock
    std::mutex m_partitionListLock;                 // GetPartitionCount, GetPartition, LoadPartition
    std::vector<IPartition*> m_vecRemovedPartition;
    std::vector<IPartition*> m_vecFoundPartition;
    bool m_bInstallDmg = false;
};

#endif
