/*
 * Hands a URL or a settings request to a desktop program that runs detached as the login user.
 * Both public calls first copy the shared overrides under one lock, and a handler set there
 * answers the request by itself. Otherwise a program is looked up on the user's PATH and started
 * through one common helper, which returns false after logging a warning when it fails.
 */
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
QStringList g_settingsPrograms;
std::function<bool()> g_settingsHandler;

// Starts the program with the arguments as the login user, detached.
bool StartForLoginUser(const QString& program, const QStringList& arguments, const QString& what)
{
    QProcess process;
    QString error;
    if (!PrepareAsLoginUser(process, program, arguments, LaunchOptions(), &error)) {
        qWarning().noquote() << "Open:" << what << "not opened:" << error;
        return false;
    }
    // Without this the detached program would inherit this process's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // True means only that the program was started; whether it then opens anything is not known
    // here. The program outlives the local QProcess.
    if (!process.startDetached(&pid)) {
        qWarning().noquote() << "Open:" << program << "could not be started";
        return false;
    }
    return true;
}

}  // namespace

bool OpenForLoginUser(const QUrl& url)
{
    QString opener;
    std::function<bool(const QUrl&)> handler;
    {
        // Copied so that the handler runs with the lock released: the mutex is not recursive, and
        // a handler calling one of the setters would otherwise deadlock.
        QMutexLocker lock(&g_lock);
        opener = g_opener;
        handler = g_handler;
    }
    if (handler)
        return handler(url);
    // Only whole URLs: the argument can then never be read as one of the opener's options.
    if (!url.isValid() || url.scheme().isEmpty()) {
        // For example, "--help" parses as a relative URL with no scheme and stops here.
        qWarning().noquote() << "Open: not a URL:" << url.toString();
        return false;
    }
    const QString program = FindForLoginUser(opener.isEmpty() ? QStringLiteral("xdg-open") : opener);
    if (program.isEmpty()) {
        qWarning().noquote() << "Open: no opener program found";
        return false;
    }
    return StartForLoginUser(program, {url.toString(QUrl::FullyEncoded)}, url.toString());
}

bool OpenSettingsForLoginUser()
{
    QStringList programs;
    std::function<bool()> handler;
    {
        QMutexLocker lock(&g_lock);
        programs = g_settingsPrograms;
        handler = g_settingsHandler;
    }
    if (handler)
        return handler();
    if (programs.isEmpty())
        programs = QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
                    QStringLiteral("systemsettings5"),      QStringLiteral("xfce4-settings-manager"),
                    QStringLiteral("mate-control-center"),  QStringLiteral("cinnamon-settings"),
                    QStringLiteral("lxqt-config")};
    for (const QString& name : programs) {
        const QString program = FindForLoginUser(name);
        // The first program found decides the result: if it fails to start, later names are not
        // tried.
        if (!program.isEmpty())
            return StartForLoginUser(program, {}, QStringLiteral("settings"));
    }
    qWarning().noquote() << "Open: no settings program found";
    return false;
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

void SetSettingsProgramsForTests(const QStringList& programs)
{
    QMutexLocker lock(&g_lock);
    g_settingsPrograms = programs;
}

void SetSettingsHandlerForTests(std::function<bool()> handler)
{
    // A request that has already copied the old handler may still run it after this returns, so
    // whatever that handler refers to must live on until then.
    QMutexLocker lock(&g_lock);
    g_settingsHandler = std::move(handler);
}

}  // namespace app
}  // namespace platform
