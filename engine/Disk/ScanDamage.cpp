#include "ScanDamage.h"

namespace tw {

ScanDamage::~ScanDamage() {
    if (!m_outer) return;
    m_outer->sectors.fetch_add(m_sink.sectors.load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_outer->ranges.fetch_add(m_sink.ranges.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace tw
