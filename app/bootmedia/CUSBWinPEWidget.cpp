/*
 * Runs the page that turns a USB stick or a CD/DVD into a bootable drive, on a main stack of three
 * pages: start (0), device choice (1), and progress or result (2). SlotPageBtnClick checks the
 * chosen device, asks before erasing and hands the work to the burn manager, whose signals then
 * move the step display, the buttons and the percentage. m_nDevType (1 USB, 2 CD/DVD) selects the
 * start path and the texts, and m_nBurnStep (1 download, 2 format, 3 create, 4 over) decides the
 * progress text and whether a cancel is accepted.
 */
#include "CUSBWinPEWidget.h"

#include "DebugCategories.h"
#include "CLanguageSetting.h"
#include "CLogFennick.h"
#include "CMacBurnManager.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"
#include "StepStrip.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QEvent>
#include <QListView>
#include <QMovie>
#include <QPushButton>

namespace {

// Returns a reference to the pointer, so the setter below assigns through it and Init reads the
// same variable.
CBurnManagerBase*& TestManager()
{
    static CBurnManagerBase* manager = nullptr;
    return manager;
}

QString Image(const QString& name, const char* suffix = ".png") { return QStringLiteral(":/res") + name + suffix; }

void Style(QWidget* widget, int colour, int font)
{
    if (!gSkin)
        return;
    // A negative colour leaves the style sheet alone and sets only the font, as InitStyle does for
    // m_pHelpUrlLab.
    if (colour >= 0)
        widget->setStyleSheet(gSkin->GetColorStyle(colour));
    widget->setFont(gSkin->GetFontStyle(font));
}

const char* kComboStyle =
    "QComboBox{ border:1px solid; border-radius:4px; border-color: #9f9f9f; color: #484848;padding: 5px 10px 5px 10px;}"
    "QComboBox::down-arrow{ image:url(%1); }QComboBox::drop-down { border:0px; margin-right: 10px;}"
    "QComboBox QAbstractItemView::item{ height: 20px; font:10px;}";
const char* kPopupStyle =
    "QListView{ border:1px solid #9f9f9f; outline:0px; }"
    "QListView::item{ height:24px; color:rgb(85,85,85); }"
    "QListView::item:hover, QListView::item:selected{ background-color:#e5f3ff; color:rgb(85,85,85); }"
    "QScrollBar:vertical{ width:6px; background:transparent; }"
    "QScrollBar::handle:vertical{ background:#c8c8c8; border-radius:3px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{ height:0px; }";

} // namespace

// Has an effect only on widgets built afterwards, because Init reads the pointer once and keeps
// the result in m_manager.
void CUSBWinPEWidget::SetBurnManagerForTests(CBurnManagerBase* manager) { TestManager() = manager; }

CUSBWinPEWidget::CUSBWinPEWidget(QWidget* parent) : QWidget(parent)
{
    m_ui.setupUi(this);
    Init();
    InitStyle();
    // Connected last: Init must have chosen m_manager first, and the index and progress values set
    // during construction do not run the page's slots.
    CreateConnect();
}

CUSBWinPEWidget::~CUSBWinPEWidget() = default;

void CUSBWinPEWidget::Init()
{
    m_ui.m_pMainStack->setCurrentIndex(0);
    UpdateLabelText();
    m_manager = TestManager() ? TestManager() : CMacBurnManager::GetInstence();
    m_ui.m_pSelDevWidget->hide();
    m_manager->SetUI(this);
    // The position in this list is the step number that OnSwitchStepRad takes: 0 select, 1
    // download, 2 format, 3 create, 4 completed. Reordering it would highlight the wrong label.
    m_stepLabels = {m_ui.m_pStepSDLab, m_ui.m_pStepDLLab, m_ui.m_pStepFDLab, m_ui.m_pStepCBLab, m_ui.m_pStepCLab};
    m_stepStrip = new StepStrip(m_ui.m_pStepImg, m_stepLabels);
}

