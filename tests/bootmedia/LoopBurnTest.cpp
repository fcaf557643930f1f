// A whole burn on a loop-device stick with the bundle's own disk tools: erase, restore,
// rename and layout, and a restore that fails mid-copy; and the whole build as the page
// runs it, from the download of the image to the laid-out stick.
#include "BootMediaPaths.h"
#include "BootMediaTestSupport.h"
#include "CDownloadManager.h"
#include "CMacBurnDevice.h"
#include "CMacBurnManager.h"
#include "ImageServer.h"
#include "PrivateRuntimeFolder.h"
#include "QtWait.h"
#include "StickLayout.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

using namespace bootmedia_test;

namespace {

// Drives real burns of a small exFAT base image onto loop-device sticks, first through a
// CMacBurnDevice alone and then through CMacBurnManager with a download from a local server. The
// fixture builds the base image and the application's files in one temporary folder and points
// process-wide paths and environment variables at it; TearDown sets them back so that no test
// inherits them. The tests attach a sparse file as the stick, start a burn and read the outcome
// from signal spies. What reached the stick is then judged from outside, with cmp, blkid and the
// files on the mounted volume.
class LoopBurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, so
        // its resets must also work when nothing was set.
        const QString why = LoopUnavailable();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"Volumes", "download", "images", "mnt", "runtime"})
            QDir().mkpath(Path(folder));
        chmod(Path("download").toUtf8().constData(), 0700);
        const QString pe = Path("app/MacPE/");
        QDir().mkpath(pe + QStringLiteral("Wickmere.app/Contents/MacOS"));
        // Each file holds "from " and its own name, so ExpectLaidOut can tell whether rc.install
        // or rc_v13.install ended up on the stick.
        for (const char* name : {"rc.install", "rc_v13.install", ".disk_label", ".disk_label_2x",
                                 ".disk_label.contentDetails", "Wickmere.app/Contents/MacOS/Wickmere"})
            Write(pe + QLatin1String(name), QByteArray("from ") + name);
        // A failed ASSERT in this helper returns from the helper only. SetUp goes on, and gtest
        // then leaves out the test body because a fatal failure is on record.
        MakeBaseImage();
        BootMediaPaths::SetToolFolder(QStringLiteral(SYSTEM_TOOLS_DIR));
        BootMediaPaths::SetApplicationFolder(Path("app"));
        BootMediaPaths::SetDownloadFolder(Path("download"));
        BootMediaPaths::SetHostVersion(1014);
        platform::app::SetRuntimeBaseForTests(Path("runtime").toStdString());
        qputenv("FENNICK_VOLUMES_ROOT", Path("Volumes").toUtf8());
        // The tools inherit this process's environment, so a value set by the caller could make
        // burns fail that are meant to succeed.
        qunsetenv("FENNICK_ASR_FAIL_AFTER");
    }
    void TearDown() override
    {
        BootMediaPaths::SetToolFolder(QString());
        BootMediaPaths::SetApplicationFolder(QString());
        BootMediaPaths::SetDownloadFolder(QString());
        BootMediaPaths::SetHostVersion(0);
        platform::app::SetRuntimeBaseForTests(std::string());
        // Only the build test sets the service base. It is cleared here because a failed ASSERT
        // leaves that test early.
        CDownloadManager::SetServiceBaseForTests(QString());
        qunsetenv("FENNICK_VOLUMES_ROOT");
        qunsetenv("FENNICK_ASR_FAIL_AFTER");
    }
    // The layout on the stick's volume, from the base system and the application's files.
    static void ExpectLaidOut(const QString& volume)
    {
        // `volume` must end in a slash, as the relative paths are appended to it unchanged.
        QFile rc(volume + QStringLiteral("private/etc/rc.install"));
        ASSERT_TRUE(rc.open(QIODevice::ReadOnly));
        EXPECT_EQ("from rc_v13.install", rc.readAll());
        // MakeBaseImage puts this folder, with a file in it, into the image, so its absence shows
        // that the layout removed a folder that was not empty.
        EXPECT_FALSE(QFileInfo::exists(volume + QStringLiteral("System/Library/CoreServices/Installer Progress.app")));
        EXPECT_TRUE(QFileInfo::exists(volume + QStringLiteral("Applications/Wickmere.app/Contents/MacOS/Wickmere")));
        for (const char* label : {".disk_label", ".disk_label_2x", ".disk_label.contentDetails"})
            EXPECT_TRUE(QFileInfo::exists(volume + QStringLiteral("System/Library/CoreServices/") + QLatin1String(label)));
    }
    QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        // Opening for writing creates the file or empties an old one, but the parent folder must
        // exist already.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A small exFAT image with the folders of the base system that the layout needs.
    void MakeBaseImage()
    {
        const QString image = Path("images/BaseSystem.dmg");
        ASSERT_TRUE(MakeSparseFile(image, 8 << 20));
        ASSERT_EQ(0, RunCommand(QStringLiteral("mkfs.exfat"), {QStringLiteral("-L"), QStringLiteral("Base"), image}).code);
        // The file system fills the whole image without a partition table, so the loop node itself
        // is mounted and not a partition of it.
        LoopStick base(image, Path("mnt"));
        ASSERT_FALSE(base.node().isEmpty());
        ASSERT_EQ(0, RunCommand(QStringLiteral("mount.exfat-fuse"), {base.node(), Path("mnt")}).code);
        for (const char* folder : {"System/Library/Frameworks", "System/Library/CoreServices/Installer Progress.app",
                                   "private/etc", "Applications", "Library/Preferences"})
            QDir().mkpath(Path("mnt/") + QLatin1String(folder));
        Write(Path("mnt/System/Library/CoreServices/Installer Progress.app/run"), "installer");
        // The files were written through a FUSE mount. It is taken off before the loop device
        // goes, so that they are in the image file when tests copy or hash it.
        base.Unmount();
    }

    QTemporaryDir m_dir;
};

