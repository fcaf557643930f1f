#include "CCommonLocationCheckBox.h"

#include "ui_CCommonLocationCheckBox.h"

#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QEvent>
#include <QPixmap>

CCommonLocationCheckBox::CCommonLocationCheckBox(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CCommonLocationCheckBox)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
}

CCommonLocationCheckBox::~CCommonLocationCheckBox()
{
    delete m_ui;
}

void CCommonLocationCheckBox::InitView()
{
    m_ui->label_title->setTextFormat(Qt::PlainText);
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(15));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(2));
    }
    m_ui->radioButton->setStyleSheet(RadioIndicatorStyleSheet());
    m_title = TitleNone;
}

void CCommonLocationCheckBox::InitData()
{
    connect(m_ui->radioButton, SIGNAL(clicked()), this, SLOT(SlotCheckedChange()));
    connect(m_ui->label_image, SIGNAL(SignalLabelClicked()), this, SLOT(SlotCheckedChange()));
    connect(m_ui->label_title, SIGNAL(SignalLabelClicked()), this, SLOT(SlotCheckedChange()));
}

void CCommonLocationCheckBox::SetTitle(emTitle title)
{
    m_title = title;
    QString text;
    switch (title) {
    case TitleDesktop:
        text = QObject::tr("Desktop");
        break;
    case TitleMyDocument:
        text = QObject::tr("My Document");
        break;
    case TitleTrash:
        text = QObject::tr("Trash");
        break;
    default:
        break;
    }
    m_ui->label_title->setText(text);
}

void CCommonLocationCheckBox::SetImage(const QString& path)
{
    m_ui->label_image->setPixmap(OwnImages::Pixmap(path));
}

void CCommonLocationCheckBox::SetChecked(bool checked)
{
    m_ui->radioButton->setChecked(checked);
}

bool CCommonLocationCheckBox::GetChecked() const
{
    return m_ui->radioButton->isChecked();
}

void CCommonLocationCheckBox::SlotCheckedChange()
{
    emit SignalCheckedChange(m_strKey, 0);
}

void CCommonLocationCheckBox::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(event);
}

void CCommonLocationCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(event))
        SlotCheckedChange();
}

void CCommonLocationCheckBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTitle(m_title);
}
