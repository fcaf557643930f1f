/*
 * Lists the controller's partitions as cards and keeps one selection that the main window reads
 * through the getters. LoadData rebuilds the cards and selects the first, a click on a card goes
 * through ChooseCard, and Start only emits SignalNext, so the receiver has to fetch the selection
 * itself. SetSelection writes the same fields directly, which lets a test report a selection that
 * no card stands for. Calls from the window are also logged through the base class.
 */
#include "CLocationPageStandIn.h"

#include "CSelectionCards.h"
#include "KpStyleControls.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
QString SceneText(ENRecoverySences scene) { return QString::number(static_cast<int>(scene)); }
}

CLocationPageStandIn::CLocationPageStandIn(QWidget* parent)
    : CPageStandIn(QStringLiteral("locationPage"), QObject::tr("Select a location to start recovering"), parent)
{
    // The cast relies on the base constructor having installed a QVBoxLayout with the heading at
    // index 0, the detail text at 1 and a stretch last.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setContentsMargins(50, 40, 50, 30);
    m_heading->setAlignment(Qt::AlignLeft);
    m_detail->setAlignment(Qt::AlignLeft);
    m_detail->setText(QObject::tr("Choose a partition, then press Start to search it for lost files."));

    // Machines with many volumes scroll the cards; the Start button stays in view.
    auto* scroll = new KpStyleScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea_cards"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #widget_cards { background: transparent; }"));
    auto* cards = new QWidget(scroll);
    cards->setObjectName(QStringLiteral("widget_cards"));
    m_cardGrid = new QGridLayout(cards);
    m_cardGrid->setContentsMargins(0, 10, 0, 0);
    m_cardGrid->setHorizontalSpacing(30);
    m_cardGrid->setVerticalSpacing(16);
    m_cardGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(cards);
    LL::SetVerticalScrollbar(scroll->verticalScrollBar());
    // Index 2 puts the cards below the two labels and above the stretch, which thereby stays the
    // last item.
    column->insertWidget(2, scroll, 1);
    // This must come before the button row is added, or the row would be the last item and be
    // taken instead. takeAt hands over ownership, hence the delete.
    delete column->takeAt(column->count() - 1);   // the stretch: the cards take the room

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_start = new QPushButton(QObject::tr("Start"), this);
    m_start->setObjectName(QStringLiteral("pushButton_Start"));
    m_start->setFixedSize(160, 34);
    // Without a skin the colour stays an empty text and the button keeps its default font.
    const QString white = gSkin ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_start, QStringLiteral("button160_normal.png"), QStringLiteral("button160_hover.png"),
                           QStringLiteral("button160_pressing.png"), QStringLiteral("button160_disable.png"), white,
                           white, white, white, QStringLiteral(":/res/button/"));
    if (gSkin)
        m_start->setFont(gSkin->GetFontStyle(19));
    row->addWidget(m_start);
    column->addLayout(row);
    connect(m_start, &QPushButton::clicked, this, &CLocationPageStandIn::SignalNext);
}

void CLocationPageStandIn::LoadData(ENRecoverySences scene)
{
    // The bare name is logged as well because CountOf compares whole entries: RefreshCount looks
    // for "LoadData" and would not find "LoadData(0)".
    Note(QStringLiteral("LoadData"));
    Note(QStringLiteral("LoadData(%1)").arg(SceneText(scene)));
    // Deleting a card also takes it out of the grid, so the new cards start again in an empty one.
    // The selection is reset with them, while the folder and the image path are kept.
    qDeleteAll(m_cards);
    m_cards.clear();
    m_listed.clear();
    m_kind = 0;
    m_partition = nullptr;
    m_disk = nullptr;
    if (!gController)
        return;
    for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it) {
        for (IPartition* partition : it.value()) {
            if (!partition)
                continue;
            // The card is made without a parent; adding it to the grid gives it to the grid's
            // widget, which then owns it.
            auto* card = new CDiskInfoWidget;
            card->setFixedSize(250, 60);
            card->LoadData(partition);
            m_listed.append(card->GetDriveLetter());
            connect(card, &CDiskInfoWidget::SignalCheckedChange, this,
                    [this](const QString& deviceId, int) { ChooseCard(deviceId); });
            const int index = m_cards.size();
            // Three cards make a row: index 4 goes to row 1, column 1.
            m_cardGrid->addWidget(card, index / 3, index % 3);
            m_cards.append(card);
        }
    }
    // With at least one card, a partition is selected before the user clicks anything. With none,
    // GetPartition stays null.
    if (!m_cards.isEmpty())
        ChooseCard(m_cards.first()->GetDriveLetter());
}

void CLocationPageStandIn::ChooseCard(const QString& deviceId)
{
    // Every card is set, not just the clicked one, so the others lose their check mark. If no card
    // has this device name, all are unchecked but the stored partition stays as it was.
    for (CDiskInfoWidget* card : m_cards) {
        const bool chosen = card->GetDriveLetter() == deviceId;
        card->SetChecked(chosen);
        if (chosen) {
            m_kind = 0;
            m_partition = card->GetPartition();
        }
    }
}

void CLocationPageStandIn::SetDiskWidgetShow(ENRecoverySences scene)
{
    Note(QStringLiteral("SetDiskWidgetShow(%1)").arg(SceneText(scene)));
}

void CLocationPageStandIn::SetSelectFolder(ENRecoverySences scene)
{
    Note(QStringLiteral("SetSelectFolder(%1)").arg(SceneText(scene)));
    // Scenes 0 and 5 keep the folder that was chosen; any other scene drops it.
    if (scene != 0 && scene != 5)
        m_folder.clear();
}

void CLocationPageStandIn::ClearVirtrualPath()
{
    Note(QStringLiteral("ClearVirtrualPath"));
    m_imagePath.clear();
}

void CLocationPageStandIn::InitDiskInfoWidgetList() { Note(QStringLiteral("InitDiskInfoWidgetList")); }

// All five values are replaced together, so arguments left at their defaults clear the disk, the
// folder and the image path. The cards keep their check marks and nothing is logged.
void CLocationPageStandIn::SetSelection(int kind, IPartition* partition, IDisk* disk, const QString& folder,
                                        const QString& imagePath)
{
    m_kind = kind;
    m_partition = partition;
    m_disk = disk;
    m_folder = folder;
    m_imagePath = imagePath;
}
