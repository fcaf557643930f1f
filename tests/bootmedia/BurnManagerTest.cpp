// The burn manager's progress scale and its handling of a downloaded image that does not
// match its version file.
#include "BootMediaPaths.h"
#include "CDownloadManager.h"
#include "CMacBurnManager.h"
#include "CQtDownload.h"
#include "ImageServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QStorageInfo>

TEST(BurnManager, RestoreStepsMapOntoOneScale)
{
    // The values fit two straight pieces in whole numbers. Up to 50 it is 10 + n/5, so 4 gives 10
    // and 5 gives 11. Above 50 it is 20 + (n-50)*8/5, so 52 gives 20 + 3 = 23 and 75 gives 60. The
    // pairs around 5 and 50 guard the rounding and the joint.
    const int cases[][2] = {{1, 10}, {4, 10}, {5, 11}, {50, 20}, {51, 21}, {52, 23}, {75, 60}, {100, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(CMacBurnManager::RestoreProgress(c[0]), c[1]) << c[0];
}

TEST(BurnManager, AnImageThatNeverMatchesFailsAfterAFewDownloads)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/Fennick_temp";
    // With too little space the build would fail before its first request, and the count of
    // downloads below would say nothing.
    if (QStorageInfo(QString::fromStdString(dir.path())).bytesAvailable() < CDownloadManager::kLeastFreeBytes)
        GTEST_SKIP() << "the temporary folder has too little free space for the download check";
    CDownloadManager::SetDownloadFolderForTests(folder);
    CDownloadManager::SetServiceBaseForTests(server.Base());
    server.Put("FennickBaseSystem.dmg", TestImage(30000));
    // The MD5 is well formed but does not belong to the image, so every pass downloads completely
    // and is then refused.
    server.Put("Wickmere_Ver.xml", "<Root><DicVersion>2.0</DicVersion><MD5>0123456789abcdef0123456789abcdef</MD5></Root>");

    BootMediaPaths::SetHostVersion(1014);
    CMacBurnManager* manager = CMacBurnManager::GetInstence();
    // Connected before LoadIso, so that a failure reported early is not lost.
    QSignalSpy failed(manager, &CBurnManagerBase::SignalBrunFailedToUI);
    // No image in the download folder: the build downloads one.
    ASSERT_TRUE(manager->LoadIso(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 60000));
    EXPECT_EQ(failed.first().at(0).toInt(), int(BURN_FAIL_DOWNLOAD));
    // The version file is fetched once in each pass, so its requests count the passes.
    EXPECT_EQ(server.Requests().filter("GET /files/fennick_file/Wickmere_Ver.xml").size(),
              CMacBurnManager::kMostDownloadPasses);
    // Nothing of the failed download is kept.
    EXPECT_FALSE(QFileInfo::exists(folder + "/FennickBaseSystem.dmg"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/Wickmere_Ver.xml"));

    // These settings are static and outlive the test; empty values and 0 return them to their
    // defaults.
    CDownloadManager::SetServiceBaseForTests(QString());
    CDownloadManager::SetDownloadFolderForTests(QString());
    BootMediaPaths::SetHostVersion(0);
}

// A build that ends without its image, by a failed download or by a stop while the image
// is coming, leaves nothing in the download folder's place: neither the folder nor the
// downloader's saved state beside it.
TEST(BurnManager, ABuildWithoutItsImageLeavesNoDownloadFolder)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    if (QStorageInfo(QString::fromStdString(dir.path())).bytesAvailable() < CDownloadManager::kLeastFreeBytes)
        GTEST_SKIP() << "the temporary folder has too little free space for the download check";
    CDownloadManager::SetServiceBaseForTests(server.Base());
    BootMediaPaths::SetHostVersion(1014);
    CMacBurnManager* manager = CMacBurnManager::GetInstence();
    // Four MiB in slow mode take long enough for the stop to come in the middle of the transfer.
    const QByteArray image = TestImage(4 << 20);
    // The MD5 is the true one here, so a case that serves both files cannot end through a
    // mismatch.
    const QByteArray version = "<Root><DicVersion>2.0</DicVersion><MD5>" +
                               QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex() + "</MD5></Root>";
    const struct {
        const char* name;
        bool versionFile;
        bool imageFile;
        bool stop;   // stopped by the user while the image downloads
    } cases[] = {
        {"no version file", false, false, false},
        {"no image", true, false, false},
        {"stopped", true, true, true},
    };
    for (const auto& c : cases) {
        // Each case has a parent folder of its own, so that the last check can ask for it to be
        // empty. It is created here because only what lies inside it belongs to the downloader.
        const QString folder = QString::fromStdString(dir.path()) + "/" + c.name + "/Fennick_temp";
        QDir().mkpath(QFileInfo(folder).path());
        CDownloadManager::SetDownloadFolderForTests(folder);
        // Files stay on the server from one case to the next, so both are removed first. Remove
        // takes the path below the server's root, while Put takes the bare file name.
        server.Remove("files/fennick_file/Wickmere_Ver.xml");
        server.Remove("files/fennick_file/FennickBaseSystem.dmg");
        if (c.versionFile)
            server.Put("Wickmere_Ver.xml", version);
        if (c.imageFile)
            server.Put("FennickBaseSystem.dmg", image);
        server.Switch("mode", c.stop ? "slow" : "");

        QSignalSpy failed(manager, &CBurnManagerBase::SignalBrunFailedToUI);
        ASSERT_TRUE(manager->LoadIso(1)) << c.name;
        if (c.stop) {
            // The image file appears once its download has begun; a stop before that would test a
            // build that had nothing to clean up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder + "/FennickBaseSystem.dmg"); }, 30000)) << c.name;
            QTest::qWait(300);
            manager->StopBuild(true);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 60000)) << c.name;
            EXPECT_EQ(failed.first().at(0).toInt(), int(BURN_FAIL_DOWNLOAD)) << c.name;
        }
        // After a stop there is no wait before this line: StopBuild must have removed the folder
        // by the time it returns.
        EXPECT_FALSE(QFileInfo::exists(folder)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(CQtDownload::StatePath(folder))) << c.name;
        // Nothing comes back later either.
        QTest::qWait(200);
        EXPECT_FALSE(QFileInfo::exists(folder)) << c.name;
        // Catches leftovers under other names too, not just the two paths asked for above.
        EXPECT_TRUE(QDir(QFileInfo(folder).path()).isEmpty()) << c.name;
    }
    server.Switch("mode", "");
    CDownloadManager::SetServiceBaseForTests(QString());
    CDownloadManager::SetDownloadFolderForTests(QString());
    BootMediaPaths::SetHostVersion(0);
}
