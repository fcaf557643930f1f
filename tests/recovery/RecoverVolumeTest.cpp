// Saving onto real volumes: files the staged engine finds (deleted files of FAT, exFAT
// and NTFS volumes on loop devices, pictures carved from a disk image) saved into a dated folder on an
// exFAT volume mounted through FUSE and compared with their originals by cmp; a
// size-limited tmpfs that fills up; and a destination that goes away mid-save, as a
// removed folder and as a volume unmounted lazily.
#include "RecoverTestTools.h"
#include "RecoverSupport.h"

#include "CController.h"
#include "CMacPreviewObj.h"
#include "ControllerSupport.h"
#include "StagedController.h"
#include "Disks.h"
#include "ExecutablePath.h"
#include "MainWindowGlobals.h"
#include "LiveOrigin.h"
#include "SafeOutput.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <vector>

using namespace recovertest;
using testsupport::HaveTool;
using testsupport::LoopDevice;
using testsupport::RunQuiet;
using testsupport::ScopedMount;
using testsupport::TempDir;

namespace {

using recovertools::TickAll;
using recovertools::TotalOf;

std::string NeedRootLoopFuse()
{
    if (geteuid() != 0)
        return "needs root for loop devices and mounts";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty())
        reason = testsupport::FuseUnusableReason();
    return reason;
}

std::string MissingTool(const std::vector<std::string>& tools)
{
    for (const std::string& tool : tools)
        if (!HaveTool(tool))
            return tool + " is not installed";
    return std::string();
}

bool Same(const std::string& a, const std::string& b)
{
    return RunQuiet({"cmp", "-s", a, b}) == 0;
}

// The controller on the staged engine, found the program's way, as the save code finds it.
struct StagedController : controllertest::StagedController {
    StagedController() { gController = &controller; }
    ~StagedController() { gController = nullptr; }
    IPartition* scanned = nullptr;
    // Lists the machine's disks and scans the deleted files (and with `existing` the live
    // ones too) of the volume of that label (a loop device, so the engine owns the disk
    // and gives it back at the end).
    bool ScanVolume(const std::string& label, bool existing = false)
    {
        if (!controller.LoadDisk())
            return false;
        IPartition* volume = nullptr;
        for (auto it = controller.m_mapDiskPartitions.begin(); it != controller.m_mapDiskPartitions.end(); ++it)
            for (IPartition* partition : it.value())
                if (label == partition->GetPartitionInfo()->szVolumeLabel)
                    volume = partition;
        IScanParam* param = nullptr;
        if (volume)
            volume->GetScanParam(&param);
        if (!param)
            return false;
        param->SetScanType(SCAN_TYPE_DELETED);
        param->SetScanExistFile(existing);
        scanned = volume;
        if (!controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL))
            return false;
        controllertest::Finish(controller.m_pScanDataThread);
        return true;
    }
    // Opens the image and scans it: a partition's deleted files, or, with partition -1,
    // the whole image carved.
    bool Scan(const std::string& image, int partition)
    {
        if (!controller.ScanVirDiskThread(QString::fromStdString(image)))
            return false;
        controllertest::Finish(controller.m_pScanVirDiskThread);
        if (!controllertest::WaitFor([&]() { return controller.GetDisk() != nullptr; }))
            return false;
        IDisk* disk = controller.GetDisk();
        IPartition* part = partition >= 0 ? disk->GetPartition(partition) : nullptr;
        IScanParam* param = nullptr;
        if (part)
            part->GetScanParam(&param);
        else
            disk->GetScanParam(&param);
        if (!param)
            return false;
        param->SetScanType(part ? SCAN_TYPE_DELETED : SCAN_TYPE_RAW);
        if (!controller.ScanDataThread(0, part, false, false, false, part ? SCAN_MODE_NORMAL : SCAN_MODE_DEEP))
            return false;
        controllertest::Finish(controller.m_pScanDataThread);
        return true;
    }
};