TEST_F(LoopBurnTest, ABurnRestoresTheImageAndLaysOutTheStick)
{
    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 64 << 20));
    LoopStick stick(Path("stick.img"), Path("Volumes"));
    ASSERT_TRUE(stick.ok());

    // The login user's language choice, read from that user's home.
    const uid_t user = 4711;
    const QString home = Path("home");
    QDir().mkpath(home + QStringLiteral("/.config/Ostrel"));
    Write(home + QStringLiteral("/.config/Ostrel/com.Ostrel.Fennick.language.plist"), "[General]\nCurrentLanguage=German\n");
    for (const char* part : {"", "/.config", "/.config/Ostrel", "/.config/Ostrel/com.Ostrel.Fennick.language.plist"})
        ASSERT_EQ(0, chown((home + QLatin1String(part)).toUtf8().constData(), user, user));
    // The home is read with the user's rights: they reach it, as through /home.
    ASSERT_EQ(0, chmod(m_dir.path().toUtf8().constData(), 0711));
    // Both settings are process-wide and TearDown does not touch them; the local `restore` object
    // clears them on each way out of the test, a failed ASSERT included.
    platform::SetConsoleUserForTests(user, user);
    platform::SetConsoleHomeForTests(home);
    struct Restore {
        ~Restore()
        {
            platform::ClearConsoleUserForTests();
            platform::SetConsoleHomeForTests(QString());
        }
    } restore;

    CMacBurnDevice device;
    device.SetUSBDevName(stick.disk());
    ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
    // No exit code of cmp is -2, so the final check also fails when step 4 never ended with code 0
    // and no comparison was made.
    int restoredCompare = -2;
    // The direct connection runs the comparison in the emitting thread, which cannot go on to the
    // rename until it returns. A queued call would come too late and find a changed volume.
    QObject::connect(&device, &CMacBurnDevice::SignalStepEnded, &device, [&](int step, int code) {
        if (step == 4 && code == 0)  // before the rename changes the volume
            restoredCompare = RunCommand(QStringLiteral("cmp"), {QStringLiteral("-n"), QString::number(8 << 20),
                                                          device.ImagePath(), stick.partition(2)}).code;
    }, Qt::DirectConnection);
    QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
    QSignalSpy success(&device, &CMacBurnDevice::SignalBurnSuccess);
    QSignalSpy progress(&device, &CMacBurnDevice::SignalProgressChange);
    device.StartBurn();
    // Waiting for the thread to end as well as for a signal means that `restoredCompare` is final
    // and `device` can be destroyed.
    ASSERT_TRUE(testsupport::WaitFor([&] { return errors.size() + success.size() > 0 && !device.isRunning(); }, 120000));
    ASSERT_TRUE(errors.isEmpty()) << errors.at(0).at(0).toInt();
    EXPECT_EQ(0, restoredCompare);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(100, progress.last().at(0).toInt());

    const QString volume = Path("Volumes/Fennick/");
    // With -p blkid probes the device itself instead of its cache, and these options print the
    // bare label and a newline, which is trimmed.
    EXPECT_EQ("Fennick", RunCommand(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-o"), QStringLiteral("value"),
                                                      QStringLiteral("-s"), QStringLiteral("LABEL"), stick.partition(2)})
                             .out.trimmed().toStdString());
    ExpectLaidOut(volume);
    QFile language(volume + QLatin1String(kStickLanguagePreference));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    EXPECT_EQ("[General]\nCurrentLanguage=German\n", language.readAll());
}

