// The chooser's overall search: its progress strip, the slow list that grows while the
// search reports, the Stop confirmation and the end.
#include "CSelectLostPartitionView.h"

#include "FennickDebug.h"
#include "ui_CSelectLostPartitionView.h"

#include "CController.h"
#include "CDiskView.h"
#include "CResourceMgr.h"
#include "CSelectionCards.h"
#include "KpMessageBox.h"
#include "MainWindowGlobals.h"

#include <QDebug>

namespace {

// Ends with which the engine gave up on the disk: it could not be opened or read.
bool IsSearchFailure(qint64 result)
{
    return result == TW_ERR_DISK_READ || result == TW_ERR_DEVICE_NOT_OPEN || result == TW_ERR_RAW_DEVICE_OPEN ||
           result == TW_ERR_NO_CALLBACK;
}

const char* EndLine(qint64 result)
{
    switch (result) {
    case TW_ERR_DISK_READ:
        return "scan lost partition kError_Disk_ReadFile_Failed==============================";
    case TW_ERR_STOPPED:
        return "scan lost partition user stop==============================";
    case 0:
        return "scan lost partition success================================";
    default:
        return "scan lost partition kError_Unknown==============================";
    }
}

}  // namespace

int CSelectLostPartitionView::ProgressPercent(qint64 done, qint64 total)
{
    if (total == 0)
        return -1;
    // The engine counts in unsigned 64-bit; a share at or above the whole is 100.
    const quint64 a = static_cast<quint64>(done);
    const quint64 b = static_cast<quint64>(total);
    if (a >= b)
        return 100;
    // 100·a needs up to 71 bits.
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<int>(static_cast<Wide>(a) * 100 / b);
}

void CSelectLostPartitionView::SlotOverall(QString link)
{
    if (link == QLatin1String("Overall")) {
        m_bQuickListShown = false;
        if (m_bOverallResultKept) {
            m_ui->pushButton_next->setEnabled(!m_listSlowDiskView.isEmpty());
            m_ui->scrollArea_Quick->hide();
            m_ui->scrollArea_Slow->show();
            SetPreviousLink();
        } else {
            ClearGroups(m_listSlowDiskView);
            m_nListedFoundCount = 0;
            m_ui->scrollArea_Quick->hide();
            m_ui->scrollArea_Slow->show();
            m_bScanStatus = true;
            m_bStopFinal = false;
            ++m_nSearchRun;
            m_ui->progressBar->setValue(0);
            m_ui->label_Percentage->setText(QStringLiteral("0%"));
            m_ui->widget_Scanning->show();
            m_ui->widget->hide();
            m_ui->pushButton_next->setEnabled(false);
            ShowNothingNotes();
            if (gController != nullptr)
                gController->LoadLostPartitionDisk(true);
            // No search under way (no disk, or the engine's search thread still busy):
            // nothing will report an end, so end here as a search that could not read.
            if (m_bScanStatus && (gController == nullptr || !gController->IsLostPartitionWorkPending()))
                EndOverallSearch(TW_ERR_DEVICE_NOT_OPEN);
        }
        SetCurrentPartion(m_listSlowDiskView);
    } else if (link == QLatin1String("PreVious")) {
        m_ui->pushButton_next->setEnabled(!m_listQuickDiskView.isEmpty());
        m_bOverallResultKept = true;
        m_bQuickListShown = true;
        m_ui->scrollArea_Quick->show();
        m_ui->scrollArea_Slow->hide();
        SetOverallLink();
        SetCurrentPartion(m_listQuickDiskView);
    }
}

void CSelectLostPartitionView::SlotScanLostDataCallBack(int type, qint64 param1, qint64 param2, void* param3)
{
    Q_UNUSED(param3);
    if (!m_bScanStatus)
        return;
    if (type == NOTIFY_PROGRESS) {
        // Once stopped for good the list and the bar stay as the user last saw them: the
        // search thread still passes on the report it held while the question was open.
        if (m_bStopFinal)
            return;
        LoadSlowData();
        const int percent = ProgressPercent(param1, param2);
        if (percent >= 1 && percent <= 99)
            m_ui->progressBar->setValue(percent);
    } else if (type == NOTIFY_SCAN_END) {
        EndOverallSearch(param1);
    }
}

