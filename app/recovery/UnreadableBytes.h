// The engine's count of what the calling thread could not read from its sources, as the
// file writer needs it: a read of a found file that fails while the count grows met
// unreadable sectors (the piece is written as zeros and the file kept as damaged); one
// that fails while it stays put failed for another reason.
#ifndef FENNICK_RECOVERY_UNREADABLEBYTES_H
#define FENNICK_RECOVERY_UNREADABLEBYTES_H

namespace UnreadableBytes {

using Counter = unsigned long long (*)();

// The loaded engine's counter for the calling thread, or null when the engine that is
// loaded keeps none (then no read is ever taken for unreadable sectors).
Counter EngineCounter();

// Tests: the counter EngineCounter() hands out from now on; null goes back to the engine's.
void SetCounterForTests(Counter counter);

}  // namespace UnreadableBytes

#endif
