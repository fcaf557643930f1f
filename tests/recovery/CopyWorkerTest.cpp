// The preview copy worker: chunking, the preview copy with its in-memory twin, the
// large-file copy with progress, pause and stop, and readers that fail, run dry or claim
// more than they were asked for.
#include "CMacPreviewObj.h"
#include "CPreviewQObj.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using previewtest::FakeFileInfo;

namespace {

// Runs the copy worker against a fake file record that logs the size of each read and can be told
// to fail, run dry or over-report, then checks the target's bytes, the emitted signals and the
// copy result. The preview copy is called straight from the test and leaves its in-memory twin in
// the CMacPreviewObj singleton, which outlives a test and so is released by the fixture. The
// large-file copy mostly runs on a second thread through HugeCopy, where the tests steer it with a
// status value and wait for its finish signal. Many sizes are built from the worker's own chunk
// size, so expected reads and percentages follow from it.
constexpr int kChunk = CPreviewQObj::kChunkSize;

class CopyWorker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed preview copy starts the preview in its damaged-file mode; here that
        // start only records its command line.
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        // The fake preview folder is made from the path of dir, which is also where the
        // damaged-file test later looks up the recorded launches.
        bridge = std::make_unique<previewtest::Bridge>(previewtest::FakePreviewFolder(dir.path()));
    }
    void TearDown() override
    {
        // The in-memory copy belongs to a process-wide singleton and would carry over into the
        // next test. The bridge then goes before the console user is cleared, the reverse of
        // SetUp.
        CMacPreviewObj::getInstance()->ReleaseTempData();
        bridge.reset();
        platform::ClearConsoleUserForTests();
    }
    // Declared before bridge, so member destruction, which runs in reverse, removes the folder
    // last.
    testsupport::TempDir dir;
    std::unique_ptr<previewtest::Bridge> bridge;
};

TEST_F(CopyWorker, ChunksOfAtMostEightMebibytes)
{
    // The sizes sit on the chunk boundaries: zero asks for no read, an exact chunk has no empty
    // read after it, one byte more adds a read of 1, and two chunks plus 5 end in a read of 5.
    const struct {
        long long size;
        std::vector<int> reads;
    } cases[] = {
        {0, {}},
        {kChunk, {kChunk}},
        {kChunk + 1LL, {kChunk, 1}},
        {2LL * kChunk + 5, {kChunk, kChunk, 5}},
    };
    for (const auto& c : cases) {
        FakeFileInfo record("/Vol", "f.bin", c.size);
        CPreviewQObj worker;
        worker.SetFileInfo(&record);
        // The size is part of the name, so each case writes a target of its own.
        const QString target = QString::fromStdString(dir.file("copy" + std::to_string(c.size) + ".bin"));
        worker.SetTargetPath(target);
        QSignalSpy shown(&worker, &CPreviewQObj::SignalMacPreviewSendFilePath);
        worker.MacRecoverOneFileDoc();
        EXPECT_EQ(record.Requests(), c.reads) << c.size;
        ASSERT_EQ(shown.count(), 1) << c.size;
        EXPECT_EQ(shown.at(0).at(0).toString(), "/Vol/f.bin");
        EXPECT_EQ(shown.at(0).at(1).toString(), target);
        const std::string expected = previewtest::Content(0, c.size);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both multi-megabyte strings on
        // a mismatch.
        EXPECT_TRUE(testsupport::ReadFile(target.toStdString()) == expected) << c.size;
        CMacPreviewObj* driver = CMacPreviewObj::getInstance();
        // This has to stop the test on null, since the pointer goes into a std::string below. For
        // size 0 the driver must hold a non-null pointer with length 0, which tells an empty copy
        // from none.
        ASSERT_NE(driver->GetTempDataPointer(), nullptr) << "even an empty file has its copy";
        EXPECT_EQ(driver->GetTempDataSize(), c.size);
        EXPECT_TRUE(std::string(driver->GetTempDataPointer(), static_cast<size_t>(c.size)) == expected);
    }
}

