// Every disk-image format made by qemu-img opens through the disk manager with the right
// reader: the partition inside is listed where the raw image has it, and the virtual
// disk reads back byte for byte as qemu-img's raw conversion.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "DiskIO.h"
#include "DiskManager.h"
#include "FixedDisk.h"
#include "OpenWitness.h"
#include "TestSupport.h"
#include "VirtualDisk.h"

using namespace testsupport;

namespace {

struct Format {
    const char* name;
    std::vector<std::string> options;   // qemu-img convert -O ...
    const char* inputFormat;             // -f for the way back to raw
};

struct CountingCallBack : ICallBack {
    int partitionsFound = 0;
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void*) override {
        if (type == NOTIFY_PARTITION_FOUND) ++partitionsFound;
        return 0;
    }
};

std::string Must(const std::vector<std::string>& argv) {
    int st = 0;
    std::string out = testsupport::Run(argv, &st);
    EXPECT_EQ(st, 0) << argv[0] << " " << argv[1];
    return out;
}

const std::vector<Format>& Formats() {
    static const std::vector<Format> formats = {
        {"vpc-dynamic", {"-O", "vpc", "-o", "subformat=dynamic"}, "vpc"},
        {"vpc-fixed", {"-O", "vpc", "-o", "subformat=fixed"}, "vpc"},
        {"vhdx", {"-O", "vhdx"}, "vhdx"},
        {"vmdk-sparse", {"-O", "vmdk", "-o", "subformat=monolithicSparse"}, "vmdk"},
        {"vmdk-stream", {"-O", "vmdk", "-o", "subformat=streamOptimized"}, "vmdk"},
        {"vdi", {"-O", "vdi"}, "vdi"},
        {"vdi-static", {"-O", "vdi", "-o", "static=on"}, "vdi"},
    };
    return formats;
}

// Converts raw to the format; the image's path, and qemu-img's raw conversion of it
// back into *back.
std::string Convert(const TempDir& dir, const std::string& raw, const Format& format, const std::string& stem,
                    std::string* back) {
    const std::string image = dir.file(stem + "-" + format.name + ".img");
    std::vector<std::string> convert = {"qemu-img", "convert", "-f", "raw"};
    convert.insert(convert.end(), format.options.begin(), format.options.end());
    convert.push_back(raw);
    convert.push_back(image);
    Must(convert);
    *back = dir.file(stem + "-" + format.name + ".back");
    Must({"qemu-img", "convert", "-f", format.inputFormat, "-O", "raw", image, *back});
    return image;
}

TEST(DiskImageOpen, EveryFormatOpensWithItsReader) {
    for (const char* tool : {"qemu-img", "sfdisk", "mkfs.fat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string raw = dir.file("disk.raw");
    Must({"truncate", "-s", "48M", raw});
    int st = 0;
    testsupport::Run({"sfdisk", "--quiet", raw}, &st, "label: dos\nstart=2048, size=81920, type=c\n");
    ASSERT_EQ(st, 0);
    Must({"mkfs.fat", "-F", "32", "-n", "IMGVOL", "--offset=2048", raw, "40960"});
    // Some recognisable content past the volume's start.
    WriteFile(dir.file("pattern"), RandomBytes(1 << 20, 7));
    Must({"dd", "if=" + dir.file("pattern"), "of=" + raw, "bs=1M", "seek=30", "conv=notrunc", "status=none"});

    for (const Format& format : Formats()) {
        SCOPED_TRACE(format.name);
        std::string back;
        const std::string image = Convert(dir, raw, format, "table", &back);
        const std::string expected = ReadFile(back);

        CountingCallBack cb;
        IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(image.c_str(), &cb);
        ASSERT_NE(disk, nullptr);
        ASSERT_EQ(disk->GetPartitionCount(), 1);
        EXPECT_EQ(cb.partitionsFound, 1);
        STPartitionInfo* record = disk->GetPartition(0)->GetPartitionInfo();
        EXPECT_EQ(record->nStartOffset, 2048 * 512);
        EXPECT_EQ(record->eType, PARTITION_FAT32);
        EXPECT_STREQ(record->szVolumeLabel, "IMGVOL");

        auto* reader = dynamic_cast<CVirtualDisk*>(disk);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->GetSectorCount() * 512, expected.size());
        std::string actual(expected.size(), '\0');
        for (size_t offset = 0; offset < actual.size(); offset += 1 << 20) {
            const unsigned chunk = static_cast<unsigned>(std::min<size_t>(1 << 20, actual.size() - offset));
            ASSERT_EQ(reader->ReadDataEx(static_cast<long long>(offset), &actual[offset], chunk, 512),
                      static_cast<int>(chunk))
                << "at " << offset;
        }
        size_t differs = 0;
        while (differs < actual.size() && actual[differs] == expected[differs]) ++differs;
        EXPECT_EQ(differs, actual.size()) << "the virtual disk differs from qemu-img's raw conversion";
        disk->Release();
        delete disk;   // the image object itself outlives Release; the test reclaims it
    }
}

}  // namespace

