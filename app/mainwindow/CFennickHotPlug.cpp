// Disks coming and going while the program runs. The engine calls DiskChanged on the
// GUI thread's run loop; OnDiskChange only copies and filters the report there, and
// the handling, with its modal dialogs, runs later from a queued signal. On the location
// page the handling only asks the page for a refresh, which reads the disks on a worker. Every report
// that is passed on is kept in a queue and handled on its own turn, so a removal
// followed at once by an arrival is handled as both. The engine reports an unmounted
// volume as its partition leaving; only a device that went counts as unconnected, so an
// unmount (the careful user's way of keeping a volume untouched) keeps the results, and
// a save from them or into the unmounted volume's folder is left to its writer.
#include "CFennick.h"

#include "CComDialog.h"
#include "CSearchWaitView.h"
#include "Disks.h"
#include "FennickDebug.h"
#include "MainWindowGlobals.h"

#include <QDebug>

#include <string>

namespace {
const char* const kErrorIcon = ":/res/Application/tips_error40.png";
// Non-zero while the "back to Home" dialog, or the save-destination dialog, is open.
int g_backHomeDialogOpen = 0;
int g_saveDestinationDialogOpen = 0;

QString DeviceName(const STPartitionInfo* info)
{
    if (!info)
        return QString();
    return QString::fromUtf8(info->szDeviceName, static_cast<int>(qstrnlen(info->szDeviceName, sizeof info->szDeviceName)));
}

std::function<bool(const STPartitionInfo*)>& DeviceStaysCheck()
{
    static std::function<bool(const STPartitionInfo*)> check;
    return check;
}

// Whether the partition's device is still attached, as the machine's disk list tells it
// now. A partition of another size under that name is another device that took the unit.
bool DeviceStays(const STPartitionInfo* info)
{
    if (DeviceStaysCheck())
        return DeviceStaysCheck()(info);
    const std::string bsd = DeviceName(info).toStdString();
    if (bsd.compare(0, 4, "disk") != 0)
        return false;
    platform::DiskDescription description;
    if (!platform::Disks().Describe(bsd, &description))
        return false;
    return info->nSize <= 0 || description.mediaSize == 0 ||
           description.mediaSize == static_cast<uint64_t>(info->nSize);
}

// Partitions of the type code 219 and EFI system partitions are never offered.
bool Listed(IPartition* partition)
{
    if (!partition)
        return false;
    const STPartitionInfo* info = partition->GetPartitionInfo();
    return info && info->eType != 219 && !info->bEFI;
}
}  // namespace

// The windows alive now, newest last (CFennick.cpp).
QList<CFennick*>& CFennickLiveWindows();

void CFennick::DiskChanged(STDiskNotication* notification, void* context)
{
    const QList<CFennick*>& windows = CFennickLiveWindows();
    CFennick* window = nullptr;
    for (CFennick* live : windows) {
        if (live == context)
            window = live;
    }
    if (!window && !windows.isEmpty())
        window = windows.last();
    if (window)
        window->OnDiskChange(notification);
}

void CFennick::SetDeviceStaysCheckForTests(std::function<bool(const STPartitionInfo*)> check)
{
    DeviceStaysCheck() = std::move(check);
}

void CFennick::OnDiskChange(STDiskNotication* notification)
{
    if (!notification || !notification->pObject)
        return;
    DiskReport report;
    report.object = notification->pObject;
    report.event = notification->eEvent;
    report.kind = notification->eKind;
    qCDebug(fennickDebug) << "OnDiskChange====m_pstDiskNotication->type====" << report.event << "notify====================="
             << report.object;
    if (m_removing)
        return;
    const bool removal = report.event == DISK_EVENT_REMOVED;

    // The engine's record and its objects are read only now, while they are valid.
    QList<IPartition*> partitions;
    if (report.kind == DISK_OBJECT_DISK) {
        IDisk* disk = static_cast<IDisk*>(report.object);
        const int count = disk->GetPartitionCount();
        for (int i = 0; i < count; ++i)
            partitions.append(disk->GetPartition(i));
        report.touchesSearchedDisk = (disk == m_selectedDisk);
        report.holdsScannedPartition = m_selectedPartition && partitions.contains(m_selectedPartition);
    } else {
        IPartition* partition = static_cast<IPartition*>(report.object);
        partitions.append(partition);
        report.partitionDevice = DeviceName(partition->GetPartitionInfo());
        // The engine reports an unmount as the volume's partition leaving; only a device
        // that went is unconnected.
        report.unmountOnly = removal && DeviceStays(partition->GetPartitionInfo());
        if (m_selectedDisk) {
            const int count = m_selectedDisk->GetPartitionCount();
            for (int i = 0; i < count; ++i)
                report.touchesSearchedDisk |= (m_selectedDisk->GetPartition(i) == report.object);
        }
    }
    for (IPartition* partition : partitions) {
        if (!Listed(partition))
            continue;
        report.partitions.append(partition);
        report.deviceNames.append(DeviceName(partition->GetPartitionInfo()));
    }
    // Only the scanned device's removal holds back the reports after it (the scan is
    // ending and the page going home); another disk leaving at the same moment must not
    // swallow it.
    if (m_currentView && m_currentView == m_resultView && removal && !report.unmountOnly &&
        (report.kind == DISK_OBJECT_PARTITION || report.kind == DISK_OBJECT_DISK) && IsScannedDevice(report))
        m_removing = true;
    m_reports.enqueue(report);
    emit SignalDiskChanged();
}

