#include "CRecoverFiles.h"

#include "ui_CRecoverFiles.h"

#include "CLabelTranslate.h"
#include "CRecoverCancel.h"
#include "CResourceMgr.h"
#include "KpMessageBox.h"
#include "KpStyleSkin.h"
#include "LLStyle.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace {

// The file label is measured in the program's face at 14 pixels, whatever font the
// label itself ends up with.
constexpr int kFileLabelWidth = 240;
// The last stretch of a save is left uninterrupted: Cancel is off at exactly this value.
constexpr int kNoCancelPercent = 98;

}  // namespace

CRecoverFiles::CRecoverFiles(QWidget* parent)
    : KpStyleDialog(parent), m_ui(new Ui::CRecoverFiles), m_translate(new CLabelTranslate()), m_owner(parent)
{
    m_ui->setupUi(this);
    setFocus();
    // Names come from the scanned disk: they are shown as written, never as markup.
    m_ui->label_filename->setTextFormat(Qt::PlainText);
    m_ui->label_schedule->setTextFormat(Qt::PlainText);
    InitImage();
    connect(m_ui->progressBar, &QProgressBar::valueChanged, this, &CRecoverFiles::SlotLabelPercentageChange);
    connect(m_ui->pushButton_Cancel, &QPushButton::clicked, this, &CRecoverFiles::SlotbtnCancelClicked);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &CRecoverFiles::SlotbtnCancelClicked);
}

CRecoverFiles::~CRecoverFiles()
{
    // Without an owner the two child dialogs have no parent to release them.
    if (!m_owner) {
        delete m_queryBox.data();
        delete m_cancelDialog.data();
    }
    delete m_translate;
    delete m_ui;
}

void CRecoverFiles::InitConnect()
{
    connect(m_ui->progressBar, &QProgressBar::valueChanged, this, &CRecoverFiles::SlotLabelPercentageChange,
            Qt::UniqueConnection);
    connect(m_ui->pushButton_Cancel, &QPushButton::clicked, this, &CRecoverFiles::SlotbtnCancelClicked,
            Qt::UniqueConnection);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &CRecoverFiles::SlotbtnCancelClicked, Qt::UniqueConnection);
}

void CRecoverFiles::InitImage()
{
    setFixedSize(460, 280);
    if (gSkin != nullptr) {
        m_ui->label_filename->setFont(gSkin->GetFontStyle(15));
        m_ui->label_filename->setStyleSheet(gSkin->GetColorStyle(13));
        m_ui->label_schedule->setFont(gSkin->GetFontStyle(15));
        m_ui->label_schedule->setStyleSheet(gSkin->GetColorStyle(18));
    }

    const QString exitNormal = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_normal"), 0);
    const QString exitHover = CResourceMgr::GetPicResource(QStringLiteral("/Application/exit_hover"), 0);
    const QString allDisable = CResourceMgr::GetPicResource(QStringLiteral("/Application/all_disable"), 0);
    m_ui->btnClose->setImages(exitNormal, exitHover, exitHover, QString());
    m_ui->btnMin->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->btnZoom->setImages(allDisable, allDisable, allDisable, QString());
    m_ui->frame_title->setStyleSheet(
        QStringLiteral("QFrame#frame_title{border-top-left-radius:4px; border-top-right-radius:4px;border-image: url(%1)}")
            .arg(CResourceMgr::GetPicResource(QStringLiteral("/Application/win_title_bg"), 0)));

    m_ui->pushButton_Cancel->setText(QObject::tr("Cancel"));
    const QString white = gSkin != nullptr ? gSkin->GetColorStyle(4) : QString();
    LL::SetPushButtonStyle(m_ui->pushButton_Cancel, QStringLiteral("button100_normal.png"),
                           QStringLiteral("button100_hover.png"), QStringLiteral("button100_pressing.png"),
                           QStringLiteral("button100_normal.png"), white, white, white, white,
                           CResourceMgr::GetSkinPathEx() + QStringLiteral("/button/"));
    if (gSkin != nullptr)
        m_ui->pushButton_Cancel->setFont(gSkin->GetFontStyle(15));
    m_ui->pushButton_Cancel->setEnabled(true);

    // A reused dialog starts over: no name, 0 %, an empty bar, and nothing from the last
    // save left in the store for a language switch to bring back.
    m_translate->InSertMapIdAndVar(emLabelVarID(FileNameSlot), QString());
    m_ui->label_filename->clear();
    m_ui->progressBar->setTextVisible(false);
    m_ui->progressBar->setValue(0);
    SlotLabelPercentageChange(0);
    m_dragging = false;
    m_grabX = 0;
    m_grabY = 0;
    m_workEnded = false;
}