TEST_F(LoopBurnTest, AWriteThatFailsMidCopyIsReported)
{
    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 64 << 20));
    LoopStick stick(Path("stick.img"), Path("Volumes"));
    ASSERT_TRUE(stick.ok());
    struct Case {
        const char* failAfter;
        int error;
    } const cases[] = {{"20", 0}, {"80", 2}};
    // The expected error depends on how far the copy got: with the variable at 20 the burn reports
    // error 0, with 80 it reports error 2. Both cases use the same stick, so the second starts on
    // what the first left there.
    for (const Case& c : cases) {
        // Set before StartBurn, because a child process gets its copy of the environment when it
        // is started.
        qputenv("FENNICK_ASR_FAIL_AFTER", c.failAfter);
        CMacBurnDevice device;
        device.SetUSBDevName(stick.disk());
        ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
        QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
        QSignalSpy success(&device, &CMacBurnDevice::SignalBurnSuccess);
        device.StartBurn();
        ASSERT_TRUE(testsupport::WaitFor([&] { return errors.size() + success.size() > 0; }, 120000));
        ASSERT_EQ(1, errors.size()) << c.failAfter;
        EXPECT_EQ(c.error, errors.at(0).at(0).toInt()) << c.failAfter;
        EXPECT_TRUE(QDir(Path("Volumes")).isEmpty()) << "nothing was mounted";
    }
}

TEST_F(LoopBurnTest, AStickThatChangedSinceItWasChosenIsNotErased)
{
    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 64 << 20));
    ASSERT_TRUE(MakeSparseFile(Path("other.img"), 64 << 20));
    QString disk;
    {
        LoopStick stick(Path("stick.img"), Path("Volumes"));
        ASSERT_TRUE(stick.ok());
        disk = stick.disk();
    }
    CMacBurnDevice device;
    {
        LoopStick stick(Path("stick.img"), Path("Volumes"));
        ASSERT_TRUE(stick.ok());
        disk = stick.disk();
        // The device object takes the name while this stick is attached and outlives it, so it
        // still holds the choice when the other image turns up under that name.
        device.SetUSBDevName(disk);
    }
    EXPECT_FALSE(CMacBurnDevice::MayOfferDisk(QStringLiteral("disk0")));
    // Another device now holds the name.
    LoopStick other(Path("other.img"), Path("Volumes"));
    ASSERT_TRUE(other.ok());
    if (other.disk() != disk)
        GTEST_SKIP() << "the new device did not take the old disk's name";
    ASSERT_TRUE(device.GetBaseSystemPathByPath(Path("images")));
    QSignalSpy errors(&device, &CMacBurnDevice::SignalEmitError);
    QSignalSpy ended(&device, &CMacBurnDevice::SignalStepEnded);
    device.StartBurn();
    // There is no wait here: the refusal has to be emitted before StartBurn returns.
    ASSERT_EQ(1, errors.size());
    EXPECT_EQ(0, errors.at(0).at(0).toInt());
    EXPECT_TRUE(ended.isEmpty()) << "no tool was started";
    // A new sparse file reads as zeros, so a partition table written by an erase would show in
    // these first 4096 bytes.
    EXPECT_EQ(QByteArray(4096, '\0'), RunCommand(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("4096"), other.node()}).out);
}

