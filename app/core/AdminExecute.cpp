#include "AdminExecute.h"

#include "DetachedLauncher.h"
#include "ExecutablePath.h"
#include "FennickDebug.h"

#include <QDebug>
#include <QDir>
#include <QString>

#include <cstdlib>
#include <vector>

std::string GetExePath() { return platform::app::ExecutableFolder(); }

bool doAdminExecute() {
    const std::string command = GetExePath() + "/Fennick";
    qCDebug(fennickDebug) << "Admin re-launch:" << QString::fromStdString(command) << QDir::currentPath();
    if (command.find("MacOS") == std::string::npos) return false;

    // pkexec clears the environment; the display the user sees is passed on explicitly
    // through env, each setting as one argument.
    std::vector<std::string> arguments;
    const char* display = std::getenv("DISPLAY");
    const char* authority = std::getenv("XAUTHORITY");
    // (Not when the path itself holds "=", which env would take for a setting.)
    const bool wrap = (display && *display) || (authority && *authority);
    if (wrap && command.find('=') == std::string::npos) {
        arguments.push_back("/usr/bin/env");
        if (display && *display) arguments.push_back(std::string("DISPLAY=") + display);
        if (authority && *authority) arguments.push_back(std::string("XAUTHORITY=") + authority);
    }
    arguments.push_back(command);
    QStringList shown;
    for (const std::string& argument : arguments) shown << QString::fromStdString(argument);
    qCDebug(fennickDebug) << "Admin re-launch arguments:" << shown;
    return platform::app::CurrentDetachedLauncher().Start("/usr/bin/pkexec", arguments);
}
