// The main function of the test binaries that drive Qt: one application object for the
// whole run, on the offscreen platform unless the caller chose another (xvfb-run sets
// DISPLAY and QT_QPA_PLATFORM=xcb where real windows matter).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "QtLeakSuppressions.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
