/*
 * Builds the waiting box from its generated form; the constructor calls InitImage() for text, skin
 * and animation, and changeEvent() renews the text when the language changes.
 */
#include "CRecoverCancel.h"

#include "ui_CRecoverCancel.h"

#include "CResourceMgr.h"
#include "KpStyleSkin.h"
#include "OwnImages.h"

#include <QEvent>
#include <QMovie>

CRecoverCancel::CRecoverCancel(QWidget* parent) : KpStyleDialog(parent), m_ui(new Ui::CRecoverCancel)
{
    // Creates the labels and frame that InitImage() dereferences, so it has to come first.
    m_ui->setupUi(this);
    InitImage();
}

CRecoverCancel::~CRecoverCancel()
{
    // Frees only the struct of pointers; the widgets are deleted as the dialog's children.
    delete m_ui;
}

void CRecoverCancel::InitImage()
{
    if (gSkin != nullptr) {
        m_ui->label_cancel->setFont(gSkin->GetFontStyle(15));
        m_ui->label_cancel->setStyleSheet(gSkin->GetColorStyle(13));
    }
    m_ui->label_cancel->setText(QObject::tr("Canceling, please wait..."));
    // Created once, so another InitImage() call restarts the same movie; label_gif, its parent,
    // deletes it.
    if (!m_movie) {
        m_movie = new QMovie(CResourceMgr::GetPicResource(QStringLiteral("/gif/cancelling_recovery"), 2), QByteArrayLiteral("gif"),
                             m_ui->label_gif);
        m_ui->label_gif->setMovie(m_movie);
    }
    m_movie->start();
    m_ui->frame->setStyleSheet(QStringLiteral("border-radius : 4px;"));
}

void CRecoverCancel::GifStatus(bool run)
{
    if (!m_movie)
        return;
    if (run)
        m_movie->start();
    else
        m_movie->stop();
}

void CRecoverCancel::changeEvent(QEvent* event)
{
    KpStyleDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->label_cancel->setText(QObject::tr("Canceling, please wait..."));
}
