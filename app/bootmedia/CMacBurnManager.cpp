#include "CMacBurnManager.h"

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

CMacBurnManager* CMacBurnManager::GetInstence()
{
    static CMacBurnManager* instance = new CMacBurnManager(QCoreApplication::instance());
    return instance;
}

CMacBurnManager::CMacBurnManager(QObject* parent) : CBurnManagerBase(parent)
{
    m_device = CMacBurnDevice::GetInstence();
    CMacBurnDevice::SetImageCheck([](const QString& folder) { return CThreadCheckMD5(QString(), QString()).CompareFileMD5(folder); });
    m_devices.clear();
    m_bCanRefresh = false;
    // The writer's success or failure ends the build: later answers of the download start nothing.
    connect(m_device, &CMacBurnDevice::SignalEmitError, this, [this](int error) {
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
        emit SignalBrunFailedToUI(BURN_FAIL_SPACE);
    });
}

CMacBurnManager::~CMacBurnManager()
{
    // The writer belongs to the application object and ends its own work; a check of the
    // image still running is waited for, never cut off.
    if (m_check) {
        m_check->disconnect(this);
        m_check->wait();
    }
}

bool CMacBurnManager::SetBurnDevice(QString& name, int index, int type)
{
    Q_UNUSED(type)
    for (const BrunDeviceInfo& info : qAsConst(m_devices)) {
        if (info.nIndex == index) {
            name = info.strDisplayName;
            m_device->SetUSBDevName(info.strDevName);
            return true;
        }
    }
    return false;
}

bool CMacBurnManager::LoadIso(int type)
{
    Q_UNUSED(type)
    m_stopped = false;
    m_passes = 0;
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
    qDebug() << QDateTime::currentDateTime();
    if (gController)
        gController->RefreshExternalDevice();
    qDebug() << QDateTime::currentDateTime();
    GetDeviceInfo();
    emit SignalRefreshUSBToUI();
}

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
    m_download->SetDownloadMethod(EM_DOWNLOAD_QT);
    m_download->GetVersionFile();
}

void CMacBurnManager::StartWriting()
{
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
    if (m_passes >= kMostDownloadPasses) {
        OnDownloadFailed();
        return;
    }
    QFile::remove(CDownloadManager::ImagePath());
    StartDownLoad();
}

void CMacBurnManager::OnDownloadFailed()
{
    if (m_stopped)
        return;
    m_stopped = true;
    QFile::remove(CDownloadManager::VersionPath());
    QFile::remove(CDownloadManager::ImagePath());
    emit SignalBrunFailedToUI(BURN_FAIL_DOWNLOAD);
}

void CMacBurnManager::StopBuild(bool downloading)
{
    m_stopped = true;
    if (downloading)
        m_download->StopDownload();
    m_device->StopBurn();
}

void CMacBurnManager::FinishBuild() { m_device->StopBurn(); }
