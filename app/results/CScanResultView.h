// The result screen: the main window's page on which a scan is started, paused, stopped
// and followed, and its results browsed by folder, type, list and thumbnails, filtered by
// date and handed to the name search. One instance serves every scan of the session.
//
// Threads. SlotScanDataCallBack runs on the thread that notifies (the file-scan thread,
// or the engine's carving thread during a deep scan); it touches only the atomic flags
// and numbers below and emits signals that reach the GUI thread queued. Everything else
// runs on the GUI thread. Reads of the controller's result trees take the read side of
// its tree lock with a bounded wait and never hold it while calling into a pane (the
// panes take it themselves).
#ifndef FENNICK_APP_RESULTS_CSCANRESULTVIEW_H
#define FENNICK_APP_RESULTS_CSCANRESULTVIEW_H

#include "CController.h"
#include "CLabelTranslate.h"
#include "STFilterDate.h"
#include "RemainingTimeEstimate.h"
#include "ui_CScanResultView.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CComDialog;
class CRecoverFileThread;
class CRecoverFiles;
class SaveFolderCheck;
class CDeepScanTableViewList;
class CDirTreeView;
class CGrpaphicViewTile;
class CNotFoundOrNoItemView;
class CSearchWaitView;
class CSelectFileDate;
class CSelectLocationView;
class CTableViewList;
class IFileInfo;
class IPartition;
class IScanParam;
class KpMessageBox;
class QMovie;
class QTimer;

class CScanResultView : public QWidget {
    Q_OBJECT
public:
    CScanResultView(CSelectLocationView* locationView, QWidget* parent);
    ~CScanResultView() override;
    CScanResultView(const CScanResultView&) = delete;
    CScanResultView& operator=(const CScanResultView&) = delete;

    // --- What the main window calls ---
    void InitScanView();
    void InitReScanView();
    void SetSelectImgPath(const QString& path) { m_strImgPath = path; }
    void StartScanData(IPartition* partition, ENRecoverySences scene);
    bool GetScanStatus() const { return m_bScanning; }
    bool GetPauseScanStatus() const { return m_bPauseScan; }
    bool GetStopScanStatus() const { return m_bStopScan; }
    bool GetHomeClickedStatus() const { return m_bHomeClicked; }
    void SetHomeClicked(bool clicked) { m_bHomeClicked = clicked; }
    void GoHome();
    void SetScanDiskRemove() { m_bScanDiskRemove = true; }
    void HideAllWindow();
    void SetCloseNoDataDialog();
    void SetRemainTimeStatus(bool stop);
    void SetScanningGifStatus(bool on);
    void SetLabelGifStatus(bool on);
    ENScanMode GetScanMode() const { return m_eScanMode; }
    int GetCurrentType() const { return m_nCurrentType; }
    QString GetTopDirName() const { return m_strTopDirName; }
    QString GetRecoverPath() const { return m_strRecoverDevId; }
    // A save is running.
    bool GetRecoverStatus() const { return m_bRecovering; }
    void ReleaseTreeWidgetCheckBox();
    void ReleaseModelData();
    // Before the trees and the disks are released: every worker that reads them (the
    // list loaders and sorts, the thumbnail threads, the totals walk, the preview copy,
    // the copy of a large file saved from the preview) is stopped and joined, the lists
    // are emptied, and the preview forgets its file.
    void StopPaneWorkers();
    void ClearGraphicViewTitle();
    void HidePreviewWindow();

    // Progress in percent from the engine's "a done of b": a x 100 / (b + 1), computed
    // without overflow for any pair (the engine's unsigned total may arrive as -1), at
    // least 1 and at most 100.
    static int ProgressPercent(qint64 done, qint64 total);
    // The file-type mask that selects every suffix the configuration lists.
    static QString SetFileType();