namespace {

// A bare volume (no table) in every format: it spans the virtual disk, not the
// container file, which is larger (headers, tables) or smaller (sparse).
TEST(DiskImageOpen, BareVolumeSpansTheVirtualDisk) {
    for (const char* tool : {"qemu-img", "mkfs.fat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string raw = dir.file("volume.raw");
    Must({"mkfs.fat", "-F", "32", "-n", "BAREVOL", "-C", raw, "40960"});
    for (const Format& format : Formats()) {
        SCOPED_TRACE(format.name);
        std::string back;
        const std::string image = Convert(dir, raw, format, "bare", &back);
        const long long size = static_cast<long long>(ReadFile(back).size());
        CountingCallBack cb;
        IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(image.c_str(), &cb);
        ASSERT_NE(disk, nullptr);
        auto* reader = dynamic_cast<CVirtualDisk*>(disk);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->GetLength(), size);
        ASSERT_EQ(disk->GetPartitionCount(), 1);
        const STPartitionInfo* record = disk->GetPartition(0)->GetPartitionInfo();
        EXPECT_EQ(record->nStartOffset, 0);
        EXPECT_EQ(record->nSectorCount, size / 512);
        EXPECT_STREQ(record->szVolumeLabel, "BAREVOL");
        disk->Release();
        delete disk;
    }
}

// Records the files a carving reports.
struct FileRecorder : ICallBack {
    std::vector<IFileInfo*> files;
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<IFileInfo*>(object));
        return 0;
    }
};

// A dynamic VHD of a 200 GiB disk whose size only the footer's current size gives (the
// geometry stops near 127 GiB): the partition at 150 GiB is listed and carved.
TEST(DiskImageOpen, ForcedSizeVhdReachesPastItsGeometry) {
    for (const char* tool : {"qemu-img", "sfdisk", "mkfs.fat", "convert"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const long long kGiB = 1LL << 30, disk = 200 * kGiB, start = 150 * kGiB;
    const std::string raw = dir.file("big.raw");
    Must({"truncate", "-s", std::to_string(disk), raw});   // sparse
    int st = -1;
    testsupport::Run({"sfdisk", "--quiet", raw}, &st,
                     "label: dos\nstart=" + std::to_string(start / 512) + ", size=131072, type=c\n");
    ASSERT_EQ(st, 0);
    Must({"mkfs.fat", "-F", "32", "-s", "1", "-n", "FARVOL", "--offset=" + std::to_string(start / 512), raw, "65536"});
    // A picture in the volume's free space, for the carving.
    const std::string picture = dir.file("far.png");
    Must({"convert", "-seed", "4", "-size", "120x90", "plasma:", picture});
    const long long pictureAt = start + 32LL * 1024 * 1024;
    Must({"dd", "if=" + picture, "of=" + raw, "bs=512", "seek=" + std::to_string(pictureAt / 512), "conv=notrunc",
          "status=none"});
    const std::string vhd = dir.file("big.vhd");
    Must({"qemu-img", "convert", "-f", "raw", "-O", "vpc", "-o", "subformat=dynamic,force_size=on", raw, vhd});

    CountingCallBack cb;
    IDisk* image = CDiskManager::GetInstance()->GetDiskImage(vhd.c_str(), &cb);
    ASSERT_NE(image, nullptr);
    auto* reader = dynamic_cast<CVirtualDisk*>(image);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetSectorCount() * 512, static_cast<unsigned long long>(disk));
    EXPECT_EQ(reader->GetLength(), disk);
    ASSERT_EQ(image->GetPartitionCount(), 1);
    IPartition* partition = image->GetPartition(0);
    EXPECT_EQ(partition->GetPartitionInfo()->nStartOffset, start);
    EXPECT_STREQ(partition->GetPartitionInfo()->szVolumeLabel, "FARVOL");

    IScanParam* param = nullptr;
    partition->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_RAW);
    FileRecorder files;
    EXPECT_EQ(partition->GetScanData(&files), 0);
    const std::string expected = ReadFile(picture);
    bool found = false;
    for (IFileInfo* file : files.files)
        if (file->GetSize() == static_cast<long long>(expected.size())) found = ReadAll(file, 65536) == expected;
    EXPECT_TRUE(found) << files.files.size() << " files carved, none is the picture";
    image->Release();
    delete image;
}

