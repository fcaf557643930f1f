// twscan's three scans of an APFS volume (4 deleted files, 8 all-round, 32 trash) over
// the Mac-made sample, the sample with a file deleted into a stale leaf, a made volume
// with deleted files and the trash folders a Mac keeps, and the Mac-encrypted volume:
// each scan ends with 0; the deleted-files scan lists exactly the deleted files, the
// trash scan exactly what the trash folders hold (nothing where there is no trash).
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using twscantest::Twscan;

struct Volume {
    std::string name;
    std::string image;      // empty: cannot be made here (skipped with `missing`)
    std::string missing;
    std::string password;
    std::string volumeBlock;   // where fls finds the volume of a made image
};

Volume SampleVolume(testsupport::TempDir& dir, const std::string& patch) {
    Volume v{"apfs.raw" + std::string(patch.empty() ? "" : " + " + patch), "", "", "", ""};
    const std::string content = testsupport::ReadFile(std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs.raw");
    if (content.empty()) {
        v.missing = "no sample volume apfs.raw";
        return v;
    }
    const std::string image = dir.file(patch.empty() ? "plain.raw" : "patched.raw");
    testsupport::WriteFile(image, content);
    if (!patch.empty()) {
        if (!HaveTool("python3")) {
            v.missing = "python3 is not installed";
            return v;
        }
        int status = 0;
        const std::string manifest = testsupport::Run(
            {"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_stale_leaf.py", image, patch}, &status);
        EXPECT_EQ(manifest, "stale 1013 deleted passwords.txt id 18\n");
    }
    v.image = image;
    return v;
}

Volume MadeVolume(testsupport::TempDir& dir) {
    Volume v{"made with --trash", "", "", "", ""};
    for (const char* tool : {"python3", "mkapfs", "truncate"})
        if (!HaveTool(tool)) {
            v.missing = std::string(tool) + " is not installed";
            return v;
        }
    const std::string image = dir.file("made.img");
    int status = 0;
    const std::string out = testsupport::Run(
        {"python3", FENNICK_SOURCE_DIR "/bench/make_apfs_volume.py", image, "20", "128M", "--trash"}, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.rfind("files 23 deleted 3 folders 205 volume-block ", 0), 0u) << out;
    v.volumeBlock = out.substr(out.rfind(' ') + 1);
    while (!v.volumeBlock.empty() && v.volumeBlock.back() == '\n') v.volumeBlock.pop_back();
    v.image = image;
    return v;
}

Volume EncryptedVolume(testsupport::TempDir& dir) {
    Volume v{"apfs-encrypted", "", "", "hunter2hunter2", ""};
    const std::string gz = std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz";
    if (!HaveTool("gunzip") || testsupport::ReadFile(gz).empty()) {
        v.missing = "no apfs-encrypted.img.gz or no gunzip";
        return v;
    }
    v.image = dir.file("encrypted.img");
    testsupport::WriteFile(v.image, testsupport::Run({"gunzip", "-c", gz}));
    return v;
}

struct Scanned {
    std::string result;
    std::map<std::string, std::string> files;   // path/name -> "attribute md5"
};

Scanned Scan(const Volume& v, int type) {
    std::vector<std::string> args{"scan", "--image", v.image, "--partition", "0", "--type", std::to_string(type),
                                  "--md5"};
    if (!v.password.empty()) args.insert(args.end(), {"--password", v.password});
    int status = -1;
    std::string errors;
    std::istringstream out(Twscan(args, &status, &errors));
    EXPECT_EQ(status, 0) << errors;
    Scanned s;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("result ", 0) == 0) s.result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() != 5) continue;
        EXPECT_EQ(s.files.count(f[0] + "/" + f[1]), 0u) << "listed twice: " << line;
        s.files[f[0] + "/" + f[1]] = f[3] + " " + f[4];
    }
    return s;
}

std::string Md5(const std::string& data, testsupport::TempDir& dir) {
    const std::string path = dir.file("md5.in");
    testsupport::WriteFile(path, data);
    return testsupport::Run({"md5sum", path}).substr(0, 32);
}

