// The folder of mounted volumes: real mounts on loop devices, the mount-table and
// volumes-folder seams, the USB mark and safe names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

#include "CDirNode.h"
#include "RescueSupport.h"
#include "Volumes.h"

namespace {

// Finds a volume by the exact text of its mount path. The result points into the list, so it is
// valid only while that vector lives unchanged, and it is null when nothing matches; callers
// assert on it before use.
const platform::MountedVolume* ByPath(const std::vector<platform::MountedVolume>& list, const std::string& path)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const platform::MountedVolume& v) { return v.path == path; });
    return it == list.end() ? nullptr : &*it;
}

// Gives a device node's number as "major:minor", the form the third field of a mountinfo line has.
// It reads st_rdev, the device the node stands for, not st_dev, the file system the node lies on.
// A node that cannot be read gives "0:0".
std::string DeviceNumber(const std::string& node)
{
    struct stat st;
    if (stat(node.c_str(), &st) != 0)
        return "0:0";
    return std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
}

}  // namespace

TEST(Volumes, RealMountsAreListedByLabelAndMarkedUsbBySeam)
{
    const std::string reason = rescuetest::RealVolumesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    rescuetest::RealVolume source(dir.path(), "ext4", "Macintosh HD", 16);
    rescuetest::RealVolume stick(dir.path(), "exfat", "BACKUP", 16);
    ASSERT_TRUE(source.ok() && stick.ok());
    // Only the stick's loop device is named, so the ext4 volume serves as the counter-example. The
    // variable must be set before the volumes are read.
    testsupport::ScopedEnv usb("FENNICK_USB_LOOP_DEVICES", stick.loopName().c_str());

    const auto volumes = platform::MountedVolumes();
    const auto* ext4 = ByPath(volumes, source.mountPoint());
    const auto* exfat = ByPath(volumes, stick.mountPoint());
    ASSERT_TRUE(ext4 && exfat);
    EXPECT_EQ(ext4->name, "Macintosh HD");
    EXPECT_EQ(ext4->device, source.device());
    EXPECT_FALSE(ext4->usb);
    EXPECT_EQ(exfat->name, "BACKUP");
    EXPECT_TRUE(exfat->usb);
    // The trailing "/." and the "/" below show that a path need not be spelled like its mount
    // point.
    EXPECT_TRUE(platform::IsUsbVolume(stick.mountPoint() + "/."));
    EXPECT_FALSE(platform::IsUsbVolume(source.mountPoint()));
    EXPECT_EQ(platform::VolumeDisplayName(source.mountPoint() + "/"), "Macintosh HD");
    // Not volumes: the file system the program runs from, proc, sys, tmpfs and the like.
    for (const auto& v : volumes) {
        EXPECT_NE(v.path, "/");
        // compare() limits itself to the first five characters, and a shorter device name simply
        // compares unequal.
        EXPECT_EQ(v.device.compare(0, 5, "/dev/"), 0) << v.path;
    }

    // A folder that holds mount points lists them not: they are other volumes.
    CDirNode root{QFileInfo(), nullptr};
    auto* top = new CDirNode(QFileInfo(rescuetest::Q(dir.path())), &root);
    top->InitTopLevel("tmp", false);
    root.AppendChild(top);
    top->LoadChild();
    QStringList names;
    for (const CDirNode* child : top->m_children)
        names << child->m_fileInfo.fileName();
    // The image files prove that the folder was really read while the mount points beside them
    // were left out. The mountinfo file is written to this same folder later, so this check has to
    // come first.
    EXPECT_EQ(names.join(",").toStdString(), "BACKUP.img,Macintosh HD.img");

    // A mount table of our own: only mounts of the whole file system of a block device,
    // once per device; a FUSE mount that a user made naming a device node is not one.
    const std::string table = dir.file("mountinfo");
    const std::string number = DeviceNumber(stick.device());
    const std::string p = dir.path();
    // Rows 20 to 22 name no block device. Row 23 mounts only /sub of the stick. Row 24 counts, and
    // its \040 is an escaped space. Row 25 repeats row 24's device. Row 26 has user_id=1000 and is
    // dropped, while row 27 differs by user_id=0 and is kept, although its number 0:91 is not that
    // of the device it names.
    testsupport::WriteFile(
        table,
        "20 1 0:5 / " + p + "/proc rw - proc proc rw\n"
        "21 1 0:22 / " + p + "/tmp rw - tmpfs tmpfs rw\n"
        "22 1 0:33 / " + p + "/over rw - overlay overlay rw,lowerdir=/a\n"
        "23 1 " + number + " /sub " + p + "/bound rw - fuseblk " + stick.device() + " rw,user_id=0\n"
        "24 1 " + number + " / " + p + "/first\\040copy rw - fuseblk " + stick.device() + " rw,user_id=0\n"
        "25 1 " + number + " / " + p + "/second rw - fuseblk " + stick.device() + " rw,user_id=0\n"
        "26 1 0:90 / " + p + "/user rw - fuse.ext4 " + source.device() + " rw,user_id=1000,group_id=1000\n"
        "27 1 0:91 / " + p + "/rootfuse rw - fuse.ext4 " + source.device() + " rw,user_id=0,group_id=0\n");
    platform::SetMountInfoPath(table);
    const auto seen = platform::MountedVolumes();
    // The path is set again before any assertion, because a failing ASSERT leaves the test at once
    // and later tests would then read this table.
    platform::SetMountInfoPath(std::string());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, p + "/first copy");
    // The name comes from the label on the device, not from the folder "first copy".
    EXPECT_EQ(seen[0].name, "BACKUP");
    EXPECT_EQ(seen[1].path, p + "/rootfuse");
    EXPECT_EQ(seen[1].name, "Macintosh HD");
}

