// The preview window: a white frameless window with a light grey title strip (close,
// minimise and zoom buttons), the content area, and the bottom buttons (Recover with a
// file; Recover and OK with a message). Closing it only hides it and reports the
// dismissal. It is moved by dragging its background.
#ifndef FENNICK_PREVIEW_NSWINDOWEXTEND_H
#define FENNICK_PREVIEW_NSWINDOWEXTEND_H

#include <QPoint>
#include <QWidget>

class NSButtonMini;
class NSTitleViewExtend;
class NSViewExtend;

class NSWindowExtend : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kTitleHeight = 30;
    static constexpr int kContentWidth = 580;
    static constexpr int kContentHeight = 400;
    static constexpr int kHeight = 486;

    NSWindowExtend();

    NSViewExtend* fullView;
    NSTitleViewExtend* titleView;
    NSButtonMini* closeBtn;
    NSButtonMini* minBtn;
    NSButtonMini* maxBtn;
    NSViewExtend* viewSuper;
    NSButtonMini* btnRecover;
    NSButtonMini* btn_recover;
    NSButtonMini* btn_ok;

    // Places the bottom buttons after their captions changed: each at least its image's
    // width and wide enough for its caption, centred under the content area.
    void LayOutButtons();
    // Over every other window (true) or a normal window again; a window that is not on
    // the screen is never brought back by it.
    void SetAboveOthers(bool above);
    // Shown, and neither minimised nor taken down by the window system.
    bool OnScreen() const;

signals:
    // The window was closed by the window system or its user.
    void SignalClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_dragFrom;
    bool m_dragging = false;
};

#endif
