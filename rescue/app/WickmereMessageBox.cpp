/*
 * Builds a modal box that shows a message and tells which button closed it. The constructor makes
 * all four buttons and hides those not asked for in the `buttons` bits, then hands the shown ones
 * to the base dialog with the buttons that answer Return and Escape. A click stores its code and
 * closes the box, so the caller reads GetClickedBtn() afterwards. Texts and icon can be replaced
 * after construction.
 */
#include "WickmereMessageBox.h"

#include "CSkinMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The order is shared with m_buttons, the default texts and SetButtonText: index 0 is Yes, 1 No, 2
// OK, 3 Cancel. Change one and the others must follow.
const int kCodes[4] = {KpMessageBox_Yes, KpMessageBox_No, KpMessageBox_OK, KpMessageBox_Cancel};
}

KpMessageBox::KpMessageBox(const QString& text, int buttons, QWidget* parent) : KpStyleDialog(parent)
{
    setFixedSize(490, 300);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 34);
    layout->setSpacing(16);

    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedHeight(44);
    layout->addWidget(m_icon);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_text"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    m_label->setFont(CSkinMgr::GetFontStyle(15, WickmereFontFamily()));
    // The copier's messages carry no links, and it opens nothing for the user: a link
    // in a text is shown, never followed.
    m_label->setOpenExternalLinks(false);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_label, 1);

    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    row->addStretch(1);
    // Looked up here, in the context "QObject", so the translator has to be installed before the
    // box is built.
    const QString defaults[4] = {QObject::tr("Yes"), QObject::tr("No"), QObject::tr("OK"), QObject::tr("Cancel")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(defaults[i], this);
        const int code = kCodes[i];
        button->setObjectName(code == KpMessageBox_Yes || code == KpMessageBox_OK ? QStringLiteral("toolBtn")
                                                                                  : QStringLiteral("toolBtnEx"));
        button->setFont(CSkinMgr::GetFontStyle(13, WickmereFontFamily()));
        button->setMinimumSize(100, 32);
        // With buttons = 3 (1 + 2) Yes and No show; OK and Cancel exist but stay hidden.
        button->setVisible((buttons & code) != 0);
        connect(button, &QPushButton::clicked, this, [this, code]() {
            // Stored before close(), so the code is in place by the time the caller goes on.
            m_clicked = code;
            close();
        });
        row->addWidget(button);
        m_buttons[i] = button;
    }
    row->addStretch(1);
    layout->addLayout(row);

    setIcon(QStringLiteral(":/res/Tip/tips_mark.png"));
    SetDialogInfomationContent(text);

    // Return answers with the focused button (Yes, else OK, when the box opens); Escape
    // with Cancel, else No, else the only button there is.
    QList<QPushButton*> shown;
    // isHidden() and not isVisible(): the box itself is not on screen yet, so isVisible() would be
    // false for all its buttons.
    for (QPushButton* button : m_buttons) {
        if (!button->isHidden())
            shown << button;
    }
    // value(0) gives null rather than failing when no button is shown.
    QPushButton* defaultButton = (buttons & KpMessageBox_Yes) != 0  ? ButtonOf(KpMessageBox_Yes)
                                 : (buttons & KpMessageBox_OK) != 0 ? ButtonOf(KpMessageBox_OK)
                                                                    : shown.value(0);
    // Yes and No (3) make Escape answer No; Yes and OK (5) leave it without a button, as two are
    // shown and neither declines.
    QPushButton* escapeButton = (buttons & KpMessageBox_Cancel) != 0 ? ButtonOf(KpMessageBox_Cancel)
                                : (buttons & KpMessageBox_No) != 0   ? ButtonOf(KpMessageBox_No)
                                : shown.size() == 1                  ? shown.first()
                                                                     : nullptr;
    SetAnswerButtons(shown, defaultButton, escapeButton);
}

KpMessageBox::~KpMessageBox() = default;

// Takes a single code; a combination such as 3 matches nothing and gives null.
QPushButton* KpMessageBox::ButtonOf(int code) const
{
    for (int i = 0; i < 4; ++i) {
        if (kCodes[i] == code)
            return m_buttons[i];
    }
    return nullptr;
}

void KpMessageBox::SetBtnText(KpMessageBox_Style code, const QString& text)
{
    if (QPushButton* button = ButtonOf(code))
        button->setText(text);
}

void KpMessageBox::SetButtonText(const QString& yes, const QString& no, const QString& ok, const QString& cancel)
{
    m_buttons[0]->setText(yes);
    m_buttons[1]->setText(no);
    m_buttons[2]->setText(ok);
    m_buttons[3]->setText(cancel);
}

void KpMessageBox::SetTitle(const QString& text) { SetDialogInfomationContent(text); }

void KpMessageBox::SetDialogInfomationContent(const QString& text)
{
    // Kept without the HTML wrapper, so Text() returns what the caller passed.
    m_text = text;
    m_label->setText(QStringLiteral("<html><head/><body><p style='line-height:25px'>%1</p></body></html>").arg(text));
}

void KpMessageBox::setIcon(const QString& path) { m_icon->setPixmap(QPixmap(path)); }
