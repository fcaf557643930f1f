// The dialogs and messages of saving found files, for the gallery, each filled with
// made-up names and counts.
#ifndef FENNICK_TOOLS_WIDGET_GALLERY_SAVINGPAGES_H
#define FENNICK_TOOLS_WIDGET_GALLERY_SAVINGPAGES_H

#include <QString>
#include <QStringList>

class QWidget;

namespace gallery {

// The names --page accepts for them.
QStringList SavingPageNames();
// The page of that name, or null for an unknown name.
QWidget* BuildSavingPage(const QString& name);

}

#endif
