// What the bootable-media page asks of the object that builds the stick.
#ifndef FENNICK_APP_BOOTMEDIA_CBURNMANAGERBASE_H
#define FENNICK_APP_BOOTMEDIA_CBURNMANAGERBASE_H

#include "BrunDeviceInfo.h"

#include <QList>
#include <QObject>
#include <QString>

// One optical drive; this platform offers none.
struct BurnDeviceCDInfo {
    int index = -1;
    QString text;
};

// Failure codes sent with SignalBrunFailedToUI.
enum EN_BURN_FAILURE { BURN_FAIL_FORMAT = 0, BURN_FAIL_DOWNLOAD = 1, BURN_FAIL_WRITE = 2, BURN_FAIL_SPACE = 3 };

class CBurnManagerBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a disk change rebuilds the stick list; the page sets it as its pages change.
    bool m_bCanRefresh = false;

    virtual void SetUI(void* ui) = 0;
    virtual void StopBurnThread() = 0;
    virtual void RefreshUSB() = 0;
    virtual bool SetBurnDevice(QString& name, int index, int type) = 0;
    // Chooses the disk of an entry as the page listed it: hands the stick writer that
    // disk with the identity it had when the list was made. False, with one line for the
    // log in `why`, when the disk is no longer that one (another device at its name,
    // another size, serial or backing file, or gone); nothing is chosen then.
    virtual bool ChooseListedDevice(QString& name, const BrunDeviceInfo& listed, QString* why) = 0;
    virtual bool LoadIso(int type) = 0;
    virtual bool IsSupportBurn() = 0;
    virtual QList<BrunDeviceInfo> GetDeviceInfo() = 0;
    virtual QList<BurnDeviceCDInfo> GetCDDeviceInfo() = 0;
    // Stops the download (when `downloading`) and the stick writer after a cancel.
    virtual void StopBuild(bool downloading) = 0;
    // After a finished stick: lets go of what the build mounted of the host.
    virtual void FinishBuild() = 0;

signals:
    void SignalBrunProcessToUI(int process);
    void SignalBrunSuccessToUI();
    void SignalBrunFailedToUI(int failedMode);
    void SignalStartBrunToUI();
    void SignalRefreshUSBToUI();
    void SignalRefreshDevToUI();
};

#endif
