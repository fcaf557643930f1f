#include "CClickableLabel.h"

#include <QMouseEvent>

CClickableLabel::CClickableLabel(QWidget* parent, Qt::WindowFlags) : QLabel(parent)
{
    setMouseTracking(true);
}

void CClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->localPos().toPoint();
}

void CClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->localPos().toPoint() == m_pressPoint)
        emit SignalLabelClicked();
}