// An open image is the file it was opened from. Its source names that file, whatever its
// name leads to later; and the carving, which opens the image again by name, refuses a
// name that now leads to another file instead of carving that one.
TEST(DiskImageOpen, AnOpenImageIsTheFileItWasOpenedFrom) {
    for (const char* tool : {"mkfs.fat", "convert"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string first = dir.file("first.raw"), second = dir.file("second.raw"), link = dir.file("image");
    Must({"mkfs.fat", "-F", "32", "-n", "FIRST", "-C", first, "40960"});
    Must({"cp", first, second});
    // A picture in the free space of the second file only.
    const std::string picture = dir.file("only.png");
    Must({"convert", "-seed", "7", "-size", "120x90", "plasma:", picture});
    Must({"dd", "if=" + picture, "of=" + second, "bs=512", "seek=40000", "conv=notrunc", "status=none"});
    ASSERT_EQ(symlink(first.c_str(), link.c_str()), 0);

    IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(link.c_str(), nullptr);
    ASSERT_NE(disk, nullptr);
    ASSERT_EQ(disk->GetPartitionCount(), 1);
    IPartition* partition = disk->GetPartition(0);
    // The name now leads to the second file.
    const std::string next = dir.file("image.next");
    ASSERT_EQ(symlink(second.c_str(), next.c_str()), 0);
    ASSERT_EQ(rename(next.c_str(), link.c_str()), 0);

    struct stat held {};
    ASSERT_EQ(stat(first.c_str(), &held), 0);
    for (bool ofPartition : {false, true}) {
        STImageSource source{};
        ASSERT_TRUE(ofPartition ? partition->GetImageSource(&source) : disk->GetImageSource(&source)) << ofPartition;
        EXPECT_EQ(source.bBlockDevice, 0) << ofPartition;
        EXPECT_EQ(source.nDevice, static_cast<uint64_t>(held.st_dev)) << ofPartition;
        EXPECT_EQ(source.nInode, static_cast<uint64_t>(held.st_ino)) << ofPartition;
        EXPECT_STREQ(source.szPath, first.c_str()) << ofPartition;
    }

    IScanParam* param = nullptr;
    partition->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_RAW);
    FileRecorder files;
    EXPECT_NE(partition->GetScanData(&files), 0) << "the carving read another file than the image";
    const std::string other = ReadFile(picture);
    for (IFileInfo* file : files.files)
        EXPECT_FALSE(file->GetSize() == static_cast<long long>(other.size()) && ReadAll(file, 65536) == other)
            << "a picture of the other file was carved";
    disk->Release();
    STImageSource after{};
    EXPECT_FALSE(disk->GetImageSource(&after)) << "a closed image reads nothing";
    delete disk;
}

// Only a regular file or a block device is an image. A FIFO would block the open for
// ever and a character device never ends: both are refused at once, as is a folder.
TEST(DiskImageOpen, OnlyRegularFilesAndBlockDevicesOpen) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.img");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = dir.file("zeros.img");
    WriteFile(file, std::string(1 << 20, '\0'));
    const struct {
        const char* name;
        std::string path;
        bool opens;
    } cases[] = {
        {"fifo", fifo, false},
        {"character device", "/dev/zero", false},
        {"folder", dir.path(), false},
        {"regular file", file, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The open runs on a thread of its own, so that a regression fails the test
        // instead of hanging it: a writer opened on the FIFO releases a blocked reader.
        std::promise<std::pair<int, long long>> done;
        std::future<std::pair<int, long long>> result = done.get_future();
        std::thread opener([&] {
            CFixedDisk disk(c.path);
            const int rc = disk.Open(nullptr, 0);
            done.set_value({rc, disk.GetLength()});
        });
        if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the open blocked";
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            opener.join();
            if (writer >= 0) close(writer);
            continue;
        }
        opener.join();
        const std::pair<int, long long> got = result.get();
        EXPECT_EQ(got.first, c.opens ? 0 : TW_ERR_RAW_IMAGE_OPEN);
        EXPECT_EQ(got.second, c.opens ? (1 << 20) : -1);
    }
    // The disk manager does not wait on a FIFO either (its header and footer probes).
    std::thread manager([&] {
        IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(fifo.c_str(), nullptr);
        if (disk) {
            EXPECT_EQ(disk->GetPartitionCount(), 0);
            disk->Release();
            delete disk;
        }
    });
    std::future<void> joined = std::async(std::launch::async, [&] { manager.join(); });
    if (joined.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "GetDiskImage blocked on a FIFO";
        for (int i = 0; i < 3 && joined.wait_for(std::chrono::seconds(1)) != std::future_status::ready; ++i) {
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) close(writer);
        }
    }
    joined.wait();
}

