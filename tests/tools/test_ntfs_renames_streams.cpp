// The NTFS scanner through twscan on a small volume (tests/fixtures/
// make_ntfs_journal_volume.sh) whose transaction log tells of a renamed file, a renamed
// folder, a renamed system record and a deleted file, and whose files carry named
// streams; compared with what The Sleuth Kit (fls, icat) reads from the same image.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NtfsVolumeSupport.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using ntfstest::Line;
using ntfstest::Split;

const char* const kLabel = "NTFSJRNL";

class NtfsJournalVolume : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_volume.Make("make_ntfs_journal_volume.sh", {},
                      {"mkntfs", "ntfs-3g", "fls", "icat", "md5sum", "losetup", "python3"});
    }
    static void TearDownTestSuite() { s_volume.Remove(); }
    void SetUp() override {
        if (!s_volume.skip.empty()) GTEST_SKIP() << s_volume.skip;
        ASSERT_EQ(s_volume.manifest.size(), 7u);
    }
    // The file lines of a scan of the given type (4 deleted files, 8 all-round).
    static std::vector<Line> Scan(const std::string& type) {
        int status = -1;
        const std::string out =
            twscantest::Twscan({"scan", "--image", s_volume.image, "--partition", "0", "--type", type, "--md5"}, &status);
        EXPECT_EQ(status, 0) << out;
        return ntfstest::FileLines(out);
    }

    static ntfstest::MadeVolume s_volume;
};

ntfstest::MadeVolume NtfsJournalVolume::s_volume;

const Line* Find(const std::vector<Line>& lines, const std::string& path, const std::string& name) {
    for (const Line& l : lines)
        if (l.path == path && l.name == name) return &l;
    return nullptr;
}

TEST_F(NtfsJournalVolume, RenamesInTheLogAreNotDeletionsAndFoldersGoByTheirCurrentName) {
    for (const char* type : {"4", "8"}) {
        SCOPED_TRACE(std::string("scan type ") + type);
        const std::vector<Line> found = Scan(type);
        // The old names of live records: never offered as deleted files, nor as folders.
        for (const Line& l : found) {
            EXPECT_NE(l.name, "before.txt") << l.path;
            EXPECT_EQ(l.path.find("oldfolder"), std::string::npos) << l.name;
            EXPECT_FALSE(l.name == "$Quota" && l.deleted()) << l.path;
        }
        // What the volume holds (a deleted scan its deleted files only), where it is now.
        for (const Line& m : s_volume.manifest) {
            if (m.name.find(':') != std::string::npos || (std::string(type) == "4" && m.attributes != "D")) continue;
            const Line* l = Find(found, m.path, m.name);
            ASSERT_NE(l, nullptr) << m.path << "/" << m.name;
            EXPECT_EQ(l->size, m.size) << m.name;
            EXPECT_EQ(l->md5, m.md5) << m.name;
            EXPECT_EQ(l->deleted(), m.attributes == "D") << m.name;
        }
    }
}

// fls -r lines of named $DATA streams: "name:stream" -> "inode-128-id", deleted or not.
std::map<std::string, std::pair<std::string, bool>> FlsStreams(const std::string& image) {
    std::map<std::string, std::pair<std::string, bool>> out;
    for (const std::string& l : Split(testsupport::Run({"fls", "-r", image}), '\n')) {
        const size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        const std::string name = l.substr(tab + 1), head = l.substr(0, tab);
        const size_t colon = name.find(':');
        // A folder's streams are listed once more inside it, as ".:stream".
        if (colon == std::string::npos || name[0] == '$' || name[0] == '.' || name[colon + 1] == '$' ||
            head.find("-128-") == std::string::npos)
            continue;
        std::string address = head.substr(head.rfind(' ') + 1);
        address.pop_back();   // the ':' after the address
        out[name] = {address, head.find('*') != std::string::npos};
    }
    return out;
}

TEST_F(NtfsJournalVolume, NamedStreamsAreFilesOfTheirOwnWithTheBytesIcatReads) {
    const auto fls = FlsStreams(s_volume.image);
    ASSERT_EQ(fls.size(), 4u);
    for (const char* type : {"4", "8"}) {
        SCOPED_TRACE(std::string("scan type ") + type);
        const bool deletedOnly = std::string(type) == "4";
        const std::vector<Line> found = Scan(type);
        for (const auto& stream : fls) {
            const std::string& name = stream.first;
            const bool deleted = stream.second.second;
            const Line* l = Find(found, kLabel, name);
            if (deletedOnly && !deleted) {
                EXPECT_EQ(l, nullptr) << "a live stream in a deleted scan: " << name;
                continue;
            }
            ASSERT_NE(l, nullptr) << name;
            EXPECT_EQ(l->deleted(), deleted) << name;
            const std::string bytes = testsupport::Run({"icat", s_volume.image, stream.second.first});
            const std::string sum = testsupport::Run({"md5sum"}, nullptr, bytes);
            EXPECT_EQ(l->md5, sum.substr(0, sum.find(' '))) << name;
            bool noted = false;
            for (const Line& m : s_volume.manifest) {
                if (m.name != name) continue;
                noted = true;
                EXPECT_EQ(l->size, m.size) << name;
                EXPECT_EQ(l->md5, m.md5) << name;
            }
            EXPECT_TRUE(noted) << name;
        }
    }
}

}  // namespace
