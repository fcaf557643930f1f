// The date filter box of the result screen and its custom range dialog, driven by clicks:
// which ranges the choices report and when, the custom dialog's run (apply, refuse,
// cancel, reuse, reset), folding, and texts after a language change. The ranges that
// depend on the clock and the time zone are checked in a run of this binary under
// faketime with TZ=Europe/Berlin, on an ordinary day and on both clock-change days.
#include "CCustomDate.h"
#include "CSelectFileDate.h"
#include "KpMessageBox.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>
#include <functional>

namespace {

template <class T>
T* Child(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void ClickButton(const QObject* parent, const char* name)
{
    QTest::mouseClick(Child<QPushButton>(parent, name), Qt::LeftButton);
}

// The result screen's side of the box: the owner of the custom dialog, with the box
// inside and the two signals recorded.
struct ResultScreen {
    QWidget owner;
    CSelectFileDate* box;
    QSignalSpy filters;
    QSignalSpy groups;

    ResultScreen()
        : box(new CSelectFileDate(&owner, &owner)), filters(box, SIGNAL(SignalFilterDate(STFilterDate, bool))),
          groups(box, SIGNAL(SignalGroupHide(bool, bool)))
    {
        owner.resize(420, 400);
        box->setGeometry(0, 0, 317, 332);
        owner.show();
    }

    // Clicks a radio button on its indicator, where a user aims.
    void Choose(const char* radio)
    {
        QTest::mouseClick(Child<QRadioButton>(box, radio), Qt::LeftButton, Qt::NoModifier, QPoint(7, 10));
    }
    CCustomDate* Dialog() const { return owner.findChild<CCustomDate*>(); }
    STFilterDate Range(int i) const { return filters.at(i).at(0).value<STFilterDate>(); }
    bool Custom(int i) const { return filters.at(i).at(1).toBool(); }
    bool RangeRowShown() const { return Child<QWidget>(box, "widget")->isVisible(); }
    QString RangeText() const { return Child<QPushButton>(box, "pushButton")->text(); }
    bool Checked(const char* radio) const { return Child<QRadioButton>(box, radio)->isChecked(); }
};

// Runs `inside` as soon as the modal loop that `start` opens runs. A watchdog closes
// whatever modal window is left, so that a failing test ends instead of hanging.
void WhileModal(const std::function<void()>& start, const std::function<void()>& inside)
{
    QTimer::singleShot(0, inside);
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open";
            modal->close();
        }
    });
    watchdog.start(5000);
    start();
}

void SetDays(CCustomDate* dialog, QDate first, QDate last)
{
    Child<QDateEdit>(dialog, "DateEdit_StartDate")->setDate(first);
    Child<QDateEdit>(dialog, "DateEdit_EndDate")->setDate(last);
}

// Opens the custom dialog through the Customized choice, picks the days and applies.
void ApplyCustomDays(ResultScreen& screen, QDate first, QDate last)
{
    WhileModal([&] { screen.Choose("RadioBtn_Custom"); },
               [&] {
                   CCustomDate* dialog = screen.Dialog();
                   ASSERT_NE(dialog, nullptr);
                   SetDays(dialog, first, last);
                   ClickButton(dialog, "PushBtn_Apply");
               });
}

bool InClockRun()
{
    return std::getenv("FENNICK_DATE_CLOCK_RUN") != nullptr;
}

qint64 Expected(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtoll(value, nullptr, 10) : 0;
}

}  // namespace

