/*
 * Takes a stick build from image search to finished stick and turns the answers of the writer and
 * the downloader into signals for the page. LoadIso starts the search; its answer leads either
 * straight to StartWriting or to StartDownLoad, whose finished image is checked on a thread of its
 * own before writing begins. A failed check fetches the image again, up to a fixed number of
 * passes. The shared flag m_stopped gates these steps: LoadIso clears it, every end of a build
 * sets it, and late answers then fall through.
 */
#include "CMacBurnManager.h"

#include "DebugCategories.h"
#include "CController.h"
#include "CDownloadManager.h"
#include "CLogFennick.h"
#include "CThreadCheckMD5.h"
#include "MainWindowGlobals.h"
#include "TarnwellInterface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>

// The application object becomes the parent, so the first call has to come after it has been
// created; later calls return the same pointer.
CMacBurnManager* CMacBurnManager::GetInstence()
{
    static CMacBurnManager* instance = new CMacBurnManager(QCoreApplication::instance());
    return instance;
}

CMacBurnManager::CMacBurnManager(QObject* parent) : CBurnManagerBase(parent)
{
    m_device = CMacBurnDevice::GetInstence();
    // The check is static in the writer, so it has to be installed before a search or a burn needs
    // to judge a downloaded image.
    CMacBurnDevice::SetImageCheck([](const QString& folder) { return CThreadCheckMD5(QString(), QString()).CompareFileMD5(folder); });
    m_devices.clear();
    // Until this flag is set, SlotUSBRefreshForMac counts disk changes but does not rebuild the
    // list.
    m_bCanRefresh = false;
    // The writer's success or failure ends the build: later answers of the download start nothing.
    connect(m_device, &CMacBurnDevice::SignalEmitError, this, [this](int error) {
        // Set before the signal goes out: a receiver that starts a new build at once clears the
        // flag in LoadIso, and setting it afterwards would stop that new build.
        m_stopped = true;
        emit SignalBrunFailedToUI(error);
    });
    connect(m_device, &CMacBurnDevice::SignalProgressChange, this, &CMacBurnManager::SlotProgressChange);
    connect(m_device, &CMacBurnDevice::SignalIsNeedDownLoad, this, &CMacBurnManager::SlotIsNeedDownLoad);
    connect(m_device, &CMacBurnDevice::SignalBurnSuccess, this, [this] {
        m_stopped = true;
        emit SignalBrunSuccessToUI();
    });

    m_download = CDownloadManager::GetInstence();
    connect(m_download, &CDownloadManager::signalDownloadFinished, this, &CMacBurnManager::OnDownloadFinished);
    connect(m_download, &CDownloadManager::signalDownloadFailed, this, &CMacBurnManager::OnDownloadFailed);
    connect(m_download, &CDownloadManager::signalDownloadProgress, this, [this](int p) {
        if (!m_stopped)
            emit SignalBrunProcessToUI(int(p * 0.1));
    });
    connect(m_download, &CDownloadManager::signalDiskSpaceNoEnough, this, [this] {
        if (m_stopped)
            return;
        m_stopped = true;
        // Partial files are removed before the page hears of the failure, so the space they took
        // is free by then.
        DropDownload();
        emit SignalBrunFailedToUI(BURN_FAIL_SPACE);
    });
}

CMacBurnManager::~CMacBurnManager()
{
    // The writer belongs to the application object and ends its own work; a check of the
    // image still running is waited for, never cut off.
    if (m_check) {
        // Disconnected first, so that an answer given during the wait cannot reach this
        // half-destroyed object.
        m_check->disconnect(this);
        m_check->wait();
    }
}

// Looks the index up in the list of the last GetDeviceInfo call and leaves the name untouched when
// nothing matches. An entry without an identity is still accepted here, but is passed on with a
// null identity.
bool CMacBurnManager::SetBurnDevice(QString& name, int index, int type)
{
    Q_UNUSED(type)
    for (const BrunDeviceInfo& info : qAsConst(m_devices)) {
        if (info.nIndex == index) {
            name = info.strDisplayName;
            m_device->SetUSBDevice(info.strDevName, info.bIdentified ? &info.identity : nullptr);
            return true;
        }
    }
    return false;
}

// Stricter than SetBurnDevice: the disk is identified again now and must equal the entry the
// caller holds. On false, `why` has the reason and the writer's choice is unchanged.
bool CMacBurnManager::ChooseListedDevice(QString& name, const BrunDeviceInfo& listed, QString* why)
{
    if (!listed.bIdentified) {
        *why = QStringLiteral("%1 could not be identified when it was listed").arg(listed.strDevName);
        return false;
    }
    platform::DiskIdentity now;
    std::string error;
    if (!platform::IdentifyDisk(listed.strDevName.toStdString(), &now, &error)) {
        *why = QStringLiteral("%1 is gone: %2").arg(listed.strDevName, QString::fromStdString(error));
        return false;
    }
    if (!platform::SameDisk(now, listed.identity)) {
        *why = QStringLiteral("%1 is no longer the disk that was listed (%2, %3 bytes, was %4, %5 bytes)")
                   .arg(listed.strDevName, QString::fromStdString(now.serial)).arg(now.size)
                   .arg(QString::fromStdString(listed.identity.serial)).arg(listed.identity.size);
        return false;
    }
    name = listed.strDisplayName;
    // The identity from the listing is handed on, not the one just read, so the writer's later
    // check still compares with what the user saw.
    m_device->SetUSBDevice(listed.strDevName, &listed.identity);
    return true;
}

bool CMacBurnManager::LoadIso(int type)
{
    Q_UNUSED(type)
    m_stopped = false;
    m_passes = 0;
    // m_stopped has to be false by now, because SlotIsNeedDownLoad drops an answer that arrives
    // while it is set.
    m_device->CheckBaseSystemExisting();
    return true;
}

