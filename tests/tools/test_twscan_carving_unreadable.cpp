// Signature carving of a source with unreadable sectors: the corpus of
// tests/fixtures/carving_corpus.py laid out in an image served through FUSE with a few
// stretches that answer EIO (one inside a file, one in the junk between two files, one
// long enough that whole reads of the carving fall in it, one near the end). The scan
// must run to the end with result 0, and every file no stretch touches must come back
// with its own bytes: from the image file and from a loop device over it. Each unreadable
// sector is asked of the source on its own once and each stretch counted once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CarvingSupport.h"
#include "EioImage.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::EioImage;
using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::TempDir;

using carvingtest::kPython;
// An odd size, so that the loop device is told from others by its size.
const long long kImageSize = (16LL << 20) + 9 * 4096;
const long long kPage = 4096;   // bad stretches on page boundaries: a loop device reads pages

struct DamagedItem {
    std::string file;
    std::string extension;
    std::string expected;   // the bytes the carving must give
    size_t slack = 0;       // bytes the carved copy may have beyond them
    long long at = 0;
    long long length = 0;   // bytes of the file in the image
};

struct Stretch {
    long long from, to;   // bytes, [from, to)
};

class UnreadableCorpus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_tmp = new TempDir;
        s_items = new std::vector<DamagedItem>;
        s_bad = new std::vector<Stretch>;
        if (access(kPython, X_OK) != 0) {
            s_reason = "needs /usr/bin/python3";
            return;
        }
        const std::string dir = s_tmp->file("corpus");
        mkdir(dir.c_str(), 0755);
        int status = -1;
        std::string errors;
        const std::string list = testsupport::Run(
            {kPython, FENNICK_SOURCE_DIR "/tests/fixtures/carving_corpus.py", dir}, &status, std::string(), &errors);
        if (status != 0) {
            s_reason = "the corpus script failed: " + errors;
            return;
        }
        std::istringstream in(list);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '\t');) f.push_back(field);
            if (f.size() != 5) continue;
            s_items->push_back({f[0], f[1], ReadFile(f[3]), static_cast<size_t>(std::stoul(f[4])), 0, 0});
        }
        if (s_items->size() < 8) {
            s_reason = "the corpus holds too few files here";
            return;
        }
        LayOut();
    }

    static void TearDownTestSuite() {
        delete s_bad;
        delete s_items;
        delete s_tmp;
        s_bad = nullptr;
        s_items = nullptr;
        s_tmp = nullptr;
    }

    // Four junk sectors before each file (random bytes whose first 16 are no signature),
    // each file on a page boundary; half the files, then 5 MiB of zeros (the long bad
    // stretch lies there), then the rest.
    static void LayOut() {
        std::mt19937 random(977);
        std::string image(static_cast<size_t>(kImageSize), '\0');
        auto junk = [&](long long from) {
            for (long long i = from; i < from + 2048; ++i) image[static_cast<size_t>(i)] = static_cast<char>(random());
            for (int s = 0; s < 4; ++s)
                for (int i = 0; i < 16; ++i) image[static_cast<size_t>(from + 512LL * s + i)] = '\xA5';
        };
        auto pageUp = [](long long at) { return (at + kPage - 1) / kPage * kPage; };
        long long at = kPage;
        size_t largest = 0;
        const size_t half = s_items->size() / 2;
        for (size_t i = 0; i < s_items->size(); ++i) {
            DamagedItem& item = (*s_items)[i];
            const std::string bytes = ReadFile(item.file);
            if (i == half) {
                at = pageUp(at);
                // Past a long dead stretch the reader hands back zeros for the rest of
                // the read that meets its end (it skips ahead without trying there): the
                // next file lies more than one read of the carving behind it.
                s_bad->push_back({at + (512 << 10), at + (512 << 10) + (2560 << 10)});
                at += 5 << 20;
            }
            at = pageUp(at);
            junk(at);
            at += kPage;
            item.at = at;
            item.length = static_cast<long long>(bytes.size());
            image.replace(static_cast<size_t>(at), bytes.size(), bytes);
            at += item.length;
            if (item.length > (*s_items)[largest].length) largest = i;
            if (at > kImageSize - (2 << 20)) {
                s_reason = "the corpus outgrew its image";
                return;
            }
        }
        // Inside the largest file, one page a little past its start.
        const DamagedItem& big = (*s_items)[largest];
        s_bad->push_back({pageUp(big.at + kPage), pageUp(big.at + kPage) + kPage});
        // Among the junk sectors before the sixth file, and near the end of the image.
        const DamagedItem& sixth = (*s_items)[5];
        s_bad->push_back({sixth.at - kPage, sixth.at});
        s_bad->push_back({kImageSize - (1 << 20), kImageSize - (1 << 20) + 2 * kPage});
        s_path = s_tmp->file("corpus.img");
        testsupport::WriteFile(s_path, image);
    }

    static bool Touched(const DamagedItem& item) {
        for (const Stretch& s : *s_bad)
            if (item.at < s.to && s.from < item.at + item.length) return true;
        return false;
    }

    // Serves the image with the bad stretches.
    std::unique_ptr<EioImage> Serve() {
        std::vector<std::pair<unsigned long long, unsigned long long>> bad;
        for (const Stretch& s : *s_bad)
            bad.push_back({static_cast<unsigned long long>(s.from / 512),
                           static_cast<unsigned long long>((s.to - s.from) / 512)});
        std::string why;
        std::unique_ptr<EioImage> served = EioImage::Serve(s_path, bad, false, &why);
        if (!served) m_skip = why;
        return served;
    }

    // The reader asks the source for each unreadable sector on its own once, past the
    // system's cache (also through a loop device, which reads whole pages through it), and
    // never asks for a sector again once it was refused so: the first sector of every
    // stretch met is asked on its own, none twice, and no later request touches one.
    static void ExpectAskedOnce(const EioImage& served) {
        const std::vector<EioImage::Request> requests = served.Requests();
        std::map<long long, int> alone;   // sector -> times refused on its own
        std::string again;
        for (const EioImage::Request& r : requests) {
            for (long long s = r.offset / 512; s < (r.offset + r.size + 511) / 512 && again.empty(); ++s)
                if (alone.count(s))
                    again = "sector " + std::to_string(s) + " asked again in " + std::to_string(r.offset) + "+" +
                            std::to_string(r.size);
            if (r.failed && r.size == 512) ++alone[r.offset / 512];
        }
        EXPECT_EQ(again, "");
        for (const Stretch& s : *s_bad) {
            bool met = false;
            for (const EioImage::Request& r : requests)
                met = met || (r.failed && r.offset < s.to && s.from < r.offset + r.size);
            if (met) {
                EXPECT_EQ(alone[s.from / 512], 1) << "the stretch at " << s.from << " not read sector by sector";
            }
        }
    }

    // Carves the source; every untouched file must come back whole, the scan must end
    // with result 0, and the stretches must have been met.
    void CarveAndCheck(const std::vector<std::string>& source, const EioImage& served) {
        const std::string out = s_tmp->file("out" + std::to_string(++s_runs));
        ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
        std::vector<std::string> args{"scan"};
        args.insert(args.end(), source.begin(), source.end());
        for (const char* a : {"--type", "64", "--extract"}) args.push_back(a);
        args.push_back(out);
        int status = -1;
        std::string errors;
        const std::string listing = twscantest::Twscan(args, &status, &errors);
        // 3: a file that runs through a bad stretch may not read back whole.
        EXPECT_TRUE(status == 0 || status == 3) << status << "\n" << errors;
        const size_t result = listing.rfind("result ");
        ASSERT_NE(result, std::string::npos) << listing << errors;
        EXPECT_EQ(listing.substr(result, 9), "result 0 ") << errors;
        EXPECT_GT(served.Reads().failed, 0u) << "no read met a bad stretch";
        ExpectAskedOnce(served);
        // Each stretch counted once, as one.
        const size_t counted = errors.rfind("unreadable sectors: ");
        ASSERT_NE(counted, std::string::npos) << errors;
        EXPECT_NE(errors.find(" in " + std::to_string(s_bad->size()) + " stretches\n", counted), std::string::npos)
            << errors.substr(counted, 80);

        std::vector<std::string> carved;
        std::istringstream files(testsupport::Run({"find", out, "-type", "f"}));
        for (std::string f; std::getline(files, f);) carved.push_back(ReadFile(f));
        int checked = 0;
        for (const DamagedItem& item : *s_items) {
            if (Touched(item)) continue;
            ++checked;
            bool found = false;
            for (const std::string& c : carved)
                found = found || (c.size() >= item.expected.size() && c.size() <= item.expected.size() + item.slack &&
                                  c.compare(0, item.expected.size(), item.expected) == 0);
            EXPECT_TRUE(found) << item.file << " at " << item.at << " not carved whole";
            if (!found && !errors.empty()) {
                ADD_FAILURE() << "twscan said:\n" << errors.substr(errors.size() > 4000 ? errors.size() - 4000 : 0);
                errors.clear();
            }
        }
        EXPECT_GE(checked, static_cast<int>(s_items->size()) - 2);
    }

    static TempDir* s_tmp;
    static std::vector<DamagedItem>* s_items;
    static std::vector<Stretch>* s_bad;
    static std::string s_path;
    static std::string s_reason;
    static int s_runs;
    std::string m_skip;
};

