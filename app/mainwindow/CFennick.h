// The program's one main window: a frameless window of fixed size with its own title
// bar, and below it the main area where the pages of the flow are shown one at a time.
// Building it binds the engine, sets up the language and registers for hot-plug
// reports. The page flow lives in CFennickFlow.cpp, the disk lists and hot-plug
// handling in CFennickHotPlug.cpp.
#ifndef FENNICK_APP_MAINWINDOW_CFENNICK_H
#define FENNICK_APP_MAINWINDOW_CFENNICK_H

#include "CController.h"
#include "CFennickForm.h"
#include "MainWindowPages.h"
#include "CFennickMenus.h"

#include <QList>
#include <QMainWindow>
#include <QQueue>

#include <functional>

class QGridLayout;
class CSearchWaitView;
class CMainViewSlot;
class libAutoUpdate;

class CFennick : public QMainWindow {
    Q_OBJECT
public:
    explicit CFennick(QWidget* parent = nullptr);
    ~CFennick() override;

    QWidget* GetCurrentView() const { return m_currentView; }
    int GetRecoverySences() const { return m_scene; }
    void HideSomeButtons() {}
    void UpdateLanguage(const QString&) {}
    // Whether the engine was bound while the window was built.
    bool EngineLoaded() const { return m_engineLoaded; }
    void SetBackgroundGray();
    // The menus as built (for tests and screenshots).
    const FennickMenus& Menus() const { return m_menus; }

    // The engine's hot-plug function; the context names the window that registered.
    static void DiskChanged(STDiskNotication* notification, void* context);
    void OnDiskChange(STDiskNotication* notification);

    // Ends the program as a confirmed Exit does, without the question: the preview is
    // told to go, the worker threads are ended and the event loop is left. For a request
    // to end from outside (a signal at logout or shutdown); nothing when an Exit is
    // already under way.
    void EndWithoutAsking();
    // Ends the program's worker threads: a running save is cancelled and every scan,
    // search and image opening is asked to stop; returns when they have ended.
    void StopWorkersAndWait();
    // A running save is stopped (its end then passes without a box), and the writer,
    // which stops after the chunk it is on, is waited for with the result screen's wait
    // box for at most the save wait limit. False when it still runs then. Closing the
    // program and the way home both wait here.
    bool StopSaveAndWait();
    // Tests shorten the save wait limit (milliseconds; 0 puts back the default).
    static void SetSaveWaitLimitForTests(int milliseconds);
    // Whether the device of a partition reported as gone is still attached: the engine
    // reports an unmounted volume as a partition that left, though its disk stays and
    // the results read from it stay good. Tests put their own answer here (an empty
    // function puts back the look at the machine's disks).
    static void SetDeviceStaysCheckForTests(std::function<bool(const STPartitionInfo*)> check);
    // The way home is waiting for a stopped save to end before it releases the data.
    bool HomeWaitsForSave() const { return m_homeAfterSave; }

    // The pages made so far (null until first use), for tests and the screenshot tool.
    LocationPage* LocationView() const { return m_locationView; }
    LostPartitionProgressPage* ProgressView() const { return m_progressView; }
    LostPartitionListPage* LostPartitionView() const { return m_lostPartitionView; }
    ResultPage* ResultView() const { return m_resultView; }
    SearchResultPage* SearchView() const { return m_searchView; }
    NoPermissionPage* NoPermissionView() const { return m_noPermissionView; }
    FullAccessPage* FullAccessView() const { return m_fullAccessView; }
    BootMediaPage* BootMediaView() const { return m_bootMediaView; }
    DecryptDialog* DecryptView() const { return m_decryptView; }
    CSearchWaitView* WaitView() const { return m_waitView; }
    IPartition* SelectedPartition() const { return m_selectedPartition; }
    IDisk* SelectedDisk() const { return m_selectedDisk; }
    QString ImagePath() const { return m_imagePath; }
    bool LostSearchStopped() const { return m_lostSearchStopped; }
    bool RemovalFlag() const { return m_removing; }
    int PendingDiskReports() const { return m_reports.size(); }

signals:
    void SignalDiskChanged();

public slots:
    void SlotExit();
    void SlotDiskChanged();
    void SlotHomeFennickShow();
    void SlotLoadDisk(ENRecoverySences scene);
    void SlotSelectLostPartitionView();
    void SlotSelectLocationView();
    void SlotSelectFileTypeTimeView();
    void SlotScanLostPartitionProcess();
    void SlotScanLostPartitionFinish();
    void SlotScanResultView();
    void SlotSearchResultView(QString text, bool finished);
    void SlotShowScanResultView();
    void SlotSearchFile(bool searching);
    void SlotUSBWinPEView();
    bool SlotShowBitLockerDlg(IPartition* partition);
    void SlotReleaseDataFinish();
    // Menus and help actions (CFennickMenus.cpp).
    void SlotToolsMenu();
    void SlotLanguageSelectView();
    void SlotLanguageChangeClose(QString language);
    void CheckUpdate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One hot-plug report as the window keeps it: the record's fields, the device names
    // of the report's partitions (read while the engine's record was valid), their
    // addresses for comparison only, and whether it concerned the searched disk.
    struct DiskReport {
        void* object = nullptr;
        int event = 0;
        int kind = 0;
        QList<IPartition*> partitions;
        QStringList deviceNames;
        bool touchesSearchedDisk = false;
        bool holdsScannedPartition = false;
        // A partition reported as gone while its device stays attached: its volume was
        // unmounted, nothing was unplugged.
        bool unmountOnly = false;
        // The device name of a reported partition (the engine makes new partition
        // objects when it reads a disk again, so the name tells the same volume).
        QString partitionDevice;
    };

