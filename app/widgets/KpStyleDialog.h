// The base of the program's dialogs: frameless and translucent, painted as a white
// rounded body with a drop shadow, draggable by any point of its surface, and deaf to
// Escape, Return and Enter so that it ends only through its own buttons.
#ifndef FENNICK_WIDGETS_KPSTYLEDIALOG_H
#define FENNICK_WIDGETS_KPSTYLEDIALOG_H

#include "KpStyleShadow.h"

#include <QDialog>
#include <QPoint>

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

    // The window flags every frameless dialog adds to its own.
    static Qt::WindowFlags FramelessFlags();

private:
    KpStyleShadow m_shadow;
    bool m_dragging = false;
    QPoint m_grabPoint;
};

#endif
