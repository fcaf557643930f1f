// Lists the USB disks that can become a boot stick and runs image search, download,
// verification and writing in that order, with one progress scale for the page.
#ifndef FENNICK_APP_BOOTMEDIA_CMACBURNMANAGER_H
#define FENNICK_APP_BOOTMEDIA_CMACBURNMANAGER_H

#include "CBurnManagerBase.h"
#include "CMacBurnDevice.h"

#include <QPointer>

class CDownloadManager;
class CThreadCheckMD5;

class CMacBurnManager : public CBurnManagerBase {
    Q_OBJECT
public:
    static CMacBurnManager* GetInstence();
    ~CMacBurnManager() override;

    void SetUI(void* ui) override { m_ui = ui; }
    void StopBurnThread() override {}
    void RefreshUSB() override {}
    bool SetBurnDevice(QString& name, int index, int type) override;
    bool ChooseListedDevice(QString& name, const BrunDeviceInfo& listed, QString* why) override;
    bool LoadIso(int type) override;
    bool IsSupportBurn() override { return true; }
    QList<BrunDeviceInfo> GetDeviceInfo() override;
    QList<BurnDeviceCDInfo> GetCDDeviceInfo() override { return {}; }
    void StopBuild(bool downloading) override;
    void FinishBuild() override;

    // The restore step count on the common scale; download percentages are p / 10.
    static int RestoreProgress(int step) { return step <= 50 ? step / 5 + 10 : 8 * step / 5 - 60; }
    // How many disk changes were handed to this manager, acted on or not.
    int RefreshCount() const { return m_refreshes; }

    // A downloaded image that fails its digest is fetched this many times in all.
    static constexpr int kMostDownloadPasses = 3;

public slots:
    void SlotUSBRefreshForMac();
    void SlotIsNeedDownLoad(bool bNeed);
    void SlotProgressChange(int pro);
    void StartDownLoad();

private:
    explicit CMacBurnManager(QObject* parent);
    void OnDownloadFinished();
    void OnDownloadFailed();
    void OnImageChecked(bool same);
    void StartWriting();
    // Ends the download side of a build that will not write a stick: stops the
    // downloader and removes what it left in the download folder.
    void DropDownload();

    CMacBurnDevice* m_device = nullptr;
    CDownloadManager* m_download = nullptr;
    void* m_ui = nullptr;
    QList<BrunDeviceInfo> m_devices;
    QPointer<CThreadCheckMD5> m_check;
    int m_passes = 0;
    int m_refreshes = 0;
    // Set while no build of this manager runs (before the first, after a stop, a download
    // failure, or the writer's success or failure): answers of the download and the image
    // check then start nothing.
    bool m_stopped = true;
    // Set from the start of a download until its image is checked and handed to the
    // writer: what a stop or failure then leaves in the download folder is unfinished.
    bool m_downloading = false;
};

#endif
