/*
 * Checks which found-file records a CScanParam lets through. The tests configure a parameter
 * object, fill a FakeFile with the fields that matter and ask CheckFileValid for the verdict. The
 * record starts out as a deleted file that passes when no restriction is set, so a refusal can be
 * traced to what the test changed. Type mask, size, time, trash and display path are tried
 * separately, and then the form of CheckFileValid that takes a second argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScanParam.h"
#include "StubFileInfo.h"

namespace {

// A found-file record with just what the filter reads.
struct FakeFile : testsupport::StubFileInfo {
    FakeFile()
    {
        path = "/vol/dir";
        size = 10;
        deleted = true;
        validity = 2;
    }
};

// Builds a fresh record for each call, so only the name differs between two verdicts from the same
// filter.
bool Accepts(CScanParam& p, const std::string& name) {
    FakeFile f;
    f.name = name;
    return p.CheckFileValid(&f);
}

TEST(ScanParam, TypeMaskSelectsAndLeavesOut) {
    struct Case {
        const char* mask;
        const char* name;
        bool accepted;
    } cases[] = {
        {"1|jpg;0|png", "photo.JPG", true},
        {"1|jpg;0|png", "image.png", false},
        {"1|jpg;0|png", "notes.txt", false},
        {"1|jpg;0|png", "README", false},
        {"1|jpg;0|png;1|other", "notes.txt", true},
        {"1|jpg;0|png;1|other", "README", true},
        {"1|jpg;0|png;1|other", "image.png", false},
        {"1|jpg;1|png", "anything.xyz", true},   // nothing left out: no type filter
        {"1|jpg;0|png", ".hidden", false},       // a leading dot is no extension
        {"1|jpg;0|png;1|other", ".hidden", true},
    };
    // The "other" entry catches names whose extension the mask doesn't list, and names without
    // one. A listed extension keeps its own flag, so image.png stays out even with "1|other".
    for (const Case& c : cases) {
        CScanParam p;
        ASSERT_EQ(p.SetFileType(c.mask), 0);
        EXPECT_EQ(Accepts(p, c.name), c.accepted) << c.mask << " / " << c.name;
    }
    CScanParam p;
    EXPECT_EQ(p.SetFileType(nullptr), -1);
    for (const char* bad : {"", ".", ".."}) EXPECT_FALSE(Accepts(p, bad)) << bad;
}

TEST(ScanParam, SizeRangeIgnoresEmptyAndInvertedRanges) {
    CScanParam p;
    p.SetScanExistFile(true);
    // After these two calls no limit is in force: 5000 lies outside both ranges and still passes.
    // The range 10 to 100 then refuses 5000 and takes 50.
    p.SetSizeRange(0, 100);
    p.SetSizeRange(100, 100);
    FakeFile f;
    f.name = "a.bin";
    f.size = 5000;
    EXPECT_TRUE(p.CheckFileValid(&f));
    p.SetSizeRange(10, 100);
    EXPECT_FALSE(p.CheckFileValid(&f));
    f.size = 50;
    EXPECT_TRUE(p.CheckFileValid(&f));
    f.size = -1;
    EXPECT_FALSE(p.CheckFileValid(&f));
}

TEST(ScanParam, TrashScanTakesExistingFilesExceptOnNtfs) {
    FakeFile f;
    f.name = "kept.txt";
    f.deleted = false;
    f.path = "/vol/.Trashes/501";

    CScanParam hfs;
    hfs.SetScanType(SCAN_TYPE_TRASH);
    hfs.SetScanExistFile(false);
    hfs.SetPartitionFileSystem(PARTITION_HFSP);
    EXPECT_TRUE(hfs.CheckFileValid(&f));

    CScanParam ntfs;
    ntfs.SetScanType(SCAN_TYPE_TRASH);
    ntfs.SetScanExistFile(false);
    ntfs.SetPartitionFileSystem(PARTITION_NTFS);
    EXPECT_FALSE(ntfs.CheckFileValid(&f));
    f.deleted = true;
    EXPECT_TRUE(ntfs.CheckFileValid(&f));

    // Each call appends the three trash folders again.
    ntfs.SetScanType(SCAN_TYPE_TRASH);
    EXPECT_EQ(ntfs.GetFilterPaths().size(), 6u);
    EXPECT_EQ(ntfs.GetFilterPath(), "/$recycle.bin");
}

TEST(ScanParam, DisplayPathDecidesAlone) {
    CScanParam p;
    p.SetFileType("1|jpg;0|png");
    p.SetFilterDisplayPath("/Vol/Photos");
    FakeFile inside;
    // The mask leaves out png, yet this record passes because its folder matches, ignoring case
    // and including subfolders. The jpg below is refused although the mask wants it.
    inside.name = "x.png";
    inside.path = "/vol/photos/2020";
    inside.validity = 3;
    EXPECT_TRUE(p.CheckFileValid(&inside));
    FakeFile outside;
    outside.name = "x.jpg";
    outside.path = "/vol/other";
    EXPECT_FALSE(p.CheckFileValid(&outside));
}

TEST(ScanParam, ModifyTimeRangeIsLocalMidnights) {
    CScanParam p;
    p.SetScanExistFile(true);
    // Months count from 0, so the range is 1 to 31 January and {2020, 1, 1} is 1 February, just
    // past it.
    STFilterTime from{2020, 0, 1}, to{2020, 0, 31};
    p.SetModifyTimeRange(from, to);
    FakeFile f;
    f.name = "a.doc";
    f.mtime = static_cast<long>(CScanParam::MakeTime({2020, 0, 15}));
    EXPECT_TRUE(p.CheckFileValid(&f));
    f.mtime = static_cast<long>(CScanParam::MakeTime({2020, 1, 1}));
    EXPECT_FALSE(p.CheckFileValid(&f));
    // An inverted range is kept but not applied.
    CScanParam inverted;
    inverted.SetScanExistFile(true);
    inverted.SetModifyTimeRange(to, from);
    EXPECT_TRUE(inverted.CheckFileValid(&f));
}

TEST(ScanParam, ShortFormChecksValidityNameAndTypeOnly) {
    CScanParam p;
    FakeFile f;
    f.name = "a.jpg";
    f.deleted = false;
    f.dir = true;
    // Only the second argument differs between these two calls.
    EXPECT_FALSE(p.CheckFileValid(&f, false));
    EXPECT_TRUE(p.CheckFileValid(&f, true));
    f.validity = 3;
    EXPECT_FALSE(p.CheckFileValid(&f, true));
}

}  // namespace
