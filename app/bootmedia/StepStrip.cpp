#include "StepStrip.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

const QColor kDone(0xFF, 0x7E, 0x17);
const QColor kLineToDo(0xE6, 0xE6, 0xE6);
const QColor kRingToDo(0xC6, 0xC6, 0xC6);
const QColor kNumberToDo(0x99, 0x99, 0x99);
constexpr qreal kRadius = 10.0;
// A line stops this far from a dot's centre.
constexpr qreal kLineGap = 14.0;

}  // namespace

StepStrip::StepStrip(QWidget* strip, const QList<QLabel*>& names) : QObject(strip), m_strip(strip)
{
    m_strip->installEventFilter(this);
    for (QLabel* name : names) {
        m_names.append(name);
        name->installEventFilter(this);
    }
}

void StepStrip::SetCurrent(int step)
{
    m_current = step;
    m_strip->update();
}

bool StepStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip && event->type() == QEvent::Paint) {
        Paint();
        return true;
    }
    // A name that moves or changes size takes its dot along.
    if (watched != m_strip &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::Hide))
        m_strip->update();
    return QObject::eventFilter(watched, event);
}

void StepStrip::Paint()
{
    // Each dot's centre: its name's centre, in the strip's coordinates.
    QList<qreal> centres;
    QList<int> numbers;
    const QWidget* top = m_strip->window();
    const int stripLeft = m_strip->mapTo(top, QPoint(0, 0)).x();
    for (int i = 0; i < m_names.size(); ++i) {
        const QLabel* name = m_names.at(i);
        if (name == nullptr || !name->isVisibleTo(top))
            continue;
        centres.append(name->mapTo(top, QPoint(0, 0)).x() - stripLeft + name->width() / 2.0);
        numbers.append(i);
    }
    QPainter painter(m_strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = m_strip->height() / 2.0;
    for (int i = 0; i + 1 < centres.size(); ++i) {
        const bool done = numbers.at(i + 1) <= m_current;
        painter.setPen(QPen(done ? kDone : kLineToDo, 2.0, Qt::SolidLine, Qt::RoundCap));
        const qreal from = centres.at(i) + kLineGap;
        const qreal to = centres.at(i + 1) - kLineGap;
        if (to > from)
            painter.drawLine(QPointF(from, middle), QPointF(to, middle));
    }
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < centres.size(); ++i) {
        const bool done = numbers.at(i) <= m_current;
        const QPointF centre(centres.at(i), middle);
        if (done) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kDone);
            painter.drawEllipse(centre, kRadius, kRadius);
        } else {
            painter.setPen(QPen(kRingToDo, 1.0));
            painter.setBrush(Qt::white);
            painter.drawEllipse(centre, kRadius - 0.5, kRadius - 0.5);
        }
        painter.setPen(done ? QColor(Qt::white) : kNumberToDo);
        painter.drawText(QRectF(centre.x() - kRadius, middle - kRadius, 2 * kRadius, 2 * kRadius), Qt::AlignCenter,
                         QString::number(numbers.at(i) + 1));
    }
}
