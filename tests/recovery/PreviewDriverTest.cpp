// The preview driver: its in-memory copy, the file-info token, the private folder of the
// preview copies, the command line of each preview mode, and no preview without the bus
// or without the main program's name on it.
#include "CLanguageSetting.h"
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "MemoryFolder.h"
#include "PreviewProtocol.h"
#include "PreviewTestSupport.h"
#include "PrivateBus.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using previewtest::FakeFileInfo;

namespace {

// The driver is one object for the whole run; each test leaves it as it found it.
class PreviewDriver : public ::testing::Test {
protected:
    void TearDown() override
    {
        driver->ReleaseTempData();
        driver->SetBaseFileInfo(nullptr);
        driver->SetOriginFilePath(QString());
        platform::SetApplicationDirForTests(QString());
        platform::ClearConsoleUserForTests();
    }
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
};

TEST_F(PreviewDriver, InMemoryCopyIsBoundedAndOwned)
{
    // Sizes the copy may never take, the empty file, and the largest copy there is.
    EXPECT_EQ(driver->NewTempDataRegion(-1), nullptr);
    EXPECT_EQ(driver->GetTempDataPointer(), nullptr);
    EXPECT_EQ(driver->NewTempDataRegion(static_cast<int>(CMacPreviewObj::kLargeFileSize + 1)), nullptr);

    char* empty = driver->NewTempDataRegion(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(driver->GetTempDataSize(), 0);

    char* region = driver->NewTempDataRegion(4096);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(driver->GetTempDataSize(), 4096);
    EXPECT_EQ(std::string(region, 4096), std::string(4096, '\0')) << "a copy that ends early holds zeros";

    // Handing over the region just made keeps its size; a foreign region gets none, so
    // nothing ever reads past it.
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    EXPECT_EQ(driver->GetTempDataSize(), 4096);
    unsigned char foreign[16] = {};
    driver->SetTempDataPointer(foreign);
    EXPECT_EQ(driver->GetTempDataSize(), 0);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->ReleaseTempData();
    EXPECT_EQ(driver->GetTempDataPointer(), nullptr);
    EXPECT_EQ(driver->GetTempDataSize(), 0);
}

TEST_F(PreviewDriver, TokenIsANewNumberForEachRegisteredFileAndTellsNothingOfMemory)
{
    FakeFileInfo record("/Vol", "a.bin", 1);
    QStringList tokens;
    for (int i = 0; i < 3; ++i) {
        driver->SetBaseFileInfo(&record);
        tokens << driver->CurrentFileToken();
    }
    EXPECT_EQ(tokens.removeDuplicates(), 0) << "the same record registered again gets a new token";
    for (const QString& token : tokens) {
        bool number = false;
        EXPECT_GT(token.toULongLong(&number), 0u);
        EXPECT_TRUE(number) << token.toStdString();
        EXPECT_NE(token.toULongLong(), static_cast<unsigned long long>(reinterpret_cast<quintptr>(&record)));
    }
    driver->SetBaseFileInfo(nullptr);
    EXPECT_EQ(driver->CurrentFileToken(), QString());
}

TEST_F(PreviewDriver, PreviewCopiesLiveInAPrivateFolderThatGoesAway)
{
    const QString folder = CMacPreviewObj::PreviewCopyFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_NE(folder, QDir::tempPath() + "/Glimmet");
    struct stat st {};
    ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(CMacPreviewObj::PreviewCopyFolder(), folder) << "one folder for the whole run";

    // Suffixes come from the disk: only letters and digits reach the name.
    const struct {
        const char* suffix;
        const char* name;
    } cases[] = {{"jpg", "ostrel.jpg"}, {"../../etc/passwd", "ostrel.etcpasswd"}, {"", "ostrel."},
                 {"a/b\nc", "ostrel.abc"}};
    for (const auto& c : cases)
        EXPECT_EQ(CMacPreviewObj::PreviewCopyPath(c.suffix), folder + "/" + c.name) << c.suffix;

    CMacPreviewObj::RemovePreviewCopyFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QString again = CMacPreviewObj::PreviewCopyFolder();
    EXPECT_NE(again, folder) << "a new folder under a new unpredictable name";
    CMacPreviewObj::RemovePreviewCopyFolder();
}

TEST_F(PreviewDriver, PreviewCopiesAreTheLoginUsersAndNoLinkIsFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the copies are handed to another user";
    testsupport::TempDir dir;
    const QString victim = QString::fromStdString(dir.file("victim"));
    testsupport::WriteFile(victim.toStdString(), "root's own");
    platform::SetConsoleUserForTests(65534, 65534);
    CMacPreviewObj::RemovePreviewCopyFolder();
    const QString folder = CMacPreviewObj::PreviewCopyFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << "the preview, running as the login user, reads the copies";
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // The user has put a link where the next copy goes: the link goes, not its target.
    const QString copy = CMacPreviewObj::PreviewCopyPath("jpg");
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(copy).constData()), 0);
    const int fd = CMacPreviewObj::OpenPreviewCopy(copy);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_EQ(::write(fd, "copy", 4), 4);
    ::close(fd);
    EXPECT_EQ(testsupport::ReadFile(victim.toStdString()), "root's own");
    ASSERT_EQ(::lstat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(CMacPreviewObj::OpenPreviewCopy(QString::fromStdString(dir.file("elsewhere"))), -2);

    // The user moves the folder away and leaves a link to another folder in its place:
    // the cleanup empties the folder it made, and nothing behind the link.
    const QString moved = folder + "-moved";   // beside it: the folder lies in memory, not in dir
    const QString other = QString::fromStdString(dir.file("other"));
    QDir().mkpath(other);
    testsupport::WriteFile(dir.file("other/keep"), "keep");
    ASSERT_EQ(::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(other).constData(), QFile::encodeName(folder).constData()), 0);
    CMacPreviewObj::RemovePreviewCopyFolder();
    EXPECT_TRUE(QFileInfo::exists(other + "/keep"));
    EXPECT_TRUE(QDir(moved).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).isEmpty());
    ::unlink(QFile::encodeName(folder).constData());
    ::rmdir(QFile::encodeName(moved).constData());
    platform::ClearConsoleUserForTests();
}

