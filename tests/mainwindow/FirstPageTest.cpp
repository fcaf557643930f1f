// The first page as a new user meets it: the places offered are the login user's own,
// Start refuses a place that has gone, a lost-partition search that cannot read its disk
// says so and goes home, and disks coming and going leave the user's choice and the
// page's scroll position alone.
#include "CCommonLocationCheckBox.h"
#include "CFennick.h"
#include "FakeEngine.h"
#include "FennickImages.h"
#include "FlowTestSupport.h"
#include "LocationPlace.h"
#include "OpenWitness.h"
#include "TestSupport.h"
#include "MainWindowGlobals.h"
#include "UserFolders.h"
#include "UserPlaces.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <QTest>

#include <chrono>
#include <iostream>
#include <list>
#include <memory>
#include <vector>

#include <unistd.h>

using flowtest::BoxAnswerer;
using flowtest::Report;

namespace {

const QString kSearchFailed = QStringLiteral("Failed to read the disk, the program will go back to Home.");

QString CannotOpen(const QString& path)
{
    return QStringLiteral("Cannot open \"%1\": it is missing or cannot be read. Please choose another location.")
        .arg(path);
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

// An engine over a list of disks the test changes, as devices come and go; a disk is
// found by the number in its name.
class DiskListEngine final : public IDiskManager {
public:
    std::vector<fake::Disk*> disks;
    IDisk* GetDisk(int index) override
    {
        return index >= 0 && index < GetDiskCount() ? disks[static_cast<size_t>(index)] : nullptr;
    }
    int GetDiskCount() override { return static_cast<int>(disks.size()); }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { return 0; }
    int RefreshDisk() override { return 0; }
    IDisk* GetDiskFromDiskNumber(int number) override
    {
        for (fake::Disk* disk : disks)
            if (disk->info.name == "disk" + std::to_string(number))
                return disk;
        return nullptr;
    }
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
};

// For its life, the controller lists the scripted engine's disks (at first `listed`) and
// the page shows them; the controller's own engine and an empty page come back after.
class ScriptedDiskList {
public:
    ScriptedDiskList(DiskListEngine& engine, std::vector<fake::Disk*> listed, LocationPage* page)
        : m_saved(gController->m_pDiskManager), m_page(page)
    {
        engine.disks = std::move(listed);
        gController->m_pDiskManager = &engine;
        m_loaded = gController->LoadDisk();
        page->LoadData(static_cast<ENRecoverySences>(5));
        flowtest::Settle();
    }
    ~ScriptedDiskList()
    {
        gController->m_pDiskManager = m_saved;
        gController->m_mapDiskPartitions.clear();
        m_page->ClearList();
    }
    ScriptedDiskList(const ScriptedDiskList&) = delete;
    ScriptedDiskList& operator=(const ScriptedDiskList&) = delete;
    bool loaded() const { return m_loaded; }

private:
    IDiskManager* m_saved;
    LocationPage* m_page;
    bool m_loaded = false;
};

// A disk named diskN with volumes (label, first byte) named diskNs1, diskNs2, ...
void MakeDisk(fake::Disk* disk, int number, ENDiskType type, const std::vector<std::pair<const char*, long long>>& volumes)
{
    disk->info.name = "disk" + std::to_string(number);
    disk->info.type = type;
    disk->info.size = 8LL << 30;
    for (const auto& volume : volumes) {
        fake::Partition* partition = disk->AddPartition(volume.first, PARTITION_FAT32);
        qstrncpy(partition->info.szDeviceName,
                 qPrintable(QStringLiteral("disk%1s%2").arg(number).arg(disk->partitions.size())),
                 sizeof partition->info.szDeviceName);
        partition->info.nDiskNumber = number;
        partition->info.nStartOffset = volume.second;
        partition->info.nSize = 1LL << 30;
    }
}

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

// A disk image that is a FIFO or a character device, or a link "disk.img" to one, is
// refused at Start without being opened (opening such a node has effects as root: a
// waiting writer goes on, a watchdog arms, a tape rewinds); a regular file and a block
// device still pass the check. Each refused row has its own node whose opening can be
// told: a FIFO with a writer blocked in its open, or a private character device (with
// /dev/null's numbers) under an inotify watch.
TEST_F(FirstPage, StartRefusesAnImageThatIsNotAFileOrABlockDeviceUnopened)
{
    testsupport::TempDir dir;
    int row = 0;
    for (const testsupport::SourceCase& c : testsupport::SourceCases()) {
        SCOPED_TRACE(c.what);
        testsupport::SourceNode node(dir.file("row" + std::to_string(row++)), c.kind, c.linked);
        ASSERT_EQ(node.error(), "");
        if (!node.skipped().empty()) {
            std::cout << "[ SKIPPED row ] " << c.what << ": " << node.skipped() << "\n";
            continue;
        }
        const QString image = QString::fromStdString(node.path());
        if (node.opens()) {
            EXPECT_TRUE(locationplace::CanOpen(image, true));
            continue;
        }
        boxes.seen.clear();
        ASSERT_NO_FATAL_FAILURE(flowtest::Choose(window.get(), 2, nullptr, nullptr, QString(), image));
        boxes.Answer("ok");
        ASSERT_NO_FATAL_FAILURE(flowtest::PressStart(window.get()));
        EXPECT_EQ(boxes.seen, QStringList{CannotOpen(image)});
        EXPECT_TRUE(AtHome());
        EXPECT_EQ(page->GetSelectItem(), 2);
        // Asked before the next row: a page that went on from an accepted node has to be
        // brought back, which stops the test.
        EXPECT_FALSE(node.Opened(std::chrono::steady_clock::now() + std::chrono::milliseconds(500)))
            << "the node was opened";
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
// scrolled to, and what they chose stays chosen while it is still listed; once it has
// left, nothing is chosen.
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
        EXPECT_TRUE(flowtest::WaitFor([this] { return !page->DiskLookPending(); }));
        flowtest::Settle();

        EXPECT_EQ(ScrollBar()->value(), scrolled) << c.what;
        if (c.volumeLeaves) {
            // A choice that is gone leaves nothing chosen; nothing else takes its place.
            EXPECT_EQ(page->GetSelectItem(), static_cast<int>(LocationPage::SelectNothing)) << c.what;
            EXPECT_TRUE(page->GetSelectFolder().isEmpty()) << c.what;
            EXPECT_EQ(page->GetPartition(), nullptr) << c.what;
            EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("pushButton_next"))->isEnabled()) << c.what;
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

// A volume card clicked, then disk events before Start: Start scans that very volume
// while it is listed, found again by its disk and its place there whatever the rows
// and objects became; when another device stands in its place, nothing is chosen and
// Start scans nothing.
TEST_F(FirstPage, StartScansTheClickedVolumeAfterDiskEvents)
{
    const long long MiB = 1LL << 20;
    struct Case {
        const char* what;
        bool whileChooserOpen;   // the events come while the folder chooser is open, and it is cancelled
        std::function<void(DiskListEngine&, fake::Disk& stick, fake::Disk& other,
                           std::vector<std::unique_ptr<fake::Partition>>& gone)>
            events;
        bool kept;   // the stick's first volume is still listed
    };
    const auto report = [this](void* object, ENDiskEventType event) {
        Report(object, event, DISK_OBJECT_DISK, window.get());
        // The page reads the disks on a worker: its look must have come back.
        flowtest::Settle();
        EXPECT_TRUE(flowtest::WaitFor([this] { return !page->DiskLookPending(); }));
        flowtest::Settle();
    };
    // Another device (sorting before the stick) attached and detached.
    const auto comesAndGoes = [&](DiskListEngine& engine, fake::Disk&, fake::Disk& other,
                                  std::vector<std::unique_ptr<fake::Partition>>&) {
        engine.disks.insert(engine.disks.begin(), &other);
        report(&other, DISK_EVENT_ARRIVED);
        engine.disks.erase(engine.disks.begin());
        report(&other, DISK_EVENT_REMOVED);
    };
    const Case cases[] = {
        {"another device attached and detached", false, comesAndGoes, true},
        {"the stick's own partitions appear",
         false,
         [&](DiskListEngine&, fake::Disk& stick, fake::Disk&, std::vector<std::unique_ptr<fake::Partition>>& gone) {
             // The engine reads the stick's partitions anew: new objects, one more volume;
             // the old ones stay alive, as the engine keeps them.
             for (auto& partition : stick.partitions)
                 gone.push_back(std::move(partition));
             stick.partitions.clear();
             MakeDisk(&stick, 5, DISK_TYPE_USB_REMOVABLE, {{"MYSTICK", MiB}, {"MORE", 40 * MiB}});
             report(&stick, DISK_EVENT_ARRIVED);
         },
         true},
        {"another device attached while the folder chooser is open",
         true,
         [&](DiskListEngine& engine, fake::Disk&, fake::Disk& other, std::vector<std::unique_ptr<fake::Partition>>&) {
             engine.disks.insert(engine.disks.begin(), &other);
             report(&other, DISK_EVENT_ARRIVED);
         },
         true},
        {"another device under the stick's name",
         false,
         [&](DiskListEngine& engine, fake::Disk& stick, fake::Disk& other, std::vector<std::unique_ptr<fake::Partition>>&) {
             engine.disks.back() = &other;
             other.partitions.clear();
             MakeDisk(&other, 5, DISK_TYPE_USB_REMOVABLE, {{"MYSTICK", MiB}});
             report(&stick, DISK_EVENT_REMOVED);
             report(&other, DISK_EVENT_ARRIVED);
         },
         false},
    };
    IDiskManager* saved = gController->m_pDiskManager;
    // The controller and the scan keep pointers to the engine's objects past the test, as
    // the engine's own outlive every window: the disks stay for the life of the process.
    struct World {
        fake::Disk internal, stick, other;
        std::vector<std::unique_ptr<fake::Partition>> gone;
        DiskListEngine engine;
    };
    static std::list<World> worlds;
    for (const Case& c : cases) {
        World& world = worlds.emplace_back();
        fake::Disk& internal = world.internal;
        fake::Disk& stick = world.stick;
        fake::Disk& other = world.other;
        std::vector<std::unique_ptr<fake::Partition>>& gone = world.gone;
        MakeDisk(&internal, 1, DISK_TYPE_SATA, {{"System", MiB}});
        MakeDisk(&stick, 5, DISK_TYPE_USB_REMOVABLE, {{"MYSTICK", MiB}});
        MakeDisk(&other, 3, DISK_TYPE_USB_REMOVABLE, {{"OTHER", MiB}, {"OTHER2", 20 * MiB}});
        DiskListEngine& engine = world.engine;
        engine.disks = {&internal, &stick};
        gController->m_pDiskManager = &engine;
        ASSERT_TRUE(gController->LoadDisk());
        page->LoadData(static_cast<ENRecoverySences>(5));
        flowtest::Settle();

        // The user clicks the stick's card.
        CDiskInfoWidget* card = nullptr;
        for (CDiskInfoWidget* shown : page->findChildren<CDiskInfoWidget*>())
            if (shown->GetPartition() == stick.partitions.front().get())
                card = shown;
        ASSERT_NE(card, nullptr) << c.what;
        QTest::mouseClick(card->findChild<QLabel*>(QStringLiteral("label_size")), Qt::LeftButton);
        ASSERT_EQ(page->GetPartition(), stick.partitions.front().get()) << c.what;

        if (c.whileChooserOpen) {
            // Under the open chooser the page stays as it was; the lists catch up once
            // it is closed.
            QPointer<CDiskInfoWidget> clicked(card);
            locationchoosers::SetFolderChooser([&](QWidget*, const QString&, const QString&, QFileDialog::Options) {
                c.events(engine, stick, other, gone);
                EXPECT_FALSE(clicked.isNull()) << c.what << ": the page was rebuilt under the chooser";
                EXPECT_TRUE(!clicked.isNull() && clicked->GetChecked()) << c.what;
                EXPECT_FALSE(flowtest::ListedDevices(page).contains(QStringLiteral("disk3s1"))) << c.what;
                return QString();
            });
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("pushButton_Browse")), Qt::LeftButton);
            locationchoosers::SetFolderChooser(nullptr);
            EXPECT_TRUE(flowtest::ListedDevices(page).contains(QStringLiteral("disk3s1"))) << c.what;
        } else {
            c.events(engine, stick, other, gone);
        }

        // What the page shows is what Start scans.
        IPartition* mystick = nullptr;
        for (auto& partition : stick.partitions)
            if (qstrcmp(partition->info.szVolumeLabel, "MYSTICK") == 0)
                mystick = partition.get();
        int checked = 0;
        for (CDiskInfoWidget* shown : page->findChildren<CDiskInfoWidget*>())
            if (shown->GetChecked()) {
                ++checked;
                EXPECT_EQ(shown->GetPartition(), mystick) << c.what;
            }
        EXPECT_EQ(checked, c.kept ? 1 : 0) << c.what;
        EXPECT_FALSE(page->findChild<CCommonLocationCheckBox*>(QStringLiteral("commonLocation_Desktop"))->GetChecked())
            << c.what;
        auto* start = page->findChild<QPushButton*>(QStringLiteral("pushButton_next"));
        EXPECT_EQ(start->isEnabled(), c.kept) << c.what;
        QTest::mouseClick(start, Qt::LeftButton);
        flowtest::Settle();
        if (c.kept) {
            EXPECT_EQ(window->GetCurrentView(), window->ResultView()) << c.what;
            EXPECT_EQ(window->SelectedPartition(), mystick) << c.what;
        } else {
            EXPECT_EQ(window->GetCurrentView(), page) << c.what;
            EXPECT_EQ(page->GetSelectItem(), static_cast<int>(LocationPage::SelectNothing)) << c.what;
            EXPECT_EQ(page->GetPartition(), nullptr) << c.what;
        }
        EXPECT_TRUE(boxes.seen.isEmpty()) << c.what << ": " << boxes.seen.join('|').toStdString();

        // A new window for the next case, while this case's disks still exist.
        window.reset();
        gController->SetDisk(nullptr);
        gController->m_mapDiskPartitions.clear();
        gController->m_pDiskManager = saved;
        window = std::make_unique<CFennick>();
        window->show();
        page = window->LocationView();
        ASSERT_NE(page, nullptr);
    }
}


// The cards of a section as the user sees them: those its layout holds and that are not
// hidden, and the count its title gives.
struct SectionShown {
    int cards = 0;
    int title = -1;
};

SectionShown Shown(QWidget* page, const char* grid, const char* title)
{
    SectionShown shown;
    auto* layout = page->findChild<QGridLayout*>(QString::fromLatin1(grid));
    for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (qobject_cast<CDiskInfoWidget*>(widget) != nullptr && !widget->isHidden())
            ++shown.cards;
    }
    const QString text = page->findChild<QLabel*>(QString::fromLatin1(title))->text();
    const int open = text.lastIndexOf(QLatin1Char('(')), close = text.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open)
        shown.title = text.mid(open + 1, close - open - 1).toInt();
    return shown;
}

