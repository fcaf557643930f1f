// The selection cards filled from the real engine on a loop device: a labelled FAT32
// volume, an unlabelled NTFS volume, and both again as found by the lost-partition
// search after the disk's partition table was wiped.
#include "WidgetTestSupport.h"

#include "CSelectionCards.h"
#include "CardEngine.h"
#include "KpStyleSkin.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace {

using testsupport::LoopDevice;

const long long kDiskBytes = 131LL * 1024 * 1024;

struct Recorder : ICallBack {
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override
    {
        if (type == NOTIFY_PARTITION_FOUND)
            found.push_back(static_cast<IPartition*>(object));
        return 0;
    }
    std::vector<IPartition*> found;
};

using testsupport::MustRun;

// The engine's disk of our loop device, known by its odd size.
IDisk* OurDisk(IDiskManager* manager)
{
    for (int i = 0; i < manager->GetDiskCount(); ++i) {
        IDisk* disk = manager->GetDisk(i);
        if (disk != nullptr && disk->GetDiskInfo() != nullptr && disk->GetDiskInfo()->GetDiskSize() == kDiskBytes)
            return disk;
    }
    return nullptr;
}

QString Name(QWidget& card)
{
    return card.findChild<QLabel*>("label_partitionName")->text();
}

TEST(EngineCards, RealRecordsOfALoopDiskAndOfTheLostPartitionSearch)
{
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        GTEST_SKIP() << reason;
    for (const char* tool : {"sfdisk", "mkfs.fat", "mkntfs", "dd", "partx"})
        if (!testsupport::HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedChdir cwd(dir.path());  // the engine writes its log below the working folder
    void* engine = dlopen(TARNWELL_STAGED_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(engine, nullptr) << dlerror();
    auto init = reinterpret_cast<PFN_InitTarnwell>(dlsym(engine, "InitTarnwell"));
    ASSERT_NE(init, nullptr);
    IDiskManager* manager = nullptr;
    ASSERT_EQ(init(&manager), 0);
    cardengine::SetDiskManager(manager);

    const std::string image = dir.file("cards.img");
    ASSERT_TRUE(MustRun({"truncate", "-s", std::to_string(kDiskBytes), image}));
    ASSERT_TRUE(MustRun({"sfdisk", "--no-reread", "--no-tell-kernel", image},
                        "label: dos\nstart=2048, size=102400, type=c\nstart=104448, size=163840, type=7\n"));
    auto loop = std::make_unique<LoopDevice>(image);
    ASSERT_TRUE(loop->ok());
    ASSERT_TRUE(MustRun({"mkfs.fat", "-F", "32", "-n", "CARDFAT", loop->partition(1)}));
    ASSERT_TRUE(MustRun({"mkntfs", "-f", "-Q", loop->partition(2)}));

    ASSERT_EQ(manager->LoadDisk(), 0);
    IDisk* disk = OurDisk(manager);
    ASSERT_NE(disk, nullptr) << "the loop device is not among the engine's disks";
    ASSERT_EQ(disk->GetPartitionCount(), 2);
    {
        CDiskInfoWidget fat, ntfs, whole;
        fat.LoadData(disk->GetPartition(0));
        ntfs.LoadData(disk->GetPartition(1));
        whole.LoadDisk(disk);
        const STPartitionInfo* fatRecord = disk->GetPartition(0)->GetPartitionInfo();
        const STPartitionInfo* ntfsRecord = disk->GetPartition(1)->GetPartitionInfo();
        const QString fatDevice = QString::fromLatin1(fatRecord->szDeviceName);
        const QString ntfsDevice = QString::fromLatin1(ntfsRecord->szDeviceName);
        EXPECT_EQ(Name(fat), "CARDFAT(" + fatDevice + ")");
        EXPECT_EQ(fat.findChild<QLabel*>("label_fileSystem")->text(), "FAT32");
        EXPECT_EQ(fat.findChild<QLabel*>("label_size")->text(), KpStyleSkin::FormatFileSize(fatRecord->nSize));
        // The engine names an unlabelled volume "Unknown", so no fallback name is taken.
        EXPECT_STREQ(ntfsRecord->szVolumeLabel, "Unknown");
        EXPECT_EQ(Name(ntfs), "Unknown(" + ntfsDevice + ")");
        EXPECT_EQ(ntfs.findChild<QLabel*>("label_fileSystem")->text(), "NTFS");
        EXPECT_EQ(whole.GetDriveLetter(), QString::fromLatin1(disk->GetDiskInfo()->GetDiskName()));
        EXPECT_EQ(whole.findChild<QLabel*>("label_size")->text(), KpStyleSkin::FormatFileSize(kDiskBytes));

        QSignalSpy clicks(&ntfs, &CDiskInfoWidget::SignalCheckedChange);
        QTest::mouseClick(ntfs.findChild<QLabel*>("label_size"), Qt::LeftButton);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.at(0), QList<QVariant>({ntfsDevice, 1}));
    }

    // Wipe the partition table; the search finds both volumes again.
    loop.reset();
    ASSERT_TRUE(MustRun({"dd", "if=/dev/zero", "of=" + image, "bs=512", "count=1", "conv=notrunc", "status=none"}));
    loop = std::make_unique<LoopDevice>(image);
    ASSERT_TRUE(loop->ok());
    ASSERT_EQ(manager->LoadDisk(), 0);
    disk = OurDisk(manager);
    ASSERT_NE(disk, nullptr);
    Recorder search;
    disk->GetLostPartition(SCAN_BLOCK_QUICK, &search);
    ASSERT_EQ(search.found.size(), 2u);
    CPartitionDetailedInfo found0, found1;
    found0.LoadData(search.found[0]);
    found1.LoadData(search.found[1]);
    found1.RecommendShow();
    const STPartitionInfo* r0 = search.found[0]->GetPartitionInfo();
    const STPartitionInfo* r1 = search.found[1]->GetPartitionInfo();
    EXPECT_EQ(Name(found0), "CARDFAT(" + QString::fromLatin1(r0->szDeviceName) + ")");
    EXPECT_STREQ(r1->szVolumeLabel, "Unknown");
    EXPECT_EQ(r1->bFoundBySearch, 1);
    EXPECT_EQ(Name(found1), "Unknown(" + QString::fromLatin1(r1->szDeviceName) + ")");
    EXPECT_EQ(found1.findChild<QLabel*>("label_size")->text(), KpStyleSkin::FormatFileSize(r1->nSize));
    EXPECT_FALSE(found1.findChild<QLabel*>("label_recommend")->isHidden());
    QSignalSpy clicks(&found1, &CPartitionDetailedInfo::SignalCheckedChange);
    QTest::mouseClick(found1.findChild<QLabel*>("label_partitionName"), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0), QList<QVariant>({QString::fromLatin1(r1->szDeviceName), r1->nDiskNumber, r1->nIndex}));
    cardengine::SetDiskManager(nullptr);
    loop.reset();
    manager->LoadDisk();  // the machine's own disks again; the loop's records go
}

}
