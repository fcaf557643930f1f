// The base of the program's dialogs: frameless and translucent, painted as a white
// rounded body with a drop shadow, draggable by any point of its surface. A dialog with
// buttons names its answer buttons: Return and Enter press the focused one (the default
// button until Tab moves on), Escape presses its escape button, and the focused one
// wears a frame. A dialog that names none (the wait boxes) stays deaf to those keys, so
// that only its owner ends it. It carries no window title of its own: the window list
// shows the program's name.
#ifndef FENNICK_WIDGETS_KPSTYLEDIALOG_H
#define FENNICK_WIDGETS_KPSTYLEDIALOG_H

#include "KpStyleShadow.h"

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QList>
#include <QPointer>
#include <QString>

class QPushButton;

class KpStyleDialog : public QDialog {
    Q_OBJECT
public:
    explicit KpStyleDialog(QWidget* parent = nullptr);
    ~KpStyleDialog() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The buttons that answer the keyboard, in their tab order; each takes the focus
    // by Tab and has a frame drawn around it while it has it. `defaultButton` has the focus when the
    // dialog shows and answers Return where no button has it; `escapeButton` (may be
    // null) answers Escape.
    void SetAnswerButtons(const QList<QPushButton*>& buttons, QPushButton* defaultButton, QPushButton* escapeButton);
    // Makes another of the answer buttons the default one.
    void SetDefaultAnswer(QPushButton* button);
    QPushButton* DefaultButton() const;
    QPushButton* EscapeButton() const;

    // The window flags every frameless dialog adds to its own.
    static Qt::WindowFlags FramelessFlags();

public:
    // The colour of the frame around the focused answer button: it stands out against
    // both the filled and the white buttons of the flat look.
    static QColor FocusFrameColour();

private:
    KpStyleShadow m_shadow;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_escapeButton;
    bool m_dragging = false;
    QPoint m_grabPoint;
};

#endif
