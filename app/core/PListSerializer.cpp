#include "PListSerializer.h"

#include "ReplaceFile.h"
#include "UserFiles.h"
#include "UserFolders.h"

#include <QDate>
#include <QDateTime>

namespace {

QDomElement TextElement(QDomDocument& document, const QString& tag, const QString& text) {
    QDomElement element = document.createElement(tag);
    element.appendChild(document.createTextNode(text));
    return element;
}

bool WritePreference(const QVariant& value, const QString& fileName) {
    // The login user's file, written as that user would (never through a link).
    return platform::WriteUserFile(platform::PreferencesRelativeDir() + "/" + fileName, PListSerializer::Document(value));
}

}  // namespace

QDomElement PListSerializer::serializeElement(QDomDocument& document, const QVariant& value) {
    switch (static_cast<int>(value.type())) {
    case QMetaType::QVariantMap:
        return serializeMap(document, value.toMap());
    case QMetaType::QVariantList:
        return serializeList(document, value.toList());
    case QMetaType::Bool:
        return document.createElement(value.toBool() ? "true" : "false");
    case QMetaType::QDate:
        return TextElement(document, "date", value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime: {
        // Readers of the format expect UTC with a "Z"; a local time is converted.
        const QDateTime time = value.toDateTime();
        if (!time.isValid()) return QDomElement();
        return TextElement(document, "date", time.toUTC().toString(Qt::ISODate));
    }
    case QMetaType::QByteArray:
        return TextElement(document, "data", QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QString:
        return TextElement(document, "string", value.toString());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return TextElement(document, "integer", QString::number(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return TextElement(document, "integer", QString::number(value.toULongLong()));
    default:
        break;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) return TextElement(document, "real", QString::number(number));
    return QDomElement();
}

QDomElement PListSerializer::serializeMap(QDomDocument& document, const QMap<QString, QVariant>& map) {
    QDomElement dict = document.createElement("dict");
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QDomElement element = serializeElement(document, it.value());
        if (element.isNull()) continue;
        dict.appendChild(TextElement(document, "key", it.key()));
        dict.appendChild(element);
    }
    return dict;
}

QDomElement PListSerializer::serializeList(QDomDocument& document, const QList<QVariant>& list) {
    QDomElement array = document.createElement("array");
    for (const QVariant& item : list) {
        const QDomElement element = serializeElement(document, item);
        if (!element.isNull()) array.appendChild(element);
    }
    return array;
}

QByteArray PListSerializer::Document(const QVariant& value) {
    QDomImplementation implementation;
    QDomDocument document(implementation.createDocumentType(
        "plist", "-//Apple//DTD PLIST 1.0//EN", "http://www.apple.com/DTDs/PropertyList-1.0.dtd"));
    document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    QDomElement root = document.createElement("plist");
    root.setAttribute("version", "1.0");
    document.appendChild(root);
    const QDomElement element = serializeElement(document, value);
    if (!element.isNull()) root.appendChild(element);
    return (document.toString(1) + '\n').toUtf8();  // UTF-8, as the declaration says
}

bool PListSerializer::WriteRecordPList(const QVariant& value, const QString& path) {
    // A new file renamed over the old one: a link or a second name planted there is
    // replaced, never written through.
    QString error;
    return platform::ReplaceFile(path, Document(value), 0644, &error);
}

bool PListSerializer::WriteToPList(const QVariant& value) {
    return WritePreference(value, "com.Ostrel.Larkspan.config.plist");
}

bool PListSerializer::WriteLanguageToPList(const QVariant& value) {
    return WritePreference(value, "com.Ostrel.Larkspan.language.plist");
}

bool PListSerializer::WriteKeyLanguageToPList(const QVariant& value) {
    return WritePreference(value, "com.Ostrel.Larkspan.key.language.plist");
}
