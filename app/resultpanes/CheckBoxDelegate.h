// Paints and toggles the check box of column 0 of the result lists. The box is one
// styled QCheckBox rendered once per (selected, state) pair into the process-wide pixmap
// cache and copied from there for every row. Once the scan has finished, a press in the
// cell ticks an unticked row and unticks a ticked or partly ticked one; before that the
// view's ordinary handling applies.
#ifndef FENNICK_RESULTPANES_CHECKBOXDELEGATE_H
#define FENNICK_RESULTPANES_CHECKBOXDELEGATE_H

#include <QStyledItemDelegate>

class QCheckBox;

class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const int kBoxSize = 14;

    explicit CheckBoxDelegate(QObject* parent = nullptr);
    ~CheckBoxDelegate() override;
    CheckBoxDelegate(const CheckBoxDelegate&) = delete;
    CheckBoxDelegate& operator=(const CheckBoxDelegate&) = delete;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void SetScanStatus(bool finished) { m_bScanFinished = finished; }
    bool GetScanStatus() const { return m_bScanFinished; }

    // Draws the widget scaled into `target` from the pixmap cache entry `key`, rendering
    // it there first when the entry is missing.
    void paintWidget(QPainter* painter, const QRect& target, const QString& key, QWidget* widget) const;

    // Where the box of a cell stands: 10 pixels in, centred in height when the cell is
    // taller than the box, else at its top.
    static QRect BoxRect(const QRect& cell);
    // The cache entry of a selected or unselected row's box in a check state.
    static QString CacheKey(bool selected, int state);

private:
    QCheckBox* m_pCheckBox;
    bool m_bScanFinished = false;
};

#endif
