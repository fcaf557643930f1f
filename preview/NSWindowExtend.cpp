/*
 * Builds a fixed-size frameless window whose children are placed by hand, and handles its
 * dragging, closing and stacking. The constructor makes the bottom buttons before LayOutButtons
 * measures them. OnScreen tells SetAboveOthers whether a visible window may be taken down and
 * shown again.
 */
#include "NSWindowExtend.h"

#include "PreviewButtons.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

NSWindowExtend::NSWindowExtend() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Glimmet"));
    setFixedSize(kWidth, kHeight);

    // Made first because later siblings stack above earlier ones: the strip, buttons and content
    // must lie over this full-size view.
    fullView = new NSViewExtend(this);
    fullView->setObjectName(QStringLiteral("fullView"));
    fullView->setGeometry(rect());
    fullView->setAttribute(Qt::WA_TransparentForMouseEvents);

    titleView = new NSTitleViewExtend(this);
    titleView->setObjectName(QStringLiteral("titleView"));
    titleView->setGeometry(0, 0, kWidth, kTitleHeight);
    titleView->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto makeButton = [this](const char* name) {
        auto* button = new NSButtonMini(this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    closeBtn = makeButton("closeBtn");
    minBtn = makeButton("minBtn");
    maxBtn = makeButton("maxBtn");
    closeBtn->setGeometry(10, 9, 12, 12);
    minBtn->setGeometry(30, 9, 12, 12);
    maxBtn->setGeometry(50, 9, 12, 12);

    viewSuper = new NSViewExtend(this);
    viewSuper->setObjectName(QStringLiteral("viewSuper"));
    viewSuper->setGeometry((kWidth - kContentWidth) / 2, kTitleHeight + 6, kContentWidth, kContentHeight);

    btnRecover = makeButton("btnRecover");
    btn_recover = makeButton("btn_recover");
    btn_ok = makeButton("btn_ok");
    btn_recover->hide();
    btn_ok->hide();
    LayOutButtons();
}

void NSWindowExtend::LayOutButtons()
{
    const int top = kHeight - 42;
    const int recoverWidth = btnRecover->FittingWidth(80);
    btnRecover->setGeometry((kWidth - recoverWidth) / 2, top, recoverWidth, 28);
    const int messageRecover = btn_recover->FittingWidth(80);
    const int okWidth = btn_ok->FittingWidth(120);
    const int gap = 20;
    // Centres the pair as one block: with widths 80 and 120, left is (600 - 80 - 20 - 120) / 2 =
    // 190, so OK starts at 290 and ends at 410.
    const int left = (kWidth - messageRecover - gap - okWidth) / 2;
    btn_recover->setGeometry(left, top, messageRecover, 28);
    btn_ok->setGeometry(left + messageRecover + gap, top, okWidth, 28);
}

bool NSWindowExtend::OnScreen() const
{
    return isVisible() && !isMinimized() && windowHandle() != nullptr && windowHandle()->isExposed();
}

void NSWindowExtend::SetAboveOthers(bool above)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    // A change of flags takes the window down and needs it shown again. A window the
    // window system took down (minimised, or unmapped) still counts as visible here;
    // it keeps its flags, so that nothing but a new preview brings it back.
    const bool shown = isVisible();
    // A hidden window passes this test and takes the new flag, but stays hidden because show()
    // runs only if it was visible before.
    if (shown && !OnScreen())
        return;
    setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown)
        show();
}

void NSWindowExtend::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself; hiding before the signal means
    // directly connected slots find it already hidden.
    event->ignore();
    hide();
    emit SignalClosed();
}

void NSWindowExtend::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the pointer's offset from the frame's corner: pressed at (500, 300) with the
        // window at (400, 200), it is (100, 100), and a move to (520, 310) puts the window at
        // (420, 210).
        m_dragFrom = event->globalPos() - frameGeometry().topLeft();
    }
}

void NSWindowExtend::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragFrom);
}
