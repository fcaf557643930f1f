// A local HTTPS stand-in of the recovery image server (image_server.py), trusted for the
// life of the object.
#ifndef FENNICK_TESTS_BOOTMEDIA_IMAGESERVER_H
#define FENNICK_TESTS_BOOTMEDIA_IMAGESERVER_H

#include "LocalHttpsServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

class ImageServer : public LocalHttpsServer {
public:
    ImageServer() : LocalHttpsServer(QStringLiteral(FENNICK_SOURCE_DIR "/tests/bootmedia/image_server.py"))
    {
        QDir().mkpath(Root() + "/files/fennick_file");
    }

    QString Url(const QString& name) const { return Base() + "/files/fennick_file/" + name; }
    void Put(const QString& name, const QByteArray& bytes) { Write("files/fennick_file/" + name, bytes); }
    // A behaviour switch of the server (see image_server.py); an empty text clears it.
    void Switch(const QString& name, const QByteArray& value)
    {
        Remove(name);
        if (!value.isEmpty())
            Write(name, value);
    }
};

// Bytes that differ at every offset, so a range written at the wrong place shows.
inline QByteArray TestImage(int size)
{
    QByteArray bytes(size, '\0');
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x & 0xff);
    }
    return bytes;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif
