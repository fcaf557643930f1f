// Gallery pages of the result screen's date box, its custom range dialog and the
// scenario home page, each on its own for a screenshot.
#ifndef FENNICK_TOOLS_GALLERYDATEHOME_H
#define FENNICK_TOOLS_GALLERYDATEHOME_H

class QWidget;

namespace Gallery {
// "datebox" (the box unfolded with a custom range, and folded), "customdate" or
// "home" (with the panel of one card shown as under the mouse); null for another name.
QWidget* BuildDateHomeMode(const char* mode);
}

#endif
