// The result screen's construction, its texts and their re-translation, and the status
// strip: refresh tick, progress, countdown, count and size texts.
#include "CScanResultView.h"

#include "CRecoverFileThread.h"
#include "OwnImages.h"
#include "SaveFolderCheck.h"
#include "ScanEndText.h"

#include "CComDialog.h"
#include "CRecoverFiles.h"
#include "CDeepScanTableViewList.h"
#include "CDirTreeView.h"
#include "CGrpaphicViewTile.h"
#include "CLanguageSetting.h"
#include "CMacPreviewObj.h"
#include "CNotFoundOrNoItemView.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "CSelectFileDate.h"
#include "CTableViewList.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "MainWindowGlobals.h"

#include <QEvent>
#include <limits>
#include <QMovie>
#include <QTimer>

namespace {

// Keys of the re-translation store.
enum TextKey : int32_t {
    // Each key holds a small state number that says which wording its label shows now. The methods
    // that set a text store the number beside it, and Retranslate reads it back to pick the same
    // sentence in the new language, so a new wording needs a new number in both places.
    kKeyDeepScan = 0,
    kKeyAllRound = 1,
    kKeyPauseTips = 2,
    kKeyScanning = 3,
    kKeyFoundCount = 4,
    kKeyTotals = 5,
    kKeyPause = 6,
    kKeyFinish = 7,
};
// These name the values that were put into a sentence, such as a count and a size text. The
// numbering starts again at 0 beside TextKey, which does no harm because lists go through their
// own id type and their own insert and get calls.
enum ListKey : int32_t { kListFoundCount = 0, kListFound = 1, kListFoundAndChecked = 2, kListFinish = 3 };

// The label store is addressed with its own enum types. The casts put this file's numbers into
// them, so what identifies an entry is the number above and not the name of an enumerator with the
// same value.
emLabelVarID Key(TextKey key) { return static_cast<emLabelVarID>(key); }
emLabelVarListID ListOf(ListKey key) { return static_cast<emLabelVarListID>(key); }

QString Pic(const QString& name) { return CResourceMgr::GetPicResource(name, 0); }

}  // namespace

// The order of these calls matters. InitMemberData creates the refresh timer, and InitConnect uses
// that timer as well as the deep-scan list and the tile pane, so it has to come after both
// InitMemberData and LoadChildWidget.
CScanResultView::CScanResultView(CSelectLocationView* locationView, QWidget* parent)
    : QWidget(parent), m_pSelectLocationView(locationView)
{
    ui.setupUi(this);
    ui.widget_search_2->raise();
    ui.widget_recover->raise();
    ui.widget_scan->raise();
    InitView();
    InitFontColor();
    InitText();
    InitMemberData();
    LoadChildWidget();
    InitConnect();
    setAttribute(Qt::WA_MouseTracking);
    // A preview copy that finds no folder in memory may go to a disk folder only away
    // from where this screen's scan reads.
    CMacPreviewObj::SetCopyFolderCheck([this](const QString& folder) {
        // The check is built anew on each call, from the partition and scene set at that moment.
        // One screen serves many scans, so a check made once in the constructor would keep testing
        // against the first source.
        SaveFolderCheck where(nullptr, QString());
        where.SetSource(m_pPartition, m_eRecoverySences);
        return where.MayWriteUnasked(folder);
    });
}

CScanResultView::~CScanResultView()
{
    // The callback is held statically and captures this screen, so it is taken out before anything
    // else. Otherwise a later preview copy would call into a destroyed object.
    CMacPreviewObj::SetCopyFolderCheck(nullptr);
    // A totals walk on a worker posts back to this screen: it ends first.
    ++m_nTotalsGeneration;
    // The walk's number was raised just before this wait, so a result it still posts counts as
    // overtaken. The wait itself keeps the worker from using the screen while its members are
    // destroyed.
    m_totalsWalk.waitForFinished();
    // A writer still running is told to stop; it is released only once it has ended.
    if (m_pRecoverFileThread != nullptr) {
        // The stop request only asks, and the thread ends in its own time. If it is still running
        // after 60 seconds, wait() returns false and the object is left undeleted, because
        // destroying a QThread that still runs aborts the program.
        SlotRecvoerStop();
        if (m_pRecoverFileThread->wait(60000))
            delete m_pRecoverFileThread;
    }
}

// --- Construction ---

