// Signature carving through twscan, over a corpus of pictures written by ImageMagick and
// exiftool: placed at sector boundaries in a sparse image with junk between them, one
// straddling the first chunk border. The same corpus is carved as an image file, as a
// loop device and inside VHDX and VMDK images, and the bytes read back must be the
// files' own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
using testsupport::TempDir;
using carvingtest::kChunk;

struct PlacedPicture {
    std::string file;        // path of the source picture
    std::string extension;   // what the carving must call it
    long long at = 0;        // position in the corpus image
    std::string expectedMd5;
};

std::string BytesMd5(const std::string& bytes, const TempDir& tmp) {
    const std::string path = tmp.file("md5-input");
    testsupport::WriteFile(path, bytes);
    std::string out = testsupport::Run({"md5sum", path});
    return out.substr(0, out.find(' '));
}

using testsupport::MustRun;

// The corpus: each picture at a sector boundary, junk sectors between (their first bytes
// are no signature), one PNG across the first chunk border, zeros elsewhere.
class Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"convert", "exiftool", "identify", "md5sum", "qemu-img"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        const std::string d = m_tmp.path() + "/";
        struct Source {
            std::vector<std::string> convert;   // arguments of convert, the output last
            std::vector<std::string> exiftool;  // arguments of exiftool before the file, if any
            const char* extension;
        } sources[] = {
            {{"-size", "320x200", "plasma:fractal", "-quality", "85", d + "jfif.jpg"}, {}, ".jpg"},
            {{"-size", "200x120", "plasma:fractal", d + "exif.jpg"}, {"-JFIF:all=", "-Make=Canon"}, ".jpg"},
            {{"-size", "160x90", "plasma:fractal", d + "bare.jpg"}, {"-all="}, ".jpg"},
            {{"-size", "120x80", "plasma:fractal", d + "pic.png"}, {}, ".png"},
            {{"-size", "90x60", "gradient:red-blue", "-colors", "32", d + "pic.gif"}, {}, ".gif"},
            {{"-size", "64x48", "gradient:green-yellow", "BMP3:" + d + "pic.bmp"}, {}, ".bmp"},
            {{"-size", "100x80", "gradient:red-blue", "-compress", "none", d + "ii.tif"}, {}, ".tif"},
            {{"-size", "100x80", "gradient:red-blue", "-endian", "MSB", "-compress", "none", d + "mm.tif"}, {},
             ".tif"},
            {{"-size", "80x60", "gradient:red-blue", d + "sony.tif"}, {"-Make=SONY "}, ".arw"},
            {{"-size", "80x60", "gradient:red-blue", d + "nikon.tif"}, {"-Make=NIKON CORPORATION"}, ".nef"},
            {{"-size", "80x60", "gradient:red-blue", d + "kodak.tif"}, {"-Make=Kodak"}, ".dcr"},
            {{"-size", "80x60", "gradient:red-blue", d + "pentax.tif"}, {"-Make=PENTAX Corporation "}, ".pef"},
            {{"-size", "80x60", "gradient:red-blue", d + "mamiya.tif"}, {"-Make=Mamiya-OP Co.,Ltd."}, ".mef"},
            {{"-size", "80x60", "gradient:red-blue", d + "olympus.tif"}, {"-Make=OLYMPUS IMAGING CORP.  "},
             ".orf"},
            {{"-size", "80x60", "gradient:red-blue", d + "raw.tif"}, {"-DNGVersion=1.4.0.0"}, ".dng"},
            {{"-size", "64x64", "gradient:red-blue", d + "pic.psd"}, {}, ".psd"},
        };
        std::vector<std::pair<std::string, std::string>> files;
        for (const Source& s : sources) {
            std::vector<std::string> argv{"convert"};
            argv.insert(argv.end(), s.convert.begin(), s.convert.end());
            ASSERT_TRUE(MustRun(argv));
            std::string out = s.convert.back();
            if (out.rfind("BMP3:", 0) == 0) out = out.substr(5);
            if (!s.exiftool.empty()) {
                std::vector<std::string> ex{"exiftool", "-q", "-overwrite_original"};
                ex.insert(ex.end(), s.exiftool.begin(), s.exiftool.end());
                ex.push_back(out);
                ASSERT_TRUE(MustRun(ex));
            }
            files.push_back({out, s.extension});
        }
        // Lay them out: 4 junk sectors, a file, rounded up to a sector, and so on; then
        // a PNG starting 1 KiB before the chunk border.
        std::mt19937 random(1234);
        m_image.assign(kChunk + (4 << 20), '\0');
        long long at = 512 * 8;
        auto junk = [&](long long from, int sectors) {
            for (long long i = from; i < from + 512LL * sectors; ++i)
                m_image[static_cast<size_t>(i)] = static_cast<char>(random());
            for (int s = 0; s < sectors; ++s)
                for (int i = 0; i < 16; ++i) m_image[static_cast<size_t>(from + 512LL * s + i)] = '\xA5';
        };
        for (const auto& f : files) {
            junk(at, 4);
            at += 512 * 4;
            Place(f.first, f.second, at);
            at = (at + static_cast<long long>(testsupport::ReadFile(f.first).size()) + 511) / 512 * 512;
        }
        ASSERT_TRUE(MustRun({"convert", "-size", "300x300", "plasma:fractal", d + "border.png"}));
        const long long border = kChunk - 1024;
        junk(border - 2048, 4);
        Place(d + "border.png", ".png", border);
        ASSERT_GT(testsupport::ReadFile(d + "border.png").size(), 2048u);
        m_path = m_tmp.file("corpus.img");
        testsupport::WriteFile(m_path, m_image);
        for (PlacedPicture& p : m_placed) {
            p.expectedMd5 = BytesMd5(testsupport::ReadFile(p.file), m_tmp);
        }
    }

    void Place(const std::string& file, const std::string& extension, long long at) {
        const std::string bytes = testsupport::ReadFile(file);
        m_image.replace(static_cast<size_t>(at), bytes.size(), bytes);
        m_placed.push_back({file, extension, at, std::string()});
    }

    // Runs twscan scan with the source arguments; checks every corpus file was carved
    // with its extension and its bytes, and that identify accepts each extracted copy.
    void CarveAndCheck(const std::vector<std::string>& source) {
        const std::string out = m_tmp.file("out" + std::to_string(++m_runs));
        ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
        std::vector<std::string> args{"scan"};
        args.insert(args.end(), source.begin(), source.end());
        for (const char* a : {"--type", "64", "--md5", "--extract"}) args.push_back(a);
        args.push_back(out);
        int status = -1;
        std::string errors;
        const std::string listing = twscantest::Twscan(args, &status, &errors);
        ASSERT_EQ(status, 0) << listing << errors;
        // name -> md5 of every carved record
        std::multimap<std::string, std::string> byMd5;
        std::istringstream in(listing);
        std::string line, last;
        while (std::getline(in, line)) {
            if (line.rfind("result ", 0) == 0) {
                last = line;
                continue;
            }
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
            ASSERT_EQ(fields.size(), 5u) << line;
            byMd5.insert({fields[4], fields[1]});
        }
        EXPECT_EQ(last.rfind("result 0 ", 0), 0u) << last;
        for (const PlacedPicture& p : m_placed) {
            auto range = byMd5.equal_range(p.expectedMd5);
            bool named = false;
            for (auto it = range.first; it != range.second; ++it)
                named = named || (it->second.size() > p.extension.size() &&
                                  it->second.compare(it->second.size() - p.extension.size(),
                                                     std::string::npos, p.extension) == 0);
            EXPECT_TRUE(named) << p.file << " at " << p.at << " as " << p.extension << " not carved exactly\n"
                               << listing;
        }
        std::string copies = testsupport::Run({"find", out, "-type", "f"});
        std::istringstream files(copies);
        int checked = 0;
        for (std::string f; std::getline(files, f);) {
            // Camera raws are TIFF files; their own names would send identify to a raw
            // decoder this machine lacks.
            const std::string ext = f.substr(f.rfind('.'));
            const bool tiffBased = ext == ".arw" || ext == ".sr2" || ext == ".nef" || ext == ".dcr" ||
                                   ext == ".pef" || ext == ".mef" || ext == ".orf" || ext == ".dng";
            int st = -1;
            testsupport::Run({"identify", tiffBased ? "TIFF:" + f : f}, &st);
            EXPECT_EQ(st, 0) << "identify refuses " << f;
            ++checked;
        }
        EXPECT_GE(checked, static_cast<int>(m_placed.size()));
    }

    TempDir m_tmp;
    std::string m_image;
    std::string m_path;
    std::vector<PlacedPicture> m_placed;
    int m_runs = 0;
};

