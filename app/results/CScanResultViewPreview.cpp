// The result screen's hand-over of one found file to the preview application: which
// case applies (unsupported type, the live file, too large, a copy, bytes in memory),
// the copy worker's thread, and the Preview button's images.
#include "CScanResultView.h"

#include "CLogFennick.h"
#include "CMacPreviewObj.h"
#include "CPreviewQObj.h"
#include "CResourceMgr.h"
#include "CSearchWaitView.h"
#include "KpMessageBox.h"

#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

QString Pic(const QString& name) { return CResourceMgr::GetPicResource(name, 0); }

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// How long a new request waits for an unfinished copy, in milliseconds: a short while
// without a sign, then with the wait box.
int g_stopQuietWait = 200;
int g_stopWait = 10000;

void Note(const QString& text) { g_FennickLog.LogExt(text); }

}  // namespace

QString CScanResultView::PreviewSuffix(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

bool CScanResultView::IsPreviewSuffix(const QString& suffix)
{
    static const QSet<QString> suffixes = {
        "aif",  "AIF",  "bmp",  "BMP",  "cr2",  "CR2",  "crw",     "CRW",     "dng",  "DNG",  "doc",  "DOC",
        "docx", "DOCX", "erf",  "ERF",  "gif",  "GIF",  "heic",    "HEIC",    "htm",  "HTM",  "html", "HTML",
        "jpg",  "JPG",  "mrw",  "MRW",  "nef",  "NEF",  "orf",     "ORF",     "pdf",  "PDF",  "png",  "PNG",
        "ppt",  "PPT",  "pptx", "PPTX", "psd",  "PSD",  "raf",     "RAF",     "rar",  "RAR",  "raw",  "RAW",
        "sr2",  "SR2",  "tif",  "TIF",  "tiff", "TIFF", "wmf",     "WMF",     "xls",  "XLS",  "xlsx", "XLSX",
        "zip",  "ZIP",  "pages", "PAGES", "key", "KEY", "numbers", "NUMBERS",
    };
    return suffixes.contains(suffix);
}

bool CScanResultView::IsInMemorySuffix(const QString& suffix)
{
    static const QSet<QString> suffixes = {
        "bmp", "BMP", "cr2", "CR2", "gif", "GIF", "jpg", "JPG", "mrw", "MRW", "orf",  "ORF",
        "pdf", "PDF", "png", "PNG", "psd", "PSD", "raw", "RAW", "tif", "TIF", "tiff", "TIFF",
    };
    return suffixes.contains(suffix);
}

void CScanResultView::SetPreviewStopWaitForTests(int milliseconds)
{
    g_stopWait = milliseconds > 0 ? milliseconds : 10000;
    g_stopQuietWait = std::min(200, g_stopWait);
}

void CScanResultView::SlotPreviewFileMac(IFileInfo* file)
{
    // No preview while a scan runs: the engine is busy with the disk.
    if (!m_bScanFinish && !m_bPauseScan)
        return;
    if (!EndPreviewCopy(true)) {
        PreviewFailed(tr("The previous preview is still being stopped. Please try again in a moment."));
        return;
    }
    if (file == nullptr)
        return;
    const QString name = QString::fromUtf8(OrEmpty(file->GetFileNameA()));
    if (name.isEmpty())
        return;
    const QString origin = QString::fromUtf8(OrEmpty(file->GetPathA())) + QLatin1Char('/') + name;
    const quint64 size = file->GetSize();
    const QString suffix = PreviewSuffix(name);
    if (suffix.isEmpty())
        return;

    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    preview->SetRecoverSencesAndSourcePartition(m_eRecoverySences, m_pPartition);
    preview->SetOriginFilePath(origin);
    preview->SetFileNameAndSize(name, static_cast<long long>(std::min<quint64>(size, LLONG_MAX)));
    preview->SetFileSuffix(suffix);
    preview->SetBaseFileInfo(file);
    // The in-memory copy was the previous file's; a Recover of this one never saves it.
    preview->ReleaseTempData();
    SetPreviewButtonImages(true);

    const QString notStarted = tr("The preview application could not be started.");
    if (!IsPreviewSuffix(suffix)) {
        if (!preview->ShowNoSupport(preview->CurrentFileToken(), this))
            PreviewFailed(notStarted);
        return;
    }
    // The origin path is text from the disk: the file is shown from this machine only
    // when it is provably the record found, and then by its path on this machine.
    const QString live = preview->LiveOriginPath();
    if (!live.isEmpty()) {
        if (!preview->ShowFilePath(origin, live, this))
            PreviewFailed(notStarted);
        return;
    }
    if (size > kPreviewLargeFileSize) {
        if (!preview->ShowLargeFile(origin, this))
            PreviewFailed(notStarted);
        return;
    }
    if (size > kPreviewMemorySize || !IsInMemorySuffix(suffix)) {
        StartPreviewCopy(file, origin, suffix);
        return;
    }
    PreviewFromMemory(file, origin, size);
}

void CScanResultView::PreviewFromMemory(IFileInfo* file, const QString& origin, quint64 size)
{
    CMacPreviewObj* preview = CMacPreviewObj::getInstance();
    const int length = static_cast<int>(size);
    char* region = preview->NewTempDataRegion(length);
    if (region == nullptr) {
        PreviewFailed(tr("There is not enough memory to preview this file."));
        return;
    }
    int got = 0;
    const int code = file->ReadFile(region, length, 0, &got);
    bool shown = false;
    if (code == 0 && got == length) {
        preview->SetTempDataPointer(reinterpret_cast<unsigned char*>(region), got);
        shown = preview->ShowFromMemory(origin, this);
    } else {
        // A failed read, one that stopped early, and one that claims more than the
        // region holds (it has already written past it) all mean a damaged file: the
        // preview says so, and no second read is made.
        Note(QStringLiteral("Preview: %1 read %2 of %3 bytes (result %4)")
                 .arg(origin)
                 .arg(got)
                 .arg(length)
                 .arg(code));
        preview->ReleaseTempData();
        shown = preview->ShowBadFile(origin, this);
    }
    if (!shown)
        PreviewFailed(tr("The preview application could not be started."));
}

void CScanResultView::StartPreviewCopy(IFileInfo* file, const QString& origin, const QString& suffix)
{
    CMacPreviewObj::CopyFolderState state = CMacPreviewObj::CopyFolderState::Ready;
    const QString target = CMacPreviewObj::PreviewCopyPath(suffix, &state);
    if (state == CMacPreviewObj::CopyFolderState::NoSafeFolder) {
        // Nowhere to put the copy but a disk that may be the one scanned: the file is
        // treated as too large to preview, and nothing is written.
        if (!CMacPreviewObj::getInstance()->ShowLargeFile(origin, this))
            PreviewFailed(tr("The preview application could not be started."));
        return;
    }
    if (target.isEmpty()) {
        PreviewFailed(tr("The file cannot be previewed: no folder for its temporary copy could be created."));
        return;
    }
    const quint64 number = ++m_nPreviewCopy;
    m_pPreviewThread = new QThread(this);
    m_pPreviewQObj = new CPreviewQObj;
    m_pPreviewQObj->SetFileInfo(file);
    m_pPreviewQObj->SetTargetPath(target);
    m_pPreviewQObj->SetOriginPath(origin);
    m_pPreviewQObj->moveToThread(m_pPreviewThread);
    CPreviewQObj* worker = m_pPreviewQObj;
    // The thread ends with the copy, whichever way the copy ends.
    connect(m_pPreviewThread, &QThread::started, worker, [worker] {
        worker->MacRecoverOneFileDoc();
        QThread::currentThread()->quit();
    });
    connect(worker, &CPreviewQObj::SignalMacPreviewSendFilePath, this,
            [this, number](QString copiedOrigin, QString copy) {
                if (number == m_nPreviewCopy)
                    SlotMacSendPreviewFilePath(copiedOrigin, copy);
            });
    // A copy that could not even be made ends without a word from the worker: it is
    // reported here. (A read error has been shown by the worker as a damaged file.)
    connect(m_pPreviewThread, &QThread::finished, this, [this, number, worker] {
        if (number != m_nPreviewCopy || worker != m_pPreviewQObj)
            return;
        if (worker->GetCopyResult() == CPreviewQObj::CopyFailed && !worker->FailureShown())
            PreviewFailed(tr("The file cannot be previewed: its temporary copy could not be made."));
    });
    m_pPreviewThread->start(QThread::InheritPriority);
}

void CScanResultView::SlotMacSendPreviewFilePath(QString originPath, QString tempPath)
{
    if (!tempPath.isEmpty()) {
        if (!CMacPreviewObj::getInstance()->ShowFilePath(originPath, tempPath, this))
            PreviewFailed(tr("The preview application could not be started."));
    }
    // The worker has sent its last: its thread ends at once (still, the wait is bounded).
    EndPreviewCopy(true);
}

bool CScanResultView::EndPreviewCopy(bool bounded)
{
    if (m_pPreviewThread == nullptr) {
        delete m_pPreviewQObj;
        m_pPreviewQObj = nullptr;
        return true;
    }
    if (m_bEndingPreviewCopy)
        return false;   // already waited for, further up
    m_bEndingPreviewCopy = true;
    ++m_nPreviewCopy;   // whatever it still sends is dropped
    QThread* thread = m_pPreviewThread;
    if (m_pPreviewQObj != nullptr)
        m_pPreviewQObj->SetRecoverStatus(PRE_RECOVER_STOP);
    thread->quit();
    bool ended = thread->wait(bounded ? static_cast<unsigned long>(g_stopQuietWait) : ULONG_MAX);
    if (!ended) {
        // The worker stops after the chunk it is reading; a slow disk may take a while.
        CSearchWaitView box(this);
        box.setWindowModality(Qt::ApplicationModal);
        box.SetText(tr("Stopping the previous preview, please wait..."), QString());
        box.ChangeGifStatus(true);
        box.show();
        QEventLoop loop;
        connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(g_stopWait, &loop, &QEventLoop::quit);
        if (!thread->isFinished())
            loop.exec();
        box.ChangeGifStatus(false);
        box.hide();
        ended = thread->wait(0);
        if (!ended)
            Note(QStringLiteral("Preview: the previous copy has not stopped yet"));
    }
    m_bEndingPreviewCopy = false;
    if (!ended)
        return false;
    delete m_pPreviewQObj;
    m_pPreviewQObj = nullptr;
    delete m_pPreviewThread;
    m_pPreviewThread = nullptr;
    return true;
}

void CScanResultView::SetPreviewButtonImages(bool previewing)
{
    ui.pushButton_preview->setImages(
        Pic(previewing ? QStringLiteral("/button/preview_pressing") : QStringLiteral("/button/preview_normal")),
        Pic(QStringLiteral("/button/preview_hover")), Pic(QStringLiteral("/button/preview_pressing")),
        Pic(QStringLiteral("/button/preview_disable")));
    ui.pushButton_preview->repaint();
}

void CScanResultView::PreviewFailed(const QString& text)
{
    Note(QStringLiteral("Preview: ") + text);
    SetPreviewButtonImages(false);
    if (!m_pPreviewBox)
        m_pPreviewBox = new KpMessageBox(text, KpMessageBox::Ok, this);
    m_pPreviewBox->SetDialogInfomationContent(text);
    m_pPreviewBox->setIcon(Pic(QStringLiteral("/Application/tips_mark")));
    m_pPreviewBox->exec();
}

void CScanResultView::SlotGrayPreviewBtn() { SetPreviewButtonImages(false); }

void CScanResultView::SlotPreWindowSetNull() { SetPreviewButtonImages(false); }

void CScanResultView::SlotLoadPreviewFile() { EndPreviewCopy(true); }

void CScanResultView::SlotPreviewFile(IFileInfo*) {}
