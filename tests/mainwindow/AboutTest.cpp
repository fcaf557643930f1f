// The About box: what it shows, links that open in the browser and leave it open, and
// title buttons of which only the close button does anything.
#include "CAbout.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QTest>

TEST(AboutBox, ShowsTheProductAndOpensItsLinks)
{
    CAbout about;
    EXPECT_EQ(about.width(), 563);
    EXPECT_LE(about.height(), 380);
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    auto text = [&](const char* name) { return about.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("label_title"), QStringLiteral("About"));
    EXPECT_EQ(text("labelName"), QStringLiteral("Ostrel Fennick"));
    EXPECT_EQ(text("labelVersion"), QStringLiteral("Version: 4.0.0"));
    EXPECT_EQ(text("labelSupport"), QStringLiteral("Support: "));
    EXPECT_EQ(text("labelHome"), QStringLiteral("Home: "));
    EXPECT_TRUE(text("labelDesc2").contains("line-height:22px"));

    widgettest::UrlRecorder recorder({"https"});
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const struct {
        const char* label;
        const char* address;
    } links[] = {{"labelSupportLink", "https://www.ostrel.com/support/"},
                 {"labelHomeLink", "https://www.ostrel.com/fennick/"}};
    for (const auto& link : links) {
        auto* label = about.findChild<QLabel*>(link.label);
        // The visible text is the address itself, blue and not underlined at rest.
        EXPECT_TRUE(label->text().contains(QString(">%1<").arg(link.address))) << link.label;
        EXPECT_TRUE(label->text().contains("text-decoration:none")) << link.label;
        recorder.urls.clear();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, label->height() / 2));
        EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(link.address)}) << link.label;
        EXPECT_TRUE(about.isVisible());
    }

    // Minimise and zoom do nothing; Escape does not close; the close button hides it.
    about.findChild<QPushButton*>("btnMin")->click();
    about.findChild<QPushButton*>("btnZoom")->click();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isMinimized());
    about.findChild<QPushButton*>("btnClose")->click();
    EXPECT_FALSE(about.isVisible());
}

// The links start in one column, level with their captions, and the box ends soon below
// its last line instead of leaving an empty stretch.
TEST(AboutBox, LinksLineUpAndTheBoxFitsItsContent)
{
    CAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    auto child = [&](const char* name) { return about.findChild<QLabel*>(name); };
    auto at = [&](const char* name) { return child(name)->mapTo(&about, QPoint()); };
    EXPECT_EQ(at("labelSupportLink").x(), at("labelHomeLink").x());

    // The first row of ink of a label, in the box's coordinates.
    QImage image(about.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    about.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    auto firstInk = [&](const char* name) {
        const QRect rect(at(name), child(name)->size());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    return y;
        return -1;
    };
    const struct {
        const char* caption;
        const char* link;
    } rows[] = {{"labelSupport", "labelSupportLink"}, {"labelHome", "labelHomeLink"}};
    for (const auto& row : rows) {
        const int caption = firstInk(row.caption);
        ASSERT_GE(caption, 0) << row.caption;
        EXPECT_NEAR(firstInk(row.link), caption, 1) << row.link;
    }
    const QLabel* body = child("labelCom");
    const int lastLine = body->mapTo(&about, QPoint(0, body->height())).y();
    EXPECT_LE(about.height() - lastLine, 80) << "empty stretch below the last line";
}
