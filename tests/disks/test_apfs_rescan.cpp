// Scans run again on the same APFS partition object: each kind of scan ends with 0 both
// times, and the second one reports nothing the first already handed out (the records
// the caller holds stay the engine's), so the caller's count stays as after one scan.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "Partition.h"
#include "TestSupport.h"

namespace {

class RescanCollector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) {
            IFileInfo* f = static_cast<IFileInfo*>(object);
            ++seen[std::string(f->GetPathA()) + "/" + f->GetFileNameA()];
            ++count;
        }
        return 0;
    }
    std::map<std::string, int> seen;
    int count = 0;
};

TEST(ApfsRescan, EveryScanKindTwiceReportsEachFileOnce) {
    for (const char* tool : {"python3", "mkapfs", "truncate"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("made.img");
    int status = 0;
    const std::string out = testsupport::Run(
        {"python3", FENNICK_SOURCE_DIR "/bench/make_apfs_volume.py", image, "20", "128M", "--trash"}, &status);
    ASSERT_EQ(status, 0) << out;
    const long long volumeBlock = atoll(out.substr(out.rfind(' ') + 1).c_str());
    ASSERT_GT(volumeBlock, 0) << out;

    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = PARTITION_APFS;
    info.nSize = 128LL << 20;
    info.nSectorCount = info.nSize / 512;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    // The volume's UUID, from its superblock.
    ASSERT_EQ(io.ReadEx(volumeBlock * 4096 + 240, info.volumeUUID, 16, 512), 16);
    strcpy(info.szVolumeLabel, "BenchAPFS");

    const struct {
        int type;
        int files;
    } cases[] = {{8, 23}, {4, 3}, {32, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        CPartition partition(info);
        IScanParam* param = nullptr;
        partition.GetScanParam(&param);
        param->SetScanType(c.type);
        RescanCollector cb;
        ResetGlobalVars();
        EXPECT_EQ(partition.GetScanData(&cb), 0);
        EXPECT_EQ(cb.count, c.files);
        EXPECT_EQ(partition.GetScanData(&cb), 0);
        EXPECT_EQ(cb.count, c.files) << "the second scan reported again";
        for (const auto& s : cb.seen) EXPECT_EQ(s.second, 1) << s.first;
        partition.Release();
    }
}

}  // namespace
