// Saving from the result screen and the search screen: the target folder is chosen and
// checked, a dated output folder is named inside it, the save dialog runs while one
// writer thread saves the ticked files, and at the end the folder opens and a box tells
// what was saved. The writer makes the folder and everything in it with the login user's
// rights, owner-only, relative to the folder the check kept open; a new folder the user
// named in the folder dialog is only made then, on the way to the dated folder.
#include "CScanResultView.h"

#include "CComDialog.h"
#include "CDirTreeView.h"
#include "CLogFennick.h"
#include "CRecoverFileThread.h"
#include "CRecoverFiles.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "MainWindowGlobals.h"
#include "OpenForLoginUser.h"
#include "SaveFolderCheck.h"
#include "TreeReadWriteLock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace {

std::function<QDateTime()>& RecoverClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime Now() { return RecoverClock() ? RecoverClock()() : QDateTime::currentDateTime(); }

// The files below `node` that the save would write whose bytes their file system has given
// up (SaveFolderCheck::GivenUp), into `out`: with `marks`, every file below it (a ticked
// row of the list or search view saves all it holds); otherwise the files the tree's
// ticks reach.
void GivenUpBelow(const TREEVIEWTYPE* node, bool marks, std::vector<IFileInfo*>* out)
{
    QList<const TREEVIEWTYPE*> stack{node};
    while (!stack.isEmpty()) {
        const TREEVIEWTYPE* current = stack.takeLast();
        if (!current->bIsDir) {
            if (SaveFolderCheck::GivenUp(current->pFileInfo))
                out->push_back(current->pFileInfo);
            continue;
        }
        for (const TREEVIEWTYPE& child : current->listChild)
            if (marks || child.nCheckState != Qt::Unchecked)
                stack.append(&child);
    }
}

std::vector<IFileInfo*> GivenUpAmongTicked(const TREEVIEWTYPE* root)
{
    std::vector<IFileInfo*> files;
    if (root == nullptr || gController == nullptr || root->nCheckState == Qt::Unchecked)
        return files;
    TreeReadWriteLock::ReadLocker lock(gController->TreeLock());
    GivenUpBelow(root, false, &files);
    return files;
}

std::vector<IFileInfo*> GivenUpAmongMarked(const QList<TREEVIEWTYPE*>* entries)
{
    std::vector<IFileInfo*> files;
    if (entries == nullptr || gController == nullptr)
        return files;
    TreeReadWriteLock::ReadLocker lock(gController->TreeLock());
    for (const TREEVIEWTYPE* entry : *entries)
        if (entry != nullptr && entry->bListMark)
            GivenUpBelow(entry, true, &files);
    return files;
}

}  // namespace

CRecoverFiles* CScanResultView::RecoverDialog() const { return m_pRecoverFiles.data(); }

CComDialog* CScanResultView::RecoverFinishDialog() const { return m_pRecoverFinishDialog.data(); }

void CScanResultView::SetRecoverClockForTests(std::function<QDateTime()> clock) { RecoverClock() = std::move(clock); }

QString CScanResultView::OutputFolderName(const QString& chosen, const QDateTime& when, QList<QVariant>* parts)
{
    // Date and time come from one reading of the clock, so they never straddle midnight.
    const QString date = when.toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = when.toString(QStringLiteral("hh.mm.ss"));
    QString folder = chosen + QLatin1Char('/');
    folder.replace(QLatin1String("//"), QLatin1String("/"));
    if (parts != nullptr)
        *parts = {folder, date, time};
    QString name = chosen + QLatin1Char('/') + tr("Fennick ") + date + tr(" at ") + time;
    name.replace(QLatin1String("//"), QLatin1String("/"));
    return name;
}

void CScanResultView::SelectSaveDir(quint64 needed, std::vector<IFileInfo*> givenUp)
{
    // The check lives as long as this screen; its caption is worded whenever the dialog
    // opens, in the language of that moment.
    if (!m_pSaveFolderCheck)
        m_pSaveFolderCheck = std::make_unique<SaveFolderCheck>(this, SaveFolderCheck::Caption([this] {
            return tr("Select a partition to save the recovered files. An external device is recommended.");
        }));
    m_pSaveFolderCheck->SetNeeded(needed);
    m_pSaveFolderCheck->SetSource(m_pPartition, m_eRecoverySences);
    m_pSaveFolderCheck->SetGivenUpAmongSaved(std::move(givenUp));
    m_listRecoverDirVar.clear();
    m_strRecoverDir = m_pSaveFolderCheck->Choose();
    m_strRecoverDevId = m_pSaveFolderCheck->DeviceId();
    if (m_strRecoverDir.isEmpty())
        m_listRecoverDirVar.clear();
}

