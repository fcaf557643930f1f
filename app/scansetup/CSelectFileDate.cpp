#include "CSelectFileDate.h"

#include "ui_CSelectFileDate.h"

#include "CCustomDate.h"
#include "CResourceMgr.h"
#include "KpStyleSkin.h"

#include <QDateTime>
#include <QEvent>

namespace {

QString Picture(const char* name)
{
    return CResourceMgr::GetPicResource(QString::fromLatin1(name), 0);
}

constexpr qint64 kSecondsPerWeek = 7 * 86400;

}

CSelectFileDate::CSelectFileDate(QWidget* owner, QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CSelectFileDate), m_owner(owner)
{
    qRegisterMetaType<STFilterDate>("STFilterDate");
    m_ui->setupUi(this);
    InitImage();
    InitConnect();
    InitData();
}

CSelectFileDate::~CSelectFileDate()
{
    // The dialog belongs to the owner; without one nobody else would delete it.
    if (m_owner == nullptr)
        delete m_customDate;
    delete m_ui;
}

void CSelectFileDate::InitImage()
{
    m_ui->widget->hide();
    for (QGroupBox* box : {m_ui->GroupBox_ShowBox, m_ui->GroupBox_HideBox}) {
        box->setFlat(true);
        box->setStyleSheet(QStringLiteral("border:none"));
    }
    m_ui->GroupBox_ShowBox->hide();
    m_ui->RadioBtn_Alldata->setChecked(true);

    if (gSkin != nullptr) {
        for (QLabel* title : {m_ui->Label_HideBoxTitle, m_ui->Label_ShowBoxTitle}) {
            title->setFont(gSkin->GetFontStyle(11));
            title->setStyleSheet(gSkin->GetColorStyle(13));
        }
    }
    m_ui->PushBtn_Hide->setStyleSheet(QStringLiteral("background : transparent;background-image : url(%1)")
                                          .arg(Picture("/button/filedesc")));
    m_ui->PushBtn_Show->setStyleSheet(QStringLiteral("background : transparent;background-image : url(%1)")
                                          .arg(Picture("/button/fileasc")));

    for (QRadioButton* button : {m_ui->RadioBtn_Alldata, m_ui->RadioBtn_Custom, m_ui->RadioBtn_Today,
                                 m_ui->RadioBtn_Week}) {
        SetRadioStyle(button);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    }
    RetranslateTexts();

    // The range starts at the box's left edge and keeps clear of the drop-down arrow at
    // its right end.
    m_ui->pushButton->setStyleSheet(
        QStringLiteral("border : none; background-color : transparent;background-image : url(%1);"
                       "text-align : left; padding-left : 8px; padding-right : 26px;")
            .arg(Picture("/button/cunstomized_bg")) +
        (gSkin != nullptr ? gSkin->GetColorStyle(13) : QString()));
    if (gSkin != nullptr)
        m_ui->pushButton->setFont(gSkin->GetFontStyle(15));
}

void CSelectFileDate::SetRadioStyle(QRadioButton* button)
{
    if (button == nullptr)
        return;
    if (gSkin != nullptr)
        button->setFont(gSkin->GetFontStyle(11));
    const QString sheet =
        QStringLiteral("QRadioButton::indicator:unchecked { image: url(%1);}").arg(Picture("/radio/radio_normal")) +
        QStringLiteral("QRadioButton::indicator:unchecked:hover {image: url(%1);}").arg(Picture("/radio/radio_hover")) +
        QStringLiteral("QRadioButton::indicator:checked {image: url(%1);}").arg(Picture("/radio/radio_selected")) +
        QStringLiteral("QRadioButton::indicator:checked:hover {image: url(%1);}")
            .arg(Picture("/radio/radio_selected_hover")) +
        QStringLiteral("QRadioButton::indicator:!enabled {image: url(%1);}").arg(Picture("/radio/radio_disable")) +
        QStringLiteral("QRadioButton::indicator:!enabled:checked {image: url(%1);}")
            .arg(Picture("/radio/radio_disable_selected")) +
        QStringLiteral("QRadioButton{%1}").arg(gSkin != nullptr ? gSkin->GetColorStyle(13) : QString());
    button->setStyleSheet(sheet);
}

void CSelectFileDate::InitConnect()
{
    m_current = REDIO_ALL_DATE;
    m_previous = REDIO_ALL_DATE;
    connect(m_ui->PushBtn_Hide, SIGNAL(clicked()), this, SLOT(SlotHideGroup()));
    connect(m_ui->PushBtn_Show, SIGNAL(clicked()), this, SLOT(SlotShowGroup()));
    for (QRadioButton* button : {m_ui->RadioBtn_Alldata, m_ui->RadioBtn_Today, m_ui->RadioBtn_Week,
                                 m_ui->RadioBtn_Custom})
        connect(button, SIGNAL(clicked()), this, SLOT(SlotDateRange()));
    connect(m_ui->pushButton, SIGNAL(clicked()), this, SLOT(SlotChoseDate()));
}

