/*
 * Copies the ticked nodes of a directory tree to a destination folder on a worker thread and
 * reports progress, remaining time and problems by signals. SetCopyParam gives the job before the
 * thread starts; run() makes the destination folder, then Walk goes down the tree, lists folders
 * not listed yet, makes target folders and passes files and links to WriteFile. Existing folders
 * are reused, but a taken file name gets a number instead of being overwritten. The status carries
 * pause and stop in from outside; StopWith sets it from within when going on is pointless.
 */
#include "CCopyFileThread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "CDirModel.h"
#include "CDirNode.h"
#include "CLogFennick.h"

namespace {

const qint64 kMiB = 1024 * 1024;

// Wall-clock time, which can jump when the clock is set; CalculateRemainTime keeps a negative
// result at 0.
qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The pointer from constData() lasts only as long as this array, so use it within one call or keep
// the array in a local.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat does not follow links, so a dangling link counts as there. Any lstat error counts as
// absent, not just a missing name.
bool Exists(const QString& path)
{
    struct stat st;
    return lstat(Native(path).constData(), &st) == 0;
}

// A used-up quota counts like a full volume: the next file would fare no better, so callers end
// the whole copy on either.
bool IsFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

}  // namespace

QString CopyProblemText(int problem)
{
    switch (problem) {
    case CopyProblemFolder: return QStringLiteral("cannot make the folder");
    case CopyProblemCreate: return QStringLiteral("cannot create the copy");
    case CopyProblemOpenSource: return QStringLiteral("cannot open the file");
    case CopyProblemRead: return QStringLiteral("cannot read the file");
    case CopyProblemWrite: return QStringLiteral("cannot write the copy");
    case CopyProblemDestinationFull: return QStringLiteral("the destination is full");
    case CopyProblemDestinationGone: return QStringLiteral("the destination is gone");
    case CopyProblemLink: return QStringLiteral("cannot make the link on the destination");
    case CopyProblemSpecial: return QStringLiteral("not a file, folder or link");
    case CopyProblemSizeChanged: return QStringLiteral("changed while it was copied");
    default: return QStringLiteral("failed");
    }
}

CCopyFileThread::CCopyFileThread(QObject* parent) : QThread(parent)
{
    // Needed for CopyReport to travel through a queued connection between threads.
    qRegisterMetaType<CopyReport>("CopyReport");
}

CCopyFileThread::~CCopyFileThread()
{
    // The stop comes before the wait: it also ends a pause, which would otherwise keep wait() from
    // returning. The thread must be done before its members go.
    m_status.store(CopyStatusStopped);
    wait();
}

// Call it while the thread is not running: only the status is atomic, the other members are read
// by run() without a lock.
void CCopyFileThread::SetCopyParam(qint64 totalSize, CDirNode* root, const QString& destination, ENCopyStatus status)
{
    m_totalSize = totalSize;
    m_rootNode = root;
    m_destination = destination;
    m_status.store(status);
}

// The worker notices the change at the next chunk of a file, and a stop also before the next node.
void CCopyFileThread::SetCopyStatus(ENCopyStatus status)
{
    m_status.store(status);
}

ENCopyStatus CCopyFileThread::CopyStatus() const
{
    return static_cast<ENCopyStatus>(m_status.load());
}

// The worker fills m_report without a lock, so take the copy once the thread has ended.
CopyReport CCopyFileThread::Report() const
{
    return m_report;
}

// Gives the chunk size in bytes, not a speed: 50 MiB in total still means 1 MiB chunks, 120 MiB
// means 4, and from 200 MiB on it is 8. Read as unsigned, a negative total counts as huge and
// gives 8 MiB.
qint64 CCopyFileThread::CopySpeed() const
{
    const quint64 total = static_cast<quint64>(m_totalSize);
    if (total <= static_cast<quint64>(50 * kMiB))
        return kMiB;
    if (total < static_cast<quint64>(200 * kMiB))
        return 4 * kMiB;
    return 8 * kMiB;
}

