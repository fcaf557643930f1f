/*
 * Draws the name column of the file list. paint gathers the folder flag and the format from other
 * cells of the same row, and PaintNameCell draws from those plain values, so it needs no knowledge
 * of the model's columns.
 */
#include "CIconDelegate.h"

#include "CSystemFileInforMgr.h"
#include "ListPainterLook.h"

#include <QPainter>

namespace {

const int kIconLeft = 7;
const int kIconSize = 16;
const int kTextInset = 30;
const int kFolderColumn = 8;
const int kFormatColumn = 3;

}

void PaintNameCell(QPainter* painter, const QStyleOptionViewItem& option, bool folder, const QString& format,
                   const QString& name)
{
    listlook::FillWhenSelected(painter, option);
    const QRect cell = option.rect;
    CSystemFileInforMgr* icons = CSystemFileInforMgr::GetInstance();
    QPixmap icon = icons->GetFilePixmapBySuffixName(!folder, folder ? QString() : format);
    // Only file icons are scaled here; a folder pixmap is fitted to the square by drawPixmap
    // itself.
    if (!folder && !icon.isNull())
        icon = icon.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Centres the icon vertically: in a cell 30 pixels high it starts (30 - 16) / 2 = 7 pixels
    // down.
    const QRect iconArea(cell.left() + kIconLeft, cell.top() + (cell.height() - kIconSize) / 2, kIconSize, kIconSize);
    if (!icon.isNull())
        painter->drawPixmap(iconArea, icon);
    listlook::DrawText(painter, cell.adjusted(kTextInset, 0, 0, 0), cell.width() - kTextInset, name);
}

CIconDelegate::CIconDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CIconDelegate::ShownName(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

void CIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 1) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool folder = index.sibling(index.row(), kFolderColumn).data(Qt::UserRole).toBool();
    const QString format = index.sibling(index.row(), kFormatColumn).data(Qt::DisplayRole).toString();
    PaintNameCell(painter, option, folder, format, ShownName(index));
}
