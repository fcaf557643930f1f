#include "ReadDamage.h"

namespace tw {

namespace {
thread_local ReadDamage* t_sink = nullptr;
thread_local unsigned long long t_bytes = 0;
}  // namespace

ReadDamageScope::ReadDamageScope(ReadDamage* sink) : m_previous(t_sink) { t_sink = sink; }

ReadDamageScope::~ReadDamageScope() { t_sink = m_previous; }

ReadDamage* CurrentReadDamage() { return t_sink; }

void NoteUnreadable(unsigned long long bytes, bool newRange) {
    t_bytes += bytes;
    if (!t_sink) return;
    t_sink->sectors.fetch_add((bytes + 511) / 512, std::memory_order_relaxed);
    if (newRange) t_sink->ranges.fetch_add(1, std::memory_order_relaxed);
}

unsigned long long ThreadUnreadableBytes() { return t_bytes; }

}  // namespace tw
