#include "CSelectFileTypeTimeView.h"

#include "FennickDebug.h"
#include "ui_CSelectFileTypeTimeView.h"

#include "CCheckBoxCards.h"
#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"

#include <QDebug>
#include <QEvent>

namespace {

// The categories in flag order: their card, their type and image, and the key their
// card reports.
struct Category {
    CFileTypeCheckBox* Ui::CSelectFileTypeTimeView::*card;
    emFileType type;
    const char* image;
    const char* key;
};

const Category kCategories[CSelectFileTypeTimeView::kFileTypeCount] = {
    {&Ui::CSelectFileTypeTimeView::widget_photo, FileTypePhoto, "/Application/type_photo", "Photo"},
    {&Ui::CSelectFileTypeTimeView::widget_audio, FileTypeAudio, "/Application/type_audio", "Audio"},
    {&Ui::CSelectFileTypeTimeView::widget_video, FileTypeVideo, "/Application/type_video", "Video"},
    {&Ui::CSelectFileTypeTimeView::widget_document, FileTypeDocument, "/Application/type_document", "Document"},
    {&Ui::CSelectFileTypeTimeView::widget_archive, FileTypeArchive, "/Application/type_archive", "Archive"},
    {&Ui::CSelectFileTypeTimeView::widget_others, FileTypeOthers, "/Application/type_others", "Others"},
};

}

CSelectFileTypeTimeView::CSelectFileTypeTimeView(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CSelectFileTypeTimeView)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
    InitConnect();
}

CSelectFileTypeTimeView::~CSelectFileTypeTimeView()
{
    delete m_ui;
}

void CSelectFileTypeTimeView::InitView()
{
    const QString text13 = gSkin != nullptr ? gSkin->GetColorStyle(13) : QString();
    m_ui->checkBox->setStyleSheet(QStringLiteral("QCheckBox{%1}").arg(text13) + CheckBoxImageStyleSheet());
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_ui->pushButton_scan, QStringLiteral("button110_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QStringLiteral("button110_disable.png"), white, white, white, white,
                           CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/"));
    m_ui->pushButton_backHome->setImages(CResourceMgr::GetPicResource(QStringLiteral("/button/back_normal"), 0),
                                         CResourceMgr::GetPicResource(QStringLiteral("/button/back_hover"), 0),
                                         CResourceMgr::GetPicResource(QStringLiteral("/button/back_pressing"), 0),
                                         QString());
    if (gSkin != nullptr) {
        m_ui->checkBox->setFont(gSkin->GetFontStyle(15));
        m_ui->pushButton_scan->setFont(gSkin->GetFontStyle(15));
        m_ui->label_title->setFont(gSkin->GetFontStyle(23));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(18));
    }
    ApplyTexts();
}

void CSelectFileTypeTimeView::ApplyTexts()
{
    m_ui->checkBox->setText(QObject::tr("All File Types"));
    m_ui->pushButton_scan->setText(QObject::tr("Scan"));
    m_ui->label_title->setText(QObject::tr("Please select the file type"));
}

void CSelectFileTypeTimeView::InitData()
{
    for (bool& flag : m_bFileType)
        flag = true;
    m_listCards.clear();
    for (const Category& category : kCategories) {
        CFileTypeCheckBox* card = m_ui->*category.card;
        card->SetTitle(category.type);
        card->SetImage(CResourceMgr::GetPicResource(QString::fromLatin1(category.image), 0));
        m_listCards.append(card);
    }
    InitCheckBox();
    m_pPreviousView = nullptr;
}

void CSelectFileTypeTimeView::InitConnect()
{
    for (CFileTypeCheckBox* card : m_listCards)
        connect(card, SIGNAL(SignalCheckBoxChange(bool, QString)), this, SLOT(SlotCheckBoxChange(bool, QString)));
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotAllCheckBoxChange(bool)));
    connect(m_ui->pushButton_scan, SIGNAL(clicked()), this, SLOT(SlotScanData()));
    connect(m_ui->pushButton_backHome, SIGNAL(clicked()), this, SIGNAL(SignalShowBeforeWidget()));
}

void CSelectFileTypeTimeView::InitCheckBox()
{
    for (CFileTypeCheckBox* card : m_listCards)
        card->SetCheckBox(true);
    m_ui->checkBox->setCheckState(Qt::Checked);
    SetFileTypeValue();
    m_ui->pushButton_scan->setEnabled(true);
}

void CSelectFileTypeTimeView::SetFileTypeValue()
{
    const Qt::CheckState state = m_ui->checkBox->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    for (bool& flag : m_bFileType)
        flag = state == Qt::Checked;
}

void CSelectFileTypeTimeView::GetCheckBoxStatus(bool checked, const QString& key)
{
    for (int i = 0; i < kFileTypeCount; ++i) {
        if (key == QLatin1String(kCategories[i].key)) {
            m_bFileType[i] = checked;
            return;
        }
    }
}

void CSelectFileTypeTimeView::SetBackHomeShowStatus(ENRecoverySences scene)
{
    m_ui->pushButton_backHome->show();
    if (scene == RECOVERY_SCENE_TRASH)
        m_ui->pushButton_backHome->hide();
}

void CSelectFileTypeTimeView::SlotScanData()
{
    emit SignalScanData();
}

void CSelectFileTypeTimeView::SlotCheckBoxChange(bool checked, QString key)
{
    GetCheckBoxStatus(checked, key);
    qCDebug(fennickDebug) << "check========================" << checked << key;
    int ticked = 0;
    for (CFileTypeCheckBox* card : m_listCards)
        ticked += card->GetCheckBox() ? 1 : 0;
    if (ticked == m_listCards.size())
        m_ui->checkBox->setCheckState(Qt::Checked);
    else if (ticked == 0)
        m_ui->checkBox->setCheckState(Qt::Unchecked);
    else
        m_ui->checkBox->setCheckState(Qt::PartiallyChecked);
    // Checked and partly checked both read as checked.
    m_ui->pushButton_scan->setEnabled(m_ui->checkBox->isChecked());
}

void CSelectFileTypeTimeView::SlotAllCheckBoxChange(bool checked)
{
    m_ui->checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    for (bool& flag : m_bFileType)
        flag = checked;
    for (CFileTypeCheckBox* card : m_listCards)
        card->SetCheckBox(checked);
    m_ui->pushButton_scan->setEnabled(checked);
}

void CSelectFileTypeTimeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ApplyTexts();
}