TEST(DateFilterBox, FixedChoicesReportOnlyChangesAndAllDatesHasNoEnd)
{
    ResultScreen screen;
    EXPECT_EQ(screen.filters.count(), 0);
    EXPECT_TRUE(screen.Checked("RadioBtn_Alldata"));

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    screen.Choose("RadioBtn_Today");
    screen.Choose("RadioBtn_Today");
    ASSERT_EQ(screen.filters.count(), 1);
    const STFilterDate today = screen.Range(0);
    EXPECT_FALSE(screen.Custom(0));
    EXPECT_GE(today.to, before);
    EXPECT_LE(today.to, QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(today.from, QDate::currentDate().startOfDay().toSecsSinceEpoch());

    screen.Choose("RadioBtn_Week");
    screen.Choose("RadioBtn_Week");
    ASSERT_EQ(screen.filters.count(), 2);
    EXPECT_EQ(screen.Range(1).to - screen.Range(1).from, 604800);

    // All dates after another choice: the open-ended range of a new box, so that files
    // stamped later than now stay listed.
    screen.Choose("RadioBtn_Alldata");
    screen.Choose("RadioBtn_Alldata");
    ASSERT_EQ(screen.filters.count(), 3);
    EXPECT_EQ(screen.Range(2), (STFilterDate{0, kNoDateFilterEnd}));
    EXPECT_FALSE(screen.Custom(2));
    EXPECT_FALSE(screen.RangeRowShown());
}

TEST(DateFilterBox, CustomRangeAppliesCancelsFoldsAndResets)
{
    ResultScreen screen;
    screen.Choose("RadioBtn_Today");
    ASSERT_EQ(screen.filters.count(), 1);

    // Cancel returns to the choice before and reports nothing; so does the close button.
    for (const char* way : {"PushBtn_Cancel", "btnClose"}) {
        WhileModal([&] { screen.Choose("RadioBtn_Custom"); },
                   [&] {
                       CCustomDate* dialog = screen.Dialog();
                       ASSERT_NE(dialog, nullptr);
                       EXPECT_TRUE(dialog->isVisible());
                       const QDateEdit* start = Child<QDateEdit>(dialog, "DateEdit_StartDate");
                       EXPECT_EQ(start->date(), QDate::currentDate());
                       EXPECT_EQ(start->text(), QDate::currentDate().toString("dd-MM-yyyy"));
                       EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_EndDate")->date(), QDate::currentDate());
                       ClickButton(dialog, way);
                   });
        EXPECT_TRUE(screen.Checked("RadioBtn_Today")) << way;
        EXPECT_FALSE(screen.Dialog()->isVisible()) << way;
        EXPECT_EQ(screen.filters.count(), 1) << way;
        EXPECT_FALSE(screen.RangeRowShown()) << way;
    }

    ApplyCustomDays(screen, QDate(2020, 3, 1), QDate(2020, 3, 5));
    ASSERT_EQ(screen.filters.count(), 2);
    EXPECT_TRUE(screen.Custom(1));
    EXPECT_EQ(screen.Range(1).from, QDate(2020, 3, 1).startOfDay().toSecsSinceEpoch());
    EXPECT_EQ(screen.Range(1).to, QDate(2020, 3, 6).startOfDay().toSecsSinceEpoch() - 1);
    EXPECT_TRUE(screen.RangeRowShown());
    EXPECT_EQ(screen.RangeText(), QStringLiteral("2020-03-01 - 2020-03-05"));
    EXPECT_FALSE(screen.Dialog()->isVisible());

    // The range text opens the same dialog with the days applied last; cancelling it
    // keeps the custom choice, which was the one in force.
    WhileModal([&] { ClickButton(screen.box, "pushButton"); },
               [&] {
                   CCustomDate* dialog = screen.Dialog();
                   EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_StartDate")->date(), QDate(2020, 3, 1));
                   EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_EndDate")->date(), QDate(2020, 3, 5));
                   ClickButton(dialog, "PushBtn_Cancel");
               });
    EXPECT_TRUE(screen.Checked("RadioBtn_Custom"));
    EXPECT_EQ(screen.filters.count(), 2);
    EXPECT_EQ(screen.owner.findChildren<CCustomDate*>().size(), 1);

    // Folding hides the range row; unfolding with the custom choice brings it back.
    ClickButton(screen.box, "PushBtn_Hide");
    EXPECT_FALSE(screen.RangeRowShown());
    EXPECT_FALSE(Child<QWidget>(screen.box, "GroupBox_HideBox")->isVisible());
    EXPECT_TRUE(Child<QWidget>(screen.box, "GroupBox_ShowBox")->isVisible());
    ClickButton(screen.box, "PushBtn_Show");
    EXPECT_TRUE(screen.RangeRowShown());
    ASSERT_EQ(screen.groups.count(), 2);
    EXPECT_EQ(screen.groups.at(0), (QList<QVariant>{true, false}));
    EXPECT_EQ(screen.groups.at(1), (QList<QVariant>{false, true}));

    // A reset before each scan: all dates, folded out, no range row, and the dialog gone
    // rather than left hidden below the owner. The next custom choice starts afresh.
    for (int scan = 0; scan < 3; ++scan) {
        screen.box->InitData();
        EXPECT_TRUE(screen.owner.findChildren<CCustomDate*>().isEmpty());
        EXPECT_TRUE(screen.Checked("RadioBtn_Alldata"));
        EXPECT_FALSE(screen.RangeRowShown());
        const int reported = screen.filters.count();
        screen.Choose("RadioBtn_Alldata");
        EXPECT_EQ(screen.filters.count(), reported);
        WhileModal([&] { screen.Choose("RadioBtn_Custom"); },
                   [&] {
                       CCustomDate* dialog = screen.Dialog();
                       ASSERT_NE(dialog, nullptr);
                       EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_StartDate")->date(), QDate::currentDate());
                       ClickButton(dialog, "PushBtn_Cancel");
                   });
        EXPECT_TRUE(screen.Checked("RadioBtn_Alldata"));
        EXPECT_EQ(screen.owner.findChildren<CCustomDate*>().size(), 1);
    }
    screen.box->SetCustomDateHide();
    EXPECT_FALSE(screen.Dialog()->isVisible());
}

TEST(DateFilterBox, EndBeforeStartIsRefusedAndOneDayIsAccepted)
{
    ResultScreen screen;
    WhileModal([&] { screen.Choose("RadioBtn_Custom"); },
               [&] {
                   CCustomDate* dialog = screen.Dialog();
                   ASSERT_NE(dialog, nullptr);
                   SetDays(dialog, QDate(2020, 3, 5), QDate(2020, 3, 1));
                   QString refusal;
                   QTimer::singleShot(0, [&] {
                       auto* box = qobject_cast<KpMessageBox*>(QApplication::activeModalWidget());
                       ASSERT_NE(box, nullptr);
                       refusal = Child<QLabel>(box, "label")->text();
                       ClickButton(box, "pushButton_ok");
                   });
                   ClickButton(dialog, "PushBtn_Apply");
                   EXPECT_TRUE(refusal.contains("The end time is earlier than the start time")) << refusal.toStdString();
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_StartDate")->date(), QDate(2020, 3, 5));
                   EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_EndDate")->date(), QDate(2020, 3, 1));
                   EXPECT_EQ(screen.filters.count(), 0);

                   SetDays(dialog, QDate(2020, 3, 5), QDate(2020, 3, 5));
                   ClickButton(dialog, "PushBtn_Apply");
               });
    ASSERT_EQ(screen.filters.count(), 1);
    EXPECT_EQ(screen.Range(0).to - screen.Range(0).from, 86399);
    EXPECT_EQ(screen.RangeText(), QStringLiteral("2020-03-05 - 2020-03-05"));
}

TEST(CustomDateDialog, OnlyItsButtonsEndIt)
{
    QWidget owner;
    CCustomDate dialog(&owner);
    QSignalSpy cancels(&dialog, SIGNAL(SignalCancelBtnClicked()));
    QSignalSpy ranges(&dialog, SIGNAL(SignalGetCustomDate(long long, long long)));
    dialog.show();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&dialog, key);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cancels.count(), 0);
    EXPECT_EQ(ranges.count(), 0);
    ClickButton(&dialog, "btnClose");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cancels.count(), 1);
    dialog.show();
    ClickButton(&dialog, "PushBtn_Cancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cancels.count(), 2);
    EXPECT_EQ(ranges.count(), 0);
}

