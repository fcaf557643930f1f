#include "PlainToolTip.h"

#include <QTextDocument>

QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(escaped);
}
