#include "CRecoverFileThread.h"

#include "CController.h"
#include "CLogFennick.h"
#include "FennickDebug.h"
#include "FoundFileChunk.h"
#include "LoginUserRights.h"
#include "MainWindowGlobals.h"
#include "SystemErrorText.h"
#include "TarnwellInterface.h"
#include "UnreadableBytes.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>

using SafeOutput::UniqueFd;

namespace {

const QString kLostLocation = QStringLiteral("Lost Location");
const QString kVolumes = QStringLiteral("/Volumes/");
const QString kSystemVolumes = QStringLiteral("/System/Volumes/");

// After every chunk the writer gives the engine's other users a moment.
constexpr unsigned kChunkRestMicroseconds = 100;
constexpr unsigned kPausePollMilliseconds = 1;

bool IsFolder(const TREEVIEWTYPE* node)
{
    return node->bIsDir;
}

void DropPrefix(QString& text, const QString& prefix)
{
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
}

// Errors that mean the destination itself has gone (device unplugged, volume unmounted
// or its file-system process ended, folder removed).
bool GoneError(int error)
{
    return error == ENOTCONN || error == ENODEV || error == ENXIO || error == ESTALE || error == ENOENT ||
           error == EIO || error == ENOTDIR;
}

bool FullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

}  // namespace

CRecoverFileThread::CRecoverFileThread(long long total, TREEVIEWTYPE* node, QString folder, ENRecoverStatus status,
                                       CRecoverFiles* dialog)
    : m_bListMode(false), m_pRoot(node), m_strFolder(std::move(folder)), m_pDialog(dialog),
      m_ullTotal(static_cast<unsigned long long>(total)), m_status(status)
{
}

CRecoverFileThread::CRecoverFileThread(long long total, QList<TREEVIEWTYPE*>* list, QString folder,
                                       ENRecoverStatus status, CRecoverFiles* dialog)
    : m_bListMode(true), m_strFolder(std::move(folder)), m_pDialog(dialog),
      m_ullTotal(static_cast<unsigned long long>(total)), m_status(status), m_pList(list)
{
}

CRecoverFileThread::~CRecoverFileThread()
{
    // The owner deletes the writer after its end signal; a writer still running is
    // stopped and waited for rather than destroyed under its own feet.
    if (isRunning()) {
        m_abort.store(true);
        wait();
    }
}

long long CRecoverFileThread::ChunkSizeFor(unsigned long long total)
{
    const unsigned long long mib = 1024ull * 1024ull;
    if (total <= 50 * mib - 1)
        return static_cast<long long>(mib);
    if (total == 50 * mib)
        return static_cast<long long>(8 * mib);
    if (total <= 200 * mib - 1)
        return static_cast<long long>(4 * mib);
    return static_cast<long long>(8 * mib);
}

void CRecoverFileThread::SetViewType(int viewType)
{
    if (viewType != VIEW_PATH || !gController) {
        m_strLostBase.clear();
        return;
    }
    SetLostBaseFromRoot(&gController->m_stPathRoot);
}

void CRecoverFileThread::SetLostBaseFromRoot(const TREEVIEWTYPE* pathRoot)
{
    m_strLostBase.clear();
    if (!pathRoot)
        return;
    QString base = pathRoot->strName;
    if (base == QLatin1String("Root") && !pathRoot->listChild.isEmpty())
        base = pathRoot->listChild.at(0).strName;
    DropPrefix(base, kVolumes);
    DropPrefix(base, kSystemVolumes);
    base.remove(QLatin1Char(':'));
    // The base is a volume's label or, without one, its mount path: either way one
    // folder of the output, never a way up or a hidden folder.
    while (base.startsWith(QLatin1Char('/')))
        base.remove(0, 1);
    if (base.isEmpty())
        return;
    m_strLostBase = SafeOutput::SafeName(SafeOutput::TrimLeadingDots(SafeOutput::SafeName(base)));
}

void CRecoverFileThread::RecoverLostLocation(QString& path, QString base)
{
    if (!path.contains(kLostLocation))
        return;
    base.remove(QLatin1Char(':'));
    path.replace(kLostLocation, base + QLatin1Char('/') + kLostLocation);
}