void CScanResultView::InitView()
{
    ui.label_PauseTips->setMinimumWidth(930);
    ui.label_scanFinishImage->setPixmap(OwnImages::Pixmap(Pic(QStringLiteral("/Application/tips_completed_mini"))));
    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString orange = QStringLiteral("color:rgb(255, 126, 23);");
    const QString white = QStringLiteral("color:rgb(255, 255, 255);");
    LL::SetPushButtonStyle(ui.pushButton_pause, QStringLiteral("button100_2_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_disable.png"), orange, white, white, white, folder);
    LL::SetPushButtonStyle(ui.pushButton_stop, QStringLiteral("button100_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_disable.png"), white, white, white, white, folder);
    // A stem stands for four pictures: "button110" gives "/button/button110_normal", then the same
    // with "_hover", "_pressing" and "_disable". A new button needs all four under that naming.
    const auto images = [](KpStyleButton* button, const QString& stem) {
        button->setImages(Pic(QStringLiteral("/button/") + stem + QStringLiteral("_normal")),
                          Pic(QStringLiteral("/button/") + stem + QStringLiteral("_hover")),
                          Pic(QStringLiteral("/button/") + stem + QStringLiteral("_pressing")),
                          Pic(QStringLiteral("/button/") + stem + QStringLiteral("_disable")));
    };
    images(ui.pushButton_recover, QStringLiteral("button110"));
    images(ui.pushButton_previousScanResult, QStringLiteral("button160"));
    images(ui.pushButton_search, QStringLiteral("search"));
    images(ui.pushButton_preview, QStringLiteral("preview"));
    images(ui.pushButton_tile, QStringLiteral("tiling"));
    images(ui.pushButton_list, QStringLiteral("list"));
    ui.line->setStyleSheet(QStringLiteral("border-top: 1px solid #e0e0e0;"));
    ui.progressBar->setTextVisible(false);
    ui.progressBar->setValue(0);
    // Nothing can be browsed before a scan has results, so the view controls start disabled.
    // SetFindFileSizeAndCount turns the list and tile buttons on once the scan has finished with a
    // count other than 0.
    for (QWidget* widget : {static_cast<QWidget*>(ui.pushButton_tile), static_cast<QWidget*>(ui.pushButton_list),
                            static_cast<QWidget*>(ui.pushButton_preview), ui.widget_show,
                            static_cast<QWidget*>(ui.lineEdit), static_cast<QWidget*>(ui.pushButton_search)})
        widget->setEnabled(false);
    ui.widget_browseMode->setFixedHeight(34);
    ui.widget_search->show();
    ui.lineEdit->setPlaceholderText(tr("Enter File Name or Path here"));
    ui.lineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{color:#484848; padding-bottom:2px; padding-right:30px; border:1px solid #858585; "
        "border-radius:3px;}QLineEdit::!enabled{color:#484848; padding-bottom:2px; padding-right:30px; "
        "border:1px solid #c3c3c3; border-radius:3px;}"));
    ui.splitter->setStretchFactor(1, 1);
    // Qt defines right() as left + width - 1, so this stores one less than the width: a tree pane
    // 200 pixels wide at x = 0 gives 199. The member is static and therefore shared by all
    // directory trees.
    CDirTreeView::s_nWidgetWidth = ui.widget_dirTree->geometry().right() - ui.widget_dirTree->geometry().left();
    // Taken during construction, before the user can drag the handle, so it holds the initial
    // division of the panes.
    m_arrSplitterState = ui.splitter->saveState();
}

void CScanResultView::InitFontColor()
{
    // Without a skin the labels and buttons keep the fonts and colours they already have. The
    // enabled states below are set in either case, which is why they stand outside this block.
    if (gSkin != nullptr) {
        const QFont small = gSkin->GetFontStyle(11);
        const QFont middle = gSkin->GetFontStyle(15);
        for (QLabel* label : {ui.label_scanFinishText, ui.label_scanning, ui.label_deepScan, ui.label_allRoundScan,
                              ui.label_findFileSizeAndCount}) {
            label->setFont(small);
            label->setStyleSheet(gSkin->GetColorStyle(13));
        }
        ui.label_findFileSize->setFont(small);
        ui.label_findFileSize->setStyleSheet(gSkin->GetColorStyle(2));
        for (QLabel* label : {ui.label_remainingTimeTitle, ui.label_remainingTime}) {
            label->setFont(small);
            label->setStyleSheet(gSkin->GetColorStyle(18));
        }
        ui.lineEdit->setFont(small);
        ui.pushButton_pause->setFont(middle);
        ui.pushButton_stop->setFont(middle);
        for (QPushButton* button : {static_cast<QPushButton*>(ui.pushButton_previousScanResult),
                                    static_cast<QPushButton*>(ui.pushButton_recover)}) {
            button->setFont(middle);
            button->setStyleSheet(gSkin->GetColorStyle(4));
        }
    }
    ui.pushButton_stop->setEnabled(true);
    ui.pushButton_pause->setEnabled(true);
    // Recover stays off until at least one file is checked; SetFindFileSizeAndCount switches it
    // with the checked count.
    ui.pushButton_recover->setEnabled(false);
}

