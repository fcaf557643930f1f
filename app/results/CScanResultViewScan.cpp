// The result screen's control of the scan: the scanning state, the start by scene,
// Pause and Stop, the engine's notifications, the end of the scan with its messages, the
// organizing prompt, and what the main window calls to go home.
#include "CScanResultView.h"

#include "CComDialog.h"
#include "CDeepScanTableViewList.h"
#include "CDirTreeView.h"
#include "CGrpaphicViewTile.h"
#include "CLogFennick.h"
#include "CMacPreviewObj.h"
#include "CNotFoundOrNoItemView.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "CSelectFileDate.h"
#include "CRecoverFiles.h"
#include "CSelectLocationView.h"
#include "CTableViewList.h"
#include "FennickDebug.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "SaveFolderCheck.h"
#include "ScanEndText.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QMovie>
#include <QTimer>

namespace {

QString Pic(const QString& name) { return CResourceMgr::GetPicResource(name, 0); }

}  // namespace

// --- Scanning state ---

void CScanResultView::InitScanView()
{
    ui.splitter->restoreState(m_arrSplitterState);
    SetRemainingTime();
    m_nShowProgress = 0;
    m_nScanProgress = 0;
    m_stFilterDate = STFilterDate();
    ui.label_findFileSize->setText(QObject::tr("Found: 0 file(s)"));
    m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(4), 2);
    ui.label_findFileSizeAndCount->setText(QObject::tr("0KB in 0 file(s) found."));
    m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(5), 2);
    for (QWidget* widget : {static_cast<QWidget*>(ui.label_scanFinishText), static_cast<QWidget*>(ui.label_scanFinishImage),
                            static_cast<QWidget*>(ui.label_gif), static_cast<QWidget*>(ui.label_deepScan),
                            static_cast<QWidget*>(ui.label_allRoundScan),
                            static_cast<QWidget*>(ui.pushButton_previousScanResult)})
        widget->hide();
    m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(3), 1);
    if (m_pScanningMovie) {
        ui.label_scanning->setMovie(m_pScanningMovie);
        m_pScanningMovie->start();
    }
    ui.label_scanning->show();
    ui.label_findFileSize->show();
    ui.progressBar->setValue(0);
    ui.progressBar->show();
    ui.label_remainingTimeTitle->show();
    ui.label_remainingTime->show();
    ui.pushButton_pause->setText(tr("Pause"));
    m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(6), 1);
    ui.pushButton_pause->show();
    ui.pushButton_stop->show();
    ui.pushButton_pause->setEnabled(true);
    ui.pushButton_stop->setEnabled(true);
    for (QWidget* widget : {static_cast<QWidget*>(ui.pushButton_recover), static_cast<QWidget*>(ui.pushButton_tile),
                            static_cast<QWidget*>(ui.pushButton_list), static_cast<QWidget*>(ui.pushButton_preview),
                            static_cast<QWidget*>(ui.lineEdit), static_cast<QWidget*>(ui.pushButton_search)})
        widget->setEnabled(false);
    ui.widget_show->setEnabled(true);
    m_pUpdateTimer->start(2000);
    m_pRemainTimer->start(1000);
    ui.label_PauseTips->hide();
}

void CScanResultView::InitReScanView()
{
    m_eRecoverStatus = 0;
    m_nCurrentType = 0;
    m_bStopScan = false;
    m_bPauseScan = false;
    m_bDeepScanStarted = false;
    m_bDeepScanOnly = false;
    m_bAllRoundScanStarted = false;
    m_bScanFinish = false;
    m_bAllWindowHidden = false;
    m_bScanDiskRemove = false;
    m_bScanning = false;
    m_bHomeClicked = false;
    m_nEndResult = 0;
    m_nNormalFailure = 0;
    m_nDeepFailure = 0;
    m_strFailedFileSystem.clear();
    m_bDateGroupHide = false;
    m_strCurrentDir.clear();
    m_strRecoverDevId.clear();
    m_pPartition = nullptr;
    m_pScanParam = nullptr;
    ForgetSelectedFiles();
    // Every scan names its own scene; the deep scan of a disk image without partition
    // starts without one and must not inherit the trash scene of an earlier scan.
    m_eRecoverySences = RECOVERY_SCENE_ALL_ROUND;
    m_nShowType = 0;
    m_remainEstimate.Reset();
    m_nRemainTime = -1;
    m_scanFraction = -1;
    m_pDirTreeView->InitData();
    m_pDirTreeView->InitModelData();
    m_pSelectFileDate->InitData();
    m_bCustomDate = false;
    m_eTileScanMode = SCAN_MODE_NONE;
    SlotDateGroupSize(false, false);
    m_pNotFoundView->hide();
    ui.widget_date->show();
    m_pDeepScanTableViewList->InitModel();
    m_pDeepScanTableViewList->hide();
    m_pTableViewList->InitModel();
    m_pTableViewList->show();
    HideTiles();
}

