// The main program's single contact with the preview application: the file being
// previewed (its engine record, name, size, suffix and origin path), an in-memory copy of
// it, the scan that found it, the start of the preview application with a mode word or
// a notification to it when it runs, language switches, file-type icons, and the saving
// of the one file that a Recover click in the preview asks for.
#ifndef FENNICK_RECOVERY_CMACPREVIEWOBJ_H
#define FENNICK_RECOVERY_CMACPREVIEWOBJ_H

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

#include <sys/stat.h>

#include "CController.h"
#include "SafeOutput.h"
#include "TarnwellInterface.h"

class CMacPreviewControl;
class CPreviewNotifyReceiver;
class CPreviewQObj;
class CRecoverFiles;
class QThread;

class CMacPreviewObj : public QObject {
    Q_OBJECT
public:
    // Files above this size are neither copied for a preview nor saved from memory.
    static constexpr long long kLargeFileSize = 104857600;

    static CMacPreviewObj* getInstance();

    bool isPreviewAppRunning();

    void SetRecoverSencesAndSourcePartition(ENRecoverySences scene, IPartition* partition);
    void SetOriginFilePath(const QString& path);
    void SetFileNameAndSize(const QString& name, long long size);
    void SetFileSuffix(const QString& suffix);
    // Makes the record the current preview file and gives it a new token (see
    // CurrentFileToken); returns the record.
    IFileInfo* SetBaseFileInfo(IFileInfo* record);

    QString GetOriginFilePath() const { return m_strOriginPath; }
    QString GetFileName() const { return m_strFileName; }
    long long GetCurFileSize() const { return m_iCurFileSize; }
    IFileInfo* GetBaseFileInfo() const { return m_pFileInfo; }

    // Frees the in-memory copy and makes a new one of `size` bytes (zero-filled), which
    // holds nothing of the file yet; null for a size below 0 or above kLargeFileSize, or
    // when memory is short.
    char* NewTempDataRegion(int size);
    // Makes the region the in-memory copy without freeing the previous one; callers pass
    // the region NewTempDataRegion just returned, once its first `filled` bytes hold the
    // file's bytes as read (kFilledWhole: the whole region does).
    static constexpr long long kFilledWhole = -1;
    void SetTempDataPointer(unsigned char* data, long long filled = kFilledWhole);
    const char* GetTempDataPointer() const { return m_pFileTempData; }
    // How many bytes the in-memory copy holds (0 without one).
    int GetTempDataSize() const { return m_pFileTempData != nullptr ? m_iTempDataSize : 0; }
    // Whether the in-memory copy holds every byte of the current file as read from it. A
    // copy whose reads ended early holds zeros after what arrived: it may be shown, but
    // it is never saved as the file.
    bool TempDataWhole() const;
    void ReleaseTempData();

    void sendFilePath(const QString& originPath, const QString& filePath);
    void sendFileData(const QString& originPath, const QString& suffix, unsigned char* data, int length);
    void sendLargeFile(const QString& originPath);
    void sendPreviewNoSupportFile(const QString& token);
    void sendBadFile(const QString& originPath);
    void hidePreviewWindow();
    void quitPreviewProcess();

    void UpdateLanguage(const QString& language);
    const char* GetImageDataFromFileSuffix(int& length, const QString& suffix, int width, int height);
    // Where the icons come from: the icon theme by default; tests put their own here
    // (an empty function restores the default).
    using IconSource = std::function<QImage(const QString& suffix, int width, int height)>;
    void SetIconSource(IconSource source);
    void LeftClickCustomDate(unsigned x, unsigned y);

    void SendFileDataAfterPreviewStart(const QString& originPath);
    void GrayPreviewBtn();
    void DebugClickInfo(unsigned x, unsigned y);
    void StartProcess();

