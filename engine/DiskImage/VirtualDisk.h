// A disk-image file opened as a disk of its own. Towards the main program it is an
// IDisk (listed, partitioned and scanned like a physical disk); towards the engine it is
// the device reader (CDiskIO) that the partitions found inside it, and their scanners,
// read through. The image file is always opened read-only.
//
// The base class recognises the image format from the file's first 4,096 bytes
// (GetDiskImageHeader); the disk manager then creates the reader class of that format.
// Every reader turns reads of virtual sectors into reads of the file: the format readers
// override Open, IsOpen, ReadSector, ReadEx, ReadData and CloseIO with their block maps.
// A format reader's CloseIO frees its tables and closes the file through
// CVirtualDisk::CloseIO, so that a read after Release answers "not open" (10) instead of
// looking into freed tables.
#ifndef TARNWELL_VIRTUALDISK_H
#define TARNWELL_VIRTUALDISK_H

#include <atomic>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "TarnwellInternal.h"

class CDiskInfo;
class CScanParam;

// What the first 4,096 bytes of an image file are.
enum ENDiskImageKind : int {
    DISK_IMAGE_UNKNOWN = 0,     // raw image without a known table: one volume or a search
    DISK_IMAGE_GPT = 1,
    DISK_IMAGE_MBR = 2,
    DISK_IMAGE_APM = 3,
    DISK_IMAGE_VHD = 4,
    DISK_IMAGE_VHDX = 5,
    DISK_IMAGE_VMDK = 6,
    DISK_IMAGE_VDI = 7,
    DISK_IMAGE_PARALLELS = 8,
    DISK_IMAGE_ENCRYPTED = 9,
};

class CVirtualDisk : public IDisk, public CDiskIO {
public:
    static constexpr unsigned kHeaderSize = 4096;

    // Keeps the path; a bundle folder (".hdd", ".pvm", ".vmwarevm") is resolved to the
    // image file inside it.
    explicit CVirtualDisk(std::string path);
    CVirtualDisk(const CVirtualDisk&) = delete;
    CVirtualDisk& operator=(const CVirtualDisk&) = delete;

    // IDisk.
    IDiskInfo* GetDiskInfo() override;
    int GetPartitionCount() override;
    IPartition* GetPartition(int index) override;
    int GetLostPartition(ENScanBlockSize blockSize, ICallBack* cb) override;
    int GetScanParam(IScanParam** out) override;
    int GetScanData(ICallBack* cb) override;
    void PauseScan() override;
    void ContinueScan() override;
    void StopScan() override;
    bool IsDiskNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    // Closes the image, frees the scan parameters and the description and releases
    // every partition. The partition objects stay allocated (the caller may still hold
    // them) until the image object itself is destroyed.
    void Release() override;
    ~CVirtualDisk() override;
    // What the image is read from, from the descriptor the engine holds for it.
    bool GetImageSource(STImageSource* out) override { return IsOpen() && DescribeSource(out); }

    // Images handed out by the disk manager. Their callers give them back with Release
    // and forget them (or delete them right after it); the shells of released images
    // are freed by FreeReleasedImages, at the next opening of an image.
    void MarkHandedOut();
    static void FreeReleasedImages();

    // Creates the description, opens the image and lists its partitions through a
    // partition table, reporting each to cb with notification 5. 0, or the open's or
    // the table's result code.
    virtual int LoadPartition(ICallBack* cb);
    // Notification 1, then the carving of the whole image, then notification 3.
    virtual int GetRawScanData(ICallBack* cb);
    virtual std::string GetStrDiskPath();
    // The kind of the image (ENDiskImageKind) from its first 4,096 bytes; 0 when it
    // cannot be opened or read.
    virtual int GetDiskImageHeader();
    // The kind of the 4,096 bytes at header.
    virtual int CheckDiskImageHeader(unsigned char* header);
    // Closes the image file. Format readers free their tables and then call this.
    virtual void CloseIO();
    // The virtual disk's size in bytes: the size its format gives (the container file
    // is larger or, when sparse, smaller), or the file's own length for a raw image;
    // -1 when it is not open.
    virtual long long GetLength();
    // The length of the image file itself (a block device's capacity); -1 when it is
    // not open. What the format readers bound their tables by.
    long long GetFileLength();
    // The virtual disk's bytes from the base offset on (GetLength less the offset).
    long long GetSourceLength() override;

