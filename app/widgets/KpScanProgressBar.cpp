#include "KpScanProgressBar.h"

#include "ui_KpScanProgressBar.h"

#include "KpStyleSkin.h"

#include <QTimer>

KpScanProgressBar::KpScanProgressBar(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::KpScanProgressBar), m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    connect(m_timer, &QTimer::timeout, this, &KpScanProgressBar::UpdateProgressBar);
    InitData();
}

KpScanProgressBar::~KpScanProgressBar()
{
    delete m_ui;
}

void KpScanProgressBar::InitData()
{
    if (gSkin != nullptr) {
        m_ui->label->setFont(gSkin->GetFontStyle(15));
        m_ui->label->setStyleSheet(gSkin->GetColorStyle(9));
    }
    m_ui->progressBar->setTextVisible(false);
    m_ui->label->setFixedWidth(30);
    m_ui->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ui->progressBar->setValue(0);
    m_ui->label->setText(QObject::tr("0%"));
    m_ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar {color: transparent; border: 1px solid #ffffff; border-radius: 0px; background-color: #E6E6E6;}"
        "QProgressBar::chunk{border-radius: 3px;background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
        "stop:0 #39acfd,stop:1 #377dff);}"
        "QProgressBar {border: 1px solid #ffffff; border-radius: 3px; text-align: none;}"));
}

void KpScanProgressBar::SetTotalTime(int seconds)
{
    m_pacedValue = 1;
    m_ui->progressBar->setValue(1);
    m_ui->label->setText(QStringLiteral("1%"));
    // A hundredth of the expected time plus ten seconds, so that even a short job does
    // not race to the end.
    m_baseInterval = (seconds * 1000 + 10000) / 100;
    m_timer->start(m_baseInterval);
}

void KpScanProgressBar::UpdateProgressBar()
{
    const int value = m_pacedValue;
    m_ui->progressBar->setValue(value);
    m_ui->label->setText(QString::number(value) + QStringLiteral("%"));
    if (value >= 95)
        m_timer->start(32 * m_baseInterval);
    else if (value >= 85)
        m_timer->start(16 * m_baseInterval);
    else if (value >= 75)
        m_timer->start(8 * m_baseInterval);
    else if (value >= 50)
        m_timer->start(4 * m_baseInterval);
    if (m_pacedValue <= 98)
        ++m_pacedValue;
}

void KpScanProgressBar::StopTimer()
{
    m_timer->stop();
}

void KpScanProgressBar::SetValue(long value)
{
    if (value < 0 || value > 99)
        return;
    m_ui->progressBar->setValue(static_cast<int>(value));
    m_ui->label->setText(QObject::tr("%1%").arg(value));
    update();
}

void KpScanProgressBar::SetProgressText(QString text)
{
    m_ui->label->setVisible(!text.isEmpty());
    m_ui->label->setText(text);
}

void KpScanProgressBar::SetProgressWidth(int width)
{
    m_ui->progressBar->setFixedWidth(width);
}

void KpScanProgressBar::SetProgressWidth(int width, int height)
{
    m_ui->progressBar->setFixedSize(width, height);
}

void KpScanProgressBar::SetTextWidth(int width)
{
    m_ui->label->setFixedWidth(width);
}

void KpScanProgressBar::SetTextWidth(int width, int height)
{
    m_ui->label->setFixedSize(width, height);
}

void KpScanProgressBar::SetSpace(int space)
{
    m_ui->horizontalLayout->setSpacing(space);
}
