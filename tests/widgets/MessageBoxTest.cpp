// The message box: which buttons the code bits show and in what order, the code each
// way of closing gives, and what it does with links and outside texts.
#include "WidgetTestSupport.h"

#include "KpMessageBox.h"
#include "KpStyleButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds KpMessageBox objects, finds their parts by object name and checks what a user would see
// or get back: visible buttons, positions, texts, result codes and opened links. Input goes in as
// real clicks and key presses, or as link signals emitted on the message label. GetClickedBtn is
// read after the box has closed, so the box must outlive its own closing. A name that matches no
// child gives a null button, which the first test asserts against before using it.
QPushButton* Button(KpMessageBox& box, const char* name)
{
    return box.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(MessageBox, CodeBitsShowTheirButtonsInFormOrder)
{
    struct Case {
        int flags;
        QStringList shown;  // left to right
    };
    // The bits are 1 Yes, 2 No, 4 OK and 8 Cancel, so 15 shows all four. Bits outside these are
    // ignored: 16 alone shows nothing, and 16 | 4 | 64 shows just OK.
    const Case cases[] = {
        {0, {}},
        {1, {"pushButton_yes"}},
        {4, {"pushButton_ok"}},
        {8, {"pushButton_cancel"}},
        {9, {"pushButton_cancel", "pushButton_yes"}},
        {15, {"pushButton_cancel", "pushButton_yes", "pushButton_no", "pushButton_ok"}},
        {16, {}},
        {16 | 4 | 64, {"pushButton_ok"}},
    };
    for (const Case& c : cases) {
        KpMessageBox box(QStringLiteral("Question?"), c.flags);
        // A child of a hidden window reports itself invisible, so the box must be shown before
        // isVisible can tell which buttons the flags chose.
        box.show();
        QStringList shown;
        int lastX = -1;
        // This is the expected order on screen, which is not the order of the bits. Each visible
        // button must lie to the right of the one before it; starting lastX at -1 lets the first
        // one sit at x 0.
        for (const char* name : {"pushButton_cancel", "pushButton_yes", "pushButton_no", "pushButton_ok"}) {
            QPushButton* button = Button(box, name);
            ASSERT_NE(button, nullptr) << name;
            if (!button->isVisible())
                continue;
            shown << QString::fromLatin1(name);
            const int x = button->mapTo(&box, QPoint()).x();
            EXPECT_GT(x, lastX) << "flags " << c.flags << ": " << name;
            // Four buttons and their gaps need 496 pixels, more than the 490-pixel box
            // holds: the layout then narrows the gaps, and only the order is certain.
            if (lastX >= 0 && c.shown.size() < 4) {
                // Measured from left edge to left edge: a 100-pixel button plus the 32-pixel gap.
                // With flags 9, Yes starts 132 pixels to the right of Cancel.
                EXPECT_EQ(x - lastX, 100 + 32) << "flags " << c.flags << ": 32 pixels apart";
            }
            lastX = x;
        }
        EXPECT_EQ(shown, c.shown) << "flags " << c.flags;
        // Flags 0 and 16 show no buttons, and first() and last() must not be called on an empty
        // list.
        if (c.shown.size() >= 1) {
            // The row stays centred in the box.
            const QPushButton* first = Button(box, c.shown.first().toLatin1().constData());
            const QPushButton* last = Button(box, c.shown.last().toLatin1().constData());
            const int left = first->mapTo(&box, QPoint()).x();
            const int right = last->mapTo(&box, QPoint(last->width(), 0)).x();
            // Compares the midpoint between the row's outer edges with the middle of the box,
            // allowing 8 pixels of difference.
            EXPECT_LE(std::abs((left + right) / 2 - box.width() / 2), 8) << "flags " << c.flags;
        }
    }
}

TEST(MessageBox, EachWayOfClosingGivesItsCode)
{
    // Each button reports its own flag bit, while the title-row close reports 0, a value no button
    // uses.
    const std::pair<const char*, int> cases[] = {
        {"pushButton_yes", 1}, {"pushButton_no", 2}, {"pushButton_ok", 4}, {"pushButton_cancel", 8}, {"btnClose", 0}};
    for (const auto& c : cases) {
        // A new box for each case, so no code can carry over from the click before.
        KpMessageBox box(QStringLiteral("Question?"), 15);
        box.show();
        QTest::mouseClick(Button(box, c.first), Qt::LeftButton);
        EXPECT_EQ(box.GetClickedBtn(), c.second) << c.first;
        EXPECT_FALSE(box.isVisible()) << c.first;
    }
    // The small title-row buttons beside the close button do nothing.
    KpMessageBox box(QStringLiteral("Question?"), 9);
    box.show();
    QTest::mouseClick(Button(box, "btnMin"), Qt::LeftButton);
    QTest::mouseClick(Button(box, "btnZoom"), Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());
}

TEST(MessageBox, KeptBoxUnderExecReportsItsLatestClosing)
{
    KpMessageBox box(QStringLiteral("Stop the scan?"), 9);
    // Escape is Cancel's key.
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
    // exec blocks until the box closes, so the key press is queued first; the zero timer fires
    // once exec runs its event loop. Queued after this call, it would never be reached.
    box.exec();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.GetClickedBtn(), 8);

    QTimer::singleShot(0, &box, [&] { QTest::mouseClick(Button(box, "btnClose"), Qt::LeftButton); });
    box.exec();
    // The box still held 8 from the first round, so 0 here proves that closing by the title row
    // writes a result of its own.
    EXPECT_EQ(box.GetClickedBtn(), 0) << "the title-row close overwrites the earlier Cancel";
}

