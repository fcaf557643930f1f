// The front-end of the recovery image's download: the folder and its space, the version
// file, the decision between a new download and the copy on disk, and the size probe.
#ifndef FENNICK_APP_BOOTMEDIA_CDOWNLOADMANAGER_H
#define FENNICK_APP_BOOTMEDIA_CDOWNLOADMANAGER_H

#include <QObject>
#include <QString>
#include <QUrl>

class CQtDownload;
class QNetworkAccessManager;
class QNetworkReply;

enum EM_DOWNLOAD_METHOD { EM_DOWNLOAD_NONE = 0, EM_DOWNLOAD_QT = 2 };

class CDownloadManager : public QObject {
    Q_OBJECT
public:
    static CDownloadManager* GetInstence();

    void SetDownloadMethod(EM_DOWNLOAD_METHOD method) { m_method = method; }
    bool GetVersionFile();
    int StopDownload();
    // Removes the download folder with everything in it and the downloader's saved state
    // beside it: what an unfinished download leaves behind. Call after StopDownload.
    void RemoveDownloadFiles();
    int StartDownload(const QString& url, const QString& folder, int tasks, int timeoutMs);

    QString GetErrorInfo() const { return m_error; }
    void SetErrorStr(int code) { m_error = QStringLiteral("Error Code enum : %1").arg(code); }
    void SetErrorStr(const QString& text) { m_error = text; }
    int PtrIsValid(EM_DOWNLOAD_METHOD method) const;
    quint64 GetFileSize(const QUrl& url);
    void Release();

    // The decision on a received version file: true when the image must be fetched again.
    bool IsNeedDownIso(const QString& text);
    // The text of the first direct child element of the root with that tag, as the
    // version file is read; empty when absent.
    static QString ReadElement(const QByteArray& xml, const QString& key);
    // True when the local version is older than the remote one, compared number by number.
    static bool IsOlderVersion(const QString& local, const QString& remote);

    static QString DownloadFolder();
    static QString ImagePath();
    static QString VersionPath();
    static QString ServiceBase();
    static constexpr qint64 kLeastFreeBytes = 550000000;

    // --- For tests ---
    static void SetDownloadFolderForTests(const QString& folder);
    static void SetServiceBaseForTests(const QString& base);
    QString ExpectedDigest() const { return m_expectedMD5; }

signals:
    void signalDownloadFinished();
    void signalDownloadFailed();
    void signalDownloadProgress(int nProcess);
    void signalDiskSpaceNoEnough();
    void signalStartDownload(qint64 size);
    void signalDownloadStop();

public slots:
    void slotDownVersionFileFinish(QNetworkReply* rep);
    void slotSetErrorStr(QString str) { m_error = str; }

private slots:
    void StartDownloadForQt(qint64 size);

private:
    explicit CDownloadManager(QObject* parent);
    int DownloadForQt(const QString& url, const QString&, int, int timeoutMs);
    void StartImageDownload();

    CQtDownload* m_downloader = nullptr;
    QNetworkAccessManager* m_versionManager = nullptr;
    EM_DOWNLOAD_METHOD m_method = EM_DOWNLOAD_NONE;
    QString m_error = QStringLiteral("Not Error");
    QString m_url;
    QString m_folder;
    QString m_expectedMD5;
    int m_tasks = 10;
    int m_timeoutMs = 5000;
    // Set by StopDownload, cleared by the next GetVersionFile: answers that arrive after a
    // stop (the version file, the size probe, the copy's check) start nothing.
    bool m_stopped = false;
};

#endif