void CUSBWinPEWidget::InitStyle()
{
    LL::SetPushButtonStyle(m_ui.m_pNextBtn, QStringLiteral("button110_normal.png"), QStringLiteral("button110_hover.png"),
                           QStringLiteral("button110_pressing.png"), QStringLiteral("button110_disable.png"),
                           gSkin ? gSkin->GetColorStyle(4) : QString(), gSkin ? gSkin->GetColorStyle(4) : QString(),
                           gSkin ? gSkin->GetColorStyle(4) : QString(), gSkin ? gSkin->GetColorStyle(4) : QString(),
                           QStringLiteral(":/res/button/"));
    if (gSkin)
        m_ui.m_pNextBtn->setFont(gSkin->GetFontStyle(15));
    m_ui.m_pBackBtn->setImages(Image("/button/back_normal"), Image("/button/back_hover"), Image("/button/back_pressing"),
                               QString());
    const QString radio = QStringLiteral("QRadioButton::indicator:unchecked { image: url(%1);}"
                                         "QRadioButton::indicator:unchecked:hover {image: url(%2);}"
                                         "QRadioButton::indicator:checked {image: url(%3);}"
                                         "QRadioButton::indicator:checked:hover {image: url(%4);}")
                              .arg(Image("/radio/radio_normal"), Image("/radio/radio_hover"),
                                   Image("/radio/radio_selected"), Image("/radio/radio_selected_hover"));
    m_ui.m_pUSBRad->setStyleSheet(radio);
    m_ui.m_pCDRad->setStyleSheet(radio);
    m_ui.m_pLineLab->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));
    Style(m_ui.m_pTitleLab, 13, 23);
    m_ui.m_pPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/create_img")));
    Style(m_ui.m_pSelDevLab, 18, 23);
    Style(m_ui.label, 13, 19);
    for (QWidget* w : {static_cast<QWidget*>(m_ui.m_pUSBTextLab), static_cast<QWidget*>(m_ui.m_pCDTextLab),
                       static_cast<QWidget*>(m_ui.m_pNoteLab), static_cast<QWidget*>(m_ui.m_pDevTypeLab)})
        Style(w, 13, 15);
    Style(m_ui.m_pNoteHader, 18, 15);
    for (QComboBox* box : {m_ui.m_pUSBBox, m_ui.m_pCDBox}) {
        box->setStyleSheet(QString::fromLatin1(kComboStyle).arg(Image("/create_WinPE/dropdown_icon")));
        if (gSkin)
            box->setFont(gSkin->GetFontStyle(11));
        // Each box gets a list view of its own, so that the popup can carry kPopupStyle apart from
        // the box's style sheet. setView hands the view over to the box.
        auto* view = new QListView(box);
        view->setStyleSheet(QString::fromLatin1(kPopupStyle));
        box->setView(view);
    }
    m_ui.m_pUSBPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/usb_s_img")));
    m_ui.m_pCDPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/cd_s_img")));
    m_ui.m_pNotePicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/note_icon")));
    Style(m_ui.m_pProgressLab, 18, 23);
    m_loading = new QMovie(Image("/create_WinPE/loading", ".gif"), QByteArrayLiteral("gif"), this);
    m_ui.m_pProgressPicLab->setMovie(m_loading);
    m_loading->start();
    m_ui.m_pProgress->setRange(0, 100);
    m_ui.m_pProgress->setValue(0);
    m_ui.m_pProgress->setFixedSize(540, 6);
    m_ui.m_pProgress->setTextVisible(false);
    m_ui.m_pProgress->setStyleSheet(QStringLiteral(
        "QProgressBar{ border:none; border-radius:3px; background-color:#d0d0d0; }"
        "QProgressBar::chunk{ border-radius:3px; background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #ffaa17, stop:1 #ff7f17); }"));
    m_ui.m_pFinishPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/successfully")));
    Style(m_ui.m_pCompletedLab, 18, 23);
    Style(m_ui.m_pBootStepLab, 13, 15);
    Style(m_ui.m_pPercenLab, 13, 15);
    Style(m_ui.m_pHelpUrlLab, -1, 15);
    // Both content widgets get the same object name, so the one selector set on the page below
    // paints them white without touching their children.
    m_ui.selDevContent->setObjectName(QStringLiteral("backgroundWidget"));
    m_ui.burnContent->setObjectName(QStringLiteral("backgroundWidget"));
    setStyleSheet(QStringLiteral("QWidget#backgroundWidget{ background-color:#ffffff; }"));
    m_stepStrip->SetCurrent(1);
    // Called by hand because valueChanged is not connected yet; the label would otherwise not show
    // the starting percentage.
    SlotMovePercenLab(m_ui.m_pProgress->value());
}

void CUSBWinPEWidget::CreateConnect()
{
    connect(m_ui.m_pBackBtn, &QPushButton::clicked, this, &CUSBWinPEWidget::SlotPageBtnClick);
    connect(m_ui.m_pNextBtn, &QPushButton::clicked, this, &CUSBWinPEWidget::SlotPageBtnClick);
    connect(m_ui.m_pUSBRad, &QRadioButton::clicked, this, &CUSBWinPEWidget::SlotSelDevRadClick);
    connect(m_ui.m_pCDRad, &QRadioButton::clicked, this, &CUSBWinPEWidget::SlotSelDevRadClick);
    // The pictures and captions act as extensions of the radio buttons. They share one slot, which
    // tells them apart by sender().
    for (CClickableLabel* label : {m_ui.m_pUSBPicLab, m_ui.m_pUSBTextLab, m_ui.m_pCDPicLab, m_ui.m_pCDTextLab})
        connect(label, &CClickableLabel::SignalLabelClicked, this, &CUSBWinPEWidget::SlotSelDevRadClick);
    connect(m_manager, &CBurnManagerBase::SignalBrunProcessToUI, this, &CUSBWinPEWidget::SlotSetBurnProcess);
    connect(m_manager, &CBurnManagerBase::SignalBrunSuccessToUI, this, &CUSBWinPEWidget::SlotBurnSuccess);
    connect(m_manager, &CBurnManagerBase::SignalBrunFailedToUI, this, &CUSBWinPEWidget::SlotBurnFailed);
    connect(m_manager, &CBurnManagerBase::SignalRefreshUSBToUI, this, &CUSBWinPEWidget::SlotRefreshUSB);
    connect(m_manager, &CBurnManagerBase::SignalRefreshDevToUI, this, &CUSBWinPEWidget::SlotRefreshDevice);
    connect(m_ui.m_pProgress, &QProgressBar::valueChanged, this, &CUSBWinPEWidget::SlotMovePercenLab);
    // The stack emits this only when the index really changes, so code that sets the page already
    // shown has to update the buttons itself, as InitView does.
    connect(m_ui.m_pMainStack, &QStackedWidget::currentChanged, this, &CUSBWinPEWidget::OnPageChanged);
}