// Sets the start wording of the strip and stores state 1 for each text that can later change its
// sentence. Texts with a single wording, such as Stop or Recover, get no entry, since Retranslate
// can set them without asking.
void CScanResultView::InitText()
{
    // The sentence is put together from three translated pieces: the markup and the two texts
    // placed into it. Clicking the link makes the label emit linkActivated, which InitConnect
    // leads to SlotDeepScan.
    ui.label_deepScan->setText(tr("<p>%1 <a href = \"DeepScan\"><span style=\" underline; color : #0070c9;\"> "
                                  "%2</span></a>.</p>")
                                   .arg(tr("Cannot find lost files? Try"), tr("Deep Scan")));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyDeepScan), 1);
    ui.label_allRoundScan->setText(tr("<p>%1 <a href = \"AllRound\"><span style=\" underline; color : #0070c9;\"> "
                                      "%2</span></a>.</p>")
                                       .arg(tr("Cannot find lost files? Try"), tr("Try All-Round Recovery")));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyAllRound), 1);
    SetRemainingTime();
    if (gSkin != nullptr)
        ui.label_PauseTips->setFont(gSkin->GetFontStyle(15));
    ui.label_PauseTips->setStyleSheet(QStringLiteral("color : #ff7e17; padding-left : 230px;"));
    ui.label_PauseTips->setText(
        tr("Note: You can double click to preview and recover files one by one when the scan is paused.") +
        QLatin1Char('\n') + tr("To recover files in batch, please firstly stop the scan."));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyPauseTips), 1);
    ui.label_PauseTips->hide();
    ui.label_scanning->setText(tr("Scanning..."));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyScanning), 1);
    ui.label_findFileSize->setText(tr("Found: 0 file(s)"));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyFoundCount), 1);
    ui.label_findFileSizeAndCount->setText(tr("0KB in 0 file(s) found."));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyTotals), 1);
    for (QWidget* widget : {static_cast<QWidget*>(ui.label_scanFinishText), static_cast<QWidget*>(ui.label_scanFinishImage),
                            static_cast<QWidget*>(ui.label_gif), static_cast<QWidget*>(ui.label_deepScan),
                            static_cast<QWidget*>(ui.label_allRoundScan),
                            static_cast<QWidget*>(ui.pushButton_previousScanResult)})
        widget->hide();
    ui.pushButton_pause->setText(tr("Pause"));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyPause), 1);
    ui.pushButton_pause->show();
    ui.pushButton_stop->show();
    ui.pushButton_previousScanResult->setText(tr("Previous Scan Result"));
    ui.label_remainingTimeTitle->setText(tr("Remaining Time: "));
    ui.pushButton_recover->setText(tr("Recover"));
    ui.pushButton_stop->setText(tr("Stop"));
}

void CScanResultView::InitMemberData()
{
    // -1 means that no estimate exists yet, which is different from 0 seconds left. The estimate
    // object is reset with it so that the shown value and the measurement behind it start
    // together.
    m_nRemainTime = -1;
    m_remainEstimate.Reset();
    m_nShowType = 3;
    m_eScanMode = SCAN_MODE_NONE;
    m_nShowProgress = 0;
    m_nScanProgress = 0;
    m_nLastFileCount = 0;
    m_nSelectedCount = 0;
    m_nSelectedSize = 0;
    // The timer is only created here. InitConnect starts it after its slot is connected.
    m_pUpdateTimer = new QTimer(this);
    CLanguageSetting::GetInstance()->SetMovieImage(ui.label_scanning, QStringLiteral("scanning_text.gif"),
                                                   m_pScanningMovie);
    if (m_pScanningMovie)
        m_pScanningMovie->start();
}

