/*
 * Drives a copy thread from a page and keeps the page in step with it. OnCopyFile resets the state
 * and starts the thread, whose signals then update the title, the bar and the time. A copy ends in
 * SlotCopyFinish, which turns the thread's report into a message, or in USBExtract when the
 * destination vanishes. m_active and m_removed settle which of the two informs the user and emits
 * SignalCopyFileFinish. Status 0 means copying, 1 paused for the cancel question and 2 stop.
 */
#include "CCopyFileWidget.h"

#include "CCopyFileThread.h"
#include "CDirModel.h"
#include "CLogFennick.h"
#include "CSkinMgr.h"
#include "Volumes.h"
#include "WickmereMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

CCopyFileWidget::CCopyFileWidget(QWidget* parent) : QWidget(parent)
{
    // Comes first because the code below uses the widgets it creates.
    BuildForm();
    m_pThread = new CCopyFileThread(this);
    m_status = 2;
    m_pMovie = new QMovie(QStringLiteral(":/res/Gif/copy.gif"), QByteArray(), this);
    m_pGifLab->setMovie(m_pMovie);
    // Shows the first picture without playing; OnCopyFile starts the animation.
    m_pMovie->jumpToFrame(0);

    const QFont font = CSkinMgr::GetFontStyle(15, WickmereFontFamily());
    m_pCancelBtn->setObjectName(QStringLiteral("toolBtn"));
    m_pCancelBtn->setText(QObject::tr("Cancel"));
    m_pCancelBtn->setFont(font);
    m_pTimeLab->setFont(font);
    m_pTimeLab->setStyleSheet(CSkinMgr::GetColorStyle(18));
    m_pTimeLab->setText(TimeText(QObject::tr("Calculating...")));
    m_pCopyTitleLab->setFont(font);
    m_pCopyTitleLab->setStyleSheet(CSkinMgr::GetColorStyle(13));

    connect(m_pCancelBtn, &QPushButton::clicked, this, &CCopyFileWidget::SlotCancelBtnClick);
    // What the thread emits while running is queued to the thread of this widget, so a finish
    // signal may be delivered after the thread has already been waited for. SlotCopyFinish allows
    // for that.
    connect(m_pThread, &CCopyFileThread::SignalCopyCopyInfo, this, &CCopyFileWidget::SlotGetCopyInfo);
    connect(m_pThread, &CCopyFileThread::SignalCopyFinish, this, &CCopyFileWidget::SlotCopyFinish);
    connect(m_pThread, &CCopyFileThread::SignalRemainTime, this, &CCopyFileWidget::SlotCopyRemainTime);
    // Single problems go only to the log; the user sees their number in the final message.
    connect(m_pThread, &CCopyFileThread::SignalCopyProblem, this, [](const QString& path, int problem, int error) {
        g_FennickLog.LogExt(QStringLiteral("Not copied: %1 (%2, error %3)").arg(path, CopyProblemText(problem)).arg(error));
    });
}

// Destroying a QThread that still runs aborts the program, so the thread has to end first.
CCopyFileWidget::~CCopyFileWidget() { StopAndWait(); }

void CCopyFileWidget::BuildForm()
{
    resize(1120, 641);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(20);
    outer->setContentsMargins(30, 69, 30, 14);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // The width is the form's 1120 less the two side margins of 30.
    frame->setFixedSize(1060, 500);
    frame->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(100, 100, 100, 90);
    inner->setSpacing(80);

    auto* gifRow = new QHBoxLayout();
    gifRow->addStretch(1);
    m_pGifLab = new QLabel(frame);
    m_pGifLab->setFixedSize(247, 146);
    m_pGifLab->setAlignment(Qt::AlignCenter);
    gifRow->addWidget(m_pGifLab, 1, Qt::AlignCenter);
    gifRow->addStretch(1);
    inner->addLayout(gifRow);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(20);
    m_pCopyTitleLab = new QLabel(frame);
    m_pCopyTitleLab->setObjectName(QStringLiteral("m_pCopyTitleLab"));
    // The title contains file names, and a name with tags in it would otherwise be rendered as
    // rich text.
    m_pCopyTitleLab->setTextFormat(Qt::PlainText);
    texts->addWidget(m_pCopyTitleLab, 1);
    m_pProgress = new QProgressBar(frame);
    m_pProgress->setObjectName(QStringLiteral("m_pProgress"));
    // 860 is the frame's 1060 less the inner margins of 100 on both sides.
    m_pProgress->setFixedSize(860, 6);
    m_pProgress->setValue(0);
    m_pProgress->setAlignment(Qt::AlignCenter);
    m_pProgress->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; border-radius: 3px; background: #d0d0d0; color: transparent; }"
        "QProgressBar::chunk { border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffaa17, stop:1 #ff7f17); }"));
    texts->addWidget(m_pProgress, 2);
    m_pTimeLab = new QLabel(frame);
    m_pTimeLab->setObjectName(QStringLiteral("m_pTimeLab"));
    texts->addWidget(m_pTimeLab, 1);
    inner->addLayout(texts);
    outer->addWidget(frame, 0, Qt::AlignHCenter);

    m_pBottomWidget = new QWidget(this);
    auto* bottom = new QHBoxLayout(m_pBottomWidget);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    m_pCancelBtn = new QPushButton(m_pBottomWidget);
    m_pCancelBtn->setMinimumSize(120, 32);
    m_pCancelBtn->setAutoDefault(false);
    bottom->addWidget(m_pCancelBtn);
    outer->addWidget(m_pBottomWidget);
}

