// Disk numbers are the machine's: a device keeps its number in every program that lists
// disks while it stays attached, whatever other devices come and go meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

TEST(TwscanUnits, ADiskKeepsItsNumberAcrossProgramsWhileAnotherDeviceLeaves) {
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    if (geteuid() != 0) GTEST_SKIP() << "the machine's disk numbers are kept by root";
    testsupport::TempDir dir;
    // Odd sizes, so each disk is easy to tell apart from whatever else is attached.
    const long long otherSize = 3 * 1024 * 1024 + 7 * 512, oursSize = 5 * 1024 * 1024 + 3 * 512;
    const std::string other = dir.file("other.img"), ours = dir.file("ours.img");
    testsupport::WriteFile(other, std::string(static_cast<size_t>(otherSize), '\0'));
    testsupport::WriteFile(ours, std::string(static_cast<size_t>(oursSize), '\0'));

    // The other device is attached first, so it usually lies before ours in the kernel's
    // naming; each twscan run below is a program of its own.
    auto first = std::make_unique<testsupport::LoopDevice>(other);
    ASSERT_TRUE(first->ok());
    testsupport::LoopDevice loop(ours);
    ASSERT_TRUE(loop.ok());
    const std::string before = twscantest::DiskOfSize(oursSize);
    ASSERT_FALSE(before.empty()) << twscantest::Twscan({"disks"});
    ASSERT_FALSE(twscantest::DiskOfSize(otherSize).empty());

    first.reset();
    const std::string after = twscantest::DiskOfSize(oursSize);
    EXPECT_EQ(after, before) << twscantest::Twscan({"disks"});

    // A device arriving now takes a free number, not ours.
    testsupport::LoopDevice again(other);
    ASSERT_TRUE(again.ok());
    const std::string arrived = twscantest::DiskOfSize(otherSize);
    EXPECT_FALSE(arrived.empty());
    EXPECT_NE(arrived, before);
    EXPECT_EQ(twscantest::DiskOfSize(oursSize), before);
}

}  // namespace