    // --- Read by tests and the screenshot tool ---
    qint64 SelectedCount() const { return m_nSelectedCount; }
    quint64 SelectedSize() const { return m_nSelectedSize; }
    const QList<TREEVIEWTYPE*>& SelectedFiles() const { return m_listSelectedFile; }
    bool ScanFinished() const { return m_bScanFinish; }
    CDirTreeView* DirTreeView() const { return m_pDirTreeView; }
    CTableViewList* TableViewList() const { return m_pTableViewList; }
    CDeepScanTableViewList* DeepScanTableViewList() const { return m_pDeepScanTableViewList; }
    CGrpaphicViewTile* GraphicViewTile() const { return m_pGraphicViewTile; }
    CNotFoundOrNoItemView* NotFoundView() const { return m_pNotFoundView; }
    int ShownProgress() const { return m_nShowProgress; }
    IPartition* ScannedPartition() const { return m_pPartition; }
    // Tests mark a save as running to a device.
    void SetRecoveringForTests(bool saving, const QString& device)
    {
        m_bRecovering = saving;
        m_strRecoverDevId = device;
    }
    int ScanProgress() const { return m_nScanProgress; }
    // Trees at least this large (in files) are totalled on a worker thread.
    static void SetLargeTreeForTests(int files);

    // --- Saving ---
    // The folder the files are saved into, named from the chosen folder, the translated
    // words and one reading of the clock; `parts` receives the chosen folder ending in
    // "/", the date and the time.
    static QString OutputFolderName(const QString& chosen, const QDateTime& when, QList<QVariant>* parts);
    // Waits for a writer that still runs, with a wait box, at most `limitMs`; true when
    // no writer runs any more.
    bool WaitForRecoverEnd(int limitMs = 60000);
    CRecoverFiles* RecoverDialog() const;
    CComDialog* RecoverFinishDialog() const;
    CRecoverFileThread* RecoverWriter() const { return m_pRecoverFileThread; }
    SaveFolderCheck* FolderCheck() const { return m_pSaveFolderCheck.get(); }
    // The folder of the last save (the one the writer made).
    QString LastRecoverFolder() const { return m_strLastRecoverFolder; }
    static void SetRecoverClockForTests(std::function<QDateTime()> clock);
signals:
    // The end of a save has been handled (box shown and closed, writer released).
    void SignalRecoverEnded();
public slots:
    void SlotFileRecoverThreadEnd();
private:
    // `givenUp`: in the trash scene, the files to be saved whose bytes are given up.
    void SelectSaveDir(quint64 needed, std::vector<IFileInfo*> givenUp);
    void ShowRecoverDialog(TREEVIEWTYPE* root, QString folder);
    void ShowSearchCheckedFileRecoverDialog(QList<TREEVIEWTYPE*>* list, QString folder, quint64& total);
    // Gives the writer the checked folder, still open, and closes the check's own.
    void HandOverPlace(CRecoverFileThread* writer);
    void StartWriter(CRecoverFileThread* writer);
    void ShowRecoverFinish(const QString& folder, bool allSaved, const QString& report);
    QString m_strRecoverDir;
    QString m_strLastRecoverFolder;
    QList<QVariant> m_listRecoverDirVar;
    QPointer<CRecoverFiles> m_pRecoverFiles;
    CRecoverFileThread* m_pRecoverFileThread = nullptr;
    QPointer<CComDialog> m_pRecoverFinishDialog;
    QPointer<CSearchWaitView> m_pRecoverWaitView;
    std::unique_ptr<SaveFolderCheck> m_pSaveFolderCheck;
    // --- end of Saving ---

signals:
    void SignalToHome();
    void SignalScanFinishUpdateScanFileInfo();
    void SignalSearchFilter(QString text, bool scanFinished);
    void SignalFileRecoverThreadEnd();
    // The totals of the checked files changed (after a walk on a worker as well).
    void SignalSelectedTotalsChanged();

public slots:
    void SlotDeepScan(QString unused);
    void SlotAllRoundScan(QString unused);
    void SlotPreviousScanResult();
    void SlotScanDataCallBack(int type, qint64 a, qint64 b, void* object);
    void SlotPauseScanData();
    void SlotStopScanData();
    void SlotUpdateScanFileInfo();
    void SlotScanFinishUpdateScanFileInfo();
    void SlotOrganizeCatalogPromptDialog();
    void SlotUpdateRemainTime();
    void SlotRecover();
    void SlotRecoverFinished();
    void SlotOneClickedChooseFileInfo();
    void SlotGrayPreviewBtn();
    void SlotPreviewFileMac(IFileInfo* file);
    void SlotSearchViewRecover(quint64 total, QList<STFileInfo*>* files);
    void SlotRecvoerStop();

