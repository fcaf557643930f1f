// The main program's text log: time-stamped lines appended from any thread to a file in
// a folder below the application folder, a fresh file once the current one has grown
// past a size limit, and a start-up purge of the program's own old files. Files are
// reached from the opened folder without following links, and every line stays one line
// (control characters in the text are written escaped).
#ifndef FENNICK_APP_CLOGFENNICK_H
#define FENNICK_APP_CLOGFENNICK_H

#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTextStream>

class CLogFennick : public QObject {
    Q_OBJECT
public:
    CLogFennick();
    ~CLogFennick() override;

    // Folder below the application folder, or an absolute folder (created with its parents), size limit in
    // bytes (at least 1024), file-name prefix and suffix. False for a null or empty folder.
    bool InitFolder(const char* folder, int sizeLimit, const char* prefix, const char* suffix);
    // Deletes (or, with a backup folder, moves there) the program's own log files dated
    // more than `days` days back. Runs once; 0 days leaves it to a later call.
    void KeepDays(int days, const QString& backupFolder);
    bool ClearLogFolder(const QString& backupFolder);

    bool LogExt(const QString& text);
    bool Log(const QString& text);
    void Close();
    QString GetCurrDate();

    // The file the next line goes to (for the start-up's messages and for tests).
    QString CurrentPath();

private:
    bool WriteLog(const QString& line);
    bool OpenCurrent(int dirfd);
    bool IsOwnLogName(const QString& name) const;

    QFile m_file;
    QTextStream m_stream;
    QMutex m_lock;
    QString m_folder;
    QString m_prefix;
    QString m_suffix;
    QString m_currentPath;
    QString m_dateText;
    qint64 m_sizeLimit = 0;
    int m_keepDays = 0;
};

extern CLogFennick g_FennickLog;

#endif
