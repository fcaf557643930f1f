// The test seam for unreadable sectors answers as a disk with bad sectors does.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "EioImage.h"
#include "TestSupport.h"

using testsupport::EioImage;

// One image of 64 sectors has a single bad stretch, sectors 8 to 11. The cases probe the last good
// and first bad sector at each edge, so a stretch shifted or sized wrongly by one sector shows up.
TEST(EioImage, ReadsFailExactlyWhereTheStretchesLie) {
    testsupport::TempDir dir;
    const std::string bytes = testsupport::RandomBytes(64 * 512, 7);
    testsupport::WriteFile(dir.file("img"), bytes);
    std::string why;
    auto served = EioImage::Serve(dir.file("img"), {{8, 4}}, false, &why);
    if (!served) GTEST_SKIP() << why;
    int fd = open(served->path().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buf[512];
    struct Case {
        off_t sector;
        bool readable;
    } cases[] = {{0, true}, {7, true}, {8, false}, {11, false}, {12, true}, {63, true}};
    for (const Case& c : cases) {
        ssize_t got = pread(fd, buf, sizeof buf, c.sector * 512);
        if (c.readable) {
            ASSERT_EQ(got, 512) << "sector " << c.sector;
            EXPECT_EQ(std::string(buf, 512), bytes.substr(static_cast<size_t>(c.sector) * 512, 512));
        } else {
            EXPECT_EQ(got, -1) << "sector " << c.sector;
            EXPECT_EQ(errno, EIO);
        }
    }
    // A request that only touches a bad stretch fails whole.
    char wide[4096];
    // The request covers sectors 4 to 11, so its first four sectors are readable; it must still
    // return -1, not a short count of 2048.
    EXPECT_EQ(pread(fd, wide, sizeof wide, 4 * 512), -1);
    close(fd);
    EioImage::Counts counts = served->Reads();
    // Six single-sector reads and the wide one make seven; sectors 8 and 11 and the wide read make
    // three failures.
    EXPECT_EQ(counts.reads, 7u);
    EXPECT_EQ(counts.failed, 3u);

    // With no stretch listed, the third argument alone must make sector 0 fail.
    auto dead = EioImage::Serve(dir.file("img"), {}, true, &why);
    ASSERT_TRUE(dead) << why;
    fd = open(dead->path().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pread(fd, buf, sizeof buf, 0), -1);
    close(fd);
}
