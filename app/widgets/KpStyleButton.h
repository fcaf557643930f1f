// The image push button of the program's screens: painted from a normal, hover, pressed
// and disabled image with its text centred on top. Without images it is a plain push
// button that still reports a click on a left release inside it.
#ifndef FENNICK_WIDGETS_KPSTYLEBUTTON_H
#define FENNICK_WIDGETS_KPSTYLEBUTTON_H

#include <QPushButton>
#include <QRect>
#include <QString>

class KpStyleButton : public QPushButton {
    Q_OBJECT
public:
    // Image numbers: 1 normal, 2 hover, 3 pressed, 4 disabled; state 0 is plain.
    enum State { Plain = 0, Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };

    explicit KpStyleButton(QWidget* parent = nullptr);

    void setImages(const QString& normal, const QString& hover, const QString& pressed, QString disabled);
    // Replaces the first three images and keeps the disabled one.
    void setIcons(const QString& normal, const QString& hover, const QString& pressed);
    void setDrawRect(const QRect& rect);

    virtual void UpdataView();

signals:
    void signalUpdate();
    void mouseEnter();
    void mouseLeave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = Plain;
    QString m_images[5];
    QRect m_drawRect;
};

#endif
