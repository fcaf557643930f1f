// The rescue copier's font and colour tables: numbered styles, as the main program's skin
// numbers them, for the few texts the copier shows.
#ifndef WICKMERE_CSKINMGR_H
#define WICKMERE_CSKINMGR_H

#include <QFont>
#include <QString>

class CSkinMgr {
public:
    // 0 and 1: 9 pt; 2: 11 pt, weight 62; 3: 10 pt bold; 4: 8 px; odd 5..41: (n+13)/2 px;
    // even 6..40: bold (n+12)/2 px; anything else 11 pt.
    static QFont GetFontStyle(int style, const QString& family);
    // A style-sheet colour text such as "color:rgb(72, 72, 72);"; white for unknown numbers.
    static QString GetColorStyle(int style);
};

// The family every text of the copier is set in (mapped to a free face at start-up).
inline QString WickmereFontFamily() { return QStringLiteral("Avenir"); }

#endif
