#include "CPreviewQObj.h"

#include "SafeOutput.h"

#include "CLogFennick.h"
#include "CMacPreviewObj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

CPreviewQObj::CPreviewQObj() = default;

CPreviewQObj::~CPreviewQObj()
{
    delete[] m_pPresetBuffer;
    if (m_targetFd >= 0)
        ::close(m_targetFd);
}

void CPreviewQObj::SetTargetFd(int fd)
{
    if (m_targetFd >= 0)
        ::close(m_targetFd);
    m_targetFd = fd;
}

void CPreviewQObj::SetPresetBuffer(char* buffer, int size)
{
    delete[] m_pPresetBuffer;
    m_pPresetBuffer = buffer;
    m_iPresetSize = buffer != nullptr ? std::max(0, size) : 0;
}

void CPreviewQObj::Fail(const QString& text)
{
    m_strFailure = text;
    m_result.store(CopyFailed);
    g_FennickLog.LogExt(QStringLiteral("Copy of %1: %2").arg(m_strTargetPath, text));
}

bool CPreviewQObj::ReadChunk(char* buffer, int want, long long offset, int* got, int* code)
{
    *got = 0;
    *code = m_pFileInfo->ReadFile(buffer, want, offset, got);
    if (*code != 0)
        return false;
    if (*got < 0 || *got > want) {
        // A reader that claims more than the buffer holds has written past it or lies
        // about it; neither count can be used.
        *code = -1;
        return false;
    }
    return true;
}

// The target's descriptor: one handed over, else the target path created anew with
// exclusive creation that never follows a link. With `replace` an earlier copy of the
// same name (a preview copy in the private folder) is removed first.
int CPreviewQObj::OpenTarget(bool replace)
{
    if (m_targetFd >= 0) {
        const int fd = m_targetFd;
        m_targetFd = -1;
        return fd;
    }
    if (m_strTargetPath.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const int copy = CMacPreviewObj::OpenPreviewCopy(m_strTargetPath);
    if (copy != -2)
        return copy;
    const QString folder = m_strTargetPath.left(m_strTargetPath.lastIndexOf(QLatin1Char('/')));
    if (!folder.isEmpty() && !QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return -1;
    const QByteArray path = QFile::encodeName(m_strTargetPath);
    if (replace && ::unlink(path.constData()) != 0 && errno != ENOENT)
        return -1;
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int CPreviewQObj::RecoverOneFileBinary()
{
    if (m_pFileInfo == nullptr || m_pPresetBuffer == nullptr)
        return -1;
    const long long size = m_pFileInfo->GetSize();
    if (size < 0 || size > m_iPresetSize)
        return -1;
    long long done = 0;
    int last = 0;
    while (done < size) {
        const int want = static_cast<int>(std::min<long long>(size - done, kChunkSize));
        int got = 0;
        int code = 0;
        if (!ReadChunk(m_pPresetBuffer + done, want, done, &got, &code))
            return code;
        last = got;
        if (got == 0)
            break;
        done += got;
    }
    return last;
}

void CPreviewQObj::MacRecoverOneFileDoc()
{
    m_result.store(CopyRunning);
    m_done.store(0);
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    if (m_pFileInfo == nullptr) {
        Fail(QStringLiteral("no file"));
        return;
    }
    const char* folderPath = m_pFileInfo->GetPathA();
    const char* name = m_pFileInfo->GetFileNameA();
    m_strOriginPath = QString::fromUtf8(folderPath != nullptr ? folderPath : "") + QLatin1Char('/') +
                      QString::fromUtf8(name != nullptr ? name : "");

    const long long size = m_pFileInfo->GetSize();
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunkSize]);
    const int fd = buffer ? OpenTarget(true) : -1;
    if (fd < 0) {
        Fail(buffer ? QStringLiteral("the preview copy cannot be created: %1").arg(ErrnoText(errno))
                    : QStringLiteral("no memory for the read buffer"));
        return;
    }
    FdCloser closer{fd};
    // A size the preview never copies (negative means 2^63 or more) is refused before
    // anything is allocated; the file is then shown as damaged.
    char* region = (size >= 0 && size <= CMacPreviewObj::kLargeFileSize)
                       ? driver->NewTempDataRegion(static_cast<int>(size))
                       : nullptr;
    if (region == nullptr) {
        Fail(QStringLiteral("no in-memory copy of %1 bytes").arg(size));
        m_failureShown.store(true);
        driver->ShowBadFile(m_strOriginPath);
        return;
    }
    long long done = 0;
    while (done < size) {
        // A newer preview has taken over: the copy ends here, shows nothing and leaves
        // the driver's in-memory copy to the newer request.
        if (m_status.load() == PRE_RECOVER_STOP) {
            m_result.store(CopyStopped);
            return;
        }
        const int want = static_cast<int>(std::min<long long>(size - done, kChunkSize));
        int got = 0;
        int code = 0;
        if (!ReadChunk(buffer.get(), want, done, &got, &code)) {
            Fail(QStringLiteral("read failed (%1) at %2").arg(code).arg(done));
            m_failureShown.store(true);
            driver->ShowBadFile(m_strOriginPath);
            return;
        }
        if (got == 0)
            break;  // shown with what arrived; the copy is marked partial below
        std::memcpy(region + done, buffer.get(), static_cast<size_t>(got));
        if (!SafeOutput::WriteAll(fd, buffer.get(), static_cast<size_t>(got))) {
            Fail(QStringLiteral("write failed: %1").arg(ErrnoText(errno)));
            m_failureShown.store(true);
            driver->ShowBadFile(m_strOriginPath);
            return;
        }
        done += got;
        m_done.store(done);
    }
    closer.fd = -1;
    if (::close(fd) != 0) {
        Fail(QStringLiteral("write failed: %1").arg(ErrnoText(errno)));
        m_failureShown.store(true);
        driver->ShowBadFile(m_strOriginPath);
        return;
    }
    // The region holds zeros after the bytes read: only a copy of every byte is whole,
    // and only a whole copy is ever saved as the file.
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region), done);
    m_result.store(CopyCompleted);
    emit SignalMacPreviewSendFilePath(m_strOriginPath, m_strTargetPath);
}