void CSelectLostPartitionView::EndOverallSearch(qint64 result)
{
    m_bScanStatus = false;
    // What the search reported after its last progress is listed too, unless it was
    // stopped: then the list stays as it was when the user stopped it.
    if (!m_bStopFinal)
        LoadSlowData();
    // A stop question still open has nothing left to stop.
    if (m_pStopTipDlg != nullptr && m_pStopTipDlg->isVisible())
        m_pStopTipDlg->hide();
    m_ui->widget_Scanning->hide();
    m_ui->progressBar->setValue(0);
    m_ui->widget->show();
    m_ui->label_Percentage->setText(QStringLiteral("0%"));
    if (m_bHomeClicked)
        emit SignalBackToHome();
    qCDebug(fennickDebug) << EndLine(result);
    SetPreviousLink();
    SetCurrentPartion(m_listSlowDiskView);
    ShowNothingNotes();
    if (IsSearchFailure(result) && !m_bHomeClicked && !m_bStopFinal) {
        KpMessageBox box(QObject::tr("The overall scan could not be finished because the disk could not be read. "
                                     "Only the partitions found until then are listed."),
                         KpMessageBox::Ok, this);
        box.setIcon(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips_error40"), 0));
        box.exec();
    }
}

void CSelectLostPartitionView::LoadSlowData()
{
    if (gController == nullptr)
        return;
    m_pCurrentDisk = gController->GetDisk();
    const QVector<IPartition*>& found = gController->m_vecFoundPartitions;
    if (found.size() == m_nListedFoundCount)
        return;
    ClearGroups(m_listSlowDiskView);
    m_nListedFoundCount = found.size();
    int lost = 0;
    bool chosen = false;
    for (IPartition* partition : found) {
        IDisk* disk = DiskOfPartition(partition);
        if (disk == nullptr || !Admitted(disk))
            continue;
        const STPartitionInfo* info = partition->GetPartitionInfo();
        CPartitionDetailedInfo* card = MakeCard(partition);
        bool made = false;
        CDiskView* group = GroupFor(m_listSlowDiskView, disk, info->nDiskNumber, &made);
        if (info->bFoundBySearch == 0) {
            group->GetListNormalPartition()->append(card);
            if (!chosen) {
                card->SetChecked(true);
                m_pCurrentPartion = partition;
                chosen = true;
            }
            continue;
        }
        group->GetListLostPartition()->append(card);
        // A partition the search found wins the choice over the disk's own ones.
        if (lost++ == 0) {
            for (CDiskView* other : m_listSlowDiskView)
                for (CPartitionDetailedInfo* normal : *other->GetListNormalPartition())
                    normal->SetChecked(false);
            card->SetChecked(true);
            m_pCurrentPartion = partition;
            chosen = true;
        }
    }
    ShowGroups(m_listSlowDiskView, m_ui->verticalLayout_Slow);
    m_ui->pushButton_next->setEnabled(!m_listSlowDiskView.isEmpty());
}

void CSelectLostPartitionView::SlotStopScanLostPartition()
{
    // A Stop that arrives after the end has nothing to stop, and one after a stop
    // must not turn it back into a pause.
    if (!m_bScanStatus || m_bStopFinal || gController == nullptr)
        return;
    const int run = m_nSearchRun;
    gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, true);
    if (m_pStopTipDlg == nullptr)
        m_pStopTipDlg = new KpMessageBox(QObject::tr("Are you sure you want to stop scanning?"),
                                         KpMessageBox::Yes | KpMessageBox::Cancel, this);
    m_pStopTipDlg->SetTitle(QObject::tr("Are you sure you want to stop scanning?"));
    m_pStopTipDlg->SetBtnText(KpMessageBox::Cancel, QObject::tr("Cancel"));
    m_pStopTipDlg->SetBtnText(KpMessageBox::Yes, QObject::tr("Stop"));
    m_pStopTipDlg->exec();
    // The box was closed from outside (the search ended, or the window stopped it
    // because its disk went away): the code it holds is no answer, and a stop stays.
    if (!m_bScanStatus || run != m_nSearchRun || m_bStopFinal)
        return;
    if (m_pStopTipDlg->GetClickedBtn() == KpMessageBox::Yes) {
        m_bStopFinal = true;
        gController->ScanDataStop(SCAN_DATA_LOST_PARTITION);
    } else {
        gController->ScanDataPause(SCAN_DATA_LOST_PARTITION, false);
    }
}

void CSelectLostPartitionView::HideStopTipDlg()
{
    if (m_bScanStatus)
        m_bStopFinal = true;
    if (m_pStopTipDlg != nullptr)
        m_pStopTipDlg->hide();
}

void CSelectLostPartitionView::SlotLabelPercentageChange(int value)
{
    m_ui->label_Percentage->setText(tr("%1%").arg(value));
}
