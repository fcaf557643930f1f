/*
 * Fetches the recovery image in stages that continue from one signal to the next. GetVersionFile
 * checks the folder and its space and asks for the version file; the answer leads either to a
 * digest check of the copy on disk or to StartImageDownload. An image download first probes the
 * size in a helper thread, then signalStartDownload returns to the manager's thread, where the
 * transfer starts. SetDownloadMethod must have chosen EM_DOWNLOAD_QT before, or the image download
 * ends with -2000.
 */
#include "CDownloadManager.h"

#include "BootMediaPaths.h"
#include "CLogFennick.h"
#include "CQtDownload.h"
#include "CThreadCheckMD5.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QThread>
#include <QVersionNumber>

#include <sys/stat.h>
#include <unistd.h>

#ifndef FENNICK_BOOTMEDIA_SERVICE
#define FENNICK_BOOTMEDIA_SERVICE "https://download.ostrel.com"
#endif

namespace {

QString& TestBase()
{
    static QString base;
    return base;
}

// A version file is a few hundred bytes; more is not one.
constexpr qint64 kMostVersionBytes = 1 << 20;

} // namespace

CDownloadManager* CDownloadManager::GetInstence()
{
    // The first call takes the application object as parent, so that object has to exist by then
    // for the manager to be deleted with it.
    static CDownloadManager* instance = new CDownloadManager(QCoreApplication::instance());
    return instance;
}

CDownloadManager::CDownloadManager(QObject* parent) : QObject(parent)
{
    // Queued because the size probe emits this signal from its own thread: the slot then runs in
    // the manager's thread, which owns the downloader.
    connect(this, &CDownloadManager::signalStartDownload, this, &CDownloadManager::StartDownloadForQt, Qt::QueuedConnection);
}

QString CDownloadManager::DownloadFolder() { return BootMediaPaths::DownloadFolder(); }
QString CDownloadManager::ImagePath() { return QStringLiteral("%1/FennickBaseSystem.dmg").arg(DownloadFolder()); }
QString CDownloadManager::VersionPath() { return QStringLiteral("%1/Wickmere_Ver.xml").arg(DownloadFolder()); }
QString CDownloadManager::ServiceBase()
{
    return TestBase().isEmpty() ? QStringLiteral(FENNICK_BOOTMEDIA_SERVICE) : TestBase();
}
void CDownloadManager::SetDownloadFolderForTests(const QString& folder) { BootMediaPaths::SetDownloadFolder(folder); }
void CDownloadManager::SetServiceBaseForTests(const QString& base) { TestBase() = base; }

bool CDownloadManager::GetVersionFile()
{
    m_stopped = false;
    // The folder is made private to this program's user; one that is not cannot be used.
    const QString folder = DownloadFolder();
    // A folder that cannot be used is reported through the same signal as a full disk.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        emit signalDiskSpaceNoEnough();
        return false;
    }
    QStorageInfo storage(folder);
    // Exactly 550000000 free bytes are enough; one byte less is not.
    if (!storage.isValid() || storage.bytesAvailable() < kLeastFreeBytes) {
        emit signalDiskSpaceNoEnough();
        return false;
    }
    // The network manager is made once and kept: connecting again on each call would run the slot
    // several times for one reply.
    if (!m_versionManager) {
        m_versionManager = new QNetworkAccessManager(this);
        connect(m_versionManager, &QNetworkAccessManager::finished, this, &CDownloadManager::slotDownVersionFileFinish);
    }
    QNetworkRequest request(QUrl(ServiceBase() + QStringLiteral("/files/fennick_file/Wickmere_Ver.xml")));
    // A redirect is not followed, so the version file comes only from the address built here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_versionManager->get(request);
    return true;
}

int CDownloadManager::PtrIsValid(EM_DOWNLOAD_METHOD method) const
{
    if (method != EM_DOWNLOAD_QT)
        return -2000;
    return m_downloader ? 0 : -2001;
}

int CDownloadManager::StopDownload()
{
    // Set before the test below, so that a version file still on its way is dropped even when no
    // downloader exists yet and -2001 is returned.
    m_stopped = true;
    const int valid = PtrIsValid(m_method);
    if (valid != 0)
        return valid;
    m_downloader->StopDownload();
    return 0;
}

