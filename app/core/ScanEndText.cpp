#include "ScanEndText.h"

#include <QObject>

#include <climits>

namespace ScanEndText {

QString UnreadableSectors(unsigned long long sectors)
{
    if (sectors == 0)
        return QString();
    // The count chooses the plural form; one beyond int still takes the form of a large number.
    const int form = sectors > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(sectors);
    return QObject::tr("Sectors that could not be read: %1. Files stored on them may be incomplete.", nullptr, form)
        .arg(sectors);
}

}  // namespace ScanEndText
