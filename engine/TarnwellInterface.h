// Tarnwell: the contract between the recovery engine and the programs that load it.
//
// The main program loads Tarnwell.dylib at run time, looks up InitTarnwell and from
// then on works only through the abstract interfaces below. The order of the virtual
// operations in every interface is fixed: both sides are built against this header and
// must agree on it, so new operations only ever go at the end of an implementer.
//
// Ownership: every object handed out by the engine belongs to the engine and is given
// back with its own Release (disks with IDisk::Release); the caller never deletes one.
// The exception is a disk image from IDiskManager::GetDiskImage, which belongs to the
// caller and is given back with IDisk::Release. No exception crosses this boundary:
// failures are integer result codes, false answers or null pointers.
#ifndef TARNWELL_INTERFACE_H
#define TARNWELL_INTERFACE_H

#include <cstdint>
#include <cstdio>
#include <cwchar>

#define TARNWELL_EXPORT extern "C" __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------------

// Notifications sent through ICallBack::notify. 7 is never sent.
enum ENNotifyType : int32_t {
    NOTIFY_SCAN_BEGIN = 1,            // (0, 0, null); answer read
    NOTIFY_SCAN_STOPPED = 2,          // (0, 0, null)
    NOTIFY_SCAN_END = 3,              // a = result code; answer ignored
    NOTIFY_PROGRESS = 4,              // a done of b total; answer read
    NOTIFY_PARTITION_FOUND = 5,       // object = IPartition*
    NOTIFY_FILE_FOUND = 6,            // object = IFileInfo*; answer read
    NOTIFY_PARTITION_SCAN_BEGIN = 8,  // a = last result, object = IPartition*
    NOTIFY_PARTITION_SCAN_END = 9,    // a = its result, object = IPartition*
    NOTIFY_UNREADABLE = 10,           // a = 512-byte sectors that could not be read, b = their
                                      // stretches; sent before NOTIFY_SCAN_END when a > 0
};

// Partition and file-system type codes.
enum ETPartitionType : int32_t {
    PARTITION_UNKNOWN = 0,
    PARTITION_FAT12 = 1,
    PARTITION_FAT16 = 6,
    PARTITION_NTFS = 7,
    PARTITION_FAT32 = 11,
    PARTITION_FAT32_LBA = 12,
    PARTITION_FAT16_LBA = 14,
    PARTITION_HFSP = 175,
    PARTITION_EXFAT = 176,
    PARTITION_HFSX = 191,
    PARTITION_UNRECOGNISED = 218,     // raw scan only
    PARTITION_CORESTORAGE = 237,      // CoreStorage physical volume
    PARTITION_EFI = 239,              // EFI system partition
    PARTITION_APFS = 241,             // APFS volume
    PARTITION_APFS_CONTAINER = 242,   // APFS container partition (not listed)
};

// Kind of disk. 0 and 6 are never produced; whole-computer scans skip 0, 3, 5 and 6.
enum ENDiskType : int32_t {
    DISK_TYPE_NONE = 0,
    DISK_TYPE_SATA = 1,
    DISK_TYPE_USB_FIXED = 2,
    DISK_TYPE_USB_REMOVABLE = 3,
    DISK_TYPE_SSD = 4,
    DISK_TYPE_OPTICAL = 5,
    DISK_TYPE_RESERVED = 6,
    DISK_TYPE_VIRTUAL = 7,
    DISK_TYPE_IMAGE = 8,
};

enum ENDiskScheme : int32_t {
    DISK_SCHEME_MBR = 0,
    DISK_SCHEME_GPT = 1,
    DISK_SCHEME_APM = 2,
    DISK_SCHEME_CORESTORAGE = 3,
    DISK_SCHEME_NONE = 4,             // the whole disk is one volume
    DISK_SCHEME_APFS = 5,             // APFS container
};

// Step unit of the lost-partition search: the main program passes 3 for the quick
// search and 0 for the thorough one.
enum ENScanBlockSize : int32_t {
    SCAN_BLOCK_THOROUGH = 0,
    SCAN_BLOCK_1 = 1,
    SCAN_BLOCK_2 = 2,
    SCAN_BLOCK_QUICK = 3,
};

