#include "PreviewButtons.h"

#include <algorithm>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kOrange(255, 114, 22);

}  // namespace

NSButtonMini::NSButtonMini(QWidget* parent) : QWidget(parent)
{
    QFont captionFont(QStringLiteral("AvenirNext-Medium"));
    captionFont.setPixelSize(14);
    setFont(captionFont);
    setCursor(Qt::ArrowCursor);
}

void NSButtonMini::Show(const QString& name)
{
    m_shown = name;
    update();
}

void NSButtonMini::setText(const QString& text)
{
    m_text = text;
    update();
}

void NSButtonMini::loadDefaultTextColor()
{
    if (m_type == Recover)
        setTextColor(kWhite);
    else if (m_type == Ok)
        setTextColor(kOrange);
}

void NSButtonMini::setTextColor(const QColor& colour)
{
    m_textColour = colour;
    update();
}

int NSButtonMini::FittingWidth(int minimum) const
{
    return std::max(minimum, QFontMetrics(font()).horizontalAdvance(m_text) + 24);
}

void NSButtonMini::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_shown.isEmpty()) {
        // Each axis scaled on its own: the image fills the button.
        const QPixmap image(QStringLiteral(":/res/") + m_shown);
        if (!image.isNull())
            painter.drawPixmap(rect(), image);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(m_textColour);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

void NSButtonMini::enterEvent(QEvent*)
{
    Show(hoverIcoPath);
    if (m_type == Ok)
        setTextColor(kWhite);
    bIsIn = true;
}

void NSButtonMini::leaveEvent(QEvent*)
{
    Show(defaultIcoPath);
    if (m_type == Ok)
        setTextColor(kOrange);
    bIsIn = false;
    m_clicked = false;
}

void NSButtonMini::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A press on the button means the pointer is over it, whether or not its entry was
    // seen: a window that comes up under a resting pointer gets none, and the reset at
    // every show and language change forgets one that came before it. Only a click that
    // has already counted waits for the pointer to leave.
    if (!bIsIn && !m_clicked && rect().contains(event->pos()))
        bIsIn = true;
    if (bIsIn)
        Show(pressIcoPath);
}

void NSButtonMini::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!bIsIn || event->button() != Qt::LeftButton)
        return;
    Show(hoverIcoPath);
    bIsIn = false;
    m_clicked = true;
    emit SignalClick(m_type);
}

void NSTitleViewExtend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.96, 0.96, 0.96));
}

void NSViewExtend::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
}