// Every section's title counts the cards it shows, the moment the page is rebuilt: at a
// refresh, and after a burst of device reports, whose rebuilds follow each other before
// the event loop has run in between.
TEST_F(FirstPage, SectionTitlesCountTheCardsShownAtEveryRebuild)
{
    const long long MiB = 1LL << 20;
    static std::list<fake::Disk> disks;   // the controller may keep pointers past the test
    fake::Disk& internal = disks.emplace_back();
    fake::Disk& stick = disks.emplace_back();
    fake::Disk& other = disks.emplace_back();
    std::vector<std::pair<const char*, long long>> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.emplace_back("Data", (i + 1) * MiB);
    MakeDisk(&internal, 1, DISK_TYPE_SATA, sixteen);
    MakeDisk(&stick, 5, DISK_TYPE_USB_REMOVABLE, {{"MYSTICK", MiB}});
    MakeDisk(&other, 3, DISK_TYPE_USB_REMOVABLE, {{"OTHER", MiB}, {"OTHER2", 20 * MiB}});
    static DiskListEngine engine;
    ScriptedDiskList listing(engine, {&internal, &stick}, page);
    ASSERT_TRUE(listing.loaded());

    const auto expectAgreement = [&](const char* when, int hard, int external, int disksListed) {
        struct Section {
            const char* grid;
            const char* title;
            int expected;
        };
        const Section sections[] = {
            {"gridLayout_HardDisk", "label_HardDiskTitle", hard},
            {"gridLayout_ExternalDevice", "label_ExternalDeviceTitle", external},
            {"gridLayout_VirtualDisk", "label_VirtualDiskTitle", 0},
            {"gridLayout_FixedDisk", "label_FixedDiskTitle", disksListed},
        };
        for (const Section& section : sections) {
            const SectionShown shown = Shown(page, section.grid, section.title);
            EXPECT_EQ(shown.title, section.expected) << when << ": " << section.title;
            EXPECT_EQ(shown.cards, shown.title) << when << ": " << section.grid;
        }
    };

    // The refresh button's way: the lists anew at once, nothing delivered in between.
    page->RefreshDiskLists();
    expectAgreement("a refresh", 16, 1, 2);

    // Devices come and go in a burst; the reports are all queued before any is handled.
    engine.disks.insert(engine.disks.begin(), &other);
    for (int i = 0; i < 5; ++i) {
        Report(&other, DISK_EVENT_ARRIVED, DISK_OBJECT_DISK, window.get());
        Report(&stick, DISK_EVENT_ARRIVED, DISK_OBJECT_DISK, window.get());
    }
    ASSERT_TRUE(flowtest::WaitFor([&] { return !page->DiskLookPending() && Shown(page, "gridLayout_ExternalDevice", "label_ExternalDeviceTitle").title == 3; }));
    flowtest::Settle();
    expectAgreement("a burst of arrivals", 16, 3, 3);

    engine.disks = {&internal};
    Report(&stick, DISK_EVENT_REMOVED, DISK_OBJECT_DISK, window.get());
    Report(&other, DISK_EVENT_REMOVED, DISK_OBJECT_DISK, window.get());
    ASSERT_TRUE(flowtest::WaitFor([&] { return !page->DiskLookPending() && Shown(page, "gridLayout_ExternalDevice", "label_ExternalDeviceTitle").title == 0; }));
    flowtest::Settle();
    expectAgreement("removals", 16, 0, 1);
}

