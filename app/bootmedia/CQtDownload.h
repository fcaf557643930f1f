// Fetches one large file in several byte ranges at once, each over its own connection,
// written straight into their places in one shared file. A stopped download resumes from
// the bytes saved per range.
#ifndef FENNICK_APP_BOOTMEDIA_CQTDOWNLOAD_H
#define FENNICK_APP_BOOTMEDIA_CQTDOWNLOAD_H

#include <QFile>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

// One byte range of the file, fetched with its own network access manager.
class CQtDownloadTask : public QObject {
    Q_OBJECT
public:
    CQtDownloadTask(int index, QObject* parent);
    ~CQtDownloadTask() override;

    int StartDownload(const QUrl& url, QFile* file, long long start, long long end, long long done);
    int RefreshDownlaod();
    void StopWork();

    bool IsFinished() const { return m_finished; }
    qint64 GetHaveDoneBytes() const { return m_done; }
    bool IsHaveSameBytes() const { return m_done == m_lastDone; }
    void SetLastHaveDoneBytes(qint64 bytes) { m_lastDone = bytes; }
    int GetTimeOutCount() const { return m_stallCount; }
    void SetTimeOutCountAdd() { ++m_stallCount; }
    qint64 Start() const { return m_start; }
    qint64 End() const { return m_end; }

signals:
    void signalDownloadFinished(int index);
    void signalDownloadError(int code, QString text);
    void signalDownloadErrorInfo(QString text);

private slots:
    void slotTaskFinished();
    void slotHttpReadyRead();
    void slotDownloadError(QNetworkReply::NetworkError code);

private:
    int Request(const char* what);
    void DropRequest();
    // A range reply must be a 206 whose Content-Range starts where this range asked.
    bool CheckRangeReply();
    void Refuse(const QString& why);

    QFile* m_file = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    int m_index = 0;
    int m_stallCount = 0;
    bool m_finished = false;
    bool m_replyChecked = false;
    bool m_refused = false;
    qint64 m_done = 0;
    qint64 m_lastDone = 0;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

class CQtDownload : public QObject {
    Q_OBJECT
public:
    explicit CQtDownload(QObject* parent = nullptr);
    ~CQtDownload() override;

    // Blocks its caller (on any thread) until the size is known or the limit ends; 0 when unknown.
    quint64 GetFileSize(const QUrl& url, int limitMs);
    int StartFileDownload(const QString& url, unsigned long long size, const QString& folder, int tasks, int stallMs);
    void StopDownload();
    void Release();

    QString GetErrorText() const { return m_error; }
    QString FilePath() const { return m_filePath; }
    int TaskCount() const { return m_taskCount; }

    // The resume state of downloads into a folder: an INI file beside that folder, made by
    // the process that downloads (root), never in a user's settings.
    static QString StatePath(const QString& folder);
    static QString FileNameOf(const QUrl& url);

signals:
    void signalDownloadFinished();
    void signalDownloadFailed();
    void signalDownloadProgress(int nProcess);
    void signalDownloadErrorStr(QString strError);

private slots:
    void slotSubPartFinished(int nIndex);
    void slotComputeDownloadProgress();
    void slotHttpTimeOut();
    void slotSaveInfoToRegedit();
    void slotDownloadTaskStop();
    void slotSetErrorInfo(QString text);
    void slotDownloadTaskDoError(int nErrorCode, QString strErrorStr);

private:
    void DeleteTasks();
    void Fail();

    QList<CQtDownloadTask*> m_tasks;
    QString m_filePath;
    QString m_folder;
    QString m_error = QStringLiteral("No_Error");
    int m_taskCount = 0;
    int m_finishedCount = 0;
    quint64 m_totalSize = 0;
    QUrl m_url;
    QFile m_file;
    QTimer m_progressTimer;
    QTimer m_stallTimer;
};

#endif
