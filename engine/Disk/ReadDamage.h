// What the readers could not read, counted for whoever asked on this thread.
//
// A reader that meets sectors the source will not deliver (EIO and the like; never the
// end of the source) reports them here: NoteUnreadable adds them to this thread's running
// byte count and to the sink of the innermost ReadDamageScope, if any. A scan puts a scope
// around its run (threads it starts adopt the same sink with their own scope) and reports
// the sink's totals at its end; a save compares ThreadUnreadableBytes() before and after a
// file to know the file came back damaged.
#ifndef TARNWELL_READDAMAGE_H
#define TARNWELL_READDAMAGE_H

#include <atomic>

namespace tw {

struct ReadDamage {
    std::atomic<unsigned long long> sectors{0};   // 512-byte sectors not read
    std::atomic<unsigned long long> ranges{0};    // stretches first met while counting here
};

// Routes this thread's unreadable sectors into sink (may be null) while alive; scopes nest
// and the previous sink comes back at the end.
class ReadDamageScope {
public:
    explicit ReadDamageScope(ReadDamage* sink);
    ~ReadDamageScope();
    ReadDamageScope(const ReadDamageScope&) = delete;
    ReadDamageScope& operator=(const ReadDamageScope&) = delete;

private:
    ReadDamage* m_previous;
};

// The sink of this thread's innermost scope, or null.
ReadDamage* CurrentReadDamage();

// Readers call this for bytes they could not deliver; newRange when the stretch was not
// known to be unreadable before (the reader logs those once).
void NoteUnreadable(unsigned long long bytes, bool newRange);

// Bytes this thread's reads could not deliver since the thread began; only ever grows.
unsigned long long ThreadUnreadableBytes();

}  // namespace tw

#endif
