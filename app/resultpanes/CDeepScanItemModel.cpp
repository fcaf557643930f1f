#include "CDeepScanItemModel.h"

#include "CustomStandardItemModel.h"
#include "TableRows.h"

#include <QCoreApplication>

namespace {

// The result table's column behind each of the eight; -1 where there is none.
int SourceColumn(int column)
{
    switch (column) {
    case DEEP_COLUMN_CHECK: return COLUMN_CHECK;
    case DEEP_COLUMN_NAME: return COLUMN_NAME;
    case DEEP_COLUMN_SIZE: return COLUMN_SIZE;
    case DEEP_COLUMN_FORMAT: return COLUMN_FORMAT;
    case DEEP_COLUMN_IS_DIR: return COLUMN_IS_DIR;
    case DEEP_COLUMN_FILE: return COLUMN_FILE;
    case DEEP_COLUMN_PATH: return COLUMN_PATH;
    default: return -1;
    }
}

} // namespace

CDeepScanItemModel::CDeepScanItemModel(CustomStandardItemModel* rows, QObject* parent)
    : QIdentityProxyModel(parent), m_pRows(rows)
{
    setSourceModel(rows);
    connect(rows, &QAbstractItemModel::modelReset, this, [this]() {
        m_bLoadOrder = true;
        m_loadPlace.clear();
    });
    connect(rows, &QAbstractItemModel::layoutAboutToBeChanged, this, &CDeepScanItemModel::RememberLoadOrder);
}

void CDeepScanItemModel::RememberLoadOrder()
{
    if (!m_bLoadOrder)
        return;
    const CustomRows rows = m_pRows->Rows();
    m_loadPlace.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        m_loadPlace.insert(reinterpret_cast<quintptr>(rows.at(i).pNode), i);
    m_bLoadOrder = false;
}

int CDeepScanItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : DEEP_COLUMN_COUNT;
}

QVariant CDeepScanItemModel::Source(int row, int column, int role) const
{
    return m_pRows->data(m_pRows->index(row, column), role);
}

bool CDeepScanItemModel::IsDir(int row) const
{
    return Source(row, COLUMN_IS_DIR, Qt::UserRole).toBool();
}

quintptr CDeepScanItemModel::FilePointer(int row) const
{
    return static_cast<quintptr>(Source(row, COLUMN_FILE, Qt::UserRole + 1).toULongLong());
}

quintptr CDeepScanItemModel::NodePointer(int row) const
{
    return static_cast<quintptr>(Source(row, COLUMN_NODE).toULongLong());
}

QString CDeepScanItemModel::Path(int row) const
{
    // A folder's whole name, as the tree has it; a file's own name.
    return IsDir(row) ? Source(row, COLUMN_PATH, Qt::UserRole).toString() : Source(row, COLUMN_NAME).toString();
}

QString CDeepScanItemModel::Name(int row) const
{
    // The result table shows category folders translated; this list keeps the tree's
    // name and leaves the translation to its painter.
    return IsDir(row) ? tablerows::LastPart(Source(row, COLUMN_PATH, Qt::UserRole).toString()) : Source(row, COLUMN_NAME).toString();
}

int CDeepScanItemModel::CheckState(int row) const
{
    return Source(row, COLUMN_CHECK, Qt::CheckStateRole).toInt();
}

QVariant CDeepScanItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() >= DEEP_COLUMN_COUNT ||
        index.row() >= m_pRows->rowCount())
        return QVariant();
    const int row = index.row();
    switch (index.column()) {
    case DEEP_COLUMN_CHECK:
        return role == Qt::CheckStateRole ? QVariant(CheckState(row)) : QVariant();
    case DEEP_COLUMN_NAME:
        return role == Qt::DisplayRole ? QVariant(Name(row)) : QVariant();
    case DEEP_COLUMN_SIZE:
    case DEEP_COLUMN_FORMAT:
        return role == Qt::DisplayRole ? Source(row, SourceColumn(index.column())) : QVariant();
    case DEEP_COLUMN_POSITION: {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QString::number(m_bLoadOrder ? row : m_loadPlace.value(NodePointer(row), row));
    }
    case DEEP_COLUMN_IS_DIR:
        return role == Qt::UserRole ? QVariant(IsDir(row)) : QVariant();
    case DEEP_COLUMN_FILE:
        return role == Qt::UserRole + 1 ? QVariant(static_cast<qulonglong>(FilePointer(row))) : QVariant();
    case DEEP_COLUMN_PATH:
        return role == kPathRole ? QVariant(Path(row)) : QVariant();
    default:
        return QVariant();
    }
}

bool CDeepScanItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the check state is written; the rows are the tree's.
    if (!index.isValid() || index.model() != this || index.column() != DEEP_COLUMN_CHECK ||
        role != Qt::CheckStateRole)
        return false;
    const int state = value.toInt();
    if (state < Qt::Unchecked || state > Qt::Checked)
        return false;
    return m_pRows->setData(m_pRows->index(index.row(), COLUMN_CHECK), state, Qt::CheckStateRole);
}

Qt::ItemFlags CDeepScanItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == DEEP_COLUMN_CHECK)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant CDeepScanItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= DEEP_COLUMN_COUNT ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QIdentityProxyModel::headerData(section, orientation, role);
    switch (section) {
    case DEEP_COLUMN_NAME: return QCoreApplication::translate("CDeepScanTableViewList", "Name");
    case DEEP_COLUMN_SIZE: return QCoreApplication::translate("CDeepScanTableViewList", "Size");
    case DEEP_COLUMN_FORMAT: return QCoreApplication::translate("CDeepScanTableViewList", "Format");
    // The hidden columns carry their field's name; nobody sees it.
    case DEEP_COLUMN_POSITION: return QStringLiteral("Count");
    case DEEP_COLUMN_IS_DIR: return QStringLiteral("isDir");
    case DEEP_COLUMN_FILE: return QStringLiteral("pFile");
    case DEEP_COLUMN_PATH: return QStringLiteral("Path");
    default: return QString();
    }
}

void CDeepScanItemModel::RetranslateHeaders()
{
    emit headerDataChanged(Qt::Horizontal, 0, DEEP_COLUMN_COUNT - 1);
}

void CDeepScanItemModel::sort(int column, Qt::SortOrder order)
{
    const int source = SourceColumn(column);
    if (source >= 0)
        m_pRows->sort(source, order);
}
