// The copy engine and rescue_copy between real volumes: an ext4 source through fuse2fs
// onto exFAT destinations through exfat-fuse, each on a loop device of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "CCopyFileThread.h"
#include "CDirNode.h"
#include "CGetFileSizeThread.h"
#include "RescueSupport.h"
#include "Volumes.h"

using rescuetest::Put;
using rescuetest::Q;

namespace {

// What one engine run leaves behind: the copier's final report, and the problem codes in the order
// they were signalled. Comparing the whole list catches an extra or missing problem as well as a
// wrong one.
struct Result {
    CopyReport report;
    QList<int> problems;
};

// Runs the copy engine to its end on one source and returns the outcome. The source becomes a
// single ticked top-level entry under a root of its own, so its files land in a folder of that
// display name below the destination.
Result CopyVolume(const std::string& source, bool volume, const std::string& destination)
{
    CDirNode root{QFileInfo(), nullptr};
    root.AppendCheckedTopLevel(Q(source), Q(platform::VolumeDisplayName(source)), volume);
    root.m_checkState = Qt::Checked;
    // Measured on the same tree the copier is given, so the entry has to be appended and ticked
    // first.
    const qint64 total = CGetFileSizeThread::SizeNow(&root);

    Result result;
    CCopyFileThread copier;
    // No context object is given, so the lambda runs directly in whichever thread emits the
    // signal. It writes to a local by reference, which is why the connection is made before
    // start() and the list is read only after wait().
    QObject::connect(&copier, &CCopyFileThread::SignalCopyProblem,
                     [&](const QString&, int problem, int) { result.problems << problem; });
    copier.SetCopyParam(total, &root, Q(destination), CopyStatusCopying);
    copier.start();
    copier.wait();
    result.report = copier.Report();
    return result;
}

}  // namespace

TEST(RescueRealVolumes, Ext4VolumeCopiesByteForByteOntoExfatAndTheToolAgrees)
{
    const std::string reason = rescuetest::RealVolumesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    rescuetest::RealVolume source(dir.path(), "ext4", "Macintosh HD", 64);
    rescuetest::RealVolume backup(dir.path(), "exfat", "BACKUP", 5 * 1024);
    ASSERT_TRUE(source.ok() && backup.ok());
    const std::string src = source.mountPoint();
    Put(src + "/Users/ann/Documents/report.txt", "quarterly\n");
    // Three bytes past 1 MiB, so the last piece is not a round block.
    Put(src + "/Users/ann/a/b/c/d/deep.bin", testsupport::RandomBytes(1024 * 1024 + 3, 11));
    Put(src + "/Users/ann/empty", "");
    // These names only begin like system folders and must be copied; dev and proc below are the
    // ones left out.
    Put(src + "/devices/x", "devices");
    Put(src + "/homework/x", "homework");
    Put(src + "/home/bob/notes", "bob");
    Put(src + "/dev/null-ish", "left out");
    Put(src + "/proc/1", "left out");
    QDir().mkpath(Q(src + "/Users/ann/empty folder"));
    // truncate() does not create a file, so the first call must fail; the file is then made empty
    // and stretched.
    ASSERT_EQ(truncate((src + "/Users/ann/sparse.img").c_str(), 0), -1);   // not there yet
    Put(src + "/Users/ann/sparse.img", "");
    // 2LL << 30 is 2147483648, one more than a signed 32-bit size can hold. The source stores only
    // a hole, but exFAT has no sparse files, so the destination needs room for it in full, once
    // for the engine and once for the tool.
    ASSERT_EQ(truncate((src + "/Users/ann/sparse.img").c_str(), 2LL << 30), 0);
    ASSERT_EQ(symlink("Documents/report.txt", (src + "/Users/ann/link file").c_str()), 0);
    // A copy that followed this link would walk out of the volume into the running system.
    ASSERT_EQ(symlink("/", (src + "/Users/ann/link root").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (src + "/Users/ann/link dangling").c_str()), 0);

    const std::string out = backup.mountPoint() + "/Fennick 2024-05-01  at  10.20.30";
    const Result engine = CopyVolume(src, true, out);
    // exFAT holds no links: each is reported, and nothing else fails.
    EXPECT_EQ(engine.problems, QList<int>({CopyProblemLink, CopyProblemLink, CopyProblemLink}));
    EXPECT_FALSE(engine.report.stopped);
    // diff matches -x patterns against whole base names, so "dev" skips dev but still compares
    // devices.
    EXPECT_EQ(testsupport::Run({"diff", "-r", "-x", "link*", "-x", "dev", "-x", "proc", src, out + "/Macintosh HD"}),
              "");
    EXPECT_FALSE(QFileInfo::exists(Q(out + "/Macintosh HD/dev")));
    EXPECT_FALSE(QFileInfo::exists(Q(out + "/Macintosh HD/proc")));

    // The tool gives the same tree, the same reports and the counts.
    const std::string toolOut = backup.mountPoint() + "/tool";
    int status = 0;
    std::string errors;
    const std::string closing = testsupport::Run({RESCUE_COPY_PATH, "--dest", toolOut, src}, &status, "", &errors);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Q(errors).count(QStringLiteral("cannot make the link on the destination")), 3) << errors;
    // Three messages and three line ends together mean that nothing else was written to the error
    // stream.
    EXPECT_EQ(Q(errors).count('\n'), 3) << errors;
    // The seven are report.txt, deep.bin, empty, devices/x, homework/x, home/bob/notes and
    // sparse.img.
    EXPECT_NE(closing.find("copied 7 files, 0 links"), std::string::npos) << closing;
    EXPECT_NE(closing.find("3 not copied"), std::string::npos) << closing;
    EXPECT_EQ(testsupport::Run({"diff", "-r", out, toolOut}), "");
}

TEST(RescueRealVolumes, ADestinationThatFillsUpStopsTheCopyWithThatReason)
{
    const std::string reason = rescuetest::RealVolumesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    rescuetest::RealVolume source(dir.path(), "ext4", "Source", 64);
    rescuetest::RealVolume small(dir.path(), "exfat", "SMALL", 16);
    ASSERT_TRUE(source.ok() && small.ok());
    // Two of these files need 18 MiB, so the first fits and the second cannot. The digit in the
    // name is the seed, which gives each file its own content.
    for (const char* name : {"1.bin", "2.bin", "3.bin"})
        Put(source.mountPoint() + "/big/" + name, testsupport::RandomBytes(9 * 1024 * 1024, name[0]));
    const Result result = CopyVolume(source.mountPoint() + "/big", false, small.mountPoint() + "/out");
    EXPECT_TRUE(result.report.destinationFull);
    EXPECT_TRUE(result.report.stopped);
    EXPECT_EQ(result.report.files, 1);
    // A single entry shows that the third file was not tried after the second one failed.
    EXPECT_EQ(result.problems, QList<int>({CopyProblemDestinationFull}));
    EXPECT_FALSE(QFileInfo::exists(Q(small.mountPoint() + "/out/big/3.bin")));

    int status = 0;
    std::string errors;
    // 1.bin from the engine's run still takes up 9 MiB here, so the tool runs out of room early;
    // only its reason is checked, not a file count.
    const std::string closing = testsupport::Run(
        {RESCUE_COPY_PATH, "--dest", small.mountPoint() + "/tool", source.mountPoint() + "/big"}, &status, "", &errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("the destination is full"), std::string::npos) << errors;
    EXPECT_NE(closing.find("stopped: the destination is full"), std::string::npos) << closing;
}