    void InitData();
    void InitView();
    void InitConnect();
    void SetWindowButtonImages(bool lit);
    void RetranslateMenus();

    // Page flow.
    void SetCurrentView(QWidget* page);
    void SetAllRoundRecoveryTitle();
    void OnLocationNext();
    void GetPatitionInfo();
    void ShowNoPermissionWidget();
    void ShowGetFullAccessWidget();
    void ShowWaitDlg();
    void HideWaitDlg();
    bool AskHome(const QString& text, int buttons, const QString& yesText, const QString& cancelText);
    // The lost-partition search could not start or the engine gave up on the disk: the
    // user is told and the flow goes home.
    void ReportFailedSearch();
    // The way home from the progress page once nothing is left running there.
    void GoHomeFromEndedSearch();
    // The last step home: once no save runs any more, the panes' workers are stopped
    // and joined, the trees and the disks released and the location page shown. A save
    // that does not end within the limit keeps the data; this step runs again when it
    // has ended.
    void ReleaseAndGoHome();
    template <class Page> Page* AddPage(Page* page, bool inLayout = true);

    // Disk lists and hot-plug.
    void LoadDiskInfomation();
    void LoadLostPartitionDiskInfomation();
    void LoadExternalDiskInfo();
    void DiskUnconnectedTipDialog();
    void HandleResultScreenRemoval(const DiskReport& report);
    bool IsScannedDevice(const DiskReport& report) const;
    // CFennickMenus.cpp
    void SetMenu();

    Ui_CFennickClass ui;
    QString m_skinPath;
    QGridLayout* m_pageLayout = nullptr;
    QWidget* m_currentView = nullptr;
    LocationPage* m_locationView = nullptr;
    LostPartitionListPage* m_lostPartitionView = nullptr;
    LostPartitionProgressPage* m_progressView = nullptr;
    ResultPage* m_resultView = nullptr;
    SearchResultPage* m_searchView = nullptr;
    BootMediaPage* m_bootMediaView = nullptr;
    NoPermissionPage* m_noPermissionView = nullptr;
    FullAccessPage* m_fullAccessView = nullptr;
    DecryptDialog* m_decryptView = nullptr;
    CSearchWaitView* m_waitView = nullptr;
    IPartition* m_selectedPartition = nullptr;
    IDisk* m_selectedDisk = nullptr;
    QString m_imagePath;
    ENRecoverySences m_scene = RECOVERY_SCENE_ALL_ROUND;
    bool m_lostSearchStopped = false;
    bool m_removing = false;
    bool m_exitConfirmed = false;
    bool m_homeAfterSave = false;
    bool m_engineLoaded = false;
    // Every report passed on waits here for its own turn of SlotDiskChanged.
    QQueue<DiskReport> m_reports;
    // Menus and help actions (CFennickMenus.cpp).
    FennickMenus m_menus;
    CMainViewSlot* m_pMainViewSlot = nullptr;
    libAutoUpdate* m_pUpdateQuery = nullptr;
};

#endif
