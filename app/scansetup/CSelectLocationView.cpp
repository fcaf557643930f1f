#include "CSelectLocationView.h"

#include "CBubbleWidget.h"
#include "CardEngine.h"
#include "CCommonLocationCheckBox.h"
#include "CResourceMgr.h"
#include "CSelectionCards.h"
#include "FennickDebug.h"
#include "KpMessageBox.h"
#include "KpStyleButton.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "LocationChoosers.h"
#include "LocationPlace.h"
#include "ScanEndText.h"
#include "OwnImages.h"
#include "PlainToolTip.h"
#include "UserFolders.h"
#include "UserPlaces.h"
#include "ui_CSelectLocationView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLayout>
#include <QDebug>
#include <QEvent>
#include <QHash>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>

namespace {

const emLabelVarListID kCommonCount = static_cast<emLabelVarListID>(0);
const emLabelVarListID kSectionCounts = static_cast<emLabelVarListID>(1);
const int kWholeDiskScene = 5;
const int kShownPathWidth = 260;
const int kToolTipWidth = 500;

QString Pic(const char* name)
{
    return CResourceMgr::GetPicResource(QString::fromLatin1(name), 0);
}

QString ArrowStyle(bool open)
{
    return QStringLiteral("background : transparent;") +
           QStringLiteral("background-image : url(%1);")
               .arg(Pic(open ? "/button/dropdown_open" : "/button/dropdown_collapse"));
}

// The login user's desktop: the program runs as root, whose own desktop is not the
// user's (and usually does not exist).
QString HomeDesktop()
{
    return platform::UserDesktopDir();
}

QString FeedbackText()
{
    return QStringLiteral("<p>%1 <a href = \"FeedBack\"><span style=\" underline; color:#0070c9;\">%2</span></a>.</p>")
        .arg(QObject::tr("Cannot detect your drive or device?"), QObject::tr("Feed back to us"));
}

const char kScrollBarSheet[] =
    "QScrollArea QScrollBar:vertical{width:6px;background:white;margin:0px 0px 0px 0px;min-height:30px;}"
    "QScrollArea QScrollBar::handle:vertical{background:#c6c6c6;border:none;border-radius:3px;min-height:40px;}"
    "QScrollArea QScrollBar::handle:vertical:hover{background:#d3d3d3;border:none;border-radius:3px;"
    "min-height:40px;}"
    "QScrollArea QScrollBar::sub-line:vertical{height:0px;width:0px;background:transparent;}"
    "QScrollArea QScrollBar::add-line:vertical{height:0px;width:0px;background:transparent;}"
    "QScrollArea QScrollBar::add-page:vertical,QScrollArea QScrollBar::sub-page:vertical{background:transparent;}";

}

CSelectLocationView::CSelectLocationView(QWidget* parent) : QWidget(parent), m_ui(new Ui::CSelectLocationView)
{
    m_ui->setupUi(this);
    InitView();
    InitData();
    InitConnect();
    // Presses on any of the page's widgets, and their releases wherever they land.
    qApp->installEventFilter(this);
}

CSelectLocationView::~CSelectLocationView()
{
    // A look still running reads the engine, which outlives the page; its answer is
    // dropped with the page.
    if (m_lookThread.joinable())
        m_lookThread.join();
    // The bubble is a window of its own, without a parent: it goes with the page.
    delete m_pBubble;
    m_pBubble = nullptr;
    delete m_ui;
}

CController* CSelectLocationView::Controller() const
{
    return CController::GetInitance();
}

// ---------------------------------------------------------------------------------------
// Look