TEST(CustomDateDialog, DayRangeOfDaysItCannotExpressIsRefused)
{
    qint64 start = 11;
    qint64 end = 22;
    EXPECT_FALSE(CCustomDate::LocalDayRange(QDate(), QDate(2020, 3, 5), &start, &end));
    EXPECT_FALSE(CCustomDate::LocalDayRange(QDate(2020, 3, 1), QDate(), &start, &end));
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 22);
    // The widest days the editors offer still convert, far outside 32 bits.
    ASSERT_TRUE(CCustomDate::LocalDayRange(QDate(1752, 9, 14), QDate(9999, 12, 31), &start, &end));
    EXPECT_LT(start, -5000000000LL);
    EXPECT_GT(end, 250000000000LL);
}

TEST(DateFilterBox, TextsFollowTheLanguage)
{
    testsupport::TempDir dir;
    const QString qm = QString::fromStdString(dir.file("de.qm"));
    ASSERT_TRUE(widgettest::CompileCatalogue(qm, {{" Today", " Heute"},
                                                  {" Recent 7 days", " Letzte 7 Tage"},
                                                  {"File modified date", "Änderungsdatum"},
                                                  {"Between", "Zwischen"},
                                                  {"Apply", "Anwenden"}}));
    ResultScreen screen;
    ApplyCustomDays(screen, QDate(2021, 7, 1), QDate(2021, 7, 2));
    CCustomDate* dialog = screen.Dialog();
    ASSERT_NE(dialog, nullptr);

    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(Child<QRadioButton>(screen.box, "RadioBtn_Today")->text(), QStringLiteral(" Heute"));
    EXPECT_EQ(Child<QRadioButton>(screen.box, "RadioBtn_Week")->text(), QStringLiteral(" Letzte 7 Tage"));
    EXPECT_EQ(Child<QLabel>(screen.box, "Label_HideBoxTitle")->text(), QStringLiteral("Änderungsdatum"));
    EXPECT_EQ(Child<QLabel>(screen.box, "Label_ShowBoxTitle")->text(), QStringLiteral("Änderungsdatum"));
    EXPECT_EQ(Child<QLabel>(dialog, "Label_Start")->text(), QStringLiteral("Zwischen"));
    EXPECT_EQ(Child<QPushButton>(dialog, "PushBtn_Apply")->text(), QStringLiteral("Anwenden"));
    EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_StartDate")->date(), QDate(2021, 7, 1));
    EXPECT_EQ(screen.RangeText(), QStringLiteral("2021-07-01 - 2021-07-02"));

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(Child<QRadioButton>(screen.box, "RadioBtn_Today")->text(), QStringLiteral(" Today"));
    EXPECT_EQ(Child<QLabel>(dialog, "Label_End")->text(), QStringLiteral("and"));
}

