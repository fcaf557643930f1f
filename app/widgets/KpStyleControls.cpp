#include "KpStyleControls.h"

#include "OwnImages.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace {
const char kAreaVerticalBar[] =
    "QScrollBar{margin: 0px;background:transparent; width: 6px; min-width:10; min-height:10}"
    "QScrollBar::handle{background:#c0c0c0; border:2px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:#b1b1b1;}"
    "QScrollBar::sub-line{background:transparent;width:0px;height:0px}"
    "QScrollBar::add-line{background:transparent;width:0px;height:0px}"
    "QScrollBar{background:transparent; height:30px; min-width:6; min-height:30}"
    "QScrollBar::handle{background:#c0c0c0; border:20px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:#b1b1b1;}"
    "QScrollBar::sub-line{background:transparent;width:0px;height:0px}"
    "QScrollBar::add-line{background:transparent;width:0px;height:0px}";
const char kHorizontalBar[] =
    "QScrollBar{background:transparent; width: 10px; min-width:10; min-height:10}"
    "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:gray;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}"
    "QScrollBar{background:transparent; height:10px; min-width:10; min-height:10}"
    "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:gray;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}";
const char kTableVerticalBar[] =
    "QScrollBar{background:transparent; width: 6px; min-width:6; min-height:10}"
    "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:gray;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}"
    "QScrollBar{background:transparent; height:10px; min-width:6 min-height:10}"
    "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
    "QScrollBar::handle:hover{background:gray;}"
    "QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:transparent;}";
}

KpStyleLineEdit::KpStyleLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &KpStyleLineEdit::signalUpdate, this, QOverload<>::of(&QWidget::update));
}

void KpStyleLineEdit::UpdataView()
{
    if (isEnabled())
        emit signalUpdate();
}

void KpStyleLineEdit::focusInEvent(QFocusEvent* event)
{
    emit focusEnter();
    QLineEdit::focusInEvent(event);
}

void KpStyleLineEdit::focusOutEvent(QFocusEvent* event)
{
    emit focusLeave();
    QLineEdit::focusOutEvent(event);
}

void KpStyleLineEdit::enterEvent(QEvent*)
{
    emit mouseEnter();
}

void KpStyleLineEdit::leaveEvent(QEvent*)
{
    emit mouseLeave();
}

KpStyleLink::KpStyleLink(QWidget* parent) : QLabel(parent) {}

void KpStyleLink::enterEvent(QEvent*)
{
    setText(text().replace(QStringLiteral("none"), QStringLiteral("underline"), Qt::CaseSensitive));
}

void KpStyleLink::leaveEvent(QEvent*)
{
    setText(text().replace(QStringLiteral("underline"), QStringLiteral("none"), Qt::CaseSensitive));
}

KpStyleScrollArea::KpStyleScrollArea(QWidget* parent) : QScrollArea(parent)
{
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kAreaVerticalBar));
    horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalBar));
}

void KpStyleScrollArea::scrollContentsBy(int dx, int dy)
{
    m_offsetX += dx;
    m_offsetY += dy;
    emit signalScrollPoint(m_offsetX, m_offsetY);
    QScrollArea::scrollContentsBy(dx, dy);
}

KpStyleTableWidget::KpStyleTableWidget(QWidget* parent) : QTableWidget(parent)
{
    QHeaderView* header = horizontalHeader();
    QFont headerFont(QStringLiteral("Lucida Grande"), 10, QFont::Bold);
    header->setFont(headerFont);
    header->setMinimumHeight(34);
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: transparent;color: rgb(136, 136, 136);selection-color: #616c72;"
        "border: 1px solid #eeeeee;border-width: 1px 1px 1px 1px;border-color: #eeeeee;}"));
    header->setStretchLastSection(true);
    header->setSectionsClickable(false);
    horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalBar));
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kTableVerticalBar));
    setStyleSheet(QStringLiteral(
        "color: #787878;selection-color: #787878;selection-background-color: rgb(215, 229, 255);"
        "gridline-color: rgb(230, 230, 230);border-color: rgb(230, 230, 230);border: 0px solid #eeeeee;"));
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFont(QFont(QStringLiteral("Lucida Grande"), 10));
}

KpDrawLabel::KpDrawLabel(QWidget* parent) : QLabel(parent) {}

void KpDrawLabel::setImages(const QString& path)
{
    m_imagePath = path;
}

void KpDrawLabel::setDrawRect(const QRect& rect)
{
    m_drawRect = rect;
}

void KpDrawLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_imagePath.isEmpty())
        return;
    const QPixmap pixmap = OwnImages::Pixmap(m_imagePath);
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap);
}

CNoFocusDelegate::CNoFocusDelegate() : QStyledItemDelegate(nullptr) {}

void CNoFocusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
