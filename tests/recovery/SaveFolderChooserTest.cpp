// The folder choosers of the preview side: the program runs as root, so each is a
// read-only dialog (no rename, delete or new folder), and cancelling it chooses nothing.
// The save folder's own New Folder button only names a folder, which the save makes.
#include "WidgetTestSupport.h"

#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "FakeEngine.h"
#include "KpMessageBox.h"
#include "PreviewTestSupport.h"
#include "SaveFolderCheck.h"
#include "TestSupport.h"
#include "TestUser.h"
#include "UserFolders.h"
#include "UserPlaces.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

TEST(SaveFolderChooser, EveryChooserIsAReadOnlyDialog)
{
    const int readOnly = QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog;
    struct Case {
        const char* name;
        std::function<QString()> open;
    };
    const Case cases[] = {
        {"folder of the single-file recovery",
         [] {
             CMacPreviewObj* driver = CMacPreviewObj::getInstance();
             driver->SetRecoverPath();
             return driver->GetLastRecoverPath();
         }},
        {"save folder asked by the preview",
         [] {
             CMacPreviewControl control;
             return control.GetSelectSaveDir();
         }},
    };
    for (const Case& c : cases) {
        widgettest::FileDialogSeen seen;
        widgettest::CancelNextFileDialog(&seen);
        EXPECT_EQ(c.open(), QString()) << c.name;
        ASSERT_TRUE(seen.shown) << c.name;
        EXPECT_EQ(seen.options & readOnly, readOnly) << c.name;
        EXPECT_TRUE(seen.modelReadOnly) << c.name;
        EXPECT_EQ(seen.offered, QStringList()) << c.name;
    }
}

// The save folders' dialog names a new folder and makes nothing: choosing it answers the
// path it is to have, and the checks run on the folder it is to be made in. A name that
// is no single folder name, or one taken already, is refused with its reason.
TEST(SaveFolderChooser, NewFolderIsOnlyNamedAndItsParentIsChecked)
{
    testsupport::TempDir dir;
    const QString parent = QString::fromStdString(dir.file("parent"));
    ASSERT_TRUE(QDir().mkpath(parent));
    testsupport::WriteFile(dir.file("parent/taken"), "x");
    if (geteuid() == 0) {
        // Looked up as the login user, in a folder of theirs.
        ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
        ASSERT_EQ(chown(parent.toLocal8Bit().constData(), 4242, 4343), 0);
        platform::SetConsoleUserForTests(4242, 4343);
    }
    QStringList checked;
    SaveFolderCheck::Seams seams;
    seams.freeSpace = [&checked](const QString& folder) {
        checked << folder;
        return 1u << 30;
    };
    seams.fileSystemType = [](const QString&) { return QStringLiteral("ext4"); };
    seams.deviceOf = [&checked](const QString& folder) {
        checked << folder;
        return QStringLiteral("disk7s1");
    };
    SaveFolderCheck::SetSeamsForTests(seams);
    struct Reset {
        ~Reset()
        {
            SaveFolderCheck::SetSeamsForTests({});
            platform::ClearConsoleUserForTests();
        }
    } reset;

    const QString badName =
        QStringLiteral("The folder \"%1\" could not be created. A folder name cannot be made of dots only or contain \"/\".");
    struct Case {
        QString name;
        QString chosen;   // empty: refused, and the dialog is then cancelled
        QString box;
    };
    const Case cases[] = {
        {QStringLiteral("Recovered photos"), parent + QStringLiteral("/Recovered photos"), QString()},
        {QStringLiteral(".."), QString(), badName.arg(QStringLiteral(".."))},
        {QStringLiteral("a/b"), QString(), badName.arg(QStringLiteral("a/b"))},
        {QStringLiteral("taken"), QString(),
         QStringLiteral("The folder \"taken\" could not be created. A file or folder of that name already exists")},
    };
    for (const Case& c : cases) {
        checked.clear();
        widgettest::NewFolderAnswerer answer(parent, c.name, QStringLiteral("yes"));
        SaveFolderCheck check(nullptr, QStringLiteral("caption"));
        EXPECT_EQ(check.Choose(), c.chosen) << c.name.toStdString();
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.boxes, c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.name.toStdString();
        if (!c.chosen.isEmpty()) {
            EXPECT_EQ(answer.field, c.name) << "the dialog shows the folder to be made";
            EXPECT_TRUE(answer.chooseEnabled);
            EXPECT_EQ(checked, (QStringList{parent, parent})) << "the checks ran on the folder it goes into";
        }
        EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("taken")})
            << c.name.toStdString() << ": nothing was made";
    }
}