QStringList CRecoverFileThread::DestinationComponents(const TREEVIEWTYPE* node) const
{
    QString t;
    if (node) {
        if (IsFolder(node))
            t = node->strName;
        else if (node->pParent)
            t = node->pParent->strName;
    }
    SafeOutput::TrimPoint(t);
    DropPrefix(t, kSystemVolumes);
    DropPrefix(t, kVolumes);
    // Only the part below the output folder gets the lost-files base: a chosen folder
    // that happens to hold "Lost Location" in its path stays as it is.
    RecoverLostLocation(t, m_strLostBase);
    return SafeOutput::SafeComponents(t, m_nameMax);
}

void CRecoverFileThread::run()
{
    qCDebug(fennickDebug) << "CRecoverFileThread::run==========1=======";
    m_llWritten.store(0);
    m_saved.store(0);
    m_failed.store(0);
    m_damaged.store(0);
    m_unreadableCounter = UnreadableBytes::EngineCounter();
    m_abort.store(false);
    m_outcome.store(RECOVER_OUTCOME_COMPLETE);
    m_stopErrno = 0;
    m_stopFileName.clear();
    m_destComponents.clear();
    m_destFd.Reset();
    m_rootFd.Reset();
    m_clashes.Clear();
    m_handOver.store(SafeOutput::NoLoginUser);

    // The closing message counts files: whatever ends the save early (a folder that
    // cannot be made, a full or vanished target, a stop), every ticked file that was not
    // saved is one that could not be saved, never a category or folder row.
    const int selected = CountSelected();
    // The owner waits for the end signal in a modal dialog: it comes on every way out.
    if (!m_strFolder.isEmpty()) {
        if (m_bListMode && m_pList) {
            SearchCheckedRecoveryFile(m_pList, m_strFolder);
        } else if (!m_bListMode && m_pRoot) {
            qCDebug(fennickDebug) << "CRecoverFileThread::run==========2=======";
            RecoverFile(m_pRoot, m_strFolder);
        }
    }
    if (m_status.load() == RECOVER_STATUS_STOP && GetOutcome() == RECOVER_OUTCOME_COMPLETE)
        m_outcome.store(RECOVER_OUTCOME_STOPPED);
    m_failed.store(std::max(m_failed.load(), selected - m_saved.load()));
    m_destFd.Reset();
    const bool made = m_rootFd.Valid();
    m_madeFolder.store(made);
    // A destination that went away holds nothing to hand over: its message says so, and a
    // hand-over line would only add a second, wrong reason.
    if (made && GetOutcome() != RECOVER_OUTCOME_TARGET_GONE) {
        // Everything was made as the login user, owner-only; the hand-over checks that
        // with the same rights and changes nothing else, through the folder still open.
        m_handOver.store(SafeOutput::HandToLoginUser(m_rootFd.Get(), m_strFolder));
        if (GetHandOverResult() == SafeOutput::HandOverFailed)
            Log(QStringLiteral("Recover: %1 could not be handed to the login user").arg(m_strFolder));
    }
    m_rootFd.Reset();
    Log(QStringLiteral("Recover end: %1 saved, %2 failed, outcome %3")
            .arg(GetSavedCount())
            .arg(GetFailedCount())
            .arg(GetOutcome()));
    qCDebug(fennickDebug) << "CRecoverFileThread::run==========3=======";
    emit SignalRecoverFinish();
    qCDebug(fennickDebug) << "CRecoverFileThread::run==========4=======";
}

bool CRecoverFileThread::Stopping() const
{
    return m_abort.load() || m_status.load() == RECOVER_STATUS_STOP;
}

void CRecoverFileThread::Abort(ENRecoverOutcome outcome, const QString& fileName)
{
    if (!m_abort.exchange(true)) {
        m_outcome.store(outcome);
        m_stopFileName = fileName;
    }
}

