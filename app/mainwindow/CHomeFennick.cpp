#include "CHomeFennick.h"

#include "ui_CHomeFennick.h"

#include "CBackgroundWidget.h"
#include "CResourceMgr.h"
#include "OwnImages.h"

#include <QPixmap>

namespace {

// The cards in scenario order with their pictures and the slot a click on the panel reaches.
struct SceneCard {
    const char* picture;
    const char* slot;
};
const SceneCard kCards[] = {
    {"/home/deleted_files.png", SLOT(SlotDeletedFilesRecovery())},
    {"/home/recycle_bin_emptied.png", SLOT(SlotRecycleBinRecovery())},
    {"/home/formatted_disk.png", SLOT(SlotFormattedDiskRecovery())},
    {"/home/lost_partition.png", SLOT(SlotLostPartitionRecovery())},
    {"/home/external_device.png", SLOT(SlotExternalDeviceRecovery())},
    {"/home/all_round.png", SLOT(SlotAllRoundRecovery())},
};

}

CHomeFennick::CHomeFennick(QWidget* parent) : QWidget(parent), m_ui(new Ui::CHomeFennick)
{
    m_ui->setupUi(this);
    InitData();
    InitView();
}

CHomeFennick::~CHomeFennick()
{
    delete m_ui;
}

void CHomeFennick::InitData()
{
    for (CTopWidget*& panel : m_panels)
        panel = nullptr;
}

void CHomeFennick::InitView()
{
    m_imageRoot = CResourceMgr::GetSkinPathEx();
    m_ui->label_Ostrel->setPixmap(OwnImages::Pixmap(m_imageRoot + QStringLiteral("/home/ostrel_logo.png")));
    SetWidgetStyle();
}

CBackgroundWidget* CHomeFennick::Card(int scene) const
{
    CBackgroundWidget* const cards[kScenes] = {
        m_ui->widget_DeletedFilesRecovery, m_ui->widget_RecycleBinRecovery,    m_ui->widget_FormattedDiskRecovery,
        m_ui->widget_LostPartitionRecovery, m_ui->widget_ExternalDeviceRecovery, m_ui->widget_AllRoundRecovery,
    };
    return cards[scene];
}

void CHomeFennick::SetWidgetTextAndImage()
{
    for (int scene = 0; scene < kScenes; ++scene) {
        Card(scene)->SetLabelText(static_cast<ENRecoverySences>(scene));
        Card(scene)->SetWidgetImage(m_imageRoot + QString::fromLatin1(kCards[scene].picture));
    }
}

void CHomeFennick::SetWidgetStyle()
{
    SetWidgetTextAndImage();
    for (int scene = 0; scene < kScenes; ++scene) {
        if (m_panels[scene] == nullptr)
            m_panels[scene] = new CTopWidget(Card(scene));
        Card(scene)->SetWidget(m_panels[scene]);
        m_panels[scene]->hide();
        m_panels[scene]->SetTopLabelText(static_cast<ENRecoverySences>(scene));
    }
    for (int scene = 0; scene < kScenes; ++scene)
        connect(m_panels[scene], SIGNAL(SignalClicked()), this, kCards[scene].slot);
}

void CHomeFennick::PanelClicked(ENRecoverySences scene)
{
    if (m_panels[scene] != nullptr)
        m_panels[scene]->hide();
    emit SignalRecoveryScenes(scene);
}

void CHomeFennick::SlotDeletedFilesRecovery()
{
    PanelClicked(RECOVERY_SCENE_DELETED_FILES);
}

void CHomeFennick::SlotRecycleBinRecovery()
{
    PanelClicked(RECOVERY_SCENE_TRASH);
}

void CHomeFennick::SlotFormattedDiskRecovery()
{
    PanelClicked(RECOVERY_SCENE_FORMATTED_DISK);
}

void CHomeFennick::SlotLostPartitionRecovery()
{
    PanelClicked(RECOVERY_SCENE_LOST_PARTITION);
}

void CHomeFennick::SlotExternalDeviceRecovery()
{
    PanelClicked(RECOVERY_SCENE_EXTERNAL_DEVICE);
}

void CHomeFennick::SlotAllRoundRecovery()
{
    PanelClicked(RECOVERY_SCENE_ALL_ROUND);
}
