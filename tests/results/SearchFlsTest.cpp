// A name search on the search page after a scan of a FAT32 volume, against The Sleuth
// Kit's fls on the same volume: the page lists exactly the folders whose last path
// component and the files whose own name contain the text, without regard to case,
// folders first.
#include "ResultsTestTools.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using resultstest::Tool;

bool HasImg(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("img") != std::string::npos;
}

std::string LastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TEST(SearchAgainstFls, TheSearchPageListsTheFoldersAndFilesWhoseNamesHoldTheText)
{
    for (const char* tool : {"sgdisk", "truncate", "dd", "fls", "mkfs.fat", "mmd", "mcopy"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    // FAT is written with mtools into an image file: no root, no loop device.
    testsupport::TempDir dir;
    const std::string image = dir.file("disk.img"), part = dir.file("volume.part"), label = "FINDS";
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "40M", part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mkfs.fat", "-F", "32", "-s", "1", "-n", label, part}));
    ASSERT_NO_FATAL_FAILURE(Tool({"mmd", "-i", part, "::/IMG_2024", "::/docs", "::/docs/Deep", "::/docs/Deep/imgarchive",
                                  "::/music", "::/Photos", "::/Photos/noimage"}));
    const char* files[] = {"IMG_2024/a.jpg",      "my_img.png",        "docs/pimg.txt",
                           "docs/Deep/IMG0001.JPG", "docs/notes.txt",  "music/song.mp3",
                           "readme.txt",          "docs/Deep/imgarchive/x.bin", "Photos/noimage/iMg_7.gif",
                           "Photos/image.bmp"};
    for (size_t i = 0; i < sizeof files / sizeof *files; ++i) {
        const std::string local = dir.file("planted" + std::to_string(i));
        testsupport::WriteFile(local, testsupport::RandomBytes(1000 + 100 * i, static_cast<unsigned>(7 + i)));
        ASSERT_NO_FATAL_FAILURE(Tool({"mcopy", "-i", part, local, std::string("::/") + files[i]}));
    }
    ASSERT_NO_FATAL_FAILURE(Tool({"truncate", "-s", "50M", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"sgdisk", "-n1:2048:+40M", "-t1:0700", image}));
    ASSERT_NO_FATAL_FAILURE(Tool({"dd", "if=" + part, "of=" + image, "bs=1M", "seek=1", "conv=notrunc", "status=none"}));

    // What fls lists: "d/d 4:\tIMG_2024", "r/r 7:\tmy_img.png"; the volume label and the
    // virtual entries ("v/v", names starting with "$") are no files.
    std::set<std::string> folders, names;
    {
        int status = -1;
        std::istringstream in(testsupport::Run({"fls", "-r", "-p", "-f", "fat32", part}, &status));
        ASSERT_EQ(status, 0);
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line.find("(Volume Label Entry)") != std::string::npos)
                continue;
            const std::string kind = line.substr(0, 3), name = LastComponent(line.substr(tab + 1));
            if (name.empty() || name[0] == '$' || !HasImg(name))
                continue;
            if (kind == "d/d")
                folders.insert(name);
            else if (kind == "r/r")
                names.insert(name);
        }
    }
    ASSERT_EQ(folders, (std::set<std::string>{"IMG_2024", "imgarchive"})) << "fls sees the planted folders";
    ASSERT_EQ(names.size(), 4u) << "fls sees the planted files";

    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    const std::string listedFile = dir.file("listed.tsv");
    int status = -1;
    // The folder pane by path, as a user who picked the volume's folder before searching.
    const std::string output =
        testsupport::Run({RESULT_SHOT_PATH, "--image", image, "--partition", "0", "--type", "8", "--out",
                          dir.file("shot.png"), "--show", label, "--search", "img", "--listed", listedFile},
                         &status);
    ASSERT_EQ(status, 0) << output;
    std::set<std::string> listedFolders, listedFiles;
    bool fileSeen = false;
    std::istringstream in(testsupport::ReadFile(listedFile));
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string kind = line.substr(0, tab), name = line.substr(tab + 1);
        if (kind == "folder") {
            EXPECT_FALSE(fileSeen) << name << " is listed after a file";
            EXPECT_TRUE(listedFolders.insert(name).second) << name << " is listed twice";
        } else {
            fileSeen = true;
            EXPECT_TRUE(listedFiles.insert(name).second) << name << " is listed twice";
        }
    }
    EXPECT_EQ(listedFolders, folders);
    EXPECT_EQ(listedFiles, names);
}

}  // namespace
