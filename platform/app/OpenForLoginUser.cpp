#include "OpenForLoginUser.h"

#include "LoginUserProcess.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

namespace platform {
namespace app {
namespace {

QMutex g_lock;
QString g_opener;
std::function<bool(const QUrl&)> g_handler;

}  // namespace

bool OpenForLoginUser(const QUrl& url)
{
    QString opener;
    std::function<bool(const QUrl&)> handler;
    {
        QMutexLocker lock(&g_lock);
        opener = g_opener;
        handler = g_handler;
    }
    if (handler)
        return handler(url);
    // Only whole URLs: the argument can then never be read as one of the opener's options.
    if (!url.isValid() || url.scheme().isEmpty()) {
        qWarning().noquote() << "Open: not a URL:" << url.toString();
        return false;
    }
    const QString program = FindForLoginUser(opener.isEmpty() ? QStringLiteral("xdg-open") : opener);
    if (program.isEmpty()) {
        qWarning().noquote() << "Open: no opener program found";
        return false;
    }
    QProcess process;
    QString error;
    if (!PrepareAsLoginUser(process, program, {url.toString(QUrl::FullyEncoded)}, LaunchOptions(), &error)) {
        qWarning().noquote() << "Open:" << url.toString() << "not opened:" << error;
        return false;
    }
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        qWarning().noquote() << "Open:" << program << "could not be started";
        return false;
    }
    return true;
}

void SetOpenerProgramForTests(const QString& program)
{
    QMutexLocker lock(&g_lock);
    g_opener = program;
}

void SetUrlHandlerForTests(std::function<bool(const QUrl&)> handler)
{
    QMutexLocker lock(&g_lock);
    g_handler = std::move(handler);
}

}  // namespace app
}  // namespace platform
