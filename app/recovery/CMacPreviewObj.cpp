#include "CMacPreviewObj.h"

#include "CLanguageSetting.h"
#include "CLogFennick.h"
#include "CMacPreviewControl.h"
#include "CSystemFileInforMgr.h"
#include "FennickDebug.h"
#include "LanguageSwitch.h"
#include "LoginUserProcess.h"
#include "LoginUserRights.h"
#include "MemoryFolder.h"
#include "OwnedProcess.h"
#include "PreviewProtocol.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace previewprotocol;

namespace {

QString g_previewCopyFolder;
// The folder, held open from its creation on: it belongs to the login user, who may turn
// its path into anything else; the copies are made through this alone.
int g_previewCopyFd = -1;
bool g_previewCopyInMemory = false;
CMacPreviewObj::CopyFolderCheck g_copyFolderCheck;

void Note(const QString& text)
{
    g_FennickLog.LogExt(text);
    qCDebug(fennickDebug).noquote() << text;
}

// The bus goes before the application object: its connection, its daemon and its
// folder are not left behind.
void StopPreviewBridge() { CMacPreviewObj::getInstance()->StopBridge(); }

}  // namespace

CMacPreviewObj* CMacPreviewObj::m_pInstance = CMacPreviewObj::getInstance();

CMacPreviewObj* CMacPreviewObj::getInstance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new CMacPreviewObj;
    return m_pInstance;
}

CMacPreviewObj::CMacPreviewObj() : m_pPoster(new CMacPreviewControl)
{
    // The preview follows the interface language, and draws the document icons the
    // core keeps for its rows and thumbnails.
    connect(LanguageSwitch::Instance(), &LanguageSwitch::Switched, this, &CMacPreviewObj::UpdateLanguage);
    CSystemFileInforMgr::SetIconData([this](const QString& suffix, int size) {
        int length = 0;
        const char* data = GetImageDataFromFileSuffix(length, suffix, size, size);
        return data != nullptr && length > 0 ? QByteArray(data, length) : QByteArray();
    });
}

void CMacPreviewObj::StartBridge(const QString& address)
{
    if (m_bridgeStarted)
        return;
    m_bridgeStarted = true;
    static bool stopRegistered = false;
    if (!stopRegistered) {
        stopRegistered = true;
        qAddPostRoutine(&StopPreviewBridge);
    }
    if (!m_pPoster->StartReceiving(address))
        return;
    // A preview application that runs already cannot be one this program started: it
    // was left by an earlier run and would never be believed, so it is asked to go.
    if (m_pPoster->isPreviewAppRunning())
        m_pPoster->quitPreviewProcess();
    m_pReceiver = new CPreviewNotifyReceiver(m_pPoster);
    m_pReceiver->setParent(this);
    if (!m_pReceiver->Register())
        Note(QStringLiteral("Preview: the preview's notifications could not be subscribed"));
}

void CMacPreviewObj::StopBridge()
{
    delete m_pReceiver;
    m_pReceiver = nullptr;
    m_pPoster->StopReceiving();
    m_bridgeStarted = false;
}

bool CMacPreviewObj::isPreviewAppRunning() { return m_pPoster->isPreviewAppRunning(); }

void CMacPreviewObj::SetRecoverSencesAndSourcePartition(ENRecoverySences scene, IPartition* partition)
{
    m_scene = scene;
    m_pSourcePartition = partition;
}

void CMacPreviewObj::SetOriginFilePath(const QString& path) { m_strOriginPath = path; }

void CMacPreviewObj::SetFileNameAndSize(const QString& name, long long size)
{
    m_strFileName = name;
    m_iCurFileSize = size;
}

void CMacPreviewObj::SetFileSuffix(const QString& suffix) { m_strSuffix = suffix; }

IFileInfo* CMacPreviewObj::SetBaseFileInfo(IFileInfo* record)
{
    m_pFileInfo = record;
    m_strFileToken = record != nullptr ? QString::number(++m_nLastToken) : QString();
    return record;
}

