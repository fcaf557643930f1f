// The question boxes from the keyboard: Return gives the default button, Escape the
// Cancel, No or only button, each with the same code a click gives; Tab walks the answer
// buttons (never the title row's), and the focused one is drawn with a frame. No box
// carries a window title of its own.
#include "WidgetTestSupport.h"

#include "CComDialog.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"
#include "KpStyleDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The key as a user types it: to whatever has the focus in the box.
void TypeInto(QWidget* box, Qt::Key key)
{
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    QTest::keyClick(target, key);
}

QPushButton* FocusedAnswer(QWidget* box) { return qobject_cast<QPushButton*>(box->focusWidget()); }

// Runs the box modally as its owners do, typing `keys` once it is up; false when the
// keys did not end it (it is then closed from here).
bool ExecWithKeys(QDialog* box, const QList<Qt::Key>& keys)
{
    bool endedByKeys = true;
    QTimer::singleShot(0, box, [&] {
        for (Qt::Key key : keys)
            TypeInto(box, key);
        if (box->isVisible()) {
            endedByKeys = false;
            box->hide();
        }
    });
    box->exec();
    return endedByKeys;
}

TEST(AnswerKeys, ReturnGivesTheDefaultAndEscapeTheCancellingButton)
{
    using Box = KpMessageBox;
    struct Case {
        const char* kind;
        int flags;
        QList<Qt::Key> keys;
        int code;   // what GetClickedBtn says afterwards
    };
    const Case cases[] = {
        {"OK only, Return", Box::Ok, {Qt::Key_Return}, Box::Ok},
        {"OK only, Enter", Box::Ok, {Qt::Key_Enter}, Box::Ok},
        {"OK only, Escape", Box::Ok, {Qt::Key_Escape}, Box::Ok},
        {"Yes/No, Return", Box::Yes | Box::No, {Qt::Key_Return}, Box::Yes},
        {"Yes/No, Escape", Box::Yes | Box::No, {Qt::Key_Escape}, Box::No},
        {"Yes/No, Tab then Return", Box::Yes | Box::No, {Qt::Key_Tab, Qt::Key_Return}, Box::No},
        {"Yes/No, Tab then Space", Box::Yes | Box::No, {Qt::Key_Tab, Qt::Key_Space}, Box::No},
        {"OK/Cancel, Return", Box::Ok | Box::Cancel, {Qt::Key_Return}, Box::Ok},
        {"OK/Cancel, Escape", Box::Ok | Box::Cancel, {Qt::Key_Escape}, Box::Cancel},
        {"Yes/Cancel, Escape", Box::Yes | Box::Cancel, {Qt::Key_Escape}, Box::Cancel},
        {"Yes/Cancel, Tab round to Yes", Box::Yes | Box::Cancel, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, Box::Yes},
        {"Yes/No/Cancel, Escape", Box::Yes | Box::No | Box::Cancel, {Qt::Key_Escape}, Box::Cancel},
        {"Yes/No/Cancel, Backtab to Cancel", Box::Yes | Box::No | Box::Cancel, {Qt::Key_Backtab, Qt::Key_Return},
         Box::Cancel},
    };
    for (const Case& c : cases) {
        Box box(QStringLiteral("Question?"), c.flags);
        EXPECT_TRUE(ExecWithKeys(&box, c.keys)) << c.kind << ": the box stayed open";
        EXPECT_EQ(box.GetClickedBtn(), c.code) << c.kind;
    }

    // The save question that may cost the user the lost files starts on Cancel: Return
    // keeps them safe as Escape does, and Save is a Tab away.
    const struct {
        const char* kind;
        QList<Qt::Key> keys;
        int code;
    } save[] = {
        {"Return", {Qt::Key_Return}, Box::Cancel},
        {"Escape", {Qt::Key_Escape}, Box::Cancel},
        {"Tab then Return", {Qt::Key_Tab, Qt::Key_Return}, Box::Yes},
    };
    for (const auto& c : save) {
        Box box(QStringLiteral("Saving there may overwrite the files you want to recover."), Box::Yes | Box::Cancel);
        box.SetBtnText(Box::Yes, QStringLiteral("Save"));
        box.SetDefaultBtn(Box::Cancel);
        EXPECT_TRUE(ExecWithKeys(&box, c.keys)) << "save question, " << c.kind;
        EXPECT_EQ(box.GetClickedBtn(), c.code) << "save question, " << c.kind;
    }
}

