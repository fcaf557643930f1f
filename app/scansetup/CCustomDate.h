// The small modal dialog in which the user picks the days of a custom modification-date
// range: "Between" a start date "and" an end date, then Cancel or Apply. Apply hands on
// the first second of the start day and the last second of the end day, local time, as
// 64-bit second counts, and refuses an end day before the start day.
#ifndef FENNICK_SCANSETUP_CCUSTOMDATE_H
#define FENNICK_SCANSETUP_CCUSTOMDATE_H

#include "KpStyleDialog.h"

#include <QDate>
#include <QtGlobal>

class CCalendarWidget;
class QDateEdit;
namespace Ui {
class CCustomDate;
}

class CCustomDate : public KpStyleDialog {
    Q_OBJECT
public:
    explicit CCustomDate(QWidget* parent = nullptr);
    ~CCustomDate() override;

    void InitImage();
    void InitConnect();
    void SetDateEditStyle(QDateEdit* edit, CCalendarWidget* calendar);

    // The local days from `first` to `last` as seconds since 1970 UTC: the first second
    // of `first` (its local midnight, or the first valid time when a clock change skips
    // midnight) and the last second of `last`. False when a date is invalid or its day
    // cannot be expressed; the outputs are then untouched.
    static bool LocalDayRange(const QDate& first, const QDate& last, qint64* start, qint64* end);

signals:
    void SignalGetCustomDate(long long start, long long end);
    void SignalCancelBtnClicked();

public slots:
    void SlotApplyBtnClicked();
    void SlotCancelBtnClicked();
    // A mouse click at the global point (x, y) elsewhere on the screen: closes an open
    // calendar pop-up that the click missed.
    void SlotHideCalendarDlg(unsigned int x, unsigned int y);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateTexts();
    void RefuseRange();

    Ui::CCustomDate* m_ui;
    CCalendarWidget* m_startCalendar = nullptr;
    CCalendarWidget* m_endCalendar = nullptr;
};

#endif
