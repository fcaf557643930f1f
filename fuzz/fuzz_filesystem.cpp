// One file-system scanner over a volume made of the input. The input is opened as a raw
// image, as a user's image is: the volumes the engine lists in it (the boot record and,
// for APFS, the container's volumes) are scanned when they are of the target's type,
// else the whole image is scanned as one volume of that type. Each is scanned for
// deleted files (which walks the live tree as well) and then in the all-round scan.
// FUZZ_FS_TYPE names the type. Seeds are volumes with their trailing zeros cut off; the
// image is the input followed by zeros up to kVolumeSize, so a seed is the whole volume
// it was cut from.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "BaseFileSystem.h"
#include "FileSystemFactory.h"
#include "FixedDisk.h"
#include "FuzzSupport.h"
#include "Partition.h"
#include "ScanParam.h"

namespace {

constexpr size_t kVolumeSize = 8u << 20;
constexpr int kMaxVolumes = 4;

bool OfTargetType(ETPartitionType type) {
    switch (FUZZ_FS_TYPE) {
    case PARTITION_FAT32:
        return type == PARTITION_FAT12 || type == PARTITION_FAT16 || type == PARTITION_FAT16_LBA ||
               type == PARTITION_FAT32 || type == PARTITION_FAT32_LBA;
    case PARTITION_HFSP:
        return type == PARTITION_HFSP || type == PARTITION_HFSX;
    default:
        return type == FUZZ_FS_TYPE;
    }
}

void Scan(CPartition* partition) {
    std::unique_ptr<CBaseFileSystem> scanner(CreateFileSystem(partition->GetPartitionInfo()->eType, partition));
    if (!scanner || !scanner->Init()) return;
    for (int type : {SCAN_TYPE_DELETED, SCAN_TYPE_FULL}) {
        CScanParam param;
        param.SetScanType(type);
        scanner->SetScanParam(&param);
        fuzz::QuietCallback cb;
        scanner->GetData(&param, &cb);
        scanner->Dispose();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 512 || size > (64u << 20)) return 0;
    fuzz::MemFile& file = fuzz::Input();
    file.Set(data, size);
    if (size < kVolumeSize) {
        file.Extend(kVolumeSize);
        size = kVolumeSize;
    }
    CFixedDisk disk(file.Path());
    fuzz::QuietCallback listed;
    disk.LoadPartition(&listed);
    if (!disk.IsOpen()) return 0;
    int scanned = 0;
    for (int i = 0; i < disk.GetPartitionCount() && scanned < kMaxVolumes; ++i) {
        auto* partition = static_cast<CPartition*>(disk.GetPartition(i));
        if (!partition || !OfTargetType(partition->GetPartitionInfo()->eType)) continue;
        Scan(partition);
        ++scanned;
    }
    if (scanned == 0) {
        STPartitionInfo info;
        memset(&info, 0, sizeof info);
        info.eType = FUZZ_FS_TYPE;
        info.bImageBacked = 1;
        info.pParentIO = &disk;
        info.nSize = static_cast<int64_t>(size);
        info.nSectorCount = static_cast<int64_t>(size / 512);
        info.nBytesPerSector = 512;
        strcpy(info.szVolumeLabel, "FUZZ");
        CPartition partition(info);
        Scan(&partition);
    }
    disk.Release();
    return 0;
}
