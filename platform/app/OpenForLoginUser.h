// Opening a web page or a folder for the person at the machine: the desktop's opener
// (xdg-open) runs as the login user, so the browser or file manager that comes up is
// theirs, never a root one on their display.
#ifndef FENNICK_PLATFORM_APP_OPENFORLOGINUSER_H
#define FENNICK_PLATFORM_APP_OPENFORLOGINUSER_H

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {
namespace app {

// Starts the opener with the URL as its one argument (a local file as a file: URL) and
// does not wait for it. False when the URL has no scheme, no login user is known or the
// opener cannot be started.
bool OpenForLoginUser(const QUrl& url);

// Test seams. The opener program ("" returns to xdg-open on the user's PATH), and a
// handler that takes every URL instead of any program (empty function: none).
void SetOpenerProgramForTests(const QString& program);
void SetUrlHandlerForTests(std::function<bool(const QUrl&)> handler);

}  // namespace app
}  // namespace platform

#endif