    // Panes, filters and check sync.
    void SlotChooseTypeShow(int viewType, QString folder);
    void SlotListShow(int viewType, QString folder);
    void SlotTileShow();
    void SlotOnListButtonClicked();
    void SlotScanResultLoadFinish(int kind);
    void SlotFilterDate(STFilterDate range, bool custom);
    void SlotFilterDateFinish(bool nothingLeft);
    void SlotDateGroupSize(bool collapsed, bool custom);
    void SlotExpandItem(int viewType, QString& folder);
    void SlotSetDirViewCurrentFileInfo(STFileInfo* node);
    void SlotSearchFilter();
    void SlotLeftCheckBoxChange(Qt::CheckState state, int viewType, QString folder);
    void SlotRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* node);
    void SlotTopDirGetSelectedFiles(int viewType);
    void SlotPreviewButtonStatus(bool enable);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Construction.
    void InitView();
    void InitFontColor();
    void InitText();
    void InitMemberData();
    void LoadChildWidget();
    void InitConnect();
    void Retranslate();

    // Status strip and totals.
    void SetRemainingTime();
    void SetFindFileSize();
    void SetFindFileSizeAndCount();
    void SetScanFinishText();
    void SetScanFinishSwitchText(int mode);
    QString FinishSentence(int mode);
    // The engine's result of the scan of that mode when it read nothing and was neither a
    // success nor a stop; 0 otherwise.
    int FailureOf(int mode) const { return mode == SCAN_MODE_DEEP ? m_nDeepFailure : m_nNormalFailure; }
    void NoteScanResult();
    void ShowFailureMessage(int code);
    void ShowFinishMark(bool failed);
    int CountKind() const { return m_eScanMode == SCAN_MODE_DEEP ? 1 : 0; }
    void ShowCancelling();
    void FinishScanOnGui();
    void CloseOrganizeWaitView();
    void ShowFinalMessage();
    void ScanNotStarted(const QString& why);

    // Panes.
    void SetListModeImages();
    void SetTileModeImages();
    void ShowPlaceholder(bool notFound);
    void ApplyTotals(quint64 generation, qint64 count, quint64 size, const QList<TREEVIEWTYPE*>& files);
    void DropLostLocationFromPanes();
    void ForgetSelectedFiles();
    void HideTiles();

    Ui_CScanResultView ui;
    CSelectLocationView* m_pSelectLocationView = nullptr;

    // Scan flags. The notification slot reads and writes some of them on the scan
    // thread, so all are atomic.
    std::atomic<bool> m_bStopScan{false};
    std::atomic<bool> m_bPauseScan{false};
    std::atomic<bool> m_bDeepScanStarted{false};
    std::atomic<bool> m_bAllRoundScanStarted{false};
    std::atomic<bool> m_bScanFinish{false};
    std::atomic<bool> m_bAllWindowHidden{false};
    std::atomic<bool> m_bScanDiskRemove{false};
    std::atomic<bool> m_bScanning{false};
    std::atomic<bool> m_bHomeClicked{false};
    // The result code of the last end notification, and per mode the failure it meant
    // (FailureOf) with the name of the file system that was not read.
    std::atomic<int> m_nEndResult{0};
    int m_nNormalFailure = 0;
    int m_nDeepFailure = 0;
    QString m_strFailedFileSystem;
    // The scan went straight to the deep scan (a volume whose file system is not read).
    bool m_bDeepScanOnly = false;
    bool m_bDateGroupHide = false;
    bool m_bRecovering = false;
    bool m_bCustomDate = false;

    ENRecoverySences m_eRecoverySences = RECOVERY_SCENE_ALL_ROUND;
    IPartition* m_pPartition = nullptr;
    IScanParam* m_pScanParam = nullptr;
    ENScanMode m_eScanMode = SCAN_MODE_NONE;
    ENScanMode m_eTileScanMode = SCAN_MODE_NONE;
    QString m_strImgPath;
    int m_eRecoverStatus = 0;
    QString m_strRecoverDevId;

    std::atomic<int> m_nShowProgress{0};
    std::atomic<int> m_nScanProgress{0};
    qint64 m_nLastFileCount = 0;
    qint64 m_nSelectedCount = 0;
    quint64 m_nSelectedSize = 0;
    QList<TREEVIEWTYPE*> m_listSelectedFile;
    // Each totals walk carries a number; a walk that a newer one overtook is dropped.
    quint64 m_nTotalsGeneration = 0;
    QFuture<void> m_totalsWalk;
    // The shown time left in seconds (-1: none yet), from the measured progress.
    qint64 m_nRemainTime = -1;
    RemainingTimeEstimate m_remainEstimate;
    // The part of the scan done as last reported (-1: not told); written on the
    // notifying thread, read by the countdown tick.
    std::atomic<double> m_scanFraction{-1};
    QTimer* m_pUpdateTimer = nullptr;
    QTimer* m_pRemainTimer = nullptr;
    QMovie* m_pScanningMovie = nullptr;
    QMovie* m_pCancelMovie = nullptr;

    int m_nCurrentType = 0;
    QString m_strCurrentDir;
    QString m_strTopDirName;
    int m_nShowType = 3;
    int m_nNormalShowType = 0;
    QString m_strNormalDir;
    int m_nNormalType = 0;
    int m_nDeepShowType = 0;
    QString m_strDeepDir;
    int m_nDeepType = 2;
    STFilterDate m_stFilterDate;

    CSelectFileDate* m_pSelectFileDate = nullptr;
    CDirTreeView* m_pDirTreeView = nullptr;
    CNotFoundOrNoItemView* m_pNotFoundView = nullptr;
    CTableViewList* m_pTableViewList = nullptr;
    CDeepScanTableViewList* m_pDeepScanTableViewList = nullptr;
    CGrpaphicViewTile* m_pGraphicViewTile = nullptr;
    QPointer<KpMessageBox> m_pStopScanBox;
    QPointer<KpMessageBox> m_pScanFinishBox;
    QPointer<CComDialog> m_pScanFinishDialog;
    QPointer<KpMessageBox> m_pNoDataBox;
    QPointer<KpMessageBox> m_pScanFailBox;
    QPointer<KpMessageBox> m_pNotStartedBox;
    QPointer<CSearchWaitView> m_pOrganizeWaitView;
    CLabelTranslate m_LabelTranslate;
    QByteArray m_arrSplitterState;

    // --- Preview ---
    // A found file goes to the preview application: from where it still lies on a
    // mounted volume (only when that is provably the record found), from bytes read
    // into memory, from a copy a worker thread writes into the private preview folder,
    // or as a message (unsupported type, too large, damaged). A failure to show it is
    // reported and the Preview button returns to its idle images.
