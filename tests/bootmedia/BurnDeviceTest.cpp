// The stick writer's task machine over scripted tools that answer as the real ones do,
// and its image search.
#include "BootMediaPaths.h"
#include "BootMediaTestSupport.h"
#include "CMacBurnDevice.h"
#include "PrivateRuntimeFolder.h"
#include "QtWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace bootmedia_test;

namespace {

// The scripted tools log each command line to $FAKE_LOG and end with the exit code the
// test chose. asr logs the answer bytes it read, then prints a validation chunk, its
// "Restoring" chunk (a letter first) and $FAKE_CHUNKS progress chunks.
const char kFakeDiskutil[] = R"SH(#!/bin/sh
printf 'diskutil %s\n' "$*" >> "$FAKE_LOG"
case "$1" in
  unmountDisk) exit ${FAKE_UNMOUNT_RC:-0} ;;
  eraseDisk) echo "Finished erase"; exit ${FAKE_ERASE_RC:-0} ;;
  list) cat "$FAKE_LIST" ;;
  rename) exit ${FAKE_RENAME_RC:-0} ;;
esac
exit 0
)SH";

// The fourth argument is the target device, and "$#" logs the number of arguments, which shows
// whether a path was split. head waits until three answer bytes have come, so a writer that never
// answers the prompt hangs here. The pauses make it likely that each piece of output reaches the
// reader as a chunk of its own.
const char kFakeAsr[] = R"SH(#!/bin/sh
printf 'asr %s (%d)\n' "$*" "$#" >> "$FAKE_LOG"
printf '...validating'; sleep 0.1
printf 'Erase contents of %s ()? [ny]: ' "$4"
printf 'answer%s\n' "$(head -c 3 | od -An -c | tr -s ' ')" >> "$FAKE_LOG"
sleep 0.1
printf 'Restoring....'; sleep 0.1
i=0
while [ $i -lt ${FAKE_CHUNKS:-0} ]; do printf '.'; sleep 0.03; i=$((i+1)); done
exit ${FAKE_ASR_RC:-0}
)SH";

