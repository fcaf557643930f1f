// The tool tip of a name or path cell of the result lists: the cell's text centred and
// never wrapped. The text comes from a disk and is shown exactly as written, markup
// characters included.
#ifndef FENNICK_RESULTPANES_LISTTOOLTIP_H
#define FENNICK_RESULTPANES_LISTTOOLTIP_H

#include <QString>

QString ListToolTipText(const QString& cellText);

#endif
