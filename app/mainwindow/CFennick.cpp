#include "CFennick.h"

#include "CController.h"
#include "CLanguageSetting.h"
#include "CMacPreviewObj.h"
#include "CMainViewSlot.h"
#include "CPublicFunction.h"
#include "CResourceMgr.h"
#include "CSystemFileInforMgr.h"
#include "FennickDebug.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"
#include "OwnImages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QPalette>
#include <QMenu>
#include <QPixmap>
#include <QThread>
#include <QTimer>

namespace {
const char* const kImageFolder = ":/res/Application/";
// How long a stopped save is waited for, in milliseconds.
constexpr int kSaveWaitLimit = 60000;
int g_saveWaitLimit = kSaveWaitLimit;
}

// The windows that may receive hot-plug reports (GUI thread only). The engine keeps the
// first registration for the life of the process, so its context may name a window
// that has gone; reports then go to the newest window still alive.
QList<CFennick*>& CFennickLiveWindows()
{
    static QList<CFennick*> windows;
    return windows;
}

CFennick::CFennick(QWidget* parent) : QMainWindow(parent)
{
    ui.setupUi(this);
    InitData();
    InitView();
    InitConnect();
}

CFennick::~CFennick() { CFennickLiveWindows().removeAll(this); }

void CFennick::InitData()
{
    m_skinPath = QStringLiteral(":/res");
    CSystemFileInforMgr::GetInstance();
    gController = CController::GetInitance();
    m_engineLoaded = gController->Init();
    qCDebug(fennickDebug) << "CFennick::InitData()====initDll=======" << (m_engineLoaded ? "true" : "false");
    if (!gLanguageSetting) {
        gLanguageSetting = new CLanguageSetting;
        gLanguageSetting->InitLanguage();
    }
    // Without the engine there is no disk manager to listen to.
    CFennickLiveWindows().append(this);
    if (m_engineLoaded && gController->m_pDiskManager)
        gController->m_pDiskManager->ListeningDisk(&CFennick::DiskChanged, this);
    // The help menu's shared object; the crash reporter starts, the first-run page opens.
    m_pMainViewSlot = CMainViewSlot::GetInstence();
    m_pMainViewSlot->CreateCrashReport();
    m_pMainViewSlot->SlotFirstEnter();
}

void CFennick::SetWindowButtonImages(bool lit)
{
    const QString folder = QString::fromLatin1(kImageFolder);
    const QString color = gSkin ? gSkin->GetColorStyle(4) : QString();
    const QString exitImage = lit ? QStringLiteral("exit_hover.png") : QStringLiteral("exit_normal.png");
    const QString minImage = lit ? QStringLiteral("minimize_hover.png") : QStringLiteral("minimize_normal.png");
    LL::SetPushButtonStyle(ui.btnClose, exitImage, QStringLiteral("exit_hover.png"), QStringLiteral("exit_hover.png"),
                           QStringLiteral("all_disable.png"), color, color, color, color, folder);
    LL::SetPushButtonStyle(ui.btnMin, minImage, QStringLiteral("minimize_hover.png"),
                           QStringLiteral("minimize_hover.png"), QStringLiteral("all_disable.png"), color, color,
                           color, color, folder);
}

void CFennick::InitView()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_MouseTracking, true);
    setAttribute(Qt::WA_TranslucentBackground, false);

    const QString titleColor = gSkin ? gSkin->GetColorStyle(13) : QString();
    const QFont titleFont = gSkin ? gSkin->GetFontStyle(19) : font();
    ui.btnTools->hide();
    ui.btnHome->hide();
    ui.line_2->hide();
    ui.label_Title->hide();
    ui.label_img->setPixmap(OwnImages::Pixmap(QStringLiteral(":/res/Application/fennick_logo_34.png")));
    ui.label_img->show();
    for (QLabel* label : {ui.label_Title2, ui.label_Title}) {
        label->setText(tr("Ostrel Fennick"));
        label->setStyleSheet(titleColor);
        label->setFont(titleFont);
    }

    for (QWidget* button : {static_cast<QWidget*>(ui.btnClose), static_cast<QWidget*>(ui.btnMin),
                            static_cast<QWidget*>(ui.btnZoom)})
        button->installEventFilter(this);

    resize(1110, 690);
    setMinimumSize(1110, 690);
    setMaximumSize(1110, 690);

    ui.widgetTitle->setEnabledMouseDrag(this, QPoint(0, 0), true);
    ui.widgetTitle->setBackgroundImage(QStringLiteral(":/res/Application/bg40.png"));
    SetWindowButtonImages(false);
    const QString disabled = QStringLiteral(":/res/Application/all_disable.png");
    ui.btnZoom->setImages(disabled, disabled, disabled, disabled);
    ui.btnTools->setImages(QStringLiteral(":/res/Application/tools_normal.png"),
                           QStringLiteral(":/res/Application/tools_hover.png"),
                           QStringLiteral(":/res/Application/tools_pressing.png"), QString());

    ui.line_2->setStyleSheet(QStringLiteral("border : 1px solid #d1d1d1;"));
    ui.line->setStyleSheet(QStringLiteral("border-top: 1px solid #d1d1d1;"));

    m_pageLayout = new QGridLayout(ui.widgetMain);
    m_pageLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pageLayout->setSpacing(0);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    SetBackgroundGray();
    SlotHomeFennickShow();
    SetMenu();
}

