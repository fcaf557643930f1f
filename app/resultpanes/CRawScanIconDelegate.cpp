/*
 * Draws the name column of the deep-scan list through the shared PaintNameCell, after ShownName
 * has settled whether the name is to be translated.
 */
#include "CRawScanIconDelegate.h"

#include "CIconDelegate.h"
#include "CategoryNames.h"

namespace {

const int kFormatColumn = 3;
// The folder flag sits in column 5 here, not in column 8 as in the file list.
const int kFolderColumn = 5;
const int kPathColumn = 7;
const int kPathRole = Qt::UserRole + 2;

bool IsFolderRow(const QModelIndex& index)
{
    return index.sibling(index.row(), kFolderColumn).data(Qt::UserRole).toBool();
}

}

CRawScanIconDelegate::CRawScanIconDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CRawScanIconDelegate::MateTranslate(QString& text) const
{
    TranslateCategoryName(text);
}

QString CRawScanIconDelegate::ShownName(const QModelIndex& index) const
{
    QString name = index.data(Qt::DisplayRole).toString();
    if (!IsFolderRow(index))
        return name;
    // The scan controller names a category below the root "All Files/Photo"; a folder
    // path that is the bare category name counts too.
    const QString path = index.sibling(index.row(), kPathColumn).data(kPathRole).toString();
    // The whole path is compared, not just the name: "Photo" at "All Files/Photo" is translated,
    // while a folder "Photo" at "All Files/Photo/Photo" keeps its name.
    if (path == name || path == QLatin1String("All Files/") + name)
        MateTranslate(name);
    return name;
}

void CRawScanIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 1) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString format = index.sibling(index.row(), kFormatColumn).data(Qt::DisplayRole).toString();
    PaintNameCell(painter, option, IsFolderRow(index), format, ShownName(index));
}