void CScanResultView::SlotRecover()
{
    g_FennickLog.LogExt(QStringLiteral("CScanResultView::SlotRecover"));
    if (m_pRecoverFileThread != nullptr)
        return;  // one save at a time
    m_strRecoverDir.clear();
    const int viewType = m_pDirTreeView->GetCurrentViewType();
    TREEVIEWTYPE* root = gController != nullptr ? gController->GetRoot(viewType) : nullptr;
    SelectSaveDir(m_nSelectedSize, m_eRecoverySences == RECOVERY_SCENE_TRASH ? GivenUpAmongTicked(root)
                                                                              : std::vector<IFileInfo*>());
    const QDateTime when = Now();
    if (root == nullptr || m_strRecoverDir.isEmpty()) {
        if (m_pSaveFolderCheck)
            m_pSaveFolderCheck->LetGo();
        return;
    }
    m_strRecoverDir = OutputFolderName(m_strRecoverDir, when, &m_listRecoverDirVar);
    ShowRecoverDialog(root, m_strRecoverDir);
}

void CScanResultView::SlotSearchViewRecover(quint64 total, QList<STFileInfo*>* files)
{
    g_FennickLog.LogExt(QStringLiteral("CScanResultView::SlotSearchViewRecover"));
    if (m_pRecoverFileThread != nullptr)
        return;
    // The search screen's own total is what this save needs room for.
    m_strRecoverDir.clear();
    SelectSaveDir(total, m_eRecoverySences == RECOVERY_SCENE_TRASH ? GivenUpAmongMarked(files)
                                                                   : std::vector<IFileInfo*>());
    const QDateTime when = Now();
    if (files == nullptr || m_strRecoverDir.isEmpty()) {
        if (m_pSaveFolderCheck)
            m_pSaveFolderCheck->LetGo();
        return;
    }
    m_strRecoverDir = OutputFolderName(m_strRecoverDir, when, &m_listRecoverDirVar);
    ShowSearchCheckedFileRecoverDialog(files, m_strRecoverDir, total);
}

void CScanResultView::ShowRecoverDialog(TREEVIEWTYPE* root, QString folder)
{
    if (root == nullptr || folder.isEmpty())
        return;
    auto* writer = new CRecoverFileThread(static_cast<long long>(m_nSelectedSize), root, folder,
                                          static_cast<ENRecoverStatus>(m_eRecoverStatus), nullptr);
    HandOverPlace(writer);
    StartWriter(writer);
}

void CScanResultView::ShowSearchCheckedFileRecoverDialog(QList<TREEVIEWTYPE*>* list, QString folder, quint64& total)
{
    if (list == nullptr || folder.isEmpty() || total == 0)
        return;
    // The writer walks a list of its own: the search screen may clear or release its
    // list (going home after a disk removal) while a stopped writer still runs.
    auto* own = new QList<TREEVIEWTYPE*>(*list);
    auto* writer = new CRecoverFileThread(static_cast<long long>(total), own, folder,
                                          static_cast<ENRecoverStatus>(m_eRecoverStatus), nullptr);
    connect(writer, &QObject::destroyed, [own] { delete own; });
    writer->SetSelectedFiletotalSize(total);
    HandOverPlace(writer);
    StartWriter(writer);
}

void CScanResultView::HandOverPlace(CRecoverFileThread* writer)
{
    // The writer keeps the folder open for as long as it runs; the check lets go of it.
    if (!m_pSaveFolderCheck)
        return;
    writer->SetOutputPlace(m_pSaveFolderCheck->Place());
    m_pSaveFolderCheck->LetGo();
}

void CScanResultView::StartWriter(CRecoverFileThread* writer)
{
    if (m_pRecoverFiles) {
        m_pRecoverFiles->InitImage();
    } else {
        m_pRecoverFiles = new CRecoverFiles(this);
        CRecoverFiles* dialog = m_pRecoverFiles;
        connect(dialog, &CRecoverFiles::SignalRecoverPause, dialog, [this] {
            m_eRecoverStatus = RECOVER_STATUS_PAUSE;
            if (m_pRecoverFileThread != nullptr)
                m_pRecoverFileThread->SetRecoverStatus(RECOVER_STATUS_PAUSE);
        }, Qt::DirectConnection);
        connect(dialog, &CRecoverFiles::SignalPauseCancel, dialog, [this] {
            m_eRecoverStatus = RECOVER_STATUS_RUN;
            if (m_pRecoverFileThread != nullptr)
                m_pRecoverFileThread->SetRecoverStatus(RECOVER_STATUS_RUN);
        }, Qt::DirectConnection);
        connect(dialog, &CRecoverFiles::SignalRecoverStop, this, &CScanResultView::SlotRecvoerStop);
    }
    m_pRecoverFileThread = writer;
    connect(writer, &CRecoverFileThread::SignalRecoverFinish, this, &CScanResultView::SlotFileRecoverThreadEnd,
            Qt::QueuedConnection);
    connect(writer, &CRecoverFileThread::SignalRecoverInfo, m_pRecoverFiles.data(), &CRecoverFiles::SlotRecoverInfo);
    // Both screens' saves are marked, so that the main window notices a removed target.
    m_bRecovering = true;
    m_bAllWindowHidden = false;
    writer->SetRecoverStatus(static_cast<ENRecoverStatus>(m_eRecoverStatus));
    writer->SetViewType(m_pDirTreeView->GetCurrentViewType());
    writer->start(QThread::InheritPriority);
    m_pRecoverFiles->exec();
}