// The content the builder gives a file of the trash folders: its name over and over.
std::string Binned(const std::string& name) {
    std::string data;
    for (int i = 0; i < 200; ++i) data += name;
    return data.substr(0, 3000);
}

TEST(TwscanApfsScanTypes, DeletedAndTrashScansListExactlyTheirFiles) {
    if (!HaveTool("md5sum")) GTEST_SKIP() << "md5sum is not installed";
    testsupport::TempDir dir;
    const std::string a = Md5(Binned("binned-a.txt"), dir), b = Md5(Binned("binned-b.txt"), dir),
                      c = Md5(Binned("binned-c.txt"), dir);
    const std::string deletedPasswords = "66 39cb097008d17660abd0539891a672af";
    struct Case {
        Volume volume;
        int type;
        std::map<std::string, std::string> files;   // exact, or only the count below when empty
        size_t count;
    };
    const Volume plain = SampleVolume(dir, ""), patched = SampleVolume(dir, "passwords.txt"),
                 made = MadeVolume(dir), encrypted = EncryptedVolume(dir);
    const Case cases[] = {
        {plain, 4, {}, 0},
        {plain, 32, {}, 0},
        {plain, 8, {}, 7},   // a_directory/a_resourcefork is empty and listed
        {patched, 4, {{"apfs_test/passwords.txt", deletedPasswords}}, 1},
        {patched, 32, {}, 0},
        {patched, 8, {}, 7},
        {made, 4,
         {{"BenchAPFS/f009/file00009.bin", "66 a1866aff6d20bfea82a76219ec1be436"},
          {"BenchAPFS/f019/file00019.bin", "66 0bfce744bb73e4289ea4c2862ff4896b"},
          {"BenchAPFS/Users/ann/.Trash/binned-c.txt", "66 " + c}},
         3},
        // The trash: each user's folder shown below the volume's trash, as the tree lists it.
        {made, 32, {{"BenchAPFS/.Trash/501/binned-a.txt", "2 " + a}, {"BenchAPFS/.Trash/ann/binned-b.txt", "2 " + b}}, 2},
        {made, 8, {}, 23},
        // Encrypted: the block scan reads the blocks as stored and finds no node, and the
        // volume has no trash; both end well with nothing.
        {encrypted, 4, {}, 0},
        {encrypted, 32, {}, 0},
        {encrypted, 8, {}, 5},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume.name + " type " + std::to_string(c.type));
        if (c.volume.image.empty()) {
            std::cout << "[ SKIP ] " << c.volume.name << ": " << c.volume.missing << std::endl;
            continue;
        }
        ++ran;
        const Scanned s = Scan(c.volume, c.type);
        EXPECT_EQ(s.result.rfind("result 0 files " + std::to_string(c.count) + " ", 0), 0u) << s.result;
        EXPECT_NE(s.result.find(" failed 0 "), std::string::npos) << s.result;
        if (c.count == 0 || !c.files.empty()) {
            EXPECT_EQ(s.files, c.files);
        }
    }
    if (ran == 0) GTEST_SKIP() << "no APFS volume could be made or found";
}

// The independent reader sees the made trash folders in the tree, and not the file
// deleted from one of them.
TEST(TwscanApfsScanTypes, MadeTrashFoldersAreInTheTreeForFls) {
    if (!HaveTool("fls")) GTEST_SKIP() << "fls is not installed";
    testsupport::TempDir dir;
    const Volume made = MadeVolume(dir);
    if (made.image.empty()) GTEST_SKIP() << made.missing;
    const std::string fls = testsupport::Run({"fls", "-P", "apfs", "-B", made.volumeBlock, "-r", "-p", made.image});
    EXPECT_NE(fls.find("\t.Trashes/501/binned-a.txt\n"), std::string::npos) << fls;
    EXPECT_NE(fls.find("\tUsers/ann/.Trash/binned-b.txt\n"), std::string::npos) << fls;
    EXPECT_EQ(fls.find("binned-c.txt"), std::string::npos) << fls;
}

}  // namespace
