#include "CCommonLocationCheckBox.h"

#include "ui_CCommonLocationCheckBox.h"

#include "KpStyleSkin.h"
#include "OwnImages.h"
#include "ScanEndText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <QEvent>

#include <algorithm>
#include <QPixmap>

namespace {

constexpr int kCardWidth = 240;   // the form's
constexpr int kCardLead = 28;     // the form's leading space

}  // namespace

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
    if (m_pNote == nullptr)
        return;
    // The card grows to the note's width, up to its inner layout's; a longer note is cut,
    // whole in the tip.
    const QString note = ScanEndText::DeepScanOnly(m_unreadFileSystem);
    const QFontMetrics metrics(m_pNote->font());
    const int indent = m_pNote->contentsMargins().left();
    const int lead = kCardLead;
    const int widest = m_ui->layoutWidget->width() - lead - indent;
    const int needed = metrics.horizontalAdvance(note) + 2;
    const int room = std::min(widest, std::max(m_ui->label_title->maximumWidth(), needed));
    const QString shown = needed > room ? metrics.elidedText(note, Qt::ElideRight, room) : note;
    m_pNote->setText(shown);
    m_pNote->setToolTip(shown == note ? QString() : note);
    m_pNote->setVisible(!m_unreadFileSystem.isEmpty());
    const int cardWidth = m_unreadFileSystem.isEmpty() ? kCardWidth : std::max(kCardWidth, lead + indent + room);
    setMinimumWidth(cardWidth);
    setMaximumWidth(cardWidth);
}

void CCommonLocationCheckBox::SetUnreadFileSystem(const QString& fileSystem)
{
    m_unreadFileSystem = fileSystem;
    if (m_pNote == nullptr && !fileSystem.isEmpty()) {
        // Under the title, where the card's lower part is free.
        m_pNote = new QLabel(this);
        m_pNote->setObjectName(QStringLiteral("label_note"));
        m_pNote->setTextFormat(Qt::PlainText);
        if (gSkin != nullptr) {
            m_pNote->setFont(gSkin->GetFontStyle(11));   // a size smaller than the title
            m_pNote->setStyleSheet(gSkin->GetColorStyle(2));
        }
        const int indent = m_ui->radioButton->minimumWidth() + m_ui->label_image->minimumWidth() +
                           2 * m_ui->horizontalLayout->spacing();
        m_pNote->setContentsMargins(indent, 0, 0, 0);
        m_ui->verticalLayout->insertWidget(1, m_pNote);
        m_ui->horizontalLayout->setContentsMargins(0, 0, 0, 2);
        m_ui->horizontalLayout->addStretch();   // the title row stays left under a wider note
    }
    SetTitle(m_title);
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