TEST_F(CopyWorker, PreviewCopyReplacesItsOwnFileButFollowsNoLink)
{
    const std::string victim = dir.file("victim");
    testsupport::WriteFile(victim, "keep me");
    const QString target = QString::fromStdString(dir.file("ostrel.jpg"));
    // The target name is already taken by a link to victim. A copy that opened the name and
    // followed the link would overwrite "keep me" with the 100 bytes of content; the worker must
    // put a regular file in the link's place instead.
    ASSERT_EQ(::symlink(victim.c_str(), target.toLocal8Bit().constData()), 0);

    FakeFileInfo record("/Vol", "a.jpg", 100);
    CPreviewQObj worker;
    worker.SetFileInfo(&record);
    worker.SetTargetPath(target);
    worker.MacRecoverOneFileDoc();
    EXPECT_EQ(worker.GetCopyResult(), CPreviewQObj::CopyCompleted);
    EXPECT_EQ(testsupport::ReadFile(victim), "keep me");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_TRUE(testsupport::ReadFile(target.toStdString()) == previewtest::Content(0, 100));
}

TEST_F(CopyWorker, BrokenReadersEndThePreviewCopyAsDamaged)
{
    struct Case {
        const char* what;
        long long failAt;
        int overReport;
        long long size;
    };
    // With failAt at kChunk the first chunk arrives and the second read fails. An overReport of 1
    // claims one byte beyond the request. Size -2 read as unsigned 64-bit is 2^64 - 2, so it
    // covers the range from 2^63 up. A value of -1 in failAt leaves that fault off.
    const Case cases[] = {
        {"a failed read", kChunk, 0, 2LL * kChunk},
        {"a reader claiming more than asked", -1, 1, 1000},
        {"a size of 2^63 or more", -1, 0, -2},
        {"a size above the preview limit", -1, 0, CMacPreviewObj::kLargeFileSize + 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        FakeFileInfo record("/Vol", "bad" + std::to_string(n++) + ".jpg", c.size);
        record.failAt = c.failAt;
        record.overReport = c.overReport;
        CPreviewQObj worker;
        worker.SetFileInfo(&record);
        worker.SetTargetPath(QString::fromStdString(dir.file("ostrel.jpg")));
        QSignalSpy shown(&worker, &CPreviewQObj::SignalMacPreviewSendFilePath);
        worker.MacRecoverOneFileDoc();
        EXPECT_EQ(worker.GetCopyResult(), CPreviewQObj::CopyFailed) << c.what;
        // A failed copy must not announce a path, or the preview would be given a broken file as a
        // good one.
        EXPECT_EQ(shown.count(), 0) << c.what;
    }
    // Each went to the preview as a damaged file (no preview runs, so it was started).
    if (!bridge->Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    const QString folder = QString::fromStdString(dir.path());
    // The launches are polled for because their records may appear after the copy has returned.
    // The 4 is the number of rows in the table above and has to change with it.
    ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::RecordedLaunches(folder).size() == 4; }));
    for (const QStringList& launch : previewtest::RecordedLaunches(folder)) {
        ASSERT_EQ(launch.size(), 2);
        EXPECT_EQ(launch.at(0), "prevewfileisbad");
    }
}

TEST_F(CopyWorker, ReadThatRunsDryEndsThePreviewCopy)
{
    // The second chunk's read succeeds with nothing: the rest counts as done, the copy
    // is shown with what arrived and the in-memory copy holds zeros after it.
    const long long size = 2LL * kChunk;
    FakeFileInfo record("/Vol", "short.jpg", size);
    record.dryAt = kChunk;
    CPreviewQObj worker;
    worker.SetFileInfo(&record);
    const QString target = QString::fromStdString(dir.file("ostrel.jpg"));
    worker.SetTargetPath(target);
    QSignalSpy shown(&worker, &CPreviewQObj::SignalMacPreviewSendFilePath);
    worker.MacRecoverOneFileDoc();
    EXPECT_EQ(shown.count(), 1);
    // The dry read was asked for once and not retried.
    EXPECT_EQ(record.Requests(), std::vector<int>({kChunk, kChunk}));
    EXPECT_TRUE(testsupport::ReadFile(target.toStdString()) == previewtest::Content(0, kChunk));
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    // The driver keeps the declared size of two chunks although the file on disk holds only one.
    // The check must stop the test on a mismatch, because the lines below read up to that size.
    ASSERT_EQ(driver->GetTempDataSize(), size);
    EXPECT_TRUE(std::string(driver->GetTempDataPointer(), kChunk) == previewtest::Content(0, kChunk));
    EXPECT_TRUE(std::string(driver->GetTempDataPointer() + kChunk, kChunk) == std::string(kChunk, '\0'));
}