char* CMacPreviewObj::NewTempDataRegion(int size)
{
    ReleaseTempData();
    if (size < 0 || size > kLargeFileSize) {
        Note(QStringLiteral("Preview: no in-memory copy of %1 bytes").arg(size));
        return nullptr;
    }
    // One byte at least, so that an empty file still has a copy; zero-filled, so that a
    // copy that ends early holds zeros after the bytes read.
    char* region = new (std::nothrow) char[size > 0 ? size : 1]();
    if (region == nullptr) {
        Note(QStringLiteral("Preview: no memory for an in-memory copy of %1 bytes").arg(size));
        return nullptr;
    }
    m_pFileTempData = region;
    m_iTempDataSize = size;
    m_llTempDataFilled.store(0);
    m_pLastRegion = region;
    m_iLastRegionSize = size;
    return region;
}

void CMacPreviewObj::SetTempDataPointer(unsigned char* data, long long filled)
{
    m_pFileTempData = reinterpret_cast<char*>(data);
    // Only a region made here has a known size; anything else is never read past 0.
    m_iTempDataSize = (m_pFileTempData != nullptr && m_pFileTempData == m_pLastRegion) ? m_iLastRegionSize : 0;
    const long long held = m_iTempDataSize;
    m_llTempDataFilled.store(filled == kFilledWhole ? held : std::max(0LL, std::min(filled, held)));
}

bool CMacPreviewObj::TempDataWhole() const
{
    return m_pFileTempData != nullptr && m_iCurFileSize >= 0 && m_iTempDataSize >= m_iCurFileSize &&
           m_llTempDataFilled.load() >= m_iCurFileSize;
}

void CMacPreviewObj::ReleaseTempData()
{
    if (m_pFileTempData == nullptr)
        return;
    if (m_pFileTempData == m_pLastRegion) {
        m_pLastRegion = nullptr;
        m_iLastRegionSize = 0;
    }
    delete[] m_pFileTempData;
    m_pFileTempData = nullptr;
    m_iTempDataSize = 0;
    m_llTempDataFilled.store(0);
}

void CMacPreviewObj::sendFilePath(const QString& originPath, const QString& filePath)
{
    m_pPoster->sendFilePath(originPath, filePath);
}

void CMacPreviewObj::sendFileData(const QString& originPath, const QString& suffix, unsigned char* data, int length)
{
    m_pPoster->sendFileData(originPath, suffix, data, length);
}

void CMacPreviewObj::sendLargeFile(const QString& originPath) { m_pPoster->sendLargeFile(originPath); }

void CMacPreviewObj::sendPreviewNoSupportFile(const QString& token) { m_pPoster->sendPreviewNoSupportFile(token); }

void CMacPreviewObj::sendBadFile(const QString& originPath) { m_pPoster->sendBadFile(originPath); }

void CMacPreviewObj::hidePreviewWindow() { m_pPoster->hidePreviewWindow(); }

void CMacPreviewObj::quitPreviewProcess() { m_pPoster->quitPreviewProcess(); }

void CMacPreviewObj::UpdateLanguage(const QString& language)
{
    if (!isPreviewAppRunning())
        return;
    qCDebug(fennickDebug) << "Language" << language;
    m_pPoster->UpdateLanguage(language);
}

const char* CMacPreviewObj::GetImageDataFromFileSuffix(int& length, const QString& suffix, int width, int height)
{
    return m_pPoster->GetImageDataFromFileSuffix(length, suffix, width, height);
}

void CMacPreviewObj::SetIconSource(IconSource source) { m_pPoster->SetIconSource(std::move(source)); }

void CMacPreviewObj::LeftClickCustomDate(unsigned x, unsigned y) { m_pPoster->LeftClickCustomDate(x, y); }

void CMacPreviewObj::SendFileDataAfterPreviewStart(const QString& originPath)
{
    if (m_pFileTempData == nullptr)
        return;
    // The bytes go only to the file they belong to.
    if (originPath != m_strOriginPath) {
        Note(QStringLiteral("Preview: bytes asked for a file that is not the current one; nothing sent"));
        return;
    }
    const long long length = std::min<long long>(m_iCurFileSize, GetTempDataSize());
    sendFileData(m_strOriginPath, m_strSuffix, reinterpret_cast<unsigned char*>(m_pFileTempData),
                 static_cast<int>(std::max<long long>(0, length)));
}

