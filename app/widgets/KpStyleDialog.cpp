#include "KpStyleDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

Qt::WindowFlags KpStyleDialog::FramelessFlags()
{
    return Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowMaximizeButtonHint;
}

KpStyleDialog::KpStyleDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | FramelessFlags());
    setAttribute(Qt::WA_TranslucentBackground);
    KpStyleShadow::FollowWindowSystem(this);
    setFocus();
}

KpStyleDialog::~KpStyleDialog() = default;

void KpStyleDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    m_dragging = true;
    m_grabPoint = event->localPos().toPoint();
}

void KpStyleDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || event->buttons() == Qt::NoButton) {
        event->ignore();
        return;
    }
    const QPoint target = event->globalPos() - m_grabPoint;
    // Small jitters of the hand while clicking do not move the window.
    if (target.manhattanLength() > QApplication::startDragDistance()) {
        move(target);
        m_grabPoint = event->globalPos() - pos();
        repaint();
    }
}

void KpStyleDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void KpStyleDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void KpStyleDialog::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    QDialog::paintEvent(event);
}
