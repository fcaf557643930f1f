// Debug lines of the boot media builder (the wizard page, the burn manager, the stick
// writer and the download): category "fennick.bootmedia", warnings only by default.
// Turn them on with QT_LOGGING_RULES="fennick.bootmedia.debug=true".
#ifndef FENNICK_APP_BOOTMEDIA_BOOTMEDIADEBUG_H
#define FENNICK_APP_BOOTMEDIA_BOOTMEDIADEBUG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(bootMediaDebug)

#endif
