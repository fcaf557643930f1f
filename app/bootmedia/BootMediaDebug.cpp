/*
 * Defines the logging category that the header declares for the builder's sources.
 */
#include "BootMediaDebug.h"

Q_LOGGING_CATEGORY(bootMediaDebug, "fennick.bootmedia", QtWarningMsg)
