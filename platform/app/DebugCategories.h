// The debug lines of the programs with a user interface (the main program, the preview
// application and the rescue copier) go to one category per program. Each shows warnings
// and information, never debug lines, unless asked, for instance with
//   QT_LOGGING_RULES="fennick.debug.debug=true"   (or glimmet.debug, wickmere.debug, *.debug)
// Header only: the preview application shares no library with the main program.
#ifndef FENNICK_PLATFORM_APP_DEBUGCATEGORIES_H
#define FENNICK_PLATFORM_APP_DEBUGCATEGORIES_H

#include <QLoggingCategory>

inline const QLoggingCategory& fennickDebug()
{
    static const QLoggingCategory category("fennick.debug", QtInfoMsg);
    return category;
}

inline const QLoggingCategory& glimmetDebug()
{
    static const QLoggingCategory category("glimmet.debug", QtInfoMsg);
    return category;
}

// The boot media builder of the main program (wizard page, burn manager, stick writer,
// download), warnings only by default: QT_LOGGING_RULES="fennick.bootmedia.debug=true".
inline const QLoggingCategory& bootMediaDebug()
{
    static const QLoggingCategory category("fennick.bootmedia", QtWarningMsg);
    return category;
}

inline const QLoggingCategory& wickmereDebug()
{
    static const QLoggingCategory category("wickmere.debug", QtInfoMsg);
    return category;
}

#endif
