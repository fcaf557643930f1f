// The result screen's panes: the folder pane and date filter on the left, one of list,
// deep-scan list, thumbnails or placeholder on the right; the list/thumbnail switch,
// drill-down, date filter, name search, check synchronisation with the totals of the
// checked files; and the switch to the deep scan, its results and the All-Round rescan.
#include "CScanResultView.h"

#include "CDeepScanTableViewList.h"
#include "CComDialog.h"
#include "CRecoverFiles.h"
#include "CDirTreeView.h"
#include "CGrpaphicViewTile.h"
#include "CLogFennick.h"
#include "CMacPreviewObj.h"
#include "CNotFoundOrNoItemView.h"
#include "CResourceMgr.h"
#include "CSelectFileDate.h"
#include "CTableDataLoadThread.h"
#include "CTableViewList.h"
#include "FennickDebug.h"
#include "MainWindowGlobals.h"
#include "TableTreeLock.h"

#include <QDebug>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>
#include <vector>

namespace {

QString Pic(const QString& name) { return CResourceMgr::GetPicResource(name, 0); }

// Compared untranslated with folder paths and node names below, so it must stay exactly the text
// that the tree itself uses.
const QString kLostLocation = QStringLiteral("Lost Location");

// From this many found files on, the totals walk runs on a worker thread.
std::atomic<int> gLargeTree{100000};

// Result of one walk. A failed lock (read false) and an empty tree (read true, count 0) are
// different answers: the first leaves the old totals standing, the second replaces them with zero.
// The list holds node pointers, not copies, so it is good only as long as the tree's nodes live.
struct CheckedTotals {
    bool read = false;   // false: the tree lock was not had in time, nothing was read
    qint64 count = 0;
    quint64 size = 0;
    QList<TREEVIEWTYPE*> files;
};

// Every checked file node below the root of the view type, in tree order: folders are
// entered whatever their own state, partly checked files do not count. Iterative, so
// that deep trees do not exhaust the stack; the size saturates.
CheckedTotals WalkChecked(CController* controller, int viewType)
{
    CheckedTotals totals;
    TREEVIEWTYPE* root = controller ? controller->GetRoot(viewType) : nullptr;
    // No controller or no tree counts as read, with nothing checked, so the caller still applies
    // zero totals instead of keeping the previous ones.
    if (!root) {
        totals.read = true;
        return totals;
    }
    // Held until the function returns, so the whole walk sees one state of the tree.
    TableTreeLock lock(controller, TableTreeLock::Read);
    if (!lock.Held())
        return totals;
    totals.read = true;
    std::vector<TREEVIEWTYPE*> stack{root};
    while (!stack.empty()) {
        TREEVIEWTYPE* node = stack.back();
        stack.pop_back();
        const int children = node->listChild.size();
        // Folders are visited after the files of this node, in their order.
        std::vector<TREEVIEWTYPE*> folders;
        for (int i = 0; i < children; ++i) {
            TREEVIEWTYPE* child = node->listChild.value(i);
            if (!child) {
                g_FennickLog.LogExt(QStringLiteral("childFileInfo == nullptr 3812"));
                continue;
            }
            // A node that is not a directory takes this branch even when it is unchecked or has no
            // pFileInfo. It is then neither counted nor entered.
            if (child->IsFileNode() || !child->bIsDir) {
                if (child->nCheckState == Qt::Checked && child->pFileInfo) {
                    totals.files.append(child);
                    const quint64 size = child->pFileInfo->GetSize();
                    // The room left is compared before adding, because an unsigned sum would wrap
                    // round to a small value. With 10 bytes left below the maximum, a file of 11
                    // bytes sets the total to the maximum, while one of 10 is added normally.
                    totals.size = size > std::numeric_limits<quint64>::max() - totals.size
                                      ? std::numeric_limits<quint64>::max()
                                      : totals.size + size;
                }
            } else {
                folders.push_back(child);
            }
        }
        // Pushed in reverse because the stack hands out the last entry first. For folders A and B
        // the order pushed is B, A, so A and everything below it is finished before B is taken,
        // which gives the tree order promised above.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            stack.push_back(*it);
    }
    totals.count = totals.files.size();
    return totals;
}

// The slash is part of the prefix so that a sibling with a longer name does not match: "Lost
// Location/a" is below it, "Lost Location 2" is not. The match is made at the start of the path,
// so a folder of this name deeper down does not count either.
bool AtOrBelowLostLocation(const QString& folder)
{
    return folder == kLostLocation || folder.startsWith(kLostLocation + QLatin1Char('/'));
}

}  // namespace

// The threshold is shared by all instances of the view. With 0, a walk goes to the worker even for
// an empty result.
void CScanResultView::SetLargeTreeForTests(int files) { gLargeTree = files; }

// --- Child views ---

