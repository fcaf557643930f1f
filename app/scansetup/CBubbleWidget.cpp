#include "CBubbleWidget.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

CBubbleWidget::CBubbleWidget(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_pShadowEffect = new QGraphicsDropShadowEffect(this);
    m_pShadowEffect->setOffset(0, 0);
    m_pShadowEffect->setColor(QColor(QStringLiteral("#f7f7f7")));
    m_pShadowEffect->setBlurRadius(10);
    setGraphicsEffect(m_pShadowEffect);

    m_pTextLabel = new QLabel;
    m_pTextLabel->setObjectName(QStringLiteral("label_bubbleText"));
    m_pTextLabel->setStyleSheet(QStringLiteral("color : #484848; font : 14px \"Avenir\""));
    // The hint is ours, but it is shown as it is written, never as markup.
    m_pTextLabel->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 20, 10, 10);
    layout->addWidget(m_pTextLabel);
}

void CBubbleWidget::SetText(const QString& text)
{
    // The style sheet's font is in force once the label has been polished.
    m_pTextLabel->ensurePolished();
    const int width = QFontMetrics(m_pTextLabel->font()).horizontalAdvance(text);
    setFixedSize(width + 30, 65);
    m_pTextLabel->setText(text);
}

void CBubbleWidget::SlotCloseThis()
{
    if (!isHidden())
        close();
}

void CBubbleWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    close();
}

void CBubbleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 255));

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const int w = width();
    const int h = height();
    const int tw = m_iTriangleWidth;
    const int th = m_iTriangleHeight;
    const int s = m_iStartPos;
    QPolygon tail;
    switch (m_eDerection) {
    case Left:
        tail << QPoint(th - 2, 38) << QPoint(-2, tw / 2 + 38) << QPoint(th - 2, tw + 28);
        break;
    case Right:
        tail << QPoint(115, 40) << QPoint(th + 116, tw / 2 + 48) << QPoint(115, tw + 39);
        break;
    case Top:
        tail << QPoint(s, th + 10) << QPoint(s + tw / 2, 10) << QPoint(s + tw, th + 10);
        break;
    case Bottom:
        tail << QPoint(s, 65) << QPoint(s + tw / 2, th + 65) << QPoint(s + tw, 65);
        break;
    default:
        painter.drawPath(path);
        return;
    }
    // The box keeps the tail's depth free above it whatever the side of the tail.
    path.addRoundedRect(QRectF(10, th + 10, w - 20, h - 20 - th), 5, 5, Qt::AbsoluteSize);
    path.addPolygon(QPolygonF(tail));
    path.closeSubpath();
    painter.drawPath(path);
}
