// The Mac-encrypted APFS volume: its keybags unlock with the right password only, the
// unlocked volume lists its files, and a damaged key locker stops the container with
// its code instead of a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "DiskIO.h"
#include "DiskTestTools.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsVolume.h"
#include "TestSupport.h"

namespace {

using disktests::kEncryptedPassword;
using disktests::kEncryptedVolumeUuid;

constexpr size_t kContainerKeybagBlock = 172, kVolumeKeybagBlock = 170;

std::string EncryptedImage() {
    const std::string gz = std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz";
    if (!testsupport::HaveTool("gunzip") || testsupport::ReadFile(gz).empty()) return std::string();
    return testsupport::Run({"gunzip", "-c", gz});
}

struct EncryptedOpened {
    testsupport::TempDir dir;
    CDiskIO io;
    std::unique_ptr<APFSContainer> container;
    int result = -100;
    explicit EncryptedOpened(const std::string& image) {
        const std::string path = dir.file("encrypted.img");
        testsupport::WriteFile(path, image);
        if (io.Open(path.c_str(), 0) != 0) return;
        container.reset(new APFSContainer(&io, 0, image.size()));
        result = container->Init(false, nullptr);
    }
    APFSVolume* Volume() {
        STPartitionInfo r;
        memset(&r, 0, sizeof r);
        memcpy(r.volumeUUID, kEncryptedVolumeUuid, 16);
        return container->GetVolume(r);
    }
};

TEST(ApfsEncrypted, UnlocksWithTheRightPasswordOnlyAndListsTheVolume) {
    const std::string image = EncryptedImage();
    if (image.empty()) GTEST_SKIP() << "no apfs-encrypted.img.gz or no gunzip";
    ASSERT_EQ(image.size(), 50331648u);
    EncryptedOpened c(image);
    ASSERT_EQ(c.result, 0);
    std::unique_ptr<APFSVolume> volume(c.Volume());
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->GetName(), "Enc");
    EXPECT_TRUE(volume->IsEncrypted());
    EXPECT_FALSE(volume->TreesOpen());

    unsigned char key[32];
    for (const char* wrong : {"", "hunter2hunter", "hunter2hunter2 ", "Hunter2hunter2"}) {
        EXPECT_FALSE(volume->CheckPassword(wrong)) << wrong;
        EXPECT_FALSE(c.container->GetVolumeKey(key, kEncryptedVolumeUuid, wrong)) << wrong;
    }
    EXPECT_FALSE(volume->TreesOpen());
    // The volume has no hint entry.
    STPartitionInfo r;
    memset(&r, 0, sizeof r);
    memcpy(r.volumeUUID, kEncryptedVolumeUuid, 16);
    std::string hint = "untouched";
    EXPECT_FALSE(c.container->GetPasswordHint(hint, r));

    ASSERT_TRUE(volume->CheckPassword(kEncryptedPassword));
    EXPECT_TRUE(volume->TreesOpen());
    EXPECT_TRUE(volume->CheckPassword(kEncryptedPassword));   // the remembered password
    APFSFileReader reader(volume.get());
    std::vector<APFSFile::DirRec> entries;
    ASSERT_TRUE(reader.ListDirectory(entries, 2));
    std::set<std::string> names;
    for (const auto& e : entries) names.insert(e.name);
    EXPECT_EQ(names, (std::set<std::string>{".fseventsd", "dir", "secret.txt"}));

    // The partition record says the volume is encrypted, so the password calls apply to it.
    std::list<STPartitionInfo> records;
    ASSERT_EQ(c.container->ParsePartitionInfo(records), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().bEncrypted, 1);

    // Another volume's UUID has no records in the key locker.
    unsigned char other[16] = {7};
    EXPECT_FALSE(c.container->GetVolumeKey(key, other, kEncryptedPassword));
}

TEST(ApfsEncrypted, DamagedKeybags) {
    const std::string image = EncryptedImage();
    if (image.empty()) GTEST_SKIP() << "no apfs-encrypted.img.gz or no gunzip";
    {
        // The container's key locker no longer decrypts to a sound object: 7007.
        std::string damaged = image;
        damaged[kContainerKeybagBlock * 4096 + 100] ^= 0x40;
        EncryptedOpened c(damaged);
        EXPECT_EQ(c.result, 7007);
    }
    {
        // A damaged volume keybag: the container opens, the password cannot be checked.
        std::string damaged = image;
        damaged[kVolumeKeybagBlock * 4096 + 300] ^= 0x40;
        EncryptedOpened c(damaged);
        ASSERT_EQ(c.result, 0);
        std::unique_ptr<APFSVolume> volume(c.Volume());
        ASSERT_TRUE(volume);
        EXPECT_FALSE(volume->CheckPassword(kEncryptedPassword));
        EXPECT_FALSE(volume->TreesOpen());
    }
}

}  // namespace