void CScanResultView::LoadChildWidget()
{
    m_pSelectFileDate = new CSelectFileDate(this, ui.widget_date);
    connect(m_pSelectFileDate, &CSelectFileDate::SignalFilterDate, this, &CScanResultView::SlotFilterDate);
    connect(m_pSelectFileDate, &CSelectFileDate::SignalGroupHide, this, &CScanResultView::SlotDateGroupSize);
    m_pSelectFileDate->resize(ui.widget_date->size());
    // The fixed size overrides the resize before it and equals the open, non-custom height set by
    // SlotDateGroupSize.
    m_pSelectFileDate->setFixedSize(260, 150);
    ui.gridLayout_date->addWidget(m_pSelectFileDate);
    m_pSelectFileDate->show();

    m_pDirTreeView = new CDirTreeView(ui.widget_dirTree);
    m_pDirTreeView->setMouseTracking(true);
    connect(m_pDirTreeView, &CDirTreeView::SignalLoadCurrentDirData, this, &CScanResultView::SlotChooseTypeShow);
    connect(m_pDirTreeView, &CDirTreeView::SignalLeftCheckBoxChange, this, &CScanResultView::SlotLeftCheckBoxChange);
    m_pDirTreeView->resize(ui.widget_dirTree->size());
    ui.gridLayout_dirTree->addWidget(m_pDirTreeView);
    m_pDirTreeView->show();

    m_pTableViewList = new CTableViewList(ui.widget_show, false);
    connect(m_pTableViewList, &CTableViewList::SignalRightCheckBoxChange, this, &CScanResultView::SlotRightCheckBoxChange);
    connect(m_pTableViewList, &CTableViewList::SignalPreviewButtonStatus, this, &CScanResultView::SlotPreviewButtonStatus);
    connect(m_pTableViewList, &CTableViewList::SignalExpandItem, this, &CScanResultView::SlotExpandItem);
    connect(m_pTableViewList, &CTableViewList::SignalPreviewFile, this, &CScanResultView::SlotPreviewFileMac);
    connect(m_pTableViewList, &CTableViewList::SignalSetDirViewCurrentFileInfo, this,
            &CScanResultView::SlotSetDirViewCurrentFileInfo);
    connect(m_pTableViewList, &CTableViewList::SignalScanResultLoadFinish, this,
            &CScanResultView::SlotScanResultLoadFinish);
    connect(m_pTableViewList, &CTableViewList::SignalFilterDateFinish, this, &CScanResultView::SlotFilterDateFinish);
    m_pTableViewList->resize(ui.widget_show->size());
    ui.gridLayout_widgetShow->setContentsMargins(0, 0, 0, 0);
    ui.gridLayout_widgetShow->addWidget(m_pTableViewList, 0, 0);
    m_pTableViewList->SlotSetSelectedRow();
    m_pTableViewList->show();

    m_pDeepScanTableViewList = new CDeepScanTableViewList(ui.widget_show);
    connect(m_pDeepScanTableViewList, &CDeepScanTableViewList::SignalRightCheckBoxChange, this,
            &CScanResultView::SlotRightCheckBoxChange);
    connect(m_pDeepScanTableViewList, &CDeepScanTableViewList::SignalPreviewButtonStatus, this,
            &CScanResultView::SlotPreviewButtonStatus);
    connect(m_pDeepScanTableViewList, &CDeepScanTableViewList::SignalExpandItem, this, &CScanResultView::SlotExpandItem);
    connect(m_pDeepScanTableViewList, &CDeepScanTableViewList::SignalPreviewFile, this,
            &CScanResultView::SlotPreviewFileMac);
    m_pDeepScanTableViewList->resize(ui.widget_show->size());
    ui.gridLayout_widgetShow->addWidget(m_pDeepScanTableViewList, 0, 0);
    m_pDeepScanTableViewList->SlotReSetRow();
    m_pDeepScanTableViewList->show();

    SlotTileShow();   // makes the thumbnail pane; loads nothing yet

    m_pNotFoundView = new CNotFoundOrNoItemView(ui.widget_show);
    m_pNotFoundView->hide();

    m_pGraphicViewTile->hide();
    m_pDeepScanTableViewList->hide();
    // In m_nShowType, 0 stands for the list and 2 for the thumbnails. The scan mode then decides
    // which of the two lists is meant.
    m_nShowType = 0;
    m_pTableViewList->show();
}

// Empties the pane as well as hiding it, for the switches between result sets. A plain change from
// thumbnails to list only hides it, so that SlotTileShow can reuse the loaded folder.
void CScanResultView::HideTiles()
{
    m_pGraphicViewTile->hide();
    m_pGraphicViewTile->CleanTileView();
}

void CScanResultView::ClearGraphicViewTitle() { HideTiles(); }

// The button of the active view gets the pressed picture as its normal one, so it looks held down
// while the mouse is elsewhere. SetTileModeImages is the mirror image, and the two must be kept in
// step.
void CScanResultView::SetListModeImages()
{
    ui.pushButton_tile->setImages(Pic(QStringLiteral("/button/tiling_normal")), Pic(QStringLiteral("/button/tiling_hover")),
                                  Pic(QStringLiteral("/button/tiling_pressing")),
                                  Pic(QStringLiteral("/button/tiling_disable")));
    ui.pushButton_list->setImages(Pic(QStringLiteral("/button/list_pressing")), Pic(QStringLiteral("/button/list_hover")),
                                  Pic(QStringLiteral("/button/list_pressing")), Pic(QStringLiteral("/button/list_disable")));
    ui.pushButton_tile->update();
    ui.pushButton_list->update();
}

