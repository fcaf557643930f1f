#include "CGetFullAccessWidget.h"

#include "CGetScreenPixel.h"
#include "CResourceMgr.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"
#include "TarnwellInterface.h"
#include "ui_CGetFullAccessWidget.h"

#include <QEvent>

CGetFullAccessWidget::CGetFullAccessWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CGetFullAccessWidget)
{
    ui->setupUi(this);
    InitView();
    connect(ui->pushButton, &QPushButton::clicked, this, &CGetFullAccessWidget::SlotClickReset);
}

CGetFullAccessWidget::~CGetFullAccessWidget() { delete ui; }

void CGetFullAccessWidget::SetRecoverSences(ENRecoverySences scene, IPartition* partition)
{
    m_scene = scene;
    m_partition = partition;
}

IPartition* CGetFullAccessWidget::BlockedPartition()
{
    if (m_scene == RECOVERY_SCENE_TRASH) {
        if (!gController)
            return nullptr;
        for (const QList<IPartition*>& partitions : gController->m_mapDiskPartitions) {
            for (IPartition* partition : partitions) {
                if (partition && partition->IsPartitionNeedCloseSIP())
                    return partition;
            }
        }
        return nullptr;
    }
    return m_partition && m_partition->IsPartitionNeedCloseSIP() ? m_partition : nullptr;
}

bool CGetFullAccessWidget::IsCloseSIP() { return BlockedPartition() == nullptr; }

void CGetFullAccessWidget::SlotClickReset()
{
    if (!BlockedPartition()) {
        emit SignalResetOK();
        return;
    }
    CGetScreenPixel screen;
    if (screen.OpenSysSecurity())
        return;
    // Where the desktop has no settings program to open, say so instead of doing nothing.
    KpMessageBox box(QObject::tr("The system settings cannot be opened on this computer."), KpMessageBox::Ok, this);
    box.setIcon(QStringLiteral(":/res/Application/tips.png"));
    box.exec();
}

void CGetFullAccessWidget::InitView()
{
    SetLabelText();
    // The form's 14 points are the target's points, one pixel each.
    for (QLabel* label : {ui->label_Step1, ui->label_Step2, ui->label_Step3}) {
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
    }
    if (gSkin) {
        ui->label_Title->setFont(gSkin->GetFontStyle(23));
        ui->label_Title->setStyleSheet(gSkin->GetColorStyle(18));
        ui->pushButton->setFont(gSkin->GetFontStyle(15));
    }
    ui->label_guidImg->setImages(CResourceMgr::GetPicResource(QStringLiteral("/Application/guid_getfullaccess"), 0));
    ui->label_stepImg->setImages(CResourceMgr::GetPicResource(QStringLiteral("/Application/guid_step"), 0));
    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString white = gSkin ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(ui->pushButton, QStringLiteral("button110_normal.png"), QStringLiteral("button110_hover.png"),
                           QStringLiteral("button110_pressing.png"), QStringLiteral("button110_disable.png"), white,
                           white, white, white, folder);
}

void CGetFullAccessWidget::SetLabelText()
{
    ui->label_Title->setText(QObject::tr("Allow Fennick to Get Full Access on your Mac to scan your lost files"));
    ui->label_Step1->setText(QObject::tr("Step1 Go to Systme Preferences>Security&Privacy>General. "));
    ui->label_Step2->setText(
        QObject::tr("Step2 \"Click the lock to make changes\"  amd enter Username and password to unlock."));
    ui->label_Step3->setText(QObject::tr("Step3 Click \"Allow\" to get full access on your Mac to scan lost files. "));
    ui->pushButton->setText(QObject::tr("Reset"));
}

void CGetFullAccessWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLabelText();
}