void CCopyFileThread::run()
{
    // Cleared so that the object can run again. The status is not reset here; it comes from
    // SetCopyParam.
    m_copiedSize = 0;
    m_report = CopyReport();
    m_madeFolder.clear();
    if (m_destination.isEmpty()) {
        g_FennickLog.LogExt(QStringLiteral("CCopyFileThread::run() path failed"));
        return;
    }
    if (!m_rootNode) {
        g_FennickLog.LogExt(QStringLiteral("CCopyFileThread::run() dirnode failed"));
        return;
    }
    m_startTime = Now();
    m_lastReportTime = m_startTime;
    m_pausedTime = 0;
    m_elapsedTime = 0;
    // The folder above is the volume's mount point (or the folder given on the command
    // line) and may be made as asked; the destination's own folder lies on the volume,
    // whose contents the disk decides, so it is made like every folder below it.
    const QFileInfo destination(m_destination);
    // For "/mnt/usb/Rescue", mkpath sees to "/mnt/usb" and MakeFolderChain then makes "Rescue" in
    // it.
    const QString above = destination.absolutePath();
    if (!QDir().mkpath(above)) {
        StopWith(CopyProblemFolder, m_destination, errno);
    } else if (MakeFolderChain(above, destination.fileName(), nullptr)) {
        CopyFile(m_rootNode, m_destination);
    }
    // Sent after a stop or a failed destination folder as well, not only after a full copy.
    emit SignalCopyFinish();
}

// Asks once whether the start node is shown; Walk works it out for the levels below.
void CCopyFileThread::CopyFile(CDirNode* node, const QString& destination)
{
    if (!node || destination.isEmpty()) {
        m_status.store(CopyStatusStopped);
        return;
    }
    m_destination = destination;
    Walk(node, CDirModel::IsShown(node));
}

// `shown`: the node is part of the tree the view shows, so children listed for it are
// handed to the GUI thread instead of being appended here.
void CCopyFileThread::Walk(CDirNode* node, bool shown)
{
    if (node->m_checkState == Qt::Unchecked)
        return;
    // A separate list, so the loop is not disturbed when m_children changes, and it can hold
    // children that are not in the tree yet.
    QList<CDirNode*> children = node->m_children;
    bool handOver = false;
    if (children.isEmpty()) {
        children = node->ListChildren();
        if (shown)
            handOver = true;
        else
            for (CDirNode* child : children)
                node->AppendChild(child);
    }
    // Children waiting to be handed over are not in the view's tree yet, so this thread may append
    // what it lists below them itself.
    const bool childrenShown = shown && !handOver;
    const qint64 chunk = CopySpeed();
    const QString relative = node->TargetRelativePath();
    // With "/mnt/usb/Rescue" and a relative path "Docs/Work" the files go to
    // "/mnt/usb/Rescue/Docs/Work"; an empty relative path means the destination itself.
    QString folder = relative.isEmpty() ? m_destination : m_destination + QLatin1Char('/') + relative;
    for (CDirNode* child : children) {
        // After a stop each level of the recursion ends at its next child, so the walk unwinds
        // without starting another file.
        if (m_status.load() == CopyStatusStopped) {
            m_report.stopped = true;
            break;
        }
        if (child->m_checkState == Qt::Unchecked)
            continue;
        if (child->m_isDir) {
            // A ticked folder is made even if nothing in it gets copied. If it cannot be made, its
            // whole subtree is skipped and the loop goes on with the next child, unless the
            // failure set the stop.
            if (MakeTargetFolder(child->TargetRelativePath(), child))
                Walk(child, childrenShown);
        } else if (relative.isEmpty() || MakeTargetFolder(relative, node)) {
            WriteFile(child, folder, chunk);
        }
    }
    // Comes after the last use of the children, and after a break too: from here on they are the
    // GUI thread's, and without it the nodes listed above would never reach the tree.
    if (handOver)
        CDirModel::HandOverChildren(node, children);
}

