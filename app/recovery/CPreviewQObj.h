// Copies one found file out of the engine on a thread of its own, in chunks of 8 MiB:
// either the preview copy (a file in the private preview folder plus the driver's
// in-memory copy) or the copy of a large file to the place a single-file recovery chose,
// with percent progress, pause and stop.
#ifndef FENNICK_RECOVERY_CPREVIEWQOBJ_H
#define FENNICK_RECOVERY_CPREVIEWQOBJ_H

#include <QObject>
#include <QString>

#include <atomic>

#include "TarnwellInterface.h"

enum ENPreRecoverStatus { PRE_RECOVER_RUN = 0, PRE_RECOVER_PAUSE = 1, PRE_RECOVER_STOP = 2 };

class CPreviewQObj : public QObject {
    Q_OBJECT
public:
    static constexpr int kChunkSize = 8388608;

    // How a copy ended.
    enum CopyResult { CopyRunning = 0, CopyCompleted = 1, CopyStopped = 2, CopyFailed = 3 };

    CPreviewQObj();
    ~CPreviewQObj() override;

    void SetFileInfo(IFileInfo* record) { m_pFileInfo = record; }
    void SetTargetPath(const QString& path) { m_strTargetPath = path; }
    // An already open target (a descriptor for writing), taken over by the worker and
    // closed by it; used instead of opening the target path.
    void SetTargetFd(int fd);
    // A read buffer for RecoverOneFileBinary, taken over by the worker (freed with
    // delete[]).
    void SetPresetBuffer(char* buffer, int size);
    void SetOriginPath(const QString& path) { m_strOriginPath = path; }

    void SetRecoverStatus(ENPreRecoverStatus status) { m_status.store(status); }
    ENPreRecoverStatus GetRecoverStatus() const { return static_cast<ENPreRecoverStatus>(m_status.load()); }

    CopyResult GetCopyResult() const { return static_cast<CopyResult>(m_result.load()); }
    // Why a copy failed, for the user; empty otherwise.
    QString GetFailureText() const { return m_strFailure; }
    // How many bytes reached the target.
    long long GetBytesDone() const { return m_done.load(); }
    // Whether a failed preview copy has shown the file as damaged itself.
    bool FailureShown() const { return m_failureShown.load(); }

    // Reads the whole file into the preset buffer; the result code of the first failed
    // read, -1 when the file does not fit, else the length of the last chunk.
    int RecoverOneFileBinary();
    void RecoverOneFileDoc() {}
    void RecoverOneHugeFile() {}

signals:
    void SignalPreviewWindowShow();
    void SignalMacPreviewSendFilePath(QString originPath, QString targetPath);
    void SignalRecoverInfo(QString fileName, int percent);
    void SignalRecoverFinish();

public slots:
    // The preview copy. Between two chunks it ends quietly when its status is set to
    // stop (a newer preview has taken over).
    void MacRecoverOneFileDoc();
    void MacRecoverOneHugeFile();

private:
    int OpenTarget(bool replace);
    // One read of at most `want` bytes; false on an error or when the reader claims more
    // than asked. `got` receives the count.
    bool ReadChunk(char* buffer, int want, long long offset, int* got, int* code);
    void Fail(const QString& text);

    IFileInfo* m_pFileInfo = nullptr;
    QString m_strTargetPath;
    int m_targetFd = -1;
    char* m_pPresetBuffer = nullptr;
    int m_iPresetSize = 0;
    QString m_strOriginPath;
    QString m_strFailure;
    std::atomic<int> m_status{PRE_RECOVER_RUN};
    std::atomic<int> m_result{CopyRunning};
    std::atomic<long long> m_done{0};
    std::atomic<bool> m_failureShown{false};
};

#endif