QString CCopyFileWidget::TimeText(const QString& value) const { return QObject::tr("Remaining Time: %1").arg(value); }

// Negative values count as 0. For example, 90061 seconds are one day, one hour, one minute and one
// second; the day is dropped and "01:01:01" remains.
QString CCopyFileWidget::FormatRemainTime(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds % 86400 / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                             static_cast<long long>(seconds % 60));
}

// Blocks the caller until the thread has ended. Signals queued meanwhile are delivered only after
// control is back in the event loop.
void CCopyFileWidget::StopAndWait()
{
    if (m_pThread != nullptr && m_pThread->isRunning()) {
        SetCopyStatus(2);
        m_pThread->wait();
    }
}

void CCopyFileWidget::OnCopyFile(qint64 total, const QString& folder, const QString& name, const QString& usbPath)
{
    // Whatever the last copy left behind (a removal handled after it had ended, a thread
    // still winding down) does not carry over into this one.
    StopAndWait();
    // Reset only after the wait above, so that both flags describe the new copy alone.
    m_removed = false;
    m_active = true;

    m_pMovie->start();
    // Set directly, since SetCopyParam below gives the thread its own starting status.
    m_status = 0;
    m_pProgress->setValue(0);
    m_pTimeLab->setText(TimeText(QObject::tr("Calculating...")));
    m_usbName = name;
    m_usbPath = usbPath;
    // An invalid index denotes the root of a model in Qt. The parameters are set while the thread
    // is stopped and before it starts.
    m_pThread->SetCopyParam(total, CDirModel::GetInstence()->nodeFromIndex(QModelIndex()), folder, CopyStatusCopying);
    m_pThread->start(QThread::InheritPriority);
}

void CCopyFileWidget::SetCopyStatus(int status)
{
    m_status = status;
    m_pThread->SetCopyStatus(static_cast<ENCopyStatus>(status));
}

void CCopyFileWidget::SlotGetCopyInfo(const QString& name, int percent)
{
    m_pCopyTitleLab->setText(QObject::tr("Copying files to (%1): %2").arg(m_usbName, name));
    // The bar has its default range of 0 to 100, and QProgressBar ignores values outside it.
    m_pProgress->setValue(percent);
}

void CCopyFileWidget::SlotCopyRemainTime(qint64 seconds)
{
    // Without a usable estimate the previous text stays, at first "Calculating...".
    if (seconds <= 0)
        return;
    m_pTimeLab->setText(TimeText(FormatRemainTime(seconds)));
}

// Pauses the copy while the question is open. exec() keeps handling events, so the copy can end or
// the destination can vanish before the user answers.
void CCopyFileWidget::SlotCancelBtnClick()
{
    SetCopyStatus(1);
    m_pMovie->setPaused(true);
    KpMessageBox box(QObject::tr("Your data might not be copied completely, are you sure to stop the copying process?"),
                     KpMessageBox_Yes | KpMessageBox_Cancel, this);
    box.SetButtonText(QObject::tr("Yes"), QString(), QString(), QObject::tr("Cancel"));
    box.setIcon(QStringLiteral(":/res/Tip/tips_mark.png"));
    box.exec();
    const int answer = box.GetClickedBtn();
    if (answer == KpMessageBox_Yes || answer == KpMessageBox_OK) {
        SetCopyStatus(2);
    } else if (m_active) {
        // Only a copy that is still active resumes. If a removal was handled while the box was
        // open, m_active is false and the stop status must stay.
        SetCopyStatus(0);
        m_pMovie->setPaused(false);
    }
}