    // Device reader. Offsets are bytes on the virtual disk.
    bool IsOpen() override;
    // Opens path, or the stored path when null, read-only: 0, or 6.
    int Open(const char* path, int mode) override;
    // Reads the image file itself: the bytes delivered (never past the end of the
    // file), 10 when not open, 11 for a negative offset.
    virtual int Read(long long offset, void* buffer, unsigned length, unsigned sectorSize);
    using CDiskIO::Read;
    int ReadEx(long long offset, void* buffer, unsigned length, unsigned sectorSize) override;
    int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) override;
    long long ReadData(long long sector, void* buffer, long long length, unsigned sectorSize) override;
    // Adds the base offset; sector size 0 means 512. Bytes delivered (length when all
    // arrived), or the error of the sector read.
    virtual int ReadDataEx(long long offset, void* buffer, unsigned length, unsigned sectorSize);

    // Virtual disk size in 512-byte sectors (set by the format readers).
    unsigned long long GetSectorCount() const { return m_ullSectorCount; }
    CDiskInfo* GetDiskInfoObject();

    // The first entry of folder whose name contains part; empty when there is none or
    // the folder cannot be listed.
    static std::string GetHDSFileName(const std::string& folder, const char* part);

private:
    std::atomic<bool> m_bReleased{false};   // given back by Release since its last loading

protected:
    // A request of count sectors of sectorSize bytes (0: 512) at sector, as a span of
    // 512-byte sectors: its first sector and length. False (logged under unit) for a
    // null buffer, a sector size that is not a multiple of 512, an overflow, or a
    // request beyond what one read can report.
    static bool SectorSpan(const char* unit, unsigned long long sector, const void* buffer, unsigned count,
                           unsigned sectorSize, unsigned long long* first, unsigned long long* sectors);
    // What the runs of one read of the virtual disk gave: data (read from the file, or
    // unallocated and so zeros), or unreadable sectors only.
    struct RunTally {
        bool data = false;
        bool unreadable = false;
        // The read's answer: -1 when none of it but unreadable sectors, else length.
        int Result(unsigned long long length) const {
            return unreadable && !data ? -1 : static_cast<int>(length);
        }
    };
    // Reads a run of bytes of the image file at offset into out for a read of the
    // virtual disk. True when it arrived (unreadable sectors in it as zeros) and also
    // when none of it would read (zeros, counted, tally->unreadable); false when the read
    // failed otherwise (the file ends, a seek fails).
    bool ReadRun(long long offset, void* out, unsigned bytes, RunTally* tally);
    // Read's careful way (CarefulRead.h) for want bytes at offset of the file: the bytes
    // up to the end of the file with zeros for unreadable sectors, 0 when none read.
    // Under the mutex.
    int ReadFileCarefully(long long offset, void* buffer, size_t want);
    // Appends a partition that the image owns from now on (skips null).
    void AddPartition(IPartition* partition);

    unsigned long long m_ullSectorCount = 0;
    // Set by the format readers: the virtual disk's size is m_ullSectorCount, not the
    // file's length.
    bool m_bFormatSized = false;
    std::string m_strImagePath;
    CScanParam* m_pScanParam = nullptr;
    CDiskInfo* m_pDiskInfo = nullptr;
    std::vector<IPartition*> m_vecPartition;
    // Partitions released with the image: still allocated, deleted with the object.
    std::vector<IPartition*> m_vecReleasedPartition;
};

#endif
