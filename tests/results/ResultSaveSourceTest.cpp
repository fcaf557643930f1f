// A save folder chosen where the scan reads writes nothing there before the user says
// "Save". Two exFAT volumes on one disk, mounted through FUSE; the result screen (driven by
// result_shot) scans the first volume's deleted files and is given a folder on that very
// volume. Answered with Cancel at the source question, the disk holds the same bytes
// afterwards and fls lists the same entries, deleted ones included: no probe file came and
// went. Answered with Save, the files are saved there and the end is told. The same holds
// for a folder made with the folder dialog's New Folder button on the scanned volume.
//
// The folder may also reach the scanned volume by ways its path does not show: a second
// loop device whose image lies on the scanned volume, a link from a home folder, a bindfs
// mount of a folder on it. Each gets the question (the last one saying that the program
// cannot tell), and Cancel leaves the scanned partition as it was.
//
// The scan, too, may read the folder's volume under another name: a read-only loop device
// over the mounted disk, the disk's own node opened as an image, the image file the disk
// is attached from. The trash scene asks once a deleted file in a trash is to be saved.
#include "Disks.h"
#include "FlowTestSupport.h"
#include "SaveFolderCheck.h"
#include "StagedController.h"
#include "ResultsTestTools.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using resultstest::Tool;
using resultstest::kDone;
using resultstest::kCannotTell;
using resultstest::UnitOf;

const char* const kSourceQuestion =
    "Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?";

// What the disk holds now: the kernel's caches of the disk and its partitions written out
// and dropped first, so that the bytes come from the image itself.
std::string DiskDigest(const testsupport::LoopDevice& loop)
{
    sync();
    for (const std::string& node : {loop.partition(1), loop.partition(2), loop.node()})
        testsupport::RunQuiet({"blockdev", "--flushbufs", node});
    QFile disk(QString::fromStdString(loop.node()));
    if (!disk.open(QIODevice::ReadOnly))
        return std::string();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&disk);
    return hash.result().toHex().toStdString();
}

// The MD5 of one partition, read from the device once the caches are written out.
std::string PartitionDigest(const testsupport::LoopDevice& loop, int number)
{
    sync();
    for (const std::string& node : {loop.partition(number), loop.node()})
        testsupport::RunQuiet({"blockdev", "--flushbufs", node});
    QFile partition(QString::fromStdString(loop.partition(number)));
    if (!partition.open(QIODevice::ReadOnly))
        return std::string();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&partition);
    return hash.result().toHex().toStdString();
}

std::string Entries(const std::string& node, const char* option = "-p")
{
    int status = -1;
    const std::string listed = testsupport::Run({"fls", "-r", option, node}, &status);
    return status == 0 ? listed : "fls failed: " + listed;
}

// Six pictures on the volume mounted at `point`, every second one deleted: entries and
// clusters that a new file could take.
void PlantDeletedPictures(const std::string& point)
{
    for (int i = 0; i < 6; ++i)
        testsupport::WriteFile(point + "/photo" + std::to_string(i) + ".jpg", testsupport::RandomBytes(9000, i));
    for (int i = 0; i < 6; i += 2)
        ASSERT_EQ(unlink((point + "/photo" + std::to_string(i) + ".jpg").c_str()), 0);
}

