/*
 * Paints one tile and turns mouse input on it into signals and check writes. InitData binds it to
 * an entry and SetItemGroupID has to follow; paint then asks for the picture through SignalUpdate
 * while WantsLoad holds, until SetPreviewImage stores a pixmap or a failure. Ticks go through
 * WriteCheck, where the callback changes the tree before the tile shows the new state. Double
 * clicks leave as signals to open a folder or file.
 */
#include "ImageGraphicsItem.h"

#include "CResourceMgr.h"
#include "CSystemFileInforMgr.h"
#include "CategoryNames.h"
#include "KpStyleSkin.h"
#include "ListToolTip.h"
#include "OwnImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QRect kPictureArea(0, 0, kThumbnailWidth, kThumbnailHeight);
const QRect kNameStrip(0, 94, 120, 26);
// Centred in the part above the name strip: (120 - 48) / 2 = 36 across and (94 - 48) / 2 = 23
// down.
const QRect kTypeIcon(36, 23, 48, 48);

// The check box's press zone and its (slightly different) hover zone, inclusive.
bool InPressZone(const QPointF& p) { return p.x() >= 97 && p.x() <= 113 && p.y() >= 5 && p.y() <= 21; }
bool InHoverZone(const QPointF& p) { return p.x() >= 99 && p.x() <= 115 && p.y() >= 5 && p.y() <= 20; }

// Any name but "folder" gives the background. The pixmaps are local statics because a QPixmap
// cannot be made before the application object exists.
const QPixmap& Picture(const char* name)
{
    // Loaded on first use on the GUI thread and kept for the process.
    static const QPixmap folder = OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/files_view/default_folder_tiling"), 0));
    static const QPixmap background = OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/files_view/photo_bg"), 0));
    return qstrcmp(name, "folder") == 0 ? folder : background;
}

} // namespace

ImageGraphicsItem::ImageGraphicsItem() : QObject(nullptr), QGraphicsItem(nullptr)
{
    setZValue(0);
    setFlags(ItemIsSelectable | ItemIsFocusable);
    setAcceptHoverEvents(true);
    m_checkOption.state = QStyle::State_Enabled;
    m_checkOption.rect = QRect(98, 6, 14, 14);
    ClearData();
}

ImageGraphicsItem::~ImageGraphicsItem() = default;

// Unbinds the tile. The old m_thumbnail stays in memory but is not drawn while m_bThumbnailValid
// is false; the check writer and indicator also survive, as AppendItem sets them once per tile.
void ImageGraphicsItem::ClearData()
{
    m_bIsDir = false;
    m_bCheckHover = false;
    m_pNode = nullptr;
    m_pFile = nullptr;
    m_strName.clear();
    m_strFullName.clear();
    m_strSuffix.clear();
    m_bChosen = false;
    m_bLoadFinished = false;
    m_bThumbnailValid = false;
    m_bLoadFailed = false;
    m_bPhoto = false;
    m_nLoadCount = 0;
    m_nCheckState = 0;
    // A negative group keeps paint from asking for a picture until SetItemGroupID gives a real
    // one.
    m_group = -1;
}

void ImageGraphicsItem::InitData(int viewType, const ThumbnailEntry& entry)
{
    ClearData();
    m_nViewType = viewType;
    m_pNode = entry.node;
    m_pFile = entry.file;
    m_bIsDir = entry.folder;
    m_strName = entry.name;
    m_strFullName = entry.fullName;
    m_strSuffix = entry.suffix;
    m_bPhoto = entry.photo;
    m_nCheckState = entry.checkState;
    // A picture that failed in this folder is not read again.
    m_bLoadFailed = entry.failedBefore;
    setToolTip(ListToolTipText(m_strName));
    m_typeIcon = CSystemFileInforMgr::GetInstance()->GetFilePixmapBySuffixName(false, m_strSuffix);
    m_bPlaceholder = true;
    m_checkOption.state = QStyle::State_Enabled;
    m_checkOption.rect = QRect(98, 6, 14, 14);
    update();
}

// Holds for a bound photo file without a result. Failure turns it false just as success does, so
// paint stops asking either way.
bool ImageGraphicsItem::WantsLoad() const
{
    return m_pNode && !m_bIsDir && m_bPhoto && !m_bLoadFinished && !m_bLoadFailed && m_nLoadCount == 0;
}

void ImageGraphicsItem::SetPreviewImage(const QImage& image)
{
    if (!WantsLoad())
        return;
    if (image.isNull()) {
        m_bThumbnailValid = false;
        m_bPlaceholder = true;
        m_bLoadFailed = true;
    } else {
        // A picture too large in either direction is squeezed to exactly the thumbnail size, so
        // the pixmap kept is small; a smaller one is stretched by drawPixmap.
        QImage shown = image;
        if (shown.width() > kThumbnailWidth || shown.height() > kThumbnailHeight)
            shown = shown.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_thumbnail = QPixmap::fromImage(shown);
        m_bPlaceholder = false;
        m_bLoadFinished = true;
        m_bThumbnailValid = true;
        m_nLoadCount = 1;
    }
    update();
}