void CSelectLocationView::InitView()
{
    SetLabelFont();
    SetLineEidtStyle();

    for (QLabel* label : {m_ui->label_imageCommonLocation, m_ui->label_imageHardDisk, m_ui->label_imageVirtualDisk,
                          m_ui->label_imageExternalDevice, m_ui->label_imageSpecifyLocation,
                          m_ui->label_imageFixedDisk, m_ui->label_imageCrashComputer})
        label->setPixmap(OwnImages::Pixmap(Pic("/Application/partition_icon")));
    m_ui->label_imageLocation->setPixmap(OwnImages::Pixmap(Pic("/Application/files24")));
    m_ui->label_VirtualDiskImg->setPixmap(OwnImages::Pixmap(Pic("/Application/files24")));
    m_ui->label_CrashComputerImage->setPixmap(OwnImages::Pixmap(Pic("/Application/desktop_icon")));
    m_ui->label_Tips->setPixmap(OwnImages::Pixmap(Pic("/Application/tips_mark_mini")));
    m_ui->label_Tips->installEventFilter(this);

    for (QPushButton* button : {m_ui->pushButton_CommonLocation, m_ui->pushButton_HardDisk,
                                m_ui->pushButton_ExternalDevice, m_ui->pushButton_FixedDisk,
                                m_ui->pushButton_CrashComputer, m_ui->pushButton_VirtualDisk,
                                m_ui->pushButton_SpecifyLocation})
        SetSectionOpen(button, true);
    for (QFrame* line : {m_ui->Common_line, m_ui->HardDisk_line, m_ui->External_line, m_ui->FixedDisk_line,
                         m_ui->CrashComputer_line, m_ui->VirtualDisk_line, m_ui->Specify_line})
        line->setStyleSheet(QStringLiteral("border-top: 1px solid #e0e0e0;"));

    m_ui->scrollArea->setFrameShape(QFrame::NoFrame);
    m_ui->scrollArea->viewport()->setStyleSheet(QStringLiteral("background-color: white;border-radius : 3px;"));
    m_ui->scrollArea->setStyleSheet(QString::fromLatin1(kScrollBarSheet));

    const QString radioSheet = QStringLiteral(
                                   "QRadioButton::indicator:unchecked { image: url(%1);}"
                                   "QRadioButton::indicator:unchecked:hover {image: url(%2);}"
                                   "QRadioButton::indicator:checked {image: url(%3);}"
                                   "QRadioButton::indicator:checked:hover {image: url(%4);}")
                                   .arg(Pic("/radio/radio_normal"), Pic("/radio/radio_hover"),
                                        Pic("/radio/radio_selected"), Pic("/radio/radio_selected_hover"));
    for (QRadioButton* radio : {m_ui->radioButton_Dir, m_ui->radioButton_VirtualDisk, m_ui->radioButton_CrashComputer})
        radio->setStyleSheet(radioSheet);

    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString orange = gSkin ? gSkin->GetColorStyle(18) : QString();
    const QString white = gSkin ? gSkin->GetColorStyle(4) : QString();
    for (QPushButton* button : {m_ui->pushButton_Browse, m_ui->VirtualDisk_Browse}) {
        if (gSkin)
            button->setFont(gSkin->GetFontStyle(15));
        LL::SetPushButtonStyle(button, QStringLiteral("button100_2_normal.png"), QStringLiteral("button100_hover.png"),
                               QStringLiteral("button100_pressing.png"), QStringLiteral("button100_disable.png"),
                               orange, white, white, white, folder);
    }
    if (gSkin)
        m_ui->pushButton_next->setFont(gSkin->GetFontStyle(15));
    LL::SetPushButtonStyle(m_ui->pushButton_next, QStringLiteral("button110_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QStringLiteral("button110_disable.png"), white, white, white, white, folder);

    m_ui->pushButton_refresh->setCursor(Qt::PointingHandCursor);
    m_ui->pushButton_refresh->setImages(Pic("/Application/refresh_icon_normal"), Pic("/Application/refresh_icon_hover"),
                                        Pic("/Application/refresh_icon_pressing"), QString());

    // Card counts and the feedback link are ours; nothing else on the page is markup.
    for (QLabel* label : std::initializer_list<QLabel*>{m_ui->label_title, m_ui->label_CommonLocationTitle, m_ui->label_HardDiskTitle,
                          m_ui->label_VirtualDiskTitle, m_ui->label_ExternalDeviceTitle,
                          m_ui->label_SpecifyLocationTitle, m_ui->label_FixedDiskTitle, m_ui->label_CrashComputer,
                          m_ui->label_CrashComputerName})
        label->setTextFormat(Qt::PlainText);
    m_ui->label_feedback->setTextFormat(Qt::RichText);
    SetFixedTexts();
}

void CSelectLocationView::SetLabelFont()
{
    if (gSkin == nullptr)
        return;
    m_ui->label_title->setFont(gSkin->GetFontStyle(23));
    m_ui->label_title->setStyleSheet(gSkin->GetColorStyle(18));
    for (QLabel* label : std::initializer_list<QLabel*>{
             m_ui->label_CommonLocationTitle, m_ui->label_HardDiskTitle, m_ui->label_VirtualDiskTitle,
                          m_ui->label_ExternalDeviceTitle, m_ui->label_SpecifyLocationTitle,
                          m_ui->label_FixedDiskTitle, m_ui->label_CrashComputer, m_ui->label_CrashComputerName,
                          m_ui->label_feedback}) {
        label->setFont(gSkin->GetFontStyle(15));
        label->setStyleSheet(gSkin->GetColorStyle(13));
    }
}

void CSelectLocationView::SetLineEidtStyle()
{
    for (QLineEdit* edit : {m_ui->lineEdit, m_ui->lineEdit_VirtualDisk}) {
        edit->setEnabled(false);
        if (gSkin)
            edit->setFont(gSkin->GetFontStyle(11));
        edit->setStyleSheet(
            QStringLiteral("color: rgb(136, 136, 136);border-color: #c3c3c3;border: 1px solid #c3c3c3;"
                           "border-radius: 4px;padding : 0px 10px 0px 10px;"));
    }
}

void CSelectLocationView::SetFixedTexts()
{
    m_ui->label_title->setText(QObject::tr("Please select a location to start finding data"));
    m_ui->pushButton_Browse->setText(QObject::tr("Browse"));
    m_ui->VirtualDisk_Browse->setText(QObject::tr("Browse"));
    m_ui->pushButton_next->setText(QObject::tr("Start"));
    m_ui->label_SpecifyLocationTitle->setText(QObject::tr("Specify a location"));
    m_ui->label_feedback->setText(FeedbackText());
    m_ui->label_CrashComputer->setText(QObject::tr("Computer Crash Recovery"));
    m_ui->label_CrashComputerName->setText(QObject::tr("Recover from crashed computer"));
}

void CSelectLocationView::SetCountTitles()
{
    const QList<QVariant> counts = m_translate.GetVarListValue(kSectionCounts);
    if (counts.size() <= 3)
        return;
    m_ui->label_HardDiskTitle->setText(QObject::tr("Hard Disk Drives (%1)").arg(counts.at(0).toInt()));
    m_ui->label_VirtualDiskTitle->setText(QObject::tr("Virtual Disk Drives (%1)").arg(counts.at(1).toInt()));
    m_ui->label_ExternalDeviceTitle->setText(
        QObject::tr("External Removable Devices (%1)").arg(counts.at(2).toInt()));
    m_ui->label_FixedDiskTitle->setText(QObject::tr("I can't find my partitions (%1)").arg(counts.at(3).toInt()));
}

void CSelectLocationView::SetSectionOpen(QPushButton* button, bool open)
{
    button->setStyleSheet(ArrowStyle(open));
}

void CSelectLocationView::ToggleSection(QPushButton* button, QWidget* body)
{
    // isHidden, not isVisible: the page itself may not be on screen.
    const bool open = body->isHidden();
    body->setVisible(open);
    SetSectionOpen(button, open);
}

void CSelectLocationView::ShowPath(QLineEdit* edit, const QString& path, bool split)
{
    const QFontMetrics metrics(edit->font());
    edit->setText(metrics.horizontalAdvance(path) <= kShownPathWidth
                      ? path
                      : metrics.elidedText(path, Qt::ElideRight, kShownPathWidth));
    edit->setToolTip(PlainToolTip(split ? SplitToolTip(path, kToolTipWidth) : path));
}

QString CSelectLocationView::SplitToolTip(QString text, int width)
{
    const QFontMetrics metrics(QToolTip::font());
    QString result;
    int i = 0;
    while (i < text.length()) {
        const int measured = metrics.horizontalAdvance(text.left(i + 2));
        ++i;
        if (measured <= width)
            continue;
        const int space = text.lastIndexOf(QLatin1Char(' '), i);
        int breakAt = i;
        int restFrom = i;
        if (space > 0) {
            breakAt = space;
            restFrom = space + 1;
        }
        result += text.left(breakAt) + QLatin1Char('\n');
        text = text.mid(restFrom);
        if (text.length() <= breakAt)
            break;
        i = 0;
    }
    return result + text;
}

// ---------------------------------------------------------------------------------------
// Data

void CSelectLocationView::InitData()
{
    m_listCommon.clear();
    m_listHard.clear();
    m_listVirtual.clear();
    m_listExternal.clear();
    m_listDisk.clear();

    m_pDesktop = new CCommonLocationCheckBox(this);
    m_pDesktop->setObjectName(QStringLiteral("commonLocation_Desktop"));
    m_pDesktop->SetImage(Pic("/Application/desktop_icon"));
    m_pDesktop->SetTitle(TitleDesktop);
    m_pDesktop->SetStringLiteral(QStringLiteral("Desktop"));
    m_pMyDocument = new CCommonLocationCheckBox(this);
    m_pMyDocument->setObjectName(QStringLiteral("commonLocation_MyDocument"));
    m_pMyDocument->SetImage(Pic("/Application/files24"));
    m_pMyDocument->SetTitle(TitleMyDocument);
    m_pMyDocument->SetStringLiteral(QStringLiteral("My Document"));
    m_pBin = new CCommonLocationCheckBox(this);
    m_pBin->setObjectName(QStringLiteral("commonLocation_Bin"));
    m_pBin->SetImage(Pic("/Application/bin"));
    m_pBin->SetTitle(TitleTrash);
    m_pBin->SetStringLiteral(QStringLiteral("Bin"));

    m_pDesktop->SetChecked(true);
    m_listCommon << m_pDesktop << m_pBin;
    m_ui->gridLayout_CommonLocation->addWidget(m_pDesktop, 0, 0, Qt::AlignLeft);
    m_ui->gridLayout_CommonLocation->addWidget(m_pBin, 0, 1, Qt::AlignLeft);
    m_pMyDocument->hide();

    m_ui->label_CommonLocationTitle->setText(QObject::tr("Common Location (%1)").arg(m_listCommon.size()));
    m_translate.InSertMapIdAndVarList(kCommonCount, {m_listCommon.size()});
    m_ui->label_SpecifyLocationTitle->setText(QObject::tr("Specify a location"));

    for (CCommonLocationCheckBox* card : {m_pDesktop, m_pMyDocument, m_pBin})
        connect(card, &CCommonLocationCheckBox::SignalCheckedChange, this, &CSelectLocationView::SlotRadioButtonChange);

    m_nSelectItem = SelectPartition;
    m_pDisk = nullptr;
    m_pPartition = nullptr;
    m_strSelectFolder.clear();
    m_strImgPath.clear();
    m_strSpecifyFolder.clear();
    m_strImgFile.clear();

    m_strSelectFolder = HomeDesktop();
    m_ui->lineEdit->setText(m_strSelectFolder);
    m_ui->lineEdit->setToolTip(PlainToolTip(m_strSelectFolder));
}

void CSelectLocationView::InitConnect()
{
    connect(m_ui->pushButton_Browse, &QPushButton::clicked, this, &CSelectLocationView::SlotBrowseLocation);
    connect(m_ui->VirtualDisk_Browse, &QPushButton::clicked, this, &CSelectLocationView::SlotBrowseVirtualDisk);
    connect(m_ui->pushButton_next, &QPushButton::clicked, this, &CSelectLocationView::SlotNext);
    connect(m_ui->pushButton_CommonLocation, &QPushButton::clicked, this,
            &CSelectLocationView::SlotCommonLocationChange);
    connect(m_ui->pushButton_HardDisk, &QPushButton::clicked, this, &CSelectLocationView::SlotHardDiskChange);
    connect(m_ui->pushButton_VirtualDisk, &QPushButton::clicked, this, &CSelectLocationView::SlotVirtualDiskChange);
    connect(m_ui->pushButton_ExternalDevice, &QPushButton::clicked, this,
            &CSelectLocationView::SlotExternalDeviceChange);
    connect(m_ui->pushButton_FixedDisk, &QPushButton::clicked, this, &CSelectLocationView::SlotFixedDiskChange);
    connect(m_ui->pushButton_SpecifyLocation, &QPushButton::clicked, this,
            &CSelectLocationView::SlotSpecifyLocationChange);
    connect(m_ui->label_feedback, &QLabel::linkActivated, this, &CSelectLocationView::SlotFeedback);
    connect(m_ui->pushButton_refresh, &QPushButton::clicked, this, &CSelectLocationView::SlotRefreshExternalDevice);
    connect(m_ui->radioButton_Dir, &QRadioButton::clicked, this, &CSelectLocationView::SlotRadioButtonClicked);
    connect(m_ui->radioButton_VirtualDisk, &QRadioButton::clicked, this,
            &CSelectLocationView::SlotVirRadioButtonClicked);
    connect(m_ui->radioButton_CrashComputer, &QRadioButton::clicked, this,
            &CSelectLocationView::SlotCrashComputerRadioButtonClicked);
    connect(m_ui->pushButton_CrashComputer, &QPushButton::clicked, this, &CSelectLocationView::SlotCrashComputerChange);
    connect(m_ui->label_CrashComputerImage, &CClickableLabel::SignalLabelClicked, this,
            &CSelectLocationView::SlotCrashComputerRadioButtonClicked);
    connect(m_ui->label_CrashComputerName, &CClickableLabel::SignalLabelClicked, this,
            &CSelectLocationView::SlotCrashComputerRadioButtonClicked);
}

CDiskInfoWidget* CSelectLocationView::NewCard()
{
    auto* card = new CDiskInfoWidget;
    connect(card, &CDiskInfoWidget::SignalCheckedChange, this, &CSelectLocationView::SlotRadioButtonChange);
    card->setMinimumSize(250, 60);
    card->setMaximumSize(250, 60);
    return card;
}

void CSelectLocationView::AddCards(QGridLayout* grid, const QList<CDiskInfoWidget*>& cards)
{
    // Shown at once: a layout shows the widgets it is given only from the event loop, and
    // the section's title counts them now. Left to the loop, a rebuild that follows
    // before it runs (device events come in bursts) would leave a count over no cards.
    for (int i = 0; i < cards.size(); ++i) {
        grid->addWidget(cards.at(i), i / 3, i % 3, Qt::AlignLeft);
        cards.at(i)->show();
    }
}

void CSelectLocationView::LoadData(ENRecoverySences scene)
{
    LoadDataFrom(scene, Controller()->CurrentDiskLists());
}

void CSelectLocationView::LoadDataFrom(ENRecoverySences scene, const CController::DiskLists& lists)
{
    m_eScene = scene;
    m_ui->widget_CommonLocation->show();
    m_pDesktop->SetChecked(true);
    SlotRadioButtonChange(QStringLiteral("Desktop"), 0);

    const QString path = HomeDesktop();
    m_strSelectFolder = path;
    m_strSpecifyFolder = path;
    m_ui->lineEdit->setText(path);
    m_ui->lineEdit->setToolTip(PlainToolTip(path));
    SetSelectedPartition(Controller()->GetVolumeDevIDByPath(path));
    // A desktop on a volume the engine does not read stays on the page, marked, but is not
    // chosen for the user: its scan would read nothing.
    const QString unread =
        ScanEndText::UnreadFileSystem(m_pPartition != nullptr ? m_pPartition->GetPartitionInfo() : nullptr);
    m_pDesktop->SetUnreadFileSystem(unread);
    if (!unread.isEmpty())
        ChooseNothing();

    m_ui->widget_SpecifyLocation->show();
    ClearList();
    // The image row shows what Start would open: with its field emptied, nothing. A file
    // kept behind an empty field would be opened unseen by a later click on the row.
    m_ui->lineEdit_VirtualDisk->clear();
    m_ui->lineEdit_VirtualDisk->setToolTip(QString());
    m_strImgFile.clear();
    m_ui->radioButton_VirtualDisk->setChecked(false);

    for (QGridLayout* grid : {m_ui->gridLayout_CommonLocation, m_ui->gridLayout_FixedDisk, m_ui->gridLayout_HardDisk,
                              m_ui->gridLayout_VirtualDisk, m_ui->gridLayout_ExternalDevice})
        grid->setColumnStretch(2, 3);

    // The cards find their disks in this look, not by asking the engine (which probes
    // the device) once per card.
    QHash<int, IDisk*> disksByNumber;
    for (auto it = lists.partitions.constBegin(); it != lists.partitions.constEnd(); ++it) {
        for (IPartition* partition : it.value()) {
            const STPartitionInfo* record = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
            if (record != nullptr && it.key() != nullptr)
                disksByNumber.insert(record->nDiskNumber, it.key());
        }
    }
    cardengine::SetDiskFinder([&disksByNumber](int number) { return disksByNumber.value(number, nullptr); });
    // Likewise the device nodes the whole-disk cards name, when the look found them.
    if (!lists.nodes.isEmpty())
        cardengine::SetDiskNodeFinder([&lists](IDisk* disk) {
            return lists.nodes.contains(disk) ? lists.nodes.value(disk) : CController::GetDeviceNodeForDisk(disk);
        });
    struct FinderReset {
        bool nodes;
        ~FinderReset()
        {
            cardengine::SetDiskFinder(nullptr);
            if (nodes)
                cardengine::SetDiskNodeFinder(nullptr);
        }
    } finderReset{!lists.nodes.isEmpty()};
    for (auto it = lists.partitions.constBegin(); it != lists.partitions.constEnd(); ++it) {
        IDisk* disk = it.key();
        IDiskInfo* info = disk != nullptr ? disk->GetDiskInfo() : nullptr;
        const int type = info != nullptr ? static_cast<int>(info->GetDiskType()) : 0;
        for (IPartition* partition : it.value()) {
            if (partition == nullptr) {
                qCDebug(fennickDebug) << "pPartition==NULL:";
                continue;
            }
            CDiskInfoWidget* card = NewCard();
            card->LoadData(partition);
            if (type == 2 || type == 3)
                m_listExternal.append(card);
            else if (type == 7)
                m_listVirtual.append(card);
            else
                m_listHard.append(card);
        }
    }

    for (IDisk* disk : lists.disks) {
        CDiskInfoWidget* card = NewCard();
        card->LoadDisk(disk);
        m_listDisk.append(card);
    }
    AddCards(m_ui->gridLayout_FixedDisk, m_listDisk);

    std::stable_sort(m_listHard.begin(), m_listHard.end(), CompareListData);
    std::stable_sort(m_listVirtual.begin(), m_listVirtual.end(), CompareListData);
    std::stable_sort(m_listExternal.begin(), m_listExternal.end(), CompareListData);
    AddCards(m_ui->gridLayout_HardDisk, m_listHard);
    AddCards(m_ui->gridLayout_VirtualDisk, m_listVirtual);
    AddCards(m_ui->gridLayout_ExternalDevice, m_listExternal);

    for (QGridLayout* grid : {m_ui->gridLayout_CommonLocation, m_ui->gridLayout_FixedDisk, m_ui->gridLayout_HardDisk,
                              m_ui->gridLayout_VirtualDisk, m_ui->gridLayout_ExternalDevice})
        grid->setHorizontalSpacing(90);

    m_translate.InSertMapIdAndVarList(kSectionCounts,
                                      {m_listHard.size(), m_listVirtual.size(), m_listExternal.size(),
                                       m_listDisk.size()});
    SetCountTitles();
    m_ui->label_CrashComputer->setText(QObject::tr("Computer Crash Recovery"));
    m_ui->label_CrashComputerName->setText(QObject::tr("Recover from crashed computer"));
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
}

void CSelectLocationView::RefreshDiskLists()
{
    RefreshDiskListsFrom(Controller()->CurrentDiskLists());
}

void CSelectLocationView::RequestDiskRefresh()
{
    if (m_lookRunning) {
        m_lookAgain = true;
        return;
    }
    StartDiskLook();
}

void CSelectLocationView::StartDiskLook()
{
    m_lookRunning = true;
    m_lookAgain = false;
    if (m_lookThread.joinable())
        m_lookThread.join();   // it has handed its answer over already
    IDiskManager* manager = Controller()->m_pDiskManager;
    QPointer<CSelectLocationView> page(this);
    m_lookThread = std::thread([manager, page]() {
        const CController::DiskLists lists = CController::ReadDiskLists(manager, true, false);
        // Queued to the page: dropped when the page has gone meanwhile.
        QMetaObject::invokeMethod(page.data(), [page, lists]() {
            if (page)
                page->DiskLookDone(lists);
        }, Qt::QueuedConnection);
    });
}

void CSelectLocationView::DiskLookDone(const CController::DiskLists& lists)
{
    m_lookRunning = false;
    // The look may have missed what later events tell: one more follows. This one is
    // shown meanwhile, so that events that never stop do not keep the page stale; the
    // page is rebuilt at most once per look.
    if (m_lookAgain)
        StartDiskLook();
    if (HoldingLists()) {
        m_heldLists = lists;
        m_heldListsValid = lists.ok;
        m_refreshPending = true;
        return;
    }
    // A look that failed leaves the controller's lists as they were; the page is
    // rebuilt from them.
    if (!lists.ok) {
        RefreshDiskLists();
        return;
    }
    Controller()->SetDiskLists(lists);
    RefreshDiskListsFrom(lists);
}

void CSelectLocationView::RunHeldRefresh()
{
    if (!m_refreshPending || HoldingLists())
        return;
    if (m_heldListsValid) {
        const CController::DiskLists lists = m_heldLists;
        m_heldListsValid = false;
        m_heldLists = CController::DiskLists();
        Controller()->SetDiskLists(lists);
        RefreshDiskListsFrom(lists);
    } else {
        RefreshDiskLists();
    }
}

void CSelectLocationView::RefreshDiskListsFrom(const CController::DiskLists& lists)
{
    // A chooser open over the page sees the page as it was when it opened, and a card
    // being pressed stays where it is until the button is released; the lists are
    // brought up to date after.
    if (HoldingLists()) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;

    // What is chosen and shown now. The engine may already have made new objects for
    // the disks and volumes; the chosen one was described when it was chosen.
    const int kind = m_nSelectItem;
    const bool specifiedChosen = m_ui->radioButton_Dir->isChecked();
    const ChosenDevice chosen = m_chosenDevice;
    const QString specifyFolder = m_strSpecifyFolder;
    const QString folderText = m_ui->lineEdit->text();
    const QString folderTip = m_ui->lineEdit->toolTip();
    const QString imageFile = m_strImgFile;
    const QString imageText = m_ui->lineEdit_VirtualDisk->text();
    const QString imageTip = m_ui->lineEdit_VirtualDisk->toolTip();
    QScrollBar* scrollBar = m_ui->scrollArea->verticalScrollBar();
    const int scroll = scrollBar->value();
    const bool desktopChosen = m_pDesktop->GetChecked();

    LoadDataFrom(m_eScene, lists);   // every section anew, the desktop chosen where it can be read

    // The fields keep what the user browsed to, chosen or not.
    m_strSpecifyFolder = specifyFolder;
    m_ui->lineEdit->setText(folderText);
    m_ui->lineEdit->setToolTip(folderTip);
    m_strImgFile = imageFile;
    m_ui->lineEdit_VirtualDisk->setText(imageText);
    m_ui->lineEdit_VirtualDisk->setToolTip(imageTip);
    // The disk of an earlier whole-disk choice counts only while that choice stands.
    m_pDisk = nullptr;

    if (chosen.valid) {
        // A volume or disk card: the same device again, or nothing at all.
        if (CDiskInfoWidget* card = CardOf(chosen))
            ChooseCard(card);
        else
            ChooseNothing();
    } else {
        switch (kind) {
        case SelectBin:
            SlotRadioButtonChange(QStringLiteral("Bin"), 0);
            break;
        case SelectCrashComputer:
            SlotCrashComputerRadioButtonClicked();
            break;
        case SelectImageFile:
            SlotVirRadioButtonClicked();
            if (m_nSelectItem != SelectImageFile)
                ChooseNothing();
            break;
        case SelectPartition:
            if (specifiedChosen && !m_strSpecifyFolder.isEmpty())
                SlotRadioButtonClicked();
            else if (desktopChosen && !m_pDesktop->GetChecked())
                SlotRadioButtonChange(QStringLiteral("Desktop"), 0);   // the user's own choice stands
            break;
        default:
            ChooseNothing();
            break;
        }
    }

    // Back to where the user was: the new cards must be laid out before the range allows it.
    if (QWidget* contents = m_ui->scrollArea->widget()) {
        QCoreApplication::sendPostedEvents(contents, QEvent::LayoutRequest);
        if (contents->layout() != nullptr)
            contents->layout()->activate();
    }
    scrollBar->setValue(scroll);
}

CSelectLocationView::ChosenDevice CSelectLocationView::DeviceOf(CDiskInfoWidget* card) const
{
    // A card whose disk cannot be told is still a card: it is never found again, so a
    // refresh leaves nothing chosen rather than the desktop.
    ChosenDevice device;
    if (card == nullptr)
        return device;
    device.valid = true;
    device.name = card->GetDriveLetter();
    IDisk* disk = card->GetDisk();
    if (disk != nullptr) {
        device.wholeDisk = true;
    } else {
        IPartition* partition = card->GetPartition();
        const STPartitionInfo* record = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
        if (record == nullptr)
            return device;
        const CController* controller = Controller();
        for (auto it = controller->m_mapDiskPartitions.constBegin();
             it != controller->m_mapDiskPartitions.constEnd() && disk == nullptr; ++it)
            if (it.value().contains(partition))
                disk = it.key();
        if (disk == nullptr)
            return device;
        device.offset = record->nStartOffset;
        device.index = record->nIndex;
    }
    IDiskInfo* info = disk->GetDiskInfo();
    if (info != nullptr) {
        const char* name = info->GetDiskName();
        device.diskName = name != nullptr ? QString::fromLatin1(name) : QString();
        device.diskSize = info->GetDiskSize();
    }
    device.disk = disk;
    return device;
}

bool CSelectLocationView::SameDevice(const ChosenDevice& a, const ChosenDevice& b)
{
    if (!a.valid || !b.valid || a.disk == nullptr || a.wholeDisk != b.wholeDisk)
        return false;
    if (a.disk != b.disk || a.diskName != b.diskName || a.diskSize != b.diskSize)
        return false;
    return a.wholeDisk || (a.offset == b.offset && a.index == b.index);
}

CDiskInfoWidget* CSelectLocationView::CardOf(const ChosenDevice& device) const
{
    // The same device at the same place; of several there, the one of the same name,
    // else only a single one.
    QList<CDiskInfoWidget*> same;
    if (device.wholeDisk) {
        for (CDiskInfoWidget* card : m_listDisk)
            if (SameDevice(DeviceOf(card), device))
                same.append(card);
    } else {
        for (const QList<CDiskInfoWidget*>* list : {&m_listHard, &m_listVirtual, &m_listExternal})
            for (CDiskInfoWidget* card : *list)
                if (SameDevice(DeviceOf(card), device))
                    same.append(card);
    }
    for (CDiskInfoWidget* card : same)
        if (card->GetDriveLetter() == device.name)
            return card;
    return same.size() == 1 ? same.first() : nullptr;
}

void CSelectLocationView::ClearChoice()
{
    SlotRadioButtonChange(QString(), 0);
    m_ui->radioButton_Dir->setChecked(false);
    m_ui->radioButton_VirtualDisk->setChecked(false);
    m_ui->radioButton_CrashComputer->setChecked(false);
    m_strSelectFolder.clear();
    m_strImgPath.clear();
}

void CSelectLocationView::ChooseCard(CDiskInfoWidget* card)
{
    // The card object itself: two cards may carry the same device name.
    ClearChoice();
    card->SetChecked(true);
    if (card->GetDisk() != nullptr) {
        m_pDisk = card->GetDisk();
        m_nSelectItem = SelectWholeDisk;
    } else {
        m_pPartition = card->GetPartition();
    }
    m_chosenDevice = DeviceOf(card);
}

void CSelectLocationView::ChooseNothing()
{
    ClearChoice();
    m_nSelectItem = SelectNothing;
    m_ui->pushButton_next->setEnabled(false);
}

template <typename Chooser>
QString CSelectLocationView::HoldListsWhile(Chooser chooser)
{
    m_chooserOpen = true;
    const QString answer = chooser();
    m_chooserOpen = false;
    RunHeldRefresh();
    return answer;
}

void CSelectLocationView::SetDiskWidgetShow(ENRecoverySences scene)
{
    m_ui->widget_FixedDisk->setVisible(static_cast<int>(scene) == kWholeDiskScene);
}

void CSelectLocationView::SetSelectFolder(ENRecoverySences scene)
{
    const int value = static_cast<int>(scene);
    if (value != 0 && value != kWholeDiskScene)
        m_strSelectFolder.clear();
}

void CSelectLocationView::ClearVirtrualPath()
{
    m_strImgPath.clear();
    m_strImgFile.clear();
}

void CSelectLocationView::InitDiskInfoWidgetList()
{
    const QList<QPair<QPushButton*, QWidget*>> sections = {
        {m_ui->pushButton_CommonLocation, m_ui->widget_showCommonLoaction},
        {m_ui->pushButton_HardDisk, m_ui->widget_showHardDisk},
        {m_ui->pushButton_VirtualDisk, m_ui->widget_showVirtualDisk},
        {m_ui->pushButton_SpecifyLocation, m_ui->widget_showSpecifyLocation},
        {m_ui->pushButton_ExternalDevice, m_ui->widget_showExternalDevice},
        {m_ui->pushButton_FixedDisk, m_ui->widget_showFixedDisk},
        {m_ui->pushButton_CrashComputer, m_ui->widget_CrashComputer_2},
    };
    for (const auto& section : sections) {
        section.second->show();
        SetSectionOpen(section.first, true);
    }
}

void CSelectLocationView::ClearList()
{
    for (QList<CDiskInfoWidget*>* list : {&m_listExternal, &m_listHard, &m_listVirtual, &m_listDisk}) {
        qDeleteAll(*list);
        list->clear();
    }
}

bool CSelectLocationView::CompareListData(CDiskInfoWidget* a, CDiskInfoWidget* b)
{
    return a->GetDriveLetter() < b->GetDriveLetter();
}

void CSelectLocationView::SetSelectedPartition(const QString& deviceId)
{
    CController* controller = Controller();
    for (auto it = controller->m_mapDiskPartitions.constBegin(); it != controller->m_mapDiskPartitions.constEnd();
         ++it) {
        IDiskInfo* info = it.key() != nullptr ? it.key()->GetDiskInfo() : nullptr;
        if (info != nullptr && static_cast<int>(info->GetDiskType()) == 2)
            continue;
        for (IPartition* partition : it.value()) {
            const STPartitionInfo* record = partition != nullptr ? partition->GetPartitionInfo() : nullptr;
            if (record == nullptr)
                continue;
            size_t length = 0;
            while (length < sizeof record->szDeviceName && record->szDeviceName[length] != '\0')
                ++length;
            const QString name = QString::fromUtf8(record->szDeviceName, static_cast<int>(length));
            if (name.compare(deviceId, Qt::CaseInsensitive) == 0)
                m_pPartition = partition;
        }
    }
}

void CSelectLocationView::JudgeSelectFolder(const QString& name)
{
    if (name != QLatin1String("Desktop"))
        return;
    m_strSelectFolder = HomeDesktop();
    SetSelectedPartition(Controller()->GetVolumeDevIDByPath(m_strSelectFolder));
}

IPartition* CSelectLocationView::GetPartitionForLock()
{
    for (CDiskInfoWidget* card : m_listHard) {
        IPartition* partition = card->GetPartition();
        if (partition != nullptr && !partition->IsBitLockerUnlocked())
            return partition;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Selection

void CSelectLocationView::SlotRadioButtonChange(QString name, int kind)
{
    m_nSelectItem = SelectPartition;
    m_pPartition = nullptr;
    m_chosenDevice = ChosenDevice();
    m_ui->pushButton_next->setEnabled(true);

    const auto uncheckRadios = [this] {
        m_ui->radioButton_Dir->setChecked(false);
        m_ui->radioButton_VirtualDisk->setChecked(false);
        m_ui->radioButton_CrashComputer->setChecked(false);
    };

    for (CCommonLocationCheckBox* card : m_listCommon) {
        if (card->GetFolderName() != name) {
            card->SetChecked(false);
            continue;
        }
        if (kind != 0)
            continue;
        if (name == QLatin1String("Bin"))
            m_nSelectItem = SelectBin;
        card->SetChecked(true);
        uncheckRadios();
        JudgeSelectFolder(name);
        m_strImgPath.clear();
    }

    for (QList<CDiskInfoWidget*>* list : {&m_listHard, &m_listVirtual, &m_listExternal}) {
        for (CDiskInfoWidget* card : *list) {
            if (card->GetDriveLetter() != name) {
                card->SetChecked(false);
                continue;
            }
            if (kind != 1)
                continue;
            card->SetChecked(true);
            m_strSelectFolder.clear();
            m_strImgPath.clear();
            uncheckRadios();
            m_pPartition = card->GetPartition();
            m_chosenDevice = DeviceOf(card);
        }
    }

    for (CDiskInfoWidget* card : m_listDisk) {
        if (card->GetDriveLetter() != name) {
            card->SetChecked(false);
            continue;
        }
        if (kind != 2)
            continue;
        m_pDisk = card->GetDisk();
        card->SetChecked(true);
        m_strSelectFolder.clear();
        m_strImgPath.clear();
        uncheckRadios();
        m_nSelectItem = SelectWholeDisk;
        m_chosenDevice = DeviceOf(card);
    }
}

void CSelectLocationView::SlotRadioButtonClicked()
{
    m_ui->radioButton_Dir->setChecked(true);
    if (m_strSpecifyFolder.isEmpty()) {
        m_ui->radioButton_Dir->setChecked(false);
        return;
    }
    SlotRadioButtonChange(m_strSpecifyFolder, 0);
    m_ui->radioButton_VirtualDisk->setChecked(false);
    m_ui->radioButton_CrashComputer->setChecked(false);
    m_strSelectFolder = m_strSpecifyFolder;
    m_strImgPath.clear();
    SetSelectedPartition(Controller()->GetVolumeDevIDByPath(m_strSpecifyFolder));
}

void CSelectLocationView::SlotVirRadioButtonClicked()
{
    m_ui->radioButton_VirtualDisk->setChecked(true);
    // The field is the truth: a file it no longer shows is not chosen.
    if (m_strImgFile.isEmpty() || m_ui->lineEdit_VirtualDisk->text().isEmpty()) {
        m_ui->radioButton_VirtualDisk->setChecked(false);
        return;
    }
    m_ui->radioButton_Dir->setChecked(false);
    m_ui->radioButton_CrashComputer->setChecked(false);
    SlotRadioButtonChange(m_strImgFile, 0);
    m_strSelectFolder.clear();
    m_strImgPath = m_strImgFile;
    m_nSelectItem = SelectImageFile;
}

void CSelectLocationView::SlotCrashComputerRadioButtonClicked()
{
    m_ui->radioButton_CrashComputer->setChecked(true);
    SlotRadioButtonChange(QString(), 0);
    m_ui->radioButton_VirtualDisk->setChecked(false);
    m_ui->radioButton_Dir->setChecked(false);
    m_nSelectItem = SelectCrashComputer;
}

void CSelectLocationView::SlotBrowseLocation()
{
    const QString path = HoldListsWhile([this] {
        return locationchoosers::ChooseFolder(this, QObject::tr("Specify a folder to scan the lost files."),
                                              platform::ConsoleHome(),
                                              QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    });
    if (path.isEmpty()) {
        if (m_strSpecifyFolder.isEmpty())
            m_ui->radioButton_Dir->setChecked(false);
        return;
    }
    m_ui->radioButton_VirtualDisk->setChecked(false);
    m_ui->radioButton_CrashComputer->setChecked(false);
    m_ui->radioButton_Dir->setChecked(true);
    SlotRadioButtonChange(path, 0);
    m_strSpecifyFolder = path;
    ShowPath(m_ui->lineEdit, path, true);
    m_strSelectFolder = path;
    m_strImgPath.clear();
    SetSelectedPartition(Controller()->GetVolumeDevIDByPath(path));
}

void CSelectLocationView::SlotBrowseVirtualDisk()
{
    const QString file = HoldListsWhile([this] {
        return locationchoosers::ChooseFile(
            this, QObject::tr("Virtual Disk"), platform::ConsoleHome(),
            QObject::tr("Virtual Disk") +
                QStringLiteral("(*.dmg *.vhdx *.vhd *.img *.dd *.vmdk *.vdi *.hdd *.pvm *.vmwarevm)"));
    });
    if (file.isEmpty()) {
        if (m_strImgFile.isEmpty())
            m_ui->radioButton_VirtualDisk->setChecked(false);
        return;
    }
    m_ui->radioButton_CrashComputer->setChecked(false);
    m_ui->radioButton_Dir->setChecked(false);
    SlotRadioButtonChange(file, 0);
    m_ui->radioButton_VirtualDisk->setChecked(true);
    m_strImgFile = file;
    ShowPath(m_ui->lineEdit_VirtualDisk, file, true);
    m_strSelectFolder.clear();
    m_strImgPath = file;
    m_nSelectItem = SelectImageFile;
}

void CSelectLocationView::SlotNext()
{
    // What was chosen has gone and nothing has been chosen since: no place to scan.
    if (m_nSelectItem == SelectNothing)
        return;
    // A folder or image that has gone (or never was: a desktop the user does not have)
    // would only lead to an empty scan; the user is told and stays here.
    const QString place = PlaceToOpen();
    if (!place.isEmpty() && !locationplace::CanOpen(place, m_nSelectItem == SelectImageFile)) {
        qCDebug(fennickDebug) << "Start refused, the place cannot be opened:" << place;
        KpMessageBox box(KpMessageBox::ComposeText(QObject::tr("Cannot open \"%1\": it is missing or cannot be read. "
                                                               "Please choose another location."),
                                                   {place}),
                         KpMessageBox::Ok, this);
        box.setIcon(Pic("/Application/tips_error40"));
        box.exec();
        return;
    }
    emit SignalNext();
}

QString CSelectLocationView::PlaceToOpen() const
{
    if (m_nSelectItem == SelectImageFile)
        return m_strImgPath;
    if (m_nSelectItem != SelectPartition || m_strSelectFolder == QObject::tr("Trash"))
        return QString();
    return m_strSelectFolder;
}

void CSelectLocationView::SlotFeedback(QString link)
{
    if (link == QLatin1String("FeedBack"))
        emit SignalFeedback();
}

void CSelectLocationView::SlotRefreshExternalDevice()
{
    // As after a device event: the lists anew, the user's choice kept while it is listed.
    Controller()->RefreshExternalDevice();
    RefreshDiskLists();
}

// ---------------------------------------------------------------------------------------
// Section toggles

void CSelectLocationView::SlotCommonLocationChange()
{
    ToggleSection(m_ui->pushButton_CommonLocation, m_ui->widget_showCommonLoaction);
}

void CSelectLocationView::SlotHardDiskChange()
{
    ToggleSection(m_ui->pushButton_HardDisk, m_ui->widget_showHardDisk);
}

void CSelectLocationView::SlotVirtualDiskChange()
{
    ToggleSection(m_ui->pushButton_VirtualDisk, m_ui->widget_showVirtualDisk);
}

void CSelectLocationView::SlotSpecifyLocationChange()
{
    ToggleSection(m_ui->pushButton_SpecifyLocation, m_ui->widget_showSpecifyLocation);
}

void CSelectLocationView::SlotExternalDeviceChange()
{
    ToggleSection(m_ui->pushButton_ExternalDevice, m_ui->widget_showExternalDevice);
}

void CSelectLocationView::SlotFixedDiskChange()
{
    ToggleSection(m_ui->pushButton_FixedDisk, m_ui->widget_showFixedDisk);
}

void CSelectLocationView::SlotCrashComputerChange()
{
    ToggleSection(m_ui->pushButton_CrashComputer, m_ui->widget_CrashComputer_2);
}

// ---------------------------------------------------------------------------------------
// Events

bool CSelectLocationView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType() && isVisible() && isAncestorOf(static_cast<QWidget*>(watched)))
            m_pointerHeld = true;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::ApplicationDeactivate:
        if (m_pointerHeld && (event->type() != QEvent::MouseButtonRelease ||
                              static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)) {
            m_pointerHeld = false;
            // After the release has reached its widget, which makes the click.
            if (m_refreshPending)
                QTimer::singleShot(0, this, &CSelectLocationView::RunHeldRefresh);
        }
        break;
    default:
        break;
    }
    if (watched == m_ui->label_Tips) {
        if (m_pBubble == nullptr)
            m_pBubble = new CBubbleWidget;
        if (event->type() == QEvent::Leave) {
            m_pBubble->hide();
        } else if (event->type() == QEvent::Enter) {
            m_pBubble->SetDerection(CBubbleWidget::Left);
            m_pBubble->SetTriangleInfo(20, 12);
            m_pBubble->SetText(QStringLiteral("  ") +
                               tr("Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD"));
            m_pBubble->move(QCursor::pos() + QPoint(5, -50));
            m_pBubble->show();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSelectLocationView::wheelEvent(QWheelEvent* event)
{
    if (m_pBubble != nullptr)
        m_pBubble->hide();
    event->accept();
}

void CSelectLocationView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui->label_title->setText(QObject::tr("Please select a location to start finding data"));
    m_ui->pushButton_Browse->setText(QObject::tr("Browse"));
    m_ui->VirtualDisk_Browse->setText(QObject::tr("Browse"));
    m_ui->pushButton_next->setText(QObject::tr("Start"));
    const QList<QVariant> common = m_translate.GetVarListValue(kCommonCount);
    if (!common.isEmpty())
        m_ui->label_CommonLocationTitle->setText(QObject::tr("Common Location (%1)").arg(common.at(0).toInt()));
    m_ui->label_SpecifyLocationTitle->setText(QObject::tr("Specify a location"));
    SetCountTitles();
    m_ui->label_feedback->setText(FeedbackText());
    m_ui->label_CrashComputer->setText(QObject::tr("Computer Crash Recovery"));
    m_ui->label_CrashComputerName->setText(QObject::tr("Recover from crashed computer"));
}
