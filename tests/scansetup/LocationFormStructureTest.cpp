// The location page's form as the page class finds it right after setupUi: object names
// and classes, who holds whom, fixed sizes, spacings, margins, spacers and first texts;
// and the hint bubble's own make-up (window kind, shadow, text label and its room).
#include "CBubbleWidget.h"
#include "ui_CSelectLocationView.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFree = QWIDGETSIZE_MAX;

struct FormPage {
    QWidget page;
    Ui_CSelectLocationView ui;
    FormPage() { ui.setupUi(&page); }
};

// One widget: its class, the widget it is a child of, and its minimum and maximum size.
struct WidgetRow {
    const char* name;
    const char* cls;
    const char* parent;
    QSize min;
    QSize max;
};

const QSize kNone(0, 0);
const QSize kUnbounded(kFree, kFree);
QSize Fixed(int w, int h) { return QSize(w, h); }

std::vector<WidgetRow> Widgets()
{
    std::vector<WidgetRow> rows = {
        {"label_title", "QLabel", "CSelectLocationView", QSize(0, 25), QSize(kFree, 25)},
        {"scrollArea", "QScrollArea", "CSelectLocationView", QSize(950, 500), kUnbounded},
        {"label_feedback", "QLabel", "CSelectLocationView", kNone, kUnbounded},
        {"pushButton_next", "QPushButton", "CSelectLocationView", Fixed(110, 34), Fixed(110, 34)},
        {"widget_showCommonLoaction", "QWidget", "widget_CommonLocation", QSize(0, 40), QSize(kFree, 40)},
        {"widget_CrashComputer", "QWidget", "scrollAreaWidgetContents", kNone, kUnbounded},
        {"widget_showVirtualDisk", "QWidget", "widget_VirtualDisk", kNone, kUnbounded},
        {"label_Tips", "QLabel", "widget_VirtualDisk", Fixed(16, 16), Fixed(16, 16)},
        {"pushButton_refresh", "KpStyleButton", "widget_ExternalDevice", Fixed(20, 20), Fixed(20, 20)},
        // The three route rows.
        {"radioButton_CrashComputer", "QRadioButton", "widget_CrashComputer_2", Fixed(14, 14), Fixed(14, 14)},
        {"label_CrashComputerImage", "CClickableLabel", "widget_CrashComputer_2", Fixed(24, 24), Fixed(24, 24)},
        {"label_CrashComputerName", "CClickableLabel", "widget_CrashComputer_2", kNone, kUnbounded},
        {"widget_VirtualFile", "QWidget", "widget_showVirtualDisk", kNone, kUnbounded},
        {"radioButton_VirtualDisk", "QRadioButton", "widget_VirtualFile", Fixed(14, 14), Fixed(14, 14)},
        {"label_VirtualDiskImg", "QLabel", "widget_VirtualFile", Fixed(24, 24), Fixed(24, 24)},
        {"lineEdit_VirtualDisk", "QLineEdit", "widget_VirtualFile", Fixed(300, 30), Fixed(300, 30)},
        {"VirtualDisk_Browse", "QPushButton", "widget_VirtualFile", Fixed(100, 32), Fixed(100, 32)},
        {"radioButton_Dir", "QRadioButton", "widget_showSpecifyLocation", Fixed(14, 14), Fixed(14, 14)},
        {"label_imageLocation", "QLabel", "widget_showSpecifyLocation", Fixed(24, 24), Fixed(24, 24)},
        {"lineEdit", "QLineEdit", "widget_showSpecifyLocation", Fixed(300, 30), Fixed(300, 30)},
        {"pushButton_Browse", "QPushButton", "widget_showSpecifyLocation", Fixed(100, 32), Fixed(100, 32)},
    };
    // The seven sections share one template: header button, icon, title, line, body.
    const char* sections[][6] = {
        {"widget_CommonLocation", "pushButton_CommonLocation", "label_imageCommonLocation",
         "label_CommonLocationTitle", "Common_line", "widget_showCommonLoaction"},
        {"widget_HardDisk", "pushButton_HardDisk", "label_imageHardDisk", "label_HardDiskTitle", "HardDisk_line",
         "widget_showHardDisk"},
        {"widget_ExternalDevice", "pushButton_ExternalDevice", "label_imageExternalDevice",
         "label_ExternalDeviceTitle", "External_line", "widget_showExternalDevice"},
        {"widget_FixedDisk", "pushButton_FixedDisk", "label_imageFixedDisk", "label_FixedDiskTitle",
         "FixedDisk_line", "widget_showFixedDisk"},
        {"widget_CrashComputer", "pushButton_CrashComputer", "label_imageCrashComputer", "label_CrashComputer",
         "CrashComputer_line", "widget_CrashComputer_2"},
        {"widget_VirtualDisk", "pushButton_VirtualDisk", "label_imageVirtualDisk", "label_VirtualDiskTitle",
         "VirtualDisk_line", "widget_showVirtualDisk"},
        {"widget_SpecifyLocation", "pushButton_SpecifyLocation", "label_imageSpecifyLocation",
         "label_SpecifyLocationTitle", "Specify_line", "widget_showSpecifyLocation"},
    };
    for (const auto& s : sections) {
        if (QLatin1String(s[0]) != QLatin1String("widget_CrashComputer"))
            rows.push_back({s[0], "QWidget", "scrollAreaWidgetContents", kNone, kUnbounded});
        rows.push_back({s[1], "QPushButton", s[0], Fixed(20, 20), Fixed(20, 20)});
        rows.push_back({s[2], "QLabel", s[0], Fixed(20, 20), Fixed(20, 20)});
        rows.push_back({s[3], "QLabel", s[0], kNone, kUnbounded});
        const bool common = QLatin1String(s[4]) == QLatin1String("Common_line");
        rows.push_back({s[4], "QFrame", s[0], QSize(0, common ? 1 : 0), kUnbounded});
        if (!common && QLatin1String(s[0]) != QLatin1String("widget_VirtualDisk"))
            rows.push_back({s[5], "QWidget", s[0], kNone, kUnbounded});
    }
    return rows;
}

