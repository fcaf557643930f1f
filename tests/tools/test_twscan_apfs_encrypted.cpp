// twscan over the Mac-encrypted APFS volume: with the password (from standard input or
// the command line) the full scan lists its five files with their true contents; a
// wrong password reads nothing; the password never shows in what twscan prints.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

const char kPassword[] = "hunter2hunter2";

struct EncryptedImage {
    testsupport::TempDir dir;
    std::string path;
    EncryptedImage() {
        const std::string gz = std::string(FENNICK_SHARED_DIR) + "/fixtures/apfs-encrypted.img.gz";
        if (!testsupport::HaveTool("gunzip") || testsupport::ReadFile(gz).empty()) return;
        path = dir.file("encrypted.img");
        testsupport::WriteFile(path, testsupport::Run({"gunzip", "-c", gz}));
    }
};

std::string Scan(const std::string& image, const std::string& passwordArg, const std::string& input, int* status,
                 std::string* errors, bool verbose = false) {
    std::vector<std::string> argv{TWSCAN_PATH};
    if (verbose) argv.push_back("--verbose");
    for (const char* a : {"scan", "--image"}) argv.push_back(a);
    argv.push_back(image);
    for (const char* a : {"--partition", "0", "--type", "8", "--md5", "--password"}) argv.push_back(a);
    argv.push_back(passwordArg);
    return testsupport::Run(argv, status, input, errors);
}

// path/name -> MD5 of the listed files, and the result line.
std::map<std::string, std::string> Files(const std::string& out, std::string* result) {
    std::map<std::string, std::string> files;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) *result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() == 5) files[f[0] + "/" + f[1]] = f[4];
    }
    return files;
}

TEST(TwscanApfsEncrypted, PasswordFromStandardInputOrArgumentListsTheFiveFiles) {
    EncryptedImage image;
    if (image.path.empty()) GTEST_SKIP() << "no apfs-encrypted.img.gz or no gunzip";
    const std::map<std::string, std::string> expected = {
        {"Enc/secret.txt", "94d494c8cf4c4e93cbe76673fab4605a"},
        {"Enc/dir/nested.txt", "17d3906df4b737d144d56cd85e9d2286"},
        {"Enc/.fseventsd/fseventsd-uuid", "6548aef228f164363c89aeb986687d31"},
        {"Enc/.fseventsd/000000000dddaf6b", "59d349ca575eadc38c738998dfea128c"},
        {"Enc/.fseventsd/000000000dddaf6c", "318c9b68699fa16975d36add83d52b06"},
    };
    struct Way { const char* arg; std::string input; bool verbose; } ways[] = {
        {"-", std::string(kPassword) + "\n", true},
        {kPassword, "", false},
    };
    for (const Way& w : ways) {
        int status = -1;
        std::string errors, result;
        const std::string out = Scan(image.path, w.arg, w.input, &status, &errors, w.verbose);
        EXPECT_EQ(status, 0) << errors;
        EXPECT_EQ(Files(out, &result), expected) << out;
        EXPECT_EQ(result.rfind("result 0 files 5 ", 0), 0u) << result;
        // Not in the listing, not in the engine's own log lines.
        EXPECT_EQ(out.find(kPassword), std::string::npos);
        EXPECT_EQ(errors.find(kPassword), std::string::npos) << errors;
    }
}

// With a 128-bit volume key (its tweak key derived from it) the file data still reads
// back true: the builder encrypted metadata and data again under the new key.
TEST(TwscanApfsEncrypted, VolumeKeyOf128BitsReadsTheFilesBack) {
    EncryptedImage image;
    if (image.path.empty() || !testsupport::HaveTool("python3")) GTEST_SKIP() << "no sample, gunzip or python3";
    int status = -1;
    testsupport::Run({"python3", "-c", "import cryptography"}, &status);
    if (status != 0) GTEST_SKIP() << "python3 has no cryptography module";
    const std::string manifest = testsupport::Run(
        {"python3", FENNICK_SOURCE_DIR "/tests/fixtures/apfs_keybag_builder.py", image.path, kPassword, "vek128"},
        &status);
    ASSERT_EQ(manifest, "ok\n");
    std::string errors, result;
    const auto files = Files(Scan(image.path, "-", std::string(kPassword) + "\n", &status, &errors), &result);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(files.at("Enc/secret.txt"), "94d494c8cf4c4e93cbe76673fab4605a");
    EXPECT_EQ(files.at("Enc/dir/nested.txt"), "17d3906df4b737d144d56cd85e9d2286");
}

TEST(TwscanApfsEncrypted, WrongOrMissingPasswordReadsNothing) {
    EncryptedImage image;
    if (image.path.empty()) GTEST_SKIP() << "no apfs-encrypted.img.gz or no gunzip";
    struct Case { const char* arg; std::string input; int status; const char* message; } cases[] = {
        {"-", "hunter2hunter3\n", 1, "does not unlock"},
        {"wrong", "", 1, "does not unlock"},
        {"-", "", 2, "no password on standard input"},
        {"-", "\n", 2, "not empty"},
    };
    for (const Case& c : cases) {
        int status = -1;
        std::string errors;
        const std::string out = Scan(image.path, c.arg, c.input, &status, &errors);
        EXPECT_EQ(status, c.status) << c.arg << " " << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(out, "") << "nothing is listed or scanned";
    }
    // Without a password the encrypted volume cannot be scanned: 7003.
    int status = -1;
    const std::string out = testsupport::Run(
        {TWSCAN_PATH, "scan", "--image", image.path, "--partition", "0", "--type", "8"}, &status);
    EXPECT_EQ(out.rfind("result 7003 files 0 ", 0), 0u) << out;
    EXPECT_EQ(status, 1);
}

}  // namespace