TEST(ResultSaveSource, CancelAtTheSourceQuestionLeavesTheScannedDiskAsItWas)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices and FUSE mounts";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "fls", "blockdev"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    const std::string image = dir.file("disk.img");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "72M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+32M", "-t1:0700", "-n2:0:+32M", "-t2:0700", image}));
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "SCANNED", loop.partition(1)}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "NEIGHBOUR", loop.partition(2)}));
    const std::string scanned = dir.file("scanned"), neighbour = dir.file("neighbour");
    testsupport::ScopedMount scannedMount({"mount.exfat-fuse", loop.partition(1), scanned}, scanned);
    testsupport::ScopedMount neighbourMount({"mount.exfat-fuse", loop.partition(2), neighbour}, neighbour);
    ASSERT_TRUE(scannedMount.ok() && neighbourMount.ok());
    // Deleted files whose entries a new one could take.
    for (const std::string& volume : {scanned, neighbour})
        ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(volume));

    const std::string bsd = platform::Disks().BsdNameForPath(scanned);
    ASSERT_EQ(bsd.rfind("disk", 0), 0u) << "the scanned volume's device is not listed: " << bsd;
    const std::string unit = bsd.substr(4, bsd.find('s', 4) - 4);
    ASSERT_EQ(platform::Disks().BsdNameForPath(neighbour).rfind("disk" + unit + "s", 0), 0u);

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const std::vector<std::string> scan{RESULT_SHOT_PATH, "--disk", unit, "--partition", "0", "--type", "4",
                                        "--out", dir.file("shot.png"), "--save", scanned, "--answer"};
    const auto run = [&](const char* answer) {
        std::vector<std::string> argv = scan;
        argv.push_back(answer);
        int status = -1;
        const std::string output = testsupport::Run(argv, &status);
        EXPECT_EQ(status, 0) << output;
        return output;
    };

    // Cancel: nothing at all is written.
    const std::string digest = DiskDigest(loop);
    ASSERT_FALSE(digest.empty());
    const std::string before1 = Entries(loop.partition(1)), before2 = Entries(loop.partition(2));
    const std::string cancelled = run("cancel");
    EXPECT_NE(cancelled.find(kSourceQuestion), std::string::npos) << cancelled;
    EXPECT_EQ(cancelled.find("Congratulations"), std::string::npos) << cancelled;
    EXPECT_EQ(DiskDigest(loop), digest) << "the scanned disk was written to";
    EXPECT_EQ(Entries(loop.partition(1)), before1);
    EXPECT_EQ(Entries(loop.partition(2)), before2);

    // Save: the same question, then the files are saved there, and the end is told with
    // the folder named (no file manager is opened for a test run without a login user).
    const std::string saved = run("save");
    const size_t question = saved.find(kSourceQuestion), done = saved.find(kDone);
    EXPECT_NE(question, std::string::npos) << saved;
    ASSERT_NE(done, std::string::npos) << saved;
    EXPECT_LT(question, done);
    EXPECT_NE(saved.find(scanned + "/Fennick ", done), std::string::npos) << "the box names the folder: " << saved;
    int found = 0;
    for (const QFileInfo& folder : QDir(QString::fromStdString(scanned)).entryInfoList({"Fennick *"}, QDir::Dirs))
        found += static_cast<int>(QDirIterator(folder.filePath(), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories)
                                      .hasNext());
    EXPECT_EQ(found, 1) << "one dated folder with the deleted pictures";
}

// What keeps a test of one scanned volume from running here ("" when nothing does): root,
// loop devices, FUSE and the tools named.
std::string MissingForOneVolume(const std::vector<const char*>& tools)
{
    if (geteuid() != 0)
        return "needs root for loop devices and FUSE mounts";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    if (!reason.empty())
        return reason;
    for (const char* tool : tools)
        if (!testsupport::HaveTool(tool))
            return std::string(tool) + " is not installed";
    return std::string();
}

// A disk image of one exFAT partition (label SCANNED) on a loop device, mounted through FUSE
// at `point`; `unit` is the disk's number as the engine names it. The engine writes its log
// below the working folder, so that is the test's own.
struct OneScannedVolume {
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd{dir.path()};
    std::unique_ptr<testsupport::LoopDevice> loop;
    std::unique_ptr<testsupport::ScopedMount> mount;
    std::string point = dir.file("scanned");
    std::string unit;

    void Make(const char* imageSize, const char* partitionSize)
    {
        const std::string image = dir.file("disk.img");
        ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", imageSize, image}));
        ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", std::string("-n1:2048:") + partitionSize, "-t1:0700", image}));
        loop = std::make_unique<testsupport::LoopDevice>(image);
        ASSERT_TRUE(loop->ok());
        ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "SCANNED", loop->partition(1)}));
        mount = std::make_unique<testsupport::ScopedMount>(
            std::vector<std::string>{"mount.exfat-fuse", loop->partition(1), point}, point);
        ASSERT_TRUE(mount->ok());
        const std::string bsd = platform::Disks().BsdNameForPath(point);
        ASSERT_EQ(bsd.rfind("disk", 0), 0u) << "the scanned volume's device is not listed: " << bsd;
        unit = bsd.substr(4, bsd.find('s', 4) - 4);
    }
};

