// Interfaces used inside the engine only. Their operation order is fixed like that of
// the public interfaces, so that every implementer lines up with the same table.
#ifndef TARNWELL_INTERNAL_H
#define TARNWELL_INTERNAL_H

#include "TarnwellInterface.h"

// Reader of a device or disk-image file. Sources are opened read-only, always.
class IDiskIO {
public:
    virtual int Close() = 0;
    virtual int Open(const char* path, int mode) = 0;
    virtual int Read(void* buffer, unsigned size, unsigned sectorSize) = 0;
    virtual int Write(const void* data, unsigned size, unsigned sectorSize) = 0;
    virtual long long Seek(long long offset, int whence, int sectorSize) = 0;
    virtual bool IsOpen() = 0;
    virtual int ReadSector(unsigned long long sector, void* buffer, unsigned count, unsigned sectorSize) = 0;
    virtual int WriteSector(long long sector, const void* data, unsigned count, unsigned sectorSize) = 0;
    virtual void Release() = 0;
    virtual int ReadEx(long long offset, void* buffer, unsigned size, unsigned sectorSize) = 0;
    virtual long long ReadData(long long sector, void* buffer, long long bytes, unsigned sectorSize) = 0;
    virtual void SetDiskBaseOffset(long long offset) = 0;

protected:
    ~IDiskIO() = default;
};

// Partition table of a disk image.
class IPartitionTable {
public:
    virtual int LoadPartitions() = 0;
    virtual int GetPartitionCount() = 0;
    virtual IPartition* GetPartition(int index) = 0;
    virtual void FreePartitions() = 0;
    virtual ~IPartitionTable() = default;
};

// A volume's scanner.
class IFileSystem {
public:
    virtual int GetFileData(ICallBack* cb) = 0;
    virtual int GetDeletedData(ICallBack* cb) = 0;
    virtual int GetFormatData(ICallBack* cb) = 0;
    virtual int GetFullData(ICallBack* cb) = 0;
    virtual int GetTrashData(ICallBack* cb) = 0;
    virtual int GetTempData(ICallBack* cb) = 0;
    virtual int GetData(IScanParam* param, ICallBack* cb) = 0;
    virtual void SetScanParam(IScanParam* param) = 0;
    virtual IScanParam* GetScanParam() = 0;
    virtual bool GetDataIsEmpty() = 0;
    virtual bool CheckPartitionPassword(const char* password) = 0;
    virtual void Release() = 0;

protected:
    ~IFileSystem() = default;
};

// One file-format parser of the signature carving. No virtual destructor.
class IRawParser {
public:
    virtual int ParseData() = 0;
    virtual char* GetFileName(int fileId, char* buffer, int length) = 0;
    virtual int GetHeaderFlagLength() = 0;

protected:
    ~IRawParser() = default;
};

#endif
