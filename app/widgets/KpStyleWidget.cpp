#include "KpStyleWidget.h"

#include "OwnImages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

KpStyleWidget::KpStyleWidget(QWidget* parent) : QWidget(parent)
{
    initData();
}

KpStyleWidget::~KpStyleWidget() = default;

QSize KpStyleWidget::AvailableScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

bool KpStyleWidget::IsInDragBounds(const QPoint& position, int width, int height)
{
    return position.x() >= -799 && position.x() <= width - 200 && position.y() >= 23 &&
           position.y() <= height - 100;
}

void KpStyleWidget::initData()
{
    const QSize size = AvailableScreenSize();
    m_screenWidth = size.width();
    m_screenHeight = size.height();
}

void KpStyleWidget::setEnabledMouseDrag(QWidget* target, QPoint offset, bool enabled)
{
    m_target = target;
    m_offset = offset;
    setAttribute(Qt::WA_MouseTracking, enabled);
    m_dragEnabled = enabled;
}

void KpStyleWidget::setBackgroundImage(const QString& path)
{
    m_backgroundImage = path;
}

void KpStyleWidget::slotClosePWidget()
{
    if (m_target != nullptr)
        m_target->close();
}

void KpStyleWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_dragEnabled || event->button() != Qt::LeftButton)
        return;
    if (m_target != nullptr)
        m_target->setFocus();
    m_pressed = true;
    m_grabPoint = event->localPos().toPoint();
}

void KpStyleWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || event->buttons() == Qt::NoButton)
        return;
    const QPoint position = event->globalPos() - m_offset - m_grabPoint;
    // Out of bounds the window waits where it is and follows again once the cursor
    // brings it back; it is never clamped to the edge.
    if (IsInDragBounds(position, m_screenWidth, m_screenHeight) && m_target != nullptr &&
        m_target->hasFocus()) {
        m_target->move(position);
        m_target->repaint();
    }
}

void KpStyleWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void KpStyleWidget::paintEvent(QPaintEvent*)
{
    if (m_backgroundImage.isEmpty())
        return;
    const QPixmap pixmap = OwnImages::Pixmap(m_backgroundImage);
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap);
}