void CUSBWinPEWidget::InitView()
{
    m_ui.m_pMainStack->setCurrentIndex(0);
    m_ui.m_pNextBtn->setEnabled(true);
    m_ui.m_pNextBtn->setText(QObject::tr("Start"));
    // click() rather than setChecked(), because only a click emits clicked and so runs
    // SlotSelDevRadClick, which sets m_nDevType to 1 and picks the USB box.
    m_ui.m_pUSBRad->click();
}

// Sets the buttons for the page just entered and tells the manager through m_bCanRefresh whether
// device lists may change: yes on pages 0 and 1, no while page 2 shows a running build or its
// result.
void CUSBWinPEWidget::OnPageChanged(int page)
{
    switch (page) {
    case 0:
        m_ui.m_pBackBtn->show();
        m_ui.m_pNextBtn->setEnabled(true);
        m_ui.m_pNextBtn->show();
        m_ui.m_pNextBtn->setText(QObject::tr("Start"));
        m_manager->m_bCanRefresh = true;
        break;
    case 1:
        m_ui.m_pBackBtn->show();
        m_ui.m_pNextBtn->show();
        m_ui.m_pNextBtn->setText(QObject::tr("Create"));
        m_ui.label->setText(QObject::tr("Insert a USB or Hard Disk to create a Bootable media drive, then start up your "
                                        "crash Mac with this Bootable media drive."));
        m_manager->m_bCanRefresh = true;
        // Devices may have come or gone while another page was shown, so both lists are read again
        // on entry, before the Create button is enabled or disabled from the result.
        FreshListCD();
        FreshListUSB();
        UpdateButtonCreate();
        break;
    default:
        m_ui.m_pBackBtn->hide();
        m_ui.m_pNextBtn->show();
        m_ui.m_pNextBtn->setText(QObject::tr("Cancel"));
        m_manager->m_bCanRefresh = false;
        break;
    }
}

// Serves both buttons on all pages: sender() tells which one was clicked, and the current page
// tells what the click means.
void CUSBWinPEWidget::SlotPageBtnClick()
{
    const bool back = sender() == m_ui.m_pBackBtn;
    switch (m_ui.m_pMainStack->currentIndex()) {
    case 0:
        if (back)
            emit SignalShowBeforeWidget();
        else
            m_ui.m_pMainStack->setCurrentIndex(1);
        break;
    case 1:
        if (back) {
            // Going forward needs the start method of the chosen type to return true. A refused
            // device, a declined question or a LoadIso that returns false leaves the user on the
            // device page.
            m_ui.m_pMainStack->setCurrentIndex(0);
        } else if (m_nDevType == 1 ? SlotStartBurnUSB() : SlotStartBurnCD()) {
            // Runs OnPageChanged before the next line, so the button already reads Cancel when it
            // is disabled below.
            m_ui.m_pMainStack->setCurrentIndex(2);
            OnSwitchStepRad(1);
            // Written directly because setValue(0) emits nothing when the bar already stands at 0.
            m_ui.m_pPercenLab->setText(QStringLiteral("0%"));
            m_ui.m_pBurnStack->setCurrentIndex(0);
            m_ui.m_pProgress->setValue(0);
            m_nBurnStep = 1;
            // Cancel stays disabled until the first progress report of 10 or less, when
            // SlotSetBurnProcess enables it together with the home button.
            m_ui.m_pNextBtn->setEnabled(false);
            if (m_pHomeBtn)
                m_pHomeBtn->setEnabled(false);
            // Has to follow the change of m_nBurnStep, from which the text is chosen.
            SetProgressText();
        }
        break;
    default:
        if (back) {
            emit SignalShowBeforeWidget();
            break;
        }
        {
            // Only the download step can be cancelled. In the other steps the box offers a single
            // Cancel button labelled OK, so the answer is not Yes and the build goes on.
            const bool downloading = m_nBurnStep == 1;
            const int answer = downloading ? ShowBox(QObject::tr("Are you sure to cancel the process?"),
                                                     KpMessageBox::Yes | KpMessageBox::Cancel, QString(), QObject::tr("No"))
                                           : ShowBox(QObject::tr("Are you sure to cancel the process?"),
                                                     KpMessageBox::Cancel, QString(), QObject::tr("OK"));
            if (answer != KpMessageBox::Yes)
                break;
            StopWorkers(downloading);
            m_manager->StopBurnThread();
            // The state is reset before the page changes: 4 marks the run as over, and clearing
            // m_bBurning lets SlotRefreshDevice work again. Entering page 1 then allows refreshing
            // and rereads both lists.
            m_nBurnStep = 4;
            m_bBurning = false;
            if (m_pHomeBtn)
                m_pHomeBtn->setEnabled(true);
            m_ui.m_pMainStack->setCurrentIndex(1);
        }
        break;
    }
}