void ImageGraphicsItem::ItemSetChose()
{
    m_bChosen = true;
    update();
}

void ImageGraphicsItem::ItemCancelChose()
{
    if (!m_bChosen)
        return;
    m_bChosen = false;
    update();
}

void ImageGraphicsItem::MateTranslate(QString& text) const
{
    TranslateCategoryName(text);
}

void ImageGraphicsItem::SetShownCheckState(int state)
{
    if (state == m_nCheckState)
        return;
    m_nCheckState = state;
    update();
}

QRectF ImageGraphicsItem::boundingRect() const
{
    return QRectF(0, 0, 120, 120);
}

QPainterPath ImageGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRect(2, 2, 120, 120);
    return path;
}

void ImageGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(widget);
    painter->save();
    if (m_bIsDir) {
        painter->drawPixmap(kPictureArea, Picture("folder"));
    } else {
        // Painting is what asks for a picture, so a tile that is never painted never asks.
        if (WantsLoad() && isVisible() && m_group >= 0)
            emit SignalUpdate(m_group);
        if (m_bThumbnailValid)
            painter->drawPixmap(kPictureArea, m_thumbnail);
        if (m_bPlaceholder) {
            painter->drawPixmap(kPictureArea, Picture("background"));
            if (!m_typeIcon.isNull())
                painter->drawPixmap(kTypeIcon, m_typeIcon);
        }
    }

    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#999999")));
    painter->drawRect(kNameStrip);

    const QFont font = gSkin ? gSkin->GetFontStyle(11) : QFont();
    painter->setFont(font);
    QString name = m_strName;
    // Only the type tree's category folders carry fixed English names; a file is shown
    // as its disk names it.
    if (m_bIsDir && m_nViewType != 1)
        MateTranslate(name);
    // 104 leaves 8 pixels free at either end of the 120 wide strip.
    name = QFontMetrics(font).elidedText(name, Qt::ElideRight, 104);
    painter->setPen(Qt::white);
    painter->drawText(kNameStrip, Qt::AlignCenter, name);

    if (m_pNode) {
        // A copy, because the state bits are ORed in: on the member, On, Off and NoChange would
        // pile up from one paint to the next.
        QStyleOptionButton box = m_checkOption;
        switch (m_nCheckState) {
        case 1: box.state |= QStyle::State_NoChange; break;
        case 2: box.state |= QStyle::State_On; break;
        default: box.state |= QStyle::State_Off; break;
        }
        const bool hovered = option && (option->state & QStyle::State_MouseOver);
        if (hovered || m_bChosen) {
            painter->setPen(QColor(QStringLiteral("#ff7e17")));
            painter->setBrush(Qt::NoBrush);
            // With a one pixel pen this covers pixels 0 to 119 and stays inside boundingRect.
            painter->drawRect(QRect(0, 0, 119, 119));
            if (m_bCheckHover)
                box.state |= QStyle::State_MouseOver;
            else
                m_bCheckHover = true;
        }
        // The widget is passed along with its style because style sheet rules are looked up
        // through the widget.
        QStyle* style = m_pIndicator ? m_pIndicator->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_pIndicator);
    }
    painter->restore();
}

void ImageGraphicsItem::WriteCheck(int state)
{
    if (!m_pNode || !m_checkWriter)
        return;
    // The tree is written first. On a refusal the tile keeps its old state and no signal goes out,
    // so it never shows a tick the tree did not take.
    if (!m_checkWriter(m_pNode, state))
        return;
    m_nCheckState = state;
    update();
    emit SignalselectionChanged(m_pNode);
}

void ImageGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    const bool inBox = InPressZone(event->pos());
    if (inBox) {
        // A partly ticked box counts as not ticked: 0 and 1 go to 2, and 2 goes to 0.
        if (event->button() == Qt::LeftButton)
            WriteCheck(m_nCheckState == 2 ? 0 : 2);
    } else {
        emit SignalChooseItem(this);
    }
    // A right press writes 2 wherever it lands, so it ticks a tile but never unticks it.
    if (event->button() == Qt::RightButton)
        WriteCheck(2);
}

void ImageGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void ImageGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void ImageGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
}

void ImageGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_bCheckHover = false;
    QGraphicsItem::hoverLeaveEvent(event);
}

void ImageGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
    if (!InHoverZone(event->pos()))
        m_bCheckHover = false;
    update();
}

void ImageGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // The base handler calls mousePressEvent, so the second press chooses the tile or flips its
    // box before the folder or file opens. Two quick clicks on an empty box give 0, 2, 0.
    QGraphicsItem::mouseDoubleClickEvent(event);
    if (!m_pNode)
        return;
    if (m_bIsDir)
        emit SignalItemDoubleClicked(m_strFullName);
    else if (m_pFile)
        emit SignalPreviewFile(m_pFile);
}