void CRecoverFileThread::RecoverFile(TREEVIEWTYPE* node, QString folder)
{
    if (!node || folder.isEmpty()) {
        m_abort.store(true);
        return;
    }
    if (node->nCheckState == Qt::Unchecked)
        return;
    for (int i = 0; i < node->listChild.size() && !Stopping(); ++i) {
        TREEVIEWTYPE* child = node->listChild.value(i);
        if (!child || child->nCheckState == Qt::Unchecked)
            continue;
        if (!FormDestination(child)) {
            m_failed += IsFolder(child) ? CountFiles(child, false) : 1;
            continue;
        }
        if (IsFolder(child))
            RecoverFile(child, folder);
        else
            WriteFile(child, ChunkSizeFor(m_ullTotal));
    }
}

void CRecoverFileThread::SearchCheckedRecoveryFile(QList<TREEVIEWTYPE*>* list, QString folder)
{
    if (!list || folder.isEmpty()) {
        m_abort.store(true);
        return;
    }
    for (int i = 0; i < list->size() && !Stopping(); ++i) {
        TREEVIEWTYPE* entry = list->at(i);
        if (!entry || !entry->bListMark)
            continue;
        if (!FormDestination(entry)) {
            m_failed += IsFolder(entry) ? CountFiles(entry, true) : 1;
            continue;
        }
        if (IsFolder(entry))
            SearchCheckedSubDirRecoveryFile(entry, folder);
        else
            WriteFile(entry, ChunkSizeFor(m_ullTotal));
    }
}

void CRecoverFileThread::SearchCheckedSubDirRecoveryFile(TREEVIEWTYPE* node, QString folder)
{
    if (!node || folder.isEmpty()) {
        m_abort.store(true);
        return;
    }
    for (int i = 0; i < node->listChild.size() && !Stopping(); ++i) {
        TREEVIEWTYPE* child = node->listChild.value(i);
        if (!child)
            continue;
        // A ticked row of its own is saved as a list entry, once.
        if (!IsFolder(child) && child->bListMark)
            continue;
        if (!FormDestination(child)) {
            m_failed += IsFolder(child) ? CountFiles(child, true) : 1;
            continue;
        }
        if (IsFolder(child))
            SearchCheckedSubDirRecoveryFile(child, folder);
        else
            WriteFile(child, ChunkSizeFor(m_ullTotal));
    }
}

int CRecoverFileThread::CountFiles(const TREEVIEWTYPE* node, bool listWalk) const
{
    // The files a skipped folder would have given, counted the way its walk goes; an
    // explicit stack, as trees may be deep.
    int count = 0;
    QList<const TREEVIEWTYPE*> stack{node};
    while (!stack.isEmpty()) {
        const TREEVIEWTYPE* current = stack.takeLast();
        for (const TREEVIEWTYPE& child : current->listChild) {
            if (!listWalk && child.nCheckState == Qt::Unchecked)
                continue;
            if (IsFolder(&child))
                stack.append(&child);
            else if (!listWalk || !child.bListMark)
                ++count;
        }
    }
    return count;
}

int CRecoverFileThread::CountSelected() const
{
    if (m_strFolder.isEmpty())
        return 0;
    if (!m_bListMode)
        return m_pRoot && m_pRoot->nCheckState != Qt::Unchecked ? CountFiles(m_pRoot, false) : 0;
    int count = 0;
    for (int i = 0; m_pList && i < m_pList->size(); ++i) {
        const TREEVIEWTYPE* entry = m_pList->at(i);
        if (entry && entry->bListMark)
            count += IsFolder(entry) ? CountFiles(entry, true) : 1;
    }
    return count;
}

bool CRecoverFileThread::EnsureRoot()
{
    if (m_rootFd.Valid())
        return true;
    QString made;
    UniqueFd root;
    if (m_placeGiven) {
        const QFileInfo asked(m_strFolder);
        QString name;
        root = SafeOutput::CreateFreshFolderIn(m_place, asked.fileName(), &name);
        made = (asked.path() == QLatin1String("/") ? QString() : asked.path()) + QLatin1Char('/') + name;
    } else {
        root = SafeOutput::CreateFreshFolder(m_strFolder, &made);
    }
    if (!root.Valid() || fstat(root.Get(), &m_rootStat) != 0) {
        const int error = errno;
        Log(QStringLiteral("Recover: output folder %1 not made: %2").arg(m_strFolder, QString::fromLocal8Bit(strerror(error))));
        m_stopErrno = error;
        Abort(FullError(error) ? RECOVER_OUTCOME_TARGET_FULL : RECOVER_OUTCOME_NO_FOLDER, QString());
        return false;
    }
    m_nameMax = SafeOutput::NameMaxBytes(root.Get());
    m_strFolder = made;
    m_rootFd = std::move(root);
    return true;
}

