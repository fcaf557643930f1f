#include "KpStyleTitleChamfering.h"

#include "ui_KpStyleTitleChamfering.h"

#include "KpStyleSkin.h"
#include "KpStyleWidget.h"

#include <QMouseEvent>

KpStyleTitleChamfering::KpStyleTitleChamfering(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::KpStyleTitleChamfering)
{
    m_ui->setupUi(this);
    InitData();
    InitView();
    InitConnect();
}

KpStyleTitleChamfering::~KpStyleTitleChamfering()
{
    delete m_ui;
}

void KpStyleTitleChamfering::InitView()
{
    if (gSkin != nullptr) {
        m_ui->labelTitleKp->setFont(gSkin->GetFontStyle(15));
        m_ui->labelTitleKp->setStyleSheet(gSkin->GetColorStyle(13));
    }
    m_ui->labelTitleKp->adjustSize();
    const QString skin = QStringLiteral(":/KpRSC/Resources/skin/");
    m_ui->pushButtonCloseKp->setImages(skin + "close_mac1.png", skin + "close_mac2.png", skin + "close_mac3.png",
                                       skin + "repeat.png");
    const QString disabled = skin + "AllDisable.png";
    m_ui->pushButtonMinKp->setImages(disabled, disabled, disabled, disabled);
    m_ui->pushButtonRepeat->setImages(disabled, disabled, disabled, disabled);
    m_ui->widgetBtnBox->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_ui->labelTitleLogo->hide();
}

void KpStyleTitleChamfering::InitData()
{
    const QSize size = KpStyleWidget::AvailableScreenSize();
    m_screenWidth = size.width();
    m_screenHeight = size.height();
}

void KpStyleTitleChamfering::InitConnect()
{
    connect(m_ui->pushButtonCloseKp, &QPushButton::clicked, this, &KpStyleTitleChamfering::SlotClosePWidget,
            Qt::UniqueConnection);
}

void KpStyleTitleChamfering::setText(QString text)
{
    m_ui->labelTitleKp->setText(text);
}

void KpStyleTitleChamfering::hideClose()
{
    m_ui->pushButtonCloseKp->hide();
    m_ui->pushButtonMinKp->hide();
    m_ui->pushButtonRepeat->hide();
}

void KpStyleTitleChamfering::showClose()
{
    m_ui->pushButtonCloseKp->show();
    m_ui->pushButtonMinKp->show();
    m_ui->pushButtonRepeat->show();
}

void KpStyleTitleChamfering::setEnabledMouseDrag(QWidget* target, QPoint offset, bool enabled)
{
    m_target = target;
    m_offset = offset;
    setAttribute(Qt::WA_MouseTracking, enabled);
    m_dragEnabled = enabled;
}

void KpStyleTitleChamfering::SlotClosePWidget()
{
    if (m_target != nullptr)
        m_target->close();
}

void KpStyleTitleChamfering::mousePressEvent(QMouseEvent* event)
{
    if (!m_dragEnabled || event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_grabPoint = event->localPos().toPoint();
}

void KpStyleTitleChamfering::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || event->buttons() == Qt::NoButton)
        return;
    const QPoint position = event->globalPos() - m_offset - m_grabPoint;
    if (KpStyleWidget::IsInDragBounds(position, m_screenWidth, m_screenHeight) && m_target != nullptr) {
        m_target->move(position);
        m_target->repaint();
    }
}

void KpStyleTitleChamfering::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

// The form's frame carries the background.
void KpStyleTitleChamfering::paintEvent(QPaintEvent*) {}
