// What every painter of the result lists shares: the warm fill of the selected row and
// the grey left-aligned text, cut with an ellipsis where the cell ends.
#ifndef FENNICK_RESULTPANES_LISTPAINTERLOOK_H
#define FENNICK_RESULTPANES_LISTPAINTERLOOK_H

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRect;
class QStyleOptionViewItem;

namespace listlook {

QColor SelectedRowColour();  // #fff2e7
QColor TextColour();         // rgb(72, 72, 72)
QFont TextFont();            // "Avenir", 12 px

// Fills the cell with the option's highlight brush in the selected-row colour when the
// option says the row is selected; otherwise paints nothing.
void FillWhenSelected(QPainter* painter, const QStyleOptionViewItem& option);
// Draws the text in the common pen and font into `area`, cut at `width` pixels.
void DrawText(QPainter* painter, const QRect& area, int width, const QString& text);

}

#endif