bool CRecoverFileThread::FormDestination(const TREEVIEWTYPE* node)
{
    if (!EnsureRoot())
        return false;
    const QStringList components = DestinationComponents(node);
    if (m_destFd.Valid() && components == m_destComponents && !DestinationGone())
        return true;
    m_destFd.Reset();
    m_destComponents.clear();
    UniqueFd fd = SafeOutput::OpenFolderBelow(m_rootFd.Get(), components, true);
    if (!fd.Valid()) {
        const int error = errno;
        Log(QStringLiteral("Recover: folder %1 not made: %2")
                .arg(components.join(QLatin1Char('/')), QString::fromLocal8Bit(strerror(error))));
        // A folder that cannot be made because of what lies there (a file of that name,
        // a link) skips the node; a full or vanished target stops the save.
        DestinationError(error, components.value(components.size() - 1), false);
        return false;
    }
    m_destFd = std::move(fd);
    m_destComponents = components;
    return true;
}

bool CRecoverFileThread::DestinationGone() const
{
    // The output folder must still be the one opened (an unmounted volume leaves the
    // bare mount point, where it is missing; a path changed after the check may lead
    // elsewhere, and then the place it was made in tells), and the folder being written
    // must still be linked in below it.
    platform::LoginUserRights rights;
    if (!rights.Ok())
        return true;
    struct stat now;
    const QByteArray root = QFile::encodeName(m_strFolder);
    if ((stat(root.constData(), &now) != 0 || now.st_dev != m_rootStat.st_dev || now.st_ino != m_rootStat.st_ino) &&
        (!m_placeGiven || !StillInPlace()))
        return true;
    if (m_destFd.Valid()) {
        // Not the link count: some file systems report 0 or 1 for every folder.
        struct stat dest;
        if (fstat(m_destFd.Get(), &dest) != 0)
            return true;
        if (!m_destComponents.isEmpty()) {
            const QByteArray relative = QFile::encodeName(m_destComponents.join(QLatin1Char('/')));
            struct stat there;
            const int result = fstatat(m_rootFd.Get(), relative.constData(), &there, AT_SYMLINK_NOFOLLOW);
            if (result != 0 ? errno != ENAMETOOLONG : (there.st_dev != dest.st_dev || there.st_ino != dest.st_ino))
                return true;
        }
    }
    return false;
}

bool CRecoverFileThread::StillInPlace() const
{
    // Still where it was made below the folder the check kept open, on a volume still in
    // the mount table (a lazy unmount takes it out, and the open folders stay usable).
    QStringList relative = m_place.below;
    relative << QFileInfo(m_strFolder).fileName();
    struct stat there;
    if (fstatat(m_place.folder.Get(), QFile::encodeName(relative.join(QLatin1Char('/'))).constData(), &there,
                AT_SYMLINK_NOFOLLOW) != 0 ||
        there.st_dev != m_rootStat.st_dev || there.st_ino != m_rootStat.st_ino)
        return false;
    struct statx mount;
    if (statx(m_rootFd.Get(), "", AT_EMPTY_PATH, STATX_MNT_ID, &mount) != 0 || (mount.stx_mask & STATX_MNT_ID) == 0)
        return true;   // a kernel that cannot tell
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return true;
    const QByteArray id = QByteArray::number(static_cast<qulonglong>(mount.stx_mnt_id)) + ' ';
    for (const QByteArray& line : table.readAll().split('\n'))
        if (line.startsWith(id))
            return true;
    return false;
}

void CRecoverFileThread::DestinationError(int error, const QString& fileName, bool stopOnOther)
{
    if (FullError(error)) {
        m_stopErrno = error;
        Abort(RECOVER_OUTCOME_TARGET_FULL, fileName);
    } else if ((GoneError(error) || !stopOnOther) && DestinationGone()) {
        m_bDeviceRemove.store(true);
        m_stopErrno = error;
        Abort(RECOVER_OUTCOME_TARGET_GONE, fileName);
    } else if (stopOnOther) {
        m_stopErrno = error;
        Abort(RECOVER_OUTCOME_WRITE_ERROR, fileName);
    }
}

