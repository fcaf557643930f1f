// The file writer: saves the found files the user ticked into a new output folder. It
// walks the ticked nodes of a result tree (or the ticked rows of the search page),
// recreates their folders below the output folder, copies each file's bytes out of the
// engine in chunks, numbers clashing names, reports progress after every chunk and
// obeys pause and stop between chunks.
//
// Everything it creates goes below the output folder through open folder descriptors:
// every folder and file name from the disk becomes one safe component (SafeOutput), new
// files are created exclusively and never through a link. A file is only left on disk
// when all of its bytes were read and written; a failed or short read, a write error or
// a stop removes the partial file. Unreadable sectors of the source are the exception:
// a piece of a file that lies on them is written as zeros, the rest of the file is read
// as usual, and the file is kept and counted as saved damaged (the engine's per-thread
// count of unreadable bytes tells such a read from one that failed for another reason).
// A full target or a destination that went away (its volume unplugged or unmounted, the
// folder removed) stops the whole save; the owner then reads the outcome, the counts and
// the message for the user.
//
// The output folder is made fresh for the save, owner-only, in the place the folder check
// kept open (SetOutputPlace): relative to that folder, following no link, so the path
// text only names the folder for the user. The output folder's name is the last
// component of the folder given. A folder of that name that
// exists already is never reused (the save takes the next free "_1", "_2" form, and
// GetOutputFolder() tells which). Every folder and file is made with the login user's
// rights (files 0600, folders 0700), so they are that user's from the start and nobody
// else can read them half-way; reading the source keeps root's rights. A saved file
// keeps the found file's modification time where the engine knows it. At the end the
// writer checks, with the same rights, that everything is the login user's, and a
// hand-over that failed is part of the closing message.
//
// Driving it (the owner, on the GUI thread): construct, connect SignalRecoverFinish (to
// the end slot) and SignalRecoverInfo (to CRecoverFiles::SlotRecoverInfo), set the
// status, the view type and, for a search save, the total; start(); run the progress
// dialog modally; on SignalRecoverFinish hide the dialogs, show GetResultMessage() and
// deleteLater() the writer.
#ifndef FENNICK_RECOVERY_CRECOVERFILETHREAD_H
#define FENNICK_RECOVERY_CRECOVERFILETHREAD_H

#include "SafeOutput.h"
#include "TreeViewType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>

#include <sys/stat.h>

class CRecoverFiles;
class IFileInfo;

// Written by the GUI thread, polled by the writer before every node and every chunk.
enum ENRecoverStatus : int { RECOVER_STATUS_RUN = 0, RECOVER_STATUS_PAUSE = 1, RECOVER_STATUS_STOP = 2 };

// How a save ended.
enum ENRecoverOutcome : int {
    RECOVER_OUTCOME_COMPLETE = 0,      // every node was walked (some files may have failed)
    RECOVER_OUTCOME_STOPPED = 1,       // the user (or the owner) stopped it
    RECOVER_OUTCOME_TARGET_FULL = 2,   // no space left on the destination
    RECOVER_OUTCOME_TARGET_GONE = 3,   // the destination disappeared
    RECOVER_OUTCOME_WRITE_ERROR = 4,   // another write error of the destination
    RECOVER_OUTCOME_NO_FOLDER = 5,     // the output folder could not be created
};

class CRecoverFileThread : public QThread {
    Q_OBJECT
public:
    CRecoverFileThread(long long total, TREEVIEWTYPE* node, QString folder, ENRecoverStatus status,
                       CRecoverFiles* dialog);
    CRecoverFileThread(long long total, QList<TREEVIEWTYPE*>* list, QString folder, ENRecoverStatus status,
                       CRecoverFiles* dialog);
    ~CRecoverFileThread() override;

    void SetRecoverStatus(ENRecoverStatus status) { m_status.store(status); }
    ENRecoverStatus GetRecoverStatus() const { return static_cast<ENRecoverStatus>(m_status.load()); }
    // Chooses the lost-files base name from the path tree of the scan controller
    // (gController) when the view type is the path tree (1); empty otherwise.
    void SetViewType(int viewType);
    // The same with the path tree's root given (tests, or an owner with its own tree).
    void SetLostBaseFromRoot(const TREEVIEWTYPE* pathRoot);
    void SetSelectedFiletotalSize(unsigned long long total) { m_ullTotal = total; }
    // The folder checked for this save, kept open, and the folders the save makes below it
    // (SaveFolderCheck::Place()): the output folder is made there. Without one the folder
    // given is made through its path (a folder named by the caller alone, as in tests).
    void SetOutputPlace(SafeOutput::OutputPlace place)
    {
        m_place = std::move(place);
        m_placeGiven = true;
    }

    bool GetDeviceRemove() const { return m_bDeviceRemove.load(); }
    long long RecoverSpeed() const { return ChunkSizeFor(m_ullTotal); }
    static long long ChunkSizeFor(unsigned long long total);
    void JudgeFileExist(QString) {}