void CScanResultView::SlotRecvoerStop()
{
    if (m_pRecoverFileThread != nullptr)
        m_pRecoverFileThread->SetRecoverStatus(RECOVER_STATUS_STOP);
    else
        m_bRecovering = false;  // nothing runs that could end it later
    m_eRecoverStatus = RECOVER_STATUS_RUN;
}

void CScanResultView::SlotFileRecoverThreadEnd()
{
    if (m_pRecoverFiles) {
        m_pRecoverFiles->SetQueryDlgHide();
        m_pRecoverFiles->SetCancelDlgHide();
        m_pRecoverFiles->hide();
    }
    QTimer::singleShot(1000, this, &CScanResultView::SlotRecoverFinished);
}

bool CScanResultView::WaitForRecoverEnd(int limitMs)
{
    CRecoverFileThread* writer = m_pRecoverFileThread;
    if (writer == nullptr || writer->isFinished() || !writer->isRunning())
        return true;
    if (!m_pRecoverWaitView) {
        m_pRecoverWaitView = new CSearchWaitView(this);
        m_pRecoverWaitView->SetText(tr("Stopping the recovery, please wait..."), QString());
    }
    m_pRecoverWaitView->show();
    m_pRecoverWaitView->ChangeGifStatus(true);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(writer, &QThread::finished, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    if (writer->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_pRecoverWaitView) {
        m_pRecoverWaitView->ChangeGifStatus(false);
        m_pRecoverWaitView->hide();
    }
    return !writer->isRunning();
}

void CScanResultView::SlotRecoverFinished()
{
    CRecoverFileThread* writer = m_pRecoverFileThread;
    if (writer == nullptr) {
        m_bRecovering = false;
        return;
    }
    const bool silent = m_bAllWindowHidden;
    m_bAllWindowHidden = false;
    // The finish signal is the writer's last act; a writer that has not left its run
    // yet is released when it has.
    WaitForRecoverEnd();
    m_pRecoverFileThread = nullptr;
    if (writer->isRunning())
        connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    else
        writer->deleteLater();
    m_bRecovering = false;
    if (silent) {
        emit SignalRecoverEnded();
        return;
    }
    // Only a folder the writer made is linked and opened: a save that stopped before its
    // first file made none, and a folder of that name may be someone else's.
    const QString folder = writer->MadeOutputFolder() ? writer->GetOutputFolder() : QString();
    m_strLastRecoverFolder = folder;
    const bool allSaved = writer->GetOutcome() == RECOVER_OUTCOME_COMPLETE && writer->GetFailedCount() == 0 &&
                          writer->GetDamagedCount() == 0 &&
                          writer->GetHandOverResult() != SafeOutput::HandOverFailed;
    ShowRecoverFinish(folder, allSaved, writer->GetResultMessage(true));
    emit SignalRecoverEnded();
}

void CScanResultView::ShowRecoverFinish(const QString& folder, bool allSaved, const QString& report)
{
    if (!folder.isEmpty() && !platform::app::OpenForLoginUser(QUrl::fromLocalFile(folder)))
        g_FennickLog.LogExt(QStringLiteral("Recover: the saved folder could not be opened"));
    if (!allSaved) {
        // What was saved and what was not is always told, opened folder or not, in a box
        // of its own with the tip icon rather than the completed one.
        QPointer<CComDialog> box = new CComDialog(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips"), 0),
                                                  tr("Files recovery ended."), QString(), true, this);
        box->SetLinkLead(report);
        if (folder.isEmpty())
            box->SetBodyMarkup(report);
        else
            box->SetLinkText(folder);
        box->exec();
        if (box)
            box->deleteLater();
    } else {
        const QString title = tr("Congratulations! Files recovery completed!");
        if (!m_pRecoverFinishDialog)
            m_pRecoverFinishDialog = new CComDialog(
                CResourceMgr::GetPicResource(QStringLiteral("/Application/tips_completed"), 0), title, folder, true, this);
        else
            m_pRecoverFinishDialog->SetTitleAndText(title, QString());
        // The parts rebuild the folder's name after a language change, when the folder
        // has the asked name (not a numbered one).
        m_pRecoverFinishDialog->GetTransLabel()->InSertMapIdAndVarList(
            static_cast<emLabelVarListID>(CComDialog::SavedList1),
            folder == m_strRecoverDir ? m_listRecoverDirVar : QList<QVariant>());
        // Told also when no file manager could be opened (none installed, no desktop):
        // the box names the folder, and its link tries the opener again.
        m_pRecoverFinishDialog->SetLinkText(folder);
        m_pRecoverFinishDialog->exec();
    }
    m_strRecoverDir.clear();
    m_listRecoverDirVar.clear();
}
