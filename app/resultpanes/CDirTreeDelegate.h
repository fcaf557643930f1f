// Paints the rows of the folder pane's trees (check box, folder icon, "name(count)") and
// turns a press on a row into a tick of its check box or a choice of its folder. Ticks
// are refused while a scan fills the tree. The row's name and count come from the tree
// model's row, never from the controller's node, so painting needs no hold on the trees.
#ifndef FENNICK_RESULTPANES_CDIRTREEDELEGATE_H
#define FENNICK_RESULTPANES_CDIRTREEDELEGATE_H

#include "CController.h"

#include <QStyledItemDelegate>
#include <QTimer>

class QCheckBox;

class CDirTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const int kRowHeight = 28;
    static const int kBoxSize = 14;
    // A press strictly right of the row's left edge and left of this offset ticks.
    static const int kBoxHitWidth = 16;

    explicit CDirTreeDelegate(QObject* parent = nullptr);
    ~CDirTreeDelegate() override;
    CDirTreeDelegate(const CDirTreeDelegate&) = delete;
    CDirTreeDelegate& operator=(const CDirTreeDelegate&) = delete;

    void SetViewType(ENViewType type) { m_eViewType = type; }
    ENViewType ViewType() const { return m_eViewType; }
    void SetOrganizeDir(bool organizing) { m_bOrganizing = organizing; }
    bool IsOrganizing() const { return m_bOrganizing; }
    void SetScanState(bool scanning) { m_bScanning = scanning; }
    bool IsScanning() const { return m_bScanning; }
    // Rows narrow for the vertical scroll bar once `lines` rows no longer fit `height`.
    void SetVerticalBarVisible(int lines, int height);
    bool IsVerticalBarVisible() const { return m_bVerticalBar; }
    void stopTipTimer();
    void SetCurrentTipString(const QString& text) { m_strTip = text; }
    QString CurrentTipString() const { return m_strTip; }
    bool IsTipTimerActive() const { return m_tipTimer.isActive(); }
    // The state the row had before the last tick this painter wrote.
    int LastToggledFrom() const { return m_nToggledFrom; }

    // The text a row shows: the last segment of the folder's name, a category's name
    // translated in the type and deep-scan trees, and the count in parentheses.
    static QString RowText(const QString& name, int count, ENViewType type);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void SignalItemClicked(const QModelIndex& index);
    void SignalCheckBoxClicked(const QModelIndex& index);

public slots:
    void SlotTimerHandle();

private:
    void PaintCheckBox(QPainter* painter, const QRect& target, bool selected, int state) const;

    QCheckBox* m_pCheckBox;
    bool m_bOrganizing = false;
    bool m_bScanning = false;
    bool m_bVerticalBar = false;
    // Painting starts the tip timer; these change from within the const paint.
    mutable QString m_strTip;
    mutable QString m_strTipRowName;
    mutable QString m_strPaintedRowName;
    mutable QTimer m_tipTimer;
    ENViewType m_eViewType = VIEW_FILE_TYPE;
    int m_nToggledFrom = 0;
};

#endif
