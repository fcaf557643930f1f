// The lost-partition disk group and the external-device list over the real engine on
// loop devices: volumes the search finds after a disk's table lost an entry, or the whole
// table, and the external list made of a loop device that the platform layer's disk-kind
// seam reports as a USB disk.
#include "ScanSetupTestSupport.h"

#include "CController.h"
#include "CDiskView.h"
#include "CSelectExternalDeviceDisk.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "MainWindowGlobals.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using testsupport::LoopDevice;

using testsupport::MustRun;

std::string SkipReason()
{
    std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        return reason;
    for (const char* tool : {"sfdisk", "mkfs.fat", "mkntfs", "dd", "partx", "truncate"})
        if (!testsupport::HaveTool(tool))
            return std::string(tool) + " is not installed";
    return std::string();
}

// A controller bound to the staged engine, standing in as the program's for the test.
class EngineController {
public:
    EngineController()
    {
        m_saved = gController;
        controller.SetEngineFolder(QFileInfo(QStringLiteral(TARNWELL_STAGED_PATH)).absolutePath());
        ok = controller.Init();
        gController = &controller;
        cardengine::SetDiskManager(controller.m_pDiskManager);
    }
    ~EngineController()
    {
        if (controller.m_pScanLostPartitionThread != nullptr)
            controller.m_pScanLostPartitionThread->wait();
        cardengine::SetDiskManager(nullptr);
        gController = m_saved;
    }
    // The engine's disk of the test's loop device, known by its odd size.
    IDisk* DiskOfSize(long long bytes)
    {
        IDiskManager* manager = controller.m_pDiskManager;
        for (int i = 0; i < manager->GetDiskCount(); ++i) {
            IDisk* disk = manager->GetDisk(i);
            if (disk != nullptr && disk->GetDiskInfo() != nullptr && disk->GetDiskInfo()->GetDiskSize() == bytes)
                return disk;
        }
        return nullptr;
    }

    CController controller;
    bool ok = false;

private:
    CController* m_saved = nullptr;
};

int DiskNumber(IDisk* disk)
{
    return disk->GetDiskInfo()->GetDriveGeometry()->nDiskNumber;
}

QString Device(IPartition* partition)
{
    return QString::fromLatin1(partition->GetPartitionInfo()->szDeviceName);
}

// The group of one disk as the lost-partition list builds it: the disk's listed
// partitions from the controller's map, those the search found from its found list.
std::unique_ptr<CDiskView> GroupOf(CController& controller, IDisk* disk)
{
    const int number = DiskNumber(disk);
    auto view = std::make_unique<CDiskView>(controller.GetDiskNameForDisk(disk), number);
    for (IPartition* partition : controller.m_mapDiskPartitions.value(disk)) {
        auto* card = new CPartitionDetailedInfo;
        card->LoadData(partition);
        view->GetListNormalPartition()->append(card);
    }
    for (IPartition* partition : controller.m_vecFoundPartitions) {
        if (partition->GetPartitionInfo()->nDiskNumber != number)
            continue;
        auto* card = new CPartitionDetailedInfo;
        card->LoadData(partition);
        view->GetListLostPartition()->append(card);
    }
    view->LoadData();
    return view;
}

// Each card shown: its name line and whether it carries the "Recommend" mark.
QStringList Shown(CDiskView& view)
{
    QStringList lines;
    QLayout* layout = view.findChild<QVBoxLayout*>("verticalLayout");
    for (int i = 0; i < layout->count(); ++i) {
        auto* card = qobject_cast<CPartitionDetailedInfo*>(layout->itemAt(i)->widget());
        if (card == nullptr)
            continue;
        const bool marked = !card->findChild<QLabel*>("label_recommend")->isHidden();
        lines << card->findChild<QLabel*>("label_partitionName")->text() + (marked ? " Recommend" : "");
    }
    return lines;
}

// Runs the controller's quick lost-partition search on the disk; the disk as the
// controller lists it afterwards.
IDisk* Search(EngineController& engine, long long bytes)
{
    CController& controller = engine.controller;
    EXPECT_TRUE(controller.LoadDisk());
    IDisk* disk = engine.DiskOfSize(bytes);
    if (disk == nullptr) {
        ADD_FAILURE() << "the loop device is not among the engine's disks";
        return nullptr;
    }
    controller.SetDisk(disk);
    QSignalSpy finished(&controller, &CController::SignalScanLostPartitionFinish);
    controller.LoadLostPartitionDisk(false);
    if (!finished.wait(180000)) {
        ADD_FAILURE() << "the search did not end";
        return nullptr;
    }
    return engine.DiskOfSize(bytes);
}

