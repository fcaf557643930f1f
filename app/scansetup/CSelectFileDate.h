// The "File modified date" box of the scan result screen: all dates, today, the last
// seven days or a custom range of days picked in CCustomDate. Each new choice is
// reported as a modification-time range; the box folds to its title bar and back.
#ifndef FENNICK_SCANSETUP_CSELECTFILEDATE_H
#define FENNICK_SCANSETUP_CSELECTFILEDATE_H

#include "STFilterDate.h"

#include <QPointer>
#include <QWidget>

class CCustomDate;
class QRadioButton;
namespace Ui {
class CSelectFileDate;
}

enum REDIOCHECKED : int {
    REDIO_ALL_DATE = 0,
    REDIO_TODAY = 1,
    REDIO_RECENT_WEEK = 2,
    REDIO_CUSTOMIZED = 3,
};

class CSelectFileDate : public QWidget {
    Q_OBJECT
public:
    // `owner` becomes the parent of the custom date dialog; the box is a child of `parent`.
    CSelectFileDate(QWidget* owner, QWidget* parent);
    ~CSelectFileDate() override;

    void InitImage();
    void InitConnect();
    // Back to the state of a new box before another scan: all dates, expanded, no range
    // row, and no custom dialog (the next custom choice opens a fresh one).
    void InitData();
    void SetCustomDateHide();
    void CurrentCheck(REDIOCHECKED choice);
    void SetRadioStyle(QRadioButton* button);

signals:
    void SignalFilterDate(STFilterDate range, bool custom);
    void SignalGroupHide(bool collapsed, bool rangeRowShown);

public slots:
    void SlotHideGroup();
    void SlotShowGroup();
    void SlotDateRange();
    void SlotChoseDate();

private slots:
    void SlotCustomDateCancelled();
    void SlotCustomDateChosen(long long start, long long end);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateTexts();
    // Records a new choice; false when it is already the one in force.
    bool Choose(REDIOCHECKED choice);

    Ui::CSelectFileDate* m_ui;
    REDIOCHECKED m_current = REDIO_ALL_DATE;
    REDIOCHECKED m_previous = REDIO_ALL_DATE;
    STFilterDate m_range;
    QPointer<CCustomDate> m_customDate;
    QWidget* m_owner;
};

#endif
