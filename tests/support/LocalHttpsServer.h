// A local HTTPS stand-in of one of the program's web services: a Python script of the
// tests (serving through tests/support/https_serve.py) run on a free port of localhost
// with a certificate made for the test, which Qt trusts while the object lives. The
// script's files and switches live in Root().
#ifndef FENNICK_TESTS_SUPPORT_LOCALHTTPSSERVER_H
#define FENNICK_TESTS_SUPPORT_LOCALHTTPSSERVER_H

#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTest>

class LocalHttpsServer {
public:
    // `script`: the server's path, called as "script CERT KEY ROOT PORTFILE".
    explicit LocalHttpsServer(const QString& script)
    {
        m_root = QString::fromStdString(m_dir.path());
        int status = -1;
        testsupport::Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                          "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-keyout",
                          m_dir.file("key.pem"), "-out", m_dir.file("cert.pem")},
                         &status);
        if (status != 0)
            return;
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        m_server.start(python, {script, m_root + "/cert.pem", m_root + "/key.pem", m_root, m_root + "/port"});
        if (!m_server.waitForStarted(5000))
            return;
        (void)QTest::qWaitFor([&] { return QFileInfo::exists(m_root + "/port"); }, 10000);
        QFile portFile(m_root + "/port");
        if (portFile.open(QIODevice::ReadOnly))
            m_port = portFile.readAll().toInt();
        // Trusted as the system trusts the real service's certificate.
        m_savedTls = QSslConfiguration::defaultConfiguration();
        QSslConfiguration tls = m_savedTls;
        tls.addCaCertificates(m_root + "/cert.pem");
        QSslConfiguration::setDefaultConfiguration(tls);
    }

    ~LocalHttpsServer()
    {
        if (m_port > 0)
            QSslConfiguration::setDefaultConfiguration(m_savedTls);
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool Running() const { return m_port > 0; }
    QString Base() const { return QStringLiteral("https://localhost:%1").arg(m_port); }
    QString Root() const { return m_root; }
    // Stops trusting the server's certificate, as a client that never met it would.
    void Distrust() { QSslConfiguration::setDefaultConfiguration(m_savedTls); }

    // Puts a file below Root() (its folders made); Remove takes one away.
    void Write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_root + "/" + relative;
        QFileInfo(path).dir().mkpath(QStringLiteral("."));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    void Remove(const QString& relative) { QFile::remove(m_root + "/" + relative); }

    // The requests the script logged to Root()/requests.log, one a line.
    QStringList Requests() const
    {
        QFile log(m_root + "/requests.log");
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void ClearRequests() { Remove(QStringLiteral("requests.log")); }

private:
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

#endif
