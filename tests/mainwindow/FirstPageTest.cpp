// The first page as a new user meets it: the places offered are the login user's own,
// Start refuses a place that has gone, a lost-partition search that cannot read its disk
// says so and goes home, and disks coming and going leave the user's choice and the
// page's scroll position alone.
#include "CFennick.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "MainWindowGlobals.h"
#include "UserFolders.h"
#include "UserPlaces.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

using flowtest::BoxAnswerer;

namespace {

const QString kSearchFailed = QStringLiteral("Failed to read the disk, the program will go back to Home.");

QString CannotOpen(const QString& path)
{
    return QStringLiteral("Cannot open \"%1\": it is missing or cannot be read. Please choose another location.")
        .arg(path);
}

void Report(void* object, ENDiskEventType event, ENDiskObjectType kind, void* context)
{
    STDiskNotication record{object, event, kind};
    CFennick::DiskChanged(&record, context);
}

// An engine that lists one disk with its volumes and finds it by its number, as the
// cards need to name the volumes.
class ListingEngine final : public IDiskManager {
public:
    explicit ListingEngine(fake::Disk* listed, int number) : m_disk(listed), m_number(number) {}
    IDisk* GetDisk(int index) override { return index == 0 ? m_disk : nullptr; }
    int GetDiskCount() override { return 1; }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int number) override { return number == m_number ? m_disk : nullptr; }
    int GetPCLostPartition(ENScanBlockSize, ICallBack*) override { return 0; }
    int GetPCScanParam(IScanParam** out) override
    {
        if (out)
            *out = nullptr;
        return TW_ERR_NO_SCAN_PARAM;
    }
    int GetPCTrashData(ICallBack*) override { return 0; }
    IDisk* GetDiskImage(const char*, ICallBack*) override { return nullptr; }
    bool GetVolumeDevId(const char*, void*, int) override { return false; }
    int Release() override { return 0; }

private:
    fake::Disk* m_disk;
    int m_number;
};

class FirstPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        FennickImages::init();
        ASSERT_TRUE(homeDir.isValid());
        desktop = homeDir.path() + QStringLiteral("/Desktop");
        ASSERT_TRUE(QDir().mkpath(desktop));
        platform::SetConsoleHomeForTests(homeDir.path());
        window = std::make_unique<CFennick>();
        window->show();
        page = window->LocationView();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        flowtest::Settle();
        window.reset();
        gController->SetDisk(nullptr);
        platform::SetConsoleHomeForTests(QString());
    }
    bool AtHome() const
    {
        return window->GetCurrentView() == page && window->GetRecoverySences() == 5 && !window->SelectedDisk() &&
               window->ImagePath().isEmpty();
    }
    QScrollBar* ScrollBar() const { return page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar(); }

    QTemporaryDir homeDir;
    QString desktop;
    std::unique_ptr<CFennick> window;
    LocationPage* page = nullptr;
    BoxAnswerer boxes;
};