// Runs the large-file copy on a thread of its own, as the single-file recovery does.
struct HugeCopy {
    explicit HugeCopy(FakeFileInfo* record, int fd)
    {
        worker.SetFileInfo(record);
        // The bytes go to the descriptor set below; this path only supplies the name "x.bin" seen
        // in the progress signals.
        worker.SetTargetPath("/nowhere/x.bin");
        worker.SetTargetFd(fd);
        worker.moveToThread(&thread);
        // The worker already belongs to the new thread, so the copy runs there and not on the
        // test's thread. Everything it needs is set before this, while no other thread can touch
        // it.
        QObject::connect(&thread, &QThread::started, &worker, &CPreviewQObj::MacRecoverOneHugeFile);
    }
    // quit() takes effect once the copy has returned to the event loop, and wait() blocks until
    // then. Without the wait, the members would be destroyed under a running thread, which Qt
    // treats as fatal.
    ~HugeCopy()
    {
        thread.quit();
        thread.wait();
    }
    CPreviewQObj worker;
    QThread thread;
};

TEST_F(CopyWorker, LargeCopyReportsOnePercentPerChunkAndEndsOnce)
{
    const long long size = 3LL * kChunk;
    FakeFileInfo record("/Vol", "big.bin", size);
    const std::string target = dir.file("big.bin");
    HugeCopy copy(&record, ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
    // Both spies are attached before the thread starts, so the first signals cannot be missed.
    QSignalSpy percent(&copy.worker, &CPreviewQObj::SignalRecoverInfo);
    QSignalSpy finished(&copy.worker, &CPreviewQObj::SignalRecoverFinish);
    copy.thread.start();
    ASSERT_TRUE(previewtest::WaitFor([&] { return finished.count() > 0; }, 60000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(copy.worker.GetCopyResult(), CPreviewQObj::CopyCompleted);
    std::vector<int> values;
    for (const QList<QVariant>& p : percent) {
        EXPECT_EQ(p.at(0).toString(), "x.bin");
        values.push_back(p.at(1).toInt());
    }
    // Percentages are cut, not rounded: one of three chunks is 33.3, giving 33, and two are 66.7,
    // giving 66.
    EXPECT_EQ(values, std::vector<int>({33, 66, 100}));
    EXPECT_TRUE(testsupport::ReadFile(target) == previewtest::Content(0, size));
}

TEST_F(CopyWorker, LargeCopyPausesResumesAndStops)
{
    // Pause before the start: nothing is read until the status says run again.
    {
        // Three chunks plus 7 bytes take four reads, which is why fewer than 4 reads below proves
        // that the pause caught the copy with work left.
        const long long size = 3LL * kChunk + 7;
        FakeFileInfo record("/Vol", "p.bin", size);
        const std::string target = dir.file("p.bin");
        HugeCopy copy(&record, ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        QSignalSpy finished(&copy.worker, &CPreviewQObj::SignalRecoverFinish);
        copy.thread.start();
        // Waiting for the first counted bytes places the pause inside a running copy.
        ASSERT_TRUE(previewtest::WaitFor([&] { return copy.worker.GetBytesDone() > 0; }, 60000));
        copy.worker.SetRecoverStatus(PRE_RECOVER_PAUSE);
        QThread::msleep(300);  // a chunk already asked for may still arrive
        // Taken after the 300 ms, when a read already under way has had time to be logged; the
        // count must then stay the same for another 100 ms.
        const size_t readsWhilePaused = record.Requests().size();
        QThread::msleep(100);
        EXPECT_EQ(record.Requests().size(), readsWhilePaused);
        EXPECT_LT(readsWhilePaused, 4u);
        EXPECT_EQ(finished.count(), 0);
        copy.worker.SetRecoverStatus(PRE_RECOVER_RUN);
        ASSERT_TRUE(previewtest::WaitFor([&] { return finished.count() > 0; }, 60000));
        EXPECT_EQ(copy.worker.GetCopyResult(), CPreviewQObj::CopyCompleted);
        EXPECT_TRUE(testsupport::ReadFile(target) == previewtest::Content(0, size)) << "nothing lost";
    }
    // Pause, then stop: the copy ends and still says so, so that its box can close.
    {
        FakeFileInfo record("/Vol", "s.bin", 4LL * kChunk);
        const std::string target = dir.file("s.bin");
        HugeCopy copy(&record, ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        QSignalSpy finished(&copy.worker, &CPreviewQObj::SignalRecoverFinish);
        copy.thread.start();
        ASSERT_TRUE(previewtest::WaitFor([&] { return copy.worker.GetBytesDone() > 0; }, 60000));
        copy.worker.SetRecoverStatus(PRE_RECOVER_PAUSE);
        QThread::msleep(20);
        // The stop arrives while the worker is paused, so the pause has to watch for it as well as
        // for run. Otherwise the finish signal would not come and the wait below would time out.
        copy.worker.SetRecoverStatus(PRE_RECOVER_STOP);
        ASSERT_TRUE(previewtest::WaitFor([&] { return finished.count() > 0; }, 60000));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(copy.worker.GetCopyResult(), CPreviewQObj::CopyStopped);
        EXPECT_LT(copy.worker.GetBytesDone(), 4LL * kChunk);
    }
    // A stop asked for before the thread reaches the copy (the scan data are about to go)
    // is kept: nothing is read.
    {
        FakeFileInfo record("/Vol", "e.bin", 2LL * kChunk);
        const std::string target = dir.file("e.bin");
        HugeCopy copy(&record, ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        QSignalSpy finished(&copy.worker, &CPreviewQObj::SignalRecoverFinish);
        // Set before the thread runs, so the copy must not reset its status to run when it begins;
        // if it did, the request log would not be empty.
        copy.worker.SetRecoverStatus(PRE_RECOVER_STOP);
        copy.thread.start();
        ASSERT_TRUE(previewtest::WaitFor([&] { return finished.count() > 0; }, 60000));
        EXPECT_EQ(copy.worker.GetCopyResult(), CPreviewQObj::CopyStopped);
        EXPECT_TRUE(record.Requests().empty());
    }
}

TEST_F(CopyWorker, LargeCopyFailuresStillEnd)
{
    const struct {
        const char* what;
        long long failAt, dryAt;
        int overReport;
        long long size;
    } cases[] = {
        {"failed read", kChunk, -1, 0, 2LL * kChunk},
        {"dry read", -1, kChunk, 0, 2LL * kChunk},
        {"reader claiming more", -1, -1, 3, 100},
        {"size of 2^63 or more", -1, -1, 0, -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        FakeFileInfo record("/Vol", "f.bin", c.size);
        record.failAt = c.failAt;
        record.dryAt = c.dryAt;
        record.overReport = c.overReport;
        // Numbered names are needed because O_EXCL refuses a file that already exists, and the
        // cases share one folder.
        const std::string target = dir.file("f" + std::to_string(n++));
        HugeCopy copy(&record, ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        QSignalSpy finished(&copy.worker, &CPreviewQObj::SignalRecoverFinish);
        copy.thread.start();
        ASSERT_TRUE(previewtest::WaitFor([&] { return finished.count() > 0; }, 60000)) << c.what;
        EXPECT_EQ(copy.worker.GetCopyResult(), CPreviewQObj::CopyFailed) << c.what;
        EXPECT_FALSE(copy.worker.GetFailureText().isEmpty()) << c.what;
    }
    // A target that cannot be made ends the copy too.
    FakeFileInfo record("/Vol", "f.bin", 10);
    // No descriptor is set here, so the worker has to open the path itself, and the missing parent
    // folders make that fail. The call runs on the test's own thread, so the finish signal can be
    // counted as soon as it returns.
    CPreviewQObj worker;
    worker.SetFileInfo(&record);
    worker.SetTargetPath(QString::fromStdString(dir.file("no/such/folder/f.bin")));
    QSignalSpy finished(&worker, &CPreviewQObj::SignalRecoverFinish);
    worker.MacRecoverOneHugeFile();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(worker.GetCopyResult(), CPreviewQObj::CopyFailed);
}

}  // namespace
