// The machine's disk provider against real loop devices: units, descriptions from
// sysfs and libblkid, mount look-ups and device nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DiskIdentity.h"
#include "Disks.h"
#include "SharedUnits.h"
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::HaveTool;
using testsupport::LoopDevice;
using testsupport::ScopedMount;
using testsupport::TempDir;

const char kEfiGuid[] = "C12A7328-F81F-11D2-BA4B-00A0C93EC93B";
const char kBasicDataGuid[] = "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7";

std::string Trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Size in bytes and logical sector size of a block device, as lsblk sees them.
bool LsblkGeometry(const std::string& node, uint64_t* size, unsigned* sector)
{
    int status = 0;
    std::istringstream out(testsupport::Run({"lsblk", "-b", "-n", "-d", "-o", "SIZE,LOG-SEC", node}, &status));
    return status == 0 && (out >> *size >> *sector);
}

using testsupport::RunOk;

// The unit whose node is the given loop device; -1 when none.
int UnitOfNode(const std::string& node)
{
    platform::OneDiskLook look;   // units and nodes as one look saw them
    for (int unit : platform::Disks().WholeDiskUnits()) {
        if (platform::Disks().DeviceNode("disk" + std::to_string(unit)) == node)
            return unit;
    }
    return -1;
}

bool HasUnit(int unit)
{
    std::vector<int> units = platform::Disks().WholeDiskUnits();
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// A FUSE mount as any user can make one through fusermount: type fuse.<name>, a source
// text of the user's choosing, an anonymous device number. No file system answers
// behind it: its connection is closed at once, so whatever looks inside gets an error
// rather than a wait.
class UserStyleFuseMount {
public:
    UserStyleFuseMount(const std::string& source, const std::string& mountPoint) : m_point(mountPoint)
    {
        mkdir(mountPoint.c_str(), 0755);
        const int fd = open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return;
        const std::string options = "fd=" + std::to_string(fd) + ",rootmode=40000,user_id=1000,group_id=1000";
        m_mounted = mount(source.c_str(), mountPoint.c_str(), "fuse.userfs", MS_NOSUID | MS_NODEV,
                          options.c_str()) == 0;
        close(fd);
    }
    ~UserStyleFuseMount()
    {
        if (m_mounted)
            umount2(m_point.c_str(), MNT_DETACH);
    }
    UserStyleFuseMount(const UserStyleFuseMount&) = delete;
    UserStyleFuseMount& operator=(const UserStyleFuseMount&) = delete;
    bool ok() const { return m_mounted; }

private:
    std::string m_point;
    bool m_mounted = false;
};

class PlatformDisks : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason = testsupport::LoopDevicesUnusableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        for (const char* tool : {"sgdisk", "mkfs.fat", "mkfs.exfat", "lsblk", "blkid"}) {
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
        }
        platform::SetDiskProvider(nullptr);   // the machine's own
    }
};

