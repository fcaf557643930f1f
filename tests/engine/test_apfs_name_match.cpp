// Paths are matched with a chosen folder name by name, the way the volume compares names:
// decomposed and case-folded on a case-insensitive volume, decomposed on a
// normalisation-insensitive one, byte for byte otherwise.
#include <gtest/gtest.h>

#include <string>

#include "FileSystem/APFS/ApfsNameMatch.h"

namespace {

TEST(ApfsNames, PathsLieInAFolderByTheVolumesNameRule) {
    struct Case {
        const char* path;
        const char* folder;
        bool folded, normalized, exact;   // features 0x09, 0x08, 0
    };
    const Case cases[] = {
        {"Data/Photos Vacances/Juillet", "Data/Photos Vacances", true, true, true},
        {"Data/Photos Vacances", "Data/Photos Vacances/", true, true, true},
        {"Data/photos vacances/Juillet", "Data/Photos Vacances", true, false, false},
        {"Data/Photos Vacances", "Data/Photos", false, false, false},   // a longer name is another folder
        {"Data", "Data/Photos", false, false, false},
        {"Data/Photos", "", false, false, false},
        {"Data/Cafe\xCC\x81", "Data/Caf\xC3\xA9", true, true, false},            // decomposed and composed é
        {"Data/CAFE\xCC\x81", "Data/caf\xC3\xA9", true, false, false},
        {"Data/\xCE\xA3\xCE\x95", "Data/\xCF\x83\xCE\xB5", true, false, false},   // Greek capitals
        {"Data/Stra\xC3\x9F" "e", "Data/STRASSE", true, false, false},           // ß folds to ss
        {"Data/A\xC1\x81", "Data/AA", false, false, false},                       // an overlong "A" is no letter
        {"Data/A\xFF", "Data/a\xFF", false, false, false},                        // malformed: only itself
        {"Data/A\xFF", "Data/A\xFF", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(apfs::ApfsPathInFolder(c.path, c.folder, 0x09), c.folded);
        EXPECT_EQ(apfs::ApfsPathInFolder(c.path, c.folder, 0x01), c.folded);
        EXPECT_EQ(apfs::ApfsPathInFolder(c.path, c.folder, 0x08), c.normalized);
        EXPECT_EQ(apfs::ApfsPathInFolder(c.path, c.folder, 0x00), c.exact);
    }
}

}  // namespace