public:
    // The suffix of a found file's name: after its last ".", the whole name without one.
    static QString PreviewSuffix(const QString& name);
    // Whether the preview application opens files of the suffix (compared with case).
    static bool IsPreviewSuffix(const QString& suffix);
    // Whether files of the suffix are read whole into memory when small enough.
    static bool IsInMemorySuffix(const QString& suffix);
    static constexpr quint64 kPreviewLargeFileSize = 104857600;
    static constexpr quint64 kPreviewMemorySize = 8388607;
    // How long a new preview waits for an unfinished copy to end before it gives up.
    static void SetPreviewStopWaitForTests(int milliseconds);
    // Whether a preview copy's worker thread exists.
    bool PreviewCopyRunning() const { return m_pPreviewThread != nullptr; }

public slots:
    void SlotMacSendPreviewFilePath(QString originPath, QString tempPath);
    void SlotPreWindowSetNull();
    void SlotLoadPreviewFile();
    void SlotPreviewFile(IFileInfo* file);

private:
    void SetPreviewButtonImages(bool previewing);
    void PreviewFailed(const QString& text);
    // Ends the copy worker and its thread: the worker is asked to stop (it does so
    // between two chunks) and waited for; with `bounded` for a limited time, with a wait
    // box once it lasts. False when it has not ended by then: it is kept, and the next
    // request waits for it again.
    bool EndPreviewCopy(bool bounded);
    void StartPreviewCopy(IFileInfo* file, const QString& origin, const QString& suffix);
    void PreviewFromMemory(IFileInfo* file, const QString& origin, quint64 size);

    class QThread* m_pPreviewThread = nullptr;
    class CPreviewQObj* m_pPreviewQObj = nullptr;
    // Numbers the copies: what a copy sends after a newer request took over is dropped.
    quint64 m_nPreviewCopy = 0;
    bool m_bEndingPreviewCopy = false;
    QPointer<KpMessageBox> m_pPreviewBox;
    // An unfinished copy ends before the screen's children (its thread among them) go.
    struct PreviewCopyEnd {
        CScanResultView* view;
        ~PreviewCopyEnd() { view->EndPreviewCopy(false); }
    } m_previewCopyEnd{this};
};

#endif
