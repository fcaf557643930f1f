// The flow between the pages of the main window: from the location page through the
// lost-partition search or the opening of a disk image and the access checks to the
// result and search screens, and back home with the confirmations that guard every way
// back. The way home never waits inside a handler: it pauses what runs, asks, asks the
// work to stop and returns; the page or the controller calls it again once the work has
// ended, so the engine's disks are never given back while they are read.
#include "CFennick.h"

#include "CLogFennick.h"
#include "CMainViewSlot.h"
#include "CRecoverFileThread.h"
#include "CSearchWaitView.h"
#include "CTableViewList.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"
#include "SaveFolderCheck.h"

#include <QDebug>
#include <QGridLayout>
#include <QPixmap>

namespace {
const char* const kLogo = ":/res/Application/fennick_logo_34.png";
const char* const kErrorIcon = ":/res/Application/tips_error40.png";
}

// Builds a page once and keeps it hidden until SetCurrentView shows it. Grid pages share cell (0,
// 0), so hiding the page that is left is what keeps two from being drawn there together. A page
// made with inLayout false keeps the rectangle set here, since no layout moves it.
template <class Page> Page* CFennick::AddPage(Page* page, bool inLayout)
{
    page->setGeometry(ui.widgetMain->rect());
    page->hide();
    if (inLayout)
        m_pageLayout->addWidget(page, 0, 0);
    return page;
}

// --- Step 1: making a page current ---

void CFennick::SetCurrentView(QWidget* page)
{
    // A page that has not been made yet leaves the current one in place; SlotShowScanResultView
    // passes m_resultView without a check of its own.
    if (!page)
        return;
    // The first call comes from the constructor, through InitView and the way home. InitView has
    // already hidden the Home button and shown the logo, so the title bar needs no change here.
    if (!m_currentView) {
        m_currentView = page;
        page->show();
        SetAllRoundRecoveryTitle();
        return;
    }
    // Two looks of the title bar: the location and boot media pages show the logo and the product
    // name without a Home button, while other pages show Home, a line and the second title.
    const bool productTitle = (page == m_locationView || page == m_bootMediaView);
    if (productTitle) {
        // The wait box put up by ShowWaitDlg on the way home comes down here, once the location
        // page is about to be shown. Without this the modal box would go on blocking the window.
        if (m_waitView) {
            m_waitView->ChangeGifStatus(false);
            m_waitView->hide();
        }
        ui.btnHome->setEnabled(false);
        ui.label_img->setPixmap(QPixmap(QString::fromLatin1(kLogo)));
        ui.label_Title2->setText(tr("Ostrel Fennick"));
        ui.btnHome->hide();
        ui.label_Title->hide();
        ui.line_2->hide();
        ui.label_img->show();
        ui.label_Title2->show();
    } else {
        // The button is enabled again here because the product title and a confirmed way home both
        // leave it disabled.
        ui.btnHome->setEnabled(true);
        const QString color = gSkin ? gSkin->GetColorStyle(4) : QString();
        LL::SetPushButtonStyle(ui.btnHome, QStringLiteral("home_icon_normal.png"), QStringLiteral("home_icon_hover.png"),
                               QStringLiteral("home_icon_pressing.png"), QStringLiteral("home_icon_disable.png"), color,
                               color, color, color, QStringLiteral(":/res/Application/"));
        ui.btnHome->show();
        ui.label_Title->show();
        ui.line_2->show();
        ui.label_img->hide();
        ui.label_Title2->hide();
    }
    if (page != m_currentView) {
        // The current page can be hidden already: SlotShowScanResultView hides the search page
        // before it calls here. The switch below must happen all the same.
        if (m_currentView->isVisible()) {
            // The animation is stopped with the page; SlotScanLostPartitionProcess starts it again
            // on the next visit.
            if (m_currentView == m_progressView)
                m_progressView->GifStatus(false);
            m_currentView->hide();
        }
        m_currentView = page;
        page->show();
    }
    SetAllRoundRecoveryTitle();
}

// Does nothing unless the location page is current. Callers may therefore call it after a step
// that either moved on or stayed: when the trash step opens the result screen, the call has no
// effect.
void CFennick::SetAllRoundRecoveryTitle()
{
    if (!m_currentView || m_currentView != m_locationView)
        return;
    ui.btnHome->setEnabled(false);
    ui.btnHome->setStyleSheet(QStringLiteral("background-image: url(%1); background-color: transparent;")
                                  .arg(QString::fromLatin1(kLogo)));
}