void CRecoverFileThread::ReportProgress(const QString& name)
{
    int percent = 100;
    if (m_ullTotal > 0) {
        const double value = static_cast<double>(m_llWritten.load()) * 100.0 / static_cast<double>(m_ullTotal);
        percent = value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
    }
    emit SignalRecoverInfo(name, percent);
}

void CRecoverFileThread::WriteFile(TREEVIEWTYPE* node, long long chunk)
{
    IFileInfo* record = node ? node->pFileInfo : nullptr;
    if (!record || !m_destFd.Valid()) {
        ++m_failed;
        return;
    }
    const char* rawName = record->GetFileNameA();
    QString name = QString::fromUtf8(rawName ? rawName : "");
    DropPrefix(name, kSystemVolumes);
    DropPrefix(name, kVolumes);

    // A size of 2^63 or more reads as negative: nothing to allocate or loop over.
    const long long size = record->GetSize();
    if (size < 0) {
        Log(QStringLiteral("Recover: %1 has an impossible size %2").arg(name).arg(size));
        ++m_failed;
        return;
    }

    const QString numbered = SafeOutput::SafeName(name, m_nameMax);
    const QString first = SafeOutput::TrimLeadingDots(numbered);
    QString used;
    struct stat made;
    UniqueFd out = SafeOutput::CreateUniqueFile(m_destFd.Get(), first, numbered, &used, &made, 0600, &m_clashes);
    if (!out.Valid()) {
        const int error = errno;
        Log(QStringLiteral("Recover: %1 not created: %2").arg(name, QString::fromLocal8Bit(strerror(error))));
        ++m_failed;
        DestinationError(error, name, false);
        return;
    }
    // Whatever ends this file early takes the partial file away again.
    auto discard = [&]() {
        out.Reset();
        SafeOutput::RemoveIfSame(m_destFd.Get(), used, made);
    };

    const long long bufferSize = std::min(chunk, size);
    std::unique_ptr<char[]> buffer;
    if (bufferSize > 0) {
        buffer.reset(new (std::nothrow) char[static_cast<size_t>(bufferSize)]);
        if (!buffer) {
            Log(QStringLiteral("Recover: no memory for %1").arg(name));
            discard();
            ++m_failed;
            return;
        }
    }

    long long offset = 0;
    bool damaged = false;
    while (offset < size) {
        while (m_status.load() == RECOVER_STATUS_PAUSE && !m_abort.load())
            QThread::msleep(kPausePollMilliseconds);
        if (Stopping()) {
            // Stopped in the middle: the part written is no saved file.
            discard();
            return;
        }
        const long long remaining = size - offset;
        const int want = static_cast<int>(std::min(chunk, remaining));
        const foundfile::ChunkRead read = foundfile::ReadChunk(record, buffer.get(), want, offset,
                                                               [this]() { return UnreadableSoFar(); });
        const int result = read.result, got = read.got;
        damaged = damaged || read.unreadable != 0;
        if (result != 0 || got < 0 || got > want) {
            Log(QStringLiteral("Recover: reading %1 at %2 failed (%3, %4 of %5 bytes)")
                    .arg(name)
                    .arg(offset)
                    .arg(result)
                    .arg(got)
                    .arg(want));
            discard();
            ++m_failed;
            return;
        }
        if (got > 0 && !SafeOutput::WriteAll(out.Get(), buffer.get(), static_cast<size_t>(got))) {
            const int error = errno;
            Log(QStringLiteral("Recover: writing %1 failed: %2").arg(name, QString::fromLocal8Bit(strerror(error))));
            discard();
            ++m_failed;
            DestinationError(error, name, true);
            return;
        }
        if (DestinationGone()) {
            Log(QStringLiteral("Recover: the destination of %1 is gone").arg(name));
            m_bDeviceRemove.store(true);
            discard();
            ++m_failed;
            Abort(RECOVER_OUTCOME_TARGET_GONE, name);
            return;
        }
        if (got == 0) {
            // The engine has no more of this file: the rest counts as done for the
            // progress, but a file shorter than its size is not kept as if complete.
            m_llWritten += remaining;
            ReportProgress(name);
            Log(QStringLiteral("Recover: %1 ended after %2 of %3 bytes").arg(name).arg(offset).arg(size));
            discard();
            ++m_failed;
            return;
        }
        m_llWritten += got;
        ReportProgress(name);
        QThread::usleep(kChunkRestMicroseconds);
        offset += got;
    }

    // The found file's own date, where the engine knows it (sorting photos by date).
    SafeOutput::SetModifiedTime(out.Get(), static_cast<qint64>(record->GetModifyTime()));
    if (out.Reset() != 0) {
        const int error = errno;
        Log(QStringLiteral("Recover: closing %1 failed: %2").arg(name, QString::fromLocal8Bit(strerror(error))));
        SafeOutput::RemoveIfSame(m_destFd.Get(), used, made);
        ++m_failed;
        DestinationError(error, name, true);
        return;
    }
    ++m_saved;
    if (damaged) {
        ++m_damaged;
        Log(QStringLiteral("Recover: %1 saved with unreadable parts written as zeros").arg(name));
    }
}