void CScanResultView::InitConnect()
{
    connect(ui.label_deepScan, &QLabel::linkActivated, this, &CScanResultView::SlotDeepScan);
    // The direct connection runs the slot at once on the thread that emits, so that slot must
    // touch nothing but atomics and emit signals. Any widget access added to it would happen
    // outside the GUI thread.
    if (gController) {
        // The notification slot runs on the notifying thread and only sets numbers.
        connect(gController, &CController::SignalScanDataCallBack, this, &CScanResultView::SlotScanDataCallBack,
                Qt::DirectConnection);
        connect(gController, &CController::SignalOrganizeCatalogPromptDialog, this,
                &CScanResultView::SlotOrganizeCatalogPromptDialog);
    }
    connect(ui.label_allRoundScan, &QLabel::linkActivated, this, &CScanResultView::SlotAllRoundScan);
    connect(ui.pushButton_pause, &QPushButton::clicked, this, &CScanResultView::SlotPauseScanData);
    connect(ui.pushButton_stop, &QPushButton::clicked, this, &CScanResultView::SlotStopScanData);
    connect(m_pUpdateTimer, &QTimer::timeout, this, &CScanResultView::SlotUpdateScanFileInfo);
    // The queued connection moves the end of the scan to the GUI thread's event loop. It also
    // means the emitter returns before the slot runs, even if both are on the same thread.
    connect(this, &CScanResultView::SignalScanFinishUpdateScanFileInfo, this,
            &CScanResultView::SlotScanFinishUpdateScanFileInfo, Qt::QueuedConnection);
    connect(ui.pushButton_recover, &QPushButton::clicked, this, &CScanResultView::SlotRecover);
    connect(ui.pushButton_preview, &QPushButton::clicked, this, &CScanResultView::SlotOneClickedChooseFileInfo);
    connect(ui.pushButton_tile, &QPushButton::clicked, this, &CScanResultView::SlotTileShow);
    connect(ui.pushButton_list, &QPushButton::clicked, this, &CScanResultView::SlotOnListButtonClicked);
    connect(ui.pushButton_previousScanResult, &QPushButton::clicked, this, &CScanResultView::SlotPreviousScanResult);
    // The search button and the Return key in the field lead to the same slot, so both ways of
    // starting a search behave alike.
    connect(ui.pushButton_search, &QPushButton::clicked, this, &CScanResultView::SlotSearchFilter);
    connect(ui.lineEdit, &QLineEdit::returnPressed, this, &CScanResultView::SlotSearchFilter);
    connect(m_pDeepScanTableViewList, &CDeepScanTableViewList::SignalSetDirViewCurrentFileInfo, this,
            &CScanResultView::SlotSetDirViewCurrentFileInfo);
    connect(m_pGraphicViewTile, &CGrpaphicViewTile::SignalSetDirViewCurrentFileInfo, this,
            &CScanResultView::SlotSetDirViewCurrentFileInfo);
    connect(this, &CScanResultView::SignalFileRecoverThreadEnd, this, &CScanResultView::SlotRecoverFinished);
    if (CMacPreviewObj* preview = CMacPreviewObj::getInstance())
        connect(preview, &CMacPreviewObj::SignalGrayPreviewBtn, this, &CScanResultView::SlotGrayPreviewBtn);
    // Counts are refreshed every 2 seconds and the countdown every second. SetRemainTimeStatus
    // restarts both timers with the same periods, so a change here belongs there too; the
    // countdown counts each tick as one second.
    m_pUpdateTimer->start(2000);
    m_pRemainTimer = new QTimer(this);
    connect(m_pRemainTimer, &QTimer::timeout, this, &CScanResultView::SlotUpdateRemainTime);
    m_pRemainTimer->start(1000);
}

// --- Re-translation ---

void CScanResultView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

