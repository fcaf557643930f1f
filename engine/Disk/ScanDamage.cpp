#include "ScanDamage.h"

namespace tw {

ScanDamage::~ScanDamage() {
    if (!m_outer) return;
    m_outer->AddAll(m_sink);
}

}  // namespace tw
