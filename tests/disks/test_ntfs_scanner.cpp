// The NTFS scanner driven directly on mkntfs images (no mount needed): 512- and
// 4,096-byte sectors, and a scan stopped by the callback's answer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileSystem/NTFS/NtfsFileSystem.h"
#include "Partition.h"
#include "ScanParam.h"
#include "TestSupport.h"

namespace {

class Recorder : public ICallBack {
public:
    explicit Recorder(int stopAtFile) : m_stopAt(stopAtFile) {}
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_SCAN_STOPPED) ++stopped;
        if (type != NOTIFY_FILE_FOUND) return 0;
        IFileInfo* f = static_cast<IFileInfo*>(object);
        files.push_back(std::string(f->GetPathA()) + "/" + f->GetFileNameA());
        return static_cast<int>(files.size()) == m_stopAt ? 1 : 0;
    }
    std::vector<std::string> files;
    int stopped = 0;

private:
    int m_stopAt;
};

// Scans the image as an image-backed NTFS partition: the scan's result.
int ScanImage(const std::string& image, int type, Recorder& cb) {
    CDiskIO io;
    if (io.Open(image.c_str(), 0) != 0) return -100;
    STPartitionInfo info;
    memset(&info, 0, sizeof(info));
    info.eType = PARTITION_NTFS;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    strcpy(info.szVolumeLabel, "SECTORS");
    CPartition partition(info);
    CNtfsFileSystem scanner(&partition);
    if (!scanner.Init()) return -101;
    CScanParam param;
    param.SetScanType(type);
    scanner.SetScanParam(&param);
    return scanner.GetData(&param, &cb);
}

TEST(NtfsScanner, SectorSizesAndStops) {
    if (!testsupport::HaveTool("mkntfs")) GTEST_SKIP() << "mkntfs is not installed";
    testsupport::TempDir tmp;
    for (const char* sector : {"512", "4096"}) {
        const std::string image = tmp.file(std::string("s") + sector + ".img");
        ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "16M", image}), 0);
        ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-s", sector, "-c", "4096", image}), 0);
        // All-round: the system's files below $Extend, with their folder.
        Recorder all(0);
        EXPECT_EQ(ScanImage(image, SCAN_TYPE_FULL, all), 0) << sector;
        EXPECT_EQ(all.files.size(), 3u) << sector;
        for (const std::string& f : all.files) EXPECT_EQ(f.rfind("SECTORS/$Extend/$", 0), 0u) << f;
        EXPECT_EQ(all.stopped, 0);
        // A non-zero answer to the first file stops the scan: 2, notification 2, and
        // no file after it.
        Recorder one(1);
        EXPECT_EQ(ScanImage(image, SCAN_TYPE_FULL, one), TW_ERR_STOPPED) << sector;
        EXPECT_EQ(one.files.size(), 1u) << sector;
        EXPECT_EQ(one.stopped, 1) << sector;
    }
    // Not NTFS at all, and nothing readable.
    const std::string zeros = tmp.file("zeros.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "1M", zeros}), 0);
    Recorder none(0);
    EXPECT_EQ(ScanImage(zeros, SCAN_TYPE_DELETED, none), TW_ERR_NTFS_NOT_NTFS);
    const std::string empty = tmp.file("empty.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "0", empty}), 0);
    EXPECT_EQ(ScanImage(empty, SCAN_TYPE_DELETED, none), TW_ERR_NTFS_BOOT_READ);
    EXPECT_TRUE(none.files.empty());
}

}  // namespace
