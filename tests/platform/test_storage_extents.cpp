// Where a file system's bytes lie: the walk from a device number down to the disks, over a
// machine described in a folder (sysfs, the mount table) and a table of what the paths the
// walk stats lie on. One real device-mapper mapping where the kernel has one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "StorageExtents.h"
#include "SystemFacts.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

using platform::DiskExtent;
using platform::StorageExtents;

// As a length this means "to the end of the device", used where the walk knows no exact size.
constexpr uint64_t kEnd = UINT64_MAX;

// Packs the pair the same way as the device numbers stat returns, so table entries and real
// results compare directly.
uint64_t Dev(unsigned major, unsigned minor) { return makedev(major, minor); }

// The order in which the walk reports extents is not part of what the tests demand, so both sides
// are sorted before they are compared. The vector is taken by value to leave the caller's order
// alone.
std::vector<DiskExtent> Sorted(std::vector<DiskExtent> v)
{
    std::sort(v.begin(), v.end(), [](const DiskExtent& a, const DiskExtent& b) {
        return std::tie(a.disk, a.offset, a.length) < std::tie(b.disk, b.offset, b.length);
    });
    return v;
}

// Failure text in the form (8:0 1048576+51200000), which is disk, byte offset and byte length,
// with "end" for an open length.
std::string Text(const std::vector<DiskExtent>& v)
{
    std::string s;
    for (const DiskExtent& e : v)
        s += "(" + std::to_string(major(e.disk)) + ":" + std::to_string(minor(e.disk)) + " " +
             std::to_string(e.offset) + "+" + (e.length == kEnd ? std::string("end") : std::to_string(e.length)) +
             ") ";
    return s;
}

// A machine in a folder: block devices below /sys/devices with /sys/dev/block links, the
// mount table, and what each path the walk may stat lies on.
class MadeUpMachine {
public:
    // Both settings are global to the process and the callback captures this object, so two
    // machines must not be alive at the same time.
    MadeUpMachine()
    {
        platform::SetSystemRoot(m_dir.path());
        platform::SetPathDeviceForTests([this](const std::string& path, uint64_t* device, uint64_t* inode,
                                               bool* block) {
            auto found = m_paths.find(path);
            // An unlisted path reports failure, as a stat of a missing file would, and leaves the
            // output values unset. Tests rely on this for images that are gone.
            if (found == m_paths.end())
                return false;
            *device = found->second.first;
            *block = found->second.second;
            // Each path its own file.
            *inode = 1000 + static_cast<uint64_t>(std::distance(m_paths.begin(), found));
            return true;
        });
    }
    ~MadeUpMachine()
    {
        // The callback reads m_paths, so it is taken out here, before the members are destroyed.
        platform::SetPathDeviceForTests(nullptr);
        platform::SetSystemRoot("");
    }

    // A whole device; `bus` "virtual" puts it below /sys/devices/virtual/block.
    std::string Disk(const std::string& name, uint64_t dev, const std::string& bus)
    {
        // The path is relative to the machine's folder. It is returned so that Partition and Slave
        // can build on it.
        const std::string dir = "sys/devices/" + bus + "/block/" + name;
        Write(dir + "/dev", Number(dev));
        // A size in 512-byte sectors. The expected results don't contain it: a whole device is
        // reported as 0 to kEnd.
        Write(dir + "/size", "4000000");
        LinkDev(dev, dir);
        return dir;
    }

    // start and size are 512-byte sectors, as in sysfs, while extents are bytes: start 2048
    // becomes offset 1048576. The partition's folder sits inside its disk's folder, and that
    // nesting is what ties the two together here.
    void Partition(const std::string& disk, const std::string& name, uint64_t dev, uint64_t start, uint64_t size)
    {
        const std::string dir = disk + "/" + name;
        Write(dir + "/dev", Number(dev));
        Write(dir + "/partition", "1");
        Write(dir + "/start", std::to_string(start));
        Write(dir + "/size", std::to_string(size));
        LinkDev(dev, dir);
    }

    // Records that holder is built on slaveDir. The link takes the last part of slaveDir as its
    // name, so one holder can have several slaves as long as those names differ.
    void Slave(const std::string& holder, const std::string& slaveDir)
    {
        const fs::path link = fs::path(m_dir.path()) / holder / "slaves" / fs::path(slaveDir).filename();
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(fs::path(m_dir.path()) / slaveDir, link);
    }

    void Write(const std::string& rel, const std::string& text)
    {
        const fs::path p = fs::path(m_dir.path()) / rel;
        fs::create_directories(p.parent_path());
        // The newline matches how sysfs values end. Mount tables passed in already end with one,
        // so they gain an empty last line that the parser has to pass over.
        testsupport::WriteFile(p.string(), text + "\n");
    }

