/*
 * Mounted volumes are split in two: SlotApplyScan() gives those not on USB to the file tree and
 * keeps the rest in m_destinations. The chosen destination is held only as the title label's text,
 * which GetUsbPath() looks up in m_destinations. Copy is enabled while something is ticked and
 * that lookup finds a path. A click runs the size thread behind a wait view, and the thread's
 * result goes through the room check to SignalCopyFile. A refresh scans on a pool thread, but its
 * result reaches the widgets and m_destinations on the GUI thread.
 */
#include "CSelFileWidget.h"

#include "CClickableLabel.h"
#include "CDirModel.h"
#include "CFileTreeView.h"
#include "CGetFileSizeThread.h"
#include "CLogFennick.h"
#include "CSkinMgr.h"
#include "DebugCategories.h"
#include "SizeText.h"
#include "Volumes.h"
#include "WickmereMessageBox.h"
#include "WickmereWaitView.h"

#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QStorageInfo>
#include <QThreadPool>
#include <QVBoxLayout>

CSelFileWidget::CSelFileWidget(QWidget* parent) : QWidget(parent)
{
    // SignalScanDone is emitted on a pool thread and delivered through a queued connection, which
    // can copy its argument only if the type is registered.
    qRegisterMetaType<RescueVolume>();
    qRegisterMetaType<QList<RescueVolume>>();
    // The order matters: InitView() runs a first scan that fills the list InitData() creates, and
    // InitConnect() needs the list, movie and thread to exist.
    BuildForm();
    InitData();
    InitView();
    InitConnect();
}

CSelFileWidget::~CSelFileWidget()
{
    // A background scan hands its result to this page: let it end first.
    QThreadPool::globalInstance()->waitForDone();
    // The thread is a child of this page and is deleted after this body. Qt aborts the program
    // when a QThread is destroyed while still running.
    if (m_pSizeThread->isRunning())
        m_pSizeThread->wait();
}