// The copies must not land on the disk being scanned: the folder is made in memory, by
// the login user, whatever TMPDIR says. The user's runtime folder is taken only when it
// is theirs (no link) and in memory; else the shared memory folder.
TEST_F(PreviewDriver, PreviewCopiesAreMadeInMemoryByTheLoginUserNeverInTmpdir)
{
    if (!platform::app::IsMemoryFileSystem(QStringLiteral("/dev/shm")))
        GTEST_SKIP() << "/dev/shm is not a tmpfs here";
    testsupport::TempDir disk;   // TMPDIR, on a disk
    testsupport::ScopedEnv tmp("TMPDIR", disk.path().c_str());
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    // As root, the login user is somebody else, who makes the folder.
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    platform::SetConsoleUserForTests(user, ::geteuid() == 0 ? 65534 : ::getegid());

    // Runtime roots for the user: in memory and theirs; in memory but a link; on disk.
    QByteArray shmPattern("/dev/shm/fennick-test-XXXXXX");
    ASSERT_NE(::mkdtemp(shmPattern.data()), nullptr);
    const QString memoryRoot = QFile::decodeName(shmPattern);
    ASSERT_EQ(::chmod(shmPattern.constData(), 0755), 0);   // the user passes through it
    struct Cleanup {
        QString root;
        ~Cleanup()
        {
            CMacPreviewObj::RemovePreviewCopyFolder();
            platform::app::SetMemoryFoldersForTests(QString(), QString());
            QDir(root).removeRecursively();
        }
    } cleanup{memoryRoot};
    const QString own = memoryRoot + "/own", linked = memoryRoot + "/linked", onDisk = QString::fromStdString(disk.file("run"));
    const QString uid = QString::number(user);
    for (const QString& root : {own, linked, onDisk})
        ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(own + "/" + uid));
    ASSERT_TRUE(QDir().mkpath(onDisk + "/" + uid));
    ASSERT_TRUE(QDir().mkpath(memoryRoot + "/elsewhere"));
    ASSERT_EQ(::symlink(QFile::encodeName(memoryRoot + "/elsewhere").constData(),
                        QFile::encodeName(linked + "/" + uid).constData()), 0);
    for (const QString& folder : {own + "/" + uid, onDisk + "/" + uid, memoryRoot + "/elsewhere"}) {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }

    const struct {
        QString runtimeRoot;   // empty: the machine's own /run/user
        QString base;          // where the folder must lie; empty: anywhere in memory
    } cases[] = {
        {QString(), QString()},
        {own, own + "/" + uid},
        {linked, "/dev/shm"},
        {onDisk, "/dev/shm"},
    };
    for (const auto& c : cases) {
        const std::string name = c.runtimeRoot.isEmpty() ? "real" : c.runtimeRoot.toStdString();
        platform::app::SetMemoryFoldersForTests(c.runtimeRoot, QString());
        CMacPreviewObj::RemovePreviewCopyFolder();
        CMacPreviewObj::CopyFolderState state = CMacPreviewObj::CopyFolderState::NotMade;
        const QString folder = CMacPreviewObj::PreviewCopyFolder(&state);
        ASSERT_EQ(state, CMacPreviewObj::CopyFolderState::Ready) << name;
        ASSERT_FALSE(folder.isEmpty()) << name;
        if (!c.base.isEmpty()) {
            EXPECT_TRUE(folder.startsWith(c.base + "/Glimmet-")) << name << ": " << folder.toStdString();
        }
        EXPECT_TRUE(platform::app::IsMemoryFileSystem(folder)) << name << ": " << folder.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0) << name;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << name;
        EXPECT_EQ(st.st_uid, user) << name << ": made by the login user";
        EXPECT_EQ(st.st_mode & 07777, 0700u) << name;

        const QString copy = CMacPreviewObj::PreviewCopyPath("docx");
        const int fd = CMacPreviewObj::OpenPreviewCopy(copy);
        ASSERT_GE(fd, 0) << name << ": " << std::strerror(errno);
        EXPECT_EQ(::write(fd, "copy", 4), 4);
        ASSERT_EQ(::fstat(fd, &st), 0);
        EXPECT_EQ(st.st_uid, user) << name << ": the copy is the login user's";
        ::close(fd);
        EXPECT_TRUE(platform::app::IsMemoryFileSystem(copy)) << name;
        EXPECT_TRUE(QDir(QString::fromStdString(disk.path()))
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)
                        .filter("Glimmet")
                        .isEmpty())
            << name << ": nothing in TMPDIR";
    }
}

