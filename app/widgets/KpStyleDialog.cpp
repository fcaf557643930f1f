#include "KpStyleDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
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

namespace {

// The frame around the focused answer button: a child of the dialog laid over the
// button's edge, drawn on top of whatever the button's style sheet paints, and deaf to
// the mouse. It follows the focus from button to button.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* dialog) : QWidget(dialog)
    {
        setObjectName(QStringLiteral("answerFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void Watch(QPushButton* button)
    {
        if (m_buttons.contains(button))
            return;
        m_buttons << button;
        button->installEventFilter(this);
    }
    void Follow()
    {
        QWidget* focused = nullptr;
        for (QWidget* button : m_buttons) {
            if (button != nullptr && button->hasFocus() && button->isVisible())
                focused = button;
        }
        if (focused == nullptr) {
            hide();
            return;
        }
        const QPoint origin = focused->mapTo(parentWidget(), QPoint(0, 0));
        setGeometry(QRect(origin, focused->size()).adjusted(-kGap, -kGap, kGap, kGap));
        raise();
        show();
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Follow();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(KpStyleDialog::FocusFrameColour(), kWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = kWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 6, 6);
    }

private:
    static constexpr int kGap = 3;
    static constexpr int kWidth = 2;
    // Held as widgets: a button's own destruction passes through here too.
    QList<QPointer<QWidget>> m_buttons;
};

}  // namespace

QColor KpStyleDialog::FocusFrameColour()
{
    return QColor(0x00, 0x70, 0xc9);
}

void KpStyleDialog::SetAnswerButtons(const QList<QPushButton*>& buttons, QPushButton* defaultButton,
                                     QPushButton* escapeButton)
{
    auto* ring = findChild<FocusRing*>(QStringLiteral("answerFocusRing"), Qt::FindDirectChildrenOnly);
    if (ring == nullptr)
        ring = new FocusRing(this);
    QPushButton* previous = nullptr;
    for (QPushButton* button : buttons) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(true);
        ring->Watch(button);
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
    // A dialog that named no answer buttons (a wait box, a picker) ends only through
    // its owner or its own buttons' clicks.
    const bool answers = m_defaultButton != nullptr || m_escapeButton != nullptr;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (answers && usable(m_escapeButton))
            m_escapeButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!answers)
            return;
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
