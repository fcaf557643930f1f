// Saving from the result and search screens: the checks of the chosen folder (free
// space, NTFS, write permission, the scanned partition), the dated folder's name, and a
// save from the search screen's list that ends with the box telling what was saved.
#include "CComDialog.h"
#include "CDirTreeView.h"
#include "CMacPreviewObj.h"
#include "CRecoverFiles.h"
#include "CScanResultView.h"
#include "SaveFolderCheck.h"
#include "UnreadableBytes.h"
#include "Volumes.h"

#include "../recovery/RecoverSupport.h"
#include "ControllerSupport.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"
#include "SafeOutput.h"
#include "ResultsTestTools.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using flowtest::BoxAnswerer;
using namespace recovertest;

namespace {

using resultstest::kNoSpace;
using resultstest::kNtfs;
using resultstest::kCannotTell;

// The tests compare a box's whole text with these strings, so a changed word in the program's
// message fails them even when the decision behind it is right.
const char* const kNoPermission =
    "No permissions to read and write the selected partition. Please modify permissions or select another partition.";
const char* const kSource =
    "Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?";
const char* const kNoLoginUser = "Fennick cannot tell which user is signed in, so it cannot save files for you. "
                                 "Start Fennick from your own desktop session.";

// A made-up machine: disk N is all of "diskN", and its partition M ("diskNsM") the M-th
// thousand bytes of it; other names have no device.
bool MadeUpMedia(const QString& name, std::vector<platform::DiskExtent>* extents)
{
    // Both ends are anchored, so a name must match as a whole: "disk9s2" gives the captures 9 and
    // 2, "disk9" gives 9 and an empty second one, while "disk?s1", "Partition0" and "bindfs" do
    // not match.
    static const QRegularExpression pattern(QStringLiteral("^disk(\\d+)(?:s(\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(name);
    // The list is left untouched here, so a caller that ignores the result sees no half-filled
    // extents.
    if (!match.hasMatch())
        return false;
    // The number is read as a whole, which keeps disk 19 apart from disk 9: "disk19s2" yields
    // device 19 and never overlaps anything on device 9.
    const uint64_t disk = match.captured(1).toULongLong();
    // A whole disk starts at 0 with the largest possible length, so it overlaps each of its
    // partitions. Partition 2 starts at 2 * 1000 and is 1000 long, bytes 2000 to 2999, and so
    // touches neither partition 1 nor partition 3.
    if (match.captured(2).isEmpty())
        extents->assign(1, {disk, 0, UINT64_MAX});
    else
        extents->assign(1, {disk, match.captured(2).toULongLong() * 1000, 1000});
    return true;
}

// The disk image file of the made-up machine; a folder on "image" lies on a loop device
// over it (disk 20), whose file lies on disk 1.
QString& MadeUpImage()
{
    // One path is shared by all tests of the process. A test that needs an image sets it to a file
    // in its own temporary folder and creates that file, because the users of this path call stat
    // on it.
    static QString path;
    return path;
}

// A folder on the volume `device` of that machine; "tmpfs" lies in memory, any other name
// that is no volume cannot be followed.
platform::StorageExtents MadeUpFolder(const QString& device)
{
    // The kind keeps its default unless a branch below sets it. That default is what the tests
    // expect to bring the "cannot tell" question.
    platform::StorageExtents lies;
    struct stat st;
    if (device == QLatin1String("tmpfs")) {
        // No extents are given for memory: a folder there shares no bytes with any disk.
        lies.kind = platform::StorageExtents::InMemory;
    } else if (device == QLatin1String("image") && stat(QFile::encodeName(MadeUpImage()).constData(), &st) == 0) {
        // This branch needs the image file to exist. Without it "image" falls through to
        // MadeUpMedia, does not match the pattern, and counts as a folder that cannot be followed.
        lies.kind = platform::StorageExtents::OnDisks;
        // Both layers are listed, the loop device and the disk below it, so a scan of either disk
        // would meet this folder.
        lies.extents = {{20, 0, UINT64_MAX}, {1, 0, UINT64_MAX}};
        // The image is identified by device and inode, the same pair that the imageSource seam
        // reports, so the match does not depend on how the path is spelled.
        lies.files = {{st.st_dev, st.st_ino, 0, UINT64_MAX}};
    } else if (MadeUpMedia(device, &lies.extents)) {
        // The extents were already filled in by the call in the condition; only the kind is left
        // to set.
        lies.kind = platform::StorageExtents::OnDisks;
    }
    return lies;
}

// The seams of the folder check, put back at the end of a test. Where a folder lies
// follows its device name on the made-up machine.
struct Seams {
    // Set the members you need first, then call Apply; what is left empty there gets its made-up
    // default or stays empty.
    SaveFolderCheck::Seams seams;
    Seams() = default;
    void Apply()
    {
        // Only an empty folderExtents is derived, so a test can supply its own. Once derived it
        // stays: replacing deviceOf after that and applying again would still use the old
        // function. Change a variable that deviceOf captures by reference instead.
        if (seams.deviceOf && !seams.folderExtents) {
            // The function is copied into the lambda, so the derived seam does not depend on this
            // object's members.
            const SaveFolderCheck::FolderText deviceOf = seams.deviceOf;
            seams.folderExtents = [deviceOf](const QString& folder) { return MadeUpFolder(deviceOf(folder)); };
        }
        // This gives the scanned partition or disk its bytes by the same rule as the folders, so
        // that overlaps between the two can be worked out by hand.
        if (!seams.mediaExtents)
            seams.mediaExtents = MadeUpMedia;
        if (!seams.imageSource)
            seams.imageSource = [](platform::OpenSource* source) {
                struct stat st;
                // A missing image file is reported as a failure, before any field of the source is
                // written.
                if (stat(QFile::encodeName(MadeUpImage()).constData(), &st) != 0)
                    return false;
                // Device and inode come from a fresh stat of the same file that MadeUpFolder looks
                // at, so the two agree as long as the file is not replaced between the calls.
                source->device = st.st_dev;
                source->inode = st.st_ino;
                source->path = QFile::encodeName(MadeUpImage()).toStdString();
                return true;
            };
        SaveFolderCheck::SetSeamsForTests(seams);
    }
    // The reset also runs when an ASSERT leaves the test early. Declare a Seams before the
    // SaveFolderCheck that uses it: locals go in reverse order, so the check is gone before its
    // seams are.
    ~Seams() { SaveFolderCheck::SetSeamsForTests({}); }
};

TEST(SaveFolderChecks, EachCheckRefusesWithItsMessageInItsOrder)
{
    // The folder is a real, writable one, because no seam replaces the write permission check
    // here; it must pass for the later checks to be reached.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    fake::Partition scanned;
    // On the made-up machine this is bytes 1000 to 1999 of disk 9. A row on "disk9s1" therefore
    // meets the scan and a row on "disk1s1" does not.
    strcpy(scanned.info.szDeviceName, "disk9s1");
    struct Case {
        const char* name;
        quint64 free;
        const char* type;
        const char* device;
        ENRecoverySences scene;
        const char* answer;   // for the box, when one comes
        bool stands;
        const char* box;      // the box's text, or null for none
    };
    // The rows measure against 1000 needed bytes: 1000 free is enough and 999 is not. Where two
    // reasons hold at once, as with 999 bytes on NTFS, only the first message may come, which
    // fixes the order of the checks.
    const Case cases[] = {
        {"exactly the free space", 1000, "ext4", "disk1s1", RECOVERY_SCENE_ALL_ROUND, nullptr, true, nullptr},
        {"one byte short", 999, "ext4", "disk1s1", RECOVERY_SCENE_ALL_ROUND, "ok", false, kNoSpace},
        {"short on NTFS tells the space first", 999, "ntfs", "disk1s1", RECOVERY_SCENE_ALL_ROUND, "ok", false,
         kNoSpace},
        {"ntfs in lower case", 5000, "ntfs", "disk1s1", RECOVERY_SCENE_ALL_ROUND, "ok", false, kNtfs},
        {"NTFS in capitals", 5000, "NTFS", "disk1s1", RECOVERY_SCENE_ALL_ROUND, "ok", false, kNtfs},
        {"source partition kept", 5000, "apfs", "disk9s1", RECOVERY_SCENE_ALL_ROUND, "yes", true, kSource},
        {"source partition cancelled", 5000, "apfs", "disk9s1", RECOVERY_SCENE_ALL_ROUND, "cancel", false, kSource},
        {"source partition closed", 5000, "apfs", "disk9s1", RECOVERY_SCENE_ALL_ROUND, "close", false, kSource},
        {"trash scene asks nothing", 5000, "apfs", "disk9s1", RECOVERY_SCENE_TRASH, nullptr, true, nullptr},
        {"cannot tell, kept", 5000, "fuse", "bindfs", RECOVERY_SCENE_ALL_ROUND, "yes", true, kCannotTell},
        {"cannot tell, cancelled", 5000, "fuse", "bindfs", RECOVERY_SCENE_ALL_ROUND, "cancel", false, kCannotTell},
        {"cannot tell, trash scene", 5000, "fuse", "bindfs", RECOVERY_SCENE_TRASH, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        Seams seams;
        // Capturing the row by reference is fine because the seams are put back at the end of the
        // same round.
        seams.seams.freeSpace = [&c](const QString&) { return c.free; };
        seams.seams.fileSystemType = [&c](const QString&) { return QString::fromLatin1(c.type); };
        seams.seams.deviceOf = [&c](const QString&) { return QString::fromLatin1(c.device); };
        seams.Apply();
        BoxAnswerer boxes;
        // A row without an answer expects no box at all, so nothing is queued for it.
        if (c.answer)
            boxes.Answer(QString::fromLatin1(c.answer));
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        check.SetNeeded(1000);
        check.SetSource(&scanned, c.scene);
        EXPECT_EQ(check.Check(folder), c.stands) << c.name;
        // The device is expected in each row, also where the folder was refused for space or NTFS,
        // so it has to be known even when the check ends early.
        EXPECT_EQ(check.DeviceId(), QString::fromLatin1(c.device)) << c.name;
        // The whole list is compared, so a second box after a refusal fails the row just as a
        // missing one does.
        EXPECT_EQ(boxes.seen, c.box ? QStringList{QString::fromLatin1(c.box)} : QStringList()) << c.name;
        EXPECT_EQ(boxes.unanswered, 0) << c.name;
    }
}

// Where the scan reads: the scanned partition's bytes; a partition the lost-partition
// search found by its offset and size on its disk; all of a scanned disk; the image file
// for an image, met only by a folder on a loop device over that file. A folder that cannot
// be followed gets the question too, saying so, also beside an image.
TEST(SaveFolderChecks, SourceQuestionComesWhereverTheScanReads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MadeUpImage() = dir.filePath(QStringLiteral("disk.img"));
    // An empty file is enough, since only its device and inode matter. The temporary QFile closes
    // it again at the end of the statement.
    ASSERT_TRUE(QFile(MadeUpImage()).open(QIODevice::WriteOnly));
    // The kind decides how the loop fills the partition or the disk: the name, the search and
    // image flags, the disk number, the mount path and which of the two the check is given.
    enum Kind { Listed, ListedGone, ListedInImage, FoundOnDisk, FoundInImage, WholeDisk, WholeImage };
    struct Case {
        const char* name;
        Kind source;
        const char* folderDevice;
        const char* box;
    };
    // The found partition covers bytes 2100 to 2599 of disk 9. That lies inside "disk9s2" (2000 to
    // 2999) and outside "disk9s3" (3000 to 3999), hence a question for the first and none for the
    // second.
    const Case cases[] = {
        {"the scanned partition", Listed, "disk9s1", kSource},
        {"another partition of a scanned partition's disk", Listed, "disk9s2", nullptr},
        {"a scanned partition, a folder in memory", Listed, "tmpfs", nullptr},
        {"a scanned partition, a folder that cannot be followed", Listed, "bindfs", kCannotTell},
        {"a scanned partition that has no device now", ListedGone, "disk9s1", kCannotTell},
        {"a partition of an image, a folder beside it", ListedInImage, "disk1s1", nullptr},
        {"a partition of an image, a folder on a loop device over it", ListedInImage, "image", kSource},
        {"a partition of an image, a folder that cannot be followed", ListedInImage, "bindfs", kCannotTell},
        {"a found partition, the volume over its bytes", FoundOnDisk, "disk9s2", kSource},
        {"a found partition, another volume of its disk", FoundOnDisk, "disk9s3", nullptr},
        {"a found partition, a disk whose number starts alike", FoundOnDisk, "disk19s2", nullptr},
        {"a found partition, its whole disk", FoundOnDisk, "disk9", kSource},
        {"a partition found in an image", FoundInImage, "disk0s1", nullptr},
        {"a partition found in an image, a folder on a loop device over it", FoundInImage, "image", kSource},
        {"a whole disk, one of its volumes", WholeDisk, "disk9s3", kSource},
        {"a whole disk, itself unpartitioned", WholeDisk, "disk9", kSource},
        {"a whole disk, another disk", WholeDisk, "disk10s1", nullptr},
        {"a whole disk, a folder that cannot be followed", WholeDisk, "bindfs", kCannotTell},
        {"a whole image", WholeImage, "disk9s1", nullptr},
        {"a whole image, a folder on a loop device over it", WholeImage, "image", kSource},
        {"a whole image, a folder that cannot be followed", WholeImage, "bindfs", kCannotTell},
    };
    for (const Case& c : cases) {
        fake::Partition partition;
        const bool found = c.source == FoundOnDisk || c.source == FoundInImage;
        // "Partition0" names no device, so a found partition has to be placed by its disk number
        // and offset. "disk?s1" names none either but is not marked as found, which leaves its
        // place unknown and expects the "cannot tell" question.
        strcpy(partition.info.szDeviceName, found ? "Partition0" : c.source == ListedGone ? "disk?s1" : "disk9s1");
        partition.info.bFoundBySearch = found;
        partition.info.bImageBacked = c.source == ListedInImage;
        // For both partition kinds that live in an image, the mount path field carries the path of
        // the image file.
        if (c.source == ListedInImage || c.source == FoundInImage)
            strcpy(partition.info.szMountPath, QFile::encodeName(MadeUpImage()).constData());
        // A partition found in an image has no disk of its own, told by -1. Were it 9, its offset
        // would wrongly be held against the volumes of disk 9.
        partition.info.nDiskNumber = c.source == FoundInImage ? -1 : 9;
        partition.info.nStartOffset = 2100;   // within disk9s2
        partition.info.nSize = 500;
        fake::Disk disk;
        disk.info.name = "disk9";
        // The name is "disk9" for the image as well, yet a folder on "disk9s1" must bring no
        // question then. The type decides, not the name.
        disk.info.type = c.source == WholeImage ? DISK_TYPE_IMAGE : DISK_TYPE_USB_FIXED;
        const bool whole = c.source == WholeDisk || c.source == WholeImage;

        Seams seams;
        seams.seams.freeSpace = [](const QString&) { return 5000u; };
        seams.seams.fileSystemType = [](const QString&) { return QStringLiteral("exfat"); };
        seams.seams.deviceOf = [&c](const QString&) { return QString::fromLatin1(c.folderDevice); };
        seams.Apply();
        BoxAnswerer boxes;
        // Each expected question is answered with "cancel", so the folder stands exactly when no
        // box was due. That is why one column is enough for both expectations below.
        if (c.box)
            boxes.Answer("cancel");
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        // Exactly one of the two sources is set, the partition or the disk; the other is passed as
        // null.
        check.SetSource(whole ? nullptr : &partition, RECOVERY_SCENE_ALL_ROUND);
        check.SetSourceDisk(whole ? &disk : nullptr);
        EXPECT_EQ(check.Check(dir.path()), c.box == nullptr) << c.name;
        EXPECT_EQ(boxes.seen, c.box ? QStringList{c.box} : QStringList()) << c.name;
    }
}

// What the program writes of its own accord (a preview copy with no folder in memory, its
// logs at exit) goes only where no scan reads, and never where that cannot be told: for
// the copy, away from this screen's scan whatever its scene; for the logs, away from every
// disk a scan of the run read.
TEST(SaveFolderChecks, TheProgramsOwnFilesGoOnlyAwayFromWhereTheScansRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The seam reads this variable at each call, so moving the folder to another device takes an
    // assignment and no second Apply.
    QString where;
    Seams seams;
    seams.seams.deviceOf = [&where](const QString&) { return where; };
    seams.Apply();
    struct Forget {
        // The remembered scans are static and outlive a test. They are cleared on entry, so that
        // earlier tests do not count, and again on exit, so that these scans do not reach later
        // ones.
        Forget() { SaveFolderCheck::ForgetScansForTests(); }
        ~Forget() { SaveFolderCheck::ForgetScansForTests(); }
    } forget;

    fake::Partition partition;
    strcpy(partition.info.szDeviceName, "disk9s1");
    partition.info.nDiskNumber = 9;
    fake::Partition gone;
    strcpy(gone.info.szDeviceName, "disk?s1");
    fake::Disk image;
    image.info.name = "disk11";
    image.info.type = DISK_TYPE_IMAGE;
    fake::Disk other;
    other.info.name = "disk10";
    other.info.type = DISK_TYPE_USB_FIXED;

    // The trash scene's scan is the volumes whose trash it read.
    SaveFolderCheck::ForgetTrashVolumes();
    // The trash rounds below pass no partition to SetSource, so what was remembered here is the
    // only thing that can keep the copy off disk9s1.
    SaveFolderCheck::RememberTrashVolume(&partition);
    for (ENRecoverySences scene : {RECOVERY_SCENE_ALL_ROUND, RECOVERY_SCENE_TRASH}) {
        SaveFolderCheck check(nullptr, QString());
        check.SetSource(scene == RECOVERY_SCENE_TRASH ? nullptr : &partition, scene);
        // "disk9" is refused because it contains the scanned partition, and "bindfs" because its
        // place is unknown. "disk9s2" is allowed: sharing a disk with a scanned partition is not
        // enough to be refused.
        for (const auto& [device, may] : std::vector<std::pair<const char*, bool>>{
                 {"disk9s1", false}, {"disk9", false}, {"disk9s2", true}, {"tmpfs", true}, {"bindfs", false}}) {
            where = QString::fromLatin1(device);
            EXPECT_EQ(check.MayWriteUnasked(dir.path()), may) << "copy beside a scan of disk9s1: " << device;
        }
    }

    // Moves the folder first and then asks. The question is a static one about all remembered
    // scans, not about one screen's source.
    const auto away = [&](const char* device) {
        where = QString::fromLatin1(device);
        return SaveFolderCheck::AwayFromEveryScan(dir.path());
    };
    // Both memories are emptied, so that the "no scan yet" checks really start from nothing after
    // the trash volume remembered above.
    SaveFolderCheck::ForgetTrashVolumes();
    SaveFolderCheck::ForgetScansForTests();
    MadeUpImage() = dir.filePath(QStringLiteral("disk.img"));
    ASSERT_TRUE(QFile(MadeUpImage()).open(QIODevice::WriteOnly));
    EXPECT_TRUE(away("disk9s1")) << "no scan yet";
    // Without any scan there is nothing to stay away from, so even a folder that cannot be
    // followed is allowed. The same folder is refused after the scans below.
    EXPECT_TRUE(away("bindfs")) << "no scan yet";
    SaveFolderCheck::RememberScan(nullptr, &image);
    EXPECT_TRUE(away("disk9s1")) << "a disk image is no disk of this machine";
    // The refusal comes from the image file itself, which the folder's extents name by device and
    // inode.
    EXPECT_FALSE(away("image")) << "a folder on a loop device over the scanned image";
    // Scans add up rather than replace each other: after these two calls a folder has to stay
    // clear of both, and of the image from before.
    SaveFolderCheck::RememberScan(&partition, nullptr);
    SaveFolderCheck::RememberScan(nullptr, &other);
    // Only partition 1 of disk 9 was scanned, so "disk9s2" stays allowed. Disk 10 was scanned as a
    // whole, so its partition 3 is refused although nobody named it.
    const std::vector<std::pair<const char*, bool>> afterScans = {
        {"disk9s1", false}, {"disk9s2", true}, {"disk10s3", false}, {"disk12s1", true}, {"tmpfs", true}, {"bindfs", false}};
    for (const auto& [device, expected] : afterScans)
        EXPECT_EQ(away(device), expected) << "after scans of disk9s1 and disk10: " << device;
    // A scan that cannot be placed might have read any disk. "disk12s1", allowed a moment ago, is
    // therefore refused from now on, while memory stays allowed.
    SaveFolderCheck::RememberScan(&gone, nullptr);
    EXPECT_FALSE(away("disk12s1")) << "a scan whose place cannot be told";
    EXPECT_TRUE(away("tmpfs"));
}

TEST(SaveFolderChecks, RefusalBringsTheDialogBackUntilAFolderStandsOrItIsCancelled)
{
    QTemporaryDir small, large;
    ASSERT_TRUE(small.isValid() && large.isValid());
    Seams seams;
    // The small folder is offered twice, to show that one refusal does not end the choice and that
    // the same folder is checked again.
    QStringList offered{small.path(), small.path(), large.path()};
    // An empty string stands for a cancelled dialog. It also ends the choice if more folders are
    // asked for than the test laid out, instead of looping for ever.
    seams.seams.chooser = [&offered] { return offered.isEmpty() ? QString() : offered.takeFirst(); };
    // Against the 100 bytes needed below, 10 is too little and 10000 is enough, so the space check
    // alone separates the two folders.
    seams.seams.freeSpace = [&](const QString& folder) { return folder == large.path() ? 10000u : 10u; };
    seams.seams.fileSystemType = [](const QString&) { return QStringLiteral("ext4"); };
    seams.Apply();
    BoxAnswerer boxes;
    boxes.Answer("ok");
    boxes.Answer("ok");
    SaveFolderCheck check(nullptr, QStringLiteral("caption"));
    check.SetNeeded(100);
    EXPECT_EQ(check.Choose(), large.path());
    EXPECT_EQ(boxes.seen, (QStringList{kNoSpace, kNoSpace}));

    // The chooser holds this list by reference, so a new list starts a second run: the small
    // folder is refused, then the list is empty and the dialog counts as cancelled.
    offered = QStringList{small.path()};
    boxes.Answer("ok");
    EXPECT_EQ(check.Choose(), QString()) << "cancelling the dialog after a refusal ends the choice";
}

TEST(SaveFolderChecks, AFolderThatCannotBeWrittenIsRefusedWithThePermissionTextEvenOnNtfs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a read-only tmpfs";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Permission bits do not hold root back, so a folder with mode 0500 would still be writable
    // here. A read-only mount refuses root as well.
    if (::mount("tmpfs", dir.path().toLocal8Bit().constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << strerror(errno);
    // In the "ntfs" round both reasons hold. Seeing only the permission text shows that writing is
    // checked before the file system type.
    for (const char* type : {"tmpfs", "ntfs"}) {
        Seams seams;
        seams.seams.fileSystemType = [type](const QString&) { return QString::fromLatin1(type); };
        seams.Apply();
        BoxAnswerer boxes;
        boxes.Answer("ok");
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        EXPECT_FALSE(check.Check(dir.path())) << type;
        EXPECT_EQ(boxes.seen, QStringList{kNoPermission}) << type;
    }
    ::umount2(dir.path().toLocal8Bit().constData(), MNT_DETACH);
}

// A folder turned down is not kept open, so that the stick it lies on can be ejected: after
// a refusal, after "cannot tell" answered with Cancel and after the folder dialog is
// cancelled, its volume unmounts at once. A folder that stands stays open until the save
// has taken it (LetGo).
TEST(SaveFolderChecks, AFolderTurnedDownIsLetGoAndItsVolumeUnmounts)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a tmpfs";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The mount point is a folder inside the temporary one, so the temporary folder itself stays
    // usable while volumes come and go on it.
    const QByteArray point = QFile::encodeName(dir.filePath(QStringLiteral("stick")));
    ASSERT_EQ(::mkdir(point.constData(), 0755), 0);
    struct Case {
        const char* name;
        const char* type;
        platform::StorageExtents::Kind lies;
        const char* answer;
        bool throughDialog;   // Choose() with the dialog cancelled after the refusal
        bool stands;
    };
    const Case cases[] = {
        {"refused as NTFS", "ntfs", platform::StorageExtents::OnDisks, "ok", false, false},
        {"cannot tell, cancelled", "ext4", platform::StorageExtents::CannotTell, "cancel", false, false},
        {"refused, then the dialog cancelled", "ntfs", platform::StorageExtents::OnDisks, "ok", true, false},
        {"standing until the save takes it", "ext4", platform::StorageExtents::OnDisks, nullptr, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh volume, since the round before ends by unmounting its own.
        if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here: " << strerror(errno);
        Seams seams;
        // There is a single offer. When the refusal brings the dialog back, the chooser returns an
        // empty string, and that is the cancelled dialog of the third case.
        QStringList offered{QFile::decodeName(point)};
        seams.seams.chooser = [&offered] { return offered.isEmpty() ? QString() : offered.takeFirst(); };
        seams.seams.freeSpace = [](const QString&) { return 5000u; };
        seams.seams.fileSystemType = [&c](const QString&) { return QString::fromLatin1(c.type); };
        // Set directly and not derived from a device name, so that each case picks the kind
        // itself.
        seams.seams.folderExtents = [&c](const QString&) {
            platform::StorageExtents lies;
            lies.kind = c.lies;   // on disks: another disk than the scanned one
            // The scan is on disk 9, so disk 77 never overlaps it. In the "cannot tell" case the
            // same extent is present, and the kind has to win over it.
            lies.extents = {{77, 0, UINT64_MAX}};
            return lies;
        };
        seams.Apply();
        BoxAnswerer boxes;
        if (c.answer)
            boxes.Answer(QString::fromLatin1(c.answer));
        fake::Partition scanned;
        strcpy(scanned.info.szDeviceName, "disk9s1");
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        check.SetNeeded(100);
        check.SetSource(&scanned, RECOVERY_SCENE_ALL_ROUND);
        // Both paths are reduced to one answer: Choose tells a standing folder by a path that is
        // not empty, Check by true.
        const bool stood = c.throughDialog ? !check.Choose().isEmpty() : check.Check(QFile::decodeName(point));
        EXPECT_EQ(stood, c.stands) << c.name;
        if (c.stands) {
            EXPECT_TRUE(check.Place().folder.Valid()) << c.name;
            // A plain unmount fails while something on the volume is open, so the failure proves
            // that the check holds the folder. No lazy flag may be used here, as that would
            // succeed either way.
            EXPECT_NE(::umount2(point.constData(), 0), 0) << c.name << ": a folder that stands is kept open";
            // The descriptor must be given up before the unmount below, which is expected to
            // succeed for this case too.
            check.LetGo();
        }
        // The check object is still alive at this point. The unmount therefore shows that the
        // refusal itself released the folder, and not the destructor later on.
        const bool unmounted = ::umount2(point.constData(), 0) == 0;
        EXPECT_TRUE(unmounted) << c.name << ": " << strerror(errno);
        // Detached lazily after a failure, so that the next case can mount again and the temporary
        // folder can be removed.
        if (!unmounted)
            ::umount2(point.constData(), MNT_DETACH);
    }
}

TEST(SaveFolderChecks, OutputFolderIsNamedFromOneClockReadingAndTheChosenFolderLiterally)
{
    // One fixed moment supplies both date and time. The hour and minutes show the 24-hour clock
    // and the leading zero: 14:03:59 becomes "14.03.59".
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 59));
    struct Case {
        QString chosen;
        QString folder;
        QString firstPart;
    };
    // A slash is added only where none is there: "/" and "/Volumes/Stick/" must not end up with
    // two. The last row has blanks, quotes and shell signs, which have to come through unchanged.
    const Case cases[] = {
        {"/", "/Fennick 2024-05-01 at 14.03.59", "/"},
        {"/Volumes/Stick/", "/Volumes/Stick/Fennick 2024-05-01 at 14.03.59", "/Volumes/Stick/"},
        {"/tmp/a b 'q' \"d\" $(rm -rf x) `y`", "/tmp/a b 'q' \"d\" $(rm -rf x) `y`/Fennick 2024-05-01 at 14.03.59",
         "/tmp/a b 'q' \"d\" $(rm -rf x) `y`/"},
    };
    for (const Case& c : cases) {
        // The parts come back beside the full name: the chosen folder with its closing slash, the
        // date and the time. Joined without the fixed words, they must agree with the folder
        // checked here.
        QList<QVariant> parts;
        EXPECT_EQ(CScanResultView::OutputFolderName(c.chosen, when, &parts), c.folder) << c.chosen;
        EXPECT_EQ(parts, (QList<QVariant>{c.firstPart, "2024-05-01", "14.03.59"})) << c.chosen;
    }
}

// The screen on a controller of its own over the fake engine, with the folder dialog,
// the clock and the file browser replaced.
class SearchSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine folder has to be set before Init is called.
        controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
        ASSERT_TRUE(controller.Init());
        saved = gController;
        // The global is replaced before the screen is built further down, so that the screen works
        // on this controller from its first call.
        gController = &controller;
        ASSERT_TRUE(target.isValid());
        // The lambdas read the fixture's members when they are called. A test can therefore change
        // `offered` and `free` between saves without applying the seams again.
        seams.seams.chooser = [this] { return offered.isEmpty() ? QString() : offered.takeFirst(); };
        seams.seams.freeSpace = [this](const QString&) { return free; };
        seams.seams.fileSystemType = [](const QString&) { return QStringLiteral("ext4"); };
        seams.Apply();
        // The clock always gives the moment that Dated() spells out. Change both together.
        CScanResultView::SetRecoverClockForTests([] { return QDateTime(QDate(2024, 5, 1), QTime(14, 3, 59)); });
        // Folders that would open in a file browser are only noted down, and true reports that the
        // opening worked.
        platform::app::SetUrlHandlerForTests([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        SafeOutput::SetHandOverForTests([](const QString&) { return SafeOutput::HandedOver; });
        UnreadableBytes::SetCounterForTests(&UnreadableBytesSoFar);
        // The saves are made for a login user: this process's own user (root as the login
        // user of a session of its own), whatever session the test runs in.
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        screen = std::make_unique<CScanResultView>(nullptr, nullptr);
        screen->show();
    }
    void TearDown() override
    {
        // The screen goes first, while the controller and the replaced functions it may still call
        // are in place.
        screen.reset();
        CScanResultView::SetRecoverClockForTests(nullptr);
        platform::app::SetUrlHandlerForTests(nullptr);
        SafeOutput::SetHandOverForTests(nullptr);
        UnreadableBytes::SetCounterForTests(nullptr);
        platform::ClearConsoleUserForTests();
        gController = saved;
    }
    // Runs the search screen's save of `list` and waits for its end.
    bool Save(quint64 total, QList<STFileInfo*>* list)
    {
        // The spy is attached before the save starts, so an end that is signalled at once is still
        // counted.
        QSignalSpy ended(screen.get(), &CScanResultView::SignalRecoverEnded);
        screen->SlotSearchViewRecover(total, list);
        // The wait is limited to 20 seconds, so a save that hangs makes this return false instead
        // of blocking the whole run.
        return flowtest::WaitFor([&] { return ended.count() == 1; }, 20000);
    }
    // Only right while no folder of that name exists yet; otherwise the writer makes a numbered
    // one beside it.
    QString Dated() const { return target.path() + QStringLiteral("/Fennick 2024-05-01 at 14.03.59"); }

    CController controller;
    CController* saved = nullptr;
    QTemporaryDir target;
    Seams seams;
    QStringList offered;
    quint64 free = 1u << 30;
    QStringList opened;
    std::unique_ptr<CScanResultView> screen;
    BoxAnswerer boxes;
    TREEVIEWTYPE root;
};

// A row the search screen ticked.
TREEVIEWTYPE* Ticked(TREEVIEWTYPE* root, IFileInfo* record)
{
    TREEVIEWTYPE* node = AddFile(root, record);
    // The mark is set by hand, because no search screen takes part in these tests to tick the row.
    node->bListMark = true;
    return node;
}

TEST_F(SearchSave, SpaceIsCheckedAgainstTheSearchTotalAndTheListMayGoWhileTheWriterRuns)
{
    // Atomic because it is set in the test's timer callback and polled in the read callback, which
    // runs while the writer is at work.
    std::atomic<bool> listGone{false};
    Record first("/DCIM", "a.jpg", "first file");
    Record second("/DCIM", "b.jpg", "second file");
    // The second read waits until the search screen's list has been cleared and freed.
    second.beforeRead = [&](long long) {
        // Holding the second read keeps the writer busy past the moment the list is freed. A
        // writer that went back to the caller's list for its next file would then touch freed
        // memory.
        while (!listGone.load())
            QThread::msleep(1);
    };
    // Allocated with new so that it can be deleted in the middle of the save, as the callback
    // below does.
    auto* list = new QList<STFileInfo*>{Ticked(&root, &first), Ticked(&root, &second)};

    // Room for the screen's own ticked total (0) but not for the search total.
    free = 20;
    offered = QStringList{target.path()};
    boxes.Answer("ok");
    // Called directly and not through Save, because a refused save is not expected to signal an
    // end and the wait would run out.
    screen->SlotSearchViewRecover(21, list);
    EXPECT_EQ(boxes.seen, QStringList{kNoSpace});
    EXPECT_EQ(screen->RecoverWriter(), nullptr);

    // Exactly the search total: 21 bytes free for 21 needed is enough, one less was refused above.
    free = 21;
    offered = QStringList{target.path()};
    boxes.seen.clear();
    boxes.Answer("ok");
    // Runs once the event loop gets its turn, which is after the save was given the list. Save
    // received its own copy of the pointer, so clearing the variable here does not affect it.
    QTimer::singleShot(0, [&] {
        list->clear();
        delete list;
        list = nullptr;
        EXPECT_TRUE(screen->GetRecoverStatus()) << "a search save is marked as running";
        // Set last, after the list is gone and the status was checked, because this lets the
        // second read finish and the save come to its end.
        listGone = true;
    });
    ASSERT_TRUE(Save(21, list));
    EXPECT_FALSE(screen->GetRecoverStatus());
    EXPECT_EQ(screen->LastRecoverFolder(), Dated());
    std::map<std::string, std::string> files;
    ListTree(Dated().toStdString(), "", files);
    // Two entries and no folder: the search screen's save puts the files straight into the dated
    // folder. The result screen's save keeps "DCIM/" in front, as the New Folder test shows.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files["a.jpg"], "first file");
    EXPECT_EQ(files["b.jpg"], "second file");
    ASSERT_EQ(boxes.seen.size(), 1);
    // Only the beginning is compared, since the text goes on with the location of the files.
    EXPECT_TRUE(boxes.seen[0].startsWith("Congratulations! Files recovery completed! | Files saving location:"))
        << boxes.seen[0];
    EXPECT_EQ(opened, QStringList{Dated()});
}

TEST_F(SearchSave, ASaveThatDidNotSaveEverythingSaysWhatFailedAndLinksTheFolderItMade)
{
    struct Case {
        const char* name;
        Record::Fault fault;
        bool stop;
        const char* title;
    };
    const Case cases[] = {
        {"a read fails", Record::Fails, false, "Files recovery ended."},
        {"the user stops", Record::None, true, "Files recovery ended."},
    };
    // The dated folder exists already: the writer makes a numbered one, and the box
    // links that one.
    ASSERT_TRUE(QDir().mkpath(Dated()));
    for (const Case& c : cases) {
        Record good("/Docs", "good.txt", "kept");
        Record bad("/Docs", "bad.txt", "never whole");
        bad.fault = c.fault;
        // The two flags form a handshake. The read callback raises `reading` and waits; the timer
        // sees it, stops the save and raises `stopped`, which lets the read go on. The stop thus
        // falls inside the first file every time.
        std::atomic<bool> reading{false};
        std::atomic<bool> stopped{false};
        QTimer stopper;
        if (c.stop) {
            // The user stops while the first file is being read.
            good.beforeRead = [&](long long) {
                reading = true;
                while (!stopped.load())
                    QThread::msleep(1);
            };
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                // The timer fires every 5 ms. It does nothing before the read has begun, and
                // nothing again once the stop was given.
                if (!reading.load() || stopped.load())
                    return;
                // The stop is given before the flag is raised. In the other order the read could
                // finish, and the second file start, before the stop arrived.
                screen->SlotRecvoerStop();
                stopped = true;
            });
            stopper.start(5);
        }
        // A list on the stack will do here, because Save does not return before the save has ended
        // or the time has run out.
        QList<STFileInfo*> list{Ticked(&root, &good), Ticked(&root, &bad)};
        offered = QStringList{target.path()};
        boxes.seen.clear();
        boxes.Answer("ok");
        opened.clear();
        ASSERT_TRUE(Save(100, &list)) << c.name;
        const QString made = screen->LastRecoverFolder();
        ASSERT_EQ(boxes.seen.size(), 1) << c.name;
        EXPECT_TRUE(boxes.seen[0].startsWith(QString::fromLatin1(c.title) + " | ")) << c.name << boxes.seen[0];
        EXPECT_FALSE(boxes.seen[0].contains("Congratulations")) << c.name;
        // Only the start is compared: the second round also finds the numbered folder of the first
        // one, so its number differs.
        EXPECT_TRUE(made.startsWith(Dated() + "_")) << c.name << " " << made;
        EXPECT_EQ(opened, QStringList{made}) << c.name;
        // The file being read when the stop came was read whole: it stays.
        EXPECT_TRUE(QFile::exists(made + "/good.txt")) << c.name;
        // With the failing read the file was begun and has to be removed again; with the stop it
        // must not be there either, since the stop came during the file before it.
        EXPECT_FALSE(QFile::exists(made + "/bad.txt")) << c.name << ": no half-written file";
        // The rows refer to records that live only for this round, so they are taken out of the
        // root before the next one.
        root.listChild.clear();
    }
}

// New Folder in the result screen's save dialog only names the folder. On the scanned disk
// it is made once the user says "Save" there, as the login user, with the saved files
// inside; answered "Cancel", nothing at all is made.
TEST_F(SearchSave, ANewFolderIsMadeOnlyOnceTheUserSaysSave)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    // A temporary folder is closed to other users. Mode 0711 lets user 4242 pass through it to the
    // volume below, but neither list it nor write to it.
    ASSERT_EQ(chmod(target.path().toLocal8Bit().constData(), 0711), 0);
    const QString volume = target.path() + QStringLiteral("/volume");
    ASSERT_TRUE(QDir().mkpath(volume));
    // The volume belongs to the made-up login user, so a folder can be made there with that user's
    // rights alone.
    ASSERT_EQ(chown(volume.toLocal8Bit().constData(), 4242, 4343), 0);
    platform::SetConsoleUserForTests(4242, 4343);
    fake::Disk disk;   // the scanned disk, which holds the folder
    disk.info.name = "disk9";
    disk.info.type = DISK_TYPE_USB_FIXED;
    controller.SetDisk(&disk);
    // The controller keeps working with a pointer to the local disk. This guard is declared after
    // the disk and so runs before it goes, also when an ASSERT ends the test early.
    struct Reset {
        CController& controller;
        ~Reset()
        {
            controller.SetDisk(nullptr);
            platform::ClearConsoleUserForTests();
        }
    } reset{controller};
    // With no chooser the real folder dialog comes up, and NewFolderAnswerer is there to work it.
    seams.seams.chooser = nullptr;
    // Places the folder on the scanned disk 9, so the source question is due. The fixture applied
    // its seams without a deviceOf, so folderExtents is still empty and the next Apply derives it.
    seams.seams.deviceOf = [](const QString&) { return QStringLiteral("disk9s1"); };
    seams.Apply();
    Record photo("/DCIM", "a.jpg", "picture");
    TREEVIEWTYPE* tree = controller.GetRoot(screen->DirTreeView()->GetCurrentViewType());
    ASSERT_NE(tree, nullptr);
    AddFile(AddFolder(tree, "DCIM"), &photo);
    tree->nCheckState = Qt::Checked;
    // The tree belongs to the controller and outlives the record, so the rows that refer to the
    // record are removed at the end of the test.
    struct Untick {
        TREEVIEWTYPE* tree;
        ~Untick() { tree->listChild.clear(); }
    } untick{tree};
    const QString named = volume + QStringLiteral("/Rescued");

    {
        // The inner block ends this answerer before the second dialog gets one of its own.
        widgettest::NewFolderAnswerer cancelled(volume, QStringLiteral("Rescued"), QString());
        boxes.Answer("cancel");
        screen->SlotRecover();
        EXPECT_EQ(cancelled.field, QStringLiteral("Rescued"));
    }
    EXPECT_EQ(boxes.seen, QStringList{kSource});
    EXPECT_EQ(screen->RecoverWriter(), nullptr);
    // Hidden entries are listed too, so a leftover dot file or test file from the write check
    // would also be noticed.
    EXPECT_TRUE(QDir(volume).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    boxes.seen.clear();
    widgettest::NewFolderAnswerer saved(volume, QStringLiteral("Rescued"), QString());
    // The answers are queued in the order the boxes come: "yes" for the source question, then "ok"
    // for the closing report.
    boxes.Answer("yes");
    boxes.Answer("ok");
    QSignalSpy ended(screen.get(), &CScanResultView::SignalRecoverEnded);
    screen->SlotRecover();
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 20000)) << boxes.seen.join(" / ").toStdString();
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_EQ(boxes.seen[0], kSource);
    EXPECT_TRUE(boxes.seen[1].startsWith("Congratulations! Files recovery completed!")) << boxes.seen[1];
    struct stat st;
    // lstat does not follow links, so a symbolic link under this name would fail the folder check
    // that follows.
    ASSERT_EQ(lstat(named.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The process runs as root, so a folder made without switching to the login user would show
    // owner 0 here and not 4242.
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    // The dated folder is made inside the newly named one; the new folder does not take its place.
    EXPECT_EQ(screen->LastRecoverFolder(), named + QStringLiteral("/Fennick 2024-05-01 at 14.03.59"));
    std::map<std::string, std::string> files;
    ListTree(screen->LastRecoverFolder().toStdString(), "", files);
    EXPECT_EQ(files["DCIM/a.jpg"], "picture");
}

// Root with nobody to save for saves nothing. Each way to save (the result screen, the
// search screen, the preview's Recover, a folder kept from an earlier choice) shows the
// one refusal before any folder dialog, and nothing is made. Root as the login user of a
// session of its own saves as before.
TEST_F(SearchSave, WithNoLoginUserEverySaveRefusesBeforeItsFolderDialog)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may write for somebody else";
    // Replaces the user the fixture had set, which leaves root with nobody to save for.
    platform::SetNoConsoleUserForTests();
    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    // The preview is a single shared object that outlives this test. What is changed on it here
    // and below is put back by the guard.
    preview->SetInteractiveFinishForTests(false);
    TREEVIEWTYPE* tree = controller.GetRoot(screen->DirTreeView()->GetCurrentViewType());
    ASSERT_NE(tree, nullptr);
    struct Reset {
        CMacPreviewObj* preview;
        TREEVIEWTYPE* tree;
        ~Reset()
        {
            preview->SetBaseFileInfo(nullptr);
            preview->SetOriginFilePath(QString());
            preview->SetInteractiveFinishForTests(true);
            tree->listChild.clear();
            platform::ClearConsoleUserForTests();
        }
    } reset{preview, tree};
    Record photo("/DCIM", "a.jpg", "picture");
    AddFile(AddFolder(tree, "DCIM"), &photo);
    tree->nCheckState = Qt::Checked;
    QList<STFileInfo*> list{Ticked(&root, &photo)};

    // Each way is wrapped in a call without arguments, so that one loop can hold all of them to
    // the same expectations.
    struct Way {
        const char* name;
        std::function<void()> save;
    };
    const Way ways[] = {
        {"the result screen", [&] { screen->SlotRecover(); }},
        {"the search screen", [&] { screen->SlotSearchViewRecover(100, &list); }},
        {"the preview's Recover",
         [&] {
             // The preview is handed its path, size and record by hand, as no row was opened to
             // set them. They must be there before RecoverOneFile is called.
             preview->SetOriginFilePath(QStringLiteral("/DCIM/a.jpg"));
             preview->SetFileNameAndSize(QStringLiteral("a.jpg"), photo.GetSize());
             preview->SetBaseFileInfo(&photo);
             preview->RecoverOneFile(QStringLiteral("/DCIM/a.jpg"), 2);
         }},
        {"a folder kept from an earlier choice",
         [&] {
             // This way has no dialog: the folder is already known and goes straight to the check,
             // which has to refuse it for the same reason.
             SaveFolderCheck check(nullptr, QString());
             EXPECT_FALSE(check.Check(target.path()));
         }},
    };
    for (const Way& way : ways) {
        offered = QStringList{target.path()};
        boxes.seen.clear();
        boxes.Answer("ok");
        way.save();
        EXPECT_EQ(boxes.seen, QStringList{kNoLoginUser}) << way.name;
        // Opening the dialog would call the chooser, which takes the one entry out. An untouched
        // list proves that the refusal came first.
        EXPECT_EQ(offered.size(), 1) << way.name << ": the folder dialog was opened";
        EXPECT_EQ(screen->RecoverWriter(), nullptr) << way.name;
        EXPECT_TRUE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << way.name;
    }

    // User 0 is now a login user in its own right. The process is still root as before, so only
    // the missing user can have caused the refusals above.
    platform::SetConsoleUserForTests(0, 0);
    offered = QStringList{target.path()};
    boxes.seen.clear();
    boxes.Answer("ok");
    ASSERT_TRUE(Save(100, &list));
    std::map<std::string, std::string> files;
    ListTree(Dated().toStdString(), "", files);
    EXPECT_EQ(files["a.jpg"], "picture") << "root as the login user saves";
}

TEST(VolumeFileSystemType, AnNtfsVolumeMountedThroughFuseIsSeenAsNtfs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for loop devices and FUSE mounts";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    // Each tool is looked for before anything is made, so a machine without one skips the test
    // instead of failing it.
    for (const char* tool : {"mkfs.ntfs", "ntfs-3g", "losetup", "truncate"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string fuse = testsupport::FuseUnusableReason();
    if (!fuse.empty())
        GTEST_SKIP() << fuse;
    testsupport::TempDir dir;
    const std::string image = dir.file("ntfs.img");
    const std::string mountPoint = dir.file("mnt");
    ASSERT_TRUE(testsupport::MustRun({"truncate", "-s", "16M", image}));
    // -Q leaves out the slow clearing of the volume, and -F is needed because the target is a
    // plain file and not a block device.
    ASSERT_TRUE(testsupport::MustRun({"mkfs.ntfs", "-Q", "-F", image}));
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok()) << "no loop device";
    // Unmounted again even while another program looks into it for a moment.
    testsupport::ScopedMount mount({"ntfs-3g", loop.node(), mountPoint}, mountPoint);
    if (!mount.ok())
        GTEST_SKIP() << "ntfs-3g cannot mount here";
    // Both answers are taken while the volume is mounted and compared after the unmount; once it
    // is gone, the path would tell the type of the folder underneath.
    const std::string type = platform::VolumeFileSystemType(mountPoint);
    const QString checked = SaveFolderCheck::FileSystemType(QString::fromStdString(mountPoint));
    mount.Unmount();
    // The kernel reports such a mount as a FUSE one, so the name of the file system has to come
    // from somewhere other than the plain mount type.
    EXPECT_EQ(type, "ntfs");
    // Capitals do not matter, in line with the folder check, which refuses "ntfs" and "NTFS"
    // alike.
    EXPECT_TRUE(checked.contains("NTFS", Qt::CaseInsensitive)) << checked.toStdString();
}

}  // namespace

namespace {

TEST_F(SearchSave, AResultScreenSaveWhoseTargetFillsUpMeanwhileEndsWithTheWritersReport)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    QTemporaryDir small;
    ASSERT_TRUE(small.isValid());
    if (::mount("tmpfs", small.path().toLocal8Bit().constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << strerror(errno);
    // Declared after the temporary folder, so the volume is detached before that folder is
    // removed. The lazy flag makes this work even if a file on it is still open.
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{small.path().toLocal8Bit()};
    // The real free space: what is ticked fits when the folder is checked.
    SaveFolderCheck::Seams real;
    real.chooser = [this] { return offered.isEmpty() ? QString() : offered.takeFirst(); };
    SaveFolderCheck::SetSeamsForTests(real);

    // 300 KiB fit on the 1 MiB volume while it is empty, so the check lets the save begin and the
    // shortage shows up only during writing.
    Record photo("/DCIM", "big.jpg", std::string(300 * 1024, 'p'));
    // Another program fills the volume after the check, before the first read.
    photo.beforeRead = [&](long long offset) {
        // Only the read at the start of the file fills the volume; later reads of the same file
        // would find it full already.
        if (offset != 0)
            return;
        QFile filler(small.path() + "/filler");
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(64 * 1024, 'f');
            // Writes 64 KiB at a time until a write comes back short or fails, which means that
            // the volume is full.
            while (filler.write(block) == block.size()) {
            }
        }
    };
    const int viewType = screen->DirTreeView()->GetCurrentViewType();
    TREEVIEWTYPE* tree = controller.GetRoot(viewType);
    ASSERT_NE(tree, nullptr);
    TREEVIEWTYPE* folder = AddFolder(tree, "DCIM");
    AddFile(folder, &photo);
    tree->nCheckState = Qt::Checked;

    offered = QStringList{small.path()};
    boxes.Answer("ok");
    QSignalSpy ended(screen.get(), &CScanResultView::SignalRecoverEnded);
    screen->SlotRecover();
    ASSERT_TRUE(flowtest::WaitFor([&] { return ended.count() == 1; }, 20000));
    // The writer has ended by now. The rows are removed before the checks below, which may leave
    // the test early while the record is about to go.
    tree->listChild.clear();

    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith("Files recovery ended. | ")) << boxes.seen[0];
    EXPECT_FALSE(boxes.seen[0].contains("Congratulations"));
    const QString made = screen->LastRecoverFolder();
    // The shortage comes after the dated folder was made, so the screen still has to name it.
    ASSERT_FALSE(made.isEmpty());
    std::map<std::string, std::string> files;
    ListTree(made.toStdString(), "", files);
    // Folders are listed with a closing slash. Any entry without one is a file, and as the only
    // file could not be written whole, none may be left.
    for (const auto& entry : files)
        EXPECT_EQ(entry.first.back(), '/') << "no half-written file: " << entry.first;
}

}  // namespace
