// Saving the one file that a Recover click in the preview application asks for: the
// folder choice and its checks, a new dated folder inside the chosen one, the file from
// the best source at hand (the file still on disk, the in-memory copy when it holds every
// byte of the file, a threaded copy for a large file, or reads from the engine), and the
// closing notice.
//
// Everything written follows the shared output rules: names from the disk become one
// safe component each, the dated folder is made relative to the folder the check kept
// open, files are created exclusively without following links, relative to the open
// output folder, and what was saved is handed to the login user through
// system calls. A save that did not complete says so and leaves no partial file.
#include "CMacPreviewObj.h"

#include "CComDialog.h"
#include "CLogFennick.h"
#include "CPreviewQObj.h"
#include "CPublicFunction.h"
#include "CRecoverFiles.h"
#include "CResourceMgr.h"
#include "EngineText.h"
#include "FennickDebug.h"
#include "KpMessageBox.h"
#include "LiveOrigin.h"
#include "MainWindowGlobals.h"
#include "ReadOnlyChooser.h"
#include "SafeOutput.h"
#include "SaveFolderCheck.h"
#include "SystemErrorText.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include "LoginUserRights.h"
#include "OpenForLoginUser.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Note(const QString& text)
{
    g_FennickLog.LogExt(text);
    qCDebug(fennickDebug).noquote() << text;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

QString ErrnoText(int error) { return SystemErrorText::Shown(error); }

// The file that a save is writing: its descriptor in the open output folder and its
// identity, so that an incomplete file can be taken away again and nothing else.
struct NewFile {
    SafeOutput::UniqueFd fd;
    QString name;
    struct stat made {};
};

bool CreateIn(int dirFd, const QString& name, NewFile* file)
{
    file->fd = SafeOutput::CreateUniqueFile(dirFd, name, name, &file->name, &file->made);
    return file->fd.Valid();
}

}  // namespace

void CMacPreviewObj::TrimPoint(QString& path) { SafeOutput::TrimPoint(path); }

void CMacPreviewObj::RecoverOneFileByAddr(const QString& token)
{
    if (m_pFileInfo == nullptr || m_strFileToken.isEmpty() || token != m_strFileToken) {
        Note(QStringLiteral("Preview: a Recover request for a file that is not the current one was ignored"));
        return;
    }
    m_strOriginPath = QString::fromUtf8(OrEmpty(m_pFileInfo->GetPathA())) + QLatin1Char('/') +
                      QString::fromUtf8(OrEmpty(m_pFileInfo->GetFileNameA()));
    RecoverOneFile(m_strOriginPath, 2);
}

QString CMacPreviewObj::LiveOriginPath() const
{
    QString path;
    const SafeOutput::UniqueFd live = LiveOrigin::Open(m_pSourcePartition, m_pFileInfo, &path);
    return live.Valid() ? path : QString();
}

void CMacPreviewObj::SetRecoverPath()
{
    // The choice is asked again after every refusal of the checks until a folder is
    // kept or the user cancels.
    SaveFolderCheck check(nullptr, tr("Select a partition to save the recovered files. You are recommended to use "
                                      "an external device to save the recovered files."));
    check.SetNeeded(m_iCurFileSize > 0 ? static_cast<quint64>(m_iCurFileSize) : 0);
    check.SetSource(m_pSourcePartition, m_scene);
    if (SaveFolderCheck::GivenUp(m_pFileInfo))
        check.SetGivenUpAmongSaved({m_pFileInfo});
    if (m_folderChooser)
        check.SetChooser(m_folderChooser);
    m_strRecoverAtPath = check.Choose();
    m_recoverPlace = check.Place();
}

void CMacPreviewObj::GetRecoverPathInfo()
{
    if (m_strRecoverAtPath.isEmpty())
        return;
    SaveFolderCheck check(nullptr, QString());
    check.SetNeeded(m_iCurFileSize > 0 ? static_cast<quint64>(m_iCurFileSize) : 0);
    check.SetSource(m_pSourcePartition, m_scene);
    if (SaveFolderCheck::GivenUp(m_pFileInfo))
        check.SetGivenUpAmongSaved({m_pFileInfo});
    // What stands is the folder the path resolved to when it was checked.
    m_strRecoverAtPath = check.Check(m_strRecoverAtPath) ? check.CheckedFolder() : QString();
    m_recoverPlace = check.Place();
}

