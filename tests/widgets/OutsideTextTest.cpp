// Texts from outside the program (volume labels, disk models, folder and file names)
// shown by the widget kit: each reads as written, in its label and in its tool tip,
// however much it looks like markup.
#include "WidgetTestSupport.h"

#include "CComDialog.h"
#include "DirViewer.h"
#include "LLStyle.h"
#include "PlainToolTip.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const char* const kOutside[] = {
    "<b>x</b><img src=\"/tmp/y.png\">",
    "<a href=\"https://example.org\">click</a>",
    "Tom & Jerry's <disk>",
    "<i>first</i>\n<u>second</u>",
    "plain name",
};

struct Shown {
    QString text;     // as the label shows it
    QString toolTip;  // as the tool tip shows it; empty where the widget has none
};

Shown OfLabel(const QLabel& label)
{
    return {widgettest::ShownText(label.text(), label.textFormat()), widgettest::ShownText(label.toolTip())};
}

TEST(OutsideText, ReadsAsWrittenInEveryWidgetThatShowsIt)
{
    struct Widget {
        const char* name;
        std::function<Shown(const QString& outside)> show;
        bool hasToolTip;
    };
    const Widget widgets[] = {
        {"elided label",
         [](const QString& outside) {
             QLabel label;
             LL::SetLabelText(&label, outside, 2000);
             return OfLabel(label);
         },
         true},
        {"notice dialog title",
         [](const QString& outside) {
             CComDialog dialog(QString(), outside, QStringLiteral("Body"));
             return OfLabel(*dialog.findChild<QLabel*>(QStringLiteral("label_title")));
         },
         false},
        {"notice dialog body",
         [](const QString& outside) {
             CComDialog dialog(QString(), QStringLiteral("Done"), outside);
             Shown shown = OfLabel(*dialog.findChild<QLabel*>(QStringLiteral("label_text")));
             shown.text = shown.text.trimmed();
             return shown;
         },
         false},
        {"tool tip helper",
         [](const QString& outside) { return Shown{outside, widgettest::ShownText(PlainToolTip(outside))}; }, true},
    };
    for (const char* text : kOutside) {
        const QString outside = QString::fromUtf8(text);
        for (const Widget& widget : widgets) {
            const Shown shown = widget.show(outside);
            // A rich-text body joins lines; the words and marks stay as written.
            QString expected = outside;
            if (QLatin1String(widget.name) == QLatin1String("notice dialog body"))
                expected.replace(QLatin1Char('\n'), QLatin1Char(' '));
            EXPECT_EQ(shown.text, expected) << widget.name << ": " << text;
            if (widget.hasToolTip) {
                EXPECT_EQ(shown.toolTip, outside) << widget.name << " tool tip: " << text;
            }
        }
    }
}

TEST(OutsideText, TheNoticeDialogsOwnMarkupStillRenders)
{
    CComDialog dialog(QString(), QStringLiteral("Error!"), QString());
    dialog.SetBodyMarkup(QStringLiteral("Gone!<span style='color:#ff7e17;'>Note:</span> back home"));
    auto* body = dialog.findChild<QLabel*>(QStringLiteral("label_text"));
    EXPECT_EQ(widgettest::ShownText(body->text(), body->textFormat()).trimmed(), "Gone!Note: back home");
}

TEST(OutsideText, FolderChooserShowsTheChosenPathAsWrittenInItsToolTip)
{
    // A home folder whose name looks like markup; the chooser starts on its desktop.
    testsupport::TempDir dir;
    const std::string home = dir.file("<b>x</b><img src=y>");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home + "/Desktop")));
    testsupport::ScopedEnv homeEnv("HOME", home.c_str());
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", (home + "/.config").c_str());
    DirViewer viewer(QStringLiteral("Choose"), QString(), SelectScanPath);
    auto* edit = viewer.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_EQ(edit->text(), QString::fromStdString(home + "/Desktop"));
    EXPECT_EQ(widgettest::ShownText(edit->toolTip()), edit->text());
}

}
