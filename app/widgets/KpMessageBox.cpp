#include "KpMessageBox.h"

#include "ui_KpMessageBox.h"

#include "CLabelTranslate.h"
#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"

#include "OpenForLoginUser.h"
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QUrl>

KpMessageBox::KpMessageBox(const QString& text, int flags, QWidget* parent)
    : KpStyleDialog(parent), m_message(text), m_flags(flags), m_translate(new CLabelTranslate()),
      m_ui(new Ui::KpMessageBox)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | FramelessFlags());
    setAttribute(Qt::WA_TranslucentBackground);
    InitImage();
    setFocus(Qt::OtherFocusReason);

    QLabel* label = m_ui->label;
    if (gSkin != nullptr)
        label->setStyleSheet(gSkin->GetColorStyle(13));
    label->setOpenExternalLinks(false);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setText(QStringLiteral("<html><head/><body><p style='line-height:25px'>%1</p></body></html>").arg(m_message));
    if (gSkin != nullptr) {
        label->setFont(gSkin->GetFontStyle(15));
        for (QPushButton* button : {m_ui->pushButton_yes, m_ui->pushButton_no, m_ui->pushButton_ok,
                                    m_ui->pushButton_cancel})
            button->setFont(gSkin->GetFontStyle(13));
    }

    connect(m_ui->pushButton_yes, &QPushButton::clicked, this, &KpMessageBox::slotClose_yes);
    connect(m_ui->pushButton_no, &QPushButton::clicked, this, &KpMessageBox::slotClose_no);
    connect(m_ui->pushButton_ok, &QPushButton::clicked, this, &KpMessageBox::slotClose_ok);
    connect(m_ui->pushButton_cancel, &QPushButton::clicked, this, &KpMessageBox::slotClose_cancel);
    connect(label, &QLabel::linkActivated, this, &KpMessageBox::slotLink);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &KpMessageBox::SlotCloseWindow);

    m_ui->pushButton_yes->setVisible((m_flags & Yes) != 0);
    m_ui->pushButton_no->setVisible((m_flags & No) != 0);
    m_ui->pushButton_ok->setVisible((m_flags & Ok) != 0);
    m_ui->pushButton_cancel->setVisible((m_flags & Cancel) != 0);
    ChooseAnswerButtons();
    FitMessage();
}

void KpMessageBox::ChooseAnswerButtons()
{
    // In the order they stand in the row.
    const QList<QPair<int, QPushButton*>> row = {{Cancel, m_ui->pushButton_cancel},
                                                 {Yes, m_ui->pushButton_yes},
                                                 {No, m_ui->pushButton_no},
                                                 {Ok, m_ui->pushButton_ok}};
    QList<QPushButton*> shown;
    for (const auto& entry : row) {
        if ((m_flags & entry.first) != 0)
            shown << entry.second;
    }
    // Return says yes (or OK); Escape says Cancel, else No, else the only button there is.
    QPushButton* defaultButton = (m_flags & Yes) != 0  ? m_ui->pushButton_yes
                                 : (m_flags & Ok) != 0 ? m_ui->pushButton_ok
                                                       : shown.value(0);
    QPushButton* escapeButton = (m_flags & Cancel) != 0 ? m_ui->pushButton_cancel
                                : (m_flags & No) != 0   ? m_ui->pushButton_no
                                : shown.size() == 1     ? shown.first()
                                                        : nullptr;
    SetAnswerButtons(shown, defaultButton, escapeButton);
}

KpMessageBox::~KpMessageBox()
{
    delete m_ui;
    delete m_translate;
}

QString KpMessageBox::ComposeText(const QString& pattern, const QStringList& outsideTexts)
{
    QString text = pattern;
    for (const QString& outside : outsideTexts)
        text = text.arg(outside.toHtmlEscaped());
    return text;
}

