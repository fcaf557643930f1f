#include "FileSystemFactory.h"

#include <mutex>

#include "FileSystem/APFS/ApfsFileSystem.h"
#include "FileSystem/FAT/CFatFileSystem.h"
#include "FileSystem/FAT/exfat/ExFatFileSystem.h"
#include "FileSystem/HFSP/HfsFileSystem.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Partition.h"

namespace {

std::mutex g_factoryLock;
FileSystemFactory g_factory;

CBaseFileSystem* BuiltInFileSystem(ETPartitionType type, CPartition* partition)
{
    switch (type) {
    case PARTITION_FAT12:
    case PARTITION_FAT16:
    case PARTITION_FAT16_LBA:
    case PARTITION_FAT32:
    case PARTITION_FAT32_LBA:
        return new CFatFileSystem(partition);
    case PARTITION_APFS:
        return new CAPFSFileSystem(partition);
    case PARTITION_HFSP:
    case PARTITION_HFSX:
        return new CHfsPFileSystem(partition);
    case PARTITION_EXFAT:
        return new CExFatFileSystem(partition);
    case PARTITION_NTFS:
        return new CNtfsFileSystem(partition);
    default:
        // 218 is only ever carved; other types have no scanner.
        return nullptr;
    }
}

}  // namespace

CBaseFileSystem* CreateFileSystem(ETPartitionType type, CPartition* partition)
{
    FileSystemFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_factoryLock);
        factory = g_factory;
    }
    return factory ? factory(type, partition) : BuiltInFileSystem(type, partition);
}

void SetFileSystemFactory(FileSystemFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}