void CScanResultView::SetTileModeImages()
{
    ui.pushButton_tile->setImages(Pic(QStringLiteral("/button/tiling_pressing")),
                                  Pic(QStringLiteral("/button/tiling_hover")),
                                  Pic(QStringLiteral("/button/tiling_pressing")),
                                  Pic(QStringLiteral("/button/tiling_disable")));
    ui.pushButton_list->setImages(Pic(QStringLiteral("/button/list_normal")), Pic(QStringLiteral("/button/list_hover")),
                                  Pic(QStringLiteral("/button/list_pressing")), Pic(QStringLiteral("/button/list_disable")));
    ui.pushButton_tile->update();
    ui.pushButton_list->update();
}

// With notFound false the placeholder keeps whatever look it was last given. It is raised because
// it lies over the panes in the same parent.
void CScanResultView::ShowPlaceholder(bool notFound)
{
    m_pTableViewList->hide();
    m_pDeepScanTableViewList->hide();
    m_pGraphicViewTile->hide();
    m_pNotFoundView->resize(ui.widget_show->size());
    if (notFound)
        m_pNotFoundView->SetNotFoundView();
    m_pNotFoundView->show();
    m_pNotFoundView->raise();
}

// --- Folder chosen, list and thumbnails ---

void CScanResultView::SlotChooseTypeShow(int viewType, QString folder)
{
    m_nCurrentType = viewType;
    m_strCurrentDir = folder;
    // The newly shown folder has no chosen file yet. While a scan is running the button is left
    // alone, the same condition that SlotPreviewButtonStatus applies.
    if (m_bScanFinish || m_bPauseScan)
        ui.pushButton_preview->setEnabled(false);
    if (m_nShowType == 2)
        SlotTileShow();
    else if (m_nShowType == 0)
        SlotListShow(viewType, folder);
    ui.lineEdit->clear();
}

// The two lists finish differently. The normal list reports through SignalScanResultLoadFinish,
// and SlotScanResultLoadFinish then updates the totals and decides on the placeholder. The
// deep-scan list has no such signal connected, so its totals and filtering are done here, directly
// after loading.
void CScanResultView::SlotListShow(int viewType, QString folder)
{
    SetListModeImages();
    m_nCurrentType = viewType;
    m_strCurrentDir = folder;
    // Drilling down through SlotExpandItem moves only m_strCurrentDir; this one keeps the folder
    // that the listing was opened with.
    m_strTopDirName = folder;
    m_nShowType = 0;
    m_pTableViewList->hide();
    m_pGraphicViewTile->hide();
    m_pDeepScanTableViewList->hide();
    m_pNotFoundView->resize(ui.widget_show->size());
    // Prepared while hidden, because SlotScanResultLoadFinish shows the placeholder without
    // setting its look.
    m_pNotFoundView->SetNotFoundView();
    m_pNotFoundView->hide();
    if (m_eScanMode != SCAN_MODE_DEEP) {
        m_pTableViewList->SlotReSetRow();
        m_pTableViewList->show();
        // Load type and date range have to be set before LoadListData starts. The finish slot
        // tells a folder load from a click on the list button by this kind.
        m_pTableViewList->SetLoadType(LOAD_DIR_SHOW);
        m_pTableViewList->SetDateFilter(m_stFilterDate);
        m_pTableViewList->LoadListData(viewType, folder, m_bScanFinish);
        return;
    }
    m_pDeepScanTableViewList->SlotReSetRow();
    m_pDeepScanTableViewList->show();
    m_pDeepScanTableViewList->LoadListData(viewType, folder, m_bScanFinish);
    m_pDeepScanTableViewList->ShowFilterFile();
    SlotTopDirGetSelectedFiles(viewType);
    SetFindFileSizeAndCount();
    SlotFilterDate(m_stFilterDate, m_bCustomDate);
}

// The first call creates the pane, and unless thumbnails are already the chosen view it stops
// there. Later calls switch to thumbnails or refresh them.
void CScanResultView::SlotTileShow()
{
    ui.pushButton_preview->setEnabled(false);
    if (!m_pGraphicViewTile) {
        m_pGraphicViewTile = new CGrpaphicViewTile(ui.widget_show);
        m_pGraphicViewTile->resize(ui.widget_show->size());
        connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalRightCheckBoxChange, this,
                &CScanResultView::SlotRightCheckBoxChange);
        connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalPreviewFile, this, &CScanResultView::SlotPreviewFileMac);
        connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalPreviewButtonStatus, this,
                &CScanResultView::SlotPreviewButtonStatus);
        connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalExpandItem, this, &CScanResultView::SlotExpandItem);
        connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalNotFindItem, this, &CScanResultView::SlotFilterDateFinish);
        if (m_nShowType != 2)
            return;
    }
    SetTileModeImages();
    m_nShowType = 2;
    // The folder is loaded again only if it or the scan mode has changed; coming back from the
    // list to the same folder just filters again. The mode is compared too, since an equal folder
    // name does not mean the same result set.
    if (m_eTileScanMode != m_eScanMode || m_pGraphicViewTile->GetCurDirName() != m_strCurrentDir)
        m_pGraphicViewTile->CurrentDirShow(m_nCurrentType, m_strCurrentDir, false);
    m_eTileScanMode = m_eScanMode;
    // Neither this method nor SlotFilterDate shows the pane. That happens in SlotFilterDateFinish,
    // when the pane emits SignalNotFindItem with false.
    SlotFilterDate(m_stFilterDate, m_bCustomDate);
}