QList<BrunDeviceInfo> CMacBurnManager::GetDeviceInfo()
{
    m_devices.clear();
    IDiskManager* disks = gController ? gController->GetDiskManager() : nullptr;
    const int count = disks ? disks->GetDiskCount() : 0;
    for (int i = 0; i < count; ++i) {
        IDisk* disk = disks->GetDisk(i);
        IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
        if (!info)
            continue;
        const int type = int(info->GetDiskType());
        if ((type != 2 && type != 3) || int(info->GetDiskScheme()) == 5)
            continue;
        const char* media = info->GetDiskMediaName();
        QString display = media ? QString::fromUtf8(media) : QString();
        // With exactly one partition the volume label is the better known name, so it replaces the
        // media name unless the partition is an EFI one. The length is bounded because a label may
        // fill its array without a terminating zero.
        if (disk->GetPartitionCount() == 1) {
            IPartition* partition = disk->GetPartition(0);
            const STPartitionInfo* part = partition ? partition->GetPartitionInfo() : nullptr;
            if (part && !part->bEFI)
                display = QString::fromUtf8(part->szVolumeLabel, int(qstrnlen(part->szVolumeLabel, sizeof part->szVolumeLabel)));
        }
        BrunDeviceInfo entry;
        const char* name = info->GetDiskName();
        entry.strDevName = name ? QString::fromUtf8(name) : QString();
        entry.strDisplayName = display;
        entry.nSize = qMax<qint64>(0, info->GetDiskSize());
        // Who the disk is now, while it is being listed: the stick erased later must be
        // this one.
        std::string error;
        entry.bIdentified = !entry.strDevName.isEmpty() &&
                            platform::IdentifyDisk(entry.strDevName.toStdString(), &entry.identity, &error);
        // The index counts accepted disks only: if the second of three disks is skipped, the third
        // gets index 1.
        entry.nIndex = m_devices.size();
        m_devices.append(entry);
    }
    return m_devices;
}

void CMacBurnManager::SlotUSBRefreshForMac()
{
    ++m_refreshes;
    if (!m_bCanRefresh)
        return;
    qCDebug(bootMediaDebug) << "disk list refresh from" << QDateTime::currentDateTime();
    if (gController)
        gController->RefreshExternalDevice();
    qCDebug(bootMediaDebug) << "disk list refresh to" << QDateTime::currentDateTime();
    GetDeviceInfo();
    emit SignalRefreshUSBToUI();
}

// True goes straight to writing, false fetches the image first.
void CMacBurnManager::SlotIsNeedDownLoad(bool bNeed)
{
    if (m_stopped)
        return;
    if (bNeed) {
        StartWriting();
        return;
    }
    StartDownLoad();
}

void CMacBurnManager::StartDownLoad()
{
    m_downloading = true;
    m_download->SetDownloadMethod(EM_DOWNLOAD_QT);
    m_download->GetVersionFile();
}

void CMacBurnManager::StartWriting()
{
    m_downloading = false;
    // Download percentages fill 0 to 10 of the common scale, so writing starts at 10.
    // RestoreProgress continues from there: 0 gives 10, 50 gives 20 and 100 gives 100.
    emit SignalBrunProcessToUI(10);
    m_device->StartBurn();
}

void CMacBurnManager::SlotProgressChange(int pro)
{
    if (!m_stopped)
        emit SignalBrunProcessToUI(RestoreProgress(pro));
}

void CMacBurnManager::OnDownloadFinished()
{
    // A check still in progress blocks a second one; the QPointer becomes null by itself once the
    // finished thread object is deleted.
    if (m_stopped || m_check)
        return;
    // The whole image is read for its digest: on a thread of its own, not the page's.
    m_check = CThreadCheckMD5::ForFolder(CDownloadManager::DownloadFolder());
    connect(m_check, &QThread::finished, m_check, &QObject::deleteLater);
    connect(m_check, &CThreadCheckMD5::SignalCheckFileMD5Finish, this, &CMacBurnManager::OnImageChecked);
    m_check->start();
}

void CMacBurnManager::OnImageChecked(bool same)
{
    if (m_stopped)
        return;
    if (same) {
        StartWriting();
        return;
    }
    ++m_passes;
    g_FennickLog.LogExt(QStringLiteral("The downloaded image does not match its digest (pass %1)").arg(m_passes));
    // With three passes allowed, the first and second mismatch start another download and the
    // third ends the build as a download failure.
    if (m_passes >= kMostDownloadPasses) {
        OnDownloadFailed();
        return;
    }
    // CQtDownload takes a full-size file with a complete saved state as finished, so the bad image
    // has to go before the next pass.
    QFile::remove(CDownloadManager::ImagePath());
    StartDownLoad();
}

void CMacBurnManager::OnDownloadFailed()
{
    if (m_stopped)
        return;
    m_stopped = true;
    DropDownload();
    emit SignalBrunFailedToUI(BURN_FAIL_DOWNLOAD);
}

void CMacBurnManager::DropDownload()
{
    m_downloading = false;
    m_download->StopDownload();
    m_download->RemoveDownloadFiles();
}

// Sets m_stopped first, so that signals raised by the calls below start nothing. The files are
// removed according to m_downloading, not the argument, which keeps an image already handed to the
// writer.
void CMacBurnManager::StopBuild(bool downloading)
{
    m_stopped = true;
    if (downloading)
        m_download->StopDownload();
    // A build stopped before its image was complete keeps nothing of the download.
    if (m_downloading)
        DropDownload();
    m_device->StopBurn();
}

void CMacBurnManager::FinishBuild() { m_device->StopBurn(); }