// --- Step 2: the location page ---

void CFennick::SlotSelectLocationView()
{
    // The disk lists are loaded afresh on every visit, before the page is filled by LoadData,
    // whereas the page and its connections are made once.
    LoadDiskInfomation();
    if (!m_locationView) {
        m_locationView = AddPage(new LocationPage(ui.widgetMain));
        // With a direct connection OnLocationNext runs inside the page's emit, so the page's own
        // code continues only after the whole step has returned, message boxes included.
        connect(m_locationView, &LocationPage::SignalNext, this, &CFennick::OnLocationNext, Qt::DirectConnection);
        // The page's "Feed back to us" link does what the Feedback menu item does.
        CMainViewSlot* shared = m_pMainViewSlot != nullptr ? m_pMainViewSlot : CMainViewSlot::GetInstence();
        connect(m_locationView, &LocationPage::SignalFeedback, shared, &CMainViewSlot::SlotFeedback);
    }
    m_locationView->SetDiskWidgetShow(m_scene);
    m_locationView->LoadData(m_scene);
    SetCurrentView(m_locationView);
}

// --- Step 3: the next step from the location page ---

void CFennick::OnLocationNext()
{
    // Nothing chosen (what was chosen has left): there is no place to go on with.
    if (m_locationView->GetSelectItem() == LocationPage::SelectNothing)
        return;
    // The item chosen on the page decides the route: 1 searches a disk for lost partitions, 2
    // opens a disk image, 3 goes to the boot media page and 4 scans the trash. The default takes
    // the rest, among them 0, for which GetPatitionInfo reads the partition from this page.
    switch (m_locationView->GetSelectItem()) {
    case 1:
        // Kept until SlotReleaseDataFinish, which calls Release on it and sets it to null, so the
        // pointer must not be released on the way.
        m_selectedDisk = m_locationView->GetDisk();
        gController->SetDisk(m_selectedDisk);
        // The search reads the whole disk.
        SaveFolderCheck::RememberScan(nullptr, m_selectedDisk);
        gController->LoadLostPartitionDisk(false);
        SlotScanLostPartitionProcess();
        // No search under way (no disk listed, or the engine is missing): no end will
        // ever be reported, so the page must not wait for one.
        if (!gController->IsLostPartitionWorkPending())
            SlotScanLostPartitionFinish();
        break;
    case 2:
        // A non-empty path marks the image route for all later steps: which list is loaded,
        // whether a failed disk search is reported and how the scan starts. It stays set until
        // SlotReleaseDataFinish clears it.
        m_imagePath = m_locationView->GetSelectImgPath();
        SlotScanLostPartitionProcess();
        gController->ScanVirDiskThread(m_imagePath);
        break;
    case 3:
        SlotUSBWinPEView();
        break;
    case 4:
        // The scene must be set before the next call, because GetPatitionInfo and
        // SlotScanResultView both branch on it. It stays on trash until the way home puts back the
        // all-round scene.
        m_scene = RECOVERY_SCENE_TRASH;
        SlotSelectFileTypeTimeView();
        SetAllRoundRecoveryTitle();
        break;
    default:
        // The comparison is with the translated word, so the folder name given by the page has to
        // be in the same language for the trash route to be taken.
        if (m_locationView->GetSelectFolder() == QObject::tr("Trash")) {
            m_scene = RECOVERY_SCENE_TRASH;
            SlotSelectFileTypeTimeView();
            SetAllRoundRecoveryTitle();
        } else {
            SlotSelectFileTypeTimeView();
        }
        break;
    }
}

// --- Step 4: lost-partition search and disk image ---

void CFennick::SlotScanLostPartitionProcess()
{
    // The disk search and the opening of an image share this page, which is why the way home
    // pauses and stops both kinds of work without asking which one runs.
    if (!m_progressView)
        m_progressView = AddPage(new LostPartitionProgressPage(ui.widgetMain));
    m_progressView->GifStatus(true);
    SetCurrentView(m_progressView);
}

