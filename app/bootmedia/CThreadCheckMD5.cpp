/*
 * Computes the MD5 of an image on a worker thread and reports by one signal whether it equals the
 * expected digest. With a folder set, run() reads the expected digest from the version file in
 * that folder; otherwise it uses the path and digest given to the constructor. Both ways end in
 * SameDigest, so an unreadable file counts as a mismatch.
 */
#include "CThreadCheckMD5.h"

#include "DebugCategories.h"
#include "CDownloadManager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>

CThreadCheckMD5::CThreadCheckMD5(const QString& path, const QString& expected, QObject* parent)
    : QThread(parent), m_path(path), m_expected(expected)
{
}

CThreadCheckMD5* CThreadCheckMD5::ForFolder(const QString& folder, QObject* parent)
{
    auto* thread = new CThreadCheckMD5(QString(), QString(), parent);
    thread->m_folder = folder;
    return thread;
}

void CThreadCheckMD5::run()
{
    emit SignalCheckFileMD5Finish(m_folder.isEmpty() ? CheckFileMD5() : CompareFileMD5(m_folder));
}

QString CThreadCheckMD5::FileMD5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reads the device to its end in blocks, so a large image is not held in memory; false means
    // that a read failed.
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool CThreadCheckMD5::SameDigest(const QString& computed, const QString& expected)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QString wanted = expected.trimmed();
    // The pattern test keeps two empty strings, as left by two unreadable files, from comparing
    // equal.
    return digest.match(computed).hasMatch() && digest.match(wanted).hasMatch() &&
           computed.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool CThreadCheckMD5::CheckFileMD5() const { return SameDigest(FileMD5(m_path), m_expected); }

bool CThreadCheckMD5::CompareFileMD5(const QString& folder) const
{
    const QString computed = FileMD5(folder + QStringLiteral("/FennickBaseSystem.dmg"));
    QFile version(folder + QStringLiteral("/Wickmere_Ver.xml"));
    QString expected;
    if (version.open(QIODevice::ReadOnly))
        expected = CDownloadManager::ReadElement(version.read(1 << 20), QStringLiteral("MD5"));
    const bool same = SameDigest(computed, expected);
    qCDebug(bootMediaDebug) << computed << expected << (same ? "true" : "false");
    return same;
}
