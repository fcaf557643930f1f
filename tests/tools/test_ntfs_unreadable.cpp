// NTFS scans of a volume whose sectors in one stretch cannot be read (served through the
// EIO file server, tests/support/EioImage.h): every scan type goes on to its end and
// lists what it lists on the intact volume, less the files whose MFT records lay in the
// stretch; a file whose content lay there is still listed, every other file keeps its
// bytes. The volume is tests/fixtures/make_ntfs_damage_volume.sh's; where things lie on
// it comes from The Sleuth Kit (istat, ifind, blkstat).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using Stretches = std::vector<std::pair<unsigned long long, unsigned long long>>;

const char* const kNtfsBadLabel = "NTFSBAD";
const char* const kTypes[] = {"4", "8", "16", "32", "64"};

std::string SkipReason() {
    if (geteuid() != 0) return "needs root for loop devices and mounts";
    for (const char* tool : {"mkntfs", "ntfs-3g", "istat", "ifind", "blkstat", "python3", "losetup"})
        if (!testsupport::HaveTool(tool)) return std::string(tool) + " is not installed";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (reason.empty()) reason = testsupport::FuseUnusableReason();
    return reason;
}

// twscan's file lines ("path \t name \t size \t attributes \t md5") by "path/name", and
// its result line.
struct Listing {
    std::multimap<std::string, std::string> files;
    std::string result;
};

Listing Scan(const std::string& image, const std::string& type) {
    int status = -1;
    std::string errors;
    const std::string out = twscantest::Twscan(
        {"scan", "--image", image, "--partition", "0", "--type", type, "--md5"}, &status, &errors);
    Listing listing;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) listing.result = line;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() == 5) listing.files.insert({f[0] + "/" + f[1], f[2] + "\t" + f[3] + "\t" + f[4]});
    }
    if (listing.result.empty()) listing.result = "no result line: " + errors;
    return listing;
}

// The first cluster of the record's unnamed $DATA, as istat lists it.
unsigned long long FirstDataCluster(const std::string& image, unsigned long long record) {
    std::istringstream in(testsupport::Run({"istat", image, std::to_string(record)}));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Type: $DATA", 0) != 0 || line.find("Name: N/A") == std::string::npos) continue;
        std::string next;
        std::getline(in, next);
        return std::stoull(next);
    }
    return 0;
}

class NtfsUnreadable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_skip = SkipReason();
        if (!s_skip.empty()) return;
        s_dir = new testsupport::TempDir();
        s_image = s_dir->file("ntfs.img");
        const std::string facts = s_dir->file("facts.txt");
        int status = -1;
        std::string errors;
        testsupport::Run({"bash", std::string(FENNICK_SOURCE_DIR) + "/tests/fixtures/make_ntfs_damage_volume.sh",
                          s_image, facts},
                         &status, std::string(), &errors);
        if (status != 0) {
            s_skip = "the volume could not be made: " + errors;
            return;
        }
        std::ifstream in(facts);
        std::string name;
        for (unsigned long long record = 0; in >> name >> record;) s_records[name] = record;
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override {
        if (!s_skip.empty()) GTEST_SKIP() << s_skip;
        ASSERT_EQ(s_records.size(), 52u);
    }

    static std::string s_skip;
    static testsupport::TempDir* s_dir;
    static std::string s_image;
    static std::map<std::string, unsigned long long> s_records;   // "many/f_01.bin" -> record
};

std::string NtfsUnreadable::s_skip;
testsupport::TempDir* NtfsUnreadable::s_dir = nullptr;
std::string NtfsUnreadable::s_image;
std::map<std::string, unsigned long long> NtfsUnreadable::s_records;

