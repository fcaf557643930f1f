/*
 * Joins the Select All bar and the thumbnail grid and passes traffic between the grid and the
 * pane's owner. Commands such as clearing, filtering or changing folder go straight down to the
 * grid; its signals come back up, some re-emitted as they are, others handled here first. Ticks
 * run in a loop: a click on the box reaches the grid's selectAll, and the state the grid reports
 * through SignalSelectAllChanged is written to the box.
 */
#include "CGrpaphicViewTile.h"

#include "ImageListGraphicsView.h"
#include "KpStyleSkin.h"
#include "ListCheckBoxStyle.h"
#include "ui_CGrpaphicViewTile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

CGrpaphicViewTile::CGrpaphicViewTile(QWidget* parent) : QWidget(parent), m_ui(new Ui::CGrpaphicViewTile)
{
    m_ui->setupUi(this);
    // Without a skin object the label keeps the font given by the form.
    if (gSkin)
        m_ui->GraphicSelectAllLabel->setFont(gSkin->GetFontStyle(15));
    m_ui->GraphicSelectAllLabel->setText(QCoreApplication::translate("QObject", "Select All"));
    // The box draws the same indicators as the tiles.
    m_ui->GraphicAllCheckBox->setStyleSheet(ListCheckBoxStyleSheet(CheckBoxImageSet::Row, 6));

    ImageListGraphicsView* grid = m_ui->graphicsView;
    connect(grid, &ImageListGraphicsView::SignalRightCheckBoxChange, this, &CGrpaphicViewTile::SignalRightCheckBoxChange);
    connect(grid, &ImageListGraphicsView::SignalPreviewFile, this, &CGrpaphicViewTile::SignalPreviewFile);
    connect(grid, &ImageListGraphicsView::SignalExpandItem, this, &CGrpaphicViewTile::SignalExpandItem);
    connect(grid, &ImageListGraphicsView::SignalSelectAllChanged, this, &CGrpaphicViewTile::ChangeAllCheckedBox);
    connect(grid, &ImageListGraphicsView::SignalChooseItem, this, &CGrpaphicViewTile::SetCurChooseItemFileInfo);
    // clicked fires for the user's clicks but not for setCheckState, so a state written by
    // ChangeAllCheckedBox does not come back here as a new selectAll request.
    connect(m_ui->GraphicAllCheckBox, &QCheckBox::clicked, this, &CGrpaphicViewTile::OnCheckboxCLick);
    connect(this, &CGrpaphicViewTile::SignalChangeViewChildFileState, grid, &ImageListGraphicsView::selectAll);
    connect(grid, &ImageListGraphicsView::SignalSetDirViewCurrentFileInfo, this,
            &CGrpaphicViewTile::SlotSetCurrentDirFileInfo);
    connect(grid, &ImageListGraphicsView::SignalNotFindItem, this, &CGrpaphicViewTile::SignalNotFindItem);
}

CGrpaphicViewTile::~CGrpaphicViewTile()
{
    // Frees only the struct of pointers; the widgets are children of this pane and go with it.
    delete m_ui;
}

ImageListGraphicsView* CGrpaphicViewTile::Grid() const
{
    return m_ui->graphicsView;
}

QCheckBox* CGrpaphicViewTile::SelectAllBox() const
{
    return m_ui->GraphicAllCheckBox;
}

void CGrpaphicViewTile::SetController(CController* controller)
{
    m_ui->graphicsView->SetController(controller);
}

void CGrpaphicViewTile::SetScanFinishedStatus(bool finished)
{
    m_ui->graphicsView->SetScanFinished(finished);
}

void CGrpaphicViewTile::CleanTileView()
{
    m_ui->graphicsView->Clean();
    // Cleared after the grid's own call, so a choice signalled while the grid empties cannot leave
    // a node behind.
    m_pChosen = nullptr;
}

void CGrpaphicViewTile::ResetTrees()
{
    m_ui->graphicsView->ResetTrees();
    m_pChosen = nullptr;
}

void CGrpaphicViewTile::CurrentDirShow(int viewType, QString name, bool refresh)
{
    m_ui->graphicsView->loadItemNameList(viewType, name, refresh);
}

QString CGrpaphicViewTile::GetCurDirName()
{
    // The grid holds the current name; the member is just a copy, refreshed on each call.
    m_strCurDirName = m_ui->graphicsView->GetCurDirName();
    return m_strCurDirName;
}

bool CGrpaphicViewTile::ShowViewByKeyword(QString keyword)
{
    return m_ui->graphicsView->ShowViewByKeyword(keyword);
}

bool CGrpaphicViewTile::ShowViewFilterDateAndKeyword(STFilterDate date, QString keyword)
{
    return m_ui->graphicsView->ShowViewFilterDateAndKeyword(date, keyword);
}

void CGrpaphicViewTile::ShowViewSceneAndItem()
{
    ImageListGraphicsView* grid = m_ui->graphicsView;
    // The view goes back to the top, the scene is set up for the current item count, and
    // StartThreadDeal comes last.
    grid->verticalScrollBar()->setValue(0);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->InitSceneAndItem(static_cast<int>(grid->GetCurItemNum()));
    grid->StartThreadDeal();
}

void CGrpaphicViewTile::ChangeAllCheckedBox(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        m_ui->GraphicAllCheckBox->setTristate(true);
    m_ui->GraphicAllCheckBox->setCheckState(state);
}

void CGrpaphicViewTile::OnCheckboxCLick()
{
    QCheckBox* box = m_ui->GraphicAllCheckBox;
    if (!m_ui->graphicsView->ScanFinished()) {
        // Refused during a scan: the box goes back to what the folder's children say.
        box->setCheckState(Qt::Unchecked);
        m_ui->graphicsView->CurChildFileCheckedCount();
        return;
    }
    // Once the box is tristate, Qt steps it from unchecked to partial to checked. A click on an
    // unticked box then lands on partial, which is raised to checked here, so the grid is asked
    // for all or nothing.
    if (box->checkState() == Qt::PartiallyChecked)
        box->setCheckState(Qt::Checked);
    emit SignalChangeViewChildFileState(box->checkState());
}

void CGrpaphicViewTile::SetCurChooseItemFileInfo(TREEVIEWTYPE* node)
{
    m_pChosen = node;
    // A null node or a folder sends false; only a file node sends true.
    emit SignalPreviewButtonStatus(node && node->IsFileNode());
}

void CGrpaphicViewTile::SlotSetCurrentDirFileInfo(STFileInfo* node)
{
    emit SignalSetDirViewCurrentFileInfo(node);
}

void CGrpaphicViewTile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The label's text was set in code, so it has to be fetched again when the translator changes.
    if (event->type() == QEvent::LanguageChange)
        m_ui->GraphicSelectAllLabel->setText(QCoreApplication::translate("QObject", "Select All"));
}
