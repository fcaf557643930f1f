#include "ScanEndText.h"

#include <QObject>

namespace ScanEndText {

QString UnreadableSectors(unsigned long long sectors)
{
    if (sectors == 0)
        return QString();
    return QObject::tr("Sectors that could not be read: %1. Files stored on them may be incomplete.").arg(sectors);
}

}  // namespace ScanEndText
