// One tile of the thumbnail grid: 120 x 120, a picture area (the folder picture, the
// file's thumbnail, or a background with the file type's icon), a grey strip with the
// name, an orange frame while hovered or chosen, and a check box in the top right
// corner. Tiles are pooled by the grid and bound anew on every filter pass. Everything
// here runs on the GUI thread; the thumbnail arrives as a decoded image.
#ifndef FENNICK_RESULTPANES_IMAGEGRAPHICSITEM_H
#define FENNICK_RESULTPANES_IMAGEGRAPHICSITEM_H

#include "ThumbnailSource.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QGraphicsItem>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QStyleOptionButton>

#include <functional>


class ImageGraphicsItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // Writes a check state into the node's subtree and its ancestors; false when the
    // write is refused (during a scan) or the trees stay busy.
    using CheckWriter = std::function<bool(TREEVIEWTYPE* node, int state)>;

    ImageGraphicsItem();
    ~ImageGraphicsItem() override;

    void ClearData();
    void InitData(int viewType, const ThumbnailEntry& entry);
    void SetItemGroupID(long long group) { m_group = group; }
    long long GroupID() const { return m_group; }
    // The picture decoded for this binding; a null image marks the load as failed, and
    // the tile asks for none until it is bound anew.
    void SetPreviewImage(const QImage& image);
    TREEVIEWTYPE* GetCurrrentItemFileInfo() const { return m_pNode; }
    void ItemSetChose();
    void ItemCancelChose();
    bool IsChosen() const { return m_bChosen; }
    void MateTranslate(QString& text) const;
    void SetCheckWriter(CheckWriter writer) { m_checkWriter = std::move(writer); }
    // The check box whose style sheet draws the indicator (owned by the grid).
    void SetIndicatorWidget(QWidget* box) { m_pIndicator = box; }
    // The check state shown, as the grid last read it from the node.
    void SetShownCheckState(int state);
    int ShownCheckState() const { return m_nCheckState; }
    QString Name() const { return m_strName; }
    bool IsFolder() const { return m_bIsDir; }
    bool HasThumbnail() const { return m_bThumbnailValid; }
    bool LoadFailed() const { return m_bLoadFailed; }
    bool WantsLoad() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalselectionChanged(STFileInfo* node);
    void SignalItemDoubleClicked(QString name);
    void SignalPreviewFile(IFileInfo* file);
    void SignalChooseItem(ImageGraphicsItem* tile);
    void SignalUpdate(qlonglong group);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void WriteCheck(int state);

    bool m_bIsDir = false;
    int m_nViewType = 0;
    QPixmap m_typeIcon;
    QPixmap m_thumbnail;
    bool m_bCheckHover = false;
    int m_nCheckState = 0;
    TREEVIEWTYPE* m_pNode = nullptr;
    IFileInfo* m_pFile = nullptr;
    QString m_strName;
    QString m_strFullName;
    QString m_strSuffix;
    QStyleOptionButton m_checkOption;
    bool m_bChosen = false;
    bool m_bPlaceholder = true;
    bool m_bLoadFinished = false;
    bool m_bThumbnailValid = false;
    bool m_bLoadFailed = false;
    bool m_bPhoto = false;
    int m_nLoadCount = 0;
    long long m_group = -1;
    CheckWriter m_checkWriter;
    QWidget* m_pIndicator = nullptr;
};

#endif
