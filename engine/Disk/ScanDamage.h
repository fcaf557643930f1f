// The count of what a scan could not read: a sink of its own, this thread's for as long
// as the scan runs (threads the scan starts adopt it, see ReadDamage.h). NotifyScanEnd
// reports the innermost count (NOTIFY_UNREADABLE) just before the end of the scan. A scan
// run inside another (a partition of a disk scan) hands its count on to the outer one
// when it ends, so the outer total holds everything.
#ifndef TARNWELL_SCANDAMAGE_H
#define TARNWELL_SCANDAMAGE_H

#include "ReadDamage.h"

namespace tw {

class ScanDamage {
public:
    ScanDamage() : m_outer(CurrentReadDamage()), m_scope(&m_sink) {}
    ~ScanDamage();
    ScanDamage(const ScanDamage&) = delete;
    ScanDamage& operator=(const ScanDamage&) = delete;

private:
    ReadDamage* m_outer;
    ReadDamage m_sink;
    ReadDamageScope m_scope;
};

}  // namespace tw

#endif
