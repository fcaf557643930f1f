/*
 * Shows one of two messages as a picture and a text. Each set-up call sets the picture, stores the
 * message's number in m_translate and calls ShowText, which reads the number back through
 * GetShown. A language change runs ShowText again and leaves the picture alone.
 */
#include "CNotFoundOrNoItemView.h"

#include "ui_CNotFoundOrNoItemView.h"

#include "CLabelTranslate.h"
#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QEvent>
#include <QPixmap>

namespace {

// Both set-up calls write under this one key, and GetShown reads it.
const emLabelVarID kShownKey = static_cast<emLabelVarID>(0);
const int kTextMargin = 20;

}

CNotFoundOrNoItemView::CNotFoundOrNoItemView(QWidget* parent)
    : QWidget(parent), m_translate(new CLabelTranslate(this)), m_ui(new Ui::CNotFoundOrNoItemView)
{
    m_ui->setupUi(this);
    // The form's white background covers the gap between the two labels as well.
    setAttribute(Qt::WA_StyledBackground);
    // Some translations of the not-found text are wider than a narrow pane: they wrap,
    // centred, rather than being cut at both ends.
    m_ui->TextLabel->setWordWrap(true);
    m_ui->TextLabel->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
    // With no skin object the label keeps the form's font and colours.
    if (gSkin != nullptr) {
        m_ui->TextLabel->setFont(gSkin->GetFontStyle(19));
        m_ui->TextLabel->setStyleSheet(gSkin->GetColorStyle(13));
    }
}

CNotFoundOrNoItemView::~CNotFoundOrNoItemView()
{
    delete m_ui;
    delete m_translate;
}

CNotFoundOrNoItemView::Shown CNotFoundOrNoItemView::GetShown() const
{
    // A stored number other than 1 or 2 gives None.
    switch (m_translate->GetVarValue(kShownKey).toInt()) {
    case NoItems:
        return NoItems;
    case NotFound:
        return NotFound;
    default:
        return None;
    }
}

void CNotFoundOrNoItemView::SetNoItemView()
{
    m_ui->PicLabel->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/files_view/no_items"), 0)));
    // Must come before ShowText, which picks its text by the number stored here.
    m_translate->InSertMapIdAndVar(kShownKey, static_cast<int>(NoItems));
    ShowText();
}

void CNotFoundOrNoItemView::SetNotFoundView()
{
    m_ui->PicLabel->setPixmap(OwnImages::Pixmap(CResourceMgr::GetPicResource(QStringLiteral("/files_view/no_found"), 0)));
    m_translate->InSertMapIdAndVar(kShownKey, static_cast<int>(NotFound));
    ShowText();
}

void CNotFoundOrNoItemView::ShowText()
{
    switch (GetShown()) {
    case NoItems:
        m_ui->TextLabel->setText(QObject::tr("No Items!"));
        break;
    case NotFound:
        m_ui->TextLabel->setText(QObject::tr("No matching items found! Please reset the filter."));
        break;
    // A language change before the first set-up call ends here and leaves the label as it is.
    case None:
        break;
    }
}

void CNotFoundOrNoItemView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowText();
}
