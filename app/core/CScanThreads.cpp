#include "CScanThreads.h"

#include "CController.h"
#include "FennickDebug.h"
#include "ThreadMarks.h"

#include <QDebug>

namespace {

std::atomic<int> g_holdStepMs{1000};

}  // namespace

// ---------------------------------------------------------------------------------
// File scan
// ---------------------------------------------------------------------------------

void CScanDataThread::SetHoldStepForTests(int milliseconds)
{
    g_holdStepMs = milliseconds > 0 ? milliseconds : 1000;
}

void CScanDataThread::InitScanData(int eRecoverySences, int eScanMode, IPartition* partition, bool option1,
                                   bool option2, bool option3)
{
    Q_UNUSED(option1);
    Q_UNUSED(option2);
    m_pPartition = partition;
    m_eRecoverySences = eRecoverySences;
    m_eScanMode = eScanMode;
    m_nScanStatus = SCAN_STATUS_RUN;
    m_bStopUploadData = false;
    m_pDisk = nullptr;
    m_bOption2 = option3;
}

void CScanDataThread::InitScanRecycleBinData(int eRecoverySences, int eScanMode, bool option1, bool option2,
                                             bool option3, bool option4)
{
    Q_UNUSED(option1);
    Q_UNUSED(option2);
    Q_UNUSED(option3);
    m_pPartition = nullptr;
    m_eRecoverySences = eRecoverySences;
    m_eScanMode = eScanMode;
    m_nScanStatus = SCAN_STATUS_RUN;
    m_bStopUploadData = false;
    m_bOption2 = option4;
}

void CScanDataThread::run()
{
    // The scan parameters were set on the engine's objects beforehand; the end of the
    // scan is known from notification 3 alone.
    if (m_eRecoverySences == 1) {
        if (m_pDiskManager)
            m_pDiskManager->GetPCTrashData(this);
    } else if (m_pDisk) {
        m_pDisk->GetScanData(this);
    } else if (m_pPartition) {
        m_pPartition->GetScanData(this);
    }
    // Taken over by whoever joins the thread (Qt's join is invisible to the sanitizer).
    MarkHandOver(static_cast<QThread*>(this));
}

int CScanDataThread::notify(ENNotifyType type, unsigned long long param1, unsigned long long param2, void* param3)
{
    int status = m_nScanStatus;
    if (status == SCAN_STATUS_PAUSE) {
        while (m_nScanStatus == SCAN_STATUS_PAUSE)
            QThread::msleep(1);
        // This notification goes on; a stop asked meanwhile takes effect at the next.
        status = SCAN_STATUS_RUN;
    }
    const qlonglong p1 = static_cast<qlonglong>(param1);
    const qlonglong p2 = static_cast<qlonglong>(param2);
    // The filing takes the object of notification 1 as the scanned partition, so it
    // never gets the engine's own, stopped or not.
    if (type == NOTIFY_SCAN_BEGIN)
        param3 = m_pPartition;
    if (status == SCAN_STATUS_STOP) {
        emit SignalNotify(type, p1, p2, param3, m_eRecoverySences, m_eScanMode);
        return -1;
    }
    // The result screen holds the filing while it refreshes its panes.
    while (m_bStopUploadData)
        QThread::msleep(static_cast<unsigned long>(g_holdStepMs.load()));
    emit SignalNotify(type, p1, p2, param3, m_eRecoverySences, m_eScanMode);
    return 0;
}

// ---------------------------------------------------------------------------------
// Lost-partition search
// ---------------------------------------------------------------------------------

void CScanLostPartitionThread::InitData(bool all)
{
    m_nScanStatus = SCAN_STATUS_RUN;
    m_bAllScan = all;
    m_pDisk = nullptr;
    ++m_nRun;
}

void CScanLostPartitionThread::run()
{
    const ENScanBlockSize block = m_bAllScan ? SCAN_BLOCK_THOROUGH : SCAN_BLOCK_QUICK;
    int result = TW_ERR_DEVICE_NOT_OPEN;
    if (m_pDisk)
        result = m_pDisk->GetLostPartition(block, this);
    else if (m_pDiskManager)
        result = m_pDiskManager->GetPCLostPartition(block, this);
    emit SignalSearchReturned(m_nRun, result);
}

int CScanLostPartitionThread::notify(ENNotifyType type, unsigned long long param1, unsigned long long param2,
                                     void* param3)
{
    int status = m_nScanStatus;
    if (status == SCAN_STATUS_PAUSE) {
        while (m_nScanStatus == SCAN_STATUS_PAUSE)
            QThread::sleep(1);
        status = SCAN_STATUS_RUN;
    }
    const qlonglong p1 = static_cast<qlonglong>(param1);
    const qlonglong p2 = static_cast<qlonglong>(param2);
    if (status == SCAN_STATUS_STOP) {
        emit SignalNotify(type, p1, p2, param3);
        return -1;
    }
    QThread::msleep(10);
    emit SignalNotify(type, p1, p2, param3);
    return 0;
}

// ---------------------------------------------------------------------------------
// Disk image
// ---------------------------------------------------------------------------------

void CScanVirDiskThread::InitData()
{
    m_strScanPath.clear();
    m_nScanStatus = SCAN_STATUS_RUN;
    m_pDisk = nullptr;
}

void CScanVirDiskThread::run()
{
    if (m_pDiskManager) {
        const QByteArray path = m_strScanPath.toUtf8();
        m_pDisk = m_pDiskManager->GetDiskImage(path.constData(), this);
    }
    emit SignalScanVirDiskFinished();
}

int CScanVirDiskThread::notify(ENNotifyType type, unsigned long long param1, unsigned long long param2,
                               void* param3)
{
    const qlonglong p1 = static_cast<qlonglong>(param1);
    const qlonglong p2 = static_cast<qlonglong>(param2);
    const int status = m_nScanStatus;
    if (status == SCAN_STATUS_PAUSE) {
        for (;;) {
            const int now = m_nScanStatus;
            if (now == SCAN_STATUS_STOP)
                return -1;   // a stop that ends a pause passes nothing on
            if (now != SCAN_STATUS_PAUSE)
                break;
            QThread::msleep(10);
        }
        emit SignalNotify(type, p1, p2, param3);
        return 0;
    }
    emit SignalNotify(type, p1, p2, param3);
    return status == SCAN_STATUS_STOP ? -1 : 0;
}

// ---------------------------------------------------------------------------------
// Release
// ---------------------------------------------------------------------------------

void CThreadRelease::run()
{
    qCDebug(fennickDebug) << "Release thread:" << QThread::currentThread();
    if (m_pController)
        m_pController->ReleaseScanData();
    emit SignalReleaseDataFinish();
}
