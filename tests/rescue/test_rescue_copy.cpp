// The sizing and copy engine on folders of this machine: what is copied where, name
// clashes, links and special files, pause, resume and stop, files that change while
// they are copied, and the numbers it reports.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "CCopyFileThread.h"
#include "CDirModel.h"
#include "CDirNode.h"
#include "CGetFileSizeThread.h"
#include "QtWait.h"
#include "RescueSupport.h"

using rescuetest::Put;
using rescuetest::Q;

namespace {

// A tree that no view shows: one top-level row per source, all ticked.
struct Sources {
    CDirNode root{QFileInfo(), nullptr};
    CDirNode* Add(const std::string& path, const QString& name, bool volume)
    {
        root.m_checkState = Qt::Checked;
        return root.AppendCheckedTopLevel(Q(path), name, volume);
    }
};

qint64 SizeOf(CDirNode* root) { return CGetFileSizeThread::SizeNow(root); }

struct CopyRun {
    CopyReport report;
    QList<int> problems;
    QStringList problemPaths;
    int lastPercent = -1;
    int progressReports = 0;
    int finishes = 0;
};

// Copies on the copy thread; `onChunk` runs on that thread after each chunk.
CopyRun Copy(CDirNode* root, const std::string& destination, qint64 total = -1,
         const std::function<void(CCopyFileThread&, int)>& onChunk = nullptr)
{
    CopyRun run;
    CCopyFileThread copier;
    if (total < 0)
        total = SizeOf(root);
    QObject::connect(&copier, &CCopyFileThread::SignalCopyCopyInfo, [&](const QString&, int percent) {
        run.lastPercent = percent;
        ++run.progressReports;
        if (onChunk)
            onChunk(copier, run.progressReports);
    });
    QObject::connect(&copier, &CCopyFileThread::SignalCopyProblem, [&](const QString& path, int problem, int) {
        run.problems << problem;
        run.problemPaths << path;
    });
    QObject::connect(&copier, &CCopyFileThread::SignalCopyFinish, [&]() { ++run.finishes; });
    copier.SetCopyParam(total, root, Q(destination), CopyStatusCopying);
    copier.start();
    copier.wait();
    run.report = copier.Report();
    return run;
}

std::string Listing(const std::string& folder)
{
    return testsupport::Run({"find", folder, "-mindepth", "1", "-printf", "%P %y\n"}, nullptr);
}

std::string Sorted(std::string text)
{
    QStringList lines = Q(text).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines.join('\n').toStdString();
}

}  // namespace

// Through the shown tree: only the ticked file, below the volume's name; then the
// whole volume, sized by what it holds, copied to the depth never opened, and what the
// walks listed reaching the view on the GUI thread.
TEST(RescueCopy, TickedItemsOfTheShownTreeAreCopiedBelowTheVolumeName)
{
    testsupport::TempDir dir;
    const std::string vol = dir.file("disk");
    Put(vol + "/Users/ann/a.txt", "alpha");
    Put(vol + "/Users/ann/b.txt", "bravo!");
    Put(vol + "/Users/bob/deep/er/c.bin", testsupport::RandomBytes(3 * 1024 * 1024 + 17, 7));
    Put(vol + "/empty.txt", "");
    CDirModel* model = rescuetest::FreshModel();
    model->Parse(Q(vol), "Macintosh HD");
    model->LoadGrandChild(QModelIndex());
    const QModelIndex volume = model->index(0, 0);
    const QModelIndex users = model->index(0, 0, volume);
    model->LoadGrandChild(users);
    const QModelIndex ann = model->index(0, 0, users);
    model->LoadChild(ann);
    model->setData(model->index(0, 0, ann), Qt::Checked, Qt::CheckStateRole);   // a.txt
    CDirNode* root = model->nodeFromIndex(QModelIndex());
    ASSERT_EQ(root->m_checkState, Qt::PartiallyChecked);

    EXPECT_EQ(SizeOf(root), 5);
    CopyRun first = Copy(root, dir.file("out1"));
    EXPECT_EQ(Sorted(Listing(dir.file("out1"))),
              "Macintosh HD d\nMacintosh HD/Users d\nMacintosh HD/Users/ann d\nMacintosh HD/Users/ann/a.txt f");
    EXPECT_EQ(testsupport::ReadFile(dir.file("out1/Macintosh HD/Users/ann/a.txt")), "alpha");
    EXPECT_EQ(first.lastPercent, 100);
    EXPECT_EQ(first.finishes, 1);

    model->setData(volume, Qt::Checked, Qt::CheckStateRole);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    const qint64 total = SizeOf(root);
    EXPECT_EQ(total, 5 + 6 + 3 * 1024 * 1024 + 17);
    CopyRun whole = Copy(root, dir.file("out2"), total);
    EXPECT_TRUE(testsupport::RunOk({"diff", "-r", "--no-dereference", vol, dir.file("out2/Macintosh HD")}));
    EXPECT_EQ(whole.lastPercent, 100);
    EXPECT_EQ(whole.report.files, 4);
    EXPECT_EQ(whole.report.failures, 0);
    EXPECT_FALSE(whole.report.stopped);
    // bob and deep were listed by the view; er and c.bin only by the size walk, which handed them over.
    ASSERT_TRUE(testsupport::WaitFor([&]() { return inserted.count() >= 1; }));
    const QModelIndex bob = model->index(1, 0, users);
    const QModelIndex deep = model->index(0, 0, bob);
    EXPECT_EQ(deep.data().toString(), "deep");
    EXPECT_EQ(model->index(0, 0, model->index(0, 0, deep)).data().toString(), "c.bin");
}