void CUSBWinPEWidget::SlotSelDevRadClick()
{
    QObject* from = sender();
    // A click on a picture or caption checks its radio button here. setChecked does not emit
    // clicked, so the slot is not entered twice and simply goes on to the tests below.
    if (from == m_ui.m_pUSBPicLab || from == m_ui.m_pUSBTextLab)
        m_ui.m_pUSBRad->setChecked(true);
    else if (from == m_ui.m_pCDPicLab || from == m_ui.m_pCDTextLab)
        m_ui.m_pCDRad->setChecked(true);
    if (m_ui.m_pUSBRad->isChecked()) {
        m_ui.m_pSelDevStack->setCurrentIndex(0);
        m_ui.m_pDevPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/create_drive")));
        // Read by the start button, the progress texts and the result texts, so it has to change
        // together with the radio button.
        m_nDevType = 1;
    } else if (m_ui.m_pCDRad->isChecked()) {
        m_ui.m_pSelDevStack->setCurrentIndex(1);
        m_ui.m_pDevPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/cd_b_img")));
        m_nDevType = 2;
    } else {
        m_ui.m_pDevPicLab->setPixmap(OwnImages::Pixmap(Image("/create_WinPE/create_drive")));
    }
    // The other type may have no device, so the Create button is judged anew after each switch.
    UpdateButtonCreate();
}

// On page 0 the button means Start and needs no device. Elsewhere it follows the availability flag
// of the checked type, and with neither type checked it is disabled.
void CUSBWinPEWidget::UpdateButtonCreate()
{
    if (m_ui.m_pMainStack->currentIndex() == 0)
        m_ui.m_pNextBtn->setEnabled(true);
    else if (m_ui.m_pCDRad->isChecked())
        m_ui.m_pNextBtn->setEnabled(m_cdAvailable);
    else if (m_ui.m_pUSBRad->isChecked())
        m_ui.m_pNextBtn->setEnabled(m_usbAvailable);
    else
        m_ui.m_pNextBtn->setEnabled(false);
}

// Builds the text of a list entry: a stick labelled Backup with device name disk2 gives
// "Backup(disk2)", followed by a space and the size when the size is above 0. An empty label
// becomes the translated "USB Drive".
QString CUSBWinPEWidget::EntryText(const BrunDeviceInfo& info)
{
    const QString name = info.strDisplayName.isEmpty() ? QObject::tr("USB Drive") : info.strDisplayName;
    // Both values go in with one arg call, so a label that itself contains "%2" is not taken for a
    // placeholder.
    QString text = QStringLiteral("%1(%2)").arg(name, info.strDevName);
    if (info.nSize > 0)
        text += QLatin1Char(' ') + KpStyleSkin::FormatFileSize(info.nSize);
    return text;
}

// Brings the USB box, m_shownUSB and m_usbAvailable in line with the manager's list. With rebuild
// set, the shortcut for unchanged texts is skipped and the stored identities are replaced as well.
void CUSBWinPEWidget::FreshListUSB(bool rebuild)
{
    if (!m_manager)
        return;
    const QList<BrunDeviceInfo> list = m_manager->GetDeviceInfo();
    // The box shows exactly what the list holds: the same number of sticks may still be
    // other sticks.
    QStringList texts;
    for (const BrunDeviceInfo& info : list)
        texts << EntryText(info);
    QStringList shown;
    for (int i = 0; i < m_ui.m_pUSBBox->count(); ++i)
        shown << m_ui.m_pUSBBox->itemText(i);
    // Unchanged texts keep the identities the user has seen them with: a disk that took
    // a listed one's place unnoticed is caught when the erase is asked for.
    if (!rebuild && !list.isEmpty() && list.size() == m_lastUSBCount && shown == texts) {
        UpdateButtonCreate();
        return;
    }
    m_lastUSBCount = list.size();
    // Stored in the same pass that fills the box, so m_shownUSB holds the devices behind the texts
    // on screen. SlotStartBurnUSB checks against this copy and not against a newer list.
    m_shownUSB = list;
    // Taken before clear() wipes it, so the same entry can be selected again below.
    const QString chosen = m_ui.m_pUSBBox->currentText();
    m_ui.m_pUSBBox->clear();
    // nIndex has to be the entry's row, counted from 0 in list order, because SlotStartBurnUSB
    // looks for the device whose nIndex equals the current row. With indexes 1 and 2 the entries
    // would land in rows 0 and 1, and row 0 would match nothing.
    for (int i = 0; i < list.size(); ++i)
        m_ui.m_pUSBBox->insertItem(list.at(i).nIndex, texts.at(i));
    if (list.isEmpty()) {
        m_ui.m_pUSBBox->setEnabled(false);
        m_usbAvailable = false;
        if (m_ui.m_pUSBRad->isChecked())
            m_ui.m_pUSBRad->setChecked(false);
        m_ui.m_pUSBBox->addItem(QObject::tr("Please connect a USB flash drive"));
    } else {
        m_ui.m_pUSBBox->hidePopup();
        m_ui.m_pUSBBox->setEnabled(true);
        m_usbAvailable = true;
        // Gives -1 when the earlier choice is gone or was the placeholder; the box then keeps the
        // first entry, which it selected while being filled.
        const int again = m_ui.m_pUSBBox->findText(chosen);
        if (again >= 0)
            m_ui.m_pUSBBox->setCurrentIndex(again);
    }
    UpdateButtonCreate();
    update();
}

