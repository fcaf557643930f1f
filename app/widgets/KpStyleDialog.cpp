#include "KpStyleDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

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

QString KpStyleDialog::FocusFrameRule()
{
    return QStringLiteral("QPushButton:focus{border:2px solid #0070c9; border-radius:4px;}");
}

void KpStyleDialog::SetAnswerButtons(const QList<QPushButton*>& buttons, QPushButton* defaultButton,
                                     QPushButton* escapeButton)
{
    QPushButton* previous = nullptr;
    for (QPushButton* button : buttons) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(true);
        if (!button->styleSheet().contains(FocusFrameRule()))
            button->setStyleSheet(button->styleSheet() + FocusFrameRule());
        if (previous != nullptr)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    // The title row's image buttons are for the mouse: Tab passes them by.
    for (QPushButton* other : findChildren<QPushButton*>()) {
        if (!buttons.contains(other))
            other->setFocusPolicy(Qt::NoFocus);
    }
    m_defaultButton = defaultButton;
    m_escapeButton = escapeButton;
    if (defaultButton != nullptr)
        defaultButton->setFocus(Qt::OtherFocusReason);
}

void KpStyleDialog::SetDefaultAnswer(QPushButton* button)
{
    m_defaultButton = button;
    if (button != nullptr)
        button->setFocus(Qt::OtherFocusReason);
}

QPushButton* KpStyleDialog::DefaultButton() const { return m_defaultButton.data(); }

QPushButton* KpStyleDialog::EscapeButton() const { return m_escapeButton.data(); }

void KpStyleDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The form's own name is no title: the window system names the window after the
    // program.
    if (!windowTitle().isEmpty())
        setWindowTitle(QString());
    QWidget* focused = focusWidget();
    const bool buttonFocused = qobject_cast<QPushButton*>(focused) != nullptr && focused->isVisible() &&
                               focused->focusPolicy() != Qt::NoFocus;
    if (!buttonFocused && m_defaultButton != nullptr && m_defaultButton->isVisibleTo(this))
        m_defaultButton->setFocus(Qt::OtherFocusReason);
}

void KpStyleDialog::keyPressEvent(QKeyEvent* event)
{
    const auto usable = [this](QPushButton* button) {
        return button != nullptr && isAncestorOf(button) && button->isVisible() && button->isEnabled() &&
               button->focusPolicy() != Qt::NoFocus;
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        if (usable(m_escapeButton))
            m_escapeButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QPushButton* target = qobject_cast<QPushButton*>(focusWidget());
        if (!usable(target))
            target = m_defaultButton;
        if (usable(target))
            target->click();
        return;
    }
    default:
        QDialog::keyPressEvent(event);
    }
}

void KpStyleDialog::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    QDialog::paintEvent(event);
}
