/*
 * Shows a short text beside an animation while work goes on. The constructor builds the box hidden
 * with the animation at rest; the caller sets the text, starts the animation with ChangeGifStatus
 * and shows the box.
 */
#include "WickmereWaitView.h"

#include "CSkinMgr.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

CSearchWaitView::CSearchWaitView(QWidget* parent) : KpStyleDialog(parent)
{
    setFixedSize(400, 166);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->setSpacing(16);
    layout->addStretch(1);
    m_gif = new QLabel(this);
    m_gif->setFixedSize(40, 40);
    m_movie = new QMovie(QStringLiteral(":/res/Gif/searching.gif"), QByteArray(), this);
    m_gif->setMovie(m_movie);
    // Loads the first frame, so the label has a picture before the animation is started.
    m_movie->jumpToFrame(0);
    layout->addWidget(m_gif);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setFont(CSkinMgr::GetFontStyle(15, WickmereFontFamily()));
    m_text->setMaximumWidth(250);
    layout->addWidget(m_text);
    layout->addStretch(1);
    hide();
}

CSearchWaitView::~CSearchWaitView() = default;

void CSearchWaitView::SetText(const QString& text, const QString& second)
{
    Q_UNUSED(second);
    m_text->setText(text);
    // A text wider than 250 pixels on one line is wrapped at that fixed width. A shorter one lifts
    // the minimum an earlier long text may have set; the maximum stays 250.
    const bool wide = QFontMetrics(m_text->font()).horizontalAdvance(text) > 250;
    m_text->setWordWrap(wide);
    if (wide)
        m_text->setFixedWidth(250);
    else
        m_text->setMinimumWidth(0);
}

QString CSearchWaitView::Text() const { return m_text->text(); }

void CSearchWaitView::ChangeGifStatus(bool run)
{
    if (run)
        m_movie->start();
    else
        m_movie->stop();
}