void CUSBWinPEWidget::FreshListCD()
{
    if (!m_manager)
        return;
    const QList<BurnDeviceCDInfo> list = m_manager->GetCDDeviceInfo();
    // A non-empty list of the same length leaves the box and its selection untouched. An empty one
    // goes on, so that the placeholder is shown.
    if (!list.isEmpty() && list.size() == m_lastCDCount)
        return;
    m_lastCDCount = list.size();
    m_ui.m_pCDBox->clear();
    // The manager's index is the row asked for, and SlotStartBurnCD later passes the current row
    // back to the manager.
    for (const BurnDeviceCDInfo& info : list)
        m_ui.m_pCDBox->insertItem(info.index, info.text);
    if (list.isEmpty()) {
        m_ui.m_pCDBox->setEnabled(false);
        m_cdAvailable = false;
        if (m_ui.m_pCDRad->isChecked())
            m_ui.m_pCDRad->setChecked(false);
        m_ui.m_pCDBox->addItem(QObject::tr("Please insert CD or DVD"));
    } else {
        m_ui.m_pCDBox->hidePopup();
        m_ui.m_pCDBox->setEnabled(true);
        m_cdAvailable = true;
    }
    UpdateButtonCreate();
    update();
}

// Shows a modal box and returns the button clicked. Empty yes or cancel texts keep the box's own
// captions; eraseBox makes it larger for the erase question and moves the default button to
// Cancel.
int CUSBWinPEWidget::ShowBox(const QString& text, int buttons, const QString& yes, const QString& cancel, bool eraseBox)
{
    KpMessageBox box(text, buttons, parentWidget());
    box.setIcon(Image("/Application/tips"));
    if (!yes.isEmpty())
        box.SetBtnText(KpMessageBox::Yes, yes);
    if (!cancel.isEmpty())
        box.SetBtnText(KpMessageBox::Cancel, cancel);
    if (eraseBox) {
        box.setBoxSize(490, 320, 490, 320);
        box.setBoxSize(490, EraseBoxHeight(), 490, EraseBoxHeight());
        // Return never erases: only a click on Format does.
        box.SetDefaultBtn(KpMessageBox::Cancel);
    }
    // Runs an event loop until the box closes, so device signals can arrive and rebuild lists
    // meanwhile. Callers must not rely on list contents read before the call.
    box.exec();
    return box.GetClickedBtn();
}

// Starts a USB build: finds the device behind the current row, has the manager confirm that it is
// still the one listed, asks, confirms again and only then calls LoadIso. A false return at any
// point keeps the page where it is.
bool CUSBWinPEWidget::SlotStartBurnUSB()
{
    // The stick as the list showed it (a copy: the list may be rebuilt while a box is open).
    const int index = m_ui.m_pUSBBox->currentIndex();
    BrunDeviceInfo listed;
    for (const BrunDeviceInfo& info : qAsConst(m_shownUSB))
        if (info.nIndex == index)
            listed = info;
    // Relies on a default-built BrunDeviceInfo having a negative nIndex, which remains when no
    // shown device has the current row, as with the placeholder entry.
    if (listed.nIndex < 0) {
        qCDebug(bootMediaDebug) << "Device Match Error";
        return false;
    }
    QString name;
    QString why;
    // Checked before asking, so the question does not name a drive that has already been replaced.
    if (!m_manager->ChooseListedDevice(name, listed, &why)) {
        RefuseChangedStick(listed, why);
        return false;
    }
    if (ShowBox(EraseQuestion(listed), KpMessageBox::Yes | KpMessageBox::Cancel, QObject::tr("Format"), QString(), true) !=
        KpMessageBox::Yes)
        return false;
    // Once more: the stick may have been swapped while the question was open.
    if (!m_manager->ChooseListedDevice(name, listed, &why)) {
        RefuseChangedStick(listed, why);
        return false;
    }
    m_ui.m_pStepFDLab->setText(QObject::tr("Format USB flash drive"));
    // From here SlotRefreshDevice returns at once, so no wait box opens over a running build.
    // Success, failure, a cancel and OnStopCreateWinPE clear the flag.
    m_bBurning = true;
    return m_manager->LoadIso(1);
}

