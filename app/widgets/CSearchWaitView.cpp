#include "CSearchWaitView.h"

#include "ui_CSearchWaitView.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QFontMetrics>
#include <QMovie>

CSearchWaitView::CSearchWaitView(QWidget* parent) : KpStyleDialog(parent), m_ui(new Ui::CSearchWaitView)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | FramelessFlags());
    setAttribute(Qt::WA_TranslucentBackground);
    setFocus(Qt::OtherFocusReason);
    InitView();
    InitData();
}

CSearchWaitView::~CSearchWaitView()
{
    delete m_ui;
}

void CSearchWaitView::InitView()
{
    if (gSkin != nullptr) {
        for (QLabel* label : {m_ui->label_text, m_ui->label_title}) {
            label->setStyleSheet(gSkin->GetColorStyle(13));
            label->setFont(gSkin->GetFontStyle(15));
        }
    }
    m_ui->frame_title->hide();
}

void CSearchWaitView::InitData()
{
    m_movie = new QMovie(this);
    m_movie->setFileName(CResourceMgr::GetPicResource(QStringLiteral("/gif/searching"), 2));
    m_movie->setFormat(QByteArrayLiteral("gif"));
    m_ui->label_gif->setMovie(m_movie);
}

void CSearchWaitView::SetText(QString text, QString title)
{
    m_ui->label_text->setText(text);
    m_ui->label_title->setText(title);
    const QFontMetrics metrics(m_ui->label_text->font());
    // Once widened text has wrapped the label stays fixed and wrapping; a shorter text
    // later simply fits.
    if (metrics.horizontalAdvance(m_ui->label_text->text()) > kMaxTextWidth) {
        m_ui->label_text->setFixedWidth(kMaxTextWidth);
        m_ui->label_text->setWordWrap(true);
    }
}

void CSearchWaitView::ChangeGifStatus(bool run)
{
    if (run)
        m_movie->start();
    else
        m_movie->stop();
}
