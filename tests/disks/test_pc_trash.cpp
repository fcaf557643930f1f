// The whole-computer trash scan walks every eligible disk and scans each partition's
// trash, with notifications 8 and 9 around each partition.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "DiskManager.h"
#include "TestSupport.h"

namespace {

// Gathers the notifications of a whole-computer trash scan so that their order and the reported
// files can be checked once the scan has returned. The test plants a file in the trash of a
// freshly mounted NTFS image, reloads the disk list, and scans with this callback. Callbacks
// append under a lock, while the test reads the vectors without it after the call.
class Collector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long a, unsigned long long, void* object) override {
        std::lock_guard<std::mutex> lock(m_lock);
        // Progress reports are dropped so the first and last entries can be compared with scan
        // begin and end.
        if (type != NOTIFY_PROGRESS) events.push_back(type);
        if (type == NOTIFY_FILE_FOUND)
            names.push_back(std::string(static_cast<IFileInfo*>(object)->GetPathA()) + "/" +
                            static_cast<IFileInfo*>(object)->GetFileNameA());
        if (type == NOTIFY_SCAN_END) result = static_cast<int>(a);
        return 0;
    }
    std::vector<int> events;
    std::vector<std::string> names;
    int result = -1;

private:
    std::mutex m_lock;
};

TEST(PcTrash, EveryMountedVolumeGivesItsTrash) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices and mounts";
    if (!testsupport::HaveTool("mkntfs") || !testsupport::HaveTool("ntfs-3g"))
        GTEST_SKIP() << "mkntfs and ntfs-3g are needed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty()) reason = testsupport::FuseUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;

    testsupport::TempDir tmp;
    const std::string image = tmp.file("pc.img");
    ASSERT_EQ(testsupport::RunQuiet({"truncate", "-s", "16M", image}), 0);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(testsupport::RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "PCTRASH", loop.node()}), 0);
    const std::string point = tmp.file("mnt");
    // Declared after tmp and loop, so a failed ASSERT destroys it before the device and directory
    // it uses.
    testsupport::ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());
    ASSERT_EQ(mkdir((point + "/.Trashes").c_str(), 0755), 0);
    testsupport::WriteFile(point + "/.Trashes/gone.txt", "deleted yesterday\n");

    CDiskManager* manager = CDiskManager::GetInstance();
    manager->LoadDisk();
    Collector cb;
    manager->GetPCTrashData(&cb);
    ASSERT_GE(cb.events.size(), 2u);
    EXPECT_EQ(cb.events.front(), NOTIFY_SCAN_BEGIN);
    EXPECT_EQ(cb.events.back(), NOTIFY_SCAN_END);
    // The file planted in .Trashes is expected under the volume label and .Trash. A search is used
    // because other mounted volumes may add names.
    EXPECT_NE(std::find(cb.names.begin(), cb.names.end(), "PCTRASH/.Trash/gone.txt"), cb.names.end());
    // Every partition scan is framed by 8 and 9.
    int open = 0;
    // Partition scans must not nest: 8, file, 9 takes open through 1, 1, 0, while 8, 8 fails at
    // the second begin.
    for (int e : cb.events) {
        if (e == NOTIFY_PARTITION_SCAN_BEGIN) {
            EXPECT_EQ(open++, 0);
        } else if (e == NOTIFY_PARTITION_SCAN_END) {
            EXPECT_EQ(--open, 0);
        } else if (e == NOTIFY_FILE_FOUND) {
            EXPECT_EQ(open, 1);
        }
    }
    mount.Unmount();
    manager->Release();
}

}  // namespace
