#include "CCheckBoxCards.h"

#include "FennickDebug.h"
#include "ui_CCheckBoxWidget.h"
#include "ui_CFileTypeCheckBox.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QDebug>
#include <QEvent>
#include <QPixmap>

QString CheckBoxImageStyleSheet()
{
    static const char* const rules[][2] = {
        {"QCheckBox::indicator:unchecked { image: url(%1);}", "/checkbox/checkbox_normal"},
        {"QCheckBox::indicator:unchecked:hover {image: url(%1);}", "/checkbox/checkbox_hover"},
        {"QCheckBox::indicator:checked {image: url(%1);}", "/checkbox/checkbox_selected"},
        {"QCheckBox::indicator:checked:hover {image: url(%1);}", "/checkbox/checkbox_selected_hover"},
        {"QCheckBox::indicator:indeterminate {image: url(%1);}", "/checkbox/checkbox_half_selected"},
        {"QCheckBox::indicator:indeterminate:hover {image: url(%1);}", "/checkbox/checkbox_half_selected_hover"},
        {"QCheckBox::indicator:unchecked:disabled {image: url(%1);}", "/checkbox/checkbox_disable"},
    };
    QString sheet;
    for (const auto& rule : rules)
        sheet += QString::fromLatin1(rule[0]).arg(CResourceMgr::GetPicResource(QString::fromLatin1(rule[1]), 0));
    return sheet;
}

CCheckBoxWidget::CCheckBoxWidget(QWidget* parent) : QWidget(parent), m_ui(new Ui::CCheckBoxWidget)
{
    m_ui->setupUi(this);
    InitView();
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotClickedCheckBox(bool)));
}

CCheckBoxWidget::~CCheckBoxWidget()
{
    delete m_ui;
}

void CCheckBoxWidget::InitView()
{
    if (gSkin != nullptr) {
        m_ui->label->setFont(gSkin->GetFontStyle(19));
        m_ui->label->setStyleSheet(gSkin->GetColorStyle(13));
    }
    m_ui->checkBox->setStyleSheet(CheckBoxImageStyleSheet());
}

void CCheckBoxWidget::SetChecked(bool checked)
{
    m_ui->checkBox->setChecked(checked);
}

void CCheckBoxWidget::SetCheckState(Qt::CheckState state)
{
    m_ui->checkBox->setCheckState(state);
}

void CCheckBoxWidget::SlotClickedCheckBox(bool checked)
{
    qCDebug(fennickDebug) << "CCheckBoxWidget::SlotClickedCheckBox(bool isChecked=======================" << checked;
    emit SignalClickedCheckBox(checked);
}

CFileTypeCheckBox::CFileTypeCheckBox(QWidget* parent) : QWidget(parent), m_ui(new Ui::CFileTypeCheckBox)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotCheckBoxChange(bool)));
}

CFileTypeCheckBox::~CFileTypeCheckBox()
{
    delete m_ui;
}

void CFileTypeCheckBox::InitView()
{
    setFixedSize(280, 180);
    m_ui->checkBox->setStyleSheet(CheckBoxImageStyleSheet());
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(19));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_subTitle->setFont(gSkin->GetFontStyle(15));
        m_ui->label_subTitle->setStyleSheet(gSkin->GetColorStyle(13));
    }
    m_type = FileTypeNone;
}

void CFileTypeCheckBox::InitData()
{
    m_key.clear();
    m_ui->checkBox->setTristate(false);
    m_ui->label_subTitle->setWordWrap(true);
}

void CFileTypeCheckBox::InitConnect()
{
    connect(m_ui->checkBox, SIGNAL(clicked(bool)), this, SLOT(SlotCheckBoxChange(bool)));
}

void CFileTypeCheckBox::SetTitle(emFileType type)
{
    m_type = type;
    static const char* const table[][3] = {
        {QT_TRANSLATE_NOOP("QObject", "Photo"), QT_TRANSLATE_NOOP("QObject", "Common image files, such as camera photos."),
         "Photo"},
        {QT_TRANSLATE_NOOP("QObject", "Audio"),
         QT_TRANSLATE_NOOP("QObject", "Common audio files, such as MP3, WMA, M4A, WAV etc."), "Audio"},
        {QT_TRANSLATE_NOOP("QObject", "Video"),
         QT_TRANSLATE_NOOP("QObject", "Common video files, such as AVI, MOV, MP4, M4V etc."), "Video"},
        {QT_TRANSLATE_NOOP("QObject", "Document"),
         QT_TRANSLATE_NOOP("QObject", "Common document files, such as Keynote, Numbers, Pages etc."), "Document"},
        {QT_TRANSLATE_NOOP("QObject", "Archive"),
         QT_TRANSLATE_NOOP("QObject", "Common archive files, such as ZIP, RAR, SIT, ISO etc."), "Archive"},
        {QT_TRANSLATE_NOOP("QObject", "Other Files"), QT_TRANSLATE_NOOP("QObject", "Other useful data."), "Others"},
    };
    if (type < FileTypePhoto || type > FileTypeOthers)
        return;
    const auto& row = table[type - 1];
    m_ui->label_title->setText(QObject::tr(row[0]));
    m_ui->label_subTitle->setText(QObject::tr(row[1]));
    m_key = QString::fromLatin1(row[2]);
}

void CFileTypeCheckBox::SetImage(const QString& path)
{
    m_ui->label_image->setPixmap(OwnImages::Pixmap(path));
}

void CFileTypeCheckBox::SetCheckBox(bool checked)
{
    m_ui->checkBox->setChecked(checked);
}

bool CFileTypeCheckBox::GetCheckBox() const
{
    return m_ui->checkBox->isChecked();
}

void CFileTypeCheckBox::SlotCheckBoxChange(bool checked)
{
    m_ui->checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    emit SignalCheckBoxChange(checked, m_key);
}

void CFileTypeCheckBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTitle(m_type);
}
