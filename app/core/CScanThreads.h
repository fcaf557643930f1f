// The controller's three reusable worker threads (the file scan, the lost-partition
// search, the opening of a disk image) and the thread that gives the engine's disks
// back. Each worker blocks inside one engine call with itself as the engine's callback
// and answers the engine's notifications from the status the GUI thread sets: 0 run,
// 1 paused, 2 stop. Status and hold flags are atomic: the GUI thread writes them while
// the engine's threads poll them.
#ifndef FENNICK_APP_CSCANTHREADS_H
#define FENNICK_APP_CSCANTHREADS_H

#include "TarnwellInterface.h"

#include <QString>
#include <QThread>

#include <atomic>

class CController;

enum ENScanStatus { SCAN_STATUS_RUN = 0, SCAN_STATUS_PAUSE = 1, SCAN_STATUS_STOP = 2 };

class CScanDataThread : public QThread, public ICallBack {
    Q_OBJECT
public:
    explicit CScanDataThread(IDiskManager* manager) : m_pDiskManager(manager) {}

    void run() override;
    int notify(ENNotifyType type, unsigned long long param1, unsigned long long param2, void* param3) override;

    void InitScanData(int eRecoverySences, int eScanMode, IPartition* partition, bool option1, bool option2,
                      bool option3);
    void InitScanRecycleBinData(int eRecoverySences, int eScanMode, bool option1, bool option2, bool option3,
                                bool option4);
    void SetPauseScanStatus(bool pause) { m_nScanStatus = pause ? SCAN_STATUS_PAUSE : SCAN_STATUS_RUN; }
    void SetStopScanStatus() { m_nScanStatus = SCAN_STATUS_STOP; }
    void SetStopUploadData(bool hold) { m_bStopUploadData = hold; }
    void SetDisk(IDisk* disk) { if (disk) m_pDisk = disk; }
    int GetScanMode() const { return m_eScanMode; }
    void SetScanMode(int mode) { m_eScanMode = mode; }
    int GetScanStatus() const { return m_nScanStatus; }

    // Length of the hold's waiting step, one second in the program (tests shorten it).
    static void SetHoldStepForTests(int milliseconds);

signals:
    void SignalNotify(int type, qlonglong param1, qlonglong param2, void* param3, int eRecoverySences,
                      int eScanMode);

private:
    bool m_bOption1 = false;   // kept from the start call, not acted on
    bool m_bOption2 = false;
    std::atomic<bool> m_bStopUploadData{false};
    std::atomic<int> m_nScanStatus{SCAN_STATUS_RUN};
    int m_eRecoverySences = 0;
    int m_eScanMode = 0;
    IPartition* m_pPartition = nullptr;
    IDisk* m_pDisk = nullptr;
    IDiskManager* m_pDiskManager;
};

class CScanLostPartitionThread : public QThread, public ICallBack {
    Q_OBJECT
public:
    explicit CScanLostPartitionThread(IDiskManager* manager) : m_pDiskManager(manager) {}

    void run() override;
    int notify(ENNotifyType type, unsigned long long param1, unsigned long long param2, void* param3) override;

    void InitData(bool all);
    void SetDisk(IDisk* disk) { m_pDisk = disk; }
    void SetPauseScanStatus(bool pause) { m_nScanStatus = pause ? SCAN_STATUS_PAUSE : SCAN_STATUS_RUN; }
    void SetStopScanStatus() { m_nScanStatus = SCAN_STATUS_STOP; }
    int GetScanStatus() const { return m_nScanStatus; }
    bool IsAllScan() const { return m_bAllScan; }
    // Numbers the searches, so that the end of an earlier one is never taken for the
    // end of the current one.
    int GetRunNumber() const { return m_nRun; }

signals:
    void SignalNotify(int type, qlonglong param1, qlonglong param2, void* param3);
    // The engine call has returned with its result. Emitted after every notification
    // of the run, also when the engine returned without reporting an end (a disk that
    // cannot be opened ends the search before it begins).
    void SignalSearchReturned(int run, int result);

private:
    std::atomic<int> m_nScanStatus{SCAN_STATUS_RUN};
    int m_nRun = 0;
    bool m_bAllScan = false;
    IDisk* m_pDisk = nullptr;
    IDiskManager* m_pDiskManager;
};

class CScanVirDiskThread : public QThread, public ICallBack {
    Q_OBJECT
public:
    explicit CScanVirDiskThread(IDiskManager* manager) : m_pDiskManager(manager) {}

    void run() override;
    int notify(ENNotifyType type, unsigned long long param1, unsigned long long param2, void* param3) override;

    void InitData();
    void SetScanPath(const QString& path) { m_strScanPath = path; }
    QString ScanPath() const { return m_strScanPath; }
    void SetPauseScanStatus(bool pause) { m_nScanStatus = pause ? SCAN_STATUS_PAUSE : SCAN_STATUS_RUN; }
    void SetStopScanStatus() { m_nScanStatus = SCAN_STATUS_STOP; }
    int GetScanStatus() const { return m_nScanStatus; }
    IDisk* GetDisk() const { return m_pDisk; }

signals:
    void SignalNotify(int type, qlonglong param1, qlonglong param2, void* param3);
    void SignalScanVirDiskFinished();

private:
    QString m_strScanPath;
    IDisk* m_pDisk = nullptr;
    std::atomic<int> m_nScanStatus{SCAN_STATUS_RUN};
    IDiskManager* m_pDiskManager;
};

// Gives the engine's disks back off the GUI thread, then deletes itself.
class CThreadRelease : public QThread {
    Q_OBJECT
public:
    explicit CThreadRelease(CController* controller) : m_pController(controller) {}
    void run() override;

signals:
    void SignalReleaseDataFinish();

private:
    CController* m_pController;
};

#endif
