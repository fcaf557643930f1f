// The font families the screens name are not installed here; each is mapped once at
// start-up to a free face of similar proportions, so that text metrics (and so
// elisions and wrapping) are the same on every machine that has the packaged fonts.
#ifndef FENNICK_WIDGETS_KITFONTS_H
#define FENNICK_WIDGETS_KITFONTS_H

namespace KitFonts {
// Call after the application object exists and before the first window is built.
void InstallSubstitutions();
}

#endif
