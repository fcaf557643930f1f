/*
 * Shows the single shared model as a tree without a header and has it load further folders as rows
 * are expanded.
 */
#include "CFileTreeView.h"

#include <QHeaderView>

#include "CDirDelegate.h"
#include "CDirModel.h"

CFileTreeView::CFileTreeView(QWidget* parent) : QTreeView(parent), m_model(CDirModel::GetInstence())
{
    setModel(m_model);
    connect(this, &QTreeView::expanded, m_model, &CDirModel::SlotExpanded);
    connect(this, &QTreeView::collapsed, m_model, &CDirModel::SlotCollapsed);
    connect(this, &QTreeView::clicked, this, &CFileTreeView::SignalItemClicked, Qt::DirectConnection);

    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With stretching off, the column follows its contents and long names bring up the horizontal
    // scroll bar.
    header()->setStretchLastSection(false);
    header()->hide();
    setItemDelegate(new CDirDelegate(this));
    resizeColumnToContents(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CFileTreeView::Parse(const QStringList& paths)
{
    // The first non-empty list wins; later calls change nothing.
    if (!m_paths.isEmpty())
        return;
    m_paths = paths;
    for (const QString& path : paths)
        m_model->Parse(path);
    m_model->LoadGrandChild(QModelIndex());
}