// Rebuilds each text from its stored state number and values, as the displayed string itself
// cannot be translated again. The numbers tested here have to match those written by InitText, the
// count methods and FinishSentence.
void CScanResultView::Retranslate()
{
    const auto state = [this](TextKey key) {
        // A key that was not stored yet reads as 0, which no branch below tests for, so its label
        // is left alone. The finish sentence is such a case until a scan has ended.
        const QVariant value = m_LabelTranslate.GetVarValue(Key(key));
        return value.isValid() ? value.toInt() : 0;
    };
    // tr() finds a translation by the exact source text within the class, so this markup must stay
    // identical to the string in InitText, spaces included. A difference would make the link fall
    // back to the untranslated text.
    const auto deepLink = [this](const QString& first, const QString& second) {
        return tr("<p>%1 <a href = \"DeepScan\"><span style=\" underline; color : #0070c9;\"> %2</span></a>.</p>")
            .arg(first, second);
    };
    // States 1 and 3 both offer to start a deep scan, while 2 offers the way back to a deep scan's
    // result. The link target is the same in all three, so only the words differ.
    const int deep = state(kKeyDeepScan);
    if ((deep == 1 || deep == 3) && ui.label_deepScan->isVisible())
        ui.label_deepScan->setText(deepLink(tr("Cannot find lost files? Try"), tr("Deep Scan")));
    if (deep == 2 && ui.label_deepScan->isVisible())
        ui.label_deepScan->setText(deepLink(tr("Cannot find lost files? Go back to"), tr("Deep Scan Result")));
    if (state(kKeyAllRound) == 1)
        ui.label_allRoundScan->setText(
            tr("<p>%1 <a href = \"AllRound\"><span style=\" underline; color : #0070c9;\"> %2</span></a>.</p>")
                .arg(tr("Cannot find lost files? Try"), tr("Try All-Round Recovery")));
    if (state(kKeyPauseTips) == 1)
        ui.label_PauseTips->setText(
            tr("Note: You can double click to preview and recover files one by one when the scan is paused.") +
            QLatin1Char('\n') + tr("To recover files in batch, please firstly stop the scan."));
    const int scanning = state(kKeyScanning);
    if (scanning == 1 && ui.label_scanning->isVisible())
        ui.label_scanning->setText(tr("Scanning..."));
    if (scanning == 2 && ui.label_scanning->isVisible())
        ui.label_scanning->setText(QObject::tr("Canceling, please wait..."));
    const int found = state(kKeyFoundCount);
    if ((found == 1 || found == 2) && ui.label_findFileSize->isVisible())
        ui.label_findFileSize->setText(tr("Found: 0 file(s)"));
    // The length is tested before at(), which must not be called with an index past the end. An
    // empty list here means that no count has been stored yet.
    const QList<QVariant> foundList = m_LabelTranslate.GetVarListValue(ListOf(kListFoundCount));
    if (found == 3 && !foundList.isEmpty() && ui.label_findFileSize->isVisible())
        ui.label_findFileSize->setText(QObject::tr("Found: %1 file(s)").arg(foundList.at(0).toLongLong()));
    const int totals = state(kKeyTotals);
    if (totals == 1 || totals == 2)
        ui.label_findFileSizeAndCount->setText(tr("0KB in 0 file(s) found."));
    // The order is size text, then count, as SetFindFileSizeAndCount stores it. The size was
    // formatted when it was stored and goes in unchanged; only the sentence around it is
    // translated.
    const QList<QVariant> foundTotals = m_LabelTranslate.GetVarListValue(ListOf(kListFound));
    if (totals == 3 && foundTotals.size() >= 2)
        ui.label_findFileSizeAndCount->setText(QObject::tr("%1 in %2 file(s) found.")
                                                   .arg(foundTotals.at(0).toString())
                                                   .arg(foundTotals.at(1).toLongLong()));
    // Four values in the order of the placeholders: size and count of all found files, then size
    // and count of the checked ones. For example "3 GB", 120, "10 MB", 4 fills the sentence from
    // left to right.
    const QList<QVariant> checkedTotals = m_LabelTranslate.GetVarListValue(ListOf(kListFoundAndChecked));
    if (totals == 4 && checkedTotals.size() >= 4)
        ui.label_findFileSizeAndCount->setText(QObject::tr("%1 in %2 file(s) found. %3 in %4 file(s) selected.")
                                                   .arg(checkedTotals.at(0).toString())
                                                   .arg(checkedTotals.at(1).toLongLong())
                                                   .arg(checkedTotals.at(2).toString())
                                                   .arg(checkedTotals.at(3).toLongLong()));
    const int pause = state(kKeyPause);
    if (pause == 1)
        ui.pushButton_pause->setText(tr("Pause"));
    if (pause == 2)
        ui.pushButton_pause->setText(QObject::tr("Continue"));
    const int finish = state(kKeyFinish);
    // This list has two meanings, decided by the state. In state 1 it is count, then size text,
    // the reverse of the totals lists; in state 3 it is the failure code, then the file system's
    // name. The state must therefore be tested before the values are read.
    const QList<QVariant> finishList = m_LabelTranslate.GetVarListValue(ListOf(kListFinish));
    if (finish == 1 && finishList.size() >= 2)
        ui.label_scanFinishText->setText(QObject::tr("Scan completed, %1 missing files (%2) have been found.")
                                             .arg(finishList.at(0).toLongLong())
                                             .arg(finishList.at(1).toString()));
    if (finish == 2)
        ui.label_scanFinishText->setText(QObject::tr("Scan completed, no files have been found."));
    if (finish == 3 && finishList.size() >= 2)
        ui.label_scanFinishText->setText(ScanEndText::ScanFailed(finishList.at(0).toInt(), finishList.at(1).toString()));
    // The animation in the new language. A label that shows the cancelling text keeps it.
    if (m_pScanningMovie) {
        // The state is noted before the movie is exchanged. A movie that was standing still is
        // started and stopped again at once, because start() loads a first frame and the label
        // then has a picture to show.
        const bool running = m_pScanningMovie->state() == QMovie::Running;
        m_pScanningMovie->stop();
        CLanguageSetting::GetInstance()->SetMovieImage(ui.label_scanning, QStringLiteral("scanning_text.gif"),
                                                       m_pScanningMovie);
        m_pScanningMovie->start();
        if (!running)
            m_pScanningMovie->stop();
        // A QLabel shows either a movie or a text, and setting one drops the other. The cancelling
        // text therefore has to be set after the movie work above, or the animation would take its
        // place.
        if (scanning == 2)
            ui.label_scanning->setText(QObject::tr("Canceling, please wait..."));
    }
    // These texts have one wording in every state of the scan, so they are set without looking at
    // the store.
    ui.pushButton_previousScanResult->setText(tr("Previous Scan Result"));
    ui.label_remainingTimeTitle->setText(tr("Remaining Time: "));
    ui.pushButton_recover->setText(tr("Recover"));
    ui.pushButton_stop->setText(tr("Stop"));
    // The placeholder belongs to the results shown: the deep-scan results search names only.
    ui.lineEdit->setPlaceholderText(m_eScanMode == SCAN_MODE_DEEP ? tr("Enter File Name")
                                                                  : tr("Enter File Name or Path here"));
}