TEST_F(PreviewDriver, EachModePutsOnlyItsModeWordAndTheLanguageOnTheCommandLine)
{
    testsupport::TempDir dir;
    const QString folder = previewtest::FakePreviewFolder(dir.path());
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    previewtest::Bridge bridge(folder);
    if (!bridge.Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    CLanguageSetting* saved = gLanguageSetting;
    CLanguageSetting language;
    gLanguageSetting = &language;
    language.SetLanguage("German");

    // Paths, the token and the bytes are for the preview alone: it asks for them over
    // the bus, where only the process started here is answered.
    FakeFileInfo record("/Vol/pics", "a.jpg", 3);
    driver->ShowFilePath("/Vol/pics/a.jpg", "/Vol/pics/a.jpg");
    driver->ShowLargeFile("/Vol/big.mov");
    driver->ShowBadFile("/Vol/bad.jpg");
    driver->SetBaseFileInfo(&record);
    driver->ShowNoSupport(driver->CurrentFileToken());
    driver->ShowFromMemory("/Vol/pics/a.jpg");
    driver->StartProcess();

    const std::vector<QStringList> expected = {
        {"filepath", "German"},        {"largefile", "German"},   {"prevewfileisbad", "German"},
        {"previewnosupport", "German"}, {"startprocess", "German"}, {"language", "German"},
    };
    ASSERT_TRUE(previewtest::WaitFor([&] { return previewtest::RecordedLaunches(folder).size() == expected.size(); }));
    std::vector<QStringList> launches = previewtest::RecordedLaunches(folder);
    // The launches run side by side; their order in the record is not theirs to keep.
    auto byText = [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); };
    std::vector<QStringList> want = expected;
    std::sort(launches.begin(), launches.end(), byText);
    std::sort(want.begin(), want.end(), byText);
    EXPECT_EQ(launches, want);
    gLanguageSetting = saved;
}

