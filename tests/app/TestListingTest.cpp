// The build lists the tests of every binary to learn their names. A listing runs none of
// them, so it makes nothing and says nothing: without XDG_RUNTIME_DIR (as a build on a
// fresh machine has it), an application object would make Qt's runtime folder in the
// temporary folder and print a line about it into the build's output.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

TEST(TestListing, MakesNothingAndSaysNothing)
{
    char self[PATH_MAX] = {0};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    testsupport::TempDir dir;
    int status = -1;
    std::string errors;
    const std::string listed = testsupport::Run(
        {"env", "-u", "XDG_RUNTIME_DIR", "TMPDIR=" + dir.path(), self, "--gtest_list_tests"}, &status, std::string(),
        &errors);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_NE(listed.find("TestListing.\n  MakesNothingAndSaysNothing"), std::string::npos) << listed;
    EXPECT_EQ(errors.find("QStandardPaths"), std::string::npos) << errors;
    DIR* folder = opendir(dir.path().c_str());
    ASSERT_NE(folder, nullptr);
    std::string made;
    while (const dirent* entry = readdir(folder))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            made += std::string(entry->d_name) + " ";
    closedir(folder);
    EXPECT_EQ(made, "") << "made in the temporary folder";
}

}  // namespace
