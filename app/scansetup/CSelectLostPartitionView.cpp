/*
 * Shows partitions as radio cards grouped per disk and keeps one of them as the current choice,
 * which whoever receives SignalNext fetches through GetPartition. LoadData fills the quick list
 * from the controller's finds and then from its per-disk map, while LoadImgPartition fills the
 * same list from one image disk. Both build cards with MakeCard, collect them in groups from
 * GroupFor, and hand the groups to the layout only once the cards are in. A click on a card comes
 * back to SlotRadioButtonChange, which rechecks the cards of the list in view. Two flags, one for
 * the list shown and one for a running scan, steer the slots and the notes.
 */
#include "CSelectLostPartitionView.h"

#include "ui_CSelectLostPartitionView.h"

#include "CController.h"
#include "CDiskView.h"
#include "CResourceMgr.h"
#include "CSelectionCards.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "ListedVolume.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The single key under which the kind of link now in the label is remembered; changeEvent reads it
// back to rebuild the right text in the new language.
const emLabelVarID kLinkKey = static_cast<emLabelVarID>(0);
const int kOverallLink = 1;
const int kPreviousLink = 2;

void StyleScrollArea(QScrollArea* area)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setStyleSheet(QStringLiteral("background-color: white;border-radius : 3px;"));
    // Line buttons without height remove the arrows, and the minimum keeps the handle at 40 pixels
    // or more however long the list grows.
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:6px;background:#ffffff;margin:0px;}"
        "QScrollBar::handle:vertical{background:#c6c6c6;border-radius:3px;min-height:40px;}"
        "QScrollBar::handle:vertical:hover{background:#d3d3d3;}"
        "QScrollBar::sub-line:vertical,QScrollBar::add-line:vertical{height:0px;width:0px;background:transparent;}"));
}

}  // namespace

CSelectLostPartitionView::CSelectLostPartitionView(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::CSelectLostPartitionView), m_labelTranslate(this)
{
    m_ui->setupUi(this);
    // Both notes must exist before InitData runs, because it hides them without a null check.
    m_pQuickNothing = MakeNothingNote(m_ui->QuickScan, "label_nothingQuick");
    m_pSlowNothing = MakeNothingNote(m_ui->SlowScan, "label_nothingSlow");
    InitView();
    InitData();
    InitConnect();
}

CSelectLostPartitionView::~CSelectLostPartitionView()
{
    // The lists own their groups. Deleting a widget also takes it out of its parent, so the base
    // class destructor does not free the groups a second time.
    ClearGroups(m_listQuickDiskView);
    ClearGroups(m_listSlowDiskView);
    // This frees only the structure of pointers; the widgets themselves are children of the page
    // and go with it.
    delete m_ui;
}

void CSelectLostPartitionView::InitView()
{
    m_ui->pushButton_next->setEnabled(false);
    m_ui->label_title->setText(QObject::tr("Please select a partition"));
    if (gSkin != nullptr) {
        m_ui->label_title->setFont(gSkin->GetFontStyle(23));
        m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(18));
    }
    StyleScrollArea(m_ui->scrollArea_Quick);
    StyleScrollArea(m_ui->scrollArea_Slow);
    m_ui->scrollArea_Quick->show();
    m_ui->scrollArea_Slow->hide();
    SetWidgetStyle();
}

// The note goes in at position 0, ahead of whatever the area's layout already holds. If that
// layout is not a QVBoxLayout the cast gives null and the note stays a child without a managed
// position. It starts hidden, and ShowNothingNotes decides when it appears.
QLabel* CSelectLostPartitionView::MakeNothingNote(QWidget* area, const char* name)
{
    auto* label = new QLabel(NothingText(), area);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(0, 20, 0, 0);
    if (gSkin != nullptr) {
        label->setFont(gSkin->GetFontStyle(15));
        label->setStyleSheet(gSkin->GetColorStyle(13));
    }
    if (auto* layout = qobject_cast<QVBoxLayout*>(area->layout()))
        layout->insertWidget(0, label);
    label->hide();
    return label;
}

QString CSelectLostPartitionView::NothingText()
{
    return QObject::tr("No partition was found on this disk.");
}

void CSelectLostPartitionView::ShowNothingNotes()
{
    // An empty list alone proves nothing, as it is also empty before the first fill; the flag
    // tells the two cases apart.
    m_pQuickNothing->setVisible(m_bQuickFilled && m_listQuickDiskView.isEmpty());
    // Before any overall search the scan flag is false and the slow list is empty, just as after a
    // fruitless one. Only the run count separates them: 0 keeps the note hidden, 1 with no groups
    // shows it once the scan flag drops.
    m_pSlowNothing->setVisible(!m_bScanStatus && m_nSearchRun > 0 && m_listSlowDiskView.isEmpty());
}

