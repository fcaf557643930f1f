#include "CDecryptWidget.h"

#include "ui_CDecryptWidget.h"

#include "CPasscodeCheck.h"
#include "CResourceMgr.h"
#include "TarnwellInterface.h"

#include <QKeyEvent>

#include <cstring>

CDecryptWidget::CDecryptWidget(QWidget* parent) : QDialog(parent), m_ui(new Ui::CDecryptWidget)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocus(Qt::OtherFocusReason);

    m_ui->frame_title->setStyleSheet(
        QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; border-top-right-radius:4px;border-image: url(%1)}")
            .arg(CResourceMgr::GetPicResource(QStringLiteral("/Application/win_title_bg"), 0)));
    const QString exitNormal = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_normal"), 0);
    const QString exitHover = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_hover"), 0);
    const QString greyed = CResourceMgr::GetPicResource(QStringLiteral("/Application/all_disable"), 0);
    m_ui->btnClose->setImages(exitNormal, exitHover, exitHover, QString());
    m_ui->btnMin->setImages(greyed, greyed, greyed, QString());
    m_ui->btnZoom->setImages(greyed, greyed, greyed, QString());
    InitConnect();
}

CDecryptWidget::~CDecryptWidget()
{
    // A check cannot be stopped inside the engine: wait for it here, while every part of
    // the dialog still exists; its answer then finds no receiver.
    for (CPasscodeCheck* check : findChildren<CPasscodeCheck*>(QString(), Qt::FindDirectChildrenOnly))
        check->wait();
}

void CDecryptWidget::InitConnect()
{
    connect(m_ui->frame, &CDecryptInputView::SignalStartDecrypt, this, &CDecryptWidget::SlotStartDecrypt);
    connect(this, &CDecryptWidget::SignalDecryptResult, m_ui->frame, &CDecryptInputView::SlotDecryptResult);
    connect(this, &CDecryptWidget::SignalPressEnter, m_ui->frame, &CDecryptInputView::SlotStartDecrypt);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void CDecryptWidget::SetPartition(IPartition* partition)
{
    m_partition = partition;
}

void CDecryptWidget::RefreshView()
{
    ++m_run;
    m_ui->frame->RefreshView();
    m_decrypted = false;
}

void CDecryptWidget::Setpromt()
{
    if (m_partition == nullptr)
        return;
    char hint[256];
    std::memset(hint, 0, sizeof hint);
    m_partition->GetPasswordHint(hint, static_cast<int>(sizeof hint));
    m_ui->frame->SetPrompt(QString::fromUtf8(hint, static_cast<int>(qstrnlen(hint, sizeof hint))));
}

bool CDecryptWidget::GetDecryptState() const
{
    return m_decrypted;
}

void CDecryptWidget::SlotStartDecrypt(QString passcode)
{
    if (m_partition == nullptr)
        return;
    m_passcode = passcode;
    QByteArray bytes = m_passcode.toUtf8();
    // The check has its own copy now; the dialog keeps none.
    m_passcode.fill(QChar(0));
    m_passcode.clear();
    auto* check = new CPasscodeCheck(m_partition, std::move(bytes), m_run, this);
    connect(check, &CPasscodeCheck::SignalChecked, this, &CDecryptWidget::SlotChecked, Qt::QueuedConnection);
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    check->start(QThread::InheritPriority);
}

void CDecryptWidget::SlotChecked(quint64 run, bool unlocked)
{
    // An answer to a check of an earlier run (the dialog was closed meanwhile, perhaps
    // opened again for another try) changes nothing.
    if (run != m_run)
        return;
    m_decrypted = unlocked;
    emit SignalDecryptResult(unlocked);
}

void CDecryptWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_ui->frame->GetDecryptBtnState())
            emit SignalPressEnter();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CDecryptWidget::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    QWidget::paintEvent(event);
}

void CDecryptWidget::hideEvent(QHideEvent* event)
{
    ++m_run;
    QDialog::hideEvent(event);
}