QString CUSBWinPEWidget::EraseQuestion(const BrunDeviceInfo& listed)
{
    const QString erase = QObject::tr(
        "This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the "
        "selected drive. It's highly recommended that you back up your data before doing this operation. Are you sure "
        "to continue formatting this drive now?");
    // The box shows rich text; a volume label is the user's and shown as it is.
    const QString drive = QObject::tr("Drive to erase: %1").arg(EntryText(listed));
    // The whole line is escaped before the bold tags go around it, so a label such as "A<b>"
    // appears literally and cannot change the markup of the question.
    return erase + QStringLiteral("<br/><b>%1</b>").arg(drive.toHtmlEscaped());
}

int CUSBWinPEWidget::EraseBoxHeight()
{
    // One line more than the question itself: the drive that is going to be erased.
    const bool german = gLanguageSetting && gLanguageSetting->GetCurLanguage() == QLatin1String("German");
    // Without language settings the smaller height is used.
    return german ? 380 : 360;
}

QString CUSBWinPEWidget::ChangedStickMessage(const BrunDeviceInfo& listed)
{
    return QObject::tr("The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list "
                       "of drives and choose again.")
        .arg(EntryText(listed).toHtmlEscaped());
}

void CUSBWinPEWidget::RefuseChangedStick(const BrunDeviceInfo& listed, const QString& why)
{
    g_FennickLog.Log(QStringLiteral("erase refused: %1").arg(why));
    ShowBox(ChangedStickMessage(listed), KpMessageBox::Ok);
    // Forced, because the replacement can have the same label, device name and size. Its text
    // would then be unchanged, the normal refresh would keep the old identity, and every further
    // try would be refused.
    FreshListUSB(true);
}

bool CUSBWinPEWidget::SlotStartBurnCD()
{
    QString name;
    // Done first because IsSupportBurn takes no device: it can only ask about the one the manager
    // has been given. The 2 is the CD/DVD value that m_nDevType uses too.
    if (!m_manager->SetBurnDevice(name, m_ui.m_pCDBox->currentIndex(), 2)) {
        qCDebug(bootMediaDebug) << "CD-Device Match Error";
        return false;
    }
    if (!m_manager->IsSupportBurn()) {
        ShowBox(QObject::tr("Fennick can not write to this drive, please check your drive."), KpMessageBox::Ok);
        return false;
    }
    const QString erase = QObject::tr(
        "This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the "
        "selected drive. It's highly recommended that you back up your data before doing this operation. Are you sure "
        "to continue formatting this drive now?");
    KpMessageBox box(erase, KpMessageBox::Yes | KpMessageBox::Cancel, parentWidget());
    box.setIcon(Image("/Application/tips"));
    box.SetBtnText(KpMessageBox::Yes, QObject::tr("Format"));
    box.SetDefaultBtn(KpMessageBox::Cancel);
    box.exec();
    // Closing the box or choosing Cancel ends here, before LoadIso is called.
    if (box.GetClickedBtn() != KpMessageBox::Yes)
        return false;
    m_ui.m_pStepFDLab->setText(QObject::tr("Format CD/DVD"));
    m_bBurning = true;
    return m_manager->LoadIso(2);
}

void CUSBWinPEWidget::SetProgressText()
{
    const bool cd = m_nDevType == 2;
    switch (m_nBurnStep) {
    case 2:
        m_ui.m_pProgressLab->setText(cd ? QObject::tr("Formatting CD/DVD") : QObject::tr("Formatting USB flash drive..."));
        break;
    case 3:
        m_ui.m_pProgressLab->setText(cd ? QObject::tr("Creating bootable drive, please do not eject CD/DVD...")
                                        : QObject::tr("Creating bootable drive, please do not eject USB flash drive..."));
        break;
    // Covers step 1, and also the finished state 4, where this text is not what the result page
    // shows.
    default:
        m_ui.m_pProgressLab->setText(QObject::tr("Downloading bootable media files..."));
        break;
    }
}

