// The steps of the main program's start-up that can be checked on their own: the check
// that root runs only root-owned code, the scale factor for very wide screens, the
// hand-off to a superuser start, and the application's check-box look. The start as root
// is shared with the tools that draw the program's screens.
#ifndef FENNICK_APP_STARTUP_STARTUPSTEPS_H
#define FENNICK_APP_STARTUP_STARTUPSTEPS_H

#include <QString>

#include <string>
#include <vector>

namespace FennickStartup {

// The folders the program, started as root, loads code from, which must be there: the
// bundle's Frameworks (the engine) and PlugIns (Qt's plugins, set as Qt's only plugin
// folder) with the plugin kinds it cannot start without (platforms, imageformats).
// `executable` is its full path, …/Contents/MacOS/<name>.
std::vector<std::string> FoldersCodeIsLoadedFrom(const std::string& executable);

// "" when everything the program may run or load as root is root's alone: the
// executable and every folder above it, and all of the bundle's Contents folder below it
// (the programs and helpers, the engine, every plugin, links followed to what they name)
// except the log folder Contents/MacOS/Log, which holds no code; a missing folder of
// FoldersCodeIsLoadedFrom() is refused too. Otherwise the one line that says why the
// program must not go on. Uses nothing but the standard library, so it runs before
// anything else is loaded.
// `contents` names the bundle's Contents folder when the executable lies outside it (a
// tool of the build tree that loads the staged bundle's engine, plugins and helpers);
// then the executable and the folders above it are checked on their own, and the whole
// bundle as for its own program.
std::string UnsafeInstallComplaint(const std::string& executable, const std::string& contents = std::string());

// For a start as root: takes every variable out of the environment by which the dynamic
// loader or Qt would load code from a folder it names (LD_LIBRARY_PATH, LD_PRELOAD,
// QT_PLUGIN_PATH, QT_QPA_PLATFORM_PLUGIN_PATH, ...), for this process and every program
// it starts, and Qt's -platformpluginpath argument (with its folder) out of `argv`. True
// when one of the dynamic loader's own was set: it has already read them, so the caller
// starts the program anew (execv) for them to be gone.
bool DropLoadPaths(int* argc, char** argv);

// What a process that runs as root does first, before anything else is loaded, the main
// program and the screen tools alike: the variables of DropLoadPaths leave (the process
// starts anew when the dynamic loader had read some), everything it runs or loads must be
// root's alone (UnsafeInstallComplaint, `contents` as there), and Qt's runtime folder,
// its temporary files, caches and settings stay in memory (RootFiles.h). False, after one
// line on standard error that starts with `name`, when the process must end instead;
// also when it could not start anew.
bool StartAsRoot(const char* name, const std::string& executable, const std::string& contents, int* argc,
                 char** argv);

struct ScaleChoice {
    bool highDpiScaling = false;  // Qt::AA_EnableHighDpiScaling
    QString factor;               // QT_SCALE_FACTOR; empty leaves it alone
};

// The choice for a main screen `width` points wide (0: no screen).
ScaleChoice ChooseScale(int width);

// Puts the choice in place; must run before the application object exists.
void ApplyScale(const ScaleChoice& choice);

// When `effectiveUid` is not the superuser's, asks for the program to be started again
// as the superuser (pkexec with an argument vector, never a shell) and returns true: the
// caller then ends. False when the process already runs as the superuser.
bool HandOffUnlessSuperuser(unsigned effectiveUid);

// The application-wide style sheet of the check boxes, images below `imageRoot`.
QString CheckBoxStyleSheet(const QString& imageRoot);

}  // namespace FennickStartup

#endif
