// Paints the size, format, date and path columns (2 to 6) of the result lists: the
// value as text, two blanks in, 7 pixels from the cell's left edge.
#ifndef FENNICK_RESULTPANES_CTABLECOLUMNDELEGATE_H
#define FENNICK_RESULTPANES_CTABLECOLUMNDELEGATE_H

#include <QStyledItemDelegate>

class CTableColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CTableColumnDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text shown for a display value of a column: "--" (a value that does not apply)
    // as it is; a size in KB, MB or GB; a time stamp as its local date; anything else as
    // its text. Always led by two blanks. A size or time that is not a number counts as 0.
    static QString ColumnText(int column, const QVariant& value);
    // The local date (yyyy-MM-dd) of a time stamp in seconds since 1970, the whole signed
    // 64-bit range: times before 1970 and after 2106 included; "--" only for a stamp
    // beyond what a date can hold.
    static QString DateText(qint64 seconds);
};

#endif
