#include "CSelectionCards.h"

#include "FennickDebug.h"
#include "ui_CDiskInfoWidget.h"
#include "ui_CExternalDeviceInfo.h"
#include "ui_CPartitionDetailedInfo.h"

#include "CResourceMgr.h"
#include "CardEngine.h"
#include "EngineWords.h"
#include "ScanEndText.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"
#include "PlainToolTip.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

emLabelVarID Var(int id)
{
    return static_cast<emLabelVarID>(id);
}

// A one-line label at least as wide as its text's ink: the last glyph may reach a pixel
// past the advance that the label's size hint counts, and would lose that pixel.
void SetFittedText(QLabel* label, const QString& text)
{
    label->setText(text);
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.tightBoundingRect(text);
    label->setMinimumWidth(std::max(metrics.horizontalAdvance(text), ink.right() + 1));
}

// Every text on a card comes from a disk: shown as plain text, never as markup.
void PlainText(std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels)
        label->setTextFormat(Qt::PlainText);
}

// The file system a partition record names, with the engine's own words translated.
QString FileSystemText(IPartition* partition)
{
    const STPartitionInfo* info = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
    return info != nullptr ? EngineWords::Shown(cardengine::FieldUtf8(info->szFileSystem)) : QString();
}

void Style(QLabel* label, int font, int colour)
{
    if (gSkin == nullptr)
        return;
    label->setFont(gSkin->GetFontStyle(font));
    label->setStyleSheet(gSkin->GetColorStyle(colour));
}

QPixmap CardIcon()
{
    return OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/Application/partition2_icon"), 0));
}

int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

}

QString RadioIndicatorStyleSheet()
{
    static const char* const rules[][2] = {
        {"QRadioButton::indicator:unchecked { image: url(%1);}", "/radio/radio_normal"},
        {"QRadioButton::indicator:unchecked:hover {image: url(%1);}", "/radio/radio_hover"},
        {"QRadioButton::indicator:checked {image: url(%1);}", "/radio/radio_selected"},
        {"QRadioButton::indicator:checked:hover {image: url(%1);}", "/radio/radio_selected_hover"},
    };
    QString sheet;
    for (const auto& rule : rules)
        sheet += QString::fromLatin1(rule[0]).arg(CResourceMgr::GetPicResource(QString::fromLatin1(rule[1]), 0));
    return sheet;
}

namespace {

// What the three cards share: plain-text labels in the card fonts, the icon, the radio's
// images, and a click on the radio or any label selecting the card.
template <class Form>
void SetUpCard(Form* ui, QWidget* card, int nameColour)
{
    PlainText({ui->label_partitionName, ui->label_fileSystem, ui->label_size});
    Style(ui->label_partitionName, 15, nameColour);
    Style(ui->label_fileSystem, 15, 2);
    Style(ui->label_size, 15, 2);
    ui->label_image->setPixmap(CardIcon());
    ui->radioButton->setStyleSheet(RadioIndicatorStyleSheet());
    QObject::connect(ui->radioButton, SIGNAL(clicked()), card, SLOT(SlotCheckedChange()));
    for (CClickableLabel* label : {ui->label_image, ui->label_partitionName, ui->label_fileSystem, ui->label_size})
        QObject::connect(label, SIGNAL(SignalLabelClicked()), card, SLOT(SlotCheckedChange()));
}

}

void CardClick::Press(const QMouseEvent* event)
{
    m_x = Rounded(event->localPos().x());
    m_y = Rounded(event->localPos().y());
}

bool CardClick::Release(const QMouseEvent* event) const
{
    return Rounded(event->localPos().x()) == m_x && Rounded(event->localPos().y()) == m_y;
}

// ---------------------------------------------------------------- volume or disk card

CDiskInfoWidget::CDiskInfoWidget(QWidget* parent) : QWidget(parent), m_ui(new Ui::CDiskInfoWidget)
{
    m_ui->setupUi(this);
    SetUpCard(m_ui, this, 13);
}

CDiskInfoWidget::~CDiskInfoWidget()
{
    delete m_ui;
}

void CDiskInfoWidget::LoadData(IPartition* partition)
{
    if (partition == nullptr)
        return;
    m_pPartition = partition;
    const STPartitionInfo* info = partition->GetPartitionInfo();
    if (info == nullptr)
        return;
    IDisk* disk = cardengine::DiskFromNumber(info->nDiskNumber);
    if (disk == nullptr)
        return;
    IDiskInfo* diskInfo = disk->GetDiskInfo();
    const int type = diskInfo != nullptr ? static_cast<int>(diskInfo->GetDiskType()) : 0;
    QString name = cardengine::FieldUtf8(info->szVolumeLabel);
    const bool fallback = name.isEmpty();
    if (fallback)
        name = (type == DISK_TYPE_USB_FIXED || type == DISK_TYPE_USB_REMOVABLE) ? tr("USB Drive") : tr("Local Disk");
    m_strDriveLetter = cardengine::FieldUtf8(info->szDeviceName);
    m_translate.InSertMapIdAndVar(Var(0), fallback);
    if (fallback) {
        m_translate.InSertMapIdAndVar(Var(1), type);
        m_translate.InSertMapIdAndVar(Var(2), m_strDriveLetter);
    }
    ShowName(QStringLiteral("%1(%2)").arg(EngineWords::Shown(name), m_strDriveLetter));
    SetFittedText(m_ui->label_size, KpStyleSkin::FormatFileSize(cardengine::RecordSize(*info)));
    ShowFileSystem(FileSystemText(partition));
    ShowUnreadNote();
}

