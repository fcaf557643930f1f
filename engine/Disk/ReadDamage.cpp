#include "ReadDamage.h"

#include <iterator>

namespace tw {

namespace {
thread_local ReadDamage* t_sink = nullptr;
thread_local unsigned long long t_bytes = 0;

long long Floor(long long at) { return at - at % ReadDamage::kSector; }
long long Ceil(long long at) { return Floor(at + ReadDamage::kSector - 1); }
}  // namespace

void ReadDamage::Add(const void* source, long long first, long long end) {
    first = Floor(first);
    end = Ceil(end);
    if (first >= end) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    AddLocked(source, first, end);
}

void ReadDamage::AddLocked(const void* source, long long first, long long end) {
    auto& stretches = m_stretches[source];
    if (m_count >= kMaxStretches && !stretches.empty()) {
        // Join the nearest stretch of the same source instead of keeping another.
        auto next = stretches.lower_bound(first);
        if (next == stretches.end() ||
            (next != stretches.begin() && first - std::prev(next)->second < next->first - end))
            --next;
        if (next->first < first) first = next->first;
        else end = std::max(end, next->second);
        if (next->second > end) end = next->second;
    }
    // Swallow every stretch that touches [first, end).
    auto it = stretches.upper_bound(first);
    if (it != stretches.begin() && std::prev(it)->second >= first) --it;
    while (it != stretches.end() && it->first <= end) {
        if (it->first < first) first = it->first;
        if (it->second > end) end = it->second;
        m_sectors -= static_cast<unsigned long long>((it->second - it->first) / kSector);
        --m_count;
        it = stretches.erase(it);
    }
    stretches.emplace(first, end);
    ++m_count;
    m_sectors += static_cast<unsigned long long>((end - first) / kSector);
}

void ReadDamage::AddAll(const ReadDamage& other) {
    if (&other == this) return;
    std::map<const void*, std::map<long long, long long>> copy;
    {
        std::lock_guard<std::mutex> lock(other.m_mutex);
        copy = other.m_stretches;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& source : copy)
        for (const auto& stretch : source.second) AddLocked(source.first, stretch.first, stretch.second);
}

unsigned long long ReadDamage::Sectors() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sectors;
}

unsigned long long ReadDamage::Stretches() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

ReadDamageScope::ReadDamageScope(ReadDamage* sink) : m_previous(t_sink) { t_sink = sink; }

ReadDamageScope::~ReadDamageScope() { t_sink = m_previous; }

ReadDamage* CurrentReadDamage() { return t_sink; }

void NoteUnreadable(const void* source, long long first, long long end) {
    if (first >= end) return;
    t_bytes += static_cast<unsigned long long>(end - first);
    if (t_sink) t_sink->Add(source, first, end);
}

unsigned long long ThreadUnreadableBytes() { return t_bytes; }

}  // namespace tw
