#include "ScanSetupPages.h"

#include "CCheckBoxCards.h"
#include "CDecryptWidget.h"
#include "CController.h"
#include "CDiskView.h"
#include "CExternalDeviceTypeView.h"
#include "CGetFullAccessWidget.h"
#include "CNoPermissionWidget.h"
#include "CScanLostPartitionProcess.h"
#include "CSelectExternalDeviceDisk.h"
#include "CSelectFileTypeTimeView.h"
#include "CSelectLostPartitionView.h"
#include "CSelectionCards.h"
#include "CardEngine.h"
#include "GalleryRecords.h"
#include "MainWindowGlobals.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

namespace gallery {
namespace {

QWidget* WhitePage(QWidget* content)
{
    auto* page = new QWidget;
    page->setObjectName("scansetup");
    page->setStyleSheet("QWidget#scansetup{background-color: rgb(246, 246, 246);}");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return page;
}

// Two groups as the lost-partition list shows them: a disk whose search found two
// volumes besides its two listed ones, and one with a single listed volume whose
// label looks like markup.
QWidget* LostPartitionGroups()
{
    static Partition listed1(2, "disk2s1", "EFI", "FAT32", 209715200LL, 0);
    static Partition listed2(2, "disk2s2", "Backup", "ExFAT", 63999950848LL, 0);
    static Partition found1(2, "Partition1", "Unknown", "NTFS", 21474836480LL, 0);
    static Partition found2(2, "Partition2", "PHOTOS", "FAT32", 8589934592LL, 0);
    static Partition other(3, "disk3s1", "<b>Holiday</b> & \"Photos\"", "HFS+", 128849018880LL, 0);
    found1.GetPartitionInfo()->bFoundBySearch = 1;
    found2.GetPartitionInfo()->bFoundBySearch = 1;
    auto* content = new QWidget;
    content->setFixedWidth(1060);
    content->setObjectName("groups");
    content->setStyleSheet("QWidget#groups{background:white;}");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 10, 30, 30);
    struct Group {
        const char* name;
        int number;
        std::initializer_list<Partition*> lost;
        std::initializer_list<Partition*> normal;
    };
    const Group groups[] = {{"  SanDisk Ultra USB 3.0 Media ", 2, {&found2, &found1}, {&listed2, &listed1}},
                            {"<i>Odd</i> disk & co", 3, {}, {&other}}};
    bool first = true;
    for (const Group& group : groups) {
        auto* view = new CDiskView(QString::fromUtf8(group.name), group.number);
        for (Partition* partition : group.lost) {
            auto* card = new CPartitionDetailedInfo;
            card->LoadData(partition);
            view->GetListLostPartition()->append(card);
        }
        for (Partition* partition : group.normal) {
            auto* card = new CPartitionDetailedInfo;
            card->LoadData(partition);
            view->GetListNormalPartition()->append(card);
        }
        view->LoadData();
        if (first)
            view->GetListLostPartition()->first()->SetChecked(true);
        first = false;
        layout->addWidget(view);
    }
    layout->addStretch();
    return content;
}

// The external-device list over a controller map holding an internal disk and two USB
// disks; only the USB disks' volumes are listed.
QWidget* ExternalDevicePartitions(bool empty)
{
    static Disk internalDisk("disk0", DISK_TYPE_SSD);
    static Disk stick("disk4", DISK_TYPE_USB_REMOVABLE);
    static Disk drive("disk10", DISK_TYPE_USB_FIXED);
    static Partition internalVolume(0, "disk0s2", "Macintosh HD", "APFS", 494384795648LL, 201326592000LL);
    static Partition stick1(4, "disk4s1", "", "ExFAT", 31999950848LL, 12884901888LL);
    static Partition stick2(4, "disk4s2", "CAMERA", "FAT32", 4294967296LL, 3221225472LL);
    static Partition drive1(10, "disk10s1", "Archive <2019>", "NTFS", 999995129856LL, 107374182400LL);
    gController = CController::GetInitance();
    gController->m_mapDiskPartitions.clear();
    if (!empty) {
        gController->m_mapDiskPartitions.insert(&internalDisk, {&internalVolume});
        gController->m_mapDiskPartitions.insert(&stick, {&stick2, &stick1});
        gController->m_mapDiskPartitions.insert(&drive, {&drive1});
    }
    auto* page = new CSelectExternalDeviceDisk;
    page->LoadData();
    return page;
}

// The passcode dialog as it waits for input: a volume's hint shown, a passcode typed.
// FENNICK_GALLERY_LANGUAGE names a staged catalogue ("German") to show it in.
QWidget* PasscodeDialog()
{
    const QByteArray language = qgetenv("FENNICK_GALLERY_LANGUAGE");
    if (!language.isEmpty()) {
        static QTranslator translator;
        if (translator.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/") + QString::fromLocal8Bit(language)))
            QCoreApplication::installTranslator(&translator);
    }
    static Partition volume(4, "disk4s1", "Vault", "APFS", 499963174912LL, 0);
    volume.GetPartitionInfo()->bEncrypted = 1;
    auto* dialog = new CDecryptWidget;
    dialog->setWindowFlags(Qt::Widget);
    dialog->SetPartition(&volume);
    dialog->RefreshView();
    dialog->Setpromt();
    dialog->findChild<QLabel*>("label_promptvalue")->setText("<b>Blue</b> notebook, page 12");
    dialog->findChild<QLineEdit*>("lineEdit_passcode")->setText("secret passcode");
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(dialog);
    return WhitePage(holder);
}

// The partition chooser after a quick search of a USB disk that found two volumes
// besides its two listed ones.
// The chooser of the USB disk; `nothing`: one that holds nothing to choose.
QWidget* PartitionChooser(Manager* manager, bool nothing)
{
    static Partition listed1(2, "disk2s1", "EFI", "FAT32", 209715200LL, 0);
    static Partition listed2(2, "disk2s2", "Backup", "ExFAT", 63999950848LL, 0);
    static Partition listed3(2, "disk2s3", "LINUXVOL", "ext4", 32000000000LL, 0);   // a file system not read
    static Partition found1(2, "Partition1", "Unknown", "NTFS", 21474836480LL, 0);
    static Partition found2(2, "Partition2", "PHOTOS", "FAT32", 8589934592LL, 0);
    found1.GetPartitionInfo()->bFoundBySearch = 1;
    found2.GetPartitionInfo()->bFoundBySearch = 1;
    gController = CController::GetInitance();
    gController->m_pDiskManager = manager;
    gController->SetDisk(&manager->usb);
    gController->m_vecFoundPartitions.clear();
    gController->m_mapDiskPartitions.clear();
    if (!nothing) {
        gController->m_vecFoundPartitions = {&found2, &found1};
        gController->m_mapDiskPartitions.insert(&manager->usb, {&listed1, &listed2, &listed3});
    }
    auto* page = new CSelectLostPartitionView;
    page->InitData();
    page->LoadData();
    return page;
}

}

QStringList ScanSetupPageNames()
{
    return {"lostpartition", "devicekind", "devicepartition", "nodevice", "filetype",
            "decrypt",       "partitionchooser", "partitionnothing", "noPermission", "fullAccess",
            "partitionsearch"};
}

QWidget* BuildScanSetupPage(const QString& name)
{
    static Manager manager;
    cardengine::SetDiskManager(&manager);
    if (name == "lostpartition")
        return WhitePage(LostPartitionGroups());
    if (name == "devicekind") {
        // Its children sit at fixed places: it keeps the size of its form.
        auto* page = new CExternalDeviceTypeView;
        page->setMinimumSize(page->size());
        return WhitePage(page);
    }
    if (name == "devicepartition" || name == "nodevice")
        return WhitePage(ExternalDevicePartitions(name == "nodevice"));
    if (name == "decrypt")
        return PasscodeDialog();
    if (name == "filetype") {
        auto* page = new CSelectFileTypeTimeView;
        // One category cleared: the summary box shows its partly checked state.
        page->findChild<CFileTypeCheckBox*>("widget_audio")->SetCheckBox(false);
        page->SlotCheckBoxChange(false, "Audio");
        return WhitePage(page);
    }
    if (name == "partitionchooser" || name == "partitionnothing")
        return WhitePage(PartitionChooser(&manager, name == "partitionnothing"));
    if (name == "noPermission")
        return WhitePage(new CNoPermissionWidget);
    if (name == "fullAccess")
        return WhitePage(new CGetFullAccessWidget);
    if (name == "partitionsearch") {
        // The page while a disk is searched for lost partitions; it has no other state.
        auto* page = new CScanLostPartitionProcess;
        page->setMinimumSize(page->size());
        return WhitePage(page);
    }
    return nullptr;
}

}
