// Paths of the APFS scanner run in-process on images: a stop answered in the block scan
// of a large container ends it at once with the stop code; the trash scan walks the trash
// folder in every checkpoint state, reporting each file once; and a chosen folder of a
// mounted volume is opened with its case as given.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ComFun.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "Partition.h"
#include "ScanParam.h"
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

class PathCollector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<IFileInfo*>(object));
        return 0;
    }
    std::vector<IFileInfo*> files;
};

STPartitionInfo ScanPathRecord(CDiskIO& io, long long size, const unsigned char* uuid) {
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
    CPartition partition(ScanPathRecord(io, size, kFixtureVolume));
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
    CPartition partition(ScanPathRecord(io, static_cast<long long>(content.size()), kFixtureVolume));
    IScanParam* param = nullptr;
    partition.GetScanParam(&param);
    param->SetScanType(32);
    PathCollector cb;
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

// The scanner of a volume mounted at a folder of this machine. Nothing is mounted: the
// image is read as an image, and a folder below the stand-in mount point whose inode
// number is a volume folder's object id stands for that folder on the mounted volume.
class MountedAt : public CAPFSFileSystem {
public:
    MountedAt(IPartition* partition, std::string mount) : CAPFSFileSystem(partition), m_mount(std::move(mount)) {}
    bool Init() override {
        if (!CAPFSFileSystem::Init()) return false;
        m_strMountPath = m_mount;
        return true;
    }

private:
    std::string m_mount;
};

// The partition reads as a mounted disk's while the object lives; the image's reader
// stays the image's, as the record says again before the scanner lets it go.
struct ReadAsMounted {
    explicit ReadAsMounted(STPartitionInfo* r) : record(r) { record->bImageBacked = 0; }
    ~ReadAsMounted() { record->bImageBacked = 1; }
    STPartitionInfo* record;
};

// A folder chosen as "Photos Vacances" is that folder on a case-insensitive volume and on
// a case-sensitive one: the all-round scan finds its live files below its display path,
// and both scans its deleted file, which the block scan places below the mount path;
// nothing else is reported.
TEST(ApfsScanPaths, AChosenFolderKeepsItsCaseAndMatchesByTheVolumesNameRule) {
    for (const char* tool : {"python3", "mkapfs", "truncate"})
        if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const struct {
        const char* what;
        bool caseSensitive;
        int type;
    } cases[] = {{"case-insensitive volume, all-round scan", false, 8},
                 {"case-sensitive volume, all-round scan", true, 8},
                 {"case-insensitive volume, deleted-files scan", false, 4},
                 {"case-sensitive volume, deleted-files scan", true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::string mount = dir.file("Volumes");
        const std::string chosen = mount + "/Photos Vacances";
        ASSERT_EQ(mkdir(mount.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(chosen.c_str(), 0755), 0);
        struct stat folder;
        ASSERT_EQ(stat(chosen.c_str(), &folder), 0);
        const std::string image = dir.file("made.img");
        std::vector<std::string> argv = {"python3", FENNICK_SOURCE_DIR "/bench/make_apfs_volume.py", image, "20",
                                         "128M", "--folder", "Photos Vacances", std::to_string(folder.st_ino)};
        if (c.caseSensitive) argv.push_back("--case-sensitive");
        int status = 0;
        const std::string out = testsupport::Run(argv, &status);
        ASSERT_EQ(status, 0) << out;
        const long long volumeBlock = atoll(out.substr(out.rfind(' ') + 1).c_str());
        ASSERT_GT(volumeBlock, 0) << out;

        CDiskIO io;
        ASSERT_EQ(io.Open(image.c_str(), 0), 0);
        unsigned char uuid[16];
        ASSERT_EQ(io.ReadEx(volumeBlock * 4096 + 240, uuid, 16, 512), 16);
        CPartition partition(ScanPathRecord(io, 128LL << 20, uuid));
        IScanParam* param = nullptr;
        partition.GetScanParam(&param);
        param->SetScanType(c.type);
        param->AddFilePath(chosen.c_str());
        PathCollector cb;
        {
            MountedAt fs(&partition, mount);
            ResetGlobalVars();
            ASSERT_TRUE(fs.Init());
            {
                ReadAsMounted mounted(partition.GetPartitionInfo());
                // The scanner base names the folder in the form of found files' paths.
                fs.SetScanParam(param);
                EXPECT_EQ(static_cast<CScanParam*>(param)->GetFilterDisplayPath(), "apfs_test/photos vacances");
                EXPECT_EQ(fs.GetData(param, &cb), 0);
            }
            std::vector<std::string> found;
            for (IFileInfo* f : cb.files) found.push_back(std::string(f->GetPathA()) + "/" + f->GetFileNameA());
            std::sort(found.begin(), found.end());
            std::vector<std::string> expected{chosen + "/gone.jpg"};
            if (c.type == 8)
                expected.insert(expected.end(), {"apfs_test/Photos Vacances/Juillet/montagne.jpg",
                                                 "apfs_test/Photos Vacances/plage.jpg"});
            EXPECT_EQ(found, expected);
            fs.Release();
        }
        partition.Release();
    }
}

}  // namespace
