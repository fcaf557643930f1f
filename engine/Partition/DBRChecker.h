// Boot-record checker: decides whether a buffer of raw sectors holds the boot record,
// volume header or container superblock of a file system the engine scans (NTFS, FAT12/
// 16/32, exFAT, HFS+/HFSX, APFS), fills a partition record from it and grades how
// believable the find is. Also turns a GPT or MBR sector into ranges to search.
//
// Every look into a buffer is bounded by the length the caller gives; a structure whose
// position lies outside the buffer is skipped without points.
#ifndef TARNWELL_DBRCHECKER_H
#define TARNWELL_DBRCHECKER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

// Bits answered by CDBRChecker::CheckDBR.
enum ENDBRType : int {
    DBR_NONE = 0,
    DBR_FAT12 = 1,
    DBR_FAT16 = 2,
    DBR_FAT32 = 4,
    DBR_EXFAT = 8,
    DBR_NTFS = 16,
    DBR_HFSPLUS = 64,
    DBR_APFS = 128,
};

// A range of sectors to search. Type is the MBR partition type byte; 0 for GPT entries
// and for gaps between partitions.
struct STPartitionItem {
    int32_t nType;
    int64_t nStartSector;
    int64_t nEndSector;
};

// HFS+ fork record (80 bytes on disk, big-endian), decoded.
struct STHFSPlusExtent {
    uint32_t startBlock;
    uint32_t blockCount;
};
struct STHFSPlusForkData {
    uint64_t logicalSize;
    uint32_t clumpSize;
    uint32_t totalBlocks;
    STHFSPlusExtent extents[8];
};
// Decodes the 80 bytes at data (the caller guarantees they are readable).
STHFSPlusForkData DecodeHFSPlusForkData(const unsigned char* data);

// The APFS container details kept from the superblock (from its byte 88 on).
struct STApfsVolumeDetails {
    uint64_t nNextObjectId;
    uint64_t nNextXid;
    uint32_t nXpDescBlocks;
    uint32_t nXpDataBlocks;
    uint8_t rest[983];              // the superblock's bytes 112..1094
};

// Recognisers: byte tests on a buffer of length bytes. A test whose bytes lie beyond
// length fails. The usual sizes: 512 bytes (NTFS 1,029 for the MFT-record form),
// IsHFSPlus the volume header, IsAPFS 4,096 bytes.
bool IsNTFS(const void* buffer, size_t length);
bool IsFat32(const void* buffer, size_t length);
bool IsFat16(const void* buffer, size_t length);
bool IsFat12(const void* buffer, size_t length);
bool IsExFat(const void* buffer, size_t length);
bool IsHFSPlus(const void* header, size_t length);
// verify: the block's object checksum over 4,096 bytes must be valid too ("NXSB" form).
bool IsAPFS(const void* buffer, size_t length, bool verify);

// A fork is valid when its logical size equals blockSize x its total blocks and the
// leading extents' block counts add up to its total blocks.
bool ValidHFSPlusForkData(const STHFSPlusForkData& fork, uint32_t blockSize);

// Leading used 16-bit FAT entries (0 unless the FAT starts F0/F8 FF), at most 0x200000,
// never past length.
uint32_t CalcFatCount(const void* fat, size_t length);

class CDBRChecker {
public:
    CDBRChecker();
    virtual ~CDBRChecker();
    CDBRChecker(const CDBRChecker&) = delete;
    CDBRChecker& operator=(const CDBRChecker&) = delete;

    // The bit of the file system found at the buffer (ENDBRType), 0 for none. start is
    // the byte position of the buffer on its disk; it becomes the record's start offset.
    // The record is zeroed first.
    int CheckDBR(const void* buffer, uint64_t start, uint64_t length);
    // The result of the last CheckDBR; the caller copies what it keeps.
    STPartitionInfo* GetPartitionInfo();
    // The APFS container details of the last CheckDBR that found APFS (zero otherwise).
    const STApfsVolumeDetails& GetApfsVolumeDetails() const { return m_apfsDetails; }

    // Searches the partition device "/dev/r<device name>" for another file system than
    // the record's type: 2003 found (the record's type changes), 2002 nothing found or a
    // read failed, 2001 the device does not open. In the 2002/2003 cases an untyped
    // record becomes APFS (or HFS+ on older systems) and gets its file-system label.
    int FindPartitionType(STPartitionInfo* record);
    // The same search over the file or device at path.
    int FindPartitionTypeAt(const std::string& path, STPartitionInfo* record);

    // Type of the file system in the first sector of the file or device at path:
    // 7, 11, 6, 1, 176, or 0 when none or unreadable.
    static int GetPartitionTypeFromDBR(const std::string& path);

    // Ranges of a GPT disk. buffer holds LBA 0 onward (header at 512, entries from
    // 1,024) with length bytes; entries beyond the buffer are not read.
    // 0; 2004 no GPT header; 2005 first usable LBA >= last usable LBA.
    static int AnalyseGPT(const void* buffer, uint64_t length, std::vector<STPartitionItem>& items);
    // Ranges of an MBR sector (512 bytes): partitions and the gaps around them, sector
    // numbers offset by base, up to end. 0 when any entry was used, -1 otherwise.
    static int AnalyseMBR(const void* sector, uint32_t base, uint64_t end, std::vector<STPartitionItem>& items);

protected:
    // Each fill answers false when the record's geometry is unusable (the find is
    // then refused).
    bool FillNTFS(const unsigned char* buf);
    bool FillFat32(const unsigned char* buf);
    bool FillFat16or12(const unsigned char* buf, bool fat12);
    bool FillExFat(const unsigned char* buf);
    bool FillHFSPlus(const unsigned char* buf);
    bool FillAPFS(const unsigned char* buf);
    void SetPartitionVolumeName(const unsigned char* entry);
    void SetVolumeLabel(const std::string& label);
    void CalcPartitionIntegrityScale();
    // True when [offset, offset + size) lies inside the buffer.
    bool Inside(uint64_t offset, uint64_t size) const;

    uint64_t m_llStart = 0;
    uint64_t m_llLength = 0;
    STPartitionInfo* m_pInfo = nullptr;
    STApfsVolumeDetails m_apfsDetails{};
};

#endif
