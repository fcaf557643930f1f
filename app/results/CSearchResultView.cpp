/*
 * Takes a search text, hands it to an embedded table that does the searching, and shows the totals
 * the table reports back by signals. The main window sets the scope and the text first and then
 * calls ShowSearchFilterFileInfo; later searches start from the edit line. A run with text
 * disables the screen behind a wait view until SlotSearchFinish lifts both. Texts set at run time
 * are also noted in m_LabelTranslate, from which changeEvent decides what to rebuild in the new
 * language.
 */
#include "CSearchResultView.h"

#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "CTableViewList.h"
#include "KpStyleSkin.h"

#include <QEvent>
#include <QGridLayout>

namespace {

// Keys of the re-translation store.
enum TextKey : int32_t { kKeyAllRound = 0, kKeyWaitText = 1 };
// List entries use their own id type, separate from TextKey. The entry holds the count first and
// the size text second, the order in which changeEvent reads them.
enum ListKey : int32_t { kListCount = 0 };

emLabelVarID Key(TextKey key) { return static_cast<emLabelVarID>(key); }
emLabelVarListID ListOf(ListKey key) { return static_cast<emLabelVarListID>(key); }

QString Pic(const QString& name) { return CResourceMgr::GetPicResource(name, 0); }

// Joins stem and state into a resource name: "back" and "hover" give "/button/back_hover".
QString ButtonPic(const QString& stem, const char* state)
{
    return Pic(QStringLiteral("/button/") + stem + QLatin1Char('_') + QLatin1String(state));
}

// The count is a QVariant so that changeEvent can pass the stored value straight back; the size
// arrives already formatted.
QString CountText(const QVariant& count, const QString& size)
{
    return QObject::tr("%1 item(s), %2").arg(count.toULongLong()).arg(size);
}

}  // namespace

CSearchResultView::CSearchResultView(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    InitView();
    InitData();
}

// The markup and the words are translated separately, then joined. The link target is not examined
// here: the handlers react to any activated link of the label.
QString CSearchResultView::AllRoundLinkText()
{
    return QObject::tr("<p>%1 <a href = \"AllRound\"><span style=\" underline; color : #0070c9;\"> "
                       "%2</span></a>.</p>")
        .arg(QObject::tr("Cannot find lost files? Try"), QObject::tr("Try All-Round Recovery"));
}

QString CSearchResultView::WaitText()
{
    return QObject::tr("Searching, please wait...");
}

// --- Construction ---

void CSearchResultView::InitView()
{
    ui.label_allRoundScan->setText(AllRoundLinkText());
    // The value 1 marks the text as set; changeEvent rebuilds it only when it reads 1.
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyAllRound), 1);
    // Without a skin the widgets keep their own fonts and colours, while the texts and pictures
    // below are set regardless.
    if (gSkin != nullptr) {
        for (QLabel* label : {ui.label_allRoundScan, ui.label_searchFileInfoShow}) {
            label->setFont(gSkin->GetFontStyle(15));
            label->setStyleSheet(gSkin->GetColorStyle(13));
        }
        ui.pushButton_recover->setFont(gSkin->GetFontStyle(15));
        ui.pushButton_recover->setStyleSheet(gSkin->GetColorStyle(4));
        ui.lineEdit_search->setFont(gSkin->GetFontStyle(11));
    }
    const QString button110 = QStringLiteral("button110");
    ui.pushButton_recover->setImages(ButtonPic(button110, "normal"), ButtonPic(button110, "hover"),
                                     ButtonPic(button110, "pressing"), ButtonPic(button110, "disable"));
    ui.pushButton_recover->setText(QObject::tr("Recover"));
    ui.pushButton_recover->setEnabled(false);
    const QString back = QStringLiteral("back");
    ui.pushButton_back->setText(QString());
    ui.pushButton_back->setImages(ButtonPic(back, "normal"), ButtonPic(back, "hover"), ButtonPic(back, "pressing"),
                                  QString());
    ui.lineEdit_search->setStyleSheet(QStringLiteral(
        "QLineEdit{color:#484848; padding-bottom:2px; padding-right:30px; border:1px solid #858585; "
        "border-radius:3px;}QLineEdit::!enabled{color:#484848; padding-bottom:2px; padding-right:30px; "
        "border:1px solid #c3c3c3; border-radius:3px;}"));
    ui.lineEdit_search->setPlaceholderText(QObject::tr("Search"));
    const QString search = QStringLiteral("search");
    ui.pushButton_search->setImages(ButtonPic(search, "normal"), ButtonPic(search, "hover"),
                                    ButtonPic(search, "pressing"), ButtonPic(search, "disable"));
    // Raised above its siblings so that the edit line cannot cover it where the two overlap.
    ui.pushButton_search->raise();
    ui.label_searchFileInfoShow->hide();
}