    // For a device node, dev is the device the node stands for and block is true. For an ordinary
    // file, dev is the device of the file system holding it and block is false.
    void Path(const std::string& path, uint64_t dev, bool block) { m_paths[path] = {dev, block}; }

private:
    static std::string Number(uint64_t dev) { return std::to_string(major(dev)) + ":" + std::to_string(minor(dev)); }

    // Gives the walk its way from a number to a folder, such as sys/dev/block/8:1. Creating a link
    // that already exists throws, so a device number can be used once per machine.
    void LinkDev(uint64_t dev, const std::string& dir)
    {
        const fs::path link = fs::path(m_dir.path()) / "sys/dev/block" / Number(dev);
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(fs::path(m_dir.path()) / dir, link);
    }

    testsupport::TempDir m_dir;
    // An entry's position in this sorted map supplies its inode number. Adding a path that sorts
    // earlier shifts the numbers after it, so inodes are comparable only between results taken
    // from the same table.
    std::map<std::string, std::pair<uint64_t, bool>> m_paths;
};

TEST(StorageExtents, EachLayerIsFollowedToTheDisksBelowIt)
{
    MadeUpMachine m;
    const std::string sda = m.Disk("sda", Dev(8, 0), "pci0000:00/ata1");
    m.Partition(sda, "sda1", Dev(8, 1), 2048, 100000);
    m.Partition(sda, "sda2", Dev(8, 2), 102048, 200000);
    m.Partition(sda, "sda3", Dev(8, 3), 302048, 50000);
    const std::string sdb = m.Disk("sdb", Dev(8, 16), "pci0000:00/ata2");
    m.Partition(sdb, "sdb1", Dev(8, 17), 2048, 80000);
    const std::string sdc = m.Disk("sdc", Dev(8, 32), "pci0000:00/ata3");
    m.Partition(sdc, "sdc1", Dev(8, 33), 4096, 80000);
    // sdd and sde stay unpartitioned, since the btrfs case below uses them whole.
    const std::string sdd = m.Disk("sdd", Dev(8, 48), "pci0000:00/ata4");
    const std::string sde = m.Disk("sde", Dev(8, 64), "pci0000:00/ata5");
    // LVM over LUKS over sda2; dm-linear over sda3; RAID1 over sdb1 and sdc1.
    const std::string luks = m.Disk("dm-0", Dev(253, 0), "virtual");
    m.Slave(luks, sda + "/sda2");
    const std::string lvm = m.Disk("dm-1", Dev(253, 1), "virtual");
    // The chain is now 253:1 to 253:0 to sda2, so the walk has to go through two mappings before
    // it meets a partition.
    m.Slave(lvm, luks);
    const std::string linear = m.Disk("dm-2", Dev(253, 2), "virtual");
    m.Slave(linear, sda + "/sda3");
    const std::string md = m.Disk("md0", Dev(9, 0), "virtual");
    // With two slaves the walk must branch and report both partitions, not stop at the first.
    m.Slave(md, sdb + "/sdb1");
    m.Slave(md, sdc + "/sdc1");
    // A loop device over an image file on sda1, partitioned; its partition is mounted by
    // root through FUSE and holds the image of a second loop device.
    const std::string loop0 = m.Disk("loop0", Dev(7, 0), "virtual");
    m.Write(loop0 + "/loop/backing_file", "/srv/images/disk.img");
    // Nothing in the number 259:0 points to loop0, which is 7:0. The link between them comes from
    // the folder nesting.
    m.Partition(loop0, "loop0p1", Dev(259, 0), 2048, 65536);
    m.Path("/srv/images/disk.img", Dev(8, 1), false);
    m.Path("/dev/loop0p1", Dev(259, 0), true);
    const std::string loop1 = m.Disk("loop1", Dev(7, 1), "virtual");
    m.Write(loop1 + "/loop/backing_file", "/media/scanned/inner.img");
    // 0:54 has no entry in sysfs. The walk has to find it in the mount table, read /dev/loop0p1 as
    // its source and go on from that node.
    m.Path("/media/scanned/inner.img", Dev(0, 54), false);
    const std::string loop2 = m.Disk("loop2", Dev(7, 2), "virtual");
    // The kernel adds this suffix once a backing file is unlinked. No such path is in the table,
    // so the walk has nowhere to go and the answer must be CannotTell.
    m.Write(loop2 + "/loop/backing_file", "/srv/images/gone.img (deleted)");
    // This device and the next have no slaves and no backing file, yet the expected answers
    // differ: the first cannot be told, the second is in memory. A virtual device without anything
    // below it must therefore not be taken for a disk.
    m.Disk("nbd0", Dev(43, 0), "virtual");
    m.Disk("zram0", Dev(252, 0), "virtual");
    // Two device-mapper devices each made of the other, and a loop device whose image
    // lies on a file system of its own partition.
    const std::string ring1 = m.Disk("dm-5", Dev(253, 5), "virtual");
    const std::string ring2 = m.Disk("dm-6", Dev(253, 6), "virtual");
    // Following these links without a check for loops would not end.
    m.Slave(ring1, ring2);
    m.Slave(ring2, ring1);
    const std::string loop3 = m.Disk("loop3", Dev(7, 3), "virtual");
    m.Write(loop3 + "/loop/backing_file", "/media/self/own.img");
    m.Partition(loop3, "loop3p1", Dev(259, 3), 2048, 1000);
    // The cycle here runs through a file: 259:3 is part of 7:3, whose image lies on 259:3 again.
    m.Path("/media/self/own.img", Dev(259, 3), false);
    // Btrfs over sdd and sde.
    m.Write("sys/fs/btrfs/0c6f1e1a/devices/sdd/dev", "8:48");
    // The mount table names just /dev/sdd for this file system. The second disk can be learned
    // from this devices folder alone, and missing it would hide half of where the data lies.
    m.Write("sys/fs/btrfs/0c6f1e1a/devices/sde/dev", "8:64");
    m.Path("/dev/sdd", Dev(8, 48), true);
    // The overlay's upper folder lies on the dm-linear mapping, so the expected answer for 0:50 is
    // the same as for 253:2.
    m.Path("/var/upper", Dev(253, 2), false);
    m.Path("/home/u/data", Dev(8, 1), false);
    // The third field is the device number the walk looks up. After the lone dash come the file
    // system type, the source and the options. Two FUSE lines name the same /dev/loop0p1 and
    // differ in user_id: root's mount is believed, while user 1000's is not, because a user's
    // mount can claim any source.
    m.Write("proc/self/mountinfo",
            "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
            "40 20 0:50 / /merged rw - overlay overlay rw,lowerdir=/lower,upperdir=/var/upper,workdir=/var/work\n"
            "41 20 0:51 / /home/u/link rw - fuse /home/u/data rw,user_id=0,group_id=0\n"
            "42 20 0:52 / /run/user/1000 rw - tmpfs tmpfs rw,size=100k\n"
            "43 20 0:54 / /media/scanned rw - fuseblk /dev/loop0p1 rw,user_id=0,group_id=0\n"
            "44 20 0:55 / /media/user rw - fuse.exfat /dev/loop0p1 rw,user_id=1000,group_id=1000\n"
            "45 20 0:56 / /srv/pool rw - btrfs /dev/sdd rw,space_cache=v2\n"
            "46 20 0:57 / /net rw - nfs4 server:/export rw\n"
            "47 20 0:58 / /merged-ro rw - overlay overlay ro,lowerdir=/a:/b\n");

    const DiskExtent sda1{Dev(8, 0), 2048 * 512ull, 100000 * 512ull};
    const DiskExtent sda2{Dev(8, 0), 102048 * 512ull, 200000 * 512ull};
    const DiskExtent sda3{Dev(8, 0), 302048 * 512ull, 50000 * 512ull};
    // Given in bytes of loop0, not of sda: each layer is recorded in the coordinates of the device
    // it belongs to.
    const DiskExtent loop0p1{Dev(7, 0), 2048 * 512ull, 65536 * 512ull};
    struct Case {
        const char* name;
        uint64_t device;
        StorageExtents::Kind kind;
        std::vector<DiskExtent> extents;   // for OnDisks
    };
    // Layers passed on the way down count as extents too. LVM over LUKS gives 253:1 whole, 253:0
    // whole and then sda2 as a range of 8:0. A partition is reported as a range of its disk and
    // not under its own number. Below a loop device over a file the whole of sda1 is listed, not
    // the file's own blocks.
    const Case cases[] = {
        {"a partition", Dev(8, 1), StorageExtents::OnDisks, {sda1}},
        {"a whole disk", Dev(8, 16), StorageExtents::OnDisks, {{Dev(8, 16), 0, kEnd}}},
        {"LVM over LUKS over a partition", Dev(253, 1), StorageExtents::OnDisks,
         {{Dev(253, 1), 0, kEnd}, {Dev(253, 0), 0, kEnd}, sda2}},
        {"dm-linear", Dev(253, 2), StorageExtents::OnDisks, {{Dev(253, 2), 0, kEnd}, sda3}},
        {"md RAID1 over two partitions", Dev(9, 0), StorageExtents::OnDisks,
         {{Dev(9, 0), 0, kEnd}, {Dev(8, 16), 2048 * 512ull, 80000 * 512ull}, {Dev(8, 32), 4096 * 512ull, 80000 * 512ull}}},
        {"a partition of a loop device over a file", Dev(259, 0), StorageExtents::OnDisks, {loop0p1, sda1}},
        {"root's FUSE mount of that partition", Dev(0, 54), StorageExtents::OnDisks, {loop0p1, sda1}},
        {"a loop device over a file on that mount", Dev(7, 1), StorageExtents::OnDisks,
         {{Dev(7, 1), 0, kEnd}, loop0p1, sda1}},
        {"an overlay's upper folder", Dev(0, 50), StorageExtents::OnDisks, {{Dev(253, 2), 0, kEnd}, sda3}},
        {"btrfs over two disks", Dev(0, 56), StorageExtents::OnDisks,
         {{Dev(8, 48), 0, kEnd}, {Dev(8, 64), 0, kEnd}}},
        {"tmpfs", Dev(0, 52), StorageExtents::InMemory, {}},
        {"a memory disk", Dev(252, 0), StorageExtents::InMemory, {}},
        {"a FUSE mount of a folder (bindfs)", Dev(0, 51), StorageExtents::CannotTell, {}},
        {"a user's FUSE mount naming a device", Dev(0, 55), StorageExtents::CannotTell, {}},
        {"NFS", Dev(0, 57), StorageExtents::CannotTell, {}},
        {"an overlay without an upper folder", Dev(0, 58), StorageExtents::CannotTell, {}},
        {"an anonymous device not mounted", Dev(0, 99), StorageExtents::CannotTell, {}},
        {"a device sysfs does not know", Dev(8, 200), StorageExtents::CannotTell, {}},
        {"a loop device whose image was deleted", Dev(7, 2), StorageExtents::CannotTell, {}},
        {"a network block device", Dev(43, 0), StorageExtents::CannotTell, {}},
        {"device-mapper devices made of each other", Dev(253, 5), StorageExtents::CannotTell, {}},
        {"a loop device whose image lies on itself", Dev(259, 3), StorageExtents::CannotTell, {}},
    };
    for (const Case& c : cases) {
        // The empty path leaves the walk with the device number alone. Only a btrfs subvolume
        // needs the path, which has its own test below.
        const StorageExtents got = platform::ExtentsOfDevice(c.device, "");
        EXPECT_EQ(got.kind, c.kind) << c.name << ": " << Text(got.extents);
        // For the other kinds the table says nothing about extents, so they are not compared.
        if (c.kind == StorageExtents::OnDisks) {
            EXPECT_EQ(Sorted(got.extents), Sorted(c.extents))
                << c.name << ": got " << Text(got.extents) << " wanted " << Text(c.extents);
        }
    }
}

