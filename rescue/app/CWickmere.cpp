/*
 * The window holds two stacked pages, choosing files at index 0 and copying at index 1, and moves
 * between them on the pages' own signals. Disk events come in through DiskChange(), are kept in
 * m_notification and handled in SlotDiskChange(), which updates the destinations and tells the
 * copy page when its disk has gone. Closing asks first, and the copy thread is ended before the
 * window goes.
 */
#include "CWickmere.h"

#include "CCopyFileWidget.h"
#include "CSelFileWidget.h"
#include "KpStyleWidget.h"
#include "SystemFacts.h"
#include "WickmereLanguage.h"
#include "WickmereMessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CWickmere::CWickmere(QWidget* parent) : QMainWindow(parent)
{
    // Comes before BuildForm(), because the pages fetch their translated texts while they are
    // being built.
    CLanguageSetting::GetInstance();
    BuildForm();
    CDiskListener::GetInstance()->StartListener(DiskChange, this);
    InitView();
    InitConnect();
    ProhibitSleep();
}

CWickmere::~CWickmere()
{
    // The callback goes first, so no disk event can reach a window that is being taken down. The
    // copy thread is then ended while its page still exists. After a confirmed close this is a
    // second StopAndWait() call.
    CDiskListener::GetInstance()->StopCallback(this);
    m_pCopyFilePage->StopAndWait();
}

