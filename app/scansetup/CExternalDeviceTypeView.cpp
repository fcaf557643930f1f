#include "CExternalDeviceTypeView.h"

#include "ui_CExternalDeviceTypeView.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"

#include <QEvent>
#include <QPixmap>

namespace {

// The eight kinds in reading order: picture, its image, name label, name text.
struct Kind {
    QLabel* Ui::CExternalDeviceTypeView::*picture;
    const char* image;
    QLabel* Ui::CExternalDeviceTypeView::*name;
    const char* text;
};

const Kind kKinds[] = {
    {&Ui::CExternalDeviceTypeView::label_USBImage, "/Application/flash_drive",
     &Ui::CExternalDeviceTypeView::label_USB, QT_TRANSLATE_NOOP("QObject", "USB Flash Drive")},
    {&Ui::CExternalDeviceTypeView::label_CameraImage, "/Application/digital_camera",
     &Ui::CExternalDeviceTypeView::label_Camera, QT_TRANSLATE_NOOP("QObject", "Digital Camera")},
    {&Ui::CExternalDeviceTypeView::label_CamcorderImage, "/Application/camcorder",
     &Ui::CExternalDeviceTypeView::label_Camcorder, QT_TRANSLATE_NOOP("QObject", "Camcorder")},
    {&Ui::CExternalDeviceTypeView::label_MemoryCardImage, "/Application/memory_card",
     &Ui::CExternalDeviceTypeView::label_MemoryCard, QT_TRANSLATE_NOOP("QObject", "Memory Card")},
    {&Ui::CExternalDeviceTypeView::label_PlayerImage, "/Application/mp3_player",
     &Ui::CExternalDeviceTypeView::label_Player, QT_TRANSLATE_NOOP("QObject", "MP3/MP4 Player")},
    {&Ui::CExternalDeviceTypeView::label_SDImage, "/Application/sd_card", &Ui::CExternalDeviceTypeView::label_SDCard,
     QT_TRANSLATE_NOOP("QObject", "SD Card")},
    {&Ui::CExternalDeviceTypeView::label_OtherCardImage, "/Application/cf_card",
     &Ui::CExternalDeviceTypeView::label_OtherCard, QT_TRANSLATE_NOOP("QObject", "CF/XD/MMC Card")},
    {&Ui::CExternalDeviceTypeView::label_MoreDevicesImage, "/Application/more_devices",
     &Ui::CExternalDeviceTypeView::label_MoreDevices, QT_TRANSLATE_NOOP("QObject", "More Devices")},
};

}

CExternalDeviceTypeView::CExternalDeviceTypeView(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CExternalDeviceTypeView)
{
    m_ui->setupUi(this);
    InitView();
    connect(m_ui->pushButton_next, SIGNAL(clicked()), this, SLOT(SlotNext()));
}

CExternalDeviceTypeView::~CExternalDeviceTypeView()
{
    delete m_ui;
}

void CExternalDeviceTypeView::InitView()
{
    for (const Kind& kind : kKinds) {
        (m_ui->*kind.picture)
            ->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QString::fromLatin1(kind.image), 0)));
        if (gSkin != nullptr) {
            (m_ui->*kind.name)->setFont(gSkin->GetFontStyle(15));
            (m_ui->*kind.name)->setStyleSheet(gSkin->GetColorStyle(2));
        }
    }
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_ui->pushButton_next, QStringLiteral("button110_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QStringLiteral("button110_normal.png"), white, white, white, white,
                           CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/"));
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(23));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->pushButton_next->setFont(gSkin->GetFontStyle(15));
    }
    ApplyTexts();
}

void CExternalDeviceTypeView::ApplyTexts()
{
    m_ui->label_title->setText(QObject::tr("Please connect an external device to the computer"));
    for (const Kind& kind : kKinds)
        (m_ui->*kind.name)->setText(QObject::tr(kind.text));
    m_ui->pushButton_next->setText(QObject::tr("Next"));
}

void CExternalDeviceTypeView::InitData()
{
    connect(m_ui->pushButton_next, SIGNAL(clicked()), this, SLOT(SlotNext()));
}

void CExternalDeviceTypeView::SlotNext()
{
    emit SignalNext();
}

void CExternalDeviceTypeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
}