// result_shot scans what `scan` names and saves into the volume's own mount point, answering
// Cancel: `question` comes, nothing is saved, no entry is made there and the scanned
// partition holds the same bytes.
void ExpectCancelledSaveIntoTheVolume(const OneScannedVolume& volume, const std::vector<std::string>& scan,
                                      const char* question, const char* name)
{
    const std::string digest = PartitionDigest(*volume.loop, 1);
    ASSERT_FALSE(digest.empty()) << name;
    const QDir folder(QString::fromStdString(volume.point));
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    std::vector<std::string> argv{RESULT_SHOT_PATH};
    argv.insert(argv.end(), scan.begin(), scan.end());
    for (const std::string& more : {std::string("--out"), volume.dir.file("shot.png"), std::string("--save"),
                                    volume.point, std::string("--answer"), std::string("cancel")})
        argv.push_back(more);
    int status = -1;
    const std::string output = testsupport::Run(argv, &status);
    EXPECT_EQ(status, 0) << name << ": " << output;
    EXPECT_NE(output.find(question), std::string::npos) << name << ": " << output;
    EXPECT_EQ(output.find("Congratulations"), std::string::npos) << name << ": " << output;
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before) << name;
    EXPECT_EQ(PartitionDigest(*volume.loop, 1), digest) << name << ": the scanned partition was written to";
}

// New Folder in the save dialog, on the volume being scanned: the folder is only named until
// the user says "Save" to saving there. Cancelled at that question, the partition holds
// the same bytes and fls lists the same entries, the deleted file among them; said yes
// to, the folder is made with the saved files inside.
TEST(ResultSaveSource, NewFolderOnTheScannedVolumeIsMadeOnlyAfterTheYes)
{
    const std::string missing =
        MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "fls", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    testsupport::TempDir& dir = volume.dir;
    const testsupport::LoopDevice& loop = *volume.loop;
    const std::string& unit = volume.unit;
    const std::string docs = volume.point + "/docs";
    ASSERT_EQ(mkdir(docs.c_str(), 0755), 0);
    testsupport::WriteFile(docs + "/keep.txt", testsupport::RandomBytes(5000, 1));
    testsupport::WriteFile(docs + "/old.txt", testsupport::RandomBytes(20000, 2));
    ASSERT_EQ(unlink((docs + "/old.txt").c_str()), 0);

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const auto run = [&](const char* answer) {
        int status = -1;
        const std::string output =
            testsupport::Run({RESULT_SHOT_PATH, "--disk", unit, "--partition", "0", "--type", "4", "--out",
                              dir.file("shot.png"), "--save", docs, "--new-folder", "Rescued", "--answer", answer},
                             &status);
        EXPECT_EQ(status, 0) << output;
        return output;
    };

    const std::string digest = PartitionDigest(loop, 1);
    ASSERT_FALSE(digest.empty());
    const std::string deleted = Entries(loop.partition(1), "-d"), all = Entries(loop.partition(1));
    ASSERT_NE(deleted.find("old.txt"), std::string::npos) << deleted;
    const std::string cancelled = run("cancel");
    EXPECT_NE(cancelled.find(kSourceQuestion), std::string::npos) << cancelled;
    EXPECT_EQ(cancelled.find("Congratulations"), std::string::npos) << cancelled;
    EXPECT_EQ(PartitionDigest(loop, 1), digest) << "the scanned partition was written to";
    EXPECT_EQ(Entries(loop.partition(1), "-d"), deleted);
    EXPECT_EQ(Entries(loop.partition(1)), all);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(docs + "/Rescued")));

    const std::string saved = run("save");
    EXPECT_NE(saved.find(kSourceQuestion), std::string::npos) << saved;
    EXPECT_NE(saved.find(kDone), std::string::npos) << saved;
    const QStringList dated = QDir(QString::fromStdString(docs + "/Rescued")).entryList({"Fennick *"}, QDir::Dirs);
    ASSERT_EQ(dated.size(), 1) << saved;
    EXPECT_TRUE(QDirIterator(QString::fromStdString(docs + "/Rescued/") + dated[0], {"old.txt"}, QDir::Files,
                             QDirIterator::Subdirectories)
                    .hasNext())
        << "the deleted file was saved into the new folder";
}

