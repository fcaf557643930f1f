// The main function of the test binaries that drive Qt: one application object for the
// whole run, on the offscreen platform unless the caller chose another (xvfb-run sets
// DISPLAY and QT_QPA_PLATFORM=xcb where real windows matter).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// The offscreen platform plugin never frees the screen it adds at start-up; the leak
// checker of the sanitizer builds is told so, and only about that (and libdbus below).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n"
           "leak:QOffscreenIntegration\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           // On a real X display the platform plugin's session-bus connection keeps a
           // buffer of libdbus to the end.
           "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