// ----------------------------------------------------------------------------------
// Under a faked clock in Berlin (run by DateFilterClock below, skipped otherwise).

TEST(DateFilterClockRun, TodayWeekAndTodaysCustomDayFollowTheLocalDay)
{
    if (!InClockRun())
        GTEST_SKIP() << "runs only under faketime, started by DateFilterClock.FakedDaysInBerlin";
    const qint64 midnight = Expected("FENNICK_EXPECT_MIDNIGHT");
    const qint64 now = Expected("FENNICK_EXPECT_NOW");
    const qint64 lastSecond = Expected("FENNICK_EXPECT_DAY_END");

    ResultScreen screen;
    screen.Choose("RadioBtn_Today");
    ASSERT_EQ(screen.filters.count(), 1);
    EXPECT_EQ(screen.Range(0).from, midnight);
    EXPECT_GE(screen.Range(0).to, now);
    EXPECT_LT(screen.Range(0).to, now + 120);

    screen.Choose("RadioBtn_Week");
    ASSERT_EQ(screen.filters.count(), 2);
    EXPECT_EQ(screen.Range(1).from, screen.Range(1).to - 604800);
    EXPECT_GE(screen.Range(1).to, now);

    // Apply at once: today's local day, which is 23 or 25 hours long on a change day.
    WhileModal([&] { screen.Choose("RadioBtn_Custom"); },
               [&] {
                   CCustomDate* dialog = screen.Dialog();
                   ASSERT_NE(dialog, nullptr);
                   EXPECT_EQ(Child<QDateEdit>(dialog, "DateEdit_StartDate")->text(),
                             QString::fromLatin1(std::getenv("FENNICK_EXPECT_EDITOR_TEXT")));
                   ClickButton(dialog, "PushBtn_Apply");
               });
    ASSERT_EQ(screen.filters.count(), 3);
    EXPECT_EQ(screen.Range(2), (STFilterDate{midnight, lastSecond}));
}

