// The month calendar's header (year and month steps, caption in the program's language)
// and the two check-box widgets (signals only on a user's click, keys of the categories).
#include "WidgetTestSupport.h"

#include "CCalendarWidget.h"
#include "CCheckBoxCards.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using widgettest::Catalogue;

QString Caption(CCalendarWidget& calendar)
{
    return calendar.findChild<QLabel*>("CalendarCaption")->text();
}

void Click(CCalendarWidget& calendar, const char* name)
{
    QTest::mouseClick(calendar.findChild<QPushButton*>(name), Qt::LeftButton);
}

TEST(MonthCalendar, HeaderStepsAcrossYearEndsAndTheCaptionFollows)
{
    CCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 3, 15));
    EXPECT_EQ(Caption(calendar), "March 2024");

    struct Step {
        const char* button;
        const char* caption;
    } steps[] = {{"CalendarLastYear", "March 2023"},  {"CalendarNextYear", "March 2024"},
                 {"CalendarLastMonth", "February 2024"}, {"CalendarLastMonth", "January 2024"},
                 {"CalendarLastMonth", "December 2023"}, {"CalendarNextMonth", "January 2024"}};
    for (const Step& step : steps) {
        Click(calendar, step.button);
        EXPECT_EQ(Caption(calendar), step.caption) << step.button;
    }
    EXPECT_EQ(calendar.yearShown(), 2024);
    EXPECT_EQ(calendar.monthShown(), 1);

    // Turning the page any other way updates the caption too.
    calendar.setCurrentPage(1999, 12);
    EXPECT_EQ(Caption(calendar), "December 1999");
    EXPECT_TRUE(calendar.IsWidgetShow());
}

TEST(MonthCalendar, ALanguageSwitchTranslatesTheCaptionOnlyAndKeepsThePage)
{
    CCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 3, 15));
    calendar.setCurrentPage(2023, 12);
    const QString dayName = calendar.locale().dayName(1, QLocale::ShortFormat);
    {
        Catalogue german("CCalendarWidget", {{"December", "Dezember"}, {"March", "März"}});
        ASSERT_TRUE(german.ok());
        EXPECT_EQ(Caption(calendar), QString("Dezember 2023"));
        EXPECT_EQ(calendar.yearShown(), 2023);
        EXPECT_EQ(calendar.monthShown(), 12);
        EXPECT_EQ(calendar.selectedDate(), QDate(2024, 3, 15));
        EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), dayName) << "day names keep the system's";
    }
    EXPECT_EQ(Caption(calendar), "December 2023");
}

TEST(MonthCalendar, WeeksStartOnMondayAndWeekendsLookLikeWorkdays)
{
    CCalendarWidget calendar;
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(calendar.size(), QSize(273, 226));
    EXPECT_FALSE(calendar.isNavigationBarVisible());
    const QTextCharFormat monday = calendar.weekdayTextFormat(Qt::Monday);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        EXPECT_EQ(calendar.weekdayTextFormat(day).foreground().color(), monday.foreground().color());
    EXPECT_EQ(monday.foreground().color(), QColor("#333333"));
}

TEST(CheckBoxCards, OnlyAUsersClickEmitsAndTheCardReportsItsKey)
{
    CFileTypeCheckBox card;
    card.SetTitle(FileTypePhoto);
    card.show();
    QSignalSpy changes(&card, &CFileTypeCheckBox::SignalCheckBoxChange);
    auto* box = card.findChild<QCheckBox*>("checkBox");
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(0).at(1).toString(), "Photo");
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);

    card.SetCheckBox(true);
    EXPECT_TRUE(card.GetCheckBox());
    EXPECT_EQ(changes.count(), 2) << "setting the state is no click";

    CCheckBoxWidget row;
    QSignalSpy rowClicks(&row, &CCheckBoxWidget::SignalClickedCheckBox);
    row.SetChecked(true);
    row.SetCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(row.findChild<QCheckBox*>("checkBox")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(rowClicks.count(), 0);
}

TEST(CheckBoxCards, CategoriesShowTheirTextsAndUnknownOnesKeepThePlaceholders)
{
    struct Case {
        int type;
        const char* title;
        const char* key;
    } cases[] = {{1, "Photo", "Photo"},         {2, "Audio", "Audio"},      {3, "Video", "Video"},
                 {4, "Document", "Document"},   {5, "Archive", "Archive"},  {6, "Other Files", "Others"},
                 {0, "title", ""},              {7, "title", ""},           {-1, "title", ""}};
    for (const Case& c : cases) {
        CFileTypeCheckBox card;
        card.SetTitle(static_cast<emFileType>(c.type));
        EXPECT_EQ(card.findChild<QLabel*>("label_title")->text(), c.title) << c.type;
        EXPECT_EQ(card.GetFileTypeSuffix(), c.key) << c.type;
        if (c.key[0] == 0) {
            EXPECT_EQ(card.findChild<QLabel*>("label_subTitle")->text(), "subtitle");
        }
    }
    CFileTypeCheckBox card;
    EXPECT_EQ(card.size(), QSize(280, 180));
    // The title's height: the form asked for at least 20 and at most 16; 20 wins.
    EXPECT_EQ(card.findChild<QLabel*>("label_title")->minimumHeight(), 20);
    EXPECT_GE(card.findChild<QLabel*>("label_title")->maximumHeight(), 20);
}

TEST(CheckBoxCards, ALanguageSwitchTranslatesTitleAndDescriptionButNotTheKey)
{
    CFileTypeCheckBox card;
    card.SetTitle(FileTypeOthers);
    {
        Catalogue german("QObject", {{"Other Files", "Andere Dateien"}, {"Other useful data.", "Nützliches."}});
        ASSERT_TRUE(german.ok());
        EXPECT_EQ(card.findChild<QLabel*>("label_title")->text(), "Andere Dateien");
        EXPECT_EQ(card.findChild<QLabel*>("label_subTitle")->text(), QString("Nützliches."));
        EXPECT_EQ(card.GetFileTypeSuffix(), "Others");
    }
    EXPECT_EQ(card.findChild<QLabel*>("label_title")->text(), "Other Files");
}

}