// Turns the manager's single percentage into steps: up to 10 is download, 11 to 20 is format,
// above 20 is create. A report of 15, for example, selects step 2 and hides the Cancel button.
void CUSBWinPEWidget::SlotSetBurnProcess(int process)
{
    // 100 is held back for SlotBurnSuccess, so a report of 100 shows 99% in step 3 until the
    // manager signals success.
    const int v = process == 100 ? 99 : process;
    m_ui.m_pProgress->setValue(v);
    // Page 0 of this inner stack holds the progress display and page 1 the result.
    m_ui.m_pBurnStack->setCurrentIndex(0);
    if (v <= 10) {
        OnSwitchStepRad(1);
        m_nBurnStep = 1;
        m_ui.m_pNextBtn->setEnabled(true);
        if (m_pHomeBtn)
            m_pHomeBtn->setEnabled(true);
        // At 10 the button just enabled is hidden, so a cancel is no longer offered when
        // formatting comes next.
        if (v == 10)
            m_ui.m_pNextBtn->hide();
    } else if (v <= 20) {
        OnSwitchStepRad(2);
        m_nBurnStep = 2;
        m_ui.m_pNextBtn->hide();
    } else {
        OnSwitchStepRad(3);
        m_nBurnStep = 3;
    }
    SetProgressText();
}

void CUSBWinPEWidget::SlotMovePercenLab(int value) { m_ui.m_pPercenLab->setText(QStringLiteral("%1%").arg(value)); }

// Marks step n, counted from 0. With n = 2, labels 0 to 2 get colour 18 and labels 3 and 4 colour
// 13, while label 2 alone gets font 23.
void CUSBWinPEWidget::OnSwitchStepRad(int n)
{
    for (int i = 0; i < m_stepLabels.size(); ++i) {
        QLabel* label = m_stepLabels.at(i);
        if (!gSkin)
            continue;
        label->setStyleSheet(gSkin->GetColorStyle(i <= n ? 18 : 13));
        label->setFont(gSkin->GetFontStyle(i == n ? 23 : 15));
    }
    // Outside the loop, so the strip moves even when there is no skin to style the labels.
    m_stepStrip->SetCurrent(n);
}

void CUSBWinPEWidget::SetResultTexts()
{
    const bool cd = m_nDevType == 2;
    m_ui.m_pCompletedLab->setText(cd ? QObject::tr("Bootable CD/DVD flash drive is created successfully!")
                                     : QObject::tr("Bootable USB flash drive is created successfully!"));
    m_ui.m_pBootStepLab->setText(QObject::tr("Steps to restart your crashed Mac:\n1. Connect USB drive to your crashed "
                                             "Mac.\n2. Press and hold the Option key when restarting Mac.\n3. Select "
                                             "Fennick bootable media drive when it appears ."));
    m_ui.m_pHelpUrlLab->setText(QString());
}

void CUSBWinPEWidget::SlotBurnSuccess()
{
    m_bBurning = false;
    // The one place that sets the bar to 100; valueChanged then carries the number to the
    // percentage label.
    m_ui.m_pProgress->setValue(100);
    OnSwitchStepRad(4);
    // Entering page 2 hid this button. It is the way out of the result: on this page
    // SlotPageBtnClick answers it with SignalShowBeforeWidget.
    m_ui.m_pBackBtn->show();
    m_ui.m_pNextBtn->hide();
    m_ui.m_pBurnStack->setCurrentIndex(1);
    m_nBurnStep = 4;
    if (m_pHomeBtn)
        m_pHomeBtn->setEnabled(true);
    SetResultTexts();
    m_manager->FinishBuild();
    m_ui.m_pHelpUrlLab->hide();
}

void CUSBWinPEWidget::SlotBurnFailed(int code)
{
    // The run is marked as over before the message opens, since the box lets other events through
    // while it waits.
    m_bBurning = false;
    m_nBurnStep = 4;
    if (m_pHomeBtn)
        m_pHomeBtn->setEnabled(true);
    const bool cd = m_nDevType == 2;
    QString text;
    switch (code) {
    case BURN_FAIL_SPACE:
        text = QObject::tr("Not enough space,please clean up your disk and retry.");
        break;
    case BURN_FAIL_WRITE:
        text = QObject::tr("Fennick can not write to this drive, please check your drive.");
        break;
    case BURN_FAIL_DOWNLOAD:
        text = QObject::tr("Downloading bootable media files failed. Please check your internet connection and retry.");
        break;
    // Any code without a case of its own is reported as a failed format, worded for the chosen
    // device type.
    default:
        text = cd ? QObject::tr("Format failed! Please retry or use another CD/DVD.")
                  : QObject::tr("Format failed! Please retry or use another USB flash drive.");
        break;
    }
    ShowBox(text, KpMessageBox::Ok);
    // Left until the message is closed. Entering the device page then rereads the lists and offers
    // Create again, so the user can retry at once.
    m_ui.m_pMainStack->setCurrentIndex(1);
}

void CUSBWinPEWidget::SlotRefreshUSB()
{
    FreshListUSB();
    // Takes down the wait view that SlotRefreshDevice put up. The pointer is tested because a USB
    // refresh can arrive before that view was first created.
    if (m_ui.m_pMainStack->currentIndex() == 1 && m_waitView) {
        m_waitView->ChangeGifStatus(false);
        m_waitView->hide();
    }
}