void CSelFileWidget::BuildForm()
{
    resize(1105, 638);
    auto* page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QVBoxLayout();
    inner->setSpacing(0);
    inner->setContentsMargins(90, 30, 90, 20);
    page->addLayout(inner);

    // The three columns need 372 + 40 + 88 + 40 + 372 = 912 pixels. With side margins of 90 each
    // that makes 1092, which fits the page's 1105; widening a panel has to stay within that.
    auto* columns = new QHBoxLayout();
    columns->setSpacing(40);
    inner->addLayout(columns);

    // Left: the Mac's volumes.
    auto* left = new QVBoxLayout();
    left->setSpacing(16);
    m_pSrcLab = new QLabel(this);
    m_pSrcLab->setAlignment(Qt::AlignCenter);
    left->addWidget(m_pSrcLab);
    m_pMacWidget = new QWidget(this);
    m_pMacWidget->setFixedSize(372, 490);
    auto* mac = new QVBoxLayout(m_pMacWidget);
    mac->setSpacing(2);
    mac->setContentsMargins(0, 0, 0, 0);
    auto* macHeader = new QVBoxLayout();
    macHeader->setSpacing(5);
    macHeader->setContentsMargins(20, 10, 20, 0);
    m_pMacTitleLab = new QLabel(m_pMacWidget);
    m_pMacTitleLab->setMinimumHeight(28);
    m_pLine1Lab = new QLabel(m_pMacWidget);
    m_pLine1Lab->setFixedHeight(1);
    macHeader->addWidget(m_pMacTitleLab);
    macHeader->addWidget(m_pLine1Lab);
    mac->addLayout(macHeader);
    m_pTreeFrame = new QFrame(m_pMacWidget);
    m_pTreeFrame->setFrameShape(QFrame::StyledPanel);
    m_pTreeFrame->setFrameShadow(QFrame::Raised);
    auto* treeLayout = new QVBoxLayout(m_pTreeFrame);
    treeLayout->setSpacing(0);
    treeLayout->setContentsMargins(20, 0, 5, 4);
    m_pFileTree = new CFileTreeView(m_pTreeFrame);
    m_pFileTree->setObjectName(QStringLiteral("m_pFileTree"));
    treeLayout->addWidget(m_pFileTree);
    mac->addWidget(m_pTreeFrame);
    left->addWidget(m_pMacWidget);
    columns->addLayout(left, 1);

    // Middle: the arrow.
    m_pCopyLab = new QLabel(this);
    m_pCopyLab->setFixedSize(88, 33);
    m_pCopyLab->setAlignment(Qt::AlignCenter);
    columns->addWidget(m_pCopyLab, 0);

    // Right: the destinations.
    auto* right = new QVBoxLayout();
    right->setSpacing(16);
    m_pDstLab = new QLabel(this);
    m_pDstLab->setAlignment(Qt::AlignCenter);
    right->addWidget(m_pDstLab);
    m_pUSBWidget = new QWidget(this);
    m_pUSBWidget->setFixedSize(372, 490);
    auto* usb = new QVBoxLayout(m_pUSBWidget);
    usb->setSpacing(0);
    usb->setContentsMargins(20, 0, 20, 10);
    auto* header = new QHBoxLayout();
    header->setSpacing(20);
    header->setContentsMargins(0, 10, 0, 0);
    m_pUSBTitleLab = new CClickableLabel(m_pUSBWidget);
    m_pUSBTitleLab->setObjectName(QStringLiteral("m_pUSBTitleLab"));
    m_pUSBTitleLab->setMinimumHeight(28);
    m_pDropBtn = new QPushButton(m_pUSBWidget);
    m_pDropBtn->setObjectName(QStringLiteral("m_pDropBtn"));
    m_pDropBtn->setFixedSize(16, 16);
    RefreshLab = new CClickableLabel(m_pUSBWidget);
    RefreshLab->setObjectName(QStringLiteral("RefreshLab"));
    RefreshLab->setFixedSize(20, 20);
    header->addWidget(m_pUSBTitleLab, 1);
    header->addWidget(m_pDropBtn);
    header->addWidget(RefreshLab);
    usb->addLayout(header);
    m_pLine2Lab = new QLabel(m_pUSBWidget);
    m_pLine2Lab->setFixedHeight(1);
    usb->addWidget(m_pLine2Lab);
    m_pUSBPicFrame = new QFrame(m_pUSBWidget);
    m_pUSBPicFrame->setFrameShape(QFrame::StyledPanel);
    m_pUSBPicFrame->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(m_pUSBPicFrame);
    // Expanding spacers on all four sides keep the picture centred in whatever room the frame
    // gets.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_pUSBPicLab = new QLabel(m_pUSBPicFrame);
    m_pUSBPicLab->setObjectName(QStringLiteral("m_pUSBPicLab"));
    m_pUSBPicLab->setMinimumSize(70, 131);
    m_pUSBPicLab->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pUSBPicLab, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    usb->addWidget(m_pUSBPicFrame, 1);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(10, 0, 0, 10);
    m_pUSBBottomLab = new QLabel(m_pUSBWidget);
    m_pUSBBottomLab->setMinimumHeight(20);
    // SpaceText() returns coloured spans, which would show as raw tags in a plain-text label.
    m_pUSBBottomLab->setTextFormat(Qt::RichText);
    bottom->addWidget(m_pUSBBottomLab);
    usb->addLayout(bottom);
    right->addWidget(m_pUSBWidget);
    columns->addLayout(right, 1);

    // Below: the Copy button.
    m_pBottomWidget = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_pBottomWidget);
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 10, 30, 20);
    buttons->addItem(new QSpacerItem(710, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pCopyBtn = new QPushButton(m_pBottomWidget);
    m_pCopyBtn->setMinimumSize(120, 32);
    m_pCopyBtn->setIconSize(QSize(32, 32));
    m_pCopyBtn->setAutoDefault(false);
    m_pCopyBtn->setDefault(false);
    buttons->addWidget(m_pCopyBtn);
    inner->addWidget(m_pBottomWidget);
}

void CSelFileWidget::InitData()
{
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("m_pListWidget"));
    // The width equals the inner width of the USB panel: 372 less the two side margins of 20.
    m_pListWidget->setFixedSize(332, 180);
    // As a pop-up the list is a window of its own although it has a parent: a click outside closes
    // it, and move() takes screen coordinates.
    m_pListWidget->setWindowFlags(Qt::Popup);
    m_pListWidget->setFont(CSkinMgr::GetFontStyle(15, WickmereFontFamily()));

    m_pRefreshMovie = new QMovie(QStringLiteral(":/res/Gif/refalsh.gif"), QByteArray(), this);
    RefreshLab->setMovie(m_pRefreshMovie);
    // Starting and stopping at once loads a frame, so the label has a still picture to show before
    // the first refresh.
    m_pRefreshMovie->start();
    m_pRefreshMovie->stop();

    m_pSizeThread = new CGetFileSizeThread(this);
    m_pWaitView = new CSearchWaitView(this);
    m_copySize = 0;
    m_copyFolder.clear();
}