void CMacPreviewObj::GrayPreviewBtn() { emit SignalGrayPreviewBtn(); }

void CMacPreviewObj::DebugClickInfo(unsigned x, unsigned y) { emit SignalHideCalendarDlg(x, y); }

void CMacPreviewObj::StartProcess()
{
    if (!isPreviewAppRunning())
        LaunchPreview({QString::fromLatin1(kModeLanguage), CurrentLanguage()});
}

bool CMacPreviewObj::LaunchPreview(const QStringList& arguments, QObject* owner)
{
    if (QThread::currentThread() != thread()) {
        // A worker is deleted at the next preview; the process must outlive it, so the
        // driver starts and owns it.
        QMetaObject::invokeMethod(
            this, [this, arguments] { LaunchOnThisThread(arguments, nullptr, nullptr); }, Qt::QueuedConnection);
        return true;
    }
    bool started = false;
    LaunchOnThisThread(arguments, owner, &started);
    return started;
}

void CMacPreviewObj::LaunchOnThisThread(const QStringList& arguments, QObject* owner, bool* started)
{
    if (started != nullptr)
        *started = false;
    if (arguments.isEmpty())
        return;
    if (!m_pPoster->OwnsMainName()) {
        Note(QStringLiteral("Preview: this program does not own its bus name; the preview is not started"));
        return;
    }
    platform::app::LoginIdentity user;
    if (!platform::app::LoginUser(&user)) {
        Note(QStringLiteral("Preview: no login user is known; the preview is not started"));
        return;
    }
    // Only the mode word and the language go on the command line, which every local user
    // can read; the rest waits here until the preview asks for it over the bus.
    const QStringList commandLine = arguments.size() >= 2 ? QStringList{arguments.first(), arguments.last()}
                                                          : QStringList{arguments.first()};
    QStringList kept = arguments.size() >= 2 ? arguments.mid(1, arguments.size() - 2) : QStringList();
    kept.prepend(arguments.first());

    const QString program = platform::ApplicationDir() + QLatin1String(kPreviewExecutable);
    // The preview ends with whoever asked for it (and with this program): a preview
    // still running then is asked to end and, after a short while, made to.
    QProcess* process = new platform::app::OwnedProcess(owner != nullptr ? owner : this);
    // Its output is not read; it goes where ours goes instead of piling up in a buffer.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    platform::app::LaunchOptions options;
    options.extra.insert(QString::fromLatin1(kBusAddressVariable), m_pPoster->BusAddress());
    QString error;
    if (!platform::app::PrepareAsLoginUser(*process, program, commandLine, options, &error)) {
        Note(QStringLiteral("Preview: %1 not started: %2").arg(program, error));
        delete process;
        return;
    }
    process->start(QIODevice::ReadWrite);
    const qint64 pid = process->processId();
    if (pid <= 0) {
        Note(QStringLiteral("Preview: %1 could not be started: %2").arg(program, process->errorString()));
        process->deleteLater();
        return;
    }
    m_pPoster->AddLaunchedProcess(pid, user.uid, kept);
    CMacPreviewControl* poster = m_pPoster;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
            [poster, pid, process](int, QProcess::ExitStatus) {
                poster->RemoveLaunchedProcess(pid);
                process->deleteLater();
            });
    if (started != nullptr)
        *started = true;
}

bool CMacPreviewObj::ShowFilePath(const QString& originPath, const QString& fileToShow, QObject* owner)
{
    if (isPreviewAppRunning()) {
        sendFilePath(originPath, fileToShow);
        return true;
    }
    return LaunchPreview({QString::fromLatin1(kModeFilePath), fileToShow, originPath, CurrentLanguage()}, owner);
}

bool CMacPreviewObj::ShowLargeFile(const QString& originPath, QObject* owner)
{
    if (isPreviewAppRunning()) {
        sendLargeFile(originPath);
        return true;
    }
    return LaunchPreview({QString::fromLatin1(kModeLargeFile), originPath, CurrentLanguage()}, owner);
}

