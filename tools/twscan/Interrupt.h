// SIGINT and SIGTERM end a run cleanly: the first asks the engine to stop and lets the
// scan finish with its result line; a second one ends the process at once.
#ifndef TWSCAN_INTERRUPT_H
#define TWSCAN_INTERRUPT_H

#include <functional>

namespace twscan {

// Blocks SIGINT and SIGTERM in the calling thread (and so in every thread started after
// it, the engine's included) and starts the thread that waits for them. Call once,
// before the engine is loaded.
bool CatchInterrupts();

// What the first signal calls (the running scan's StopScan); empty for none.
void SetStopAction(std::function<void()> action);

// The signal that interrupted the run, or 0.
int InterruptSignal();

}  // namespace twscan

#endif