// The texts are set before the scan because OnRefreshUSB() may replace the title with a volume's
// name; set afterwards, they would wipe out that choice.
void CSelFileWidget::InitView()
{
    const QFont title = CSkinMgr::GetFontStyle(19, WickmereFontFamily());
    const QFont text = CSkinMgr::GetFontStyle(15, WickmereFontFamily());
    m_pSrcLab->setText(QObject::tr("Source"));
    m_pSrcLab->setFont(title);
    m_pSrcLab->setStyleSheet(CSkinMgr::GetColorStyle(18));
    m_pDstLab->setText(QObject::tr("Destination"));
    m_pDstLab->setFont(title);
    m_pDstLab->setStyleSheet(CSkinMgr::GetColorStyle(18));
    m_pMacTitleLab->setText(QObject::tr("Select File to Copy:"));
    m_pMacTitleLab->setFont(text);
    m_pMacTitleLab->setStyleSheet(CSkinMgr::GetColorStyle(13));
    m_pUSBTitleLab->setText(QObject::tr("Select Destination Disk:"));
    m_pUSBTitleLab->setFont(text);
    m_pUSBTitleLab->setStyleSheet(CSkinMgr::GetColorStyle(13));
    m_pUSBBottomLab->setObjectName(QStringLiteral("bottomLab"));
    m_pUSBBottomLab->setText(QObject::tr("Select Destination Disk:"));
    m_pUSBBottomLab->setFont(text);
    m_pCopyBtn->setObjectName(QStringLiteral("toolBtn"));
    m_pCopyBtn->setText(QObject::tr("Copy"));
    m_pCopyBtn->setFont(text);
    m_pMacWidget->setObjectName(QStringLiteral("driveWidget"));
    m_pUSBWidget->setObjectName(QStringLiteral("driveWidget"));
    // Both lines share one object name, as the two panels share "driveWidget", so a single
    // style-sheet selector can match the pair.
    m_pLine1Lab->setObjectName(QStringLiteral("m_pLineLab"));
    m_pLine2Lab->setObjectName(QStringLiteral("m_pLineLab"));
    m_pCopyLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/allow_deft.png")));
    m_pUSBPicLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/usb_unselect.png")));
    m_pCopyBtn->setEnabled(false);
    // This first scan runs directly on the GUI thread, so the page opens with its volumes in
    // place. The signals it emits have no receivers yet, which costs nothing as the movie already
    // stands still.
    SlotApplyScan(ScanVolumes());
    update();
}

