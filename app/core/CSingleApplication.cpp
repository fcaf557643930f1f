#include "CSingleApplication.h"

#include "ExecutablePath.h"
#include "PrivateRuntimeFolder.h"

#include <QDebug>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

CSingleApplication::CSingleApplication(QObject* parent) : QObject(parent) {
    m_serverName = QFileInfo(QString::fromStdString(platform::app::ExecutablePath())).fileName();
    std::string error;
    const std::string folder = platform::app::PrivateRuntimeFolder(&error);
    if (folder.empty()) {
        qWarning() << "Single instance: no private socket folder:" << QString::fromStdString(error);
    } else if (!m_serverName.isEmpty()) {
        m_socketPath = QString::fromStdString(folder) + "/" + m_serverName;
    }
    InitLocalConnection();
}

bool CSingleApplication::IsRunning() { return m_running; }

bool CSingleApplication::IsListening() const { return m_localServer && m_localServer->isListening(); }

bool CSingleApplication::ProbeAnswers() const {
    // A connect on a local stream socket completes or fails at once (the listener's
    // kernel backlog accepts it), so the probe never waits on the GUI thread.
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    if (path.size() >= static_cast<int>(sizeof address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // EAGAIN: the listener's backlog is full, which still means a copy is there.
    const bool answered = rc == 0 || errno == EAGAIN || errno == EINPROGRESS;
    close(fd);
    return answered;
}

void CSingleApplication::InitLocalConnection() {
    m_running = false;
    if (m_socketPath.isEmpty()) return;  // without a safe place the program runs unguarded
    if (ProbeAnswers()) {
        m_running = true;
        return;
    }
    CreateLocalServer();
}

void CSingleApplication::CreateLocalServer() {
    m_localServer = new QLocalServer(this);
    m_localServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_localServer, &QLocalServer::newConnection, this, &CSingleApplication::SlotCreateLocalConnection);
    if (m_localServer->listen(m_socketPath)) return;
    if (m_localServer->serverError() != QAbstractSocket::AddressInUseError) return;
    // A name left behind by a copy that ended abnormally: nobody answered the probe.
    // Remove it only when it is a socket (the folder is ours alone, so we made it).
    struct stat st;
    const QByteArray path = QFile::encodeName(m_socketPath);
    if (lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path.constData());
    m_localServer->listen(m_socketPath);
}

void CSingleApplication::SlotCreateLocalConnection() {
    // Nothing is exchanged: a probe only needs to see that the connection was accepted.
    // Close it at once instead of waiting for data on the GUI thread.
    while (QLocalSocket* socket = m_localServer->nextPendingConnection()) {
        socket->abort();
        socket->deleteLater();
    }
}