TEST(LocationForm, WidgetsTheirClassesParentsAndSizes)
{
    FormPage form;
    const std::vector<WidgetRow> rows = Widgets();
    // Every named widget of the form but the scroll content (Qt's own parts start "qt_").
    int named = 0;
    for (QWidget* widget : form.page.findChildren<QWidget*>())
        named += !widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_") ? 1 : 0;
    EXPECT_EQ(rows.size() + 1, size_t(named));
    for (const WidgetRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* widget = form.page.findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.cls);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(row.parent));
        EXPECT_EQ(widget->minimumSize(), row.min);
        EXPECT_EQ(widget->maximumSize(), row.max);
        // The form hides, disables and styles nothing.
        EXPECT_TRUE(widget->isVisibleTo(&form.page));
        EXPECT_TRUE(widget->isEnabled());
        EXPECT_EQ(widget->styleSheet(), QString());
    }
    EXPECT_EQ(form.page.objectName(), "CSelectLocationView");
    EXPECT_EQ(form.page.size(), QSize(1093, 818));
    EXPECT_EQ(form.page.minimumSize(), kNone);
    EXPECT_EQ(form.page.maximumSize(), kUnbounded);

    // The scroll content is the scroll area's widget, sized by it (the scroll area sets
    // its geometry when it takes it, so the form's first geometry is not seen).
    QScrollArea* scroll = form.ui.scrollArea;
    EXPECT_EQ(scroll->widget(), form.ui.scrollAreaWidgetContents);
    EXPECT_TRUE(scroll->widgetResizable());
    EXPECT_EQ(scroll->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(scroll->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    // The title's font and alignment are the only look the form sets.
    EXPECT_EQ(form.ui.label_title->font().family(), "Segoe UI");
    EXPECT_EQ(form.ui.label_title->font().pointSize(), 18);
    EXPECT_EQ(form.ui.label_title->alignment(), Qt::AlignCenter);

    for (QFrame* line : form.page.findChildren<QFrame*>(QRegularExpression("_line$"))) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_EQ(line->frameShape(), QFrame::HLine);
        EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(line->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(line->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
    // Each radio button is alone in its parent, so Qt never ties two of them together.
    for (QRadioButton* radio : form.page.findChildren<QRadioButton*>())
        EXPECT_EQ(radio->parentWidget()->findChildren<QRadioButton*>().size(), 1) << radio->objectName().toStdString();
}

// One layout: where it is set or placed, spacing, margins as written (-1: the default),
// and its items in order: "name" for a widget or layout, "spacer WxH H-policy V-policy".
struct LayoutRow {
    const char* name;
    const char* cls;
    int spacing;
    QMargins margins;
    std::vector<const char*> items;
};

const QMargins kZero(0, 0, 0, 0);
const QMargins kDefault(-1, -1, -1, -1);

std::vector<LayoutRow> Layouts()
{
    const char* hSpacer = "spacer 40x20 Expanding Minimum";
    const char* indent = "spacer 28x20 Fixed Minimum";
    return {
        {"verticalLayout_9", "QVBoxLayout", 0, QMargins(30, 26, 30, 20),
         {"label_title", "spacer 20x20 Minimum Maximum", "scrollArea", "horizontalLayout_6"}},
        {"verticalLayout_5", "QVBoxLayout", 14, QMargins(20, 14, 0, 0),
         {"widget_CommonLocation", "widget_HardDisk", "widget_ExternalDevice", "widget_FixedDisk",
          "widget_CrashComputer", "widget_VirtualDisk", "widget_SpecifyLocation", "spacer 20x40 Minimum Expanding"}},
        {"horizontalLayout_6", "QHBoxLayout", 6, QMargins(0, 22, -1, -1), {"label_feedback", hSpacer, "pushButton_next"}},
        // Section 1: common locations.
        {"horizontalLayout_7", "QHBoxLayout", 0, kZero, {"verticalLayout"}},
        {"verticalLayout", "QVBoxLayout", 14, QMargins(-1, 0, -1, -1),
         {"horizontalLayout", "Common_line", "widget_showCommonLoaction"}},
        {"horizontalLayout", "QHBoxLayout", 6, QMargins(-1, -1, -1, 0),
         {"pushButton_CommonLocation", "label_imageCommonLocation", "label_CommonLocationTitle", hSpacer}},
        {"horizontalLayout_8", "QHBoxLayout", 0, kZero, {"gridLayout_CommonLocation"}},
        {"gridLayout_CommonLocation", "QGridLayout", 0, QMargins(-1, 0, -1, 0), {}},
        // Section 2: hard disks.
        {"horizontalLayout_10", "QHBoxLayout", 0, kZero, {"verticalLayout_2"}},
        {"verticalLayout_2", "QVBoxLayout", 14, kDefault, {"horizontalLayout_2", "HardDisk_line", "widget_showHardDisk"}},
        {"horizontalLayout_2", "QHBoxLayout", 6, kDefault,
         {"pushButton_HardDisk", "label_imageHardDisk", "label_HardDiskTitle", hSpacer}},
        {"horizontalLayout_9", "QHBoxLayout", 0, kZero, {"gridLayout_HardDisk"}},
        {"gridLayout_HardDisk", "QGridLayout", 0, kDefault, {}},
        // Section 3: external devices, with the refresh button in the header.
        {"horizontalLayout_12", "QHBoxLayout", 6, kZero, {"verticalLayout_3"}},
        {"verticalLayout_3", "QVBoxLayout", 14, kDefault,
         {"horizontalLayout_3", "External_line", "widget_showExternalDevice"}},
        {"horizontalLayout_3", "QHBoxLayout", 6, kDefault,
         {"pushButton_ExternalDevice", "label_imageExternalDevice", "label_ExternalDeviceTitle", "pushButton_refresh",
          hSpacer}},
        {"horizontalLayout_11", "QHBoxLayout", 0, kZero, {"gridLayout_ExternalDevice"}},
        {"gridLayout_ExternalDevice", "QGridLayout", 0, kDefault, {}},
        // Section 4: whole disks.
        {"horizontalLayout_17", "QHBoxLayout", 0, kZero, {"verticalLayout_6"}},
        {"verticalLayout_6", "QVBoxLayout", 14, kDefault,
         {"horizontalLayout_18", "FixedDisk_line", "widget_showFixedDisk"}},
        {"horizontalLayout_18", "QHBoxLayout", 6, kDefault,
         {"pushButton_FixedDisk", "label_imageFixedDisk", "label_FixedDiskTitle", hSpacer}},
        {"horizontalLayout_19", "QHBoxLayout", 0, kZero, {"gridLayout_FixedDisk"}},
        {"gridLayout_FixedDisk", "QGridLayout", 0, kDefault, {}},
        // Section 5: the crashed-computer route.
        {"horizontalLayout_29", "QHBoxLayout", 0, kZero, {"verticalLayout_10"}},
        {"verticalLayout_10", "QVBoxLayout", 14, QMargins(-1, -1, -1, 0),
         {"horizontalLayout_22", "CrashComputer_line", "widget_CrashComputer_2"}},
        {"horizontalLayout_22", "QHBoxLayout", 6, kDefault,
         {"pushButton_CrashComputer", "label_imageCrashComputer", "label_CrashComputer", hSpacer}},
        {"horizontalLayout_26", "QHBoxLayout", 0, kZero, {"horizontalLayout_27"}},
        {"horizontalLayout_27", "QHBoxLayout", 10, kDefault, {"horizontalLayout_28", hSpacer}},
        {"horizontalLayout_28", "QHBoxLayout", 12, QMargins(-1, -1, -1, 20),
         {indent, "radioButton_CrashComputer", "label_CrashComputerImage", "label_CrashComputerName"}},
        // Section 6: virtual disks and the disk-image row, with the tip mark in the header.
        {"horizontalLayout_20", "QHBoxLayout", 0, kZero, {"verticalLayout_7"}},
        {"verticalLayout_7", "QVBoxLayout", 14, kDefault,
         {"horizontalLayout_21", "VirtualDisk_line", "widget_showVirtualDisk"}},
        {"horizontalLayout_21", "QHBoxLayout", 6, kDefault,
         {"pushButton_VirtualDisk", "label_imageVirtualDisk", "label_VirtualDiskTitle", "label_Tips", hSpacer}},
        {"verticalLayout_8", "QVBoxLayout", 0, kZero, {"gridLayout_VirtualDisk", "widget_VirtualFile"}},
        {"gridLayout_VirtualDisk", "QGridLayout", 0, kDefault, {}},
        {"horizontalLayout_24", "QHBoxLayout", 10, QMargins(0, 0, 0, 20),
         {"horizontalLayout_25", "VirtualDisk_Browse", hSpacer}},
        {"horizontalLayout_25", "QHBoxLayout", 12, QMargins(-1, -1, -1, 0),
         {indent, "radioButton_VirtualDisk", "label_VirtualDiskImg", "lineEdit_VirtualDisk"}},
        // Section 7: a folder of the user's choice.
        {"horizontalLayout_13", "QHBoxLayout", 0, kZero, {"verticalLayout_4"}},
        {"verticalLayout_4", "QVBoxLayout", 14, QMargins(-1, -1, -1, 0),
         {"horizontalLayout_4", "Specify_line", "widget_showSpecifyLocation"}},
        {"horizontalLayout_4", "QHBoxLayout", 6, kDefault,
         {"pushButton_SpecifyLocation", "label_imageSpecifyLocation", "label_SpecifyLocationTitle", hSpacer}},
        {"horizontalLayout_15", "QHBoxLayout", 0, kZero, {"horizontalLayout_14"}},
        {"horizontalLayout_14", "QHBoxLayout", 10, QMargins(-1, -1, -1, 20),
         {"horizontalLayout_5", "pushButton_Browse", hSpacer}},
        {"horizontalLayout_5", "QHBoxLayout", 12, kDefault, {indent, "radioButton_Dir", "label_imageLocation", "lineEdit"}},
    };
}

// The layout that holds a widget directly, or the layout that holds `layout`.
QLayout* Holder(QWidget& page, QLayoutItem* wanted)
{
    for (QLayout* layout : page.findChildren<QLayout*>())
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i) == wanted)
                return layout;
    return nullptr;
}

QString Describe(QLayoutItem* item)
{
    if (QWidget* widget = item->widget())
        return widget->objectName();
    if (QLayout* layout = item->layout())
        return layout->objectName();
    QSpacerItem* spacer = item->spacerItem();
    if (spacer == nullptr)
        return QStringLiteral("?");
    static const QMap<int, QString> policies = {{QSizePolicy::Fixed, "Fixed"},
                                                {QSizePolicy::Minimum, "Minimum"},
                                                {QSizePolicy::Maximum, "Maximum"},
                                                {QSizePolicy::Preferred, "Preferred"},
                                                {QSizePolicy::Expanding, "Expanding"},
                                                {QSizePolicy::MinimumExpanding, "MinimumExpanding"},
                                                {QSizePolicy::Ignored, "Ignored"}};
    const QSizePolicy policy = spacer->sizePolicy();
    return QStringLiteral("spacer %1x%2 %3 %4")
        .arg(spacer->sizeHint().width())
        .arg(spacer->sizeHint().height())
        .arg(policies.value(policy.horizontalPolicy()), policies.value(policy.verticalPolicy()));
}

TEST(LocationForm, LayoutsNestingSpacingsMarginsAndSpacers)
{
    FormPage form;
    const std::vector<LayoutRow> rows = Layouts();
    QStringList unknown;
    for (QLayout* layout : form.page.findChildren<QLayout*>())
        if (!layout->objectName().isEmpty())   // the scroll bars' own holders have no name
            unknown << layout->objectName();
    for (const LayoutRow& row : rows)
        unknown.removeOne(QString::fromLatin1(row.name));
    EXPECT_EQ(unknown, QStringList()) << "layouts the table does not know";
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* layout = form.page.findChild<QLayout*>(QString::fromLatin1(row.name));
        ASSERT_NE(layout, nullptr);
        EXPECT_STREQ(layout->metaObject()->className(), row.cls);
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            EXPECT_EQ(grid->horizontalSpacing(), row.spacing);
            EXPECT_EQ(grid->verticalSpacing(), row.spacing);
        } else {
            EXPECT_EQ(layout->spacing(), row.spacing);
        }
        // A side left at -1 reads as the style's margin on a layout set on a widget and as
        // 0 on one placed inside another layout.
        const bool onWidget = Holder(form.page, layout) == nullptr;
        auto side = [&](int written, QStyle::PixelMetric metric) {
            if (written >= 0)
                return written;
            return onWidget ? layout->parentWidget()->style()->pixelMetric(metric, nullptr, layout->parentWidget()) : 0;
        };
        const QMargins expected(side(row.margins.left(), QStyle::PM_LayoutLeftMargin),
                                side(row.margins.top(), QStyle::PM_LayoutTopMargin),
                                side(row.margins.right(), QStyle::PM_LayoutRightMargin),
                                side(row.margins.bottom(), QStyle::PM_LayoutBottomMargin));
        EXPECT_EQ(layout->contentsMargins(), expected);
        QStringList items;
        for (int i = 0; i < layout->count(); ++i)
            items << Describe(layout->itemAt(i));
        QStringList wanted;
        for (const char* item : row.items)
            wanted << QString::fromLatin1(item);
        EXPECT_EQ(items.join(" | ").toStdString(), wanted.join(" | ").toStdString());
    }
    // Layouts set on widgets: the page's column, the scroll content's, each section's
    // outer row, and each body's.
    const char* setOn[][2] = {
        {"CSelectLocationView", "verticalLayout_9"},        {"scrollAreaWidgetContents", "verticalLayout_5"},
        {"widget_CommonLocation", "horizontalLayout_7"},    {"widget_showCommonLoaction", "horizontalLayout_8"},
        {"widget_HardDisk", "horizontalLayout_10"},         {"widget_showHardDisk", "horizontalLayout_9"},
        {"widget_ExternalDevice", "horizontalLayout_12"},   {"widget_showExternalDevice", "horizontalLayout_11"},
        {"widget_FixedDisk", "horizontalLayout_17"},        {"widget_showFixedDisk", "horizontalLayout_19"},
        {"widget_CrashComputer", "horizontalLayout_29"},    {"widget_CrashComputer_2", "horizontalLayout_26"},
        {"widget_VirtualDisk", "horizontalLayout_20"},      {"widget_showVirtualDisk", "verticalLayout_8"},
        {"widget_VirtualFile", "horizontalLayout_24"},      {"widget_SpecifyLocation", "horizontalLayout_13"},
        {"widget_showSpecifyLocation", "horizontalLayout_15"},
    };
    for (const auto& pair : setOn) {
        QWidget* widget = QLatin1String(pair[0]) == QLatin1String("CSelectLocationView")
                              ? &form.page
                              : form.page.findChild<QWidget*>(QString::fromLatin1(pair[0]));
        ASSERT_NE(widget, nullptr) << pair[0];
        ASSERT_NE(widget->layout(), nullptr) << pair[0];
        EXPECT_EQ(widget->layout()->objectName(), QLatin1String(pair[1])) << pair[0];
    }
}

