// The wait box: the width rule of its text line and its animation switch.
#include "WidgetTestSupport.h"

#include "CSearchWaitView.h"

#include <QLabel>
#include <QMovie>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(WaitBox, TextWiderThan250PixelsFixesTheLabelAndWraps)
{
    struct Case {
        int width;
        bool fixed;
    };
    for (const Case& c : {Case{249, false}, Case{250, false}, Case{251, true}}) {
        CSearchWaitView box;
        auto* label = box.findChild<QLabel*>(QStringLiteral("label_text"));
        ASSERT_NE(label, nullptr);
        const QString text = widgettest::TextOfWidth(label->font(), c.width);
        ASSERT_FALSE(text.isEmpty()) << "no text measures " << c.width << " pixels";
        box.SetText(text, QStringLiteral("Hidden title"));
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->wordWrap(), c.fixed) << c.width;
        EXPECT_EQ(label->minimumWidth(), c.fixed ? 250 : 0) << c.width;
        EXPECT_EQ(label->maximumWidth(), 250) << c.width;
        EXPECT_EQ(label->minimumHeight(), 40);
        EXPECT_EQ(label->maximumHeight(), 40);
        if (c.fixed) {
            // The rule never undoes itself.
            box.SetText(QStringLiteral("Short"), QString());
            EXPECT_TRUE(label->wordWrap());
            EXPECT_EQ(label->minimumWidth(), 250);
        }
    }
}

TEST(WaitBox, TitleIsNeverShownAndExecEndsOnlyWhenTheOwnerHides)
{
    CSearchWaitView box;
    box.SetText(QStringLiteral("Searching, please wait..."), QStringLiteral("Secret"));
    bool stayedUp = false;
    QTimer::singleShot(0, &box, [&] {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(&box, key);
        stayedUp = box.isVisible();
        EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("label_title"))->isVisible());
        box.ChangeGifStatus(false);
        box.hide();
    });
    box.ChangeGifStatus(true);
    box.exec();
    EXPECT_TRUE(stayedUp);
}

}
