#include "KpStyleButtonWidget.h"

#include "OwnImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

KpStyleButtonWidget::KpStyleButtonWidget(QWidget* parent) : QWidget(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::ButtonText, QColor(66, 66, 66, 255));
    setPalette(pal);
    connect(this, &KpStyleButtonWidget::signalUpdate, this, QOverload<>::of(&QWidget::update));
}

void KpStyleButtonWidget::SetImages(const QString& normal, const QString& hover, const QString& pressed,
                                    QString disabled)
{
    m_images[1] = normal;
    m_images[2] = hover;
    m_images[3] = pressed;
    m_images[4] = disabled;
    m_state = 1;
    m_iconMode = false;
    setMouseTracking(true);
}

void KpStyleButtonWidget::SetIcons(const QString& normal, const QString& hover, const QString& pressed)
{
    m_images[1] = normal;
    m_images[2] = hover;
    m_images[3] = pressed;
    m_state = 1;
    m_iconMode = true;
}

void KpStyleButtonWidget::SetDrawRect(const QRect& rect)
{
    m_drawRect = rect;
}

void KpStyleButtonWidget::UpdataView()
{
    if (isEnabled())
        emit signalUpdate();
}

void KpStyleButtonWidget::enterEvent(QEvent*)
{
    emit mouseEnter();
    if (m_state != 0) {
        m_state = 2;
        UpdataView();
    }
}

void KpStyleButtonWidget::leaveEvent(QEvent*)
{
    emit mouseLeave();
    if (m_state != 0) {
        m_state = 1;
        UpdataView();
    }
}

void KpStyleButtonWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_state != 0 && isEnabled() && event->button() == Qt::LeftButton) {
        m_state = 3;
        UpdataView();
    }
}

void KpStyleButtonWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_state != 0) {
        m_state = 2;
        UpdataView();
    }
    if (rect().contains(event->localPos().toPoint()))
        emit clicked();
}

void KpStyleButtonWidget::paintEvent(QPaintEvent*)
{
    if (m_state == 0)
        return;
    int image = m_state;
    if (!isEnabled() && !m_images[4].isEmpty())
        image = 4;
    const QPixmap pixmap = OwnImages::Pixmap(m_images[image]);
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    if (m_drawRect.width() != 0)
        painter.drawPixmap(m_drawRect, pixmap);
    else if (m_iconMode)
        painter.drawPixmap(1, 1, pixmap);
    else
        painter.drawPixmap(rect(), pixmap);
}
