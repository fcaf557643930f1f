/*
 * Downloads one file as several byte ranges at once, all written into a single file of full size,
 * and resumes from a saved state. StartFileDownload splits the size, makes one CQtDownloadTask per
 * range and starts a progress timer and a stall timer. Each task requests its range, checks the
 * reply and writes at its own offset; its signals lead to slotSubPartFinished or
 * slotDownloadTaskDoError. An open m_file doubles as the sign that the download is running, and
 * both slots ignore signals once it is closed. StopDownload saves the byte counts that the next
 * start reads.
 */
#include "CQtDownload.h"

#include "DebugCategories.h"
#include "CLogFennick.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

namespace {

// More ranges than this in a saved state cannot come from this program.
constexpr int kMostTasks = 256;

} // namespace

// --- One range ---

CQtDownloadTask::CQtDownloadTask(int index, QObject* parent) : QObject(parent), m_index(index) {}

CQtDownloadTask::~CQtDownloadTask() { DropRequest(); }

// `start` and `end` are both inclusive and `done` counts bytes already on disk from `start` on.
// The file stays the caller's and has to outlive the task's work.
int CQtDownloadTask::StartDownload(const QUrl& url, QFile* file, long long start, long long end, long long done)
{
    if (!file)
        return -1002;
    m_url = url;
    m_file = file;
    m_start = start;
    m_end = end;
    m_done = done;
    m_lastDone = done;
    m_finished = false;
    m_stallCount = 0;
    // Nothing is left to fetch, and the signal is emitted inside this call, so the receiver must
    // be connected beforehand. It also covers an empty range, where `end` is `start` - 1 and
    // `done` is 0.
    if (end + 1 - start == done) {
        m_finished = true;
        emit signalDownloadFinished(m_index);
        return 0;
    }
    return Request("StartDownload");
}

// Drops the stalled request and asks for the rest only; bytes already counted in m_done are kept.
int CQtDownloadTask::RefreshDownlaod()
{
    DropRequest();
    return Request("RefreshDownlaod");
}

// Aborting makes the reply emit finished, so slotTaskFinished still runs and drops the request;
// the range stays unfinished and can be resumed.
void CQtDownloadTask::StopWork()
{
    if (m_reply)
        m_reply->abort();
}

int CQtDownloadTask::Request(const char* what)
{
    QNetworkRequest request(m_url);
    // Continues behind the bytes already held: start 333, end 665 and 100 bytes done ask for
    // 433-665.
    request.setRawHeader("Range", QStringLiteral("Bytes=%1-%2").arg(m_start + m_done).arg(m_end).toLatin1());
    // Each range keeps to its own connection; a redirect would leave the checked address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_manager = new QNetworkAccessManager(this);
    m_reply = m_manager->get(request);
    m_replyChecked = false;
    m_refused = false;
    // An error known at once is reported by text and return value, before the slots are connected,
    // so the caller and not an error signal ends the download.
    if (m_reply->error() != QNetworkReply::NoError) {
        const QString text = m_reply->errorString();
        emit signalDownloadErrorInfo(text);
        qCDebug(bootMediaDebug) << what << "ErrorStr" << text;
        return -1003;
    }
    connect(m_reply, &QNetworkReply::readyRead, this, &CQtDownloadTask::slotHttpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CQtDownloadTask::slotTaskFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &CQtDownloadTask::slotDownloadError);
    return 0;
}

void CQtDownloadTask::DropRequest()
{
    if (m_reply) {
        // Disconnected before the abort, which would otherwise call slotTaskFinished again.
        // Deletion is deferred because this can run inside a signal of the same reply.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
    if (m_manager)
        m_manager->deleteLater();
    m_manager = nullptr;
}

bool CQtDownloadTask::CheckRangeReply()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A plain 200 would carry the file from byte 0, and writing that at this range's offset would
    // corrupt the file.
    if (status != 206) {
        Refuse(QStringLiteral("range %1: the server answered %2 instead of a partial reply").arg(m_index).arg(status));
        return false;
    }
    static const QRegularExpression pattern(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(m_reply->rawHeader("Content-Range")).trimmed());
    bool firstOk = false, lastOk = false;
    const qint64 first = match.hasMatch() ? match.captured(1).toLongLong(&firstOk) : -1;
    const qint64 last = match.hasMatch() ? match.captured(2).toLongLong(&lastOk) : -1;
    // The reply must begin exactly at the next missing byte, but may end early: for 433-665 a
    // reply of 433-500 is accepted, one of 400-665 is not. What a short reply leaves open is
    // requested again by the stall timer.
    if (!firstOk || !lastOk || first != m_start + m_done || last < first || last > m_end) {
        Refuse(QStringLiteral("range %1: the reply's range \"%2\" is not the one asked for")
                   .arg(m_index)
                   .arg(QString::fromLatin1(m_reply->rawHeader("Content-Range"))));
        return false;
    }
    return true;
}