void CSelectLostPartitionView::SetWidgetStyle()
{
    m_ui->widget_Scanning->hide();
    m_ui->label_Overall->setTextFormat(Qt::RichText);
    SetOverallLink();
    m_ui->label_Scanning->setText(QObject::tr("Scanning..."));
    m_ui->pushButton_Stop->setText(QObject::tr("Stop"));
    m_ui->pushButton_next->setText(QObject::tr("Scan"));
    if (gSkin != nullptr) {
        m_ui->label_Overall->setFont(gSkin->GetFontStyle(15));
        m_ui->label_Overall->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_Scanning->setFont(gSkin->GetFontStyle(19));
        m_ui->label_Scanning->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_Percentage->setFont(gSkin->GetFontStyle(15));
        m_ui->label_Percentage->setStyleSheet(gSkin->GetColorStyle(18));
        m_ui->pushButton_Stop->setFont(gSkin->GetFontStyle(15));
        m_ui->pushButton_next->setFont(gSkin->GetFontStyle(15));
    }
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    LL::SetPushButtonStyle(m_ui->pushButton_next, QStringLiteral("button110_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QStringLiteral("button110_disable.png"), white, white, white, white, folder);
    LL::SetPushButtonStyle(m_ui->pushButton_Stop, QStringLiteral("button80_normal.png"),
                           QStringLiteral("button80_hover.png"), QStringLiteral("button80_pressing.png"),
                           QStringLiteral("button80_disable.png"), white, white, white, white, folder);
    m_ui->progressBar->setValue(0);
    // The label is set by hand because InitConnect has not yet tied it to the bar when the
    // constructor gets here, and a bar already at 0 would emit no change anyway.
    m_ui->label_Percentage->setText(QStringLiteral("0%"));
}

void CSelectLostPartitionView::SetOverallLink()
{
    // The href lies inside the translatable string and is what linkActivated passes to
    // SlotOverall, so a translation must leave it as it stands.
    m_ui->label_Overall->setText(
        QObject::tr("<p>%1 <a href = \"Overall\"><span style=\" underline; color:#0070c9;\">%2</span></a>.</p>")
            .arg(QObject::tr("Cannot find your partition?"), QObject::tr("Try Overall Scan your partitions")));
    m_labelTranslate.InSertMapIdAndVar(kLinkKey, kOverallLink);
}

void CSelectLostPartitionView::SetPreviousLink()
{
    m_ui->label_Overall->setText(
        QObject::tr("<p><a href = \"PreVious\"><span style=\" underline; color:#0070c9;\">%1</span></a></p>")
            .arg(QObject::tr("Previous Scan Result")));
    m_labelTranslate.InSertMapIdAndVar(kLinkKey, kPreviousLink);
}

void CSelectLostPartitionView::InitConnect()
{
    // These signatures are matched as text at run time: a renamed slot or a changed parameter list
    // still compiles, and shows up only as a warning and a connection that was not made.
    connect(m_ui->pushButton_next, SIGNAL(clicked()), this, SLOT(SlotNext()));
    connect(m_ui->label_Overall, SIGNAL(linkActivated(QString)), this, SLOT(SlotOverall(QString)));
    // With no controller at this point the scan callback stays unconnected, as this method makes
    // no later attempt.
    if (gController != nullptr)
        connect(gController, SIGNAL(SiganlScanLostDataCallBack(int, qlonglong, qlonglong, void*)), this,
                SLOT(SlotScanLostDataCallBack(int, qint64, qint64, void*)));
    connect(m_ui->pushButton_Stop, SIGNAL(clicked()), this, SLOT(SlotStopScanLostPartition()));
    connect(m_ui->progressBar, SIGNAL(valueChanged(int)), this, SLOT(SlotLabelPercentageChange(int)));
}

void CSelectLostPartitionView::InitData()
{
    m_bQuickListShown = true;
    m_bScanStatus = false;
    m_bOverallResultKept = false;
    m_bHomeClicked = false;
    m_bIsImgFile = false;
    m_bStopFinal = false;
    m_nListedFoundCount = 0;
    ClearGroups(m_listQuickDiskView);
    ClearGroups(m_listSlowDiskView);
    // The choice is dropped together with the cards, so GetPartition answers null until a list is
    // filled again.
    m_pCurrentPartion = nullptr;
    m_pCurrentDisk = nullptr;
    m_bQuickFilled = false;
    m_pQuickNothing->hide();
    m_pSlowNothing->hide();
    // An earlier box stays a hidden child of the page; the next stop request makes a new one.
    m_pStopTipDlg = nullptr;
}

// --- Groups and cards ---

void CSelectLostPartitionView::ClearGroups(QList<CDiskView*>& list)
{
    for (CDiskView* group : list) {
        group->ClearList();
        delete group;
    }
    // Emptying the list keeps FindDiskView from walking over deleted groups.
    list.clear();
}

CDiskView* CSelectLostPartitionView::FindDiskView(const QList<CDiskView*>& list, int diskNumber) const
{
    for (CDiskView* group : list)
        if (group->GetDiskNumber() == diskNumber)
            return group;
    return nullptr;
}

CDiskView* CSelectLostPartitionView::GetDiskView(int diskNumber)
{
    // The same disk may have a group in both lists, so the lookup is tied to the list in view.
    return FindDiskView(m_bQuickListShown ? m_listQuickDiskView : m_listSlowDiskView, diskNumber);
}

CDiskView* CSelectLostPartitionView::GroupFor(QList<CDiskView*>& list, IDisk* disk, int diskNumber, bool* made)
{
    // Groups appear in the order their disks are first met: cards for disks 0, 1, 0 give two
    // groups, and the third card joins the first one with *made false. A new group is not in a
    // layout yet; ShowGroups does that.
    CDiskView* group = FindDiskView(list, diskNumber);
    *made = group == nullptr;
    if (group == nullptr) {
        group = new CDiskView(gController != nullptr ? gController->GetDiskNameForDisk(disk) : QString(), diskNumber);
        list.append(group);
    }
    return group;
}

CPartitionDetailedInfo* CSelectLostPartitionView::MakeCard(IPartition* partition)
{
    // The card is made without a parent, so the caller must put it into one of a group's lists.
    auto* card = new CPartitionDetailedInfo;
    connect(card, SIGNAL(SignalCheckedChange(QString, int, int)), this, SLOT(SlotRadioButtonChange(QString, int, int)));
    card->LoadData(partition);
    return card;
}

void CSelectLostPartitionView::ShowGroups(QList<CDiskView*>& list, QVBoxLayout* layout)
{
    for (CDiskView* group : list) {
        // The group's card lists must be complete by now, which is why the callers finish their
        // loops first.
        group->LoadData();
        // Adding the group to the layout also makes it a child of the widget that the layout
        // manages.
        layout->addWidget(group);
    }
}

IDisk* CSelectLostPartitionView::DiskOfPartition(IPartition* partition) const
{
    // Each missing link on the way from partition to disk gives null, which LoadPartition takes as
    // a reason to skip the find.
    if (partition == nullptr || gController == nullptr || gController->m_pDiskManager == nullptr)
        return nullptr;
    const STPartitionInfo* info = partition->GetPartitionInfo();
    return info != nullptr ? gController->m_pDiskManager->GetDiskFromDiskNumber(info->nDiskNumber) : nullptr;
}

bool CSelectLostPartitionView::IsSameDiskName(IDisk* disk, IDisk* current)
{
    if (disk == nullptr || current == nullptr)
        return false;
    const char* name = disk->GetDiskInfo()->GetDiskName();
    const char* currentName = current->GetDiskInfo()->GetDiskName();
    // The null tests matter because qstrcmp reports two null pointers as equal, which would make
    // two nameless disks the same disk.
    return name != nullptr && currentName != nullptr && qstrcmp(name, currentName) == 0;
}

bool CSelectLostPartitionView::Admitted(IDisk* disk) const
{
    // Without a current disk there is no restriction and each disk passes, including one without a
    // name.
    return m_pCurrentDisk == nullptr || IsSameDiskName(disk, m_pCurrentDisk);
}

// --- The quick list ---

bool CSelectLostPartitionView::IsListedOnItsDisk(IPartition* found, IDisk* disk) const
{
    if (gController == nullptr)
        return false;
    // Used without a null check: LoadPartition calls this only after DiskOfPartition gave a disk,
    // which it does only for a partition that has its info.
    const STPartitionInfo* info = found->GetPartitionInfo();
    // A disk absent from the map yields an empty list here, so its finds count as not listed.
    for (IPartition* listed : gController->m_mapDiskPartitions.value(disk))
        if (listed != nullptr && listed != found && listed->GetPartitionInfo() != nullptr &&
            listedvolume::IsSameVolume(*info, *listed->GetPartitionInfo()))
            return true;
    return false;
}

int CSelectLostPartitionView::LoadPartition(const QVector<IPartition*>& found)
{
    // Counts only finds that received a card, so the suggested choice is the first one to pass
    // both filters, not the first in the vector. If the first of three finds is still listed, the
    // second gets checked and the answer is 2.
    int lost = 0;
    for (IPartition* partition : found) {
        IDisk* disk = DiskOfPartition(partition);
        if (disk == nullptr || !Admitted(disk))
            continue;
        // The quick search may meet a volume the table still lists: it is shown once,
        // among the disk's own partitions, unmarked.
        if (IsListedOnItsDisk(partition, disk))
            continue;
        CPartitionDetailedInfo* card = MakeCard(partition);
        bool made = false;
        CDiskView* group = GroupFor(m_listQuickDiskView, disk, partition->GetPartitionInfo()->nDiskNumber, &made);
        group->GetListLostPartition()->append(card);
        // The search's first find is the suggested choice.
        if (lost == 0) {
            card->SetChecked(true);
            m_pCurrentPartion = partition;
            m_ui->pushButton_next->setEnabled(true);
        }
        ++lost;
    }
    return lost;
}

void CSelectLostPartitionView::LoadData()
{
    m_pCurrentDisk = gController != nullptr ? gController->GetDisk() : nullptr;
    m_bScanStatus = false;
    m_bOverallResultKept = false;
    m_bIsImgFile = false;
    m_bQuickListShown = true;
    m_nListedFoundCount = 0;
    m_ui->scrollArea_Quick->show();
    m_ui->scrollArea_Slow->hide();
    m_ui->label_Overall->show();
    SetOverallLink();
    m_ui->widget->show();
    m_ui->widget_Scanning->hide();
    // Must be null before the lists are filled: the loop over the listed partitions takes null to
    // mean that no find has claimed the choice.
    m_pCurrentPartion = nullptr;
    ClearGroups(m_listQuickDiskView);
    if (gController == nullptr)
        return;

    // Finds go first so that they win the choice. With two finds and three listed partitions the
    // first find is checked; with no finds it is the first listed partition.
    LoadPartition(gController->m_vecFoundPartitions);
    for (auto it = gController->m_mapDiskPartitions.cbegin(); it != gController->m_mapDiskPartitions.cend(); ++it) {
        IDisk* disk = it.key();
        if (disk == nullptr || !Admitted(disk))
            continue;
        for (IPartition* partition : it.value()) {
            if (partition == nullptr)
                continue;
            CPartitionDetailedInfo* card = MakeCard(partition);
            bool made = false;
            CDiskView* group = GroupFor(m_listQuickDiskView, disk, partition->GetPartitionInfo()->nDiskNumber, &made);
            group->GetListNormalPartition()->append(card);
            if (m_pCurrentPartion == nullptr) {
                card->SetChecked(true);
                m_pCurrentPartion = partition;
            }
        }
    }
    ShowGroups(m_listQuickDiskView, m_ui->verticalLayout_Quick);
    // A group is created only to take a card, so a list that is not empty also means that a
    // partition has been chosen.
    m_ui->pushButton_next->setEnabled(!m_listQuickDiskView.isEmpty());
    // Has to be set before ShowNothingNotes, which reads it.
    m_bQuickFilled = true;
    ShowNothingNotes();
}

// --- A disk image ---

bool CSelectLostPartitionView::ImageBox(const QString& text, const char* icon)
{
    KpMessageBox box(text, KpMessageBox::Ok, this);
    box.setIcon(CResourceMgr::GetPicResource(QString::fromLatin1(icon), 0));
    box.exec();
    const int code = box.GetClickedBtn();
    // A code of 0 counts as agreement just like Ok, so the callers carry on in both cases.
    return code == KpMessageBox::Ok || code == 0;
}

void CSelectLostPartitionView::LoadImgPartition()
{
    m_ui->scrollArea_Slow->hide();
    m_ui->scrollArea_Quick->show();
    m_ui->widget_Scanning->hide();
    m_ui->label_Overall->hide();
    m_pCurrentDisk = gController != nullptr ? gController->GetDisk() : nullptr;

    const char* const error = "/Application/tips_error40";
    QString refusal;
    // The null test has to come first, since the encryption test reads through the disk pointer.
    if (m_pCurrentDisk == nullptr)
        refusal = QObject::tr("Failed to load the image file, the program will go back to Home.");
    else if (m_pCurrentDisk->GetDiskInfo()->IsEncryptedDisk())
        refusal = QObject::tr("The disk is encrypted. The program will go back to Home.");
    if (!refusal.isEmpty()) {
        if (ImageBox(refusal, error)) {
            // Set before the signal, so that a directly connected receiver already sees it through
            // GetIsImgFile.
            m_bIsImgFile = true;
            emit SignalBackToHome();
        }
        return;
    }
    if (m_pCurrentDisk->GetPartitionCount() == 0) {
        // The choice is emptied before SignalNext, so a receiver that asks for the partition gets
        // null rather than an earlier pick.
        m_pCurrentPartion = nullptr;
        if (ImageBox(QObject::tr("No partition found, a deep scan will be performed."), "/Application/tips"))
            emit SignalNext();
        return;
    }

    ClearGroups(m_listQuickDiskView);
    for (int i = 0; i < m_pCurrentDisk->GetPartitionCount(); ++i) {
        IPartition* partition = m_pCurrentDisk->GetPartition(i);
        if (partition == nullptr || partition->GetPartitionInfo() == nullptr)
            continue;
        CPartitionDetailedInfo* card = MakeCard(partition);
        bool made = false;
        CDiskView* group =
            GroupFor(m_listQuickDiskView, m_pCurrentDisk, partition->GetPartitionInfo()->nDiskNumber, &made);
        // An image's partitions go into the lost list although they come from the disk itself;
        // selection works the same, as it walks both lists of a group.
        group->GetListLostPartition()->append(card);
        if (m_pCurrentPartion == nullptr) {
            card->SetChecked(true);
            m_pCurrentPartion = partition;
            m_ui->pushButton_next->setEnabled(true);
        }
    }
    ShowGroups(m_listQuickDiskView, m_ui->verticalLayout_Quick);
    m_bQuickFilled = true;
    ShowNothingNotes();
}

// --- Choosing ---

void CSelectLostPartitionView::SlotRadioButtonChange(QString deviceName, int diskNumber, int index)
{
    m_ui->pushButton_next->setEnabled(true);
    // The cards sit in separate groups, so exclusive choice is enforced here by setting each one's
    // state. Only the list in view is touched; the other keeps its checked card, from which
    // SetCurrentPartion can take the choice again.
    for (CDiskView* group : m_bQuickListShown ? m_listQuickDiskView : m_listSlowDiskView) {
        for (QList<CPartitionDetailedInfo*>* cards : {group->GetListLostPartition(), group->GetListNormalPartition()}) {
            for (CPartitionDetailedInfo* card : *cards) {
                IPartition* partition = card->GetPartition();
                const STPartitionInfo* info = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
                // The index alone is not enough, since index 2 can exist on disk 0 and on disk 1.
                // A card without partition info is never chosen.
                const bool chosen = info != nullptr && info->nDiskNumber == diskNumber && info->nIndex == index &&
                                    card->GetDriveLetter() == deviceName;
                card->SetChecked(chosen);
                if (chosen)
                    m_pCurrentPartion = partition;
            }
        }
    }
}

void CSelectLostPartitionView::SetCurrentPartion(QList<CDiskView*> list)
{
    // Takes the choice from the cards' own state. If none is checked, the current partition stays
    // as it was.
    for (CDiskView* group : list)
        for (QList<CPartitionDetailedInfo*>* cards : {group->GetListLostPartition(), group->GetListNormalPartition()})
            for (CPartitionDetailedInfo* card : *cards)
                if (card->GetChecked())
                    m_pCurrentPartion = card->GetPartition();
}

void CSelectLostPartitionView::SlotNext()
{
    emit SignalNext();
}

void CSelectLostPartitionView::GoHome()
{
    // During a scan only this wish is recorded and no signal goes out; otherwise the flag is set
    // before the signal, so a receiver can read it.
    m_bHomeClicked = true;
    if (!m_bScanStatus)
        emit SignalBackToHome();
}

void CSelectLostPartitionView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui->label_Scanning->setText(QObject::tr("Scanning..."));
    m_ui->pushButton_Stop->setText(QObject::tr("Stop"));
    m_ui->pushButton_next->setText(QObject::tr("Scan"));
    // The stored kind decides which text to rebuild, and the setter stores the same kind again, so
    // repeated language changes keep the link. Any other value leaves the label alone.
    const int link = m_labelTranslate.GetVarValue(kLinkKey).toInt();
    if (link == kOverallLink)
        SetOverallLink();
    else if (link == kPreviousLink)
        SetPreviousLink();
    m_ui->label_title->setText(QObject::tr("Please select a partition"));
    for (QLabel* note : {m_pQuickNothing, m_pSlowNothing})
        note->setText(NothingText());
}