// Meant to run once, after setupUi: a second call would create another table and wait view and
// double the button connections.
void CSearchResultView::InitData()
{
    if (!m_strSearchText.isEmpty())
        ui.lineEdit_search->setText(m_strSearchText);
    m_nScanViewType = 0;
    m_strScanDirName.clear();
    m_bScanFinish = false;
    m_stFilterDate = STFilterDate();

    m_pTableViewList = new CTableViewList(ui.widget_table, true);
    auto* fill = new QGridLayout(ui.widget_table);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(m_pTableViewList);
    m_pTableViewList->show();
    m_pSearchWaitView = new CSearchWaitView(this);

    connect(ui.pushButton_back, &QPushButton::clicked, this, &CSearchResultView::SlotClickedReturnBtn);
    connect(ui.lineEdit_search, &QLineEdit::returnPressed, this, &CSearchResultView::SlotSearchFilter);
    connect(ui.pushButton_search, &QPushButton::clicked, this, &CSearchResultView::SlotSearchFilter);
    // The result screen is shown first, then asked for its rescan.
    connect(ui.label_allRoundScan, &QLabel::linkActivated, this, &CSearchResultView::SignalClickedReturnBtn);
    // Qt runs connections in the order they were made, so this signal follows the return signal
    // above. Both bypass SlotClickedReturnBtn, so the link leaves the screen even when the table
    // still has earlier pages.
    connect(ui.label_allRoundScan, &QLabel::linkActivated, this, &CSearchResultView::SignalAllRoundBeClicked);
    connect(ui.pushButton_recover, &QPushButton::clicked, this, &CSearchResultView::SlotRecoverySelecedFile);
    connect(m_pTableViewList, &CTableViewList::SignalSearchResultCheckBoxChange, this,
            &CSearchResultView::SlotCheckBoxChange);
    connect(m_pTableViewList, &CTableViewList::SignalSearchResultChange, this,
            &CSearchResultView::SlotUpdateFileSizeAndCount);
    connect(m_pTableViewList, &CTableViewList::SignalSearchFinish, this, &CSearchResultView::SlotSearchFinish);
}

// --- What the main window calls ---

void CSearchResultView::SetScanViewTypeAndDirName(int viewType, QString topFolder, ENScanMode mode)
{
    m_nScanViewType = viewType;
    m_strScanDirName = topFolder;
    // Every mode except the normal one shows the link, SCAN_MODE_NONE included.
    const bool allRound = mode != SCAN_MODE_NORMAL;
    // A language change while the link was hidden left its text behind.
    if (allRound && ui.label_allRoundScan->isHidden())
        ui.label_allRoundScan->setText(AllRoundLinkText());
    ui.label_allRoundScan->setVisible(allRound);
}

// Starts no search. Since the text is remembered here, SlotSearchFilter would take it as already
// searched, so the caller must follow with ShowSearchFilterFileInfo. An empty text clears the
// remembered one but leaves the edit line as it is.
void CSearchResultView::SetSearchText(QString text)
{
    m_strSearchText = text;
    if (!text.isEmpty())
        ui.lineEdit_search->setText(text);
}

// The wait view goes up before the load, so that a finish signal arriving during the call can
// still take it down.
void CSearchResultView::ShowSearchFilterFileInfo()
{
    QString text = ui.lineEdit_search->text();
    // An empty text only empties the list: no search runs, so no end report would
    // ever close a wait box.
    if (!text.isEmpty())
        SlotShowWaitView(true);
    ui.label_searchFileInfoShow->hide();
    // Neither value is read after the call; the displayed totals come through the table's signals.
    quint64 size = 0;
    quint32 count = 0;
    m_pTableViewList->LoadSearchFileData(m_nScanViewType, size, count, text, m_stFilterDate);
}

