// Reads an XML property list (version 1.0) into nested Qt values: dict → QVariantMap,
// array → QVariantList, string, data → QByteArray, integer, real → float, true/false,
// date → QDateTime. Integers keep their full width: int when they fit 32 bits, else
// qlonglong (or qulonglong above its range), so a disk size in bytes survives.
#ifndef FENNICK_APP_PLISTPARSER_H
#define FENNICK_APP_PLISTPARSER_H

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QIODevice;

class PListParser {
public:
    // The value of the root's first element; a QVariant holding an empty map when the
    // document is not well-formed. A device that is not open is opened for reading.
    static QVariant parsePList(QIODevice* device);

    static QVariant parseElement(const QDomElement& element);
    static QMap<QString, QVariant> parseDictElement(const QDomElement& element);
    static QList<QVariant> parseArrayElement(const QDomElement& element);
};

#endif
