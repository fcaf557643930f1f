// The signals that ask a program to end (SIGTERM at logout or shutdown, SIGINT from a
// terminal's Ctrl-C, SIGHUP when the terminal goes) end it along its ordinary way out,
// as its Exit does, instead of killing it where it stands: what it made in the memory
// folders is removed and its helpers are stopped.
//
// The handler does nothing but write the signal's number into a pipe of the process's
// own; the event loop of the thread that installed it reads the pipe and runs the
// program's way out there, where anything may be done.
#ifndef FENNICK_PLATFORM_APP_ENDONSIGNALS_H
#define FENNICK_PLATFORM_APP_ENDONSIGNALS_H

#include <QString>

#include <functional>

namespace platform {
namespace app {

// Catches SIGTERM, SIGINT and SIGHUP (those not ignored at start) from now on and runs `end` with the signal's number
// on the calling thread's event loop (which must be the application's), once for each
// signal that arrives. Installed once per process; false (and the reason) when the
// pipe or a handler could not be made, and the signals then keep their default action.
bool EndOnSignals(std::function<void(int signal)> end, QString* error = nullptr);

}  // namespace app
}  // namespace platform

#endif