// Where /run lies on a disk (the disk a scan reads may be that one), listing the disks,
// scanning one and saving its files leave nothing of the program's there: the machine's
// file of units lies in root's folder of the shared memory folder instead. The program's
// own mount name space stands in for such a machine: a folder on a disk over /run, a
// tmpfs of its own over /dev/shm.
TEST(ResultSaveSource, ListingScanningAndSavingLeaveNothingInARunOnADisk)
{
    const std::string missing = MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    testsupport::TempDir& dir = volume.dir;
    ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(volume.point));
    const std::string run = dir.file("run"), saved = dir.file("saved");
    ASSERT_EQ(mkdir(run.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(saved.c_str(), 0755), 0);

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const std::string skipped = testsupport::InOwnMounts(
        [&] { return testsupport::RunOnADisk(run); },
        [&] {
            const std::string bsd = platform::Disks().BsdNameForPath(volume.point);
            ASSERT_EQ(bsd.rfind("disk", 0), 0u) << "the scanned volume's device is not listed: " << bsd;
            const std::string unit = bsd.substr(4, bsd.find('s', 4) - 4);
            int status = -1;
            const std::string output =
                testsupport::Run({RESULT_SHOT_PATH, "--disk", unit, "--partition", "0", "--type", "4", "--out",
                                  dir.file("shot.png"), "--save", saved, "--answer", "save"},
                                 &status);
            EXPECT_EQ(status, 0) << output;
            EXPECT_NE(output.find(kDone), std::string::npos) << output;
            struct stat st {};
            EXPECT_EQ(lstat("/dev/shm/fennick-0/disk-units", &st), 0) << "the units are not the machine's";
        });
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
    EXPECT_EQ(QDir(QString::fromStdString(run)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                          QDir::System),
              QStringList());
    EXPECT_TRUE(QDirIterator(QString::fromStdString(saved), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories)
                    .hasNext())
        << "nothing was saved";
}

// A folder on the scanned volume reached through a loop device over an image on it, a link,
// and a bindfs mount of a folder on it.
TEST(ResultSaveSource, EveryWayOntoTheScannedVolumeGetsTheQuestion)
{
    const std::string missing =
        MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "bindfs", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("64M", "+48M"));
    testsupport::TempDir& dir = volume.dir;
    const testsupport::LoopDevice& loop = *volume.loop;
    const std::string& scanned = volume.point;
    const std::string& unit = volume.unit;

    // 1. A volume of its own, on a loop device whose image lies on the scanned volume.
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "8M", scanned + "/inner.img"}));
    testsupport::LoopDevice inner(scanned + "/inner.img");
    ASSERT_TRUE(inner.ok());
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.exfat", "-L", "INNER", inner.node()}));
    const std::string innerPoint = dir.file("inner");
    testsupport::ScopedMount innerMount({"mount.exfat-fuse", inner.node(), innerPoint}, innerPoint);
    ASSERT_TRUE(innerMount.ok());
    // 2. A link in a home folder into the scanned volume.
    ASSERT_EQ(mkdir((scanned + "/linked").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("home").c_str(), 0755), 0);
    ASSERT_EQ(symlink((scanned + "/linked").c_str(), dir.file("home/Saved").c_str()), 0);
    // 3. A bindfs mount of a folder on the scanned volume.
    ASSERT_EQ(mkdir((scanned + "/bound").c_str(), 0755), 0);
    const std::string bound = dir.file("bound");
    testsupport::ScopedMount boundMount({"bindfs", scanned + "/bound", bound}, bound);
    ASSERT_TRUE(boundMount.ok());
    // Deleted files made last, so that no entry made above takes their place.
    ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(scanned));

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    struct Case {
        const char* name;
        std::string folder;
        const char* question;
    };
    const Case cases[] = {
        {"a loop device over an image on the scanned volume", innerPoint, kSourceQuestion},
        {"a link into the scanned volume", dir.file("home/Saved"), kSourceQuestion},
        {"a bindfs mount of a folder on the scanned volume", bound, kCannotTell},
    };
    for (const Case& c : cases) {
        const std::string digest = PartitionDigest(loop, 1);
        ASSERT_FALSE(digest.empty());
        int status = -1;
        const std::string output =
            testsupport::Run({RESULT_SHOT_PATH, "--disk", unit, "--partition", "0", "--type", "4", "--out",
                              dir.file("shot.png"), "--save", c.folder, "--answer", "cancel"},
                             &status);
        EXPECT_EQ(status, 0) << c.name << ": " << output;
        EXPECT_NE(output.find(c.question), std::string::npos) << c.name << ": " << output;
        EXPECT_EQ(output.find("Congratulations"), std::string::npos) << c.name << ": " << output;
        EXPECT_EQ(PartitionDigest(loop, 1), digest) << c.name << ": the scanned partition was written to";
    }
}

