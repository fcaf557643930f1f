/*
 * Draws the size, format, date and path cells as plain text: paint asks ColumnText for the string,
 * and ColumnText turns to DateText for the two time columns.
 */
#include "CTableColumnDelegate.h"

#include "KpStyleSkin.h"
#include "ListPainterLook.h"

#include <QDateTime>
#include <QPainter>

#include <limits>

namespace {

const int kTextInset = 7;

bool IsShownColumn(int column)
{
    return column >= 2 && column <= 6;
}

}

CTableColumnDelegate::CTableColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CTableColumnDelegate::DateText(qint64 seconds)
{
    // Keeps seconds * 1000 within 64 bits; a larger stamp would overflow before Qt could judge it.
    const qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    if (seconds > limit || seconds < -limit)
        return QStringLiteral("--");
    // The date depends on the local zone: stamp 0 is 1970-01-01 in UTC but 1969-12-31 west of it.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
    if (!time.isValid())
        return QStringLiteral("--");
    return time.toString(QStringLiteral("yyyy-MM-dd"));
}

QString CTableColumnDelegate::ColumnText(int column, const QVariant& value)
{
    const QString blanks = QStringLiteral("  ");
    const QString text = value.toString();
    // Tested before the number conversions, which would turn "--" into 0 and show a size of zero
    // or a date around 1970.
    if (text == QLatin1String("--"))
        return blanks + text;
    switch (column) {
    case 2:
        return blanks + KpStyleSkin::FormatFileSize(value.toLongLong());
    case 4:
    case 5:
        return blanks + DateText(value.toLongLong());
    default:
        return blanks + text;
    }
}

void CTableColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    // Keeps the focus rectangle from being drawn around the current cell.
    copy.state &= ~QStyle::State_HasFocus;
    if (!IsShownColumn(index.column())) {
        QStyledItemDelegate::paint(painter, copy, index);
        return;
    }
    listlook::FillWhenSelected(painter, copy);
    const QString text = ColumnText(index.column(), index.data(Qt::DisplayRole));
    listlook::DrawText(painter, copy.rect.adjusted(kTextInset, 0, 0, 0), copy.rect.width() - kTextInset, text);
}
