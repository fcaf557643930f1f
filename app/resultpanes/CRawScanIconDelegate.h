// Paints the name column (1) of the deep-scan list like the file list's name painter.
// The category folders of the deep-scan tree ("Photo", "Audio" ...) are made with fixed
// English names and are shown translated; a carved file that happens to carry such a
// name keeps it.
#ifndef FENNICK_RESULTPANES_CRAWSCANICONDELEGATE_H
#define FENNICK_RESULTPANES_CRAWSCANICONDELEGATE_H

#include <QStyledItemDelegate>

class CRawScanIconDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CRawScanIconDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A category name replaced by its translation, in place; any other text unchanged.
    void MateTranslate(QString& text) const;
    // The name as drawn: translated only for a folder row whose whole path (column 7,
    // role 258) is a category's, that is a category folder itself ("All Files/Audio", or
    // the bare "Audio").
    QString ShownName(const QModelIndex& index) const;
};

#endif