void CQtDownloadTask::Refuse(const QString& why)
{
    // Set before the signal, which makes the owner abort this request: later data and errors of
    // the refused reply are then ignored. The reply may be gone when this returns, so callers must
    // leave without touching it.
    m_refused = true;
    g_FennickLog.LogExt(why);
    emit signalDownloadError(QNetworkReply::ProtocolInvalidOperationError, why);
}

void CQtDownloadTask::slotHttpReadyRead()
{
    if (!m_file || !m_reply || m_refused || m_reply->bytesAvailable() <= 0)
        return;
    // The headers are checked once per request, before the first byte is written.
    if (!m_replyChecked) {
        if (!CheckRangeReply())
            return;
        m_replyChecked = true;
    }
    const QByteArray bytes = m_reply->readAll();
    // Never past the range's last byte, whatever the reply brings.
    const qint64 room = m_end + 1 - (m_start + m_done);
    // With 300 of the 333 bytes of 333-665 done, room is 33, so a block of 8192 bytes is cut to 33
    // and the neighbouring range stays intact.
    const qint64 count = qMin<qint64>(bytes.size(), qMax<qint64>(room, 0));
    if (count <= 0)
        return;
    // All ranges share one file object and so one file position, hence the seek before each write.
    // m_done grows only after a full write, so it does not count bytes that failed.
    if (!m_file->isOpen() || !m_file->seek(m_start + m_done) || m_file->write(bytes.constData(), count) != count) {
        Refuse(QStringLiteral("range %1: writing to the file failed: %2").arg(m_index).arg(m_file->errorString()));
        return;
    }
    m_done += count;
    m_stallCount = 0;
}

void CQtDownloadTask::slotTaskFinished()
{
    DropRequest();
    // A reply can end before its range is full, so only the byte count decides. The flag has to be
    // set before the signal, because slotSubPartFinished reads it.
    if (m_end + 1 - m_start == m_done)
        m_finished = true;
    emit signalDownloadFinished(m_index);
}

void CQtDownloadTask::slotDownloadError(QNetworkReply::NetworkError code)
{
    // Cancelling is the result of our own abort, and a refused reply has already been reported.
    if (code == QNetworkReply::OperationCanceledError || m_refused)
        return;
    const QString text = m_reply ? m_reply->errorString() : QString();
    qCDebug(bootMediaDebug) << "nIndex " << m_index << " Download_Error code " << code << " Download_Error " << text;
    emit signalDownloadError(code, text);
}

// --- The whole file ---

CQtDownload::CQtDownload(QObject* parent) : QObject(parent)
{
    connect(&m_progressTimer, &QTimer::timeout, this, &CQtDownload::slotComputeDownloadProgress);
    connect(&m_stallTimer, &QTimer::timeout, this, &CQtDownload::slotHttpTimeOut);
}

// Saves no state; for a later resume StopDownload has to be called first.
CQtDownload::~CQtDownload()
{
    slotDownloadTaskStop();
    m_progressTimer.stop();
    m_stallTimer.stop();
    m_file.close();
    DeleteTasks();
}

// The state file lies beside the folder, not in it: "/a/b/" gives "/a/b.DownLoadInfo.ini".
// Cleaning the path removes the trailing slash, without which the file name would be empty.
QString CQtDownload::StatePath(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    return info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".DownLoadInfo.ini");
}

QString CQtDownload::FileNameOf(const QUrl& url)
{
    // Decoding comes before the split, so an encoded slash or an encoded ".." is judged as what it
    // stands for. A path ending in a slash gives an empty name, which callers treat as unusable.
    const QString path = url.path(QUrl::FullyDecoded);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A name with a separator or a dot name would leave the folder.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return QString();
    return name;
}