void CMacPreviewObj::RecoverOneFile(const QString& path, int mode)
{
    if (path != m_strOriginPath) {
        Note(QStringLiteral("Preview: a Recover request for a file that is not the current one was ignored"));
        return;
    }
    if (m_pCopyThread != nullptr) {
        Note(QStringLiteral("Preview: a Recover request while a large file is being saved was ignored"));
        return;
    }
    m_iLargeFile = m_iCurFileSize > kLargeFileSize ? 1 : 0;
    const QDateTime when = m_clock ? m_clock() : QDateTime::currentDateTime();
    m_lastResult = RecoverResult::None;
    m_strFailure.clear();
    m_strHandOverNotice.clear();
    m_recoverDirFd.Reset();

    SetRecoverPath();
    if (m_strRecoverAtPath.isEmpty())
        return;
    qCDebug(fennickDebug) << "===============m_strRecoverAtPath==============" << m_strRecoverAtPath;

    // The chosen folder stays as chosen; the dated folder and the name below it are made
    // safe components (the dot rule first, so a name loses its leading dots). The dated
    // folder is made new for this save, owner-only, and never one that exists already; a
    // new folder the user named in the folder dialog is made now, on the way to it.
    const QString chosen = m_strRecoverAtPath;
    const QString dated = SafeOutput::SafeName(SafeOutput::TrimLeadingDots(
        tr("Fennick ") + when.toString(QStringLiteral("yyyy-MM-dd")) + QObject::tr(" at ") +
        when.toString(QStringLiteral("hh.mm.ss"))));
    const QString name = SafeOutput::SafeName(SafeOutput::TrimLeadingDots(m_strFileName));
    m_strRecoverDir = chosen + (chosen.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + dated;
    m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + name;

    // Made in the folder the check kept open: the path text only names it.
    const SafeOutput::OutputPlace place = std::move(m_recoverPlace);
    m_recoverPlace = SafeOutput::OutputPlace();
    QString made;
    SafeOutput::UniqueFd folder = SafeOutput::CreateFreshFolderIn(place, dated, &made);
    if (!folder.Valid()) {
        m_strFailure = tr("The folder %1 could not be created: %2").arg(m_strRecoverDir, ErrnoText(errno));
        m_strRecoverDir.clear();
        EndRecover(RecoverResult::Failed, true);
        return;
    }
    m_recoverDirFd.Reset(fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    m_strRecoverDir = chosen + (chosen.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + made;
    m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + name;

    // The file as it still is on its volume, only when that is provably the record found.
    SafeOutput::UniqueFd live = mode == 1 ? LiveOrigin::Open(m_pSourcePartition, m_pFileInfo) : SafeOutput::UniqueFd();
    if (live.Valid()) {
        EndRecover(SaveFromOrigin(live.Get(), folder.Get(), name) ? RecoverResult::Saved : RecoverResult::Failed, true);
        return;
    }
    if (m_iLargeFile == 1) {
        NewFile file;
        if (m_pFileInfo == nullptr || !CreateIn(folder.Get(), name, &file)) {
            m_strFailure = m_pFileInfo == nullptr ? tr("The file is no longer available.")
                                                  : tr("%1 could not be created: %2").arg(name, ErrnoText(errno));
            EndRecover(RecoverResult::Failed, true);
            return;
        }
        m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + file.name;
        StartHugeCopy(m_strRecoverAtPath);
        m_pCopyWorker->SetTargetFd(file.fd.Release());
        m_hugeFolderFd = folder.Release();
        m_hugeMade = file.made;
        m_hugeName = file.name;
        m_hugeModifyTime = m_pFileInfo->GetModifyTime();
        m_pCopyThread->start(QThread::InheritPriority);
        m_pRecoverDlg->exec();
        return;
    }
    bool saved = false;
    if (mode == 1 && TempDataWhole()) {
        qCDebug(fennickDebug) << "=========m_pFileTempData==========" << static_cast<const void*>(m_pFileTempData);
        qCDebug(fennickDebug) << "=========m_iCurFileSize==========" << m_iCurFileSize;
        saved = SaveFromMemory(folder.Get(), name);
    } else {
        // The in-memory copy is gone (an earlier save used it), was never made, or holds
        // only part of the file (its reads ended early, zeros follow): the engine still
        // has the file, and its reads tell whether all of it can be had.
        saved = SaveByEngineRead(folder.Get(), name);
    }
    EndRecover(saved ? RecoverResult::Saved : RecoverResult::Failed, true);
}

bool CMacPreviewObj::SaveFromOrigin(int sourceFd, int folderFd, const QString& name)
{
    NewFile file;
    if (!CreateIn(folderFd, name, &file)) {
        m_strFailure = tr("%1 could not be copied: %2").arg(name, ErrnoText(errno));
        return false;
    }
    m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + file.name;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[CPreviewQObj::kChunkSize]);
    bool ok = buffer != nullptr;
    while (ok) {
        const ssize_t got = ::read(sourceFd, buffer.get(), CPreviewQObj::kChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = SafeOutput::WriteAll(file.fd.Get(), buffer.get(), static_cast<size_t>(got));
    }
    struct stat origin;
    if (ok && ::fstat(sourceFd, &origin) == 0)
        SafeOutput::SetModifiedTime(file.fd.Get(), static_cast<qint64>(origin.st_mtime));
    if (ok && file.fd.Reset() == 0)
        return true;
    m_strFailure = tr("%1 could not be copied: %2").arg(name, ErrnoText(errno));
    file.fd.Reset();
    SafeOutput::RemoveIfSame(folderFd, file.name, file.made);
    return false;
}

void CMacPreviewObj::KeepFoundDate(int fd) const
{
    // The found file's date where the engine knows one; otherwise the time of the save.
    if (m_pFileInfo != nullptr)
        SafeOutput::SetModifiedTime(fd, static_cast<qint64>(m_pFileInfo->GetModifyTime()));
}

bool CMacPreviewObj::SaveFromMemory(int folderFd, const QString& name)
{
    NewFile file;
    if (!CreateIn(folderFd, name, &file)) {
        m_strFailure = tr("%1 could not be created: %2").arg(name, ErrnoText(errno));
        return false;
    }
    m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + file.name;
    // Never more than the copy holds; a copy shorter than the file, or one that was not
    // read whole, is no complete file.
    const long long length = std::max<long long>(0, m_iCurFileSize);
    bool ok = length <= GetTempDataSize() && TempDataWhole();
    if (!ok) {
        m_strFailure = tr("Only part of %1 was read.").arg(name);
    } else {
        ok = SafeOutput::WriteAll(file.fd.Get(), m_pFileTempData, static_cast<size_t>(length));
        if (ok)
            KeepFoundDate(file.fd.Get());
        if (!ok || file.fd.Reset() != 0) {
            ok = false;
            m_strFailure = tr("%1 could not be written: %2").arg(name, ErrnoText(errno));
        }
    }
    if (!ok) {
        file.fd.Reset();
        SafeOutput::RemoveIfSame(folderFd, file.name, file.made);
        return false;
    }
    ReleaseTempData();
    return true;
}

bool CMacPreviewObj::SaveByEngineRead(int folderFd, const QString& name)
{
    if (m_pFileInfo == nullptr) {
        m_strFailure = tr("The file is no longer available.");
        return false;
    }
    const long long size = m_pFileInfo->GetSize();
    if (size < 0) {
        m_strFailure = tr("The size of %1 is not valid.").arg(name);
        return false;
    }
    NewFile file;
    if (!CreateIn(folderFd, name, &file)) {
        m_strFailure = tr("%1 could not be created: %2").arg(name, ErrnoText(errno));
        return false;
    }
    m_strRecoverAtPath = m_strRecoverDir + QLatin1Char('/') + file.name;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[CPreviewQObj::kChunkSize]);
    bool ok = buffer != nullptr;
    if (!ok)
        m_strFailure = tr("Not enough memory to save %1.").arg(name);
    long long done = 0;
    while (ok && done < size) {
        const int want = static_cast<int>(std::min<long long>(size - done, CPreviewQObj::kChunkSize));
        int got = 0;
        const int code = m_pFileInfo->ReadFile(buffer.get(), want, done, &got);
        if (code != 0 || got < 0 || got > want) {
            ok = false;
            m_strFailure = tr("%1 could not be read.").arg(name);
        } else if (got == 0) {
            ok = false;
            m_strFailure = tr("Only part of %1 was read.").arg(name);
        } else if (!SafeOutput::WriteAll(file.fd.Get(), buffer.get(), static_cast<size_t>(got))) {
            ok = false;
            m_strFailure = tr("%1 could not be written: %2").arg(name, ErrnoText(errno));
        }
        done += ok ? got : 0;
    }
    if (ok)
        KeepFoundDate(file.fd.Get());
    if (ok && file.fd.Reset() != 0) {
        ok = false;
        m_strFailure = tr("%1 could not be written: %2").arg(name, ErrnoText(errno));
    }
    if (!ok) {
        file.fd.Reset();
        SafeOutput::RemoveIfSame(folderFd, file.name, file.made);
    }
    return ok;
}

void CMacPreviewObj::StartHugeCopy(const QString& destination)
{
    m_pCopyThread = new QThread(this);
    m_pCopyWorker = new CPreviewQObj;
    m_pRecoverDlg = new CRecoverFiles;
    m_pCopyWorker->SetFileInfo(m_pFileInfo);
    m_pCopyWorker->SetTargetPath(destination);
    m_pCopyWorker->moveToThread(m_pCopyThread);
    CPreviewQObj* worker = m_pCopyWorker;
    connect(m_pRecoverDlg, &CRecoverFiles::SignalRecoverPause, this,
            [worker] { worker->SetRecoverStatus(PRE_RECOVER_PAUSE); }, Qt::DirectConnection);
    connect(m_pRecoverDlg, &CRecoverFiles::SignalPauseCancel, this,
            [worker] { worker->SetRecoverStatus(PRE_RECOVER_RUN); }, Qt::DirectConnection);
    connect(m_pRecoverDlg, &CRecoverFiles::SignalRecoverStop, this,
            [worker] { worker->SetRecoverStatus(PRE_RECOVER_STOP); }, Qt::DirectConnection);
    connect(m_pCopyWorker, &CPreviewQObj::SignalRecoverInfo, m_pRecoverDlg, &CRecoverFiles::SlotRecoverInfo);
    connect(m_pCopyWorker, &CPreviewQObj::SignalRecoverFinish, this, &CMacPreviewObj::SlotAfterRecoverFile,
            Qt::QueuedConnection);
    connect(m_pCopyThread, &QThread::started, m_pCopyWorker, &CPreviewQObj::MacRecoverOneHugeFile);
}

void CMacPreviewObj::StopLargeFileSave()
{
    if (m_pCopyThread == nullptr)
        return;
    if (m_pCopyWorker != nullptr)
        m_pCopyWorker->SetRecoverStatus(PRE_RECOVER_STOP);
    // The worker returns after its current chunk (also from a pause); its thread's loop
    // then ends. The wait is for that one chunk, never for the rest of the file.
    m_pCopyThread->quit();
    m_pCopyThread->wait();
    Note(QStringLiteral("Preview: the large-file save was stopped and has ended"));
}

bool CMacPreviewObj::LargeFileSaveRunning() const { return m_pCopyThread != nullptr && m_pCopyThread->isRunning(); }

void CMacPreviewObj::SlotAfterRecoverFile()
{
    if (m_pCopyThread == nullptr && m_pCopyWorker == nullptr && m_pRecoverDlg == nullptr)
        return;  // no large-file copy has run
    RecoverResult result = RecoverResult::Failed;
    if (m_pCopyThread != nullptr) {
        m_pCopyThread->quit();
        m_pCopyThread->wait();
        delete m_pCopyThread;
        m_pCopyThread = nullptr;
    }
    if (m_pCopyWorker != nullptr) {
        switch (m_pCopyWorker->GetCopyResult()) {
        case CPreviewQObj::CopyCompleted:
            result = RecoverResult::Saved;
            break;
        case CPreviewQObj::CopyStopped:
            result = RecoverResult::Stopped;
            break;
        default:
            m_strFailure = m_pCopyWorker->GetFailureText();
            break;
        }
        delete m_pCopyWorker;
        m_pCopyWorker = nullptr;
    }
    if (m_pRecoverDlg != nullptr) {
        // The dialog may be inside its own cancel conversation right now: it is hidden,
        // which ends its modal run, and deleted once control is back in the event loop.
        m_pRecoverDlg->SetCancelDlgHide();
        m_pRecoverDlg->SetQueryDlgHide();
        m_pRecoverDlg->hide();
        m_pRecoverDlg->deleteLater();
        m_pRecoverDlg = nullptr;
    }
    if (result == RecoverResult::Saved && m_hugeFolderFd >= 0)
        SafeOutput::SetModifiedTime(m_hugeFolderFd, m_hugeName, static_cast<qint64>(m_hugeModifyTime));
    if (result != RecoverResult::Saved && m_hugeFolderFd >= 0) {
        // An incomplete file is never left as if it were the file.
        SafeOutput::RemoveIfSame(m_hugeFolderFd, m_hugeName, m_hugeMade);
    }
    if (m_hugeFolderFd >= 0) {
        ::close(m_hugeFolderFd);
        m_hugeFolderFd = -1;
    }
    EndRecover(result, result != RecoverResult::Stopped);
}

void CMacPreviewObj::EndRecover(RecoverResult result, bool finish)
{
    m_lastResult = result;
    if (result != RecoverResult::Saved) {
        Note(QStringLiteral("Preview: saving %1 %2: %3")
                 .arg(m_strRecoverAtPath, result == RecoverResult::Stopped ? QStringLiteral("stopped")
                                                                           : QStringLiteral("failed"),
                      m_strFailure));
        // A dated folder that holds nothing is taken away again (rmdir removes only an
        // empty folder): the one made, found through its own parent, never by its path.
        if (m_recoverDirFd.Valid()) {
            platform::LoginUserRights rights;
            const SafeOutput::UniqueFd parent(
                rights.Ok() ? openat(m_recoverDirFd.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
            const QByteArray name = QFile::encodeName(QFileInfo(m_strRecoverDir).fileName());
            struct stat made;
            struct stat there;
            if (parent.Valid() && fstat(m_recoverDirFd.Get(), &made) == 0 &&
                fstatat(parent.Get(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                there.st_dev == made.st_dev && there.st_ino == made.st_ino)
                unlinkat(parent.Get(), name.constData(), AT_REMOVEDIR);
        }
        m_recoverDirFd.Reset();
    }
    if (finish)
        RecoverFinishNotify();
    emit SignalSingleRecoverEnded(static_cast<int>(result));
}

void CMacPreviewObj::CompleteWindowSHow() { RecoverFinishNotify(); }

void CMacPreviewObj::RecoverFinishNotify()
{
    m_strHandOverNotice.clear();
    if (m_lastResult == RecoverResult::Saved && m_recoverDirFd.Valid()) {
        // What was saved belongs to the user at the machine, with owner permissions only;
        // until now only this program could read it.
        const SafeOutput::HandOverResult handOver = SafeOutput::HandToLoginUser(m_recoverDirFd.Get(), m_strRecoverDir);
        m_recoverDirFd.Reset();
        if (handOver == SafeOutput::HandOverFailed) {
            Note(QStringLiteral("Preview: %1 could not be handed to the login user").arg(m_strRecoverDir));
            m_strHandOverNotice = SafeOutput::HandOverFailedText().arg(m_strRecoverDir);
        }
    }
    if (!m_interactiveFinish)
        return;
    if (!m_strHandOverNotice.isEmpty()) {
        KpMessageBox box(KpMessageBox::ComposeText(SafeOutput::HandOverFailedText(), {m_strRecoverDir}),
                         KpMessageBox::Ok);
        box.SetBtnText(KpMessageBox::Ok, tr("OK"));
        box.exec();
    }
    if (m_lastResult != RecoverResult::Saved) {
        KpMessageBox box(KpMessageBox::ComposeText(tr("The file could not be recovered: %1"), {m_strFailure}),
                         KpMessageBox::Ok);
        box.SetBtnText(KpMessageBox::Ok, tr("OK"));
        box.exec();
        return;
    }
    CComDialog dialog(CResourceMgr::GetSkinPathEx() + QStringLiteral("/Application/tips_completed.png"),
                      tr("Congratulations! Files recovery completed!"), m_strRecoverAtPath, nullptr);
    // Told also when no file manager could be opened: the box names the folder.
    if (!platform::app::OpenForLoginUser(QUrl::fromLocalFile(m_strRecoverDir)))
        Note(QStringLiteral("Preview: the saved folder could not be opened"));
    dialog.SetLinkText(m_strRecoverDir);
    dialog.exec();
}