TempDir* UnreadableCorpus::s_tmp = nullptr;
std::vector<DamagedItem>* UnreadableCorpus::s_items = nullptr;
std::vector<Stretch>* UnreadableCorpus::s_bad = nullptr;
std::string UnreadableCorpus::s_path;
std::string UnreadableCorpus::s_reason;
int UnreadableCorpus::s_runs = 0;

TEST_F(UnreadableCorpus, CarvedPastTheStretchesFromALoopDevice) {
    if (!s_reason.empty()) GTEST_SKIP() << s_reason;
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    std::unique_ptr<EioImage> served = Serve();
    if (!served) GTEST_SKIP() << m_skip;
    testsupport::LoopDevice loop(served->path(), 0, true);
    ASSERT_TRUE(loop.ok());
    const std::string disk = twscantest::DiskOfSize(kImageSize);
    ASSERT_FALSE(disk.empty());
    CarveAndCheck({"--disk", disk}, *served);
}

// Through the disk-image reader, which must read around the stretches the same way.
TEST_F(UnreadableCorpus, CarvedPastTheStretchesFromTheImageFile) {
    if (!s_reason.empty()) GTEST_SKIP() << s_reason;
    std::unique_ptr<EioImage> served = Serve();
    if (!served) GTEST_SKIP() << m_skip;
    CarveAndCheck({"--image", served->path()}, *served);
}

}  // namespace