enum ENRawScanType : int32_t {
    RAW_SCAN_DISK = 0,                // a disk or partition
    RAW_SCAN_IMAGE = 1,               // a disk image
};

// Accepted by IScanParam::SetRawScanMode, which ignores it.
enum ENRawScanMode : int32_t {
    RAW_SCAN_MODE_DEFAULT = 0,
};

// Formats of carved files. Numbers not listed are never produced.
enum ENFileType : int32_t {
    FILE_TYPE_NONE = 0,
    FILE_TYPE_JPG = 1,
    FILE_TYPE_TIFF = 2,
    FILE_TYPE_PNG = 3,
    FILE_TYPE_BMP = 4,
    FILE_TYPE_GIF = 5,
    FILE_TYPE_PSD = 6,
    FILE_TYPE_CRW = 7,
    FILE_TYPE_RAF = 11,
    FILE_TYPE_MRW = 13,
    FILE_TYPE_WMF = 15,
    FILE_TYPE_AIF = 19,
    FILE_TYPE_MP3_ID3 = 21,
    FILE_TYPE_MP3_FRAME = 22,
    FILE_TYPE_MID = 25,
    FILE_TYPE_OGG = 26,
    FILE_TYPE_AAC = 27,
    FILE_TYPE_RIFF = 28,
    FILE_TYPE_MP4 = 30,
    FILE_TYPE_ASF = 34,
    FILE_TYPE_FLV = 36,
    FILE_TYPE_SWF = 37,
    FILE_TYPE_MPG = 38,
    FILE_TYPE_RM = 39,
    FILE_TYPE_DOC = 40,
    FILE_TYPE_ZIP = 41,
    FILE_TYPE_PDF = 46,
    FILE_TYPE_CWK = 47,
    FILE_TYPE_HTM = 48,
    FILE_TYPE_INDD = 49,
    FILE_TYPE_EPS = 50,
    FILE_TYPE_RAR = 52,
    FILE_TYPE_SIT = 54,
    FILE_TYPE_PST = 55,
    FILE_TYPE_DBX = 56,
    FILE_TYPE_EMLX = 57,
    FILE_TYPE_7Z = 58,
    FILE_TYPE_MKV = 59,
    FILE_TYPE_AI = 60,
    FILE_TYPE_RTF = 61,
    FILE_TYPE_VCF = 62,
    FILE_TYPE_PLIST = 63,
    FILE_TYPE_ONE = 64,
    FILE_TYPE_MXF = 65,
    FILE_TYPE_EML = 66,
    FILE_TYPE_XCF = 67,
    FILE_TYPE_DWG = 69,
    FILE_TYPE_TEXT = 70,
};

enum ENControlCode : int32_t {
    CONTROL_LIST_PARTITIONS = 5,      // CWinDisk::IOCtrl; other codes do nothing
};

enum ENDiskEventType : int32_t {
    DISK_EVENT_ARRIVED = 1,
    DISK_EVENT_REMOVED = 2,
};

enum ENDiskObjectType : int32_t {
    DISK_OBJECT_DISK = 1,
    DISK_OBJECT_PARTITION = 2,
};

// Scan-type bits of IScanParam::SetScanType.
enum : int32_t {
    SCAN_TYPE_DELETED_ALT = 0x02,     // taken as 0x04 by the HFS+ and exFAT scanners
    SCAN_TYPE_DELETED = 0x04,
    SCAN_TYPE_FULL = 0x08,
    SCAN_TYPE_FORMAT = 0x10,
    SCAN_TYPE_TRASH = 0x20,
    SCAN_TYPE_RAW = 0x40,
};

// Attribute bits of IFileInfo::GetAttribute.
enum : int32_t {
    FILE_ATTR_01 = 0x01,
    FILE_ATTR_02 = 0x02,
    FILE_ATTR_TRASH = 0x20,
    FILE_ATTR_DELETED = 0x40,
    FILE_ATTR_DIR = 0x80,
};

