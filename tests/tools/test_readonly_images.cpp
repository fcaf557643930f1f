// Every kind of image the tests use, scanned by the engine while the image file is
// read-only (mode 0444): each scan of each image leaves the file's bytes (MD5) and its
// modification time as they were. The images are the Mac-made fixtures and volumes and
// disks made here with the same tools as the other tests: FAT16, FAT32, exFAT, NTFS,
// HFS+, partitioned disks and the container formats qemu-img writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::Run;
using testsupport::RunQuiet;
using twscantest::Twscan;

std::string Md5Of(const std::string& path) {
    int status = -1;
    const std::string out = Run({"md5sum", "--", path}, &status);
    return status == 0 ? out.substr(0, 32) : std::string();
}

struct Image {
    std::string path;
    bool partitioned = true;   // has a partition 0 to scan (else only carved)
};

// Makes what the tools here allow; a missing tool just leaves its images out.
std::vector<Image> MakeImages(const testsupport::TempDir& tmp) {
    std::vector<Image> images;
    const std::string shared = FENNICK_SHARED_DIR "/fixtures/";
    for (const char* name : {"apfs.raw", "hfsplus.raw"}) {
        const std::string dest = tmp.file(name);
        if (RunQuiet({"cp", shared + name, dest}) == 0) images.push_back({dest});
    }
    if (HaveTool("gzip") &&
        RunQuiet({"sh", "-c", "gzip -dc \"$0\" > \"$1\"", shared + "apfs-encrypted.img.gz",
                  tmp.file("apfs-encrypted.img")}) == 0)
        images.push_back({tmp.file("apfs-encrypted.img")});

    testsupport::WriteFile(tmp.file("blob"), testsupport::RandomBytes(20000, 3));
    if (HaveTool("mkfs.fat") && HaveTool("mcopy") && HaveTool("mdel")) {
        for (const char* fat : {"16", "32"}) {
            const std::string img = tmp.file(std::string("fat") + fat + ".img");
            const char* kib = fat[0] == '1' ? "8192" : "34000";
            if (RunQuiet({"mkfs.fat", "-F", fat, "-s", "1", "-C", img, kib}) != 0) continue;
            RunQuiet({"mcopy", "-i", img, tmp.file("blob"), "::/KEEP.BIN"});
            RunQuiet({"mcopy", "-i", img, tmp.file("blob"), "::/GONE.BIN"});
            RunQuiet({"mdel", "-i", img, "::/GONE.BIN"});
            images.push_back({img});
        }
    }
    if (HaveTool("mkfs.exfat") && RunQuiet({"truncate", "-s", "8M", tmp.file("exfat.img")}) == 0 &&
        RunQuiet({"mkfs.exfat", tmp.file("exfat.img")}) == 0)
        images.push_back({tmp.file("exfat.img")});
    if (HaveTool("mkntfs") && RunQuiet({"truncate", "-s", "8M", tmp.file("ntfs.img")}) == 0 &&
        RunQuiet({"mkntfs", "-q", "-F", "-f", tmp.file("ntfs.img")}) == 0)
        images.push_back({tmp.file("ntfs.img")});
    if (HaveTool("python3") &&
        RunQuiet({"python3", FENNICK_SOURCE_DIR "/tests/fixtures/hfsplus_builder.py", tmp.file("hfs.img"),
                  tmp.file("hfs.manifest"), "--files", "8"}) == 0)
        images.push_back({tmp.file("hfs.img")});

    // A partitioned disk with the FAT16 volume in its first partition, then the same
    // disk in every container format.
    const std::string disk = tmp.file("disk.raw");
    if (HaveTool("sfdisk") && RunQuiet({"truncate", "-s", "12M", disk}) == 0 &&
        RunQuiet({"sh", "-c", "echo 'start=2048, size=16384, type=6' | sfdisk -q \"$0\"", disk}) == 0 &&
        RunQuiet({"dd", "if=" + tmp.file("fat16.img"), "of=" + disk, "bs=512", "seek=2048", "conv=notrunc",
                  "status=none"}) == 0) {
        images.push_back({disk});
        if (HaveTool("qemu-img")) {
            for (const char* f : {"vpc", "vhdx", "vmdk", "vdi", "parallels"}) {
                const std::string out = tmp.file(std::string("disk.") + f);
                // qemu-img writes the Parallels variant the engine does not take as one, so
                // that file is read as a raw image without a table: only carved.
                if (RunQuiet({"qemu-img", "convert", "-O", f, disk, out}) == 0)
                    images.push_back({out, std::string(f) != "parallels"});
            }
        }
    }
    if (HaveTool("sgdisk") && RunQuiet({"truncate", "-s", "12M", tmp.file("gpt.raw")}) == 0 &&
        RunQuiet({"sgdisk", "-n", "1:2048:18431", "-t", "1:0700", tmp.file("gpt.raw")}) == 0 &&
        RunQuiet({"dd", "if=" + tmp.file("fat16.img"), "of=" + tmp.file("gpt.raw"), "bs=512", "seek=2048",
                  "conv=notrunc", "status=none"}) == 0)
        images.push_back({tmp.file("gpt.raw")});
    return images;
}

TEST(ReadOnlyImages, EveryScanLeavesTheImageUntouched) {
    if (!HaveTool("md5sum")) GTEST_SKIP() << "md5sum is not installed";
    testsupport::TempDir tmp;
    const std::vector<Image> images = MakeImages(tmp);
    ASSERT_GE(images.size(), 3u) << "too few images could be made here";
    for (const Image& image : images) {
        SCOPED_TRACE(image.path);
        ASSERT_EQ(chmod(image.path.c_str(), 0444), 0);
        struct stat before {};
        ASSERT_EQ(stat(image.path.c_str(), &before), 0);
        const std::string md5 = Md5Of(image.path);
        ASSERT_EQ(md5.size(), 32u);

        std::vector<std::vector<std::string>> runs;
        for (const char* type : {"0x4", "0x8", "0x10", "0x20"}) {
            if (!image.partitioned) break;
            // A bare volume is its own partition 0; a disk's first partition is 0 too.
            runs.push_back({"scan", "--image", image.path, "--partition", "0", "--type", type, "--md5"});
        }
        runs.push_back({"scan", "--image", image.path, "--type", "0x40", "--md5"});
        for (const auto& args : runs) {
            int status = -1;
            std::string errors;
            const std::string out = Twscan(args, &status, &errors);
            EXPECT_LT(status, 128) << args[args.size() - 2] << " stopped by a signal";
            EXPECT_NE(out.find("result "), std::string::npos) << args[args.size() - 2] << ": no result line\n"
                                                              << errors;
        }

        EXPECT_EQ(Md5Of(image.path), md5);
        struct stat after {};
        ASSERT_EQ(stat(image.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode & 07777, 0444u);
    }
}

}  // namespace
