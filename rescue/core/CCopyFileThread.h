// The copy thread: copies every ticked folder, file and link of the source tree into
// the destination folder, rebuilding each item's path below it (the volume's name, then
// its folders). It never follows a link, never overwrites anything (a taken name gets
// the first free "_n" variant), never writes to the source, and reports every item it
// could not copy. It can be paused and stopped between chunks.
#ifndef WICKMERE_CCOPYFILETHREAD_H
#define WICKMERE_CCOPYFILETHREAD_H

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

#include "CopyReport.h"

class CDirNode;
class QFile;

// The copy status, written by the GUI thread and polled by the copy thread.
enum ENCopyStatus { CopyStatusCopying = 0, CopyStatusPaused = 1, CopyStatusStopped = 2 };

class CCopyFileThread : public QThread {
    Q_OBJECT
public:
    explicit CCopyFileThread(QObject* parent = nullptr);
    ~CCopyFileThread() override;

    // Total size of the selection (bytes), the root node, the destination folder (made
    // when missing) and the status to start with. Called before each start.
    void SetCopyParam(qint64 totalSize, CDirNode* root, const QString& destination, ENCopyStatus status);
    // From any thread: 1 pauses at the next chunk, 0 resumes, 2 stops.
    void SetCopyStatus(ENCopyStatus status);
    ENCopyStatus CopyStatus() const;

    // The chunk size for the current total: 1 MiB up to 50 MiB, 4 MiB below 200 MiB,
    // 8 MiB from there.
    qint64 CopySpeed() const;

    // The walk below one node (its ticked children), into `destination`.
    void CopyFile(CDirNode* node, const QString& destination);
    // Copies one file or link node into an existing target folder.
    void WriteFile(CDirNode* node, QString& folder, qint64 chunk);
    // Turns a taken target path into the first free one of its "_n" series.
    void DealExistingFile(QString& target, const QString& folder, const QFileInfo& source);
    // Copies the bytes of one file into a target it creates (never an existing one).
    void DealCopyFile(QString& target, const QString& folder, const QFileInfo& source, qint64 chunk);
    // Reads up to `length` bytes at `position`: 0 on success, -1 when the seek failed,
    // -2 when the read failed.
    int ReadFile(QFile* file, char* buffer, int length, qint64 position, qint64& readBytes);
    // Sends the remaining-time estimate.
    void CalculateRemainTime();

    // What the last run did; read after SignalCopyFinish.
    CopyReport Report() const;

signals:
    // After each chunk: the file's name and the share of the total copied (0 to 100).
    void SignalCopyCopyInfo(QString name, int percent);
    // At most once a second: whole seconds left.
    void SignalRemainTime(qint64 seconds);
    // An item that was not copied (or that changed while copied), with its source path
    // and the reason (ENCopyProblem) and the system's error number (0 when none).
    void SignalCopyProblem(QString path, int problem, int error);
    // When the walk ends, whether it ran to its end, was stopped or failed.
    void SignalCopyFinish();

protected:
    void run() override;

private:
    void Walk(CDirNode* node, bool shown);
    bool MakeTargetFolder(const QString& relative, CDirNode* source);
    bool MakeFolderChain(const QString& base, const QString& relative, CDirNode* source);
    void CopyLink(CDirNode* node, const QString& folder);
    void Problem(const QString& path, int problem, int error);
    void AddCopied(qint64 bytes, const QString& name);
    bool WaitWhilePaused();   // false when stopped
    void StopWith(int problem, const QString& path, int error);

    std::atomic<int> m_status{CopyStatusCopying};
    qint64 m_totalSize = 0;
    qint64 m_copiedSize = 0;
    qint64 m_pausedTime = 0;
    qint64 m_elapsedTime = 0;
    qint64 m_startTime = 0;
    qint64 m_lastReportTime = 0;
    QString m_destination;
    CDirNode* m_rootNode = nullptr;

    CopyReport m_report;
    QString m_madeFolder;   // the last target folder made and checked
};

#endif
