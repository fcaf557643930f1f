// Paints the name column (1) of the file list: the folder icon or the small icon of the
// file's format, then the name 30 pixels in.
#ifndef FENNICK_RESULTPANES_CICONDELEGATE_H
#define FENNICK_RESULTPANES_CICONDELEGATE_H

#include <QStyledItemDelegate>

class CIconDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CIconDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The name as drawn: the cell's display text (the model has already translated the
    // names of the file-type categories).
    static QString ShownName(const QModelIndex& index);
};

// Shared by the two name painters: the selection fill, the icon in a 16 × 16 square 7
// pixels in and the name 30 pixels in. `folder` picks the folder icon, else the small
// icon of `format`.
void PaintNameCell(QPainter* painter, const QStyleOptionViewItem& option, bool folder, const QString& format,
                   const QString& name);

#endif