TEST_F(NtfsUnreadable, EveryScanGoesOnAndLosesOnlyWhatLayInTheStretch) {
    // Geometry from the boot sector.
    const std::string boot = testsupport::ReadFile(s_image).substr(0, 512);
    ASSERT_EQ(boot.size(), 512u);
    auto byte = [&](size_t at) { return static_cast<unsigned long long>(static_cast<unsigned char>(boot[at])); };
    const unsigned long long cluster = (byte(0x0B) | byte(0x0C) << 8) * byte(0x0D);
    unsigned long long mftCluster = 0;
    for (int i = 7; i >= 0; --i) mftCluster = mftCluster << 8 | byte(0x30 + static_cast<size_t>(i));
    ASSERT_EQ(cluster, 4096u);
    const unsigned long long sectorsPerCluster = cluster / 512;
    const unsigned long long mftSector = mftCluster * sectorsPerCluster;
    // Records are 1 KiB: two sectors each.
    auto recordSectors = [&](unsigned long long first, unsigned long long count) {
        return Stretches{{mftSector + 2 * first, 2 * count}};
    };
    auto clusterSectors = [&](unsigned long long first, unsigned long long count) {
        return Stretches{{first * sectorsPerCluster, count * sectorsPerCluster}};
    };

    // Four records side by side in the folder of small files: those files go.
    const unsigned long long page = s_records.at("many/f_20.bin") & ~3ull;
    std::set<std::string> inPage;
    for (const auto& r : s_records)
        if (r.second >= page && r.second < page + 4) inPage.insert(r.first);
    ASSERT_EQ(inPage.size(), 4u);
    // A stretch of free space that no file, live or deleted, ever had.
    const unsigned long long freeCluster = 3000;
    for (unsigned long long c = freeCluster; c < freeCluster + 8; ++c) {
        ASSERT_NE(testsupport::Run({"blkstat", s_image, std::to_string(c)}).find("Not Allocated"), std::string::npos);
        ASSERT_NE(testsupport::Run({"ifind", "-d", std::to_string(c), s_image}).find("not found"), std::string::npos)
            << "cluster " << c;
    }
    const unsigned long long dataCluster = FirstDataCluster(s_image, s_records.at("docs/data.bin"));
    const unsigned long long logCluster = FirstDataCluster(s_image, 2);
    ASSERT_NE(dataCluster, 0u);
    ASSERT_NE(logCluster, 0u);

    struct Case {
        const char* what;
        Stretches bad;
        std::set<std::string> lost;      // not listed: their records could not be read
        std::set<std::string> damaged;   // listed, their bytes not all there
    } cases[] = {
        {"MFT records beyond the first 16", recordSectors(page, 4), inPage, {}},
        {"file content", clusterSectors(dataCluster + 2, 1), {}, {"docs/data.bin"}},
        {"free space", clusterSectors(freeCluster, 8), {}, {}},
        {"$MFT's first four records", recordSectors(0, 4), {}, {}},
        {"$LogFile's record pages", clusterSectors(logCluster + 4, 2), {}, {}},
    };

    std::map<std::string, Listing> intact;
    for (const char* type : kTypes) {
        intact[type] = Scan(s_image, type);
        ASSERT_EQ(intact[type].result.rfind("result 0 ", 0), 0u) << type << ": " << intact[type].result;
    }
    ASSERT_GT(intact["8"].files.size(), 40u);
    for (const Case& c : cases) {
        std::string why;
        auto served = testsupport::EioImage::Serve(s_image, c.bad, false, &why);
        if (!served) GTEST_SKIP() << why;
        for (const char* type : kTypes) {
            SCOPED_TRACE(std::string(c.what) + ", type " + type);
            const Listing found = Scan(served->path(), type);
            EXPECT_EQ(found.result.rfind("result 0 ", 0), 0u) << found.result;
            std::multimap<std::string, std::string> want;
            for (const auto& f : intact[type].files) {
                const std::string shown = f.first.substr(std::string(kNtfsBadLabel).size() + 1);
                if (c.lost.count(shown) != 0) continue;
                if (c.damaged.count(shown) != 0) {
                    // Listed with its size; its bytes are not what they were.
                    auto hit = found.files.find(f.first);
                    ASSERT_NE(hit, found.files.end()) << f.first;
                    EXPECT_EQ(hit->second.substr(0, hit->second.find('\t')), f.second.substr(0, f.second.find('\t')));
                    EXPECT_NE(hit->second, f.second) << f.first;
                    want.insert(*hit);
                    continue;
                }
                want.insert(f);
            }
            EXPECT_TRUE(found.files == want) << found.files.size() << " files listed, " << want.size()
                                             << " expected";
            for (const auto& f : want)
                if (found.files.count(f.first) == 0) ADD_FAILURE() << "missing " << f.first;
        }
        // The stretch was met (the all-round scan reads the whole volume).
        EXPECT_GT(served->Reads().failed, 0u) << c.what;
    }
}

}  // namespace