// --- Status strip ---

int CScanResultView::ProgressPercent(qint64 done, qint64 total)
{
    // The engine's numbers are unsigned; a total of 2^64 - 1 arrives here as -1.
    const unsigned __int128 a = static_cast<quint64>(done);
    // The 1 is added after widening, so a total of 2^64 - 1 becomes 2^64 and not 0, and the
    // division below cannot be by zero. A total of 0 gives a divisor of 1.
    const unsigned __int128 b = static_cast<unsigned __int128>(static_cast<quint64>(total)) + 1;
    // 50 of 199 gives 5000 / 200 = 25. Because of the added 1, 100 of 100 gives 10000 / 101 = 99,
    // so small totals do not reach 100 by themselves. The product of a 64-bit number and 100 fits
    // easily into 128 bits.
    const unsigned __int128 percent = a * 100 / b;
    // A scan that has barely begun still shows some progress: 3 of 1000 gives 300 / 1001 = 0 and
    // is shown as 1.
    if (percent == 0)
        return 1;
    // More done than the total is held at 100: 5 of 0 gives 500 / 1 = 500. The comparison comes
    // before the narrowing to int, which a very large quotient would not survive.
    return percent > 100 ? 100 : static_cast<int>(percent);
}

void CScanResultView::SetRemainingTime()
{
    // No time is shown before the scan's own progress allows an estimate.
    ui.label_remainingTimeTitle->setText(tr("Remaining Time: "));
    // Past measurements are thrown away together with the shown value. If they were kept, the
    // first tick of a new scan would go on from the speed of the previous one.
    m_remainEstimate.Reset();
    m_nRemainTime = -1;
    ui.label_remainingTime->setText(RemainingTimeEstimate::Text(m_nRemainTime));
}

void CScanResultView::SlotUpdateRemainTime()
{
    // The timer runs only while the scan runs (not while it is paused or asked to stop),
    // so each tick is one second of scanning.
    m_remainEstimate.Tick(m_scanFraction.load());
    // Read after the tick, so the label shows the estimate that already includes this second. The
    // fraction given to the tick is the last one written by the notifying thread, or -1 while none
    // has been told.
    m_nRemainTime = m_remainEstimate.Seconds();
    ui.label_remainingTime->setText(RemainingTimeEstimate::Text(m_nRemainTime));
}

// Stops or restarts both timers together, so that neither the counts nor the countdown move during
// a pause. A restart begins a full period; the part of a second that had passed before the stop is
// not counted.
void CScanResultView::SetRemainTimeStatus(bool stop)
{
    if (stop) {
        if (m_pRemainTimer)
            m_pRemainTimer->stop();
        if (m_pUpdateTimer)
            m_pUpdateTimer->stop();
    } else {
        if (m_pRemainTimer)
            m_pRemainTimer->start(1000);
        if (m_pUpdateTimer)
            m_pUpdateTimer->start(2000);
    }
}