void CDownloadManager::RemoveDownloadFiles()
{
    // The downloader was stopped and has closed its file; its tasks stay (this may run
    // inside one of their signals) and write nothing more.
    const QString folder = BootMediaPaths::DownloadFolderPath();
    // Only the private folder this program made: a real folder of this user, never the
    // target of a link.
    struct stat st;
    const QByteArray path = QFile::encodeName(folder);
    // A folder that does not exist is no error and logs nothing.
    if (lstat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) && st.st_uid == geteuid()) {
            if (!QDir(folder).removeRecursively())
                g_FennickLog.Log(QStringLiteral("the download folder %1 could not be removed").arg(folder));
        } else {
            g_FennickLog.Log(QStringLiteral("the download folder %1 is not this program's; left as it is").arg(folder));
        }
    }
    QFile::remove(CQtDownload::StatePath(folder));
}

quint64 CDownloadManager::GetFileSize(const QUrl& url)
{
    // A caller that gets 0 can tell this case by the -2003 in GetErrorInfo.
    if (m_method != EM_DOWNLOAD_QT || !m_downloader) {
        SetErrorStr(-2003);
        return 0;
    }
    return m_downloader->GetFileSize(url, 5000);
}

void CDownloadManager::Release()
{
    if (m_method != EM_DOWNLOAD_QT || !m_downloader) {
        SetErrorStr(-2003);
        return;
    }
    m_downloader->Release();
}

int CDownloadManager::StartDownload(const QString& url, const QString& folder, int tasks, int timeoutMs)
{
    // Kept in members because the transfer starts later, in StartDownloadForQt, when the size is
    // known. A result of 0 therefore means only that the probe was started.
    m_url = url;
    m_folder = folder;
    m_tasks = tasks;
    m_timeoutMs = timeoutMs;
    m_stopped = false;
    if (m_method != EM_DOWNLOAD_QT)
        return -2000;
    return DownloadForQt(url, QString(), 0, timeoutMs);
}

QString CDownloadManager::ReadElement(const QByteArray& xml, const QString& key)
{
    QDomDocument document;
    // Up to the first zero byte, as the text was sent.
    const int zero = xml.indexOf('\0');
    if (!document.setContent(zero < 0 ? xml : xml.left(zero)))
        return QString();
    QDomNode node = document.documentElement().firstChild();
    while (!node.isNull() && node.isElement()) {
        const QDomElement element = node.toElement();
        // An element without content is passed over, so an empty DicVersion reads as absent. The
        // walk ends at the first child that is not an element.
        if (element.hasChildNodes() && element.tagName() == key)
            return element.text();
        node = node.nextSibling();
    }
    return QString();
}

bool CDownloadManager::IsOlderVersion(const QString& local, const QString& remote)
{
    int localEnd = 0, remoteEnd = 0;
    const QString localText = local.trimmed(), remoteText = remote.trimmed();
    const QVersionNumber localVersion = QVersionNumber::fromString(localText, &localEnd);
    const QVersionNumber remoteVersion = QVersionNumber::fromString(remoteText, &remoteEnd);
    // A local version that is not a plain number list cannot be trusted: fetch again.
    if (localVersion.isNull() || localEnd != localText.size())
        return true;
    // An unreadable remote version gives no reason to replace a copy whose own version is
    // readable.
    if (remoteVersion.isNull() || remoteEnd != remoteText.size())
        return false;
    // Numbers are compared, not characters: 9.9 is older than 9.10. A missing part also counts as
    // older, so 1.2 is below 1.2.0.
    return localVersion < remoteVersion;
}

// Asking has side effects: the expected digest is replaced each time, and the local version file
// is overwritten when the answer is true.
bool CDownloadManager::IsNeedDownIso(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const QString remote = ReadElement(bytes, QStringLiteral("DicVersion"));
    // Taken even when no download follows, because the check of the copy on disk compares against
    // it.
    m_expectedMD5 = ReadElement(bytes, QStringLiteral("MD5"));
    bool need = true;
    // Both files must be there for a comparison; a version file without its image, or the reverse,
    // leaves `need` true.
    if (QFileInfo::exists(ImagePath()) && QFileInfo::exists(VersionPath())) {
        QFile local(VersionPath());
        QByteArray localBytes;
        if (local.open(QIODevice::ReadOnly))
            localBytes = local.read(kMostVersionBytes);
        need = IsOlderVersion(ReadElement(localBytes, QStringLiteral("DicVersion")), remote);
    }
    // Written before the image arrives. Should the download then leave no image behind, the test
    // for both files above asks for it again, whatever version this file names.
    if (need) {
        QFile local(VersionPath());
        if (local.open(QIODevice::WriteOnly | QIODevice::Truncate))
            local.write(bytes + '\n');
    }
    return need;
}

