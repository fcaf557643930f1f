// The steps of the main program's start-up that can be checked on their own: the check
// that root runs only root-owned code, the scale factor for very wide screens, the
// hand-off to a superuser start, and the application's check-box look.
#ifndef FENNICK_APP_MAINWINDOW_STARTUPSTEPS_H
#define FENNICK_APP_MAINWINDOW_STARTUPSTEPS_H

#include <QString>

#include <string>
#include <vector>

namespace FennickStartup {

// What the program runs or loads beside `executable` (its full path) as the superuser:
// itself, the engine, its Qt plugin folder, the preview application, the helper applications, the thumbnail
// decoding program, the rescue copier's folder and the disk tools of the boot media
// builder.
std::vector<std::string> CodeBesideProgram(const std::string& executable);

// "" when all of that is root's alone; otherwise the one line that says why the program,
// started as root, must not go on. Uses nothing but the standard library, so it runs
// before anything else is loaded.
std::string UnsafeInstallComplaint(const std::string& executable);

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