void CScanResultView::SlotOnListButtonClicked()
{
    SetListModeImages();
    m_nShowType = 0;
    // If the list that belongs to the scan mode is already visible, there is nothing to load and
    // the selection is kept.
    if (m_pTableViewList->isVisible() && m_eScanMode != SCAN_MODE_DEEP)
        return;
    if (m_eScanMode == SCAN_MODE_DEEP && m_pDeepScanTableViewList->isVisible())
        return;
    if (m_pGraphicViewTile->isVisible())
        ui.pushButton_preview->setEnabled(false);
    // Carries the folder reached in the thumbnails over to the list. An empty name leaves the
    // previous folder in force.
    const QString tileFolder = m_pGraphicViewTile->GetCurDirName();
    if (!tileFolder.isEmpty())
        m_strCurrentDir = tileFolder;
    m_pGraphicViewTile->hide();
    if (m_eScanMode == SCAN_MODE_DEEP) {
        m_pDeepScanTableViewList->LoadListData(m_nCurrentType, m_strCurrentDir, m_bScanFinish);
        m_pDeepScanTableViewList->show();
        m_pTableViewList->hide();
        m_pNotFoundView->hide();
        SlotFilterDate(m_stFilterDate, m_bCustomDate);
        return;
    }
    // The list is made visible by SlotScanResultLoadFinish for this kind. That path computes no
    // totals, because changing the view changes no check state.
    m_pTableViewList->SetLoadType(LOAD_LIST_BUTTON);
    m_pTableViewList->LoadListData(m_nCurrentType, m_strCurrentDir, m_bScanFinish);
}

// A load for the list button only swaps the panes, a folder load also renews the totals and clears
// the search, and any other kind is ignored. Both of the first two end with the placeholder if the
// normal list has no rows.
void CScanResultView::SlotScanResultLoadFinish(int kind)
{
    if (kind == LOAD_LIST_BUTTON) {
        m_pTableViewList->show();
        m_pDeepScanTableViewList->hide();
    } else if (kind == LOAD_DIR_SHOW) {
        SlotTopDirGetSelectedFiles(m_nCurrentType);
        SetFindFileSizeAndCount();
        ui.lineEdit->clear();
    } else {
        return;
    }
    if (m_pTableViewList->GetCurrentTableRowCount() == 0) {
        m_pTableViewList->hide();
        m_pNotFoundView->resize(ui.widget_show->size());
        m_pNotFoundView->show();
        m_pNotFoundView->raise();
    } else {
        m_pNotFoundView->hide();
    }
}

// --- Date filter ---

void CScanResultView::SlotFilterDate(STFilterDate range, bool custom)
{
    m_bCustomDate = custom;
    SlotDateGroupSize(m_bDateGroupHide, custom);
    m_stFilterDate = range;
    if (m_nShowType == 2) {
        if (m_eScanMode == SCAN_MODE_DEEP)
            m_pGraphicViewTile->ShowViewByKeyword(ui.lineEdit->text());
        else
            m_pGraphicViewTile->ShowViewFilterDateAndKeyword(range, ui.lineEdit->text());
        // The hidden list gets the range as well, because SlotOnListButtonClicked loads it without
        // setting one. Without this line the list would come up with an older date filter.
        m_pTableViewList->SetDateFilter(range);
        return;
    }
    if (m_nShowType != 0)
        return;
    if (m_eScanMode != SCAN_MODE_DEEP) {
        m_pDeepScanTableViewList->hide();
        m_pTableViewList->ShowDateFilterFile(range);
        return;
    }
    m_pTableViewList->hide();
    m_pDeepScanTableViewList->ShowFilterFile();
    // True means that no row matched the text, so the placeholder takes the list's place.
    // ShowFilterFile has to run first, as the text is applied to the rows it shows.
    if (m_pDeepScanTableViewList->StrKeyFilter(ui.lineEdit->text())) {
        ShowPlaceholder(true);
        return;
    }
    m_pDeepScanTableViewList->SlotSetSelectedRow();
    m_pDeepScanTableViewList->show();
    m_pNotFoundView->hide();
}

