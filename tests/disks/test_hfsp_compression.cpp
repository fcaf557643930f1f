// The compressed files of a built HFS+ volume read straight from its attributes tree and
// resource forks: every one decodes to the manifest's bytes, and the one whose first
// chunk is damaged says so instead of reading as empty.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsCatalogScan.h"
#include "FileSystem/HFSP/HfsCompression.h"
#include "FileSystem/HFSP/HfsVolume.h"
#include "TestSupport.h"
#include "md5.h"

namespace {

TEST(HfspCompression, EachCompressedFileDecodesOrSaysItIsDamaged) {
    if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    testsupport::TempDir dir;
    const std::string image = dir.file("v.img");
    int status = -1;
    testsupport::Run({"python3", FENNICK_SOURCE_DIR "/tests/fixtures/hfsplus_builder.py", image, image + ".json",
                      "--files", "2", "--compressed"},
                     &status);
    ASSERT_EQ(status, 0);
    // name -> md5, damaged
    std::map<std::string, std::pair<std::string, bool>> expected;
    std::istringstream lines(testsupport::Run(
        {"python3", "-c",
         "import json,sys\nfor f in json.load(open(sys.argv[1]))['files']:\n"
         "    if f['compressed']: print(f['name'], f['md5'], int(f['damaged']))\n",
         image + ".json"}));
    for (std::string name, md5, damaged; lines >> name >> md5 >> damaged;) expected[name] = {md5, damaged == "1"};
    ASSERT_EQ(expected.size(), 5u);

    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    CFileMethod* method = CFileMethod::GetInstance();
    method->init();
    method->SetDiskHandle(&io);
    CHfsVolume volume(method, 0);
    ASSERT_EQ(volume.Open(), 0);
    volume.LoadExtentsOverflow();
    ASSERT_TRUE(volume.LoadCatalogHeader());
    CHfsCompression compression;
    EXPECT_EQ(compression.Load(volume), expected.size());

    size_t seen = 0;
    ChfspNodeParse(volume).WalkLeaves(
        [&](const hfsp::CatalogRecord& r) {
            if (r.type != hfsp::kFileRecord) return false;
            const std::string name = hfsp::CatalogName(r);
            auto content = compression.ContentOf(r, volume, &io, 0);
            if (!expected.count(name)) {
                EXPECT_EQ(content, nullptr) << name;
                return false;
            }
            ++seen;
            SCOPED_TRACE(name);
            EXPECT_NE(content, nullptr);
            if (!content) return false;
            EXPECT_EQ(content->Probe(), !expected[name].second) << content->Problem();
            std::string bytes(content->Size(), '\0');
            size_t got = 0;
            const bool read = content->Read(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, got);
            if (expected[name].second) {
                EXPECT_FALSE(read);
                EXPECT_FALSE(content->Problem().empty());
            } else {
                EXPECT_TRUE(read);
                EXPECT_EQ(got, bytes.size());
                EXPECT_EQ(MD5(bytes).toStr(), expected[name].first);
            }
            return false;
        },
        nullptr);
    EXPECT_EQ(seen, expected.size());
    method->init();
}

}  // namespace
