// The segmented downloader against a local HTTPS server: ranges, resume after a stop,
// stalls, and servers that do not answer ranges as asked.
#include "CQtDownload.h"
#include "ImageServer.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

namespace {

// Has to be created before StartFileDownload, because a download that is already complete finishes
// inside that call. Wait returns true for either end, so a test must still look at the two counts.
struct Outcome {
    explicit Outcome(CQtDownload& d) : finished(&d, &CQtDownload::signalDownloadFinished), failed(&d, &CQtDownload::signalDownloadFailed) {}
    bool Wait(int ms = 20000) { return QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, ms); }
    QSignalSpy finished;
    QSignalSpy failed;
};

// A logged line holds the method, the path and the range; dropping the first two leaves, for
// instance, "Bytes=0-99". The ranges are fetched side by side and arrive in any order, so they are
// sorted as text.
QStringList Gets(const ImageServer& server)
{
    QStringList gets;
    for (const QString& line : server.Requests())
        if (line.startsWith("GET "))
            gets << line.section(' ', 2);
    gets.sort();
    return gets;
}

} // namespace

TEST(Download, ArgumentsAreCheckedBeforeAnythingIsTouched)
{
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/work";
    CQtDownload download;
    // Each refusal has its own code: -1000 for no tasks, -1001 for a size of 0, -1004 for an
    // address that gives no usable file name. The last test line shows that no folder was made on
    // the way.
    EXPECT_EQ(download.StartFileDownload("https://localhost:1/f.dmg", 100, folder, 0, 1000), -1000);
    EXPECT_EQ(download.StartFileDownload("https://localhost:1/f.dmg", 0, folder, 4, 1000), -1001);
    EXPECT_EQ(download.StartFileDownload("https://localhost:1/files/", 100, folder, 4, 1000), -1004);
    // Taken as a file name, ".." would lead out of the work folder.
    EXPECT_EQ(download.StartFileDownload("https://localhost:1/files/..", 100, folder, 4, 1000), -1004);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(Download, RangesFillTheFileAndACompleteStateFinishesAtOnce)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/work";
    const QByteArray image = TestImage(1005);
    server.Put("img.dmg", image);

    CQtDownload download;
    EXPECT_EQ(download.GetFileSize(QUrl(server.Url("img.dmg")), 5000), 1005u);
    Outcome run(download);
    ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 1005, folder, 10, 5000), 0);
    ASSERT_TRUE(run.Wait());
    ASSERT_EQ(run.failed.count(), 0);
    EXPECT_EQ(ReadAll(folder + "/img.dmg"), image);
    // Ten ranges of 100 bytes, the last taking the remainder, asked for as the server
    // of the image expects them.
    const QStringList gets = Gets(server);
    // Ten in all, so the question for the size above must not be sent as a GET.
    EXPECT_EQ(gets.size(), 10);
    EXPECT_TRUE(gets.contains("Bytes=0-99"));
    EXPECT_TRUE(gets.contains("Bytes=900-1004"));
    // The state lies beside the folder, not in the user's settings.
    QSettings state(CQtDownload::StatePath(folder), QSettings::IniFormat);
    EXPECT_EQ(state.value("img.dmg/FileHasDownloadBytes").toULongLong(), 1005u);

    server.ClearRequests();
    Outcome again(download);
    ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 1005, folder, 10, 5000), 0);
    // Checked without a wait: the saved state already shows 1005 of 1005 bytes, so the signal
    // comes from within the call and nothing is asked of the server.
    EXPECT_EQ(again.finished.count(), 1);
    EXPECT_TRUE(Gets(server).isEmpty());
}

TEST(Download, AStoppedDownloadResumesWithItsOwnRanges)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/work";
    // Four ranges of 40000 bytes each, so the first one is 0-39999.
    const QByteArray image = TestImage(4 * 40000);
    server.Put("img.dmg", image);
    server.Switch("mode", "slow");

    CQtDownload download;
    Outcome run(download);
    QSignalSpy progress(&download, &CQtDownload::signalDownloadProgress);
    ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), quint64(image.size()), folder, 4, 5000), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress.isEmpty() && progress.last().at(0).toInt() > 0; }, 20000));
    download.StopDownload();
    // Runs the event loop for a moment, so that a signal sent late by the stopped transfers would
    // show in the counts.
    QTest::qWait(100);
    EXPECT_EQ(run.failed.count(), 0);
    EXPECT_EQ(run.finished.count(), 0);

    QSettings state(CQtDownload::StatePath(folder), QSettings::IniFormat);
    EXPECT_EQ(state.value("img.dmg/DownloadTaskNum").toInt(), 4);
    const qint64 done0 = state.value("img.dmg/Task_0").toLongLong();
    // The first range must be partly done. At 0 or 40000 the request checked at the end would not
    // prove a resume.
    ASSERT_GT(done0, 0);
    ASSERT_LT(done0, 40000);

    server.Switch("mode", "");
    server.ClearRequests();
    // A new object knows nothing of the first run, so whatever it resumes comes from the state
    // file.
    CQtDownload later;
    Outcome resumed(later);
    // Two tasks are asked for, but the saved byte counts only make sense for the four ranges they
    // were taken from, so the saved number wins.
    ASSERT_EQ(later.StartFileDownload(server.Url("img.dmg"), quint64(image.size()), folder, 2, 5000), 0);
    EXPECT_EQ(later.TaskCount(), 4);
    ASSERT_TRUE(resumed.Wait());
    ASSERT_EQ(resumed.failed.count(), 0);
    EXPECT_EQ(ReadAll(folder + "/img.dmg"), image);
    // With 12000 bytes saved for the first range, the request has to be "Bytes=12000-39999".
    EXPECT_TRUE(Gets(server).contains(QStringLiteral("Bytes=%1-39999").arg(done0)));
}