// Common end of date filtering in the normal list and of filtering in the thumbnails. The argument
// is true when nothing is left to show.
void CScanResultView::SlotFilterDateFinish(bool nothingLeft)
{
    if (nothingLeft) {
        ShowPlaceholder(true);
        return;
    }
    if (m_nShowType == 2) {
        m_pTableViewList->hide();
        m_pDeepScanTableViewList->hide();
        m_pGraphicViewTile->resize(ui.widget_show->size());
        m_pGraphicViewTile->show();
        m_pGraphicViewTile->raise();
        m_pGraphicViewTile->ShowViewSceneAndItem();
        // Called directly for its totals and for clearing the search. It also checks the row count
        // of the normal list, which is hidden here, and may bring up the placeholder over the
        // thumbnails. That is why the placeholder is hidden after this call and not before.
        SlotScanResultLoadFinish(LOAD_DIR_SHOW);
        m_pNotFoundView->hide();
        return;
    }
    if (m_nShowType == 0) {
        if (m_eScanMode != SCAN_MODE_DEEP) {
            m_pDeepScanTableViewList->hide();
            m_pTableViewList->SlotSetSelectedRow();
            m_pTableViewList->show();
        } else {
            m_pTableViewList->hide();
            m_pDeepScanTableViewList->SlotSetSelectedRow();
            m_pDeepScanTableViewList->show();
        }
        m_pNotFoundView->hide();
    }
}

// Collapsed wins over custom: a collapsed group is 31 high even with a custom range chosen, and
// opening it again gives 180 with the custom fields or 150 without.
void CScanResultView::SlotDateGroupSize(bool collapsed, bool custom)
{
    m_bDateGroupHide = collapsed;
    if (collapsed)
        m_pSelectFileDate->setFixedSize(260, 31);
    else if (custom)
        m_pSelectFileDate->setFixedSize(260, 180);
    else
        m_pSelectFileDate->setFixedSize(260, 150);
}

// --- Drill-down and search ---

void CScanResultView::SlotExpandItem(int viewType, QString& folder)
{
    m_strCurrentDir = folder;
    SlotFilterDate(m_stFilterDate, m_bCustomDate);
    m_pDirTreeView->SynchronizeExpandItem(viewType, folder);
}

void CScanResultView::SlotSetDirViewCurrentFileInfo(STFileInfo* node)
{
    m_pDirTreeView->SetCurrentFileInfo(node);
    ui.lineEdit->clear();
}

// The text is copied before the field is cleared, so receivers of the signal get the full search
// term. An empty field sends nothing.
void CScanResultView::SlotSearchFilter()
{
    const QString text = ui.lineEdit->text();
    if (text.isEmpty())
        return;
    emit SignalSearchFilter(text, m_bScanFinish);
    ui.lineEdit->clear();
}

// --- Check synchronisation and totals ---

void CScanResultView::SlotLeftCheckBoxChange(Qt::CheckState state, int viewType, QString folder)
{
    if (m_pTableViewList->isVisible())
        m_pTableViewList->SynchronizeLeftCheckBox(state, viewType, folder);
    else if (m_pDeepScanTableViewList->isVisible())
        m_pDeepScanTableViewList->SynchronizeLeftCheckBox(state, viewType, folder);
    else if (m_pGraphicViewTile->isVisible())
        SlotTileShow();
    else if (m_pNotFoundView->isVisible() && m_nShowType == 2)
        SlotTileShow();
    update();
    SlotTopDirGetSelectedFiles(viewType);
    SetFindFileSizeAndCount();
}

// The opposite direction: the folder pane is brought into line first, then the totals are walked
// for the same view type.
void CScanResultView::SlotRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* node)
{
    m_pDirTreeView->SynchronizeRightCheckboxState(viewType, state, name, node);
    SlotTopDirGetSelectedFiles(viewType);
    SetFindFileSizeAndCount();
}

// Renews the list, count and size of the checked files. Below the threshold this is finished on
// return; from it on (99999 found files against 100000, by default) the members still hold the old
// totals on return, and ApplyTotals updates the display later.
void CScanResultView::SlotTopDirGetSelectedFiles(int viewType)
{
    // Taken for every request, small trees included, so a small walk also makes the result of an
    // earlier large one stale.
    const quint64 generation = ++m_nTotalsGeneration;
    CController* controller = gController;
    const qint64 found = controller ? controller->GetScanFileCount(viewType == VIEW_DEEP_SCAN ? 1 : 0) : 0;
    if (found < gLargeTree.load()) {
        const CheckedTotals totals = WalkChecked(controller, viewType);
        // If the tree lock was not had, the previous totals stay instead of being replaced by a
        // false zero.
        if (totals.read)
            ApplyTotals(generation, totals.count, totals.size, totals.files);
        return;
    }
    // A large tree is walked on a worker; the totals follow when it is done, unless a
    // newer walk was asked for meanwhile. The destructor waits for the walk.
    if (m_totalsWalk.isRunning())
        m_totalsWalk.waitForFinished();
    // Only one walk exists at a time, since the previous one has been waited for. Waiting on this
    // single future is therefore enough to know that no worker is still reading the tree.
    m_totalsWalk = QtConcurrent::run([this, controller, viewType, generation] {
        const CheckedTotals totals = WalkChecked(controller, viewType);
        if (!totals.read)
            return;
        // The worker must not touch widgets or members, so the result is queued to the thread of
        // this object. Qt drops the queued call if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, generation, totals] { ApplyTotals(generation, totals.count, totals.size, totals.files); },
            Qt::QueuedConnection);
    });
}

