// The frameless window bases: the shadow's geometry and pixels, the keys a dialog
// swallows, the free drag of dialogs and the bounded drag of title bars.
#include "WidgetTestSupport.h"

#include "CComDialog.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"
#include "KpStyleDialog.h"
#include "KpStyleShadow.h"
#include "KpStyleTitleChamfering.h"
#include "KpStyleWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(Shadow, BodyAndRingsOfA100x60Window)
{
    const QSize size(100, 60);
    EXPECT_EQ(KpStyleShadow::BodyRect(size), QRect(4, 4, 92, 52));
    const auto rings = KpStyleShadow::Rings(size);
    const QRect rects[] = {QRect(4, 4, 92, 52), QRect(3, 3, 94, 54), QRect(2, 2, 96, 56), QRect(1, 1, 98, 58)};
    const int alphas[] = {100, 50, 29, 13};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rings[i].rect, rects[i]) << "ring " << i;
        EXPECT_EQ(rings[i].alpha, alphas[i]) << "ring " << i;
    }
}

TEST(Shadow, RenderedDialogIsOpaqueInsideAndFadesOutward)
{
    KpStyleDialog dialog;
    dialog.resize(100, 60);
    QImage image(dialog.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    dialog.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    EXPECT_EQ(image.pixel(50, 30), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(10, 30)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the rounded corner nothing is painted";
    // Along the middle row and the middle column, from the body towards the edge, the
    // alpha falls and never rises again, and the edge itself is nearly clear.
    for (int y : {30}) {
        int previous = 255;
        for (int x = 5; x >= 0; --x) {
            const int alpha = qAlpha(image.pixel(x, y));
            EXPECT_LE(alpha, previous) << "x " << x;
            previous = alpha;
        }
        EXPECT_LT(qAlpha(image.pixel(0, y)), 20);
        EXPECT_GT(qAlpha(image.pixel(2, y)), 0) << "the shadow reaches past the body";
    }
    int previous = 255;
    for (int y = 5; y >= 0; --y) {
        const int alpha = qAlpha(image.pixel(50, y));
        EXPECT_LE(alpha, previous) << "y " << y;
        previous = alpha;
    }
    // The shadow is dark, not white: it is drawn in near-black.
    EXPECT_LT(qRed(image.pixel(2, 30)), qAlpha(image.pixel(2, 30)));
}

// Escape, Return and Enter end a dialog of the kit only where it has buttons to answer
// with; the base and the wait box end only through their owners.
TEST(Dialogs, EscapeReturnAndEnterEndOnlyDialogsWithAnswers)
{
    struct Maker {
        const char* name;
        std::function<QDialog*()> make;
        bool answers;
    };
    const std::vector<Maker> makers = {
        {"KpStyleDialog", [] { return new KpStyleDialog(); }, false},
        {"CSearchWaitView", [] { return new CSearchWaitView(); }, false},
        {"KpMessageBox without buttons", [] { return new KpMessageBox(QStringLiteral("Working"), 0); }, false},
        {"KpMessageBox", [] { return new KpMessageBox(QStringLiteral("Question?"), 15); }, true},
        {"CComDialog", [] { return new CComDialog(QString(), QStringLiteral("Title"), QStringLiteral("Body")); }, true},
    };
    for (const Maker& maker : makers) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            std::unique_ptr<QDialog> dialog(maker.make());
            dialog->show();
            QTest::keyClick(dialog.get(), key);
            EXPECT_EQ(dialog->isVisible(), !maker.answers) << maker.name << " " << key;
        }
    }
}

TEST(Dialogs, FreeDragStartsBeyondTheStartDistanceAndOnlyWithTheLeftButton)
{
    QApplication::setStartDragDistance(10);
    KpStyleDialog dialog;
    dialog.resize(200, 100);
    dialog.move(300, 300);
    dialog.show();

    // A right press starts nothing: moves with it held leave the dialog alone.
    SendMouse(&dialog, QEvent::MouseButtonPress, {20, 20}, {320, 320}, Qt::RightButton, Qt::RightButton);
    SendMouse(&dialog, QEvent::MouseMove, {100, 100}, {500, 500}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dialog.pos(), QPoint(300, 300));
    SendMouse(&dialog, QEvent::MouseButtonRelease, {100, 100}, {500, 500}, Qt::RightButton, Qt::NoButton);

    SendMouse(&dialog, QEvent::MouseButtonPress, {20, 20}, {320, 320}, Qt::LeftButton, Qt::LeftButton);
    // New position (4, 5): |4| + |5| is within the start distance.
    SendMouse(&dialog, QEvent::MouseMove, {0, 0}, {24, 25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), QPoint(300, 300));
    SendMouse(&dialog, QEvent::MouseMove, {0, 0}, {26, 25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), QPoint(6, 5));
    // No screen limits for a dialog.
    SendMouse(&dialog, QEvent::MouseMove, {0, 0}, {-980, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), QPoint(-1000, 0));
    SendMouse(&dialog, QEvent::MouseButtonRelease, {0, 0}, {-980, 20}, Qt::LeftButton, Qt::NoButton);
    SendMouse(&dialog, QEvent::MouseMove, {0, 0}, {500, 500}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), QPoint(-1000, 0)) << "a release ends the drag";
}