// Remembers the last folder made, so a run of files in one folder does not repeat the mkdir calls
// for each. Only a full success is remembered.
bool CCopyFileThread::MakeTargetFolder(const QString& relative, CDirNode* source)
{
    const QString target = m_destination + QLatin1Char('/') + relative;
    if (target == m_madeFolder)
        return true;
    if (!MakeFolderChain(m_destination, relative, source))
        return false;
    m_madeFolder = target;
    return true;
}

// Makes the folders of `relative` below `base` one component at a time, so that nothing
// on the destination (a link, a file) can take them elsewhere; made for the copier's
// user alone. A failure is reported for `source` (the destination itself when null).
bool CCopyFileThread::MakeFolderChain(const QString& base, const QString& relative, CDirNode* source)
{
    QString path = base;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QByteArray native = Native(path);
        // Tried without looking first; EEXIST then decides whether what is there can be used.
        if (mkdir(native.constData(), 0700) == 0) {
            if (source)
                ++m_report.folders;   // the destination's own folder is not a copied one
            continue;
        }
        // Saved at once, because the lstat below may overwrite errno.
        int error = errno;
        struct stat st;
        if (error == EEXIST && lstat(native.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            // A file or a link holds the name. Even a link to a folder ends here, as lstat sees
            // the link itself.
            error = ENOTDIR;
        }
        // Without the destination's own folder nothing can be copied, so this stops the copy
        // whatever the error.
        if (!source) {
            StopWith(IsFull(error) ? CopyProblemDestinationFull : CopyProblemFolder, m_destination, error);
            return false;
        }
        // A full or vanished destination ends the copy; another error, such as a file in the way,
        // costs only this folder.
        const QString sourcePath = source->m_fileInfo.absoluteFilePath();
        if (IsFull(error))
            StopWith(CopyProblemDestinationFull, sourcePath, error);
        else if (!Exists(m_destination))
            StopWith(CopyProblemDestinationGone, sourcePath, error);
        else
            Problem(sourcePath, CopyProblemFolder, error);
        return false;
    }
    return true;
}

void CCopyFileThread::WriteFile(CDirNode* node, QString& folder, qint64 chunk)
{
    if (!node)
        return;
    // Links go first: DealCopyFile opens with O_NOFOLLOW and would report a link as a file it
    // cannot open.
    if (node->IsLink()) {
        CopyLink(node, folder);
        return;
    }
    // DealCopyFile creates the target exclusively and turns to DealExistingFile when the
    // name is taken.
    QString target = folder + QLatin1Char('/') + node->m_fileInfo.fileName();
    DealCopyFile(target, folder, node->m_fileInfo, chunk);
}

// Changes `target` to the first free numbered name and leaves it alone when it is free.
// "photo.jpg" becomes "photo_1.jpg", then "photo_2.jpg"; "README" becomes "README_1". Names are
// built from the source's name, so a repeated call never yields "_1_1". The name is free only at
// this moment, so the caller must still create it exclusively and retry.
void CCopyFileThread::DealExistingFile(QString& target, const QString& folder, const QFileInfo& source)
{
    // Taken is anything at that name, even what cannot be read or a dangling link.
    if (!Exists(target))
        return;
    const QString suffix = source.suffix();
    for (qint64 n = 1;; ++n) {
        const QString candidate = suffix.isEmpty()
            ? folder + QLatin1Char('/') + source.fileName() + QStringLiteral("_%1").arg(n)
            : folder + QLatin1Char('/') + source.completeBaseName() + QStringLiteral("_%1").arg(n) + QLatin1Char('.') + suffix;
        if (!Exists(candidate)) {
            target = candidate;
            return;
        }
    }
}

