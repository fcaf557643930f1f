#include "FennickDebug.h"

Q_LOGGING_CATEGORY(fennickDebug, "fennick.debug", QtInfoMsg)
