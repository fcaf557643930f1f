// The result screen as result_shot shows it, on the staged engine, for a volume of a file
// system the engine does not read: the scan ends as a failure that names the file system,
// not as an empty success.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(ResultFailureShot, AnExt4ImageIsSaidToBeUnreadAndNamedInTheStatusLineAndTheBox)
{
    if (!testsupport::HaveTool("mkfs.ext4"))
        GTEST_SKIP() << "mkfs.ext4 is not installed";
    testsupport::TempDir dir;
    // A few files, put in by mkfs itself: nothing is mounted.
    const std::string files = dir.file("files");
    ASSERT_TRUE(testsupport::RunOk({"mkdir", "-p", files + "/DCIM"}));
    for (const char* name : {"notes.txt", "DCIM/holiday.jpg"}) {
        std::ofstream out(files + "/" + name);
        out << "some bytes of " << name << "\n";
    }
    const std::string image = dir.file("linux.img");
    ASSERT_TRUE(testsupport::RunOk({"truncate", "-s", "16M", image}));
    ASSERT_NO_FATAL_FAILURE(testsupport::Tool({"mkfs.ext4", "-q", "-F", "-d", files, image}));

    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    int status = -1;
    const std::string output = testsupport::Run({RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", "4",
                                                 "--out", dir.file("shot.png")},
                                                &status);
    ASSERT_EQ(status, 0) << output;
    std::string statusLine, boxLine;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("status: ", 0) == 0)
            statusLine = line;
        else if (line.rfind("box: ", 0) == 0)
            boxLine = line;
    }
    for (const std::string& line : {statusLine, boxLine}) {
        EXPECT_NE(line.find("could not be read"), std::string::npos) << output;
        EXPECT_NE(line.find("ext4"), std::string::npos) << output;
        EXPECT_EQ(line.find("no files have been found"), std::string::npos) << output;
        EXPECT_EQ(line.find("No files found"), std::string::npos) << output;
    }
    EXPECT_NE(boxLine.find("Deep Scan"), std::string::npos) << output;
}

}  // namespace
