// Disk images whose file has unreadable sectors (served through FUSE): a bad stretch in
// a data block reads as zeros inside a read that still succeeds, a read of nothing but
// bad sectors fails as the device reader's does, and an image whose header will not
// read does not open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BadSectors.h"
#include "EioImage.h"
#include "ReadDamage.h"
#include "TestSupport.h"
#include "VdiDisk.h"
#include "VhdDisk.h"
#include "VhdxDisk.h"
#include "VirtualDisk.h"
#include "VmdkDisk.h"

namespace {

using testsupport::EioImage;

std::unique_ptr<CVirtualDisk> Reader(const std::string& format, const std::string& path) {
    if (format == "vpc") return std::make_unique<CVhdDisk>(path);
    if (format == "vhdx") return std::make_unique<CVhdxDisk>(path);
    if (format == "vmdk") return std::make_unique<CVmdkDisk>(path);
    return std::make_unique<CVdiDisk>(path);
}

TEST(ImageUnreadable, BadBlockInTheDataReadsAsZerosAndABadHeaderDoesNotOpen) {
    if (!testsupport::HaveTool("qemu-img")) GTEST_SKIP() << "qemu-img is not installed";
    testsupport::TempDir dir;
    constexpr size_t kMiB = 1 << 20;
    const std::string raw = testsupport::RandomBytes(8 * kMiB, 21);
    testsupport::WriteFile(dir.file("disk.raw"), raw);
    // Where the virtual disk's byte 4 MiB lies in each container.
    const size_t at = 4 * kMiB;
    for (const char* format : {"vpc", "vhdx", "vmdk", "vdi"}) {
        SCOPED_TRACE(format);
        tw::BadSectors::ForgetAll();
        const std::string image = dir.file(std::string("disk.") + format);
        ASSERT_EQ(testsupport::RunQuiet({"qemu-img", "convert", "-f", "raw", "-O", format, dir.file("disk.raw"), image}), 0);
        const std::string file = testsupport::ReadFile(image);
        const size_t fileAt = file.find(raw.substr(at, 4096));
        ASSERT_NE(fileAt, std::string::npos);
        ASSERT_EQ(fileAt % 512, 0u);
        std::string why;
        // Virtual bytes at + 1024 .. at + 2047 will not read.
        auto served = EioImage::Serve(image, {{fileAt / 512 + 2, 2}}, false, &why);
        if (!served) GTEST_SKIP() << why;
        std::unique_ptr<CVirtualDisk> disk = Reader(format, served->path());
        ASSERT_EQ(disk->Open(nullptr, 0), 0);

        tw::ReadDamage sink;
        tw::ReadDamageScope scope(&sink);
        std::string got(64 * 1024, 'x');
        ASSERT_EQ(disk->ReadEx(static_cast<long long>(at), &got[0], 64 * 1024, 512), 64 * 1024);
        std::string want = raw.substr(at, 64 * 1024);
        want.replace(1024, 1024, std::string(1024, '\0'));
        EXPECT_TRUE(got == want);
        EXPECT_EQ(sink.Sectors(), 2u);
        EXPECT_EQ(disk->ReadEx(static_cast<long long>(at + 1024), &got[0], 1024, 512), -1);
        EXPECT_EQ(disk->ReadEx(static_cast<long long>(at + 2048), &got[0], 512, 512), 512);
        EXPECT_EQ(got.substr(0, 512), raw.substr(at + 2048, 512));
        disk.reset();

        // The first sectors of the file (every format's header) will not read.
        auto headless = EioImage::Serve(image, {{0, 8}}, false, &why);
        ASSERT_TRUE(headless) << why;
        std::unique_ptr<CVirtualDisk> refused = Reader(format, headless->path());
        EXPECT_NE(refused->Open(nullptr, 0), 0);
    }
}

}  // namespace
