// The styled controls and style helpers: the image button's states and click, the
// clickable label, the paced progress bar, the link label and the style sheets.
#include "WidgetTestSupport.h"

#include "CClickableLabel.h"
#include "KitUtils.h"
#include "KpScanProgressBar.h"
#include "KpStyleButton.h"
#include "KpStyleControls.h"
#include "LLStyle.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QRgb Centre(QWidget& widget)
{
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}

void Send(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

TEST(ImageButton, PaintsEachStateImageInTurnAndClicksOnceOnARelease)
{
    testsupport::TempDir dir;
    const QString normal = widgettest::SolidImage(dir, "normal.png", Qt::red);
    const QString hover = widgettest::SolidImage(dir, "hover.png", Qt::green);
    const QString pressed = widgettest::SolidImage(dir, "pressed.png", Qt::blue);
    const QString disabled = widgettest::SolidImage(dir, "disabled.png", Qt::gray);

    KpStyleButton button;
    button.resize(40, 20);
    button.setImages(normal, hover, pressed, disabled);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    EXPECT_EQ(Centre(button), QColor(Qt::red).rgb());
    Send(&button, QEvent::Enter);
    EXPECT_EQ(Centre(button), QColor(Qt::green).rgb());
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Centre(button), QColor(Qt::blue).rgb());
    EXPECT_FALSE(button.isDown()) << "the button never goes down by the mouse";
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Centre(button), QColor(Qt::green).rgb());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toBool(), false);
    Send(&button, QEvent::Leave);
    EXPECT_EQ(Centre(button), QColor(Qt::red).rgb());
    button.setEnabled(false);
    EXPECT_EQ(Centre(button), QColor(Qt::gray).rgb());

    // Without a disabled image a disabled button keeps its state's image; setIcons keeps
    // the disabled image given before.
    KpStyleButton plainDisabled;
    plainDisabled.resize(40, 20);
    plainDisabled.setImages(normal, hover, pressed, QString());
    plainDisabled.setEnabled(false);
    EXPECT_EQ(Centre(plainDisabled), QColor(Qt::red).rgb());
    button.setIcons(hover, hover, hover);
    EXPECT_EQ(Centre(button), QColor(Qt::gray).rgb());
    button.setEnabled(true);
    EXPECT_EQ(Centre(button), QColor(Qt::green).rgb());
}

TEST(ImageButton, OnlyALeftReleaseInsideClicksWithOrWithoutImages)
{
    for (bool withImages : {false, true}) {
        testsupport::TempDir dir;
        KpStyleButton button;
        button.resize(40, 20);
        if (withImages) {
            const QString image = widgettest::SolidImage(dir, "n.png", Qt::red);
            button.setImages(image, image, image, QString());
        }
        QSignalSpy clicks(&button, &QPushButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
        QTest::mouseRelease(&button, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(clicks.count(), 0) << withImages;
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(39, 19));
        EXPECT_EQ(clicks.count(), 1) << withImages;
    }
}

TEST(ClickableLabel, ClicksOnlyWhereThePressWasWithAnyButton)
{
    CClickableLabel label;
    label.resize(50, 20);
    QSignalSpy clicks(&label, &CClickableLabel::SignalLabelClicked);
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(11, 5));
    EXPECT_EQ(clicks.count(), 0);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(&label, button, Qt::NoModifier, QPoint(10, 5));
        QTest::mouseRelease(&label, button, Qt::NoModifier, QPoint(10, 5));
    }
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ProgressBar, PacedValueSlowsDownAndNeverPasses99)
{
    KpScanProgressBar bar;
    auto* progress = bar.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    auto* label = bar.findChild<QLabel*>(QStringLiteral("label"));
    auto* timer = bar.findChild<QTimer*>();
    ASSERT_TRUE(progress && label && timer);

    bar.SetTotalTime(0);
    EXPECT_EQ(timer->interval(), 100);
    bar.SetTotalTime(90);
    const int base = 1000;
    EXPECT_EQ(timer->interval(), base);
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("1%"));

    for (int step = 0; step < 300; ++step) {
        bar.UpdateProgressBar();
        const int shown = progress->value();
        ASSERT_LE(shown, 99);
        const int factor = shown >= 95 ? 32 : shown >= 85 ? 16 : shown >= 75 ? 8 : shown >= 50 ? 4 : 1;
        ASSERT_EQ(timer->interval(), factor * base) << "at " << shown;
        ASSERT_EQ(label->text(), QString::number(shown) + "%");
    }
    EXPECT_EQ(progress->value(), 99);
    EXPECT_TRUE(timer->isActive()) << "it waits at 99 until stopped";
    bar.StopTimer();
    EXPECT_FALSE(timer->isActive());

    bar.SetValue(100L);
    bar.SetValue(-1L);
    EXPECT_EQ(progress->value(), 99);
    bar.SetValue(42L);
    EXPECT_EQ(progress->value(), 42);
}