    // Starts the preview application with the arguments (the mode word first, the
    // language last) as a child of `owner` (the driver when null); callable from any
    // thread, a worker's start is made on the driver's thread. False when the program
    // could not be started (only known for a start on the calling thread).
    bool LaunchPreview(const QStringList& arguments, QObject* owner = nullptr);
    // The preview modes of the result screen: each starts the preview application in its
    // mode when it does not run, and otherwise posts the matching notification. False
    // when the preview application should have been started and could not be.
    bool ShowFilePath(const QString& originPath, const QString& fileToShow, QObject* owner = nullptr);
    bool ShowLargeFile(const QString& originPath, QObject* owner = nullptr);
    bool ShowBadFile(const QString& originPath, QObject* owner = nullptr);
    bool ShowNoSupport(const QString& token, QObject* owner = nullptr);
    bool ShowFromMemory(const QString& originPath, QObject* owner = nullptr);

    // Names the current preview file to the preview application without telling it
    // anything about the file or this program's memory: a decimal number, new for every
    // registered file (never 0), empty without a current file. A Recover request for an
    // unsupported file must bring back exactly this text.
    QString CurrentFileToken() const { return m_strFileToken; }
    // The name of the current interface language, the last launch argument.
    static QString CurrentLanguage();

    // The folder that holds the preview copies. It is made on first use with mkdtemp
    // (mode 0700) by the login user's rights, so it is that user's from the start, and in
    // memory: the login user's runtime folder (/run/user/UID) or /dev/shm, both tmpfs.
    // Never in TMPDIR or a disk-backed /tmp: the disk being scanned may hold them, and a
    // copy written there may overwrite the deleted files being looked for. Only when no
    // memory folder is there, a folder of the login user's on a disk (their cache folder)
    // is used, and only when the copy-folder check says it may hold a copy; without a
    // check no disk folder is used. Removed with its copies when the program ends.
    enum class CopyFolderState {
        Ready,          // the folder is there
        NoSafeFolder,   // no memory folder, and no disk folder may hold a copy
        NotMade,        // there was a place for it, but the folder could not be made
    };
    static QString PreviewCopyFolder(CopyFolderState* state = nullptr);
    // The preview copy's path for a suffix: "ostrel." and the suffix, reduced to letters
    // and digits, inside PreviewCopyFolder(); empty when there is no folder.
    static QString PreviewCopyPath(const QString& suffix, CopyFolderState* state = nullptr);
    // Whether a folder on a disk may hold a preview copy (it does not lie on the disk
    // being scanned); asked with the folder that would hold the copy folder, and again
    // with the copy folder itself each time it is used. Set by the result screen.
    using CopyFolderCheck = std::function<bool(const QString& folder)>;
    static void SetCopyFolderCheck(CopyFolderCheck check);
    // Removes the folder and its copies now (also done when the program ends).
    static void RemovePreviewCopyFolder();
    // Opens a new preview copy at `path` for writing when the path names a copy in
    // PreviewCopyFolder(): made with the login user's rights through the folder held
    // open since its creation, replacing what had that name. -2 when the path is not a
    // preview copy; -1 (errno set) when it cannot be made.
    static int OpenPreviewCopy(const QString& path);

    // The machine path of the current file when it is still on its volume, mounted here,
    // and provably the record found (LiveOrigin); empty otherwise. A file is shown "from
    // where it is" only with this path: the origin path is text from the disk and never
    // a path of this machine.
    QString LiveOriginPath() const;

    // Single-file recovery.
    void RecoverOneFile(const QString& path, int mode);
    // The copy thread of a large file's save reads the current file's record: before the
    // scan data are released, and before the program ends, it is told to stop (it does so
    // after the chunk it is reading) and joined. Its end is then handled as any stopped
    // save's, once control is back in the event loop; that handling reads no record.
    void StopLargeFileSave();
    // Whether a large file's copy thread is still running.
    bool LargeFileSaveRunning() const;
    void RecoverOneFileByAddr(const QString& token);
    void SetRecoverPath();
    void GetRecoverPathInfo();
    static void TrimPoint(QString& path);
    void RecoverFinishNotify();
    void CompleteWindowSHow();

    // How the last single-file recovery ended, for the owner's message and for tests.
    enum class RecoverResult { None, Saved, Failed, Stopped };
    RecoverResult GetLastRecoverResult() const { return m_lastResult; }
    QString GetLastRecoverPath() const { return m_strRecoverAtPath; }
    // The closing message's line on a hand-over to the login user that failed; empty
    // when it went well.
    QString GetLastHandOverNotice() const { return m_strHandOverNotice; }
    // Why the last single-file recovery did not save the file, as the closing box says it.
    QString GetLastFailure() const { return m_strFailure; }

