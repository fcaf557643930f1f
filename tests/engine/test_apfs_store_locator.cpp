// Reading the physical stores of a volume's container from "diskutil apfs list" output:
// only a well-formed "diskN" and a partition number of 1 or more become a device path
// and an index; Fusion output gives the main and the second store by their roles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileSystem/APFS/ApfsStoreLocator.h"

namespace {

TEST(ApfsStoreLocator, StoreNamesAreCheckedBeforeUse) {
    struct Case {
        const char* text;
        const char* disk;   // empty: refused
        int partition;
    } cases[] = {
        {"   disk0s2", "disk0", 2},
        {"disk12s3 (Main)", "disk12", 3},
        {"disk0s0", "", 0},                    // partition numbers start at 1
        {"disk0", "", 0},                      // a whole disk is no store
        {"disks2", "", 0},
        {"disk-1s2", "", 0},
        {"disk0s2/../../etc/passwd", "", 0},   // nothing may follow but a blank
        {"disk0s99999999999", "", 0},          // past an int
        {"disk1234567890s1", "", 0},
        {"/dev/disk0s2", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ApfsStoreName name;
        EXPECT_EQ(ParseApfsStoreName(c.text, &name), *c.disk != '\0');
        EXPECT_EQ(name.disk, c.disk);
        EXPECT_EQ(name.partition, c.partition);
    }
}

TEST(ApfsStoreLocator, PlainAndFusionListings) {
    const std::vector<std::string> plain = {
        "APFS Container (1 found)",
        "    APFS Container Reference:     disk5",
        "    |   APFS Physical Store Disk:   disk9s0",      // refused, skipped
        "    |   APFS Physical Store Disk:   disk2s2",
        "    |   APFS Physical Store Disk:   disk3s2",      // only the first counts
    };
    ApfsStoreLocation where = ParseApfsListOutput(plain);
    EXPECT_FALSE(where.fusion);
    EXPECT_EQ(where.main.disk, "disk2");
    EXPECT_EQ(where.main.partition, 2);
    EXPECT_FALSE(where.second.Known());

    const std::vector<std::string> fusion = {
        "    APFS Container Reference:     disk5 (Fusion)",
        "    |   APFS Physical Store Disk:   disk1s2 (Secondary)",
        "    |   APFS Physical Store Disk:   disk0s2 (Main)",
        "        Name:                      APFS Physical Store Disk: disk7s1 (Main)",
    };
    where = ParseApfsListOutput(fusion);
    EXPECT_TRUE(where.fusion);
    EXPECT_EQ(where.main.disk, "disk0");
    EXPECT_EQ(where.second.disk, "disk1");
    EXPECT_EQ(where.second.partition, 2);

    EXPECT_FALSE(ParseApfsListOutput({"Error: disk9 is not an APFS Container"}).main.Known());
}

}  // namespace
