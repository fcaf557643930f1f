// What is known about the sectors of one source that would not read.
//
// One record per source (by its device node or file path), shared by every reader of that
// source in the process; offsets are absolute bytes in the source. It keeps
//  - the stretches found unreadable, merged where they touch; a sector in one is not read
//    again (the reader hands back zeros at once). The number of stretches kept is capped:
//    past the cap the two nearest are merged into one.
//  - the current run of failures: after several unreadable sectors in a row the reader
//    skips ahead without trying, by a stretch that doubles with each further failure and
//    falls back with the next good read. Only a read that goes straight on from the
//    failures skips; a read elsewhere tries its sectors. Skipped sectors are not remembered as bad, so a
//    later read of them (a file being saved) tries them again.
// Thread-safe.
#ifndef TARNWELL_BADSECTORS_H
#define TARNWELL_BADSECTORS_H

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tw {

class BadSectors {
public:
    static constexpr long long kSector = 512;
    // Unreadable sectors in a row before the reader starts skipping ahead.
    static constexpr int kFailuresBeforeSkip = 64;
    static constexpr long long kFirstSkip = 64 << 10;
    static constexpr long long kLongestSkip = 16 << 20;
    static constexpr size_t kMaxStretches = 4096;

    // The record of a source, made on first use; never null.
    static std::shared_ptr<BadSectors> ForSource(const std::string& source);
    // Forgets every source (tests).
    static void ForgetAll();

    explicit BadSectors(std::string source) : m_source(std::move(source)) {}

    // Whether a read of [from, to) must go the careful way: it touches a known-bad
    // stretch or the skip ahead, or the source is in a run of failures.
    bool NeedsCare(long long from, long long to) const;
    // Bytes from at on (at most limit) that are to be handed back as zeros without
    // reading: a known-bad stretch (*known = true) or the skip ahead (*known = false).
    // 0 when the sector at at is to be read; then *readable is how far (at most limit)
    // the reader may go before the next known-bad stretch.
    long long ZerosAt(long long at, long long limit, bool* known, long long* readable);
    // A sector (or the last piece of the source) at [at, at + length) would not read.
    // True when it begins a stretch not met before (it is logged once, here).
    bool Failed(long long at, long long length);
    // A read succeeded: the run of failures is over.
    void Succeeded();
    // True while unreadable sectors came in a row and no good read followed.
    bool Failing() const { return m_streak.load(std::memory_order_relaxed) > 0; }

    // Stretches kept, for tests and the log.
    size_t StretchCount() const;
    bool IsKnownBad(long long at) const;

private:
    // Inserts [from, to) merging neighbours; under m_mutex.
    void Remember(long long from, long long to, bool* extended);
    void MergeNearest();

    const std::string m_source;
    mutable std::mutex m_mutex;
    std::map<long long, long long> m_bad;   // start -> end, disjoint and not touching
    std::atomic<bool> m_any{false};
    std::atomic<int> m_streak{0};
    long long m_skipFrom = 0, m_skipTo = 0;   // the skip ahead, empty when equal
    long long m_nextSkip = kFirstSkip;
    long long m_runEnd = -1;                  // where the current run of failures ends
};

}  // namespace tw

#endif