void KpMessageBox::InitImage()
{
    setMinimumSize(490, 300);
    setMaximumSize(490, 300);
    setStyleSheet(QStringLiteral("border : 0px;"));
    m_ui->label_icon->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips_mark"), 0)));
    const QString exitNormal = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_normal"), 0);
    const QString exitHover = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_hover"), 0);
    const QString allDisable = CResourceMgr::GetPicResource(QStringLiteral("/Application/all_disable"), 0);
    m_ui->btnClose->setImages(exitNormal, exitHover, exitHover, QString());
    m_ui->btnMin->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->btnZoom->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->frame_title->setStyleSheet(
        QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; border-top-right-radius:4px;border-image: url(%1)}")
            .arg(CResourceMgr::GetPicResource(QStringLiteral("/Application/win_title_bg"), 0)));

    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    const QString orange = gSkin != nullptr ? gSkin->GetColorStyle(18) : QString();
    for (QPushButton* button : {m_ui->pushButton_yes, m_ui->pushButton_ok})
        LL::SetPushButtonStyle(button, "button100_normal.png", "button100_hover.png", "button100_pressing.png",
                               "button100_disable.png", white, white, white, white, folder);
    for (QPushButton* button : {m_ui->pushButton_no, m_ui->pushButton_cancel})
        LL::SetPushButtonStyle(button, "button100_2_normal.png", "button100_hover.png", "button100_pressing.png",
                               "button100_disable.png", orange, white, white, white, folder);
}

void KpMessageBox::SetBtnText(const KpMessageBox_Style& code, const QString& text)
{
    switch (code) {
    case Yes:
        m_ui->pushButton_yes->setText(text);
        break;
    case No:
        m_ui->pushButton_no->setText(text);
        break;
    case Ok:
        m_ui->pushButton_ok->setText(text);
        break;
    case Cancel:
        m_ui->pushButton_cancel->setText(text);
        break;
    default:
        break;
    }
}

void KpMessageBox::SetDefaultBtn(KpMessageBox_Style code)
{
    if ((m_flags & code) == 0)
        return;
    switch (code) {
    case Yes:
        SetDefaultAnswer(m_ui->pushButton_yes);
        break;
    case No:
        SetDefaultAnswer(m_ui->pushButton_no);
        break;
    case Ok:
        SetDefaultAnswer(m_ui->pushButton_ok);
        break;
    case Cancel:
        SetDefaultAnswer(m_ui->pushButton_cancel);
        break;
    }
}

void KpMessageBox::SetButtonText(QString yes, QString no, QString ok, QString cancel)
{
    m_ui->pushButton_yes->setText(yes);
    m_ui->pushButton_no->setText(no);
    m_ui->pushButton_ok->setText(ok);
    m_ui->pushButton_cancel->setText(cancel);
}

void KpMessageBox::setIcon(QString path)
{
    m_ui->label_icon->setPixmap(OwnImages::Pixmap(path));
}

void KpMessageBox::setBoxSize(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    setMinimumSize(minWidth, minHeight);
    setMaximumSize(maxWidth, maxHeight);
}

void KpMessageBox::hideIcon()
{
    m_ui->label_icon->hide();
}

void KpMessageBox::SetDialogInfomationContent(const QString& text)
{
    m_ui->label->setText(text);
    FitMessage();
}

void KpMessageBox::SetTitle(QString text)
{
    m_ui->label->setText(text);
    FitMessage();
}

void KpMessageBox::FitMessage()
{
    // The box keeps its size while the message fits its label there; a longer message
    // (a closing report with several lines, a long translation) makes it taller by
    // just what the wrapped text needs, so that no line is cut off.
    ensurePolished();
    const int needed = layout()->totalHeightForWidth(width());
    if (needed <= height())
        return;
    setMaximumHeight(needed);
    setMinimumHeight(needed);
}

// The box keeps the language its texts were made in; its owners give it fresh texts
// before each showing.
void KpMessageBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

void KpMessageBox::slotLink(QString link)
{
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // A message can carry text read from a disk: only a web address is ever handed to
    // the desktop, never a local file, program or other scheme.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    platform::app::OpenForLoginUser(url);
}

void KpMessageBox::CloseWith(int code)
{
    m_clickedCode = code;
    close();
}

void KpMessageBox::slotClose_yes()
{
    CloseWith(Yes);
}

void KpMessageBox::slotClose_no()
{
    CloseWith(No);
}

void KpMessageBox::slotClose_ok()
{
    CloseWith(Ok);
}

void KpMessageBox::slotClose_cancel()
{
    CloseWith(Cancel);
}

void KpMessageBox::SlotCloseWindow()
{
    CloseWith(0);
}
