#include "KpStyleButton.h"

#include "OwnImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

KpStyleButton::KpStyleButton(QWidget* parent) : QPushButton(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::ButtonText, QColor(66, 66, 66, 255));
    setPalette(pal);
    connect(this, &KpStyleButton::signalUpdate, this, QOverload<>::of(&QWidget::update));
}

void KpStyleButton::setImages(const QString& normal, const QString& hover, const QString& pressed, QString disabled)
{
    m_images[Normal] = normal;
    m_images[Hover] = hover;
    m_images[Pressed] = pressed;
    m_images[Disabled] = disabled;
    m_state = Normal;
}

void KpStyleButton::setIcons(const QString& normal, const QString& hover, const QString& pressed)
{
    m_images[Normal] = normal;
    m_images[Hover] = hover;
    m_images[Pressed] = pressed;
    m_state = Normal;
}

void KpStyleButton::setDrawRect(const QRect& rect)
{
    m_drawRect = rect;
}

void KpStyleButton::UpdataView()
{
    if (isEnabled())
        emit signalUpdate();
}

void KpStyleButton::enterEvent(QEvent*)
{
    emit mouseEnter();
    if (m_state != Plain) {
        m_state = Hover;
        UpdataView();
    }
}

void KpStyleButton::leaveEvent(QEvent*)
{
    emit mouseLeave();
    if (m_state != Plain) {
        m_state = Normal;
        UpdataView();
    }
}

// The push button's own press handling never runs: the button never goes down by the
// mouse and reports its click from the release alone.
void KpStyleButton::mousePressEvent(QMouseEvent* event)
{
    if (m_state != Plain && isEnabled() && event->button() == Qt::LeftButton) {
        m_state = Pressed;
        UpdataView();
    }
}

void KpStyleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_state != Plain) {
        m_state = Hover;
        UpdataView();
    }
    if (rect().contains(event->localPos().toPoint()))
        emit clicked(false);
}

void KpStyleButton::paintEvent(QPaintEvent* event)
{
    if (m_state == Plain) {
        QPushButton::paintEvent(event);
        return;
    }
    int image = m_state;
    if (!isEnabled() && !m_images[Disabled].isEmpty())
        image = Disabled;
    QPainter painter(this);
    const QPixmap pixmap = OwnImages::Pixmap(m_images[image]);
    if (!pixmap.isNull())
        painter.drawPixmap(m_drawRect.width() != 0 ? m_drawRect : rect(), pixmap);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