// Takes the end of a search or of an image opening, whether signalled by the controller or called
// directly by OnLocationNext when no work is pending. A confirmed stop leads home, a failed disk
// search to the error box, and the rest to the partition list.
void CFennick::SlotScanLostPartitionFinish()
{
    if (m_lostSearchStopped) {
        // The flag has to stay true during this call: the progress page is still visible, and
        // SlotHomeFennickShow would otherwise ask its question again. It is cleared afterwards so
        // that the next search is not taken for a stopped one.
        SlotHomeFennickShow();
        m_lostSearchStopped = false;
    } else if (m_imagePath.isEmpty() && gController->LostPartitionSearchFailed()) {
        // Reached for disk searches alone. With an image path set the flow goes on to the list
        // page, whatever the search state says.
        ReportFailedSearch();
    } else {
        SlotSelectLostPartitionView();
    }
}

void CFennick::ReportFailedSearch()
{
    g_FennickLog.LogExt(QStringLiteral("lost-partition search failed; back to Home"));
    KpMessageBox box(QObject::tr("Failed to read the disk, the program will go back to Home."), KpMessageBox::Ok,
                     this);
    box.setIcon(QString::fromLatin1(kErrorIcon));
    // The box runs its own event loop, so queued events are still handled while it is open. The
    // way home starts after it has closed.
    box.exec();
    GoHomeFromEndedSearch();
}

// Sets the stop flag just for the length of the call. SlotHomeFennickShow then finds the progress
// page visible with the flag true, stops the animation and runs on to the release without a
// question.
void CFennick::GoHomeFromEndedSearch()
{
    m_lostSearchStopped = true;
    SlotHomeFennickShow();
    m_lostSearchStopped = false;
}

void CFennick::SlotSelectLostPartitionView()
{
    if (!m_lostPartitionView) {
        m_lostPartitionView = AddPage(new LostPartitionListPage(ui.widgetMain));
        connect(m_lostPartitionView, &LostPartitionListPage::SignalNext, this, &CFennick::SlotSelectFileTypeTimeView);
        connect(m_lostPartitionView, &LostPartitionListPage::SignalBackToHome, this, &CFennick::SlotHomeFennickShow);
    }
    // The page is reused between searches, so it is reset on each visit before it is shown and
    // filled.
    m_lostPartitionView->InitData();
    SetCurrentView(m_lostPartitionView);
    if (!m_imagePath.isEmpty())
        m_lostPartitionView->LoadImgPartition();
    else
        m_lostPartitionView->LoadData();
}

// --- Step 5: choosing the partition ---

void CFennick::GetPatitionInfo()
{
    // Decides which page supplies the partition. If the user picked item 1 and then a partition in
    // the list, GetSelectItem is not 0 and the list page answers. The trash scene falls to the
    // default and leaves m_selectedPartition as it was.
    switch (m_scene) {
    case RECOVERY_SCENE_DELETED_FILES:
    case RECOVERY_SCENE_FORMATTED_DISK:
    case RECOVERY_SCENE_ALL_ROUND:
        if (m_locationView && m_locationView->GetSelectItem() == 0)
            m_selectedPartition = m_locationView->GetPartition();
        else if (m_lostPartitionView)
            m_selectedPartition = m_lostPartitionView->GetPartition();
        break;
    case RECOVERY_SCENE_LOST_PARTITION:
        // This scene never looks at the location page; without a list page the partition becomes
        // null, not the one chosen earlier.
        m_selectedPartition = m_lostPartitionView ? m_lostPartitionView->GetPartition() : nullptr;
        break;
    default:
        break;
    }
}

// Leads straight on to the scan, with no page in between. The partition must be read first, since
// SlotScanResultView checks m_selectedPartition for protection and encryption.
void CFennick::SlotSelectFileTypeTimeView()
{
    GetPatitionInfo();
    if (m_locationView)
        m_locationView->SetSelectFolder(m_scene);
    SlotScanResultView();
}

// --- Step 6: opening the result screen ---

