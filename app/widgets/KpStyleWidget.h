// A title-bar surface: paints one background image over its whole area and, while the
// left button is held on it, moves another window that it names, within limits taken
// from the size of the screen.
#ifndef FENNICK_WIDGETS_KPSTYLEWIDGET_H
#define FENNICK_WIDGETS_KPSTYLEWIDGET_H

#include <QPoint>
#include <QString>
#include <QWidget>

class KpStyleWidget : public QWidget {
    Q_OBJECT
public:
    explicit KpStyleWidget(QWidget* parent = nullptr);
    ~KpStyleWidget() override;

    void setEnabledMouseDrag(QWidget* target, QPoint offset, bool enabled);
    void setBackgroundImage(const QString& path);
    // Reads the default screen's available size again.
    void initData();

    // Whether a dragged window may be placed with its top-left corner at `position` on a
    // screen whose available area is width x height: enough of it stays reachable.
    static bool IsInDragBounds(const QPoint& position, int width, int height);
    // The default screen's available size; empty without a screen.
    static QSize AvailableScreenSize();

public slots:
    void slotClosePWidget();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dragEnabled = false;
    QPoint m_offset;
    QPoint m_grabPoint;
    bool m_pressed = false;
    QWidget* m_target = nullptr;
    QString m_backgroundImage;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

#endif