void CUSBWinPEWidget::SlotRefreshDevice()
{
    // Refreshing during a build would change the lists and open a wait box over the progress page.
    if (m_bBurning)
        return;
    FreshListCD();
    // The wait view below stays up until SlotRefreshUSB receives the manager's signal and hides
    // it.
    m_manager->RefreshUSB();
    if (m_ui.m_pMainStack->currentIndex() == 1) {
        if (!m_waitView)
            m_waitView = new CSearchWaitView(this);
        m_waitView->SetText(QObject::tr("The disk information is being refreshed"), QString());
        m_waitView->ChangeGifStatus(true);
        m_waitView->exec();
    }
}

void CUSBWinPEWidget::StopWorkers(bool downloading) { m_manager->StopBuild(downloading); }

// Ends the burn thread in either case. Only with stop set does it first stop the build as in the
// download step.
void CUSBWinPEWidget::OnStopCreateWinPE(bool stop)
{
    if (stop)
        StopWorkers(true);
    m_manager->StopBurnThread();
    // The main window leaves the page right after: nothing is being built any more.
    m_nBurnStep = 4;
    m_bBurning = false;
}

void CUSBWinPEWidget::OnStopDownload() { StopWorkers(true); }

void CUSBWinPEWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Puts back the texts of the form, so UpdateLabelText has to come after it to write the
        // page's own texts over them.
        m_ui.retranslateUi(this);
        UpdateLabelText();
    }
    QWidget::changeEvent(event);
}

// Sets the page's texts in the current language, both at construction and after a language change.
// Texts that depend on state are rebuilt from the current page, m_nDevType, m_nBurnStep and the
// device lists.
void CUSBWinPEWidget::UpdateLabelText()
{
    m_ui.m_pTitleLab->setText(QObject::tr("Create a bootable drive to recover data from the crashed Mac OSX."));
    m_ui.m_pSelDevLab->setText(QObject::tr("Please select a USB device to create a bootable Media drive"));
    m_ui.label->setText(QObject::tr("Insert a USB or Hard Disk to create a Bootable media drive, then start up your "
                                    "crash Mac with this Bootable media drive."));
    m_ui.m_pUSBTextLab->setText(QObject::tr("Create USB bootable drive"));
    m_ui.m_pCDTextLab->setText(QObject::tr("Create CD/DVD bootable drive"));
    m_ui.m_pDevTypeLab->setText(QObject::tr("Bootable drive:"));
    m_ui.m_pNoteHader->setText(QObject::tr("Note:"));
    m_ui.m_pNoteLab->setText(QObject::tr("1.All the data in the selected drive will be erased after it is formatted.\n"
                                         "2.USB flash drive with at least 64GB is recommended to create bootable drive."));
    m_ui.m_pStepSDLab->setText(QObject::tr("Select a bootable drive"));
    m_ui.m_pStepDLLab->setText(QObject::tr("Download Bootable Media Files"));
    m_ui.m_pStepCBLab->setText(QObject::tr("Create bootable drive"));
    m_ui.m_pStepCLab->setText(QObject::tr("Completed"));
    // A language change does not switch pages, so OnPageChanged does not run and its button texts
    // are repeated here.
    switch (m_ui.m_pMainStack->currentIndex()) {
    case 0:
        m_ui.m_pNextBtn->setText(QObject::tr("Start"));
        break;
    case 1:
        m_ui.m_pNextBtn->setText(QObject::tr("Create"));
        break;
    default:
        m_ui.m_pNextBtn->setText(QObject::tr("Cancel"));
        break;
    }
    if (m_manager) {
        // Placeholders are texts of the page; a list of sticks shows their own names.
        if (m_manager->GetCDDeviceInfo().isEmpty()) {
            m_ui.m_pCDBox->clear();
            m_ui.m_pCDBox->addItem(QObject::tr("Please insert CD or DVD"));
        }
        const QList<BrunDeviceInfo> usb = m_manager->GetDeviceInfo();
        if (usb.isEmpty()) {
            m_ui.m_pUSBBox->clear();
            m_ui.m_pUSBBox->addItem(QObject::tr("Please connect a USB flash drive"));
            // Keeps the placeholder in row 0 from matching a device that was shown there before;
            // SlotStartBurnUSB then finds nothing to erase.
            m_shownUSB.clear();
        } else {
            // The shown sticks keep their identities; only their texts follow the language.
            for (int i = 0; i < m_shownUSB.size() && i < m_ui.m_pUSBBox->count(); ++i)
                m_ui.m_pUSBBox->setItemText(i, EntryText(m_shownUSB.at(i)));
        }
    }
    // Before a type has been chosen the USB wording stands in, the same as for type 1.
    if (m_nDevType == 1)
        m_ui.m_pStepFDLab->setText(QObject::tr("Format USB flash drive"));
    else if (m_nDevType == 2)
        m_ui.m_pStepFDLab->setText(QObject::tr("Format CD/DVD"));
    else
        m_ui.m_pStepFDLab->setText(QObject::tr("Format USB flash drive"));
    // With m_nDevType still 0 there is no result to describe, so those labels are left alone.
    if (m_nDevType != 0)
        SetResultTexts();
    SetProgressText();
}