void CScanResultView::SetScanningGifStatus(bool on)
{
    if (!m_pScanningMovie)
        return;
    if (on)
        m_pScanningMovie->start();
    else
        m_pScanningMovie->stop();
}

void CScanResultView::ShowCancelling()
{
    ui.pushButton_stop->setEnabled(false);
    ui.pushButton_pause->setEnabled(false);
    ui.label_PauseTips->hide();
    ui.progressBar->hide();
    // The movie is made on first use and then kept, with the label as its parent, so repeated
    // cancelling does not pile up movies.
    if (!m_pCancelMovie) {
        m_pCancelMovie = new QMovie(CResourceMgr::GetPicResource(QStringLiteral("/gif/canceling"), 2), QByteArrayLiteral("gif"),
                                    ui.label_gif);
        ui.label_gif->setMovie(m_pCancelMovie);
    }
    // The animation takes the place of the progress bar and is given its size. A hidden widget
    // still reports its width and height, and the size is read on each call because the window may
    // have changed since the last one.
    m_pCancelMovie->setScaledSize(QSize(ui.progressBar->width(), ui.progressBar->height()));
    m_pCancelMovie->start();
    ui.label_gif->show();
}

void CScanResultView::SetLabelGifStatus(bool on)
{
    // A request to show the animation that comes after the scan has finished falls through and
    // stops it instead, so a late call cannot bring the cancelling state back over the finished
    // strip.
    if (on && !m_bScanFinish) {
        ShowCancelling();
        return;
    }
    if (m_pCancelMovie)
        m_pCancelMovie->stop();
}

void CScanResultView::SetFindFileSize()
{
    qint64 count = gController ? gController->GetScanFileCount(CountKind()) : 0;
    // A negative number from the controller is shown as no files. The corrected value is also the
    // one stored, so a change of language shows the same number.
    if (count < 0)
        count = 0;
    ui.label_findFileSize->setText(QObject::tr("Found: %1 file(s)").arg(count));
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyFoundCount), 3);
    m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListFoundCount), {QVariant(count)});
}

// Besides the totals text this sets which controls can be used, so it has to be called after a
// change of the found count, the checked count or the finish flag. CountKind chooses the deep or
// the normal results for both numbers.
void CScanResultView::SetFindFileSizeAndCount()
{
    const qint64 count = gController ? gController->GetScanFileCount(CountKind()) : 0;
    const qint64 size = gController ? gController->GetScanFileSize(CountKind()) : 0;
    const qint64 checkedCount = m_nSelectedCount;
    const quint64 checkedSize = m_nSelectedSize;
    if (count != 0) {
        if (m_bScanFinish) {
            ui.widget_date->setEnabled(true);
            ui.widget_search->setEnabled(true);
            ui.pushButton_list->setEnabled(true);
            ui.pushButton_tile->setEnabled(true);
            m_pTableViewList->SetHeaderEnabled(true);
        } else {
            // While the scan still runs the list's header stays disabled, even though files are
            // already listed.
            m_pTableViewList->SetHeaderEnabled(false);
        }
    } else {
        ui.widget_date->setEnabled(false);
        ui.widget_search->setEnabled(false);
        ui.pushButton_list->setEnabled(false);
        ui.pushButton_preview->setEnabled(false);
        ui.pushButton_tile->setEnabled(false);
        // The view is fitted to the result area by hand before it is shown, and the three result
        // panes are hidden after it, so only the "no item" view remains.
        m_pNotFoundView->resize(ui.widget_show->size());
        m_pNotFoundView->SetNoItemView();
        m_pNotFoundView->show();
        m_pTableViewList->hide();
        m_pDeepScanTableViewList->hide();
        m_pGraphicViewTile->hide();
    }
    // Only the checked count matters here, not the size, so checked files with a total of 0 bytes
    // can still be recovered.
    if (checkedCount > 0)
        ui.pushButton_recover->setEnabled(true);
    else if (checkedCount == 0)
        ui.pushButton_recover->setEnabled(false);
    // Sizes above what the signed size text takes are shown as the largest it takes.
    const qint64 shownCheckedSize =
        checkedSize > static_cast<quint64>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                              : static_cast<qint64>(checkedSize);
    const QString sizeText = KpStyleSkin::FormatFileSize(size);
    // The checked part is added only after the end of the scan. With 12 files found and 2 checked,
    // a running scan shows the short sentence and stores state 3; a finished one shows both parts
    // and stores state 4.
    if (m_bScanFinish && checkedCount > 0) {
        const QString checkedText = KpStyleSkin::FormatFileSize(shownCheckedSize);
        ui.label_findFileSizeAndCount->setText(QObject::tr("%1 in %2 file(s) found. %3 in %4 file(s) selected.")
                                                   .arg(sizeText)
                                                   .arg(count)
                                                   .arg(checkedText)
                                                   .arg(checkedCount));
        m_LabelTranslate.InSertMapIdAndVar(Key(kKeyTotals), 4);
        m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListFoundAndChecked),
                                               {sizeText, QVariant(count), checkedText, QVariant(checkedCount)});
    } else {
        ui.label_findFileSizeAndCount->setText(QObject::tr("%1 in %2 file(s) found.").arg(sizeText).arg(count));
        m_LabelTranslate.InSertMapIdAndVar(Key(kKeyTotals), 3);
        m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListFound), {sizeText, QVariant(count)});
    }
}