void CScanResultView::ApplyTotals(quint64 generation, qint64 count, quint64 size, const QList<TREEVIEWTYPE*>& files)
{
    // Example: walk 7 finishes, but a check made meanwhile has raised the counter to 8. Its result
    // is dropped here even if it was already queued. ForgetSelectedFiles relies on the same test
    // to keep node pointers of a discarded tree out of m_listSelectedFile.
    if (generation != m_nTotalsGeneration)
        return;
    m_listSelectedFile = files;
    m_nSelectedCount = count;
    m_nSelectedSize = size;
    SetFindFileSizeAndCount();
    // Sent after all three members are set, so a receiver can read them at once.
    emit SignalSelectedTotalsChanged();
}

// Must leave no pane and no stored selection referring to nodes of that branch. Each pane is
// tested separately, since list and thumbnails may show different folders.
void CScanResultView::DropLostLocationFromPanes()
{
    // The list's folder, by the name the screen gave it or by its node's place.
    bool listBelow = m_nCurrentType == VIEW_PATH && AtOrBelowLostLocation(m_strCurrentDir);
    if (TREEVIEWTYPE* listed = m_pTableViewList->GetListedFolder(); listed && !listBelow) {
        TableTreeLock lock(gController, TableTreeLock::Read);
        // Without the lock in time the list is cleared all the same: better empty than
        // pointing at freed nodes.
        listBelow = !lock.Held();
        TREEVIEWTYPE* pathRoot = gController ? gController->GetRoot(VIEW_PATH) : nullptr;
        // Climbs from the listed folder towards the root. The name counts only on a child or
        // grandchild of the path root, so a user's folder of the same name further down is not
        // mistaken for it. For root/Lost Location/a the first step fails on "a", and the second
        // matches its parent.
        for (TREEVIEWTYPE* node = listed; lock.Held() && node && !listBelow; node = node->pParent)
            listBelow = node->strName == kLostLocation && (node->pParent == pathRoot ||
                                                           (node->pParent && node->pParent->pParent == pathRoot));
    }
    if (listBelow) {
        m_pTableViewList->ClearModelData();
        // With another view type the list is emptied too, but the folder name belongs to that
        // type's tree and is kept.
        if (m_nCurrentType == VIEW_PATH)
            m_strCurrentDir.clear();
    }
    if (AtOrBelowLostLocation(m_strTopDirName))
        m_strTopDirName.clear();
    if (m_pGraphicViewTile && AtOrBelowLostLocation(m_pGraphicViewTile->GetCurDirName()))
        m_pGraphicViewTile->CleanTileView();
    // The checked files found by the last walk may lie below it as well.
    ForgetSelectedFiles();
}

// Brings background work that uses the tree, the files or the partition to an end. The order
// matters: results are invalidated first, then the workers are waited for, and the pointers kept
// by the preview are cleared last.
void CScanResultView::StopPaneWorkers()
{
    // Before the wait, because a walk that is just finishing may already have queued its result.
    // With the counter raised, ApplyTotals discards it.
    ForgetSelectedFiles();
    m_totalsWalk.waitForFinished();
    m_pTableViewList->StopWorkers();
    m_pDeepScanTableViewList->StopWorkers();
    m_pGraphicViewTile->ResetTrees();
    // The copies stop after the chunk they are reading: the preview's copy and the copy
    // of a large file that a Recover click in the preview started.
    EndPreviewCopy(false);
    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    preview->StopLargeFileSave();
    // A Recover click that the preview sends later finds no file to read.
    preview->ReleaseTempData();
    // The preview object is obtained from getInstance and not owned by this view, so it can
    // outlast the scan data. Its file and partition pointers are therefore replaced with null.
    preview->SetBaseFileInfo(nullptr);
    preview->SetOriginFilePath(QString());
    preview->SetRecoverSencesAndSourcePartition(m_eRecoverySences, nullptr);
}

// Count and size are left as they are; a caller that starts a new scan sets them to zero itself.
void CScanResultView::ForgetSelectedFiles()
{
    // A walk still under way delivers nothing either.
    ++m_nTotalsGeneration;
    m_listSelectedFile.clear();
}

// --- Preview button ---

void CScanResultView::SlotPreviewButtonStatus(bool enable)
{
    if (m_bScanFinish || m_bPauseScan)
        ui.pushButton_preview->setEnabled(enable);
}

// Takes the chosen file from the visible pane. With nothing chosen a null pointer is passed on to
// SlotPreviewFileMac; with only the placeholder visible nothing happens.
void CScanResultView::SlotOneClickedChooseFileInfo()
{
    IFileInfo* file = nullptr;
    if (m_pTableViewList->isVisible()) {
        file = m_pTableViewList->GetCurrentSelectFileInfo();
    } else if (m_pGraphicViewTile->isVisible()) {
        TREEVIEWTYPE* chosen = m_pGraphicViewTile->GetCurChooseItemFileInfo();
        file = chosen ? chosen->pFileInfo : nullptr;
    } else if (m_pDeepScanTableViewList->isVisible()) {
        file = m_pDeepScanTableViewList->GetCurrentSelectFileInfo();
    } else {
        return;
    }
    SlotPreviewFileMac(file);
}

// --- Deep scan, back to the normal results, All-Round rescan ---