void CDownloadManager::slotDownVersionFileFinish(QNetworkReply* rep)
{
    // Scheduled before the early returns, so that the reply is released on each path, and not
    // deleted at once because its manager is still emitting the signal.
    rep->deleteLater();
    if (m_stopped)
        return;
    if (rep->error() != QNetworkReply::NoError) {
        SetErrorStr(rep->errorString());
        emit signalDownloadFailed();
        return;
    }
    QByteArray body = rep->read(kMostVersionBytes);
    const int zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    if (IsNeedDownIso(QString::fromUtf8(body))) {
        // The old image no longer belongs to the version file just written and must not pass as
        // its copy.
        QFile::remove(ImagePath());
        StartImageDownload();
        return;
    }
    // A current version number does not prove the image whole, so its content is checked. The
    // thread has no parent and deletes itself when finished.
    auto* check = new CThreadCheckMD5(ImagePath(), m_expectedMD5);
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    // With `this` as context the answer is handled in the manager's thread. A copy that fails the
    // check is downloaded again.
    connect(check, &CThreadCheckMD5::SignalCheckFileMD5Finish, this, [this](bool ok) {
        if (m_stopped)
            return;
        if (ok)
            emit signalDownloadFinished();
        else
            StartImageDownload();
    });
    check->start();
}

void CDownloadManager::StartImageDownload()
{
    m_url = ServiceBase() + QStringLiteral("/files/fennick_file/FennickBaseSystem.dmg");
    m_folder = DownloadFolder();
    m_tasks = 10;
    m_timeoutMs = 5000;
    if (m_method != EM_DOWNLOAD_QT) {
        SetErrorStr(-2000);
        emit signalDownloadFailed();
        return;
    }
    // Only a refusal to start shows up here; later failures arrive through the downloader's
    // signals.
    const int result = DownloadForQt(m_url, QString(), 0, m_timeoutMs);
    if (result != 0) {
        SetErrorStr(result);
        emit signalDownloadFailed();
    }
}

int CDownloadManager::DownloadForQt(const QString& url, const QString&, int, int timeoutMs)
{
    if (url.isEmpty())
        return -2003;
    // Created once, so that each of its signals is connected once however many downloads follow.
    if (!m_downloader) {
        m_downloader = new CQtDownload(this);
        connect(m_downloader, &CQtDownload::signalDownloadFinished, this, &CDownloadManager::signalDownloadFinished);
        connect(m_downloader, &CQtDownload::signalDownloadFailed, this, &CDownloadManager::signalDownloadFailed);
        connect(m_downloader, &CQtDownload::signalDownloadProgress, this, &CDownloadManager::signalDownloadProgress);
        connect(m_downloader, &CQtDownload::signalDownloadErrorStr, this, &CDownloadManager::slotSetErrorStr);
    }
    // The probe returns its answer directly and can take up to the timeout, so it gets a thread of
    // its own instead of holding up the caller.
    auto* thread = new QThread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    CQtDownload* downloader = m_downloader;
    const QUrl address(url);
    // The QThread object lives in the thread that created it, so a queued connection would run the
    // probe there. The direct one runs it in the new thread, which emits `started`. Without quit()
    // the thread's event loop would go on and `finished`, which deletes the object, would not
    // come.
    connect(
        thread, &QThread::started, thread,
        [this, thread, downloader, address, timeoutMs] {
            const quint64 size = downloader->GetFileSize(address, timeoutMs);
            emit signalStartDownload(qint64(size));
            thread->quit();
        },
        Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
    return 0;
}

void CDownloadManager::StartDownloadForQt(qint64 size)
{
    // A stop during the probe ends here: the size has arrived but no transfer starts.
    if (m_stopped)
        return;
    if (!m_downloader) {
        SetErrorStr(-2001);
        emit signalDownloadFailed();
        return;
    }
    const int result = m_downloader->StartFileDownload(m_url, quint64(size), m_folder, m_tasks, m_timeoutMs);
    if (result != 0) {
        // Stored before the signal, so that a listener calling GetErrorInfo finds the reason.
        SetErrorStr(result);
        emit signalDownloadFailed();
    }
}
