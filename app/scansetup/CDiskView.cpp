#include "CDiskView.h"

#include "ui_CDiskView.h"

#include "CController.h"
#include "CResourceMgr.h"
#include "CSelectionCards.h"
#include "KpStyleSkin.h"
#include "MainWindowGlobals.h"
#include "OwnImages.h"

#include <QEvent>
#include <QPixmap>

#include <algorithm>

CDiskView::CDiskView(QString diskName, int diskNumber, QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CDiskView), m_strDiskName(std::move(diskName)), m_nDiskNumber(diskNumber)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
    InitConnect();
}

CDiskView::~CDiskView()
{
    delete m_ui;
}

void CDiskView::InitView()
{
    m_ui->label_image->setPixmap(
        OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/Application/partition_icon"), 0)));
    SetArrow("/button/dropdown_open");
    // The name comes from the disk (its media name or model): never markup.
    m_ui->label_DiskName->setTextFormat(Qt::PlainText);
    if (gSkin != nullptr) {
        m_ui->label_DiskName->setFont(gSkin->GetFontStyle(15));
        m_ui->label_DiskName->setStyleSheet(gSkin->GetColorStyle(13));
    }
    m_ui->line->setStyleSheet(QStringLiteral("border-top: 1px solid #e0e0e0;"));
}

void CDiskView::InitData()
{
    m_listNormalPartition.clear();
    m_listLostPartition.clear();
}

void CDiskView::InitConnect()
{
    connect(m_ui->pushButton, SIGNAL(clicked()), this, SLOT(SlotShowPartition()));
}

void CDiskView::SetArrow(const char* image)
{
    m_ui->pushButton->setStyleSheet(
        QStringLiteral("background : transparent;") +
        QStringLiteral("background-image : url(%1);")
            .arg(CResourceMgr::GetPicResource(QString::fromLatin1(image), 0)));
}

bool CDiskView::ComparePartitionList(CPartitionDetailedInfo* first, CPartitionDetailedInfo* second)
{
    return first->GetDriveLetter() < second->GetDriveLetter();
}

void CDiskView::LoadData()
{
    std::sort(m_listLostPartition.begin(), m_listLostPartition.end(), ComparePartitionList);
    std::sort(m_listNormalPartition.begin(), m_listNormalPartition.end(), ComparePartitionList);
    for (CPartitionDetailedInfo* card : m_listLostPartition) {
        m_ui->verticalLayout->addWidget(card);
        card->RecommendShow();
    }
    for (CPartitionDetailedInfo* card : m_listNormalPartition)
        m_ui->verticalLayout->addWidget(card);
    ShowHeader();
}

void CDiskView::ShowHeader()
{
    const int count = m_listNormalPartition.size() + m_listLostPartition.size();
    m_ui->label_DiskName->setText(QStringLiteral("%1 (%2)").arg(m_strDiskName.trimmed()).arg(count));
}

void CDiskView::ClearList()
{
    for (QList<CPartitionDetailedInfo*>* list : {&m_listLostPartition, &m_listNormalPartition}) {
        while (!list->isEmpty())
            delete list->takeFirst();
    }
}

void CDiskView::SlotShowPartition()
{
    if (m_ui->widget->isHidden()) {
        m_ui->widget->show();
        SetArrow("/button/dropdown_open");
    } else {
        m_ui->widget->hide();
        SetArrow("/button/dropdown_collapse");
    }
}

void CDiskView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    if (gController == nullptr || gController->m_pDiskManager == nullptr)
        return;
    IDisk* disk = gController->m_pDiskManager->GetDiskFromDiskNumber(m_nDiskNumber);
    if (disk == nullptr)
        return;
    m_strDiskName = gController->GetDiskNameForDisk(disk);
    ShowHeader();
}
