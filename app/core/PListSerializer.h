// Writes nested Qt values as an XML property list (version 1.0, UTF-8). Integers of any
// width are written as integers; a value of a kind the format has no element for
// (a string list, a hash, an invalid value) is left out, inside a dictionary together
// with its key.
#ifndef FENNICK_APP_PLISTSERIALIZER_H
#define FENNICK_APP_PLISTSERIALIZER_H

#include <QByteArray>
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

    // The whole document as UTF-8 text.
    static QByteArray Document(const QVariant& value);

    // Writes the whole document as the file: under a new name in the same folder, then
    // renamed over the old one (a link there is replaced, not followed); false when it
    // cannot be written. The folder is not created.
    static bool WriteRecordPList(const QVariant& value, const QString& path);

    // The preference files, below the login user's ~/.config/Ostrel/ (created when
    // missing), written through UserFiles.h.
    static bool WriteToPList(const QVariant& value);
    static bool WriteLanguageToPList(const QVariant& value);
    static bool WriteKeyLanguageToPList(const QVariant& value);
};

#endif
