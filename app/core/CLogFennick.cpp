#include "CLogFennick.h"

#include "ExecutablePath.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

CLogFennick g_FennickLog;

namespace {

QString CompactTime(const QDateTime& time) {
    QString text = time.toString("yyyy-MM-dd hh:mm:ss");
    text.remove('-').remove(' ').remove(':');
    return text;
}

}  // namespace

CLogFennick::CLogFennick() : QObject(nullptr) {}

CLogFennick::~CLogFennick() { Close(); }

bool CLogFennick::InitFolder(const char* folder, int sizeLimit, const char* prefix, const char* suffix) {
    if (!folder || !*folder) return false;
    const QString absolute = QString::fromStdString(platform::app::ExecutableFolder()) + "/" + QString::fromUtf8(folder);
    QDir dir(absolute);
    if (!dir.exists()) dir.mkpath(".");
    QMutexLocker locker(&m_lock);
    m_folder = absolute;
    m_prefix = prefix ? QString::fromUtf8(prefix) : QString();
    m_suffix = suffix ? QString::fromUtf8(suffix) : QString();
    m_sizeLimit = qMax<qint64>(sizeLimit, 1024);
    m_dateText = GetCurrDate();
    m_currentPath = m_folder + "/" + m_prefix + "_" + m_dateText + m_suffix;
    return true;
}

QString CLogFennick::GetCurrDate() { return QDate::currentDate().toString("yyyy-MM-dd").remove('-'); }

QString CLogFennick::CurrentPath() {
    QMutexLocker locker(&m_lock);
    return m_currentPath;
}

bool CLogFennick::LogExt(const QString& text) {
    const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz") + ": " + text;
    QMutexLocker locker(&m_lock);
    return WriteLog(line);
}

bool CLogFennick::Log(const QString& text) {
    QMutexLocker locker(&m_lock);
    return WriteLog(text);
}

void CLogFennick::Close() {
    if (m_file.isOpen()) {
        m_file.flush();
        m_file.close();
    }
}

bool CLogFennick::OpenCurrent() {
    if (m_currentPath.isEmpty()) return false;
    m_file.setFileName(m_currentPath);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

bool CLogFennick::WriteLog(const QString& line) {
    if (!OpenCurrent()) return false;
    if (m_file.size() > m_sizeLimit) {
        const QString now = CompactTime(QDateTime::currentDateTime());
        // File systems without a birth time give the last change instead, so that the
        // rotated name still carries a date the purge can read.
        const QFileInfo info(m_file);
        const QString created = CompactTime(info.birthTime().isValid() ? info.birthTime() : info.lastModified());
        m_dateText = GetCurrDate();
        const QString rotated = m_folder + "/" + m_prefix + "_" + created + "_" + now + m_suffix + ".bak";
        m_file.rename(rotated);
        m_file.flush();
        m_file.close();
        m_currentPath = m_folder + "/" + m_prefix + "_" + m_dateText + m_suffix;
        if (QFileInfo(m_currentPath).size() > m_sizeLimit) {
            // The day's file is still full: it could not be moved aside (a rotated name
            // of the same second exists, for instance), now or at an earlier rotation
            // that sent the log to a file of its own. Go on in such a file rather than
            // growing the full one and trying the same rename again at every line.
            const QString base = m_folder + "/" + m_prefix + "_" + m_dateText + "_" +
                                 QTime::currentTime().toString("hhmmsszzz");
            m_currentPath = base + m_suffix;
            for (int n = 1; n < 1000 && QFileInfo(m_currentPath).size() > m_sizeLimit; ++n)
                m_currentPath = base + "_" + QString::number(n) + m_suffix;
        }
        if (!OpenCurrent()) return false;
    }
    m_stream.setDevice(&m_file);
    m_stream << line << '\n';
    m_stream.flush();
    m_stream.setDevice(nullptr);
    m_file.close();
    return true;
}

bool CLogFennick::IsOwnLogName(const QString& name) const {
    // The names this log writes: the day's file, the file begun after a failed rotation,
    // and a rotated file. Anything else in the folder (the engine's log, other programs'
    // files) is not ours to delete.
    const QString prefix = QRegularExpression::escape(m_prefix);
    const QString suffix = QRegularExpression::escape(m_suffix);
    const QRegularExpression own(QString("\\A%1_(\\d{8}(_\\d{9}(_\\d+)?)?%2|\\d{14}_\\d{14}%2\\.bak)\\z").arg(prefix, suffix));
    return own.match(name).hasMatch();
}

void CLogFennick::KeepDays(int days, const QString& backupFolder) {
    if (m_prefix.isEmpty() || m_keepDays < 0) return;
    m_keepDays = days;
    if (days == 0) return;
    LogExt(QString("Process KeepDays(%1), begin....").arg(days));
    if (!backupFolder.isEmpty()) {
        QDir backup(backupFolder);
        if (!backup.exists()) backup.mkpath(".");
    }
    ClearLogFolder(backupFolder);
    LogExt("Process KeepDays end.");
}

bool CLogFennick::ClearLogFolder(const QString& backupFolder) {
    if (m_keepDays < 1) return false;
    m_keepDays = -m_keepDays;
    const QDate cutoff = QDate::currentDate().addDays(m_keepDays);
    const int dateLength = m_dateText.size();

    const QStringList names = QDir(m_folder).entryList(QDir::Files, QDir::Unsorted);
    QStringList outdated;
    for (const QString& name : names) {
        if (name.size() < m_prefix.size() + dateLength) continue;
        if (!IsOwnLogName(name)) continue;
        QString date = name.mid(m_prefix.size() + 1, dateLength);
        if (date.size() != 8) continue;
        date.insert(6, '-').insert(4, '-');
        const QDate day = QDate::fromString(date, "yyyy-MM-dd");
        if (day.isValid() && day < cutoff) outdated << name;
    }

    for (const QString& name : outdated) {
        const QString source = m_folder + "/" + name;
        if (backupFolder.isEmpty()) {
            const bool removed = QFile::remove(source);
            LogExt(QString("No Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
            continue;
        }
        bool copied = QFile::copy(source, backupFolder + "/" + name);
        LogExt(QString("First Backup copy outdate file(%1):(%2)").arg(name, copied ? "true" : "false"));
        if (copied) {
            const bool removed = QFile::remove(source);
            LogExt(QString("First Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
            continue;
        }
        const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        copied = QFile::copy(source, backupFolder + "/" + name + stamp);
        LogExt(QString("Sencond Backup copy outdate file(%1):(%2)").arg(name, copied ? "true" : "false"));
        // Without a copy anywhere, the file stays where it is: a purge never loses a log.
        const bool removed = copied && QFile::remove(source);
        LogExt(QString("Sencond Backup delete outdate file(%1):(%2)").arg(name, removed ? "true" : "false"));
    }
    return true;
}
