// Disk units agreed by every process of this machine.
//
// The target system numbers its disks once, for the whole machine: disk5 stays disk5 for
// every program while that device is attached. Here each process lists /sys/block itself,
// so the units it hands out are written to one root-owned file under /run, and every
// process that lists disks reads and updates it under a lock. A process that cannot use
// the file (not root, /run not writable) numbers its disks on its own.
#ifndef FENNICK_PLATFORM_SHARED_UNITS_H
#define FENNICK_PLATFORM_SHARED_UNITS_H

#include <string>
#include <vector>

namespace platform {

struct UnitClaim {
    std::string name;       // kernel name of the device, or the synthesized container's
    std::string identity;   // what tells this attachment from a later one of the same name
    int unit;
};

// The machine's file of units, locked for the life of the object. Every holder keeps the
// lock for moments; one that keeps it longer than `waitMs` (a process stopped or hung
// while holding it) leaves this object without the file (ok() false), so that no
// process's look at its disks waits on another's.
class SharedUnits {
public:
    static constexpr int kLockWaitMs = 1000;
    explicit SharedUnits(const std::string& path = DefaultPath(), int waitMs = kLockWaitMs);
    ~SharedUnits();
    SharedUnits(const SharedUnits&) = delete;
    SharedUnits& operator=(const SharedUnits&) = delete;

    bool ok() const { return m_fd >= 0; }
    std::vector<UnitClaim> Read() const;
    void Write(const std::vector<UnitClaim>& claims);

    static std::string DefaultPath() { return "/run/fennick-disk-units"; }

private:
    int m_fd = -1;
};

}  // namespace platform

#endif