void CFennick::SlotScanResultView()
{
    if (m_scene == RECOVERY_SCENE_TRASH) {
        // A volume that the system's protection keeps from being read is left out of
        // the trash scan with a notice; the others are scanned. Only when no volume is
        // readable does the flow go to the page that explains the protection.
        QStringList protectedVolumes;
        int readable = 0;
        if (gController) {
            for (const QList<IPartition*>& partitions : gController->m_mapDiskPartitions) {
                for (IPartition* partition : partitions) {
                    if (!partition)
                        continue;
                    if (partition->IsPartitionNeedCloseSIP()) {
                        const STPartitionInfo* info = partition->GetPartitionInfo();
                        // The length is limited by the size of the field, so a name that fills it
                        // without a closing zero is not read past its end. A partition without
                        // info adds an empty name and still counts as protected.
                        protectedVolumes.append(info ? QString::fromUtf8(info->szDeviceName,
                                                                         static_cast<int>(qstrnlen(
                                                                             info->szDeviceName,
                                                                             sizeof info->szDeviceName)))
                                                     : QString());
                    } else {
                        ++readable;
                    }
                }
            }
        }
        // With three volumes of which one is protected, readable is 2: the notice names the one
        // and the scan goes on. With two volumes, both protected, readable is 0 and the flow ends
        // on the protection page. When none is protected, or none is listed, no notice appears.
        if (!protectedVolumes.isEmpty()) {
            if (readable == 0) {
                ShowNoPermissionWidget();
                return;
            }
            g_FennickLog.LogExt(QStringLiteral("trash scan skips protected volumes: ") + protectedVolumes.join(' '));
            KpMessageBox box(KpMessageBox::ComposeText(QObject::tr("The system's protection keeps these volumes from "
                                                                   "being read; their trash is skipped: %1"),
                                                       {protectedVolumes.join(QStringLiteral(", "))}),
                             KpMessageBox::Ok, this);
            box.setIcon(QStringLiteral(":/res/Application/tips.png"));
            box.exec();
        }
    } else if (m_selectedPartition) {
        if (m_selectedPartition->IsPartitionNeedCloseSIP()) {
            ShowNoPermissionWidget();
            return;
        }
        const STPartitionInfo* info = m_selectedPartition->GetPartitionInfo();
        if (info && info->bEncrypted) {
            const QByteArray fileSystem(info->szFileSystem, static_cast<int>(qstrnlen(info->szFileSystem,
                                                                                      sizeof info->szFileSystem)));
            // An encrypted APFS volume can be unlocked in the dialog; any other encrypted file
            // system is refused below. Both refusals return before SetCurrentView, so the user
            // stays on the page they came from.
            if (fileSystem == "APFS") {
                if (!m_decryptView)
                    m_decryptView = new DecryptDialog(this);
                // The dialog is reused, so the partition is handed over before the view is
                // refreshed and the dialog opened.
                m_decryptView->SetPartition(m_selectedPartition);
                m_decryptView->RefreshView();
                m_decryptView->Setpromt();
                m_decryptView->exec();
                // Read after exec has returned. A dialog closed without unlocking ends the step
                // here, and no scan is started on a volume that is still locked.
                if (!m_decryptView->GetDecryptState())
                    return;
            } else {
                KpMessageBox box(QObject::tr("Unable to scan, the disk is encrypted."), KpMessageBox::Ok, this);
                box.setIcon(QString::fromLatin1(kErrorIcon));
                box.exec();
                return;
            }
        }
    } else if (m_imagePath.isEmpty()) {
        // Nothing to scan: the location page can leave no partition chosen (a folder on
        // a volume that is not listed). A scan is never started without one.
        KpMessageBox box(QObject::tr("No partition is selected. Please choose a location to scan."), KpMessageBox::Ok,
                         this);
        box.setIcon(QString::fromLatin1(kErrorIcon));
        box.exec();
        return;
    }

    if (!m_resultView) {
        m_resultView = AddPage(new ResultPage(m_locationView, ui.widgetMain));
        connect(m_resultView, &ResultPage::SignalToHome, this, &CFennick::SlotHomeFennickShow);
        connect(m_resultView, &ResultPage::SignalSearchFilter, this, &CFennick::SlotSearchResultView);
    } else {
        // A page left from an earlier scan is reset before it is shown. Its connections were made
        // at creation and are not repeated, as a second set would run each slot twice.
        m_resultView->InitScanView();
        m_resultView->InitReScanView();
    }
    SetCurrentView(m_resultView);

    if (!m_imagePath.isEmpty()) {
        // For an image the choice on the list page counts. If a partition was chosen there it is
        // scanned like one on a disk; if not, the deep scan is given the path of the image
        // instead.
        m_selectedPartition = m_lostPartitionView ? m_lostPartitionView->GetPartition() : nullptr;
        m_resultView->SetSelectImgPath(m_imagePath);
        if (m_selectedPartition)
            m_resultView->StartScanData(m_selectedPartition, m_scene);
        else
            m_resultView->SlotDeepScan(m_imagePath);
    } else {
        // The partition can be null here in the trash scene alone; in the other scenes the check
        // above has already returned.
        m_resultView->StartScanData(m_selectedPartition, m_scene);
    }
}