// Opens the source, creates the target under a free name, copies up to the size seen at opening,
// then sets mode and times. Each file counts only after its close succeeded. `target` holds the
// name used in the end.
void CCopyFileThread::DealCopyFile(QString& target, const QString& folder, const QFileInfo& source, qint64 chunk)
{
    const QString sourcePath = source.absoluteFilePath();
    const QByteArray sourceNative = Native(sourcePath);
    // A device, pipe or socket is never opened: opening some of them has effects (or
    // blocks), and reading them is no copy of a file.
    if (source.exists() && !source.isFile() && !source.isDir()) {
        Problem(sourcePath, CopyProblemSpecial, 0);
        return;
    }
    struct stat st;
    // O_NOFOLLOW refuses a link that took the file's place, O_NONBLOCK keeps a pipe from blocking
    // the open, and fstat then judges what was really opened.
    const int in = open(sourceNative.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        g_FennickLog.LogExt(QStringLiteral("open file failed"));
        // Once the open has succeeded, errno may be left from an earlier call, so 0 is reported.
        Problem(sourcePath, CopyProblemOpenSource, in < 0 ? error : 0);
        if (in >= 0)
            close(in);
        return;
    }
    posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    QFile file;
    // The QFile now owns `in` and closes it on every return below; `out` is a bare descriptor and
    // must be closed by hand.
    file.open(in, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);

    // Created new, never opened over something that is there (another writer may have
    // taken the name since it was chosen: then the next free one).
    int out = -1;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        out = open(Native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out >= 0 || errno != EEXIST)
            break;
        DealExistingFile(target, folder, source);
    }
    if (out < 0) {
        const int error = errno;
        if (IsFull(error))
            StopWith(CopyProblemDestinationFull, sourcePath, error);
        else if (!Exists(m_destination))
            StopWith(CopyProblemDestinationGone, sourcePath, error);
        else
            Problem(sourcePath, CopyProblemCreate, error);
        return;
    }

    const QString name = source.fileName();
    // Fixed for the whole copy: a file that grows meanwhile is not followed, and one that shrinks
    // ends the loop early.
    const qint64 size = st.st_size;
    // A 3 MiB file with 8 MiB chunks needs only 3 MiB; the lower bound of 1 covers an empty file.
    const qint64 bufferSize = qMax<qint64>(1, qMin(chunk, size));
    std::unique_ptr<char[]> buffer;   // only when the kernel cannot copy between the two
    bool kernelCopy = true;
    qint64 position = 0;
    bool changed = false;
    // Closes `out`, so return right after calling it. The error arrives as a value, taken before
    // close() or Exists() can change errno.
    auto fail = [&](int problem, int error) {
        close(out);
        if (problem == CopyProblemWrite && IsFull(error))
            StopWith(CopyProblemDestinationFull, sourcePath, error);
        else if (problem == CopyProblemWrite && !Exists(folder))
            StopWith(CopyProblemDestinationGone, sourcePath, error);
        else
            Problem(sourcePath, problem, error);
    };
    while (position < size) {
        // Asked before each chunk, so a pause or stop waits for one chunk at most, not for the
        // file.
        if (m_status.load() == CopyStatusPaused && !WaitWhilePaused()) {
            close(out);
            return;
        }
        if (m_status.load() == CopyStatusStopped) {
            m_report.stopped = true;
            close(out);
            return;
        }
        // A 10 MiB file with 4 MiB chunks goes as 4, 4 and 2. The chunk is at most 8 MiB, so the
        // cast loses nothing.
        const int length = static_cast<int>(qMin(bufferSize, size - position));
        if (kernelCopy) {
            // The kernel copies the chunk without passing it through here; where it
            // cannot (another kind of file system, an error to tell apart), the chunk
            // and the rest of the file go through the buffer.
            loff_t from = position;
            loff_t to = position;
            const ssize_t copied = copy_file_range(in, &from, out, &to, static_cast<size_t>(length), 0);
            if (copied > 0) {
                m_report.bytes += copied;
                AddCopied(copied, name);
                position += copied;
                if (position < size)
                    QThread::usleep(100);
                continue;
            }
            // Only a full destination is certain here. For another error, or 0 bytes, the buffered
            // way runs into the cause itself and reports it as a read or a write problem.
            if (copied < 0 && IsFull(errno)) {
                fail(CopyProblemWrite, errno);
                return;
            }
            kernelCopy = false;
            // copy_file_range with its own offsets does not move the descriptor's position.
            // Without this seek, write() would start at 0 and overwrite what the kernel has
            // already copied.
            if (lseek(out, position, SEEK_SET) != position) {
                fail(CopyProblemWrite, errno);
                return;
            }
        }
        if (!buffer)
            buffer.reset(new char[bufferSize]);
        qint64 got = 0;
        const int code = ReadFile(&file, buffer.get(), length, position, got);
        if (code != 0) {
            g_FennickLog.LogExt(QStringLiteral("ReadFile ret = %1").arg(code));
            fail(CopyProblemRead, errno);
            return;
        }
        if (got == 0) {
            // Shorter than when it was opened: copied as it stands.
            changed = true;
            // The missing bytes count as progress, so the percentage can still reach 100, but not
            // in m_report.bytes, which holds what was really copied.
            AddCopied(size - position, name);
            break;
        }
        // write() may take less than it is given, so the rest is offered again from `done`; an
        // interrupted call is repeated.
        for (qint64 done = 0; done < got;) {
            const ssize_t written = write(out, buffer.get() + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // Nothing written without an error is treated as a full destination.
                fail(CopyProblemWrite, written < 0 ? errno : ENOSPC);
                return;
            }
            done += written;
        }
        m_report.bytes += got;
        AddCopied(got, name);
        position += got;
        if (position < size)
            QThread::usleep(100);
    }
    if (!changed) {
        // Longer than when it was opened: copied as it stood then.
        char probe = 0;
        // Tries one byte beyond the size copied; getting it means the file has grown.
        qint64 more = 0;
        if (ReadFile(&file, &probe, 1, position, more) == 0 && more > 0)
            changed = true;
    }
    // The source's bits for its owner (a program stays runnable), for the copier's user
    // alone: the copies are a user's private files.
    fchmod(out, st.st_mode & 0700);
    // Set after the last write, which would otherwise renew the modification time.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    // Some file systems report a failed write only on close, so the file is not counted before
    // this.
    if (close(out) != 0) {
        const int error = errno;
        if (IsFull(error))
            StopWith(CopyProblemDestinationFull, sourcePath, error);
        else
            Problem(sourcePath, CopyProblemWrite, error);
        return;
    }
    ++m_report.files;
    if (changed) {
        // A changed file counts as copied and as changed, but not as a failure, so the signal is
        // sent directly and not through Problem().
        ++m_report.changed;
        emit SignalCopyProblem(sourcePath, CopyProblemSizeChanged, 0);
    }
}

