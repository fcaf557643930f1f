// The hint bubble on a real X server without a compositing manager: it is cut to its box
// and tail and shows no black where its soft edge would be.
#include "WidgetTestSupport.h"

#include "CBubbleWidget.h"
#include "WindowShadows.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(HintBubblePlainX, NoBlackAroundTheBoxWithoutACompositor)
{
    switch (widgettest::OnScreenOfSize(QSize(800, 600), "HintBubblePlainX.*")) {
    case widgettest::ScreenRun::NoDisplay:
        GTEST_SKIP() << "xvfb-run is not installed; the edges need a real X server";
    case widgettest::ScreenRun::Elsewhere:
        return;
    case widgettest::ScreenRun::Here:
        break;
    }
    ASSERT_FALSE(windowshadows::Available()) << "Xvfb runs no compositor";
    CBubbleWidget bubble;
    bubble.SetTriangleInfo(20, 12);
    bubble.SetDerection(CBubbleWidget::Left);
    bubble.SetText(QStringLiteral("Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD"));
    const QImage shown = widgettest::ShownOnScreen(&bubble, QPoint(100, 100));
    EXPECT_EQ(widgettest::NearBlackPixels(shown), 0);
    EXPECT_FALSE(bubble.mask().isEmpty());
    // The box is white inside and has its thin border; above the box the screen beneath
    // shows through the cut.
    EXPECT_EQ(shown.pixelColor(bubble.width() - 13, 40), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(bubble.width() / 2, 22), windowshadows::FlatBorderColour());
    EXPECT_FALSE(bubble.mask().contains(QPoint(bubble.width() / 2, 15)));
}

}  // namespace