// --- Start ---

QString CScanResultView::SetFileType()
{
    if (gSkin == nullptr)
        return QString();
    const QJsonObject root = gSkin->GetConfRoot();
    if (root.isEmpty())
        return QString();
    // Every entry is "digit|suffix"; each listed suffix is selected, whatever its digit.
    QStringList entries;
    for (const char* group : {"Photo", "Audio", "Video", "Document", "Archive", "Others"}) {
        const QString value = root.value(QLatin1String(group)).toString();
        for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int bar = entry.indexOf(QLatin1Char('|'));
            if (bar < 0)
                continue;
            const QString suffix = entry.mid(bar + 1).trimmed();
            if (suffix.isEmpty() || suffix.contains(QLatin1Char('|')))
                continue;
            entries.append(QStringLiteral("1|") + suffix);
        }
    }
    return entries.isEmpty() ? QString() : entries.join(QLatin1Char(';')) + QLatin1Char(';');
}

void CScanResultView::StartScanData(IPartition* partition, ENRecoverySences scene)
{
    if (scene != RECOVERY_SCENE_TRASH && partition == nullptr)
        return;
    ui.widget_date->setEnabled(false);
    ui.widget_show->setEnabled(true);
    m_eScanMode = SCAN_MODE_NORMAL;
    m_pPartition = partition;
    m_eRecoverySences = scene;
    m_pScanParam = nullptr;
    m_bDeepScanOnly = false;
    // The trash scene notes each volume as its scan begins.
    if (scene != RECOVERY_SCENE_TRASH)
        SaveFolderCheck::RememberScan(partition, nullptr);
    else
        SaveFolderCheck::ForgetTrashVolumes();
    ui.lineEdit->setPlaceholderText(tr("Enter File Name or Path here"));
    ui.lineEdit->clear();
    ui.widget_search->show();
    const QByteArray mask = SetFileType().toLatin1();
    m_nLastFileCount = 0;
    if (!gController)
        return;

    if (scene == RECOVERY_SCENE_TRASH) {
        IDiskManager* manager = gController->GetDiskManager();
        IScanParam* trashParam = nullptr;
        if (manager)
            manager->GetPCScanParam(&trashParam);
        if (trashParam) {
            trashParam->SetScanType(40);
            trashParam->SetFileType(mask.constData());
        }
        m_nSelectedCount = 0;
        m_nSelectedSize = 0;
        gController->ScanTrashDataThread(scene, true, m_bStopScan, m_bPauseScan, m_bAllRoundScanStarted, m_eScanMode);
        return;
    }

    partition->GetScanParam(&m_pScanParam);
    int type = 0;
    const STPartitionInfo* info = nullptr;
    switch (scene) {
    case RECOVERY_SCENE_DELETED_FILES:
    case RECOVERY_SCENE_EXTERNAL_DEVICE:
        type = 4;
        break;
    case RECOVERY_SCENE_FORMATTED_DISK:
        type = 16;
        break;
    case RECOVERY_SCENE_LOST_PARTITION:
        info = partition->GetPartitionInfo();
        type = info && info->bFoundBySearch ? 8 : 4;
        break;
    case RECOVERY_SCENE_ALL_ROUND:
        type = 8;
        info = partition->GetPartitionInfo();
        if (info && info->bImageBacked && m_pScanParam)
            m_pScanParam->SetScanExistFile(true);
        break;
    default:
        type = 0;
        break;
    }
    if (m_pSelectLocationView && scene != RECOVERY_SCENE_LOST_PARTITION && scene != RECOVERY_SCENE_EXTERNAL_DEVICE) {
        const QString folder = m_pSelectLocationView->GetSelectFolder();
        if (!folder.isEmpty() && m_pScanParam)
            m_pScanParam->AddFilePath(folder.toUtf8().constData());
        qCDebug(fennickDebug) << "CScanResultView::StartScanData ==strSelectFolder==" << folder;
    }
    if (m_pScanParam) {
        m_pScanParam->SetFileType(mask.constData());
        m_pScanParam->SetScanType(type);
        m_pScanParam->SetFileValidity(2);
    }
    m_nSelectedCount = 0;
    m_nSelectedSize = 0;
    // A whole volume of a file system the engine does not read: a scan of its file system
    // could only fail, so its files are found by their contents, with the deep scan, and
    // there is no other result to go back to. A folder chosen on it is still tried, and so
    // is the search of a formatted volume for the file system it held before; each offers
    // Deep Scan when it finds nothing.
    const bool folderChosen = m_pSelectLocationView && !m_pSelectLocationView->GetSelectFolder().isEmpty();
    m_bDeepScanOnly = !folderChosen && (type & SCAN_TYPE_FORMAT) == 0 &&
                      !ScanEndText::UnreadFileSystem(partition->GetPartitionInfo()).isEmpty();
    if (m_bDeepScanOnly) {
        SlotDeepScan(QString());
        return;
    }
    gController->ScanDataThread(scene, partition, m_bStopScan, m_bPauseScan, m_bDeepScanStarted, m_eScanMode);
}

