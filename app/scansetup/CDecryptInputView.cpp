#include "CDecryptInputView.h"

#include "ui_CDecryptInputView.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"
#include "OwnImages.h"
#include "PlainToolTip.h"

#include <QPixmap>

#include <algorithm>

namespace {

const char kFieldBase[] =
    "color:#484848;background-color:%1;border-color:#c3c3c3;border-width:1px;border-radius:4px;border-style:solid;";

QString FieldStyle(const char* background)
{
    return QString::fromLatin1(kFieldBase).arg(QLatin1String(background));
}

// The field as first built: it echoes asterisks until a run gives it the input look.
QString FieldFirstStyle()
{
    return QStringLiteral("lineedit-password-character: 42;") + FieldStyle("#ffffff");
}
QString FieldReadyStyle()
{
    return FieldStyle("#ffffff");
}
QString FieldCheckingStyle()
{
    return FieldStyle("#f4f4f4");
}

}

CDecryptInputView::CDecryptInputView(QWidget* parent) : QFrame(parent), m_ui(new Ui::CDecryptInputView), m_parent(parent)
{
    m_ui->setupUi(this);
    m_startDelay.setSingleShot(true);
    m_startDelay.setInterval(1000);
    InitView();
    InitConnect();
}

CDecryptInputView::~CDecryptInputView() = default;

void CDecryptInputView::InitView()
{
    // Everything here that can come from a disk (the hint) shows as written.
    for (QLabel* label : {m_ui->label_tips, m_ui->label_passcode, m_ui->label_prompt, m_ui->label_promptvalue}) {
        label->setTextFormat(Qt::PlainText);
        if (gSkin != nullptr) {
            label->setFont(gSkin->GetFontStyle(15));
            label->setStyleSheet(gSkin->GetColorStyle(13));
        }
    }
    const QString folder = CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/");
    const auto colour = [](int style) { return gSkin != nullptr ? gSkin->GetColorStyle(style) : QString(); };
    LL::SetPushButtonStyle(m_ui->btn_Decrypt, QStringLiteral("button100_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_disable.png"), colour(4), colour(4), colour(4), colour(4), folder);
    LL::SetPushButtonStyle(m_ui->btn_Cancel, QStringLiteral("button100_2_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button110_2disable.png"), colour(18), colour(4), colour(4), colour(11),
                           folder);
    if (gSkin != nullptr) {
        m_ui->btn_Decrypt->setFont(gSkin->GetFontStyle(15));
        m_ui->btn_Cancel->setFont(gSkin->GetFontStyle(15));
    }
    m_ui->btn_Decrypt->setEnabled(false);
    m_ui->label_pic->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/Application/tips"), 0)));
    m_ui->lineEdit_passcode->setEchoMode(QLineEdit::Password);
    m_ui->lineEdit_passcode->setStyleSheet(FieldFirstStyle());
}

void CDecryptInputView::InitConnect()
{
    connect(m_ui->btn_Cancel, &QPushButton::clicked, this, [this] {
        emit SignalCancelDecrypt();
        if (m_parent != nullptr)
            m_parent->close();
    });
    connect(m_ui->btn_Decrypt, &QPushButton::clicked, this, &CDecryptInputView::SlotStartDecrypt);
    connect(m_ui->lineEdit_passcode, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ui->btn_Decrypt->setEnabled(!text.isEmpty()); });
    connect(&m_startDelay, &QTimer::timeout, this, &CDecryptInputView::HandOver);
}

// A hint longer than its line ends in an ellipsis; the whole of it is the tool tip.
void CDecryptInputView::SetPrompt(QString prompt)
{
    QLabel* label = m_ui->label_promptvalue;
    const int room = std::max(label->minimumWidth(), width() - 70 - m_ui->label_prompt->maximumWidth() - 20);
    const QString shown = label->fontMetrics().elidedText(prompt, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == prompt ? QString() : PlainToolTip(prompt));
}

void CDecryptInputView::RefreshView()
{
    m_startDelay.stop();
    setFocus(Qt::OtherFocusReason);
    m_ui->btn_Decrypt->setEnabled(false);
    m_ui->btn_Cancel->setEnabled(true);
    m_ui->lineEdit_passcode->setEnabled(true);
    m_ui->lineEdit_passcode->clear();
    m_ui->lineEdit_passcode->setStyleSheet(FieldReadyStyle());
    m_ui->lineEdit_passcode->setAttribute(Qt::WA_MacShowFocusRect);
    m_ui->label_tips->setText(QObject::tr("Your drive is encrypted. Please enter the right passcode to decrypt."));
    m_ui->label_passcode->setText(QObject::tr("Passcode:"));
    m_ui->label_prompt->setText(QObject::tr("Prompt:"));
    m_ui->btn_Cancel->setText(QObject::tr("Cancel"));
    m_ui->btn_Decrypt->setText(QObject::tr("Decrypt"));
    FitLabels();
}

// The two captions share one width, so that the field and the hint line up, wide
// enough for the longer caption of the language in use (beside a 250-pixel field).
void CDecryptInputView::FitLabels()
{
    const int widest = std::max({80, m_ui->label_passcode->sizeHint().width(), m_ui->label_prompt->sizeHint().width()});
    for (QLabel* label : {m_ui->label_passcode, m_ui->label_prompt})
        label->setFixedWidth(std::min(widest, 120));
}

bool CDecryptInputView::GetDecryptBtnState() const
{
    return m_ui->btn_Decrypt->isEnabled();
}

void CDecryptInputView::SetWidgetEnable(bool enable)
{
    m_ui->lineEdit_passcode->setEnabled(enable);
    m_ui->btn_Cancel->setEnabled(enable);
    m_ui->btn_Decrypt->setEnabled(enable);
}

void CDecryptInputView::SlotStartDecrypt()
{
    m_ui->lineEdit_passcode->setStyleSheet(FieldCheckingStyle());
    SetWidgetEnable(false);
    m_ui->label_tips->setText(QObject::tr("Decrypting..."));
    m_startDelay.start();
}

void CDecryptInputView::HandOver()
{
    emit SignalStartDecrypt(m_ui->lineEdit_passcode->text());
}

void CDecryptInputView::SlotDecryptResult(bool unlocked)
{
    // The field's copy of the passcode is not kept past its answer.
    m_ui->lineEdit_passcode->clear();
    if (unlocked) {
        if (m_parent != nullptr)
            m_parent->close();
        return;
    }
    m_ui->label_tips->setText(QObject::tr("Passcode is incorrect.Please try again."));
    m_ui->lineEdit_passcode->setStyleSheet(FieldReadyStyle());
    SetWidgetEnable(true);
    m_ui->btn_Decrypt->setEnabled(false);
}
