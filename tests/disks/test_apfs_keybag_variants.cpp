// Keybag layouts the Mac-encrypted sample does not show, written by the test builder
// (tests/fixtures/apfs_keybag_builder.py) over a copy of it: a hint, two unlock records,
// 128-bit KEK and VEK, and records whose counts or lengths are out of bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ComFun.h"
#include "DiskIO.h"
#include "DiskTestTools.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "TestSupport.h"

namespace {

using disktests::kEncryptedPassword;
using disktests::kEncryptedVolumeUuid;

// Why the builder cannot run here; empty when it can.
std::string BuilderProblem() {
    if (!testsupport::HaveTool("python3") || !testsupport::HaveTool("gunzip")) return "python3 or gunzip missing";
    int status = -1;
    testsupport::Run({"python3", "-c", "import cryptography"}, &status);
    if (status != 0) return "python3 has no cryptography module";
    if (testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz").empty())
        return "no apfs-encrypted.img.gz";
    return std::string();
}

// A copy of the sample, rewritten by the builder's variant.
struct Variant {
    testsupport::TempDir dir;
    std::string path, manifest;
    int status = -1;
    explicit Variant(const std::vector<std::string>& variant) {
        path = dir.file("variant.img");
        // Decompressed once for all the variants.
        static const std::string sample = testsupport::Run(
            {"gunzip", "-c", std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz"});
        testsupport::WriteFile(path, sample);
        std::vector<std::string> argv{"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_keybag_builder.py", path,
                                      kEncryptedPassword};
        argv.insert(argv.end(), variant.begin(), variant.end());
        manifest = testsupport::Run(argv, &status);
    }
};

STPartitionInfo KeybagRecord() {
    STPartitionInfo r;
    memset(&r, 0, sizeof r);
    memcpy(r.volumeUUID, kEncryptedVolumeUuid, 16);
    return r;
}

TEST(ApfsKeybagVariants, BuilderRebuildsTheMacKeybagsByteForByte) {
    const std::string problem = BuilderProblem();
    if (!problem.empty()) GTEST_SKIP() << problem;
    Variant v({"check"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.manifest, "same\n");
}

TEST(ApfsKeybagVariants, UnlockHintAndRefusal) {
    const std::string problem = BuilderProblem();
    if (!problem.empty()) GTEST_SKIP() << problem;
    struct Case {
        std::vector<std::string> variant;
        std::vector<std::string> unlocking, refused;
        const char* hint;   // nullptr: no hint
    } cases[] = {
        {{"hint", "the usual one, twice"}, {kEncryptedPassword}, {"the usual one, twice"}, "the usual one, twice"},
        // The first record's unwrap fails for the original password, the second opens.
        {{"two-records", "another-password"}, {kEncryptedPassword, "another-password"}, {"another"}, nullptr},
        {{"kek128"}, {kEncryptedPassword}, {"hunter2"}, nullptr},
        {{"vek128"}, {kEncryptedPassword}, {"hunter2"}, nullptr},
        // A count in the billions is refused before any derivation starts.
        {{"iterations", "4000000000"}, {}, {kEncryptedPassword}, nullptr},
        // A wrapped key longer than its 40-byte place, a locator that is not 16 bytes,
        // a keybag of another version: nothing unlocks, nothing crashes.
        {{"wrapped-length", "48"}, {}, {kEncryptedPassword}, nullptr},
        {{"locator-length", "8"}, {}, {kEncryptedPassword}, nullptr},
        {{"bag-version", "3"}, {}, {kEncryptedPassword}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant.front());
        Variant v(c.variant);
        ASSERT_EQ(v.status, 0) << v.manifest;
        CDiskIO io;
        ASSERT_EQ(io.Open(v.path.c_str(), 0), 0);
        APFSContainer container(&io, 0, 50331648);
        ASSERT_EQ(container.Init(false, nullptr), 0);
        std::string hint;
        EXPECT_EQ(container.GetPasswordHint(hint, KeybagRecord()), c.hint != nullptr);
        if (c.hint != nullptr) {
            EXPECT_EQ(hint, c.hint);
        }
        for (const std::string& wrong : c.refused) {
            std::unique_ptr<APFSVolume> volume(container.GetVolume(KeybagRecord()));
            ASSERT_TRUE(volume);
            EXPECT_FALSE(volume->CheckPassword(wrong)) << wrong;
        }
        for (const std::string& password : c.unlocking) {
            std::unique_ptr<APFSVolume> volume(container.GetVolume(KeybagRecord()));
            ASSERT_TRUE(volume);
            ASSERT_TRUE(volume->CheckPassword(password)) << password;
            APFSFileReader reader(volume.get());
            std::vector<APFSFile::DirRec> entries;
            ASSERT_TRUE(reader.ListDirectory(entries, 2));
            std::set<std::string> names;
            for (const auto& e : entries) names.insert(e.name);
            EXPECT_EQ(names, (std::set<std::string>{".fseventsd", "dir", "secret.txt"}));
        }
    }
}

// A stop request (StopScan) ends the key derivation of a password check: the right
// password is then refused, and accepted once the request is gone.
TEST(ApfsKeybagVariants, StopRequestEndsTheKeyDerivation) {
    const std::string problem = BuilderProblem();
    if (!problem.empty()) GTEST_SKIP() << problem;
    Variant v({"iterations", "300000"});
    ASSERT_EQ(v.status, 0) << v.manifest;
    CDiskIO io;
    ASSERT_EQ(io.Open(v.path.c_str(), 0), 0);
    APFSContainer container(&io, 0, 50331648);
    ASSERT_EQ(container.Init(false, nullptr), 0);
    struct StopFlag {
        StopFlag() { gbIsNeedStopEx = true; }
        ~StopFlag() { gbIsNeedStopEx = false; }
    };
    {
        StopFlag stop;
        std::unique_ptr<APFSVolume> volume(container.GetVolume(KeybagRecord()));
        ASSERT_TRUE(volume);
        EXPECT_FALSE(volume->CheckPassword(kEncryptedPassword));
    }
    std::unique_ptr<APFSVolume> volume(container.GetVolume(KeybagRecord()));
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->CheckPassword(kEncryptedPassword));
}

}  // namespace