void CFennick::ShowNoPermissionWidget()
{
    if (!m_noPermissionView) {
        m_noPermissionView = AddPage(new NoPermissionPage(ui.widgetMain), false);
        connect(m_noPermissionView, &NoPermissionPage::SignalBackWidget, this, &CFennick::SlotHomeFennickShow);
    }
    SetCurrentView(m_noPermissionView);
}

void CFennick::ShowGetFullAccessWidget()
{
    if (!m_fullAccessView) {
        m_fullAccessView = AddPage(new FullAccessPage(ui.widgetMain), false);
        // After the page's signal the whole of SlotScanResultView runs again, so the protection
        // and encryption checks are repeated before a scan starts.
        connect(m_fullAccessView, &FullAccessPage::SignalResetOK, this, [this] { SlotScanResultView(); },
                Qt::DirectConnection);
    }
    m_fullAccessView->SetRecoverSences(m_scene, m_selectedPartition);
    SetCurrentView(m_fullAccessView);
}

// --- Step 7: the search result screen ---

void CFennick::SlotSearchResultView(QString text, bool finished)
{
    if (!m_searchView) {
        m_searchView = AddPage(new SearchResultPage(ui.widgetMain));
        // These connections are made once, to the result page that exists at the time. It has to
        // be there first, and it is in the normal flow, because its SignalSearchFilter is what
        // leads to this slot.
        connect(m_searchView, &SearchResultPage::SignalAllRoundBeClicked, m_resultView, &ResultPage::SlotAllRoundScan);
        connect(m_searchView, &SearchResultPage::SignalClickedReturnBtn, this, &CFennick::SlotShowScanResultView);
        connect(m_searchView, &SearchResultPage::SignalSearchFile, this, &CFennick::SlotSearchFile);
        connect(m_searchView, &SearchResultPage::SignalRecoverySelecedFile, m_resultView,
                &ResultPage::SlotSearchViewRecover);
        connect(m_searchView, &SearchResultPage::SignalCheckBoxChange, m_resultView,
                &ResultPage::SlotRightCheckBoxChange);
        connect(m_searchView->FileList(), &CTableViewList::SignalPreviewFile, m_resultView,
                &ResultPage::SlotPreviewFileMac);
    }
    if (m_resultView)
        m_searchView->SetScanViewTypeAndDirName(m_resultView->GetCurrentType(), m_resultView->GetTopDirName(),
                                                m_resultView->GetScanMode());
    m_searchView->SetScanFinish(finished);
    m_searchView->SetSearchText(text);
    SetCurrentView(m_searchView);
    // Filtering comes last, when the scan type, folder name, finished state and search text are
    // all in place and the page is visible.
    m_searchView->ShowSearchFilterFileInfo();
}

void CFennick::SlotShowScanResultView()
{
    if (m_searchView)
        m_searchView->hide();
    SetCurrentView(m_resultView);
}

// While a search runs the title bar cannot be dragged and its Close, Minimize, Tools and Home
// buttons are disabled, so neither an exit nor the way home can be started from them in the middle
// of it.
void CFennick::SlotSearchFile(bool searching)
{
    ui.widgetTitle->setEnabledMouseDrag(this, QPoint(5, 5), !searching);
    for (QWidget* button : {static_cast<QWidget*>(ui.btnClose), static_cast<QWidget*>(ui.btnMin),
                            static_cast<QWidget*>(ui.btnTools), static_cast<QWidget*>(ui.btnHome)})
        button->setEnabled(!searching);
}

// --- Step 8: boot media ---