TEST(LocationForm, FirstTextsAndTheNameOfAnUnnamedPageOnly)
{
    FormPage form;
    // The form names no window title: an untitled window takes the program's name.
    EXPECT_EQ(form.page.windowTitle(), QString());
    const char* texts[][2] = {
        {"label_title", "Please select a location to start finding data"},
        {"label_CommonLocationTitle", "Common Location"},
        {"label_HardDiskTitle", "Hard Disk"},
        {"label_ExternalDeviceTitle", "External Removable Device"},
        {"label_FixedDiskTitle", "Hard Disk"},
        {"label_CrashComputer", "Computer Crash Recovery"},
        {"label_CrashComputerName", "Recover from crashed computer"},
        {"label_VirtualDiskTitle", "Virtual Disk"},
        {"label_SpecifyLocationTitle", "Specify a location"},
        {"label_imageCommonLocation", "image"},
        {"label_imageHardDisk", "image"},
        {"label_imageExternalDevice", "image"},
        {"label_imageFixedDisk", "image"},
        {"label_imageCrashComputer", "image"},
        {"label_imageVirtualDisk", "image"},
        {"label_imageSpecifyLocation", "image"},
        {"label_CrashComputerImage", "image"},
        {"label_VirtualDiskImg", "image"},
        {"label_imageLocation", "image"},
        {"label_Tips", "TextLabel"},
        {"label_feedback", "TextLabel"},
    };
    for (const auto& pair : texts) {
        auto* label = form.page.findChild<QLabel*>(QString::fromLatin1(pair[0]));
        ASSERT_NE(label, nullptr) << pair[0];
        EXPECT_EQ(label->text(), QString::fromLatin1(pair[1])) << pair[0];
    }
    // Buttons: the two Browse, Next, and no text on the header, refresh and radio buttons.
    for (QAbstractButton* button : form.page.findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        const QString text = name.endsWith("_Browse") ? "Browse" : name == "pushButton_next" ? "Next" : "";
        EXPECT_EQ(button->text(), text) << name.toStdString();
    }
    for (QLineEdit* edit : form.page.findChildren<QLineEdit*>())
        EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();

    QWidget named;
    named.setObjectName("keptName");
    Ui_CSelectLocationView ui;
    ui.setupUi(&named);
    EXPECT_EQ(named.objectName(), "keptName");
}