QString CRecoverFiles::FileLabelText(const QString& name) const
{
    QFont face(QStringLiteral("Avenir"));
    face.setPixelSize(14);
    return QFontMetrics(face).elidedText(QObject::tr("Recovering file: ") + name, Qt::ElideRight, kFileLabelWidth);
}

void CRecoverFiles::SlotRecoverInfo(QString name, int percent)
{
    m_translate->InSertMapIdAndVar(emLabelVarID(FileNameSlot), name);
    m_ui->label_filename->setText(FileLabelText(name));
    // The bar keeps its value for anything outside 0 to 100.
    m_ui->progressBar->setValue(percent);
    m_ui->pushButton_Cancel->setEnabled(percent != kNoCancelPercent);
}

void CRecoverFiles::SlotLabelPercentageChange(int value)
{
    m_translate->InSertMapIdAndVar(emLabelVarID(PercentSlot), value);
    m_ui->label_schedule->setText(tr("%1%").arg(value));
}

void CRecoverFiles::SlotbtnCancelClicked()
{
    // Every nested loop below may run the owner's end-of-work slot, which can hide this
    // dialog or release it (deleteLater, or at worst delete): look again after each.
    QPointer<CRecoverFiles> self(this);
    emit SignalRecoverPause();
    if (!self)
        return;

    if (!m_queryBox) {
        m_queryBox = new KpMessageBox(QObject::tr("Are you sure you want to cancel the recovery process?"),
                                      KpMessageBox::Yes | KpMessageBox::Cancel, m_owner);
        // The box keeps the code of its last button across showings; the answer of this
        // showing is taken from the buttons themselves.
        if (auto* yes = m_queryBox->findChild<QPushButton*>(QStringLiteral("pushButton_yes")))
            connect(yes, &QPushButton::clicked, this, [this]() { m_queryAnswer = KpMessageBox::Yes; });
        if (auto* no = m_queryBox->findChild<QPushButton*>(QStringLiteral("pushButton_cancel")))
            connect(no, &QPushButton::clicked, this, [this]() { m_queryAnswer = KpMessageBox::Cancel; });
    }
    m_queryBox->SetBtnText(KpMessageBox::Yes, QObject::tr("Yes"));
    m_queryBox->SetBtnText(KpMessageBox::Cancel, QObject::tr("No"));
    m_queryAnswer = 0;
    QPointer<KpMessageBox> box(m_queryBox);
    box->exec();
    if (!self)
        return;

    if (m_queryAnswer != KpMessageBox::Yes) {
        emit SignalPauseCancel();
        return;
    }

    emit SignalRecoverStop();
    if (!self)
        return;
    hide();
    QThread::msleep(1);
    if (m_workEnded)
        return;   // the worker ended before the box could be shown: nothing to wait for
    ShowCancelDlg();
}

void CRecoverFiles::ShowCancelDlg()
{
    if (!m_cancelDialog)
        m_cancelDialog = new CRecoverCancel(m_owner);
    QPointer<CRecoverCancel> dialog(m_cancelDialog);
    dialog->GifStatus(true);
    dialog->exec();
}

void CRecoverFiles::SetCancelDlgHide()
{
    m_workEnded = true;
    if (!m_cancelDialog)
        return;
    m_cancelDialog->hide();
    m_cancelDialog->GifStatus(false);
}

void CRecoverFiles::SetQueryDlgHide()
{
    if (m_queryBox)
        m_queryBox->hide();
}

void CRecoverFiles::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint grab = event->localPos().toPoint();
        m_grabX = grab.x();
        m_grabY = grab.y();
        m_dragging = true;
        setFocus();
    }
    event->accept();
}

void CRecoverFiles::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && event->buttons() != Qt::NoButton) {
        const QPoint target = event->globalPos() - QPoint(m_grabX, m_grabY);
        if (target.manhattanLength() > QApplication::startDragDistance()) {
            move(target);
            const QPoint grab = event->globalPos() - pos();
            m_grabX = grab.x();
            m_grabY = grab.y();
            repaint();
        }
    }
    event->accept();
}

void CRecoverFiles::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

void CRecoverFiles::changeEvent(QEvent* event)
{
    KpStyleDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui->pushButton_Cancel->setText(QObject::tr("Cancel"));
    m_ui->label_filename->setText(FileLabelText(m_translate->GetVarValue(emLabelVarID(FileNameSlot)).toString()));
    m_ui->label_schedule->setText(tr("%1%").arg(m_translate->GetVarValue(emLabelVarID(PercentSlot)).toInt()));
}
