// An image button that is a plain widget: the same four images and states as
// KpStyleButton, no text, and its own clicked() signal. In icon mode the image keeps its
// natural size.
#ifndef FENNICK_WIDGETS_KPSTYLEBUTTONWIDGET_H
#define FENNICK_WIDGETS_KPSTYLEBUTTONWIDGET_H

#include <QRect>
#include <QString>
#include <QWidget>

class KpStyleButtonWidget : public QWidget {
    Q_OBJECT
public:
    explicit KpStyleButtonWidget(QWidget* parent = nullptr);

    void SetImages(const QString& normal, const QString& hover, const QString& pressed, QString disabled);
    void SetIcons(const QString& normal, const QString& hover, const QString& pressed);
    void SetDrawRect(const QRect& rect);

    virtual void UpdataView();

signals:
    void signalUpdate();
    void mouseEnter();
    void mouseLeave();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 0;
    QString m_images[5];
    bool m_iconMode = false;
    QRect m_drawRect;
};

#endif
