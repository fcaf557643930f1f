// Where the main program's own files go when it runs as root: Qt's runtime folder, its
// temporary files, caches, the file dialog's remembered folders and the logs all stay in
// folders of the private runtime folder, which for root lies only on a memory file
// system (/run when it is tmpfs, else /dev/shm; PrivateRuntimeFolder.h), so that nothing
// of the program's lands on a disk (the one being scanned may be among them) before the
// user has said where to save. Where the machine has neither, or a name there was taken
// first by someone else, they go to a memory file system of the process's own, mounted
// nowhere and gone at exit. The logs are copied to the bundle's Log folder only at exit,
// and only when that folder may be written to.
#ifndef FENNICK_APP_CORE_ROOTFILES_H
#define FENNICK_APP_CORE_ROOTFILES_H

#include <QString>

#include <functional>

namespace RootFiles {

// Before the application object exists: Qt's runtime folder and the temporary folder
// (XDG_RUNTIME_DIR, TMPDIR) in memory, whoever runs the process (TemporaryFolders.h). For
// a process running as root also XDG_CACHE_HOME and Qt's user-scope settings (where its
// file dialog keeps its history), at folders of the private runtime folder, or where
// that cannot be had (no memory folder on the machine, or its name there taken first by
// someone else) of the process's own memory file system; never at the disk defaults.
// Programs started for the login user get an environment of their own
// (LoginUserProcess.h) and see none of these. False (and the reason) when a folder could
// not be had; what it would have replaced then stays as it was, but for the runtime and
// temporary folders, which then name a folder nobody can make.
bool KeepProcessFilesOffDisks(QString* error = nullptr);

// The folder that the program's and the engine's logs go to in this run, created when
// missing. For root: a root-only folder in memory (of the private runtime folder, one per
// bundle, or of the process's own memory file system), also handed to the engine through
// TARNWELL_LOG_FOLDER (to be set before the engine is loaded); when none can be had, the
// engine is told to keep no log file and the result is empty. For anyone else: the Log folder of `appFolder`, as always (such a process
// reads no raw disk, and tools and tests run by a user find the logs where they look).
// Empty when no folder could be had.
QString LogFolderForRun(const QString& appFolder);

// A Log folder inside `appFolder` that an earlier version handed to the login user is
// taken back by root: owner and group root, not writable by others. Only the real
// folder: a link in its place is left alone and never followed. True when there is
// nothing to take back or it was taken back.
bool TakeBackLogFolder(const QString& appFolder, QString* error = nullptr);

// Whether the logs may be copied into `folder` (the bundle's Log folder) at exit: the
// main window registers the answer, which knows which disks were scanned. Without one,
// the logs are not copied (the folder may lie on a scanned disk).
using LogCopyPermission = std::function<bool(const QString& folder)>;
void SetLogCopyPermission(LogCopyPermission permission);

// At exit: copies every log file of `runFolder` into the Log folder of `appFolder`
// (made when missing), each replacing the file of its name, when `runFolder` is not
// that folder already and the permission says yes. Returns the number of files copied,
// 0 when the copy was not allowed, -1 on a failure (and the reason).
int CopyLogsToBundle(const QString& runFolder, const QString& appFolder, QString* error = nullptr);

}  // namespace RootFiles

#endif
