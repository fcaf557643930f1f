#include "KitFonts.h"

#include <QFont>
#include <QStringList>

void KitFonts::InstallSubstitutions()
{
    // Lato (fonts-lato) is near the geometric sans of the body texts, DejaVu Sans
    // (fonts-dejavu-core) near the wide humanist face of the tables and captions, Open
    // Sans (fonts-open-sans) near the face of the progress percentage.
    QFont::insertSubstitutions(QStringLiteral("Avenir"), {QStringLiteral("Lato"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Lucida Grande"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), {QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")});
}
