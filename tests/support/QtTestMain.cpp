// The main function of the test binaries that drive Qt: one application object for the
// whole run, on the offscreen platform unless the caller chose another (xvfb-run sets
// DISPLAY and QT_QPA_PLATFORM=xcb where real windows matter), drawing in software as the
// programs do.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "QtLeakSuppressions.h"
#include "SoftwareDrawing.h"

namespace {

// The tests run as if started from a session of the runner's own. Where the machine names
// no login user at all (no sudo or pkexec caller, no session owner: a container, a CI
// runner), the runner's own user is named as pkexec names its caller, for this process and
// the tools it starts. Root with no login user saves nothing, and the tests of that say so
// themselves (platform::SetNoConsoleUserForTests, or an environment of their own).
void NameTheRunnerAsLoginUser()
{
    if (getenv("SUDO_USER") != nullptr || getenv("PKEXEC_UID") != nullptr)
        return;
    std::ifstream loginuid("/proc/self/loginuid");
    unsigned long long id = 0;
    if (loginuid >> id && id != 4294967295ULL)
        return;
    char name[256] = {0};
    if (getlogin_r(name, sizeof(name)) == 0 && name[0] != '\0')
        return;
    setenv("PKEXEC_UID", std::to_string(getuid()).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests (as the build does to learn their names) runs none of them: no
    // application object, which would make Qt's runtime folder in /tmp during the build.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app::DrawInSoftwareOnly();
    NameTheRunnerAsLoginUser();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