// The copier runs as root: what it makes is its own alone (a program stays runnable for
// it), and the destination's folder, which lies on the chosen volume, is never a link
// that the volume holds under that name.
TEST(RescueCopy, CopiesAreOwnerOnlyAndALinkNamedLikeTheDestinationIsNotFollowed)
{
    testsupport::TempDir dir;
    const std::string vol = dir.file("disk");
    Put(vol + "/Docs/a.txt", "alpha");
    Put(vol + "/run.sh", "#!/bin/sh\n");
    ASSERT_EQ(chmod((vol + "/Docs/a.txt").c_str(), 0666), 0);
    ASSERT_EQ(chmod((vol + "/run.sh").c_str(), 0777), 0);
    Sources sources;
    sources.Add(vol, "Disk", false);

    const std::string elsewhere = dir.file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(Q(elsewhere)));
    ASSERT_TRUE(QDir().mkpath(Q(dir.file("stick"))));
    ASSERT_EQ(symlink(elsewhere.c_str(), dir.file("stick/Rescued").c_str()), 0);
    CopyRun planted = Copy(&sources.root, dir.file("stick/Rescued"));
    EXPECT_TRUE(planted.report.stopped);
    EXPECT_EQ(planted.problems, QList<int>{CopyProblemFolder});
    EXPECT_EQ(Listing(elsewhere), "");

    CopyRun run = Copy(&sources.root, dir.file("stick/Fresh"));
    EXPECT_EQ(run.report.files, 2);
    EXPECT_EQ(run.report.folders, 2) << "Disk and Docs; the destination's own folder is not counted";
    const struct {
        const char* path;
        mode_t mode;
    } made[] = {{"stick/Fresh", 0700}, {"stick/Fresh/Disk", 0700}, {"stick/Fresh/Disk/Docs", 0700},
                {"stick/Fresh/Disk/Docs/a.txt", 0600}, {"stick/Fresh/Disk/run.sh", 0700}};
    for (const auto& m : made) {
        struct stat st;
        ASSERT_EQ(lstat(dir.file(m.path).c_str(), &st), 0) << m.path;
        EXPECT_EQ(st.st_mode & 07777, m.mode) << m.path;
    }
}

TEST(RescueCopy, TakenNamesGetTheFirstFreeNumberAndNothingIsOverwritten)
{
    const struct {
        const char* source;
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {"a.txt", {}, "a.txt"},
        {"a.txt", {"a.txt"}, "a_1.txt"},
        {"a.txt", {"a.txt", "a_1.txt"}, "a_2.txt"},
        {"archive.tar.gz", {"archive.tar.gz"}, "archive.tar_1.gz"},
        {"README", {"README"}, "README_1"},
        {".profile", {".profile"}, "_1.profile"},
        {"locked.txt", {"locked.txt"}, "locked_1.txt"},   // the taken one cannot be read
        {"dangling.txt", {"dangling.txt"}, "dangling_1.txt"},   // the taken one is a dangling link
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        Put(dir.file("src/") + c.source, "new");
        const std::string target = dir.file("out/src");
        for (const std::string& name : c.taken) {
            if (name == "dangling.txt") {
                QDir().mkpath(Q(target));
                ASSERT_EQ(symlink((dir.file("victim")).c_str(), (target + "/" + name).c_str()), 0);
            } else {
                Put(target + "/" + name, "old " + name);
                if (name == "locked.txt")
                    chmod((target + "/" + name).c_str(), 0);
            }
        }
        Sources sources;
        sources.Add(dir.file("src"), "src", false);
        CopyRun run = Copy(&sources.root, dir.file("out"));
        EXPECT_EQ(run.report.failures, 0) << c.source;
        EXPECT_EQ(testsupport::ReadFile(target + "/" + c.expected), "new") << c.source;
        for (const std::string& name : c.taken) {
            if (name == "dangling.txt")
                EXPECT_FALSE(QFileInfo::exists(Q(dir.file("victim"))));
            else
                EXPECT_EQ(testsupport::ReadFile(target + "/" + name), "old " + name) << c.source;
        }
    }
}

