// The thumbnail grid: the direct children of one folder of a result tree as 120 x 120
// tiles in six columns. It owns a pool of tiles that only grows, the thumbnail threads
// and the chosen tile, and turns the tiles' signals into the pane's.
#ifndef FENNICK_RESULTPANES_IMAGELISTGRAPHICSVIEW_H
#define FENNICK_RESULTPANES_IMAGELISTGRAPHICSVIEW_H

#include "ItermIndexManager.h"
#include "STFilterDate.h"
#include "ThumbnailSource.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QGraphicsView>
#include <QList>

class CController;
class ImageGraphicsItem;
class QCheckBox;

class ImageListGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ImageListGraphicsView(QWidget* parent = nullptr);
    ~ImageListGraphicsView() override;

    // The controller whose trees are shown; the program's one by default.
    void SetController(CController* controller) { m_pController = controller; }
    CController* Controller() const;
    // Ticks are taken only once the scan has finished.
    void SetScanFinished(bool finished) { m_bScanFinished = finished; }
    bool ScanFinished() const { return m_bScanFinished; }

    TREEVIEWTYPE* loadItemNameList(int viewType, QString name, bool refresh);
    bool FindDirSTFileInfo(TREEVIEWTYPE* node, QString name);
    void RefreshItemView(emFilterItemType kind, STFilterDate date, QString keyword);
    bool ShowViewByKeyword(QString keyword);
    bool ShowViewFilterDateAndKeyword(STFilterDate date, QString keyword);
    void AppendItem(int count);
    void InitSceneAndItem(int count);
    void StartThreadDeal();
    qint64 GetCurItemNum() const { return m_nItemCount; }
    QString GetCurDirName() const { return m_strCurDirName; }
    TREEVIEWTYPE* GetCurrentViewFileInfo() const { return m_pCurrentFolder; }
    int ViewType() const { return m_nViewType; }
    void Clean();
    // The result trees were emptied: no tile keeps a node, no folder stays current.
    void ResetTrees();
    void selectAll(Qt::CheckState state);
    void CurChildFileCheckedCount();
    void UpdateCheckboxsCheckState();

    // For tests and the gallery: the pool and the threads.
    const QList<ImageGraphicsItem*>& Tiles() const { return m_listItems; }
    ItermIndexManager* Manager() const { return m_pManager; }

public slots:
    void SlotInitItemAndScene(qlonglong count);
    void SlotVisibleUpdate(qlonglong group);
    void SlotLoadFinish(qlonglong position);
    void ItemSelectionSend(TREEVIEWTYPE* node);
    void ItemChildDirShow(QString name);
    void ItemChose(ImageGraphicsItem* tile);

signals:
    void SignalRightCheckBoxChange(Qt::CheckState state, int viewType, QString name, STFileInfo* node);
    void SignalPreviewFile(IFileInfo* file);
    void SignalExpandItem(int viewType, QString& name);
    void SignalSelectAllChanged(Qt::CheckState state);
    void SignalChooseItem(STFileInfo* node);
    void SignalSetDirViewCurrentFileInfo(STFileInfo* node);
    void SignalNotFindItem(bool nothing);
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SlotFilterResult(quint64 generation);
    void SlotThumbnailReady(quint64 generation, qlonglong position, QImage image);
    void BindSlice();
    void CleanSceneAndItem();
    bool WriteCheck(TREEVIEWTYPE* node, int state);
    void ReadShownCheckStates();

    CController* m_pController = nullptr;
    TREEVIEWTYPE* m_pCurrentFolder = nullptr;
    int m_nViewType = 0;
    QString m_strCurDirName;
    ItermIndexManager* m_pManager;
    QList<ImageGraphicsItem*> m_listItems;
    QList<ImageGraphicsItem*> m_listChosen;
    int m_nX = 20, m_nY = 20;
    qint64 m_nItemCount = 0;
    bool m_bScanFinished = false;
    QCheckBox* m_pIndicator;
    // A filter pass's matches while their tiles are being bound.
    ThumbnailMatches m_bindMatches;
    quint64 m_bindGeneration = 0;
    int m_nBound = 0;
    bool m_bStartAfterBind = false;
};

#endif
