// Opening a web page, a folder or the desktop's settings for the person at the machine:
// the desktop's opener (xdg-open) or settings program runs as the login user, so the
// browser, file manager or settings window that comes up is theirs, never a root one on
// their display.
#ifndef FENNICK_PLATFORM_APP_OPENFORLOGINUSER_H
#define FENNICK_PLATFORM_APP_OPENFORLOGINUSER_H

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {
namespace app {

// Starts the opener with the URL as its one argument (a local file as a file: URL) and
// does not wait for it. False when the URL has no scheme, no login user is known or the
// opener cannot be started.
bool OpenForLoginUser(const QUrl& url);

// Starts the desktop's settings program (the first of GNOME's, KDE's, Xfce's, MATE's,
// Cinnamon's and LXQt's found on the user's PATH) as the login user and does not wait
// for it. False when none is installed, no login user is known or it cannot be started.
bool OpenSettingsForLoginUser();

// Test seams. The opener program ("" returns to xdg-open on the user's PATH), and a
// handler that takes every URL instead of any program (empty function: none).
void SetOpenerProgramForTests(const QString& program);
void SetUrlHandlerForTests(std::function<bool(const QUrl&)> handler);
// The settings programs tried in turn (empty list: the desktops' own), and a handler
// that answers every settings request instead of any program (empty function: none).
void SetSettingsProgramsForTests(const QStringList& programs);
void SetSettingsHandlerForTests(std::function<bool()> handler);

}  // namespace app
}  // namespace platform

#endif