    // Test seams of the single-file recovery: the folder choice (instead of the folder
    // dialog and its checks), the clock of the dated folder, and whether the finishing
    // notice and the file browser are shown (off: only the hand-over to the user runs).
    using FolderChooser = std::function<QString()>;
    void SetFolderChooserForTests(FolderChooser chooser) { m_folderChooser = std::move(chooser); }
    void SetClockForTests(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void SetInteractiveFinishForTests(bool on) { m_interactiveFinish = on; }

    CMacPreviewControl* Poster() const { return m_pPoster; }
    CPreviewNotifyReceiver* Receiver() const { return m_pReceiver; }
    // Starts the private bus (or, for tests, connects to the bus at `address`), claims
    // the bus name and starts receiving; run by the main program once its application
    // object exists. Without a bus, notifications are dropped with a log line.
    void StartBridge(const QString& address = QString());
    // Leaves the bus and ends the private bus; also done when the application object goes.
    void StopBridge();

signals:
    void SignalGrayPreviewBtn();
    void SignalHideCalendarDlg(uint32_t x, uint32_t y);
    // A single-file recovery has ended (saved, failed or stopped).
    void SignalSingleRecoverEnded(int result);

public slots:
    void SlotAfterRecoverFile();

private:
    CMacPreviewObj();
    void LaunchOnThisThread(const QStringList& arguments, QObject* owner, bool* started);
    // Each saves under `name` (numbered on a clash) in the dated folder; false with
    // m_strFailure set when the file was not saved completely (nothing is left then).
    bool SaveFromOrigin(int sourceFd, int folderFd, const QString& name);
    bool SaveFromMemory(int folderFd, const QString& name);
    bool SaveByEngineRead(int folderFd, const QString& name);
    void KeepFoundDate(int fd) const;
    void StartHugeCopy(const QString& destination);
    void EndRecover(RecoverResult result, bool finish);
    QString FailureText() const;

    CMacPreviewControl* m_pPoster = nullptr;
    CPreviewNotifyReceiver* m_pReceiver = nullptr;
    QString m_strRecoverAtPath;
    QString m_strFileName;
    long long m_iCurFileSize = 0;
    QString m_strOriginPath;
    int m_iLargeFile = 0;
    QString m_strRecoverDir;
    // The folder the check kept open for the next save, and the dated folder a save made
    // (for its hand-over, or its removal when nothing was saved).
    SafeOutput::OutputPlace m_recoverPlace;
    SafeOutput::UniqueFd m_recoverDirFd;
    char* m_pFileTempData = nullptr;
    int m_iTempDataSize = 0;
    // How many bytes from the start of the in-memory copy were read from the file; set
    // by the copy worker's thread, read on the GUI thread.
    std::atomic<long long> m_llTempDataFilled{0};
    char* m_pLastRegion = nullptr;
    int m_iLastRegionSize = 0;
    QThread* m_pCopyThread = nullptr;
    CPreviewQObj* m_pCopyWorker = nullptr;
    CRecoverFiles* m_pRecoverDlg = nullptr;
    IFileInfo* m_pFileInfo = nullptr;
    QString m_strFileToken;
    quint64 m_nLastToken = 0;
    QString m_strSuffix;
    ENRecoverySences m_scene = static_cast<ENRecoverySences>(0);
    IPartition* m_pSourcePartition = nullptr;

    // The open dated folder and the file a large-file copy writes, to take an
    // incomplete file away again.
    int m_hugeFolderFd = -1;
    struct stat m_hugeMade {};
    QString m_hugeName;
    // The found file's date, taken when the copy starts: the copy's end may be handled
    // after the record has gone with its disk.
    long m_hugeModifyTime = 0;

    RecoverResult m_lastResult = RecoverResult::None;
    QString m_strFailure;
    QString m_strHandOverNotice;
    FolderChooser m_folderChooser;
    std::function<QDateTime()> m_clock;
    bool m_interactiveFinish = true;
    bool m_bridgeStarted = false;

    static CMacPreviewObj* m_pInstance;
};

#endif