// Result codes of scans, searches and readers.
enum : int32_t {
    TW_OK = 0,
    TW_ERR_NO_CALLBACK = 1,
    TW_ERR_STOPPED = 2,
    TW_ERR_NO_SCAN_PARAM = 3,
    TW_SCAN_PARAM_HANDED_OUT = 4,
    TW_ERR_VOLUME_READ = 5,
    TW_ERR_RAW_IMAGE_OPEN = 6,
    TW_ERR_NO_PARTITION_LIST = 7,
    TW_ERR_WHOLE_DISK_PARTITION = 8,
    TW_ERR_IMAGE_NOT_OPEN = 10,
    TW_ERR_IMAGE_SEEK = 11,
    TW_ERR_IMAGE_NO_LOST_SEARCH = 12,
    TW_ERR_DEVICE_NOT_OPEN = 1000,
    TW_ERR_IMAGE_SCAN_TYPE = 1001,
    TW_ERR_DISK_READ = 1002,
    TW_ERR_RAW_DEVICE_OPEN = 2001,
    TW_ERR_OLD_FS_NOTHING = 2002,
    TW_OLD_FS_FOUND = 2003,
    TW_ERR_NO_GPT_HEADER = 2004,
    TW_ERR_GPT_ENTRY = 2005,
    TW_ERR_NTFS_BOOT_READ = 3001,
    TW_ERR_NTFS_NOT_NTFS = 3002,
    TW_ERR_NTFS_MFT = 3003,
    TW_ERR_EXFAT_OPEN = 4001,
    TW_ERR_EXFAT_FAT_READ = 4003,
    TW_ERR_EXFAT_BOOT_READ = 4004,
    TW_ERR_EXFAT_FULL_READ = 4005,
    TW_ERR_NO_FILE_SYSTEM = 5000,
    TW_ERR_IMAGE_MBR = 5001,
    TW_ERR_IMAGE_EXT_MBR = 5002,
    TW_ERR_IMAGE_ENCRYPTED = 5003,
    TW_ERR_HFS_HEADER = 6002,
    TW_ERR_HFS_CATALOG = 6005,
    TW_ERR_HFS_SIGNATURE = 6006,
    TW_ERR_HFS_NO_JOURNAL = 6007,
    TW_ERR_HFS_BAD_HEADER = 6008,
    TW_ERR_APFS_READ = 7000,
    TW_ERR_APFS_MAGIC = 7001,
    TW_ERR_APFS_VOLUME = 7003,
    TW_ERR_APFS_CHECKSUM = 7005,
    TW_ERR_APFS_OMAP = 7006,
    TW_ERR_APFS_KEYBAG = 7007,
    TW_ERR_NULL = -1,
    TW_ERR_IO = -5,
    TW_ERR_MALFORMED = -22,
    TW_ERR_TOO_LARGE = -27,
    TW_ERR_UNSUPPORTED = -45,
    TW_ERR_BAD_MAGIC = -4098,
};

// ---------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------

class IDiskIO;

// One partition or volume. Zero-filled before it is filled; copied whole into the
// partition object and handed out by IPartition::GetPartitionInfo.
struct STPartitionInfo {
    int64_t nStartOffset;          // first byte on its disk or image
    int64_t nSectorCount;          // size in sectors
    uint32_t nVolumeSerial;        // serial from the boot record
    ETPartitionType eType;         // partition and file-system type code
    int32_t nIndex;                // position on its disk (CoreStorage and APFS volumes)
    int32_t nDiskNumber;           // N of diskN
    char szDeviceName[16];         // diskNsM, or "Partition<n>" for found partitions
    int64_t nFreeSectors;
    int32_t nBytesPerSector;
    int32_t nSectorsPerCluster;
    char szVolumeLabel[1024];      // "Unknown" when empty
    char szMountPath[1024];        // "/" for the system volume; the image path for image partitions
    uint8_t volumeUUID[16];
    uint8_t bEFI;                  // 1 for an EFI system partition
    uint8_t nIntegrity;            // boot-record check score; 100 for listed partitions
    int64_t nSize;                 // bytes
    int64_t nFreeBytes;
    char szFileSystem[1024];       // "NTFS", "FAT32", "FAT16", "HFS+", "HFSX", "ExFAT", "APFS", "Unformatted"
    IDiskIO* pParentIO;            // reader of the enclosing image or container
    uint8_t bSystemVolume;         // mounted at "/"
    uint8_t bFoundBySearch;        // found by the lost-partition search
    uint8_t bFullScanRequest;      // exFAT goes straight into its full scan
    uint8_t bEncrypted;
    uint8_t bImageBacked;          // read through its parent reader
};