// --- Pause and Stop ---

void CScanResultView::SlotPauseScanData()
{
    if (m_bStopScan || m_bScanFinish)
        return;
    m_bPauseScan = !m_bPauseScan;
    if (m_bPauseScan) {
        ui.label_PauseTips->show();
        m_pUpdateTimer->stop();
        m_pRemainTimer->stop();
        ui.pushButton_pause->setText(QObject::tr("Continue"));
        m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(6), 2);
        if (m_pScanningMovie)
            m_pScanningMovie->stop();
    } else {
        ui.pushButton_preview->setEnabled(false);
        ui.label_PauseTips->hide();
        if (m_pScanningMovie)
            m_pScanningMovie->start();
        m_pUpdateTimer->start(2000);
        m_pRemainTimer->start(1000);
        ui.pushButton_pause->setText(tr("Pause"));
        m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(6), 1);
    }
    if (gController)
        gController->ScanDataPause(SCAN_DATA_FILE, m_bPauseScan);
    SetFindFileSize();
    SetFindFileSizeAndCount();
    m_pDirTreeView->UpdateTreeWidgetInfo(m_eScanMode);
}

void CScanResultView::SlotStopScanData()
{
    if (m_bStopScan || m_bScanFinish)
        return;
    m_pUpdateTimer->stop();
    m_pRemainTimer->stop();
    if (gController)
        gController->ScanDataPause(SCAN_DATA_FILE, true);
    const QString question =
        QObject::tr("Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?");
    if (!m_pStopScanBox)
        m_pStopScanBox = new KpMessageBox(question, KpMessageBox::Yes | KpMessageBox::Cancel, this);
    m_pStopScanBox->SetDialogInfomationContent(question);
    m_pStopScanBox->SetBtnText(KpMessageBox::Yes, QObject::tr("Stop"));
    m_pStopScanBox->SetBtnText(KpMessageBox::Cancel, QObject::tr("Cancel"));
    m_pStopScanBox->exec();
    const int answer = m_pStopScanBox ? m_pStopScanBox->GetClickedBtn() : 0;
    if (m_bScanFinish || m_bAllWindowHidden || m_bScanDiskRemove) {
        // The scan ended while the question was open (its end has been handled), or the
        // main window closed the question because the disk went away and stopped the
        // scan: nothing may resume it.
        return;
    }
    if (answer == KpMessageBox::Yes) {
        ui.label_PauseTips->hide();
        m_bStopScan = true;
        if (m_pScanningMovie)
            m_pScanningMovie->stop();
        ui.label_scanning->setText(QObject::tr("Canceling, please wait..."));
        m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(3), 2);
        ShowCancelling();
        m_pUpdateTimer->start(2000);
        if (gController)
            gController->ScanDataStop(SCAN_DATA_FILE);
        return;
    }
    if (!m_bPauseScan) {
        m_pUpdateTimer->start(2000);
        m_pRemainTimer->start(1000);
        if (gController)
            gController->ScanDataPause(SCAN_DATA_FILE, false);
    }
}