void CCopyFileWidget::SlotCopyFinish()
{
    // USBExtract clears m_active before it waits for the thread, so a finish signal delivered
    // after that ends here without a second message.
    if (m_removed || !m_active) {
        // The removal message has been shown already.
        m_removed = false;
        return;
    }
    m_active = false;
    m_pTimeLab->setText(TimeText(QStringLiteral("00:00:00")));

    const CopyReport outcome = m_pThread->Report();
    QString text;
    QString icon = QStringLiteral(":/res/Tip/tips.png");
    // The order sets the priority: a lost destination hides all other outcomes, then a full one,
    // then a stop, and failures alone come last.
    if (outcome.destinationGone) {
        text = QObject::tr("The destination storage device has been removed! Please check and connect the storage device then try again.");
    } else if (outcome.destinationFull) {
        text = QObject::tr("The destination disk is full. The copy has stopped; the files copied so far are kept on it.");
    } else if (outcome.stopped) {
        text = QObject::tr("The copy was stopped. The files copied so far are kept on the destination.");
    } else if (outcome.failures > 0) {
        // The cap keeps the conversion to int from overflowing; 1000000000 is below the 32-bit
        // limit of 2147483647.
        text = QObject::tr("The copy has ended, but %n file(s) could not be copied.", nullptr, int(qMin<qint64>(outcome.failures, 1000000000)));
        icon = QStringLiteral(":/res/Tip/tips_error40.png");
    } else {
        text = QObject::tr("Copy file completed!");
        icon = QStringLiteral(":/res/Tip/tips_completed.png");
    }
    // A stopped copy with 3 failures gets a second sentence naming the 3 files. A full or missing
    // destination keeps its own message alone.
    if (outcome.stopped && outcome.failures > 0 && !outcome.destinationFull && !outcome.destinationGone)
        text += QLatin1Char(' ') + QObject::tr("%n file(s) could not be copied.", nullptr, int(qMin<qint64>(outcome.failures, 1000000000)));

    KpMessageBox box(text, KpMessageBox_OK, this);
    box.SetBtnText(KpMessageBox_OK, QObject::tr("OK"));
    box.setIcon(icon);
    // Lets USBExtract reach the box while exec() runs. The box is a local variable, so the pointer
    // must be cleared before this method returns.
    m_pFinishBox = &box;
    box.exec();
    m_pFinishBox = nullptr;
    // A removal handled while the box was open has ended the page already.
    if (!m_removed)
        emit SignalCopyFileFinish();
    m_removed = false;
}

bool CCopyFileWidget::RemoveStaleMountFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // isDir() follows links, so a link to a folder has to be refused separately.
    if (!info.isDir() || info.isSymLink())
        return false;
    // Only where mount folders are made for volumes: the volumes folder, or the
    // system's per-user media folders.
    const QString parent = QDir::cleanPath(info.absolutePath());
    const QString root = QString::fromStdString(platform::VolumesRoot());
    const bool inVolumes = !root.isEmpty() && parent == QDir::cleanPath(root);
    // The folder may lie at any depth below /media/: "/media/user/STICK" has the parent
    // "/media/user" and is accepted, "/home/user/STICK" is not.
    const bool inMedia = parent.startsWith(QLatin1String("/media/")) || parent == QLatin1String("/media") ||
                         parent.startsWith(QLatin1String("/run/media/"));
    if (!inVolumes && !inMedia)
        return false;
    // rmdir removes an empty folder only and refuses a mount point that is in use.
    return ::rmdir(QFile::encodeName(path).constData()) == 0;
}

void CCopyFileWidget::USBExtract()
{
    // Both flags are set before the wait, so that the finish signal of the ending thread is
    // recognised as already dealt with.
    m_removed = true;
    m_active = false;
    if (m_pThread->isRunning()) {
        SetCopyStatus(2);
        m_pThread->wait();
    }
    m_status = 2;

    // The thread has ended by now and no longer writes into the folder. The result is not used: a
    // folder that stays behind does not change the message.
    RemoveStaleMountFolder(m_usbPath);

    // SlotCopyFinish is still inside exec() of this box and goes on only after this method has
    // returned; it then finds m_removed set and does not emit the signal again.
    if (m_pFinishBox != nullptr)
        m_pFinishBox->hide();
    KpMessageBox box(QObject::tr("The destination storage device has been removed! Please check and connect the storage device then try again."),
                     KpMessageBox_OK, this);
    box.SetBtnText(KpMessageBox_OK, QObject::tr("OK"));
    box.setIcon(QStringLiteral(":/res/Tip/tips.png"));
    box.exec();
    emit SignalCopyFileFinish();
}