void CDiskInfoWidget::ShowUnreadNote()
{
    // A volume whose file system the engine does not read: a third line says that only
    // Deep Scan finds its files (the line above names the file system).
    const STPartitionInfo* info = m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr;
    const bool unread = !ScanEndText::UnreadFileSystem(info).isEmpty();
    if (!unread && m_pNote == nullptr)
        return;
    if (m_pNote == nullptr) {
        m_pNote = new CClickableLabel(this);
        m_pNote->setObjectName(QStringLiteral("label_note"));
        PlainText({m_pNote});
        Style(m_pNote, 11, 2);   // a size smaller than the lines above
        connect(m_pNote, SIGNAL(SignalLabelClicked()), this, SLOT(SlotCheckedChange()));
        m_ui->verticalLayout->addWidget(m_pNote);
    }
    // Cut to the card's text width where a language's words are longer, whole in the tip.
    const QString note = ScanEndText::DeepScanOnly(QString());
    const QFontMetrics metrics(m_pNote->font());
    const QString shown = metrics.horizontalAdvance(note) > kTextWidth
                              ? metrics.elidedText(note, Qt::ElideRight, kTextWidth)
                              : note;
    SetFittedText(m_pNote, shown);
    m_pNote->setToolTip(shown == note ? QString() : PlainToolTip(note));
    m_pNote->setVisible(unread);
}

void CDiskInfoWidget::LoadDisk(IDisk* disk)
{
    if (disk == nullptr)
        return;
    m_pDisk = disk;
    IDiskInfo* info = disk->GetDiskInfo();
    const char* bsd = info != nullptr ? info->GetDiskName() : nullptr;
    m_strDriveLetter = bsd != nullptr ? QString::fromLatin1(bsd) : QString();
    ShowName(cardengine::DiskName(disk).trimmed());
    m_translate.InSertMapIdAndVar(Var(0), true);
    SetFittedText(m_ui->label_size, KpStyleSkin::FormatFileSize(info != nullptr ? info->GetDiskSize() : 0));
    m_ui->label_fileSystem->hide();
}

void CDiskInfoWidget::ShowFileSystem(const QString& text)
{
    // The file system shares the name's width with the size, which is never cut; a name
    // longer than what is left (a long word in some languages) is cut short, whole in
    // the tip.
    const int room = kTextWidth - m_ui->label_size->minimumWidth() - m_ui->horizontalLayout->spacing();
    const QFontMetrics metrics(m_ui->label_fileSystem->font());
    QString shown = text;
    if (std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right() + 1) > room)
        shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, room - 1));
    SetFittedText(m_ui->label_fileSystem, shown);
    m_ui->label_fileSystem->setToolTip(shown == text ? QString() : PlainToolTip(text));
}

void CDiskInfoWidget::ShowName(const QString& text)
{
    m_ui->label_partitionName->setText(GetPartitionName(text));
    // A whole disk's tip also names the device it is read from, so that two disks of one
    // name and size can be told apart.
    const QString node = m_pDisk != nullptr ? cardengine::DiskNode(m_pDisk) : QString();
    m_ui->label_partitionName->setToolTip(PlainToolTip(node.isEmpty() ? text : text + QLatin1Char('\n') + node));
}

QString CDiskInfoWidget::GetPartitionName(QString text) const
{
    const QFontMetrics metrics(m_ui->label_partitionName->font());
    if (metrics.horizontalAdvance(text) > kTextWidth)
        return metrics.elidedText(text, Qt::ElideRight, kTextWidth);
    return text;
}

void CDiskInfoWidget::SetShowSize()
{
    m_ui->label_fileSystem->hide();
}

void CDiskInfoWidget::SetChecked(bool checked)
{
    m_ui->radioButton->setChecked(checked);
}

bool CDiskInfoWidget::GetChecked() const
{
    return m_ui->radioButton->isChecked();
}

void CDiskInfoWidget::SlotCheckedChange()
{
    emit SignalCheckedChange(m_strDriveLetter, m_pDisk != nullptr ? 2 : 1);
}

void CDiskInfoWidget::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(event);
}

void CDiskInfoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(event))
        SlotCheckedChange();
}

void CDiskInfoWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !m_translate.GetVarValue(Var(0)).isValid())
        return;
    if (m_pNote != nullptr)
        ShowUnreadNote();
    if (!m_translate.GetVarValue(Var(0)).toBool()) {
        // A volume's own name: only the engine's word for a nameless one changes.
        const STPartitionInfo* info = m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr;
        if (info != nullptr) {
            ShowName(QStringLiteral("%1(%2)").arg(EngineWords::Shown(cardengine::FieldUtf8(info->szVolumeLabel)),
                                                   m_strDriveLetter));
            ShowFileSystem(FileSystemText(m_pPartition));
        }
        return;
    }
    if (m_pDisk == nullptr && m_pPartition != nullptr)
        ShowFileSystem(FileSystemText(m_pPartition));
    QString text;
    if (m_pDisk != nullptr) {
        text = cardengine::DiskName(m_pDisk).trimmed();
    } else {
        const int type = m_translate.GetVarValue(Var(1)).toInt();
        const QString name =
            (type == DISK_TYPE_USB_FIXED || type == DISK_TYPE_USB_REMOVABLE) ? tr("USB Drive") : tr("Local Disk");
        text = QStringLiteral("%1(%2)").arg(name, m_translate.GetVarValue(Var(2)).toString());
    }
    ShowName(text);
}

// ---------------------------------------------------------------- lost-partition card

CPartitionDetailedInfo::CPartitionDetailedInfo(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CPartitionDetailedInfo)
{
    m_ui->setupUi(this);
    SetUpCard(m_ui, this, 2);
    Style(m_ui->label_recommend, 15, 18);
    m_ui->label_recommend->hide();
    connect(m_ui->label_recommend, SIGNAL(SignalLabelClicked()), this, SLOT(SlotCheckedChange()));
}

CPartitionDetailedInfo::~CPartitionDetailedInfo()
{
    delete m_ui;
}

void CPartitionDetailedInfo::LoadData(IPartition* partition)
{
    if (partition == nullptr)
        return;
    m_pPartition = partition;
    const STPartitionInfo* info = partition->GetPartitionInfo();
    if (info == nullptr)
        return;
    QString name = cardengine::FieldUtf8(info->szVolumeLabel);
    // A partition the search found keeps an empty name; a listed one falls back.
    const bool fallback = name.isEmpty() && info->bFoundBySearch == 0;
    if (fallback)
        name = tr("Local Disk");
    name = name.trimmed();
    m_strDriveLetter = cardengine::FieldUtf8(info->szDeviceName);
    m_translate.InSertMapIdAndVar(Var(0), fallback);
    m_translate.InSertMapIdAndVar(Var(1), name);
    m_translate.InSertMapIdAndVar(Var(2), m_strDriveLetter);
    name = EngineWords::Shown(name);
    m_ui->label_partitionName->setText(
        m_strDriveLetter.isEmpty() ? name : QStringLiteral("%1(%2)").arg(name, EngineWords::Shown(m_strDriveLetter)));
    ShowFileSystem();
    m_ui->label_size->setText(KpStyleSkin::FormatFileSize(cardengine::RecordSize(*info)));
}

void CPartitionDetailedInfo::ShowFileSystem()
{
    // A volume whose file system the engine does not read says that only Deep Scan finds
    // its files, after the file system's name; cut to the column where a language's words
    // are longer, whole in the tip.
    const QString fileSystem = FileSystemText(m_pPartition);
    const bool unread = !ScanEndText::UnreadFileSystem(m_pPartition->GetPartitionInfo()).isEmpty();
    const QString text = unread ? ScanEndText::DeepScanOnly(fileSystem) : fileSystem;
    QLabel* label = m_ui->label_fileSystem;
    const int room = label->maximumWidth();   // the form fixes the column's width
    const QFontMetrics metrics(label->font());
    const QString shown = metrics.horizontalAdvance(text) > room ? metrics.elidedText(text, Qt::ElideRight, room) : text;
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : PlainToolTip(text));
}

void CPartitionDetailedInfo::RecommendShow()
{
    m_ui->label_recommend->show();
}

void CPartitionDetailedInfo::SetChecked(bool checked)
{
    m_ui->radioButton->setChecked(checked);
}

bool CPartitionDetailedInfo::GetChecked() const
{
    return m_ui->radioButton->isChecked();
}

void CPartitionDetailedInfo::SlotCheckedChange()
{
    // A card is filled before it is shown; an empty one reports no disk and no index.
    const STPartitionInfo* info = m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr;
    emit SignalCheckedChange(m_strDriveLetter, info != nullptr ? info->nDiskNumber : -1,
                             info != nullptr ? info->nIndex : -1);
}

void CPartitionDetailedInfo::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(event);
}