TEST(EngineSetupPages, LostPartitionGroupsOfARealSearch)
{
    const std::string reason = SkipReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());   // the engine writes its log below the working folder
    EngineController engine;
    ASSERT_TRUE(engine.ok) << "engine not loaded";
    CController& controller = engine.controller;

    // Three volumes; then the table forgets the last one.
    const long long bytes = 139LL * 1024 * 1024;
    const std::string image = dir.file("lost.img");
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(bytes), image}));
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", image},
                        "label: dos\nstart=2048, size=81920, type=c\nstart=83968, size=81920, type=c\n"
                        "start=165888, size=102400, type=7\n"));
    {
        LoopDevice loop(image);
        ASSERT_TRUE(loop.ok());
        ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "FIRST", loop.partition(1)}));
        ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "SECOND", loop.partition(2)}));
        ASSERT_TRUE(MustRun({"mkntfs", "-f", "-Q", "-L", "<i>LOST</i>", loop.partition(3)}));
    }
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", "--delete", image, "3"}));

    auto loop = std::make_unique<LoopDevice>(image);
    ASSERT_TRUE(loop->ok());
    IDisk* disk = Search(engine, bytes);
    ASSERT_NE(disk, nullptr);
    const QString name = QString::fromLatin1(disk->GetDiskInfo()->GetDiskName());
    {
        auto view = GroupOf(controller, disk);
        EXPECT_EQ(view->findChild<QLabel*>("label_DiskName")->text(), "lost.img (3)");   // named after its file
        // The found NTFS volume first and marked; its label is shown as it is on the disk.
        EXPECT_EQ(Shown(*view), QStringList({"<i>LOST</i>(Partition0) Recommend", "FIRST(" + name + "s1)",
                                             "SECOND(" + name + "s2)"}));
        view->ClearList();
    }

    // The whole table wiped: the search finds all three, in device-name order.
    loop.reset();
    ASSERT_TRUE(MustRun({"dd", "if=/dev/zero", "of=" + image, "bs=512", "count=1", "conv=notrunc", "status=none"}));
    loop = std::make_unique<LoopDevice>(image);
    ASSERT_TRUE(loop->ok());
    disk = Search(engine, bytes);
    ASSERT_NE(disk, nullptr);
    {
        auto view = GroupOf(controller, disk);
        EXPECT_EQ(view->findChild<QLabel*>("label_DiskName")->text(), "lost.img (3)");   // named after its file
        EXPECT_EQ(Shown(*view), QStringList({"FIRST(Partition0) Recommend", "SECOND(Partition1) Recommend",
                                             "<i>LOST</i>(Partition2) Recommend"}));
        view->ClearList();
    }
    loop.reset();
    controller.LoadDisk();   // the machine's own disks again; the loop's records go
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
};

TEST(EngineSetupPages, ExternalListHoldsOnlyTheLoopMarkedAsUsb)
{
    const std::string reason = SkipReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());
    EngineController engine;
    ASSERT_TRUE(engine.ok) << "engine not loaded";
    CController& controller = engine.controller;

    const long long stickBytes = 141LL * 1024 * 1024, plainBytes = 143LL * 1024 * 1024;
    const std::string stickImage = dir.file("stick.img"), plainImage = dir.file("plain.img");
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(stickBytes), stickImage}));
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(plainBytes), plainImage}));
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", stickImage},
                        "label: dos\nstart=2048, size=102400, type=c\nstart=104448, size=163840, type=c\n"));
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", plainImage},
                        "label: dos\nstart=2048, size=102400, type=c\n"));
    LoopDevice stick(stickImage), plain(plainImage);
    ASSERT_TRUE(stick.ok() && plain.ok());
    ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "STICKB", stick.partition(2)}));
    ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "STICKA", stick.partition(1)}));
    ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "PLAIN", plain.partition(1)}));

    {
        ScopedEnv usb("FENNICK_USB_LOOP_DEVICES", "loop999, " + stick.node().substr(5));
        ASSERT_TRUE(controller.LoadExternalDevice());
        IDisk* stickDisk = engine.DiskOfSize(stickBytes);
        IDisk* plainDisk = engine.DiskOfSize(plainBytes);
        ASSERT_NE(stickDisk, nullptr);
        ASSERT_NE(plainDisk, nullptr);
        EXPECT_EQ(stickDisk->GetDiskInfo()->GetDiskType(), DISK_TYPE_USB_FIXED);
        EXPECT_EQ(plainDisk->GetDiskInfo()->GetDiskType(), DISK_TYPE_VIRTUAL);
        const QString name = QString::fromLatin1(stickDisk->GetDiskInfo()->GetDiskName());

        CSelectExternalDeviceDisk page;
        page.LoadData();
        QStringList shown;
        QLayout* layout = page.findChild<QVBoxLayout*>("verticalLayout");
        for (int i = 0; i < layout->count(); ++i) {
            auto* card = qobject_cast<CExternalDeviceInfo*>(layout->itemAt(i)->widget());
            if (card != nullptr)
                shown << card->findChild<QLabel*>("label_partitionName")->text() + (card->GetChecked() ? "*" : "");
        }
        // This machine has no USB disk of its own; the marked loop device is the only one.
        EXPECT_EQ(shown, QStringList({"STICKA(" + name + "s1)*", "STICKB(" + name + "s2)"}));
        ASSERT_NE(page.GetPartition(), nullptr);
        EXPECT_EQ(Device(page.GetPartition()), name + "s1");
        EXPECT_EQ(page.findChild<QLabel*>("label_External")->text(), "External Removable Devices (2)");
    }

    // Unmarked, the same device is a virtual disk again once the engine lists its disks
    // anew (a refresh keeps the disks it knows as they were), and the list is empty.
    ASSERT_TRUE(controller.LoadDisk());
    ASSERT_TRUE(controller.LoadExternalDevice());
    IDisk* stickDisk = engine.DiskOfSize(stickBytes);
    ASSERT_NE(stickDisk, nullptr);
    EXPECT_EQ(stickDisk->GetDiskInfo()->GetDiskType(), DISK_TYPE_VIRTUAL);
    CSelectExternalDeviceDisk page;
    page.LoadData();
    EXPECT_EQ(page.GetPartition(), nullptr);
    stick.Detach();
    plain.Detach();
    controller.LoadDisk();
}

}