// Returns 0 on success, -1 when it cannot seek and -2 when it cannot read; 0 with readBytes 0
// means the end of the file. It seeks each time because chunks copied by the kernel did not move
// the file's position.
int CCopyFileThread::ReadFile(QFile* file, char* buffer, int length, qint64 position, qint64& readBytes)
{
    readBytes = 0;
    if (!file || !file->seek(position))
        return -1;
    const qint64 got = file->read(buffer, length);
    if (got < 0)
        return -2;
    readBytes = got;
    return 0;
}

// Makes a new link with the same text and does not touch what it points to; a relative link is
// resolved from its new place.
void CCopyFileThread::CopyLink(CDirNode* node, const QString& folder)
{
    const QString sourcePath = node->m_fileInfo.absoluteFilePath();
    const QByteArray native = Native(sourcePath);
    struct stat st;
    if (lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        Problem(sourcePath, CopyProblemOpenSource, errno);
        return;
    }
    // One byte more than the link's length, so a full buffer reveals a cut text: 20 bytes get room
    // for 21, and a result of 21 means the link has grown and is refused.
    QByteArray text(qBound<qint64>(1, st.st_size + 1, PATH_MAX), '\0');
    const ssize_t length = readlink(native.constData(), text.data(), static_cast<size_t>(text.size()));
    if (length < 0 || length >= text.size()) {
        Problem(sourcePath, CopyProblemRead, length < 0 ? errno : ENAMETOOLONG);
        return;
    }
    text.truncate(static_cast<int>(length));
    QString target = folder + QLatin1Char('/') + node->m_fileInfo.fileName();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Keeps the plain name when it is free. If another writer takes the name before symlink(),
        // the next round looks for a new one.
        DealExistingFile(target, folder, node->m_fileInfo);
        if (symlink(text.constData(), Native(target).constData()) == 0) {
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            // Sets the times of the link itself; without the flag they would go to the file it
            // points to.
            utimensat(AT_FDCWD, Native(target).constData(), times, AT_SYMLINK_NOFOLLOW);
            ++m_report.links;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    if (IsFull(error))
        StopWith(CopyProblemDestinationFull, sourcePath, error);
    else
        Problem(sourcePath, CopyProblemLink, error);
}

// Takes in the bytes of one chunk: 250 of 1000 give 25 percent. The result is cut off at 100, as
// files may differ from the total worked out beforehand, and a total of 0 shows 100. The remaining
// time follows about once a second.
void CCopyFileThread::AddCopied(qint64 bytes, const QString& name)
{
    m_copiedSize += bytes;
    int percent = 100;
    if (m_totalSize > 0)
        percent = static_cast<int>(qMin(100.0, static_cast<double>(m_copiedSize) * 100.0 / static_cast<double>(m_totalSize)));
    emit SignalCopyCopyInfo(name, percent);
    if (Now() - m_lastReportTime >= 1000)
        CalculateRemainTime();
}

// Assumes the average speed so far, pauses left out: 100 MiB of 400 in 10 s leaves 300 * 10000 /
// 100 = 30000 ms, sent as 30 seconds. With nothing copied yet, or the total reached, it sends 0.
void CCopyFileThread::CalculateRemainTime()
{
    const qint64 now = Now();
    m_lastReportTime = now;
    m_elapsedTime = qMax<qint64>(0, now - m_startTime - m_pausedTime);
    qint64 remaining = 0;
    if (m_copiedSize > 0 && m_copiedSize < m_totalSize) {
        // Bytes left times milliseconds spent passes 64 bits for terabytes over hours.
        const __int128 product = static_cast<__int128>(m_totalSize - m_copiedSize) * m_elapsedTime;
        const __int128 quotient = product / m_copiedSize;
        remaining = quotient > LLONG_MAX ? LLONG_MAX : static_cast<qint64>(quotient);
    }
    emit SignalRemainTime(remaining / 1000);
}

// Looks at the status every millisecond and adds the pause to m_pausedTime, so it does not slow
// the estimate. False means the pause ended in a stop and the caller must give up the file.
bool CCopyFileThread::WaitWhilePaused()
{
    const qint64 pauseStart = Now();
    while (m_status.load() == CopyStatusPaused)
        QThread::usleep(1000);
    m_pausedTime += Now() - pauseStart;
    if (m_status.load() == CopyStatusStopped) {
        m_report.stopped = true;
        return false;
    }
    return true;
}

// Counts, logs and signals one failure; the copy goes on unless StopWith was the caller.
void CCopyFileThread::Problem(const QString& path, int problem, int error)
{
    ++m_report.failures;
    g_FennickLog.LogExt(QStringLiteral("copy failed: %1: %2 (%3)").arg(path, CopyProblemText(problem)).arg(error));
    emit SignalCopyProblem(path, problem, error);
}

// For failures the next file would meet again. The status is set before the signal goes out, and
// the failure is counted through Problem() as well.
void CCopyFileThread::StopWith(int problem, const QString& path, int error)
{
    if (problem == CopyProblemDestinationFull)
        m_report.destinationFull = true;
    if (problem == CopyProblemDestinationGone)
        m_report.destinationGone = true;
    m_report.stopped = true;
    m_status.store(CopyStatusStopped);
    Problem(path, problem, error);
}
