// The bootable-media page in each of its states, for the gallery.
#ifndef FENNICK_TOOLS_WIDGET_GALLERY_BOOTMEDIAPAGES_H
#define FENNICK_TOOLS_WIDGET_GALLERY_BOOTMEDIAPAGES_H

#include <QString>

class QWidget;

namespace gallery {
// bootintro, bootdevice, bootnodevice, bootprogress, bootresult, booterase (the question
// before erasing); null for another name.
QWidget* BuildBootMediaPage(const QString& name);
}

#endif
