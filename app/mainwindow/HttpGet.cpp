#include "HttpGet.h"

#include "FennickDebug.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

HttpGet::HttpGet(QObject* parent) : QObject(parent)
{
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, &HttpGet::slotGetFinished);
}

int HttpGet::get(const QString& url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    // Redirects are not followed: an answer is taken from the address that was asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Without a limit a request to an unreachable service would never end, and the
    // dialog waiting for it would wait for ever.
    request.setTransferTimeout(m_timeout);
    m_manager->get(request);
    return 0;
}

QString HttpGet::BodyText(const QByteArray& bytes)
{
    if (bytes.isNull())
        return QString();
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
}

void HttpGet::slotGetFinished(QNetworkReply* reply)
{
    const QString address = reply->url().toString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        const QString reason = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                         : QStringLiteral("HTTP status %1").arg(status);
        qCDebug(fennickDebug).noquote() << "Update query failed:" << address << reason;
        emit signalGetFailed(address, reason);
    } else {
        const QString body = BodyText(reply->readAll());
        qCDebug(fennickDebug).noquote() << address;
        emit signalGetFinished(address, body);
        qCDebug(fennickDebug).noquote() << body;
    }
    reply->deleteLater();
}
