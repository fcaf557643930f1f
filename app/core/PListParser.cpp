#include "PListParser.h"

#include "FennickDebug.h"

#include <QDateTime>
#include <QDebug>
#include <QDomDocument>
#include <QIODevice>

QVariant PListParser::parsePList(QIODevice* device) {
    QVariantMap empty;
    if (!device) return empty;
    if (!device->isOpen()) device->open(QIODevice::ReadOnly);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(device, false, &message, &line, &column)) {
        qCDebug(fennickDebug).noquote() << "Property list not parsed:" << message << "at line" << line << "column"
                                        << column;
        return empty;
    }
    const QDomElement root = document.documentElement();
    if (root.attribute("version", "1.0") != "1.0")
        qCDebug(fennickDebug) << "Property list of an unknown format version; read as version 1.0";
    return parseElement(root.firstChild().toElement());
}

namespace {

QVariant ParseInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int small = trimmed.toInt(&ok, 10);
    if (ok) return small;
    const qlonglong wide = trimmed.toLongLong(&ok, 10);
    if (ok) return wide;
    const qulonglong unsignedWide = trimmed.toULongLong(&ok, 10);
    if (ok && !trimmed.startsWith('-')) return unsignedWide;
    return 0;
}

}  // namespace

QVariant PListParser::parseElement(const QDomElement& element) {
    const QString tag = element.tagName();
    if (tag == "dict") return parseDictElement(element);
    if (tag == "array") return parseArrayElement(element);
    if (tag == "string") return element.text();
    if (tag == "data") return QByteArray::fromBase64(element.text().toUtf8());
    if (tag == "integer") return ParseInteger(element.text());
    if (tag == "real") return element.text().trimmed().toFloat();
    if (tag == "true") return true;
    if (tag == "false") return false;
    if (tag == "date") return QDateTime::fromString(element.text().trimmed(), Qt::ISODate);
    qCDebug(fennickDebug) << "Property list: unknown tag" << tag << element.text();
    return QVariant();
}

QMap<QString, QVariant> PListParser::parseDictElement(const QDomElement& element) {
    QMap<QString, QVariant> map;
    QString key;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement()) continue;
        const QDomElement child = node.toElement();
        if (child.tagName() == "key") {
            key = child.text();
            continue;
        }
        const QVariant value = parseElement(child);
        if (!key.isEmpty()) map[key] = value;
    }
    return map;
}

QList<QVariant> PListParser::parseArrayElement(const QDomElement& element) {
    QList<QVariant> list;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement()) continue;
        list.append(parseElement(node.toElement()));
    }
    return list;
}
