// A small hint window: a white rounded box with a triangular tail and a pale shadow,
// holding one line of grey text, on a transparent frameless tool-tip window so that only
// the box and its tail are seen. Closing only hides it; it can be shown again.
#ifndef FENNICK_SCANSETUP_CBUBBLEWIDGET_H
#define FENNICK_SCANSETUP_CBUBBLEWIDGET_H

#include <QPainterPath>
#include <QString>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;

class CBubbleWidget : public QWidget {
    Q_OBJECT
public:
    // The side the tail is drawn on; any other value draws nothing.
    enum Derection : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    explicit CBubbleWidget(QWidget* parent = nullptr);

    // Stored only; the next paint uses them.
    void SetStartPos(int pos) { m_iStartPos = pos; }
    void SetTriangleInfo(int width, int height)
    {
        m_iTriangleWidth = width;
        m_iTriangleHeight = height;
    }
    void SetDerection(Derection direction) { m_eDerection = direction; }
    // Fixes the size to the text's width in the label's font plus 30, by 65, and shows it.
    void SetText(const QString& text);

public slots:
    void SlotCloseThis();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The box and its tail; flat (square corners, one outline) where no compositor runs.
    QPainterPath Shape(bool flat) const;

    int m_iStartPos = 0;
    int m_iTriangleWidth = 20;
    int m_iTriangleHeight = 12;
    QGraphicsDropShadowEffect* m_pShadowEffect = nullptr;
    QLabel* m_pTextLabel = nullptr;
    Derection m_eDerection = Left;
};

#endif