// The file or device a disk image is read from, as the engine's open descriptor of it
// tells: what the image's name may lead to later plays no part.
struct STImageSource {
    uint8_t bBlockDevice;          // a block device: nDevice is its own number
    uint64_t nDevice;              // else the device number of the file system holding the file
    uint64_t nInode;               // the file's inode (0 for a block device)
    char szPath[4096];             // the name the system gives the open file; empty when it has none
};

// Hot-plug message; valid only during the listening function's call.
struct STDiskNotication {
    void* pObject;                 // IDisk* for kind 1, IPartition* for kind 2
    ENDiskEventType eEvent;
    ENDiskObjectType eKind;
};

struct STDiskGeometry {
    int64_t nCylinders;            // left zero
    int32_t nTracksPerCylinder;    // left zero
    int32_t nSectorsPerTrack;      // left zero
    int32_t nBytesPerSector;
    int64_t nDiskSize;             // bytes
    int32_t nDiskNumber;           // BSD unit, -1 when unknown
    wchar_t szModel[1024];
};

// A calendar day taken as local midnight; month is zero-based.
struct STFilterTime {
    int32_t nYear;
    int32_t nMonth;
    int32_t nDay;
};

// ---------------------------------------------------------------------------------
// Interfaces offered to the main program
// ---------------------------------------------------------------------------------

class IDisk;
class IDiskInfo;
class IPartition;
class IScanParam;
class IFileInfo;

class ICallBack {
public:
    // 0 goes on; any other answer asks the engine to stop.
    virtual int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) = 0;

protected:
    ~ICallBack() = default;
};

typedef void (*PFN_DiskNotify)(STDiskNotication* notification, void* user);

class IDiskManager {
public:
    virtual IDisk* GetDisk(int index) = 0;
    virtual int GetDiskCount() = 0;
    virtual int ListeningDisk(PFN_DiskNotify fn, void* user) = 0;
    virtual int LoadDisk() = 0;
    virtual int RefreshDisk() = 0;
    virtual IDisk* GetDiskFromDiskNumber(int unit) = 0;
    virtual int GetPCLostPartition(ENScanBlockSize blockSize, ICallBack* cb) = 0;
    virtual int GetPCScanParam(IScanParam** out) = 0;
    virtual int GetPCTrashData(ICallBack* cb) = 0;
    virtual IDisk* GetDiskImage(const char* path, ICallBack* cb) = 0;
    virtual bool GetVolumeDevId(const char* path, void* buffer, int size) = 0;
    virtual int Release() = 0;
    // Bytes that reads made on the calling thread could not deliver from their source
    // (unreadable sectors) since the thread began; it only ever grows. Whoever reads a
    // found file through IFileInfo::ReadFile compares it before and after the read: a read
    // that failed while it grew met unreadable sectors, one that succeeded while it grew
    // came back with zeros where they lie. An engine that keeps no count answers 0.
    virtual unsigned long long GetThreadUnreadableBytes() { return 0; }

protected:
    ~IDiskManager() = default;
};

class IDisk {
public:
    virtual IDiskInfo* GetDiskInfo() = 0;
    virtual int GetPartitionCount() = 0;
    virtual IPartition* GetPartition(int index) = 0;
    virtual int GetLostPartition(ENScanBlockSize blockSize, ICallBack* cb) = 0;
    virtual int GetScanParam(IScanParam** out) = 0;
    virtual int GetScanData(ICallBack* cb) = 0;
    virtual void PauseScan() = 0;
    virtual void ContinueScan() = 0;
    virtual void StopScan() = 0;
    virtual bool IsDiskNeedCloseSIP() = 0;
    virtual bool LoadDriver() = 0;
    virtual void Release() = 0;
    // Engine side only: the disk manager deletes the disks it owns.
    virtual ~IDisk() = default;
    // For a disk image: what the engine reads it from, while it is open. False for any
    // other disk, or once the image is closed.
    virtual bool GetImageSource(STImageSource* out)
    {
        (void)out;
        return false;
    }
};

