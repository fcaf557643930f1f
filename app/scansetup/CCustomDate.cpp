#include "CCustomDate.h"

#include "FennickDebug.h"
#include "ui_CCustomDate.h"

#include "CCalendarWidget.h"
#include "CLogFennick.h"
#include "CResourceMgr.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QEvent>

namespace {

QString Picture(const char* name)
{
    return CResourceMgr::GetPicResource(QString::fromLatin1(name), 0);
}

// The first second of a local day. QDate::startOfDay gives the first valid local time
// when a clock change skips midnight; an invalid result means the day has no second
// that can be expressed.
bool FirstSecondOfDay(const QDate& day, qint64* seconds)
{
    if (!day.isValid())
        return false;
    const QDateTime start = day.startOfDay(Qt::LocalTime);
    if (!start.isValid())
        return false;
    *seconds = start.toSecsSinceEpoch();
    return true;
}

}

CCustomDate::CCustomDate(QWidget* parent) : KpStyleDialog(parent), m_ui(new Ui::CCustomDate)
{
    m_ui->setupUi(this);
    setFocus();
    InitImage();
    InitConnect();
}

CCustomDate::~CCustomDate()
{
    delete m_ui;
}

void CCustomDate::InitImage()
{
    m_ui->btnClose->setImages(Picture("/Application/exit_normal"), Picture("/Application/exit_hover"),
                              Picture("/Application/exit_hover"), QString());
    for (KpStyleButton* button : {m_ui->btnMin, m_ui->btnZoom})
        button->setImages(Picture("/Application/all_disable"), Picture("/Application/all_disable"),
                          Picture("/Application/all_disable"), QString());
    m_ui->frame_title->setStyleSheet(
        QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; border-top-right-radius:4px;"
                       "border-image: url(%1)}")
            .arg(Picture("/Application/win_title_bg")));

    if (gSkin != nullptr) {
        for (QLabel* label : {m_ui->Label_Start, m_ui->Label_End}) {
            label->setFont(gSkin->GetFontStyle(15));
            label->setStyleSheet(gSkin->GetColorStyle(13));
        }
        m_ui->PushBtn_Apply->setFont(gSkin->GetFontStyle(15));
        m_ui->PushBtn_Cancel->setFont(gSkin->GetFontStyle(15));
    }
    RetranslateTexts();

    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    const QString orange = gSkin != nullptr ? gSkin->GetColorStyle(18) : QString();
    LL::SetPushButtonStyle(m_ui->PushBtn_Apply, QStringLiteral("button100_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_disable.png"), white, white, white, white, folder);
    LL::SetPushButtonStyle(m_ui->PushBtn_Cancel, QStringLiteral("button100_2_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_disable.png"), orange, white, white, white, folder);

    m_startCalendar = new CCalendarWidget(this);
    m_endCalendar = new CCalendarWidget(this);
    SetDateEditStyle(m_ui->DateEdit_StartDate, m_startCalendar);
    SetDateEditStyle(m_ui->DateEdit_EndDate, m_endCalendar);

    m_ui->PushBtn_Apply->setFocus();
}

void CCustomDate::InitConnect()
{
    connect(m_ui->PushBtn_Apply, SIGNAL(clicked()), this, SLOT(SlotApplyBtnClicked()));
    connect(m_ui->PushBtn_Cancel, SIGNAL(clicked()), this, SLOT(SlotCancelBtnClicked()));
    connect(m_ui->btnClose, SIGNAL(clicked()), this, SLOT(SlotCancelBtnClicked()));
}

void CCustomDate::SetDateEditStyle(QDateEdit* edit, CCalendarWidget* calendar)
{
    if (edit == nullptr)
        return;
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edit->setFixedHeight(30);
    edit->setFixedWidth(160);
    edit->setFocusPolicy(Qt::NoFocus);
    if (calendar != nullptr)
        edit->setCalendarWidget(calendar);
    if (gSkin != nullptr)
        edit->setFont(gSkin->GetFontStyle(15));
    edit->setStyleSheet(QStringLiteral("QDateEdit{height : 20px;border: 1px solid #c3c3c3;padding : 2px 2px 2px 5px;"
                                       "color : #484848}QDateEdit::down-arrow { image: url(%1);}"
                                       "QDateEdit::drop-down { width: 24px;border : 0px;}")
                            .arg(Picture("/button/dropdown_2_open")));
}

bool CCustomDate::LocalDayRange(const QDate& first, const QDate& last, qint64* start, qint64* end)
{
    qint64 firstSecond = 0;
    qint64 dayAfterLast = 0;
    // The last second of a day is the second before the next day begins, which also
    // holds on the days a clock change makes 23 or 25 hours long.
    if (!FirstSecondOfDay(first, &firstSecond) || !FirstSecondOfDay(last.addDays(1), &dayAfterLast))
        return false;
    *start = firstSecond;
    *end = dayAfterLast - 1;
    return true;
}

void CCustomDate::SlotApplyBtnClicked()
{
    qint64 start = 0;
    qint64 end = 0;
    if (!LocalDayRange(m_ui->DateEdit_StartDate->date(), m_ui->DateEdit_EndDate->date(), &start, &end)) {
        g_FennickLog.LogExt(QStringLiteral("Custom date range refused: a chosen day cannot be expressed"));
        RefuseRange();
        return;
    }
    qCDebug(fennickDebug) << "strStartDate================" << start;
    qCDebug(fennickDebug) << "strEndDate================" << end;
    if (end < start) {
        RefuseRange();
        return;
    }
    emit SignalGetCustomDate(start, end);
    hide();
}

void CCustomDate::RefuseRange()
{
    KpMessageBox box(QObject::tr("Invalid input: The end time is earlier than the start time. Please select again!"),
                     KpMessageBox::Ok, this);
    box.SetBtnText(KpMessageBox::Ok, QObject::tr("OK"));
    box.setIcon(Picture("/Application/tips_error40"));
    box.exec();
}

void CCustomDate::SlotCancelBtnClicked()
{
    hide();
    emit SignalCancelBtnClicked();
}

void CCustomDate::SlotHideCalendarDlg(unsigned int x, unsigned int y)
{
    if (isHidden())
        return;
    const QPoint click(static_cast<int>(x), static_cast<int>(y));
    const QRect dialogArea = frameGeometry();
    const struct {
        CCalendarWidget* calendar;
        QDateEdit* edit;
    } pairs[] = {{m_startCalendar, m_ui->DateEdit_StartDate}, {m_endCalendar, m_ui->DateEdit_EndDate}};
    for (const auto& pair : pairs) {
        if (pair.calendar == nullptr || !pair.calendar->IsWidgetShow())
            continue;
        const QRect popupArea(dialogArea.x() + pair.edit->x(),
                              dialogArea.y() + pair.edit->y() + m_ui->frame_title->height() + 5,
                              pair.calendar->width(), pair.calendar->height());
        if (dialogArea.contains(click) || popupArea.contains(click))
            continue;
        // The pop-up did not see the click: close it as a click beside it would, and
        // leave the pointer where the user put it.
        QWidget* popup = pair.calendar->window();
        if (popup != window())
            popup->hide();
        QCursor::setPos(click);
    }
}

void CCustomDate::RetranslateTexts()
{
    m_ui->Label_Start->setText(QObject::tr("Between"));
    m_ui->Label_End->setText(QObject::tr("and"));
    m_ui->PushBtn_Apply->setText(QObject::tr("Apply"));
    m_ui->PushBtn_Cancel->setText(QObject::tr("Cancel"));
}

void CCustomDate::changeEvent(QEvent* event)
{
    KpStyleDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateTexts();
}