// A card pressed, a device event before the button is released: the cards stay where
// they are until the release, so the release lands on the pressed card and chooses it;
// the lists catch up after.
TEST_F(FirstPage, APressedCardIsTheOneChosenThoughADiskArrivesBeforeTheRelease)
{
    const long long MiB = 1LL << 20;
    static std::list<fake::Disk> disks;
    fake::Disk& internal = disks.emplace_back();
    fake::Disk& stick = disks.emplace_back();
    fake::Disk& other = disks.emplace_back();
    MakeDisk(&internal, 1, DISK_TYPE_SATA, {{"System", MiB}});
    MakeDisk(&stick, 5, DISK_TYPE_USB_REMOVABLE, {{"MYSTICK", MiB}});
    // Sorts before the stick: arriving, its cards take the stick's place.
    MakeDisk(&other, 3, DISK_TYPE_USB_REMOVABLE, {{"OTHER", MiB}, {"OTHER2", 20 * MiB}});
    static DiskListEngine engine;
    ScriptedDiskList listing(engine, {&internal, &stick}, page);
    ASSERT_TRUE(listing.loaded());
    IPartition* mystick = stick.partitions.front().get();

    CDiskInfoWidget* card = nullptr;
    for (CDiskInfoWidget* shown : page->findChildren<CDiskInfoWidget*>())
        if (shown->GetPartition() == mystick)
            card = shown;
    ASSERT_NE(card, nullptr);
    QWidget* pressed = card->findChild<QLabel*>(QStringLiteral("label_size"));
    const QPoint at = pressed->mapTo(window.get(), pressed->rect().center());
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->rect().center());

    engine.disks.insert(engine.disks.begin(), &other);
    Report(&other, DISK_EVENT_ARRIVED, DISK_OBJECT_DISK, window.get());
    flowtest::Settle(300);

    // The release goes to whatever is under the pointer now.
    QWidget* under = window->childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(window.get(), at));
    // The page is rebuilt after the release, from its look at the disks on the worker.
    EXPECT_TRUE(flowtest::WaitFor([&] {
        return !page->DiskLookPending() && flowtest::ListedDevices(page).contains(QStringLiteral("disk3s1"));
    }, 20000));
    flowtest::Settle(300);

    EXPECT_EQ(page->GetPartition(), mystick);
    EXPECT_EQ(page->GetSelectItem(), 0);
    int checked = 0;
    for (CDiskInfoWidget* shown : page->findChildren<CDiskInfoWidget*>())
        if (shown->GetChecked()) {
            ++checked;
            EXPECT_EQ(shown->GetPartition(), mystick);
        }
    EXPECT_EQ(checked, 1);
}

}  // namespace
