// The update service's client: composes the "/verinfo" query for a product id and an
// information type, fetches the addresses the service names, and reports every answer
// with its type number, taken back from the answered address.
#ifndef FENNICK_APP_MAINWINDOW_LIBAUTOUPDATE_H
#define FENNICK_APP_MAINWINDOW_LIBAUTOUPDATE_H

#include <QObject>
#include <QString>

class HttpGet;
class QUrl;

class libAutoUpdate : public QObject {
    Q_OBJECT
public:
    // Information types: indexes into the key table "ver", "info", "link", "exinfo",
    // "plink"; 100 marks the answer to a plain address, -1 follows it.
    enum { TypeVersion = 0, TypeInfo = 1, TypeLink = 2, TypeExInfo = 3, TypeDownload = 4, TypePlain = 100 };

    explicit libAutoUpdate(QObject* parent = nullptr);

    // Asks for one type (0 to 4; anything else is refused with -1). Returns 0 when the
    // request was started.
    virtual int getInfo(const QString& pid, const int& type);
    // Fetches an address the service gave; only https addresses of the service's own
    // host are fetched (else -1, and a failure is reported).
    virtual int getInfo(const QString& url);

    // The service's base address, ending in "/verinfo?" (a build setting; tests point it
    // at a local server, an empty text restores the built-in one).
    static QString ServiceBase();
    static void SetServiceBaseForTests(const QString& base);
    // Whether an address may be fetched or opened: https on the service's host.
    static bool IsServiceAddress(const QUrl& url);

    HttpGet* Http() const { return m_http; }

signals:
    void signalGetInfo(int type, QString body);
    // A request failed, was refused or took too long; the service gives no answer.
    void signalGetFailed(QString reason);

private slots:
    void slotGetInfo(QString url, QString body);

private:
    HttpGet* m_http = nullptr;
};

#endif
