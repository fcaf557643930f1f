// The gallery page of the result panes: the file list over a made-up result tree, a
// deep-scan list dressed with the list painters over made-up rows, and the empty-list
// placeholder in both of its states; and the folder pane over made-up trees (files view
// and tree view) with rows of the folder check row.
#ifndef FENNICK_TOOLS_WIDGET_GALLERY_RESULTPANESPAGE_H
#define FENNICK_TOOLS_WIDGET_GALLERY_RESULTPANESPAGE_H

#include <QString>
#include <QStringList>

class QWidget;

namespace gallery {

// The names --page accepts here.
QStringList ResultPanesPageNames();
// The page of that name, or null for a name of another page.
QWidget* BuildResultPanesPage(const QString& name);

}

#endif