bool CMacPreviewObj::ShowBadFile(const QString& originPath, QObject* owner)
{
    if (isPreviewAppRunning()) {
        sendBadFile(originPath);
        return true;
    }
    return LaunchPreview({QString::fromLatin1(kModeBadFile), originPath, CurrentLanguage()}, owner);
}

bool CMacPreviewObj::ShowNoSupport(const QString& token, QObject* owner)
{
    if (isPreviewAppRunning()) {
        sendPreviewNoSupportFile(token);
        return true;
    }
    return LaunchPreview({QString::fromLatin1(kModeNoSupport), token, CurrentLanguage()}, owner);
}

bool CMacPreviewObj::ShowFromMemory(const QString& originPath, QObject* owner)
{
    if (isPreviewAppRunning()) {
        const long long length = std::min<long long>(m_iCurFileSize, GetTempDataSize());
        if (m_pFileTempData != nullptr)
            sendFileData(originPath, m_strSuffix, reinterpret_cast<unsigned char*>(m_pFileTempData),
                         static_cast<int>(std::max<long long>(0, length)));
        return true;
    }
    return LaunchPreview({QString::fromLatin1(kModeStartProcess), originPath, CurrentLanguage()}, owner);
}

QString CMacPreviewObj::CurrentLanguage()
{
    return gLanguageSetting != nullptr ? gLanguageSetting->GetCurLanguage() : QString();
}

namespace {

// The uid the copies belong to: the login user's (the preview runs as that user and
// reads them); the process's own when no login user is known.
uid_t CopyOwner()
{
    platform::app::LoginIdentity user;
    return platform::app::LoginUser(&user) ? user.uid : ::geteuid();
}

// Disk folders of the login user's that may hold the copy folder when no memory folder
// is there: their cache folder, else their home.
QStringList DiskCandidates()
{
    const QString home = QDir::cleanPath(platform::ConsoleHome());
    if (home.isEmpty() || home == QLatin1String("/"))
        return {};
    QStringList folders;
    const QString cache = home + QStringLiteral("/.cache");
    if (QFileInfo(cache).isDir())
        folders << cache;
    folders << home;
    return folders;
}

// Makes "<base>/Glimmet-XXXXXX" with the login user's rights and opens it; the folder
// must be that user's and, with `inMemory`, on tmpfs. -1 when it is not made.
int MakeCopyFolder(const QString& base, bool inMemory, QByteArray* path)
{
    const uid_t owner = CopyOwner();
    platform::LoginUserRights rights;
    if (!rights.Ok()) {
        Note(QStringLiteral("Preview: the login user's rights cannot be taken for the preview copies"));
        return -1;
    }
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/Glimmet-XXXXXX"));
    // mkdtemp makes a fresh folder of mode 0700 under a name nobody could predict.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Note(QStringLiteral("Preview: no private folder for preview copies in %1: %2")
                 .arg(base, QString::fromLocal8Bit(std::strerror(errno))));
        return -1;
    }
    const int fd = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    const bool fits = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == owner &&
                      (!inMemory || platform::app::IsMemoryFileSystem(fd));
    if (!fits) {
        Note(QStringLiteral("Preview: the folder made for preview copies in %1 is not the user's own%2")
                 .arg(base, inMemory ? QStringLiteral(" in memory") : QString()));
        if (fd >= 0)
            ::close(fd);
        ::rmdir(pattern.constData());
        return -1;
    }
    *path = pattern;
    return fd;
}

}  // namespace

void CMacPreviewObj::SetCopyFolderCheck(CopyFolderCheck check) { g_copyFolderCheck = std::move(check); }

