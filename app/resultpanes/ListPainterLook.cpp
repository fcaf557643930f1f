/*
 * Supplies the colours and the font and paints with them: FillWhenSelected lays the background of
 * a selected cell and DrawText the text, so the fill has to come first or it covers the text.
 */
#include "ListPainterLook.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace listlook {

QColor SelectedRowColour()
{
    return QColor(QStringLiteral("#fff2e7"));
}

QColor TextColour()
{
    return QColor(72, 72, 72);
}

QFont TextFont()
{
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(12);
    return font;
}

void FillWhenSelected(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Selected))
        return;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    // The palette's brush keeps its pattern; only the colour is replaced.
    QBrush brush = option.palette.brush(group, QPalette::Highlight);
    brush.setColor(SelectedRowColour());
    painter->fillRect(option.rect, brush);
}

void DrawText(QPainter* painter, const QRect& area, int width, const QString& text)
{
    painter->save();
    painter->setPen(TextColour());
    // Set before the text is measured, because the cut is worked out with the painter's current
    // font. A negative width counts as 0.
    painter->setFont(TextFont());
    // Names come from disks: an "&" in them is a character, not a mnemonic mark.
    const QString shown = QFontMetrics(painter->font()).elidedText(text, Qt::ElideRight, std::max(width, 0));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

}
