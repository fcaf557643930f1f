/*
 * Draws a check box as a cached picture and turns a mouse press into a check state written to the
 * model. Painting sets the one hidden widget to the row's state, then copies the pixmap filed
 * under that selection and state. Input and painting meet only in the model: a press stores the
 * new state there and a later paint reads it back.
 */
#include "CheckBoxDelegate.h"

#include "FennickDebug.h"
#include "ListCheckBoxStyle.h"
#include "ListPainterLook.h"

#include <QCheckBox>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

const int kBoxLeft = 10;

}

CheckBoxDelegate::CheckBoxDelegate(QObject* parent) : QStyledItemDelegate(parent), m_pCheckBox(new QCheckBox)
{
    m_pCheckBox->setFixedSize(kBoxSize, kBoxSize);
    m_pCheckBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row));
    // Rendered without a window background, so that the row's own fill shows around the
    // indicator image.
    m_pCheckBox->setAttribute(Qt::WA_NoSystemBackground);
}

CheckBoxDelegate::~CheckBoxDelegate()
{
    qCDebug(fennickDebug) << "CheckBoxDelegate: releasing" << m_pCheckBox;
    // The box was made without a parent, so nothing else deletes it.
    delete m_pCheckBox;
}

QRect CheckBoxDelegate::BoxRect(const QRect& cell)
{
    // A cell 40 pixels high leaves 26 spare, so the box starts 13 below the cell's top.
    const int spare = cell.height() - kBoxSize;
    const int top = spare > 0 ? cell.top() + spare / 2 : cell.top();
    return QRect(cell.left() + kBoxLeft, top, kBoxSize, kBoxSize);
}

QString CheckBoxDelegate::CacheKey(bool selected, int state)
{
    return QStringLiteral("CHECKBOX:%1.%2").arg(selected ? 1 : 0).arg(state);
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    listlook::FillWhenSelected(painter, option);
    const int state = index.data(Qt::CheckStateRole).toInt();
    if (state == Qt::Unchecked || state == Qt::PartiallyChecked || state == Qt::Checked)
        m_pCheckBox->setCheckState(static_cast<Qt::CheckState>(state));
    const bool selected = option.state & QStyle::State_Selected;
    paintWidget(painter, BoxRect(option.rect), CacheKey(selected, state), m_pCheckBox);
}

void CheckBoxDelegate::paintWidget(QPainter* painter, const QRect& target, const QString& key, QWidget* widget) const
{
    QPixmap pixmap;
    // QPixmapCache may evict an entry at any time, so a miss is normal and just renders the widget
    // again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(widget->size());
        pixmap.fill(Qt::transparent);
        widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(target, pixmap);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!m_bScanFinished)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (!option.rect.contains(press->pos()))
        return false;
    if (index.column() == 0) {
        const int state = model->data(index, Qt::CheckStateRole).toInt();
        model->setData(index, state == Qt::Unchecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The base class toggles a checkable item on release, and releases were turned away above, so
    // one click does not toggle twice.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
