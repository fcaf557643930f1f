#include "BadSectors.h"

#include <climits>
#include <iterator>
#include <utility>

#include "Logger.h"

namespace tw {

namespace {

const char kUnit[] = "BadSectors";

std::mutex g_sourcesMutex;
std::map<std::string, std::shared_ptr<BadSectors>>& Sources() {
    static auto* sources = new std::map<std::string, std::shared_ptr<BadSectors>>();
    return *sources;
}

}  // namespace

std::shared_ptr<BadSectors> BadSectors::ForSource(const std::string& source) {
    std::lock_guard<std::mutex> guard(g_sourcesMutex);
    std::shared_ptr<BadSectors>& slot = Sources()[source];
    if (!slot) slot = std::make_shared<BadSectors>(source);
    return slot;
}

void BadSectors::ForgetAll() {
    std::lock_guard<std::mutex> guard(g_sourcesMutex);
    Sources().clear();
}

bool BadSectors::NeedsCare(long long from, long long to) const {
    if (m_streak.load(std::memory_order_relaxed) > 0) return true;
    if (!m_any.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_skipFrom < m_skipTo && from < m_skipTo && m_skipFrom < to) return true;
    auto it = m_bad.upper_bound(from);
    if (it != m_bad.begin() && std::prev(it)->second > from) return true;
    return it != m_bad.end() && it->first < to;
}

long long BadSectors::ZerosAt(long long at, long long limit, bool* known, long long* readable) {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_bad.upper_bound(at);
    if (it != m_bad.begin() && std::prev(it)->second > at) {
        *known = true;
        const long long end = std::prev(it)->second;
        return end - at < limit ? end - at : limit;
    }
    // Only a read that goes straight on from the failures skips; one elsewhere (a file
    // being saved) tries for itself.
    if (m_skipFrom <= at && at < m_skipTo && at == m_runEnd) {
        *known = false;
        const long long n = m_skipTo - at < limit ? m_skipTo - at : limit;
        m_runEnd = at + n;
        return n;
    }
    *readable = limit;
    if (it != m_bad.end() && it->first - at < limit) *readable = it->first - at;
    return 0;
}

bool BadSectors::Failed(long long at, long long length) {
    std::lock_guard<std::mutex> guard(m_mutex);
    // A run that goes on (straight after the last failure or the skip ahead) is the
    // stretch already met, even where skipped sectors lie between.
    const bool continues = at == m_runEnd;
    bool extended = false;
    Remember(at, at + length, &extended);
    m_runEnd = at + length;
    const int streak = m_streak.fetch_add(1, std::memory_order_relaxed) + 1;
    if (streak >= kFailuresBeforeSkip) {
        m_skipFrom = at + length;
        m_skipTo = m_skipFrom + m_nextSkip;
        if (m_nextSkip < kLongestSkip) m_nextSkip *= 2;
    }
    const bool isNew = !continues && !extended;
    if (isNew)
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "%s: unreadable sectors from byte %lld on; read around them\n",
               m_source.c_str(), at);
    return isNew;
}

void BadSectors::Succeeded() {
    if (m_streak.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_streak.store(0, std::memory_order_relaxed);
    m_skipFrom = m_skipTo = 0;
    m_nextSkip = kFirstSkip;
    m_runEnd = -1;
}

size_t BadSectors::StretchCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_bad.size();
}

bool BadSectors::IsKnownBad(long long at) const {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_bad.upper_bound(at);
    return it != m_bad.begin() && std::prev(it)->second > at;
}

void BadSectors::Remember(long long from, long long to, bool* extended) {
    // Merge with every stretch that overlaps or touches [from, to).
    auto it = m_bad.upper_bound(from);
    if (it != m_bad.begin() && std::prev(it)->second >= from) --it;
    while (it != m_bad.end() && it->first <= to) {
        *extended = true;
        if (it->first < from) from = it->first;
        if (it->second > to) to = it->second;
        it = m_bad.erase(it);
    }
    m_bad.emplace(from, to);
    m_any.store(true, std::memory_order_release);
    if (m_bad.size() > kMaxStretches) MergeNearest();
}

void BadSectors::MergeNearest() {
    auto best = m_bad.end();
    long long bestGap = LLONG_MAX;
    for (auto it = m_bad.begin(), next = std::next(it); next != m_bad.end(); it = next, ++next) {
        if (next->first - it->second < bestGap) {
            bestGap = next->first - it->second;
            best = it;
        }
    }
    if (best == m_bad.end()) return;
    auto next = std::next(best);
    best->second = next->second;
    m_bad.erase(next);
}

}  // namespace tw
