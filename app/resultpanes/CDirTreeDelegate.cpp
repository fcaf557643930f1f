/*
 * Draws a tree row by hand and decides what a press on it means. The check state travels as the
 * display data of column 0: paint turns it into a cached box image, and editorEvent writes the new
 * value to the model before it signals the tick. Name and count come from the CTreeModel item
 * behind the index. Painting a hovered row also arms a timer, whose slot shows the full row text
 * as a tool tip, so the tip members are shared between paint and the slot.
 */
#include "CDirTreeDelegate.h"

#include "CDirTreeView.h"
#include "CSystemFileInforMgr.h"
#include "CTreeModel.h"
#include "CategoryNames.h"
#include "CheckBoxDelegate.h"
#include "ListCheckBoxStyle.h"
#include "ListToolTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>

namespace {

const int kTipDelayMs = 1000;
const int kTipShownMs = 1000;

}

// The box is a widget without a parent that serves only as a stamp for PaintCheckBox, so the
// destructor has to delete it.
CDirTreeDelegate::CDirTreeDelegate(QObject* parent) : QStyledItemDelegate(parent), m_pCheckBox(new QCheckBox)
{
    // The same box, size and sheet as the list rows' box, so both share the cached images.
    m_pCheckBox->setFixedSize(kBoxSize, kBoxSize);
    m_pCheckBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row));
    m_pCheckBox->setAttribute(Qt::WA_NoSystemBackground);
    connect(&m_tipTimer, SIGNAL(timeout()), this, SLOT(SlotTimerHandle()));
}

CDirTreeDelegate::~CDirTreeDelegate()
{
    delete m_pCheckBox;
}

// With 28 pixels a row, 20 lines need 560: a height of 559 sets the flag, 560 does not. The
// product is widened first so that a huge line count cannot overflow an int.
void CDirTreeDelegate::SetVerticalBarVisible(int lines, int height)
{
    m_bVerticalBar = static_cast<long long>(lines) * kRowHeight > height;
}

void CDirTreeDelegate::stopTipTimer()
{
    m_tipTimer.stop();
}

// "All Files/Photo" has one slash and a category name before it, so "Photo" is translated; "All
// Files/Photo/Photo" has two and keeps its last segment as it is.
QString CDirTreeDelegate::RowText(const QString& name, int count, ENViewType type)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    QString shown = slash < 0 ? name : name.mid(slash + 1);
    // Only the tree's own root ("All Files") and its category folders ("All Files/Photo")
    // carry category names; a folder called so further down (a suffix folder named from a
    // disk) stays as it is.
    const bool ownFolder = slash < 0 || (name.count(QLatin1Char('/')) == 1 && IsCategoryName(name.left(slash)));
    if ((type == VIEW_FILE_TYPE || type == VIEW_DEEP_SCAN) && ownFolder)
        TranslateCategoryName(shown);
    return QStringLiteral("%1(%2)").arg(shown).arg(count);
}

void CDirTreeDelegate::PaintCheckBox(QPainter* painter, const QRect& target, bool selected, int state) const
{
    const QString key = CheckBoxDelegate::CacheKey(selected, state);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        if (state == Qt::Unchecked || state == Qt::PartiallyChecked || state == Qt::Checked)
            m_pCheckBox->setCheckState(static_cast<Qt::CheckState>(state));
        pixmap = QPixmap(m_pCheckBox->size());
        pixmap.fill(Qt::transparent);
        // Drawing without the window background flag keeps the pixmap transparent around the box,
        // so the selection colour filled beneath it shows through.
        m_pCheckBox->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(target, pixmap);
}

void CDirTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_bOrganizing)
        return;
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(r, QColor(QStringLiteral("#fff2e7")));

    // A 28 pixel row leaves 14 to spare, so the box starts 7 below the top; a row lower than the
    // box is aligned to its top instead of going above it.
    const int spare = r.height() - kBoxSize;
    const QRect box(r.left(), spare > 0 ? r.top() + spare / 2 : r.top(), kBoxSize, kBoxSize);
    PaintCheckBox(painter, box, selected, index.data(Qt::DisplayRole).toInt());

    const QPixmap folder = CSystemFileInforMgr::GetInstance()->GetFilePixmapBySuffixName(false, QString());
    if (!folder.isNull())
        painter->drawPixmap(QRect(r.left() + kBoxSize - 1 + 6, box.top(), kBoxSize, kBoxSize), folder);

    // An index from another kind of model yields no item; such a row keeps its box and icon but
    // gets no text and no tip.
    const auto* model = qobject_cast<const CTreeModel*>(index.model());
    const CTreeItem* item = model ? model->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    m_strPaintedRowName = item->Name();
    const QString text = RowText(item->Name(), item->FileCount(), m_eViewType);

    QFont font;
    font.setFamily(QStringLiteral("Avenir"));
    font.setPixelSize(13);
    painter->save();
    painter->setFont(font);
    painter->setPen(QColor(72, 72, 72));
    // The width allowed here equals that of the text rectangle below: a row 200 wide gives 200 -
    // 14 - 75 = 111, and the rectangle runs from 39 to 149. Change the two together, or the text
    // is cut off or shortened too early.
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width() - kBoxSize - 75);
    const QRect textRect(QPoint(r.left() + kBoxSize + 25, r.top()), QPoint(r.right() - 50, r.bottom()));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    painter->restore();

    // A hovered row may be repainted many times; comparing names arms the timer only when the
    // hover reaches another row, so repaints do not keep pushing the tip back.
    if ((option.state & QStyle::State_MouseOver) && item->Name() != m_strTipRowName) {
        m_strTip = text;
        m_tipTimer.stop();
        QToolTip::hideText();
        m_tipTimer.start(kTipDelayMs);
        m_strTipRowName = item->Name();
    }
}

// The scroll bar's 6 pixels come off after the minimum is applied, so the narrowest row is 154
// wide, not 160.
QSize CDirTreeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    int width = qMax(CDirTreeView::s_nWidgetWidth - 20, 160);
    if (m_bVerticalBar)
        width -= 6;
    return QSize(width, kRowHeight);
}

bool CDirTreeDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->localPos().toPoint();
        const QRect& r = option.rect;
        if (r.contains(at)) {
            // With the row's left edge at 0, x from 1 to 15 ticks. During a scan a press there
            // counts as a choice of the folder instead.
            if (index.column() == 0 && at.x() > r.left() && at.x() < r.left() + kBoxHitWidth && !m_bScanning) {
                const int state = index.data(Qt::DisplayRole).toInt();
                // The old state is stored and the new one written before the signal, so a receiver
                // reads the new state from the index and can still restore the former. A partly
                // checked row becomes unchecked.
                m_nToggledFrom = state;
                model->setData(index, state == Qt::Unchecked ? Qt::Checked : Qt::Unchecked, Qt::DisplayRole);
                emit SignalCheckBoxClicked(index);
            } else {
                emit SignalItemClicked(index);
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void CDirTreeDelegate::SlotTimerHandle()
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 255));
    QToolTip::setPalette(palette);
    QToolTip::showText(QCursor::pos(), ListToolTipText(m_strTip), nullptr, QRect(), kTipShownMs);
    // The timer repeats by default; stopping it here gives one tip for each start.
    m_tipTimer.stop();
}
