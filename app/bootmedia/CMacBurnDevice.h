// The stick writer: turns the USB disk chosen on the bootable-media page into a rescue
// stick. It runs the disk tools one after another on one child process (unmount, erase,
// restore the recovery image onto the second partition, rename the restored volume) and
// then lays out the volume on its own thread. It also searches for a usable recovery
// image and says whether one has to be downloaded first.
//
// The tools are the bundle's own, run by absolute path from an argument vector. They
// get the identity of the chosen stick as it was when it was chosen (a private disk
// table) and refuse any other device; the writer itself checks the stick again right
// before erasing it and never touches the disk of the running system.
#ifndef FENNICK_BOOTMEDIA_CMACBURNDEVICE_H
#define FENNICK_BOOTMEDIA_CMACBURNDEVICE_H

#include "DiskIdentity.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

class CMacBurnDevice : public QThread {
    Q_OBJECT
public:
    // The one writer of the application, made on first use as a child of the application.
    static CMacBurnDevice* GetInstence();

    explicit CMacBurnDevice(QObject* parent = nullptr);
    ~CMacBurnDevice() override;

    // Whether a whole disk may be offered for a stick at all: never the disk holding the
    // running system or one of its mounted system folders.
    static bool MayOfferDisk(const QString& disk);

    // The whole-disk identifier of the chosen stick ("disk3"); its identity is taken now.
    void SetUSBDevName(QString name);
    // The stick chosen from a list, with the identity it had when it was listed (null:
    // it could not be identified then, and nothing will be written to it).
    void SetUSBDevice(const QString& name, const platform::DiskIdentity* listed);
    // Starts the image search; the answer comes as SignalIsNeedDownLoad.
    void CheckBaseSystemExisting();
    void StartBurn();
    void StopBurn();
    // Makes the volume name unique among the mounted volumes ("Fennick", "Fennick1", ...).
    void ModifyFileName(QString& name);

    // The Recovery volume lookup over the output of "diskutil list -plist".
    void ParsePartitionInfo(QByteArray output);
    // Breadth-first search below `root` for a recovery image; sets the image path.
    bool GetBaseSystemPathByPath(QString root);

    // How a downloaded image is checked against the version file in its folder (the
    // version check's digest comparison). Without one no downloaded image is trusted.
    static void SetImageCheck(std::function<bool(const QString& folder)> check);

    // Test seam: replaces the check that the stick is still the disk that was chosen and
    // not the system's (null restores it).
    static void SetStickCheckForTests(std::function<bool(const QString& disk, QString* why)> check);

    int Step() const { return m_nStep; }
    QString ImagePath() const { return m_strImagePath; }
    QString VolumeName() const { return m_strVolumeName; }
    QString TargetPartition() const { return m_strTargetPartition; }

signals:
    void SignalProgressChange(int pro);
    void SignalBurnSuccess();
    void SignalEmitError(int error);
    void SignalIsNeedDownLoad(bool bNeed);
    // A tool of `step` has ended with `exitCode` (-1: it could not start or crashed);
    // emitted before the next step starts.
    void SignalStepEnded(int step, int exitCode);

public slots:
    void SlotProcessFinished(int exitCode);
    void SlotProcessReadyRead();

protected:
    void run() override;

private slots:
    void SlotProcessError(QProcess::ProcessError error);

private:
    bool StartTool(const QString& tool, const QStringList& arguments);
    bool StickStillChosen(QString* why);
    bool WriteDiskTable();
    void SearchDownloadFolderAndAnswer();
    void Fail(int error, const QString& why);

    QProcess* m_process;
    int m_nStep = -1;
    QString m_strRecoveryName;
    QString m_strRecoveryId;
    QString m_strImagePath;
    QString m_strUsbDisk;
    QString m_strTargetPartition;
    QString m_strVolumeName;
    int m_nRestoring = 0;
    int m_nStepCount = 0;

    bool m_haveStick = false;
    platform::DiskIdentity m_stick;   // the stick as it was when chosen
    QString m_diskTablePath;
    bool m_layoutFailed = false;
};

#endif