TEST_F(LoopBurnTest, ABuildDownloadsVerifiesAndWritesTheImage)
{
    ImageServer server;
    NEED_SERVER(server);
    if (QStorageInfo(Path("download")).bytesAvailable() < CDownloadManager::kLeastFreeBytes)
        GTEST_SKIP() << "the temporary folder has too little free space for the download check";
    // The server holds the base image under the name of the downloaded one, with its digest.
    const QByteArray image = ReadAll(Path("images/BaseSystem.dmg"));
    ASSERT_EQ(image.size(), 8 << 20);
    // With the local copy gone, the burn can only use the image that was downloaded.
    ASSERT_TRUE(QFile::remove(Path("images/BaseSystem.dmg")));
    server.Put("FennickBaseSystem.dmg", image);
    server.Put("Wickmere_Ver.xml", "<Root><DicVersion>2.0</DicVersion><MD5>" +
                                       QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex() + "</MD5></Root>");
    CDownloadManager::SetServiceBaseForTests(server.Base());

    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 64 << 20));
    LoopStick stick(Path("stick.img"), Path("Volumes"));
    ASSERT_TRUE(stick.ok());

    CMacBurnManager* manager = CMacBurnManager::GetInstence();
    // Both objects are shared and outlive the test, unlike the local device of the other tests.
    // Connections made to them here must therefore be undone before the captured locals go.
    CMacBurnDevice* device = CMacBurnDevice::GetInstence();
    device->SetUSBDevName(stick.disk());
    const QString downloaded = Path("download/FennickBaseSystem.dmg");
    int restoredCompare = -2;
    const QMetaObject::Connection compare = QObject::connect(device, &CMacBurnDevice::SignalStepEnded, device, [&](int step, int code) {
        if (step == 4 && code == 0)  // before the rename changes the volume
            restoredCompare = RunCommand(QStringLiteral("cmp"), {QStringLiteral("-n"), QString::number(image.size()),
                                                          downloaded, stick.partition(2)}).code;
    }, Qt::DirectConnection);
    struct Disconnect {
        QMetaObject::Connection connection;
        ~Disconnect() { QObject::disconnect(connection); }
    } disconnect{compare};
    QSignalSpy failed(manager, &CBurnManagerBase::SignalBrunFailedToUI);
    QSignalSpy success(manager, &CBurnManagerBase::SignalBrunSuccessToUI);
    QSignalSpy progress(manager, &CBurnManagerBase::SignalBrunProcessToUI);
    // A build that did not end well is stopped before the stick is detached.
    struct Stop {
        CMacBurnManager* manager;
        CMacBurnDevice* device;
        const QSignalSpy& success;
        ~Stop()
        {
            // `stop` is declared after the stick, the connection guard and the spies, so it is
            // destroyed before them and `success` is still valid here.
            if (!success.isEmpty())
                return;
            manager->StopBuild(true);
            testsupport::WaitFor([this] { return !device->isRunning(); }, 30000);
        }
    } stop{manager, device, success};

    ASSERT_TRUE(manager->LoadIso(1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return failed.size() + success.size() > 0 && !device->isRunning(); }, 240000));
    ASSERT_TRUE(failed.isEmpty()) << failed.at(0).at(0).toInt();
    EXPECT_EQ(1, success.size());

    // The image was fetched in ranges, checked, and restored byte for byte.
    const QStringList ranges = server.Requests().filter(QStringLiteral("GET /files/fennick_file/FennickBaseSystem.dmg Bytes="));
    EXPECT_GT(ranges.size(), 1);
    EXPECT_EQ(ReadAll(downloaded), image);
    EXPECT_EQ(downloaded, device->ImagePath());
    EXPECT_EQ(0, restoredCompare);
    // One scale from the download to the end, never going back.
    ASSERT_FALSE(progress.isEmpty());
    // Equal neighbours are allowed: 40, 40, 41 passes, while 41, 40 fails.
    for (int i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress.at(i - 1).at(0).toInt(), progress.at(i).at(0).toInt()) << i;
    EXPECT_EQ(100, progress.last().at(0).toInt());
    ExpectLaidOut(Path("Volumes/Fennick/"));

    // The build has ended: what the shared downloader reports later (a version fetch of
    // its own that fails, its progress) neither reaches the page nor touches the checked copy.
    CDownloadManager* download = CDownloadManager::GetInstence();
    // Qt signals are public functions, so the test can emit them on the shared downloader without
    // a real download behind them.
    const std::function<void()> laterAnswers[] = {[download] { emit download->signalDownloadFailed(); },
                                                  [download] { emit download->signalDownloadProgress(50); },
                                                  [download] { emit download->signalDiskSpaceNoEnough(); }};
    // Only what arrives from here on counts. `failed` needs no clearing, as it was already found
    // empty.
    progress.clear();
    for (const auto& answer : laterAnswers)
        answer();
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(ReadAll(downloaded), image);
    EXPECT_TRUE(QFileInfo::exists(Path("download/Wickmere_Ver.xml")));
}

}  // namespace