void CPartitionDetailedInfo::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(event))
        SlotCheckedChange();
}

void CPartitionDetailedInfo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    QString name = EngineWords::Shown(m_translate.GetVarValue(Var(1)).toString());
    if (m_translate.GetVarValue(Var(0)).toBool())
        name = tr("Local Disk").trimmed();
    if (m_pPartition != nullptr && m_pPartition->GetPartitionInfo() != nullptr)
        ShowFileSystem();
    const QString device = m_translate.GetVarValue(Var(2)).toString();
    m_ui->label_partitionName->setText(device.isEmpty() ? name.trimmed()
                                                        : QStringLiteral("%1(%2)").arg(name, EngineWords::Shown(device)));
    if (m_ui->label_recommend->isVisibleTo(this))
        m_ui->label_recommend->setText(QObject::tr("Recommend"));
}

// ---------------------------------------------------------------- external volume card

CExternalDeviceInfo::CExternalDeviceInfo(QWidget* parent) : QWidget(parent), m_ui(new Ui::CExternalDeviceInfo)
{
    m_ui->setupUi(this);
    SetUpCard(m_ui, this, 2);
    m_ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar {color: transparent; border: 1px solid #ffffff; border-radius: 0px; background-color: "
        "#E6E6E6;}QProgressBar::chunk{border-radius: 5px;background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
        "stop:0 #ffaa17,stop:1 #ff7f17);}QProgressBar {border: 1px solid #ffffff; border-radius: 5px; text-align: "
        "none;}"));
}

CExternalDeviceInfo::~CExternalDeviceInfo()
{
    delete m_ui;
}

void CExternalDeviceInfo::LoadData(IPartition* partition)
{
    // A null partition leaves the card as it was, as on the other cards.
    if (partition == nullptr)
        return;
    m_pPartition = partition;
    const STPartitionInfo* info = partition->GetPartitionInfo();
    if (info == nullptr)
        return;
    const int64_t size = cardengine::RecordSize(*info);
    const int64_t freeBytes = info->nFreeBytes;
    m_ui->progressBar->setValue(cardengine::UsedPercent(size, freeBytes));
    QString name = cardengine::FieldUtf8(info->szVolumeLabel);
    const bool fallback = name.isEmpty();
    if (fallback)
        name = tr("USB Drive");
    name = name.trimmed();
    const QString freeText = KpStyleSkin::FormatFileSize(freeBytes);
    const QString sizeText = KpStyleSkin::FormatFileSize(size);
    const QString sizeInfo = tr("%1 free of %2").arg(freeText, sizeText);
    qCDebug(fennickDebug) << "sizeInfo ======" << sizeInfo;
    m_strDriveLetter = cardengine::FieldUtf8(info->szDeviceName);
    m_translate.InSertMapIdAndVar(Var(0), fallback);
    m_translate.InSertMapIdAndVar(Var(1), freeText);
    m_translate.InSertMapIdAndVar(Var(2), sizeText);
    m_translate.InSertMapIdAndVar(Var(3), name);
    m_translate.InSertMapIdAndVar(Var(4), m_strDriveLetter);
    m_ui->label_partitionName->setText(QStringLiteral("%1(%2)").arg(EngineWords::Shown(name), m_strDriveLetter));
    m_ui->label_fileSystem->setText(FileSystemText(partition));
    m_ui->label_size->setText(sizeInfo);
}

void CExternalDeviceInfo::SetChecked(bool checked)
{
    m_ui->radioButton->setChecked(checked);
}

bool CExternalDeviceInfo::GetChecked() const
{
    return m_ui->radioButton->isChecked();
}

void CExternalDeviceInfo::SlotCheckedChange()
{
    const STPartitionInfo* info = m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr;
    emit SignalCheckedChange(m_strDriveLetter, info != nullptr ? info->nDiskNumber : -1);
}

void CExternalDeviceInfo::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(event);
}

void CExternalDeviceInfo::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.Release(event))
        SlotCheckedChange();
}

void CExternalDeviceInfo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    const bool fallback = m_translate.GetVarValue(Var(0)).toBool();
    QString name = EngineWords::Shown(m_translate.GetVarValue(Var(3)).toString());
    if (fallback)
        name = tr("USB Drive");
    if (m_pPartition != nullptr)
        m_ui->label_fileSystem->setText(FileSystemText(m_pPartition));
    m_translate.InSertMapIdAndVar(Var(0), fallback);
    const QString sizeInfo =
        tr("%1 free of %2").arg(m_translate.GetVarValue(Var(1)).toString(), m_translate.GetVarValue(Var(2)).toString());
    m_ui->label_partitionName->setText(
        QStringLiteral("%1(%2)").arg(name.trimmed(), m_translate.GetVarValue(Var(4)).toString()));
    m_ui->label_size->setText(sizeInfo);
}