// The desktop and the choosers belong to the login user, as their session names them.
TEST(UserPlaces, XdgFoldersOfTheLoginUsersHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
    // The temporary home is this process's user's; that user stands for the login user.
    struct LoginUser {
        explicit LoginUser(const QString& home)
        {
            platform::SetConsoleUserForTests(geteuid(), getegid());
            platform::SetConsoleHomeForTests(home);
        }
        ~LoginUser()
        {
            platform::SetConsoleHomeForTests(QString());
            platform::ClearConsoleUserForTests();
        }
    } loginUser(home.path());
    const QString file = home.path() + "/.config/user-dirs.dirs";
    auto write = [](const QString& path, const char* content) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    struct Case {
        const char* content;   // null: no file
        QString desktop;
    };
    const Case cases[] = {
        {nullptr, home.path() + "/Desktop"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home.path() + "/Schreibtisch"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n  XDG_DESKTOP_DIR = \"/srv/desk/\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", home.path() + "/Desktop"},           // not in use
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", home.path() + "/Desktop"},   // not a folder path
        {"XDG_DESKTOP_DIRX=\"$HOME/Other\"\n", home.path() + "/Desktop"},
    };
    for (const Case& c : cases) {
        QFile::remove(file);
        if (c.content)
            write(file, c.content);
        EXPECT_EQ(platform::UserDesktopDir(), c.desktop) << (c.content ? c.content : "no file");
    }

    // The file is read as root: a link in place of the file, or of a folder on the way to
    // it, is not followed.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath("config"));
    write(elsewhere.path() + "/config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/etc\"\n");
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/config/user-dirs.dirs", file));
    EXPECT_EQ(platform::UserDesktopDir(), home.path() + "/Desktop") << "file is a link";
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir(home.path()).rmdir(".config"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/config", home.path() + "/.config"));
    EXPECT_EQ(platform::UserDesktopDir(), home.path() + "/Desktop") << ".config is a link";
}

// Start on a place that has gone tells the user which, and the page stays.
TEST_F(FirstPage, StartOnAPlaceThatHasGoneSaysSoAndStays)
{
    struct Case {
        const char* what;
        std::function<QString()> choose;   // makes the choice, then takes its place away; returns the place
        int kind;
    };
    const Case cases[] = {
        {"the desktop the user does not have",
         [&] {
             page->LoadData(static_cast<ENRecoverySences>(5));
             EXPECT_TRUE(QDir(desktop).removeRecursively());
             return desktop;
         },
         0},
        {"a folder removed since it was chosen",
         [&] {
             const QString folder = homeDir.path() + "/Photos";
             EXPECT_TRUE(QDir().mkpath(folder));
             flowtest::Choose(window.get(), 0, nullptr, nullptr, folder);
             EXPECT_TRUE(QDir(folder).removeRecursively());
             return folder;
         },
         0},
        {"a disk image removed since it was chosen",
         [&] {
             const QString image = homeDir.path() + "/camera.dmg";
             EXPECT_TRUE(QFile(image).open(QIODevice::WriteOnly));
             flowtest::Choose(window.get(), 2, nullptr, nullptr, QString(), image);
             EXPECT_TRUE(QFile::remove(image));
             return image;
         },
         2},
    };
    for (const Case& c : cases) {
        boxes.seen.clear();
        const QString place = c.choose();
        boxes.Answer("ok");
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        EXPECT_EQ(boxes.seen, QStringList{CannotOpen(place)}) << c.what;
        EXPECT_TRUE(AtHome()) << c.what;
        EXPECT_EQ(window->ProgressView(), nullptr) << c.what;
        EXPECT_EQ(window->ResultView(), nullptr) << c.what;
        EXPECT_EQ(page->GetSelectItem(), c.kind) << c.what << ": the choice stays for another try";
    }
}

// A whole-disk search that cannot read its disk, at once or on the way, or that cannot
// start at all, is reported and the flow is home again.
TEST_F(FirstPage, LostPartitionSearchThatCannotReadItsDiskIsReportedAndGoesHome)
{
    static fake::Manager engine;
    struct Case {
        const char* what;
        bool listed;               // the engine lists a disk, so a search starts
        std::vector<fake::Step> steps;
        int result;
    };
    const Case cases[] = {
        // The engine gives up before the search begins, without any notification.
        {"disk cannot be opened", true, {}, TW_ERR_DEVICE_NOT_OPEN},
        {"read fails on the way",
         true,
         {{NOTIFY_SCAN_BEGIN}, {NOTIFY_PROGRESS, 1, 4}, {NOTIFY_SCAN_END, TW_ERR_DISK_READ}},
         TW_ERR_DISK_READ},
        {"no disk to search", false, {}, 0},
    };
    IDiskManager* saved = gController->m_pDiskManager;
    for (const Case& c : cases) {
        engine.Reset();
        fake::Disk disk;
        if (c.listed)
            engine.AddDisk("disk6");
        disk.lostSearch.steps = c.steps;
        disk.lostSearch.result = c.result;
        gController->m_pDiskManager = &engine;
        boxes.seen.clear();
        boxes.Answer("ok");
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 1, nullptr, &disk));
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        EXPECT_TRUE(flowtest::WaitFor([&] { return !boxes.seen.isEmpty(); })) << c.what;
        EXPECT_EQ(boxes.seen, QStringList{kSearchFailed}) << c.what;
        EXPECT_TRUE(flowtest::WaitFor([&] { return AtHome(); })) << c.what;
        QThread* thread = gController->m_pScanLostPartitionThread;
        if (thread != nullptr)
            thread->wait();
        flowtest::Settle();
        EXPECT_TRUE(AtHome()) << c.what;
        EXPECT_FALSE(gController->IsLostPartitionWorkPending()) << c.what;
    }
    gController->m_pDiskManager = saved;
}