void CSelFileWidget::InitConnect()
{
    connect(m_pCopyBtn, &QPushButton::clicked, this, &CSelFileWidget::SlotCopyBtnClick);
    connect(m_pDropBtn, &QPushButton::clicked, this, &CSelFileWidget::SlotShowListWidget);
    connect(m_pListWidget, &QListWidget::itemClicked, this, &CSelFileWidget::SlotListWidgetItemClick);
    connect(m_pUSBTitleLab, &CClickableLabel::SignalLabelClicked, this, &CSelFileWidget::SlotShowListWidget);
    connect(m_pSizeThread, &CGetFileSizeThread::SignalGetSizeFinish, this, &CSelFileWidget::SlotGetFileSizeFinish);
    connect(m_pFileTree, &CFileTreeView::SignalItemClicked, this, &CSelFileWidget::SlotCheckFileSelected);
    connect(RefreshLab, &CClickableLabel::SignalLabelClicked, this, &CSelFileWidget::SlotRefreshUSB);
    // Queued, so the movie stops only once control is back in the event loop, after
    // SlotApplyScan() has finished its work.
    connect(this, &CSelFileWidget::SignalStopMovie, m_pRefreshMovie, &QMovie::stop, Qt::QueuedConnection);
    connect(this, &CSelFileWidget::SignalScanDone, this, &CSelFileWidget::SlotApplyScan, Qt::QueuedConnection);
}

namespace {
// Holds the test's replacement for the USB check. Being a static inside a function, it is built on
// first use, whatever the start-up order of other statics.
std::function<bool(const QString&)>& UsbTest()
{
    static std::function<bool(const QString&)> test;
    return test;
}
}  // namespace

void CSelFileWidget::SetUsbTestForTests(std::function<bool(const QString& path)> isUsb) { UsbTest() = std::move(isUsb); }

QList<RescueVolume> CSelFileWidget::ScanVolumes()
{
    // The volume the program runs from (the rescue stick) is never listed.
    QList<RescueVolume> volumes;
    for (const platform::MountedVolume& mounted : platform::MountedVolumes()) {
        RescueVolume volume;
        volume.path = QString::fromStdString(mounted.path);
        volume.name = QString::fromStdString(mounted.name);
        // An empty std::function converts to false, and then the answer of the platform layer
        // stands.
        volume.usb = UsbTest() ? UsbTest()(volume.path) : mounted.usb;
        volumes.append(volume);
    }
    return volumes;
}

void CSelFileWidget::SlotRefreshUSB()
{
    // A second click while a scan runs is ignored: its result is on the way.
    if (m_scanning)
        return;
    // The flag is set here and cleared in SlotApplyScan(), both on the GUI thread, so it needs no
    // lock.
    m_scanning = true;
    m_pRefreshMovie->start();
    // The task uses this page from a pool thread, which holds only because the destructor waits
    // for the pool. It touches no widget: the result travels in the signal.
    QThreadPool::globalInstance()->start([this]() { emit SignalScanDone(ScanVolumes()); });
}

// Replaces both sides of the page with one scan's result, for the first scan and for every
// refresh.
void CSelFileWidget::SlotApplyScan(const QList<RescueVolume>& volumes)
{
    QStringList sources;
    QList<RescueVolume> destinations;
    for (const RescueVolume& volume : volumes) {
        if (!volume.usb) {
            g_FennickLog.LogExt(volume.path);
            sources.append(volume.path);
        } else {
            destinations.append(volume);
            g_FennickLog.LogExt(QStringLiteral("diskName: %1").arg(volume.name));
        }
    }
    // The tree is filled before OnRefreshUSB(), which reads the tick state to decide on the Copy
    // button.
    m_pFileTree->Parse(sources);
    m_destinations = destinations;
    OnRefreshUSB();
    m_scanning = false;
    emit SignalStopMovie();
}

void CSelFileWidget::OnRefreshUSB()
{
    QStringList names;
    for (const RescueVolume& volume : m_destinations)
        names.append(volume.name);
    qCDebug(wickmereDebug) << "destinations" << names;
    m_pListWidget->clear();
    m_pListWidget->addItems(names);

    // The user's choice stays while its volume is still offered.
    const QString chosen = m_pUSBTitleLab->text();
    // With A and B offered and B chosen, losing B leaves only A in the names, so the title changes
    // to A. Losing A keeps B. With no names left the prompt returns.
    if (names.isEmpty())
        m_pUSBTitleLab->setText(QObject::tr("Select Destination Disk:"));
    else if (!names.contains(chosen))
        m_pUSBTitleLab->setText(names.first());

    // The path is looked up only after the title is settled, so the space text, the picture and
    // the button all describe the same volume.
    const QString path = GetUsbPath();
    if (!path.isEmpty()) {
        m_pUSBBottomLab->setText(SpaceText(path));
        m_pUSBPicLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/usb_select.png")));
        m_pCopyBtn->setEnabled(AnythingTicked());
    } else {
        m_pUSBBottomLab->setText(QObject::tr("Select Destination Disk:"));
        m_pUSBPicLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/usb_unselect.png")));
        m_pCopyBtn->setEnabled(false);
    }
}