// --- Notifications (on the notifying thread) ---

void CScanResultView::SlotScanDataCallBack(int type, qint64 a, qint64 b, void* object)
{
    if (m_eRecoverySences == RECOVERY_SCENE_TRASH) {
        if (type == NOTIFY_PARTITION_SCAN_BEGIN)
            SaveFolderCheck::RememberTrashVolume(static_cast<IPartition*>(object));
        else if (type == NOTIFY_FILE_FOUND)
            SaveFolderCheck::NoteTrashFile(static_cast<IFileInfo*>(object));
    }
    switch (type) {
    case NOTIFY_SCAN_BEGIN:
    case NOTIFY_PARTITION_SCAN_BEGIN:
        m_bScanning = true;
        m_nShowProgress = 0;
        m_nScanProgress = 0;
        m_scanFraction = -1;
        return;
    case NOTIFY_PROGRESS:
        m_bScanning = true;
        m_nScanProgress = ProgressPercent(a, b);
        // A report without a total only asks whether to go on; it says nothing of the
        // part done.
        if (b != 0)
            m_scanFraction = RemainingTimeEstimate::Fraction(a, b);
        return;
    case NOTIFY_SCAN_END:
        break;
    default:
        return;
    }
    m_bScanning = false;
    if (m_bScanDiskRemove) {
        m_bScanDiskRemove = false;
        if (m_bHomeClicked)
            emit SignalToHome();
        return;
    }
    m_nEndResult = static_cast<int>(a);
    QString text;
    if (a == 2)
        text = QStringLiteral("scan is Cancel!");
    else if (a == 0)
        text = QStringLiteral("scan success!");
    else
        text = QStringLiteral("scan fail! err = %1").arg(a);
    g_FennickLog.LogExt(text);
    if (m_bHomeClicked) {
        QMetaObject::invokeMethod(this, [this] { CloseOrganizeWaitView(); }, Qt::QueuedConnection);
        emit SignalToHome();
        return;
    }
    qCDebug(fennickDebug) << "CScanResultView::SlotScanDataCallBack kNotifyType_ScanEnd======qmsg======" << text
             << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    emit SignalScanFinishUpdateScanFileInfo();
}

// --- Refresh tick and end of the scan (GUI thread) ---

void CScanResultView::SlotUpdateScanFileInfo()
{
    if (m_bScanFinish) {
        FinishScanOnGui();
        return;
    }
    const int progress = m_nScanProgress;
    if (progress >= 1 && progress <= 99 && progress > m_nShowProgress) {
        m_nShowProgress = progress;
        ui.progressBar->setValue(progress);
    }
    if (!gController || m_eScanMode == SCAN_MODE_NONE)
        return;
    const qint64 count = gController->GetScanFileCount(CountKind());
    if (static_cast<quint64>(count) <= static_cast<quint64>(m_nLastFileCount))
        return;
    // The scan thread's filing waits while the texts and the folder pane are refreshed.
    // Only its flag is set here: the folder pane takes the tree lock itself, and a read
    // side held by this screen meanwhile would make the pane's own read wait and skip.
    CScanDataThread* scanThread = gController->m_pScanDataThread;
    if (scanThread)
        scanThread->SetStopUploadData(true);
    m_nLastFileCount = count;
    SetFindFileSize();
    SetFindFileSizeAndCount();
    m_pNotFoundView->hide();
    m_pDirTreeView->UpdateTreeWidgetInfo(m_eScanMode);
    if (scanThread)
        scanThread->SetStopUploadData(false);
}

