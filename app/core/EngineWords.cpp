#include "EngineWords.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace EngineWords {

namespace {

// The words the engine writes into its records; see TarnwellInterface.h.
const char* const kWords[] = {
    QT_TRANSLATE_NOOP("EngineWords", "Unknown"),
    QT_TRANSLATE_NOOP("EngineWords", "Unformatted"),
    QT_TRANSLATE_NOOP("EngineWords", "Virtual Disk Drives"),
    // The model of a disk that names none, and the name of a disk backed by an image file.
    QT_TRANSLATE_NOOP("EngineWords", "UnKnown Disk"),
    QT_TRANSLATE_NOOP("EngineWords", "Disk Image"),
};

}  // namespace

QString Shown(const QString& engineText)
{
    for (const char* word : kWords) {
        if (engineText == QLatin1String(word))
            return QCoreApplication::translate("EngineWords", word);
    }
    // The device name the engine gives a partition that the lost-partition search found.
    static const QRegularExpression found(QStringLiteral("\\APartition([0-9]+)\\z"));
    const QRegularExpressionMatch match = found.match(engineText);
    if (match.hasMatch())
        return QCoreApplication::translate("EngineWords", "Partition%1").arg(match.captured(1));
    return engineText;
}

}  // namespace EngineWords
