// Signature carving through twscan over sound, video, document, mail and archive files
// written by the programs that make them (ffmpeg, zip, 7z, python-docx, openpyxl, odfpy,
// xlwt, libgsf, libtiff's converters, Python's plistlib and email) and a few pictures,
// all in one image: each at a sector boundary with junk sectors between, the MP4 across
// the first chunk border. tests/fixtures/carving_corpus.py writes the corpus; the
// formats without a writer here (PST, DBX, OneNote, InDesign, ClarisWorks, DWG, EMLX,
// RAR, MIDI) are hand-made there after their published layouts.
//
// Every file must be carved once with its extension and its bytes (a few formats stop
// earlier by their own end rule, or keep a few bytes more that their header claims), and
// the carved copy must satisfy the format's own reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CarvingSupport.h"
#include "TestSupport.h"
#include "TwscanSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::ReadFile;
using testsupport::TempDir;

using carvingtest::kChunk;
using carvingtest::kPython;

struct Item {
    std::string file;        // the written file
    std::string extension;   // what the carving must call it
    std::string check;       // ffprobe, unzip, 7z, pdfinfo, identify, file:TEXT, none
    std::string expected;    // the bytes the carving must give
    size_t slack = 0;        // bytes the carved copy may have beyond them
    long long at = 0;        // position in the image
};

struct Carved {
    std::string path;
    std::string bytes;
};

std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

class FormatCorpus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_tmp = new TempDir;
        s_items = new std::vector<Item>;
        s_carved = new std::vector<Carved>;
        if (access(kPython, X_OK) != 0 || !HaveTool("md5sum")) {
            s_reason = "needs /usr/bin/python3";
            return;
        }
        const std::string dir = s_tmp->file("corpus");
        mkdir(dir.c_str(), 0755);
        int status = -1;
        std::string errors;
        const std::string list =
            testsupport::Run({kPython, FENNICK_SOURCE_DIR "/tests/fixtures/carving_corpus.py", dir}, &status,
                             std::string(), &errors);
        s_writerNotes = errors;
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
            Item item{f[0], f[1], f[2], ReadFile(f[3]), static_cast<size_t>(std::stoul(f[4])), 0};
            s_items->push_back(item);
        }
        LayOutAndCarve();
    }

    static void TearDownTestSuite() {
        delete s_carved;
        delete s_items;
        delete s_tmp;
        s_carved = nullptr;
        s_items = nullptr;
        s_tmp = nullptr;
    }

    // Four junk sectors (random bytes whose first 16 are no signature) before each file;
    // the MP4 starts 3 KiB before the chunk border; zeros elsewhere.
    static void LayOutAndCarve() {
        std::mt19937 random(4321);
        std::string image(static_cast<size_t>(kChunk + (4 << 20)), '\0');
        auto junk = [&](long long from) {
            for (long long i = from; i < from + 2048; ++i) image[static_cast<size_t>(i)] = static_cast<char>(random());
            for (int s = 0; s < 4; ++s)
                for (int i = 0; i < 16; ++i) image[static_cast<size_t>(from + 512LL * s + i)] = '\xA5';
        };
        auto place = [&](Item& item, long long at) {
            const std::string bytes = ReadFile(item.file);
            image.replace(static_cast<size_t>(at), bytes.size(), bytes);
            item.at = at;
            return at + static_cast<long long>(bytes.size());
        };
        long long at = 512 * 8;
        for (Item& item : *s_items) {
            const std::string name = item.file.substr(item.file.rfind('/') + 1);
            if (name == "clip.mp4") {
                junk(kChunk - 3072 - 2048);
                place(item, kChunk - 3072);
                continue;
            }
            junk(at);
            at = (place(item, at + 2048) + 511) / 512 * 512;
            if (at > kChunk - (8 << 20)) {
                s_reason = "the corpus outgrew its image";
                return;
            }
        }
        const std::string path = s_tmp->file("corpus.img");
        testsupport::WriteFile(path, image);

        const std::string out = s_tmp->file("out");
        mkdir(out.c_str(), 0755);
        int status = -1;
        std::string errors;
        s_listing = twscantest::Twscan({"scan", "--image", path, "--type", "64", "--extract", out}, &status, &errors);
        if (status != 0) {
            s_reason = "twscan failed: " + s_listing + errors;
            return;
        }
        std::istringstream files(testsupport::Run({"find", out, "-type", "f"}));
        for (std::string f; std::getline(files, f);) s_carved->push_back({f, ReadFile(f)});
    }

    // The carved copy of an item: named with its extension, starting with its bytes and
    // at most `slack` bytes longer. Empty when there is none.
    static std::string CarvedCopy(const Item& item) {
        for (const Carved& c : *s_carved) {
            if (ExtensionOf(c.path) != item.extension) continue;
            if (c.bytes.size() < item.expected.size() || c.bytes.size() > item.expected.size() + item.slack)
                continue;
            if (c.bytes.compare(0, item.expected.size(), item.expected) == 0) return c.path;
        }
        return std::string();
    }

    // Whether the format's own reader accepts the file; the reason when not.
    static std::string Refusal(const std::string& check, const std::string& path) {
        int status = -1;
        std::string errors;
        std::string out;
        if (check == "ffprobe") {
            out = testsupport::Run({"ffprobe", "-v", "error", path}, &status, std::string(), &errors);
            return status == 0 && errors.empty() ? std::string() : "ffprobe: " + errors;
        }
        if (check == "unzip") out = testsupport::Run({"unzip", "-tq", path}, &status, std::string(), &errors);
        else if (check == "7z") out = testsupport::Run({"7z", "t", path}, &status, std::string(), &errors);
        else if (check == "pdfinfo") out = testsupport::Run({"pdfinfo", path}, &status, std::string(), &errors);
        else if (check == "identify") out = testsupport::Run({"identify", path}, &status, std::string(), &errors);
        else if (check.rfind("file:", 0) == 0) {
            out = testsupport::Run({"file", "-b", path}, &status);
            return out.find(check.substr(5)) != std::string::npos ? std::string() : "file says " + out;
        } else
            return std::string();
        return status == 0 ? std::string() : check + " refuses it: " + out + errors;
    }

    // Checks the items whose reader is one of `checks` (a prefix match for file:).
    void CheckFamily(const std::vector<std::string>& checks, const std::vector<std::string>& tools) {
        if (!s_reason.empty()) GTEST_SKIP() << s_reason;
        for (const std::string& tool : tools)
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        int checked = 0;
        for (const Item& item : *s_items) {
            bool mine = false;
            for (const std::string& c : checks) mine = mine || item.check.rfind(c, 0) == 0;
            if (!mine) continue;
            ++checked;
            const std::string copy = CarvedCopy(item);
            if (copy.empty()) {
                ADD_FAILURE() << item.file << " at " << item.at << " not carved as " << item.extension;
                continue;
            }
            const std::string refusal = Refusal(item.check, copy);
            EXPECT_TRUE(refusal.empty()) << item.file << " carved as " << copy << ": " << refusal;
        }
        if (checked == 0) GTEST_SKIP() << "no writer of these formats is installed:\n" << s_writerNotes;
        EXPECT_EQ(s_listing.substr(s_listing.rfind("result "), 9), "result 0 ") << s_listing;
    }

    static TempDir* s_tmp;
    static std::vector<Item>* s_items;
    static std::vector<Carved>* s_carved;
    static std::string s_reason;
    static std::string s_writerNotes;
    static std::string s_listing;
};