TEST_F(PlatformDisks, DescribesAnAttachedGptImage)
{
    TempDir dir;
    const std::string image = dir.file("gpt.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "256M", image}));
    ASSERT_TRUE(RunOk({"sgdisk", "-n1:0:+64M", "-t1:ef00", "-n2:0:+96M", "-t2:0700", "-n3:0:0",
                       "-t3:0700", image}));
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "32", "-n", "EFI", loop.partition(1)}));
    ASSERT_TRUE(RunOk({"mkfs.exfat", "-L", "EXDATA", loop.partition(2)}));
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "16", "-n", "FAT16V", loop.partition(3)}));

    const bool fuse = testsupport::FuseUnusableReason().empty() && HaveTool("mount.exfat-fuse");
    const std::string mountPoint = dir.file("mnt");
    std::unique_ptr<ScopedMount> mount;
    if (fuse) {
        mount = std::make_unique<ScopedMount>(
            std::vector<std::string>{"mount.exfat-fuse", loop.partition(2), mountPoint}, mountPoint);
        ASSERT_TRUE(mount->ok());
    }

    // The device's own unit names it (which one depends on what else is attached; another
    // device may have held that unit a moment before).
    const int unit = UnitOfNode(loop.node());
    ASSERT_GE(unit, 1);
    const std::vector<int> units = platform::Disks().WholeDiskUnits();
    EXPECT_EQ(std::count(units.begin(), units.end(), unit), 1);
    const std::string bsd = "disk" + std::to_string(unit);

    platform::DiskDescription d;
    ASSERT_TRUE(platform::Disks().Describe(bsd, &d));
    uint64_t size = 0;
    unsigned sector = 0;
    ASSERT_TRUE(LsblkGeometry(loop.node(), &size, &sector));
    EXPECT_EQ(d.mediaSize, size);
    EXPECT_EQ(d.mediaBlockSize, sector);
    EXPECT_EQ(d.mediaBsdName, bsd);
    EXPECT_EQ(d.mediaBsdUnit, unit);
    EXPECT_TRUE(d.mediaWhole);
    EXPECT_EQ(d.mediaContent, "GUID_partition_scheme");
    EXPECT_EQ(d.deviceModel, "Disk Image");
    EXPECT_EQ(d.deviceProtocol, "Virtual");
    EXPECT_EQ(d.mediaImagePath, image);
    EXPECT_EQ(d.mediaName, "gpt.img");
    EXPECT_TRUE(d.mediaRemovableKnown);
    EXPECT_FALSE(d.mediaRemovable);
    EXPECT_TRUE(d.volumeKind.empty());

    struct Expected {
        const char* content;
        const char* label;
        const char* kind;
        const char* type;
    };
    const Expected expected[] = {
        {kEfiGuid, "EFI", "msdos", "MS-DOS (FAT32)"},
        {kBasicDataGuid, "EXDATA", "exfat", "ExFAT"},
        {kBasicDataGuid, "FAT16V", "msdos", "MS-DOS (FAT16)"},
    };
    std::vector<platform::DiskDescription> parts = platform::Disks().Children(unit);
    ASSERT_EQ(parts.size(), 3u);
    for (size_t i = 0; i < parts.size(); ++i) {
        const platform::DiskDescription& p = parts[i];
        const std::string node = loop.partition(int(i) + 1);
        SCOPED_TRACE(node);
        EXPECT_EQ(p.mediaBsdName, bsd + "s" + std::to_string(i + 1));
        EXPECT_EQ(p.mediaBsdUnit, unit);
        EXPECT_FALSE(p.mediaWhole);
        EXPECT_EQ(p.mediaContent, expected[i].content);
        EXPECT_EQ(p.volumeName, expected[i].label);
        EXPECT_EQ(p.volumeKind, expected[i].kind);
        EXPECT_EQ(p.volumeType, expected[i].type);
        EXPECT_EQ(p.deviceModel, "Disk Image");
        EXPECT_EQ(p.mediaBlockSize, sector);
        ASSERT_TRUE(LsblkGeometry(node, &size, &sector));
        EXPECT_EQ(p.mediaSize, size);
        // The serial blkid reads, as bytes ("ABCD-1234" gives AB CD 12 34).
        std::string uuid = Trimmed(testsupport::Run({"blkid", "-p", "-s", "UUID", "-o", "value", node}));
        ASSERT_GE(uuid.size(), 4u);
        EXPECT_TRUE(p.volumeUuidKnown);
        EXPECT_EQ(p.volumeUuid[0], std::stoi(uuid.substr(0, 2), nullptr, 16));
        EXPECT_EQ(p.volumeUuid[1], std::stoi(uuid.substr(2, 2), nullptr, 16));
        EXPECT_EQ(p.volumePath, fuse && i == 1 ? mountPoint : std::string());
        EXPECT_EQ(platform::DeviceNodeForPath("/dev/r" + p.mediaBsdName), node);
    }
    ASSERT_TRUE(platform::Disks().Describe(bsd + "s3", &d));
    EXPECT_EQ(d.volumeName, "FAT16V");
    EXPECT_FALSE(platform::Disks().Describe(bsd + "s4", &d));

    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk" + std::to_string(unit) + "s2"), loop.partition(2));
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/" + bsd), loop.node());
    if (fuse) {
        EXPECT_EQ(platform::Disks().BsdNameForMountPoint(mountPoint), bsd + "s2");
        EXPECT_EQ(platform::Disks().BsdNameForMountPoint(mountPoint + "/"), bsd + "s2");
        EXPECT_EQ(platform::Disks().BsdNameForPath(mountPoint + "/x"), bsd + "s2");
        EXPECT_NE(platform::Disks().BsdNameForPath(dir.path()), bsd + "s2");
        mount->Unmount();
        EXPECT_EQ(platform::Disks().BsdNameForMountPoint(mountPoint), "");
    }

    loop.Detach();
    EXPECT_FALSE(HasUnit(unit));
    EXPECT_FALSE(platform::Disks().Describe(bsd, &d));
    EXPECT_TRUE(platform::Disks().Children(unit).empty());
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/r" + bsd + "s2"), "");
}

