/*
 * Draws each first-column row by hand and turns a press near its left edge into a tick change in
 * the model. One hidden check box serves all rows: paint gives it the row's state, renders it to a
 * pixmap and keeps that in QPixmapCache. The delegate holds no tick state of its own; editorEvent
 * writes through setData, and the model's dataChanged brings the repaint.
 */
#include "CDirDelegate.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

CDirDelegate::CDirDelegate(QObject* parent) : QStyledItemDelegate(parent), m_checkBox(new QCheckBox)
{
    m_checkBox->setFixedSize(14, 14);
    m_checkBox->hide();
}

CDirDelegate::~CDirDelegate()
{
    delete m_checkBox;
}

void CDirDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const int state = index.data(Qt::CheckStateRole).toInt();

    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        QBrush brush = option.palette.brush(option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                            QPalette::Highlight);
        brush.setColor(QColor(QStringLiteral("#fff2e7")));
        painter->fillRect(option.rect, brush);
    }

    m_checkBox->setCheckState(static_cast<Qt::CheckState>(state));
    const int selected = (option.state & QStyle::State_Selected) ? 0x8000 : 0;
    // The key joins selection and state, so a selected, ticked row looks up "CHECKBOX:32768.2" and
    // the check box is rendered only on a cache miss.
    const QString key = QStringLiteral("CHECKBOX:%1.%2").arg(selected).arg(state);
    QPixmap box;
    if (!QPixmapCache::find(key, &box)) {
        box = QPixmap(m_checkBox->size());
        box.fill(Qt::transparent);
        m_checkBox->render(&box, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        QPixmapCache::insert(key, box);
    }
    const int boxHeight = m_checkBox->height();
    // Centres the 14-pixel box: a 24-pixel row gives (24 - 14) / 2 = 5, a row no taller than the
    // box gives 0.
    const int offset = boxHeight < option.rect.height() ? (option.rect.height() - boxHeight) / 2 : 0;
    const int top = option.rect.top() + offset;
    painter->drawPixmap(option.rect.left(), top, box);

    const int iconLeft = option.rect.left() + m_checkBox->width() + 5;
    painter->drawPixmap(iconLeft, top, icon.pixmap(16, 16, QIcon::Normal, QIcon::Off));

    QFont font(QStringLiteral("Avenir"));
    painter->setFont(font);
    painter->setPen(QColor(QStringLiteral("#484848")));
    QRect textRect = option.rect;
    textRect.setLeft(option.rect.left() + m_checkBox->width() + 30);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->restore();
}

QSize CDirDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // CFileTreeView sizes the column to its contents, so this floor keeps it wide when names are
    // short.
    if (size.width() < 450)
        size.setWidth(450);
    return size;
}

bool CDirDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // The second press of a quick pair arrives as a double click; without this test that click
    // would not toggle the tick.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && index.column() == 0 && model) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = static_cast<int>(std::lround(mouse->localPos().x()));
        // With the row's left edge at 20, rounded positions 21 to 35 count as the box.
        if (x > option.rect.left() && x < option.rect.left() + 16) {
            const int state = index.data(Qt::CheckStateRole).toInt();
            // A partly ticked row becomes ticked first; clearing it takes a second press.
            const int next = (state == Qt::Unchecked || state == Qt::PartiallyChecked) ? Qt::Checked : Qt::Unchecked;
            model->setData(index, next, Qt::CheckStateRole);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