void CFennick::SlotUSBWinPEView()
{
    if (!m_bootMediaView) {
        m_bootMediaView = AddPage(new BootMediaPage(ui.widgetMain));
        // The boot media page is handed the window's own Home button, which SetCurrentView hides
        // and disables for this page.
        m_bootMediaView->SetHomeButton(ui.btnHome);
        connect(m_bootMediaView, &BootMediaPage::SignalShowBeforeWidget, this, &CFennick::SlotHomeFennickShow);
    }
    m_bootMediaView->InitView();
    SetCurrentView(m_bootMediaView);
}

// --- Step 9: the way home ---

bool CFennick::AskHome(const QString& text, int buttons, const QString& yesText, const QString& cancelText)
{
    KpMessageBox box(text, buttons, this);
    // An empty text keeps the box's own label for that button.
    if (!yesText.isEmpty())
        box.SetBtnText(KpMessageBox::Yes, yesText);
    if (!cancelText.isEmpty())
        box.SetBtnText(KpMessageBox::Cancel, cancelText);
    box.exec();
    // Anything but Yes means stay. A box that offers Cancel alone, as in the boot media step, can
    // therefore never let the caller leave.
    return box.GetClickedBtn() == KpMessageBox::Yes;
}

// Goes through the pages in turn; the one that is visible may ask its question. A "no" returns
// with the work resumed, while a "yes" with work still running asks it to stop and returns, to be
// called again at its end. With nothing left to stop the flow reaches the release. During
// construction no page exists, so the call goes straight there and shows the location page.
void CFennick::SlotHomeFennickShow()
{
    g_FennickLog.LogExt(QStringLiteral("backtohome111111111111"));
    const QString cannotResume =
        QObject::tr("Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?");
    const QString notSaved = QObject::tr("The scan result will not be saved if you exit now. Are you sure you want to exit?");

    // 1. The result screen.
    if (m_resultView && m_resultView->isVisible() && !m_resultView->GetHomeClickedStatus()) {
        // Marks the question as under way. The second call, made when the scan has ended, skips
        // this section because of it, and so does another request that arrives while the box is
        // open.
        m_resultView->SetHomeClicked(true);
        const bool scanning = m_resultView->GetScanStatus();
        // A confirmed stop is final: neither the question nor its answer may turn it
        // back into a pause or a run.
        const bool stopping = m_resultView->GetStopScanStatus();
        if (scanning && !stopping) {
            // The scan is held while the user decides, so it is not working on behind the
            // question.
            gController->ScanDataPause(SCAN_DATA_FILE, true);
            m_resultView->SetRemainTimeStatus(true);
            m_resultView->SetScanningGifStatus(false);
        }
        if (!AskHome(scanning ? cannotResume : notSaved, KpMessageBox::Yes | KpMessageBox::Cancel,
                     QObject::tr("Yes"), QObject::tr("No"))) {
            m_resultView->SetHomeClicked(false);
            // The state is read again because the scan may have ended while the box was open. A
            // scan that the page holds as paused stays paused; one that was running is let go on,
            // with its animation and remaining time.
            if (!m_resultView->GetPauseScanStatus() && m_resultView->GetScanStatus() &&
                !m_resultView->GetStopScanStatus()) {
                m_resultView->SetScanningGifStatus(true);
                m_resultView->SetRemainTimeStatus(false);
                gController->ScanDataPause(SCAN_DATA_FILE, false);
            }
            return;
        }
        m_resultView->HidePreviewWindow();
        ShowWaitDlg();
        m_resultView->SetLabelGifStatus(true);
        m_resultView->SetRemainTimeStatus(true);
        m_resultView->ClearGraphicViewTitle();
        ui.btnHome->setEnabled(false);
        // Asked anew instead of using the value from before the box: a scan that ended in the
        // meantime would send no further end signal, so the flow must go on to the release now.
        if (m_resultView->GetScanStatus()) {
            // The screen comes back through SignalToHome once the scan has ended.
            gController->ScanDataStop(SCAN_DATA_FILE);
            return;
        }
    }

    // 2. The lost-partition progress page.
    if (m_progressView && m_progressView->isVisible()) {
        if (m_lostSearchStopped) {
            m_progressView->GifStatus(false);
        } else {
            // Both kinds of work are paused, since either may be the one behind this page; the
            // stop and the resume below are paired in the same way.
            gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, true);
            gController->ScanDataPause(SCAN_DATA_VIR_DISK, true);
            m_progressView->GifStatus(false);
            if (AskHome(cannotResume, KpMessageBox::Yes | KpMessageBox::Cancel, QObject::tr("Exit"), QString())) {
                // Set before the stops, so that the end report, whenever it arrives, is taken by
                // SlotScanLostPartitionFinish as a way home and not as a finished search.
                m_lostSearchStopped = true;
                gController->ScanDataStop(SCAN_DATA_LOST_PARTITION);
                m_progressView->GifStatus(true);
                gController->ScanDataStop(SCAN_DATA_VIR_DISK);
                // What ended while the question was open has reported its end already;
                // a stop of it is no reason to wait.
                if (!gController->IsLostPartitionWorkPending()) {
                    m_lostSearchStopped = false;
                    // If the end report came while the box was open, it may have moved the flow on
                    // to the list page already. In that case the user stays there and only the
                    // flag is taken back.
                    if (m_progressView->isVisible())
                        GoHomeFromEndedSearch();
                    return;
                }
            } else {
                gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, false);
                gController->ScanDataPause(SCAN_DATA_VIR_DISK, false);
                m_progressView->GifStatus(true);
            }
            // The controller's end report brings the flow home (step 4).
            return;
        }
    }

    // 3. The lost-partition list page.
    if (m_lostPartitionView && m_lostPartitionView->isVisible() && !m_lostPartitionView->GetHomeClickedStatus() &&
        !m_lostPartitionView->GetIsImgFile()) {
        // The search can still be running behind the list, so it is paused for the question as
        // well. A list that came from an image skips this section and goes home without being
        // asked.
        gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, true);
        const bool searching = m_lostPartitionView->GetScanStatus();
        if (!AskHome(searching ? cannotResume : notSaved, KpMessageBox::Yes | KpMessageBox::Cancel,
                     QObject::tr("Exit"), QString())) {
            gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, false);
            return;
        }
        // Set after the "yes" alone, so that a refused question can be asked again, while the call
        // that follows the end of the search passes this section.
        m_lostPartitionView->SetHomeClicked(true);
        if (searching) {
            gController->ScanDataStop(SCAN_DATA_LOST_PARTITION);
            return;
        }
    }

    // 4. The location page: only its existence counts.
    if (m_locationView) {
        m_locationView->ClearVirtrualPath();
        m_locationView->InitDiskInfoWidgetList();
    }

    // 5. The search result screen.
    if (m_searchView && m_searchView->isVisible()) {
        // While the search page is shown the result page is hidden, so section 1 has not asked
        // anything; this is the one question on this route.
        if (!AskHome(notSaved, KpMessageBox::Yes | KpMessageBox::Cancel, QObject::tr("Exit"), QString()))
            return;
        if (m_resultView)
            m_resultView->ClearGraphicViewTitle();
    }

    // 6. The boot media page.
    if (m_bootMediaView && m_bootMediaView->isVisible() && m_bootMediaView->GetCreateStage() != 4) {
        // Stage 1 gives a real choice. Other stages, apart from 4 which skips this section, show a
        // box with a lone Cancel button labelled OK: AskHome returns false and the page stays.
        bool leave;
        if (m_bootMediaView->GetCreateStage() == 1)
            leave = AskHome(QObject::tr("Creating process cannot be resumed if you exit now. Are you sure to go back "
                                        "to Home? "),
                            KpMessageBox::Yes | KpMessageBox::Cancel, QString(), QObject::tr("No"));
        else
            leave = AskHome(QObject::tr("Cancel or back to home is not allow to avoid damage the USB drive, please "
                                        "wait patiently."),
                            KpMessageBox::Cancel, QString(), QObject::tr("OK"));
        if (!leave)
            return;
        m_bootMediaView->OnStopCreateWinPE(true);
    }

    // 7. Release.
    ReleaseAndGoHome();
}