// A 4096-byte-sector image attached read-only, with FAT straight on the disk.
// Every process that lists disks takes the machine's file of units for a moment. One that
// keeps it (stopped, or ending under a debugger) must not stop the others from seeing
// their disks: the listing goes on with its own units.
TEST_F(PlatformDisks, AListingGoesOnWhileAnotherHolderKeepsTheMachinesUnits)
{
    TempDir dir;
    const std::string image = dir.file("held.img");
    RunOk({"truncate", "-s", "9M", image});
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    std::string why;
    const std::string units = platform::SharedUnits::MachinePath(&why);
    if (units.empty())
        GTEST_SKIP() << "this machine keeps no file of units: " << why;
    const int held = open(units.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0) << "cannot open " << units;
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::future<int> listed = std::async(std::launch::async, [&] { return UnitOfNode(loop.node()); });
    // Far longer than any listing takes; without the bound it waits as long as the holder.
    const bool answered = listed.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    flock(held, LOCK_UN);
    close(held);
    ASSERT_TRUE(answered) << "the listing waited on the held file of units";
    EXPECT_GE(listed.get(), 0) << loop.node() << " is not listed";
    // With the file free again the device is listed as before.
    EXPECT_GE(UnitOfNode(loop.node()), 0);
}

TEST_F(PlatformDisks, DescribesAReadOnlyLargeSectorImage)
{
    TempDir dir;
    const std::string image = dir.file("big sector.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "64M", image}));
    ASSERT_TRUE(RunOk({"mkfs.fat", "-F", "16", "-S", "4096", "-n", "WHOLE", image}));

    LoopDevice loop(image, 4096, true);
    ASSERT_TRUE(loop.ok());
    const int unit = UnitOfNode(loop.node());
    ASSERT_GE(unit, 1);
    platform::DiskDescription d;
    ASSERT_TRUE(platform::Disks().Describe("disk" + std::to_string(unit), &d));
    uint64_t size = 0;
    unsigned sector = 0;
    ASSERT_TRUE(LsblkGeometry(loop.node(), &size, &sector));
    EXPECT_EQ(sector, 4096u);
    EXPECT_EQ(d.mediaBlockSize, 4096u);
    EXPECT_EQ(d.mediaSize, size);
    EXPECT_EQ(d.mediaImagePath, image);
    EXPECT_EQ(d.mediaName, "big sector.img");
    EXPECT_EQ(d.mediaContent, "");
    EXPECT_EQ(d.volumeKind, "msdos");
    EXPECT_EQ(d.volumeType, "MS-DOS (FAT16)");
    EXPECT_EQ(d.volumeName, "WHOLE");
    EXPECT_TRUE(platform::Disks().Children(unit).empty());
}

// A user's FUSE mount whose source names the device comes first in the mount table;
// the device's own FUSE block mount (made by root) is its mount point all the same.
TEST_F(PlatformDisks, AUsersFuseMountNamingADeviceIsNotItsMountPoint)
{
    const std::string reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    if (!HaveTool("mount.exfat-fuse"))
        GTEST_SKIP() << "mount.exfat-fuse not installed";
    TempDir dir;
    const std::string image = dir.file("stick.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "32M", image}));
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_TRUE(RunOk({"mkfs.exfat", "-L", "STICK", loop.node()}));
    const int unit = UnitOfNode(loop.node());
    ASSERT_GE(unit, 1);
    const std::string bsd = "disk" + std::to_string(unit);

    const std::string liarPoint = dir.file("liar");
    UserStyleFuseMount liar(loop.node(), liarPoint);
    ASSERT_TRUE(liar.ok());
    platform::DiskDescription d;
    ASSERT_TRUE(platform::Disks().Describe(bsd, &d));
    EXPECT_EQ(d.volumeKind, "exfat");
    EXPECT_EQ(d.volumePath, "");
    EXPECT_EQ(platform::Disks().BsdNameForMountPoint(liarPoint), "");

    const std::string realPoint = dir.file("real");
    ScopedMount real({"mount.exfat-fuse", loop.node(), realPoint}, realPoint);
    ASSERT_TRUE(real.ok());
    ASSERT_TRUE(platform::Disks().Describe(bsd, &d));
    EXPECT_EQ(d.volumePath, realPoint);
    EXPECT_EQ(platform::Disks().BsdNameForMountPoint(realPoint), bsd);
    EXPECT_EQ(platform::Disks().BsdNameForMountPoint(liarPoint), "");
    EXPECT_EQ(platform::Disks().BsdNameForPath(liarPoint + "/x"), "");
}

// The disk tools unmount a device's mounts as root before they write it: a mount whose
// source text names the device but whose device number is another's is never one of
// them, whether a user's FUSE mount or a tmpfs. The device's own mount is.
TEST_F(PlatformDisks, MountsOfADeviceGoByDeviceNumberNotBySourceText)
{
    const std::string reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    if (!HaveTool("mount.exfat-fuse"))
        GTEST_SKIP() << "mount.exfat-fuse not installed";
    TempDir dir;
    const std::string image = dir.file("stick.img");
    ASSERT_TRUE(RunOk({"truncate", "-s", "32M", image}));
    ASSERT_TRUE(RunOk({"sgdisk", "-n1:0:0", "-t1:0700", image}));
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_TRUE(RunOk({"mkfs.exfat", "-L", "STICK", loop.partition(1)}));

    const std::string userPoint = dir.file("user fuse");
    UserStyleFuseMount user(loop.partition(1), userPoint);
    ASSERT_TRUE(user.ok());
    const std::string tmpfsPoint = dir.file("tmpfs");
    ScopedMount tmpfs({"mount", "-t", "tmpfs", "-o", "size=1m", loop.node(), tmpfsPoint}, tmpfsPoint);
    ASSERT_TRUE(tmpfs.ok());
    for (bool withPartitions : {false, true})
        EXPECT_TRUE(platform::MountPointsOfDevice(loop.node(), withPartitions).empty()) << withPartitions;
    EXPECT_TRUE(platform::MountPointsOfDevice(loop.partition(1), false).empty());

    const std::string realPoint = dir.file("real");
    ScopedMount real({"mount.exfat-fuse", loop.partition(1), realPoint}, realPoint);
    ASSERT_TRUE(real.ok());
    const std::vector<std::string> expected{realPoint};
    EXPECT_EQ(platform::MountPointsOfDevice(loop.node(), true), expected);
    EXPECT_EQ(platform::MountPointsOfDevice(loop.partition(1), false), expected);
    EXPECT_TRUE(platform::MountPointsOfDevice(loop.node(), false).empty());
}

}  // namespace
