// Paints a row of the source tree as a check box, an icon and a name, and toggles the
// tick on a press inside the check-box strip.
#ifndef WICKMERE_CDIRDELEGATE_H
#define WICKMERE_CDIRDELEGATE_H

#include <QStyledItemDelegate>

class QCheckBox;

class CDirDelegate : public QStyledItemDelegate {
public:
    explicit CDirDelegate(QObject* parent = nullptr);
    ~CDirDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QCheckBox* m_checkBox;   // hidden, without parent: only a painter
};

#endif