void CFennick::SlotDiskChanged()
{
    if (m_reports.isEmpty())
        return;
    const DiskReport report = m_reports.dequeue();
    // An unmounted volume refreshes the lists like any report, but took no device away.
    const bool removal = report.event == DISK_EVENT_REMOVED && !report.unmountOnly;

    if (m_currentView && m_currentView == m_progressView) {
        gController->RefreshExternalDevice();
        // Only the disk being searched ends its search; an image opening has no disk
        // of its own that could leave.
        if (removal && report.touchesSearchedDisk)
            DiskUnconnectedTipDialog();
    } else if (m_currentView && m_currentView == m_lostPartitionView) {
        if (!m_lostPartitionView->GetScanStatus() && m_scene == RECOVERY_SCENE_LOST_PARTITION) {
            gController->RefreshExternalDevice();
            m_lostPartitionView->LoadData();
        }
        if (removal && report.touchesSearchedDisk) {
            if (m_lostPartitionView->GetScanStatus())
                gController->ScanDataStop(SCAN_DATA_LOST_PARTITION);
            m_lostPartitionView->HideStopTipDlg();
            DiskUnconnectedTipDialog();
        }
    } else if (m_currentView && m_currentView == m_locationView) {
        // The engine's disks are read again off the GUI thread; a burst of reports costs
        // one or two looks, and the page is rebuilt from the last one.
        m_locationView->RequestDiskRefresh();
    } else {
        if (removal && m_currentView && m_currentView == m_resultView)
            HandleResultScreenRemoval(report);
        BurnManager::GetInstence()->SlotUSBRefreshForMac();
    }
}

bool CFennick::IsScannedDevice(const DiskReport& report) const
{
    if (m_scene == RECOVERY_SCENE_TRASH || !m_selectedPartition)
        return false;
    if (report.kind == DISK_OBJECT_PARTITION) {
        // The engine reads a disk again when a volume of it comes or goes, with new
        // partition objects: the scanned one is known by its device name as well.
        const STPartitionInfo* info = m_selectedPartition->GetPartitionInfo();
        const QString scanned = info && !info->bImageBacked ? DeviceName(info) : QString();
        return report.object == m_selectedPartition ||
               (scanned.startsWith(QLatin1String("disk")) && report.partitionDevice == scanned);
    }
    if (report.holdsScannedPartition)
        return true;
    const STPartitionInfo* info = m_selectedPartition->GetPartitionInfo();
    if (!info || !gController || !gController->m_pDiskManager)
        return false;
    return report.object == gController->m_pDiskManager->GetDiskFromDiskNumber(info->nDiskNumber);
}

void CFennick::HandleResultScreenRemoval(const DiskReport& report)
{
    if (IsScannedDevice(report)) {
        m_resultView->SetRemainTimeStatus(true);
        if (m_resultView->GetScanStatus()) {
            gController->ScanDataStop(SCAN_DATA_FILE);
            m_resultView->SetScanDiskRemove();
        }
        m_resultView->HideAllWindow();
        DiskUnconnectedTipDialog();
        return;
    }
    // Not the scanned device (never, for the trash): later reports count again.
    m_removing = false;

    for (const QString& device : report.deviceNames) {
        if (!m_resultView->GetRecoverStatus() || m_resultView->GetRecoverPath() != device ||
            g_saveDestinationDialogOpen)
            continue;
        g_saveDestinationDialogOpen = 1;
        m_resultView->HideAllWindow();
        CComDialog dialog(QString::fromLatin1(kErrorIcon), QObject::tr("Error!"),
                          QObject::tr("The disk is unconnected, please make sure the device is connected! Or select "
                                      "another external device."),
                          this);
        ui.btnHome->setEnabled(true);
        dialog.exec();
        g_saveDestinationDialogOpen = 0;
    }
}

void CFennick::DiskUnconnectedTipDialog()
{
    if (g_backHomeDialogOpen)
        return;
    CComDialog dialog(QString::fromLatin1(kErrorIcon), QObject::tr("Error!"), QString(), this);
    dialog.SetBodyMarkup(QObject::tr("The disk is unconnected, please make sure it's connected!<span style = "
                                     "'color:#ff7e17;'>Note:</span>The program will be back to the Home interface."));
    ui.btnHome->setEnabled(false);
    g_backHomeDialogOpen = 1;
    dialog.exec();
    g_backHomeDialogOpen = 0;

    if (m_currentView && m_currentView == m_resultView) {
        m_resultView->SetCloseNoDataDialog();
        ShowWaitDlg();
        m_resultView->GoHome();
    } else if (m_currentView && m_currentView == m_lostPartitionView) {
        m_lostPartitionView->GoHome();
    } else if (m_currentView && m_currentView == m_progressView) {
        gController->ScanDataStop(SCAN_DATA_LOST_PARTITION);
        gController->ScanDataStop(SCAN_DATA_VIR_DISK);
        m_lostSearchStopped = true;
        // Nothing left running there: no end report will come to take the flow home.
        if (!gController->IsLostPartitionWorkPending())
            GoHomeFromEndedSearch();
    }
}

// --- Disk-list loaders ---

void CFennick::LoadDiskInfomation()
{
    if (gController)
        gController->LoadDisk();
}

void CFennick::LoadLostPartitionDiskInfomation()
{
    m_imagePath.clear();
    if (gController)
        gController->LoadLostPartitionDisk(false);
}

void CFennick::LoadExternalDiskInfo()
{
    if (gController)
        gController->LoadExternalDevice();
}
