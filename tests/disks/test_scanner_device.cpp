// How a scanner opens its partition: through the partition's own device, or, when the
// record names none that opens, through the whole disk at the partition's offset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BaseFileSystem.h"
#include "DiskIO.h"
#include "DiskTestTools.h"
#include "Disks.h"
#include "Partition.h"
#include "TestSupport.h"

using disktests::UnitOf;

namespace {

class OpenOnlyScanner : public CBaseFileSystem {
public:
    using CBaseFileSystem::CBaseFileSystem;
    int GetData(IScanParam*, ICallBack*) override { return 0; }
};

TEST(ScannerDevice, WithoutItsOwnDeviceThePartitionIsReadThroughTheWholeDisk) {
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    testsupport::TempDir tmp;
    const std::string image = tmp.file("disk.img");
    std::string bytes(4 << 20, '\0');
    memcpy(&bytes[1 << 20], "PARTITION STARTS HERE", 21);
    testsupport::WriteFile(image, bytes);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const int unit = UnitOf(loop.node());
    ASSERT_GE(unit, 1);

    for (const char* device : {"", "disk999s9"}) {
        STPartitionInfo info;
        memset(&info, 0, sizeof(info));
        info.eType = PARTITION_NTFS;
        info.nDiskNumber = unit;
        info.nStartOffset = 1 << 20;
        strcpy(info.szDeviceName, device);
        strcpy(info.szVolumeLabel, "Data");
        CPartition partition(info);
        OpenOnlyScanner scanner(&partition);
        ASSERT_TRUE(scanner.Init()) << device;
        char head[512] = {};
        ASSERT_EQ(scanner.GetDiskIo()->ReadEx(0, head, sizeof head, 512), 512);
        EXPECT_EQ(std::string(head, 21), "PARTITION STARTS HERE") << device;
        EXPECT_EQ(scanner.GetTrashDisplayName(), "Data/.Trash");
        EXPECT_EQ(scanner.GetLostLocationName(), "Lost Location");
        // Not mounted: no trash of this machine stands in for the volume's own.
        EXPECT_TRUE(scanner.GetRecycleBinPath().empty());
    }

    // Neither the partition nor the disk opens: no scanner.
    STPartitionInfo gone;
    memset(&gone, 0, sizeof(gone));
    gone.nDiskNumber = 9999;
    CPartition partition(gone);
    OpenOnlyScanner scanner(&partition);
    EXPECT_FALSE(scanner.Init());
}

}  // namespace