TEST(MessageBox, ButtonTextsChangeOnlyForTheFourCodes)
{
    KpMessageBox box(QStringLiteral("Notice"), 4);
    const QString ok = Button(box, "pushButton_ok")->text();
    // 3 is Yes and No combined (1 | 2), not a code of its own, and 16 lies above the four. Neither
    // call may change a button.
    box.SetBtnText(KpMessageBox::KpMessageBox_Style(3), QStringLiteral("Three"));
    box.SetBtnText(KpMessageBox::KpMessageBox_Style(16), QStringLiteral("Sixteen"));
    // The box was made with OK alone, yet Yes takes its new text. Setting a text must not make the
    // button visible.
    box.SetBtnText(KpMessageBox::Yes, QStringLiteral("Exit"));
    box.show();
    EXPECT_EQ(Button(box, "pushButton_ok")->text(), ok);
    EXPECT_EQ(Button(box, "pushButton_yes")->text(), QStringLiteral("Exit"));
    EXPECT_FALSE(Button(box, "pushButton_yes")->isVisible());
    for (const char* name : {"pushButton_no", "pushButton_cancel"})
        EXPECT_NE(Button(box, name)->text(), QStringLiteral("Three")) << name;
}

TEST(MessageBox, OnlyWebLinksInTheMessageAreOpened)
{
    // The recorder also covers schemes the box must refuse, so a wrongly opened file or mail link
    // would show up in the count.
    widgettest::UrlRecorder recorder({"http", "https", "file", "mailto", "ftp", "smb"});
    KpMessageBox box(QStringLiteral("See <a href=\"https://example.org/help\">help</a>"), 4);
    auto* label = box.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    // With this switched on, QLabel would open links by itself and not emit linkActivated, so the
    // box could not filter them.
    EXPECT_FALSE(label->openExternalLinks());
    for (const char* link : {"https://example.org/help", "HTTP://example.org/a", "file:///etc/passwd",
                             "/etc/passwd", "mailto:a@example.org", "ftp://example.org/", "smb://host/share",
                             "javascript:alert(1)"})
        emit label->linkActivated(QString::fromLatin1(link));
    // Of the eight links just the first two are web links. Stopping here on a wrong count keeps
    // the indexing below within the list.
    ASSERT_EQ(recorder.urls.size(), 2);
    EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("https://example.org/help")));
    // The link was written with HTTP in capitals; QUrl lowercases the scheme, so it must pass the
    // filter regardless of case.
    EXPECT_EQ(recorder.urls[1].scheme(), QStringLiteral("http"));
}

TEST(MessageBox, OutsideTextsAreComposedAsPlainText)
{
    const QString name = QStringLiteral("<a href='file:///'>disk</a> & <b>more</b>");
    // Escaping applies to the inserted values and not to the pattern: the pattern's <br> stays a
    // line break, while the < in "/a<b" becomes &lt;.
    const QString message =
        KpMessageBox::ComposeText(QStringLiteral("The disk %1 is encrypted.<br>Folder: %2"), {name, "/a<b"});
    EXPECT_EQ(message, QStringLiteral("The disk &lt;a href='file:///'&gt;disk&lt;/a&gt; &amp; "
                                      "&lt;b&gt;more&lt;/b&gt; is encrypted.<br>Folder: /a&lt;b"));
    KpMessageBox box(message, 4);
    auto* label = box.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().contains(QStringLiteral("<a ")));
    EXPECT_TRUE(label->text().contains(QStringLiteral("line-height:25px")));
    box.SetTitle(QStringLiteral("Fresh"));
    EXPECT_EQ(label->text(), QStringLiteral("Fresh")) << "without the constructor's frame";
}

}
