// Two paths of the APFS scanner run in-process on images: a stop answered in the block
// scan of a large container ends it at once with the stop code; and the trash scan walks
// the trash folder in every checkpoint state, reporting each file once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "Partition.h"
#include "TestSupport.h"

namespace {

const unsigned char kFixtureVolume[16] = {0x45, 0x8e, 0xd1, 0x0d, 0x8a, 0xc3, 0x4a, 0xf1,
                                          0x8d, 0xfd, 0x39, 0x54, 0xd1, 0x51, 0xa3, 0xf3};

// Answers stop at the first progress of the block scan (the scan's last 70 percent)
// and counts what comes after.
class BlockScanStopper : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long a, unsigned long long, void*) override {
        if (type != NOTIFY_PROGRESS) return 0;
        if (stopped) {
            ++afterStop;
            return 1;
        }
        if (a >= 300) {
            stopped = true;
            return 1;
        }
        return 0;
    }
    bool stopped = false;
    int afterStop = 0;
};

class Collector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<IFileInfo*>(object));
        return 0;
    }
    std::vector<IFileInfo*> files;
};

STPartitionInfo Record(CDiskIO& io, long long size, const unsigned char* uuid) {
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = PARTITION_APFS;
    info.nSize = size;
    info.nSectorCount = size / 512;
    info.bImageBacked = 1;
    info.pParentIO = &io;
    memcpy(info.volumeUUID, uuid, 16);
    strcpy(info.szVolumeLabel, "apfs_test");
    return info;
}

TEST(ApfsScanPaths, StopInTheBlockScanEndsItWithTheStopCode) {
    if (!testsupport::HaveTool("mkapfs")) GTEST_SKIP() << "mkapfs is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("container.img");
    testsupport::WriteFile(image, "");
    const long long size = 700LL << 20;
    ASSERT_EQ(truncate(image.c_str(), size), 0);
    int status = 0;
    const std::string out = testsupport::Run(
        {"mkapfs", "-L", "stopme", "-u", "458ed10d-8ac3-4af1-8dfd-3954d151a3f3", image}, &status);
    ASSERT_EQ(status, 0) << out;

    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CPartition partition(Record(io, size, kFixtureVolume));
    IScanParam* param = nullptr;
    partition.GetScanParam(&param);
    param->SetScanType(8);
    BlockScanStopper cb;
    EXPECT_EQ(partition.GetScanData(&cb), 2);
    EXPECT_TRUE(cb.stopped);
    EXPECT_EQ(cb.afterStop, 0) << "the block scan went on after the stop";
    partition.Release();
}

// The trash folder is found by the inode number of the volume's trash path on this
// machine; "/" of an ext4 root is inode 2, the number of an APFS volume's root folder,
// so pointing the trash path there walks the fixture's whole tree as its trash.
class RootAsTrash : public CAPFSFileSystem {
public:
    using CAPFSFileSystem::CAPFSFileSystem;
    std::string GetRecycleBinPath() override { return "/"; }
};

TEST(ApfsScanPaths, TrashScanWalksTheTrashFolderOfEveryStateOnce) {
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) GTEST_SKIP() << "no sample volume apfs.raw";
    struct stat root;
    if (stat("/", &root) != 0 || root.st_ino != 2) GTEST_SKIP() << "\"/\" here is not inode 2";
    testsupport::TempDir dir;
    const std::string image = dir.file("apfs.raw");
    testsupport::WriteFile(image, content);
    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CPartition partition(Record(io, static_cast<long long>(content.size()), kFixtureVolume));
    IScanParam* param = nullptr;
    partition.GetScanParam(&param);
    param->SetScanType(32);
    Collector cb;
    {
        RootAsTrash fs(&partition);
        ResetGlobalVars();   // a stop left by an earlier scan must not end this one
        ASSERT_TRUE(fs.Init());
        EXPECT_EQ(fs.GetData(param, &cb), 0);
        std::map<std::string, int> seen;   // path/name -> times reported
        for (IFileInfo* f : cb.files) {
            EXPECT_EQ(f->GetAttribute() & 0x40, 0) << f->GetFileNameA() << ": the tree lists it, so it is live";
            ++seen[std::string(f->GetPathA()) + "/" + f->GetFileNameA()];
        }
        const std::map<std::string, int> expected = {
            {"apfs_test/.Trash/passwords.txt", 1},
            {"apfs_test/.Trash/a_directory/a_file", 1},
            {"apfs_test/.Trash/a_directory/another_file", 1},
            {"apfs_test/.Trash/a_directory/a_resourcefork", 1},   // empty, listed all the same
            {"apfs_test/.Trash/.fseventsd/fseventsd-uuid", 1},
            {"apfs_test/.Trash/.fseventsd/000000001714941a", 1},
            {"apfs_test/.Trash/.fseventsd/000000001714941b", 1},
        };
        EXPECT_EQ(seen, expected);
        fs.Release();
    }
    partition.Release();
}

}  // namespace
