// The controller driving the staged engine on volumes and images made at test time: the
// disk lists against `twscan disks`, a deep scan of a disk image with pictures planted at
// sector boundaries, and the trash scan of an NTFS volume with recycle-bin pairs.
#include "ControllerSupport.h"
#include "StagedController.h"
#include "ExecutablePath.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace controllertest;
using namespace testsupport;

namespace {

using controllertest::StagedController;

// Disk name to the labels of its partitions, as `twscan disks` lists them.
std::map<std::string, std::vector<std::string>> TwscanDisks()
{
    // The listing is read as tab-separated lines. A disk line opens an entry and the indented
    // partition lines after it belong to that entry, so the name of the current disk has to be
    // carried from one line to the next.
    std::map<std::string, std::vector<std::string>> disks;
    std::istringstream in(Run({TWSCAN_PATH, "disks"}));
    std::string current;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        // A line counts as a disk line when it starts with the word and its tab and has a second
        // field to take the name from. The size check is what makes fields[1] valid to read.
        if (line.rfind("disk\t", 0) == 0 && fields.size() > 1) {
            current = fields[1];
            // Indexing the map creates the entry at once, so a disk without partitions is still
            // listed, with an empty vector.
            disks[current];
        } else if (line.rfind("  partition\t", 0) == 0 && fields.size() > 6 && !current.empty()) {
            // The label is the seventh tab-separated field, the indented word "partition" being
            // field 0, hence the check for more than six fields. A partition line met before any
            // disk line is dropped.
            disks[current].push_back(fields[6]);
        }
    }
    return disks;
}

// Collects the names of a node's direct children that have a file record. A multiset ignores the
// order of arrival but still shows a file that was filed twice; nothing below a subfolder is
// looked at.
std::multiset<std::string> FileNames(const TREEVIEWTYPE& node)
{
    std::multiset<std::string> names;
    for (const TREEVIEWTYPE& child : node.listChild) {
        if (child.pFileInfo)
            names.insert(child.pFileInfo->GetFileNameA());
    }
    return names;
}

// Returns an empty string when the tests can use loop devices, otherwise the reason to print when
// skipping. Root is checked first because attaching the devices needs it.
std::string Usable()
{
    if (geteuid() != 0)
        return "needs root for loop devices";
    return LoopDevicesUnusableReason();
}

TEST(ControllerEngine, ListsTheDisksTwscanListsWithoutEfiPartitions)
{
    const std::string reason = Usable();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "mkfs.fat"})
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    TempDir tmp;
    const std::string image = tmp.file("gpt.img");
    ASSERT_EQ(RunQuiet({"truncate", "-s", "40M", image}), 0);
    // Partition 1 is an EFI system partition of 8 MiB from sector 2048, and partition 2 takes the
    // rest of the 40 MiB image as a data partition. One disk thus holds one partition to leave out
    // and one to keep.
    ASSERT_EQ(RunQuiet({"sgdisk", "-n", "1:2048:+8M", "-t", "1:ef00", "-n", "2:0:0", "-t", "2:0700", image}), 0);
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    // Labels of this run's own, so that its disk is told apart from every other disk,
    // also from one that the same test run elsewhere at the same time has attached.
    const std::string efiLabel = "AE" + std::to_string(getpid()), dataLabel = "AL" + std::to_string(getpid());
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-n", efiLabel, loop.partition(1)}), 0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-n", dataLabel, loop.partition(2)}), 0);

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.LoadDisk());
    // Other work attaches and detaches devices meanwhile: only this disk is compared.
    // twscan lists both its partitions; the controller keeps the data one alone, and no
    // EFI partition of any disk.
    std::vector<std::string> ours;
    // The disk is recognised by its data label, because its device name and its place in the list
    // depend on what else is attached. If no disk matches, ours stays empty and the comparison
    // below fails.
    for (const auto& disk : TwscanDisks())
        if (std::count(disk.second.begin(), disk.second.end(), dataLabel) == 1)
            ours = disk.second;
    EXPECT_EQ(ours, (std::vector<std::string>{efiLabel, dataLabel}));
    int listed = 0;
    for (auto it = c.m_mapDiskPartitions.begin(); it != c.m_mapDiskPartitions.end(); ++it) {
        bool holdsOurs = false;
        for (IPartition* partition : it.value()) {
            const STPartitionInfo* info = partition->GetPartitionInfo();
            // These two checks apply to the partitions of every disk the controller lists, not
            // just to those of the image made here.
            EXPECT_NE(info->eType, 219);
            EXPECT_EQ(info->bEFI, 0);
            holdsOurs |= info->szVolumeLabel == dataLabel;
        }
        if (!holdsOurs)
            continue;
        ++listed;
        // A size of exactly 1 shows that the EFI partition of the same disk was left out. It is an
        // ASSERT because the next line reads element 0.
        ASSERT_EQ(it.value().size(), 1);
        EXPECT_EQ(it.value()[0]->GetPartitionInfo()->szVolumeLabel, dataLabel);
    }
    EXPECT_EQ(listed, 1) << "disks listed with the data partition of " << loop.node();
}

