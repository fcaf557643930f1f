// Checks a recovery image against the MD5 digest its version file names.
#ifndef FENNICK_APP_BOOTMEDIA_CTHREADCHECKMD5_H
#define FENNICK_APP_BOOTMEDIA_CTHREADCHECKMD5_H

#include <QString>
#include <QThread>

class CThreadCheckMD5 : public QThread {
    Q_OBJECT
public:
    CThreadCheckMD5(const QString& path, const QString& expected, QObject* parent = nullptr);
    // A thread that checks the image in a folder against the version file in the same folder.
    static CThreadCheckMD5* ForFolder(const QString& folder, QObject* parent = nullptr);

    bool CheckFileMD5() const;
    bool CompareFileMD5(const QString& folder) const;

    // The digest of a whole file as 32 lower-case hexadecimal digits; empty when it cannot be read.
    static QString FileMD5(const QString& path);
    // True only for two well-formed digests (32 hexadecimal digits) that are equal, case aside.
    static bool SameDigest(const QString& computed, const QString& expected);

signals:
    void SignalCheckFileMD5Finish(bool bOK);

protected:
    void run() override;

private:
    QString m_path;
    QString m_expected;
    QString m_folder;
};

#endif