void CScanResultView::SlotDeepScan(QString)
{
    // A disk image without partition is scanned through the controller's current disk;
    // without one there is nothing to scan: say so and go back.
    const bool wholeImage = !m_strImgPath.isEmpty() && m_pPartition == nullptr;
    if (!m_bDeepScanStarted && wholeImage && (!gController || !gController->GetDisk())) {
        ScanNotStarted(QObject::tr("The disk image could not be opened, so it cannot be scanned."));
        m_bHomeClicked = true;
        // Deferred to the event loop, so that this slot has returned before the receivers leave
        // the screen. With this as context the call is cancelled if the view is gone by then.
        QTimer::singleShot(0, this, [this] { emit SignalToHome(); });
        return;
    }
    HidePreviewWindow();
    HideTiles();
    ui.widget_show->setEnabled(true);
    m_pTableViewList->SetHeaderEnabled(false);
    m_pTableViewList->hide();
    m_pNotFoundView->hide();
    m_pDirTreeView->InitRawView();
    m_pDirTreeView->show();
    ui.widget_date->hide();
    m_pSelectFileDate->InitData();
    // The deep-scan results have no date filter, so the range is reset along with the hidden date
    // pane.
    m_stFilterDate = STFilterDate();
    // Set before any view is loaded or filtered, since SlotTileShow and SlotFilterDate choose
    // their branch by it.
    m_eScanMode = SCAN_MODE_DEEP;
    m_pDeepScanTableViewList->show();
    ui.lineEdit->setPlaceholderText(tr("Enter File Name"));
    ui.widget_search->hide();
    ui.lineEdit->clear();
    // View, folder and type of the normal results are put aside before the deep-scan ones take
    // their place. SlotPreviousScanResult does the exchange the other way round, so a new member
    // of this state needs a line in both.
    m_nNormalShowType = m_nShowType;
    m_strNormalDir = m_strCurrentDir;
    m_nNormalType = m_nCurrentType;
    m_strCurrentDir = m_strDeepDir;
    m_nCurrentType = m_nDeepType;
    m_nShowType = m_nDeepShowType;

    if (m_bDeepScanStarted) {
        ui.pushButton_previousScanResult->show();
        ui.label_deepScan->hide();
        ui.label_allRoundScan->hide();
        SlotTopDirGetSelectedFiles(VIEW_DEEP_SCAN);
        // SlotPreviousScanResult saves the type reported by the folder pane as m_nDeepType, so the
        // restored value is not relied on and the type is set outright.
        m_nCurrentType = VIEW_DEEP_SCAN;
        if (m_nShowType == 2) {
            SlotTileShow();
        } else {
            SetListModeImages();
            m_pDeepScanTableViewList->ShowFilterFile();
            m_pDeepScanTableViewList->StrKeyFilter(ui.lineEdit->text());
        }
        SetFindFileSizeAndCount();
        SetScanFinishSwitchText(SCAN_MODE_DEEP);
        return;
    }

    // First start only: the model is created, and the flags and counters are reset before
    // ScanDataThread is given them.
    m_pDeepScanTableViewList->InitModel();
    m_nShowType = 0;
    SetListModeImages();
    m_pDeepScanTableViewList->SlotReSetRow();
    InitScanView();
    repaint();
    m_bStopScan = false;
    m_bPauseScan = false;
    m_bDeepScanStarted = true;
    m_nLastFileCount = 0;
    m_bScanFinish = false;
    // A whole image has no partition to supply scan parameters, so they come from the disk. The
    // check at the top has already made sure that the controller and its disk exist in this case.
    if (wholeImage)
        gController->GetDisk()->GetScanParam(&m_pScanParam);
    if (m_pScanParam)
        m_pScanParam->SetScanType(64);
    m_nSelectedCount = 0;
    m_nSelectedSize = 0;
    if (gController)
        gController->ScanDataThread(m_eRecoverySences, m_pPartition, m_bStopScan, m_bPauseScan, m_bDeepScanStarted,
                                    SCAN_MODE_DEEP);
}