class IDiskInfo {
public:
    virtual const char* GetDiskName() = 0;
    virtual const char* GetDiskMediaName() = 0;
    virtual const char* GetDiskModel() = 0;
    virtual long long GetDiskSize() = 0;
    virtual ENDiskType GetDiskType() = 0;
    virtual ENDiskScheme GetDiskScheme() = 0;
    virtual bool IsEncryptedDisk() = 0;
    virtual STDiskGeometry* GetDriveGeometry() = 0;
    virtual void Release() = 0;

protected:
    ~IDiskInfo() = default;
};

class IPartition {
public:
    virtual STPartitionInfo* GetPartitionInfo() = 0;
    virtual bool HasBitLocker() = 0;
    virtual bool IsBitLockerUnlocked() = 0;
    virtual bool IsPartitionNeedCloseSIP() = 0;
    virtual bool LoadDriver() = 0;
    virtual int GetPasswordHint(char* buffer, int size) = 0;
    virtual bool CheckPartitionPassword(const char* password) = 0;
    virtual int GetScanParam(IScanParam** out) = 0;
    virtual int GetScanData(ICallBack* cb) = 0;
    virtual void PauseScan() = 0;
    virtual void ContinueScan() = 0;
    virtual void StopScan() = 0;
    virtual void Release() = 0;
    // The partition table of a disk image deletes its partitions through these.
    virtual ~IPartition() = default;
    // For a partition read through a disk image: what the engine reads that image from,
    // while it is open (IDisk::GetImageSource). False for any other partition.
    virtual bool GetImageSource(STImageSource* out)
    {
        (void)out;
        return false;
    }
};

class IScanParam {
public:
    virtual void SetScanType(int bits) = 0;
    virtual void SetRawScanMode(ENRawScanMode mode) = 0;
    virtual void SetScanRange(long long from, long long to) = 0;
    virtual int SetFileType(const char* mask) = 0;
    virtual void SetEnableBitmap(bool enable) = 0;
    virtual void AddFilePath(const char* path) = 0;
    virtual void SetSizeRange(unsigned long long min, unsigned long long max) = 0;
    virtual void SetCreateTimeRange(STFilterTime from, STFilterTime to) = 0;
    virtual void SetModifyTimeRange(STFilterTime from, STFilterTime to) = 0;
    virtual void SetFileValidity(int level) = 0;
    virtual void SetScanExistFile(bool exist) = 0;

protected:
    ~IScanParam() = default;
};

class IFileInfo {
public:
    virtual long long GetSize() = 0;
    virtual long GetCreateTime() = 0;
    virtual long GetModifyTime() = 0;
    virtual int GetAttribute() = 0;
    virtual int GetValidityLevel() = 0;
    virtual bool IsDelete() = 0;
    virtual bool IsDir() = 0;
    virtual bool IsTrash() = 0;
    virtual const char* GetPathA() = 0;
    virtual const wchar_t* GetPathW() = 0;
    virtual const wchar_t* GetFileNameW() = 0;
    virtual const char* GetFileNameA() = 0;
    virtual IFileInfo* GetParent() = 0;
    virtual int ReadFile(void* buffer, int size, long long offset, int* read) = 0;
    virtual int SaveFile(FILE* target) = 0;
    virtual void Release() = 0;
    virtual long long GetFileID() = 0;
    virtual void SetSize(long long size) = 0;
    virtual void SetCreateTime(long t) = 0;
    virtual void SetModifyTime(long t) = 0;
    virtual void SetFileStautus(int status) = 0;
    virtual void SetValidityLevel(int level) = 0;
    virtual void SetAttribute(int bits) = 0;
    virtual void SetParent(IFileInfo* parent) = 0;
    virtual void SetFileNameW(const wchar_t* name) = 0;
    virtual void SetFileNameA(const char* name) = 0;

protected:
    ~IFileInfo() = default;
};

// ---------------------------------------------------------------------------------
// Entry point
// ---------------------------------------------------------------------------------

// Opens the engine log, logs the version and, given an address, stores the process-wide
// disk manager there and returns 0. A null address returns -1.
TARNWELL_EXPORT int InitTarnwell(IDiskManager** out);
typedef int (*PFN_InitTarnwell)(IDiskManager** out);


#define TARNWELL_VERSION "4.0.0"

#endif