TEST(HintBubble, WindowShadowAndTextRoom)
{
    CBubbleWidget bubble;
    EXPECT_EQ(bubble.windowType(), Qt::ToolTip);
    EXPECT_TRUE(bubble.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bubble.testAttribute(Qt::WA_TranslucentBackground));
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(bubble.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parent(), &bubble);
    EXPECT_EQ(shadow->offset(), QPointF(0, 0));
    EXPECT_EQ(shadow->color(), QColor("#f7f7f7"));
    EXPECT_EQ(shadow->blurRadius(), 10);

    // One label, alone in a row that keeps 10 left and right, 20 above (the tail's room)
    // and 10 below.
    auto* row = qobject_cast<QHBoxLayout*>(bubble.layout());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 1);
    auto* label = qobject_cast<QLabel*>(row->itemAt(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(row->spacing(), 0);
    EXPECT_EQ(row->contentsMargins(), QMargins(10, 20, 10, 10));
    EXPECT_EQ(label->styleSheet(), "color : #484848; font : 14px \"Avenir\"");
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

    // With nothing to say the bubble is still 30 by 65, and the label gets what is left.
    bubble.SetText(QString());
    EXPECT_EQ(bubble.size(), QSize(30, 65));
    EXPECT_EQ(bubble.minimumSize(), bubble.maximumSize());
    bubble.SetText(QStringLiteral("DMG"));
    bubble.layout()->activate();
    EXPECT_EQ(label->geometry(), QRect(10, 20, bubble.width() - 20, 35));
}

// Where each kind of tail stands on a 200 by 65 bubble with a 20 by 12 tail starting 30
// pixels in: a point of the tail outside the box is painted, one beside the tail is not.
TEST(HintBubble, TailOfEachDirection)
{
    struct Case {
        CBubbleWidget::Derection direction;
        QPoint painted;
        QPoint clear;
    };
    const Case cases[] = {
        {CBubbleWidget::Left, QPoint(7, 46), QPoint(7, 30)},
        {CBubbleWidget::Right, QPoint(118, 57), QPoint(140, 57)},   // fixed at x 115 whatever the width
        {CBubbleWidget::Top, QPoint(40, 15), QPoint(25, 15)},
        // Below the box the window ends before the tail begins: nothing of it is seen.
        {CBubbleWidget::Bottom, QPoint(40, 40), QPoint(40, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        CBubbleWidget bubble;
        bubble.SetText(QString());
        bubble.setFixedSize(200, 65);
        bubble.SetStartPos(30);
        bubble.SetTriangleInfo(20, 12);
        bubble.SetDerection(c.direction);
        bubble.setGraphicsEffect(nullptr);   // the shape alone, without its shadow
        QImage image(bubble.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bubble.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        EXPECT_EQ(image.pixelColor(c.painted), QColor(Qt::white));
        EXPECT_EQ(qAlpha(image.pixel(c.clear)), 0);
        // The box is the same whatever the side of the tail.
        EXPECT_EQ(image.pixelColor(100, 23), QColor(Qt::white));
        EXPECT_EQ(qAlpha(image.pixel(100, 20)), 0);
    }
}

}  // namespace