TEST(AnswerKeys, TheNoticeAnswersBothKeysWithItsOk)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (bool hideOnClose : {false, true}) {
            CComDialog notice(QString(), QStringLiteral("Done"), QStringLiteral("Saved"), hideOnClose);
            EXPECT_TRUE(ExecWithKeys(&notice, {key})) << key;
            EXPECT_TRUE(notice.GetBtnClicked()) << key << " counts as the OK button";
        }
    }
}

TEST(AnswerKeys, TabWalksTheAnswerButtonsAndTheFocusedOneWearsAFrame)
{
    KpMessageBox box(QStringLiteral("Stop the scan?"), KpMessageBox::Yes | KpMessageBox::No | KpMessageBox::Cancel);
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* yes = box.findChild<QPushButton*>(QStringLiteral("pushButton_yes"));
    auto* no = box.findChild<QPushButton*>(QStringLiteral("pushButton_no"));
    auto* cancel = box.findChild<QPushButton*>(QStringLiteral("pushButton_cancel"));
    ASSERT_TRUE(yes && no && cancel);
    EXPECT_TRUE(yes->hasFocus()) << "the default button has the focus when the box opens";

    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        TypeInto(&box, Qt::Key_Tab);
        walked << (FocusedAnswer(&box) ? FocusedAnswer(&box)->objectName() : QStringLiteral("?"));
    }
    EXPECT_EQ(walked, (QStringList{"pushButton_no", "pushButton_cancel", "pushButton_yes", "pushButton_no"}))
        << "in the row's order, round again, past the title row's buttons";

    // What the eye sees: the box around the same button drawn with and without the
    // focus on it, and the frame's colour just outside the button's edge.
    const QRect around = QRect(no->mapTo(&box, QPoint(0, 0)), no->size()).adjusted(-4, -4, 4, 4);
    no->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(no->hasFocus());
    const QImage focused = box.grab(around).toImage();
    yes->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(no->hasFocus());
    const QImage plain = box.grab(around).toImage();
    EXPECT_NE(focused, plain);
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const QColor frame = KpStyleDialog::FocusFrameColour();
    const int middle = focused.height() / 2;
    // Two pixels out from the button's left edge.
    const int x = 4 - 2;
    EXPECT_LT(distance(focused.pixelColor(x, middle), frame), 60) << focused.pixelColor(x, middle).name().toStdString();
    EXPECT_GT(distance(plain.pixelColor(x, middle), frame), 200) << plain.pixelColor(x, middle).name().toStdString();
}

TEST(AnswerKeys, BoxesCarryNoTitleOfTheirOwn)
{
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> makers = {
        {"message box", [] { return new KpMessageBox(QStringLiteral("Question?"), KpMessageBox::Ok); }},
        {"notice", [] { return new CComDialog(QString(), QStringLiteral("Done"), QStringLiteral("Saved")); }},
        {"wait box", [] { return new CSearchWaitView(); }},
    };
    for (const auto& maker : makers) {
        std::unique_ptr<QDialog> box(maker.second());
        box->show();
        ASSERT_NE(box->windowHandle(), nullptr) << maker.first;
        EXPECT_EQ(box->windowTitle(), QString()) << maker.first;
        EXPECT_EQ(box->windowHandle()->title(), QString()) << maker.first;
    }
}

// The forms name no window titles: uic would make a form's placeholder (its class name,
// "Form", "Dialog") the title that the window list shows.
TEST(AnswerKeys, NoFormNamesAWindowTitle)
{
    const QDir forms(QStringLiteral(FENNICK_SOURCE_DIR "/app/forms"));
    const QStringList names = forms.entryList({QStringLiteral("*.ui")}, QDir::Files);
    ASSERT_GT(names.size(), 10);
    for (const QString& name : names) {
        QFile file(forms.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
                EXPECT_NE(xml.attributes().value(QLatin1String("name")), QLatin1String("windowTitle"))
                    << name.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString();
    }
}

}  // namespace
