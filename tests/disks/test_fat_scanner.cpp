// The FAT scanner driven directly over an image file: a FAT12 volume is recognised but
// not walked (a deleted-files scan finds nothing and says why; an all-round scan still
// reads its data area, with 4 KiB clusters from the volume's first byte).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileSystem/FAT/CFatFileSystem.h"
#include "Logger.h"
#include "Partition.h"
#include "ScanParam.h"
#include "TestSupport.h"

namespace {

// Stores the record pointers as they come and never frees them. The object is cast to IFileInfo
// only for NOTIFY_FILE_FOUND, and every call returns 0.
class Collect : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND) files.push_back(static_cast<IFileInfo*>(object));
        return 0;
    }
    std::vector<IFileInfo*> files;
};

TEST(FatScanner, Fat12IsRecognisedButNotWalked) {
    for (const char* tool : {"mkfs.fat", "mmd", "mcopy", "mdel"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::ScopedEnv mtools("MTOOLS_SKIP_CHECK", "1");
    testsupport::TempDir tmp;
    const std::string img = tmp.file("fat12.img");
    int status = -1;
    // With -C, mkfs.fat creates the image itself and takes its size in KiB. nSize below has to
    // stay in step: 4096 * 1024 bytes.
    testsupport::Run({"mkfs.fat", "-F", "12", "-n", "SMALL", "-C", img, "4096"}, &status);
    ASSERT_EQ(status, 0);
    testsupport::WriteFile(tmp.file("f"), testsupport::RandomBytes(5000, 7));
    testsupport::Run({"mmd", "-i", img, "::/SUB"}, &status);
    ASSERT_EQ(status, 0);
    testsupport::Run({"mcopy", "-i", img, tmp.file("f"), "::/SUB/LOST.BIN"}, &status);
    ASSERT_EQ(status, 0);
    // Deleting overwrites the first byte of the name in the directory entry, so the L is lost.
    // That is why the record is expected as #OST.BIN.
    testsupport::Run({"mdel", "-i", img, "::/SUB/LOST.BIN"}, &status);
    ASSERT_EQ(status, 0);

    const std::string logPath = tmp.file("engine.log");
    // The log is pointed at a file in the temp directory so that its text can be searched at the
    // end. It is closed again before that search.
    WARN_W.LogClose();
    ASSERT_TRUE(WARN_W.LogInit(LOG_LEVEL_DEBUG, logPath.c_str(), false, true));
    CDiskIO io;
    ASSERT_EQ(io.Open(img.c_str(), 0), 0);
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = PARTITION_FAT12;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    info.nSize = 4096 * 1024;
    strcpy(info.szVolumeLabel, "SMALL");
    CPartition partition(info);
    {
        // The inner scope destroys the scanner while the partition, the disk object and the log
        // are still there.
        CFatFileSystem scanner(&partition);
        ASSERT_TRUE(scanner.Init());
        CScanParam param;
        param.SetScanType(SCAN_TYPE_DELETED);
        scanner.SetScanParam(&param);
        Collect deleted;
        EXPECT_EQ(scanner.GetData(&param, &deleted), -1);
        EXPECT_TRUE(deleted.files.empty());
        EXPECT_EQ(scanner.GetFatType(), CFatFileSystem::FAT_TYPE_NONE);

        // The same scanner and parameter object serve both scans, so the refused first scan must
        // not spoil the second.
        param.SetScanType(SCAN_TYPE_FULL);
        Collect all;
        EXPECT_EQ(scanner.GetData(&param, &all), 0);
        ASSERT_EQ(all.files.size(), 1u);
        EXPECT_STREQ(all.files[0]->GetFileNameA(), "#OST.BIN");
        EXPECT_TRUE(all.files[0]->IsDelete());
        EXPECT_EQ(all.files[0]->GetSize(), 5000);
        EXPECT_STREQ(all.files[0]->GetPathA(), "Lost Location/LOST_DIR_0");
    }
    WARN_W.LogClose();
    EXPECT_NE(testsupport::ReadFile(logPath).find("FAT12 not supported"), std::string::npos);
}

}  // namespace
