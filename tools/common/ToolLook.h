// The look the program's screens are drawn with, for the tools that draw them: the font
// families mapped to the installed ones, the built-in images, and the skin (fonts and
// colours), read from `configFolder` when one is given (the staged program's folder).
// Call once, after the application object is made.
#ifndef FENNICK_TOOLS_COMMON_TOOLLOOK_H
#define FENNICK_TOOLS_COMMON_TOOLLOOK_H

#include "KitFonts.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#ifdef FENNICK_HAVE_IMAGES
#include "FennickImages.h"
#endif

#include <QString>

inline void SetUpProgramLook(const QString& configFolder = QString())
{
    KitFonts::InstallSubstitutions();
#ifdef FENNICK_HAVE_IMAGES
    FennickImages::init();
#endif
    static KpStyleSkin skin;
    skin.SetFontName("Avenir");
    if (!configFolder.isEmpty())
        skin.ReadConf(configFolder);
    gSkin = &skin;
}

#endif