// Returns the closing sentence and also stores its state and values for Retranslate, so the caller
// should show what it returns. Otherwise a change of language would put up a sentence that was
// never displayed.
QString CScanResultView::FinishSentence(int mode)
{
    // A failure is tested before the counts, because a scan that read nothing would otherwise end
    // with "no files have been found", which sounds like a result.
    if (const int failure = FailureOf(mode)) {
        m_LabelTranslate.InSertMapIdAndVar(Key(kKeyFinish), 3);
        m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListFinish), {QVariant(failure), m_strFailedFileSystem});
        return ScanEndText::ScanFailed(failure, m_strFailedFileSystem);
    }
    // The kind comes from the argument and not from CountKind, since the caller decides which
    // scan's result is described.
    const int kind = mode == SCAN_MODE_DEEP ? 1 : 0;
    const qint64 count = gController ? gController->GetScanFileCount(kind) : 0;
    const qint64 size = gController ? gController->GetScanFileSize(kind) : 0;
    if (count > 0) {
        const QString sizeText = KpStyleSkin::FormatFileSize(size);
        m_LabelTranslate.InSertMapIdAndVar(Key(kKeyFinish), 1);
        m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListFinish), {QVariant(count), sizeText});
        return QObject::tr("Scan completed, %1 missing files (%2) have been found.").arg(count).arg(sizeText);
    }
    // This sentence has no values, so the list keeps its old content. Retranslate does not read
    // the list in state 2.
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyFinish), 2);
    return QObject::tr("Scan completed, no files have been found.");
}

// Turns the strip from its running look to its finished one: everything that belongs to a running
// scan is hidden and both animations stop before the sentence and its mark appear.
void CScanResultView::SetScanFinishText()
{
    const QString sentence = FinishSentence(m_eScanMode);
    ui.label_remainingTimeTitle->hide();
    ui.label_remainingTime->hide();
    ui.label_scanning->hide();
    if (m_pScanningMovie)
        m_pScanningMovie->stop();
    ui.label_findFileSize->hide();
    if (m_pCancelMovie)
        m_pCancelMovie->stop();
    ui.pushButton_stop->hide();
    ui.pushButton_pause->hide();
    ui.label_gif->hide();
    ui.progressBar->hide();
    ui.label_scanFinishText->setText(sentence);
    ui.label_scanFinishText->show();
    ShowFinishMark(FailureOf(m_eScanMode) != 0);
    ui.label_scanFinishImage->show();
    // The countdown ends here, and its estimate is cleared with it so that nothing of this scan
    // carries over into the next. The refresh timer is not touched.
    m_pRemainTimer->stop();
    m_remainEstimate.Reset();
    m_nRemainTime = -1;
}

// For a strip that already shows a finished scan: only the sentence and the mark change to those
// of the given mode. Both must change together, as one mode may have failed while the other
// succeeded.
void CScanResultView::SetScanFinishSwitchText(int mode)
{
    ui.label_scanFinishText->setText(FinishSentence(mode));
    ShowFinishMark(FailureOf(mode) != 0);
}

void CScanResultView::ShowFinishMark(bool failed)
{
    // A scan that read nothing is no success: a warning mark in place of the tick.
    ui.label_scanFinishImage->setPixmap(OwnImages::Pixmap(Pic(failed ? QStringLiteral("/Application/tips_mark_mini")
                                                                     : QStringLiteral("/Application/tips_completed_mini"))));
}