// Changes only m_destinations, as RemoveDisk() does; the caller shows the result with
// OnRefreshUSB(). The mount path is what identifies a volume here, so a repeated arrival event
// adds nothing.
void CSelFileWidget::AddDisk(const RescueVolume& volume)
{
    if (!volume.usb)
        return;
    for (const RescueVolume& known : m_destinations) {
        if (known.path == volume.path)
            return;
    }
    m_destinations.append(volume);
}

void CSelFileWidget::RemoveDisk(const QString& path)
{
    // Runs from the back so that a removal does not shift the entries still to be looked at.
    for (int i = m_destinations.size() - 1; i >= 0; --i) {
        if (m_destinations.at(i).path == path)
            m_destinations.removeAt(i);
    }
}

// Returns an empty string when the title matches no destination, as with the prompt. Callers take
// that as "nothing chosen".
QString CSelFileWidget::GetUsbPath() const
{
    const QString name = m_pUSBTitleLab->text();
    for (const RescueVolume& volume : m_destinations) {
        if (volume.name == name)
            return volume.path;
    }
    return QString();
}

// Gives the prompt text when no destination is offered, so GetUsbPath() is the one to ask whether
// there is a choice.
QString CSelFileWidget::GetUsbName() const { return m_pUSBTitleLab->text(); }

QString CSelFileWidget::SpaceText(const QString& path) const
{
    // Sizes read as in the main program: the same volume shows the same figures in both.
    const QStorageInfo storage(path);
    // bytesAvailable() is what the current user may fill, which can be less than the free space.
    // The room check uses the same figure.
    return QObject::tr("<span style=\"color:#ff7e17;\">%1</span> Available, <span style=\"color:#ff7e17;\">%2</span> Total")
        .arg(SizeText::Format(storage.bytesAvailable()), SizeText::Format(storage.bytesTotal()));
}

bool CSelFileWidget::AnythingTicked() const
{
    // An invalid index stands for the root, whose check state speaks for the whole tree. Partially
    // checked counts as ticked.
    const CDirNode* root = CDirModel::GetInstence()->nodeFromIndex(QModelIndex());
    return root != nullptr && root->m_checkState != Qt::Unchecked;
}

// Opens the list with the current choice highlighted, or with the last entry when the title
// matches none. An empty list opens without a selection.
void CSelFileWidget::SlotShowListWidget()
{
    QListWidgetItem* current = nullptr;
    const QList<QListWidgetItem*> same = m_pListWidget->findItems(m_pUSBTitleLab->text(), Qt::MatchExactly);
    if (!same.isEmpty())
        current = same.first();
    else if (m_pListWidget->count() > 0)
        current = m_pListWidget->item(m_pListWidget->count() - 1);
    if (current != nullptr)
        m_pListWidget->setCurrentItem(current);
    // The frame's geometry is relative to the USB panel, so the panel does the mapping to the
    // screen. The list then covers the picture, one pixel in from its left edge.
    const QPoint corner = m_pUSBWidget->mapToGlobal(m_pUSBPicFrame->geometry().topLeft());
    m_pListWidget->move(corner + QPoint(1, 0));
    m_pListWidget->show();
}

// Leaves the Copy button alone: one offered volume replaces another and no tick changes, so its
// state still holds.
void CSelFileWidget::SlotListWidgetItemClick(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    m_pUSBTitleLab->setText(item->text());
    m_pListWidget->hide();
    const QString path = GetUsbPath();
    m_pUSBBottomLab->setText(path.isEmpty() ? QObject::tr("Select Destination Disk:") : SpaceText(path));
}

