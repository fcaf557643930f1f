// The protection rule of a listed partition with the real engine: only on a system later
// than 10.12 does the engine try the partition's raw device, and only a device it cannot
// open asks for protection to be lifted. The system version comes from a tree of the
// test's own (the platform layer's version seam, which the loaded engine reads too); the
// refused device is a loop disk's partition whose node the test takes away.
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CGetFullAccessWidget.h"
#include "MainWindowGlobals.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::LoopDevice;
using testsupport::MustRun;

const long long kProtectedDiskBytes = 64LL * 1024 * 1024 + 7 * 512 * 1024;   // an odd size that names our disk

IDisk* ProtectedDisk(IDiskManager* manager)
{
    return DiskOfSize(manager, kProtectedDiskBytes);
}

// Points the version seam at a tree whose system-version list says `version` (none: no
// list at all) for the life of the object.
class SystemVersion {
public:
    explicit SystemVersion(const testsupport::TempDir& dir) : m_root(dir.file("system")) {}
    ~SystemVersion() { unsetenv("FENNICK_SYSTEM_VERSION_ROOT"); }
    bool Say(const char* version)
    {
        const std::filesystem::path folder = m_root + "/System/Library/CoreServices";
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
        std::filesystem::create_directories(folder, error);
        if (version != nullptr) {
            std::ofstream out(folder / "SystemVersion.plist");
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "\t<key>ProductName</key>\n\t<string>macOS</string>\n"
                   "\t<key>ProductVersion</key>\n\t<string>"
                << version << "</string>\n</dict>\n</plist>\n";
            if (!out)
                return false;
        }
        return setenv("FENNICK_SYSTEM_VERSION_ROOT", m_root.c_str(), 1) == 0;
    }

private:
    std::string m_root;
};

TEST(ProtectedPartitionEngine, OnlyANewSystemTriesTheDeviceAndOnlyARefusedOneNeedsLifting)
{
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sfdisk", "mkfs.fat", "partx", "truncate"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine's log goes here
    const std::string image = dir.file("guarded.img");
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kProtectedDiskBytes), image}));
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", image}, "label: dos\nstart=2048, size=65536, type=6\n"));
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "16", "-n", "GUARDED", loop.partition(1)}));

    CController* saved = gController;
    CController* controller = CController::GetInitance();
    gController = controller;
    struct Restore {
        CController* saved;
        ~Restore() { gController = saved; }
    } restore{saved};
    controller->SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
    ASSERT_TRUE(controller->m_pDiskManager != nullptr || controller->Init());
    ASSERT_TRUE(controller->LoadDisk());
    IDisk* disk = ProtectedDisk(controller->m_pDiskManager);
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    ASSERT_EQ(disk->GetPartitionCount(), 1);
    IPartition* partition = disk->GetPartition(0);
    ASSERT_EQ(partition->GetPartitionInfo()->bFoundBySearch, 0);

    SystemVersion system(dir);
    struct Case {
        const char* version;   // null: the system names no version
        bool nodeThere;
        bool needsLifting;
    };
    const Case cases[] = {
        // A device that opens (the test runs as root) needs nothing, on any system.
        {"13.4", true, false},
        {"13.4", false, true},
        {"10.13.6", false, true},   // counted by its minor number
        {"12.6", false, false},     // not beyond 12: the device is never tried
        {"10.12.6", false, false},
        {"13", false, true},
        {nullptr, false, false},
    };
    bool removed = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version != nullptr ? c.version : "no version");
        if (!c.nodeThere && !removed) {
            // The partition stays listed by the engine; its node goes.
            ASSERT_TRUE(loop.RemovePartitions());
            ASSERT_FALSE(std::filesystem::exists(loop.partition(1)));
            removed = true;
        }
        ASSERT_TRUE(system.Say(c.version));
        EXPECT_EQ(partition->IsPartitionNeedCloseSIP(), c.needsLifting);
        // The full-access page asks the chosen volume the same question.
        CGetFullAccessWidget page;
        page.SetRecoverSences(RECOVERY_SCENE_FORMATTED_DISK, partition);
        EXPECT_EQ(page.IsCloseSIP(), !c.needsLifting);
    }
}

}  // namespace
