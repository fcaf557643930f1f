// A title bar with rounded top corners, a caption and three small image buttons, which
// drags a named window within limits taken from the screen's size.
#ifndef FENNICK_WIDGETS_KPSTYLETITLECHAMFERING_H
#define FENNICK_WIDGETS_KPSTYLETITLECHAMFERING_H

#include <QPoint>
#include <QWidget>

namespace Ui {
class KpStyleTitleChamfering;
}

class KpStyleTitleChamfering : public QWidget {
    Q_OBJECT
public:
    explicit KpStyleTitleChamfering(QWidget* parent = nullptr);
    ~KpStyleTitleChamfering() override;

    void InitView();
    void InitData();
    void InitConnect();
    void setText(QString text);
    void hideClose();
    void showClose();
    void setEnabledMouseDrag(QWidget* target, QPoint offset, bool enabled);

public slots:
    void SlotClosePWidget();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::KpStyleTitleChamfering* m_ui;
    QWidget* m_target = nullptr;
    QPoint m_offset;
    bool m_dragEnabled = false;
    bool m_pressed = false;
    QPoint m_grabPoint;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

#endif