void CScanResultView::SlotScanFinishUpdateScanFileInfo()
{
    m_pUpdateTimer->stop();
    m_pDirTreeView->SetOrganizeDir(false);
    m_bScanFinish = true;
    SlotUpdateScanFileInfo();
}

void CScanResultView::FinishScanOnGui()
{
    m_bScanning = false;
    if (m_pScanningMovie)
        m_pScanningMovie->stop();
    for (QWidget* widget : {static_cast<QWidget*>(ui.label_gif), static_cast<QWidget*>(ui.progressBar),
                            static_cast<QWidget*>(ui.label_remainingTimeTitle),
                            static_cast<QWidget*>(ui.label_remainingTime), static_cast<QWidget*>(ui.label_scanning),
                            static_cast<QWidget*>(ui.label_findFileSize)})
        widget->hide();
    for (QWidget* widget : {static_cast<QWidget*>(ui.pushButton_list), static_cast<QWidget*>(ui.pushButton_tile),
                            ui.widget_show, static_cast<QWidget*>(ui.lineEdit),
                            static_cast<QWidget*>(ui.pushButton_search)})
        widget->setEnabled(true);
    m_pUpdateTimer->stop();
    m_pRemainTimer->stop();
    if (m_bAllWindowHidden)
        return;
    NoteScanResult();
    SetScanFinishText();
    SetFindFileSizeAndCount();
    if (isHidden())
        return;
    m_pDirTreeView->SetScanStatus(true);
    m_pDirTreeView->UpdateTreeWidgetInfo(m_eScanMode);

    const bool trash = m_eRecoverySences == RECOVERY_SCENE_TRASH;
    const bool folderChosen = m_pSelectLocationView && !m_pSelectLocationView->GetSelectFolder().isEmpty();
    ui.label_allRoundScan->hide();
    if (m_eScanMode == SCAN_MODE_DEEP) {
        ui.label_deepScan->hide();
        ui.pushButton_previousScanResult->setVisible(!(!m_strImgPath.isEmpty() && m_pPartition == nullptr) &&
                                                     !m_bDeepScanOnly);
        m_pDeepScanTableViewList->SetScanFinishedStatus();
    } else {
        ui.pushButton_previousScanResult->hide();
        // A volume that could not be read is offered the deep scan whatever was chosen:
        // it is the one way left to its files.
        if ((trash || folderChosen) && FailureOf(SCAN_MODE_NORMAL) == 0) {
            ui.label_deepScan->hide();
        } else {
            ui.label_deepScan->setText(
                tr("<p>%1 <a href = \"DeepScan\"><span style=\" underline; color : #0070c9;\"> %2</span></a>.</p>")
                    .arg(tr("Cannot find lost files? Try"), tr("Deep Scan")));
            m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(0), 3);
            ui.label_deepScan->show();
        }
        m_pTableViewList->SetScanFinishedStatus();
    }
    m_pDirTreeView->ScanFinished(m_eScanMode);
    if (m_pStopScanBox)
        m_pStopScanBox->hide();
    if (m_eScanMode == SCAN_MODE_DEEP) {
        SlotTopDirGetSelectedFiles(VIEW_DEEP_SCAN);
        m_nCurrentType = VIEW_DEEP_SCAN;
    } else {
        SlotTopDirGetSelectedFiles(m_pDirTreeView->GetCurrentViewType());
    }
    ShowFinalMessage();
    CloseOrganizeWaitView();
}

void CScanResultView::NoteScanResult()
{
    // A scan that found nothing because it could not read the volume is a failure, not
    // an empty result. One that found files keeps them and ends as a success; a stop
    // is the user's; the trash scene reads many volumes and tells no single one.
    const int result = m_nEndResult;
    const qint64 count = gController ? gController->GetScanFileCount(CountKind()) : 0;
    const bool failed = result != 0 && result != TW_ERR_STOPPED && !m_bStopScan && count <= 0 &&
                        m_eRecoverySences != RECOVERY_SCENE_TRASH;
    const int failure = failed ? result : 0;
    if (m_eScanMode == SCAN_MODE_DEEP)
        m_nDeepFailure = failure;
    else
        m_nNormalFailure = failure;
    if (failed)
        m_strFailedFileSystem =
            ScanEndText::UnreadFileSystem(m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr);
}