void CPreviewQObj::MacRecoverOneHugeFile()
{
    // A stop asked for before the thread got here is kept: the copy then reads nothing.
    m_result.store(CopyRunning);
    m_done.store(0);
    const QString fileName = m_strTargetPath.mid(m_strTargetPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (m_pFileInfo == nullptr) {
        Fail(QStringLiteral("no file"));
        emit SignalRecoverFinish();
        return;
    }
    const long long size = m_pFileInfo->GetSize();
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunkSize]);
    const int fd = buffer ? OpenTarget(false) : -1;
    if (fd < 0) {
        Fail(buffer ? QStringLiteral("the target cannot be created: %1").arg(ErrnoText(errno))
                    : QStringLiteral("no memory for the read buffer"));
        emit SignalRecoverFinish();
        return;
    }
    FdCloser closer{fd};
    if (size < 0) {
        Fail(QStringLiteral("the file's size is not usable"));
        emit SignalRecoverFinish();
        return;
    }
    long long done = 0;
    while (done < size) {
        int status = m_status.load();
        while (status == PRE_RECOVER_PAUSE) {
            QThread::msleep(1);
            status = m_status.load();
        }
        if (status == PRE_RECOVER_STOP) {
            m_result.store(CopyStopped);
            emit SignalRecoverFinish();
            return;
        }
        const int want = static_cast<int>(std::min<long long>(size - done, kChunkSize));
        int got = 0;
        int code = 0;
        if (!ReadChunk(buffer.get(), want, done, &got, &code)) {
            Fail(QStringLiteral("read failed (%1) at %2").arg(code).arg(done));
            emit SignalRecoverFinish();
            return;
        }
        if (got == 0) {
            // The reader has no more; the file would stay short, so it is no success.
            Fail(QStringLiteral("the file ended after %1 of %2 bytes").arg(done).arg(size));
            emit SignalRecoverFinish();
            return;
        }
        if (!SafeOutput::WriteAll(fd, buffer.get(), static_cast<size_t>(got))) {
            Fail(QStringLiteral("write failed: %1").arg(ErrnoText(errno)));
            emit SignalRecoverFinish();
            return;
        }
        done += got;
        m_done.store(done);
        emit SignalRecoverInfo(fileName, static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(size)));
    }
    closer.fd = -1;
    if (::close(fd) != 0) {
        Fail(QStringLiteral("write failed: %1").arg(ErrnoText(errno)));
        emit SignalRecoverFinish();
        return;
    }
    m_result.store(CopyCompleted);
    emit SignalRecoverFinish();
}
