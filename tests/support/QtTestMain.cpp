// The main function of the test binaries that drive Qt: one application object for the
// whole run, on the offscreen platform unless the caller chose another (xvfb-run sets
// DISPLAY and QT_QPA_PLATFORM=xcb where real windows matter).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// Qt's offscreen platform plugin never frees its screen objects at exit; that is not ours
// to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