TEST_F(PreviewDriver, NoPreviewStartsWithoutTheBusOrItsName)
{
    testsupport::TempDir dir;
    const QString folder = previewtest::FakePreviewFolder(dir.path());
    platform::SetConsoleUserForTests(::geteuid(), ::getegid());
    {
        // No dbus-daemon: no bus, no preview, and nothing to post to.
        platform::app::PrivateBus::SetDaemonProgramForTests(QString::fromStdString(dir.file("no-dbus-daemon")));
        previewtest::Bridge bridge(folder);
        platform::app::PrivateBus::SetDaemonProgramForTests(QString());
        EXPECT_FALSE(bridge.Ready());
        EXPECT_FALSE(driver->isPreviewAppRunning());
        driver->ShowFilePath("/Vol/a.jpg", "/Vol/a.jpg");
        driver->sendLargeFile("/Vol/a.jpg");
        EXPECT_TRUE(driver->findChildren<QProcess*>().isEmpty());
    }
    // Another process holds the main program's name on the bus: the bridge joins it but
    // starts no preview, which would take that process for the main program.
    platform::app::PrivateBus bus;
    if (!bus.Start())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    QProcess holder;
    holder.start(BUS_NAME_HOLDER_PATH, {bus.Address(), previewprotocol::kFennickName});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(previewtest::WaitFor([&] { return holder.canReadLine(); }));
    ASSERT_EQ(holder.readLine().trimmed(), "owned");
    {
        previewtest::Bridge bridge(folder, bus.Address());
        ASSERT_TRUE(bridge.Ready());
        EXPECT_FALSE(driver->Poster()->OwnsMainName());
        driver->ShowFilePath("/Vol/a.jpg", "/Vol/a.jpg");
        driver->ShowLargeFile("/Vol/big.mov");
        EXPECT_TRUE(driver->findChildren<QProcess*>().isEmpty()) << "no preview was started";
    }
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(previewtest::RecordedLaunches(folder).empty());
}

// Messages Qt logs while one is in place.
QStringList g_logged;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { g_logged.append(text); }

// A preview the main program started ends with whoever asked for it: the owner's end
// leaves no process behind and nothing on the console, whether the preview goes when
// asked or has to be made to.
TEST_F(PreviewDriver, APreviewEndsWithItsOwnerQuietly)
{
    const struct {
        const char* what;
        const char* onTerm;
    } cases[] = {{"goes when asked", ""}, {"ignores the request", "trap '' TERM\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const QString folder = QString::fromStdString(dir.path());
        const QString macos = folder + "/Glimmet.app/Contents/MacOS";
        QDir().mkpath(macos);
        QFile script(macos + "/Glimmet");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n") + c.onTerm +
                     "echo $$ > \"$(dirname \"$0\")/../../../.pid\"\n"
                     "mv \"$(dirname \"$0\")/../../../.pid\" \"$(dirname \"$0\")/../../../pid\"\n"
                     "exec sleep 60\n");
        script.close();
        ::chmod(QFile::encodeName(script.fileName()).constData(), 0755);
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        previewtest::Bridge bridge(folder);
        if (!bridge.Ready())
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";

        auto owner = std::make_unique<QObject>();
        ASSERT_TRUE(driver->ShowLargeFile("/Vol/big.mov", owner.get()));
        QFile pidFile(folder + "/pid");
        ASSERT_TRUE(previewtest::WaitFor([&] { return pidFile.exists(); }));
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, 0), 0) << "the preview runs";

        g_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
        owner.reset();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(g_logged.filter("Destroyed while process").isEmpty()) << g_logged.join('\n').toStdString();
        errno = 0;
        EXPECT_EQ(::kill(pid, 0), -1) << "the preview outlived its owner";
        EXPECT_EQ(errno, ESRCH) << "the preview was not collected";
    }
}

}  // namespace
