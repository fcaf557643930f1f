// One HTTPS GET at a time per call: fetches an address and hands back the address with
// the body of the answer as text, or, when the request fails or takes too long, the
// address with the reason.
#ifndef FENNICK_APP_MAINWINDOW_HTTPGET_H
#define FENNICK_APP_MAINWINDOW_HTTPGET_H

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class HttpGet : public QObject {
    Q_OBJECT
public:
    explicit HttpGet(QObject* parent = nullptr);

    // Starts the request and returns 0 at once; the answer comes through a signal.
    int get(const QString& url);

    // How long a request may take before it is given up (milliseconds).
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }
    static constexpr int kDefaultTimeout = 15000;

    // The body text of an answer: UTF-8 up to the first zero byte; a null string for a
    // null byte array.
    static QString BodyText(const QByteArray& bytes);

signals:
    void signalGetFinished(QString url, QString body);
    void signalGetFailed(QString url, QString reason);

private slots:
    void slotGetFinished(QNetworkReply* reply);

private:
    QNetworkAccessManager* m_manager = nullptr;
    int m_timeout = kDefaultTimeout;
};

#endif