TempDir* FormatCorpus::s_tmp = nullptr;
std::vector<Item>* FormatCorpus::s_items = nullptr;
std::vector<Carved>* FormatCorpus::s_carved = nullptr;
std::string FormatCorpus::s_reason;
std::string FormatCorpus::s_writerNotes;
std::string FormatCorpus::s_listing;

TEST_F(FormatCorpus, SoundAndVideoFromFfmpeg) {
    CheckFamily({"ffprobe"}, {"ffmpeg", "ffprobe"});
}

TEST_F(FormatCorpus, ArchivesAndOfficeDocuments) {
    CheckFamily({"unzip", "7z"}, {"unzip", "7z"});
}

TEST_F(FormatCorpus, PdfTextMailAndHandMadeFormats) {
    CheckFamily({"pdfinfo", "file:", "none"}, {"file", "pdfinfo"});
}

TEST_F(FormatCorpus, PicturesInTheSameScan) {
    CheckFamily({"identify"}, {"identify"});
}

// Each file gives exactly the records its format calls for: one, or two for ASF (the
// second named ".asf"); nothing is found in the junk between them.
TEST_F(FormatCorpus, NoStrayRecords) {
    if (!s_reason.empty()) GTEST_SKIP() << s_reason;
    std::map<std::string, int> expected;
    for (const Item& item : *s_items) {
        ++expected[item.extension];
        if (item.extension == ".wma" || item.extension == ".wmv") ++expected[".asf"];
    }
    std::map<std::string, int> got;
    for (const Carved& c : *s_carved) ++got[ExtensionOf(c.path)];
    EXPECT_EQ(got, expected) << s_listing;
}

}  // namespace