// Disks coming and going refresh the lists in place: the page stays where the user
// scrolled to, and what they chose stays chosen while it is still listed.
TEST_F(FirstPage, DeviceEventsKeepTheChoiceAndTheScrollPosition)
{
    // Enough volumes for the page to scroll.
    fake::Disk disk;
    disk.info.name = "disk5";
    QList<IPartition*> listed;
    for (int i = 1; i <= 24; ++i) {
        fake::Partition* partition = disk.AddPartition("Vol", PARTITION_EXFAT);
        qstrncpy(partition->info.szDeviceName, qPrintable(QStringLiteral("disk5s%1").arg(i)),
                 sizeof partition->info.szDeviceName);
        partition->info.nDiskNumber = 5;
        listed.append(partition);
    }
    ListingEngine engine(&disk, 5);
    IDiskManager* saved = gController->m_pDiskManager;
    gController->m_pDiskManager = &engine;
    std::unique_ptr<fake::Partition> gone;   // a volume that left stays alive for the report
    const QString folder = homeDir.path() + "/Photos";
    ASSERT_TRUE(QDir().mkpath(folder));
    fake::Disk arriving;

    struct Case {
        const char* what;
        int kind;                 // what is chosen: 0 the folder or a volume, 4 the bin
        IPartition* volume;       // a volume card, or null for the folder
        bool volumeLeaves;        // the report takes the chosen volume out of the lists
    };
    const Case cases[] = {
        {"a chosen folder", 0, nullptr, false},
        {"the chosen bin", 4, nullptr, false},
        {"a chosen volume still listed", 0, listed.at(20), false},
        {"a chosen volume that left", 0, listed.at(21), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(gController->LoadDisk());
        page->LoadData(static_cast<ENRecoverySences>(5));
        flowtest::Settle();
        if (c.kind == 4) {
            flowtest::Choose(window.get(), 4, nullptr);
        } else if (c.volume != nullptr) {
            for (CDiskInfoWidget* card : page->findChildren<CDiskInfoWidget*>())
                if (card->GetPartition() == c.volume)
                    page->SlotRadioButtonChange(card->GetDriveLetter(), 1);
            ASSERT_EQ(page->GetPartition(), c.volume) << c.what;
        } else {
            flowtest::Choose(window.get(), 0, nullptr, nullptr, folder);
        }
        QScrollBar* bar = ScrollBar();
        ASSERT_GT(bar->maximum(), 40) << "the page must scroll for this test";
        const int scrolled = bar->maximum() / 2 + 7;
        bar->setValue(scrolled);

        if (c.volumeLeaves) {
            Report(c.volume, DISK_EVENT_REMOVED, DISK_OBJECT_PARTITION, window.get());
            for (auto it = disk.partitions.begin(); it != disk.partitions.end(); ++it) {
                if (it->get() == c.volume) {
                    gone = std::move(*it);
                    disk.partitions.erase(it);
                    break;
                }
            }
        } else {
            Report(&arriving, DISK_EVENT_ARRIVED, DISK_OBJECT_DISK, window.get());
        }
        flowtest::Settle();

        EXPECT_EQ(ScrollBar()->value(), scrolled) << c.what;
        if (c.volumeLeaves) {
            // Only a choice that is gone falls back to the desktop.
            EXPECT_EQ(page->GetSelectItem(), 0) << c.what;
            EXPECT_EQ(page->GetSelectFolder(), desktop) << c.what;
            EXPECT_NE(page->GetPartition(), c.volume) << c.what;
        } else if (c.volume != nullptr) {
            EXPECT_EQ(page->GetSelectItem(), 0) << c.what;
            EXPECT_EQ(page->GetPartition(), c.volume) << c.what;
            EXPECT_TRUE(page->GetSelectFolder().isEmpty()) << c.what;
        } else if (c.kind == 4) {
            EXPECT_EQ(page->GetSelectItem(), 4) << c.what;
        } else {
            EXPECT_EQ(page->GetSelectItem(), 0) << c.what;
            EXPECT_EQ(page->GetSelectFolder(), folder) << c.what;
            EXPECT_TRUE(page->findChild<QRadioButton*>(QStringLiteral("radioButton_Dir"))->isChecked()) << c.what;
        }
    }
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join('|').toStdString();
    gController->m_pDiskManager = saved;
    gController->m_mapDiskPartitions.clear();
    page->ClearList();
}

}  // namespace