// Blocks in a local event loop until the reply ends or `limitMs` has passed. It returns 0 when the
// size is unknown, also for a redirect, which is not followed and gives no error text.
quint64 CQtDownload::GetFileSize(const QUrl& url, int limitMs)
{
    QNetworkAccessManager manager;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = url.toString().startsWith(QLatin1String("ftp")) ? manager.get(request) : manager.head(request);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::DirectConnection);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(limitMs);
    if (!reply->isFinished())
        loop.exec();
    quint64 size = 0;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means that the reply has no HTTP status, as with ftp.
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && (status == 200 || status == 0))
        size = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong();
    QString error;
    if (reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    else if (!reply->isFinished())
        error = QStringLiteral("the size query of %1 timed out").arg(url.toString());
    if (!error.isEmpty()) {
        // From a probe thread the text travels only by the (queued) signal; the stored
        // text belongs to the thread of this object.
        if (QThread::currentThread() == thread())
            m_error = error;
        emit signalDownloadErrorStr(error);
    }
    reply->disconnect();
    reply->abort();
    delete reply;
    return size;
}

// Returns 0 once started or already complete, otherwise a negative code. Completion may be
// signalled before this returns. The ranges come from `tasks` unless a usable saved state brings
// its own number.
int CQtDownload::StartFileDownload(const QString& url, unsigned long long size, const QString& folder, int tasks, int stallMs)
{
    m_taskCount = tasks;
    if (tasks < 1)
        return -1000;
    m_finishedCount = 0;
    m_url = QUrl(url);
    m_totalSize = size;
    if (size == 0)
        return -1001;
    const QString name = FileNameOf(m_url);
    if (name.isEmpty())
        return -1004;
    m_folder = folder;
    m_filePath = folder + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder))
        return -1005;

    // Old tasks hold a pointer to m_file, so they go before the file is closed and opened under
    // another name.
    DeleteTasks();
    m_file.close();
    QSettings settings(StatePath(folder), QSettings::IniFormat);
    const QString group = name + QLatin1Char('/');
    bool resume = false;
    QList<qint64> done;
    if (!QFileInfo::exists(m_filePath)) {
        qCDebug(bootMediaDebug) << "local file is not exist. file name:" << name;
    } else if (settings.status() != QSettings::NoError) {
        qCDebug(bootMediaDebug) << "The saved download state is unreadable; starting over. file name:" << name;
    } else {
        const quint64 total = settings.value(group + "FileTotalBytes").toULongLong();
        const quint64 have = settings.value(group + "FileHasDownloadBytes").toULongLong();
        // The saved counts alone do not prove a complete file; the size asked for and the size on
        // disk have to agree as well. No task is made in this case.
        if (total == have && total != 0 && total == size && QFileInfo(m_filePath).size() == qint64(size)) {
            qCDebug(bootMediaDebug) << "Download Has Over !";
            emit signalDownloadFinished();
            return 0;
        }
        const int saved = settings.value(group + "DownloadTaskNum").toInt();
        // The state is ours, but a damaged file must not steer writes: each range's count
        // has to fit its range, and the file on disk has to be the saved size.
        bool usable = saved >= 1 && saved <= kMostTasks && total == size &&
                      QFileInfo(m_filePath).size() == qint64(size);
        if (usable) {
            const quint64 per = size / quint64(saved);
            for (int i = 0; i < saved && usable; ++i) {
                // Has to follow the same split as the loop that makes the tasks, or a saved count
                // would be measured against the wrong range.
                const quint64 length = (i == saved - 1) ? size - quint64(i) * per : per;
                bool ok = false;
                const qint64 value = settings.value(group + QStringLiteral("Task_%1").arg(i)).toLongLong(&ok);
                usable = ok && value >= 0 && quint64(value) <= length;
                done.append(value);
            }
        }
        if (usable) {
            resume = true;
            // The saved counts fit only the split they were made with, so the saved number of
            // ranges overrides the one passed in.
            m_taskCount = saved;
        } else {
            qCDebug(bootMediaDebug) << "The judgment condition isn't satisfied. file name:" << name;
        }
    }
    if (!resume) {
        settings.remove(name);
        settings.sync();
        done = QList<qint64>();
        for (int i = 0; i < m_taskCount; ++i)
            done.append(0);
    }

    m_file.setFileName(m_filePath);
    // ReadWrite keeps the bytes of the earlier run, while WriteOnly alone empties the file.
    if (!m_file.open(resume ? QIODevice::ReadWrite : QIODevice::WriteOnly))
        return -1005;
    // Giving the file its full size now lets each range write at its offset, and the next start
    // relies on that size when it judges a resume.
    if (!resume && !m_file.resize(qint64(size))) {
        m_file.close();
        return -1005;
    }

    const quint64 per = size / quint64(m_taskCount);
    for (int i = 0; i < m_taskCount; ++i) {
        const qint64 start = qint64(quint64(i) * per);
        // The last range takes the remainder: 1000 bytes in 3 ranges give 0-332, 333-665 and
        // 666-999. With 2 bytes in 3 ranges the first two are empty and finish at once.
        const qint64 end = (i == m_taskCount - 1) ? qint64(size - 1) : qint64(quint64(i + 1) * per) - 1;
        auto* task = new CQtDownloadTask(i + 1, this);
        // Appended and connected before it starts, since a complete range signals from within
        // StartDownload and slotSubPartFinished looks it up in this list.
        m_tasks.append(task);
        connect(task, &CQtDownloadTask::signalDownloadFinished, this, &CQtDownload::slotSubPartFinished);
        connect(task, &CQtDownloadTask::signalDownloadErrorInfo, this, &CQtDownload::slotSetErrorInfo);
        connect(task, &CQtDownloadTask::signalDownloadError, this, &CQtDownload::slotDownloadTaskDoError);
        g_FennickLog.LogExt(QStringLiteral("start Download : m_index:%1, start:%2, end:%3").arg(i).arg(start).arg(end));
        const int result = task->StartDownload(m_url, &m_file, start, end, done.value(i));
        // One range that cannot start ends the whole attempt. The caller learns it from the return
        // value; signalDownloadFailed is not emitted here.
        if (result != 0) {
            qCDebug(bootMediaDebug) << "Download Task DoTask Error";
            DeleteTasks();
            m_file.close();
            return result;
        }
        if (!m_file.isOpen())
            return 0; // the ranges were all complete and the download has ended
    }
    if (!resume)
        g_FennickLog.LogExt(QStringLiteral("start Download : url:%1").arg(m_url.toString()));
    if (m_file.isOpen()) {
        m_progressTimer.start(500);
        m_stallTimer.start(stallMs);
    }
    return 0;
}