// Counterpart of SlotDeepScan: puts the deep-scan view aside and restores the normal one. No scan
// is started and no scan data is dropped, so the user can go back and forth.
void CScanResultView::SlotPreviousScanResult()
{
    HidePreviewWindow();
    HideTiles();
    m_pDirTreeView->ShowTreeView();
    m_bDateGroupHide = false;
    m_bCustomDate = false;
    m_pSelectFileDate->setFixedSize(260, 150);
    ui.lineEdit->setPlaceholderText(tr("Enter File Name or Path here"));
    ui.widget_search->show();
    ui.label_deepScan->setText(
        tr("<p>%1 <a href = \"DeepScan\"><span style=\" underline; color : #0070c9;\"> %2</span></a>.</p>")
            .arg(tr("Cannot find lost files? Go back to"), tr("Deep Scan Result")));
    m_LabelTranslate.InSertMapIdAndVar(static_cast<emLabelVarID>(0), 2);
    ui.label_deepScan->show();
    ui.label_allRoundScan->hide();
    ui.lineEdit->clear();
    m_nCurrentType = m_pDirTreeView->GetCurrentViewType();
    m_pDeepScanTableViewList->hide();
    m_pGraphicViewTile->hide();
    m_pNotFoundView->hide();
    ui.pushButton_previousScanResult->hide();
    ui.widget_date->show();
    // The deep-scan state must be saved before the next three lines overwrite the same members.
    m_nDeepShowType = m_nShowType;
    m_strDeepDir = m_strCurrentDir;
    m_nDeepType = m_nCurrentType;
    m_strCurrentDir = m_strNormalDir;
    m_nCurrentType = m_nNormalType;
    m_nShowType = m_nNormalShowType;
    // Has to precede SlotTileShow, which loads the folder again when the thumbnails were last
    // filled in the other mode.
    m_eScanMode = SCAN_MODE_NORMAL;
    if (m_nShowType == 2) {
        SlotTileShow();
    } else if (m_nShowType == 0) {
        SetListModeImages();
        ui.lineEdit->clear();
        m_pTableViewList->SetLoadType(LOAD_DIR_SHOW);
        // SlotDeepScan has reset the range, so the normal list comes back without the date filter
        // it had before.
        m_pTableViewList->SetDateFilter(m_stFilterDate);
        m_pTableViewList->LoadListData(m_nCurrentType, m_strCurrentDir, m_bScanFinish);
        m_pTableViewList->SlotReSetRow();
        m_pTableViewList->show();
    }
    SlotTopDirGetSelectedFiles(m_nCurrentType);
    SetFindFileSizeAndCount();
    SetScanFinishSwitchText(SCAN_MODE_NORMAL);
}

// Starts the scan again from nothing, for the trash or for a partition. Once a deep scan has been
// started it only changes the screen and returns before any result is discarded.
void CScanResultView::SlotAllRoundScan(QString)
{
    const bool trash = m_eRecoverySences == RECOVERY_SCENE_TRASH;
    // Without the partition's record nothing can be scanned: say so before anything of
    // the results shown is dropped.
    if (!m_bDeepScanStarted && !trash && (!m_pPartition || !m_pPartition->GetPartitionInfo())) {
        ScanNotStarted(QObject::tr("The partition could not be read, so it cannot be scanned again."));
        return;
    }
    HidePreviewWindow();
    HideTiles();
    m_pSelectFileDate->InitData();
    m_stFilterDate = STFilterDate();
    m_bCustomDate = false;
    m_bDateGroupHide = false;
    m_pSelectFileDate->setFixedSize(260, 150);
    ui.widget_date->setEnabled(false);
    ui.widget_show->setEnabled(true);
    m_pTableViewList->SetHeaderEnabled(false);
    m_pTableViewList->show();
    m_pDeepScanTableViewList->hide();
    m_pNotFoundView->hide();
    ui.lineEdit->clear();
    m_nShowType = 0;
    ui.lineEdit->setPlaceholderText(tr("Enter File Name or Path here"));
    ui.widget_search->show();
    if (m_bDeepScanStarted) {
        ui.label_deepScan->hide();
        ui.label_allRoundScan->hide();
        m_pDirTreeView->ShowTreeView();
        ui.pushButton_previousScanResult->show();
        return;
    }
    m_pDirTreeView->InitCurrentFileInfo();
    m_pTableViewList->SlotReSetRow();
    m_eScanMode = SCAN_MODE_NORMAL;
    // The stored selection points into the tree, so it is dropped, and a running walk made stale,
    // before the controller cleans its data.
    ForgetSelectedFiles();
    if (gController)
        gController->CleanScanData();
    m_pDirTreeView->InitTreeView();
    InitScanView();
    m_pTableViewList->InitModel();
    m_bStopScan = false;
    m_bPauseScan = false;
    m_bDeepScanStarted = false;
    m_bAllRoundScanStarted = true;
    m_bScanFinish = false;
    m_nLastFileCount = 0;
    if (!gController)
        return;
    if (trash) {
        IDiskManager* manager = gController->GetDiskManager();
        IScanParam* trashParam = nullptr;
        if (manager)
            manager->GetPCScanParam(&trashParam);
        // The trash has its own parameters, held by the disk manager and not by a partition. If
        // they are not available the scan is still started, just without the settings made here.
        if (trashParam) {
            trashParam->SetScanType(40);
            trashParam->SetFileType(SetFileType().toLatin1().constData());
        }
        m_nSelectedCount = 0;
        m_nSelectedSize = 0;
        gController->ScanTrashDataThread(m_eRecoverySences, true, false, false, true, SCAN_MODE_NORMAL);
        return;
    }
    const STPartitionInfo* info = m_pPartition->GetPartitionInfo();
    // Set for an image-backed partition only; for others the parameter keeps the value it had.
    if (info && info->bImageBacked && m_pScanParam) {
        m_pScanParam->SetScanExistFile(true);
        qCDebug(fennickDebug) << "CScanResultView::SlotAllRoundScan ==sDiskImagePartition===" << "true";
    }
    if (m_pScanParam) {
        m_pScanParam->SetScanType(8);
        m_pScanParam->SetFileValidity(2);
    }
    m_nSelectedCount = 0;
    m_nSelectedSize = 0;
    gController->ScanDataThread(m_eRecoverySences, m_pPartition, false, false, false, SCAN_MODE_NORMAL);
}
