#include "KpStyleShadow.h"

#include "WindowShadows.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include <cmath>

namespace {
const int kInset = 4;
const qreal kRadius = 4;
}

QRect KpStyleShadow::BodyRect(const QSize& size)
{
    return QRect(kInset, kInset, size.width() - 2 * kInset, size.height() - 2 * kInset);
}

std::array<KpStyleShadow::Ring, 4> KpStyleShadow::Rings(const QSize& size)
{
    std::array<Ring, 4> rings{};
    for (int i = 0; i < 4; ++i) {
        rings[i].rect = QRect(kInset - i, kInset - i, size.width() - 2 * kInset + 2 * i,
                              size.height() - 2 * kInset + 2 * i);
        // 100, 50, 29, 13: the shadow fades quickly away from the body.
        rings[i].alpha = static_cast<int>((2.0 - std::sqrt(static_cast<double>(i))) * 50.0);
    }
    return rings;
}

void KpStyleShadow::Paint(QWidget* widget)
{
    if (widget == nullptr)
        return;
    QPainter painter(widget);
    if (windowshadows::Flat(widget)) {
        // The window is cut to its body: every pixel of it is painted opaque, the edge
        // gets a thin line.
        const QRect body = BodyRect(widget->size());
        painter.fillRect(body, Qt::white);
        painter.setPen(QPen(windowshadows::FlatBorderColour(), 1));
        painter.drawRect(body.adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addRoundedRect(QRectF(BodyRect(widget->size())), kRadius, kRadius);
    painter.fillPath(body, QBrush(Qt::white));

    for (const Ring& ring : Rings(widget->size())) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(ring.rect), kRadius, kRadius);
        QColor colour(10, 10, 10);
        colour.setAlpha(ring.alpha);
        painter.setPen(QPen(QBrush(colour), 1));
        painter.drawPath(path);
    }
}

void KpStyleShadow::FollowWindowSystem(QWidget* window)
{
    windowshadows::Follow(window, [](const QSize& size) { return QRegion(BodyRect(size)); });
}
