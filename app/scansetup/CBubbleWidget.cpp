#include "CBubbleWidget.h"

#include "WindowShadows.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRegion>
#include <QPolygon>

CBubbleWidget::CBubbleWidget(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_pShadowEffect = new QGraphicsDropShadowEffect(this);
    m_pShadowEffect->setOffset(0, 0);
    m_pShadowEffect->setColor(QColor(QStringLiteral("#f7f7f7")));
    m_pShadowEffect->setBlurRadius(10);
    setGraphicsEffect(m_pShadowEffect);
    windowshadows::Follow(
        this,
        [this](const QSize&) {
            // The outline's own pixels on the right and bottom lie on the shape's edge.
            const QPainterPath shape = Shape(true);
            QPainterPathStroker stroker;
            stroker.setWidth(2);
            return QRegion(shape.toFillPolygon().toPolygon()) +
                   QRegion(stroker.createStroke(shape).united(shape).toFillPolygon().toPolygon());
        },
        [this](bool flat) {
            if (QGraphicsEffect* effect = graphicsEffect())
                effect->setEnabled(!flat);
        });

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

QPainterPath CBubbleWidget::Shape(bool flat) const
{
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
        return path;
    }
    // The box keeps the tail's depth free above it whatever the side of the tail. Flat,
    // its corners are square: a window cut to a shape has no soft edge to round them.
    const QRectF box(10, th + 10, w - 20, h - 20 - th);
    if (flat)
        path.addRect(box.adjusted(0, 0, -1, -1));
    else
        path.addRoundedRect(box, 5, 5, Qt::AbsoluteSize);
    path.addPolygon(QPolygonF(tail));
    path.closeSubpath();
    return flat ? path.simplified() : path;
}

void CBubbleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (windowshadows::Flat(this)) {
        // The window is cut to the shape (WindowShadows.h): paint all of it opaque and
        // outline the shape with a thin line.
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(windowshadows::FlatBorderColour(), 1));
        painter.setBrush(Qt::white);
        painter.drawPath(Shape(true));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 255));
    painter.drawPath(Shape(false));
}