void CScanResultView::ShowFailureMessage(int code)
{
    const QString icon = Pic(QStringLiteral("/Application/tips_mark"));
    if (m_eScanMode == SCAN_MODE_DEEP) {
        // Nothing further to offer: the deep scan was the last way.
        const QString text = ScanEndText::ScanFailedBox(code, m_strFailedFileSystem, false);
        if (!m_pScanFinishBox)
            m_pScanFinishBox = new KpMessageBox(text, KpMessageBox::Ok, this);
        else
            m_pScanFinishBox->SetTitle(text);
        m_pScanFinishBox->setIcon(icon);
        m_pScanFinishBox->exec();
        return;
    }
    const QString text = ScanEndText::ScanFailedBox(code, m_strFailedFileSystem, true);
    if (!m_pScanFailBox)
        m_pScanFailBox = new KpMessageBox(text, KpMessageBox::Yes | KpMessageBox::Cancel, this);
    m_pScanFailBox->SetDialogInfomationContent(text);
    m_pScanFailBox->SetBtnText(KpMessageBox::Yes, QObject::tr("Deep Scan"));
    m_pScanFailBox->SetBtnText(KpMessageBox::Cancel, QObject::tr("Close"));
    m_pScanFailBox->setIcon(icon);
    QPointer<KpMessageBox> box = m_pScanFailBox;
    box->exec();
    if (!box || m_bAllWindowHidden || m_bScanDiskRemove)
        return;
    if (box->GetClickedBtn() == KpMessageBox::Yes && m_eScanMode == SCAN_MODE_NORMAL)
        SlotDeepScan(QString());
}

void CScanResultView::ShowFinalMessage()
{
    if (const int failure = FailureOf(m_eScanMode)) {
        ShowFailureMessage(failure);
        return;
    }
    const qint64 count = gController ? gController->GetScanFileCount(CountKind()) : 0;
    const bool plain = m_eScanMode == SCAN_MODE_DEEP || m_eRecoverySences == RECOVERY_SCENE_TRASH ||
                       (m_pSelectLocationView && !m_pSelectLocationView->GetSelectFolder().isEmpty());
    if (plain) {
        const QString text = count > 0 ? QObject::tr("Scan complete!") : QObject::tr("No files found!");
        if (!m_pScanFinishBox)
            m_pScanFinishBox = new KpMessageBox(text, KpMessageBox::Ok, this);
        else
            m_pScanFinishBox->SetTitle(text);
        m_pScanFinishBox->setIcon(Pic(count > 0 ? QStringLiteral("/Application/tips_completed")
                                                : QStringLiteral("/Application/tips_mark")));
        m_pScanFinishBox->exec();
        return;
    }
    if (count > 0) {
        ui.widget_date->setEnabled(true);
        if (m_bScanDiskRemove)
            return;
        const QString title = QObject::tr("Scan complete!");
        const QString text =
            QObject::tr("If some files were not found, please recover the found ones first and then enable Deep Scan.");
        if (!m_pScanFinishDialog)
            m_pScanFinishDialog = new CComDialog(Pic(QStringLiteral("/Application/tips_completed")), title, text, this);
        else
            m_pScanFinishDialog->SetTitleAndText(title, text);
        m_pScanFinishDialog->exec();
        return;
    }
    const QString text = QObject::tr("Cannot find your lost files? Please enable Deep Scan and try again.");
    if (!m_pNoDataBox)
        m_pNoDataBox = new KpMessageBox(text, KpMessageBox::Yes | KpMessageBox::Cancel, this);
    m_pNoDataBox->SetDialogInfomationContent(text);
    m_pNoDataBox->SetBtnText(KpMessageBox::Cancel, QObject::tr("No"));
    QPointer<KpMessageBox> box = m_pNoDataBox;
    box->exec();
    // The main window may have dropped the box while it was open (the disk went away).
    if (!box || m_pNoDataBox != box)
        return;
    if (box->GetClickedBtn() == KpMessageBox::Yes && m_eScanMode == SCAN_MODE_NORMAL &&
        m_eRecoverySences != RECOVERY_SCENE_TRASH)
        SlotDeepScan(QString());
}

