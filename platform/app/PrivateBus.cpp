#include "PrivateBus.h"

#include "LoginUserProcess.h"
#include "PrivateRuntimeFolder.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace app {
namespace {

QMutex g_lock;
QString g_daemonProgram;

const char kSocketName[] = "bus";
// Long enough for a daemon that has to load its configuration on a busy machine.
constexpr int kStartMilliseconds = 20000;

// Where nobody else can make or replace our folder, and, for the superuser, in memory
// (PrivateRuntimeFolder.h): /run or /dev/shm for the superuser, the user's own runtime
// folder otherwise, /tmp (sticky) as the last resort. Empty when the superuser has no
// memory folder: then there is no bus.
QString BaseFolder(QString* reason)
{
    std::string why;
    const std::string base = PrivateRuntimeBase(&why);
    *reason = QString::fromStdString(why);
    return QString::fromStdString(base);
}

// A path as a D-Bus address value: bytes outside the safe set are %-escaped.
QString AddressEscaped(const QString& path)
{
    QString out;
    for (const char c : QFile::encodeName(path)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || std::strchr("-_/.\\*", c))
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QByteArray Configuration(const QString& socket, uid_t uid)
{
    const QString text = QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>fennick</type>\n"
        "  <listen>unix:path=%1</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <deny user=\"*\"/>\n"
        "    <allow user=\"0\"/>\n"
        "    <allow user=\"%2\"/>\n"
        "    <allow own=\"*\"/>\n"
        "    <allow send_destination=\"*\"/>\n"
        "    <allow receive_sender=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n")
                             .arg(AddressEscaped(socket).toHtmlEscaped())
                             .arg(uid);
    return text.toUtf8();
}

bool WriteNewFile(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0644) == 0;
    qint64 done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

PrivateBus::~PrivateBus() { Stop(); }

bool PrivateBus::Fail(const QString& reason, QString* error)
{
    if (error != nullptr)
        *error = reason;
    Stop();
    return false;
}

bool PrivateBus::Start(QString* error)
{
    if (IsRunning())
        return true;
    LoginIdentity user;
    if (!LoginUser(&user))
        return Fail(QStringLiteral("no login user is known"), error);
    m_uid = user.uid;

    QString program;
    {
        QMutexLocker lock(&g_lock);
        program = g_daemonProgram;
    }
    program = FindForLoginUser(program.isEmpty() ? QStringLiteral("dbus-daemon") : program);
    if (program.isEmpty())
        return Fail(QStringLiteral("dbus-daemon is missing (Debian package dbus)"), error);

    // A fresh folder (mode 0700) under a name nobody could guess, then the user's.
    QString noBase;
    const QString base = BaseFolder(&noBase);
    if (base.isEmpty())
        return Fail(QStringLiteral("no folder for the bus: %1").arg(noBase), error);
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/fennick-bus-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr)
        return Fail(QStringLiteral("no folder for the bus: %1").arg(QString::fromLocal8Bit(std::strerror(errno))),
                    error);
    m_folder = QFile::decodeName(pattern);
    if (::geteuid() != user.uid && ::chown(pattern.constData(), user.uid, user.gid) != 0)
        return Fail(QStringLiteral("the bus folder cannot be handed over: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))),
                    error);

    // The configuration lies beside the folder, where only this program can write it: the
    // daemon reads it, and the user whose folder holds the socket cannot change it.
    m_config = m_folder + QStringLiteral(".conf");
    const QString socket = m_folder + QLatin1Char('/') + QLatin1String(kSocketName);
    if (!WriteNewFile(m_config, Configuration(socket, user.uid))) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        m_config.clear();
        return Fail(QStringLiteral("the bus configuration cannot be written: %1").arg(reason), error);
    }

    m_daemon = new QProcess;
    LaunchOptions options;
    options.endWithParent = true;
    QString why;
    if (!PrepareAsLoginUser(*m_daemon,
                            program,
                            {QStringLiteral("--config-file=") + m_config, QStringLiteral("--nofork"),
                             QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")},
                            options, &why))
        return Fail(QStringLiteral("the bus cannot be started: %1").arg(why), error);
    m_daemon->setStandardInputFile(QProcess::nullDevice());
    m_daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon->start(QIODevice::ReadOnly);
    if (!m_daemon->waitForStarted(kStartMilliseconds))
        return Fail(QStringLiteral("%1 could not be started: %2").arg(program, m_daemon->errorString()), error);
    while (!m_daemon->canReadLine()) {
        if (m_daemon->state() != QProcess::Running || !m_daemon->waitForReadyRead(kStartMilliseconds))
            return Fail(QStringLiteral("%1 gave no address").arg(program), error);
    }
    const QString address = QString::fromUtf8(m_daemon->readLine()).trimmed();
    if (!address.startsWith(QLatin1String("unix:")))
        return Fail(QStringLiteral("%1 gave no address").arg(program), error);
    m_address = address;
    return true;
}

qint64 PrivateBus::DaemonPid() const { return m_daemon != nullptr ? m_daemon->processId() : 0; }

void PrivateBus::Stop()
{
    if (m_daemon != nullptr) {
        if (m_daemon->state() != QProcess::NotRunning) {
            m_daemon->terminate();
            if (!m_daemon->waitForFinished(5000)) {
                m_daemon->kill();
                m_daemon->waitForFinished(5000);
            }
        }
        delete m_daemon;
        m_daemon = nullptr;
    }
    m_address.clear();
    RemoveFiles();
}

void PrivateBus::RemoveFiles()
{
    if (!m_folder.isEmpty()) {
        // The folder belongs to the user, who may have put anything there: only the
        // socket is removed, through the folder's own descriptor and without following
        // links, and then the folder if it is empty.
        const QByteArray folder = QFile::encodeName(m_folder);
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::unlinkat(fd, kSocketName, 0);
            ::close(fd);
        }
        ::rmdir(folder.constData());
        m_folder.clear();
    }
    if (!m_config.isEmpty()) {
        ::unlink(QFile::encodeName(m_config).constData());
        m_config.clear();
    }
}

void PrivateBus::SetDaemonProgramForTests(const QString& program)
{
    QMutexLocker lock(&g_lock);
    g_daemonProgram = program;
}

}  // namespace app
}  // namespace platform