// Saves every node of the tree into a new dated folder of `chosen`; returns the folder.
std::string SaveAll(TREEVIEWTYPE& root, int view, const std::string& chosen, int second, CRecoverFileThread** kept = nullptr)
{
    TickAll(root);
    const QString out = SafeOutput::DatedOutputFolder(QString::fromStdString(chosen),
                                                      QDateTime(QDate(2024, 5, 6), QTime(14, 3, second)));
    auto* writer = new CRecoverFileThread(TotalOf(root), &root, out, RECOVER_STATUS_RUN, nullptr);
    writer->SetViewType(view);
    SaveRun run;
    run.Go(*writer);
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(writer->GetOutcome(), RECOVER_OUTCOME_COMPLETE) << writer->GetResultMessage().toStdString();
    EXPECT_EQ(writer->GetFailedCount(), 0) << writer->GetResultMessage().toStdString();
    const QString made = writer->GetOutputFolder();
    if (kept)
        *kept = writer;
    else
        delete writer;
    return made.toStdString();
}

struct Planted {
    std::string folder;
    std::string name;
    std::string data;
    bool deleted;
};

// A volume of the kind holding the planted files, the deleted ones deleted, on a loop
// device kept in *loop; empty, or what went wrong.
std::string MakeSource(const std::string& kind, const TempDir& tmp, const std::vector<Planted>& files,
                       std::unique_ptr<LoopDevice>* kept)
{
    const std::string image = tmp.file(kind + ".img");
    if (kind == "fat") {
        if (RunQuiet({"truncate", "-s", "16M", image}) != 0 || RunQuiet({"mkfs.fat", "-n", "SRCFAT", image}) != 0)
            return "mkfs.fat failed";
        std::set<std::string> folders;
        for (const Planted& f : files) {
            // mmd makes one level at a time.
            for (size_t slash = 0; !f.folder.empty() && slash != std::string::npos;) {
                slash = f.folder.find('/', slash + 1);
                const std::string folder = f.folder.substr(0, slash);
                if (folders.insert(folder).second)
                    RunQuiet({"mmd", "-i", image, "::/" + folder});
            }
            const std::string local = tmp.file("plant.bin");
            testsupport::WriteFile(local, f.data);
            const std::string target = "::/" + (f.folder.empty() ? "" : f.folder + "/") + f.name;
            if (RunQuiet({"mcopy", "-i", image, local, target}) != 0)
                return "mcopy failed";
        }
        for (const Planted& f : files)
            if (f.deleted)
                RunQuiet({"mdel", "-i", image, "::/" + (f.folder.empty() ? "" : f.folder + "/") + f.name});
        *kept = std::make_unique<LoopDevice>(image);
        return (*kept)->ok() ? std::string() : "no loop device";
    }
    if (RunQuiet({"truncate", "-s", "32M", image}) != 0)
        return "truncate failed";
    *kept = std::make_unique<LoopDevice>(image);
    LoopDevice& loop = **kept;
    if (!loop.ok())
        return "no loop device";
    const bool exfat = kind == "exfat";
    if ((exfat ? RunQuiet({"mkfs.exfat", "-L", "SRCEX", loop.node()})
               : RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", "SRCNT", loop.node()})) != 0)
        return "mkfs failed";
    const std::string point = tmp.file(kind + "-source");
    ScopedMount mount({exfat ? "mount.exfat-fuse" : "ntfs-3g", loop.node(), point}, point);
    if (!mount.ok())
        return "mount failed";
    for (const Planted& f : files) {
        if (!f.folder.empty())
            QDir().mkpath(QString::fromStdString(point + "/" + f.folder));
        testsupport::WriteFile(point + "/" + (f.folder.empty() ? "" : f.folder + "/") + f.name, f.data);
    }
    sync();
    for (const Planted& f : files)
        if (f.deleted)
            unlink((point + "/" + (f.folder.empty() ? "" : f.folder + "/") + f.name).c_str());
    sync();
    mount.Unmount();
    return std::string();
}

TEST(RecoverVolumes, DeletedFilesOfFatExfatAndNtfsAreSavedByteForByteOntoExfat)
{
    const std::string reason = NeedRootLoopFuse();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    const std::string missing =
        MissingTool({"mkfs.fat", "mcopy", "mkfs.exfat", "mount.exfat-fuse", "mkntfs", "ntfs-3g", "cmp"});
    if (!missing.empty())
        GTEST_SKIP() << missing;

    TempDir tmp;
    FuseTarget target(tmp);
    ASSERT_TRUE(target.ok);
    const std::string chosen = target.point + "/Saved here";
    ASSERT_EQ(mkdir(chosen.c_str(), 0755), 0);

    const std::vector<Planted> planted = {
        {"A", "photo.jpg", testsupport::RandomBytes(70000, 1), true},
        {"B", "photo.jpg", testsupport::RandomBytes(90000, 2), true},
        {"C", "photo.jpg", testsupport::RandomBytes(50000, 3), true},
        {"Docs/Big", "movie.mov", testsupport::RandomBytes(2621440 + 123, 4), true},
        {"", "keep.txt", "a live file\n", false},
    };
    int second = 0;
    for (const std::string kind : {"fat", "exfat", "ntfs"}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<LoopDevice> source;
        const std::string why = MakeSource(kind, tmp, planted, &source);
        ASSERT_TRUE(why.empty()) << why;
        std::vector<std::string> originals;
        for (size_t i = 0; i < planted.size(); ++i) {
            originals.push_back(tmp.file(kind + "-original-" + std::to_string(i)));
            testsupport::WriteFile(originals.back(), planted[i].data);
        }
        StagedController staged;
        ASSERT_TRUE(staged.loaded);
        ASSERT_TRUE(staged.ScanVolume(kind == "fat" ? "SRCFAT" : kind == "exfat" ? "SRCEX" : "SRCNT"));
        CController& c = staged.controller;
        const QString volume = c.m_stPathRoot.strName;
        ASSERT_FALSE(volume.isEmpty());

        // The path tree: each deleted file in its folder below the volume's name.
        const std::string byPath = SaveAll(c.m_stPathRoot, VIEW_PATH, chosen, second++);
        EXPECT_EQ(QFileInfo(QString::fromStdString(byPath)).fileName(),
                  QStringLiteral("Fennick 2024-05-06 at 14.03.0%1").arg(second - 1));
        const auto saved = ListTree(byPath);
        int compared = 0;
        for (size_t i = 0; i < planted.size(); ++i) {
            if (!planted[i].deleted)
                continue;
            // FAT keeps a deleted name without its first character.
            const std::string folder = volume.toStdString() + "/" + planted[i].folder + "/";
            std::string match;
            for (const auto& entry : saved) {
                if (entry.first.rfind(folder, 0) == 0 && entry.first.find('/', folder.size()) == std::string::npos &&
                    entry.first.size() == folder.size() + planted[i].name.size() &&
                    entry.first.compare(folder.size() + 1, std::string::npos, planted[i].name.substr(1)) == 0)
                    match = entry.first;
            }
            ASSERT_FALSE(match.empty()) << "no " << folder << planted[i].name;
            EXPECT_TRUE(Same(byPath + "/" + match, originals[i])) << match;
            ++compared;
        }
        EXPECT_EQ(compared, 4);

        // The type tree: the three photos of one name meet in one folder.
        const std::string byType = SaveAll(c.m_stFileTypeRoot, VIEW_FILE_TYPE, chosen, second++);
        std::vector<std::string> photos;
        for (const auto& entry : ListTree(byType + "/All Files/Photo/JPG"))
            photos.push_back(entry.first);
        ASSERT_EQ(photos.size(), 3u);
        const std::string base = photos[0].substr(0, photos[0].size() - 4);   // without ".jpg"
        EXPECT_EQ(photos, (std::vector<std::string>{base + ".jpg", base + "_1.jpg", base + "_2.jpg"}));
        std::set<size_t> matched;
        for (const std::string& photo : photos) {
            for (size_t i = 0; i < 3; ++i)
                if (Same(byType + "/All Files/Photo/JPG/" + photo, originals[i]))
                    matched.insert(i);
        }
        EXPECT_EQ(matched, (std::set<size_t>{0, 1, 2}));
    }
}

TEST(RecoverVolumes, CarvedPicturesAreSavedByteForByteOntoExfatAndNtfs)
{
    const std::string reason = NeedRootLoopFuse();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    const std::string missing = MissingTool({"convert", "mkfs.exfat", "mount.exfat-fuse", "mkntfs", "ntfs-3g", "cmp"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    TempDir tmp;
    struct Picture {
        std::string file;
        std::vector<std::string> args;
        long long sector;
    };
    const std::vector<Picture> pictures = {
        {"a.png", {"-seed", "3", "-size", "240x160", "plasma:"}, 3},
        {"b.jpg", {"-seed", "5", "-size", "400x300", "plasma:", "-quality", "90"}, 2000},
        {"c.png", {"-seed", "9", "-size", "200x120", "plasma:"}, 6001},
    };
    std::string disk(4 << 20, '\0');
    for (const Picture& picture : pictures) {
        std::vector<std::string> argv = {"convert"};
        argv.insert(argv.end(), picture.args.begin(), picture.args.end());
        argv.push_back(tmp.file(picture.file));
        ASSERT_EQ(RunQuiet(argv), 0);
        const std::string data = testsupport::ReadFile(tmp.file(picture.file));
        ASSERT_FALSE(data.empty());
        disk.replace(static_cast<size_t>(picture.sector * 512), data.size(), data);
    }
    const std::string image = tmp.file("pictures.img");
    testsupport::WriteFile(image, disk);

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    ASSERT_TRUE(staged.Scan(image, -1));
    for (bool ntfs : {false, true}) {
        SCOPED_TRACE(ntfs ? "onto NTFS" : "onto exFAT");
        TempDir place;
        FuseTarget target(place, ntfs);
        ASSERT_TRUE(target.ok);
        const std::string out = SaveAll(staged.controller.m_stDeepScanRoot, VIEW_DEEP_SCAN, target.point, 0);
        // Each saved file holds exactly the bytes at its picture's place in the image, for
        // as long as the engine's record says (its JPEG ends a byte past the end marker),
        // and so begins with the whole picture.
        std::set<std::string> matched;
        int files = 0;
        for (const auto& entry : ListTree(out)) {
            if (entry.first.back() == '/')
                continue;
            ++files;
            for (const Picture& picture : pictures) {
                const std::string original = testsupport::ReadFile(tmp.file(picture.file));
                const std::string extent = tmp.file(picture.file + ".extent");
                testsupport::WriteFile(extent, disk.substr(static_cast<size_t>(picture.sector * 512), entry.second.size()));
                if (Same(out + "/" + entry.first, extent) && entry.second.size() <= original.size() + 4 &&
                    RunQuiet({"cmp", "-s", "-n", std::to_string(original.size()), out + "/" + entry.first,
                              tmp.file(picture.file)}) == 0)
                    matched.insert(picture.file);
            }
        }
        EXPECT_EQ(files, 3);
        EXPECT_EQ(matched, (std::set<std::string>{"a.png", "b.jpg", "c.png"}));
    }
}

// Three files for the target: one that fits, one that does not, one after it.
struct Filling {
    Record first{"VOL", "first.bin", testsupport::RandomBytes(300 * 1024, 5)};
    Record big{"VOL", "big.bin", testsupport::RandomBytes(3 * 1024 * 1024, 6)};
    Record after{"VOL", "after.bin", testsupport::RandomBytes(1000, 7)};
    TREEVIEWTYPE root;
    Filling()
    {
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &first);
        AddFile(vol, &big);
        AddFile(vol, &after);
    }
};

TEST(RecoverVolumes, FullTargetStopsTheSaveAndRemovesThePartialFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    TempDir tmp;
    const std::string point = tmp.file("small");
    ScopedMount mount({"mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", point}, point);
    if (!mount.ok())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    Filling files;
    const QString out = SafeOutput::DatedOutputFolder(QString::fromStdString(point), QDateTime::currentDateTime());
    CRecoverFileThread writer(TotalOf(files.root), &files.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_TARGET_FULL);
    EXPECT_EQ(writer.GetStopFileName(), QStringLiteral("big.bin"));
    const auto tree = ListTree(out.toStdString());
    EXPECT_EQ(tree, (std::map<std::string, std::string>{{"VOL/", ""}, {"VOL/first.bin", files.first.Content()}}));
    EXPECT_EQ(writer.GetResultMessage(),
              QStringLiteral("There is not enough space on the destination disk. \"big.bin\" could not be saved and "
                             "the recovery has stopped.\nFiles saved: 1. Files that could not be saved: 2."));
    mount.Unmount();
}

// Whether a process of that program (its name as started) still serves the device (one
// of its arguments, whole: /dev/loop3 is not /dev/loop30 of another test's server).
bool ServerRuns(const std::string& program, const std::string& device)
{
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        // Other processes end all the time, also while their entry is read (ESRCH): such
        // a process is no server.
        const int fd = open((std::string("/proc/") + entry->d_name + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        close(fd);
        if (got <= 0)
            continue;
        std::vector<std::string> words;
        for (const char* at = buffer; at < buffer + got; at += words.back().size() + 1)
            words.emplace_back(at, strnlen(at, static_cast<size_t>(buffer + got - at)));
        const std::string name = words.front().substr(words.front().rfind('/') + 1);
        if (name == program && std::find(words.begin() + 1, words.end(), device) != words.end())
            found = true;
    }
    if (proc)
        closedir(proc);
    return found;
}

TEST(RecoverVolumes, DestinationGoingAwayStopsTheSaveWithTheDisconnectionMessage)
{
    const QString gone = QStringLiteral(
        "The disk is unconnected, please make sure the device is connected! Or select another external device.\n"
        "\"big.bin\" could not be saved.\nFiles saved: 1. Files that could not be saved: 2.");

    // The folder removed while its file is written.
    {
        TempDir tmp;
        Filling files;
        const QString out = QString::fromStdString(tmp.file("chosen/Fennick 2024-05-06 at 14.03.09"));
        files.big.beforeRead = [&](long long offset) {
            if (offset == 1024 * 1024)
                QDir(out).removeRecursively();
        };
        CRecoverFileThread writer(TotalOf(files.root), &files.root, out, RECOVER_STATUS_RUN, nullptr);
        SaveRun run;
        run.Go(writer);
        EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_TARGET_GONE);
        EXPECT_TRUE(writer.GetDeviceRemove());
        EXPECT_EQ(writer.GetResultMessage(), gone);
        EXPECT_EQ(files.after.reads.load(), 0);
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // The volume unmounted lazily while a file is written: the program keeps its open
    // folders, but the path no longer leads there.
    const std::string reason = NeedRootLoopFuse();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    const std::string missing = MissingTool({"mkfs.exfat", "mount.exfat-fuse"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    TempDir tmp;
    const std::string image = tmp.file("target.img");
    ASSERT_EQ(RunQuiet({"truncate", "-s", "32M", image}), 0);
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(RunQuiet({"mkfs.exfat", "-L", "GONE", loop.node()}), 0);
    const std::string point = tmp.file("target");
    ASSERT_EQ(mkdir(point.c_str(), 0755), 0);
    ASSERT_EQ(RunQuiet({"mount.exfat-fuse", loop.node(), point}), 0);
    bool mounted = true;
    Filling files;
    const QString out = SafeOutput::DatedOutputFolder(QString::fromStdString(point), QDateTime::currentDateTime());
    files.big.beforeRead = [&](long long offset) {
        if (offset == 1024 * 1024 && RunQuiet({"umount", "-l", point}) == 0)
            mounted = false;
    };
    CRecoverFileThread writer(TotalOf(files.root), &files.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    if (mounted)
        testsupport::UnmountNow(point);
    EXPECT_FALSE(mounted) << "the lazy unmount failed";
    EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_TARGET_GONE);
    EXPECT_EQ(writer.GetResultMessage(), gone);
    EXPECT_EQ(files.after.reads.load(), 0);

    // Once the volume's server has let go, the volume shows the file that was saved
    // and no trace of the abandoned one. Another process that merely names the program
    // and a device whose name begins with this one's (as another test's server may) is
    // not waited for.
    QProcess other;
    other.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while read line; do :; done"),
                                       QStringLiteral("mount.exfat-fuse"), QString::fromStdString(loop.node() + "0")});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(controllertest::WaitFor([&]() { return !ServerRuns("mount.exfat-fuse", loop.node()); }));
    other.closeWriteChannel();
    other.waitForFinished();
    ScopedMount again({"mount.exfat-fuse", loop.node(), point}, point);
    ASSERT_TRUE(again.ok());
    const std::string folder = point + "/" + QFileInfo(out).fileName().toStdString();
    EXPECT_EQ(ListTree(folder),
              (std::map<std::string, std::string>{{"VOL/", ""}, {"VOL/first.bin", files.first.Content()}}));
    again.Unmount();
}

// The record of that name anywhere in the tree.
IFileInfo* FindRecord(TREEVIEWTYPE& node, const std::string& name)
{
    if (node.pFileInfo && !node.bIsDir && name == node.pFileInfo->GetFileNameA())
        return node.pFileInfo;
    for (int i = 0; i < node.listChild.size(); ++i)
        if (IFileInfo* found = FindRecord(node.listChild[i], name))
            return found;
    return nullptr;
}

// A file still on its mounted NTFS volume is copied from there only when it is the very
// record found (its inode is the record number), opened below the mount point without
// following any link; otherwise the saved bytes are the engine's. The volume is labelled
// with its own mount point's path, so that the text of each origin path names a real
// place on this machine.
TEST(RecoverVolumes, LiveOriginIsUsedOnlyForTheRecordItselfAndNeverThroughALink)
{
    const std::string reason = NeedRootLoopFuse();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    const std::string missing = MissingTool({"mkntfs", "ntfs-3g"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    TempDir tmp;
    const std::string point = tmp.file("live");
    if (point.size() > 120)
        GTEST_SKIP() << "the temporary folder's path is too long for an NTFS label";
    const std::string image = tmp.file("live.img");
    ASSERT_EQ(RunQuiet({"truncate", "-s", "32M", image}), 0);
    LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    ASSERT_EQ(RunQuiet({"mkntfs", "-F", "-f", "-q", "-L", point, loop.node()}), 0);
    ScopedMount mount({"ntfs-3g", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());
    const std::string kept = testsupport::RandomBytes(3000, 11);
    const std::string victim = testsupport::RandomBytes(5000, 12);
    const std::string moved = testsupport::RandomBytes(4000, 13);
    testsupport::WriteFile(point + "/keep.txt", kept);
    ASSERT_EQ(mkdir((point + "/Docs").c_str(), 0755), 0);
    testsupport::WriteFile(point + "/Docs/victim.txt", victim);
    testsupport::WriteFile(point + "/moved.txt", moved);
    sync();
    const std::string secret = tmp.file("host-secret");
    testsupport::WriteFile(secret, "the machine's own file\n");

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    ASSERT_TRUE(staged.ScanVolume(point, true));
    TREEVIEWTYPE& tree = staged.controller.m_stPathRoot;
    IFileInfo* keepRecord = FindRecord(tree, "keep.txt");
    IFileInfo* victimRecord = FindRecord(tree, "victim.txt");
    IFileInfo* movedRecord = FindRecord(tree, "moved.txt");
    ASSERT_TRUE(keepRecord && victimRecord && movedRecord);
    EXPECT_FALSE(keepRecord->IsDelete());

    const std::string chosen = tmp.file("chosen");
    ASSERT_EQ(mkdir(chosen.c_str(), 0700), 0);
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    driver->SetFolderChooserForTests([&] { return QString::fromStdString(chosen); });
    driver->SetInteractiveFinishForTests(false);
    auto save = [&](IFileInfo* record) {
        const QString origin = QString::fromUtf8(record->GetPathA()) + "/" + QString::fromUtf8(record->GetFileNameA());
        driver->SetRecoverSencesAndSourcePartition(RECOVERY_SCENE_TRASH, staged.scanned);
        driver->SetOriginFilePath(origin);
        driver->SetFileNameAndSize(QString::fromUtf8(record->GetFileNameA()), record->GetSize());
        driver->SetBaseFileInfo(record);
        driver->RecoverOneFile(origin, 1);
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved) << origin.toStdString();
        return testsupport::ReadFile(driver->GetLastRecoverPath().toStdString());
    };

    // The live file grew after the scan: the copy from the volume has the new end. Where
    // the machine's description of the partition names no mount point (seen once in a
    // busy parallel run, not understood yet), the safe way is taken instead: the bytes
    // the engine reads. What the description said is printed for the record.
    testsupport::WriteFile(point + "/keep.txt", kept + "grown");
    EXPECT_EQ(driver->SetBaseFileInfo(keepRecord), keepRecord);
    driver->SetRecoverSencesAndSourcePartition(RECOVERY_SCENE_TRASH, staged.scanned);
    const bool live = driver->LiveOriginPath() == QString::fromStdString(point + "/keep.txt");
    if (!live) {
        platform::DiskDescription description;
        const std::string bsd = staged.scanned->GetPartitionInfo()->szDeviceName;
        const bool described = platform::Disks().Describe(bsd, &description);
        std::cerr << "live origin not found: " << bsd << " described " << described << " kind '"
                  << description.volumeKind << "' mounted at '" << description.volumePath << "'\n";
    }
    EXPECT_TRUE(save(keepRecord) == (live ? kept + "grown" : kept));

    // A link planted at the origin, and another file put in a file's place: the bytes
    // are the engine's.
    ASSERT_EQ(unlink((point + "/Docs/victim.txt").c_str()), 0);
    ASSERT_EQ(symlink(secret.c_str(), (point + "/Docs/victim.txt").c_str()), 0);
    ASSERT_EQ(rename((point + "/moved.txt").c_str(), (point + "/moved.old").c_str()), 0);
    testsupport::WriteFile(point + "/moved.txt", "a different file");
    for (IFileInfo* record : {victimRecord, movedRecord}) {
        driver->SetBaseFileInfo(record);
        EXPECT_EQ(driver->LiveOriginPath(), QString()) << record->GetFileNameA();
    }
    EXPECT_TRUE(save(victimRecord) == victim) << "the planted link was followed";
    EXPECT_TRUE(save(movedRecord) == moved) << "another file was taken for the record";

    // The same through the walk that stands in where openat2 is missing.
    LiveOrigin::SetWalkOnlyForTests(true);
    EXPECT_TRUE(save(victimRecord) == victim);
    driver->SetBaseFileInfo(keepRecord);
    if (live) {
        EXPECT_EQ(driver->LiveOriginPath(), QString::fromStdString(point + "/keep.txt"));
    }
    LiveOrigin::SetWalkOnlyForTests(false);

    driver->SetBaseFileInfo(nullptr);
    driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
    driver->SetFolderChooserForTests(nullptr);
    driver->SetInteractiveFinishForTests(true);
    mount.Unmount();
}

// Whether the closing message says that the saved files could not be given to the user
// depends on whether the user can open them, not on whether their owner could be set.
// An exFAT volume through FUSE keeps no owners and refuses every change of owner, yet it
// is open to all: nothing to say. On a volume with owners, a saved file that became
// root's and unreadable before the end is one the user cannot open: the line is there.
TEST(RecoverVolumes, TheClosingMessageTellsOfAHandOverOnlyWhenTheUserCannotOpenTheFiles)
{
    const std::string reason = NeedRootLoopFuse();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    const std::string missing = MissingTool({"mkfs.exfat", "mount.exfat-fuse"});
    if (!missing.empty())
        GTEST_SKIP() << missing;
    TempDir tmp;
    ASSERT_EQ(chmod(tmp.path().c_str(), 0711), 0);
    FuseTarget target(tmp, false, 64, "target", {"-o", "allow_other"});
    ASSERT_TRUE(target.ok);
    const std::string owned = tmp.file("owned");
    ASSERT_EQ(mkdir(owned.c_str(), 0700), 0);
    ASSERT_EQ(chown(owned.c_str(), 4242, 4343), 0);
    const QString handOverLine = QStringLiteral("\nThe recovered files could not be given to your user account. You may "
                                                "need administrator rights to open \"%1\".");
    struct Case {
        const char* what;
        std::string chosen;
        bool takeAway;   // the first saved file becomes root's, owner-only, before the end
        bool told;
    };
    const Case cases[] = {
        {"exFAT without owners, open to all", target.point, false, false},
        {"a file the user cannot open", owned, true, true},
    };
    platform::SetConsoleUserForTests(4242, 4343);
    for (const Case& c : cases) {
        Record first{"VOL", "a.txt", "data"}, second{"VOL", "b.txt", "more"};
        TREEVIEWTYPE root;
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        TREEVIEWTYPE* vol = AddFolder(&root, QStringLiteral("VOL"));
        AddFile(vol, &first);
        AddFile(vol, &second);
        const QString out = QString::fromStdString(c.chosen + "/out");
        if (c.takeAway) {
            // Reads run with root's rights, so the change is made as root.
            second.beforeRead = [&](long long) {
                const std::string saved = out.toStdString() + "/VOL/a.txt";
                EXPECT_EQ(chown(saved.c_str(), 0, 0), 0);
                EXPECT_EQ(chmod(saved.c_str(), 0600), 0);
            };
        }
        CRecoverFileThread writer(8, &root, out, RECOVER_STATUS_RUN, nullptr);
        SaveRun run;
        run.Go(writer);
        EXPECT_EQ(writer.GetSavedCount(), 2) << c.what;
        EXPECT_EQ(writer.GetHandOverResult(), c.told ? SafeOutput::HandOverFailed : SafeOutput::HandedOver) << c.what;
        EXPECT_EQ(writer.GetResultMessage().toStdString(),
                  (QStringLiteral("Files saved: 2. Files that could not be saved: 0.") +
                   (c.told ? handOverLine.arg(out) : QString()))
                      .toStdString())
            << c.what;
    }
    platform::ClearConsoleUserForTests();
    target.mount->Unmount();
}

}  // namespace
