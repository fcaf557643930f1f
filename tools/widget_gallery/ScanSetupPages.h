// The scan setup pages for the gallery, each filled with made-up records.
#ifndef FENNICK_TOOLS_WIDGET_GALLERY_SCANSETUPPAGES_H
#define FENNICK_TOOLS_WIDGET_GALLERY_SCANSETUPPAGES_H

#include <QString>
#include <QStringList>

class QWidget;

namespace gallery {

// The names --page accepts.
QStringList ScanSetupPageNames();
// The page of that name, or null for an unknown name.
QWidget* BuildScanSetupPage(const QString& name);

}

#endif