void CSearchResultView::ReleaseModelData()
{
    m_pTableViewList->ClearModelData();
}

// --- Slots ---

void CSearchResultView::SlotSearchFilter()
{
    const QString text = ui.lineEdit_search->text();
    // Repeating the last text does nothing: pressing Return twice on "report" searches once. An
    // empty line keeps the present results.
    if (text.isEmpty() || text == m_strSearchText)
        return;
    m_strSearchText = text;
    ShowSearchFilterFileInfo();
}

void CSearchResultView::SlotClickedReturnBtn()
{
    // With 0 or 1 entries there is no earlier page, so the screen is left; with 3, the table steps
    // back one page.
    if (m_pTableViewList->GetMapSearchFileCount() < 2)
        emit SignalClickedReturnBtn();
    else
        m_pTableViewList->SlotBackToLastPage();
}

void CSearchResultView::SlotRecoverySelecedFile()
{
    emit SignalRecoverySelecedFile(m_pTableViewList->GetSearchCheckedFileAllSize(),
                                   m_pTableViewList->GetListSearchFile());
}

void CSearchResultView::SlotCheckBoxChange(bool anyChecked)
{
    ui.pushButton_recover->setEnabled(anyChecked);
}

void CSearchResultView::SlotUpdateFileSizeAndCount(quint64 size, quint32 count)
{
    SetSearchFileSizeAndNum(size, count);
}

void CSearchResultView::SlotSearchFinish(quint64 size, quint32 count)
{
    SetSearchFileSizeAndNum(size, count);
    // New results start without a selection. The button's own disabled state survives the
    // re-enabling of the screen below, until SlotCheckBoxChange reports a checked item.
    ui.pushButton_recover->setEnabled(false);
    SlotShowWaitView(false);
}

// Setting the text at each call picks up the current language. The signal goes out last, when the
// screen has already changed state.
void CSearchResultView::SlotShowWaitView(bool show)
{
    m_pSearchWaitView->SetText(WaitText(), QString());
    m_LabelTranslate.InSertMapIdAndVar(Key(kKeyWaitText), 1);
    m_pSearchWaitView->ChangeGifStatus(show);
    m_pSearchWaitView->setVisible(show);
    setEnabled(!show);
    emit SignalSearchFile(show);
}

void CSearchResultView::SetSearchFileSizeAndNum(quint64 size, quint32 count)
{
    m_nSearchSize = size;
    m_nSearchCount = count;
    // The formatter is given a signed number, so a larger total is capped at INT64_MAX instead of
    // turning negative. m_nSearchSize keeps the full value.
    const QString sizeText = KpStyleSkin::FormatFileSize(static_cast<int64_t>(qMin<quint64>(size, INT64_MAX)));
    ui.label_searchFileInfoShow->setText(CountText(count, sizeText));
    m_LabelTranslate.InSertMapIdAndVarList(ListOf(kListCount), {QVariant(count), QVariant(sizeText)});
    ui.label_searchFileInfoShow->show();
}

// --- Events ---

void CSearchResultView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui.pushButton_recover->setText(QObject::tr("Recover"));
    ui.lineEdit_search->setPlaceholderText(QObject::tr("Search"));
    // A hidden link is skipped here and gets its new text in SetScanViewTypeAndDirName when it is
    // shown again.
    if (m_LabelTranslate.GetVarValue(Key(kKeyAllRound)).toInt() == 1 && !ui.label_allRoundScan->isHidden())
        ui.label_allRoundScan->setText(AllRoundLinkText());
    const QList<QVariant> count = m_LabelTranslate.GetVarListValue(ListOf(kListCount));
    // Until totals have been stored there are not two values to read, and the label is left alone.
    // The size text is reused as it was formatted.
    if (count.size() > 1)
        ui.label_searchFileInfoShow->setText(CountText(count.at(0), count.at(1).toString()));
    if (m_LabelTranslate.GetVarValue(Key(kKeyWaitText)).toInt() == 1)
        m_pSearchWaitView->SetText(WaitText(), QString());
}