void CScanResultView::CloseOrganizeWaitView()
{
    if (!m_pOrganizeWaitView)
        return;
    m_pOrganizeWaitView->ChangeGifStatus(false);
    m_pOrganizeWaitView->hide();
}

void CScanResultView::SlotOrganizeCatalogPromptDialog()
{
    m_pDirTreeView->SetOrganizeDir(true);
    m_pDirTreeView->ClearLostLocationDir();
    // The controller frees the nodes below "Lost Location" once this has run: no pane
    // may keep one.
    DropLostLocationFromPanes();
    if (m_bHomeClicked || m_bAllWindowHidden)
        return;
    // The wait box runs modally until the end of the scan closes it. It is started from
    // the event loop, so that this handler has returned by then: the controller may
    // wait for it before it frees the branch.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_bScanFinish || m_bHomeClicked || m_bAllWindowHidden)
                return;   // the end came first
            if (!m_pOrganizeWaitView)
                m_pOrganizeWaitView = new CSearchWaitView(this);
            m_pOrganizeWaitView->SetText(QObject::tr("Organizing files and folders, please wait..."), QString());
            m_pOrganizeWaitView->ChangeGifStatus(true);
            m_pOrganizeWaitView->exec();
        },
        Qt::QueuedConnection);
}

// --- Home, vanished disk, save stop ---

void CScanResultView::GoHome()
{
    m_bHomeClicked = true;
    if (!m_bScanning)
        emit SignalToHome();
}

void CScanResultView::HideAllWindow()
{
    m_bAllWindowHidden = true;
    // The save dialog, its boxes and the folder checks' boxes close; a running writer
    // stops (its end then passes silently).
    SlotRecvoerStop();
    if (m_pSaveFolderCheck)
        m_pSaveFolderCheck->Abort();
    if (m_pRecoverFiles) {
        m_pRecoverFiles->SetQueryDlgHide();
        m_pRecoverFiles->SetCancelDlgHide();
        m_pRecoverFiles->hide();
    }
    m_pSelectFileDate->SetCustomDateHide();
    if (m_pStopScanBox)
        m_pStopScanBox->hide();
    HidePreviewWindow();
    if (m_pScanFinishBox)
        m_pScanFinishBox->hide();
    if (m_pScanFinishDialog)
        m_pScanFinishDialog->hide();
    if (m_pNoDataBox)
        m_pNoDataBox->hide();
    if (m_pScanFailBox)
        m_pScanFailBox->hide();
    if (m_pNotStartedBox)
        m_pNotStartedBox->hide();
    CloseOrganizeWaitView();
}

void CScanResultView::SetCloseNoDataDialog()
{
    if (!m_pNoDataBox)
        return;
    // The box may be inside its own modal run: it goes once that run has returned.
    m_pNoDataBox->close();
    m_pNoDataBox->deleteLater();
    m_pNoDataBox = nullptr;
}

void CScanResultView::HidePreviewWindow()
{
    if (CMacPreviewObj* preview = CMacPreviewObj::getInstance())
        preview->hidePreviewWindow();
}

void CScanResultView::ReleaseTreeWidgetCheckBox()
{
    // The scan data go: nothing may keep pointing into the trees.
    ForgetSelectedFiles();
    m_pDirTreeView->ReleaseCheckBoxItem();
}

void CScanResultView::ReleaseModelData() { m_pTableViewList->ClearModelData(); }

void CScanResultView::ScanNotStarted(const QString& why)
{
    g_FennickLog.LogExt(QStringLiteral("scan not started: ") + why);
    if (!m_pNotStartedBox)
        m_pNotStartedBox = new KpMessageBox(why, KpMessageBox::Ok, this);
    m_pNotStartedBox->SetDialogInfomationContent(why);
    m_pNotStartedBox->setIcon(Pic(QStringLiteral("/Application/tips_mark")));
    m_pNotStartedBox->exec();
}