    // What the save did; read after SignalRecoverFinish.
    ENRecoverOutcome GetOutcome() const { return static_cast<ENRecoverOutcome>(m_outcome.load()); }
    int GetSavedCount() const { return m_saved.load(); }
    int GetFailedCount() const { return m_failed.load(); }
    // Of the saved files, those with pieces on unreadable sectors (written as zeros).
    int GetDamagedCount() const { return m_damaged.load(); }
    long long GetBytesWritten() const { return m_llWritten.load(); }
    // The name of the file the save stopped on (full target, destination gone, write
    // error), as reported in the progress signal.
    QString GetStopFileName() const { return m_stopFileName; }
    // The folder the save made (the one asked for, or its numbered form when that name
    // was taken); after the end signal.
    QString GetOutputFolder() const { return m_strFolder; }
    // Whether the save made its folder at all (a save stopped or failing before its
    // first file makes none); after the end signal.
    bool MadeOutputFolder() const { return m_madeFolder.load(); }
    // How the hand-over to the login user went; after the end signal.
    SafeOutput::HandOverResult GetHandOverResult() const
    {
        return static_cast<SafeOutput::HandOverResult>(m_handOver.load());
    }
    QString GetLostBaseName() const { return m_strLostBase; }
    // The closing message: how many files were saved and how many failed, how many of
    // the saved ones are damaged (when any) and, when the save stopped early, why and on
    // which file; and when the saved files could not be handed to the login user, that
    // too. Plain text; with `html` the names in it are escaped for a rich-text label.
    QString GetResultMessage(bool html = false) const;
    // What the closing message is made from, so that it can be shown for any end of a
    // save (the widget gallery fills it with made-up values).
    struct ResultFacts {
        ENRecoverOutcome outcome = RECOVER_OUTCOME_COMPLETE;
        int saved = 0;
        int failed = 0;
        int damaged = 0;
        QString stopFileName;
        int stopErrno = 0;
        QString folder;
        SafeOutput::HandOverResult handOver = SafeOutput::NoLoginUser;
    };
    static QString ResultMessage(const ResultFacts& facts, bool html = false);

    // The dot rule of output paths (SafeOutput::TrimPoint).
    static void TrimPoint(QString& path) { SafeOutput::TrimPoint(path); }
    // Puts the base name in front of every "Lost Location" of the path, without its ":".
    static void RecoverLostLocation(QString& path, QString base);
    // The safe components of the folder below the output folder that a node's file (or,
    // for a folder, the node itself) is saved in.
    QStringList DestinationComponents(const TREEVIEWTYPE* node) const;

signals:
    void SignalRecoverInfo(QString name, int percent);
    void SignalRecoverFinish();

protected:
    void run() override;

private:
    void SearchCheckedRecoveryFile(QList<TREEVIEWTYPE*>* list, QString folder);
    void SearchCheckedSubDirRecoveryFile(TREEVIEWTYPE* node, QString folder);
    void RecoverFile(TREEVIEWTYPE* node, QString folder);
    // Opens (creating) the destination folder of a node; false when it cannot be made,
    // and then the save may have been stopped (full or vanished target).
    bool FormDestination(const TREEVIEWTYPE* node);
    void WriteFile(TREEVIEWTYPE* node, long long chunk);
    unsigned long long UnreadableSoFar() const;

    bool Stopping() const;
    void Abort(ENRecoverOutcome outcome, const QString& fileName);
    bool EnsureRoot();
    bool DestinationGone() const;
    // Whether the output folder is still below the place it was made in (SetOutputPlace).
    bool StillInPlace() const;
    // Classifies a failed system call on the destination; stops the save for a full or
    // vanished target and for write errors when `stopOnOther` is set.
    void DestinationError(int error, const QString& fileName, bool stopOnOther);
    int CountFiles(const TREEVIEWTYPE* node, bool listWalk) const;
    // The files the whole selection holds, counted as the walk goes.
    int CountSelected() const;
    void ReportProgress(const QString& name);
    void Log(const QString& text) const;

    std::atomic<bool> m_bDeviceRemove{false};
    bool m_bListMode = false;
    TREEVIEWTYPE* m_pRoot = nullptr;
    QString m_strFolder;
    CRecoverFiles* m_pDialog = nullptr;
    std::atomic<long long> m_llWritten{0};
    unsigned long long m_ullTotal = 0;
    std::atomic<int> m_status{RECOVER_STATUS_RUN};
    QList<TREEVIEWTYPE*>* m_pList = nullptr;
    QString m_strLostBase;

    // The save's own state, on the writer thread.
    std::atomic<bool> m_abort{false};
    std::atomic<int> m_outcome{RECOVER_OUTCOME_COMPLETE};
    std::atomic<int> m_saved{0};
    std::atomic<int> m_failed{0};
    std::atomic<int> m_damaged{0};
    unsigned long long (*m_unreadableCounter)() = nullptr;
    int m_stopErrno = 0;
    QString m_stopFileName;
    SafeOutput::OutputPlace m_place;
    bool m_placeGiven = false;
    SafeOutput::UniqueFd m_rootFd;
    struct stat m_rootStat {};
    int m_nameMax = SafeOutput::kDefaultNameMax;
    QStringList m_destComponents;
    SafeOutput::UniqueFd m_destFd;
    SafeOutput::ClashNumbers m_clashes;
    std::atomic<int> m_handOver{SafeOutput::NoLoginUser};
    std::atomic<bool> m_madeFolder{false};
};

#endif
