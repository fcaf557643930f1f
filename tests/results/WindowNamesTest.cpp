// What the window list shows for the program's boxes, which have no titles of their
// own: the program's name, as the X server has it, never a class name. Runs on an X
// server only (xvfb-run); the preview's own name is checked with the preview.
#include "CComDialog.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"
#include "ProgramStart.h"
#include "XWindowState.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(WindowNames, UntitledBoxesAreListedUnderTheProgramsName)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (the test runs again under xvfb-run)";
    // The main program's start-up names the program.
    ProgramStart::AfterApplication(ProgramStart::Bundle{});
    struct Restore {
        ~Restore() { QGuiApplication::setApplicationDisplayName(QString()); }
    } restore;
    ASSERT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Fennick"));

    const std::vector<std::pair<const char*, std::function<QWidget*()>>> makers = {
        {"message box", [] { return new KpMessageBox(QStringLiteral("Save here?"), KpMessageBox::Yes | KpMessageBox::Cancel); }},
        {"notice", [] { return new CComDialog(QString(), QStringLiteral("Done"), QStringLiteral("Saved")); }},
        {"wait box", [] { return new CSearchWaitView(); }},
    };
    for (const auto& maker : makers) {
        std::unique_ptr<QWidget> box(maker.second());
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get())) << maker.first;
        EXPECT_EQ(xwindow::Name(box->winId()), "Fennick") << maker.first;
    }
}

}  // namespace
