#include "EngineWords.h"

#include <QCoreApplication>

namespace EngineWords {

namespace {

// The words the engine writes into its records; see TarnwellInterface.h.
const char* const kWords[] = {
    QT_TRANSLATE_NOOP("EngineWords", "Unknown"),
    QT_TRANSLATE_NOOP("EngineWords", "Unformatted"),
    QT_TRANSLATE_NOOP("EngineWords", "Virtual Disk Drives"),
};

}  // namespace

QString Shown(const QString& engineText)
{
    for (const char* word : kWords) {
        if (engineText == QLatin1String(word))
            return QCoreApplication::translate("EngineWords", word);
    }
    return engineText;
}

}  // namespace EngineWords