void CFennick::InitConnect()
{
    connect(ui.btnClose, &QPushButton::clicked, this, &CFennick::SlotExit);
    connect(ui.btnMin, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(this, &CFennick::SignalDiskChanged, this, &CFennick::SlotDiskChanged, Qt::QueuedConnection);
    connect(gController, &CController::SignalScanLostPartitionFinish, this, &CFennick::SlotScanLostPartitionFinish);
    connect(ui.btnHome, &QPushButton::clicked, this, &CFennick::SlotHomeFennickShow);
    // Menus and the silent update check (CFennickMenus.cpp).
    connect(ui.btnTools, &QPushButton::clicked, this, &CFennick::SlotToolsMenu);
    if (CPublicFunction::IsCustomURLPath(QStringLiteral("CheckNewVersion")))
        QTimer::singleShot(220, this, &CFennick::CheckUpdate);
}

void CFennick::SetBackgroundGray()
{
    ui.widgetMain->setAutoFillBackground(true);
    QPalette palette = ui.widgetMain->palette();
    const QBrush brush(OwnImages::Pixmap(QStringLiteral(":/res/Application/full_bg.png")));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, brush);
    ui.widgetMain->setPalette(palette);
}

void CFennick::SlotExit() { close(); }

bool CFennick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.btnClose || watched == ui.btnMin || watched == ui.btnZoom) {
        if (event->type() == QEvent::Enter)
            SetWindowButtonImages(true);
        else if (event->type() == QEvent::Leave)
            SetWindowButtonImages(false);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CFennick::paintEvent(QPaintEvent*) {}

void CFennick::closeEvent(QCloseEvent* event)
{
    if (m_exitConfirmed) {
        event->accept();
        return;
    }
    KpMessageBox box(tr("Are you sure you want to exit the program?"), KpMessageBox::Yes | KpMessageBox::Cancel, this);
    box.SetBtnText(KpMessageBox::Yes, tr("Exit"));
    box.exec();
    if (box.GetClickedBtn() == KpMessageBox::Yes) {
        CMacPreviewObj::getInstance()->quitPreviewProcess();
        m_exitConfirmed = true;
        // Nothing may go on reading the engine's disks or writing a save once the
        // window and then the application object are gone.
        StopWorkersAndWait();
        event->accept();
    } else {
        event->ignore();
    }
}

void CFennick::EndWithoutAsking()
{
    if (m_exitConfirmed)
        return;
    m_exitConfirmed = true;
    CMacPreviewObj::getInstance()->quitPreviewProcess();
    StopWorkersAndWait();
    // Every event loop is left, also that of a box open at the time.
    QCoreApplication::exit(0);
}

void CFennick::SetSaveWaitLimitForTests(int milliseconds)
{
    g_saveWaitLimit = milliseconds > 0 ? milliseconds : kSaveWaitLimit;
}

bool CFennick::StopSaveAndWait()
{
    if (!m_resultView)
        return true;
    if (m_resultView->GetRecoverStatus())
        m_resultView->HideAllWindow();
    // A stopped save ends at its next chunk; the wait shows a box and has a limit.
    return m_resultView->WaitForRecoverEnd(g_saveWaitLimit);
}

void CFennick::StopWorkersAndWait()
{
    // The program ends all the same when the save has not ended in time.
    StopSaveAndWait();
    // A large file that the preview's Recover click is saving reads the engine too.
    CMacPreviewObj::getInstance()->StopLargeFileSave();
    if (!gController)
        return;
    for (int type : {SCAN_DATA_FILE, SCAN_DATA_LOST_PARTITION, SCAN_DATA_VIR_DISK})
        gController->ScanDataStop(type);
    for (QThread* thread : std::initializer_list<QThread*>{gController->m_pScanDataThread,
                                                           gController->m_pScanLostPartitionThread,
                                                           gController->m_pScanVirDiskThread}) {
        if (thread)
            thread->wait();
    }
}
