/*
 * Escapes the cell text, then puts it into fixed markup.
 */
#include "ListToolTip.h"

QString ListToolTipText(const QString& cellText)
{
    return QStringLiteral("<style>p{text-align:center;white-space:pre;}</style><p>%1</p>")
        .arg(cellText.toHtmlEscaped());
}
