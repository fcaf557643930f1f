// The partition table of a disk image: finds the volumes inside the image (GPT, MBR
// with its chain of extended boot records, Apple Partition Map, a bare volume, or a
// sector-by-sector search for boot records) and makes one partition object for each,
// reporting every new partition to the callback with notification 5.
//
// Every count, size and offset read from a table or a boot record is checked against
// the buffer actually read before it is used; the extended chain stops on a cycle and
// after kMaxExtendedRecords records.
#ifndef TARNWELL_PARTITIONTABLE_H
#define TARNWELL_PARTITIONTABLE_H

#include <cstdint>
#include <list>
#include <vector>

#include "TarnwellInternal.h"

class CVirtualDisk;

class CPartitionTable : public IPartitionTable {
public:
    // Longest chain of extended boot records followed.
    static constexpr int kMaxExtendedRecords = 1024;
    static constexpr unsigned kGptBytes = 51200;
    static constexpr unsigned kApmBytes = 25600;

    explicit CPartitionTable(CVirtualDisk* image);
    CPartitionTable(const CPartitionTable&) = delete;
    CPartitionTable& operator=(const CPartitionTable&) = delete;
    // The partitions are not deleted here: the image keeps them (FreePartitions deletes).
    ~CPartitionTable() override;

    void SetCallBack(ICallBack* cb) { m_pCallBack = cb; }

    // 0 success; 2 stopped; 10 a read failed; 5000 the volume was not identified; 5001,
    // 5002 MBR or extended boot record unreadable; 5003 encrypted image.
    int LoadPartitions() override;
    int GetPartitionCount() override;
    IPartition* GetPartition(int index) override;
    void FreePartitions() override;
    // Hands every partition over to the caller and empties the table.
    std::vector<IPartition*> DetachPartitions();

    // Identifies the volume of sectors 512-byte sectors at byte start of the image and
    // appends its records (an APFS container gives one per volume): 0; 10 unreadable;
    // 5000 unidentified.
    static int ParsePartitionInfo(CVirtualDisk* image, long long start, long long sectors,
                                  std::list<STPartitionInfo>& records);

    int LoadGptPartitions(long long base);
    int LoadDptPartitions(long long base);
    int LoadApmPartitions(long long base);
    int LoadRawPartitions();
    int LoadImagePartitions();

private:
    // Parses the MBR or extended boot record at sector (relative to base).
    int MBRDpt2Partition(long long sector, long long base);
    // False for a duplicate (dropped).
    bool AddPartitionToVec(STPartitionInfo& record);
    bool Notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object);

    ICallBack* m_pCallBack = nullptr;
    long long m_llNextExtended = 0;     // sectors relative to the extended partition
    long long m_llExtendedStart = 0;    // sectors
    CVirtualDisk* m_pImage = nullptr;
    std::vector<IPartition*> m_vecPartition;
};

#endif