// The names a folder's own volume is read by, each scanned and given that folder (its root,
// where the volume is mounted): cancelled at the question, no entry is made there and the
// partition holds the same bytes.
TEST(ResultSaveSource, TheScannedBytesAreMetUnderEveryName)
{
    const std::string missing =
        MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "losetup", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    testsupport::TempDir& dir = volume.dir;
    const testsupport::LoopDevice& loop = *volume.loop;
    ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(volume.point));
    sync();
    // A read-only loop device over the whole mounted disk, with the partition table read.
    testsupport::LoopDevice over(loop.node(), 0, true);
    ASSERT_TRUE(over.ok());
    const std::string overUnit = UnitOf(over.node());
    ASSERT_FALSE(overUnit.empty()) << over.node() << " is not listed";

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    struct Case {
        const char* name;
        std::vector<std::string> scan;
    };
    const Case cases[] = {
        {"a read-only loop device over the disk", {"--disk", overUnit, "--partition", "0", "--type", "4"}},
        {"the disk's node opened as an image", {"--image", loop.node(), "--partition", "0", "--type", "4"}},
        {"the image file the disk is attached from", {"--image", dir.file("disk.img"), "--partition", "0", "--type", "4"}},
    };
    for (const Case& c : cases)
        ExpectCancelledSaveIntoTheVolume(volume, c.scan, kSourceQuestion, c.name);
}