// A FIFO or a character device named as an image, itself or behind a link named like an
// image, is refused without being opened: opening such a node has effects (a waiting
// writer goes on, a watchdog arms, a tape rewinds). Each row has a node of its own whose
// opening can be told afterwards: a FIFO with a writer blocked in its open, or a private
// character device (/dev/null's numbers) under an inotify watch. A regular file and a
// block device still open, through the device reader and through the disk manager.
TEST(DiskImageOpen, OnlyFilesAndBlockDevicesAreEverOpened) {
    TempDir dir;
    using Opener = std::function<bool(const std::string&)>;   // whether the source opened
    const struct {
        const char* name;
        Opener open;
    } openers[] = {
        {"CDiskIO::Open",
         [](const std::string& path) {
             CDiskIO io;
             const bool opened = io.Open(path.c_str(), 0) == 0;
             io.Close();
             return opened;
         }},
        {"CDiskManager::GetDiskImage",
         [](const std::string& path) {
             IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(path.c_str(), nullptr);
             if (!disk) return false;
             // A refused source still gives an image shell, with nothing in it.
             const bool opened = static_cast<CVirtualDisk*>(disk)->GetLength() >= 0;
             disk->Release();
             delete disk;
             return opened;
         }},
    };
    std::vector<std::pair<std::string, std::unique_ptr<SourceNode>>> rows;
    for (const SourceCase& target : SourceCases()) {
        for (const auto& opener : openers) {
            const std::string what = std::string(target.what) + " through " + opener.name;
            SCOPED_TRACE(what);
            auto node = std::make_unique<SourceNode>(dir.file("row" + std::to_string(rows.size())), target.kind,
                                                     target.linked);
            ASSERT_EQ(node->error(), "");
            if (!node->skipped().empty()) {
                std::cout << "[ SKIPPED row ] " << what << ": " << node->skipped() << "\n";
                continue;
            }
            EXPECT_EQ(opener.open(node->path()), node->opens());
            rows.emplace_back(what, std::move(node));
        }
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (auto& row : rows) EXPECT_FALSE(row.second->Opened(until)) << row.first << ": the node was opened";
}

// A block device is an image too: its length is the device's capacity.
TEST(DiskImageOpen, BlockDeviceOpensWithItsCapacity) {
    const std::string reason = LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    if (!HaveTool("mkfs.fat")) GTEST_SKIP() << "mkfs.fat is not installed";
    TempDir dir;
    const std::string raw = dir.file("device.raw");
    Must({"mkfs.fat", "-F", "32", "-n", "DEVVOL", "-C", raw, "40960"});
    LoopDevice loop(raw, 0, true);
    ASSERT_TRUE(loop.ok());
    CFixedDisk disk(loop.node());
    CountingCallBack cb;
    ASSERT_EQ(disk.LoadPartition(&cb), 0);
    EXPECT_EQ(disk.GetLength(), 40960LL * 1024);
    ASSERT_EQ(disk.GetPartitionCount(), 1);
    EXPECT_EQ(disk.GetPartition(0)->GetPartitionInfo()->nSectorCount, 81920);
    EXPECT_STREQ(disk.GetPartition(0)->GetPartitionInfo()->szVolumeLabel, "DEVVOL");
    disk.Release();
}

// The main program gives an opened image back with Release and forgets it; the engine
// frees what is left of it, at the latest when the next image is opened. Told by the
// leak checker of a sanitizer build.
TEST(DiskImageOpen, ImageGivenBackIsFreed) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the leak checker of a sanitizer build (FENNICK_SANITIZE)";
#else
    if (!HaveTool("mkfs.fat")) GTEST_SKIP() << "mkfs.fat is not installed";
    TempDir dir;
    const std::string raw = dir.file("vol.raw");
    Must({"mkfs.fat", "-F", "32", "-n", "GIVEBACK", "-C", raw, "40960"});
    ASSERT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaks before the test";
    for (int round = 0; round < 2; ++round) {
        IDisk* disk = CDiskManager::GetInstance()->GetDiskImage(raw.c_str(), nullptr);
        ASSERT_NE(disk, nullptr);
        ASSERT_EQ(disk->GetPartitionCount(), 1);
        disk->Release();
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "an image given back was lost";
#endif
}

}  // namespace
