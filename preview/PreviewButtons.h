// The preview window's own small controls: the image button whose click is reported by
// its type code, the light grey title strip and the white background.
#ifndef FENNICK_PREVIEW_PREVIEWBUTTONS_H
#define FENNICK_PREVIEW_PREVIEWBUTTONS_H

#include <QColor>
#include <QString>
#include <QWidget>

// An image button with normal, hover and pressed images (names below ":/res", looked up
// each time one is shown) and an optional caption. A press counts only with the pointer
// inside; a release then reports the click once, and the button reacts again only after
// the pointer has left it and come back, or after a reset.
class NSButtonMini : public QWidget {
    Q_OBJECT
public:
    enum Type { Close = 1, Minimise = 2, Zoom = 3, Recover = 4, Ok = 5 };

    explicit NSButtonMini(QWidget* parent = nullptr);

    void setDefaultIco(const QString& name) { defaultIcoPath = name; }
    void setPressIco(const QString& name) { pressIcoPath = name; }
    void setHoverIco(const QString& name) { hoverIcoPath = name; }
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    void initValues()
    {
        bIsIn = false;
        m_clicked = false;
    }
    void loadDefaultIco() { Show(defaultIcoPath); }
    void loadDefaultTextColor();
    void setTextColor(const QColor& colour);
    void setText(const QString& text);
    QString text() const { return m_text; }
    QColor textColor() const { return m_textColour; }
    // The name of the image on show.
    QString shownImage() const { return m_shown; }
    // Width enough for the caption at its font, never below `minimum`.
    int FittingWidth(int minimum) const;

signals:
    // A counted click, with the button's type code.
    void SignalClick(int type);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Show(const QString& name);

    QString defaultIcoPath;
    QString pressIcoPath;
    QString hoverIcoPath;
    int m_type = 0;
    bool bIsIn = false;
    bool m_clicked = false;   // a click counted; cleared when the pointer leaves or on a reset
    QString m_shown;
    QString m_text;
    QColor m_textColour = Qt::white;
};

// The title strip: filled light grey.
class NSTitleViewExtend : public QWidget {
    Q_OBJECT
public:
    explicit NSTitleViewExtend(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A white background: the whole window and its content area.
class NSViewExtend : public QWidget {
    Q_OBJECT
public:
    explicit NSViewExtend(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif
