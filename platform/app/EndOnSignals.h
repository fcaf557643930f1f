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

// Holds SIGTERM, SIGINT and SIGHUP back from the calling thread and from every thread
// and process it starts until EndOnSignals: one that arrives meanwhile waits for the
// program's way out instead of killing it half-started. Called first thing in main,
// before any other thread exists.
void HoldEndSignals();

// Catches SIGTERM, SIGINT and SIGHUP (those not ignored at start) from now on and runs
// `end` with the signal's number on the calling thread's event loop (which must be the
// application's), once for each signal that arrives. The signals are let through again
// (also when they were held back by whoever started the program), so one that waited is
// caught now. Installed once per process; false (and the reason) when the pipe or a
// handler could not be made, and the signals then keep their default action.
bool EndOnSignals(std::function<void(int signal)> end, QString* error = nullptr);

// The first signal caught since EndOnSignals, 0 while none: known as soon as it arrives,
// before the event loop has run `end` for it.
int EndSignalCaught();

}  // namespace app
}  // namespace platform

#endif
