// Tool tips of texts that come from outside the program: volume labels, disk models,
// file and folder names, paths. Qt shows a tool tip as rich text whenever the text
// looks like markup, so such a text would add images, links and styles of its own;
// wrapped here, it always reads as written.
#ifndef FENNICK_WIDGETS_PLAINTOOLTIP_H
#define FENNICK_WIDGETS_PLAINTOOLTIP_H

#include <QString>

// The text unchanged when Qt would take it as plain, else its escaped self in a block
// that keeps its spaces and line breaks.
QString PlainToolTip(const QString& text);

#endif
