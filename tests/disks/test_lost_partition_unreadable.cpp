// The lost-partition search of a disk with unreadable sectors: a disk with a FAT32, an
// NTFS and an exFAT volume whose MBR was wiped, served through FUSE with stretches that
// answer EIO and attached as a loop device. Stretches away from the boot records (one
// long enough to fill whole windows of the search) change nothing the search finds;
// when the first page of the NTFS or the exFAT volume will not read, the volume is
// found through its backup boot record, where the intact disk has it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DiskInfo.h"
#include "DiskManager.h"
#include "Disks.h"
#include "EioImage.h"
#include "TestSupport.h"
#include "WinDisk.h"

using namespace testsupport;

namespace {

const long long kUnreadableMiB = 1024 * 1024;
// The volumes: FAT32 at 1 MiB, NTFS at 65 MiB, exFAT at 129 MiB, 64 MiB each.
const long long kStart[3] = {1 * kUnreadableMiB, 65 * kUnreadableMiB, 129 * kUnreadableMiB};

class FoundRecorder : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override
    {
        if (type == NOTIFY_PARTITION_FOUND && object != nullptr) {
            const STPartitionInfo* r = static_cast<IPartition*>(object)->GetPartitionInfo();
            std::ostringstream line;
            line << r->nStartOffset << " " << r->nSize << " type " << r->eType << " " << r->szFileSystem;
            found.push_back(line.str());
        }
        return 0;
    }
    std::vector<std::string> found;
};

std::string MustRunUnreadable(const std::vector<std::string>& argv, const std::string& input = std::string())
{
    int status = -1;
    std::string errors;
    std::string out = Run(argv, &status, input, &errors);
    EXPECT_EQ(status, 0) << argv[0] << " failed: " << errors;
    return out;
}

// Every descriptor this process holds on the node is closed in programs it starts
// (the served file's server is one: a device handed to it would keep the device alive).
void ExpectNoInheritableHandleOn(const std::string& node)
{
    DIR* fds = opendir("/proc/self/fd");
    ASSERT_NE(fds, nullptr);
    while (const dirent* e = readdir(fds)) {
        char target[PATH_MAX] = {};
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        if (e->d_name[0] == '.' || readlink(link.c_str(), target, sizeof(target) - 1) < 0 || node != target)
            continue;
        const int flags = fcntl(atoi(e->d_name), F_GETFD);
        EXPECT_TRUE(flags >= 0 && (flags & FD_CLOEXEC) != 0) << "descriptor " << e->d_name << " on " << node;
    }
    closedir(fds);
}

class UnreadableDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason = LoopDevicesUnusableReason();
        if (reason.empty())
            reason = FuseUnusableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        for (const char* tool : {"sfdisk", "mkfs.fat", "mkntfs", "mkfs.exfat", "dd", "partx"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_image = m_dir.file("three.img");
        // An odd size tells this disk from others on the machine.
        MustRunUnreadable({"truncate", "-s", std::to_string(200 * kUnreadableMiB + 28 * 4096), m_image});
        MustRunUnreadable({"sfdisk", "--no-reread", "--no-tell-kernel", m_image},
                "label: dos\nstart=2048, size=131072, type=c\nstart=133120, size=131072, type=7\n"
                "start=264192, size=131072, type=7\n");
        {
            LoopDevice loop(m_image);
            ASSERT_TRUE(loop.ok());
            MustRunUnreadable({"mkfs.fat", "-F", "32", "-n", "LOSTFAT", loop.partition(1)});
            MustRunUnreadable({"mkntfs", "-f", "-Q", "-L", "LOSTNTFS", loop.partition(2)});
            MustRunUnreadable({"mkfs.exfat", "-L", "LOSTEXFAT", loop.partition(3)});
        }
        MustRunUnreadable({"dd", "if=/dev/zero", "of=" + m_image, "bs=512", "count=1", "conv=notrunc", "status=none"});
        for (ENScanBlockSize unit : {SCAN_BLOCK_THOROUGH, SCAN_BLOCK_QUICK})
            m_intact.push_back(Search(m_image, unit));
        ASSERT_EQ(m_intact[0].size(), 3u) << "the intact disk does not give its three volumes";
    }

    // What the search of each kind finds on the disk of the image behind a loop device.
    std::vector<std::string> Search(const std::string& image, ENScanBlockSize unit)
    {
        LoopDevice loop(image, 0, true);
        EXPECT_TRUE(loop.ok());
        IDiskManager* manager = CDiskManager::GetInstance();
        EXPECT_EQ(manager->LoadDisk(), 0);
        IDisk* disk = nullptr;
        for (int i = 0; i < manager->GetDiskCount() && disk == nullptr; ++i)
            if (platform::Disks().DeviceNode(manager->GetDisk(i)->GetDiskInfo()->GetDiskName()) == loop.node())
                disk = manager->GetDisk(i);
        if (disk == nullptr) {
            ADD_FAILURE() << "the loop device is not among the engine's disks";
            return {};
        }
        FoundRecorder cb;
        EXPECT_EQ(disk->GetLostPartition(unit, &cb), TW_OK);
        ExpectNoInheritableHandleOn(loop.node());
        // The device lets go of the loop device, so that it and the served file can go.
        static_cast<CWinDisk*>(disk)->Close();
        return cb.found;
    }

    // The search over the image served with these stretches (4 KiB pages) finds what it
    // finds on the intact image, in the thorough and in the quick search.
    void ExpectAsIntact(const std::vector<std::pair<long long, long long>>& pages)
    {
        std::vector<std::pair<unsigned long long, unsigned long long>> bad;
        for (const auto& p : pages)
            bad.push_back({static_cast<unsigned long long>(p.first / 512), static_cast<unsigned long long>(p.second / 512)});
        std::string why;
        std::unique_ptr<EioImage> served = EioImage::Serve(m_image, bad, false, &why);
        if (!served)
            GTEST_SKIP() << why;
        const ENScanBlockSize units[] = {SCAN_BLOCK_THOROUGH, SCAN_BLOCK_QUICK};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "thorough" : "quick");
            EXPECT_EQ(Search(served->path(), units[i]), m_intact[static_cast<size_t>(i)]);
        }
        EXPECT_GT(served->Reads().failed, 0u) << "no read met a bad stretch";
    }

    TempDir m_dir;
    std::string m_image;
    std::vector<std::vector<std::string>> m_intact;
};

TEST_F(UnreadableDisk, StretchesAwayFromTheBootRecordsChangeNothing)
{
    ExpectAsIntact({
        {kStart[0] + 40 * kUnreadableMiB, 4096},            // FAT32 data
        {kStart[0] + 64 * kUnreadableMiB - 8192, 8192},     // the last pages of the FAT32 volume
        {kStart[1] + 20 * kUnreadableMiB, 9 * kUnreadableMiB},        // NTFS data, whole windows of the search
        {kStart[2] + 48 * kUnreadableMiB, 3 * 4096},        // exFAT data
        {193 * kUnreadableMiB + 4096, 4096},                // behind the last volume
    });
}

TEST_F(UnreadableDisk, VolumesWhoseFirstPageWillNotReadAreFoundThroughTheirBackups)
{
    ExpectAsIntact({{kStart[1], 4096}, {kStart[2], 4096}});
}

}  // namespace
