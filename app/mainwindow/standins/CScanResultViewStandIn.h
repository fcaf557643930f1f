// Stands in for the result screen and the search result screen until they are built:
// the calls the main window makes are logged, and tests drive the states the window
// reads (scanning, paused by the user, saving) and the signals it listens to.
#ifndef FENNICK_APP_MAINWINDOW_CSCANRESULTVIEWSTANDIN_H
#define FENNICK_APP_MAINWINDOW_CSCANRESULTVIEWSTANDIN_H

#include "CController.h"
#include "CSelectLocationView.h"
#include "CPageStandIn.h"


// A result screen made of flags and a call log. Most calls only add an entry to the log; the few
// that change a flag are those whose effect the window can read back through a getter. Scanning,
// paused and saving are independent of each other, so a test can set up any mix of them.
class CScanResultViewStandIn : public CPageStandIn {
    Q_OBJECT
public:
    // The location page is not owned and may be null, in which case a scan starts with an empty
    // folder. Otherwise it must still exist whenever StartScanData runs.
    CScanResultViewStandIn(CSelectLocationView* location, QWidget* parent);

    void InitScanView() { Note(QStringLiteral("InitScanView")); }
    void InitReScanView() { Note(QStringLiteral("InitReScanView")); }
    void SetSelectImgPath(const QString& path) { Note(QStringLiteral("SetSelectImgPath(%1)").arg(path)); }
    void StartScanData(IPartition* partition, ENRecoverySences scene);
    bool GetScanStatus() const { return m_scanning; }
    // Starting or finishing a scan does not touch this state; only SetUserPausedForTests changes
    // it.
    bool GetPauseScanStatus() const { return m_userPaused; }
    void SetHomeClicked(bool clicked);
    bool GetHomeClickedStatus() const { return m_homeClicked; }
    void GoHome();
    // A bool is logged as a number, so true gives "SetRemainTimeStatus(1)" and false
    // "SetRemainTimeStatus(0)".
    void SetRemainTimeStatus(bool stop) { Note(QStringLiteral("SetRemainTimeStatus(%1)").arg(stop)); }
    void SetScanningGifStatus(bool run) { Note(QStringLiteral("SetScanningGifStatus(%1)").arg(run)); }
    void SetLabelGifStatus(bool show) { Note(QStringLiteral("SetLabelGifStatus(%1)").arg(show)); }
    void ClearGraphicViewTitle() { Note(QStringLiteral("ClearGraphicViewTitle")); }
    void HidePreviewWindow() { Note(QStringLiteral("HidePreviewWindow")); }
    void HideAllWindow();
    void SetScanDiskRemove() { Note(QStringLiteral("SetScanDiskRemove")); }
    void SetCloseNoDataDialog() { Note(QStringLiteral("SetCloseNoDataDialog")); }
    QString GetRecoverPath() const { return m_recoverPath; }
    bool GetRecoverStatus() const { return m_saving; }
    void ReleaseTreeWidgetCheckBox() { Note(QStringLiteral("ReleaseTreeWidgetCheckBox")); }
    void ReleaseModelData() { Note(QStringLiteral("ReleaseModelData")); }
    // This answer and the two after it are fixed and do not depend on a scan having run.
    int GetCurrentType() const { return 1; }
    QString GetTopDirName() const { return QStringLiteral("Top"); }
    ENScanMode GetScanMode() const { return SCAN_MODE_NORMAL; }

    // --- For tests ---
    void SetScanningForTests(bool scanning) { m_scanning = scanning; }
    void SetUserPausedForTests(bool paused) { m_userPaused = paused; }
    void SetSavingForTests(bool saving, const QString& deviceId)
    {
        // The state and the device are set together, but HideAllWindow clears only the state, so
        // GetRecoverPath still names the device after a cancelled save.
        m_saving = saving;
        m_recoverPath = deviceId;
    }
    // The running scan has ended: as the real screen, go home when Home was clicked.
    void FinishScanForTests();
    // Only the signal goes out; the log gets no entry, as it holds what the window asked of the
    // page and not what the page asked.
    void RequestSearch(const QString& text, bool finished) { emit SignalSearchFilter(text, finished); }
    // The partition given to the last StartScanData, null before the first one. It is kept after
    // the scan has ended.
    IPartition* ScannedPartition() const { return m_partition; }

public slots:
    void SlotDeepScan(const QString& imagePath) { Note(QStringLiteral("SlotDeepScan(%1)").arg(imagePath)); }
    void SlotAllRoundScan(const QString& text) { Note(QStringLiteral("SlotAllRoundScan(%1)").arg(text)); }
    // The list is neither read nor freed here, so its ownership stays with the sender.
    void SlotSearchViewRecover(quint64 total, QList<STFileInfo*>*)
    {
        Note(QStringLiteral("SlotSearchViewRecover(%1)").arg(total));
    }
    void SlotRightCheckBoxChange(Qt::CheckState, int, QString, STFileInfo*)
    {
        // The arguments are left out of the entry, so CountOf finds it by the bare name.
        Note(QStringLiteral("SlotRightCheckBoxChange"));
    }
    void SlotPreviewFileMac(IFileInfo*) { Note(QStringLiteral("SlotPreviewFileMac")); }

signals:
    void SignalToHome();
    void SignalSearchFilter(QString text, bool finished);

private:
    CSelectLocationView* m_location;
    IPartition* m_partition = nullptr;
    bool m_scanning = false;
    bool m_userPaused = false;
    // Stays set after SignalToHome has been sent, until the next StartScanData or
    // SetHomeClicked(false) clears it.
    bool m_homeClicked = false;
    bool m_saving = false;
    QString m_recoverPath;
};

// The search page only logs its calls and holds no search state, so a test checks what was passed
// to it through the log.
class CSearchResultViewStandIn : public CPageStandIn {
    Q_OBJECT
public:
    explicit CSearchResultViewStandIn(QWidget* parent);

    void SetScanViewTypeAndDirName(int type, const QString& name, ENScanMode mode)
    {
        // Type 1 and the name "Top" give an entry that begins "SetScanViewTypeAndDirName(1,Top,"
        // and ends with the number of the scan mode.
        Note(QStringLiteral("SetScanViewTypeAndDirName(%1,%2,%3)").arg(type).arg(name).arg(static_cast<int>(mode)));
    }
    void SetScanFinish(bool finished) { Note(QStringLiteral("SetScanFinish(%1)").arg(finished)); }
    void SetSearchText(const QString& text) { Note(QStringLiteral("SetSearchText(%1)").arg(text)); }
    void ShowSearchFilterFileInfo() { Note(QStringLiteral("ShowSearchFilterFileInfo")); }
    void ReleaseModelData() { Note(QStringLiteral("ReleaseModelData")); }
    // The file list's preview request comes from the page itself here.
    QObject* FileList() { return this; }

signals:
    // Nothing in this class emits these signals. Qt declares signals public, so code outside can
    // emit them on the page to play the user's part.
    void SignalAllRoundBeClicked(QString text);
    void SignalClickedReturnBtn();
    void SignalSearchFile(bool searching);
    void SignalRecoverySelecedFile(quint64 total, QList<STFileInfo*>* list);
    void SignalCheckBoxChange(Qt::CheckState state, int column, QString name, STFileInfo* file);
    void SignalPreviewFile(IFileInfo* file);
};

#endif
