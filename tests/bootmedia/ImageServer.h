// A local HTTPS stand-in of the recovery image server (image_server.py), trusted for the
// life of the object.
#ifndef FENNICK_TESTS_BOOTMEDIA_IMAGESERVER_H
#define FENNICK_TESTS_BOOTMEDIA_IMAGESERVER_H

#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTest>

class ImageServer {
public:
    ImageServer()
    {
        m_root = QString::fromStdString(m_dir.path());
        int status = -1;
        testsupport::Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                          "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-keyout",
                          m_dir.file("key.pem"), "-out", m_dir.file("cert.pem")},
                         &status);
        if (status != 0)
            return;
        QDir().mkpath(m_root + "/files/fennick_file");
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_server.start(python, {QStringLiteral(FENNICK_SOURCE_DIR "/tests/bootmedia/image_server.py"),
                                m_root + "/cert.pem", m_root + "/key.pem", m_root, m_root + "/port"});
        if (!m_server.waitForStarted(5000))
            return;
        (void)QTest::qWaitFor([&] { return QFileInfo::exists(m_root + "/port"); }, 10000);
        QFile portFile(m_root + "/port");
        if (portFile.open(QIODevice::ReadOnly))
            m_port = portFile.readAll().toInt();
        m_savedTls = QSslConfiguration::defaultConfiguration();
        QSslConfiguration tls = m_savedTls;
        tls.addCaCertificates(m_root + "/cert.pem");
        QSslConfiguration::setDefaultConfiguration(tls);
    }

    ~ImageServer()
    {
        if (m_port > 0)
            QSslConfiguration::setDefaultConfiguration(m_savedTls);
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }

    bool Running() const { return m_port > 0; }
    // Stops trusting the server's certificate, as a client that never met it would.
    void Distrust() { QSslConfiguration::setDefaultConfiguration(m_savedTls); }
    QString Base() const { return QStringLiteral("https://localhost:%1").arg(m_port); }
    QString Url(const QString& name) const { return Base() + "/files/fennick_file/" + name; }

    void Put(const QString& name, const QByteArray& bytes) { Write("files/fennick_file/" + name, bytes); }
    // A behaviour switch of the server (see image_server.py); an empty text clears it.
    void Switch(const QString& name, const QByteArray& value)
    {
        QFile::remove(m_root + "/" + name);
        if (!value.isEmpty())
            Write(name, value);
    }
    QStringList Requests() const
    {
        QFile log(m_root + "/requests.log");
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void ClearRequests() { QFile::remove(m_root + "/requests.log"); }

private:
    void Write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(m_root + "/" + relative);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    testsupport::TempDir m_dir;
    QString m_root;
    QProcess m_server;
    int m_port = 0;
    QSslConfiguration m_savedTls;
};

#define NEED_SERVER(server)                                                         \
    if (!QSslSocket::supportsSsl())                                                 \
        GTEST_SKIP() << "Qt has no TLS support here";                               \
    if (!(server).Running())                                                        \
        GTEST_SKIP() << "the local HTTPS server could not be started (openssl, python3)";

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