void CQtDownload::StopDownload()
{
    slotDownloadTaskStop();
    // Without tasks the sum would be saved as 0 and overwrite the record of a complete download.
    if (!m_tasks.isEmpty())
        slotSaveInfoToRegedit();
    m_file.close();
    m_progressTimer.stop();
    m_stallTimer.stop();
}

// After this no tasks are left, so a following StopDownload saves nothing.
void CQtDownload::Release()
{
    slotDownloadTaskStop();
    DeleteTasks();
}

void CQtDownload::DeleteTasks()
{
    for (CQtDownloadTask* task : qAsConst(m_tasks))
        delete task;
    m_tasks.clear();
}

void CQtDownload::slotSubPartFinished(int nIndex)
{
    // Range numbers start at 1, list positions at 0; an unknown number yields null.
    CQtDownloadTask* task = m_tasks.value(nIndex - 1);
    if (!task || !m_file.isOpen())
        return;
    // A reply that was aborted or ended early also arrives here, but does not count as a finished
    // range.
    if (task->IsFinished())
        ++m_finishedCount;
    g_FennickLog.LogExt(QStringLiteral("slotSubPartFinished: m_index:%1, havedoneNumber:%2, haveDoneBytes:%3")
                            .arg(nIndex - 1)
                            .arg(m_finishedCount)
                            .arg(task->GetHaveDoneBytes()));
    if (m_finishedCount == m_taskCount) {
        qCDebug(bootMediaDebug) << "Download Over !";
        g_FennickLog.LogExt(QStringLiteral("End Download!"));
        // The last bytes may still be buffered, so success is announced and the complete state
        // saved only if they could be written out.
        const bool flushed = m_file.flush();
        m_file.close();
        m_stallTimer.stop();
        m_progressTimer.stop();
        if (!flushed) {
            slotSetErrorInfo(QStringLiteral("the downloaded file could not be written out"));
            emit signalDownloadFailed();
            return;
        }
        slotSaveInfoToRegedit();
        emit signalDownloadFinished();
    }
}