TEST_F(Corpus, CarvedFromTheImageFile) {
    CarveAndCheck({"--image", m_path});
}

TEST_F(Corpus, CarvedFromVhdxAndVmdkAtTheSameVirtualPositions) {
    const std::string vhdx = m_tmp.file("corpus.vhdx");
    const std::string vmdk = m_tmp.file("corpus.vmdk");
    ASSERT_TRUE(MustRun({"qemu-img", "convert", "-f", "raw", "-O", "vhdx", "-o", "subformat=dynamic", m_path, vhdx}));
    ASSERT_TRUE(MustRun({"qemu-img", "convert", "-f", "raw", "-O", "vmdk", "-o", "subformat=streamOptimized",
                         m_path, vmdk}));
    CarveAndCheck({"--image", vhdx});
    CarveAndCheck({"--image", vmdk});
}

TEST_F(Corpus, CarvedFromALoopDevice) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for loop devices";
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    testsupport::LoopDevice loop(m_path);
    ASSERT_TRUE(loop.ok());
    const std::string disk = twscantest::DiskOfSize(static_cast<long long>(m_image.size()));
    ASSERT_FALSE(disk.empty());
    CarveAndCheck({"--disk", disk});
}

// SIGINT or SIGTERM in the middle of a carving that extracts: the scan stops, the result
// line is printed, the exit status says which signal, and every copy left in the folder
// is whole (no temporary file stays). twscan's output is not read until the signal is
// sent, so it cannot finish before: 8,000 small pictures print far more than a pipe
// holds.
TEST(TwscanInterrupt, ASignalStopsTheScanCleanly) {
    for (const char* tool : {"convert", "find"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir tmp;
    ASSERT_TRUE(MustRun({"convert", "-size", "8x8", "gradient:red-blue", "BMP3:" + tmp.file("s.bmp")}));
    ASSERT_TRUE(MustRun({"convert", "-size", "8x8", "gradient:red-blue", tmp.file("s.gif")}));
    const std::string bmp = testsupport::ReadFile(tmp.file("s.bmp"));
    const std::string gif = testsupport::ReadFile(tmp.file("s.gif"));
    ASSERT_LE(std::max(bmp.size(), gif.size()), 512u);
    const int kFiles = 8000;
    std::string image(512 * static_cast<size_t>(kFiles), '\0');
    for (int i = 0; i < kFiles; ++i) {
        const std::string& picture = i % 2 ? gif : bmp;
        image.replace(512 * static_cast<size_t>(i), picture.size(), picture);
    }
    const std::string path = tmp.file("many.img");
    testsupport::WriteFile(path, image);

    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string into = tmp.file("out" + std::to_string(signal));
        ASSERT_EQ(mkdir(into.c_str(), 0755), 0);
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        const std::string errorsPath = tmp.file("errors" + std::to_string(signal));
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(errors, 0);
        std::vector<std::string> args{TWSCAN_PATH, "scan", "--image", path, "--type", "64", "--extract", into};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errors, 2);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, TWSCAN_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(errors);
        ASSERT_EQ(spawned, 0);

        // The first copy shows that the scan runs (and twscan is ready for signals).
        bool copying = false;
        for (int i = 0; i < 6000 && !copying; ++i) {
            copying = !testsupport::Run({"find", into, "-type", "f", "-name", "0*"}).empty();
            if (!copying) usleep(10000);
        }
        EXPECT_TRUE(copying);
        kill(pid, signal);
        std::string listing;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            listing.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::string messages = testsupport::ReadFile(errorsPath);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << messages;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << messages;

        std::istringstream in(listing);
        std::string line, last;
        int listed = 0;
        while (std::getline(in, line)) {
            last = line;
            if (line.rfind("result ", 0) != 0) ++listed;
        }
        EXPECT_EQ(last.rfind("result ", 0), 0u) << last;
        EXPECT_LT(listed, kFiles);
        EXPECT_NE(messages.find("stopping the scan"), std::string::npos) << messages;
        std::istringstream copies(testsupport::Run({"find", into, "-type", "f"}));
        int whole = 0;
        for (std::string f; std::getline(copies, f);) {
            const bool isGif = f.size() > 4 && f.compare(f.size() - 4, 4, ".gif") == 0;
            EXPECT_EQ(f.find("/.twscan-"), std::string::npos) << "temporary file left: " << f;
            EXPECT_EQ(testsupport::ReadFile(f), isGif ? gif : bmp) << f;
            ++whole;
        }
        EXPECT_GT(whole, 0);
    }
}

}  // namespace
