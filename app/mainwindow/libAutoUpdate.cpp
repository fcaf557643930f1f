/*
 * Sends queries to the update service and turns each answer back into a type number. A query
 * carries its type as a key at the end of the address, and the answer is matched by reading that
 * key from the address again, so no table of open requests is kept. Both kinds of request share
 * one HttpGet object, whose failures are passed on as this class's own signal. The base address is
 * shared by all instances.
 */
#include "libAutoUpdate.h"

#include "FennickDebug.h"
#include "HttpGet.h"

#include <QDebug>
#include <QUrl>

#ifndef FENNICK_UPDATE_SERVICE
#define FENNICK_UPDATE_SERVICE "https://update.ostrel.com/verinfo?"
#endif

namespace {

// The position of a key is its type number, so the order must match the enum in the header, and
// kKeyCount must equal the number of keys.
const char* const kKeys[] = {"ver", "info", "link", "exinfo", "plink"};
constexpr int kKeyCount = 5;

QString& TestBase()
{
    static QString base;
    return base;
}

}  // namespace

libAutoUpdate::libAutoUpdate(QObject* parent) : QObject(parent)
{
    m_http = new HttpGet(this);
    connect(m_http, &HttpGet::signalGetFinished, this, &libAutoUpdate::slotGetInfo);
    connect(m_http, &HttpGet::signalGetFailed, this, [this](const QString&, const QString& reason) {
        emit signalGetFailed(reason);
    });
}

QString libAutoUpdate::ServiceBase()
{
    return TestBase().isEmpty() ? QStringLiteral(FENNICK_UPDATE_SERVICE) : TestBase();
}

void libAutoUpdate::SetServiceBaseForTests(const QString& base) { TestBase() = base; }

bool libAutoUpdate::IsServiceAddress(const QUrl& url)
{
    const QUrl service(ServiceBase());
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.host().compare(service.host(), Qt::CaseInsensitive) == 0 && url.port(443) == service.port(443) &&
           url.userInfo().isEmpty();
}

int libAutoUpdate::getInfo(const QString& pid, const int& type)
{
    if (type < 0 || type >= kKeyCount)
        return -1;
    // The key has to stay last: slotGetInfo takes everything after "type=" as the key, so a
    // further parameter would keep it from matching.
    return m_http->get(ServiceBase() + QStringLiteral("pid=") + pid + QStringLiteral("&type=") +
                       QLatin1String(kKeys[type]));
}

int libAutoUpdate::getInfo(const QString& url)
{
    // The service's answers name the next address; anything that would leave the
    // service (another host, plain http, a local file) is not fetched.
    if (!IsServiceAddress(QUrl(url, QUrl::TolerantMode))) {
        qCDebug(fennickDebug).noquote() << "Update query refused, not an address of the update service:" << url;
        emit signalGetFailed(QStringLiteral("refused address"));
        return -1;
    }
    return m_http->get(url);
}

void libAutoUpdate::slotGetInfo(QString url, QString body)
{
    // For an address ending in "pid=p18&type=link" the text after "type=" is "link", which is
    // reported as type 2.
    const int at = url.indexOf(QLatin1String("type="));
    const QString key = at >= 0 ? url.mid(at + 5) : url.mid(4);
    for (int i = 0; i < kKeyCount; ++i) {
        if (key == QLatin1String(kKeys[i])) {
            emit signalGetInfo(i, body);
            return;
        }
    }
    // An answer that matches no key is reported twice, first as TypePlain and then as -1. With an
    // empty address only the -1 is sent.
    if (!url.isEmpty())
        emit signalGetInfo(TypePlain, body);
    emit signalGetInfo(-1, body);
}