void CQtDownload::slotComputeDownloadProgress()
{
    // While ranges are still being added, or after Release, the list is shorter than m_taskCount
    // and indexing it would run past its end.
    if (m_totalSize == 0 || m_tasks.size() < m_taskCount)
        return;
    quint64 sum = 0;
    for (int i = 0; i < m_taskCount; ++i)
        sum += quint64(m_tasks.at(i)->GetHaveDoneBytes());
    // Rounds down: 999 of 1000 bytes give 99, so 100 appears only when every byte is there.
    const quint64 percent = sum * 100 / m_totalSize;
    emit signalDownloadProgress(int(percent));
}

void CQtDownload::slotHttpTimeOut()
{
    if (!m_stallTimer.isActive() || m_tasks.isEmpty())
        return;
    for (int i = 0; i < m_tasks.size(); ++i) {
        CQtDownloadTask* task = m_tasks.at(i);
        if (task->IsFinished())
            continue;
        // A range that gained bytes since the last tick only has its mark moved; a silent one is
        // requested again. With a tick of 10000 ms, a range silent from the start is retried four
        // times and ends the download at the fifth tick, after about 50 seconds. Arriving bytes
        // reset the count.
        if (task->IsHaveSameBytes()) {
            task->SetTimeOutCountAdd();
            if (task->GetTimeOutCount() >= 5) {
                slotSetErrorInfo(QStringLiteral("range %1 stalled five times").arg(i));
                Fail();
                return;
            }
            qCDebug(bootMediaDebug) << "Task" << i << "Time Out";
            if (task->RefreshDownlaod() != 0) {
                Fail();
                return;
            }
            g_FennickLog.LogExt(QStringLiteral("task[%1] is Download timeout, try again!").arg(i));
        } else {
            task->SetLastHaveDoneBytes(task->GetHaveDoneBytes());
        }
    }
}

// Ends the whole download when one range fails. Closing the file makes further task errors fall
// through, so they raise no second failure signal. The tasks stay in the list, so a later
// StopDownload can still save their counts.
void CQtDownload::Fail()
{
    slotDownloadTaskStop();
    m_file.close();
    m_stallTimer.stop();
    m_progressTimer.stop();
    emit signalDownloadFailed();
}

// Writes what StartFileDownload reads back: the total, each range's count, their sum and the
// number of ranges. A sum equal to the total marks a complete file, as with 333 + 333 + 334 =
// 1000.
void CQtDownload::slotSaveInfoToRegedit()
{
    const QString name = FileNameOf(m_url);
    if (name.isEmpty() || m_folder.isEmpty())
        return;
    if (m_totalSize == 0)
        m_totalSize = GetFileSize(m_url, 2000);
    QSettings settings(StatePath(m_folder), QSettings::IniFormat);
    const QString group = name + QLatin1Char('/');
    settings.setValue(group + "FileTotalBytes", m_totalSize);
    qint64 sum = 0;
    for (int i = 0; i < m_tasks.size(); ++i) {
        settings.setValue(group + QStringLiteral("Task_%1").arg(i), m_tasks.at(i)->GetHaveDoneBytes());
        sum += m_tasks.at(i)->GetHaveDoneBytes();
    }
    settings.setValue(group + "FileHasDownloadBytes", quint64(sum));
    settings.setValue(group + "DownloadTaskNum", m_taskCount);
    settings.sync();
}

void CQtDownload::slotDownloadTaskStop()
{
    for (CQtDownloadTask* task : qAsConst(m_tasks)) {
        if (!task->IsFinished())
            task->StopWork();
    }
}

void CQtDownload::slotSetErrorInfo(QString text)
{
    emit signalDownloadErrorStr(text);
    m_error = text;
}

// A network error or a refused reply in one range ends all of them; only silence is retried, by
// slotHttpTimeOut.
void CQtDownload::slotDownloadTaskDoError(int nErrorCode, QString strErrorStr)
{
    Q_UNUSED(nErrorCode)
    if (!m_file.isOpen())
        return; // the download has already ended
    emit signalDownloadErrorStr(strErrorStr);
    m_error = strErrorStr;
    Fail();
}