void CSelectFileDate::InitData()
{
    m_current = REDIO_ALL_DATE;
    m_previous = REDIO_ALL_DATE;
    m_ui->GroupBox_HideBox->show();
    m_ui->GroupBox_ShowBox->hide();
    m_ui->widget->hide();
    m_ui->RadioBtn_Alldata->setChecked(true);
    for (QRadioButton* button : {m_ui->RadioBtn_Alldata, m_ui->RadioBtn_Today, m_ui->RadioBtn_Week,
                                 m_ui->RadioBtn_Custom})
        button->setEnabled(true);
    // A reset happens before every scan; a dialog merely forgotten here would stay
    // hidden below the owner until the program ends.
    delete m_customDate;
}

void CSelectFileDate::SetCustomDateHide()
{
    if (m_customDate != nullptr)
        m_customDate->hide();
}

void CSelectFileDate::CurrentCheck(REDIOCHECKED choice)
{
    switch (choice) {
    case REDIO_ALL_DATE:
        m_ui->RadioBtn_Alldata->setChecked(true);
        break;
    case REDIO_TODAY:
        m_ui->RadioBtn_Today->setChecked(true);
        break;
    case REDIO_RECENT_WEEK:
        m_ui->RadioBtn_Week->setChecked(true);
        break;
    case REDIO_CUSTOMIZED:
        m_ui->RadioBtn_Custom->setChecked(true);
        break;
    }
}

bool CSelectFileDate::Choose(REDIOCHECKED choice)
{
    m_ui->widget->hide();
    m_previous = m_current;
    m_current = choice;
    return m_previous != choice;
}

void CSelectFileDate::SlotDateRange()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    STFilterDate range;
    if (m_ui->RadioBtn_Alldata->isChecked()) {
        if (!Choose(REDIO_ALL_DATE))
            return;
        // The same open-ended range a new box starts with: files stamped in the future
        // (a wrong clock on the machine that wrote them) stay listed.
        range = STFilterDate{0, kNoDateFilterEnd};
    } else if (m_ui->RadioBtn_Today->isChecked()) {
        if (!Choose(REDIO_TODAY))
            return;
        // Local midnight of today, not now minus the time of day: on the day of a clock
        // change the two differ by the change.
        const QDateTime midnight = now.date().startOfDay(Qt::LocalTime);
        range = STFilterDate{midnight.isValid() ? midnight.toSecsSinceEpoch() : nowSeconds, nowSeconds};
    } else if (m_ui->RadioBtn_Week->isChecked()) {
        if (!Choose(REDIO_RECENT_WEEK))
            return;
        range = STFilterDate{nowSeconds - kSecondsPerWeek, nowSeconds};
    } else if (m_ui->RadioBtn_Custom->isChecked()) {
        SlotChoseDate();
        return;
    } else {
        return;
    }
    m_range = range;
    emit SignalFilterDate(m_range, false);
}

void CSelectFileDate::SlotChoseDate()
{
    m_previous = m_current;
    m_current = REDIO_CUSTOMIZED;
    if (m_customDate == nullptr) {
        m_customDate = new CCustomDate(m_owner);
        connect(m_customDate, SIGNAL(SignalCancelBtnClicked()), this, SLOT(SlotCustomDateCancelled()),
                Qt::DirectConnection);
        connect(m_customDate, SIGNAL(SignalGetCustomDate(long long, long long)), this,
                SLOT(SlotCustomDateChosen(long long, long long)), Qt::DirectConnection);
    }
    m_customDate->exec();
}

void CSelectFileDate::SlotCustomDateChosen(long long start, long long end)
{
    m_range = STFilterDate{start, end};
    const auto day = [](qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd"));
    };
    m_ui->pushButton->setText(QStringLiteral("%1 - %2").arg(day(start), day(end)));
    m_ui->widget->show();
    emit SignalFilterDate(m_range, true);
}

void CSelectFileDate::SlotCustomDateCancelled()
{
    m_current = m_previous;
    CurrentCheck(m_current);
}

void CSelectFileDate::SlotHideGroup()
{
    m_ui->GroupBox_HideBox->hide();
    m_ui->GroupBox_ShowBox->show();
    m_ui->widget->hide();
    emit SignalGroupHide(true, false);
}

void CSelectFileDate::SlotShowGroup()
{
    const bool rangeRow = m_ui->RadioBtn_Custom->isChecked();
    if (rangeRow)
        m_ui->widget->show();
    m_ui->GroupBox_HideBox->show();
    m_ui->GroupBox_ShowBox->hide();
    emit SignalGroupHide(false, rangeRow);
}

void CSelectFileDate::RetranslateTexts()
{
    m_ui->RadioBtn_Alldata->setText(QObject::tr(" All date"));
    m_ui->RadioBtn_Today->setText(QObject::tr(" Today"));
    m_ui->RadioBtn_Week->setText(QObject::tr(" Recent 7 days"));
    m_ui->RadioBtn_Custom->setText(QObject::tr(" Customized"));
    m_ui->Label_HideBoxTitle->setText(QObject::tr("File modified date"));
    m_ui->Label_ShowBoxTitle->setText(QObject::tr("File modified date"));
}

void CSelectFileDate::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateTexts();
}
