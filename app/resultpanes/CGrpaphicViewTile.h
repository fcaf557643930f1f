// The thumbnail pane of the result screen: a "Select All" bar over the thumbnail grid.
// It forwards the grid's signals, keeps the tile chosen last (the file the Preview
// button opens) and drives the Select All box from the grid's check counts.
#ifndef FENNICK_RESULTPANES_CGRPAPHICVIEWTILE_H
#define FENNICK_RESULTPANES_CGRPAPHICVIEWTILE_H

#include "STFilterDate.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QString>
#include <QWidget>

class CController;
class ImageListGraphicsView;
class QCheckBox;
namespace Ui {
class CGrpaphicViewTile;
}

class CGrpaphicViewTile : public QWidget {
    Q_OBJECT
public:
    explicit CGrpaphicViewTile(QWidget* parent = nullptr);
    ~CGrpaphicViewTile() override;

    void SetController(CController* controller);
    // Ticks (tiles, Select All, Ctrl+A) are taken only once the scan has finished.
    void SetScanFinishedStatus(bool finished);

    void CleanTileView();
    // The result trees were emptied: nothing chosen stays.
    void ResetTrees();
    void CurrentDirShow(int viewType, QString name, bool refresh);
    QString GetCurDirName();
    TREEVIEWTYPE* GetCurChooseItemFileInfo() const { return m_pChosen; }
    bool ShowViewByKeyword(QString keyword);
    bool ShowViewFilterDateAndKeyword(STFilterDate date, QString keyword);
    void ShowViewSceneAndItem();

    ImageListGraphicsView* Grid() const;
    QCheckBox* SelectAllBox() const;

public slots:
    void ChangeAllCheckedBox(Qt::CheckState state);
    void OnCheckboxCLick();
    void SetCurChooseItemFileInfo(TREEVIEWTYPE* node);
    void SlotSetCurrentDirFileInfo(STFileInfo* node);

signals:
    void SignalRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* node);
    void SignalPreviewFile(IFileInfo* file);
    void SignalPreviewButtonStatus(bool file);
    void SignalExpandItem(int viewType, QString& name);
    void SignalNotFindItem(bool nothing);
    void SignalSetDirViewCurrentFileInfo(STFileInfo* node);
    void SignalChangeViewChildFileState(Qt::CheckState state);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::CGrpaphicViewTile* m_ui;
    QString m_strCurDirName;
    TREEVIEWTYPE* m_pChosen = nullptr;
};

#endif