TEST(ControllerEngine, DeepScanOfADiskImageFillsTheDeepScanTree)
{
    const std::string version = testsupport::Run({"convert", "-version"});
    if (version.find("ImageMagick") == std::string::npos)
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir tmp;
    struct Picture {
        const char* file;
        std::vector<std::string> args;
        // Sector of 512 bytes at which the picture is planted in the image.
        long long sector;
    };
    const std::vector<Picture> pictures = {
        {"a.png", {"-seed", "3", "-size", "240x160", "plasma:"}, 3},
        {"b.jpg", {"-seed", "5", "-size", "400x300", "plasma:", "-quality", "90"}, 2000},
        {"BMP3:c.bmp", {"-seed", "7", "-size", "100x80", "plasma:"}, 4096},
        {"d.png", {"-seed", "9", "-size", "200x120", "plasma:"}, 6001},
    };
    // 4 MiB of zeros make 8,192 sectors. The last picture starts at sector 6001, byte 3,072,512,
    // which leaves it 1,121,792 bytes.
    std::string disk(4 << 20, '\0');
    long long bytes = 0;
    for (const Picture& picture : pictures) {
        std::string target = picture.file;
        std::string prefix;
        // A format prefix has to stand before the whole path given to convert. "BMP3:c.bmp" is
        // split into "BMP3:" and "c.bmp", the argument becomes the prefix followed by the path in
        // the temporary folder, and the file is read back without the prefix.
        if (target.find(':') != std::string::npos) {
            prefix = target.substr(0, target.find(':') + 1);
            target = target.substr(target.find(':') + 1);
        }
        std::vector<std::string> argv = {"convert"};
        argv.insert(argv.end(), picture.args.begin(), picture.args.end());
        argv.push_back(prefix + tmp.file(target));
        int status = -1;
        testsupport::Run(argv, &status);
        const std::string data = ReadFile(tmp.file(target));
        ASSERT_FALSE(data.empty()) << "convert could not make " << target;
        // Guards the planting below: replacing past the end would lengthen the image instead of
        // failing. The data's size is not known before convert has run.
        ASSERT_LE(picture.sector * 512 + static_cast<long long>(data.size()), static_cast<long long>(disk.size()));
        disk.replace(static_cast<size_t>(picture.sector * 512), data.size(), data);
        bytes += static_cast<long long>(data.size());
    }
    const std::string image = tmp.file("pictures.img");
    WriteFile(image, disk);

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.ScanVirDiskThread(QString::fromStdString(image)));
    Finish(c.m_pScanVirDiskThread);
    // The disk is polled for after the thread has ended, so the test does not rely on it being set
    // by that moment.
    ASSERT_TRUE(WaitFor([&]() { return c.GetDisk() != nullptr; }));
    IScanParam* param = nullptr;
    c.GetDisk()->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    // The scan type is set on the opened disk's own parameters, so this must come after the image
    // is opened and before the scan starts.
    param->SetScanType(SCAN_TYPE_RAW);
    // No partition is passed: the scan covers the disk that opening the image made current.
    ASSERT_TRUE(c.ScanDataThread(0, nullptr, false, false, false, SCAN_MODE_DEEP));
    Finish(c.m_pScanDataThread);

    const TREEVIEWTYPE& root = c.m_stDeepScanRoot;
    EXPECT_EQ(root.strName, QStringLiteral("All Files"));
    EXPECT_EQ(root.nFileCount, 4) << Dump(root);
    ASSERT_EQ(root.listChild.size(), 1) << Dump(root);   // only the photos' category is left
    const TREEVIEWTYPE& photo = root.listChild[0];
    EXPECT_EQ(photo.strName, QStringLiteral("All Files/Photo"));
    // The folders are compared through a map, so the order in which the types were found does not
    // matter.
    std::map<QString, int> folders;
    for (const TREEVIEWTYPE& folder : photo.listChild) {
        folders[folder.strName] = folder.nFileCount;
        // With so few files a type folder holds them directly, without page folders in between, so
        // its children and its file count agree.
        EXPECT_EQ(folder.listChild.size(), folder.nFileCount);
    }
    EXPECT_EQ(folders, (std::map<QString, int>{{QStringLiteral("All Files/Photo/PNG"), 2},
                                                {QStringLiteral("All Files/Photo/JPG"), 1},
                                                {QStringLiteral("All Files/Photo/BMP"), 1}}))
        << Dump(root);
    EXPECT_EQ(c.GetScanFileCount(FILE_COUNT_DEEP_SCAN), 4);
    // The total may not fall short of the planted bytes and may exceed them by at most 4 bytes for
    // all four pictures together, so a picture cut short or one that runs on into the zeros is
    // noticed.
    EXPECT_GE(c.GetScanFileSize(FILE_COUNT_DEEP_SCAN), bytes);
    EXPECT_LE(c.GetScanFileSize(FILE_COUNT_DEEP_SCAN), bytes + 4);
    EXPECT_TRUE(c.m_stPathRoot.listChild.isEmpty());
}