// May run twice for one way home: first when a save outlasts the wait limit, which leaves all data
// in place, and again from the writer's finished signal. Nothing may be released before
// StopSaveAndWait has returned true.
void CFennick::ReleaseAndGoHome()
{
    // A save's writer walks the trees and reads the records: a stopped one is waited
    // for first, as when the program closes.
    if (!StopSaveAndWait()) {
        g_FennickLog.LogExt(QStringLiteral("Home: the stopped save has not ended yet; Home follows its end"));
        ShowWaitDlg();
        // m_resultView cannot be null here, because StopSaveAndWait returns true at once without a
        // result page.
        CRecoverFileThread* writer = m_resultView->RecoverWriter();
        // The flag keeps a repeated request from adding a second connection during the same wait.
        if (!m_homeAfterSave && writer) {
            m_homeAfterSave = true;
            connect(writer, &QThread::finished, this, [this] {
                // The connection outlives this wait, so later ends of the same writer come here
                // too. The flag, cleared as soon as the release goes ahead, makes them do nothing.
                if (m_homeAfterSave)
                    ReleaseAndGoHome();
            }, Qt::QueuedConnection);
        }
        return;
    }
    m_homeAfterSave = false;
    m_removing = false;
    // Then the panes' workers, which read the trees and the records too.
    if (m_resultView)
        m_resultView->StopPaneWorkers();
    if (m_searchView)
        m_searchView->FileList()->StopWorkers();
    if (gController) {
        // The engine's data goes after the writer and the pane workers have ended, since they read
        // it. The pages' own models are emptied in the step that follows.
        gController->CleanDeepScanData();
        gController->CleanScanData();
        gController->ReleaseScanData();
    }
    SlotReleaseDataFinish();
}