// The arrow follows the ticks alone, while the button needs a destination as well. Ticking a file
// with no USB volume present lights the arrow and leaves Copy disabled.
void CSelFileWidget::SlotCheckFileSelected()
{
    if (AnythingTicked()) {
        m_pCopyLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/allow.png")));
        m_pCopyBtn->setEnabled(!GetUsbPath().isEmpty());
    } else {
        m_pCopyLab->setPixmap(QPixmap(QStringLiteral(":/res/Label/allow_deft.png")));
        m_pCopyBtn->setEnabled(false);
    }
}

void CSelFileWidget::SlotCopyBtnClick()
{
    const QString path = GetUsbPath();
    // Checked before the sizes are counted, so the user need not wait for a total that could not
    // be written anyway.
    if (QStorageInfo(path).isReadOnly()) {
        qCDebug(wickmereDebug) << "destination is read-only" << path;
        KpMessageBox box(QObject::tr("Your drive may be damaged and Fennick can not write to this drive, please change another one and retry."),
                         KpMessageBox_Cancel, this);
        box.SetBtnText(KpMessageBox_Cancel, QObject::tr("OK"));
        box.setIcon(QStringLiteral(":/res/Tip/tips.png"));
        box.exec();
        return;
    }
    // Cleared first, so an attempt that ends for lack of room leaves no size or folder from an
    // earlier one.
    m_copySize = 0;
    m_copyFolder.clear();
    // The thread gets its root node before start(), because it may begin to read at once.
    m_pSizeThread->m_pRootNode = CDirModel::GetInstence()->nodeFromIndex(QModelIndex());
    m_pSizeThread->start(QThread::InheritPriority);
    m_pWaitView->SetText(QObject::tr("Calculating files size..."), QString());
    m_pWaitView->ChangeGifStatus(true);
    // Blocks further clicks on the page while the sizes are counted; SlotGetFileSizeFinish() hides
    // the view again.
    m_pWaitView->exec();
}

void CSelFileWidget::SlotGetFileSizeFinish(qint64 total)
{
    m_pWaitView->ChangeGifStatus(false);
    // The wait view goes first, so that a message about missing room does not open while it is
    // still up.
    m_pWaitView->hide();
    if (ShowUsbNoEnoughDlg(total))
        return;
    // Both values are stored before the signal, because its receiver reads them back through
    // CopySize() and CopyFolder().
    m_copySize = total;
    m_copyFolder = DestinationFolder(GetUsbPath(), QDateTime::currentDateTime());
    emit SignalCopyFile();
}

// At 14:07:09 the name ends in "14.07.09": dots, because FAT volumes allow no colon in a name. The
// untranslated " at " brings its own spaces, so two stand on either side of the word.
QString CSelFileWidget::DestinationFolder(const QString& path, const QDateTime& when)
{
    // Each part is plain text: a "%" in a volume's name is never read as a pattern.
    return path + QLatin1Char('/') + QObject::tr("Fennick") + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd")) +
           QLatin1Char(' ') + QObject::tr(" at ") + QLatin1Char(' ') + when.toString(QStringLiteral("hh.mm.ss"));
}

// True means there is too little room and the user has been told, so the caller just stops.
bool CSelFileWidget::ShowUsbNoEnoughDlg(qint64 total)
{
    const qint64 available = QStorageInfo(GetUsbPath()).bytesAvailable();
    // An exact fit is enough. QStorageInfo gives -1 for a volume it cannot read, which is less
    // than even a total of 0 and so counts as no room.
    if (available >= total)
        return false;
    qCDebug(wickmereDebug) << "not enough room" << available << total;
    KpMessageBox box(QObject::tr("No enough space, please select other Hard Disk or USB flash drive."), KpMessageBox_Cancel, this);
    box.SetBtnText(KpMessageBox_Cancel, QObject::tr("OK"));
    box.setIcon(QStringLiteral(":/res/Tip/tips.png"));
    box.exec();
    return true;
}