TEST(Download, AShortStallIsAskedAgainAndALongOneFails)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/work";
    const QByteArray image = TestImage(3000);
    server.Put("img.dmg", image);

    {
        // Half a range, then silence for a few checks: the range is asked for again
        // from its first missing byte.
        server.Switch("stallonce", "1.5");
        CQtDownload download;
        Outcome run(download);
        // A single task covers all 3000 bytes, so half of its range is 1500 and the repeated
        // request starts there. The two blocks use different folders, and no state passes from one
        // to the other.
        ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 3000, folder + "1", 1, 400), 0);
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.failed.count(), 0);
        EXPECT_EQ(ReadAll(folder + "1/img.dmg"), image);
        EXPECT_TRUE(Gets(server).contains("Bytes=1500-2999"));
    }
    {
        // No byte at all: four restarts, then the download fails.
        server.ClearRequests();
        server.Switch("mode", "hang");
        CQtDownload download;
        Outcome run(download);
        ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 3000, folder + "2", 1, 100), 0);
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.failed.count(), 1);
        EXPECT_EQ(run.finished.count(), 0);
        // The first request and its four restarts.
        EXPECT_EQ(Gets(server).size(), 5);
    }
}

TEST(Download, RepliesThatAreNotTheAskedRangeAreRefused)
{
    ImageServer server;
    NEED_SERVER(server);
    const QByteArray image = TestImage(4000);
    server.Put("img.dmg", image);
    for (const char* mode : {"norange", "wrongrange"}) {
        SCOPED_TRACE(mode);
        // A new folder for each mode, so no file or state of the previous one is found.
        testsupport::TempDir dir;
        const QString folder = QString::fromStdString(dir.path()) + "/work";
        server.Switch("mode", mode);
        CQtDownload download;
        Outcome run(download);
        ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 4000, folder, 4, 5000), 0);
        ASSERT_TRUE(run.Wait());
        // Four ranges are refused, yet the download reports its failure just once.
        EXPECT_EQ(run.failed.count(), 1);
        EXPECT_EQ(run.finished.count(), 0);
        // Nothing of the replies was written: the file is still the zeros it was sized with.
        EXPECT_EQ(ReadAll(folder + "/img.dmg"), QByteArray(4000, '\0'));
    }
}

TEST(Download, AnUntrustedServerIsNotSpokenTo)
{
    ImageServer server;
    NEED_SERVER(server);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + "/work";
    server.Put("img.dmg", TestImage(2000));
    server.Distrust();
    CQtDownload download;
    // A size of 0 stands for a failed question, and StartFileDownload would refuse that size.
    EXPECT_EQ(download.GetFileSize(QUrl(server.Url("img.dmg")), 5000), 0u);
    Outcome run(download);
    // The start itself succeeds, since the connection is made only afterwards; the failure arrives
    // as a signal.
    ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 2000, folder, 2, 5000), 0);
    ASSERT_TRUE(run.Wait());
    EXPECT_EQ(run.failed.count(), 1);
    EXPECT_EQ(ReadAll(folder + "/img.dmg"), QByteArray(2000, '\0'));
}

TEST(Download, ADamagedStateStartsOver)
{
    ImageServer server;
    NEED_SERVER(server);
    const QByteArray image = TestImage(2000);
    server.Put("img.dmg", image);
    // The first three states name the right total of 2000 bytes, so only their counts can give
    // them away. Two tasks mean ranges of 1000 bytes, which neither 5000 nor -700 fits.
    const struct {
        const char* what;
        const char* state;
    } cases[] = {
        {"a range count past its range", "[img.dmg]\nFileTotalBytes=2000\nFileHasDownloadBytes=1\nDownloadTaskNum=2\nTask_0=5000\nTask_1=0\n"},
        {"a negative count", "[img.dmg]\nFileTotalBytes=2000\nFileHasDownloadBytes=1\nDownloadTaskNum=2\nTask_0=-700\nTask_1=0\n"},
        {"a huge task number", "[img.dmg]\nFileTotalBytes=2000\nFileHasDownloadBytes=1\nDownloadTaskNum=99999999\n"},
        {"not a settings file", "\x01\x02[[[=\n\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const QString folder = QString::fromStdString(dir.path()) + "/work";
        QDir().mkpath(folder);
        QFile stale(folder + "/img.dmg");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The old file has the right size but the wrong bytes. If any part of the damaged state
        // were believed, some of these would remain in the result.
        stale.write(QByteArray(2000, 'x'));
        stale.close();
        QFile state(CQtDownload::StatePath(folder));
        ASSERT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(c.state);
        state.close();

        CQtDownload download;
        Outcome run(download);
        ASSERT_EQ(download.StartFileDownload(server.Url("img.dmg"), 2000, folder, 2, 5000), 0);
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.failed.count(), 0);
        // Equal contents show that both ranges were fetched from their first byte.
        EXPECT_EQ(ReadAll(folder + "/img.dmg"), image);
    }
}