unsigned long long CRecoverFileThread::UnreadableSoFar() const
{
    return m_unreadableCounter ? m_unreadableCounter() : 0;
}


QString CRecoverFileThread::GetResultMessage(bool html) const
{
    ResultFacts facts;
    facts.outcome = GetOutcome();
    facts.saved = GetSavedCount();
    facts.failed = GetFailedCount();
    facts.damaged = GetDamagedCount();
    facts.stopFileName = m_stopFileName;
    facts.stopErrno = m_stopErrno;
    facts.folder = m_strFolder;
    facts.handOver = GetHandOverResult();
    return ResultMessage(facts, html);
}

QString CRecoverFileThread::ResultMessage(const ResultFacts& facts, bool html)
{
    auto outside = [html](const QString& text) { return html ? text.toHtmlEscaped() : text; };
    const QString lineBreak = html ? QStringLiteral("<br>") : QStringLiteral("\n");
    QString reason;
    switch (facts.outcome) {
    case RECOVER_OUTCOME_TARGET_FULL:
        reason = QObject::tr("There is not enough space on the destination disk. \"%1\" could not be saved and the "
                             "recovery has stopped.")
                     .arg(outside(facts.stopFileName));
        break;
    case RECOVER_OUTCOME_TARGET_GONE:
        reason = QObject::tr("The disk is unconnected, please make sure the device is connected! Or select another "
                             "external device.") +
                 lineBreak + QObject::tr("\"%1\" could not be saved.").arg(outside(facts.stopFileName));
        break;
    case RECOVER_OUTCOME_WRITE_ERROR:
        reason = QObject::tr("\"%1\" could not be written (%2) and the recovery has stopped.")
                     .arg(outside(facts.stopFileName), outside(SystemErrorText::Shown(facts.stopErrno)));
        break;
    case RECOVER_OUTCOME_NO_FOLDER:
        reason = QObject::tr("The folder \"%1\" could not be created (%2).")
                     .arg(outside(facts.folder), outside(SystemErrorText::Shown(facts.stopErrno)));
        break;
    case RECOVER_OUTCOME_STOPPED:
        reason = QObject::tr("The recovery was stopped.");
        break;
    case RECOVER_OUTCOME_COMPLETE:
        break;
    }
    QString counts = QObject::tr("Files saved: %n.", nullptr, facts.saved) + QLatin1Char(' ') +
                     QObject::tr("Files that could not be saved: %n.", nullptr, facts.failed);
    if (facts.damaged > 0)
        counts += lineBreak + QObject::tr("Saved with unreadable parts (filled with zeros): %n.", nullptr, facts.damaged);
    if (facts.handOver == SafeOutput::HandOverFailed)
        counts += lineBreak + SafeOutput::HandOverFailedText().arg(outside(facts.folder));
    return reason.isEmpty() ? counts : reason + lineBreak + counts;
}

void CRecoverFileThread::Log(const QString& text) const
{
    g_FennickLog.LogExt(text);
}