// A loop device shows a stretch of what lies below it, from its offset up to its size
// limit, and the backing file it meets is named. What a scan reads is walked down alike,
// but a read ends at a backing file: the rest of the volume holding it is not read, and a
// folder meets an image only where its own walk goes through that very file.
TEST(StorageExtents, LoopStretchesAndBackingFilesOnBothSides)
{
    MadeUpMachine m;
    const std::string sda = m.Disk("sda", Dev(8, 0), "pci0000:00/ata1");
    m.Partition(sda, "sda1", Dev(8, 1), 2048, 100000);
    m.Partition(sda, "sda2", Dev(8, 2), 102048, 200000);
    m.Path("/dev/sda", Dev(8, 0), true);
    // loop5: 1 MiB of sda from sda2's first byte.
    const std::string loop5 = m.Disk("loop5", Dev(7, 5), "virtual");
    // The backing file is a device node here, so the walk continues into 8:0 and has no ordinary
    // file to name.
    m.Write(loop5 + "/loop/backing_file", "/dev/sda");
    // Offset and limit are bytes, unlike a partition's sectors: 102048 * 512 = 52248576, which is
    // where sda2 begins.
    m.Write(loop5 + "/loop/offset", std::to_string(102048 * 512));
    m.Write(loop5 + "/loop/sizelimit", "1048576");
    // loop2 over an image file on sda1; loop3 over loop2 from its fifth KiB.
    const std::string loop2 = m.Disk("loop2", Dev(7, 2), "virtual");
    m.Write(loop2 + "/loop/backing_file", "/home/u/base.img");
    m.Path("/home/u/base.img", Dev(8, 1), false);
    m.Path("/home/u/other.img", Dev(8, 1), false);
    const std::string loop3 = m.Disk("loop3", Dev(7, 3), "virtual");
    m.Write(loop3 + "/loop/backing_file", "/dev/loop2");
    // loop3 skips the first 4096 bytes of loop2, and this shift must be carried into each layer
    // below.
    m.Write(loop3 + "/loop/offset", "4096");
    m.Path("/dev/loop2", Dev(7, 2), true);
    m.Write("proc/self/mountinfo", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                   "21 20 0:40 / /run rw - tmpfs tmpfs rw\n");

    const DiskExtent sda1{Dev(8, 0), 2048 * 512ull, 100000 * 512ull};
    const StorageExtents onLoop5 = platform::ExtentsOfDevice(Dev(7, 5), "");
    // loop5 itself is listed whole, but of sda just the 1 MiB it shows, although sda2 is 102400000
    // bytes long.
    EXPECT_EQ(Sorted(onLoop5.extents), Sorted({{Dev(7, 5), 0, kEnd}, {Dev(8, 0), 102048 * 512ull, 1048576}}))
        << Text(onLoop5.extents);
    const StorageExtents onLoop2 = platform::ExtentsOfDevice(Dev(7, 2), "");
    EXPECT_EQ(Sorted(onLoop2.extents), Sorted({{Dev(7, 2), 0, kEnd}, sda1})) << Text(onLoop2.extents);
    ASSERT_EQ(onLoop2.files.size(), 1u);
    // Kept as the reference for the image file: the device holding it, its inode and the full
    // range. The checks below expect this same identity however the file is reached.
    const platform::FileExtent base = onLoop2.files[0];
    EXPECT_EQ(base.device, Dev(8, 1));
    EXPECT_EQ(base.offset, 0u);
    EXPECT_EQ(base.length, kEnd);

    // Reading loop3 touches loop2 from byte 4096. The length shrinks by the same 4096, so offset
    // plus length still equals kEnd and does not wrap. sda1 is absent, whereas ExtentsOfDevice
    // would go on to it.
    const StorageExtents readLoop3 = platform::ExtentsReadThrough({{Dev(7, 3), 0, kEnd}});
    ASSERT_EQ(readLoop3.kind, StorageExtents::OnDisks);
    EXPECT_EQ(Sorted(readLoop3.extents), Sorted({{Dev(7, 3), 0, kEnd}, {Dev(7, 2), 4096, kEnd - 4096}}))
        << "the read ends at the image file: " << Text(readLoop3.extents);
    EXPECT_EQ(readLoop3.files,
              (std::vector<platform::FileExtent>{{base.device, base.inode, 4096, kEnd - 4096}}));
    // A scan of an ordinary file yields no disk extents at all, so an overlap with it can be found
    // through the file list alone.
    const StorageExtents readImage = platform::ExtentsReadFromPath("/home/u/base.img");
    EXPECT_TRUE(readImage.extents.empty());
    EXPECT_EQ(readImage.files, (std::vector<platform::FileExtent>{base}));
    // A device node is read as the device it stands for, which gives an extent of loop2 as well as
    // the image below it.
    const StorageExtents readNode = platform::ExtentsReadFromPath("/dev/loop2");
    EXPECT_EQ(readNode.extents, (std::vector<DiskExtent>{{Dev(7, 2), 0, kEnd}}));
    EXPECT_EQ(readNode.files, (std::vector<platform::FileExtent>{base}));
    EXPECT_EQ(platform::ExtentsReadFromPath("/home/u/gone.img").kind, StorageExtents::CannotTell);

    const StorageExtents onSda1 = platform::ExtentsOfDevice(Dev(8, 1), "");
    const StorageExtents onSda2 = platform::ExtentsOfDevice(Dev(8, 2), "");
    const StorageExtents inMemory = platform::ExtentsOfDevice(Dev(0, 40), "");
    const StorageExtents unknown = platform::ExtentsOfDevice(Dev(0, 99), "");
    struct Case {
        const char* name;
        // The folder side refers to the results computed above, which outlive the table. The read
        // side is held by value because several rows build it in place.
        const StorageExtents& folder;
        StorageExtents read;
        bool meets;
    };
    // Two rows turn on exact edges. loop5 starts at byte 52248576 of sda and sda1 ends at (2048 +
    // 100000) * 512 = 52248576, so they touch without overlapping, while sda2 begins there and
    // does overlap. A folder on sda1 shares no listed extent or file with a scan of the image,
    // hence false. When one side cannot be told the answer is true, except for a folder in memory,
    // which meets no disk.
    const Case cases[] = {
        {"a folder on loop2, a scan of loop3 over it", onLoop2, readLoop3, true},
        {"a folder on loop2, a scan of its image file", onLoop2, readImage, true},
        {"a folder on loop2, a scan of another image", onLoop2, platform::ExtentsReadFromPath("/home/u/other.img"),
         false},
        {"a folder beside the image, a scan of the image", onSda1, readImage, false},
        {"a folder beside the image, a scan of loop3", onSda1, readLoop3, false},
        {"a folder on the partition loop5 shows, a scan of loop5", onSda2,
         platform::ExtentsReadThrough({{Dev(7, 5), 0, kEnd}}), true},
        {"a folder on the other partition, a scan of loop5", onSda1,
         platform::ExtentsReadThrough({{Dev(7, 5), 0, kEnd}}), false},
        {"a folder in memory, a scan of loop3", inMemory, readLoop3, false},
        {"a folder in memory, an image that cannot be examined", inMemory,
         platform::ExtentsReadFromPath("/home/u/gone.img"), false},
        {"a folder that cannot be told, a scan of an image", unknown, readImage, true},
        {"a folder beside the image, an image that cannot be examined", onSda1,
         platform::ExtentsReadFromPath("/home/u/gone.img"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::MayOverlap(c.folder, c.read), c.meets) << c.name;
        // The answer must not depend on which side is the folder, so each pair is asked both ways.
        EXPECT_EQ(platform::MayOverlap(c.read, c.folder), c.meets) << c.name;
    }
}

// Which file systems hold the files they show: on a block device, in memory, btrfs and
// root's FUSE mount of a block device do; a network file system, a FUSE mount of a folder
// or one a user made (whatever source it names) show files whose bytes lie elsewhere.
TEST(StorageExtents, AnImageOnAFileSystemThatShowsAnothersFilesIsUnseen)
{
    MadeUpMachine m;
    const std::string sda = m.Disk("sda", Dev(8, 0), "pci0000:00/ata1");
    m.Partition(sda, "sda1", Dev(8, 1), 2048, 100000);
    // sdb exists only as a node, with no folder in sysfs. The /ntfs row therefore rests on the
    // mount line and on the node being a block device.
    m.Path("/dev/sdb", Dev(8, 16), true);
    const std::string loop2 = m.Disk("loop2", Dev(7, 2), "virtual");
    m.Write(loop2 + "/loop/backing_file", "/home/u/base.img");
    m.Path("/home/u/base.img", Dev(8, 1), false);
    m.Write("proc/self/mountinfo", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                   "21 20 0:40 / /run rw - tmpfs tmpfs rw\n"
                                   "22 20 0:41 / /net rw - nfs4 server:/export rw,vers=4.2\n"
                                   "23 20 0:42 / /bound rw - fuse /home/u rw,user_id=0,group_id=0\n"
                                   "24 20 0:43 / /stick rw - fuse /dev/sdb rw,user_id=1000,group_id=1000\n"
                                   "25 20 0:44 / /ntfs rw - fuse /dev/sdb rw,user_id=0,group_id=0\n");
    const StorageExtents onLoop2 = platform::ExtentsOfDevice(Dev(7, 2), "");
    // The folder side must meet a file for this test to mean anything: a folder that meets none is
    // Apart even from files that cannot be seen.
    ASSERT_FALSE(onLoop2.files.empty());
    struct Case {
        const char* path;
        unsigned minor;   // of the anonymous device holding it
        bool unseen;
    };
    const Case cases[] = {
        {"/run/disk.img", 40, false},
        {"/net/disk.img", 41, true},
        {"/bound/base.img", 42, true},
        {"/stick/disk.img", 43, true},
        {"/ntfs/disk.img", 44, false},
        {"/nowhere/disk.img", 45, true},
    };
    for (const Case& c : cases) {
        // The minor number has to match the 0:N of a mount line above. 45 matches none and stands
        // for a file system that cannot be identified.
        m.Path(c.path, Dev(0, c.minor), false);
        const StorageExtents read = platform::ExtentsReadFromPath(c.path);
        EXPECT_EQ(read.unseenFiles, c.unseen) << c.path;
        // The visible rows are Apart because their files lie on other devices than the image on
        // 8:1. For unseen files the device and inode prove nothing about where the bytes are, so
        // the answer has to be CannotTell.
        EXPECT_EQ(platform::Meet(onLoop2, read), c.unseen ? platform::Meeting::CannotTell : platform::Meeting::Apart)
            << c.path;
    }
}

TEST(StorageExtents, ABtrfsSubvolumeIsFoundByTheMountHoldingIt)
{
    MadeUpMachine m;
    m.Disk("sdd", Dev(8, 48), "pci0000:00/ata4");
    m.Path("/dev/sdd", Dev(8, 48), true);
    // The second mount point begins with the text of the first on purpose. Mount points must be
    // matched by whole path components, or /srv/poolish/x would be taken for a path inside the
    // btrfs pool.
    m.Write("proc/self/mountinfo", "45 1 0:56 / /srv/pool rw - btrfs /dev/sdd rw\n"
                                   "46 1 0:57 / /srv/poolish rw - tmpfs tmpfs rw\n");
    // 0:70 is in no mount line, since a btrfs subvolume has a device number of its own. The path
    // is what leads to the mount at /srv/pool and from there to /dev/sdd.
    const StorageExtents sub = platform::ExtentsOfDevice(Dev(0, 70), "/srv/pool/home/snap");
    EXPECT_EQ(sub.kind, StorageExtents::OnDisks);
    EXPECT_EQ(sub.extents, (std::vector<DiskExtent>{{Dev(8, 48), 0, kEnd}}));
    EXPECT_EQ(platform::ExtentsOfDevice(Dev(0, 71), "/srv/poolish/x").kind, StorageExtents::CannotTell)
        << "only btrfs numbers its subvolumes apart from its mount";
}

TEST(StorageExtents, ChainsDeeperThanTheLimitAreNotFollowed)
{
    MadeUpMachine m;
    const std::string sda = m.Disk("sda", Dev(8, 0), "pci0000:00/ata1");
    std::string below = sda;
    // Each new mapping has the previous one as its slave, so dm-3 has four devices below it,
    // counting sda, and dm-39 has forty. The checks show that a short chain is followed and a very
    // long one is given up, without fixing the limit in between.
    for (unsigned i = 0; i < 40; ++i) {
        const std::string dm = m.Disk("dm-" + std::to_string(i), Dev(253, i), "virtual");
        m.Slave(dm, below);
        below = dm;
    }
    EXPECT_EQ(platform::ExtentsOfDevice(Dev(253, 3), "").kind, StorageExtents::OnDisks);
    EXPECT_EQ(platform::ExtentsOfDevice(Dev(253, 39), "").kind, StorageExtents::CannotTell);
}

TEST(StorageExtents, OverlapIsByDiskAndByteRange)
{
    struct Case {
        DiskExtent a, b;
        bool overlap;
    };
    // Ranges are half open: 0+100 covers byte 99 but not byte 100. In the fourth row a plain
    // 64-bit sum of 50 and kEnd would wrap to 49 and miss the overlap, so an open length has to be
    // treated as reaching the end. An empty range overlaps nothing, even at the same offset.
    const Case cases[] = {
        {{1, 0, 100}, {1, 99, 10}, true},
        {{1, 0, 100}, {1, 100, 10}, false},
        {{1, 0, 100}, {2, 0, 100}, false},
        {{1, 50, kEnd}, {1, UINT64_MAX - 1, 1}, true},
        {{1, 0, 0}, {1, 0, 10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ExtentsOverlap(c.a, c.b), c.overlap) << Text({c.a, c.b});
        EXPECT_EQ(platform::ExtentsOverlap(c.b, c.a), c.overlap) << Text({c.b, c.a});
    }
}

// A file reached through another mount. Through an overlay it is followed to the layer
// file that holds it: the lower file it shows, or the upper file that hides a lower one of
// the same name. Through bindfs it cannot be told apart from a loop device's backing file,
// yet saving where no file is met stays free. What is read is told by an open descriptor.
TEST(StorageExtents, AFileShownThroughAnotherMountIsFollowedToItsLayerOrCannotBeTold)
{
    // Unlike the tests above, this one uses real mounts and loop devices. What the machine lacks
    // leads to a skip with the reason, not to a failure.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices and mounts";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    if (!testsupport::HaveTool("bindfs"))
        GTEST_SKIP() << "bindfs is not installed";
    testsupport::TempDir dir;
    for (const char* folder : {"lower", "upper", "work"})
        ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
    testsupport::WriteFile(dir.file("lower/disk.img"), testsupport::RandomBytes(1 << 20, 1));
    testsupport::WriteFile(dir.file("lower/shadowed.img"), testsupport::RandomBytes(1 << 20, 2));
    // The same name in both layers makes the overlay show this file and hide the lower one, which
    // stays reachable by its own path.
    testsupport::WriteFile(dir.file("upper/shadowed.img"), testsupport::RandomBytes(1 << 20, 3));
    const std::string merged = dir.file("merged"), bound = dir.file("bound");
    testsupport::ScopedMount overlay({"mount", "-t", "overlay", "overlay", "-o",
                                      "lowerdir=" + dir.file("lower") + ",upperdir=" + dir.file("upper") +
                                          ",workdir=" + dir.file("work"),
                                      merged},
                                     merged);
    if (!overlay.ok())
        GTEST_SKIP() << "the kernel mounts no overlay here";
    testsupport::ScopedMount bind({"bindfs", dir.file("lower"), bound}, bound);
    // A failure here counts as an error, because FUSE and the bindfs tool were both checked
    // beforehand. The overlay had no such check, so its failure only skips.
    ASSERT_TRUE(bind.ok());
    // Folders on volumes of loop devices over the real files.
    testsupport::LoopDevice overImage(dir.file("lower/disk.img"));
    testsupport::LoopDevice overHidden(dir.file("lower/shadowed.img"));
    // A scanned loop device whose backing file is named through the overlay.
    testsupport::LoopDevice throughOverlay(merged + "/disk.img", 0, true);
    ASSERT_TRUE(overImage.ok() && overHidden.ok() && throughOverlay.ok());
    // st_rdev is the device a node stands for; st_dev would give the file system on which the node
    // lies. EXPECT is used because gtest's ASSERT cannot return from a function that returns a
    // value.
    const auto rdev = [](const std::string& node) {
        struct stat st {};
        EXPECT_EQ(stat(node.c_str(), &st), 0) << node;
        return static_cast<uint64_t>(st.st_rdev);
    };
    // Describes the file through an open descriptor, so the answer belongs to what was opened and
    // not to whatever the name points to later. The descriptor can be closed before the walk,
    // since the walk works from the description.
    const auto opened = [](const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        platform::OpenSource source;
        const bool described = platform::DescribeOpenSource(fd, &source);
        if (fd >= 0)
            close(fd);
        EXPECT_TRUE(described) << path;
        return platform::ExtentsReadFromSource(source);
    };
    const StorageExtents onImage = platform::ExtentsOfDevice(rdev(overImage.node()), "");
    const StorageExtents onHidden = platform::ExtentsOfDevice(rdev(overHidden.node()), "");
    // The bindfs row needs a folder that meets exactly one known image file; without a file it
    // would come out Apart and prove nothing.
    ASSERT_EQ(onImage.files.size(), 1u);
    StorageExtents noFiles;   // a folder whose walk meets disks only
    noFiles.kind = StorageExtents::OnDisks;
    noFiles.extents = {{Dev(8, 0), 0, kEnd}};
    using platform::Meeting;
    struct Case {
        const char* name;
        const StorageExtents& folder;
        StorageExtents read;
        Meeting meeting;
    };
    // Through the overlay the walk reaches the layer file, so disk.img is recognised under both
    // names and also below a loop device. The merged shadowed.img resolves to the upper file,
    // which is not the one behind onHidden, so the two are Apart. bindfs gives no way down to the
    // real file: that is CannotTell against a folder with a file and Apart against noFiles.
    const Case cases[] = {
        {"the image by its own name", onImage, opened(dir.file("lower/disk.img")), Meeting::Overlap},
        {"the image through the overlay", onImage, opened(merged + "/disk.img"), Meeting::Overlap},
        {"a loop device over the overlay's file", onImage,
         platform::ExtentsReadThrough({{rdev(throughOverlay.node()), 0, kEnd}}), Meeting::Overlap},
        {"the image through bindfs", onImage, opened(bound + "/disk.img"), Meeting::CannotTell},
        {"the image through bindfs, a folder that meets no file", noFiles, opened(bound + "/disk.img"),
         Meeting::Apart},
        {"the upper file the overlay shows, a folder over the lower one it hides", onHidden,
         opened(merged + "/shadowed.img"), Meeting::Apart},
        {"the hidden lower file by its own name", onHidden, opened(dir.file("lower/shadowed.img")),
         Meeting::Overlap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Meet(c.folder, c.read), c.meeting) << c.name;
        EXPECT_EQ(platform::Meet(c.read, c.folder), c.meeting) << c.name;
    }
    // The flag separates the two mounts directly: an overlay file is resolved to its layer, a
    // bindfs file is not.
    EXPECT_FALSE(opened(merged + "/disk.img").unseenFiles);
    EXPECT_TRUE(opened(bound + "/disk.img").unseenFiles);
}

// A real dm-linear mapping over a loop device: a file system on the mapping lies on the
// loop device. This machine's kernel may have no device-mapper.
TEST(StorageExtents, ARealDeviceMapperMappingLeadsToItsLoopDevice)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices and device-mapper";
    if (access("/dev/mapper/control", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no device-mapper here (/dev/mapper/control is missing)";
    if (!testsupport::HaveTool("dmsetup"))
        GTEST_SKIP() << "dmsetup is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img");
    // 8 MiB is 16384 sectors. The mapping below takes 8192 of them starting at sector 2048 and
    // ends at 10240, well inside the image.
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "8M", image}));
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    // The process id keeps test runs at the same time from fighting over one mapping name, which
    // is shared by the whole machine.
    const std::string name = "fennick-test-" + std::to_string(getpid());
    int status = -1;
    const std::string created = testsupport::Run(
        {"dmsetup", "create", name, "--table", "0 8192 linear " + loop.node() + " 2048"}, &status);
    if (status != 0)
        GTEST_SKIP() << "device-mapper refused a mapping: " << created;
    // Declared after loop and dir, so it is destroyed before them. The mapping holds the loop
    // device open and must be gone before that device can be released and its image deleted.
    struct Remove {
        std::string name;
        ~Remove() { testsupport::RunQuiet({"dmsetup", "remove", name}); }
    } remove{name};
    struct stat mapped, backing;
    ASSERT_EQ(stat(("/dev/mapper/" + name).c_str(), &mapped), 0);
    ASSERT_EQ(stat(loop.node().c_str(), &backing), 0);
    const StorageExtents got = platform::ExtentsOfDevice(mapped.st_rdev, "");
    ASSERT_EQ(got.kind, StorageExtents::OnDisks) << Text(got.extents);
    // The loop device is expected whole although the mapping uses only part of it, as slave links
    // name devices and not ranges. The test searches for this one extent and does not compare the
    // full list, because what lies below the image depends on the machine running it.
    EXPECT_NE(std::find(got.extents.begin(), got.extents.end(), DiskExtent{backing.st_rdev, 0, kEnd}),
              got.extents.end())
        << Text(got.extents);
}

}  // namespace