void CFennick::SlotReleaseDataFinish()
{
    // Set to null after Release, so a second way home, or one after an image or trash scan, does
    // not release a disk again. The partition pointer is just dropped.
    if (m_selectedDisk) {
        m_selectedDisk->Release();
        m_selectedDisk = nullptr;
    }
    m_selectedPartition = nullptr;
    m_imagePath.clear();
    if (m_resultView) {
        m_resultView->SetLabelGifStatus(false);
        m_resultView->ReleaseTreeWidgetCheckBox();
        m_resultView->ReleaseModelData();
    }
    if (m_searchView)
        m_searchView->ReleaseModelData();
    // Must come before the location page is opened, which loads itself for m_scene; otherwise it
    // would come up for the scene of the last scan.
    m_scene = RECOVERY_SCENE_ALL_ROUND;
    SlotSelectLocationView();
    SetAllRoundRecoveryTitle();
}

void CFennick::ShowWaitDlg()
{
    if (!m_waitView)
        m_waitView = new CSearchWaitView(this);
    m_waitView->SetText(QObject::tr("Stop scanning and back to Home, please wait..."), QString());
    m_waitView->ChangeGifStatus(true);
    // Modal but opened with show, not exec: input to the window is blocked while the caller
    // returns to the event loop, where the end of the scan or save can arrive.
    m_waitView->setModal(true);
    m_waitView->show();
}

void CFennick::HideWaitDlg()
{
    if (!m_waitView)
        return;
    m_waitView->ChangeGifStatus(false);
    m_waitView->hide();
}

// --- Step 10: entry points that nothing in the program reaches ---

void CFennick::SlotLoadDisk(ENRecoverySences scene)
{
    // The scene is stored first because the steps called below read it. Trash goes straight to the
    // scan, and a lost-partition scene loads its disks before the progress page is shown.
    m_scene = scene;
    switch (scene) {
    case RECOVERY_SCENE_DELETED_FILES:
    case RECOVERY_SCENE_FORMATTED_DISK:
    case RECOVERY_SCENE_ALL_ROUND:
        SlotSelectLocationView();
        break;
    case RECOVERY_SCENE_TRASH:
        SlotSelectFileTypeTimeView();
        break;
    case RECOVERY_SCENE_LOST_PARTITION:
        LoadLostPartitionDiskInfomation();
        SlotScanLostPartitionProcess();
        break;
    default:
        break;
    }
    SetAllRoundRecoveryTitle();
}

bool CFennick::SlotShowBitLockerDlg(IPartition* partition)
{
    // False both for no partition and for one already unlocked: there is nothing to ask the user.
    if (!partition || partition->IsBitLockerUnlocked())
        return false;
    KpMessageBox box(QObject::tr("The disk is encrypted with Bitlocker. Please decrypt the disk to continue."),
                     KpMessageBox::Yes, this);
    box.setIcon(QStringLiteral(":/res/Application/tips.png"));
    box.exec();
    // A result of 0 counts as agreement too, along with the box's single Yes button.
    return box.GetClickedBtn() == KpMessageBox::Yes || box.GetClickedBtn() == 0;
}
