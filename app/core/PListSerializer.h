// Writes nested Qt values as an XML property list (version 1.0, UTF-8). Integers of any
// width are written as integers; a value of a kind the format has no element for
// (a string list, a hash, an invalid value) is left out, inside a dictionary together
// with its key.
#ifndef FENNICK_APP_PLISTSERIALIZER_H
#define FENNICK_APP_PLISTSERIALIZER_H

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class PListSerializer {
public:
    // The element for one value, created in `document` and not yet attached; a null
    // element when the value has no form in the format.
    static QDomElement serializeElement(QDomDocument& document, const QVariant& value);
    static QDomElement serializeMap(QDomDocument& document, const QMap<QString, QVariant>& map);
    static QDomElement serializeList(QDomDocument& document, const QList<QVariant>& list);

    // Writes the whole document into the file (replacing it); false when it cannot be
    // opened. The folder is not created.
    static bool WriteRecordPList(const QVariant& value, const QString& path);

    // The preference files, below the user's ~/.config/Ostrel/ (created when missing).
    static bool WriteToPList(const QVariant& value);
    static bool WriteLanguageToPList(const QVariant& value);
    static bool WriteKeyLanguageToPList(const QVariant& value);
};

#endif