// Each test gets its own temporary tree with tools, volumes, application, download and image
// folders. The paths, the checks and the environment are global to the process, so SetUp points
// them into that tree and TearDown puts them back.
class BurnDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString tools = Path("tools");
        QDir().mkpath(tools);
        WriteExecutable(tools + QStringLiteral("/diskutil"), kFakeDiskutil);
        WriteExecutable(tools + QStringLiteral("/asr"), kFakeAsr);
        QDir().mkpath(Path("Volumes"));
        QDir().mkpath(Path("app"));
        QDir().mkpath(Path("download"));
        chmod(Path("download").toUtf8().constData(), 0700);  // the download folder must be private
        QDir().mkpath(Path("images/sub"));
        // Opening for writing creates an empty file, which is closed again at the end of the
        // statement. The contents do not matter, because the scripted asr never reads its source.
        QFile(Path("images/sub/BaseSystem.dmg")).open(QIODevice::WriteOnly);
        BootMediaPaths::SetToolFolder(tools);
        BootMediaPaths::SetApplicationFolder(Path("app"));
        BootMediaPaths::SetDownloadFolder(Path("download"));
        // Below 1015 the image search starts no diskutil; the test for a newer host raises the
        // number itself.
        BootMediaPaths::SetHostVersion(1014);
        // The disk7 of these tests is only a name, so the check of the stick is replaced by one
        // that accepts any.
        CMacBurnDevice::SetStickCheckForTests([](const QString&, QString*) { return true; });
        // The environment belongs to the whole process, and a code set by an earlier test would
        // still reach the tools of this one. An unset variable makes the scripts use their default
        // of 0.
        for (const char* name : {"FAKE_UNMOUNT_RC", "FAKE_ERASE_RC", "FAKE_RENAME_RC", "FAKE_ASR_RC", "FAKE_CHUNKS"})
            qunsetenv(name);
        qputenv("FAKE_LOG", Path("log").toUtf8());
        qputenv("FENNICK_VOLUMES_ROOT", Path("Volumes").toUtf8());
    }
    void TearDown() override
    {
        BootMediaPaths::SetToolFolder(QString());
        BootMediaPaths::SetApplicationFolder(QString());
        BootMediaPaths::SetDownloadFolder(QString());
        BootMediaPaths::SetHostVersion(0);
        CMacBurnDevice::SetStickCheckForTests(nullptr);
        // A test may have set a check that holds references to its own local variables, so it must
        // not outlive that test.
        CMacBurnDevice::SetImageCheck(nullptr);
        qunsetenv("FENNICK_VOLUMES_ROOT");
    }
    static void WriteExecutable(const QString& path, const char* text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The script is closed before anything starts it, since Linux refuses to execute a file
        // that is still open for writing.
        file.close();
        chmod(path.toUtf8().constData(), 0755);
    }
    QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // A log that does not exist reads as an empty list, the same as when no tool has run.
    QStringList Log() const
    {
        QFile file(Path("log"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Runs a burn to its end: the error code sent, or -1 for success.
    int Burn(CMacBurnDevice& device, QList<int>* progress = nullptr)
    {
        // The spies are connected before the start, so a signal sent from within StartBurn counts
        // as well. They live for one burn only, so a second burn on the same device starts with
        // empty lists.
        QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
        QSignalSpy success(&device, &CMacBurnDevice::SignalBurnSuccess);
        QSignalSpy steps(&device, &CMacBurnDevice::SignalProgressChange);
        device.StartBurn();
        // A signal alone is not enough: the process must have ended too, so that the log is
        // complete and the device is free for another burn.
        EXPECT_TRUE(testsupport::WaitFor([&] { return errors.size() + success.size() > 0 && !device.isRunning(); }, 60000));
        if (progress)
            for (const QList<QVariant>& step : steps)
                *progress << step.at(0).toInt();
        // The first error decides. Success needs -1 because 0 is itself an error code that is
        // sent.
        return errors.isEmpty() ? -1 : errors.at(0).at(0).toInt();
    }

    QTemporaryDir m_dir;
};

TEST_F(BurnDeviceTest, AFailedUnmountOrAMissingImageStopsBeforeTheNextTool)
{
    CMacBurnDevice device;
    device.SetUSBDevName(QStringLiteral("disk7"));
    // The unmount now exits with 1, so the log must hold that one line and no erase.
    qputenv("FAKE_UNMOUNT_RC", "1");
    EXPECT_EQ(0, Burn(device));
    EXPECT_EQ(QStringList{QStringLiteral("diskutil unmountDisk /dev/disk7")}, Log());

    QFile::remove(Path("log"));
    qunsetenv("FAKE_UNMOUNT_RC");
    // Unmount and erase both succeed this time. The missing image is noticed only when asr is due,
    // hence two log lines and the same code 0.
    EXPECT_EQ(0, Burn(device));  // no image path set
    EXPECT_EQ((QStringList{QStringLiteral("diskutil unmountDisk /dev/disk7"),
                           QStringLiteral("diskutil eraseDisk HFS+ TempFennick /dev/disk7")}),
              Log());
}

TEST_F(BurnDeviceTest, EveryToolGetsTheDiskTableEvenAfterTheRuntimeFolderWasTakenAway)
{
    // This diskutil writes "table" only if the variable names a readable file. It then exits with
    // 1, which ends the burn at its first tool, so each burn leaves exactly one line.
    WriteExecutable(Path("tools/diskutil"), "#!/bin/sh\n[ -r \"$FENNICK_DISK_TABLE\" ] && echo table >> \"$FAKE_LOG\"\nexit 1\n");
    QDir().mkpath(Path("run"));
    platform::app::SetRuntimeBaseForTests(Path("run").toStdString());
    // A failed ASSERT returns from the test body at once; the destructor resets the runtime base
    // on that way out too.
    struct Restore {
        ~Restore() { platform::app::SetRuntimeBaseForTests(std::string()); }
    } restore;
    CMacBurnDevice device;
    device.SetUSBDevName(QStringLiteral("disk7"));
    // The second burn finds an empty runtime folder, so it passes only if the table is written
    // anew and not remembered from the first.
    for (int burn = 1; burn <= 2; ++burn) {
        QFile::remove(Path("log"));
        EXPECT_EQ(0, Burn(device));
        EXPECT_EQ(QStringList{QStringLiteral("table")}, Log()) << burn;
        // What cleans temporary folders may take the runtime folder between two builds.
        ASSERT_TRUE(QDir(Path("run")).removeRecursively());
        QDir().mkpath(Path("run"));
    }
}

TEST_F(BurnDeviceTest, ABurnAnswersThePromptCountsChunksAfterRestoringAndRenamesUniquely)
{
    CMacBurnDevice device;
    device.SetUSBDevName(QStringLiteral("disk7"));
    // The image path holds a blank and a quote: it stays one argument.
    QDir().mkpath(Path("images/it's here"));
    QFile(Path("images/it's here/BaseSystem.dmg")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
    ASSERT_TRUE(device.ImagePath().endsWith(QStringLiteral("/BaseSystem.dmg")));
    // Both "Fennick" and "Fennick1" are taken, so the rename has to arrive at "Fennick2".
    QDir().mkpath(Path("Volumes/Fennick"));
    QDir().mkpath(Path("Volumes/Fennick1"));
    qputenv("FAKE_CHUNKS", "60");
    // Twice: the second burn counts from zero again and again only after "Restoring".
    for (int run = 0; run < 2; ++run) {
        QFile::remove(Path("log"));
        QList<int> progress;
        EXPECT_EQ(-1, Burn(device, &progress)) << run;
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(1, progress.first());
        // The script prints 60 dots, but neighbouring ones may arrive in one read and count once.
        // The last step may therefore lie below 60, while anything above would mean that output
        // before "Restoring" was counted.
        EXPECT_GT(progress.last(), 50);
        EXPECT_LE(progress.last(), 60);
        EXPECT_FALSE(progress.contains(100)) << "no layout without a MacPE folder";
        const QStringList log = Log();
        // The five lines are unmount, erase, asr, the answer asr read, and rename.
        ASSERT_EQ(5, log.size()) << log.join(QLatin1Char('|')).toStdString();
        // The "(5)" counts -source, the path, -target, the device and -erase. If the blank in
        // "it's here" split the path, it would be 6.
        EXPECT_EQ(QStringLiteral("asr -source ") + device.ImagePath() + QStringLiteral(" -target /dev/disk7s2 -erase (5)"), log[2]);
        // The answer is three bytes, "y", a newline and a zero byte, as od spells them;
        // simplified() evens out the blanks between them.
        EXPECT_EQ(QStringLiteral("answer y \\n \\0"), log[3].simplified());
        EXPECT_EQ(QStringLiteral("diskutil rename /dev/disk7s2 Fennick2"), log[4]);
    }
}

TEST_F(BurnDeviceTest, FailuresAreReportedWithTheirCode)
{
    // With this folder present a burn goes on to the layout after the rename. The last case needs
    // that: all its tools succeed and it still must fail.
    ASSERT_TRUE(QDir().mkpath(Path("app/MacPE")));
    struct Case {
        const char* what;
        const char* variable;
        const char* chunks;
        // Both restore cases exit with 1 and differ only in the chunks printed before: a failure
        // after 20 gives 0, one after 80 gives 2.
        int error;
    } const cases[] = {
        {"restore fails early", "FAKE_ASR_RC", "20", 0},
        {"restore fails late", "FAKE_ASR_RC", "80", 2},
        {"rename fails", "FAKE_RENAME_RC", "0", 2},
        {"layout finds no volume of the stick", nullptr, "0", 2},
    };
    for (const Case& c : cases) {
        // A new device for each case keeps the chunk count and the step of the previous one out of
        // it.
        CMacBurnDevice device;
        device.SetUSBDevName(QStringLiteral("disk7"));
        ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
        // Without this the failing restore of the first two cases would also end the rename case,
        // before it reached its rename.
        qunsetenv("FAKE_ASR_RC");
        qunsetenv("FAKE_RENAME_RC");
        if (c.variable)
            qputenv(c.variable, "1");
        qputenv("FAKE_CHUNKS", c.chunks);
        EXPECT_EQ(c.error, Burn(device)) << c.what;
    }
}

TEST_F(BurnDeviceTest, AToolThatCannotStartIsReportedAndStopBurnEndsTheChain)
{
    CMacBurnDevice device;
    device.SetUSBDevName(QStringLiteral("disk7"));
    // The process cannot be started at all here, so no exit code exists; it is reported with 0,
    // like a failed first tool.
    BootMediaPaths::SetToolFolder(Path("no-such-folder"));
    EXPECT_EQ(0, Burn(device));

    BootMediaPaths::SetToolFolder(Path("tools"));
    // Connected after the failed burn, so these spies see only what StopBurn causes.
    QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
    QSignalSpy ended(&device, &CMacBurnDevice::SignalStepEnded);
    device.StopBurn();
    ASSERT_TRUE(testsupport::WaitFor([&] { return ended.size() == 1; }));
    // No volume was mounted before, so nothing follows "/dev/". The scripted diskutil has no case
    // for umount and ends with 0.
    EXPECT_EQ(QStringList{QStringLiteral("diskutil umount /dev/")}, Log());
    EXPECT_EQ(7, device.Step());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BurnDeviceTest, StopBurnDuringTheRestoreLetsItEndAndStartsNothingMore)
{
    CMacBurnDevice device;
    device.SetUSBDevName(QStringLiteral("disk7"));
    ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
    // Twenty chunks keep asr running for over half a second after the first progress, which leaves
    // time to stop in the middle.
    qputenv("FAKE_CHUNKS", "20");
    QSignalSpy progress(&device, &CMacBurnDevice::SignalProgressChange);
    QSignalSpy ended(&device, &CMacBurnDevice::SignalStepEnded);
    QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
    QSignalSpy success(&device, &CMacBurnDevice::SignalBurnSuccess);
    device.StartBurn();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !progress.isEmpty(); }, 30000));
    device.StopBurn();  // the restore still runs: no unmount is started
    // Three ends are expected, for unmount, erase and restore: StopBurn does not kill the restore.
    ASSERT_TRUE(testsupport::WaitFor([&] { return ended.size() == 3; }, 30000));
    // A tool started by mistake after the restore gets time to write its log line before the lines
    // are counted.
    QTest::qWait(300);
    // StopBurn has already set the step to 7 while asr was running, so the end of the restore is
    // reported under that number.
    EXPECT_EQ(7, ended.at(2).at(0).toInt());
    // Unmount, erase, the restore and its answer: no unmount of a Recovery volume, no rename.
    EXPECT_EQ(4, Log().size()) << Log().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(success.isEmpty());
}

