// One file-system scanner over a volume made of the input: the volume is a partition of
// an in-memory image, scanned for deleted files (which walks the live tree as well) and
// then in the all-round scan. FUZZ_FS_TYPE names the partition type. Seeds are volumes
// with their trailing zeros cut off; the volume is the input followed by zeros up to
// kVolumeSize, so a seed is the whole volume it was cut from.
#include <cstdint>
#include <cstring>
#include <memory>

#include "BaseFileSystem.h"
#include "DiskIO.h"
#include "FileSystemFactory.h"
#include "FuzzSupport.h"
#include "Partition.h"
#include "ScanParam.h"

namespace {
constexpr size_t kVolumeSize = 8u << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 512 || size > (16u << 20)) return 0;
    fuzz::MemFile& file = fuzz::Input();
    file.Set(data, size);
    if (size < kVolumeSize) {
        file.Extend(kVolumeSize);
        size = kVolumeSize;
    }
    CDiskIO io;
    if (io.Open(file.Path().c_str(), 0) != 0) return 0;
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = FUZZ_FS_TYPE;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    info.nSize = static_cast<int64_t>(size);
    info.nSectorCount = static_cast<int64_t>(size / 512);
    info.nBytesPerSector = 512;
    strcpy(info.szVolumeLabel, "FUZZ");
    CPartition partition(info);
    std::unique_ptr<CBaseFileSystem> scanner(CreateFileSystem(FUZZ_FS_TYPE, &partition));
    if (!scanner || !scanner->Init()) return 0;
    for (int type : {SCAN_TYPE_DELETED, SCAN_TYPE_FULL}) {
        CScanParam param;
        param.SetScanType(type);
        scanner->SetScanParam(&param);
        fuzz::QuietCallback cb;
        scanner->GetData(&param, &cb);
        scanner->Dispose();
    }
    return 0;
}
