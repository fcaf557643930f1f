// Partition tables (MBR, GPT, Apple Partition Map) and the boot-record checks, first on
// the bytes directly, then through a raw image made of them, as an image is opened.
#include <cstdint>
#include <cstring>
#include <vector>

#include "DBRChecker.h"
#include "FixedDisk.h"
#include "FuzzSupport.h"
#include "PartitionTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (8u << 20)) return 0;
    if (size >= 512) {
        std::vector<DPT> dpt;
        GetDPTPartition(data, dpt);
        std::vector<STPartitionItem> items;
        CDBRChecker::AnalyseMBR(data, 0, size / 512, items);
    }
    std::vector<gpt_ent_t> gpt;
    GetGPTPartition(data, size, gpt);
    std::vector<APMPartition> apm;
    GetAPMPartition(data, size, apm);
    {
        std::vector<STPartitionItem> items;
        CDBRChecker::AnalyseGPT(data, size, items);
    }
    {
        CDBRChecker checker;
        checker.CheckDBR(data, 0, size);
        IsNTFS(data, size);
        IsFat32(data, size);
        IsFat16(data, size);
        IsFat12(data, size);
        IsExFat(data, size);
        IsHFSPlus(data, size);
        IsAPFS(data, size, true);
    }
    fuzz::MemFile& file = fuzz::Input();
    file.Set(data, size);
    fuzz::QuietCallback cb;
    CFixedDisk disk(file.Path());
    disk.LoadPartition(&cb);
    for (int i = 0; i < disk.GetPartitionCount(); ++i) disk.GetPartition(i);
    disk.Release();
    return 0;
}
