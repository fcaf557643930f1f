// The frameless windows on a real X server. Without a compositing manager the server
// shows a window's translucent pixels as black, so the windows drop their shadow for a
// flat body cut to shape; where a compositor runs (announced by owning its selection) the
// shadow stays.
#include "WidgetTestSupport.h"

#include "CSearchWaitView.h"
#include "Compositor.h"
#include "KpMessageBox.h"
#include "KpStyleShadow.h"
#include "TestSupport.h"
#include "WindowShadows.h"

#include <QImage>
#include <QTest>

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Owns the compositor selection of the default screen while it lives, as a compositing
// manager does.
class FakeCompositor {
public:
    FakeCompositor() : m_display(XOpenDisplay(nullptr))
    {
        if (m_display == nullptr)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(m_display));
        XSetSelectionOwner(m_display, XInternAtom(m_display, name.c_str(), False), m_window, CurrentTime);
        XSync(m_display, False);
    }
    ~FakeCompositor()
    {
        if (m_display == nullptr)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }

private:
    Display* m_display;
    Window m_window = 0;
};

struct AnswerReset {
    ~AnswerReset() { windowshadows::SetAnswerForTests(-1); }
};

const struct {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
} kDialogs[] = {
    {"message box",
     [] {
         return std::make_unique<KpMessageBox>(QStringLiteral("Are you sure you want to exit the program?"),
                                               KpMessageBox::Yes | KpMessageBox::Cancel);
     }},
    {"wait box", [] { return std::make_unique<CSearchWaitView>(); }},
};

#define ON_PLAIN_X(test)                                                                     \
    switch (widgettest::OnScreenOfSize(QSize(800, 600), "PlainXShadows." test)) {            \
    case widgettest::ScreenRun::NoDisplay:                                                   \
        GTEST_SKIP() << "xvfb-run is not installed; the edges need a real X server";         \
    case widgettest::ScreenRun::Elsewhere:                                                   \
        return;                                                                              \
    case widgettest::ScreenRun::Here:                                                        \
        break;                                                                               \
    }

TEST(PlainXShadows, DialogsShowNoBlackEdgeWithoutACompositor)
{
    ON_PLAIN_X("DialogsShowNoBlackEdgeWithoutACompositor");
    ASSERT_FALSE(platform::app::CompositingManagerRunning()) << "Xvfb runs no compositor";
    ASSERT_FALSE(windowshadows::Available());
    for (const auto& dialog : kDialogs) {
        std::unique_ptr<QWidget> window = dialog.make();
        const QImage shown = widgettest::ShownOnScreen(window.get(), QPoint(100, 80));
        EXPECT_EQ(widgettest::NearBlackPixels(shown), 0) << dialog.what;
        EXPECT_EQ(window->mask(), QRegion(KpStyleShadow::BodyRect(window->size()))) << dialog.what;
        // The thin border stands where the body ends.
        const QPoint edge = KpStyleShadow::BodyRect(window->size()).topLeft() + QPoint(0, 40);
        EXPECT_EQ(shown.pixelColor(edge), windowshadows::FlatBorderColour()) << dialog.what;
    }
}

// The translucent windows are drawn in software: showing them brings no GL driver into
// the process.
TEST(PlainXShadows, NoGlDriverComesInForTheWindows)
{
    ON_PLAIN_X("NoGlDriverComesInForTheWindows");
    for (const auto& dialog : kDialogs) {
        std::unique_ptr<QWidget> window = dialog.make();
        widgettest::ShownOnScreen(window.get(), QPoint(100, 80));
    }
    const std::string maps = testsupport::ReadFile("/proc/self/maps");
    ASSERT_NE(maps.find("libqxcb"), std::string::npos) << "shown through the X platform plugin";
    EXPECT_EQ(testsupport::GlDriversIn(maps), std::vector<std::string>());
}

TEST(PlainXShadows, ACompositorKeepsTheShadow)
{
    ON_PLAIN_X("ACompositorKeepsTheShadow");
    AnswerReset reset;
    struct Case {
        const char* what;
        std::function<void()> arrange;   // makes a compositor appear, for real or through the seam
    };
    std::unique_ptr<FakeCompositor> compositor;
    const Case cases[] = {
        {"a client owns the compositor selection", [&] { compositor = std::make_unique<FakeCompositor>(); }},
        {"the seam says a compositor runs", [&] { windowshadows::SetAnswerForTests(1); }},
    };
    for (const Case& c : cases) {
        compositor.reset();
        windowshadows::SetAnswerForTests(-1);
        c.arrange();
        ASSERT_TRUE(windowshadows::Available()) << c.what;
        for (const auto& dialog : kDialogs) {
            std::unique_ptr<QWidget> window = dialog.make();
            widgettest::ShownOnScreen(window.get(), QPoint(100, 80));
            EXPECT_TRUE(window->mask().isEmpty()) << c.what << ", " << dialog.what;
            // The painted window carries the translucent rings outside its body.
            QImage painted(window->size(), QImage::Format_ARGB32);
            painted.fill(Qt::transparent);
            window->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
            const int y = window->height() / 2;
            EXPECT_LT(qAlpha(painted.pixel(0, y)), 20) << c.what << ", " << dialog.what;
            EXPECT_GT(qAlpha(painted.pixel(2, y)), 0) << c.what << ", " << dialog.what;
            EXPECT_LT(qAlpha(painted.pixel(2, y)), 255) << c.what << ", " << dialog.what;
        }
    }
    compositor.reset();
    windowshadows::SetAnswerForTests(-1);
    EXPECT_FALSE(platform::app::CompositingManagerRunning()) << "the selection went with its owner";
}

}  // namespace

// Xlib's macros that Qt's headers use as names end here, for the files compiled after this one.
#undef None
#undef Bool
#undef True
#undef False
