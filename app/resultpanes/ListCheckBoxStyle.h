// The check boxes of the result panes draw their indicators from built-in images, in one
// of two sizes: 14 × 14 for rows, tiles and the folder tree, 32 × 28 for the select-all
// box over a list header.
#ifndef FENNICK_RESULTPANES_LISTCHECKBOXSTYLE_H
#define FENNICK_RESULTPANES_LISTCHECKBOXSTYLE_H

#include <QString>

enum class CheckBoxImageSet { Row, Header };

// The style sheet of such a check box: unchecked, unchecked under the pointer, checked,
// checked under the pointer, partly checked, partly checked under the pointer and
// unchecked while disabled, in this order. `rules` keeps only the first ones (the tiles
// of the thumbnail grid have no disabled look); it is clamped to 0..7.
QString ListCheckBoxStyleSheet(CheckBoxImageSet set, int rules = 7);

#endif