TEST(Volumes, VolumesFolderSeamListsItsFoldersByName)
{
    testsupport::TempDir dir;
    rescuetest::Put(dir.file("root/Macintosh HD/a"), "a");
    rescuetest::Put(dir.file("root/Data/b"), "b");
    rescuetest::Put(dir.file("root/.hidden/c"), "c");
    rescuetest::Put(dir.file("root/file"), "f");
    // The target exists, so the link is left out for being a link and not for being broken.
    ASSERT_EQ(symlink("Data", dir.file("root/link").c_str()), 0);
    testsupport::ScopedEnv root("FENNICK_VOLUMES_ROOT", dir.file("root").c_str());
    const auto volumes = platform::MountedVolumes();
    ASSERT_EQ(volumes.size(), 2u);
    // Data was made second but is listed first, so the order is by name and not by creation.
    EXPECT_EQ(volumes[0].name, "Data");
    EXPECT_EQ(volumes[1].name, "Macintosh HD");
    EXPECT_EQ(volumes[1].path, dir.file("root/Macintosh HD"));
    EXPECT_FALSE(volumes[1].usb);
    // Nothing exists at this path; the last component serves as the name.
    EXPECT_EQ(platform::VolumeDisplayName(dir.file("elsewhere/Stuff")), "Stuff");
}

TEST(Volumes, NamesReadFromADiskBecomeOneSafeComponent)
{
    // A slash becomes a colon, so "../.." turns into the single component "..:.." and no longer
    // climbs. Names that are empty, "." or ".." cannot name a folder of their own and give the
    // fallback. Control characters, here tab and 0x7f, each become an underscore.
    const struct {
        const char* label;
        const char* expected;
    } cases[] = {
        {"Macintosh HD", "Macintosh HD"}, {"a/b", "a:b"}, {"../..", "..:.."}, {"..", "fallback"},
        {".", "fallback"},                {"", "fallback"}, {"tab\there", "tab_here"}, {"\x7f", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SafeVolumeName(c.label, "fallback"), c.expected) << c.label;
}
