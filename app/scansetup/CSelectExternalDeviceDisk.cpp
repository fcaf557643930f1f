#include "CSelectExternalDeviceDisk.h"

#include "ui_CSelectExternalDeviceDisk.h"

#include "CController.h"
#include "CResourceMgr.h"
#include "CSelectionCards.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"
#include "OwnImages.h"

#include <QCursor>
#include <QEvent>
#include <QPixmap>

#include <algorithm>

namespace {

const char kFeedbackLink[] = "FeedBack";

emLabelVarListID CountSlot()
{
    return static_cast<emLabelVarListID>(0);
}

QString Colour(int style)
{
    return gSkin != nullptr ? gSkin->GetColorStyle(style) : QString();
}

QPixmap Picture(const char* name)
{
    return OwnImages::Pixmap(CResourceMgr::GetPicResource(QString::fromLatin1(name), 0));
}

}

CSelectExternalDeviceDisk::CSelectExternalDeviceDisk(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CSelectExternalDeviceDisk)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
}

CSelectExternalDeviceDisk::~CSelectExternalDeviceDisk()
{
    delete m_ui;
}

void CSelectExternalDeviceDisk::InitView()
{
    const QString font18 = QStringLiteral("font : 18px \"Avenir\"; ");
    m_ui->line->setStyleSheet(QStringLiteral("border-top: 1px solid #e0e0e0;"));
    m_ui->label_Title->setStyleSheet(Colour(13) + font18);
    m_ui->label_Feedback->setStyleSheet(Colour(13) + QStringLiteral("font : 14px \"Avenir\"; "));
    m_ui->label_Feedback->setTextFormat(Qt::RichText);
    m_ui->label_Showtitle->setStyleSheet(Colour(18) + font18);
    m_ui->label_Partition->setPixmap(Picture("/Application/partition_icon"));
    m_ui->label_Image->setPixmap(Picture("/Application/no_external"));
    const QString white = Colour(4);
    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    for (QPushButton* button : {m_ui->pushButton_Refresh, m_ui->pushButton_Next}) {
        LL::SetPushButtonStyle(button, QStringLiteral("button110_normal.png"), QStringLiteral("button110_hover.png"),
                               QStringLiteral("button110_pressing.png"), QStringLiteral("button110_disable.png"),
                               white, white, white, white, folder);
        if (gSkin != nullptr)
            button->setFont(gSkin->GetFontStyle(15));
    }
    if (gSkin != nullptr) {
        m_ui->label_External->setFont(gSkin->GetFontStyle(15));
        m_ui->label_External->setStyleSheet(Colour(13));
    }
    m_ui->pushButton_Refresh20->setCursor(QCursor(Qt::PointingHandCursor));
    m_ui->pushButton_Refresh20->setImages(
        CResourceMgr::GetPicResource(QStringLiteral("/Application/refresh_icon_normal"), 0),
        CResourceMgr::GetPicResource(QStringLiteral("/Application/refresh_icon_hover"), 0),
        CResourceMgr::GetPicResource(QStringLiteral("/Application/refresh_icon_pressing"), 0), QString());
    ApplyTexts();
}

void CSelectExternalDeviceDisk::ApplyTexts()
{
    m_ui->label_Title->setText(QObject::tr("No external storage device detected, please reconnect and refresh."));
    m_ui->label_Showtitle->setText(QObject::tr("Please select a disk "));
    m_ui->label_Feedback->setText(
        QObject::tr("<p>%1 <a href = \"FeedBack\"><span style=\" underline; color:#0070c9;\">%2</span></a>.</p>")
            .arg(QObject::tr("Cannot detect your drive or device?"), QObject::tr("Feed back to us")));
    m_ui->pushButton_Refresh->setText(QObject::tr("Refresh"));
    m_ui->pushButton_Next->setText(QObject::tr("Next"));
}

void CSelectExternalDeviceDisk::InitData()
{
    connect(m_ui->pushButton_Next, SIGNAL(clicked()), this, SLOT(SlotNext()));
    connect(m_ui->pushButton_Refresh, SIGNAL(clicked()), this, SLOT(LoadData()));
    connect(m_ui->label_Feedback, SIGNAL(linkActivated(QString)), this, SLOT(SlotFeedback(QString)));
    connect(m_ui->pushButton_Refresh20, SIGNAL(clicked()), this, SLOT(SlotRefreshExternalDevice()));
}

void CSelectExternalDeviceDisk::DeleteCards()
{
    qDeleteAll(m_listCards);
    m_listCards.clear();
}

void CSelectExternalDeviceDisk::LoadData()
{
    DeleteCards();
    if (gController != nullptr) {
        for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it) {
            IDisk* disk = it.key();
            if (disk == nullptr)
                continue;
            IDiskInfo* info = disk->GetDiskInfo();
            const int type = info != nullptr ? static_cast<int>(info->GetDiskType()) : 0;
            if (type != DISK_TYPE_USB_FIXED && type != DISK_TYPE_USB_REMOVABLE)
                continue;
            for (IPartition* partition : it.value()) {
                auto* card = new CExternalDeviceInfo;
                connect(card, SIGNAL(SignalCheckedChange(QString, int)), this,
                        SLOT(SlotRadioButtonChange(QString, int)));
                card->LoadData(partition);
                m_listCards.append(card);
            }
        }
    }
    if (m_listCards.isEmpty()) {
        m_ui->stackedWidget->setCurrentIndex(0);
        m_pPartition = nullptr;
        return;
    }
    m_ui->stackedWidget->setCurrentIndex(1);
    ShowCount(m_listCards.size());
    m_translate.InSertMapIdAndVarList(CountSlot(), {QVariant(m_listCards.size())});
    std::sort(m_listCards.begin(), m_listCards.end(), [](CExternalDeviceInfo* a, CExternalDeviceInfo* b) {
        return a->GetDriveLetter() < b->GetDriveLetter();
    });
    for (CExternalDeviceInfo* card : m_listCards)
        m_ui->verticalLayout->addWidget(card);
    m_listCards.first()->SetChecked(true);
    m_pPartition = m_listCards.first()->GetPartition();
}

void CSelectExternalDeviceDisk::ShowCount(int count)
{
    m_ui->label_External->setText(QObject::tr("External Removable Devices (%1)").arg(count));
}

void CSelectExternalDeviceDisk::SlotRefreshExternalDevice()
{
    DeleteCards();
    LoadData();
}

void CSelectExternalDeviceDisk::SlotRadioButtonChange(QString deviceId, int diskNumber)
{
    for (CExternalDeviceInfo* card : m_listCards) {
        IPartition* partition = card->GetPartition();
        const STPartitionInfo* info = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
        const bool match = card->GetDriveLetter() == deviceId && info != nullptr && info->nDiskNumber == diskNumber;
        card->SetChecked(match);
        if (match)
            m_pPartition = partition;
    }
}

void CSelectExternalDeviceDisk::SlotNext()
{
    emit SignalNext();
}

void CSelectExternalDeviceDisk::SlotFeedback(QString link)
{
    if (link == QLatin1String(kFeedbackLink))
        emit SignalFeedback();
}

void CSelectExternalDeviceDisk::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ApplyTexts();
    const QList<QVariant> count = m_translate.GetVarListValue(CountSlot());
    if (!count.isEmpty())
        ShowCount(count.first().toInt());
}