TEST(DateFilterClockRun, CustomDaysBecomeBerlinSecondsWithoutWrapping)
{
    if (!InClockRun())
        GTEST_SKIP() << "runs only under faketime, started by DateFilterClock.FakedDaysInBerlin";
    const struct {
        QDate first, last;
        qint64 from, to;
        const char* text;
    } cases[] = {
        {QDate(2020, 3, 1), QDate(2020, 3, 5), 1583017200, 1583449199, "2020-03-01 - 2020-03-05"},
        // Before 1970 and after early 2106 the counts leave 32 bits: they stay whole.
        {QDate(1969, 12, 31), QDate(1969, 12, 31), -90000, -3601, "1969-12-31 - 1969-12-31"},
        {QDate(2107, 1, 1), QDate(2107, 1, 1), 4323279600, 4323365999, "2107-01-01 - 2107-01-01"},
        {QDate(1969, 12, 31), QDate(2107, 1, 1), -90000, 4323365999, "1969-12-31 - 2107-01-01"},
    };
    ResultScreen screen;
    for (const auto& c : cases) {
        const int before = screen.filters.count();
        ApplyCustomDays(screen, c.first, c.last);
        ASSERT_EQ(screen.filters.count(), before + 1) << c.text;
        EXPECT_EQ(screen.Range(before), (STFilterDate{c.from, c.to})) << c.text;
        EXPECT_TRUE(screen.Custom(before));
        EXPECT_EQ(screen.RangeText(), QString::fromLatin1(c.text));
    }
}

TEST(DateFilterClock, FakedDaysInBerlin)
{
    if (InClockRun())
        GTEST_SKIP() << "already under the faked clock";
    if (!testsupport::HaveTool("faketime"))
        GTEST_SKIP() << "faketime is not installed";
    // 14:30:15 local time on an ordinary summer day and on the days the clocks go
    // forward and back; Today starts 52215, 48615 and 55815 seconds before then.
    const struct {
        const char* clock;
        qint64 now, midnight, dayEnd;
        const char* editor;
    } days[] = {
        {"2026-06-15 14:30:15", 1781526615, 1781474400, 1781560799, "15-06-2026"},
        {"2026-03-29 14:30:15", 1774787415, 1774738800, 1774821599, "29-03-2026"},
        {"2026-10-25 14:30:15", 1792935015, 1792879200, 1792969199, "25-10-2026"},
    };
    for (const auto& day : days) {
        int status = -1;
        std::string errors;
        const std::string out = testsupport::Run(
            {"env", "TZ=Europe/Berlin", "FENNICK_DATE_CLOCK_RUN=1",
             "FENNICK_EXPECT_NOW=" + std::to_string(day.now), "FENNICK_EXPECT_MIDNIGHT=" + std::to_string(day.midnight),
             "FENNICK_EXPECT_DAY_END=" + std::to_string(day.dayEnd), std::string("FENNICK_EXPECT_EDITOR_TEXT=") + day.editor,
             // The sanitizer runtime must come first among the preloaded libraries
             // unless told otherwise; faketime preloads its own.
             "ASAN_OPTIONS=verify_asan_link_order=0", "faketime", "--exclude-monotonic", day.clock,
             QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=DateFilterClockRun.*"},
            &status, std::string(), &errors);
        EXPECT_EQ(status, 0) << day.clock << "\n" << out << errors;
        EXPECT_NE(out.find("[  PASSED  ] 2 tests"), std::string::npos) << day.clock << "\n" << out << errors;
    }
}

// The range text stays clear of the drop-down arrow at the right end of its box.
TEST(DateFilterBox, RangeTextKeepsClearOfTheArrow)
{
    ResultScreen screen;
    ApplyCustomDays(screen, QDate(2028, 12, 28), QDate(2028, 12, 30));
    QPushButton* range = Child<QPushButton>(screen.box, "pushButton");
    ASSERT_EQ(range->text(), QStringLiteral("2028-12-28 - 2028-12-30"));
    const QImage withText = range->grab().toImage();
    const QString text = range->text();
    range->setText(QString());
    const QImage without = range->grab().toImage();
    range->setText(text);
    // The arrow's stretch: the last 26 pixels look the same with and without the text.
    const int arrowFrom = range->width() - 26;
    int touched = 0;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = arrowFrom; x < withText.width(); ++x)
            touched += withText.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(touched, 0);
    // All of the text is drawn: it fits between the left padding and the arrow.
    EXPECT_LE(8 + range->fontMetrics().horizontalAdvance(text), arrowFrom);
}
