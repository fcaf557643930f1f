// Keeps a second copy of the program from running: at construction it probes a local
// socket named after the executable's file name; when a copy answers, IsRunning() is
// true and the start-up ends this one, otherwise this copy listens for later ones.
//
// The socket lies in a folder that only this user can enter, so no other user can plant
// a socket there (to silence the program) or remove the running copy's socket.
#ifndef FENNICK_APP_CSINGLEAPPLICATION_H
#define FENNICK_APP_CSINGLEAPPLICATION_H

#include <QObject>
#include <QString>

class QLocalServer;

class CSingleApplication : public QObject {
    Q_OBJECT
public:
    explicit CSingleApplication(QObject* parent = nullptr);

    bool IsRunning();
    // Full path of the socket; empty when no private folder was available.
    QString SocketPath() const { return m_socketPath; }
    bool IsListening() const;

private slots:
    void SlotCreateLocalConnection();

private:
    void InitLocalConnection();
    void CreateLocalServer();
    bool ProbeAnswers() const;

    bool m_running = false;
    QLocalServer* m_localServer = nullptr;
    QString m_serverName;
    QString m_socketPath;
};

#endif