TEST(LinkLabel, UnderlineFollowsTheMouse)
{
    KpStyleLink link;
    link.setText(QStringLiteral("<a style='text-decoration:none'>a</a><span style='text-decoration:none'>b</span>"));
    Send(&link, QEvent::Enter);
    EXPECT_EQ(link.text(),
              QStringLiteral("<a style='text-decoration:underline'>a</a><span style='text-decoration:underline'>b</span>"));
    Send(&link, QEvent::Leave);
    EXPECT_EQ(link.text().count(QStringLiteral("none")), 2);
}

TEST(StyleSheets, PushButtonRulesJoinFolderAndImageAndKeepEmptyFragments)
{
    const QString sheet = LL::PushButtonStyleSheet("n.png", "h.png", "p.png", "d.png", QString(), "color:red",
                                                   "color:blue", "color:gray", ":/res/button/");
    EXPECT_EQ(sheet, QStringLiteral("QPushButton::hover{ color:red; border:0px 0px 0px 0px; background-image: url(:/res/button/h.png);}"
                                    "QPushButton::pressed{ color:blue; border:0px 0px 0px 0px; background-image: url(:/res/button/p.png);}"
                                    "QPushButton::!enabled{ color:gray; border:0px 0px 0px 0px; background-image: url(:/res/button/d.png);}"
                                    "QPushButton{ ; border:0px 0px 0px 0px; background-image: url(:/res/button/n.png);}"));
    QPushButton button;
    LL::SetPushButtonStyle(&button, "n.png", "h.png", "p.png", "d.png", "", "", "", "", ":/res/button");
    EXPECT_TRUE(button.styleSheet().endsWith("url(:/res/buttonn.png);}")) << "the folder is joined as given";

    QWidget frame;
    LL::SetWidgetFrame(&frame, "e5e5e5", 1);
    EXPECT_EQ(frame.styleSheet(), QStringLiteral("border:1px solid #e5e5e5;"));
}

TEST(StyleSheets, LabelTextElidesInTheDefaultFontAndAlwaysSetsTheToolTip)
{
    QLabel label;
    const QString text = QStringLiteral("A fairly long sentence that needs more room than it gets");
    const QFontMetrics metrics{QFont()};
    LL::SetLabelText(&label, text, 60);
    EXPECT_EQ(label.text(), metrics.elidedText(text, Qt::ElideRight, 60));
    EXPECT_NE(label.text(), text);
    EXPECT_EQ(label.toolTip(), text);
    LL::SetLabelText(&label, QStringLiteral("Short"), 500);
    EXPECT_EQ(label.text(), QStringLiteral("Short"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Short"));
}

TEST(SignalLocker, UnblocksAtItsEndWhateverTheStateBefore)
{
    QObject object;
    object.blockSignals(true);
    {
        Utils::QtSignalLocker locker(&object);
        EXPECT_TRUE(object.signalsBlocked());
    }
    EXPECT_FALSE(object.signalsBlocked());
}

TEST(ScrollArea, ReportsTheAccumulatedDistanceTheContentsMoved)
{
    KpStyleScrollArea area;
    auto* inner = new QWidget;
    inner->setFixedSize(80, 1000);
    area.setWidget(inner);
    area.resize(100, 100);
    area.show();
    QSignalSpy points(&area, &KpStyleScrollArea::signalScrollPoint);
    area.verticalScrollBar()->setValue(30);
    area.verticalScrollBar()->setValue(20);
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points.at(0), (QList<QVariant>{0, -30}));
    EXPECT_EQ(points.at(1), (QList<QVariant>{0, -20}));
}

TEST(StyleSheets, MissingStyleFileStillSwitchesToFusion)
{
    const QString before = QApplication::style()->objectName();
    const QString sheet = qApp->styleSheet();
    StyleHelper::loadStyleSheet(QStringLiteral("/nonexistent/fennick.qss"));
    EXPECT_EQ(QApplication::style()->objectName().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(qApp->styleSheet(), sheet);
    QApplication::setStyle(before);
}

}
