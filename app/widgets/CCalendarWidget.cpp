#include "CCalendarWidget.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

void QCustomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == QStyle::PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

CCalendarWidget::CCalendarWidget(QWidget* parent) : QCalendarWidget(parent)
{
    InitControl();
}

void CCalendarWidget::InitControl()
{
    setFixedSize(273, 226);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (gSkin != nullptr)
        setFont(gSkin->GetFontStyle(15));
    setStyleSheet(QStringLiteral("QCalendarWidget QWidget#qt_calendar_calendarview{border : 1px solid #c3c3c3;}"
                                 "QCalendarWidget QTableView{border-width :0px;}"
                                 // The selection colour holds for the calendar and everything in it.
                                 "*{selection-background-color:#FF7E17;}"));
    // Day names follow the operating system's language, not the program's.
    setLocale(QLocale(QLocale::system().language()));
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    auto* style = new QCustomStyle();
    style->setParent(this);
    setStyle(style);
    setFirstDayOfWeek(Qt::Monday);
    QTextCharFormat format;
    format.setForeground(QColor(QStringLiteral("#333333")));
    format.setBackground(QColor(255, 255, 255, 255));
    if (gSkin != nullptr)
        format.setFont(gSkin->GetFontStyle(13));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), format);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    InitTopWidget();
    connect(this, &QCalendarWidget::currentPageChanged, this,
            [this](int year, int month) { SetDataLabelTimeText(year, month); }, Qt::DirectConnection);
}

void CCalendarWidget::InitTopWidget()
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("CalendarTopWidget"));
    top->setFixedHeight(35);
    top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    top->setStyleSheet(QStringLiteral("background-color : #f0f0f0"));
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(4);

    m_leftYearBtn = new QPushButton(this);
    m_leftMonthBtn = new QPushButton(this);
    m_rightYearBtn = new QPushButton(this);
    m_rightMonthBtn = new QPushButton(this);
    m_dataLabel = new QLabel(this);
    m_leftYearBtn->setObjectName(QStringLiteral("CalendarLastYear"));
    m_leftMonthBtn->setObjectName(QStringLiteral("CalendarLastMonth"));
    m_rightYearBtn->setObjectName(QStringLiteral("CalendarNextYear"));
    m_rightMonthBtn->setObjectName(QStringLiteral("CalendarNextMonth"));
    m_dataLabel->setObjectName(QStringLiteral("CalendarCaption"));
    m_dataLabel->setStyleSheet(QStringLiteral("color : #484848"));
    const struct {
        QPushButton* button;
        const char* image;
    } buttons[] = {{m_leftYearBtn, "/button/last_year"},
                   {m_leftMonthBtn, "/button/last_month"},
                   {m_rightMonthBtn, "/button/next_month"},
                   {m_rightYearBtn, "/button/next_year"}};
    for (const auto& entry : buttons) {
        entry.button->setFixedSize(20, 20);
        entry.button->setStyleSheet(
            QStringLiteral("border : none;background : transparent;") +
            QStringLiteral("background-image : url(%1)")
                .arg(CResourceMgr::GetPicResource(QString::fromLatin1(entry.image), 0)));
    }
    layout->addWidget(m_leftYearBtn);
    layout->addWidget(m_leftMonthBtn);
    layout->addStretch();
    layout->addWidget(m_dataLabel);
    layout->addStretch();
    layout->addWidget(m_rightMonthBtn);
    layout->addWidget(m_rightYearBtn);
    top->setLayout(layout);

    if (auto* own = qobject_cast<QVBoxLayout*>(this->layout()))
        own->insertWidget(0, top);

    for (QPushButton* button : {m_leftYearBtn, m_leftMonthBtn, m_rightYearBtn, m_rightMonthBtn})
        connect(button, SIGNAL(clicked()), this, SLOT(OnButtonClicked()));

    const QDate date = selectedDate();
    SetDataLabelTimeText(date.year(), date.month());
}

void CCalendarWidget::SetDataLabelTimeText(int year, int month)
{
    m_year = year;
    m_month = month;
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("CCalendarWidget", "January"),   QT_TRANSLATE_NOOP("CCalendarWidget", "February"),
        QT_TRANSLATE_NOOP("CCalendarWidget", "March"),     QT_TRANSLATE_NOOP("CCalendarWidget", "April"),
        QT_TRANSLATE_NOOP("CCalendarWidget", "May"),       QT_TRANSLATE_NOOP("CCalendarWidget", "June"),
        QT_TRANSLATE_NOOP("CCalendarWidget", "July"),      QT_TRANSLATE_NOOP("CCalendarWidget", "August"),
        QT_TRANSLATE_NOOP("CCalendarWidget", "September"), QT_TRANSLATE_NOOP("CCalendarWidget", "October"),
        QT_TRANSLATE_NOOP("CCalendarWidget", "November"),  QT_TRANSLATE_NOOP("CCalendarWidget", "December")};
    QString name;
    if (month >= 1 && month <= 12)
        name = tr(names[month - 1]);
    if (m_dataLabel == nullptr)
        return;
    if (gSkin != nullptr)
        m_dataLabel->setFont(gSkin->GetFontStyle(15));
    m_dataLabel->setText(QStringLiteral("%1 %2").arg(name).arg(year));
}

bool CCalendarWidget::IsWidgetShow() const
{
    // Hidden only by an explicit hide(), not merely because the calendar is not shown yet.
    return m_dataLabel != nullptr &&
           !(m_dataLabel->testAttribute(Qt::WA_WState_ExplicitShowHide) && m_dataLabel->isHidden());
}

void CCalendarWidget::changeEvent(QEvent* event)
{
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetDataLabelTimeText(m_year, m_month);
}

void CCalendarWidget::OnButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    if (button == m_leftYearBtn)
        showPreviousYear();
    else if (button == m_leftMonthBtn)
        showPreviousMonth();
    else if (button == m_rightYearBtn)
        showNextYear();
    else if (button == m_rightMonthBtn)
        showNextMonth();
}
