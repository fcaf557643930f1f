// What the readers could not read, counted for whoever asked on this thread.
//
// A reader that meets sectors the source will not deliver (EIO and the like; never the
// end of the source) reports them here: NoteUnreadable adds them to this thread's running
// byte count and to the sink of the innermost ReadDamageScope, if any. A sink holds the
// distinct stretches per source, so sectors met twice in one scan count once. A scan puts a
// scope around its run (threads it starts adopt the same sink with their own scope) and
// reports the sink's totals at its end; a save compares ThreadUnreadableBytes() before and
// after a file to know the file came back damaged.
#ifndef TARNWELL_READDAMAGE_H
#define TARNWELL_READDAMAGE_H

#include <map>
#include <mutex>

namespace tw {

class ReadDamage {
public:
    static constexpr long long kSector = 512;

    // The bytes [first, end) of source (sector-aligned outward) could not be read.
    void Add(const void* source, long long first, long long end);
    // Everything another sink holds, as if noted here.
    void AddAll(const ReadDamage& other);
    // 512-byte sectors and separate stretches noted, each counted once.
    unsigned long long Sectors() const;
    unsigned long long Stretches() const;

private:
    // Beyond this many stretches a new one joins its nearest neighbour: memory stays
    // bounded on a dying disk, the count may then include the good gap between them.
    static constexpr size_t kMaxStretches = 4096;
    void AddLocked(const void* source, long long first, long long end);

    mutable std::mutex m_mutex;
    std::map<const void*, std::map<long long, long long>> m_stretches;   // first -> end
    size_t m_count = 0;
    unsigned long long m_sectors = 0;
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

// Readers call this for the bytes [first, end) of a source (any stable key of it) that
// they could not deliver.
void NoteUnreadable(const void* source, long long first, long long end);

// Bytes this thread's reads could not deliver since the thread began; only ever grows.
unsigned long long ThreadUnreadableBytes();

}  // namespace tw

#endif