void CWickmere::BuildForm()
{
    setFixedSize(1120, 690);
    setStyleSheet(QStringLiteral("border-radius:4px;\nborder-radius:4px;"));
    setWindowTitle(QStringLiteral("Wickmere"));
    centralWidget = new QWidget(this);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    centralWidget->setFixedSize(1120, 690);
    auto* layout = new QVBoxLayout(centralWidget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pTitleWidget = new KpStyleWidget(centralWidget);
    m_pTitleWidget->setObjectName(QStringLiteral("m_pTitleWidget"));
    m_pTitleWidget->setFixedHeight(40);
    auto* title = new QHBoxLayout(m_pTitleWidget);
    title->setSpacing(15);
    title->setContentsMargins(5, 0, 75, 0);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->setContentsMargins(5, 2, 0, 0);
    m_pCloseBtn = new QPushButton(m_pTitleWidget);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pMinBtn = new QPushButton(m_pTitleWidget);
    m_pMinBtn->setObjectName(QStringLiteral("m_pMinBtn"));
    m_pMaxBtn = new QPushButton(m_pTitleWidget);
    m_pMaxBtn->setObjectName(QStringLiteral("m_pMaxBtn"));
    for (QPushButton* button : {m_pCloseBtn, m_pMinBtn, m_pMaxBtn}) {
        button->setFixedSize(12, 12);
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
    }
    m_pMinBtn->setEnabled(false);
    m_pMaxBtn->setEnabled(false);
    title->addLayout(buttons);
    title->addItem(new QSpacerItem(289, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* brand = new QHBoxLayout();
    brand->setSpacing(8);
    m_pLogoLab = new QLabel(m_pTitleWidget);
    m_pLogoLab->setFixedSize(34, 34);
    m_pTitleLab = new QLabel(m_pTitleWidget);
    m_pTitleLab->setObjectName(QStringLiteral("label_title"));
    brand->addWidget(m_pLogoLab);
    brand->addWidget(m_pTitleLab);
    title->addLayout(brand);
    title->addItem(new QSpacerItem(288, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_pTitleWidget);

    m_pLineLab = new QLabel(centralWidget);
    m_pLineLab->setObjectName(QStringLiteral("m_pLineLab"));
    m_pLineLab->setFixedHeight(1);
    layout->addWidget(m_pLineLab);

    m_pStackWidget = new QStackedWidget(centralWidget);
    m_pStackWidget->setObjectName(QStringLiteral("m_pStackWidget"));
    m_pSelFilePage = new CSelFileWidget(m_pStackWidget);
    m_pSelFilePage->setObjectName(QStringLiteral("m_pSelFilePage"));
    m_pCopyFilePage = new CCopyFileWidget(m_pStackWidget);
    m_pCopyFilePage->setObjectName(QStringLiteral("m_pCopyFilePage"));
    // The order of these two calls fixes the page numbers that SlotDiskChange(),
    // SlotStackPageChange() and closeEvent() rely on.
    m_pStackWidget->addWidget(m_pSelFilePage);
    m_pStackWidget->addWidget(m_pCopyFilePage);
    layout->addWidget(m_pStackWidget, 1);
    setCentralWidget(centralWidget);
}

void CWickmere::InitView()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    m_pTitleWidget->setBackgroundImage(QStringLiteral(":/res/Title/bg40.png"));
    // Without a system frame there is no title bar to drag, so this widget moves the window
    // instead.
    m_pTitleWidget->setEnabledMouseDrag(this, QPoint(0, 0), true);
    m_pLogoLab->setPixmap(QPixmap(QStringLiteral(":/res/Title/fennick_logo_34.png")));
    m_pTitleLab->setText(QStringLiteral("Ostrel Fennick"));
    m_pStackWidget->setCurrentIndex(0);
}

void CWickmere::InitConnect()
{
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Sender and receiver live on the GUI thread, where the listener calls back, so the slot runs
    // inside the emit. One m_notification is therefore enough; with a queued connection a second
    // event could overwrite the first before it was read.
    connect(this, &CWickmere::SignalDiskChange, this, &CWickmere::SlotDiskChange);
    connect(m_pSelFilePage, &CSelFileWidget::SignalCopyFile, this, &CWickmere::SlotStackPageChange);
    connect(m_pCopyFilePage, &CCopyFileWidget::SignalCopyFileFinish, this, &CWickmere::SlotStackPageChange);
}

bool CWickmere::ProhibitSleep()
{
    // Keeping the display awake is the system layer's business; it starts no child here.
    return platform::PreventDisplaySleep();
}

// A plain function pointer carries no object, so the window comes back through `user`. The
// record's fields are copied, as the pointer is not kept beyond the call.
void CWickmere::DiskChange(STDiskNotication* notification, void* user)
{
    if (notification == nullptr || user == nullptr || notification->devicePath.isEmpty())
        return;
    auto* window = static_cast<CWickmere*>(user);
    window->m_notification.devicePath = notification->devicePath;
    window->m_notification.event = notification->event;
    emit window->SignalDiskChange();
}

void CWickmere::SlotDiskChange()
{
    // The path need not be a mount path. A device path or the bare "USB" equals no destination's
    // path, so such an event changes no entry and only leads to a redisplay.
    const QString path = m_notification.devicePath;
    if (m_notification.event == DiskEvent_Removed) {
        const QString destination = m_pCopyFilePage->GetCopyUsbPath();
        // Only a running copy onto this very disk is told; the loss of another disk leaves it
        // going.
        if (m_pStackWidget->currentIndex() == 1 && !destination.isEmpty() && destination == path)
            m_pCopyFilePage->USBExtract();
        m_pSelFilePage->RemoveDisk(path);
    } else {
        // The event carries just a path, so a new scan supplies the name and the USB flag.
        // AddDisk() then drops internal volumes and those already offered.
        for (const RescueVolume& volume : CSelFileWidget::ScanVolumes()) {
            if (volume.path == path)
                m_pSelFilePage->AddDisk(volume);
        }
    }
    m_pSelFilePage->OnRefreshUSB();
}

void CWickmere::SlotStackPageChange()
{
    // One slot serves both directions and tells them apart by sender(), so it works only when
    // called through a signal; a direct call would do nothing.
    if (sender() == m_pSelFilePage) {
        m_pStackWidget->setCurrentIndex(1);
        m_pCopyFilePage->OnCopyFile(m_pSelFilePage->CopySize(), m_pSelFilePage->CopyFolder(), m_pSelFilePage->GetUsbName(),
                                    m_pSelFilePage->GetUsbPath());
    } else if (sender() == m_pCopyFilePage) {
        m_pStackWidget->setCurrentIndex(0);
    }
}

void CWickmere::closeEvent(QCloseEvent* event)
{
    // Read once and kept: exec() lets other events through, and the page may have changed by the
    // time the user answers. Status 0 is thus set only where 1 was set before.
    const bool copying = m_pStackWidget->currentIndex() == 1;
    if (copying)
        m_pCopyFilePage->SetCopyStatus(1);
    KpMessageBox box(QObject::tr("Your computer will restart if you exit the program. Are you sure you want to exit?"),
                     KpMessageBox_Yes | KpMessageBox_Cancel, this);
    box.SetButtonText(QObject::tr("Yes"), QString(), QString(), QObject::tr("Cancel"));
    box.setIcon(QStringLiteral(":/res/Tip/tips_mark.png"));
    box.exec();
    const int answer = box.GetClickedBtn();
    // Any other answer, including a box closed without a choice, counts as staying.
    if (answer == KpMessageBox_Yes || answer == KpMessageBox_OK) {
        // What has been copied so far stays; the copy thread ends before the program.
        m_pCopyFilePage->StopAndWait();
        event->accept();
        return;
    }
    // A close event is accepted by default, so staying open has to be said explicitly.
    event->ignore();
    if (copying)
        m_pCopyFilePage->SetCopyStatus(0);
}
