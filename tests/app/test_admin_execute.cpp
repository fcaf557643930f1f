// The administrator re-launch: the executable's path reaches pkexec as one argument,
// whatever characters it holds; outside the bundle nothing starts.
#include "AdminExecute.h"
#include "DetachedLauncher.h"
#include "ExecutablePath.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Recorder : platform::app::DetachedLauncher {
    std::vector<std::pair<std::string, std::vector<std::string>>> starts;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        starts.emplace_back(program, arguments);
        return true;
    }
};

struct Seams {
    Recorder recorder;
    Seams() { platform::app::SetDetachedLauncherForTests(&recorder); }
    ~Seams() {
        platform::app::SetDetachedLauncherForTests(nullptr);
        platform::app::SetExecutablePathForTests("");
    }
};

}  // namespace

TEST(AdminExecute, PassesThePathAsOneArgumentAndOnlyFromTheBundle) {
    Seams seams;
    platform::app::SetExecutablePathForTests("/Applications/X.app/Contents/MacOS/Fennick");
    EXPECT_EQ(GetExePath(), "/Applications/X.app/Contents/MacOS");

    platform::app::SetExecutablePathForTests("/usr/local/bin/Fennick");
    EXPECT_FALSE(doAdminExecute());
    EXPECT_TRUE(seams.recorder.starts.empty());

    struct Case {
        const char* display;
        std::string folder;
    };
    const Case cases[] = {
        {":0", "/opt/My App \"x\"; touch /tmp/pwned $(id) `id`/Fennick.app/Contents/MacOS"},
        {nullptr, "/opt/Plain.app/Contents/MacOS"},
        {":1", "/opt/a=b.app/Contents/MacOS"},  // env would read "a=b..." as a setting
    };
    for (const Case& c : cases) {
        seams.recorder.starts.clear();
        testsupport::ScopedEnv display("DISPLAY", c.display);
        testsupport::ScopedEnv authority("XAUTHORITY", nullptr);
        platform::app::SetExecutablePathForTests(c.folder + "/Fennick");
        EXPECT_TRUE(doAdminExecute()) << c.folder;
        ASSERT_EQ(seams.recorder.starts.size(), 1u);
        const auto& start = seams.recorder.starts[0];
        EXPECT_EQ(start.first, "/usr/bin/pkexec");
        ASSERT_FALSE(start.second.empty());
        EXPECT_EQ(start.second.back(), c.folder + "/Fennick");
        std::vector<std::string> expected{c.folder + "/Fennick"};
        if (c.display && c.folder.find('=') == std::string::npos)
            expected = {"/usr/bin/env", std::string("DISPLAY=") + c.display, c.folder + "/Fennick"};
        EXPECT_EQ(start.second, expected) << c.folder;
    }
}