QString CMacPreviewObj::PreviewCopyFolder(CopyFolderState* state)
{
    if (state != nullptr)
        *state = CopyFolderState::Ready;
    if (!g_previewCopyFolder.isEmpty() && g_previewCopyFd >= 0) {
        struct stat held {};
        const bool there = ::fstat(g_previewCopyFd, &held) == 0 && held.st_nlink > 0;
        // A folder on a disk was fine for the disk scanned then; the disk scanned now
        // may be that one.
        const bool fits = g_previewCopyInMemory || (g_copyFolderCheck && g_copyFolderCheck(g_previewCopyFolder));
        if (there && fits)
            return g_previewCopyFolder;
        // Removed under the program's feet, or no longer a safe place: a new one is made.
        RemovePreviewCopyFolder();
    }
    QString base = platform::app::MemoryFolderFor(CopyOwner());
    const bool inMemory = !base.isEmpty();
    if (!inMemory) {
        // No memory folder: a folder on a disk, only one that is known not to lie on
        // the disk being scanned; without that knowledge, none.
        if (g_copyFolderCheck) {
            for (const QString& folder : DiskCandidates()) {
                if (g_copyFolderCheck(folder)) {
                    base = folder;
                    break;
                }
            }
        }
        if (base.isEmpty()) {
            Note(QStringLiteral("Preview: no memory folder, and no disk folder that may hold a preview copy"));
            if (state != nullptr)
                *state = CopyFolderState::NoSafeFolder;
            return QString();
        }
    }
    QByteArray made;
    const int fd = MakeCopyFolder(base, inMemory, &made);
    if (fd < 0) {
        if (state != nullptr)
            *state = CopyFolderState::NotMade;
        return QString();
    }
    g_previewCopyFd = fd;
    g_previewCopyInMemory = inMemory;
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        cleanupRegistered = true;
        qAddPostRoutine(&CMacPreviewObj::RemovePreviewCopyFolder);
    }
    g_previewCopyFolder = QFile::decodeName(made);
    return g_previewCopyFolder;
}

QString CMacPreviewObj::PreviewCopyPath(const QString& suffix, CopyFolderState* state)
{
    const QString folder = PreviewCopyFolder(state);
    if (folder.isEmpty())
        return QString();
    QString safe;
    for (const QChar c : suffix) {
        if (safe.size() >= 32)
            break;
        if (c.unicode() < 128 && c.isLetterOrNumber())
            safe += c;
    }
    return folder + QStringLiteral("/ostrel.") + safe;
}

int CMacPreviewObj::OpenPreviewCopy(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (g_previewCopyFd < 0 || slash < 0 || path.left(slash) != g_previewCopyFolder)
        return -2;
    const QByteArray name = QFile::encodeName(path.mid(slash + 1));
    if (name.isEmpty() || name.contains('/') || name == "." || name == "..") {
        errno = EINVAL;
        return -1;
    }
    // The copy is made by the login user, whose folder this is: it is theirs from the
    // start and nothing is made with root's rights on their behalf.
    platform::LoginUserRights rights;
    if (!rights.Ok())
        return -1;
    // Whatever the user put there under this name goes (a link itself, never what it
    // points to); then the copy is made new, and never through a link.
    if (::unlinkat(g_previewCopyFd, name.constData(), 0) != 0 && errno != ENOENT)
        return -1;
    return ::openat(g_previewCopyFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

void CMacPreviewObj::RemovePreviewCopyFolder()
{
    if (g_previewCopyFolder.isEmpty())
        return;
    if (g_previewCopyFd >= 0) {
        platform::LoginUserRights rights;
        // Through the folder held open: its path may lead elsewhere by now.
        struct stat held {};
        const bool known = ::fstat(g_previewCopyFd, &held) == 0;
        const int listing = ::dup(g_previewCopyFd);
        DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (dir != nullptr) {
            ::rewinddir(dir);
            while (const dirent* entry = ::readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlinkat(g_previewCopyFd, entry->d_name, 0);
            }
            ::closedir(dir);
        } else if (listing >= 0) {
            ::close(listing);
        }
        struct stat now {};
        const QByteArray path = QFile::encodeName(g_previewCopyFolder);
        if (known && ::lstat(path.constData(), &now) == 0 && S_ISDIR(now.st_mode) && now.st_dev == held.st_dev &&
            now.st_ino == held.st_ino)
            ::rmdir(path.constData());
        ::close(g_previewCopyFd);
        g_previewCopyFd = -1;
    }
    g_previewCopyFolder.clear();
}