// At a volume's root only the exact system folders stay behind; names that start like
// them are copied. Links are copied as links, never followed; a pipe is reported, not read.
TEST(RescueCopy, LinksStayLinksSystemFoldersStayBehindPipesAreReported)
{
    testsupport::TempDir dir;
    const std::string vol = dir.file("vol");
    for (const char* name : {"dev/x", "proc/x", "Volumes/Other/x", "devices/x", "home/ann/x", "homework/x", "Docs/dev/x"})
        Put(vol + "/" + name, name);
    ASSERT_EQ(symlink("/", (vol + "/Docs/to root").c_str()), 0);
    ASSERT_EQ(symlink("../home", (vol + "/Docs/to home").c_str()), 0);
    ASSERT_EQ(symlink("missing", (vol + "/Docs/dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((vol + "/Docs/pipe").c_str(), 0600), 0);
    Sources sources;
    sources.Add(vol, "Vol", true);
    CopyRun run = Copy(&sources.root, dir.file("out"));
    EXPECT_EQ(Sorted(Listing(dir.file("out/Vol"))),
              Sorted("Docs d\nDocs/dev d\nDocs/dev/x f\nDocs/to root l\nDocs/to home l\nDocs/dangling l\n"
                     "devices d\ndevices/x f\nhome d\nhome/ann d\nhome/ann/x f\nhomework d\nhomework/x f"));
    char text[64] = {};
    ASSERT_GT(readlink(dir.file("out/Vol/Docs/to home").c_str(), text, sizeof text - 1), 0);
    EXPECT_STREQ(text, "../home");
    EXPECT_EQ(run.report.links, 3);
    EXPECT_EQ(run.report.failures, 1);
    EXPECT_EQ(run.problems, QList<int>({CopyProblemSpecial}));
    EXPECT_TRUE(run.problemPaths.value(0).endsWith("Docs/pipe"));
}

TEST(RescueCopy, PauseHoldsTheCopyResumeFinishesItStopEndsIt)
{
    testsupport::TempDir dir;
    const std::string big = testsupport::RandomBytes(12 * 1024 * 1024, 3);
    Put(dir.file("src/1.bin"), big);
    Put(dir.file("src/2.bin"), "second");
    Sources sources;
    sources.Add(dir.file("src"), "src", false);

    // Paused after the first chunk; while paused no chunk follows; resumed, all is copied.
    std::atomic<int> chunksWhilePaused{0};
    std::atomic<bool> paused{false};
    std::atomic<CCopyFileThread*> copierSeen{nullptr};
    QThread* resumer = QThread::create([&]() {
        while (!paused.load())
            QThread::msleep(1);
        QThread::msleep(50);
        copierSeen.load()->SetCopyStatus(CopyStatusCopying);
        paused = false;
    });
    resumer->start();
    CopyRun resumed = Copy(&sources.root, dir.file("out1"), -1, [&](CCopyFileThread& copier, int chunk) {
        if (paused.load())
            ++chunksWhilePaused;
        if (chunk == 1) {
            copierSeen = &copier;
            copier.SetCopyStatus(CopyStatusPaused);
            paused = true;
        }
    });
    resumer->wait();
    delete resumer;
    EXPECT_EQ(chunksWhilePaused.load(), 0);
    EXPECT_EQ(testsupport::ReadFile(dir.file("out1/src/1.bin")), big);
    EXPECT_EQ(testsupport::ReadFile(dir.file("out1/src/2.bin")), "second");
    EXPECT_FALSE(resumed.report.stopped);
    EXPECT_EQ(resumed.report.files, 2);

    // Stopped after the first chunk: the file stays as it stands, nothing later starts,
    // the finish still comes and says stopped.
    CopyRun stopped = Copy(&sources.root, dir.file("out2"), -1, [](CCopyFileThread& copier, int chunk) {
        if (chunk == 1)
            copier.SetCopyStatus(CopyStatusStopped);
    });
    EXPECT_EQ(stopped.finishes, 1);
    EXPECT_TRUE(stopped.report.stopped);
    EXPECT_EQ(stopped.report.files, 0);
    EXPECT_EQ(stopped.progressReports, 1);
    EXPECT_FALSE(QFileInfo::exists(Q(dir.file("out2/src/2.bin"))));

    // A stop while paused ends at once.
    std::thread stopper;
    CopyRun stoppedPaused = Copy(&sources.root, dir.file("out3"), -1, [&stopper](CCopyFileThread& copier, int chunk) {
        if (chunk == 1) {
            copier.SetCopyStatus(CopyStatusPaused);
            stopper = std::thread([&copier]() {
                QThread::msleep(20);
                copier.SetCopyStatus(CopyStatusStopped);
            });
        }
    });
    stopper.join();
    EXPECT_TRUE(stoppedPaused.report.stopped);
    EXPECT_EQ(stoppedPaused.progressReports, 1);
}

// A file that grows or shrinks while it is copied is copied as it stood and reported;
// a total of 0 or one smaller than what is copied still gives sane numbers.
TEST(RescueCopy, FilesThatChangeWhileCopiedAreReported)
{
    testsupport::TempDir dir;
    const std::string body = testsupport::RandomBytes(3 * 1024 * 1024, 5);
    Put(dir.file("grow/g.bin"), body);
    Put(dir.file("shrink/s.bin"), body);
    for (const char* name : {"grow", "shrink"}) {
        Sources sources;
        sources.Add(dir.file(name), name, false);
        const std::string path = dir.file(name) + (name[0] == 'g' ? "/g.bin" : "/s.bin");
        QList<qint64> remaining;
        CopyRun run = Copy(&sources.root, dir.file("out"), 0, [&](CCopyFileThread&, int chunk) {
            if (chunk != 1)
                return;
            if (name[0] == 'g') {
                int fd = open(path.c_str(), O_WRONLY | O_APPEND);
                ASSERT_EQ(write(fd, "more", 4), 4);
                close(fd);
            } else {
                ASSERT_EQ(truncate(path.c_str(), 1024 * 1024 + 10), 0);
            }
        });
        EXPECT_EQ(run.report.changed, 1) << name;
        EXPECT_EQ(run.problems, QList<int>({CopyProblemSizeChanged})) << name;
        EXPECT_EQ(run.lastPercent, 100) << name;
        const std::string copy = testsupport::ReadFile(dir.file("out/") + name + (name[0] == 'g' ? "/g.bin" : "/s.bin"));
        if (name[0] == 'g')
            EXPECT_EQ(copy, body);
        else
            EXPECT_EQ(copy, body.substr(0, 1024 * 1024 + 10));
    }
}

TEST(RescueCopy, ChunkSizeFollowsTheTotalAndARunWithoutInputEndsQuietly)
{
    CCopyFileThread copier;
    const struct {
        qint64 total;
        qint64 chunk;
    } chunks[] = {{0, 1 << 20}, {52428799, 1 << 20}, {52428800, 1 << 20}, {52428801, 4 << 20},
                  {209715199, 4 << 20}, {209715200, 8 << 20}, {qint64(1) << 50, 8 << 20}, {-1, 8 << 20}};
    for (const auto& c : chunks) {
        copier.SetCopyParam(c.total, nullptr, QString(), CopyStatusCopying);
        EXPECT_EQ(copier.CopySpeed(), c.chunk) << c.total;
    }
    // Nothing to start with: the run ends at once without a finish.
    QSignalSpy finish(&copier, &CCopyFileThread::SignalCopyFinish);
    copier.SetCopyParam(10, nullptr, "/tmp/x", CopyStatusCopying);
    copier.start();
    copier.wait();
    EXPECT_EQ(finish.count(), 0);
}

// The estimate: bytes left times time spent passes 64 bits for a huge total; nothing
// left gives 0; a total of 0 divides by nothing.
TEST(RescueCopy, RemainingTimeStaysSaneForHugeAndEmptyTotals)
{
    testsupport::TempDir dir;
    Put(dir.file("src/one.bin"), testsupport::RandomBytes(1024 * 1024, 9));
    const struct {
        qint64 total;
        bool positive;
    } cases[] = {{qint64(1) << 62, true}, {1024 * 1024, false}, {0, false}};
    for (const auto& c : cases) {
        Sources sources;
        sources.Add(dir.file("src"), "src", false);
        QList<qint64> seconds;
        CCopyFileThread* seen = nullptr;
        CopyRun run = Copy(&sources.root, dir.file("out") + std::to_string(c.total), c.total,
                           [&](CCopyFileThread& copier, int) {
                               seen = &copier;
                               QThread::msleep(5);
                               QObject::connect(&copier, &CCopyFileThread::SignalRemainTime,
                                                [&](qint64 s) { seconds << s; });
                               copier.CalculateRemainTime();
                           });
        ASSERT_TRUE(seen);
        ASSERT_EQ(seconds.size(), 1) << c.total;
        if (c.positive)
            EXPECT_GT(seconds[0], qint64(10000000000)) << c.total;   // 2^42 times at least 5 ms
        else
            EXPECT_EQ(seconds[0], 0) << c.total;
    }
}
