// The main program's own debug lines (start-up folders, disk reports, engine binding and
// the like) go to the category "fennick.debug", which shows no debug lines by default:
// nobody sees them unless they ask, e.g. QT_LOGGING_RULES="fennick.debug.debug=true".
#ifndef FENNICK_APP_FENNICKDEBUG_H
#define FENNICK_APP_FENNICKDEBUG_H

#include "DebugCategories.h"

#endif
