// The result screen as result_shot shows it, on the staged engine, for a volume of a file
// system the engine does not read (ext4 with no partition table, as a disk image and as a
// loop device): choosing it starts the deep scan at once, and the deep scan finds the
// picture deleted from it.
#include "ResultsTestTools.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using resultstest::Tool;
using resultstest::UnitOf;

// The sizes of the found files result_shot listed (the third column of its rows).
std::vector<long long> RowSizes(const std::string& rows)
{
    std::vector<long long> sizes;
    std::ifstream in(rows);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string path, name, size;
        if (std::getline(fields, path, '\t') && std::getline(fields, name, '\t') && std::getline(fields, size, '\t'))
            sizes.push_back(std::stoll(size));
    }
    return sizes;
}

TEST(ResultUnreadVolumeShot, AnExt4VolumeIsDeepScannedAtOnceAndItsDeletedPictureFound)
{
    for (const char* tool : {"mkfs.ext4", "debugfs", "truncate"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    // A picture of noise, put in by mkfs itself and then deleted: nothing is mounted.
    const std::string files = dir.file("files");
    ASSERT_TRUE(testsupport::RunOk({"mkdir", "-p", files + "/DCIM"}));
    QImage noise(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(77);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const QString picture = QString::fromStdString(files + "/DCIM/holiday.jpg");
    ASSERT_TRUE(noise.save(picture, "JPEG", 90));
    const long long pictureSize = QFileInfo(picture).size();
    const std::string image = dir.file("linux.img");
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "24M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.ext4", "-q", "-F", "-L", "LINUXVOL", "-d", files, image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"debugfs", "-w", "-R", "rm /DCIM/holiday.jpg", image}));

    std::unique_ptr<testsupport::LoopDevice> loop;
    const std::string loopReason = testsupport::LoopDevicesUnusableReason();
    if (loopReason.empty())
        loop = std::make_unique<testsupport::LoopDevice>(image, 0, true);
    struct Case {
        const char* name;
        std::vector<std::string> source;
    };
    std::vector<Case> cases = {{"the disk image", {"--image", image, "--partition", "0"}}};
    if (loop && loop->ok()) {
        const std::string unit = UnitOf(loop->node());
        ASSERT_FALSE(unit.empty()) << "the loop device is not listed";
        cases.push_back({"the loop device", {"--disk", unit, "--partition", "0"}});
    } else {
        std::cout << "[ SKIPPED  ] the loop device row: " << (loopReason.empty() ? "no loop device" : loopReason)
                  << std::endl;
    }

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rows = dir.file("rows.tsv");
        std::vector<std::string> argv = {RESULT_SHOT_PATH};
        argv.insert(argv.end(), c.source.begin(), c.source.end());
        argv.insert(argv.end(), {"--type", "4", "--rows", rows, "--out", dir.file("shot.png")});
        int status = -1;
        const std::string output = testsupport::Run(argv, &status);
        ASSERT_EQ(status, 0) << output;
        // No normal scan that could only fail came first: one report, of the deep scan.
        std::string statusLine, boxLine;
        int reports = 0;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("status: ", 0) == 0) {
                statusLine = line;
                ++reports;
            } else if (line.rfind("box: ", 0) == 0) {
                boxLine = line;
            }
        }
        EXPECT_EQ(reports, 1) << output;
        EXPECT_EQ(statusLine.find("could not be read"), std::string::npos) << output;
        EXPECT_EQ(boxLine, "box: Scan complete!") << output;
        const std::vector<long long> sizes = RowSizes(rows);
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), pictureSize), sizes.end())
            << "no found file of the picture's " << pictureSize << " bytes among " << sizes.size();
    }
}

}  // namespace