// The image file the disk is attached from, named by way of other mounts while the disk is
// mounted through its real path, and saved into that very mount: through bindfs (the
// program cannot tell), through an overlay whose lower folder holds the image, and as a
// loop device whose backing file is named through that overlay. Cancelled at the question,
// no entry is made in the folder and the partition holds the same bytes.
TEST(ResultSaveSource, TheImageIsMetThroughOtherMounts)
{
    const std::string missing = MissingForOneVolume(
        {"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "bindfs", "losetup", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(volume.point));
    sync();
    // The overlay's upper and work folders may not lie inside its lower one.
    testsupport::TempDir layers;
    ASSERT_EQ(mkdir(layers.file("upper").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(layers.file("work").c_str(), 0755), 0);
    const std::string merged = layers.file("merged"), bound = layers.file("bound");
    testsupport::ScopedMount overlay({"mount", "-t", "overlay", "overlay", "-o",
                                      "lowerdir=" + volume.dir.path() + ",upperdir=" + layers.file("upper") +
                                          ",workdir=" + layers.file("work"),
                                      merged},
                                     merged);
    if (!overlay.ok())
        GTEST_SKIP() << "the kernel mounts no overlay here";
    testsupport::ScopedMount bind({"bindfs", volume.dir.path(), bound}, bound);
    ASSERT_TRUE(bind.ok());
    testsupport::LoopDevice throughOverlay(merged + "/disk.img", 0, true);
    ASSERT_TRUE(throughOverlay.ok());
    const std::string overlayUnit = UnitOf(throughOverlay.node());
    ASSERT_FALSE(overlayUnit.empty()) << throughOverlay.node() << " is not listed";

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    // Root saves only for a login user: here root itself, as pkexec from its own session.
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    struct Case {
        const char* name;
        std::vector<std::string> scan;
        const char* question;
    };
    const Case cases[] = {
        {"the image through bindfs", {"--image", bound + "/disk.img"}, kCannotTell},
        {"the image through an overlay", {"--image", merged + "/disk.img"}, kSourceQuestion},
        {"a loop device over the overlay's file", {"--disk", overlayUnit}, kSourceQuestion},
    };
    for (const Case& c : cases) {
        std::vector<std::string> scan = c.scan;
        scan.insert(scan.end(), {"--partition", "0", "--type", "4"});
        ExpectCancelledSaveIntoTheVolume(volume, scan, c.question, c.name);
    }
}

// The image is opened by a name that is then pointed at a copy of it: what the scan read
// is still the file the engine holds, so saving into the mount of that file asks, and
// Cancel makes nothing there. Both for the whole image and for its partition.
TEST(ResultSaveSource, TheScannedImageIsTheFileTheEngineHoldsWhereverItsNameLeadsLater)
{
    // The engine, once loaded, stays for the life of the process.
    RUN_IN_OWN_PROCESS("FENNICK_RESULT_SAVE_HELD_IMAGE_RUN", "ResultSaveSource.TheScannedImageIsTheFileTheEngineHolds*");
    const std::string missing =
        MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    const testsupport::LoopDevice& loop = *volume.loop;
    ASSERT_NO_FATAL_FAILURE(PlantDeletedPictures(volume.point));
    sync();
    const std::string link = volume.dir.file("named.img"), copy = volume.dir.file("copy.img");
    ASSERT_NO_FATAL_FAILURE(Tool({"cp", volume.dir.file("disk.img"), copy}));
    ASSERT_EQ(symlink(volume.dir.file("disk.img").c_str(), link.c_str()), 0);

    controllertest::StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.ScanVirDiskThread(QString::fromStdString(link)));
    controllertest::Finish(c.m_pScanVirDiskThread);
    ASSERT_TRUE(testsupport::WaitFor([&]() { return c.GetDisk() != nullptr; }));
    IDisk* image = c.GetDisk();
    ASSERT_GE(image->GetPartitionCount(), 1);
    // The name now leads to the copy.
    const std::string next = link + ".next";
    ASSERT_EQ(symlink(copy.c_str(), next.c_str()), 0);
    ASSERT_EQ(rename(next.c_str(), link.c_str()), 0);

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const QDir folder(QString::fromStdString(volume.point));
    for (IPartition* partition : {static_cast<IPartition*>(nullptr), image->GetPartition(0)}) {
        const std::string what = partition ? "its partition" : "the whole image";
        const std::string digest = PartitionDigest(loop, 1);
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        flowtest::BoxAnswerer boxes;
        boxes.Answer("cancel");
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        check.SetSource(partition, RECOVERY_SCENE_ALL_ROUND);
        check.SetSourceDisk(partition ? nullptr : image);
        EXPECT_FALSE(check.Check(QString::fromStdString(volume.point))) << what;
        EXPECT_EQ(boxes.seen, QStringList{QString::fromLatin1(kSourceQuestion)}) << what;
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before) << what;
        EXPECT_EQ(PartitionDigest(loop, 1), digest) << what << ": the scanned partition was written to";
    }
}

// The trash scene, saving onto the volume whose trash it read: a deleted file in the trash
// brings the question, and Cancel leaves the volume as it was; files still in the trash
// are saved beside themselves unasked.
TEST(ResultSaveSource, TheTrashSceneAsksForDeletedFilesOnly)
{
    const std::string missing =
        MissingForOneVolume({"sgdisk", "truncate", "mkfs.exfat", "mount.exfat-fuse", "blockdev"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    OneScannedVolume volume;
    ASSERT_NO_FATAL_FAILURE(volume.Make("40M", "+32M"));
    const std::string trash = volume.point + "/.Trashes/0";
    ASSERT_EQ(mkdir((volume.point + "/.Trashes").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(trash.c_str(), 0755), 0);
    testsupport::WriteFile(trash + "/kept.jpg", testsupport::RandomBytes(9000, 1));
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    testsupport::ScopedEnv rootSession("PKEXEC_UID", "0");
    const auto run = [&] {
        int status = -1;
        const std::string output =
            testsupport::Run({RESULT_SHOT_PATH, "--scene", "trash", "--out", volume.dir.file("shot.png"), "--save",
                              volume.point, "--answer", "cancel"},
                             &status);
        EXPECT_EQ(status, 0) << output;
        return output;
    };
    const QDir folder(QString::fromStdString(volume.point));
    const auto entries = [&] { return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };

    // Only a file still in the trash: no question, and it is saved.
    const std::string live = run();
    EXPECT_EQ(live.find(kSourceQuestion), std::string::npos) << live;
    EXPECT_NE(live.find(kDone), std::string::npos) << live;
    for (const QString& made : folder.entryList({"Fennick *"}, QDir::Dirs))
        ASSERT_TRUE(QDir(folder.filePath(made)).removeRecursively());

    // A deleted file in the trash too: the question, and Cancel writes nothing.
    testsupport::WriteFile(trash + "/gone.jpg", testsupport::RandomBytes(20000, 2));
    ASSERT_EQ(unlink((trash + "/gone.jpg").c_str()), 0);
    sync();
    const std::string digest = PartitionDigest(*volume.loop, 1);
    const QStringList before = entries();
    const std::string deleted = run();
    EXPECT_NE(deleted.find(kSourceQuestion), std::string::npos) << deleted;
    EXPECT_EQ(deleted.find("Congratulations"), std::string::npos) << deleted;
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(PartitionDigest(*volume.loop, 1), digest) << "the volume was written to";
}

}  // namespace
