// The image's version decision and its MD5 checks, and the download front-end against a
// local HTTPS server.
#include "CDownloadManager.h"
#include "CThreadCheckMD5.h"
#include "ImageServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QStorageInfo>

namespace {

// Gives 32 lowercase hexadecimal characters.
QByteArray Md5(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

QByteArray VersionXml(const QByteArray& version, const QByteArray& md5)
{
    return "<?xml version=\"1.0\"?>\n<Root><DicVersion>" + version + "</DicVersion><MD5>" + md5 + "</MD5></Root>";
}

// Unlike a helper that builds the path, this needs the parent folder to exist already.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(VersionCheck, VersionsCompareNumberByNumber)
{
    // As text "1.10" would sort before "1.9", but as numbers 10 is above 9. An unreadable local
    // version ("" or "v1") counts as older than 1.0, while an unreadable remote one never makes
    // the local copy older.
    const struct {
        const char* local;
        const char* remote;
        bool older;
    } cases[] = {
        {"1.9", "1.10", true}, {"1.10", "1.9", false}, {"1", "2", true},   {"2.0", "2.0", false},
        {"2", "2.0.1", true},  {"", "1.0", true},      {"v1", "1.0", true}, {"1.0", "", false},
        {"1.0", "junk", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDownloadManager::IsOlderVersion(c.local, c.remote), c.older) << c.local << " vs " << c.remote;
}

TEST(VersionCheck, DigestsMustMatchWhole)
{
    // Letter case is ignored, but length and content must agree in full: the first 8 characters
    // are refused, and so is the digest with one extra character.
    const QString digest = QString::fromLatin1(Md5("image"));
    const struct {
        QString expected;
        bool same;
    } cases[] = {
        {digest, true},
        {digest.toUpper(), true},
        {digest.left(8), false},       // a fragment of the digest
        {QString(), false},            // no digest at all
        {digest + "0", false},         // too long
        {QString(32, 'z'), false},     // not hexadecimal
    };
    for (const auto& c : cases)
        EXPECT_EQ(CThreadCheckMD5::SameDigest(digest, c.expected), c.same) << c.expected.toStdString();
    // Two absent digests are equal as strings yet must not count as a match.
    EXPECT_FALSE(CThreadCheckMD5::SameDigest(QString(), QString()));
}

TEST(VersionCheck, ImagesAreCheckedOnTheirOwnThreadAndAgainstTheFolder)
{
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    const QByteArray image = TestImage(100000);
    WriteBytes(folder + "/FennickBaseSystem.dmg", image);

    // The right digest, none, and its first 5 characters: only the first may report true.
    for (const auto& expected : {QByteArray(Md5(image)), QByteArray(), Md5(image).left(5)}) {
        CThreadCheckMD5 check(folder + "/FennickBaseSystem.dmg", QString::fromLatin1(expected));
        // The spy is attached before the thread starts so that an early signal is still recorded.
        QSignalSpy done(&check, &CThreadCheckMD5::SignalCheckFileMD5Finish);
        check.start();
        ASSERT_TRUE(done.wait(10000));
        EXPECT_EQ(done.first().at(0).toBool(), expected == Md5(image)) << expected.constData();
        // The signal can arrive before the thread has ended, and destroying a QThread that is
        // still running aborts the program.
        check.wait();
    }

    // An uppercase digest passes. A missing MD5 element, a comment between version and MD5, and
    // the digest of other bytes all fail, the second even though its digest is right.
    const struct {
        QByteArray version;
        bool same;
    } files[] = {
        {VersionXml("1.0", Md5(image).toUpper()), true},
        {"<Root><DicVersion>1.0</DicVersion></Root>", false},
        {"<Root><DicVersion>1.0</DicVersion><!-- c --><MD5>" + Md5(image) + "</MD5></Root>", false},
        {VersionXml("1.0", Md5("other")), false},
    };
    // Braces are needed: with parentheses this line would declare a function. The folder to
    // compare is passed in each call, so the constructor arguments can stay empty.
    CThreadCheckMD5 compare{QString(), QString()};
    for (const auto& f : files) {
        WriteBytes(folder + "/Wickmere_Ver.xml", f.version);
        EXPECT_EQ(compare.CompareFileMD5(folder), f.same) << f.version.constData();
    }
    QFile::remove(folder + "/Wickmere_Ver.xml");
    EXPECT_FALSE(compare.CompareFileMD5(folder));
}

// The passes share one manager, folder and server, and each relies on what the previous one left
// on disk, so their order matters.
TEST(VersionCheck, FrontEndFetchesOnceAndThenTrustsTheCheckedCopy)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/Fennick_temp";
    // Skipping happens before the static overrides are set, so there is nothing to restore on this
    // path.
    if (QStorageInfo(QString::fromStdString(dir.path())).bytesAvailable() < CDownloadManager::kLeastFreeBytes)
        GTEST_SKIP() << "the temporary folder has too little free space for the download check";
    CDownloadManager::SetDownloadFolderForTests(folder);
    CDownloadManager::SetServiceBaseForTests(server.Base());
    const QByteArray image = TestImage(50000);
    server.Put("FennickBaseSystem.dmg", image);
    server.Put("Wickmere_Ver.xml", VersionXml("1.9", Md5(image)));

    CDownloadManager* manager = CDownloadManager::GetInstence();
    manager->SetDownloadMethod(EM_DOWNLOAD_QT);
    QSignalSpy finished(manager, &CDownloadManager::signalDownloadFinished);
    QSignalSpy failed(manager, &CDownloadManager::signalDownloadFailed);
    // True means only that some outcome arrived within 30 seconds; success or failure is read from
    // the two spies. They and the request log are cleared first, so counts belong to this pass
    // alone.
    auto pass = [&] {
        finished.clear();
        failed.clear();
        server.ClearRequests();
        // True says the work was started, not that it succeeded: the pass with the unreachable
        // address also expects true here and reports its failure by signal.
        EXPECT_TRUE(manager->GetVersionFile());
        return QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 30000);
    };

    ASSERT_TRUE(pass());
    ASSERT_EQ(failed.count(), 0) << manager->GetErrorInfo().toStdString();
    EXPECT_EQ(ReadAll(folder + "/FennickBaseSystem.dmg"), image);
    // Only the beginning is compared, so the saved file may hold more than the server sent.
    EXPECT_TRUE(ReadAll(folder + "/Wickmere_Ver.xml").startsWith(VersionXml("1.9", Md5(image))));

    // 1.10 is newer than 1.9: fetched again.
    server.Put("Wickmere_Ver.xml", VersionXml("1.10", Md5(image)));
    // Image and digest are unchanged, so the higher version number alone has to cause the new
    // download.
    ASSERT_TRUE(pass());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(server.Requests().filter("GET /files/fennick_file/FennickBaseSystem.dmg").size() > 0);
    EXPECT_TRUE(ReadAll(folder + "/Wickmere_Ver.xml").contains("1.10"));

    // The same version again: the copy on disk passes its digest, nothing is fetched.
    ASSERT_TRUE(pass());
    EXPECT_EQ(finished.count(), 1);
    // The filter looks for the image name, so requests for the version file do not count against
    // this.
    EXPECT_TRUE(server.Requests().filter("FennickBaseSystem.dmg").isEmpty());

    // A version file that cannot be fetched fails and touches nothing.
    CDownloadManager::SetServiceBaseForTests(server.Base() + "/missing");
    ASSERT_TRUE(pass());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(ReadAll(folder + "/FennickBaseSystem.dmg"), image);

    // The overrides are static and outlast this test; left in place they would point later users
    // of the manager at a removed folder and a stopped server.
    CDownloadManager::SetServiceBaseForTests(QString());
    CDownloadManager::SetDownloadFolderForTests(QString());
}