// The preview's Recover, through the same dialog: a new folder on the scanned volume is
// made only once the user says "Save" to saving there, as the login user, with the file
// inside; answered "Cancel" nothing at all is made.
TEST(SaveFolderChooser, PreviewRecoverMakesTheNamedFolderOnlyAfterTheYes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's rights needs root";
    testsupport::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const QString volume = QString::fromStdString(dir.file("scanned"));
    ASSERT_TRUE(QDir().mkpath(volume));
    ASSERT_EQ(chown(volume.toLocal8Bit().constData(), 4242, 4343), 0);
    platform::SetConsoleUserForTests(4242, 4343);
    SaveFolderCheck::Seams seams;
    seams.freeSpace = [](const QString&) { return 1u << 30; };
    seams.fileSystemType = [](const QString&) { return QStringLiteral("exfat"); };
    seams.deviceOf = [](const QString&) { return QStringLiteral("disk7s1"); };
    // The folder and the scanned partition lie on the same bytes of disk 7.
    seams.folderExtents = [](const QString&) {
        platform::StorageExtents lies;
        lies.kind = platform::StorageExtents::OnDisks;
        lies.extents.assign(1, {7, 0, 1000});
        return lies;
    };
    seams.mediaExtents = [](const QString&, std::vector<platform::DiskExtent>* extents) {
        extents->assign(1, {7, 0, 1000});
        return true;
    };
    SaveFolderCheck::SetSeamsForTests(seams);
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    driver->SetInteractiveFinishForTests(false);
    struct Reset {
        CMacPreviewObj* driver;
        ~Reset()
        {
            driver->SetBaseFileInfo(nullptr);
            driver->SetOriginFilePath(QString());
            driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
            driver->SetInteractiveFinishForTests(true);
            SaveFolderCheck::SetSeamsForTests({});
            platform::ClearConsoleUserForTests();
        }
    } reset{driver};
    fake::Partition scanned;
    std::strcpy(scanned.info.szDeviceName, "disk7s1");
    previewtest::FakeFileInfo record("/Vol/docs", "old.txt", 3000);

    const QString source =
        QStringLiteral("Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?");
    for (const char* answer : {"cancel", "yes"}) {
        driver->SetRecoverSencesAndSourcePartition(RECOVERY_SCENE_DELETED_FILES, &scanned);
        driver->SetOriginFilePath(QStringLiteral("/Vol/docs/old.txt"));
        driver->SetFileNameAndSize(QStringLiteral("old.txt"), record.GetSize());
        driver->SetBaseFileInfo(&record);
        widgettest::NewFolderAnswerer answerer(volume, QStringLiteral("Rescued"), QString::fromLatin1(answer));
        driver->RecoverOneFile(QStringLiteral("/Vol/docs/old.txt"), 2);
        EXPECT_EQ(answerer.boxes, QStringList{source}) << answer;
        const QString named = volume + QStringLiteral("/Rescued");
        if (std::strcmp(answer, "cancel") == 0) {
            EXPECT_TRUE(QDir(volume).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
            continue;
        }
        struct stat st;
        ASSERT_EQ(lstat(named.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
        const QStringList dated = QDir(named).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(dated.size(), 1);
        EXPECT_EQ(testsupport::ReadFile((named + "/" + dated[0] + "/old.txt").toStdString()),
                  previewtest::Content(0, 3000));
    }
}

// Which mounts a chooser offers as the user's volumes: sticks, cards and data disks,
// wherever they are mounted, and never a part of the system or a hidden folder.
TEST(SaveFolderChooser, OnlyTheUsersOwnVolumesArePlaces)
{
    const QString home = QStringLiteral("/home/ada");
    const struct {
        const char* mountPoint;
        bool offered;
    } cases[] = {
        {"/media/ada/CARD", true},   {"/run/media/ada/STICK", true}, {"/mnt", true},
        {"/mnt/backup", true},       {"/data", true},                {"/home/ada/disks/old", true},
        {"/", false},                {"/boot", false},               {"/boot/efi", false},
        {"/efi", false},             {"/home", false},               {"/home/ada", false},
        {"/home/bob/disk", false},   {"/var/lib/docker", false},     {"/usr", false},
        {"/snap/core/1", false},     {"/run/user/1000/doc", false},  {"/run/media", false},
        {"/media", false},           {"/root", false},               {"/tmp/x", false},
        {"/media/ada/.hidden", false}, {"/home/ada/.cache/mnt", false}, {"media/ada/CARD", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::UserVolumeMount(QString::fromLatin1(c.mountPoint), home), c.offered) << c.mountPoint;
}

// The console's user and home, as the platform finds the login user, for one test.
struct ConsoleUser {
    ConsoleUser(uid_t uid, gid_t gid, const std::string& home)
    {
        platform::SetConsoleUserForTests(uid, gid);
        platform::SetConsoleHomeForTests(QString::fromStdString(home));
    }
    ~ConsoleUser()
    {
        platform::ClearConsoleUserForTests();
        platform::SetConsoleHomeForTests(QString());
    }
};

// Each place in the sidebar shows its whole name, also a long one (a user's own folder
// names, and Qt's names of the places in some languages).
TEST(SaveFolderChooser, EveryPlaceShowsItsWholeName)
{
    testsupport::TempDir dir;
    const std::string home = dir.file("home");
    const std::string documents = "Meine Unterlagen 2026";
    for (const std::string& folder : {std::string(), std::string("/Desktop"), "/" + documents, std::string("/.config")})
        ASSERT_EQ(mkdir((home + folder).c_str(), 0755), 0) << folder;
    testsupport::WriteFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/" + documents + "\"\n");
    const ConsoleUser login(geteuid(), getegid(), home);

    // Qt's dialog keeps the sidebar's width of its last use among its own settings: here
    // a narrow one, kept in a folder of the test's.
    const QString settingsDir = QString::fromStdString(dir.file("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    struct ResetSettings {
        ~ResetSettings()
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        }
    } resetSettings;
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/sidebarWidth"), 90);
    }

    widgettest::FileDialogSeen seen;
    widgettest::CancelNextFileDialog(&seen);
    SaveFolderCheck(nullptr, QStringLiteral("caption")).Choose();
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.places.contains(qMakePair(QString::fromStdString(home + "/" + documents),
                                               QString::fromStdString(documents))));
    EXPECT_TRUE(seen.cutPlaces.isEmpty()) << seen.cutPlaces.join(QStringLiteral(", ")).toStdString();
}

// The program runs as root, yet its folder choosers open in the login user's home and
// offer that user's home, Desktop and Documents (as their user-dirs file names them) and
// a mounted stick by its volume name; root's home is not among them.
TEST(SaveFolderChooser, OffersTheLoginUsersPlacesAndVolumesNotRoots)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a volume and a user's own folders need root";
    const std::string loops = testsupport::LoopDevicesUnusableReason();
    if (!loops.empty())
        GTEST_SKIP() << loops;
    const std::string fuse = testsupport::FuseUnusableReason();
    if (!fuse.empty())
        GTEST_SKIP() << fuse;
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is missing (Debian packages exfatprogs, exfat-fuse)";
    testsupport::TestUser user;
    if (!user.Made())
        GTEST_SKIP() << user.Reason();

    testsupport::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string home = dir.file("ada");
    for (const char* folder : {"", "/Desktop", "/Dokumente", "/Documents", "/.config"})
        ASSERT_EQ(mkdir((home + folder).c_str(), 0755), 0) << folder;
    testsupport::WriteFile(home + "/.config/user-dirs.dirs",
                           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    ASSERT_TRUE(testsupport::MustRun({"chown", "-R", std::to_string(user.Uid()) + ":" + std::to_string(user.Gid()), home}));
    const ConsoleUser login(user.Uid(), user.Gid(), home);

    // A stick whose volume name is not its mount point's.
    const std::string image = dir.file("stick.img");
    testsupport::WriteFile(image, std::string(8 << 20, '\0'));
    ASSERT_TRUE(testsupport::MustRun({"mkfs.exfat", "-L", "FENNICKSTK", image}));
    testsupport::LoopDevice loop(image, 0, true);
    ASSERT_TRUE(loop.ok());
    char pointTemplate[] = "/mnt/fennick-places-XXXXXX";
    ASSERT_NE(mkdtemp(pointTemplate), nullptr) << std::strerror(errno);
    const std::string point = pointTemplate;
    struct RemovePoint {
        std::string point;
        ~RemovePoint() { rmdir(point.c_str()); }
    } removePoint{point};
    testsupport::ScopedMount mount({"mount.exfat-fuse", "-o", "ro", loop.node(), point}, point);
    ASSERT_TRUE(mount.ok());

    const QString qhome = QString::fromStdString(home);
    const QPair<QString, QString> expected[] = {
        {qhome, QStringLiteral("ada")},
        {qhome + QStringLiteral("/Desktop"), QStringLiteral("Desktop")},
        {qhome + QStringLiteral("/Dokumente"), QStringLiteral("Dokumente")},
        {QString::fromStdString(point), QStringLiteral("FENNICKSTK")},
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } choosers[] = {
        {"save folder of the result screen", [] { SaveFolderCheck(nullptr, QStringLiteral("caption")).Choose(); }},
        {"save folder asked by the preview", [] { CMacPreviewControl().GetSelectSaveDir(); }},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(c.name);
        widgettest::FileDialogSeen seen;
        widgettest::CancelNextFileDialog(&seen);
        c.open();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.directory, qhome);
        for (const auto& place : expected)
            EXPECT_TRUE(seen.places.contains(place)) << place.first.toStdString() << " as " << place.second.toStdString();
        for (const auto& place : seen.places) {
            EXPECT_FALSE(place.first == QLatin1String("/root") || place.first.startsWith(QLatin1String("/root/")))
                << place.first.toStdString();
            EXPECT_NE(place.first, qhome + QStringLiteral("/Documents")) << "the user-dirs file names another";
        }
    }
}

}