TEST(TitleBars, DragBoundsFollowTheScreenSize)
{
    struct Case {
        QPoint position;
        bool accepted;
    };
    const Case cases[] = {{{-799, 23}, true},  {{1240, 777}, true}, {{-799, 777}, true}, {{1240, 23}, true},
                          {{-800, 100}, false}, {{1241, 100}, false}, {{100, 22}, false}, {{100, 778}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(KpStyleWidget::IsInDragBounds(c.position, 1440, 877), c.accepted)
            << c.position.x() << "," << c.position.y();
}

// Drags a target through a title bar of either kind on the real screen's size and
// returns where the target ended after each position asked for.
template <typename Bar>
void CheckBoundedDrag(const char* kind, bool needsFocus)
{
    QWidget target(nullptr, Qt::FramelessWindowHint);
    target.resize(400, 300);
    target.move(100, 100);
    auto* bar = new Bar(&target);
    bar->setGeometry(0, 0, 400, 30);
    bar->setEnabledMouseDrag(&target, QPoint(5, 5), true);
    target.show();
    target.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&target)) << kind;

    const QPoint grab(10, 8);
    auto moveTo = [&](QPoint position) {
        SendMouse(bar, QEvent::MouseMove, grab, position + QPoint(5, 5) + grab, Qt::NoButton, Qt::LeftButton);
    };
    SendMouse(bar, QEvent::MouseButtonPress, grab, target.pos() + grab, Qt::LeftButton, Qt::LeftButton);
    QPoint expected = target.pos();
    const std::pair<QPoint, bool> steps[] = {
        {{-799, 23}, true},  {{-800, 100}, false}, {{1240, 777}, true}, {{1241, 100}, false},
        {{300, 22}, false},  {{-799, 777}, true},  {{300, 778}, false}, {{1240, 23}, true},
    };
    for (const auto& step : steps) {
        moveTo(step.first);
        if (step.second)
            expected = step.first;
        EXPECT_EQ(target.pos(), expected) << kind << " asked for " << step.first.x() << "," << step.first.y();
    }

    // Only the plain title bar insists that its target keeps the keyboard focus.
    target.clearFocus();
    moveTo({200, 200});
    EXPECT_EQ(target.pos(), needsFocus ? expected : QPoint(200, 200)) << kind;
    SendMouse(bar, QEvent::MouseButtonRelease, grab, QPoint(), Qt::LeftButton, Qt::NoButton);

    // With the drag switched off a press starts nothing.
    bar->setEnabledMouseDrag(&target, QPoint(5, 5), false);
    const QPoint before = target.pos();
    target.setFocus();
    SendMouse(bar, QEvent::MouseButtonPress, grab, target.pos() + grab, Qt::LeftButton, Qt::LeftButton);
    moveTo({300, 300});
    EXPECT_EQ(target.pos(), before) << kind;
}

TEST(ScreenGeometry, BoundedDragOnA1440x877Screen)
{
    switch (widgettest::OnScreenOfSize(QSize(1440, 877), "ScreenGeometry.*")) {
    case widgettest::ScreenRun::NoDisplay:
        GTEST_SKIP() << "xvfb-run is not installed; the bounded drag needs a 1440x877 screen";
    case widgettest::ScreenRun::Elsewhere:
        return;
    case widgettest::ScreenRun::Here:
        break;
    }
    ASSERT_EQ(KpStyleWidget::AvailableScreenSize(), QSize(1440, 877));
    CheckBoundedDrag<KpStyleWidget>("KpStyleWidget", true);
    CheckBoundedDrag<KpStyleTitleChamfering>("KpStyleTitleChamfering", false);
}

}
