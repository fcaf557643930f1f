// The program's own message bus: a dbus-daemon started for this run, run as the login
// user, listening on a socket in a folder that belongs to that user alone (mode 0700),
// and letting only root and that user connect. The preview application and the main
// program talk there; no other user can reach the socket, and nothing of theirs goes
// over the desktop's buses.
#ifndef FENNICK_PLATFORM_APP_PRIVATEBUS_H
#define FENNICK_PLATFORM_APP_PRIVATEBUS_H

#include <QString>

#include <sys/types.h>

class QProcess;

namespace platform {
namespace app {

class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Makes the folder and the configuration and starts the daemon; false (and the
    // reason in *error) when any of it fails, with nothing left behind.
    bool Start(QString* error = nullptr);
    // Ends the daemon and removes its folder and configuration.
    void Stop();

    bool IsRunning() const { return !m_address.isEmpty(); }
    // The address to connect to ("unix:path=...,guid=..."); empty when not running.
    QString Address() const { return m_address; }
    // The folder that holds the socket, and the user it belongs to.
    QString Folder() const { return m_folder; }
    uid_t LoginUid() const { return m_uid; }
    qint64 DaemonPid() const;

    // Test seam: the daemon program ("" returns to dbus-daemon).
    static void SetDaemonProgramForTests(const QString& program);

private:
    bool Fail(const QString& reason, QString* error);
    void RemoveFiles();

    QProcess* m_daemon = nullptr;
    QString m_address;
    QString m_folder;
    QString m_config;
    uid_t m_uid = 0;
};

}  // namespace app
}  // namespace platform

#endif
