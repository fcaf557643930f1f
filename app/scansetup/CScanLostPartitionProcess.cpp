#include "CScanLostPartitionProcess.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"
#include "ui_CScanLostPartitionProcess.h"

#include <QEvent>
#include <QMovie>

CScanLostPartitionProcess::CScanLostPartitionProcess(QWidget* parent)
    : QWidget(parent), ui(new Ui::CScanLostPartitionProcess)
{
    ui->setupUi(this);
    InitView();
}

CScanLostPartitionProcess::~CScanLostPartitionProcess() { delete ui; }

void CScanLostPartitionProcess::InitView()
{
    // Parented to the label, so the animation goes with the page.
    m_movie = new QMovie(CResourceMgr::GetPicResource(QStringLiteral("/gif/scanning"), 2), QByteArrayLiteral("gif"), ui->label_gif);
    ui->label_gif->setMovie(m_movie);
    m_movie->start();
    ui->label_text->setText(QObject::tr("Scanning partition..."));
    if (gSkin) {
        ui->label_text->setFont(gSkin->GetFontStyle(27));
        ui->label_text->setStyleSheet(gSkin->GetColorStyle(13));
    }
}

void CScanLostPartitionProcess::GifStatus(bool run)
{
    if (!run) {
        m_movie->stop();
        return;
    }
    if (m_movie->state() != QMovie::Running)
        m_movie->start();
}

void CScanLostPartitionProcess::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->label_text->setText(QObject::tr("Scanning partition..."));
}
