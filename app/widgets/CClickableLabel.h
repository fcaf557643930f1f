// A label that reports a click: a mouse button released exactly where it was pressed.
#ifndef FENNICK_WIDGETS_CCLICKABLELABEL_H
#define FENNICK_WIDGETS_CCLICKABLELABEL_H

#include <QLabel>
#include <QPoint>

class CClickableLabel : public QLabel {
    Q_OBJECT
public:
    // The flags are accepted for the callers' convenience; the label is never a window.
    explicit CClickableLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void SignalLabelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPoint;
};

#endif
