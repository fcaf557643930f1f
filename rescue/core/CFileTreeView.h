// The source tree as the selection page shows it: one top-level row per volume, rows
// listed as they are opened, ticks toggled by the row delegate.
#ifndef WICKMERE_CFILETREEVIEW_H
#define WICKMERE_CFILETREEVIEW_H

#include <QStringList>
#include <QTreeView>

class CDirModel;

class CFileTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit CFileTreeView(QWidget* parent = nullptr);

    // Fills the tree once with the volumes mounted at these paths; later calls do
    // nothing while the view holds a non-empty list.
    void Parse(const QStringList& paths);

signals:
    void SignalItemClicked();

private:
    QStringList m_paths;
    CDirModel* m_model;
};

#endif
