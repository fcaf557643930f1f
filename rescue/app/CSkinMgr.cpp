/*
 * Turns a style number into a font or a colour rule by fixed tables, with a default for numbers
 * the tables lack.
 */
#include "CSkinMgr.h"

QFont CSkinMgr::GetFontStyle(int style, const QString& family)
{
    QFont font(family);
    if (style == 0 || style == 1) {
        font.setPointSize(9);
    } else if (style == 2) {
        font.setPointSize(11);
        font.setWeight(62);
    } else if (style == 3) {
        font.setPointSize(10);
        font.setBold(true);
    } else if (style == 4) {
        font.setPixelSize(8);
    } else if (style >= 5 && style <= 41 && style % 2 == 1) {
        // The parity tests keep the halving exact. An odd number and the next even one share a
        // size, regular and bold: 15 and 16 both give 14 pixels.
        font.setPixelSize((style + 13) / 2);
        font.setWeight(QFont::Normal);
    } else if (style >= 6 && style <= 40 && style % 2 == 0) {
        font.setPixelSize((style + 12) / 2);
        font.setBold(true);
    } else {
        font.setPointSize(11);
    }
    return font;
}

QString CSkinMgr::GetColorStyle(int style)
{
    struct Row {
        int style;
        int r, g, b;
    };
    static const Row kRows[] = {
        {1, 97, 108, 114},   {2, 120, 120, 120}, {3, 250, 250, 250},  {5, 21, 160, 245},
        {6, 88, 88, 88},     {7, 85, 179, 104},  {8, 169, 169, 169},  {9, 55, 125, 255},
        {11, 198, 198, 198}, {12, 187, 187, 187}, {13, 72, 72, 72},   {14, 230, 230, 230},
        {15, 240, 240, 240}, {16, 153, 153, 153}, {17, 57, 172, 253}, {18, 255, 126, 23},
    };
    // White stays when no row matches, as for 4 and 10.
    int r = 255, g = 255, b = 255;
    for (const Row& row : kRows) {
        if (row.style == style) {
            r = row.r;
            g = row.g;
            b = row.b;
            break;
        }
    }
    // Style 18 gives rgb(255, 126, 23), the same orange as the #ff7e17 of the destination page's
    // space text.
    return QStringLiteral("color:rgb(%1, %2, %3);").arg(r).arg(g).arg(b);
}