TEST_F(BurnDeviceTest, TheSearchTakesTheShallowestImageAndStopsAtAnUnverifiedDownload)
{
    CMacBurnDevice device;
    // One folder below wins over two below, whatever the listing order of their parents.
    QDir().mkpath(Path("root/a/deep"));
    QDir().mkpath(Path("root/z"));
    QFile(Path("root/a/deep/BaseSystem.dmg")).open(QIODevice::WriteOnly);
    QFile(Path("root/z/BaseSystem.dmg")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(device.GetBaseSystemPathByPath(Path("root")));
    EXPECT_EQ(Path("root/z/BaseSystem.dmg"), device.ImagePath());

    // A downloaded image that does not match its version file ends the search, even with
    // a plain image further down.
    QFile(Path("root/FennickBaseSystem.dmg")).open(QIODevice::WriteOnly);
    QString checked;
    // The check receives the folder that holds the image, not the path of the image, and its false
    // makes the search fail.
    CMacBurnDevice::SetImageCheck([&](const QString& folder) { checked = folder; return false; });
    EXPECT_FALSE(device.GetBaseSystemPathByPath(Path("root")));
    EXPECT_EQ(Path("root"), checked);

    // A link back up is listed once.
    ASSERT_EQ(0, symlink("..", Path("root/z/up").toUtf8().constData()));
    // The refusing check is still set, so the downloaded image has to go; the plain BaseSystem.dmg
    // files are accepted without asking it.
    QFile::remove(Path("root/FennickBaseSystem.dmg"));
    EXPECT_TRUE(device.GetBaseSystemPathByPath(Path("root")));

    // An empty download folder: nothing found, the path where the download will put it.
    QSignalSpy answer(&device, &CMacBurnDevice::SignalIsNeedDownLoad);
    // No wait follows, because without a tool to run the answer is sent before the call returns.
    device.CheckBaseSystemExisting();
    ASSERT_EQ(1, answer.size());
    // The flag is true when an image was found, as the next test expects, and false when there is
    // none.
    EXPECT_FALSE(answer.at(0).at(0).toBool());
    EXPECT_EQ(Path("download/FennickBaseSystem.dmg"), device.ImagePath());
    EXPECT_FALSE(QFile::exists(Path("log"))) << "no tool runs on a host below 10.15";
}

TEST_F(BurnDeviceTest, OnANewerHostTheRecoveryVolumeIsMountedAndSearched)
{
    BootMediaPaths::SetHostVersion(1015);
    // Two volumes carry similar names: "recovery" among the partitions of disk0 and "Recovery HD"
    // among the APFS volumes of disk1. The second is the one that must be mounted, although the
    // first is listed earlier.
    const char* list = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>AllDisksAndPartitions</key><array>
<dict><key>DeviceIdentifier</key><string>disk0</string><key>Partitions</key><array>
<dict><key>DeviceIdentifier</key><string>disk0s1</string><key>VolumeName</key><string>recovery</string></dict>
</array></dict>
<dict><key>DeviceIdentifier</key><string>disk1</string><key>Partitions</key><array/>
<key>APFSVolumes</key><array>
<dict><key>DeviceIdentifier</key><string>disk1s3</string><key>VolumeName</key><string>Recovery HD</string></dict>
</array></dict></array></dict></plist>
)";
    QFile file(Path("list.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    qputenv("FAKE_LIST", Path("list.plist").toUtf8());
    // The scripted mount does nothing, so this folder, named after the volume, stands in for its
    // mount point.
    QDir().mkpath(Path("Volumes/Recovery HD/x"));
    QFile(Path("Volumes/Recovery HD/x/BaseSystem.dmg")).open(QIODevice::WriteOnly);

    CMacBurnDevice device;
    QSignalSpy answer(&device, &CMacBurnDevice::SignalIsNeedDownLoad);
    device.CheckBaseSystemExisting();
    // Two tools run one after the other before the answer, so it comes later through the event
    // loop.
    ASSERT_TRUE(testsupport::WaitFor([&] { return answer.size() == 1; }));
    EXPECT_TRUE(answer.at(0).at(0).toBool());
    EXPECT_EQ(Path("Volumes/Recovery HD/x/BaseSystem.dmg"), device.ImagePath());
    EXPECT_EQ((QStringList{QStringLiteral("diskutil list -plist"), QStringLiteral("diskutil mount /dev/disk1s3")}), Log());
}

}  // namespace