// A recycle-bin information file, version 2: version, size, deletion time, the former
// path's length in UTF-16 units and the path.
std::string InfoFile(const std::string& formerPath)
{
    // The first 24 bytes hold version, size and deletion time at 8 bytes each. Just the version's
    // lowest byte is set; size and time stay zero.
    std::string data(24, '\0');
    data[0] = 2;
    // The length includes the closing zero unit: "D:\docs\plan.txt" has 16 characters, so 17 is
    // stored, lowest byte first.
    const uint32_t length = static_cast<uint32_t>(formerPath.size() + 1);
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>((length >> (8 * i)) & 0xff);
    // Each character becomes one UTF-16 unit by adding a zero high byte, which is right for ASCII
    // paths alone.
    for (char ch : formerPath) {
        data += ch;
        data += '\0';
    }
    return data + std::string(2, '\0');
}

TEST(ControllerEngine, TrashScanOfAnNtfsVolumeFillsTheTrashScene)
{
    std::string reason = Usable();
    if (reason.empty())
        reason = FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"mkntfs", "ntfs-3g"})
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    TempDir tmp;
    const std::string image = tmp.file("trash.img");
    ASSERT_EQ(RunQuiet({"truncate", "-s", "24M", image}), 0);
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "APPTRASH", loop.node()}), 0);
    const std::string point = tmp.file("mnt");
    ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());
    const std::string trash = point + "/.Trashes";
    const std::string user = trash + "/501";
    ASSERT_EQ(mkdir(trash.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    WriteFile(trash + "/beside.txt", "a file beside the user folders\n");
    WriteFile(user + "/plain.txt", "plainly trashed\n");
    // An information file and its content file share the rest of their names, here AB12.txt. The
    // six files written make four results, since each pair is shown once, under the last part of
    // its former path.
    WriteFile(user + "/$IAB12.txt", InfoFile("D:\\docs\\plan.txt"));
    WriteFile(user + "/$RAB12.txt", "the plan\n");
    WriteFile(user + "/$I0001.jpg", InfoFile("C:\\old\\photo.jpg"));
    WriteFile(user + "/$R0001.jpg", std::string(7000, 'p'));

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.LoadDisk());
    ASSERT_TRUE(c.ScanTrashDataThread(RECOVERY_SCENE_TRASH, false, false, false, false, SCAN_MODE_NORMAL));
    Finish(c.m_pScanDataThread);

    const TREEVIEWTYPE& root = c.m_stPathRoot;
    EXPECT_EQ(root.strName, QStringLiteral("Root"));
    const TREEVIEWTYPE* volume = Child(root, QStringLiteral("APPTRASH"));
    ASSERT_NE(volume, nullptr) << Dump(root);
    EXPECT_EQ(volume->nFileCount, 4) << Dump(*volume);
    EXPECT_EQ(Child(*volume, QStringLiteral("Lost Location")), nullptr);   // pruned or never there
    const TREEVIEWTYPE* shown = Child(*volume, QStringLiteral("APPTRASH/.Trash"));
    ASSERT_NE(shown, nullptr) << Dump(*volume);
    EXPECT_EQ(FileNames(*shown), (std::multiset<std::string>{"beside.txt"}));
    const TREEVIEWTYPE* bin = Child(*shown, QStringLiteral("APPTRASH/.Trash/501"));
    ASSERT_NE(bin, nullptr) << Dump(*volume);
    EXPECT_EQ(FileNames(*bin), (std::multiset<std::string>{"plain.txt", "plan.txt", "photo.jpg"}));
    // A lower bound, because the trash scan covers the whole computer and other volumes may add
    // files of their own. The exact count is checked on the test's volume above.
    EXPECT_GE(c.GetScanFileCount(FILE_COUNT_SCAN), 4);
    // The same files by type.
    const TREEVIEWTYPE* document = Child(c.m_stFileTypeRoot, QStringLiteral("All Files/Document"));
    ASSERT_NE(document, nullptr);
    const TREEVIEWTYPE* txt = Child(*document, QStringLiteral("All Files/Document/TXT"));
    ASSERT_NE(txt, nullptr);
    // The text files are beside.txt, plain.txt and plan.txt; the photo is filed under another
    // category.
    EXPECT_GE(txt->nFileCount, 3);
    mount.Unmount();
}

}  // namespace
